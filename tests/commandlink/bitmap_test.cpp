/*
 * Checks the glyph bitmaps compiled into the library, the TBitmap class that holds them, and the
 * way a modal result travels from a nested widget to its dialog. The resource tests walk one
 * shared table of names and sizes and look at single pixels, since the key colour marks what must
 * not be drawn. The TBitmap tests follow a picture through assignment, keyed drawing and painting
 * with TBitmapCanvas, counting OnChange calls on the way. A canvas reports its changes when it is
 * destroyed, so those tests close its scope before they count.
 */
#include "taskdialog/qt/bitmap.h"
#include "taskdialog/qt/modalresult.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qor;

namespace {

// The glyphs are square, and size is the edge in pixels at ratio 1. The double-size picture is
// recognised by being wider than this.
struct ResourceCase {
    const char *name;
    int size;
};

const ResourceCase kResources[] = {
    {"TD_ARW", 16},     {"TD_ARWHOT", 16},   {"TD_ARWDOWN", 16}, {"TD_ARWDIS", 16},
    {"TD_EXP", 19},     {"TD_EXPHOT", 19},   {"TD_EXPDOWN", 19}, {"TD_COLP", 19},
    {"TD_COLPHOT", 19}, {"TD_COLPDOWN", 19}, {"TD_SHIELD", 32},
};

TEST(BitmapResources, EveryGlyphLoadsByNameAsAnEightBitBitmapOnMagenta)
{
    for (const ResourceCase &c : kResources) {
        SCOPED_TRACE(c.name);
        const TBitmap bitmap = LoadBitmapResource(QString::fromLatin1(c.name));
        // The size checks are ASSERTs because the pixel reads below use c.size as their bound.
        ASSERT_EQ(bitmap.width(), c.size);
        ASSERT_EQ(bitmap.height(), c.size);
        EXPECT_EQ(bitmap.image().format(), QImage::Format_Indexed8); // palette bitmap
        EXPECT_TRUE(bitmap.Transparent());
        EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);
        // Background in the corners, something drawn in the middle.
        EXPECT_EQ(bitmap.image().pixel(0, 0), qRgb(255, 0, 255));
        EXPECT_EQ(bitmap.image().pixel(c.size - 1, c.size - 1), qRgb(255, 0, 255));
        // In the keyed picture the key colour has become alpha 0, and what is to be drawn keeps
        // alpha 255.
        const QImage keyed = bitmap.keyedImage();
        EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
        int opaque = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x)
                opaque += qAlpha(keyed.pixel(x, y)) == 255;
        // More than an eighth of the area has to be opaque: over 32 pixels for a 16 by 16 glyph,
        // over 128 for the shield. A glyph that came out blank would fail here.
        EXPECT_GT(opaque, c.size * c.size / 8);
    }
}

// Only the background may be (or come near) the key colour, at ratio 1 and in the twice-as-large
// pictures drawn on high-density screens: a near-magenta background would show as a square.
TEST(BitmapResources, NoGlyphHasAStrayKeyColour)
{
    // The exact key colour is let through, and colours close to it are caught: (250, 5, 250)
    // counts as stray, (200, 0, 200) does not. The mask drops the alpha byte, which may differ
    // between image formats.
    const auto nearKey = [](QRgb c) {
        return (c & 0xFFFFFF) != 0xFF00FF && qRed(c) >= 240 && qGreen(c) <= 16 && qBlue(c) >= 240;
    };
    for (const ResourceCase &c : kResources) {
        const TBitmap bitmap = LoadBitmapResource(QString::fromLatin1(c.name));
        for (const QImage &image : {bitmap.image(), bitmap.image2x()}) {
            SCOPED_TRACE(std::string(c.name) + (image.width() > c.size ? "@2x" : ""));
            // A missing double-size picture ends the test here, before its corners are read.
            ASSERT_FALSE(image.isNull());
            const int last = image.width() - 1;
            for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
                EXPECT_EQ(image.pixel(corner) & 0xFFFFFF, 0xFF00FFu);
            int stray = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    stray += nearKey(image.pixel(x, y));
            EXPECT_EQ(stray, 0);
        }
    }
}

