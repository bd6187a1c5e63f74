/*
 * A minimal start screen: a centred bold title and, on Escape, a Yes/No exit question. On Yes the
 * session's database is closed and then the frame is told the exit is confirmed. Any other key
 * goes to Screen's own handling. CreateHomeScreen returns a new instance behind the Screen base.
 */
#include "app/shell/HomeScreen.h"

#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "app/screens/Screen.h"
#include "app/core/Texts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace avola {

namespace {
class HomeScreen : public Screen {
public:
    HomeScreen(Session& s, MainFrame& f) : Screen(s, f)
    {
        setObjectName(QStringLiteral("frmMainMenu"));
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(QStringLiteral("PIGEON MANAGEMENT"), this);
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(QStringLiteral("font-size: 24pt; font-weight: bold;"));
        layout->addWidget(title);
        // StrongFocus lets the screen take keyboard focus, so Escape reaches keyPressEvent.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) {
            if (ShowMessage(Text(1127, "Exit Manager ?"), MsgYesNo | MsgQuestion, QStringLiteral("Manager")) ==
                AnswerYes) {
                // The database is closed before exitConfirmed is called, so the connection is shut
                // before the frame ends the program.
                session().db().close();
                frame().exitConfirmed();
            }
            return;
        }
        Screen::keyPressEvent(e);
    }
};
}  // namespace

Screen* CreateHomeScreen(Session& session, MainFrame& frame) { return new HomeScreen(session, frame); }

}  // namespace avola
