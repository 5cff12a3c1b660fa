// What the drawing pass draws, on the fake canvas (8-point characters 7 x 15; lines start at x = 1).

#include "markuptesthelpers.h"

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// Returns the first recorded text operation whose text equals the argument exactly, blanks
// included, or null when there is none. A word drawn as "a " is therefore not found as "a". The
// pointer refers into the list passed in, so that list must outlive it and stay unchanged; a
// temporary list would leave it dangling.
const FakeCanvas::Op *findText(const QList<FakeCanvas::Op> &ops, const QString &text)
{
    for (const FakeCanvas::Op &op : ops)
        if (op.kind == QLatin1String("text") && op.text == text)
            return &op;
    return nullptr;
}

// Differs from black and from the named colours used below, so a text that kept its colour can be
// told from one that was reset to a default. The low byte is red, as in clRed = 0x000000FF, which
// is why "#0000ff" comes out as 0x00FF0000 in the table.
constexpr TColor kBase = 0x00123456;

} // namespace

// Each row renders its markup on a new canvas and inspects the first piece drawn with exactly the
// given text. Rows that look at "y" check what a closing tag gives back; rows that look at "x"
// check what the opening tag set.
TEST(MarkupDraw, TagsSetTheStyleOfTheTextAfterThem)
{
    const struct {
        const char *markup;
        const char *text;
        // Compared as a whole, not bit by bit: a leftover style flag fails the row just as a
        // missing one does.
        int style;
        TColor color;
        // The colour behind the text; clNone means that the tags set no background.
        TColor brush;
        // In points. The rows show small numbers taken as steps, 2, 3, 4 and 5 giving 10, 12, 14
        // and 16, while 7 is taken as 7 points. The quoted "-2" loses its sign and counts as 2,
        // hence 10. 8 is the size the canvas starts with.
        int size;
        // In tenths of a degree, reduced to one turn: 90 gives 900, and 450 - 360 = 90 gives 900
        // too.
        int orientation;
    } table[] = {
        {"<b>x</b>y", "x", fsBold, kBase, clNone, 8, 0},
        {"<b>x</b>y", "y", 0, kBase, clNone, 8, 0},
        {"<b><b>x</b>y", "y", 0, kBase, clNone, 8, 0}, // no nesting
        {"<u>x</u>y", "x", fsUnderline, kBase, clNone, 8, 0},
        {"<U>x", "x", fsUnderline, kBase, clNone, 8, 0}, // tag names in any case
        {"<u >x", "x", 0, kBase, clNone, 8, 0},          // U and a blank is a list
        {"<u>a</ul>b", "b", 0, kBase, clNone, 8, 0},     // </UL> with no list: underline off
        {"<ul><u>a</ul>b", "b", fsUnderline, kBase, clNone, 8, 0},
        {"<i>x</i>y", "x", fsItalic, kBase, clNone, 8, 0},
        {"<i>x</i>y", "y", 0, kBase, clNone, 8, 0},
        {"<s>x</s>y", "x", fsStrikeOut, kBase, clNone, 8, 0},
        {"<s>x</sh>y", "y", fsStrikeOut, kBase, clNone, 8, 0},
        {"<s>x</sx>y", "y", 0, kBase, clNone, 8, 0},
        {"<s x>y", "y", 0, kBase, clNone, 8, 0},
        {"<font color=red>x", "x", 0, kBase, clNone, 8, 0},          // unquoted: no change
        {"<font color=\"red\">x", "x", 0, 0x00000000, clNone, 8, 0}, // unknown name: black
        {"<font color=\"clRed\">x", "x", 0, 0x000000FF, clNone, 8, 0},
        {"<font color=\"#0000ff\">x", "x", 0, 0x00FF0000, clNone, 8, 0},
        {"<font color=\"#FF\">x", "x", 0, 0x000000FF, clNone, 8, 0},
        {"<font bgcolor=\"clred\">x", "x", 0, kBase, 0x000000FF, 8, 0}, // BGCOLOR is not COLOR
        {"<font bgcolor=\"clred\">x</font>y", "y", 0, kBase, clNone, 8, 0},
        {"<font color=\"clred\" size=\"3\">x</font>y", "y", 0, kBase, clNone, 8, 0},
        {"<font size=3>x", "x", 0, kBase, clNone, 12, 0},
        {"<font size=\"-2\">x", "x", 0, kBase, clNone, 10, 0},
        {"<font size=\"7\">x", "x", 0, kBase, clNone, 7, 0},
        {"<font size=\"5\" color=\"clred\">x", "x", 0, 0x000000FF, clNone, 16, 0},
        // A size that is not a positive number keeps the size (unquoted, the next quote starts the value).
        {"<font size=3 color=\"clred\">x", "x", 0, 0x000000FF, clNone, 8, 0},
        {"<font size=\"0\">x", "x", 0, kBase, clNone, 8, 0},
        {"<font size=-2>x", "x", 0, kBase, clNone, 8, 0},
        {"<font size=\"big\">x", "x", 0, kBase, clNone, 8, 0},
        {"<font size=\"4\"><font size=\"x\">x", "x", 0, kBase, clNone, 14, 0},
        {"<bl>x</bl>y", "x", 0, clWhite, clNone, 8, 0}, // invisible phase: the background colour
        {"<bl>x</bl>y", "y", 0, kBase, clNone, 8, 0},
        {"<hi>x</hi>y", "x", 0, clHighlightText, clHighlight, 8, 0},
        {"<hi>x</hi>y", "y", 0, kBase, clNone, 8, 0},
        {"</r>x", "x", 0, kBase, clNone, 8, 0},
        {"<r a=\"90\">x</r>y", "x", 0, kBase, clNone, 8, 900},
        {"<r a=\"90\">x</r>y", "y", 0, kBase, clNone, 8, 0},
        {"<r a=\"450\">x", "x", 0, kBase, clNone, 8, 900},
        // </R> on a later line than its <R>: the drawing pass restores its own upright font.
        {"<r a=\"90\">x<br>y</r>z", "y", 0, kBase, clNone, 8, 900},
        {"<r a=\"90\">x<br>y</r>z", "z", 0, kBase, clNone, 8, 0},
        {"<r a=\"90\">x<br>y</r>z<br>w", "w", 0, kBase, clNone, 8, 0},
        {"<b><r a=\"90\">x<br></r>y", "y", fsBold, kBase, clNone, 8, 0},
        {"<a href=\"u\">x</a>y", "x", fsUnderline, clBlue, clNone, 8, 0},
        {"<a href=\"u\">x</a>y", "y", 0, kBase, clNone, 8, 0},
    };
    for (const auto &row : table) {
        MarkupRun run(QString::fromUtf8(row.markup));
        CanvasFont f = run.canvas.font();
        f.color = kBase;
        // Must come before go(): the renderer takes the font it finds on the canvas as the base
        // that closing tags return to.
        run.canvas.setFont(f);
        // Puts every row in the hidden blink phase. This matters just to the <bl> rows, where the
        // text is still drawn but in the canvas's brush colour, clWhite here.
        run.in.BlinkVisible = false;
        run.go();
        const FakeCanvas::Op *op = findText(run.canvas.ops, QString::fromUtf8(row.text));
        // Stops the whole test, not just this row, because the checks below dereference the
        // pointer.
        ASSERT_NE(op, nullptr) << row.markup;
        EXPECT_EQ(op->font.style, row.style) << row.markup;
        EXPECT_EQ(op->font.color, row.color) << row.markup;
        EXPECT_EQ(op->brush, row.brush) << row.markup;
        EXPECT_EQ(op->font.size, row.size) << row.markup;
        EXPECT_EQ(op->font.orientation, row.orientation) << row.markup;
    }
}

