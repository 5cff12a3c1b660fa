#pragma once

// The dialog's glyphs are drawn for the light face: their edges are smoothed toward white. On any
// other face those edges, and the hot arrow's pale disc, show as light fringes; the glyph is then
// smoothed toward that face instead.

#include "taskdialog/platform/color.h"
#include "taskdialog/qt/bitmap.h"

namespace Qor {

// Glyph with every pixel that is a mix of its darkest colour and white made the same mix of that
// colour and Face (both sizes); the transparent colour stays.
TBitmap GlyphOnFace(const TBitmap &Glyph, TColor Face);

} // namespace Qor
