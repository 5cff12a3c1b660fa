// Display order of mixed-direction lines on the fake canvas (8-point characters are 7 x 15; lines
// start at x = 1). A right-to-left paragraph is drawn through a mirroring canvas, as the dialog
// draws it, so every expectation is the order on the surface from left to right.

#include "markuptesthelpers.h"
#include "taskdialog/platform/mirroredcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Qor;

namespace {

// Hebrew words of three letters and an Arabic one, written as placeholders in the tables.
QString withScripts(QString text)
{
    text.replace(QLatin1String("HEB1"), QString::fromUtf16(u"\u05D0\u05D1\u05D2"));
    text.replace(QLatin1String("HEB2"), QString::fromUtf16(u"\u05D3\u05D4\u05D5"));
    text.replace(QLatin1String("HEB3"), QString::fromUtf16(u"\u05D6\u05D7\u05D8"));
    text.replace(QLatin1String("HEB4"), QString::fromUtf16(u"\u05D9\u05DB\u05DC"));
    text.replace(QLatin1String("ARB1"), QString::fromUtf16(u"\u0627\u0628\u062A"));
    return text;
}

constexpr int kWidth = 400;

// Draws markup as the dialog does, left to right or through a mirror; the text cells as drawn.
struct DrawnLine {
    FakeCanvas surface{7, 15};
    MirroredCanvas mirror{surface, kWidth};
    MarkupRenderInput in;
    MarkupRenderOutput out;

