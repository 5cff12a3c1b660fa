// THTMLPicture and TPictureCache serving the renderer: real pictures drawn on the Qt canvas.

#include "picturecontainer/markuppictures.h"
#include "taskdialog/markup/markup.h"
#include "taskdialog/qt/qpaintercanvas.h"
#include "tests/picture/gifbuilder.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qor;

namespace {

// The members are built in the order they are declared, and that order matters: the painter needs
// the image, and the canvas is handed the addresses of both. A QImage made from a size holds
// undefined pixels, so the comma expression fills it white before the painter takes it.
struct Surface {
    QImage image;
    QPainter painter;
    QPainterCanvas canvas;
    Surface(int w, int h)
        : image(w, h, QImage::Format_RGB32), painter((image.fill(Qt::white), &image)), canvas(&image, &painter)
    {}
    QImage done()
    {
        painter.end();
        return image;
    }
};

MarkupRenderInput inputFor(Surface &s, const QString &markup, QRect bounds)
{
    MarkupRenderInput in;
    in.Canvas = &s.canvas;
    in.Markup = markup;
    in.Bounds = bounds;
    return in;
}

void loadBytes(THTMLPicture &picture, const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    picture.LoadFromStream(&buffer);
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps colours exactly, which areaOf relies on: it matches pixels by equality, without
    // tolerance.
    image.save(&buffer, "PNG");
    return bytes;
}

// The bounding rectangle of the pixels of one colour.
QRect areaOf(const QImage &image, QRgb color)
{
    // Uniting an empty rectangle with one pixel gives that pixel, so the first match starts the
    // area and no match leaves it equal to QRect(). Matches at (1, 0) and (20, 5) alone would
    // already give QRect(1, 0, 20, 6): the result bounds the colour but does not show that it is
    // filled.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST(MarkupPictures, FileSourceIsLoadedOnceIntoTheCacheAndDrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage blue(10, 6, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("blue.png"));
    ASSERT_TRUE(blue.save(path));

    TPictureCache pictures;
    TMarkupPictureCache cache(pictures);
    const QString source = QStringLiteral("FILE://") + path;
    // Two tags in each of two renders ask for the same source four times, and the list must still
    // hold one picture. The surface is new in each pass while the cache stays.
    for (int render = 0; render < 2; ++render) {
        Surface s(60, 30);
        MarkupRenderInput in =
            inputFor(s, QStringLiteral("<img src=\"%1\"><img src=\"%1\">").arg(source), rectLTRB(0, 0, 60, 30));
        in.PictureCache = &cache;
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        const QImage image = s.done();
        ASSERT_EQ(pictures.Count(), 1);
        EXPECT_EQ(pictures.PictureAt(0)->SourceId(), source);
        EXPECT_FALSE(pictures.PictureAt(0)->Asynchronous());
        // The pictures take 2 x 10 pixels and the extent counts 2 more, while drawing starts one
        // pixel in from the left bound, so blue covers x = 1 to 20.
        EXPECT_EQ(out.ExtentX, 20 + 2);
        const QFontMetrics fm(QPainterCanvas::toQFont(s.canvas.font()), &image);
        EXPECT_EQ(out.ExtentY, std::max(6, fm.height()));
        EXPECT_EQ(areaOf(image, qRgb(0, 0, 255)), QRect(1, 0, 20, 6));
    }
}

TEST(MarkupPictures, WidthAndHeightStretchThePicture)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    THTMLPicture picture;
    loadBytes(picture, pngOf(red));
    TNamedPictures named;
    named.add(QStringLiteral("red"), &picture);

    Surface s(60, 30);
    MarkupRenderInput in =
        inputFor(s, QStringLiteral("<img src=\"red\" width=\"12\" height=\"8\">"), rectLTRB(0, 0, 60, 30));
    in.PictureSource = &named;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    EXPECT_TRUE(picture.Stretch());
    // The two sides are scaled independently, 4 to 12 and 4 to 8, so the proportions are not kept
    // when both attributes are given.
    EXPECT_EQ(areaOf(s.done(), qRgb(255, 0, 0)), QRect(1, 0, 12, 8));
    EXPECT_EQ(named.findPicture(QStringLiteral("Red")), nullptr); // names are exact
}

