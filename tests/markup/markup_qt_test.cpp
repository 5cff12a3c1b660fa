// The renderer on the real Qt canvas (offscreen): it measures with the font metrics and draws pixels.

#include "picturecontainer/markuppictures.h"
#include "taskdialog/form/markuplinks.h"
#include "taskdialog/markup/markup.h"
#include "taskdialog/qt/markupicons.h"
#include "taskdialog/qt/qpaintercanvas.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <random>

using namespace Qor;

namespace {

int countPixels(const QImage &image, const QRect &area, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool isBlue(QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; }
bool isDark(QRgb p) { return qGray(p) < 128; }

} // namespace

TEST(MarkupQt, MeasuresWithTheFontMetrics)
{
    QImage image(400, 100, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    const CanvasFont base = canvas.font();
    CanvasFont bold = base;
    bold.style |= fsBold;
    const QFontMetrics fm(QPainterCanvas::toQFont(base), &image);
    const QFontMetrics fmBold(QPainterCanvas::toQFont(bold), &image);

    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = QStringLiteral("Hello <b>world</b><br>x");
    in.Bounds = rectLTRB(0, 0, 400, 100);
    in.MeasureOnly = in.SizeOnly = in.KeepColors = true;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    const int first =
        fm.horizontalAdvance(QStringLiteral("Hello ")) + fmBold.horizontalAdvance(QStringLiteral("world"));
    EXPECT_EQ(out.ExtentX, first + 2);
    EXPECT_EQ(out.ExtentY, fm.height() + fm.height());
    EXPECT_EQ(canvas.font(), base);
}

TEST(MarkupQt, DrawsLinksInTheAnchorColourAndHitTestsThem)
{
    QImage image(300, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    const QFontMetrics fm(QPainterCanvas::toQFont(canvas.font()), &image);

    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = QStringLiteral("go <a href=\"target\">link</a> text");
    in.Bounds = rectLTRB(0, 0, 300, 60);
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    painter.end();

    const int linkLeft = 1 + fm.horizontalAdvance(QStringLiteral("go "));
    const int linkRight = linkLeft + fm.horizontalAdvance(QStringLiteral("link"));
    EXPECT_GT(countPixels(image, QRect(QPoint(linkLeft, 0), QPoint(linkRight - 1, fm.height())), isBlue), 10);
    EXPECT_EQ(countPixels(image, QRect(QPoint(0, 0), QPoint(linkLeft - 1, fm.height())), isBlue), 0);
    EXPECT_GT(countPixels(image, QRect(QPoint(linkRight, 0), QPoint(299, fm.height())), isDark), 10);
    EXPECT_EQ(countPixels(image, QRect(0, fm.height() + 2, 300, 20), isDark), 0); // one line only

    // Hit test in the middle of the link, then beside it.
    QImage measureImage(1, 1, QImage::Format_RGB32);
    QPainterCanvas measureCanvas(&image);
    in.Canvas = &measureCanvas;
    in.MeasureOnly = in.KeepColors = true;
    in.HitX = (linkLeft + linkRight) / 2;
    in.HitY = fm.height() / 2;
    MarkupRenderOutput hit;
    EXPECT_TRUE(RenderMarkup(in, hit));
    EXPECT_EQ(hit.AnchorUnderPoint, QStringLiteral("target"));
    in.HitX = linkRight + fm.horizontalAdvance(QStringLiteral(" te"));
    MarkupRenderOutput miss;
    EXPECT_FALSE(RenderMarkup(in, miss));
    EXPECT_TRUE(miss.AnchorUnderPoint.isEmpty());
}

TEST(MarkupQt, TurnedTextIsDrawnTurned)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = QStringLiteral("<r a=\"90\">TURNED</r>");
    in.Bounds = rectLTRB(20, 80, 100, 100);
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    painter.end();
    // Turned counter-clockwise the text runs upward from the line, above the layout rectangle.
    EXPECT_GT(countPixels(image, QRect(0, 0, 100, 70), isDark), 10);
}

TEST(MarkupQt, TabsStopEveryEightAverageCharacterWidthsWhenMeasuredAndDrawn)
{
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    const QFontMetrics fm(QPainterCanvas::toQFont(canvas.font()), &image);
    const int stop = 8 * fm.averageCharWidth();
    const int tail = fm.horizontalAdvance(QStringLiteral("WW"));

    // The same extent at every width the text fits in, measured as the dialog measures.
    int fitted = 0;
    for (int width : {400, 300, 200}) {
        MarkupRenderInput in;
        in.Canvas = &canvas;
        in.Markup = QStringLiteral("i\tWW");
        in.Bounds = rectLTRB(0, 0, width, 40);
        in.MeasureOnly = in.KeepColors = true;
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        EXPECT_EQ(out.ExtentX, stop + tail + 2) << width;
        fitted = out.ExtentX;
    }
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = QStringLiteral("i\tWW");
    in.Bounds = rectLTRB(0, 0, fitted, 40);
    in.MeasureOnly = in.SizeOnly = in.KeepColors = true;
    MarkupRenderOutput sized;
    RenderMarkup(in, sized);
    EXPECT_EQ(sized.ExtentX, fitted);

    // Drawn: nothing between the "i" and the stop, the "WW" right after it.
    in.MeasureOnly = in.SizeOnly = false;
    in.Bounds = rectLTRB(0, 0, 400, 40);
    MarkupRenderOutput drawn;
    RenderMarkup(in, drawn);
    painter.end();
    const int iRight = 1 + fm.horizontalAdvance(QStringLiteral("i"));
    EXPECT_EQ(countPixels(image, QRect(QPoint(iRight + 1, 0), QPoint(stop - 1, 39)), isDark), 0);
    EXPECT_GT(countPixels(image, QRect(QPoint(1 + stop, 0), QPoint(stop + tail, 39)), isDark), 10);
    EXPECT_EQ(countPixels(image, QRect(QPoint(stop + tail + 3, 0), QPoint(399, 39)), isDark), 0);
}

namespace {

// Draws markup in black on a white image, the canvas brush as given (the dialog paints with a clear one),
// within Bounds (none: the whole image).
QImage drawOnWhite(const QString &markup, QSize size, bool blinkVisible = false, TColor brush = clNone,
                   const QRect &bounds = QRect())
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    CanvasFont font = canvas.font();
    font.color = clBlack;
    canvas.setFont(font);
    canvas.setBrushColor(brush);
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = markup;
    in.Bounds = bounds.isNull() ? rectLTRB(0, 0, size.width(), size.height()) : bounds;
    in.BlinkVisible = blinkVisible;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    painter.end();
    return image;
}

bool isNotWhite(QRgb p) { return (p & 0xFFFFFF) != 0xFFFFFF; }

// Bounding box of the pixels that pass test.
QRect boxOf(const QImage &image, bool (*test)(QRgb))
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(MarkupQt, BlinkingTextShowsOnlyInItsVisiblePhase)
{
    const struct {
        const char *markup;
        bool visible;
        TColor brush;
        bool shows;
    } table[] = {
        {"<bl>WWWW</bl>", true, clNone, true},
        {"<bl>WWWW</bl>", false, clNone, false}, // a clear brush gives no colour to hide the text in
        {"<bl>WWWW</bl>", false, clWhite, false},
        {"<sh><bl>WWWW</bl></sh>", false, clNone, false}, // nor a shadow of it
        {"<sh><bl>WWWW</bl></sh>", false, clWhite, false},
        {"<sh><bl>WWWW</bl></sh>", true, clNone, true},
        {"<ul><bl><li>WWWW</bl>", false, clNone, false}, // the bullet too
    };
    for (const auto &row : table) {
        const QImage image = drawOnWhite(QString::fromUtf8(row.markup), QSize(200, 40), row.visible, row.brush);
        EXPECT_EQ(countPixels(image, image.rect(), isNotWhite) > 10, row.shows)
            << row.markup << " visible " << row.visible << " brush " << row.brush;
    }
    // Text after </BL> is drawn again, where it was measured.
    const QImage after = drawOnWhite(QStringLiteral("<bl>WWWW</bl>ii"), QSize(200, 40));
    const QFontMetrics fm(QPainterCanvas::toQFont(QPainterCanvas(&const_cast<QImage &>(after)).font()), &after);
    EXPECT_GE(boxOf(after, isDark).left(), 1 + fm.horizontalAdvance(QStringLiteral("WWWW")) - 1);
    EXPECT_GT(countPixels(after, after.rect(), isDark), 5);
}

TEST(MarkupQt, TextAfterAnEndOfTurnOnALaterLineIsUpright)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics fm(QPainterCanvas::toQFont(QPainterCanvas(&probe).font()), &probe);
    const int h = fm.height();
    // Line 1 holds a turned "T", line 2 "</r>" and upright text, line 3 more upright text.
    const QImage image = drawOnWhite(QStringLiteral("<r a=\"90\">T<br></r>WWWW<br>WWWW"), QSize(200, 6 * h));
    // Upright, each "WWWW" fills its own line band; turned, it would run upward out of it.
    for (int line : {1, 2}) {
        const QRect band(0, line * h, 200, h);
        EXPECT_GT(countPixels(image, band.adjusted(1 + fm.horizontalAdvance(QStringLiteral("WW")), 0, 0, 0), isDark),
                  10)
            << line;
    }
    EXPECT_EQ(countPixels(image, QRect(0, 3 * h, 200, 3 * h), isDark), 0);
}

TEST(MarkupQt, FontSizeThatDoesNotConvertKeepsTheSize)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    const QFontMetrics fm(QPainterCanvas::toQFont(canvas.font()), &image);
    auto sizeOf = [&](const QString &markup) {
        MarkupRenderInput in;
        in.Canvas = &canvas;
        in.Markup = markup;
        in.Bounds = rectLTRB(0, 0, 400, 100);
        in.MeasureOnly = in.SizeOnly = true;
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        return QSize(out.ExtentX, out.ExtentY);
    };
    const QSize plain = sizeOf(QStringLiteral("Readable text"));
    ASSERT_GT(plain.width(), fm.horizontalAdvance(QStringLiteral("Readable")));
    for (const char *markup : {"<font size=3 color=\"clred\">Readable text", "<font size=\"0\">Readable text",
                               "<font size=-4>Readable text"})
        EXPECT_EQ(sizeOf(QString::fromUtf8(markup)), plain) << markup;
}

