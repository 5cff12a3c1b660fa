// The renderer on the real Qt canvas: text is drawn where it was measured, links are hit where
// they are drawn, and nothing of the text itself is cut off.

#include "tests/markup/qtink.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qor;
using namespace qtink;

namespace {

QString describe(const QList<QPoint> &points)
{
    QString s;
    for (qsizetype i = 0; i < std::min<qsizetype>(points.size(), 6); ++i)
        s += QStringLiteral("(%1,%2) ").arg(points[i].x()).arg(points[i].y());
    return s;
}

bool inAny(const QList<QRect> &cells, QPoint p)
{
    for (const QRect &cell : cells)
        if (cell.contains(p))
            return true;
    return false;
}

} // namespace

TEST(MarkupQtDrawn, LinksAreHitOnEveryPixelTheyDrawAndNowhereElse)
{
    const char *const table[] = {
        "<font size=\"20\"><a href=\"x\">Big link</a></font>",
        "<a href=\"x\"><font size=\"20\">Big</font> link</a> after",
        "Small <font size=\"20\">big</font> <a href=\"x\">small link</a>",
        "H<sup><a href=\"x\">superscript link</a></sup> after",
        "H<sub><a href=\"x\">subscript link</a></sub> after",
        "<font size=\"20\">Big <sup><a href=\"x\">big superscript</a></sup></font>",
        "<a href=\"x\">joined</a>text<a href=\"x\">joined</a>",
    };
    MarkupMeasureCache cache;
    for (const char *markup : table) {
        SCOPED_TRACE(markup);
        const Scene scene = sceneOf(QString::fromUtf8(markup), QSize(360, 60));
        const QList<QPoint> ink = linkInk(scene, 1) + linkInk(scene, 2);
        ASSERT_GT(ink.size(), 30);
        QList<QPoint> missed;
        for (const QPoint &p : ink)
            if (linkAt(scene, p, &cache) != QLatin1String("x"))
                missed.append(p);
        EXPECT_TRUE(missed.isEmpty()) << missed.size() << " of " << ink.size() << " link pixels missed, "
                                      << describe(missed).toStdString();

        // Every pixel that hits lies where the link was drawn.
        const QList<QRect> cells = linkCells(scene, 1) + linkCells(scene, 2);
        QList<QPoint> stray;
        for (int y = 0; y < scene.size.height(); ++y)
            for (int x = 0; x < scene.size.width(); ++x)
                if (!linkAt(scene, QPoint(x, y), &cache).isEmpty() && !inAny(cells, QPoint(x, y)))
                    stray.append(QPoint(x, y));
        EXPECT_TRUE(stray.isEmpty()) << stray.size() << " pixels beside the link hit it, "
                                     << describe(stray).toStdString();
    }
}

// A tab position or an offset in an indented or aligned line stands where measuring put it: the
// line looks as it does unindented and left-aligned, moved by the indent or the alignment.
TEST(MarkupQtDrawn, TabPositionsAndOffsetsFollowTheLinesIndentAndAlignment)
{
    constexpr int Width = 300, Height = 40;
    const char *const lines[] = {"Name:<in x=\"60\">value", "Name:<of x=\"60\">value",
                                 "Name<in x=\"60\">:<in x=\"90\">v"};
    for (const char *line : lines) {
        SCOPED_TRACE(line);
        const QString text = QString::fromUtf8(line);
        Scene plain = sceneOf(text, QSize(Width, Height));
        plain.in.MeasureOnly = plain.in.SizeOnly = true;
        QImage probe(1, 1, QImage::Format_RGB32);
        QPainterCanvas measuring(&probe);
        measuring.setFont(plain.font);
        plain.in.Canvas = &measuring;
        MarkupRenderOutput sized;
        RenderMarkup(plain.in, sized);
        const int lineWidth = sized.ExtentX - 2;
        const int room = Width - 1;
        const struct {
            const char *paragraph;
            int shift;
        } table[] = {
            {"<p indent=\"30\">", 30},
            {"<p align=\"center\">", (room - lineWidth) / 2},
            {"<p align=\"right\">", room - lineWidth},
        };
        for (const auto &row : table) {
            SCOPED_TRACE(row.paragraph);
            const QImage placed = draw(sceneOf(QString::fromUtf8(row.paragraph) + text, QSize(Width, Height)));
            const QImage moved = draw(sceneOf(text, QSize(Width, Height), rectLTRB(row.shift, 0, Width, Height)));
            ASSERT_GT(inkOf(moved).size(), 50);
            const QList<QPoint> diff = differences(placed, moved);
            EXPECT_TRUE(diff.isEmpty()) << diff.size() << " pixels differ, " << describe(diff).toStdString();
        }
    }
}

