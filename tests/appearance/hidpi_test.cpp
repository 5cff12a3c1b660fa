// On screens with more device pixels per pixel (run with QT_SCALE_FACTOR 2 and 1.5) the dialog's
// own glyphs are drawn from their double-size pictures: the command-link arrow, the expand button
// and the shield keep edges as sharp as at ratio 1 instead of growing blocky, blurred borders.

#include "shownform.h"
#include "taskdialog/qt/bitmap.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/taskdialogbutton.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

qreal ratio() { return qApp->devicePixelRatio(); }

int distance(QRgb A, QRgb B)
{
    return std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)), std::abs(qBlue(A) - qBlue(B))});
}

// Longest run of pixels down the device column X, from device row Top to Bottom, that are near
// none of the glyph's and its background's solid colours: the width of the blurred border across
// an edge. Sharp edges have at most one such pixel between two colours.
int longestBlurredRun(const QImage &Image, int X, int Top, int Bottom, std::initializer_list<QRgb> Solids)
{
    constexpr int near = 16;
    int longest = 0;
    int run = 0;
    for (int y = Top; y <= Bottom; ++y) {
        const QRgb p = Image.pixel(X, y);
        const bool solid = std::any_of(Solids.begin(), Solids.end(), [p](QRgb c) { return distance(p, c) <= near; });
        run = solid ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// The widest blurred border a sharp edge may show: one device pixel at a whole ratio; between
// whole ratios a pixel edge can fall inside a device pixel on either side of it.
int sharpBorder() { return ratio() == std::floor(ratio()) ? 1 : 2; }

// Device pixel of a point in logical client coordinates.
int device(qreal Logical) { return int(std::floor(Logical * ratio())); }

QImage grabDevicePixels(const ShownForm &Shown)
{
    const QImage image = Shown.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), ratio());
    return image;
}

TEST(HighDpi, RunsOnAScaledScreen) { EXPECT_GT(ratio(), 1.0) << "run with QT_SCALE_FACTOR set"; }

TEST(HighDpi, CommandLinkArrowKeepsSharpEdges)
{
    TCustomQorTaskDialog d;
    SetUpOneCommandLink(d);
    ShownForm shown(d);
    ASSERT_EQ(shown.form->CustomButtonList.size(), 1);
    QWidget *link = shown.form->CustomButtonList.first();
    const QImage image = grabDevicePixels(shown);
    // The arrow's shaft is a horizontal stroke across rows 6.65 to 9.35 of the 16 x 16 glyph at
    // (4, (h - 16) / 2); down its middle the border on either side is at most one pixel wide.
    const int glyphTop = link->y() + (link->height() - 16) / 2;
    const int column = device(link->x() + 4 + 7.5);
    const QRgb face = toQColor(shown.form->Colors.Face).rgb();
    const QRgb green = qRgb(0x1f, 0x8a, 0x4c);
    EXPECT_EQ(image.pixel(column, device(glyphTop + 8)) & 0xFFFFFF, green & 0xFFFFFF);
    EXPECT_LE(longestBlurredRun(image, column, device(glyphTop + 3), device(glyphTop + 13), {face, green}),
              sharpBorder());
}

TEST(HighDpi, ExpandButtonKeepsSharpEdges)
{
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Details below"));
    d.SetExpandedText(QStringLiteral("More"));
    d.SetCommonButtons({cbOK});
    ShownForm shown(d);
    QWidget *button = shown.form->ExpandButton;
    ASSERT_NE(button, nullptr);
    const QImage image = grabDevicePixels(shown);
    // Down the middle of the round button: band, its 1-pixel rim, the light face (a gradient),
    // the dark chevron, the face again, the rim, the band.
    const int column = device(button->x() + 9.5);
    const QRgb band = toQColor(shown.form->Colors.Band).rgb();
    const std::initializer_list<QRgb> solids{band,
                                             qRgb(0xb3, 0xba, 0xc3),
                                             qRgb(0xff, 0xff, 0xff),
                                             qRgb(0xf0, 0xf2, 0xf5),
                                             qRgb(0xec, 0xef, 0xf3),
                                             qRgb(0x4b, 0x55, 0x63)};
    EXPECT_LE(longestBlurredRun(image, column, device(button->y()) - 1, device(button->y() + 19), solids),
              sharpBorder());
}

TEST(HighDpi, ShieldsAreDrawnFromTheirLargerPictures)
{
    if (ratio() != 2.0)
        GTEST_SKIP() << "pixel for pixel only at ratio 2";
    TCustomQorTaskDialog d;
    d.SetIcon(tiShield);
    d.SetInstruction(QStringLiteral("Administrator rights"));
    d.SetFooter(QStringLiteral("Footer"));
    d.SetFooterIcon(tfiShield);
    d.SetCommonButtons({cbOK});
    ShownForm shown(d);
    TQorMessageForm &f = *shown.form;
    const QImage image = grabDevicePixels(shown);
    const TBitmap shield = LoadBitmapResource(QStringLiteral("TD_SHIELD"));

    // Picture over Background at device position (Left, Top): differing pixels.
    const auto mismatches = [&](const QImage &Picture, int Left, int Top, QRgb Background) {
        int n = 0;
        for (int y = 0; y < Picture.height(); ++y)
            for (int x = 0; x < Picture.width(); ++x) {
                const QRgb source = Picture.pixel(x, y);
                const QRgb expected = (source & 0xFFFFFF) == 0xFF00FF ? Background : source;
                n += distance(image.pixel(Left + x, Top + y), expected) > 2;
            }
        return n;
    };
    // The main icon: the 64-pixel picture, pixel for device pixel.
    ASSERT_NE(f.IconImage, nullptr);
    ASSERT_EQ(shield.image2x().size(), QSize(64, 64));
    EXPECT_EQ(
        mismatches(shield.image2x(), device(f.IconImage->x()), device(f.IconImage->y()), toQColor(f.Colors.Face).rgb()),
        0);
    // Around the shield the face shows, not a square of the picture's background.
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)}) {
        const QPoint at = QPoint(device(f.IconImage->x()), device(f.IconImage->y())) + corner;
        EXPECT_EQ(image.pixel(at) & 0xFFFFFF, toQColor(f.Colors.Face).rgb() & 0xFFFFFF)
            << corner.x() << "," << corner.y();
    }
    // The footer icon, 16 pixels: the 32-pixel picture, pixel for device pixel.
    const QRect footer = f.GetFooterRect();
    EXPECT_EQ(mismatches(shield.image(), device(footer.left()), device(footer.top()), toQColor(f.Colors.Band).rgb()),
              0);
}

} // namespace
