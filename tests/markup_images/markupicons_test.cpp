// Shell icons, image lists and plain bitmap copies on the real Qt canvas (offscreen).

#include "taskdialog/markup/markup.h"
#include "taskdialog/platform/muldiv.h"
#include "taskdialog/qt/markupicons.h"
#include "taskdialog/qt/qpaintercanvas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

using namespace Qor;

namespace {

// A white image with a canvas painting on it.
struct Surface {
    // The members are built in this order and depend on it: the painter needs a finished image,
    // and the canvas takes the address of both. The painter's initializer fills the image in a
    // comma expression before it opens on it. Destruction runs backwards, so the painter is gone
    // before the image it paints on.
    QImage image;
    QPainter painter;
    QPainterCanvas canvas;
    Surface(int w, int h, QColor fill = Qt::white)
        : image(w, h, QImage::Format_RGB32), painter((image.fill(fill), &image)), canvas(&image, &painter)
    {}
    // Call this after the last drawing: it closes the painter, and the canvas still points to that
    // painter.
    QImage done()
    {
        painter.end();
        return image;
    }
};

// What icon looks like at w x h drawn over white at (0, 0).
QImage iconOverWhite(const QIcon &icon, int side)
{
    // Uses the same format as Surface, because comparing two QImages with == also compares their
    // formats.
    QImage out(side, side, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    // The ratio 1.0 asks for side physical pixels even on a high-density screen, so the result can
    // be compared pixel by pixel with canvas output.
    p.drawImage(0, 0, icon.pixmap(QSize(side, side), 1.0).toImage());
    return out;
}

// Counts the pixels of area whose red, green or blue differs from the given colour. The mask drops
// the alpha byte, which pixel() returns as 0xFF for these opaque images, so a caller may pass
// either qRgb(...) or a bare 0xFFFF00. The area must lie inside the image.
int countDiffering(const QImage &image, const QRect &area, QRgb from)
{
    int n = 0;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence <=. An
    // empty rectangle gives zero.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != (from & 0xFFFFFF) ? 1 : 0;
    return n;
}

} // namespace

TEST(FolderExists, OnlyExistingFoldersCount)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    // An empty file is enough: the test needs a path that exists but is not a folder.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FolderExists(dir.path()));
    EXPECT_TRUE(FolderExists(dir.path() + QStringLiteral("/")));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(FolderExists(dir.filePath(QStringLiteral("missing"))));
    // QDir takes an empty path for the current directory, so this case would come out true if it
    // were left to a plain QDir check.
    EXPECT_FALSE(FolderExists(QString()));
}

TEST(StretchBitmapInto, CopiesEveryPixelScaledWithoutKeyingOrSmoothing)
{
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 255, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    source.setPixel(1, 1, qRgb(255, 0, 255)); // the bitmap's transparent colour
    TBitmap bitmap(source);
    bitmap.setTransparentColor(clFuchsia);
    // With the key colour switched on, a drawing that honours transparency would leave the block
    // of pixel (1, 1) white. The loop below wants it in fuchsia.
    bitmap.setTransparent(true);

    Surface s(12, 12);
    StretchBitmapInto(s.canvas, rectLTRB(2, 2, 10, 10), bitmap);
    const QImage out = s.done();
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            QRgb expected = qRgb(255, 255, 255);
            // The target is 8 x 8 for a 2 x 2 source, so each source pixel fills a block of 4 x 4.
            // Point (9, 3) maps to ((9 - 2) / 4, (3 - 2) / 4) = (1, 0), the green pixel. The right
            // and bottom edges are exclusive, and the margin of two pixels must stay white.
            if (x >= 2 && x < 10 && y >= 2 && y < 10)
                expected = source.pixel((x - 2) / 4, (y - 2) / 4);
            EXPECT_EQ(out.pixel(x, y) & 0xFFFFFF, expected & 0xFFFFFF);
        }
    }
}

