/*
 * Checks that Qt's meta-object system knows the component's enumerations by their own identifiers.
 * The first test walks a hand-written table and compares each QMetaEnum with it, key by key; the
 * second reads and writes enum properties of a TQorInputTaskDialog as strings, which relies on the
 * same registration. Renaming, reordering, adding or removing a value of a listed enumeration
 * fails here until the table follows.
 */
#include "taskdialog/qortaskdialog.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

using namespace Qor;

namespace {

// Pairs the registered enumeration with the identifiers expected of it; the position of a key in
// the list is also its expected value.
struct EnumCase {
    QMetaEnum meta;
    const char *name;
    std::vector<const char *> keys; // in ordinal order from 0
};

// Every enumeration of the component, with the identifiers of its values.
std::vector<EnumCase> componentEnumerations()
{
    // QMetaEnum::fromType compiles only for registered enumerations, so a lost registration stops
    // the build, not the test run.
    return {
        {QMetaEnum::fromType<TTaskDialogIcon>(),
         "TTaskDialogIcon",
         {"tiBlank", "tiWarning", "tiQuestion", "tiError", "tiInformation", "tiNotUsed", "tiShield"}},
        {QMetaEnum::fromType<TTaskDialogFooterIcon>(),
         "TTaskDialogFooterIcon",
         {"tfiBlank", "tfiWarning", "tfiQuestion", "tfiError", "tfiInformation", "tfiShield"}},
        {QMetaEnum::fromType<TTaskDialogPosition>(), "TTaskDialogPosition", {"dpScreenCenter", "dpOwnerFormCenter"}},
        {QMetaEnum::fromType<TCommonButton>(),
         "TCommonButton",
         {"cbOK", "cbYes", "cbNo", "cbCancel", "cbRetry", "cbClose"}},
        {QMetaEnum::fromType<TInputType>(),
         "TInputType",
         {"itEdit", "itMemo", "itComboEdit", "itComboList", "itDate", "itCustom", "itNone"}},
        {QMetaEnum::fromType<TTaskProgressState>(), "TTaskProgressState", {"tpsNormal", "tpsError", "tpsPaused"}},
        {QMetaEnum::fromType<TDialogFlag>(),
         "TDialogFlag",
         {"dfHyperlinks", "dfCommandLinks", "dfCommandLinksNoIcon", "dfExpandedByDefault", "dfExpandFooterArea",
          "dfCanMinimize", "dfVerificationChecked", "dfProgressBar", "dfMarqueeProgressBar", "dfCallbackTimer",
          "dfNoDefaultRadioButton", "dfAllowCancel"}},
        {QMetaEnum::fromType<TTaskDialogElement>(),
         "TTaskDialogElement",
         {"teContent", "teExpandedInformation", "teFooter", "teMainInstruction"}},
    };
}

} // namespace

TEST(ComponentEnums, MetaObjectKnowsEveryValueByName)
{
    for (const EnumCase &c : componentEnumerations()) {
        SCOPED_TRACE(c.name);
        // Fatal, because an invalid QMetaEnum has no keys to compare; it leaves the whole test, so
        // later table entries go unchecked.
        ASSERT_TRUE(c.meta.isValid());
        EXPECT_STREQ(c.meta.name(), c.name);
        EXPECT_STREQ(c.meta.scope(), "Qor");
        EXPECT_FALSE(c.meta.isFlag());
        // The counts must agree before the loop indexes both lists with the same ordinal. A value
        // added to the enumeration but not to the table stops here.
        ASSERT_EQ(c.meta.keyCount(), int(c.keys.size()));
        for (int ordinal = 0; ordinal < int(c.keys.size()); ++ordinal) {
            EXPECT_STREQ(c.meta.key(ordinal), c.keys[ordinal]);
            // Values must run from 0 without gaps: tiShield, seventh in its list, has to be 6.
            EXPECT_EQ(c.meta.value(ordinal), ordinal);
            // valueToKey gives the first key with that value, so two identifiers sharing one value
            // would fail here.
            EXPECT_STREQ(c.meta.valueToKey(ordinal), c.keys[ordinal]);
        }
    }
}

TEST(ComponentEnums, EnumPropertiesReadAndWriteByName)
{
    struct PropertyCase {
        const char *property;
        const char *initial; // what a new input dialog holds
        const char *other;
    };
    const PropertyCase cases[] = {
        {"InputType", "itEdit", "itComboList"},
        {"Icon", "tiBlank", "tiShield"},
        {"FooterIcon", "tfiBlank", "tfiInformation"},
        {"DialogPosition", "dpScreenCenter", "dpOwnerFormCenter"},
    };
    for (const PropertyCase &c : cases) {
        SCOPED_TRACE(c.property);
        // A new dialog for each row, so that the initial value is the default and not left over
        // from the row before.
        TQorInputTaskDialog dialog;
        const QMetaObject &meta = TQorInputTaskDialog::staticMetaObject;
        EXPECT_TRUE(meta.property(meta.indexOfProperty(c.property)).isEnumType());
        EXPECT_EQ(dialog.property(c.property).toString(), QString::fromLatin1(c.initial));
        // The string is converted to the enum value by key name; setProperty returns false if no
        // key matches.
        ASSERT_TRUE(dialog.setProperty(c.property, QString::fromLatin1(c.other)));
        EXPECT_EQ(dialog.property(c.property).toString(), QString::fromLatin1(c.other));
    }

    // The typed accessors and the named property must work on the same value: one is written and
    // the other read, in both directions.
    TQorInputTaskDialog dialog;
    dialog.SetInputType(itDate);
    EXPECT_EQ(dialog.property("InputType").toString(), "itDate");
    ASSERT_TRUE(dialog.setProperty("InputType", QStringLiteral("itMemo")));
    EXPECT_EQ(dialog.InputType(), itMemo);
}
