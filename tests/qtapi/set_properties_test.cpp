// The option sets through the meta-object: a set reads as its members' names and is written from
// them, as a "|"-joined text or a list of names; a name that is not a member is refused.

#include "taskdialog/qortaskdialog.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// The members are set in another order than they are read: cbCancel before cbOK still gives
// "cbOK|cbCancel", so the text does not depend on how the set was built.
TEST(SetProperties, SetsReadAsTheirMembersNamesInMemberOrder)
{
    TQorInputTaskDialog d;
    EXPECT_EQ(d.property("CommonButtons").toString(), "");
    d.SetCommonButtons({cbCancel, cbOK});
    EXPECT_EQ(d.property("CommonButtons").toString(), "cbOK|cbCancel");
    EXPECT_EQ(d.property("CommonButtons").toStringList(), (QStringList{"cbOK", "cbCancel"}));
    d.SetDialogFlags({dfAllowCancel, dfHyperlinks, dfMarqueeProgressBar});
    EXPECT_EQ(d.property("DialogFlags").toString(), "dfHyperlinks|dfMarqueeProgressBar|dfAllowCancel");
}

TEST(SetProperties, SetsAreWrittenFromNames)
{
    // One write through the meta-object: the value passed to setProperty and the set the property
    // must hold afterwards.
    struct Case {
        const char *property;
        QVariant written;
        QVariant expected;
    };
    // Besides plain texts and lists, the cases cover blanks around the names, which are ignored,
    // and an empty text, which clears the set.
    const Case cases[] = {
        {"CommonButtons", "cbYes|cbNo", QVariant::fromValue(TCommonButtons{cbYes, cbNo})},
        {"CommonButtons", " cbRetry | cbClose ", QVariant::fromValue(TCommonButtons{cbRetry, cbClose})},
        {"CommonButtons", QStringList{"cbCancel"}, QVariant::fromValue(TCommonButtons{cbCancel})},
        {"CommonButtons", "", QVariant::fromValue(TCommonButtons{})},
        {"DialogFlags", "dfCanMinimize|dfProgressBar", QVariant::fromValue(TDialogFlags{dfCanMinimize, dfProgressBar})},
        {"DialogFlags", QStringList{"dfAllowCancel", "dfNoDefaultRadioButton"},
         QVariant::fromValue(TDialogFlags{dfAllowCancel, dfNoDefaultRadioButton})},
    };
    for (const Case &c : cases) {
        // Both forms are joined because a list of several names does not convert to a single
        // string and would leave the trace blank.
        SCOPED_TRACE(c.written.toString().toStdString() + " " + c.written.toStringList().join(',').toStdString());
        TQorInputTaskDialog d;
        // The starting sets differ from every expected one, so a write that did nothing, or added
        // to the old set, would fail.
        d.SetCommonButtons({cbOK});
        d.SetDialogFlags({dfHyperlinks});
        // setProperty also returns false for a name that is not a declared property, so a misspelt
        // property in the table shows up here.
        ASSERT_TRUE(d.setProperty(c.property, c.written));
        EXPECT_EQ(d.property(c.property), c.expected);
    }
}

TEST(SetProperties, ANameThatIsNotAMemberIsRefused)
{
    // A valid name next to an unknown one, a member of the other set, and a member without its
    // prefix.
    const QVariant refused[] = {QVariant("cbOK|cbMaybe"), QVariant(QStringList{"cbOK", "dfHyperlinks"}),
                                QVariant("OK")};
    for (const QVariant &value : refused) {
        TQorInputTaskDialog d;
        d.SetCommonButtons({cbNo});
        EXPECT_FALSE(d.setProperty("CommonButtons", value));
        // The old set must be kept whole: taking over just the valid cbOK from the first value
        // would show here.
        EXPECT_EQ(d.CommonButtons(), (TCommonButtons{cbNo}));
    }
}

// Every member on its own goes to its identifier and back.
template <typename E, typename Set>
void expectEveryMemberRoundTrips(const QStringList &Identifiers)
{
    for (int i = 0; i < Identifiers.size(); ++i) {
        SCOPED_TRACE(Identifiers[i].toStdString());
        // The position in the list is taken as the enum value, so the names must stand in
        // declaration order from 0: index 3 of the buttons has to be cbCancel.
        const Set one{E(i)};
        EXPECT_EQ(QVariant::fromValue(one).toString(), Identifiers[i]);
        QVariant back(Identifiers[i]);
        // Converts the variant in place from the text to the set; the value may be read only if
        // that worked.
        ASSERT_TRUE(back.convert(QMetaType::fromType<Set>()));
        EXPECT_EQ(back.value<Set>(), one);
    }
}

TEST(SetProperties, EveryMemberRoundTrips)
{
    // A member added to the enum needs its name at the same position here, or the names after it
    // no longer match.
    expectEveryMemberRoundTrips<TCommonButton, TCommonButtons>(
        {"cbOK", "cbYes", "cbNo", "cbCancel", "cbRetry", "cbClose"});
    expectEveryMemberRoundTrips<TDialogFlag, TDialogFlags>(
        {"dfHyperlinks", "dfCommandLinks", "dfCommandLinksNoIcon", "dfExpandedByDefault", "dfExpandFooterArea",
         "dfCanMinimize", "dfVerificationChecked", "dfProgressBar", "dfMarqueeProgressBar", "dfCallbackTimer",
         "dfNoDefaultRadioButton", "dfAllowCancel"});
}

} // namespace