TEST(StretchBitmapInto, ReplacesWhatIsBelowEvenWhereTheBitmapIsTranslucent)
{
    QImage source(1, 1, QImage::Format_ARGB32);
    // Alpha 0 is the extreme case: ordinary blending would leave the red surface unchanged.
    source.fill(qRgba(0, 0, 255, 0));
    Surface s(4, 4, Qt::red);
    StretchBitmapInto(s.canvas, rectLTRB(0, 0, 2, 2), TBitmap(source));
    const QImage out = s.done();
    // Only a change from red is required; which colour replaces it is left open. Pixel (2, 2) is
    // the first one diagonally outside the rectangle and must still be red.
    EXPECT_NE(out.pixel(0, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(out.pixel(2, 2) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
}

TEST(DrawShellIcon, ReturnsTheStyleIconSizes)
{
    Surface s(8, 8);
    const int small = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int large = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    // The arguments after the position are the large, draw and scaled flags, then the scale factor
    // and the name. With draw off the call only measures, which is how a layout can reserve room
    // before anything is painted.
    EXPECT_EQ(DrawShellIcon(s.canvas, 0, 0, false, false, false, 1.0, QStringLiteral("1")), QSize(small, small));
    EXPECT_EQ(DrawShellIcon(s.canvas, 0, 0, true, false, false, 1.0, QStringLiteral("x.txt")), QSize(large, large));
    // Without drawing nothing changes.
    EXPECT_EQ(countDiffering(s.done(), QRect(0, 0, 8, 8), qRgb(255, 255, 255)), 0);
}

TEST(DrawShellIcon, WholeNumbersPickStockIcons)
{
    QStyle *style = QApplication::style();
    const int small = style->pixelMetric(QStyle::PM_SmallIconSize);
    const int large = style->pixelMetric(QStyle::PM_LargeIconSize);
    struct Case {
        QString name;
        QStyle::StandardPixmap pixmap;
        bool large;
    };
    // A stock icon is named by its QStyle::StandardPixmap value, in decimal or, after a "$", in
    // hexadecimal.
    const Case cases[] = {
        {QString::number(int(QStyle::SP_DirIcon)), QStyle::SP_DirIcon, false},
        {QString::number(int(QStyle::SP_MessageBoxWarning)), QStyle::SP_MessageBoxWarning, true},
        {QStringLiteral("$") + QString::number(int(QStyle::SP_FileIcon), 16), QStyle::SP_FileIcon, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const int side = c.large ? large : small;
        // Ten spare pixels leave an untouched border around an icon drawn at (3, 4), so a wrong
        // offset shows up in the comparisons.
        Surface s(side + 10, side + 10);
        DrawShellIcon(s.canvas, 3, 4, c.large, true, false, 1.0, c.name);
        const QImage out = s.done();
        const QImage expected = iconOverWhite(style->standardIcon(c.pixmap), side);
        // Guards the comparison: if the style had only a blank icon here, an empty drawing would
        // match it and the test would prove nothing.
        ASSERT_GT(countDiffering(expected, expected.rect(), qRgb(255, 255, 255)), 0);
        EXPECT_EQ(out.copy(3, 4, side, side), expected);
        EXPECT_EQ(countDiffering(out, QRect(0, 0, side + 10, 4), qRgb(255, 255, 255)), 0);
    }
}

TEST(DrawShellIcon, UnknownStockIndexDrawsNothing)
{
    for (const QString &name : {QStringLiteral("-1"), QStringLiteral("99999")}) {
        Surface s(40, 40);
        // The size is still reported for an index that has no icon, so the room taken does not
        // depend on whether something was drawn.
        EXPECT_EQ(DrawShellIcon(s.canvas, 0, 0, true, true, false, 1.0, name).width(),
                  QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize));
        EXPECT_EQ(countDiffering(s.done(), QRect(0, 0, 40, 40), qRgb(255, 255, 255)), 0) << name.toStdString();
    }
}

TEST(DrawShellIcon, ExistingFoldersAndFilesShowTheirOwnIcon)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    // The reference is Qt's own icon for the path, asked separately for the folder and for the
    // file, so neither may fall back to the icon of a type or a stock icon that looks different.
    QFileIconProvider provider;
    for (const QString &path : {dir.path(), file}) {
        SCOPED_TRACE(path.toStdString());
        Surface s(side, side);
        DrawShellIcon(s.canvas, 0, 0, false, true, false, 1.0, path);
        const QImage expected = iconOverWhite(provider.icon(QFileInfo(path)), side);
        ASSERT_GT(countDiffering(expected, expected.rect(), qRgb(255, 255, 255)), 0);
        EXPECT_EQ(s.done(), expected);
    }
}

TEST(DrawShellIcon, MissingNamesShowTheIconOfTheirType)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("real.txt"));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    // Each icon gets a surface of its own, so the bare extension and the real file are both drawn
    // over fresh white and can be compared as whole images.
    Surface ofType(side, side);
    DrawShellIcon(ofType.canvas, 0, 0, false, true, false, 1.0, QStringLiteral(".txt"));
    Surface ofFile(side, side);
    DrawShellIcon(ofFile.canvas, 0, 0, false, true, false, 1.0, existing);
    const QImage typeIcon = ofType.done();
    // Without this check two blank surfaces would count as equal icons.
    EXPECT_GT(countDiffering(typeIcon, typeIcon.rect(), qRgb(255, 255, 255)), 0);
    EXPECT_EQ(typeIcon, ofFile.done());
}