// The face name is upper-cased on its way to the canvas, so font lookups there must not depend on
// case. After </font> the canvas's own family returns with its spelling untouched.
TEST(MarkupDraw, FontFaceIsTakenUpperCased)
{
    MarkupRun run(QStringLiteral("<font face=\"Arial\">x</font>y"));
    run.go();
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("x"))->font.family, QStringLiteral("ARIAL"));
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("y"))->font.family, QStringLiteral("Fake Sans"));
}

// With KeepColors set, the text colour, the background and the blue of links are all ignored, so
// both pieces keep the black of the canvas font. Dropping the anchor from this markup would leave
// the link colour untested.
TEST(MarkupDraw, KeptColoursIgnoreColourTags)
{
    MarkupRun run(QStringLiteral("<font color=\"clred\" bgcolor=\"clblue\">x</font><a href=\"u\">y</a>"));
    run.in.KeepColors = true;
    run.go();
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("x"))->font.color, clBlack);
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("x"))->brush, clNone);
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("y"))->font.color, clBlack);
}

TEST(MarkupDraw, CanvasFontAndBrushAreRestored)
{
    // None of these tags is closed, so the restoring has to come from the end of the rendering and
    // not from closing tags.
    MarkupRun run(QStringLiteral("<b><font color=\"clred\" size=\"5\" bgcolor=\"clblue\">x<r a=\"45\">y"));
    const CanvasFont before = run.canvas.font();
    run.go();
    EXPECT_EQ(run.canvas.font(), before);
    EXPECT_EQ(run.canvas.brushColor(), clWhite);
}

