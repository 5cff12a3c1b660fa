// Measuring and hit-testing on the fake canvas: 8-point characters are 7 x 15 pixels (bold 8 x 15).
// Bounds start at x = 0, so lines start at x = 1.

#include "markuptesthelpers.h"

#include <gtest/gtest.h>

using namespace Qor;

TEST(MarkupLayout, EmptyMarkup)
{
    auto run = sizeOf(QString());
    EXPECT_FALSE(run->hit);
    EXPECT_EQ(run->out.ExtentX, 0);
    EXPECT_EQ(run->out.ExtentY, 15);
    EXPECT_EQ(run->out.AnchorCount, 0);
}

TEST(MarkupLayout, Extents)
{
    const struct {
        const char *markup;
        int width;
        int extentX;
        int extentY;
    } table[] = {
        {"hello", 300, 37, 15},  // widest line + 2
        {"hello ", 300, 37, 15}, // the blank ending the line does not count
        {"<b>hi</b>", 300, 18, 15},
        {"a<br>b", 300, 9, 30},
        {"a<br><br>b", 300, 9, 45},         // an empty line is as tall as the font
        {"aaa<br><b>aa</b>a", 300, 23, 30}, // a later line 2 pixels wider does not raise ExtentX
        {"aaa<br><b>aaa</b>", 300, 26, 30}, // 3 pixels wider does
        {"aaa bbb ccc", 50, 23, 45},        // wraps at blanks: 21 + 2, three lines
        {"x<b>y</b>z", 20, 24, 15},         // glued pieces stay on one line
        {"x y z", 20, 9, 45},               // with blanks they wrap
        {"ab abcdefghij cd", 50, 93, 30},   // oversize word stays on the line; the next starts a new one
        {"aaa bbb ccc", 0, 79, 15},         // filled in below: no word wrap
        {"<font size=\"16\"><z>H</z></font>x", 300, 9, 30}, // hidden text raises the line but takes no width
        {"<sub>x</sub>", 300, 9, 18},                       // subscript depth: 15 div 4
        {"<sup>x</sup>y", 300, 16, 18},
        {"<ul><li>one<li>two</ul>", 300, 47, 45}, // second item's indent counts on the first line
        {"a<ul>b</ul>c", 300, 16, 30},            // </UL> does not end the line
        {"<in x=\"50\">c", 300, 59, 15},
        {"<in x=\"50x\">c", 300, 9, 15},         // tab position must convert cleanly
        {"abcdefgh<in x=\"50\">c", 300, 65, 15}, // already past the tab position
        {"<of x=\"20\">a", 300, 29, 15},
        {"a<img src=\"pic.png\" width=\"20\" height=\"20\">b", 300, 16, 15}, // unresolved image: no room
        {"a<p>b</p>c", 300, 16, 30},                                         // <P> does not end the line, </P> does
        {"a<hr>b", 300, 9, 30},
        {"a<li>b</li>c", 300, 28, 30}, // an item outside a list has the room of the first level
    };
    for (const auto &row : table) {
        std::unique_ptr<MarkupRun> run;
        if (row.width == 0) {
            run = std::make_unique<MarkupRun>(QString::fromUtf8(row.markup), rectLTRB(0, 0, 50, 1000));
            run->in.MeasureOnly = run->in.SizeOnly = run->in.KeepColors = true;
            run->in.WrapWords = false;
            run->go();
        } else {
            run = sizeOf(QString::fromUtf8(row.markup), row.width);
        }
        EXPECT_EQ(run->out.ExtentX, row.extentX) << row.markup;
        EXPECT_EQ(run->out.ExtentY, row.extentY) << row.markup;
    }
}

TEST(MarkupLayout, SizeOnlyLaysOutEverythingMeasureOnlyStopsAtTheBottom)
{
    const QString five = QStringLiteral("a<br>a<br>a<br>a<br>a");
    MarkupRun sized(five, rectLTRB(0, 0, 300, 40));
    sized.in.MeasureOnly = sized.in.SizeOnly = sized.in.KeepColors = true;
    sized.go();
    EXPECT_EQ(sized.out.ExtentY, 75);

    // Lines go on until the next one would not fit with the font height: the second line ends at 30,
    // and 30 + 15 > 40.
    MarkupRun measured(five, rectLTRB(0, 0, 300, 40));
    measured.in.MeasureOnly = measured.in.KeepColors = true;
    measured.go();
    EXPECT_EQ(measured.out.ExtentY, 30);
    EXPECT_EQ(measured.out.PlainText, QStringLiteral("a\ra\r"));
}

