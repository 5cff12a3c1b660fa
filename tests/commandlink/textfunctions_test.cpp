/*
 * Checks how command-link captions are trimmed, split into lines and measured. The tests follow
 * the path of a caption: TrimSpaces strips the ends of a string, SplitLines cuts the caption at
 * its separators, and MeasureCommandLinkText turns heading and description lines into a width and
 * a height. The table-driven tests print a case's name or text on failure. Measuring runs on a
 * FakeCanvas with fixed character sizes, so the expected numbers can be worked out by hand.
 */
#include "taskdialog/taskdialogbutton.h"

#include "tests/support/fakecanvas.h"

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// The two characters backslash and n that separate the lines of a command-link caption.
const QString NL = QStringLiteral("\\n");

struct TrimCase {
    QString text;
    QString expected;
};

// Only the space character is stripped, and only at the two ends. A tab, carriage return or line
// feed stops the trimming, so a line break between two spaces loses the spaces and stays itself. A
// string of nothing but spaces comes out empty.
TEST(TrimSpaces, RemovesOnlySurroundingSpaces)
{
    const TrimCase cases[] = {
        {QStringLiteral("  word  "), QStringLiteral("word")},
        {QStringLiteral("    "), QString()},
        {QString(), QString()},
        {QStringLiteral("a  b"), QStringLiteral("a  b")},         // inner spaces stay
        {QStringLiteral("\tword\t"), QStringLiteral("\tword\t")}, // tabs are not spaces here
        {QStringLiteral(" \r\n "), QStringLiteral("\r\n")},
    };
    for (const TrimCase &c : cases)
        EXPECT_EQ(TrimSpaces(c.text), c.expected) << qPrintable(c.text);
}

struct SplitCase {
    const char *name;
    QString text;
    QStringList expected;
};

