// The form's construction parts on their own: dialog units, the default and Escape buttons among
// the common buttons, and the client width rule of construction and of the live update.

#include "taskdialog/form/clientwidthrule.h"
#include "taskdialog/form/commonbuttonroles.h"
#include "taskdialog/form/dialogunits.h"
#include "tests/support/fakecanvas.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qor;

// The expected columns fit margins of 2 widths and 1 height, spacings of 10/4 of the width and
// 10/8 of the height, a button height of 14/8 of the height and a gap of one width. For 7 x 15,
// 17.5 becomes 18, 18.75 becomes 19 and 26.25 becomes 26.
TEST(DialogUnits, FollowTheAverageCharacterRoundingHalvesUp)
{
    struct Case {
        int charWidth, charHeight;
        int marginX, marginY, spacingX, spacingY, buttonHeight, buttonGap;
    };
    const Case cases[] = {
        {7, 15, 14, 15, 18, 19, 26, 7}, // the fixed-metrics canvas of the layout tests
        {6, 13, 12, 13, 15, 16, 23, 6},
        {5, 11, 10, 11, 13, 14, 19, 5},
        {9, 20, 18, 20, 23, 25, 35, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.charWidth << " x " << c.charHeight);
        const TDialogUnits u = TDialogUnits::FromCharSize(c.charWidth, c.charHeight);
        EXPECT_EQ(u.marginX, c.marginX);
        EXPECT_EQ(u.marginY, c.marginY);
        EXPECT_EQ(u.spacingX, c.spacingX);
        EXPECT_EQ(u.spacingY, c.spacingY);
        EXPECT_EQ(u.buttonHeight, c.buttonHeight);
        EXPECT_EQ(u.buttonGap, c.buttonGap);
        // The line height is the character height itself, so the table has no column for it.
        EXPECT_EQ(u.lineHeight, c.charHeight);
    }
}

// The literal 7 and 15 pin the canvas's metrics, on which the first row of the table above relies;
// the comparisons with FromCharSize then tie Of to the same formulas.
TEST(DialogUnits, OfACanvasAreThoseOfItsAverageCharacter)
{
    FakeCanvas canvas;
    int w = 0, h = 0;
    TDialogUnits::AverageCharSize(&canvas, w, h);
    const TDialogUnits u = TDialogUnits::Of(&canvas);
    EXPECT_EQ(u.charWidth, 7);
    EXPECT_EQ(u.lineHeight, 15);
    EXPECT_EQ(u.marginX, TDialogUnits::FromCharSize(w, h).marginX);
    EXPECT_EQ(u.buttonHeight, TDialogUnits::FromCharSize(w, h).buttonHeight);
}

// Enter: each setting takes the first present button it prefers. Escape: Cancel, No, Close, then
// OK, whatever the setting.
TEST(CommonButtonRoles, EachSettingTakesTheFirstPresentButtonItPrefers)
{
    using Button = std::optional<TCommonButton>;
    // An empty optional means that no present button takes the role, and it compares unequal to
    // every real button.
    constexpr Button none = std::nullopt;
    struct Case {
        int setting;
        TCommonButtons present;
        Button defaultButton, escapeButton;
    };
    // A setting does not fall back on another's preferences: 2 with only OK gives no default, and
    // 42 takes OK but not a lone Yes, which 0 would take. Yes and Retry never answer Escape, so a
    // dialog with only these has no Escape button.
    const Case cases[] = {
        {0, {cbOK, cbCancel}, cbOK, cbCancel},
        {0, {cbYes, cbNo}, cbYes, cbNo},
        {0, {cbRetry, cbCancel}, cbRetry, cbCancel},
        {0, {cbRetry, cbOK}, cbOK, cbOK},
        {0, {cbClose}, none, cbClose},
        {-1, {cbOK, cbCancel}, none, cbCancel},
        {-1, {cbCancel}, none, cbCancel},
        {1, {cbYes, cbNo}, cbYes, cbNo},
        {2, {cbOK, cbNo}, cbNo, cbNo},
        {2, {cbOK}, none, cbOK},
        {6, {cbOK, cbYes}, cbYes, cbOK},
        {7, {cbYes, cbOK}, cbOK, cbOK},
        {42, {cbOK, cbCancel}, cbOK, cbCancel},
        {42, {cbYes}, none, none},
        {6, {cbYes, cbRetry}, cbYes, none},
        {1, {cbOK, cbRetry, cbClose}, cbOK, cbClose},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", buttons " << int(c.present.bits()));
        const TCommonButtonRoles roles = TCommonButtonRoles::Choose(c.setting, c.present);
        EXPECT_EQ(roles.defaultButton, c.defaultButton);
        EXPECT_EQ(roles.escapeButton, c.escapeButton);
    }
}

TEST(ClientWidthRule, TheWidestRowBetweenTheMinimumAndTheScreen)
{
    struct Case {
        const char *name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*set)(TClientWidthRule &);
        int width;
    };
    // Margins 10, at least 300, at most 900; the instruction alone needs 320.
    const Case cases[] = {
        {"instruction", [](TClientWidthRule &) {}, 320},
        {"verification in the row",
         [](TClientWidthRule &r) {
             // The two widths share one row, so they add up: 200 + 150 + 2 * 10 = 370.
             r.commonButtons = 200;
             r.verificationInRow = 150;
         },
         370},
        {"expanded text", [](TClientWidthRule &r) { r.expandedText = 500; }, 520},
        {"command links", [](TClientWidthRule &r) { r.commandLinks = 600; }, 600},
        {"radio buttons", [](TClientWidthRule &r) { r.radioButtons = 450; }, 450},
        {"row",
         [](TClientWidthRule &r) {
             // Again one row: 350 + 60 + 2 * 10 = 430. Command links and radio buttons above come
             // out at their own width, with no margins added.
             r.customButtons = 350;
             r.expandControl = 60;
         },
         430},
        {"footer beyond the screen", [](TClientWidthRule &r) { r.footer = 2000; }, 900},
        {"below the minimum", [](TClientWidthRule &r) { r.instruction = 10; }, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rule for each case keeps one case's widths out of the next.
        TClientWidthRule rule;
        rule.marginX = 10;
        rule.minWidth = 300;
        rule.maxWidth = 900;
        rule.instruction = 300;
        // Runs after the shared values so that a case can replace them: the last one lowers the
        // instruction to 10, and 10 + 20 is raised to 300. Set earlier, it would be overwritten
        // and give 320.
        c.set(rule);
        EXPECT_EQ(rule.Width(), c.width);
    }
}
