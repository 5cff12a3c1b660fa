#pragma once

#include "qorinputtaskdialog_export.h"

#include <cstdint>

namespace Qor {

// Colour values as the dialog's settings and markup carry them:
//   0x00BBGGRR           an RGB colour (red in the low byte)
//   0x80000000 + n       system colour n (resolved through the application palette when drawn)
//   clNone (0x1FFFFFFF)  no colour; for backgrounds: transparent
using TColor = std::uint32_t;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0x00000000;
constexpr TColor clMaroon = 0x00000080;
constexpr TColor clGreen = 0x00008000;
constexpr TColor clOlive = 0x00008080;
constexpr TColor clNavy = 0x00800000;
constexpr TColor clPurple = 0x00800080;
constexpr TColor clTeal = 0x00808000;
constexpr TColor clGray = 0x00808080;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clLime = 0x0000FF00;
constexpr TColor clYellow = 0x0000FFFF;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clFuchsia = 0x00FF00FF;
constexpr TColor clAqua = 0x00FFFF00;
constexpr TColor clWhite = 0x00FFFFFF;

// System colours by index.
constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clWindow = clSystemColor + 5;
constexpr TColor clWindowText = clSystemColor + 8;
constexpr TColor clHighlight = clSystemColor + 13;
constexpr TColor clHighlightText = clSystemColor + 14;
constexpr TColor clBtnFace = clSystemColor + 15;
constexpr TColor clBtnText = clSystemColor + 18;

constexpr bool isSystemColor(TColor c) { return (c & 0xFF000000u) == clSystemColor; }
constexpr int systemColorIndex(TColor c) { return int(c & 0x00FFFFFFu); }

constexpr TColor rgbColor(int red, int green, int blue)
{
    return TColor(red & 0xFF) | (TColor(green & 0xFF) << 8) | (TColor(blue & 0xFF) << 16);
}
constexpr int redOf(TColor c) { return int(c & 0xFF); }
constexpr int greenOf(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(TColor c) { return int((c >> 16) & 0xFF); }

// RGB value of a system colour from a fixed light palette; used where no GUI palette exists
// (the fake canvas) and as the fallback for indices the GUI palette does not map.
QORINPUTTASKDIALOG_EXPORT TColor defaultSystemColorRgb(int index);

} // namespace Qor