namespace {

// A real canvas that never clips text: the reference for what the text itself looks like.
class UnclippedCanvas : public QPainterCanvas {
public:
    using QPainterCanvas::QPainterCanvas;
    int drawText(const QString &text, QRect &rect, unsigned flags) override
    {
        return QPainterCanvas::drawText(text, rect, flags | dtNoClip);
    }
    int drawTextClipped(const QString &text, QRect &rect, unsigned flags, const QRect &) override
    {
        return QPainterCanvas::drawText(text, rect, flags | dtNoClip);
    }
};

QImage drawUnclipped(const Scene &scene)
{
    QImage image(scene.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    UnclippedCanvas canvas(&image, &painter);
    canvas.setFont(scene.font);
    canvas.setBrushColor(clNone);
    MarkupRenderInput in = scene.in;
    in.Canvas = &canvas;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    return image;
}

} // namespace

TEST(MarkupQtDrawn, MarksAboveAndBelowLettersAreNotCut)
{
    // Each text stands on the second line, so that marks reaching above its top stay in the bounds.
    const char *const table[] = {
        "x<br>\u1EA4\u1EBE\u1ED0 \u00C9\u00C5\u00C2\u00D1 \u0170\u0150",
        "x<br><font size=\"14\">\u1EA4\u1EBE\u1ED0</font> \u00C9\u00C5\u00C2\u00D1 <b>\u0170\u0150</b>",
        "x<br><i>\u00C9\u00C5 \u1EA4</i> \u00C7\u0104\u0118 g\u0327",
        "x<br><a href=\"x\">\u1EA4\u1EBE\u1ED0</a> <font face=\"DejaVu Serif\">\u00C9\u00C5\u00C2</font>",
    };
    for (const char *markup : table) {
        SCOPED_TRACE(markup);
        const Scene scene = sceneOf(QString::fromUtf8(markup), QSize(300, 80));
        const QImage drawn = draw(scene);
        const QImage whole = drawUnclipped(scene);
        ASSERT_GT(inkOf(whole).size(), 100);
        const QList<QPoint> lost = differences(drawn, whole);
        EXPECT_TRUE(lost.isEmpty()) << lost.size() << " pixels of the text are cut, " << describe(lost).toStdString();
    }
}

TEST(MarkupQtDrawn, ClosingTagsInsideALinkOrAHighlightKeepItsColours)
{
    // Drawn alike: the first markup ends a font or a blink inside the link or the highlight, the
    // second shows what that must look like.
    const struct {
        const char *markup;
        const char *same;
    } table[] = {
        {"<a href=\"x\">link <font size=\"12\">big</font> rest</a>",
         "<a href=\"x\">link <font size=\"12\">big</a></font><a href=\"x\"> rest</a>"},
        {"<a href=\"x\">link <font face=\"DejaVu Serif\">serif</font> rest</a>",
         "<a href=\"x\">link <font face=\"DejaVu Serif\">serif</a></font><a href=\"x\"> rest</a>"},
        {"<a href=\"x\">link</br> rest</a>", "<a href=\"x\">link</a><a href=\"x\"> rest</a>"},
        {"<a href=\"x\">link <bl>blink</bl> rest</a>", "<a href=\"x\">link <bl>blink</a></bl><a href=\"x\"> rest</a>"},
        {"<hi>one <font size=\"12\">two</font> three</hi> four",
         "<hi>one <font size=\"12\">two</hi></font><hi> three</hi> four"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.markup);
        Scene scene = sceneOf(QString::fromUtf8(row.markup), QSize(300, 40));
        scene.in.BlinkVisible = true;
        Scene same = scene;
        same.in.Markup = QString::fromUtf8(row.same);
        const QImage drawn = draw(scene);
        ASSERT_GT(inkOf(drawn).size(), 50);
        const QList<QPoint> diff = differences(drawn, draw(same));
        EXPECT_TRUE(diff.isEmpty()) << diff.size() << " pixels differ, " << describe(diff).toStdString();
    }
}

TEST(MarkupQtDrawn, AListItemWithoutAListDrawsItsBulletInsideTheBounds)
{
    const struct {
        const char *markup;
        bool bulletFirst; // the bullet is the leftmost ink
    } table[] = {{"<li>item", true}, {"<ul></ul><li>item", true}, {"text<br><li>item<li>next", false}};
    for (const auto &[markup, bulletFirst] : table) {
        SCOPED_TRACE(markup);
        const QRect bounds = rectLTRB(20, 0, 200, 60);
        const Scene scene = sceneOf(QString::fromUtf8(markup), QSize(220, 60), bounds);
        const QImage image = draw(scene);
        const QRect ink = boxOf(inkOf(image));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), bounds.left());
        // The bullet is drawn: the item's text alone leaves the bullet's room empty.
        if (!bulletFirst)
            continue;
        const QImage bare = draw(sceneOf(QStringLiteral("item"), QSize(220, 60), bounds));
        EXPECT_LT(ink.left(), boxOf(inkOf(bare)).left());
    }
}

