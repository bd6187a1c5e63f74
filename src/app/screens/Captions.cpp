/*
 * Gives each recurring button caption, with its key, through Text, one catalogue number per
 * caption with its English fallback. The lookup runs on every call, so a caption fetched after the
 * language changes comes in the new language.
 */
#include "app/screens/Captions.h"

#include "app/core/Texts.h"

namespace avola {

QString CaptionNew()
{
    return Text(3210, "New [F2]");
}
QString CaptionEdit()
{
    return Text(3211, "Edit [F3]");
}
QString CaptionDelete()
{
    return Text(3212, "Delete [F4]");
}
QString CaptionUpdate()
{
    return Text(3213, "Update [F10]");
}
QString CaptionSave()
{
    return Text(3214, "Save [F10]");
}
QString CaptionSelect()
{
    return Text(3216, "Select [F10]");
}
QString CaptionCancel()
{
    return Text(3215, "Cancel [ESC]");
}
QString CaptionMenu()
{
    return Text(3217, "Menu [F12]");
}
QString CaptionClose()
{
    return Text(3218, "Close [F12]");
}

}  // namespace avola