TEST(MarkupDraw, UnterminatedTagsAndEntities)
{
    const struct {
        const char *markup;
        // The drawn pieces in order, joined with "|". Text is drawn word by word with the blank
        // after a word kept in its piece, so "a &lt; b" gives "a ", "< " and "b".
        const char *texts;
    } table[] = {
        {"a < b", "a "}, // the rest is an unterminated tag
        {"a &lt; b", "a |< |b"},
        {"a<q>b", "a|b"},                    // unknown tag: no effect
        {"a<unknown>b", "a|b"},              // a U tag that is a list: b on the next line
        {"&amp;", "&"},                      // drawn as one ampersand (prefix processing)
        {"x &amp; y & z", "x |&& |y |& |z"}, // " & " turns prefix processing off
        {"a&b", "ab"},                       // the ampersand underlines b
        {"a & b", "a |& |b"},
    };
    for (const auto &row : table) {
        MarkupRun run(QString::fromUtf8(row.markup));
        run.go();
        // &amp; is held as two ampersands. With prefix processing on, the pair shows as one and a
        // single ampersand vanishes into an underline; with it off, both characters are drawn,
        // which is why "x &amp; y & z" yields "&& ".
        EXPECT_EQ(run.canvas.drawnTexts().join(QLatin1Char('|')), QString::fromUtf8(row.texts)) << row.markup;
    }
    // A blank, an ampersand and a blank anywhere in the text turn prefix processing off for all of it.
    const struct {
        const char *markup;
        // The search runs over the markup with its tags still in place: in "x <b>&</b> y" the
        // neighbours of the ampersand are ">" and "<", so processing stays on although the visible
        // text reads "x & y". In "a &b && c & d" the last ampersand alone is enough to turn it off
        // for all pieces.
        bool noPrefix;
    } prefixes[] = {
        {"a & b", true}, {"a&b", false}, {" & b", true},          {"a & ", true},      {"a &b", false},
        {"a& b", false}, {"&", false},   {"a &b && c & d", true}, {"a &b &&c", false}, {"x <b>&</b> y", false},
    };
    for (const auto &row : prefixes) {
        MarkupRun run(QString::fromUtf8(row.markup));
        run.go();
        // Without a drawn piece the loop below would check nothing and the row would pass.
        ASSERT_FALSE(run.texts().empty()) << row.markup;
        for (const auto &text : run.texts())
            EXPECT_EQ(bool(text.flags & dtNoPrefix), row.noPrefix) << row.markup;
    }
}

TEST(MarkupDraw, Alignment)
{
    // Bounds 200 wide; "abcdefg" is 49 wide.
    const struct {
        const char *markup;
        // Left edge of the first piece. Lines start one pixel inside the bounds, hence 1 for left
        // alignment and 1 + 10 = 11 with the indent. Right alignment ends at the bound itself: 200
        // - 49 = 151, with or without an indent.
        int x;
    } table[] = {
        {"<p align=\"left\">abcdefg", 1},
        {"<p align=\"right\">abcdefg", 151},
        {"<p align=\"center\">abcdefg", 76}, // 1 + (199 - 49) div 2
        {"<p indent=\"10\">abcdefg", 11},
        {"<p align=\"right\" indent=\"5\">abcdefg", 151}, // the indent narrows the room from the left
        {"<p align=\"rightleft\">abcdefg", 1}, // RIGHT, LEFT, CENTER tested in order; the last match wins
        {"<p align=\"right\">abcdefghijabcdefghijabcdefghijabcdefghij", 1}, // wider than the line: not moved
    };
    for (const auto &row : table) {
        MarkupRun run(QString::fromUtf8(row.markup), rectLTRB(0, 0, 200, 100));
        run.go();
        ASSERT_FALSE(run.texts().isEmpty()) << row.markup;
        EXPECT_EQ(run.texts()[0].rect.left(), row.x) << row.markup;
    }
}

TEST(MarkupDraw, AlignmentCarriesOverToFollowingLines)
{
    // </p> ends the line but does not reset the alignment. "cd" is 2 * 7 = 14 wide, so on the
    // second line it starts at 200 - 14 = 186.
    MarkupRun run(QStringLiteral("<p align=\"right\">ab</p>cd"), rectLTRB(0, 0, 200, 100));
    run.go();
    ASSERT_EQ(run.texts().size(), 2);
    EXPECT_EQ(run.texts()[1].rect, QRect(186, 15, 14, 15));
}