TEST(MarkupQt, LinksAreHitWhereTheyAreDrawn)
{
    // Each link is drawn in blue; the pointer test must find it at the centre of the blue pixels,
    // and it must not be drawn over the text before it.
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics fm(QPainterCanvas::toQFont(QPainterCanvas(&probe).font()), &probe);
    const int wide = fm.horizontalAdvance(QStringLiteral("WWWWWWWW"));
    const struct {
        QString markup;
        int textRight; // right end of the black text before the link on the link's line
    } table[] = {
        {QStringLiteral("WWWWWWWW<in x=\"10\"><a href=\"h\">link</a>"), 1 + wide}, // tab already passed
        {QStringLiteral("<of x=\"60\">x<br><a href=\"h\">link</a>"), 0},           // line after an offset
        {QStringLiteral("<of x=\"60\">x<br>WWWWWWWW <a href=\"h\">link</a>"), 1 + 60 + wide},
    };
    for (const auto &row : table) {
        const QImage image = drawOnWhite(row.markup, QSize(400, 60));
        const QRect blue = boxOf(image, isBlue);
        ASSERT_FALSE(blue.isEmpty()) << row.markup.toStdString();
        EXPECT_GE(blue.left(), row.textRight - 1) << row.markup.toStdString();

        QPainterCanvas canvas(&probe);
        MarkupRenderInput in;
        in.Canvas = &canvas;
        in.Markup = row.markup;
        in.Bounds = rectLTRB(0, 0, 400, 60);
        in.MeasureOnly = in.KeepColors = true;
        in.HitX = blue.center().x();
        in.HitY = blue.center().y();
        MarkupRenderOutput out;
        EXPECT_TRUE(RenderMarkup(in, out)) << row.markup.toStdString();
        EXPECT_EQ(out.AnchorUnderPoint, QStringLiteral("h"));
        in.HitX = blue.left() - fm.horizontalAdvance(QStringLiteral("li")) - 2; // left of the drawn link
        MarkupRenderOutput miss;
        EXPECT_FALSE(RenderMarkup(in, miss)) << row.markup.toStdString();
    }
}

