#include "app/screens/MainFrame.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"
#include "app/screens/Screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace avola {

MainFrame::MainFrame(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Text(3205, "Avola Pigeon Management"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new QLabel(central);
    m_header->setObjectName(QStringLiteral("lblHeader"));
    m_header->setAlignment(Qt::AlignCenter);
    m_header->setMinimumHeight(34);
    m_header->setStyleSheet(
        QStringLiteral("QLabel { background: #1d3f6e; color: white; font-size: 15pt; font-weight: bold; }"));
    m_header->hide();
    m_stack = new QStackedWidget(central);
    layout->addWidget(m_header);
    layout->addWidget(m_stack, 1);
    setCentralWidget(central);
}

void MainFrame::fitWorkArea()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    // The window's border and title bar count too: the whole window, not just its inside, fits
    // the work area. The border is known once the window is shown; until then it counts as none.
    const QRect outside = frameGeometry(), inside = geometry();
    const QMargins border(inside.left() - outside.left(), inside.top() - outside.top(),
                          outside.right() - inside.right(), outside.bottom() - inside.bottom());
    setGeometry(s->availableGeometry().marginsRemoved(border));
    m_fitted = true;
}

void MainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Fitted before it was shown: fit again once the window manager has put its border around it.
    if (m_fitted) QTimer::singleShot(0, this, &MainFrame::fitWorkArea);
}

void MainFrame::pushScreen(Screen* screen)
{
    // The screen beneath keeps the control that had the focus, for when it comes back on top.
    if (!m_screens.isEmpty()) {
        Entry& below = m_screens.back();
        QWidget* f = focusWidget();
        below.focus = f && below.screen->isAncestorOf(f) ? f : below.screen->focusWidget();
    }
    // A screen larger than the frame scrolls inside it; it never makes the frame grow.
    auto* holder = new QScrollArea(m_stack);
    holder->setObjectName(QStringLiteral("scrScreen"));
    holder->setFrameShape(QFrame::NoFrame);
    holder->setFocusPolicy(Qt::NoFocus);
    holder->setWidgetResizable(true);
    holder->setWidget(screen);
    m_screens.push_back({screen, holder, {}});
    m_stack->addWidget(holder);
    activateTop();
}

void MainFrame::closeScreen(Screen* screen)
{
    const auto i =
        std::find_if(m_screens.begin(), m_screens.end(), [screen](const Entry& e) { return e.screen == screen; });
    if (i == m_screens.end()) return;
    QScrollArea* holder = i->holder;
    m_screens.erase(i);
    // The screen below comes on top before this one goes, so the focus never wanders off to a
    // control Qt would pick while this one hides.
    activateTop();
    m_stack->removeWidget(holder);
    holder->hide();
    holder->deleteLater();
}

Screen* MainFrame::currentScreen() const
{
    return m_screens.isEmpty() ? nullptr : m_screens.back().screen;
}

void MainFrame::activateTop()
{
    // The title follows the language, which is set after the frame exists.
    setWindowTitle(Text(3205, "Avola Pigeon Management"));
    if (m_screens.isEmpty()) {
        m_header->hide();
        return;
    }
    const Entry& top = m_screens.back();
    m_stack->setCurrentWidget(top.holder);
    setHeaderTitle(top.screen->headerTitle());
    focusTop(top);
    // Last, so that where the screen itself puts the focus wins.
    top.screen->activated();
}

namespace {
bool canTakeFocus(const QWidget* w, const QWidget* within)
{
    return w && within->isAncestorOf(w) && w->isVisibleTo(within) && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus);
}
}  // namespace

void MainFrame::focusTop(const Entry& top)
{
    Screen* screen = top.screen;
    // Where it was when the screen was covered; else where the screen put it while it was
    // built; else its first field.
    QWidget* target = top.focus;
    if (!canTakeFocus(target, screen)) target = screen->focusWidget();
    if (!canTakeFocus(target, screen)) {
        target = nullptr;
        for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
            if (canTakeFocus(w, screen)) {
                target = w;
                break;
            }
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    else
        screen->setFocus(Qt::OtherFocusReason);
}

void MainFrame::setHeaderTitle(const QString& title)
{
    m_header->setText(title);
    m_header->setVisible(!title.isEmpty());
}

QString MainFrame::headerTitle() const
{
    return m_header->text();
}

bool MainFrame::headerVisible() const
{
    return !m_header->isHidden();
}

void MainFrame::exitConfirmed()
{
    m_exitConfirmed = true;
    close();
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_exitConfirmed &&
        ShowMessage(Text(1127, "Exit Avola Management ?"), MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes) {
        event->ignore();
        return;
    }
    m_exitConfirmed = true;
    event->accept();
}

void MainFrame::changeEvent(QEvent* event)
{
    // The frame always comes back in its normal state over the work area.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        QTimer::singleShot(0, this, [this] { setWindowState(Qt::WindowNoState); });
    QMainWindow::changeEvent(event);
}

}  // namespace avola