// An icon theme made for a test: one plain-coloured 16 x 16 picture per icon name, current while
// the object lives.
class TestIconTheme {
public:
    // The initializers save the current theme settings before the body changes them. The body
    // writes the whole theme to disk first and switches to it last, so Qt finds the index and the
    // pictures complete when it loads the theme.
    explicit TestIconTheme(const QList<std::pair<QString, QColor>> &Icons)
        : savedName(QIcon::themeName()), savedPaths(QIcon::themeSearchPaths())
    {
        // The part below "tdtest" must match the Directories entry of the index, or the theme
        // lookup will not find the pictures.
        const QString folder = root.filePath(QStringLiteral("tdtest/16x16/mimetypes"));
        QDir().mkpath(folder);
        QFile index(root.filePath(QStringLiteral("tdtest/index.theme")));
        // A Threshold directory serves sizes that differ from Size by at most Threshold. With 16
        // and 64 that reaches up to 80 pixels, so the pictures are found whatever usual small icon
        // size the style has.
        if (index.open(QIODevice::WriteOnly))
            index.write("[Icon Theme]\nName=tdtest\nDirectories=16x16/mimetypes\n\n"
                        "[16x16/mimetypes]\nSize=16\nType=Threshold\nThreshold=64\n");
        // The file's base name is the icon name that a theme lookup asks for, such as "text-html".
        for (const auto &[name, colour] : Icons) {
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(colour);
            picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
        QIcon::setThemeSearchPaths({root.path()});
        QIcon::setThemeName(QStringLiteral("tdtest"));
    }
    // Theme name and search paths are settings of the whole process, so they are put back for the
    // tests that follow. This body runs before the members are destroyed, so the temporary folder
    // is deleted only after Qt has been pointed away from it.
    ~TestIconTheme()
    {
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setThemeName(savedName);
    }

private:
    QTemporaryDir root;
    const QString savedName;
    const QStringList savedPaths;
};

TEST(DrawShellIcon, MissingNamesOfEachTypeShowTheirTypesThemeIcon)
{
    const QColor page(Qt::red), image(Qt::green), genericImage(Qt::yellow);
    // Must outlive the loop, since its destructor switches the theme back.
    TestIconTheme theme({{"text-html", page}, {"image-png", image}, {"image-x-generic", genericImage}});
    struct Case {
        const char *name;
        QColor expected; // invalid: none of the theme's pictures
    };
    const Case cases[] = {
        {"missing.html", page},
        {"missing.png", image},
        {"nowhere/picture.bmp", genericImage}, // no icon of its own type: the generic one of its kind
        {"archive.tdqz", QColor()},            // unknown type: the plain file icon
    };
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(side, side);
        DrawShellIcon(s.canvas, 0, 0, false, true, false, 1.0, QString::fromLatin1(c.name));
        const QImage drawn = s.done();
        // The theme's pictures are each of one plain colour, so a single pixel tells which of them
        // was drawn.
        const QColor middle = drawn.pixelColor(side / 2, side / 2);
        if (c.expected.isValid()) {
            EXPECT_EQ(middle, c.expected);
        } else {
            // Something must have been drawn: a blank white surface would also differ from the
            // three theme colours and pass the loop below.
            EXPECT_GT(countDiffering(drawn, drawn.rect(), qRgb(255, 255, 255)), 0);
            for (const QColor &themed : {page, image, genericImage})
                EXPECT_NE(middle, themed);
        }
    }
}