// A word wider than its line is cut at the bounds' right edge; beyond the edge, where nothing of
// it shows, it is not hit.
TEST(MarkupQtDrawn, AWordWiderThanTheLineIsNotHitBeyondTheBounds)
{
    const Scene scene = sceneOf(QStringLiteral("<a href=\"x\">supercalifragilisticexpialidocious</a>"), QSize(300, 40),
                                rectLTRB(0, 0, 80, 40));
    ASSERT_EQ(linkAt(scene, QPoint(40, 8)), QLatin1String("x"));
    for (const int x : {80, 100, 150})
        EXPECT_TRUE(linkAt(scene, QPoint(x, 8)).isEmpty()) << x;
}

// A link's focus frame surrounds its words, whatever font each is drawn in, not the font at </a>.
TEST(MarkupQtDrawn, ALinksFocusFrameSurroundsItsWordsInEveryFont)
{
    const char *const table[] = {
        "<a href=\"x\"><font size=\"20\">Big</font> link</a> after",
        "<a href=\"x\">small <font size=\"20\">big</font></a> after",
        "<a href=\"x\">H<sup>superscript</sup></a> after",
        "<font size=\"20\"><a href=\"x\">Big link</a></font>",
    };
    for (const char *markup : table) {
        SCOPED_TRACE(markup);
        Scene scene = sceneOf(QString::fromUtf8(markup), QSize(360, 60));
        std::vector<MarkupLink> links;
        scene.in.Links = &links;
        draw(scene);
        ASSERT_EQ(links.size(), 1u);
        ASSERT_EQ(links[0].Rects.size(), 1);
        scene.in.Links = nullptr;
        const QRect ink = boxOf(linkInk(scene, 1));
        ASSERT_FALSE(ink.isEmpty());
        const QRect frame = links[0].Rects[0];
        EXPECT_LE(frame.top(), ink.top());
        EXPECT_GE(rectBottom(frame), rectBottom(ink) - 1);
    }
}
