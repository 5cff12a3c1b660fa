/*
 * Checks a multiply-then-divide helper against a table of ties, signs and failures.
 */
#include "taskdialog/platform/muldiv.h"

#include <gtest/gtest.h>

using namespace Qor;

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    // 10 * 7 / 4 is 17.5 and gives 18; a zero divisor or an overflowing result gives -1.
    const Case cases[] = {
        {8, 7, 4, 14},  {8, 15, 8, 15}, {10, 7, 4, 18}, {10, 15, 8, 19},        {14, 15, 8, 26},
        {4, 7, 4, 7},   {1, 1, 2, 1},   {-1, 1, 2, -1}, {3, 1, 2, 2},           {-3, 1, 2, -2},
        {1, 1, -2, -1}, {5, 1, 3, 2},   {7, 1, 0, -1},  {0x7FFFFFFF, 4, 2, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}