TEST(DrawShellIcon, ScaledIconsAreCopiedOnWhiteIntoTheScaledRectangle)
{
    QStyle *style = QApplication::style();
    const int side = style->pixelMetric(QStyle::PM_SmallIconSize);
    // For a 16-pixel style this is 24. The surface is then 32 wide, the copy covers 2 to 25, and
    // six red columns remain on the right and six red rows below.
    const int scaledSide = ScaleByImageScale(side, 1.5);
    // Red makes the white under the icon visible: with a blended drawing, red would remain
    // wherever the icon is transparent.
    Surface s(scaledSide + 8, scaledSide + 8, Qt::red);
    const QSize size = DrawShellIcon(s.canvas, 2, 2, false, true, true, 1.5, QString::number(int(QStyle::SP_DirIcon)));
    EXPECT_EQ(size, QSize(side, side)); // the unscaled size
    const QImage out = s.done();
    const QRgb red = qRgb(255, 0, 0);
    // The copy replaced the whole rectangle: no red shows through (the icon has no red).
    EXPECT_EQ(countDiffering(out, QRect(2, 2, scaledSide, scaledSide), red), scaledSide * scaledSide);
    EXPECT_EQ(countDiffering(out, QRect(2 + scaledSide, 0, 6, scaledSide + 8), red), 0);
    EXPECT_EQ(countDiffering(out, QRect(0, 2 + scaledSide, scaledSide + 8, 6), red), 0);
    // Top-left corner of the icon's bitmap scaled 1.5 times: same look as the unscaled icon over white.
    const QImage expected = iconOverWhite(style->standardIcon(QStyle::SP_DirIcon), side)
                                .scaled(scaledSide, scaledSide, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The expected image is flattened on white first and enlarged afterwards without smoothing.
    // Enlarging with smoothing would mix neighbouring colours and break the exact match.
    EXPECT_EQ(out.copy(2, 2, scaledSide, scaledSide), expected);
}

TEST(ImageList, DrawsAtAPointWithTransparencyAndStretchedAsAPlainCopy)
{
    QImage dot(4, 4, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the transparent background has to be filled in before
    // the one blue dot is set.
    dot.fill(Qt::transparent);
    dot.setPixel(1, 1, qRgba(0, 0, 255, 255));
    TImageList list(4, 4);
    EXPECT_EQ(list.add(dot), 0);
    // The pixels of this image are left unset, which does no harm because only its index and size
    // are looked at; it is not drawn.
    EXPECT_EQ(list.add(QImage(8, 8, QImage::Format_RGB32)), 1); // scaled to the list's size
    EXPECT_EQ(list.image(1).size(), QSize(4, 4));
    EXPECT_EQ(list.count(), 2);

    Surface s(20, 20, Qt::red);
    list.draw(s.canvas, 0, 0, 0);
    list.draw(s.canvas, 0, 0, 5); // out of range: nothing
    // Enlarges 4 x 4 to 8 x 8, so the dot at (1, 1) covers 8 + 2 to 8 + 3 in both directions.
    // Hence 10 and 11 are blue below, while 8 and 12 are white.
    list.stretchDraw(s.canvas, rectLTRB(8, 8, 16, 16), 0);
    const QImage out = s.done();
    EXPECT_EQ(out.pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(out.pixel(0, 0) & 0xFFFFFF, 0xFF0000u); // transparent at a point
    EXPECT_EQ(out.pixel(8, 8) & 0xFFFFFF, 0xFFFFFFu); // stretched on white
    EXPECT_EQ(out.pixel(10, 10) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(out.pixel(11, 11) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(out.pixel(12, 12) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(MarkupIcons, RendererDrawsIconListAndShellImages)
{
    QImage blue(6, 6, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    TImageList list(6, 6);
    list.add(blue);
    TQtShellIcons shell;

    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    Surface s(100, 40);
    MarkupRenderInput in;
    in.Canvas = &s.canvas;
    in.Markup = QStringLiteral("<img src=\"IDX:0\"><img src=\"SSYS:%1\">").arg(int(QStyle::SP_DirIcon));
    in.Bounds = rectLTRB(0, 0, 100, 40);
    in.IconList = &list;
    in.ShellIcons = &shell;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    const QImage image = s.done();
    // For a 16-pixel style this is 6 + 16 + 2 = 24. No resolution factor appears, so the sum holds
    // for an image of 96 dpi.
    EXPECT_EQ(out.ExtentX, 6 + side + 2);
    // The line starts one pixel inside the bounds: the list image fills columns 1 to 6 and the
    // shell icon begins at 7.
    EXPECT_EQ(image.copy(1, 0, 6, 6), blue);
    const QImage expected = iconOverWhite(QApplication::style()->standardIcon(QStyle::SP_DirIcon), side);
    EXPECT_EQ(image.copy(7, 0, side, side), expected);
}

TEST(MarkupIcons, InstalledShellIconsServeEveryRender)
{
    // Registers the shared instance as the default for the whole process. The input below leaves
    // ShellIcons unset, so the icon's size can come only from that default.
    InstallMarkupShellIcons();
    EXPECT_EQ(DefaultMarkupShellIcons(), &TQtShellIcons::instance());
    QImage image(10, 10, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = QStringLiteral("<img src=\"LSYS:1\">");
    in.Bounds = rectLTRB(0, 0, 300, 300);
    // Measuring alone is enough here, and the image, whose pixels were not filled, is not
    // examined.
    in.MeasureOnly = in.SizeOnly = true;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    // Clears the process-wide default again, so later tests that count on having no shell icons
    // are not affected.
    SetDefaultMarkupShellIcons(nullptr);
    const int large = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    // The icon's room is scaled by the image's resolution: a 32-pixel icon takes 32 + 2 at 96 dpi
    // and 64 + 2 at 192.
    EXPECT_EQ(out.ExtentX, MulDiv(large, image.logicalDpiX(), 96) + 2);
    EXPECT_EQ(out.ExtentY, MulDiv(large, image.logicalDpiY(), 96));
}

TEST(MarkupIcons, TopRightShellIconStaysInsideTheBounds)
{
    TQtShellIcons shell;
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    // The surface is 40 pixels wider than the bounds, so an icon placed too far right would leave
    // a trace in columns 100 to 139. A 16-pixel icon belongs in columns 84 to 99.
    Surface s(140, 40);
    MarkupRenderInput in;
    in.Canvas = &s.canvas;
    in.Markup = QStringLiteral("<body bgtopright=\"ssys:%1\">").arg(int(QStyle::SP_DirIcon));
    in.Bounds = rectLTRB(0, 0, 100, 40);
    in.ShellIcons = &shell;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    const QImage image = s.done();
    const QImage expected = iconOverWhite(QApplication::style()->standardIcon(QStyle::SP_DirIcon), side);
    EXPECT_EQ(image.copy(100 - side, 0, side, side), expected);
    EXPECT_EQ(countDiffering(image, QRect(100, 0, 40, 40), qRgb(255, 255, 255)), 0);
}

// A body's colour is its background: its pictures are drawn on it, not covered by it.
TEST(BodyBackground, PicturesAreDrawnOverTheBodyColour)
{
    const char *const markups[] = {
        "<body bgcolor=\"#FFFF00\" bgtopright=\"SSYS:9\">x",
        "<body bgcolor=\"#FFFF00\" bgcolorto=\"#FFFF00\" bgtopright=\"SSYS:9\">x", // a gradient of one colour
        "<body bgtopleft=\"SSYS:9\" bgcolor=\"#FFFF00\">", // the attributes' order does not matter
    };
    for (const char *markup : markups) {
        SCOPED_TRACE(markup);
        Surface s(100, 40);
        // This is a copy of the canvas font, so the new colour takes effect only through setFont.
        CanvasFont font = s.canvas.font();
        font.color = clBlack;
        s.canvas.setFont(font);
        s.canvas.setBrushColor(clNone);
        MarkupRenderInput in;
        in.Canvas = &s.canvas;
        in.Markup = QString::fromUtf8(markup);
        in.Bounds = rectLTRB(0, 0, 100, 40);
        in.ShellIcons = &TQtShellIcons::instance();
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        const QImage image = s.done();
        const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
        // The corner to examine follows from the markup itself; the third case has its icon at the
        // top left.
        const bool right = QString::fromUtf8(markup).contains(QLatin1String("bgtopright"));
        const QRect icon = right ? QRect(100 - side, 0, side, side) : QRect(0, 0, side, side);
        // A colour painted over the icon would leave no differing pixel. The limit is a quarter of
        // the square, more than 64 of 256 pixels for a 16-pixel icon, because the transparent
        // parts of an icon rightly show the yellow.
        EXPECT_GT(countDiffering(image, icon, 0xFFFF00), side * side / 4);
        // The colour is there around the icon.
        EXPECT_EQ(image.pixel(50, 35) & 0xFFFFFF, 0xFFFF00u);
    }
}
