/*
 * Pins down the dialog component as an object, without showing a dialog: its default values,
 * enumeration numbers, set bits, ownership rules, constant tables and Qt properties. A shared
 * helper checks the defaults that the base class and the input dialog have in common, and the two
 * tests that call it add the input type, where the classes differ. The property test reads the
 * meta-object, so the names, order and declared defaults of the properties are part of what is
 * fixed here. A recording subclass catches the texts that the setters pass on to a native dialog.
 */
#include "taskdialog/qortaskdialog.h"

#include <QHash>
#include <QMetaProperty>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// A template, so the same list of expectations runs against the base class and the input dialog.
// It takes the dialog by const reference and therefore also requires that the getters used here
// can be called on a const object.
template <typename Dialog>
void expectCommonDefaults(const Dialog &d)
{
    EXPECT_TRUE(d.Title().isEmpty());
    EXPECT_TRUE(d.Content().isEmpty());
    EXPECT_TRUE(d.Footer().isEmpty());
    EXPECT_TRUE(d.Instruction().isEmpty());
    EXPECT_TRUE(d.CommonButtons().empty());
    EXPECT_TRUE(d.ExpandedText().isEmpty());
    EXPECT_TRUE(d.CollapsControlText().isEmpty());
    EXPECT_TRUE(d.ExpandControlText().isEmpty());
    EXPECT_EQ(d.ChosenRadioId(), 0);
    EXPECT_FALSE(d.VerificationState());
    EXPECT_TRUE(d.VerificationText().isEmpty());
    EXPECT_TRUE(d.CustomButtons().isEmpty());
    EXPECT_TRUE(d.CustomIcon().isNull());
    EXPECT_TRUE(d.DialogFlags().empty());
    EXPECT_TRUE(d.RadioCaptions().isEmpty());
    EXPECT_EQ(d.DialogWindowHandle(), TWindowHandle(0));
    // The handlers are tested as conditions: false means that no handler is assigned.
    EXPECT_FALSE(d.OnDialogCreated);
    EXPECT_FALSE(d.OnDialogTick);
    EXPECT_EQ(d.ProgressRangeMin(), 0);
    EXPECT_EQ(d.ProgressRangeMax(), 100);
    EXPECT_FALSE(d.OnDialogLinkClick);
    EXPECT_FALSE(d.OnDialogButtonClick);
    EXPECT_FALSE(d.OnDialogRadioSelect);
    EXPECT_FALSE(d.OnDialogVerifyClick);
    EXPECT_FALSE(d.OnDialogProgressQuery);
    EXPECT_FALSE(d.OnDialogClose);
    EXPECT_FALSE(d.OnDialogInputGetText);
    EXPECT_FALSE(d.OnDialogInputSetText);
    EXPECT_EQ(d.Icon(), tiBlank);
    EXPECT_EQ(d.FooterIcon(), tfiBlank);
    EXPECT_EQ(d.DefaultButton(), 0);
    EXPECT_EQ(d.InitialRadioId(), 200);
    EXPECT_EQ(d.EmulatedForm(), nullptr);
    EXPECT_EQ(d.DialogPosition(), dpScreenCenter);
    EXPECT_TRUE(d.ApplicationIsParent());
    EXPECT_EQ(d.ParentWindowHandle(), TWindowHandle(0));
    EXPECT_EQ(d.MinDialogWidth(), 350);
    EXPECT_FALSE(d.ForceEmulation());
    EXPECT_TRUE(d.InputText().isEmpty());
    EXPECT_TRUE(d.InputItems().isEmpty());
    EXPECT_EQ(d.InputControl(), nullptr);
}

} // namespace

TEST(ComponentModel, CustomDialogDefaults)
{
    TCustomQorTaskDialog d;
    expectCommonDefaults(d);
    EXPECT_EQ(d.InputType(), itNone);
}

TEST(ComponentModel, InputDialogDefaultsDifferOnlyInInputType)
{
    QObject owner;
    // Created on the heap because the owner deletes its children when it goes out of scope.
    auto *d = new TQorInputTaskDialog(&owner);
    expectCommonDefaults(*d);
    EXPECT_EQ(d->InputType(), itEdit);
    EXPECT_EQ(d->parent(), &owner);
}