namespace {

// A real canvas that keeps the focus frames it draws.
class FrameRecordingCanvas : public QPainterCanvas {
public:
    using QPainterCanvas::QPainterCanvas;
    void drawFocusRect(const QRect &rect) override
    {
        frames.append(rect);
        QPainterCanvas::drawFocusRect(rect);
    }
    QList<QRect> frames;
};

} // namespace

TEST(MarkupQt, RecordedLinksStandWhereEachIsFramedWhenFocused)
{
    // The links kept for the keyboard and screen readers are laid out in one pass that draws
    // nothing; each must stand where drawing frames it when focused, underlined and coloured.
    const QString markups[] = {
        QStringLiteral("Open <a href=\"one\">the first</a> or <a href=\"two\">second</a> page."),
        QStringLiteral("Read <a href=\"long\">a link that runs over several lines of the text</a> end"),
        QStringLiteral("<a href=\"b\">plain <b>bold</b> <i>italic</i> plain</a> and <a href=\"c\"><font "
                       "size=\"14\">big</font></a> W"),
    };
    QImage image(160, 200, QImage::Format_RGB32);
    for (const QString &markup : markups) {
        SCOPED_TRACE(markup.toStdString());
        QPainterCanvas measuring(&image);
        MarkupRenderInput in;
        in.Canvas = &measuring;
        in.Markup = markup;
        in.Bounds = rectLTRB(0, 0, 160, 200);
        in.AnchorColor = clBlue;
        const std::vector<MarkupLink> links = MarkupLinks(in);
        ASSERT_FALSE(links.empty());
        for (size_t i = 0; i < links.size(); ++i) {
            image.fill(Qt::white);
            QPainter painter(&image);
            FrameRecordingCanvas drawing(&image, &painter);
            MarkupRenderInput focused = in;
            focused.Canvas = &drawing;
            focused.FocusedAnchor = int(i);
            MarkupRenderOutput out;
            RenderMarkup(focused, out);
            ASSERT_FALSE(drawing.frames.isEmpty()) << "link " << i;
            EXPECT_EQ(links[i].Rects, drawing.frames) << "link " << i;
        }
    }
}

// ---- Line index: drawing and hit-testing from a kept index match laying the text out from its start.

