#include "taskdialog/qt/dialogcolors.h"

#include "taskdialog/qt/qtcolor.h"

#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace Qor {

namespace {

double Linear(int Channel)
{
    const double c = Channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TColor C)
{
    return 0.2126 * Linear(redOf(C)) + 0.7152 * Linear(greenOf(C)) + 0.0722 * Linear(blueOf(C));
}

double LeastContrast(TColor Color, std::initializer_list<TColor> Backgrounds)
{
    double least = 21.0;
    for (TColor back : Backgrounds)
        least = std::min(least, ContrastRatio(Color, back));
    return least;
}

// Color with a fraction Amount of Toward mixed in.
TColor Blend(TColor Color, TColor Toward, double Amount)
{
    const auto mix = [Amount](int a, int b) { return int(std::lround(a + (b - a) * Amount)); };
    return rgbColor(mix(redOf(Color), redOf(Toward)), mix(greenOf(Color), greenOf(Toward)),
                    mix(blueOf(Color), blueOf(Toward)));
}

// Text colours are chosen a little above the least contrast: the text rasteriser's blending rounds
// even fully covered glyph pixels a shade toward the background.
constexpr double TextContrastTarget = MinTextContrast + 0.1;

TColor Rgb(const QPalette &Palette, QPalette::ColorRole Role)
{
    return fromQColor(Palette.color(QPalette::Active, Role));
}

} // namespace

double ContrastRatio(TColor A, TColor B)
{
    const double a = Luminance(A);
    const double b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor ReadableOn(TColor Color, std::initializer_list<TColor> Backgrounds, double MinRatio)
{
    if (LeastContrast(Color, Backgrounds) >= MinRatio)
        return Color;
    const QColor start(redOf(Color), greenOf(Color), blueOf(Color));
    const float hue = start.hslHueF();
    const float saturation = start.hslSaturationF();
    const float lightness = start.lightnessF();
    // Walk lightness up and down in small steps; the first step that reads wins.
    constexpr float step = 1.0f / 256;
    for (float delta = step; delta <= 1.0f; delta += step) {
        for (float l : {lightness + delta, lightness - delta}) {
            if (l < 0.0f || l > 1.0f)
                continue;
            const TColor candidate = fromQColor(QColor::fromHslF(hue < 0 ? 0 : hue, saturation, l));
            if (LeastContrast(candidate, Backgrounds) >= MinRatio)
                return candidate;
        }
    }
    return LeastContrast(clBlack, Backgrounds) >= LeastContrast(clWhite, Backgrounds) ? clBlack : clWhite;
}

bool IsDarkFace(const TDialogColors &Colors)
{
    return ContrastRatio(Colors.Face, clWhite) > ContrastRatio(Colors.Face, clBlack);
}

TDialogColors DialogColorsFor(const QPalette &Palette)
{
    TDialogColors colors; // the light face
    const TColor window = Rgb(Palette, QPalette::Window);
    const bool light = Luminance(window) > Luminance(Rgb(Palette, QPalette::WindowText));
    TColor link = colors.Link;
    if (!light) {
        colors.Face = Rgb(Palette, QPalette::Base);
        colors.Band = window;
        link = Rgb(Palette, QPalette::Link);
    }
    colors.Text = ReadableOn(Rgb(Palette, QPalette::Text), {colors.Face, colors.Band}, TextContrastTarget);
    colors.Instruction = ReadableOn(colors.Instruction, {colors.Face}, TextContrastTarget);
    colors.Link = ReadableOn(link, {colors.Face, colors.Band}, TextContrastTarget);
    // The hot border's blue, dark (or light) enough to be seen where the keyboard is.
    colors.FocusFrame = ReadableOn(0x00FFE16C, {colors.Face, colors.Band}, MinFocusContrast + 0.1);
    if (!light) {
        // An etched separator: a line toward the text colour, then a fainter one under it.
        colors.BandLine = Blend(colors.Band, colors.Text, 0.3);
        colors.FooterLightLine = Blend(colors.Band, colors.Text, 0.1);
    }
    return colors;
}

} // namespace Qor