TEST(MarkupPictures, GifFrameIsDrawnWhereTheDecoderPlacedIt)
{
    // Frame 1 is a white 2 x 2 square, frame 2 a green 3 x 3 square at (4, 2). Qt's reader returns
    // the frame already placed on the logical screen (or, with a screen of 0 x 0, on an image that
    // reaches to the frame's far edges); the offset must not be added a second time.
    struct Case {
        QSize screen;
        QSize room;
    };
    // With a logical screen the picture takes the whole 12 x 8 of it, though the green frame fills
    // only 3 x 3. Without one the room ends at the frame's far edges: 4 + 3 = 7 wide and 2 + 3 = 5
    // high.
    const Case cases[] = {{QSize(12, 8), QSize(12, 8)}, {QSize(0, 0), QSize(7, 5)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.width() << "x" << c.screen.height());
        const gif::Built built =
            gif::build(c.screen.width(), c.screen.height(), {{0, 0, 2, 2, 3, true}, {4, 2, 3, 3, 1, true}});
        THTMLPicture picture;
        loadBytes(picture, built.bytes);
        // Frames count from 1, so 2 selects the green square. The offsets read below belong to the
        // selected frame, so this has to come first.
        picture.SetFrame(2);
        ASSERT_EQ(picture.FrameLeft(), 4);
        ASSERT_EQ(picture.FrameTop(), 2);
        EXPECT_EQ(THTMLMarkupPicture(picture).FrameLeft(), 0);
        EXPECT_EQ(THTMLMarkupPicture(picture).FrameTop(), 0);

        TNamedPictures named;
        named.add(QStringLiteral("anim"), &picture);
        Surface s(40, 30);
        MarkupRenderInput in = inputFor(s, QStringLiteral("ab<img src=\"anim\">c"), rectLTRB(0, 0, 40, 30));
        in.PictureSource = &named;
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        const QImage image = s.done();
        const QFontMetrics fm(QPainterCanvas::toQFont(s.canvas.font()), &image);
        const int penX = 1 + fm.horizontalAdvance(QStringLiteral("ab"));
        // The frame's own offset is added once to the pen position. Added twice, the square would
        // show at penX + 8, 4.
        EXPECT_EQ(areaOf(image, qRgb(0, 255, 0)), QRect(penX + 4, 2, 3, 3));
        EXPECT_EQ(out.ExtentX, penX - 1 + c.room.width() + fm.horizontalAdvance(QStringLiteral("c")) + 2);
        EXPECT_EQ(out.ExtentY, std::max(c.room.height(), fm.height()));
    }
}