namespace {

// Blocks whose state runs over many lines: a colour and bold face, a link wrapped over lines,
// a list, right alignment, a hidden part and a turned font.
QString stateCarryingText()
{
    QString block = QStringLiteral(
        "Plain words run on <font color=\"clred\">red words that wrap over the line <b>and bold ones</b> too</font>"
        " then <a href=\"wrapped\">a link long enough to wrap over two or three lines of the column</a> after."
        "<ul><li>first item of a list<li>second item that is long enough to wrap</ul>"
        "<p align=\"right\">right aligned text over a line or more</p><z>hidden</z> shown"
        " <s>struck <i>italic <u>underlined</u></i></s> <a href=\"short\">short</a><br>"
        "<a href=\"long\">a link whose words run on over five or six lines of the narrow column, so that"
        " lines in the middle of it start inside the link and must know they do</a> end.<br>");
    QString text;
    for (int i = 0; i < 30; ++i)
        text += block;
    return text;
}

// Counts the fonts set on it, which each line laid out sets: a call from an index lays out the
// lines near its view alone.
class FontCountingCanvas : public QPainterCanvas {
public:
    using QPainterCanvas::QPainterCanvas;
    void setFont(const CanvasFont &font) override
    {
        ++measured;
        QPainterCanvas::setFont(font);
    }
    int measured = 0;
};

// Draws Markup scrolled by Scroll on Canvas, whose device is a view as wide as Markup is laid out.
void drawOn(QPainterCanvas &Canvas, QImage &View, const QString &Markup, int Scroll, MarkupLineIndex *Index,
            int FocusedAnchor = -1)
{
    View.fill(Qt::white);
    QPainter painter(&View);
    Canvas.setPainter(&painter);
    MarkupRenderInput in;
    in.Canvas = &Canvas;
    in.Markup = Markup;
    in.Bounds = rectLTRB(0, -Scroll, View.width(), 1 << 24);
    in.VisibleTop = 0;
    in.VisibleBottom = View.height();
    in.LineIndex = Index;
    in.FocusedAnchor = FocusedAnchor;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    Canvas.setPainter(nullptr);
}

// Draws Markup scrolled by Scroll into a Width x Height view, with or without an index.
QImage drawView(const QString &Markup, int Width, int Height, int Scroll, MarkupLineIndex *Index)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = Markup;
    in.Bounds = rectLTRB(0, -Scroll, Width, 1 << 24);
    in.VisibleTop = 0;
    in.VisibleBottom = Height;
    in.LineIndex = Index;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    return image;
}

} // namespace

TEST(MarkupLineIndex, DrawingFromTheIndexMatchesDrawingFromTheStart)
{
    const QString text = stateCarryingText();
    constexpr int Width = 220;
    constexpr int Height = 90;
    MarkupLineIndex index;
    // Scrolls in the order a user might: down in steps, a jump back up, a jump far down.
    for (const int scroll : {0, 45, 300, 290, 2000, 1000, 5, 3500}) {
        SCOPED_TRACE(scroll);
        const QImage expected = drawView(text, Width, Height, scroll, nullptr);
        EXPECT_EQ(drawView(text, Width, Height, scroll, &index), expected);
        EXPECT_EQ(drawView(text, Width, Height, scroll, &index), expected) << "drawn again from the index";
    }
    // Another column width starts the index afresh.
    EXPECT_EQ(drawView(text, Width - 40, Height, 700, &index), drawView(text, Width - 40, Height, 700, nullptr));
}

// Text backgrounds that run over many lines live in the canvas's brush: drawing from the index
// starts with the brush the line started with.
TEST(MarkupLineIndex, DrawingFromTheIndexKeepsTheTextBackgrounds)
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("Words before <font bgcolor=\"clyellow\">a yellow background that runs on over several "
                               "lines of the narrow column</font> and after it <hi>a highlight that runs on over "
                               "several lines of the column too</hi> plain <p bgcolor=\"#C0FFC0\">a paragraph on a "
                               "band that runs over more than one line</p>");
    constexpr int Width = 160;
    constexpr int Height = 100;
    MarkupLineIndex index;
    // Scrolled down in small steps, each view starts at a line the one before recorded.
    int differing = 0;
    for (int scroll = 0; scroll < 1200; scroll += 37) {
        const QImage expected = drawView(text, Width, Height, scroll, nullptr);
        const QImage indexed = drawView(text, Width, Height, scroll, &index);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                differing += indexed.pixel(x, y) != expected.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
}

namespace {

// A picture named "tile" of one colour, for BODY's pictures.
struct NamedTile {
    THTMLPicture picture;
    TNamedPictures pictures;
    NamedTile(QSize size, QColor color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        picture.LoadFromStream(&buffer);
        pictures.add(QStringLiteral("tile"), &picture);
    }
};

// Draws Base scrolled by Scroll into a Width x Height view, as the dialog draws a scrolled text:
// clipped to the view.
QImage drawClippedView(const MarkupRenderInput &Base, int Width, int Height, int Scroll, MarkupLineIndex *Index)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    canvas.setClipRect(QRect(0, 0, Width, Height));
    MarkupRenderInput in = Base;
    in.Canvas = &canvas;
    in.Bounds = rectLTRB(0, -Scroll, Width, 1 << 24);
    in.VisibleTop = 0;
    in.VisibleBottom = Height;
    in.LineIndex = Index;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    return image;
}

} // namespace