TEST(MarkupDraw, ShadowIsDrawnTwice)
{
    MarkupRun run(QStringLiteral("<sh>ab</sh>c"));
    run.go();
    const auto texts = run.texts();
    // Two operations for "ab" and one for "c", which follows </sh> and so has no shadow.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].text, QStringLiteral("ab"));
    // The shadow lies one pixel right and down of the text and is drawn first; in the opposite
    // order the grey copy would cover the text.
    EXPECT_EQ(texts[0].rect, QRect(2, 1, 14, 15));
    EXPECT_EQ(texts[0].font.color, clGray);
    EXPECT_EQ(texts[1].rect, QRect(1, 0, 14, 15));
    EXPECT_EQ(texts[1].font.color, clBlack);
    EXPECT_EQ(texts[2].text, QStringLiteral("c"));
}

TEST(MarkupDraw, ErrorZigzag)
{
    // Text bottom 15; the zigzag starts at the pen rounded down to even, phase 2 when that is a multiple of 4.
    const struct {
        const char *markup;
        QPoint firstFrom;
        QPoint firstTo;
        // Segments advance 2 pixels in x until they reach the right edge of the piece, so they may
        // pass it by one. From 0 to an edge of 15 takes 8 segments, ending at 16; from 14 to 22
        // takes 4; from 50 to 57 takes 4, ending at 58.
        int lines;
    } table[] = {
        {"<e>ab</e>", {0, 16}, {2, 14}, 8},    // pen 1 -> x0 0, piece right 15
        {"ab<e>c</e>", {14, 14}, {16, 16}, 4}, // pen 15 -> x0 14, piece right 22
        {"abcdefg<e>c</e>", {50, 14}, {52, 16}, 4},
    };
    for (const auto &row : table) {
        MarkupRun run(QString::fromUtf8(row.markup));
        run.go();
        const auto lines = run.canvas.opsOfKind(QStringLiteral("line"));
        ASSERT_EQ(lines.size(), row.lines) << row.markup;
        // A line operation keeps its start in the top left corner of the rectangle and its end in
        // the bottom right one. For a rising segment such as (0,16) to (2,14) the rectangle is not
        // normalized, so its height must not be used.
        EXPECT_EQ(lines[0].rect.topLeft(), row.firstFrom) << row.markup;
        EXPECT_EQ(lines[0].rect.bottomRight(), row.firstTo) << row.markup;
        EXPECT_EQ(lines[0].pen, clRed);
        EXPECT_EQ(run.canvas.penColor(), clRed); // the pen stays red
    }
    // Measuring draws nothing.
    MarkupRun measured(QStringLiteral("<e>ab</e>"));
    measured.in.MeasureOnly = true;
    measured.go();
    EXPECT_TRUE(measured.canvas.opsOfKind(QStringLiteral("line")).isEmpty());
}

TEST(MarkupDraw, FocusRectanglesOnTwoLines)
{
    // "aaa " is 28 wide and "bbb" 21, together 49, which is more than the 40 available, so the
    // link breaks into two lines and gets one frame on each.
    MarkupRun run(QStringLiteral("<a href=\"u\">aaa bbb</a>"), rectLTRB(0, 0, 40, 100));
    // Counts from 0, while HotAnchor and the anchor number of a hit test count from 1.
    run.in.FocusedAnchor = 0;
    run.go();
    const auto focus = run.canvas.opsOfKind(QStringLiteral("focus"));
    ASSERT_EQ(focus.size(), 2);
    EXPECT_EQ(focus[0].rect, rectLTRB(0, 0, 30, 15));
    // The frame stands one pixel outside the text, except on the left of a continuation line. Line
    // one has text from 1 to 29 and a frame from 0 to 30; line two has text from 1 to 22 and a
    // frame from 1 to 23.
    EXPECT_EQ(focus[1].rect, rectLTRB(1, 15, 23, 30));
    EXPECT_EQ(run.out.FocusedAnchorHref, QStringLiteral("u"));
}

TEST(MarkupDraw, FocusRectangleOfTheSecondAnchorOnly)
{
    MarkupRun run(QStringLiteral("<a href=\"1\">one</a> <a href=\"2\">two</a>"));
    run.in.FocusedAnchor = 1;
    run.go();
    const auto focus = run.canvas.opsOfKind(QStringLiteral("focus"));
    ASSERT_EQ(focus.size(), 1);
    EXPECT_EQ(focus[0].rect, rectLTRB(28, 0, 51, 15)); // "one " 28 wide, "two" from 29 to 50
    EXPECT_EQ(run.out.FocusedAnchorHref, QStringLiteral("2"));
}

