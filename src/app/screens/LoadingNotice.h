// The small borderless notice shown while the program reads its parameters.
#pragma once

#include <QLabel>

namespace avola {

class LoadingNotice : public QLabel {
    Q_OBJECT
public:
    explicit LoadingNotice(QWidget* parent = nullptr);
    // Shows the notice centred over the work area and paints it at once.
    void showCentred(const QRect& workArea);
};

}  // namespace avola