TEST(BitmapResources, FilesOnDiskAreTheCompiledGlyphs)
{
    // The generator's output is what gets compiled in (no stale copies elsewhere).
    const QByteArray root = qgetenv("TD_TEST_SOURCE_DIR");
    // The source directory comes from the environment, so a test binary started by hand without it
    // skips the comparison.
    if (root.isEmpty())
        GTEST_SKIP() << "TD_TEST_SOURCE_DIR not set";
    for (const ResourceCase &c : kResources) {
        QFile disk(QString::fromLocal8Bit(root) + QStringLiteral("/resources/%1.bmp").arg(QLatin1String(c.name)));
        QFile compiled(QStringLiteral(":/qorinputtaskdialog/bitmaps/%1.bmp").arg(QLatin1String(c.name)));
        ASSERT_TRUE(disk.open(QIODevice::ReadOnly)) << c.name;
        ASSERT_TRUE(compiled.open(QIODevice::ReadOnly)) << c.name;
        // Whole files are compared byte by byte, so a difference in the header or palette counts
        // as much as one in the pixels.
        EXPECT_EQ(disk.readAll(), compiled.readAll()) << c.name;
    }
}

TEST(BitmapResources, UnknownNameGivesAnEmptyBitmap)
{
    EXPECT_TRUE(LoadBitmapResource(QStringLiteral("TD_NOSUCH")).isEmpty());
    EXPECT_TRUE(LoadBitmapResource(QString()).isEmpty());
    TBitmap bitmap(QImage(2, 2, QImage::Format_RGB32));
    // A failed load reports false and keeps the old picture; callers must look at the result to
    // notice it.
    EXPECT_FALSE(bitmap.loadFromResourceName(QStringLiteral("TD_NOSUCH")));
    EXPECT_EQ(bitmap.width(), 2); // left unchanged
}

QImage twoColourImage()
{
    // Left column magenta, the rest blue; bottom-left pixel green.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 4; ++y)
        image.setPixel(0, y, qRgb(255, 0, 255));
    // This has to follow the loop, which paints the same pixel magenta.
    image.setPixel(0, 3, qRgb(0, 255, 0));
    return image;
}

TEST(TBitmap, TransparentColourIsFixedOrTheBottomLeftPixel)
{
    TBitmap bitmap(twoColourImage());
    // With no colour set, the key is read from the picture: pixel (0, 3), the green one. A colour
    // set by hand wins over it until setTransparentColorAuto() is called, and an empty bitmap has
    // no pixel to read and gives clNone.
    EXPECT_EQ(bitmap.TransparentColor(), clLime); // bottom-left
    bitmap.setTransparentColor(clFuchsia);
    EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);
    EXPECT_TRUE(bitmap.hasFixedTransparentColor());
    bitmap.setTransparentColorAuto();
    EXPECT_EQ(bitmap.TransparentColor(), clLime);
    EXPECT_EQ(TBitmap().TransparentColor(), clNone);
}

