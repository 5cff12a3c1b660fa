// The option sets read as QFlags do: members combine with |, sets test with & and testFlag, and
// the settings take what that gives.

#include "taskdialog/qortaskdialog.h"

#include <gtest/gtest.h>

using namespace Qor;

TEST(SetOperators, MembersCombineAndTestAsQFlags)
{
    const TDialogFlags flags = dfAllowCancel | dfCommandLinks | dfHyperlinks;
    // The single bits follow from the checks below: clearing dfAllowCancel leaves 0x0003, so it is
    // 0x0800; toggling dfHyperlinks off leaves 0x0802, so that one is 0x0001 and dfCommandLinks is
    // 0x0002.
    EXPECT_EQ(flags.bits(), 0x0803);
    EXPECT_TRUE(flags.testFlag(dfCommandLinks));
    EXPECT_FALSE(flags.testFlag(dfProgressBar));
    EXPECT_TRUE(bool(flags & dfAllowCancel));
    EXPECT_FALSE(bool(flags & dfProgressBar));
    EXPECT_TRUE(!(flags & dfProgressBar));
    EXPECT_EQ((flags & ~dfAllowCancel).bits(), 0x0003);
    EXPECT_EQ((flags ^ dfHyperlinks).bits(), 0x0802);
    EXPECT_TRUE(flags.testFlags(dfAllowCancel | dfHyperlinks));
    EXPECT_FALSE(flags.testFlags(dfAllowCancel | dfProgressBar));
    EXPECT_TRUE(flags.testAnyFlags(dfAllowCancel | dfProgressBar));
    EXPECT_FALSE(flags.testAnyFlags(dfCanMinimize | dfProgressBar));
    // An empty argument matches only an empty set, as with QFlags; asking a filled set for no
    // flags gives false, not a vacuous true.
    EXPECT_TRUE(TDialogFlags().testFlags(TDialogFlags()));
    EXPECT_FALSE(flags.testFlags(TDialogFlags()));

    TDialogFlags edited = dfProgressBar;
    edited |= dfCallbackTimer;
    // setFlag returns the set itself, so calls chain: one bit is cleared, the next is added, and
    // dfCallbackTimer from the line above stays.
    edited.setFlag(dfProgressBar, false).setFlag(dfCanMinimize);
    EXPECT_EQ(edited, (TDialogFlags{dfCallbackTimer, dfCanMinimize}));
    edited &= TDialogFlags(dfCanMinimize);
    EXPECT_EQ(edited, TDialogFlags(dfCanMinimize));
    edited ^= dfCanMinimize;
    EXPECT_TRUE(!edited);

    const TCommonButtons buttons = cbOK | cbCancel;
    EXPECT_EQ(buttons.bits(), 0x09);
    EXPECT_TRUE(buttons.testFlag(cbCancel));
    EXPECT_EQ((buttons | cbClose).bits(), 0x29);
    EXPECT_EQ((buttons & ~cbOK), TCommonButtons(cbCancel));
}

TEST(SetOperators, TheSettingsTakeCombinedSets)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons(cbYes | cbNo);
    d.SetDialogFlags(dfAllowCancel | dfCommandLinks);
    // The setter replaces the whole set, so dropping one flag means reading the current set,
    // masking it and writing it back: 0x0802 becomes 0x0800.
    d.SetDialogFlags(d.DialogFlags() & ~dfCommandLinks);
    EXPECT_EQ(d.CommonButtons(), (TCommonButtons{cbYes, cbNo}));
    EXPECT_EQ(d.DialogFlags(), TDialogFlags(dfAllowCancel));
    // A single member is a set.
    d.SetCommonButtons(cbClose);
    EXPECT_EQ(d.CommonButtons().bits(), 0x20);
    // And a property reads it by name.
    EXPECT_EQ(d.property("CommonButtons").toString(), "cbClose");
    EXPECT_EQ(d.property("DialogFlags").toString(), "dfAllowCancel");
}