// The numbers matter because enumerators serve as bit positions in the sets and as indexes into
// the button tables. Inserting or reordering an enumerator would shift both without a compile
// error.
TEST(ComponentModel, EnumerationOrdinals)
{
    EXPECT_EQ(int(tiShield), 6);
    EXPECT_EQ(int(tiNotUsed), 5);
    EXPECT_EQ(int(tfiShield), 5);
    EXPECT_EQ(int(dpOwnerFormCenter), 1);
    EXPECT_EQ(int(cbCancel), 3);
    EXPECT_EQ(int(cbClose), 5);
    EXPECT_EQ(int(itCustom), 5);
    EXPECT_EQ(int(itNone), 6);
    EXPECT_EQ(int(tpsPaused), 2);
    EXPECT_EQ(int(dfAllowCancel), 11);
}

// An enumerator's ordinal is its bit position. cbOK is bit 0 and cbCancel is bit 3, so the two
// together give 0x01 + 0x08 = 0x09.
TEST(ComponentModel, SetBitLayout)
{
    // The sets must stay as small as their bits allow: six buttons fit in one byte, while
    // dfAllowCancel, at bit 11, needs a second one.
    static_assert(sizeof(TCommonButtons) == 1);
    static_assert(sizeof(TDialogFlags) == 2);
    struct Case {
        TCommonButtons buttons;
        unsigned bits;
    };
    const Case cases[] = {
        {{}, 0x00},
        {{cbOK}, 0x01},
        {{cbYes, cbNo}, 0x06},
        {{cbOK, cbCancel}, 0x09},
        {{cbRetry, cbClose}, 0x30},
        {{cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose}, 0x3F},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.buttons.bits(), c.bits);

    // Bits 0, 5 and 11 are set: 0x0001 + 0x0020 + 0x0800 = 0x0821.
    TDialogFlags flags{dfHyperlinks, dfCanMinimize, dfAllowCancel};
    EXPECT_EQ(flags.bits(), 0x0821);
    EXPECT_TRUE(flags.contains(dfCanMinimize));
    EXPECT_FALSE(flags.contains(dfProgressBar));
    // Both calls change the set itself and can be chained. Taking out bit 5 and adding bit 10
    // turns 0x0821 into 0x0C01.
    flags.exclude(dfCanMinimize).include(dfNoDefaultRadioButton);
    EXPECT_EQ(flags.bits(), 0x0C01);
    // Minus is set difference and leaves bits 10 and 11. The star below is intersection, where
    // only bit 0 is in both sets.
    EXPECT_EQ((flags - TDialogFlags{dfHyperlinks}).bits(), 0x0C00);
    EXPECT_EQ((flags * TDialogFlags{dfHyperlinks, dfProgressBar}).bits(), 0x0001);
    EXPECT_EQ(TDialogFlags::fromBits(0x0C01), flags);
}

// Each setter must take a snapshot. The test changes its own list or icon after the call and
// expects the dialog to hold the earlier value.
TEST(ComponentModel, OwnedObjectsAreCopiedNotShared)
{
    TQorInputTaskDialog d;
    QStringList buttons{"One", "Two"};
    d.SetCustomButtons(buttons);
    // One change to the length and one to an existing element, so that sharing would show up
    // either way.
    buttons.append("Three");
    buttons[0] = "Changed";
    EXPECT_EQ(d.CustomButtons(), (QStringList{"One", "Two"}));

    QStringList items{"a"};
    d.SetInputItems(items);
    items.clear();
    EXPECT_EQ(d.InputItems(), QStringList{"a"});

    QStringList radios{"r1"};
    d.SetRadioCaptions(radios);
    radios.append("r2");
    EXPECT_EQ(d.RadioCaptions(), QStringList{"r1"});

    QPixmap red(16, 16);
    red.fill(Qt::red);
    QIcon icon(red);
    d.SetCustomIcon(icon);
    QPixmap big(32, 32);
    big.fill(Qt::blue);
    // Adds a second size to the test's icon only. The dialog's icon must still offer just the 16
    // by 16 one.
    icon.addPixmap(big);
    EXPECT_FALSE(d.CustomIcon().isNull());
    EXPECT_EQ(d.CustomIcon().availableSizes().size(), 1);

    // The owned lists can be edited in place, like any owned object.
    d.CustomButtons().append("Three");
    EXPECT_EQ(d.CustomButtons().size(), 3);
}