TEST(TBitmap, TransparentDrawingKeysOutOnlyTheTransparentColour)
{
    TBitmap bitmap(twoColourImage());
    bitmap.setTransparentColor(clFuchsia);

    // Paints the 4 by 4 bitmap at (1, 1) on a white 6 by 6 target, which leaves a border of one
    // pixel. Bitmap pixel (x, y) lands on target pixel (x + 1, y + 1), so the green pixel (0, 3)
    // is looked for at (1, 4).
    auto drawOnWhite = [&](bool transparent) {
        bitmap.setTransparent(transparent);
        QImage target(6, 6, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        bitmap.paint(painter, QRect(1, 1, 4, 4));
        return target;
    };

    const QImage keyed = drawOnWhite(true);
    EXPECT_EQ(keyed.pixel(1, 1), qRgb(255, 255, 255)); // magenta left out
    EXPECT_EQ(keyed.pixel(1, 4), qRgb(0, 255, 0));     // other colours drawn
    EXPECT_EQ(keyed.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(keyed.pixel(0, 0), qRgb(255, 255, 255)); // outside untouched

    const QImage opaque = drawOnWhite(false);
    EXPECT_EQ(opaque.pixel(1, 1), qRgb(255, 0, 255));

    // The keyed picture follows a change of the key colour (no stale cache).
    bitmap.setTransparentColor(clBlue);
    // With blue as the key, the blue pixel (2, 2) turns transparent, and the magenta one at (0,
    // 0), keyed out before, is opaque again.
    EXPECT_EQ(qAlpha(bitmap.keyedImage().pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(bitmap.keyedImage().pixel(0, 0)), 255);
}

TEST(TBitmap, ChangesRaiseOnChangeButCopiesDoNotTakeTheHandler)
{
    TBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    const TBitmap source = LoadBitmapResource(QStringLiteral("TD_ARW"));
    bitmap.assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bitmap.width(), 16);
    EXPECT_TRUE(bitmap.Transparent()); // settings come along
    EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);
    // Assignment replaces the picture but leaves the handler of the target in place, or the
    // counter would stop here.
    bitmap = source;
    bitmap.loadFromResourceName(QStringLiteral("TD_SHIELD"));
    bitmap.clear();
    // One call each for assign(), operator=, the load and clear(): four in all.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(bitmap.isEmpty());

    TBitmap copy(bitmap);
    EXPECT_FALSE(copy.OnChange);
    TBitmap assigned;
    assigned = bitmap;
    EXPECT_FALSE(assigned.OnChange);
}

TEST(TBitmap, CanvasDrawsIntoTheBitmapAndRaisesOnChange)
{
    TBitmap bitmap;
    // The size is set before the handler is attached, so this change is not counted.
    bitmap.setSize(16, 16);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    {
        // The inner scope ends the canvas. Its two drawing calls together raise OnChange once, at
        // that point and not while drawing goes on.
        TBitmapCanvas canvas(bitmap);
        canvas.setBrushColor(rgbColor(0xF0, 0xF0, 0xF0));
        canvas.setPenColor(clBlack);
        canvas.rectangle(rectLTRB(0, 0, 16, 16));
        canvas.stretchDraw(rectLTRB(0, 0, 16, 16), LoadBitmapResource(QStringLiteral("TD_SHIELD")));
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bitmap.image().pixel(0, 0), qRgb(0, 0, 0)); // outline
    // The rectangle's right and bottom edges are exclusive, so for 0 to 16 the outline runs along
    // row 15, still inside the bitmap.
    EXPECT_EQ(bitmap.image().pixel(0, 15), qRgb(0, 0, 0));
    const QRgb middle = bitmap.image().pixel(4, 5); // the shield body, scaled down
    EXPECT_GT(qBlue(middle), qRed(middle));
    EXPECT_NE(bitmap.image().pixel(1, 1), qRgb(255, 0, 255)); // key colour never shows
}

TEST(TBitmap, CanvasOnAPaletteBitmapConvertsIt)
{
    TBitmap arrow = LoadBitmapResource(QStringLiteral("TD_ARW"));
    // QPainter cannot paint on an indexed image, so the canvas has to convert the picture to
    // another format while keeping its pixels and size.
    ASSERT_EQ(arrow.image().format(), QImage::Format_Indexed8);
    {
        TBitmapCanvas canvas(arrow);
        canvas.setPenColor(clRed);
        canvas.moveTo(0, 0);
        canvas.lineTo(4, 0);
    }
    // Pixel 3 lies before the end point of the line, so the check does not depend on whether
    // lineTo() draws the end point itself.
    EXPECT_EQ(arrow.image().pixel(3, 0), qRgb(255, 0, 0));
    EXPECT_EQ(arrow.image().pixel(0, 1), qRgb(255, 0, 255)); // the rest is kept
    EXPECT_EQ(arrow.width(), 16);

    TBitmap empty;
    TBitmapCanvas canvas(empty); // nothing to draw on: drawing is a no-op
    canvas.rectangle(rectLTRB(0, 0, 4, 4));
    EXPECT_TRUE(empty.isEmpty());
}

TEST(SetFormModalResult, ReachesTheDialogThroughNestedWidgets)
{
    QDialog dialog;
    auto *frame = new QWidget(&dialog);
    auto *inner = new QWidget(frame);
    // Shown without a modal run: the result is kept as a value, the dialog stays.
    dialog.show();
    // The call starts at the innermost widget and has to climb two parents to find the dialog. Its
    // return value tells whether a dialog was found, not whether it closed.
    EXPECT_TRUE(SetFormModalResult(inner, 7));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 7);
    // Qt applies a change of modality only when the window is shown anew, hence the hide() before
    // setModal() and the show() after it.
    dialog.hide();

    dialog.setModal(true);
    dialog.show();
    EXPECT_TRUE(SetFormModalResult(inner, 0));
    EXPECT_TRUE(dialog.isVisible()); // 0 keeps the dialog open
    EXPECT_EQ(dialog.result(), 0);
    // For a modal dialog a result other than 0 is stored and also ends it, in contrast to the same
    // call on the modeless dialog above.
    EXPECT_TRUE(SetFormModalResult(inner, 7));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 7);

    QWidget plainWindow;
    auto *child = new QWidget(&plainWindow);
    EXPECT_FALSE(SetFormModalResult(child, 3)); // no dialog form
    EXPECT_FALSE(SetFormModalResult(nullptr, 3));
}

} // namespace
