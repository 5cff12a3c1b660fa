#pragma once

#include "qorinputtaskdialog_export.h"

// Colours of the dialog form's own face, worked out from the palette it is shown with.
//
// On a light palette the face keeps the classic task dialog's fixed colours: white, a light grey
// button band, a blue instruction. On any other palette (dark, high contrast, ...) the face takes
// the palette's Base and Window roles instead, and every text colour is moved, hue kept, until it
// reads on each background it is drawn on.

#include "taskdialog/platform/color.h"

#include <initializer_list>

class QPalette;

namespace Qor {

// Contrast ratio of two RGB colours as the accessibility guidelines define it: from 1 (the same
// luminance) to 21 (black on white).
QORINPUTTASKDIALOG_EXPORT double ContrastRatio(TColor A, TColor B);

// Color itself when it has at least MinRatio against every one of Backgrounds; else the colour of
// the same hue and saturation with the smallest lightness change that has it; else black or white,
// whichever has the larger contrast.
QORINPUTTASKDIALOG_EXPORT TColor ReadableOn(TColor Color, std::initializer_list<TColor> Backgrounds, double MinRatio);

// The least contrast a text of the dialog has with what is behind it.
inline constexpr double MinTextContrast = 4.5;
// The least contrast a focus mark has with what is behind it.
inline constexpr double MinFocusContrast = 3.0;

struct QORINPUTTASKDIALOG_EXPORT TDialogColors {
    TColor Face = 0x00FFFFFF;            // the form's face, behind texts, radio buttons, command links
    TColor Band = 0x00F0F0F0;            // the button band (also behind the footer and the verification box)
    TColor BandLine = 0x00DFDFDF;        // line at the top of the band; upper footer separator
    TColor FooterLightLine = 0x00FFFFFF; // lower footer separator
    TColor Text = clBlack;               // plain and markup texts, captions on the face and the band
    TColor Instruction = 0x00C45300;     // instruction and command-link texts
    TColor Link = 0x00FF0000;            // markup links
    TColor FocusFrame = 0x00B89200;      // frame of a focused command link or expand button (3:1 at least)

    bool operator==(const TDialogColors &) const = default;
};

// A face nearer to black than to white: glyphs made for the light face (the hot command-link
// arrow's light disc) are not drawn on it.
QORINPUTTASKDIALOG_EXPORT bool IsDarkFace(const TDialogColors &Colors);

// The dialog's colours for Palette (its active group).
QORINPUTTASKDIALOG_EXPORT TDialogColors DialogColorsFor(const QPalette &Palette);

} // namespace Qor