TEST(MarkupLayout, LineSpacingMakesLinesTallerAndTextLower)
{
    MarkupRun run(QStringLiteral("a<br>b"));
    run.in.LineSpacing = 4;
    run.go();
    EXPECT_EQ(run.out.ExtentY, 38);
    const auto texts = run.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].rect, QRect(1, 4, 7, 15));
    EXPECT_EQ(texts[1].rect, QRect(1, 23, 7, 15));
}

TEST(MarkupLayout, PlainTextCollectsPiecesAndBreaks)
{
    const struct {
        const char *markup;
        const char *plain;
    } table[] = {
        {"a<br>b", "a\rb"},
        {"<b>bold</b> <z>hidden</z>x", "bold hiddenx"},
        {"a&nbsp;b c", "a b c"},
        {"&lt;b&gt;", "<b>"},
        {"&AMP;x", "&&x"},      // first group in any case
        {"&NBSP;x", "&NBSP;x"}, // second group in lower case only
        {"a <b c", "a "},       // unterminated tag drops the rest
        {"x<", "x"},
        {"x<y", "x"},
        {"<>x", "x"},
        {"</>x", "x"},
        {"a\r\nb", "a\rb"},
        {"a<#b>c", "a#bc"},
        {"<#b>c", "#bc"},
        {"a#b<#c>d", "a#b#cd"}, // a hash sign alone before the tag
        {"a#b", "a#b"},
        {"&amp;quot;", "&\""},
    };
    for (const auto &row : table) {
        auto run = sizeOf(QString::fromUtf8(row.markup));
        EXPECT_EQ(run->out.PlainText, QString::fromUtf8(row.plain)) << row.markup;
    }
}

TEST(MarkupLayout, HitTest)
{
    // "go " is 21 wide; anchor 1 ("link one") covers x 22..77, anchor 2 ("two") x 113..133: each
    // pixel column and row belongs to one cell.
    const QString markup = QStringLiteral("go <a href=\"x1\">link one</a> and <a href=\"X2\">two</a>");
    const struct {
        int x, y;
        bool hit;
        const char *anchor;
        int number;
    } table[] = {
        {30, 5, true, "x1", 1},      {22, 5, true, "x1", 1},
        {77, 5, true, "x1", 1},      {78, 5, false, "keep", -1}, // the first column after the anchor
        {120, 5, true, "X2", 2},     {10, 5, false, "keep", -1}, // before the anchor
        {140, 5, false, "keep", -1},                             // right of the last piece of the anchor
        {90, 5, false, "keep", -1},                              // between the anchors
        {30, 0, true, "x1", 1},                                  // the line's top row
        {30, 14, true, "x1", 1},                                 // its bottom row
        {30, 15, false, "keep", -1},                             // the row below the line
    };
    for (const auto &row : table) {
        MarkupRun run(markup);
        run.in.MeasureOnly = run.in.KeepColors = true;
        run.in.HitX = row.x;
        run.in.HitY = row.y;
        run.out.AnchorUnderPoint = QStringLiteral("keep");
        run.go();
        EXPECT_EQ(run.hit, row.hit) << row.x << "," << row.y;
        EXPECT_EQ(run.out.AnchorUnderPoint, QString::fromUtf8(row.anchor)) << row.x << "," << row.y;
        EXPECT_EQ(run.out.AnchorNumberUnderPoint, row.number) << row.x << "," << row.y;
        EXPECT_EQ(run.out.AnchorCount, 2);
        if (row.number == 1) {
            EXPECT_EQ(run.out.AnchorRectUnderPoint, rectLTRB(22, 0, 78, 15));
        }
    }
}