// What lines above the view draw into it, and the body's background, show in a view drawn from the
// index as in one drawn from the start: an image beside the text that reaches down over the lines
// below it, a rule, shadows, error marks and marks below letters reaching into the next line, turned
// text, and the background BODY paints at the start.
TEST(MarkupLineIndex, DrawingFromTheIndexShowsTheBodyAndInkReachingDownFromLinesAbove)
{
    TImageList icons(20, 70);
    QImage tall(20, 70, QImage::Format_RGB32);
    tall.fill(QColor(200, 40, 40));
    icons.add(tall);
    NamedTile tile(QSize(30, 25), QColor(220, 220, 160));
    const QString words = QStringLiteral("words that run on over the narrow column and wrap more than once ");
    const struct Case {
        const char *name;
        QString block;
        QString start;
    } cases[] = {
        {"body colour", words + QStringLiteral("<br>"), QStringLiteral("<body bgcolor=\"#E0E0FF\">")},
        {"body gradient", words + QStringLiteral("<br>"),
         QStringLiteral("<body bgcolor=\"#FFE0E0\" bgcolorto=\"#E0FFE0\" dir=\"V\">")},
        {"body pictures", words + QStringLiteral("<br>"),
         QStringLiteral("<body background=\"tile\" bgtopright=\"IDX:0\">")},
        {"wrapped image", QStringLiteral("<img src=\"IDX:0\" wrap>") + words + words, QString()},
        {"rule", words + QStringLiteral("<hr>"), QString()},
        {"shadow", QStringLiteral("<sh>") + words + QStringLiteral("gjpqy</sh><br>"), QString()},
        {"error mark", QStringLiteral("<e>") + words + QStringLiteral("</e><br>"), QString()},
        {"turned", QStringLiteral("words <r a=\"270\">down</r> ") + words, QString()},
    };
    constexpr int Width = 170;
    constexpr int Height = 90;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MarkupRenderInput in;
        in.IconList = &icons;
        in.PictureSource = &tile.pictures;
        in.ShadowDistance = 4;
        in.Markup = c.start;
        for (int i = 0; i < 40; ++i)
            in.Markup += c.block;
        MarkupLineIndex index;
        int differing = 0;
        // Down in steps of less than a line, so that views start below lines whose ink reaches into them.
        for (int scroll = 0; scroll < 1500; scroll += 23) {
            const QImage expected = drawClippedView(in, Width, Height, scroll, nullptr);
            const QImage indexed = drawClippedView(in, Width, Height, scroll, &index);
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    differing += indexed.pixel(x, y) != expected.pixel(x, y);
        }
        EXPECT_EQ(differing, 0);
    }
}

// BODY's pictures are clipped to the bounds inside the clip the caller set, which stays.
TEST(MarkupQt, TheBodyBackgroundKeepsTheCallersClip)
{
    NamedTile tile(QSize(16, 16), QColor(200, 40, 40));
    const QRect clip(10, 10, 100, 40);
    for (const char *body : {"<body background=\"tile\">", "<body bgcolor=\"clyellow\">",
                             "<body bgtopleft=\"tile\" bgcolor=\"#FFE0E0\" bgcolorto=\"#E0FFE0\">"}) {
        SCOPED_TRACE(body);
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(&image, &painter);
        canvas.setClipRect(clip);
        MarkupRenderInput in;
        in.Canvas = &canvas;
        in.PictureSource = &tile.pictures;
        in.Markup = QString::fromUtf8(body)
                    + QStringLiteral("Words of a text that wraps over more than one line "
                                     "of the bounds, all of it drawn inside the clip.");
        in.Bounds = rectLTRB(0, 0, 200, 100);
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        painter.end();
        int outside = 0, inside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool drawn = image.pixel(x, y) != qRgb(255, 255, 255);
                (clip.contains(x, y) ? inside : outside) += drawn;
            }
        EXPECT_GT(inside, 1000);
        EXPECT_EQ(outside, 0);
    }
}

