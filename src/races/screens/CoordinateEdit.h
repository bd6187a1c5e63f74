// The field a coordinate is typed into: decimal degrees with up to six decimals, a minus sign
// in front for west and south, and "," or "." typed as the machine's decimal separator. A key
// that would not leave (the start of) such a number is refused; whatever reaches the field
// otherwise is checked in full when the record is saved (ReadCoordinate).
#pragma once

#include "app/screens/MaskedEdit.h"

namespace avola {

class CoordinateEdit : public MaskedEdit {
    Q_OBJECT
public:
    CoordinateEdit(const Session& session, const char* objectName, QWidget* parent = nullptr);

    // Whether the text may still become a coordinate as more is typed ("", "-", "4,", "-0,37").
    static bool PartialCoordinate(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace avola