TEST(MarkupPictures, BackgroundTilesAreClippedToTheBounds)
{
    QImage tile(10, 10, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    THTMLPicture picture;
    loadBytes(picture, pngOf(tile));
    TNamedPictures named;
    named.add(QStringLiteral("tile"), &picture); // BODY sources keep their case

    Surface s(40, 30);
    // The bounds are 25 x 15, which is 2.5 tiles by 1.5. Tiles laid from the corner at 2, 3 would
    // reach x = 31 and y = 22 without clipping, but blue has to end at x = 26 and y = 17.
    MarkupRenderInput in = inputFor(s, QStringLiteral("<body background=\"tile\">"), rectLTRB(2, 3, 27, 18));
    in.PictureSource = &named;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    const QImage image = s.done();
    EXPECT_EQ(areaOf(image, qRgb(0, 0, 255)), rectLTRB(2, 3, 27, 18));
    EXPECT_EQ(areaOf(image, qRgb(255, 255, 255)).size(), QSize(40, 30)); // white all around
}

TEST(MarkupPictures, ResourceThatDoesNotDecodeRaisesOnceThroughTheRenderer)
{
    TPictureCache pictures;
    TMarkupPictureCache cache(pictures);
    Surface s(40, 30);
    MarkupRenderInput in =
        inputFor(s, QStringLiteral("x<img src=\"RES://MarkupImagesBroken\">y"), rectLTRB(0, 0, 40, 30));
    in.PictureCache = &cache;
    MarkupRenderOutput out;
    try {
        RenderMarkup(in, out);
        ADD_FAILURE() << "no error raised";
    } catch (const EPictureError &e) {
        EXPECT_EQ(e.message(), QString::fromLatin1(PictureMessages::InvalidFormat));
    }
    // The picture stays in the list under its source and now shows nothing.
    ASSERT_EQ(pictures.Count(), 1);
    // The same input and cache are used again, so the source must be met by the entry left behind,
    // without a second error. The extent checked below comes from this second render.
    EXPECT_NO_THROW(RenderMarkup(in, out));
    EXPECT_EQ(pictures.Count(), 1);
    const QFontMetrics fm(QPainterCanvas::toQFont(s.canvas.font()), &s.image);
    EXPECT_EQ(out.ExtentX, fm.horizontalAdvance(QStringLiteral("x")) + fm.horizontalAdvance(QStringLiteral("y")) + 2);
}

TEST(MarkupPictures, RemoteSourcesStayEmptyAndTakeNoRoom)
{
    TPictureCache pictures;
    TMarkupPictureCache cache(pictures);
    Surface s(40, 30);
    MarkupRenderInput in =
        inputFor(s, QStringLiteral("<img src=\"https://example.invalid/a.png\">"), rectLTRB(0, 0, 40, 30));
    in.PictureCache = &cache;
    in.MeasureOnly = in.SizeOnly = true;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    ASSERT_EQ(pictures.Count(), 1);
    EXPECT_TRUE(pictures.PictureAt(0)->Empty());
    EXPECT_EQ(pictures.PictureAt(0)->SourceId(), QStringLiteral("https://example.invalid/a.png"));
    // Not even the 2 extra pixels seen with visible content are counted when the line has no
    // width.
    EXPECT_EQ(out.ExtentX, 0);
}

TEST(MarkupPictures, SourcesKeepTheCaseOfTheirPaths)
{
    // Paths with capitals behind prefixes in any case: the background corner, and a linked image
    // whose ALT picture (another size) shows while the pointer is over it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage blue(10, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QImage red(16, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The capitals matter on a file system that tells case apart: there a path changed to lower
    // case would not open, and the picture would be missing.
    const QString bluePath = dir.filePath(QStringLiteral("Blue.png"));
    const QString redPath = dir.filePath(QStringLiteral("Red.png"));
    ASSERT_TRUE(blue.save(bluePath));
    ASSERT_TRUE(red.save(redPath));

    {
        TPictureCache pictures;
        TMarkupPictureCache cache(pictures);
        Surface s(60, 30);
        MarkupRenderInput in =
            inputFor(s, QStringLiteral("<body bgtopleft=\"file://%1\">").arg(redPath), rectLTRB(5, 4, 60, 30));
        in.PictureCache = &cache;
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        // The corner picture keeps its 16 x 8 size and starts exactly at the corner of the bounds,
        // without the one pixel indent that pictures in the text get.
        EXPECT_EQ(areaOf(s.done(), qRgb(255, 0, 0)), QRect(5, 4, 16, 8));
    }

    const QString linked =
        QStringLiteral("<a href=\"go\"><img src=\"File://%1\" alt=\"FILE://%2\"></a>").arg(bluePath, redPath);
    for (bool hovered : {false, true}) {
        SCOPED_TRACE(hovered);
        TPictureCache pictures;
        TMarkupPictureCache cache(pictures);
        Surface s(60, 30);
        MarkupRenderInput in = inputFor(s, linked + QStringLiteral("x"), rectLTRB(0, 0, 60, 30));
        in.PictureCache = &cache;
        in.HitX = hovered ? 5 : 50;
        in.HitY = 15; // below the red picture, inside the blue one
        MarkupRenderOutput out;
        const bool drawnHit = RenderMarkup(in, out);
        const QImage image = s.done();
        EXPECT_EQ(areaOf(image, qRgb(0, 0, 255)), hovered ? QRect() : QRect(1, 0, 10, 20));
        // The wider ALT picture is shrunk into the room of the blue one, clear of the "x".
        const QRect red = areaOf(image, qRgb(255, 0, 0));
        // Here red is the area found in the drawing and hides the QImage of the same name. Shrunk
        // in proportion to a width of 10, the 16 x 8 picture would be 10 x 5, but only staying
        // inside the room is required.
        EXPECT_EQ(red.isEmpty(), !hovered);
        if (hovered)
            EXPECT_TRUE(QRect(1, 0, 10, 20).contains(red)) << red.width() << "x" << red.height();
        EXPECT_EQ(drawnHit, hovered);

        // The pointer test: the linked image stays clickable while it shows its ALT picture.
        Surface probe(60, 30);
        in = inputFor(probe, linked, rectLTRB(0, 0, 60, 30));
        in.PictureCache = &cache;
        in.MeasureOnly = in.KeepColors = true;
        in.HitX = 5;
        in.HitY = 15;
        MarkupRenderOutput pointer;
        EXPECT_TRUE(RenderMarkup(in, pointer));
        EXPECT_EQ(pointer.AnchorUnderPoint, QStringLiteral("go"));
        // The width is that of the blue source picture, 10, and not the 16 of its ALT picture,
        // even with the pointer over it.
        EXPECT_EQ(pointer.ExtentX, 10 + 2);
    }
}

namespace {

// Pictures of one colour, found by name.
struct SolidPictures {
    // The name table is given plain pointers to these pictures. Holding each one by unique_ptr
    // keeps its address when the vector grows, so earlier entries stay valid.
    std::vector<std::unique_ptr<THTMLPicture>> pictures;
    TNamedPictures named;
    void add(const QString &name, QSize size, QColor color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        pictures.push_back(std::make_unique<THTMLPicture>());
        loadBytes(*pictures.back(), pngOf(image));
        named.add(name, pictures.back().get());
    }
};

// Red and green must be equal, which rejects darkened green: (0, 120, 0) has a gray of 60 but is
// no text. Pure blue, with a gray of 39, passes and would be counted too.
bool isDarkText(QRgb p) { return qGray(p) < 100 && qRed(p) == qGreen(p); }

} // namespace

TEST(MarkupPictures, AHoveredAltPictureLargerThanItsSourceStaysInTheSourcesRoom)
{
    SolidPictures pictures;
    pictures.add(QStringLiteral("small"), QSize(12, 12), Qt::red);
    pictures.add(QStringLiteral("big"), QSize(40, 30), Qt::blue);
    const QString markup = QStringLiteral("ab<a href=\"go\"><img src=\"small\" alt=\"big\"></a>WWW text after");
    auto draw = [&](bool hovered) {
        Surface s(200, 40);
        MarkupRenderInput in = inputFor(s, markup, rectLTRB(0, 0, 200, 40));
        in.PictureSource = &pictures.named;
        const QFontMetrics fm(QPainterCanvas::toQFont(s.canvas.font()), &s.image);
        // The picture's place depends on the font, so the point is computed: the left pixel, the
        // width of "ab" and 5 pixels into the 12 of the picture. Otherwise the pointer rests on
        // the last pixel of the surface, away from the link.
        in.HitX = hovered ? 1 + fm.horizontalAdvance(QStringLiteral("ab")) + 5 : 199;
        in.HitY = hovered ? 5 : 39;
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        return s.done();
    };
    const QImage plain = draw(false);
    const QImage hovered = draw(true);
    const QRect room = areaOf(plain, qRgb(255, 0, 0));
    ASSERT_EQ(room.size(), QSize(12, 12));
    const QRect blue = areaOf(hovered, qRgb(0, 0, 255));
    ASSERT_FALSE(blue.isEmpty());
    // A 40 x 30 picture can pass this only when it is scaled down; in proportion it would be 12 x
    // 9.
    EXPECT_TRUE(room.contains(blue)) << blue.x() << "," << blue.y() << " " << blue.width() << "x" << blue.height();
    // Everything right of the room is drawn alike: the text after the picture is not covered.
    for (int y = 0; y < plain.height(); ++y)
        for (int x = room.right() + 1; x < plain.width(); ++x)
            ASSERT_EQ(plain.pixel(x, y), hovered.pixel(x, y)) << x << "," << y;
}

TEST(MarkupPictures, AWrappedPictureThatMovesToTheNextLineIsDrawnAsMeasured)
{
    // Line 1: a tall green picture and a word; the blue WRAP picture does not fit after them and
    // starts line 2, reaching below the text that follows it.
    SolidPictures pictures;
    pictures.add(QStringLiteral("tall"), QSize(40, 60), Qt::green);
    pictures.add(QStringLiteral("wrap"), QSize(40, 42), Qt::blue);
    const QString markup = QStringLiteral("<img src=\"tall\"> word <img src=\"wrap\" wrap>end");
    // The pictures alone take 80 pixels, so the blue one moves down only if the word and its
    // blanks need more than the 30 left. This ties the layout to the size of the font.
    constexpr int Width = 110;
    // Measuring draws nothing, so one pixel is enough as a target and the canvas gets no painter.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainterCanvas measuring(&probe);
    MarkupRenderInput in;
    in.Canvas = &measuring;
    in.Markup = markup;
    in.Bounds = rectLTRB(0, 0, Width, 1000);
    in.PictureSource = &pictures.named;
    in.MeasureOnly = in.SizeOnly = in.KeepColors = true;
    MarkupRenderOutput sized;
    RenderMarkup(in, sized);

    // The 20 spare rows let the image show a picture that runs past the measured height. If it is
    // cut off at the bounds instead, the size check fails.
    Surface s(Width, sized.ExtentY + 20);
    MarkupRenderInput drawing = inputFor(s, markup, rectLTRB(0, 0, Width, sized.ExtentY));
    drawing.PictureSource = &pictures.named;
    MarkupRenderOutput out;
    RenderMarkup(drawing, out);
    const QImage image = s.done();
    const QRect tall = areaOf(image, qRgb(0, 255, 0));
    const QRect wrap = areaOf(image, qRgb(0, 0, 255));
    ASSERT_EQ(tall.size(), QSize(40, 60));
    // The wrapped picture starts below the tall one's line and is drawn whole inside the height
    // the text was sized to.
    EXPECT_EQ(wrap.size(), QSize(40, 42));
    // bottom() is the last row inside a QRect. With green in rows 0 to 59, blue may start at row
    // 60 and then ends at 101, so the measured height has to be at least 102.
    EXPECT_GE(wrap.top(), tall.bottom() + 1);
    EXPECT_LE(wrap.bottom(), sized.ExtentY - 1);
    // No text runs over the tall picture.
    int over = 0;
    for (int y = tall.top(); y <= tall.bottom(); ++y)
        for (int x = tall.left(); x <= tall.right(); ++x)
            over += isDarkText(image.pixel(x, y));
    EXPECT_EQ(over, 0);
}