// A sizing call (as the dialog's layout makes) marks the lines in the index; a view far below the
// lines drawn so far is then drawn from a marked line, after the tags of the lines above it alone
// were applied: it matches drawing from the start, in any order of views, and lays out the lines
// near the view alone. A focused link running into the marked line, and text after turned text
// (which may reach far down), are drawn from an earlier line.
TEST(MarkupLineIndex, DrawingBelowASizedTextMatchesDrawingFromTheStart)
{
    QString backgrounds, styles, turned, focused;
    for (int i = 0; i < 40; ++i) {
        backgrounds += QStringLiteral("Words before <font bgcolor=\"clyellow\" color=\"clred\">a yellow background "
                                      "that runs on over several lines of the column</font> and <hi>a highlight that "
                                      "runs on over lines of the column too</hi> plain <p bgcolor=\"#C0FFC0\">a "
                                      "paragraph on a band over more than one line</p>");
        styles += QStringLiteral("<sh>shadowed words that run on over a line or two <e>marked with an error that runs "
                                 "on too</e></sh> <bl>blinking words</bl> <sub>low</sub> <sup>high</sup> <font "
                                 "face=\"Serif\" size=\"14\">a larger face over more than a line</font><br>");
        turned += QStringLiteral("Words <r a=\"270\">turned down</r> upright again over the narrow column<br>");
        focused += QStringLiteral("Text before <a href=\"x%1\">a link whose words run on over many lines of the "
                                  "narrow column, long enough to hold a marked line of the index inside it</a> after."
                                  "<br>")
                       .arg(i);
    }
    struct Case {
        const char *name;
        QString text;
        int focusedAnchor;
        bool passedOver; // far views lay out the lines near them alone
    };
    const Case cases[] = {
        {"state carried over lines", stateCarryingText(), -1, true},
        {"backgrounds", backgrounds, -1, true},
        {"shadow, error marks, blinking, scripts, faces", styles, -1, true},
        {"turned text", turned, -1, false},
        {"a focused link over many lines", focused, 20, false},
        {"a focused link, another shown", focused, 3, false},
    };
    constexpr int Width = 220;
    constexpr int Height = 90;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage view(Width, Height, QImage::Format_RGB32);
        FontCountingCanvas canvas(&view);
        MarkupLineIndex index;
        MarkupRenderInput sizing;
        sizing.Canvas = &canvas;
        sizing.Markup = c.text;
        sizing.Bounds = rectLTRB(0, 0, Width, 26);
        sizing.MeasureOnly = sizing.SizeOnly = sizing.KeepColors = true;
        sizing.LineIndex = &index;
        MarkupRenderOutput size;
        RenderMarkup(sizing, size);
        ASSERT_GT(size.ExtentY, 3 * Height);
        const int bottom = size.ExtentY - Height;
        // The first view, a jump to the end, back to the middle, and a view just above the end.
        for (const int scroll : {0, bottom, bottom / 2, bottom / 3, bottom - 200, 5}) {
            SCOPED_TRACE(scroll);
            drawOn(canvas, view, c.text, scroll, nullptr, c.focusedAnchor);
            const QImage expected = view.copy();
            const int fromStart = canvas.measured;
            canvas.measured = 0;
            drawOn(canvas, view, c.text, scroll, &index, c.focusedAnchor);
            ASSERT_EQ(view, expected);
            if (scroll >= bottom / 3 && c.passedOver)
                EXPECT_LT(canvas.measured * 4, fromStart) << "the lines above the view were laid out";
            canvas.measured = 0;
        }
        // The lines drawn in the middle were recorded: hit tests there lay out the line under the point.
        MarkupRenderInput hit;
        hit.Canvas = &canvas;
        hit.Markup = c.text;
        hit.Bounds = rectLTRB(0, -(bottom / 2), Width, 1 << 24);
        hit.MeasureOnly = hit.KeepColors = true;
        hit.LineIndex = &index;
        for (int y = 0; y < Height; y += 7) {
            hit.HitX = 20;
            hit.HitY = hit.VisibleTop = y;
            hit.VisibleBottom = y + 1;
            MarkupRenderOutput out;
            canvas.measured = 0;
            RenderMarkup(hit, out);
            EXPECT_LE(canvas.measured, 40) << "the hit test at " << y << " laid out lines above it";
        }
    }
}

TEST(MarkupLineIndex, DrawingRecordsOnlyTheLinesLaidOut)
{
    const QString text = stateCarryingText();
    MarkupLineIndex index;
    (void)drawView(text, 220, 90, 0, &index);
    const qsizetype firstView = index.lineCount();
    EXPECT_GT(firstView, 0);
    EXPECT_LE(firstView, 90 / 10 + 1) << "lines below the view were laid out";
    (void)drawView(text, 220, 90, 20, &index);
    EXPECT_LE(index.lineCount(), firstView + 3);
}

TEST(MarkupLineIndex, HitTestsFromTheIndexMatchHitTestsFromTheStart)
{
    const QString text = stateCarryingText();
    constexpr int Width = 220;
    MarkupLineIndex index;
    // Drawing and hit tests on one canvas, as the dialog does them.
    QImage view(Width, 120, QImage::Format_RGB32);
    FontCountingCanvas canvas(&view);
    int hits = 0;
    for (const int scroll : {0, 600, 1500}) {
        drawOn(canvas, view, text, scroll, &index); // the view was drawn before the pointer moves
        for (int y = 0; y < 120; y += 6) {
            for (int x = 0; x < Width; x += 13) {
                MarkupRenderInput in;
                in.Canvas = &canvas;
                in.Markup = text;
                in.Bounds = rectLTRB(0, -scroll, Width, 1 << 24);
                in.HitX = x;
                in.HitY = y;
                in.MeasureOnly = in.KeepColors = true;
                MarkupRenderOutput plain, indexed;
                canvas.measured = 0;
                const bool plainHit = RenderMarkup(in, plain);
                const int measuredFromStart = canvas.measured;
                in.LineIndex = &index;
                in.VisibleTop = y;
                in.VisibleBottom = y + 1;
                canvas.measured = 0;
                const bool indexedHit = RenderMarkup(in, indexed);
                if (scroll == 1500)
                    ASSERT_LT(canvas.measured * 5, measuredFromStart) << "the hit test started from the top";
                ASSERT_EQ(indexedHit, plainHit) << x << "," << y << " at " << scroll;
                // Without a hit, the reference of a link met on an earlier line may be left or not.
                if (plainHit)
                    ASSERT_EQ(indexed.AnchorUnderPoint, plain.AnchorUnderPoint) << x << "," << y << " at " << scroll;
                hits += plainHit;
            }
        }
    }
    EXPECT_GT(hits, 20); // the grid did meet links
}

