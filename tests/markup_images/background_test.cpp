// <BODY ...>, paragraph backgrounds of <P ...> and FillGradient on the fake canvas.

#include "fakeproviders.h"
#include "tests/markup/markuptesthelpers.h"

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// A render run with one picture known by name. The input points to source and source to tile, all
// inside this object, so a copy would still refer to the members of the one it was copied from.
struct BodyRun : MarkupRun {
    FakePictureSource source;
    FakePicture tile{10, 10};
    explicit BodyRun(const QString &markup, QRect bounds = rectLTRB(0, 0, 300, 1000)) : MarkupRun(markup, bounds)
    {
        source.pictures.insert(QStringLiteral("tile"), &tile); // names keep their case
        in.PictureSource = &source;
    }
};

// The operation names in drawing order, for tests in which the order matters as well as the count.
QStringList kinds(const FakeCanvas &canvas)
{
    QStringList result;
    for (const auto &op : canvas.ops)
        result.append(op.kind);
    return result;
}

} // namespace

// A 25 x 15 area needs three columns (0, 10, 20) and two rows (0, 10) of 10 x 10 tiles. The last
// column reaches to 30 and the last row to 20, past the bounds, so the clip has to be set before
// the first tile and removed after the last.
TEST(BodyBackground, TilesArePlacedRowByRowAndClippedToTheBounds)
{
    BodyRun run(QStringLiteral("<body background=\"tile\">"), rectLTRB(0, 0, 25, 15));
    run.go();
    const QStringList k = kinds(run.canvas);
    ASSERT_EQ(k, QStringList({QStringLiteral("pushclip"), QStringLiteral("draw"), QStringLiteral("draw"),
                              QStringLiteral("draw"), QStringLiteral("draw"), QStringLiteral("draw"),
                              QStringLiteral("draw"), QStringLiteral("popclip")}));
    EXPECT_EQ(run.canvas.ops[0].rect, rectLTRB(0, 0, 25, 15));
    const QPoint expected[] = {{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}, {20, 10}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(run.canvas.ops[1 + i].rect.topLeft(), expected[i]) << i;
}

// The tiles count from the corner of the bounds and not from the canvas origin. The area is 20 x
// 10, so two tiles fill it exactly and no third one may start at its right edge, 25.
TEST(BodyBackground, TilesStartAtTheBoundsCorner)
{
    BodyRun run(QStringLiteral("<body background=\"tile\">"), rectLTRB(5, 7, 25, 17));
    run.go();
    const auto draws = run.canvas.opsOfKind(QStringLiteral("draw"));
    ASSERT_EQ(draws.size(), 2);
    EXPECT_EQ(draws[0].rect.topLeft(), QPoint(5, 7));
    EXPECT_EQ(draws[1].rect.topLeft(), QPoint(15, 7));
}

// The right picture is placed by its own width, so that it ends at the right edge: 100 - 10 = 90.
// Each picture is drawn inside a clip of its own, hence two pairs of clip operations.
TEST(BodyBackground, CornerPictures)
{
    BodyRun run(QStringLiteral("<body bgtopleft=\"tile\" bgtopright=\"tile\">"), rectLTRB(5, 7, 100, 50));
    run.go();
    const auto draws = run.canvas.opsOfKind(QStringLiteral("draw"));
    ASSERT_EQ(draws.size(), 2);
    EXPECT_EQ(draws[0].rect.topLeft(), QPoint(5, 7));
    EXPECT_EQ(draws[1].rect.topLeft(), QPoint(100 - 10, 7));
    EXPECT_EQ(run.canvas.opsOfKind(QStringLiteral("pushclip")).size(), 2);
    EXPECT_EQ(run.canvas.opsOfKind(QStringLiteral("popclip")).size(), 2);
}

TEST(BodyBackground, PicturesWithoutSizeAreSkipped)
{
    BodyRun run(QStringLiteral("<body background=\"tile\">x"));
    // Takes effect although the source was filled earlier, because the source holds a pointer to
    // the tile. Only w becomes 0; the display size keeps the 10 x 10 from construction, so the
    // skip depends on width().
    run.tile.w = 0;
    run.go();
    EXPECT_TRUE(run.canvas.opsOfKind(QStringLiteral("draw")).isEmpty());
    EXPECT_TRUE(run.canvas.opsOfKind(QStringLiteral("pushclip")).isEmpty());
}

TEST(BodyBackground, SolidColourFillsTheBoundsAndBecomesTheTextBackground)
{
    BodyRun run(QStringLiteral("<body bgcolor=\"clred\">x"), rectLTRB(10, 20, 110, 70));
    // A colour the markup does not use, so that the check at the end can tell a restored pen from
    // one left red by the fill.
    run.canvas.setPenColor(clGreen);
    run.go();
    const auto rects = run.canvas.opsOfKind(QStringLiteral("rect"));
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0].rect, rectLTRB(10, 20, 110, 70)); // the bounds, nothing beside them
    // The pen has the fill's colour too, so the rectangle shows no border in another colour.
    EXPECT_EQ(rects[0].pen, clRed);
    EXPECT_EQ(rects[0].brush, clRed);
    const auto texts = run.texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].brush, clRed);
    EXPECT_EQ(run.canvas.penColor(), clGreen); // the pen colour is restored
}

