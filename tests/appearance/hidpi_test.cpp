// On screens with more device pixels per pixel (run with QT_SCALE_FACTOR 2 and 1.5) the dialog's
// own glyphs are drawn from their double-size pictures: the command-link arrow, the expand button
// and the shield keep edges as sharp as at ratio 1 instead of growing blocky, blurred borders.

#include "TaskDialogButton.h"
#include "bitmap.h"
#include "qtcolor.h"
#include "shownform.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

qreal ratio() { return qApp->devicePixelRatio(); }

int distance(QRgb A, QRgb B)
{
    return std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)), std::abs(qBlue(A) - qBlue(B))});
}

// Longest run of pixels down the device column X, from device row Top to Bottom, that are near
// neither Background nor Ink: the width of the blurred border across an edge.
int longestBlurredRun(const QImage &Image, int X, int Top, int Bottom, QRgb Background, QRgb Ink)
{
    constexpr int near = 24;
    int longest = 0;
    int run = 0;
    for (int y = Top; y <= Bottom; ++y) {
        const QRgb p = Image.pixel(X, y);
        run = distance(p, Background) > near && distance(p, Ink) > near ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Device pixel of a point in logical client coordinates.
int device(qreal Logical) { return int(std::floor(Logical * ratio())); }

QImage grabDevicePixels(const ShownForm &Shown)
{
    const QImage image = Shown.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), ratio());
    return image;
}

TEST(HighDpi, RunsOnAScaledScreen)
{
    EXPECT_GT(ratio(), 1.0) << "run with QT_SCALE_FACTOR set";
}

TEST(HighDpi, CommandLinkArrowKeepsSharpEdges)
{
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Choose"));
    d.SetCustomButtons({QStringLiteral("Go on")});
    d.SetDialogFlags({dfCommandLinks});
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
    EXPECT_LE(longestBlurredRun(image, column, device(glyphTop + 3), device(glyphTop + 13), face, green), 1);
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
    // The round button's 1-pixel rim seen down the middle from above: band, rim, light face.
    const int column = device(button->x() + 9.5);
    const QRgb band = toQColor(shown.form->Colors.Band).rgb();
    const QRgb rim = qRgb(0xb3, 0xba, 0xc3);
    EXPECT_LE(longestBlurredRun(image, column, device(button->y()) - 1, device(button->y() + 3), band, rim), 1);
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
    EXPECT_EQ(mismatches(shield.image2x(), device(f.IconImage->x()), device(f.IconImage->y()),
                         toQColor(f.Colors.Face).rgb()),
              0);
    // The footer icon, 16 pixels: the 32-pixel picture, pixel for device pixel.
    const QRect footer = f.GetFooterRect();
    EXPECT_EQ(mismatches(shield.image(), device(footer.left()), device(footer.top()), toQColor(f.Colors.Band).rgb()), 0);
}

} // namespace