// A text that is hit-tested but never drawn as markup (plain content, or one prepared otherwise for
// hit tests) keeps an index of its own: hit tests in any order answer as from the start, and lay
// out the lines near the point only once the index holds them. Drawing with such an index starts
// it afresh, as hit tests leave an index recorded by drawing alone.
TEST(MarkupLineIndex, HitTestsRecordAnIndexOfTheirOwn)
{
    QString pathLog;
    for (int i = 0; i < 60; ++i)
        pathLog += QStringLiteral("Copied C:\\Users\\Report %1.docx to <a href=\"f%1\">\\\\Server\\Archive %1</a>"
                                  " and <font size=\"%2\">sized</font> <of x=\"30\">offset</of><br>")
                       .arg(i)
                       .arg(6 + i % 9);
    constexpr int Width = 220;
    QImage device(1, 1, QImage::Format_RGB32);
    QPainterCanvas canvas(&device);
    std::mt19937 random(26);
    for (const QString &text : {stateCarryingText(), pathLog}) {
        MarkupLineIndex index;
        int hits = 0;
        for (int i = 0; i < 400; ++i) {
            const int scroll = int(random() % 3000);
            MarkupRenderInput in;
            in.Canvas = &canvas;
            in.Markup = text;
            in.Bounds = rectLTRB(0, -scroll, Width, 1 << 24);
            in.HitX = int(random() % Width);
            in.HitY = int(random() % 120);
            in.MeasureOnly = in.KeepColors = true;
            MarkupRenderOutput plain, indexed;
            const bool plainHit = RenderMarkup(in, plain);
            in.LineIndex = &index;
            in.VisibleTop = in.HitY;
            in.VisibleBottom = in.HitY + 1;
            const bool indexedHit = RenderMarkup(in, indexed);
            ASSERT_EQ(indexedHit, plainHit) << in.HitX << "," << in.HitY << " at " << scroll;
            // Without a hit, the reference of a link met on an earlier line may be left or not.
            if (plainHit)
                ASSERT_EQ(indexed.AnchorUnderPoint, plain.AnchorUnderPoint)
                    << in.HitX << "," << in.HitY << " at " << scroll;
            hits += plainHit;
            // Once the index holds the lines, the same hit test lays out the line under the point alone.
            const qsizetype recorded = index.lineCount();
            EXPECT_GT(recorded, 0);
            RenderMarkup(in, indexed);
            EXPECT_EQ(index.lineCount(), recorded);
        }
        EXPECT_GT(hits, 10); // the points did meet links
        EXPECT_EQ(drawView(text, Width, 90, 700, &index), drawView(text, Width, 90, 700, nullptr));
    }
}

namespace {

// Height of markup laid out Width wide: sized only, or measured line by line as a drawing would be.
int heightOf(const QString &markup, int width, bool sizeOnly)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainterCanvas canvas(&probe);
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = markup;
    in.Bounds = rectLTRB(0, 0, width, 1 << 20);
    in.MeasureOnly = in.KeepColors = true;
    in.SizeOnly = sizeOnly;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    return out.ExtentY;
}

} // namespace

// A caller sizes a text area by the size-only height and then draws into exactly that height: lines
// after an offset start further right when drawn, so the size must count them that way too, or the
// last line is lost.
TEST(MarkupQt, SizeOnlyCountsTheLinesAnOffsetWraps)
{
    const QString text = QStringLiteral("Folders:<of x=\"60\">Documents, Pictures, Music, Videos, Downloads and "
                                        "Templates</of>");
    constexpr int Width = 220;
    const int sized = heightOf(text, Width, true);
    EXPECT_EQ(sized, heightOf(text, Width, false));

    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics fm(QPainterCanvas::toQFont(QPainterCanvas(&probe).font()), &probe);
    ASSERT_GT(sized, 2 * fm.height()); // the text does wrap
    const QImage image = drawOnWhite(text, QSize(Width, sized + 20), false, clNone, rectLTRB(0, 0, Width, sized));
    // The last line is drawn, inside the height.
    EXPECT_GT(countPixels(image, QRect(0, sized - fm.height(), Width, fm.height()), isDark), 10);
}