TEST(MarkupDraw, StrayClosingAnchorDrawsNoFocusRectangle)
{
    // A closing tag without an open link has no start position to frame, so it must pass without
    // drawing a focus rectangle.
    MarkupRun run(QStringLiteral("x</a>y"));
    run.go();
    EXPECT_TRUE(run.canvas.opsOfKind(QStringLiteral("focus")).isEmpty());
}

TEST(MarkupDraw, HotAnchors)
{
    const QString markup = QStringLiteral("<a href=\"1\">one</a> <a href=\"2\">two</a> end");
    {
        MarkupRun run(markup);
        // Takes the underline from links other than the hot one; their blue stays. The second
        // block below leaves this off and expects both links underlined.
        run.in.HotUnderlineOnly = true;
        // Counts from 1, so 2 selects "two" and not a third link.
        run.in.HotAnchor = 2;
        run.in.HotAnchorTextColor = clRed;
        run.in.HotAnchorBackColor = clYellow;
        run.go();
        const auto *one = findText(run.canvas.ops, QStringLiteral("one"));
        const auto *two = findText(run.canvas.ops, QStringLiteral("two"));
        const auto *end = findText(run.canvas.ops, QStringLiteral("end"));
        EXPECT_EQ(one->font.style, 0);
        EXPECT_EQ(one->font.color, clBlue);
        EXPECT_EQ(one->brush, clNone);
        EXPECT_EQ(two->font.style, fsUnderline);
        EXPECT_EQ(two->font.color, clRed);
        EXPECT_EQ(two->brush, clYellow);
        // </a> has to undo the underline and both hot colours, or they would run on into the text
        // behind the link.
        EXPECT_EQ(end->font.style, 0);
        EXPECT_EQ(end->font.color, clBlack);
        EXPECT_EQ(end->brush, clNone);
    }
    {
        MarkupRun run(markup);
        run.go();
        EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("one"))->font.style, fsUnderline);
        EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("two"))->font.style, fsUnderline);
        EXPECT_EQ(run.out.AnchorCount, 2);
    }
}

TEST(MarkupDraw, ListItemsAndBullets)
{
    MarkupRun run(QStringLiteral("<ul><li>one<li>two<ul><li>x</ul></ul>"));
    run.go();
    const auto texts = run.texts();
    // Three items with two pieces each: the bullet is a text operation of its own, drawn just
    // before the item's text.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_EQ(texts[0].text, QString(QChar(0x2022)));
    // The list starts below an empty first line, hence 15 and not 0. The bullet stands at the line
    // start and the text 12 pixels further on, at 13.
    EXPECT_EQ(texts[0].rect.topLeft(), QPoint(1, 15));
    EXPECT_EQ(texts[1].text, QStringLiteral("one"));
    EXPECT_EQ(texts[1].rect.left(), 13);
    EXPECT_EQ(texts[2].rect.topLeft(), QPoint(1, 30));
    EXPECT_EQ(texts[3].text, QStringLiteral("two"));
    // Level 2: indented by 12 and a circle.
    EXPECT_EQ(texts[4].text, QStringLiteral("o"));
    // Each level shifts the bullet and the text by 12: the bullet moves from 1 to 13 and the text
    // from 13 to 25.
    EXPECT_EQ(texts[4].rect.topLeft(), QPoint(13, 45));
    EXPECT_EQ(texts[5].rect.left(), 25);
}

TEST(MarkupDraw, HiddenListItemDrawsNoBullet)
{
    // The <z> spans the item, so its bullet must be hidden along with its text; only the "y"
    // behind </z> may be drawn.
    MarkupRun run(QStringLiteral("<z><li>x</z>y"));
    run.go();
    EXPECT_EQ(run.canvas.drawnTexts(), QStringList{QStringLiteral("y")});
}

TEST(MarkupDraw, HorizontalRule)
{
    MarkupRun run(QStringLiteral("a<hr>b"));
    // A colour unlike the black of the rule, so that the check at the end can tell a restored pen
    // from one left as the rule used it. The zigzag of <e>, in contrast, leaves its pen colour
    // behind.
    run.canvas.setPenColor(clGreen);
    run.go();
    const auto lines = run.canvas.opsOfKind(QStringLiteral("line"));
    ASSERT_EQ(lines.size(), 1);
    // The rule gets no line of its own: it lies one pixel below the top of the line that "b" is
    // on, and runs from the line start to the right bound.
    EXPECT_EQ(lines[0].rect.topLeft(), QPoint(1, 16));
    EXPECT_EQ(lines[0].rect.bottomRight(), QPoint(300, 16));
    EXPECT_EQ(lines[0].pen, clBlack);
    EXPECT_EQ(run.canvas.penColor(), clGreen);
    EXPECT_EQ(run.texts()[1].rect.top(), 15);
}