    DrawnLine(const QString &markup, bool rightToLeft, int width = kWidth)
    {
        in.Canvas = rightToLeft ? static_cast<Canvas *>(&mirror) : &surface;
        in.Markup = withScripts(markup);
        in.Bounds = rectLTRB(0, 0, width, 1000);
        in.RightToLeft = rightToLeft;
        in.BlinkVisible = false;
    }
    DrawnLine &draw()
    {
        RenderMarkup(in, out);
        return *this;
    }
    // Where the cell of a drawn text starts and ends on the surface.
    std::pair<int, int> cellOf(const FakeCanvas::Op &op) const
    {
        const int width = surface.charWidth(op.font) * int(op.text.size());
        if (in.RightToLeft) // right-aligned in its mirrored rectangle
            return {rectRight(op.rect) - width, rectRight(op.rect)};
        return {op.rect.left(), op.rect.left() + width};
    }
    struct Cell {
        int left;
        int right;
        QString text;
        bool operator<(const Cell &other) const { return left < other.left; }
    };
    // The drawn cells of each line (by top) from left to right.
    std::map<int, std::vector<Cell>> cellsByLine() const
    {
        std::map<int, std::vector<Cell>> lines;
        for (const FakeCanvas::Op &op : surface.opsOfKind(QStringLiteral("text"))) {
            const auto [left, right] = cellOf(op);
            lines[op.rect.top()].push_back({left, right, op.text});
        }
        for (auto &line : lines)
            std::sort(line.second.begin(), line.second.end());
        return lines;
    }
    // The drawn texts of each line from left to right, "|" between texts, "/" between lines.
    QString surfaceOrder() const
    {
        QStringList result;
        for (const auto &line : cellsByLine()) {
            QStringList texts;
            for (const Cell &cell : line.second)
                texts << cell.text;
            result << texts.join(QLatin1Char('|'));
        }
        return result.join(QLatin1Char('/'));
    }
};

TEST(MarkupLineOrder, RunsAgainstTheParagraphDirectionAreShownInTheirReadingOrder)
{
    const struct {
        const char *markup;
        bool rightToLeft;
        int width;
        const char *order; // on the surface, left to right
    } table[] = {
        // One direction: every piece where it lies.
        {"one two three", false, kWidth, "one |two |three"},
        {"HEB1 HEB2 HEB3", true, kWidth, "HEB3|HEB2 |HEB1 "},
        // A Hebrew phrase in a left-to-right line; the blank after it belongs to the line.
        {"one HEB1 HEB2 two", false, kWidth, "one |HEB2|HEB1 | |two"},
        {"ARB1 HEB1 end", false, kWidth, "HEB1|ARB1 | |end"},
        // An English phrase in a right-to-left line reads left to right.
        {"HEB1 Open the file HEB2", true, kWidth, "HEB2| |Open |the |file|HEB1 "},
        {"Open the file", true, kWidth, "Open |the |file"},
        // The full stop at the end of a right-to-left line stands at its left end.
        {"HEB1 the file.", true, kWidth, ".|the |file|HEB1 "},
        // Numbers read left to right inside right-to-left text, in either paragraph.
        {"HEB1 123 HEB2", false, kWidth, "HEB2| |123|HEB1 "},
        {"HEB1 123 HEB2", true, kWidth, "HEB2| |123|HEB1 "},
        // Numbers after Latin text belong to it.
        {"HEB1 page 12 of 30", true, kWidth, "page |12 |of |30|HEB1 "},
        // Tags between the words do not break the run.
        {"one <b>HEB1</b> HEB2 two", false, kWidth, "one |HEB2| |HEB1| |two"},
        // Tags, numbers and a full stop in both directions.
        {"one HEB1 HEB2 <i>two three</i> 45 HEB3 six.", false, kWidth,
         "one |HEB2|HEB1 | |two |three| |45 |HEB3| |six."},
        {"one HEB1 HEB2 <i>two three</i> 45 HEB3 six.", true, kWidth,
         ".|six|HEB3 | |two |three| |45|HEB2 |HEB1 | |one"},
        // Each wrapped line is ordered on its own; the blank at its end is not drawn away from its word.
        {"HEB1 HEB2 HEB3 HEB4", false, 70, "HEB2|HEB1 /HEB4|HEB3 "},
        {"one two three four", true, 70, "one |two/three/four"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.markup);
        SCOPED_TRACE(row.rightToLeft ? "right to left" : "left to right");
        DrawnLine line(QString::fromUtf8(row.markup), row.rightToLeft, row.width);
        line.draw();
        EXPECT_EQ(line.surfaceOrder().toStdString(), withScripts(QString::fromUtf8(row.order)).toStdString());
        // The moved pieces tile each line: no overlap, no gap, and the line keeps its place.
        for (const auto &[top, cells] : line.cellsByLine()) {
            for (size_t i = 1; i < cells.size(); ++i)
                EXPECT_EQ(cells[i].left, cells[i - 1].right) << "line " << top << ", cell " << i;
            if (row.rightToLeft) {
                EXPECT_EQ(cells.back().right, kWidth - 1);
            } else {
                EXPECT_EQ(cells.front().left, 1);
            }
        }
    }
}

// Both halves of a bracket pair stand at one level, the level of what they enclose (or of the text
// before them when they enclose only the other direction), so that they are mirrored alike.
TEST(MarkupLineOrder, PairedBracketsTakeOneLevel)
{
    const struct {
        const char *text;
        bool rightToLeft;
        const char *levels; // one digit a character
    } table[] = {
        // Hebrew words are three letters. Hebrew before and inside: the closing bracket goes with
        // the Hebrew, the full stop not.
        {"HEB1 (3 HEB2).", false, "111112111110"},
        {"HEB1 (3 HEB2).", true, "111112111111"},
        // Enclosing the paragraph's direction: the pair takes it, whatever stands around.
        {"one (two HEB1) three", true, "2221122211111122222"},
        {"HEB1 (HEB2 one) two", false, "11100111000000000"},
        // Enclosing only the other direction after text of the paragraph's: the paragraph's.
        {"one (HEB1) two", false, "0000011100000"},
        // Enclosing no strong text, or not a pair: as neutrals are.
        {"HEB1 (-) two", false, "11100000000"},
        {"HEB1 (HEB2 two", false, "111111110000"},
        {"HEB1 [HEB2) two", false, "1111111100000"},
        // Nested pairs, each on its own.
        {"HEB1 (a [HEB2]) b", false, "111000001110000"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        SCOPED_TRACE(row.rightToLeft ? "right to left" : "left to right");
        QString levels;
        for (quint8 level : BidiLevels(withScripts(QString::fromUtf8(row.text)), row.rightToLeft))
            levels += QString::number(level);
        EXPECT_EQ(levels.toStdString(), row.levels);
    }
}

TEST(MarkupLineOrder, EachRunIsDrawnInItsOwnReadingDirection)
{
    // What the surface is told, through the mirror in a right-to-left paragraph.
    const struct {
        const char *markup;
        bool rightToLeft;
        const char *text;
        unsigned expected;
    } table[] = {
        {"one HEB1 two", false, "one ", 0u},
        {"one HEB1 two", false, "HEB1", dtRtlReading},
        {"HEB1 123 HEB2", false, "123", 0u},
        {"HEB1 Open HEB2", true, "HEB1 ", dtRtlReading},
        {"HEB1 Open HEB2", true, "Open", 0u},
        {"HEB1 123 HEB2", true, "123", 0u},
        // A closing bracket is drawn with the right-to-left text it closes.
        {"HEB1 (3 HEB2).", false, "HEB2)", dtRtlReading},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.markup);
        SCOPED_TRACE(row.text);
        DrawnLine line(QString::fromUtf8(row.markup), row.rightToLeft);
        line.draw();
        const QString text = withScripts(QString::fromUtf8(row.text));
        bool found = false;
        for (const FakeCanvas::Op &op : line.surface.opsOfKind(QStringLiteral("text"))) {
            if (op.text != text)
                continue;
            found = true;
            EXPECT_EQ(op.flags & (dtRtlReading | dtLtrReading), row.expected);
        }
        EXPECT_TRUE(found);
    }
}

TEST(MarkupLineOrder, LinksInAReorderedRunAreHitWhereTheyAreShown)
{
    // Left to right, "x " then the Hebrew run shown as HEB2, blank, HEB1 (the link), then " y".
    const QString markup = withScripts(QStringLiteral("x <a href=\"link\">HEB1</a> HEB2 y"));
    const struct {
        int x;
        bool hit;
    } table[] = {{5, false}, {20, false}, {35, false}, {44, true}, {62, true}, {70, false}};
    for (const auto &row : table) {
        SCOPED_TRACE(row.x);
        MarkupRun run(markup, rectLTRB(0, 0, kWidth, 1000));
        run.in.HitX = row.x;
        run.in.HitY = 8;
        run.in.MeasureOnly = true;
        run.in.KeepColors = true;
        run.go();
        EXPECT_EQ(run.hit, row.hit);
        EXPECT_EQ(run.out.AnchorUnderPoint, row.hit ? QStringLiteral("link") : QString());
        if (row.hit) {
            EXPECT_EQ(run.out.AnchorRectUnderPoint, rectLTRB(43, 0, 64, 15));
        }
    }
    // The drawing puts the link where it is hit.
    DrawnLine line(markup, false);
    line.draw();
    EXPECT_EQ(line.surfaceOrder().toStdString(), withScripts(QStringLiteral("x |HEB2| |HEB1| |y")).toStdString());
    for (const FakeCanvas::Op &op : line.surface.opsOfKind(QStringLiteral("text"))) {
        if (op.text == withScripts(QStringLiteral("HEB1"))) {
            EXPECT_EQ(line.cellOf(op), std::make_pair(43, 64));
        }
    }
}

TEST(MarkupLineOrder, TheFocusFrameSurroundsTheLinkWhereItIsShown)
{
    DrawnLine line(QStringLiteral("x <a href=\"link\">HEB1</a> HEB2 y"), false);
    line.in.FocusedAnchor = 0;
    line.draw();
    const QList<FakeCanvas::Op> frames = line.surface.opsOfKind(QStringLiteral("focus"));
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].rect.left(), 42);
    EXPECT_EQ(rectRight(frames[0].rect), 65);
}

} // namespace