// An indented paragraph's lines are as wide as the room right of the indent: the text is laid out as
// if the area began at the indent, not cut at the right edge.
TEST(MarkupQt, IndentedLinesWrapWithinTheRoomRightOfTheIndent)
{
    const QString words = QStringLiteral("An indented paragraph: each of its lines starts forty pixels further "
                                         "right and ends at the right edge.");
    constexpr int Width = 200, Indent = 40, Height = 120;
    const QImage indented = drawOnWhite(QStringLiteral("<p indent=\"40\">") + words, QSize(Width, Height));
    const QImage narrower = drawOnWhite(words, QSize(Width, Height), false, clNone, rectLTRB(Indent, 0, Width, Height));
    ASSERT_GT(countPixels(narrower, narrower.rect(), isDark), 100);
    EXPECT_TRUE(indented == narrower) << "the indented paragraph is not laid out as in the narrower area";
    EXPECT_EQ(heightOf(QStringLiteral("<p indent=\"40\">") + words, Width, true),
              heightOf(words, Width - Indent, true));
}

// Images take the same room as words: in an indented paragraph, or on lines after an offset, an image
// that does not fit right of the indent or offset moves to the next line instead of running past the
// right edge.
TEST(MarkupQt, ImagesWrapWithinTheRoomRightOfTheIndentOrOffset)
{
    constexpr int Width = 200, Height = 120, Room = 40;
    const QString icons = QStringLiteral("<img src=\"LSYS:9\"> <img src=\"LSYS:9\"> <img src=\"LSYS:9\"> "
                                         "<img src=\"LSYS:9\"> <img src=\"LSYS:9\"> <img src=\"LSYS:9\">");
    auto draw = [&](const QString &markup, int left) {
        QImage image(Width, Height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(&image, &painter);
        canvas.setBrushColor(clNone);
        MarkupRenderInput in;
        in.Canvas = &canvas;
        in.Markup = markup;
        in.Bounds = rectLTRB(left, 0, Width, Height);
        in.ShellIcons = &TQtShellIcons::instance();
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        painter.end();
        return image;
    };
    const QImage narrower = draw(icons, Room);
    ASSERT_GT(countPixels(narrower, QRect(0, 40, Width, 40), isNotWhite), 50); // the icons take two lines
    EXPECT_TRUE(draw(QStringLiteral("<p indent=\"40\">") + icons, 0) == narrower);
    // After an offset the following lines start at it; the first line holds only the offset tag.
    const QImage offset = draw(QStringLiteral("<of x=\"40\"><br>") + icons, 0);
    const QImage shifted = draw(QStringLiteral("<br>") + icons, Room);
    EXPECT_TRUE(offset == shifted);
}
// Read right to left, a bracket is drawn mirrored, as Qt draws it in right-to-left text, also alone
// (a piece of a line that holds nothing else, beside a number say).
TEST(MarkupQt, BracketsReadRightToLeftAreMirrored)
{
    const auto draw = [](const QString &Text, unsigned Flags) {
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(&image, &painter);
        QRect cell(0, 0, 60, 30);
        canvas.drawText(Text, cell, dtSingleLine | Flags);
        return image;
    };
    const char *pairs[][2] = {{"(", ")"}, {"[", "]"}, {"{", "}"}, {"<", ">"}, {")", "("}};
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair[0]);
        const QString text = QString::fromLatin1(pair[0]), mirrored = QString::fromLatin1(pair[1]);
        EXPECT_NE(draw(text, dtRtlReading), draw(text, 0));
        EXPECT_EQ(draw(text, dtRtlReading), draw(mirrored, 0));
    }
}

// A line whose direction changes thousands of times is shown with its pieces where they lie in
// reading order, each drawn whole (the canvas orders the runs within a piece): ordering a million
// runs on every paint and pointer move would take seconds.
TEST(MarkupQt, ALineOfThousandsOfDirectionChangesShowsItsPiecesInReadingOrder)
{
    QString alternating;
    for (int i = 0; i < 5000; ++i)
        alternating += i % 2 ? QChar(u'a' + i % 26) : QChar(char16_t(0x05D0 + i % 27));
    const QStringList pieces = {QStringLiteral("ab "), QStringLiteral("\u05D0\u05D1\u05D2 "),
                                QStringLiteral("\u05D3\u05D4 "), alternating};
    constexpr int Width = 400;
    QImage drawn(Width, 40, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        QPainterCanvas canvas(&drawn, &painter);
        MarkupRenderInput in;
        in.Canvas = &canvas;
        in.Markup = pieces.join(QString());
        in.Bounds = rectLTRB(0, 0, Width, 40);
        MarkupRenderOutput out;
        RenderMarkup(in, out);
    }
    QImage expected(Width, 40, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        QPainterCanvas canvas(&expected, &painter);
        canvas.setBrushColor(clNone);
        const int height = canvas.textExtent(QStringLiteral("x")).height();
        int x = 1;
        for (const QString &piece : pieces) {
            QRect cell = rectLTRB(x, 0, Width, height);
            canvas.drawText(piece, cell, dtSingleLine | dtBottom | dtExpandTabs);
            x += canvas.textExtent(piece).width();
        }
    }
    EXPECT_EQ(drawn, expected);
}