TEST(MarkupLayout, HitTestsUseTheDrawnPosition)
{
    // Links after <OF>: on its own line the pen jumps to the offset, on later lines they start
    // further right. Each link must be hit exactly where the drawing pass put it.
    const struct {
        const char *markup;
        int linkLeft, y; // where "link" is drawn
    } table[] = {
        {"<of x=\"40\">x<br><a href=\"h\">link</a>", 1 + 40, 15},
        {"ab<of x=\"40\"><a href=\"h\">link</a>", 40, 0},
        {"<of x=\"40\">x<br>ab <a href=\"h\">link</a>", 1 + 40 + 21, 15},
        {"<of x=\"40\">x</of><br><a href=\"h\">link</a>", 1, 15}, // ended: the next line starts at the edge
    };
    for (const auto &row : table) {
        const QString markup = QString::fromUtf8(row.markup);
        MarkupRun drawn(markup);
        drawn.go();
        const FakeCanvas::Op *link = nullptr;
        for (const FakeCanvas::Op &op : drawn.canvas.ops)
            if (op.kind == QLatin1String("text") && op.text == QLatin1String("link"))
                link = &op;
        ASSERT_NE(link, nullptr) << row.markup;
        ASSERT_EQ(link->rect.left(), row.linkLeft) << row.markup;
        ASSERT_EQ(link->rect.top(), row.y) << row.markup;

        const struct {
            int x;
            bool hit;
        } points[] = {
            {row.linkLeft, true}, {row.linkLeft + 27, true}, {row.linkLeft + 28, false}, {row.linkLeft - 1, false}};
        for (const auto &p : points) {
            MarkupRun run(markup);
            run.in.MeasureOnly = run.in.KeepColors = true;
            run.in.HitX = p.x;
            run.in.HitY = row.y + 5;
            run.out.AnchorUnderPoint = QStringLiteral("none");
            run.go();
            EXPECT_EQ(run.hit, p.hit) << row.markup << " at " << p.x;
            EXPECT_EQ(run.out.AnchorUnderPoint, p.hit ? QStringLiteral("h") : QStringLiteral("none")) << row.markup;
            if (p.hit) {
                EXPECT_EQ(run.out.AnchorRectUnderPoint, rectLTRB(row.linkLeft, row.y, row.linkLeft + 28, row.y + 15))
                    << row.markup;
            }
        }
    }
}

TEST(MarkupLayout, HitTestBelowTheLastLineIsAMiss)
{
    MarkupRun run(QStringLiteral("<a href=\"u\">link</a>"));
    run.in.MeasureOnly = run.in.KeepColors = true;
    run.in.HitX = 5;
    run.in.HitY = 100;
    run.go();
    EXPECT_FALSE(run.hit);
}

TEST(MarkupLayout, HitTestOnAWrappedAnchorReportsItsRectangleOnItsLastLine)
{
    // Width 40: "aaa " on line 1, "bbb" on line 2.
    MarkupRun run(QStringLiteral("<a href=\"u\">aaa bbb</a>"), rectLTRB(0, 0, 40, 1000));
    run.in.MeasureOnly = run.in.KeepColors = true;
    run.in.HitX = 10;
    run.in.HitY = 20;
    run.go();
    EXPECT_TRUE(run.hit);
    EXPECT_EQ(run.out.AnchorUnderPoint, QStringLiteral("u"));
    EXPECT_EQ(run.out.AnchorRectUnderPoint, rectLTRB(1, 15, 22, 30));
}

TEST(MarkupLayout, SizeOnlyNeverHits)
{
    MarkupRun run(QStringLiteral("<a href=\"u\">link</a>"));
    run.in.MeasureOnly = run.in.SizeOnly = true;
    run.in.HitX = 5;
    run.in.HitY = 5;
    run.go();
    EXPECT_FALSE(run.hit);
}

TEST(MarkupLayout, RightAlignedLastWordIsHit)
{
    // The second call of a line replays what the first placed, also when alignment moves the line.
    MarkupRun run(QStringLiteral("<p align=\"right\"><a href=\"u\">one two</a>"), rectLTRB(0, 0, 200, 100));
    run.in.MeasureOnly = run.in.KeepColors = true;
    run.in.HitX = 195; // "one two" is 49 wide and ends at 200
    run.in.HitY = 5;
    run.go();
    EXPECT_TRUE(run.hit);
    EXPECT_EQ(run.out.AnchorUnderPoint, QStringLiteral("u"));
}

TEST(MarkupLayout, ExtremeAttributeValuesAreClamped)
{
    const struct {
        const char *markup;
        int extentX;
    } table[] = {
        {"<in x=\"99999999999\">c", kMarkupMaxOffset + 2}, // c does not fit after it: next line
        {"<of x=\"99999999999\">c", kMarkupMaxOffset + 9}, // c on the next line, at the offset
        {"<of x=\"-99999999999\">c", 0},
        {"<font size=\"99999999\">c", 875 + 2},  // 1000 points: 1000 * 7 / 8
        {"<font size=\"-99999999\">c", 875 + 2}, // a quoted sign is lost
        {"<font size=-5>c", 7 + 2},              // unquoted the sign counts; not positive: the size stays
        {"<r a=\"99999999999\">c", 9},
        {"<p indent=\"99999999999\">c", kMarkupMaxOffset + 9}, // the indent counts in the extent
    };
    for (const auto &row : table) {
        auto run = sizeOf(QString::fromUtf8(row.markup));
        EXPECT_EQ(run->out.ExtentX, row.extentX) << row.markup;
    }
}

