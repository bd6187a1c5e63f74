#include "app/screens/MainFrame.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"
#include "app/screens/Screen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace avola {

MainFrame::MainFrame(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Avola Pigeon Management"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new QLabel(central);
    m_header->setObjectName(QStringLiteral("lblHeader"));
    m_header->setAlignment(Qt::AlignCenter);
    m_header->setMinimumHeight(34);
    m_header->setStyleSheet(QStringLiteral(
        "QLabel { background: #1d3f6e; color: white; font-size: 15pt; font-weight: bold; }"));
    m_header->hide();
    m_stack = new QStackedWidget(central);
    layout->addWidget(m_header);
    layout->addWidget(m_stack, 1);
    setCentralWidget(central);
}

void MainFrame::fitWorkArea()
{
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
}

void MainFrame::pushScreen(Screen* screen)
{
    m_screens.push_back(screen);
    m_stack->addWidget(screen);
    activateTop();
}

void MainFrame::closeScreen(Screen* screen)
{
    const auto i = m_screens.indexOf(screen);
    if (i < 0) return;
    m_screens.remove(i);
    m_stack->removeWidget(screen);
    screen->hide();
    screen->deleteLater();
    activateTop();
}

Screen* MainFrame::currentScreen() const { return m_screens.isEmpty() ? nullptr : m_screens.back(); }

void MainFrame::activateTop()
{
    Screen* top = currentScreen();
    if (!top) {
        m_header->hide();
        return;
    }
    m_stack->setCurrentWidget(top);
    setHeaderTitle(top->headerTitle());
    top->activated();
    top->setFocus();
}

void MainFrame::setHeaderTitle(const QString& title)
{
    m_header->setText(title);
    m_header->setVisible(!title.isEmpty());
}

QString MainFrame::headerTitle() const { return m_header->text(); }

bool MainFrame::headerVisible() const { return !m_header->isHidden(); }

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