// The dialog does not own its input control: it must not delete the control, and it must notice
// when the control is deleted elsewhere.
TEST(ComponentModel, InputControlIsBorrowed)
{
    // Has no parent, so the test itself must delete it, which the last part does on purpose.
    auto *control = new QWidget;
    QPointer<QWidget> alive(control);
    {
        TQorInputTaskDialog d;
        d.SetInputControl(control);
        EXPECT_EQ(d.InputControl(), control);
    }
    // The dialog that held the control has been destroyed by now, and the control must still be
    // alive.
    EXPECT_FALSE(alive.isNull());

    // A control that dies first is not left dangling.
    TQorInputTaskDialog d;
    d.SetInputControl(control);
    delete control;
    EXPECT_EQ(d.InputControl(), nullptr);
}

// The tables are parallel and indexed by the common-button enumerator, so a new button needs an
// entry at the same place in each of them. Index 5, cbClose, pairs the caption "&Close" with the
// name "Abort" and the result 3.
TEST(ComponentModel, UnitTables)
{
    const QStringList captions{"OK", "&Yes", "&No", "Cancel", "&Retry", "&Close"};
    const char *names[] = {"OK", "Yes", "No", "Cancel", "Retry", "Abort"};
    const int results[] = {1, 6, 7, 2, 4, 3};
    for (int i = 0; i < CommonButtonCount; ++i) {
        EXPECT_EQ(CommonButtonCaptions()[i], captions[i]) << i;
        EXPECT_STREQ(CommonButtonNames[i], names[i]) << i;
        EXPECT_EQ(CommonButtonResults[i], results[i]) << i;
    }
    EXPECT_EQ(CommonButtonResults[cbClose], 3);
    EXPECT_EQ(MainIconIds, (std::array<int, 7>{32516, 32515, 32514, 32513, 32516, 0, 32513}));
    EXPECT_EQ(FooterIconIds, (std::array<int, 6>{0, 32515, 32514, 32513, 32516, 32517}));
}

// Changing the order, name, storage or declared default of a property makes this test fail. The
// checks compare whole lists, so a property added to the class must be added here too.
TEST(ComponentModel, PublishedPropertiesInOrderWithStreamingDefaults)
{
    const QMetaObject &meta = TQorInputTaskDialog::staticMetaObject;
    // Published: stored with a form description. The other properties are not stored.
    QStringList published, notStored;
    // Starts at propertyOffset() to skip what is inherited, which leaves the properties the input
    // dialog declares itself.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        (meta.property(i).isStored() ? published : notStored).append(QString::fromLatin1(meta.property(i).name()));
    EXPECT_EQ(notStored, (QStringList{"DialogFlags", "ChosenRadioId", "VerificationState"}));
    EXPECT_EQ(published, (QStringList{"ApplicationIsParent",
                                      "CustomButtons",
                                      "CustomIcon",
                                      "CommonButtons",
                                      "DefaultButton",
                                      "DialogPosition",
                                      "ExpandedText",
                                      "Footer",
                                      "FooterIcon",
                                      "Icon",
                                      "InputControl",
                                      "InputType",
                                      "InputText",
                                      "InputItems",
                                      "Instruction",
                                      "Title",
                                      "Content",
                                      "ExpandControlText",
                                      "CollapsControlText",
                                      "VerificationText"}));
    // The base class publishes nothing of its own.
    EXPECT_EQ(TCustomQorTaskDialog::staticMetaObject.propertyCount(), QObject::staticMetaObject.propertyCount());

    // Streaming defaults: each names a published property and the value a new dialog holds in it,
    // spelt as the value's identifier.
    const QHash<QString, QVariant> identifiers{
        {"true", true},
        {"false", false},
        {"dpScreenCenter", QVariant::fromValue(dpScreenCenter)},
        {"dpOwnerFormCenter", QVariant::fromValue(dpOwnerFormCenter)},
        {"tfiBlank", QVariant::fromValue(tfiBlank)},
        {"tfiWarning", QVariant::fromValue(tfiWarning)},
        {"tiBlank", QVariant::fromValue(tiBlank)},
        {"tiWarning", QVariant::fromValue(tiWarning)},
    };
    // Never changed, so reading a property from it gives the value a new dialog starts with.
    const TQorInputTaskDialog fresh;
    QStringList withDefault;
    for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i) {
        const QString name = QString::fromLatin1(meta.classInfo(i).name());
        const QString value = QString::fromLatin1(meta.classInfo(i).value());
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(name.startsWith("default:"));
        // Cuts off the 8 characters of "default:", so "default:Icon" leaves "Icon".
        const QString property = name.mid(8);
        withDefault.append(property);
        const int index = meta.indexOfProperty(property.toLatin1().constData());
        ASSERT_GE(index, meta.propertyOffset()) << "not a published property";
        ASSERT_TRUE(identifiers.contains(value)) << value.toStdString();
        const QVariant held = meta.property(index).read(&fresh);
        // The types are compared as well as the values, so that a property of another type cannot
        // pass through a QVariant conversion.
        EXPECT_EQ(held.metaType(), identifiers[value].metaType());
        EXPECT_EQ(held, identifiers[value]) << value.toStdString();
    }
    // The exact list also catches a default that was dropped, which the loop above could not
    // notice.
    EXPECT_EQ(withDefault, (QStringList{"ApplicationIsParent", "DialogPosition", "FooterIcon", "Icon"}));
}