TEST(MarkupDraw, TabPositionsAndOffsets)
{
    MarkupRun tab(QStringLiteral("ab<in x=\"50\">c"));
    tab.go();
    // The tab position counts from the left bound, not from the line start, so "c" stands at 50
    // and not at 51.
    EXPECT_EQ(findText(tab.canvas.ops, QStringLiteral("c"))->rect.left(), 50);

    // Text already past the tab position: the pen moves on as the measuring did, no jump back.
    const struct {
        const char *markup;
        // The tab applies while the text before it is narrower than the position, measured without
        // the starting pixel. Seven characters are 49 wide: for x = 50 the pen jumps to 50, while
        // for x = 49 it stays at 1 + 49. In bold they are 8 * 7 = 56 wide, already past 50.
        int cLeft;
    } past[] = {
        {"abcdefgh<in x=\"50\">c", 1 + 56},
        {"abcdefg<in x=\"49\">c", 1 + 49},        // 49 wide: not less than 49
        {"abcdefg<in x=\"50\">c", 50},            // 49 wide: the tab applies
        {"<b>abcdefg</b><in x=\"50\">c", 1 + 56}, // bold 8 wide each
    };
    for (const auto &row : past) {
        MarkupRun run(QString::fromUtf8(row.markup));
        run.go();
        const FakeCanvas::Op *c = findText(run.canvas.ops, QStringLiteral("c"));
        ASSERT_NE(c, nullptr) << row.markup;
        EXPECT_EQ(c->rect.left(), row.cLeft) << row.markup;
    }

    // On the line of the tag the pen jumps to 20 itself, while the following lines add the offset
    // to their start, giving 1 + 20 = 21. </of> ends this from the next line on, so "c" is back at
    // 1.
    MarkupRun offset(QStringLiteral("<of x=\"20\">a<br>b</of><br>c"));
    offset.go();
    EXPECT_EQ(findText(offset.canvas.ops, QStringLiteral("a"))->rect.left(), 20);
    EXPECT_EQ(findText(offset.canvas.ops, QStringLiteral("b"))->rect.left(), 21); // following lines start 20 further
    EXPECT_EQ(findText(offset.canvas.ops, QStringLiteral("c"))->rect.left(), 1);

    // The offset need not convert cleanly: its leading digits count, none give 0.
    const struct {
        const char *markup;
        // The same one-pixel difference between the tag's line and the next: "12px" counts as 12
        // and gives 12 and 13, a value of 0 gives 0 and 1. A tab position is stricter and is
        // dropped when it does not convert cleanly.
        int aLeft, bLeft;
    } loose[] = {
        {"<of x=\"12px\">a<br>b", 12, 13}, {"<of x=\"abc\">a<br>b", 0, 1}, {"<of x=12>a<br>b", 0, 1}, // unquoted: empty
    };
    for (const auto &row : loose) {
        MarkupRun run(QString::fromUtf8(row.markup));
        run.go();
        EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("a"))->rect.left(), row.aLeft) << row.markup;
        EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("b"))->rect.left(), row.bLeft) << row.markup;
    }
}

TEST(MarkupDraw, HiddenBlinkingTextCastsNoShadow)
{
    for (bool visible : {true, false}) {
        MarkupRun run(QStringLiteral("<sh><bl>x</bl>y"));
        // Hidden text takes the brush colour, so here it is drawn with clNone. A grey shadow would
        // still reveal it, which is why the shadow has to be left out as well.
        run.canvas.setBrushColor(clNone); // as the dialog paints
        run.in.BlinkVisible = visible;
        run.go();
        QStringList texts = run.canvas.drawnTexts();
        // Visible, "x" is drawn as shadow and text; hidden, it is drawn once, without the shadow.
        EXPECT_EQ(texts.count(QStringLiteral("x")), visible ? 2 : 1) << visible;
        EXPECT_EQ(texts.count(QStringLiteral("y")), 2) << visible; // after </BL> the shadow is back
        const FakeCanvas::Op *x = findText(run.canvas.ops, QStringLiteral("x"));
        EXPECT_EQ(x->font.color, visible ? clGray : clNone) << visible; // the first x drawn: shadow or text
        // The hidden text keeps its room.
        EXPECT_EQ(run.texts().last().rect.left(), 1 + 7);
    }
}

