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
    // Centred over the window it was opened from, or over the work area.
    QRect over;
    if (QWidget* p = parentWidget())
        over = p->window()->frameGeometry();
    else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        over = s->availableGeometry();
    if (over.isValid()) move(over.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

}  // namespace avola