// Without dir the bands run horizontally, and the value of dir is read without regard to case. The
// extra pixel of each band is cut at the bounds: the last horizontal band would run from 126 to
// 129 but ends at 128.
TEST(BodyBackground, GradientRunsInSixtyFourBandsAlongTheDirection)
{
    struct Case {
        QString dir;
        bool horizontal;
    };
    const Case cases[] = {
        {QString(), true}, {QStringLiteral(" dir=\"h\""), true}, {QStringLiteral(" dir=\"V\""), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dir.toStdString());
        BodyRun run(QStringLiteral("<body bgcolor=\"#000000\" bgcolorto=\"#FF0000\"") + c.dir + QStringLiteral(">x"),
                    rectLTRB(0, 0, 128, 64));
        run.go();
        const auto rects = run.canvas.opsOfKind(QStringLiteral("rect"));
        ASSERT_EQ(rects.size(), 64);
        // 128 / 64 = 2 pixels per band horizontally, 1 vertically; each band one pixel longer.
        if (c.horizontal) {
            EXPECT_EQ(rects[1].rect, rectLTRB(2, 0, 5, 64));
            EXPECT_EQ(rects[63].rect, rectLTRB(126, 0, 128, 64));
        } else {
            EXPECT_EQ(rects[1].rect, rectLTRB(0, 1, 128, 3));
            EXPECT_EQ(rects[63].rect, rectLTRB(0, 63, 128, 64));
        }
        EXPECT_EQ(rects[0].brush, 0x000000u);
        // The last of 64 bands lies 63/64 of the way, so red stops at 251 here and does not reach
        // 255.
        EXPECT_EQ(rects[63].brush, rgbColor(251, 0, 0)); // round(63 * 255 / 64)
        EXPECT_EQ(run.texts().at(0).brush, clNone);      // the text background is transparent afterwards
    }
}

// Backgrounds must not leave a trace when nothing is to be painted or when the caller's colours
// are to be kept. The markup asks for a tile, a corner picture and a gradient at once, so one run
// covers all three.
TEST(BodyBackground, IgnoredWhenMeasuringAndWithKeptColours)
{
    const QString markup =
        QStringLiteral("<body background=\"tile\" bgtopleft=\"tile\" bgcolor=\"clred\" bgcolorto=\"clblue\">ab");
    // Measuring only (with the hit-testing second call).
    {
        BodyRun run(markup);
        run.in.MeasureOnly = true;
        run.go();
        EXPECT_TRUE(run.canvas.ops.isEmpty());
        // Two characters of 7 give 14, and the reported extent is 2 more; the height is one line
        // of 15. The background pictures add nothing to either.
        EXPECT_EQ(run.out.ExtentX, 14 + 2);
        EXPECT_EQ(run.out.ExtentY, 15);
    }
    // Drawing with kept colours: only the text is drawn, with no background.
    {
        BodyRun run(markup);
        run.in.KeepColors = true;
        run.go();
        EXPECT_EQ(kinds(run.canvas), QStringList({QStringLiteral("text")}));
        EXPECT_EQ(run.texts().at(0).brush, clNone);
    }
    // Also a solid colour is not applied.
    {
        // Run separately, because the first markup has bgcolorto and so asks for a gradient
        // instead of a solid fill.
        BodyRun run(QStringLiteral("<body bgcolor=\"clred\">ab"));
        run.in.KeepColors = true;
        run.go();
        EXPECT_EQ(kinds(run.canvas), QStringList({QStringLiteral("text")}));
        EXPECT_EQ(run.texts().at(0).brush, clNone);
    }
}