TEST(MarkupDraw, SubAndSuperscript)
{
    MarkupRun run(QStringLiteral("a<sub>b</sub><sup>c</sup>"));
    run.go();
    // Depths 3 below and 3 above: line 21 tall, text bottom 18.
    EXPECT_EQ(run.out.ExtentY, 21);
    // The line keeps 3 pixels free above and below, so normal text starts at 3, the subscript at 3
    // + 3 = 6 and the superscript at 3 - 3 = 0. The characters stay 7 x 15: the tags move the text
    // without shrinking it.
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("a"))->rect, QRect(1, 3, 7, 15));
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("b"))->rect, QRect(8, 6, 7, 15));
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("c"))->rect, QRect(15, 0, 7, 15));
}

TEST(MarkupDraw, NoWordWrapEndsWithEllipsis)
{
    // Nineteen characters are 133 wide in a line of 50. With WrapWords off the words are not split
    // into pieces: one operation holds the shortened text and the height stays at one line.
    MarkupRun run(QStringLiteral("aaa bbb ccc ddd eee"), rectLTRB(0, 0, 50, 100));
    run.in.WrapWords = false;
    run.go();
    const auto texts = run.texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].flags & dtEndEllipsis);
    EXPECT_TRUE(texts[0].text.endsWith(QStringLiteral("...")));
    EXPECT_EQ(run.out.ExtentY, 15);
}

TEST(MarkupDraw, UnresolvedImageTakesNoRoom)
{
    MarkupRun run(QStringLiteral("a<img src=\"pic.png\" width=\"20\" height=\"20\">b<img src=\"IDX:0\">c"));
    run.go();
    // The WIDTH and HEIGHT attributes must not reserve space when no picture is found: "b" follows
    // "a" at 1 + 7 = 8, "c" follows at 15, and the line stays 15 tall instead of 20.
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("b"))->rect.left(), 8);
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("c"))->rect.left(), 15);
    EXPECT_TRUE(run.canvas.opsOfKind(QStringLiteral("draw")).isEmpty());
    EXPECT_EQ(run.out.ExtentY, 15);
}

TEST(MarkupDraw, ParagraphBackground)
{
    MarkupRun run(QStringLiteral("<p bgcolor=\"clred\">x<br>y</p>z"));
    run.go();
    const auto rects = run.canvas.opsOfKind(QStringLiteral("rect"));
    // The band of the first line, then the band at the start of the second line.
    ASSERT_EQ(rects.size(), 2);
    // The band spans the full bounds from x = 0, not just the text that begins at 1. </p> ends the
    // second line and the colour with it, so "z" on the third line brings no further band.
    EXPECT_EQ(rects[0].rect, rectLTRB(0, 0, 300, 15));
    EXPECT_EQ(rects[0].brush, clRed);
    EXPECT_EQ(rects[1].rect, rectLTRB(0, 15, 300, 30));
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("x"))->brush, clRed);
    EXPECT_EQ(findText(run.canvas.ops, QStringLiteral("z"))->brush, clNone);
}

TEST(MarkupDraw, BodyBackgroundOnlyWhenDrawingWithoutKeptColours)
{
    const QString markup = QStringLiteral("<body bgcolor=\"clyellow\">x");
    MarkupRun drawnRun(markup, rectLTRB(10, 0, 100, 50));
    drawnRun.go();
    const auto rects = drawnRun.canvas.opsOfKind(QStringLiteral("rect"));
    ASSERT_EQ(rects.size(), 1);
    // One rectangle fills the bounds down to 50, although the text needs just one line. They start
    // at x = 10 so that a fill from 0 would be noticed.
    EXPECT_EQ(rects[0].rect, rectLTRB(10, 0, 100, 50)); // the bounds
    EXPECT_EQ(rects[0].brush, clYellow);

    MarkupRun kept(markup);
    kept.in.KeepColors = true;
    kept.go();
    EXPECT_TRUE(kept.canvas.opsOfKind(QStringLiteral("rect")).isEmpty());

    MarkupRun measured(markup);
    measured.in.MeasureOnly = true;
    measured.go();
    EXPECT_TRUE(measured.canvas.opsOfKind(QStringLiteral("rect")).isEmpty());
}