TEST(MarkupLayout, MeasureCacheGivesTheSameResults)
{
    const QString markup =
        QStringLiteral("The <b>quick</b> brown <a href=\"f\">fox jumps</a> over the <i>lazy</i> dog, "
                       "then <font size=\"12\">runs</font> far&nbsp;away &amp; back.<br>a&b\tc");
    MarkupMeasureCache cache;
    for (int pass = 0; pass < 2; ++pass) { // cold, then warm
        for (const bool measureOnly : {false, true}) {
            for (const bool sizeOnly : {false, true}) {
                MarkupRun plain(markup, rectLTRB(0, 0, 120, 1000));
                MarkupRun cached(markup, rectLTRB(0, 0, 120, 1000));
                for (MarkupRun *run : {&plain, &cached}) {
                    run->in.MeasureOnly = measureOnly;
                    run->in.SizeOnly = sizeOnly;
                    run->in.HitX = 60;
                    run->in.HitY = 20;
                }
                cached.in.MeasureCache = &cache;
                plain.go();
                cached.go();
                EXPECT_EQ(cached.hit, plain.hit);
                EXPECT_EQ(cached.out.ExtentX, plain.out.ExtentX);
                EXPECT_EQ(cached.out.ExtentY, plain.out.ExtentY);
                EXPECT_EQ(cached.out.AnchorUnderPoint, plain.out.AnchorUnderPoint);
                EXPECT_EQ(cached.canvas.drawnTexts(), plain.canvas.drawnTexts());
            }
        }
    }
}

TEST(MarkupLayout, MeasureCacheStartsAfreshOnAnotherDevice)
{
    MarkupMeasureCache cache;
    MarkupRun first(QStringLiteral("abc"));
    first.in.MeasureCache = &cache;
    first.go();
    EXPECT_EQ(first.out.ExtentX, 23);

    // A canvas of another resolution (here also with wider characters) is measured anew.
    MarkupRun second(QStringLiteral("abc"), rectLTRB(0, 0, 300, 1000), 14);
    second.canvas.dpiX = 120;
    second.in.MeasureCache = &cache;
    second.go();
    EXPECT_EQ(second.out.ExtentX, 3 * 14 + 2);
}

TEST(MarkupLayout, LargeAdversarialTextsFinishWithSoundResults)
{
    // 64 KB texts of the kinds that stress the engine: thousands of lines, one endless line of
    // oversize words, deep lists, entity chains, hidden gaps, many fonts.
    QString manyFonts;
    for (int i = 0; manyFonts.size() < 65536; ++i)
        manyFonts += QStringLiteral("<font size=\"%1\">x").arg(i % 2000);
    const struct {
        QString markup;
        int extentX; // -1: not checked
    } table[] = {
        {QStringLiteral("a ").repeated(32768), 287 + 2}, // 21 words of 14 per line
        {QStringLiteral("<font size=\"999\">") + QStringLiteral("a ").repeated(32000), 32000 * 2 * 874 - 874 + 2},
        {QStringLiteral("<ul>").repeated(8192) + QStringLiteral("<li>x").repeated(8192), -1},
        {QStringLiteral("&") + QStringLiteral("amp;").repeated(16383), -1},
        {QStringLiteral("x<z>a</z>").repeated(7281), 7281 * 7 + 2}, // hidden text leaves gaps in the line source
        {manyFonts, -1},
    };
    for (const auto &row : table) {
        for (const bool sizeOnly : {false, true}) {
            MarkupRun run(row.markup, rectLTRB(0, 0, 300, 400));
            run.canvas.recording = false;
            run.in.MeasureOnly = sizeOnly;
            run.in.SizeOnly = sizeOnly;
            const CanvasFont font = run.canvas.font();
            run.go();
            EXPECT_GT(run.out.ExtentY, 0);
            EXPECT_GE(run.out.ExtentX, 0);
            EXPECT_EQ(run.canvas.font(), font);
            if (row.extentX >= 0 && sizeOnly) {
                EXPECT_EQ(run.out.ExtentX, row.extentX) << row.markup.left(40).toStdString();
            }
        }
    }
}
