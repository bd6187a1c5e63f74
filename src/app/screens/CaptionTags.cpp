#include "app/screens/CaptionTags.h"

namespace avola {

void ApplyCaptionTags(QWidget* /*form*/) {}

}  // namespace avola
