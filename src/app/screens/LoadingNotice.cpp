/*
 * A fixed-size borderless splash label that shows the loading text in the current language.
 * showCentred centres it over the given work area, then forces a repaint and a round of event
 * processing so that it appears at once.
 */
#include "app/screens/LoadingNotice.h"

#include "app/core/Texts.h"

#include <QApplication>

namespace avola {

LoadingNotice::LoadingNotice(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("frmLoading"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setText(Text(363, "Loading system parameters ..."));
    setAlignment(Qt::AlignCenter);
    setFixedSize(360, 90);
    setStyleSheet(QStringLiteral("QLabel { background: #f4f1e6; border: 2px solid #1d3f6e; font-size: 12pt; }"));
}

void LoadingNotice::showCentred(const QRect& workArea)
{
    move(workArea.center() - rect().center());
    show();
    raise();
    // repaint paints at once instead of waiting, and processEvents lets the window system show the
    // notice before the caller goes on.
    repaint();
    QApplication::processEvents();
}

}  // namespace avola
