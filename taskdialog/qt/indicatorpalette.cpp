/*
 * Judges a style's unchecked indicator by painting it off-screen and taking its most contrasting
 * pixel. WithReadableIndicator applies that measurement first to the palette it is given, then to
 * up to eight candidates from withOutline, and returns the first that passes. If none does, the
 * given palette comes back unchanged, so a caller cannot take the contrast for granted.
 */
#include "taskdialog/qt/indicatorpalette.h"

#include "taskdialog/qt/dialogcolors.h"
#include "taskdialog/qt/qtcolor.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace Qor {

namespace {

// Antialiased outlines lose a little of their colour to the background: aim a little higher.
constexpr double OutlineContrastTarget = MinIndicatorContrast + 0.5;

QSize indicatorSize(const QStyle &Style, QStyle::PrimitiveElement Indicator)
{
    const bool radio = Indicator == QStyle::PE_IndicatorRadioButton;
    return {Style.pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth),
            Style.pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight)};
}

// The roles styles draw indicator outlines and frames with: Fusion darkens the window colour,
// the classic styles use the shadow roles.
QPalette withOutline(const QPalette &Palette, const QColor &Outline)
{
    QPalette p = Palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Window is set lighter than the outline because a style that darkens it would otherwise
        // overshoot: a grey of 100 becomes about 140. The Disabled group keeps its colours.
        p.setColor(group, QPalette::Window, Outline.lighter(140));
        for (QPalette::ColorRole role : {QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            p.setColor(group, role, Outline);
    }
    return p;
}

} // namespace

double IndicatorContrast(const QStyle &Style, const QPalette &Palette, QStyle::PrimitiveElement Indicator, TColor Back,
                         qreal PixelRatio)
{
    const QSize size = indicatorSize(Style, Indicator);
    // With nothing to draw, a ratio far above MinIndicatorContrast makes WithReadableIndicator
    // keep the palette.
    if (size.isEmpty())
        return 21.0;
    // The image is sized in device pixels while option.rect stays logical: 13 x 13 at ratio 2
    // needs 26 x 26.
    QImage image(size * PixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(PixelRatio);
    image.fill(toQColor(Back));
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        QStyleOptionButton option;
        option.rect = QRect(QPoint(0, 0), size);
        option.palette = Palette;
        option.state = QStyle::State_Enabled | QStyle::State_Off | QStyle::State_Active;
        Style.drawPrimitive(Indicator, &option, &painter);
    }
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A maximum, so a single strong pixel is enough to pass.
            best = std::max(best, ContrastRatio(rgbColor(qRed(p), qGreen(p), qBlue(p)), Back));
        }
    return best;
}

QPalette WithReadableIndicator(const QStyle &Style, const QPalette &Palette, QStyle::PrimitiveElement Indicator,
                               TColor Back, qreal PixelRatio)
{
    if (IndicatorContrast(Style, Palette, Indicator, Back, PixelRatio) >= MinIndicatorContrast)
        return Palette;
    // A grey of the text's side that reads on Back, darker (or lighter) step by step until the
    // style's indicator does.
    const TColor text = fromQColor(Palette.color(QPalette::Active, QPalette::WindowText));
    TColor outline = ReadableOn(rgbColor(128, 128, 128), {Back}, OutlineContrastTarget);
    for (int step = 0; step < 8; ++step) {
        const QPalette candidate = withOutline(Palette, toQColor(outline));
        if (IndicatorContrast(Style, candidate, Indicator, Back, PixelRatio) >= MinIndicatorContrast)
            return candidate;
        const QColor o = toQColor(outline);
        const QColor t = toQColor(text);
        // Each step halves the distance to the text colour: with black text, 128 goes to 64, 32,
        // 16 and so on, reaching 1 at the eighth candidate.
        outline = rgbColor((o.red() + t.red()) / 2, (o.green() + t.green()) / 2, (o.blue() + t.blue()) / 2);
    }
    return Palette;
}

} // namespace Qor