// The text takes three lines with tops at 0, 15 and 30: "x" and "ab" share the first, "cd" has the
// second and "ef" the third. The fill is painted once at the tag and once when <br> opens the next
// line, and each time spans the full width of the bounds, not just the text.
TEST(ParagraphBackground, SolidColourFillsEveryLineOfTheParagraphAcrossTheBounds)
{
    MarkupRun run(QStringLiteral("x<p bgcolor=\"clyellow\">ab<br>cd</p>ef"), rectLTRB(0, 0, 100, 200));
    run.go();
    const auto rects = run.canvas.opsOfKind(QStringLiteral("rect"));
    ASSERT_EQ(rects.size(), 2);
    EXPECT_EQ(rects[0].rect, rectLTRB(0, 0, 100, 15));  // at the tag: line top to text bottom
    EXPECT_EQ(rects[1].rect, rectLTRB(0, 15, 100, 30)); // band at the start of the next line
    for (const auto &r : rects) {
        EXPECT_EQ(r.brush, clYellow);
        EXPECT_EQ(r.pen, clYellow);
    }
    const auto texts = run.texts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0].brush, clNone); // "x" was drawn before the tag
    EXPECT_EQ(texts[1].brush, clYellow);
    EXPECT_EQ(texts[2].brush, clYellow);
    EXPECT_EQ(texts[3].brush, clNone); // after </P> the saved background is back
    EXPECT_EQ(texts[3].rect.top(), 30);
}

// The colour is ignored, but the lines still count: two of 15 make 30, and the closing tag adds no
// third.
TEST(ParagraphBackground, NothingIsPaintedWhenMeasuring)
{
    auto run = sizeOf(QStringLiteral("<p bgcolor=\"clyellow\">ab<br>cd</p>"));
    EXPECT_TRUE(run->canvas.ops.isEmpty());
    EXPECT_EQ(run->out.ExtentY, 30);
}

// Unlike a solid colour, the gradient is painted only at the tag. A band is 128 / 64 + 1 = 3 wide
// and 15 + 2 = 17 high. The text background stays clNone, since one solid colour behind the
// letters would cover the gradient.
TEST(ParagraphBackground, GradientFillsTheFirstLineBandAndLeavesTheTextTransparent)
{
    MarkupRun run(QStringLiteral("<p bgcolor=\"clwhite\" bgcolorto=\"clblack\">ab<br>cd</p>"),
                  rectLTRB(0, 0, 128, 200));
    run.go();
    const auto rects = run.canvas.opsOfKind(QStringLiteral("rect"));
    ASSERT_EQ(rects.size(), 64);                     // no band fill on the following lines
    EXPECT_EQ(rects[0].rect, rectLTRB(0, 0, 3, 17)); // down to the text bottom + 2
    EXPECT_EQ(rects[0].brush, clWhite);
    for (const auto &t : run.texts())
        EXPECT_EQ(t.brush, clNone);
}

// Each band is 640 / 64 = 10 wide plus one pixel of overlap. Band 0 covers 3 to 14 and band 1
// starts at 13; the last starts at 633 and is cut from 644 to 643, the right edge of the area.
TEST(FillGradient, EqualColoursFillInOneColourWithOverlappingBands)
{
    FakeCanvas canvas;
    const QRect area = rectLTRB(3, 4, 3 + 640, 24);
    FillGradient(canvas, clTeal, clTeal, true, area, 64, clNone);
    const auto rects = canvas.opsOfKind(QStringLiteral("rect"));
    ASSERT_EQ(rects.size(), 64);
    // The right edge of the band before; it begins at the left edge of the area, so the first band
    // is held to the same rule as the others.
    int covered = area.left();
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rects[i].brush, clTeal);
        EXPECT_EQ(rects[i].pen, clTeal);
        EXPECT_EQ(rects[i].rect.top(), 4);
        EXPECT_EQ(rectBottom(rects[i].rect), 24);
        EXPECT_EQ(rects[i].rect.left(), 3 + 10 * i);
        EXPECT_LE(rects[i].rect.left(), covered); // no gap to the band before
        covered = rectRight(rects[i].rect);
        EXPECT_EQ(covered, std::min(3 + 10 * i + 11, rectRight(area)));
    }
    EXPECT_EQ(covered, rectRight(area));
    EXPECT_EQ(canvas.brushColor(), clTeal); // left with the last band's colour
}

// Bands 1 and 5 tell this rounding from rounding to even: red is 0.5 and 2.5 there and must give 1
// and 3, not 0 and 2. Band 16 shows that the change is rounded before it is added: 10 - 3 = 7,
// while rounding the sum 7.5 would give 8.
TEST(FillGradient, ColoursAndOffsetsRoundHalvesAwayFromZero)
{
    FakeCanvas canvas;
    // Red 0 -> 32 in 64 steps: half a unit per step. Width 100: 1.5625 pixels per band.
    FillGradient(canvas, rgbColor(0, 200, 10), rgbColor(32, 200, 0), true, rectLTRB(0, 0, 100, 5), 64, clNone);
    const auto rects = canvas.opsOfKind(QStringLiteral("rect"));
    ASSERT_EQ(rects.size(), 64);
    struct Expect {
        int i, red, blue, left;
    };
    // blue: 10 - i * 10/64 (-0.15625 per step); round(-0.78125) = -1, round(-2.5 at i 16) = -3.
    const Expect expected[] = {{0, 0, 10, 0}, {1, 1, 10, 2},  {2, 1, 10, 3},  {3, 2, 10, 5},
                               {5, 3, 9, 8},  {16, 8, 7, 25}, {63, 32, 0, 98}};
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.i);
        EXPECT_EQ(rects[e.i].brush, rgbColor(e.red, 200, e.blue));
        EXPECT_EQ(rects[e.i].rect.left(), e.left);
        // Starts are 1.5625 apart before rounding, so neighbours differ by 1 or 2 pixels and a
        // width of 2 leaves no gap. Band 2 covers 3 to 5, and band 3 starts at 5.
        EXPECT_EQ(rectRight(rects[e.i].rect), std::min(e.left + 2, 100)); // trunc(1.5625) + 1
    }
}