// Values written by property name must arrive in the same settings that the ordinary getters read.
// setProperty returns true only for a declared property that accepted the value, hence the
// assertions.
TEST(ComponentModel, PropertiesReachTheSettings)
{
    TQorInputTaskDialog d;
    ASSERT_TRUE(d.setProperty("Title", QStringLiteral("T")));
    ASSERT_TRUE(d.setProperty("Icon", QVariant::fromValue(tiInformation)));
    ASSERT_TRUE(d.setProperty("CommonButtons", QVariant::fromValue(TCommonButtons{cbOK, cbCancel})));
    ASSERT_TRUE(d.setProperty("InputItems", QStringList{"x", "y"}));
    ASSERT_TRUE(d.setProperty("ApplicationIsParent", false));
    EXPECT_EQ(d.Title(), "T");
    EXPECT_EQ(d.Icon(), tiInformation);
    EXPECT_EQ(d.CommonButtons().bits(), 0x09);
    EXPECT_EQ(d.InputItems(), (QStringList{"x", "y"}));
    EXPECT_FALSE(d.ApplicationIsParent());
    EXPECT_EQ(d.property("Icon").value<TTaskDialogIcon>(), tiInformation);
}

namespace {

// Records the texts a shown native dialog would be sent.
class RecordingDialog : public TCustomQorTaskDialog {
public:
    QList<QPair<int, QString>> sent;

protected:
    // Replaces the base behaviour, so the test sees each text that a setter passes on, in call
    // order.
    void SendElementText(TTaskDialogElement Element, const QString &Text) override
    {
        sent.append({int(Element), Text});
    }
};

} // namespace

// Setting a text to the value it already has sends nothing, so the second "c" is missing from the
// expected list. The comparison heeds case: "i" followed by "I" counts as a change and is sent
// twice. The title is stored without being sent.
TEST(ComponentModel, TextWritersPassOnlyChanges)
{
    RecordingDialog d;
    d.SetContent("c");
    d.SetContent("c");
    // Backslash and n are two ordinary characters here, and they must be passed on and stored
    // unconverted.
    d.SetExpandedText("e\\n");
    d.SetFooter("f");
    d.SetInstruction("i");
    d.SetInstruction("I");
    d.SetTitle("plain store");
    const QList<QPair<int, QString>> expected{{0, "c"}, {1, "e\\n"}, {2, "f"}, {3, "i"}, {3, "I"}};
    EXPECT_EQ(d.sent, expected);
    EXPECT_EQ(d.Content(), "c");
    EXPECT_EQ(d.ExpandedText(), "e\\n");
    EXPECT_EQ(d.Instruction(), "I");
}
