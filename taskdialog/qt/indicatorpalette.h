#pragma once

// Radio buttons and check boxes whose indicators show on the dialog's face. Styles draw the
// indicator's outline from palette roles meant for a window's own background (Fusion: the window
// colour, darkened), which on the dialog's white or dark face can all but vanish. The palette is
// kept where the style's indicator already reads; otherwise its outline roles are moved until the
// indicator, drawn by the style and measured, keeps MinIndicatorContrast against what is behind it.

#include "taskdialog/platform/color.h"

#include <QPalette>
#include <QStyle>

namespace Qor {

// The least contrast an indicator or focus mark keeps with what is behind it.
inline constexpr double MinIndicatorContrast = 3.0;

// Highest contrast a pixel of the unchecked Indicator (PE_IndicatorRadioButton or
// PE_IndicatorCheckBox), as Style draws it in Palette on Back at PixelRatio, has against Back.
double IndicatorContrast(const QStyle &Style, const QPalette &Palette, QStyle::PrimitiveElement Indicator, TColor Back,
                         qreal PixelRatio);

// Palette, or a copy with the outline roles moved, whichever draws Indicator readably on Back.
QPalette WithReadableIndicator(const QStyle &Style, const QPalette &Palette, QStyle::PrimitiveElement Indicator,
                               TColor Back, qreal PixelRatio);

} // namespace Qor