TEST(MarkupDraw, GradientWithEqualColoursFillsInOneColour)
{
    FakeCanvas canvas;
    FillGradient(canvas, clRed, clRed, true, rectLTRB(0, 0, 128, 10), 64, clNone);
    const auto rects = canvas.opsOfKind(QStringLiteral("rect"));
    // Equal colours leave nothing to blend, yet all 64 steps are still painted, so the area is
    // filled completely.
    ASSERT_EQ(rects.size(), 64);
    for (const auto &op : rects)
        EXPECT_EQ(op.brush, clRed);
    EXPECT_EQ(rects[0].rect, rectLTRB(0, 0, 3, 10)); // bands of 2 overlap by one pixel
    // A step is 128 / 64 = 2 wide plus the pixel of overlap. The last one starts at 126 and would
    // reach 129, so it is cut at the right edge, 128.
    EXPECT_EQ(rects[63].rect, rectLTRB(126, 0, 128, 10));
}

TEST(MarkupDraw, DrawingMatchesMeasuring)
{
    // Every piece the measuring pass placed is drawn, on the line it was placed on.
    const QString markup =
        QStringLiteral("The <b>quick</b> brown <a href=\"f\">fox jumps</a> over the <i>lazy</i> dog, "
                       "then <font size=\"12\">runs</font> far away.");
    MarkupRun run(markup, rectLTRB(0, 0, 120, 1000));
    run.go();
    auto sized = sizeOf(markup, 120);
    EXPECT_EQ(run.out.ExtentY, sized->out.ExtentY);
    // Comparable because the markup has no explicit break: wrapping adds nothing to PlainText,
    // while <br> would put a carriage return there that is never drawn. The blanks are part of the
    // pieces, so joining them needs no separator.
    EXPECT_EQ(run.canvas.drawnTexts().join(QString()), sized->out.PlainText);
}

// Recording every link in one pass gives each link the frames, reference and words that drawing
// it focused gives, and draws no frame itself.
TEST(MarkupLinks, OnePassRecordsWhatEachFocusedLinkDraws)
{
    struct Case {
        const char *name;
        QString markup;
        int width;
    };
    const Case cases[] = {
        {"one line", QStringLiteral("Open <a href=\"one\">the first</a> or <a href=\"two\">second</a> page."), 400},
        {"link over lines",
         QStringLiteral("Read <a href=\"long\">a link that runs over several lines of the text</a> end"), 120},
        {"bold inside", QStringLiteral("<a href=\"b\">plain <b>bold</b> plain</a> and <a href=\"c\">c</a>"), 400},
        {"stray close", QStringLiteral("<a href=\"s\">s</a> text </a> more"), 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeCanvas recorded(7, 15);
        std::vector<MarkupLink> links;
        MarkupRenderInput in;
        in.Canvas = &recorded;
        in.Markup = c.markup;
        in.Bounds = rectLTRB(0, 0, c.width, 1000);
        // Setting Links turns on the recording. The vector belongs to the caller and must live
        // until RenderMarkup returns.
        in.Links = &links;
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        EXPECT_TRUE(recorded.opsOfKind(QStringLiteral("focus")).isEmpty());
        // Has to stop the test on a mismatch, since the loop below indexes links by anchor number.
        // The next check stops it when no anchor was counted, as the loop would then compare
        // nothing.
        ASSERT_EQ(int(links.size()), out.AnchorCount);
        ASSERT_GT(out.AnchorCount, 0);

        for (int index = 0; index < out.AnchorCount; ++index) {
            FakeCanvas focused(7, 15);
            // Copies the settings together with the pointers, so the canvas must be replaced and
            // Links cleared; otherwise this rendering would draw on the recording canvas and write
            // to the links being compared.
            MarkupRenderInput one = in;
            one.Canvas = &focused;
            one.Links = nullptr;
            one.FocusedAnchor = index;
            MarkupRenderOutput oneOut;
            RenderMarkup(one, oneOut);
            QList<QRect> frames;
            for (const FakeCanvas::Op &op : focused.opsOfKind(QStringLiteral("focus")))
                frames.append(op.rect);
            // Compares the number and the order of the frames too: a link that runs over several
            // lines has one rectangle per line, from top to bottom.
            EXPECT_EQ(links[index].Rects, frames) << "link " << index;
            EXPECT_EQ(links[index].Href, oneOut.FocusedAnchorHref) << "link " << index;
        }
    }
    // The words of a link are its drawn pieces.
    FakeCanvas canvas(7, 15);
    std::vector<MarkupLink> links;
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = QStringLiteral("x <a href=\"h\">plain <b>bold</b></a> y");
    in.Bounds = rectLTRB(0, 0, 400, 100);
    in.Links = &links;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    ASSERT_EQ(links.size(), 1u);
    // simplified() trims the ends and joins runs of white space, so the check depends on the words
    // and not on how blanks are divided among the pieces.
    EXPECT_EQ(links[0].Text.simplified(), QStringLiteral("plain bold"));
}
