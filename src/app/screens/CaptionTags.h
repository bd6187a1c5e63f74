// Caption numbers in the controls' tags ("/TL0186 /FT "). Screens call ApplyCaptionTags when
// they load; it is switched off, so buttons and labels keep their designed English captions
// in every language while messages, list texts and grid captions follow the language.
#pragma once

class QWidget;

namespace avola {

void ApplyCaptionTags(QWidget* form);

}  // namespace avola
