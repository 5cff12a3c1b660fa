#pragma once

#include "taskdialog/platform/color.h"

#include <QColor>

namespace Qor {

// RGB value of a system colour, taken from the application palette where it has a matching role.
TColor systemColorRgb(int index);
// A colour value as a QColor; system colours are resolved, clNone gives an invalid QColor.
QColor toQColor(TColor color);
// A QColor as an RGB colour value.
TColor fromQColor(const QColor &color);

} // namespace Qor