// Lines are cut at backslash-n, at a line feed, or at a carriage return, which takes the next
// character with it. A lone carriage return stays in the text when a backslash-n follows later.
// Lines are trimmed only if a separator was found. An empty line between two separators is kept,
// but a separator at the very end adds no line, so a caption that is just one separator gives one
// empty line, not two.
TEST(SplitLines, FollowsTheCaptionConvention)
{
    const SplitCase cases[] = {
        {"heading and description",
         QStringLiteral(" Heading ") + NL + QStringLiteral(" Description "),
         {QStringLiteral("Heading"), QStringLiteral("Description")}},
        {"carriage return and line feed",
         QStringLiteral("Heading \r\n Description"),
         {QStringLiteral("Heading"), QStringLiteral("Description")}},
        {"no separator keeps spaces", QStringLiteral("  Just a heading  "), {QStringLiteral("  Just a heading  ")}},
        {"a line feed separates as backslash-n does",
         QStringLiteral("a \n b"),
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"line feed and backslash-n in one caption",
         QStringLiteral("H\nd1") + NL + QStringLiteral("d2"),
         {QStringLiteral("H"), QStringLiteral("d1"), QStringLiteral("d2")}},
        {"two line feeds give an empty line",
         QStringLiteral("A\n\nB"),
         {QStringLiteral("A"), QString(), QStringLiteral("B")}},
        {"two separators give an empty line",
         QStringLiteral("A") + NL + NL + QStringLiteral("B"),
         {QStringLiteral("A"), QString(), QStringLiteral("B")}},
        {"separators with spaces between",
         QStringLiteral("A") + NL + QStringLiteral("  ") + NL + QStringLiteral("B"),
         {QStringLiteral("A"), QString(), QStringLiteral("B")}},
        {"carriage return eats the next character",
         QStringLiteral("Head\rXTail"),
         {QStringLiteral("Head"), QStringLiteral("Tail")}},
        {"carriage return and line feed before backslash-n",
         QStringLiteral("one\r\ntwo") + NL + QStringLiteral("three"),
         {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}},
        {"backslash-n wins over an earlier lone carriage return",
         QStringLiteral("one\rXtwo") + NL + QStringLiteral("three"),
         {QStringLiteral("one\rXtwo"), QStringLiteral("three")}},
        {"leading separator gives an empty heading",
         NL + QStringLiteral("Description"),
         {QString(), QStringLiteral("Description")}},
        {"trailing separator adds nothing", QStringLiteral("Heading") + NL, {QStringLiteral("Heading")}},
        {"separator alone", NL, {QString()}},
        {"carriage return at the very end", QStringLiteral("Heading\r"), {QStringLiteral("Heading")}},
        {"three lines",
         QStringLiteral("H") + NL + QStringLiteral("d1") + NL + QStringLiteral("d2"),
         {QStringLiteral("H"), QStringLiteral("d1"), QStringLiteral("d2")}},
    };
    for (const SplitCase &c : cases) {
        // A new list for each case, because SplitLines appends to what the list already holds.
        QStringList lines;
        SplitLines(c.text, &lines);
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

TEST(SplitLines, AppendsToTheListAndIgnoresEmptyInput)
{
    QStringList lines{QStringLiteral("kept")};
    // An empty caption adds no entry at all, unlike a lone separator, which adds one empty line.
    SplitLines(QString(), &lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
    SplitLines(QStringLiteral("A") + NL + QStringLiteral("B"), &lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("kept"), QStringLiteral("A"), QStringLiteral("B")}));
    SplitLines(QStringLiteral("A"), nullptr); // no list: nothing happens, no crash
}

// FakeCanvas metrics: 8 pt regular 7 x 15 per character; 11 pt bold 11 x 21.
CanvasFont heading()
{
    CanvasFont f;
    f.family = QStringLiteral("Fake Sans");
    f.size = 11;
    f.style = fsBold;
    f.color = 0x00C45300;
    return f;
}

// Leaves the style at its default, so this font gets the regular metrics while heading() gets the
// bold ones.
CanvasFont description()
{
    CanvasFont f;
    f.family = QStringLiteral("Fake Sans");
    f.size = 8;
    f.color = 0x00C45300;
    return f;
}

struct MeasureCase {
    const char *name;
    QString text;
    // True adds the padding, but a caption without a separator gets none either way.
    bool withSpacing;
    int width;
    int height;
};

// The widest line sets the width and the heights add up. For the three-line case the widths are
// 11, 21 and 42, so the width is 42 + 8 = 50, and the height is 21 + 10 + 2 * 17 = 65.
TEST(MeasureCommandLinkText, MeasuresHeadingAndDescriptionLines)
{
    const MeasureCase cases[] = {
        // Heading alone: heading font, never spacing.
        {"heading only", QStringLiteral("Heading"), true, 7 * 11, 21},
        {"heading only without spacing", QStringLiteral("Heading"), false, 7 * 11, 21},
        {"heading only, accelerator not measured", QStringLiteral("&Save"), false, 4 * 11, 21},
        // max(heading + 8, description + 8) by heading + 10 + description + 2.
        {"two lines, heading wider", QStringLiteral("Heading") + NL + QStringLiteral("Desc"), true, 77 + 8,
         21 + 10 + 15 + 2},
        {"two lines, description wider", QStringLiteral("Hd") + NL + QStringLiteral("Description"), true, 77 + 8,
         21 + 10 + 15 + 2},
        {"two lines without spacing", QStringLiteral("Heading") + NL + QStringLiteral("Description"), false, 77,
         21 + 15},
        {"three lines", QStringLiteral("H") + NL + QStringLiteral("abc") + NL + QStringLiteral("abcdef"), true, 42 + 8,
         21 + 10 + 2 * (15 + 2)},
        // Empty lines add nothing, not even spacing.
        {"empty heading", NL + QStringLiteral("Description"), true, 77 + 8, 15 + 2},
        {"empty middle line", QStringLiteral("H") + NL + NL + QStringLiteral("d"), true, 11 + 8, 21 + 10 + 15 + 2},
        {"separator alone", NL, true, 0, 0},
    };
    for (const MeasureCase &c : cases) {
        FakeCanvas canvas;
        // Starting at -1 lets the case that expects 0 by 0 prove that both outputs were really
        // written.
        int width = -1;
        int height = -1;
        MeasureCommandLinkText(&canvas, c.text, heading(), description(), 0, width, height, c.withSpacing);
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

TEST(MeasureCommandLinkText, RestoresTheCanvasFontAndNeedsACanvas)
{
    FakeCanvas canvas;
    CanvasFont original = canvas.font();
    // Size 14 differs from the heading's 11 and the description's 8, so a font left selected by
    // the measuring would fail the comparison.
    original.size = 14;
    canvas.setFont(original);
    int width = 0;
    int height = 0;
    // Two lines, so that both the heading and the description font are needed before the old font
    // must be back.
    MeasureCommandLinkText(&canvas, QStringLiteral("A") + NL + QStringLiteral("B"), heading(), description(), 0, width,
                           height, true);
    EXPECT_EQ(canvas.font(), original);

    width = 123;
    height = 456;
    MeasureCommandLinkText(nullptr, QStringLiteral("A"), heading(), description(), 0, width, height, true);
    EXPECT_EQ(width, 123); // outputs untouched without a canvas
    EXPECT_EQ(height, 456);
}

} // namespace