// The colours are resolved before the bands are computed, since a system colour is an index
// without red, green and blue parts of its own. The frame comes as operation 65 with an empty
// brush; drawn earlier it would be covered by bands, and with a filled brush it would cover them.
TEST(FillGradient, SystemColoursResolveAndAFrameIsDrawnLast)
{
    FakeCanvas canvas;
    const QRect area = rectLTRB(0, 0, 10, 64);
    FillGradient(canvas, clBtnFace, clBtnFace, false, area, 64, clRed);
    const auto rects = canvas.opsOfKind(QStringLiteral("rect"));
    ASSERT_EQ(rects.size(), 65);
    EXPECT_EQ(rects[0].brush, canvas.resolveColor(clBtnFace));
    EXPECT_FALSE(isSystemColor(rects[0].brush));
    // Vertical bands of 64 / 64 = 1 pixel plus the overlap, so band 5 covers rows 5 and 6.
    EXPECT_EQ(rects[5].rect, rectLTRB(0, 5, 10, 7));
    EXPECT_EQ(rects[64].rect, area);
    EXPECT_EQ(rects[64].pen, clRed);
    EXPECT_EQ(rects[64].brush, clNone);
}

// A count of 0 would leave nothing to divide the area by. Treated as 1, it gives a single band in
// the start colour, whose extra pixel is cut at the right edge, 30.
TEST(FillGradient, ZeroStepsCountAsOne)
{
    FakeCanvas canvas;
    FillGradient(canvas, clRed, clBlue, true, rectLTRB(0, 0, 30, 10), 0, clNone);
    const auto rects = canvas.opsOfKind(QStringLiteral("rect"));
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0].rect, rectLTRB(0, 0, 30, 10));
    EXPECT_EQ(rects[0].brush, clRed);
}

// The picture's drawn width decides its position, so the scale has to be applied before the left
// edge is computed. A list image of 10 scaled by 2 starts at 100 - 20 = 80; placed by its plain
// width it would start at 90 and reach past the edge.
TEST(BodyBackground, TopRightIconEndsAtTheRightEdge)
{
    // Shell icons are 16 (small) or 32 (large) wide, list images 10; drawn scaled by 2 they are twice as wide.
    struct Case {
        const char *source;
        bool withList;
        bool scaled;
        int x;
    };
    const Case cases[] = {
        {"SSYS:3", false, false, 100 - 16}, {"lsys:3", false, false, 100 - 32},
        {"LSYS:3", true, false, 100 - 32}, // the list's size does not matter for a shell icon
        {"SSYS:3", false, true, 100 - 32},  {"IDX:0", true, false, 100 - 10},
        {"IDX:0", true, true, 100 - 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " list " << c.withList << " scaled " << c.scaled);
        FakeShellIcons shell;
        FakeIconList list(1, 10, 10);
        MarkupRun run(QStringLiteral("<body bgtopright=\"%1\">").arg(QLatin1String(c.source)), rectLTRB(5, 7, 100, 50));
        run.in.ShellIcons = &shell;
        run.in.IconList = c.withList ? &list : nullptr;
        // The scale of 2 is set in every case, and only this flag turns it on; the unscaled cases
        // therefore also check that ImageScale alone changes nothing.
        run.in.ScaleImages = c.scaled;
        run.in.ImageScale = 2.0;
        run.go();
        // Stays -1 if nothing is drawn, which matches no expected position. Shell icons are found
        // through the recorded calls, where those that only ask for the size are passed over; list
        // images are found through the canvas operations.
        int drawnAt = -1;
        for (const FakeShellIcons::Call &call : shell.calls)
            if (call.draw)
                drawnAt = call.x;
        for (const FakeCanvas::Op &op : run.canvas.ops)
            if (op.kind == QLatin1String("draw") || op.kind == QLatin1String("stretch"))
                drawnAt = op.rect.left();
        EXPECT_EQ(drawnAt, c.x);
    }
}
