#include "app/screens/ModalDialog.h"

#include "app/core/Session.h"

#include <QGuiApplication>
#include <QScreen>

namespace avola {

ModalDialog::ModalDialog(Session& session, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_keys(new KeyDispatcher(
          this, [this](QWidget* field) { enterPressed(field); }, [this] { reject(); }))
{
    setModal(true);
}

void ModalDialog::done(int result)
{
    m_session.dialogResult() = result == QDialog::Accepted ? DialogConfirmed : DialogCancelled;
    QDialog::done(result);
}

void ModalDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect workArea = s ? s->availableGeometry() : QRect();
    // Never larger than the work area: content laid out with LayOutScreen scrolls instead.
    if (workArea.isValid()) {
        const QSize decoration = frameGeometry().size() - size();
        const QSize room = workArea.size() - decoration;
        if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
    }
    // Centred over the window it was opened from, or over the work area, and kept on the screen.
    QRect over = workArea;
    if (QWidget* p = parentWidget()) over = p->window()->frameGeometry();
    if (!over.isValid()) return;
    QRect placed(over.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2),
                 frameGeometry().size());
    if (workArea.isValid()) {
        placed.moveRight(qMin(placed.right(), workArea.right()));
        placed.moveBottom(qMin(placed.bottom(), workArea.bottom()));
        placed.moveLeft(qMax(placed.left(), workArea.left()));
        placed.moveTop(qMax(placed.top(), workArea.top()));
    }
    move(placed.topLeft());
}

}  // namespace avola
