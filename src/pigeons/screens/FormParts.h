// The small parts the register's screens and dialogs are built from, so that every button,
// caption and field of the register looks and behaves alike.
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace avola {

class MaskedEdit;
class Session;

// A button with its caption (which shows its key) and its established name.
QPushButton* MakeButton(const QString& caption, const char* objectName, QWidget* parent);
// A caption or a value label; plain text.
QLabel* MakeLabel(const QString& text, const char* objectName, QWidget* parent);
// A value label with a sunken frame, for values shown beside a caption.
QLabel* MakeValue(const char* objectName, QWidget* parent);
// A masked edit field of at most maxLength characters.
MaskedEdit* MakeField(Session& session, const QString& mask, int maxLength, const char* objectName, QWidget* parent);

// Fields of browse mode are grey and read-only, of edit mode white and editable.
void SetEditable(MaskedEdit* field, bool editable);

}  // namespace avola
