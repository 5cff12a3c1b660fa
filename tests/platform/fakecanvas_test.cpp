/*
 * Pins down the made-up text metrics and the drawing record of a canvas that needs no real fonts.
 * Every character has the same width, so expected rectangles can be worked out by hand. With
 * dtCalcRect a call only resizes the rectangle passed in; without it the call is recorded in ops
 * together with the current colours.
 */
#include "tests/support/fakecanvas.h"

#include <gtest/gtest.h>

using namespace Qor;

TEST(FakeCanvas, FixedMetricsPerFontSize)
{
    FakeCanvas canvas;
    EXPECT_EQ(canvas.textExtent(QStringLiteral("ABCD")), QSize(28, 15));
    CanvasFont big = canvas.font();
    big.size = 11;
    big.style = fsBold;
    canvas.setFont(big);
    EXPECT_EQ(canvas.textExtent(QStringLiteral("ab")), QSize(22, 21));
    EXPECT_EQ(canvas.fontHeight(), 21);
}

TEST(FakeCanvas, CalcRectWrapsAtBlanksAndHonoursPrefixAndTabs)
{
    FakeCanvas canvas;
    QRect r(0, 0, 70, 0);
    canvas.drawText(QStringLiteral("aaa bbb ccc"), r, dtCalcRect | dtWordBreak);
    // At 7 per character the whole text needs 77, over the 70 allowed; the 7 characters of "aaa
    // bbb" take 49, and two lines of 15 make 30.
    EXPECT_EQ(r, rectLTRB(0, 0, 49, 30)); // "aaa bbb" fits in 70, "ccc" wraps

    QRect single(0, 0, 1000, 100);
    canvas.drawText(QStringLiteral("&Yes"), single, dtCalcRect | dtSingleLine);
    EXPECT_EQ(single.width(), 21);
    // The measuring call overwrote the rectangle, so it is set up afresh.
    single = QRect(0, 0, 1000, 100);
    canvas.drawText(QStringLiteral("&Yes"), single, dtCalcRect | dtSingleLine | dtNoPrefix);
    EXPECT_EQ(single.width(), 28);
    single = QRect(0, 0, 1000, 100);
    canvas.drawText(QStringLiteral("a\tb"), single, dtCalcRect | dtSingleLine | dtExpandTabs);
    EXPECT_EQ(single.width(), 8 * 7 + 7);

    QRect hard(0, 0, 1000, 0);
    canvas.drawText(QStringLiteral("one\r\ntwo\nthree"), hard, dtCalcRect | dtWordBreak);
    EXPECT_EQ(hard.height(), 45);
    EXPECT_EQ(hard.width(), 35);
}

TEST(FakeCanvas, RecordsDrawingWithStateAndAlignment)
{
    FakeCanvas canvas;
    canvas.setBrushColor(clNone);
    QRect r(10, 0, 100, 40);
    canvas.drawText(QStringLiteral("ab"), r, dtSingleLine | dtVCenter | dtRight);
    ASSERT_EQ(canvas.ops.size(), 1);
    // Two characters are 14 wide, so the left edge is 110 - 14 = 96; the top is (40 - 15) / 2,
    // rounded down to 12.
    EXPECT_EQ(canvas.ops[0].rect, QRect(96, 12, 14, 15));
    EXPECT_EQ(canvas.ops[0].brush, clNone);

    canvas.setPenColor(clRed);
    canvas.moveTo(1, 2);
    canvas.lineTo(5, 2);
    EXPECT_EQ(canvas.opsOfKind(QStringLiteral("line")).at(0).pen, clRed);
    EXPECT_EQ(canvas.penPos(), QPoint(5, 2));
    EXPECT_EQ(canvas.resolveColor(clBtnFace), rgbColor(240, 240, 240));
}
