// Change signals of the component's settings: one emission with the new value when a setting
// really changes, none when it is set to what it holds, also for the values the dialog writes
// itself while the user answers it.

#include "shownform.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Qor;

namespace {

using qtapi::focused;
using qtapi::whenFormShown;

// The change signal of a property that carries the value (the notify signal may be its
// overload without arguments, which the same emission also reaches).
QMetaMethod valueSignal(const QObject &Object, const QMetaProperty &Property)
{
    const QMetaObject *meta = Object.metaObject();
    const QByteArray name = Property.notifySignal().name();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name() == name && m.parameterCount() == 1)
            return m;
    }
    return {};
}

// The same value as the property holds it, for types without a usable QVariant equality.
bool sameValue(const QVariant &A, const QVariant &B)
{
    if (A.metaType() == QMetaType::fromType<QIcon>())
        return A.value<QIcon>().cacheKey() == B.value<QIcon>().cacheKey();
    if (A.metaType() == QMetaType::fromType<QWidget *>())
        return A.value<QWidget *>() == B.value<QWidget *>();
    return A == B;
}

QIcon filledIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

TEST(ChangeSignals, EverySettingSignalsARealChangeOnceWithTheNewValue)
{
    QWidget control;
    // A value different from the default of each setting.
    const QHash<QByteArray, QVariant> newValues = {
        {"ApplicationIsParent", false},
        {"CustomButtons", QStringList{"Save", "Discard"}},
        {"CustomIcon", filledIcon()},
        {"CommonButtons", QVariant::fromValue(TCommonButtons{cbOK, cbCancel})},
        {"DefaultButton", 101},
        {"DialogPosition", QVariant::fromValue(dpOwnerFormCenter)},
        {"ExpandedText", "More about it"},
        {"Footer", "Footer text"},
        {"FooterIcon", QVariant::fromValue(tfiWarning)},
        {"Icon", QVariant::fromValue(tiError)},
        {"InputControl", QVariant::fromValue<QWidget *>(&control)},
        {"InputType", QVariant::fromValue(itMemo)},
        {"InputText", "typed"},
        {"InputItems", QStringList{"BMW", "Audi"}},
        {"Instruction", "Save the file?"},
        {"Title", "Editor"},
        {"Content", "It has changed."},
        {"ExpandControlText", "Less"},
        {"CollapsControlText", "More"},
        {"VerificationText", "Do not ask again"},
        {"DialogFlags", QVariant::fromValue(TDialogFlags{dfAllowCancel, dfHyperlinks})},
        {"ChosenRadioId", 201},
        {"VerificationState", true},
    };
    const QMetaObject &meta = TQorInputTaskDialog::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        SCOPED_TRACE(property.name());
        ASSERT_TRUE(newValues.contains(property.name())) << "a setting without a case";
        ASSERT_TRUE(property.hasNotifySignal());

        TQorInputTaskDialog d;
        const QMetaMethod changed = valueSignal(d, property);
        ASSERT_TRUE(changed.isValid());
        QSignalSpy spy(&d, changed);
        QSignalSpy bare(&d, property.notifySignal());
        const QVariant value = newValues[property.name()];
        ASSERT_FALSE(sameValue(property.read(&d), value)) << "not a change";

        ASSERT_TRUE(property.write(&d, value));
        ASSERT_EQ(spy.size(), 1);
        EXPECT_TRUE(sameValue(spy.at(0).at(0), value));
        EXPECT_TRUE(sameValue(property.read(&d), value));
        EXPECT_EQ(bare.size(), 1);

        ASSERT_TRUE(property.write(&d, value)); // the same again
        EXPECT_EQ(spy.size(), 1);
    }
}

TEST(ChangeSignals, TypedSettersSignalToo)
{
    TQorInputTaskDialog d;
    QList<QString> titles;
    QList<TCommonButtons> buttons;
    QObject::connect(&d, &TCustomQorTaskDialog::TitleChanged, [&](const QString &v) { titles << v; });
    QObject::connect(&d, &TCustomQorTaskDialog::CommonButtonsChanged, [&](TCommonButtons v) { buttons << v; });
    d.SetTitle("One");
    d.SetTitle("One");
    d.SetTitle("");
    d.SetCommonButtons({cbYes, cbNo});
    d.SetCommonButtons({cbNo, cbYes}); // the same set
    EXPECT_EQ(titles, (QList<QString>{"One", ""}));
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0], (TCommonButtons{cbYes, cbNo}));
}

// What the user does in the dialog reaches the settings that hold it, each with one signal.
TEST(ChangeSignals, TheDialogsOwnChangesAreSignalled)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    d.RadioCaptions() = QStringList{"Small", "Large"};
    d.SetVerificationText("Remember");
    d.SetInputText("draft");
    QList<int> radios;
    QList<bool> verifications;
    QList<QString> texts;
    QObject::connect(&d, &TCustomQorTaskDialog::ChosenRadioIdChanged, [&](int v) { radios << v; });
    QObject::connect(&d, &TCustomQorTaskDialog::VerificationStateChanged, [&](bool v) { verifications << v; });
    QObject::connect(&d, &TCustomQorTaskDialog::InputTextChanged, [&](const QString &v) { texts << v; });
    QList<QString> textsWhileShown;
    whenFormShown([&](TQorMessageForm *form) {
        auto *large = form->findChild<QRadioButton *>("Radio1");
        auto *remember = form->findChild<QCheckBox *>("Verification");
        ASSERT_TRUE(large && remember);
        QTest::mouseClick(large, Qt::LeftButton, {}, QPoint(6, large->height() / 2)); // on its circle
        QTest::mouseClick(remember, Qt::LeftButton);
        QTest::mouseClick(remember, Qt::LeftButton);
        QTest::mouseClick(remember, Qt::LeftButton);
        form->findChild<QLineEdit *>()->setFocus();
        QTest::keyClick(focused(form), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(form), "final");
        textsWhileShown = texts;
        QTest::keyClick(focused(form), Qt::Key_Return);
    });
    EXPECT_EQ(d.Execute(), idOK);
    EXPECT_EQ(radios, (QList<int>{200, 201})); // the first is checked when the dialog opens
    EXPECT_EQ(verifications, (QList<bool>{true, false, true}));
    EXPECT_TRUE(textsWhileShown.isEmpty());
    EXPECT_EQ(texts, (QList<QString>{"final"})); // written back as the dialog closes
}

TEST(ChangeSignals, AnUnchangedInputTextIsNotSignalled)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    d.SetInputText("kept");
    QSignalSpy spy(&d, &TCustomQorTaskDialog::InputTextChanged);
    whenFormShown([](TQorMessageForm *form) { QTest::keyClick(focused(form), Qt::Key_Return); });
    EXPECT_EQ(d.Execute(), idOK);
    EXPECT_EQ(d.InputText(), "kept");
    EXPECT_EQ(spy.size(), 0);
}

} // namespace
