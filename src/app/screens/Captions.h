// The button captions that recur on screen after screen, each with its key, in the interface
// language: one number per caption, so "Cancel [ESC]" reads the same everywhere.
#pragma once

#include <QString>

namespace avola {

QString CaptionNew();     // "New [F2]"
QString CaptionEdit();    // "Edit [F3]"
QString CaptionDelete();  // "Delete [F4]"
QString CaptionUpdate();  // "Update [F10]"
QString CaptionSave();    // "Save [F10]"
QString CaptionSelect();  // "Select [F10]"
QString CaptionCancel();  // "Cancel [ESC]"
QString CaptionMenu();    // "Menu [F12]": back to the main menu
QString CaptionClose();   // "Close [F12]"

}  // namespace avola
