/*
 * Builds the main menu screen: a left column with the title, the build and system texts, two
 * scaled pictures and a contact block, and a right column of twelve buttons. addButton creates
 * each button and records its key and the button in m_table. setKeyTable hands that table to
 * Screen at the end of the constructor, so the function keys and Escape press the buttons. A
 * button is enabled only when its route is set, and when busy is true its route runs under an
 * hourglass. A double click on the logo, caught by the event filter, asks a question and then runs
 * the null correction.
 */
#include "app/shell/MainMenu.h"

#include "app/core/CorrectNulls.h"
#include "app/core/Session.h"
#include "app/core/SystemInfo.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

namespace {

// The hourglass while a screen opens.
struct BusyPointer {
    // The cursor stays overridden for the object's lifetime and is restored in the destructor,
    // also during stack unwinding. Copying is forbidden, so each override gets exactly one
    // restore.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Reads a resource image at a size fitted inside box with its aspect ratio kept. For example, a
// 400x200 picture in a 240x240 box is read as 240x120. When the reader cannot tell the size, the
// image is read unscaled.
QPixmap artwork(const QString& name, const QSize& box)
{
    QImageReader reader(QStringLiteral(":/artwork/") + name);
    QSize size = reader.size();
    if (size.isValid()) reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    return QPixmap::fromImage(reader.read());
}

QLabel* label(const QString& text, const char* name, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // Plain text, so characters in translated texts are never read as rich-text markup.
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

}  // namespace

MainMenu::MainMenu(Session& session, MainFrame& frame, MainMenuRoutes routes)
    : Screen(session, frame), m_routes(std::move(routes))
{
    setObjectName(QStringLiteral("frmMainMenu"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#frmMainMenu { background: #eef2f7; }"));

    // The title block, the pictures and the contact texts on the left.
    auto* left = new QVBoxLayout;
    left->addWidget(label(Text(3240, "PIGEON MANAGEMENT"), "lblTitle",
                          QStringLiteral("font-size: 26pt; font-weight: bold; color: #1d3f6e;"), this));
    left->addWidget(label(QStringLiteral("4.0"), "lblVersion",
                          QStringLiteral("font-size: 16pt; font-weight: bold; color: #1d3f6e;"), this));
    const QString small = QStringLiteral("font-size: 10pt; color: #333333;");
    left->addWidget(label(buildText(), "lblBuild", small, this));
    left->addWidget(label(operatingSystemText(), "lblOS", small, this));
    left->addSpacing(16);
    m_logo = label(QString(), "imgLogo", QString(), this);
    // Sized so that the menu fits a 1024 x 700 work area with room to spare.
    m_logo->setPixmap(artwork(QStringLiteral("logo.svg"), QSize(240, 240)));
    // The menu filters the logo's events itself, because a QLabel has no double-click signal.
    m_logo->installEventFilter(this);
    left->addWidget(m_logo, 0, Qt::AlignLeft);
    auto* picture = label(QString(), "imgPicture", QString(), this);
    picture->setPixmap(artwork(QStringLiteral("loft.svg"), QSize(240, 120)));
    left->addWidget(picture, 0, Qt::AlignLeft);
    left->addStretch(1);
    const QStringList contact = {
        QStringLiteral("Avola Software"),
        Text(2911, "Helpdesk") + QStringLiteral(" : +32 (0)9 000 00 00"),
        Text(2912, "E-mail") + QStringLiteral(" : helpdesk@avola.example"),
        QStringLiteral("www.avola.example"),
    };
    left->addWidget(label(contact.join(QLatin1Char('\n')), "lblContact", small, this));

    // One button per area, each on its key.
    auto* right = new QVBoxLayout;
    right->setSpacing(5);
    const auto add = [&](int key, const QString& caption, const char* name, const MenuOpener& open, bool busy) {
        right->addWidget(addButton(key, caption, name, open, busy));
    };
    // The last argument chooses the hourglass. The races, tools, print and exit buttons go without
    // it; they open a menu dialog or a question.
    add(Qt::Key_F1, Text(3241, "Clients && Contacts [F1]"), "cmdClients", m_routes.clients, true);
    add(Qt::Key_F2, Text(3242, "Pigeon Management [F2]"), "cmdPigeons", m_routes.pigeons, true);
    add(Qt::Key_F3, Text(3243, "Picture Control Center [F3]"), "cmdPictures", m_routes.pictures, true);
    add(Qt::Key_F4, Text(3244, "Health && Medication [F4]"), "cmdHealth", m_routes.health, true);
    add(Qt::Key_F5, Text(3245, "Races [F5]"), "cmdRaces", m_routes.races, false);
    add(Qt::Key_F6, Text(3246, "Breeding Program [F6]"), "cmdBreeding", m_routes.breeding, true);
    // Built outside add so its enabled state can be set after addButton. setEnabled(true)
    // overrides the disabled state an empty route gives, but a press then runs nothing, since
    // addButton connects no handler for an empty route.
    QPushButton* tools = addButton(Qt::Key_F7, Text(3247, "Tools [F7]"), "cmdTools", m_routes.tools, false);
    tools->setEnabled(true);  // always pressable, even where no tools menu is wired
    right->addWidget(tools);
    add(Qt::Key_F8, Text(3248, "Housing List [F8]"), "cmdHousing", m_routes.housing, true);
    add(Qt::Key_F9, Text(3249, "Vaccinations [F9]"), "cmdVaccinations", m_routes.vaccinations, true);
    add(Qt::Key_F10, Text(3250, "Print Menu [F10]"), "cmdPrint", m_routes.print, false);
    add(Qt::Key_F11, Text(3251, "System Configuration [F11]"), "cmdConfiguration", m_routes.configuration, true);
    QPushButton* exit = addButton(
        Qt::Key_F12, Text(3252, "Exit Program [F12]"), "cmdExit", [this] { exitProgram(); }, false);
    right->addWidget(exit);
    // Escape is added to the table for the same exit button, so F12 and Escape both lead to
    // exitProgram.
    m_table.push_back({Qt::Key_Escape, exit});
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(30, 18, 30, 18);
    layout->addLayout(left, 1);
    layout->addSpacing(30);
    layout->addLayout(right, 0);
    // Called only after every addButton, so the table it receives holds all thirteen entries:
    // twelve function keys plus Escape.
    setKeyTable(m_table);
}

QPushButton* MainMenu::addButton(int key, const QString& caption, const char* name, const MenuOpener& open, bool busy)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // Twelve of them fit a 700-pixel work area; they grow with a taller one.
    button->setMinimumSize(340, 40);
    button->setMaximumHeight(52);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    button->setStyleSheet(
        QStringLiteral("QPushButton { font-size: 12pt; font-weight: bold; text-align: left; "
                       "padding-left: 14px; }"));
    // An empty route leaves the button disabled and unconnected.
    button->setEnabled(bool(open));
    if (open) {
        // open is captured by value, so the slot keeps its own copy of the route after addButton
        // returns.
        connect(button, &QPushButton::clicked, this, [open, busy] {
            if (busy) {
                BusyPointer hourglass;
                open();
            } else {
                open();
            }
        });
    }
    m_table.push_back({key, button});
    return button;
}

QString MainMenu::buildText()
{
    // For example, major 4 and minor 2 give "Build : 4.2".
    return QStringLiteral("Build : %1.%2").arg(AVOLA_VERSION_MAJOR).arg(AVOLA_VERSION_MINOR);
}

QString MainMenu::operatingSystemText()
{
    const QString name = OperatingSystemName();
    // An empty name from OperatingSystemName shows the translated "Unidentified" instead.
    return QStringLiteral("OS : ") + (name.isEmpty() ? Text(1136, "Unidentified") : name);
}

void MainMenu::exitProgram()
{
    if (ShowMessage(Text(1127, "Exit Manager ?"), MsgYesNo | MsgQuestion, QStringLiteral("Manager")) != AnswerYes)
        return;
    // The database is closed before the frame is told the exit is confirmed.
    session().db().close();
    frame().exitConfirmed();
}

void MainMenu::correctNulls()
{
    if (ShowMessage(Text(2910, "Correct Nulls ?"), MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes) return;
    bool done = false;
    {
        BusyPointer hourglass;
        done = CorrectNulls(session().db());
    }
    // On failure the message pairs text 2913 with the database's last error.
    if (!done)
        ShowMessage(TwoPartMessage(Text(2913, "The nulls could not be corrected !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Only double clicks on the logo are consumed (return true); every other event goes on to
    // Screen's filter.
    if (watched == m_logo && event->type() == QEvent::MouseButtonDblClick) {
        correctNulls();
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void ShowMainMenu(Session& session, MainFrame& frame)
{
    // The frame receives a new menu wired with the routes of the running program.
    frame.pushScreen(new MainMenu(session, frame, DefaultMainMenuRoutes(session, frame)));
}

}  // namespace avola
