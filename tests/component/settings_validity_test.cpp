// Settings take valid values only: an enumeration value outside its members, a set with bits that
// name no member, a DefaultButton that names no button, the owner window as the input control,
// each keeps the old value and says why once; runs with what is kept work; a run off the GUI
// thread is refused.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace Qor;

namespace {

// Counts the warnings while it lives.
class WarningCount {
public:
    // The counters are static because a message handler is a plain function pointer with no object
    // to hold them. They are cleared before the handler goes in, so each instance starts from
    // zero. Instances must not overlap: a second one would clear the first one's count and store
    // this same handler as s_previous, leaving it installed after both are gone.
    WarningCount() { s_count = 0, s_last.clear(), s_previous = qInstallMessageHandler(&handler); }
    ~WarningCount() { qInstallMessageHandler(s_previous); }
    int count() const { return s_count; }
    QString last() const { return s_last; }

private:
    // Replaces the previous handler for the whole process and passes nothing on, so messages of
    // other types are dropped while it is installed.
    static void handler(QtMsgType Type, const QMessageLogContext &, const QString &Message)
    {
        if (Type == QtWarningMsg) {
            ++s_count;
            s_last = Message;
        }
    }
    static inline int s_count = 0;
    static inline QString s_last;
    static inline QtMessageHandler s_previous = nullptr;
};

// One refused value per entry. read wraps the setting in a QVariant so that one loop can compare
// enumerations, ids and bit sets alike; warningPart need only occur somewhere in the message.
struct Misuse {
    const char *name;
    std::function<void(TCustomQorTaskDialog &)> setValid;   // a valid value first
    std::function<void(TCustomQorTaskDialog &)> setInvalid; // then one that is not
    std::function<QVariant(const TCustomQorTaskDialog &)> read;
    const char *warningPart;
};

// The set entries mix good and bad bits: 0x8801 is 0x8000 plus the valid 0x0801. The whole set has
// to be refused, since masking it would leave 0x0801 instead of the kept 0x0800, and the warning
// names only the bad part, 0x8000.
const Misuse Misuses[] = {
    {"icon 200", [](auto &d) { d.SetIcon(tiWarning); }, [](auto &d) { d.SetIcon(TTaskDialogIcon(200)); },
     [](const auto &d) { return QVariant(int(d.Icon())); }, "200 is no TTaskDialogIcon"},
    {"icon 7", [](auto &d) { d.SetIcon(tiShield); }, [](auto &d) { d.SetIcon(TTaskDialogIcon(7)); },
     [](const auto &d) { return QVariant(int(d.Icon())); }, "7 is no TTaskDialogIcon"},
    {"footer icon 99", [](auto &d) { d.SetFooterIcon(tfiError); },
     [](auto &d) { d.SetFooterIcon(TTaskDialogFooterIcon(99)); },
     [](const auto &d) { return QVariant(int(d.FooterIcon())); }, "99 is no TTaskDialogFooterIcon"},
    {"position 2", [](auto &d) { d.SetDialogPosition(dpOwnerFormCenter); },
     [](auto &d) { d.SetDialogPosition(TTaskDialogPosition(2)); },
     [](const auto &d) { return QVariant(int(d.DialogPosition())); }, "2 is no TTaskDialogPosition"},
    {"input type 7", [](auto &d) { d.SetInputType(itMemo); }, [](auto &d) { d.SetInputType(TInputType(7)); },
     [](const auto &d) { return QVariant(int(d.InputType())); }, "7 is no TInputType"},
    {"default button INT_MIN", [](auto &d) { d.SetDefaultButton(101); }, [](auto &d) { d.SetDefaultButton(INT_MIN); },
     [](const auto &d) { return QVariant(d.DefaultButton()); }, "neither 0, -1 nor a button id"},
    {"default button 5", [](auto &d) { d.SetDefaultButton(-1); }, [](auto &d) { d.SetDefaultButton(5); },
     [](const auto &d) { return QVariant(d.DefaultButton()); }, "5 is neither"},
    {"default button 99", [](auto &d) { d.SetDefaultButton(idNo); }, [](auto &d) { d.SetDefaultButton(99); },
     [](const auto &d) { return QVariant(d.DefaultButton()); }, "99 is neither"},
    {"common buttons bit 6", [](auto &d) { d.SetCommonButtons({cbOK}); },
     [](auto &d) { d.SetCommonButtons(TCommonButtons::fromBits(0x41)); },
     [](const auto &d) { return QVariant(int(d.CommonButtons().bits())); }, "0x40 name no TCommonButton"},
    {"dialog flags bit 15", [](auto &d) { d.SetDialogFlags({dfAllowCancel}); },
     [](auto &d) { d.SetDialogFlags(TDialogFlags::fromBits(0x8801)); },
     [](const auto &d) { return QVariant(int(d.DialogFlags().bits())); }, "0x8000 name no TDialogFlag"},
};

} // namespace

TEST(SettingsValidity, AnInvalidValueKeepsTheOldOneAndWarnsOnce)
{
    for (const Misuse &m : Misuses) {
        SCOPED_TRACE(m.name);
        TQorInputTaskDialog d;
        m.setValid(d);
        const QVariant before = m.read(d);
        int changes = 0;
        // Connected only after setValid, so that a signal from the valid change is not counted.
        // The refused value must leave all of these silent.
        QObject::connect(&d, &TCustomQorTaskDialog::IconChanged, [&] { ++changes; });
        QObject::connect(&d, &TCustomQorTaskDialog::FooterIconChanged, [&] { ++changes; });
        QObject::connect(&d, &TCustomQorTaskDialog::DefaultButtonChanged, [&] { ++changes; });
        QObject::connect(&d, &TCustomQorTaskDialog::CommonButtonsChanged, [&] { ++changes; });
        QObject::connect(&d, &TCustomQorTaskDialog::DialogFlagsChanged, [&] { ++changes; });
        QObject::connect(&d, &TCustomQorTaskDialog::DialogPositionChanged, [&] { ++changes; });
        QObject::connect(&d, &TCustomQorTaskDialog::InputTypeChanged, [&] { ++changes; });
        WarningCount warnings;
        m.setInvalid(d);
        EXPECT_EQ(m.read(d), before);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(warnings.count(), 1);
        EXPECT_TRUE(warnings.last().contains(m.warningPart)) << warnings.last().toStdString();
    }
}

TEST(SettingsValidity, PropertiesTakeTheSameRule)
{
    TQorInputTaskDialog d;
    d.SetIcon(tiError);
    d.SetDefaultButton(idCancel);
    WarningCount warnings;
    // These writes arrive as plain integers through the property system and must meet the same
    // checks as the typed setters. FooterIcon and InputType were not set before, so what they keep
    // is their initial tfiBlank and itEdit.
    d.setProperty("Icon", 200);
    d.setProperty("FooterIcon", 99);
    d.setProperty("DefaultButton", INT_MIN);
    d.setProperty("InputType", 42);
    EXPECT_EQ(d.Icon(), tiError);
    EXPECT_EQ(d.FooterIcon(), tfiBlank);
    EXPECT_EQ(d.DefaultButton(), idCancel);
    EXPECT_EQ(d.InputType(), itEdit);
    EXPECT_EQ(warnings.count(), 4);
    // Names read and write as before.
    EXPECT_TRUE(d.setProperty("Icon", "tiShield"));
    EXPECT_EQ(d.Icon(), tiShield);
}

TEST(SettingsValidity, EveryValidValueIsTaken)
{
    TQorInputTaskDialog d;
    WarningCount warnings;
    for (int i = 0; i < MainIconCount; ++i) {
        d.SetIcon(TTaskDialogIcon(i));
        EXPECT_EQ(int(d.Icon()), i);
    }
    for (int i = 0; i < FooterIconCount; ++i) {
        d.SetFooterIcon(TTaskDialogFooterIcon(i));
        EXPECT_EQ(int(d.FooterIcon()), i);
    }
    // 5 is left out of the low ids and nothing between 8 and 100 is tried: 5 and 99 are in the
    // refused table, which puts the lower edge of the upper range at 100.
    for (int id : {0, -1, 1, 2, 3, 4, 6, 7, 8, 100, 199, 250, INT_MAX}) {
        d.SetDefaultButton(id);
        EXPECT_EQ(d.DefaultButton(), id);
    }
    // 0x3F sets bits 0 to 5, right up to the refused bit 6 of the table above.
    d.SetCommonButtons(TCommonButtons::fromBits(0x3F));
    EXPECT_EQ(d.CommonButtons().bits(), 0x3F);
    d.SetDialogFlags(TDialogFlags::fromBits(0x0FFF));
    EXPECT_EQ(d.DialogFlags().bits(), 0x0FFF);
    EXPECT_EQ(warnings.count(), 0);
}

TEST(SettingsValidity, ADialogAfterRefusedValuesRunsWithTheKeptOnes)
{
    // Under the sanitizers this run reads no table out of bounds and computes no overflow.
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetCustomButtons({"Go"});
    d.SetFooter("Footer");
    d.SetIcon(TTaskDialogIcon(200));
    d.SetFooterIcon(TTaskDialogFooterIcon(99));
    d.SetDefaultButton(INT_MIN);
    d.SetInputType(TInputType(250));
    // Execute blocks in the form's own event loop, so the key press has to be arranged from
    // inside. The callback queues it with a zero timer, which fires once that loop runs; with form
    // as its context it is dropped if the form goes first. InputEdit is the field in use because
    // the refused type left itEdit in place.
    d.OnDialogCreated = [&](QObject *) {
        TQorMessageForm *form = d.EmulatedForm();
        QTimer::singleShot(0, form, [form] { QTest::keyClick(form->InputEdit, Qt::Key_Return); });
    };
    EXPECT_EQ(d.Execute(), idOK);
}

TEST(SettingsValidity, TheOwnerOrItsParentIsNoInputControl)
{
    QWidget window;
    auto *panel = new QWidget(&window);
    auto *edit = new QLineEdit(panel);
    TQorInputTaskDialog d(panel);
    d.SetInputType(itCustom);
    for (QWidget *holder : {static_cast<QWidget *>(panel), &window}) {
        WarningCount warnings;
        d.SetInputControl(holder);
        EXPECT_EQ(d.InputControl(), nullptr);
        EXPECT_EQ(warnings.count(), 1);
    }
    d.SetInputControl(edit); // a child of the owner is fine
    EXPECT_EQ(d.InputControl(), edit);

    // A control that became the owner's parent after it was set is left out of the run.
    auto *outer = new QWidget;
    // Accepted here, because outer is not yet related to the owner. The next line makes the chain
    // outer, window, panel, so the check has to be repeated when the run starts.
    d.SetInputControl(outer);
    window.setParent(outer);
    d.SetApplicationIsParent(true);
    d.SetCommonButtons({cbOK});
    // Starts true so that the false expected below also proves the callback ran.
    bool shown = true;
    d.OnDialogCreated = [&](QObject *) {
        TQorMessageForm *form = d.EmulatedForm();
        shown = outer->parentWidget() == form;
        QTimer::singleShot(0, form, [form] { form->done(idOK); });
    };
    WarningCount warnings;
    EXPECT_EQ(d.Execute(), idOK);
    EXPECT_FALSE(shown);
    EXPECT_EQ(outer->parentWidget(), nullptr);
    EXPECT_EQ(warnings.count(), 1);
    // window must be detached first: it lives on the stack, and deleting outer would otherwise
    // delete it as a child.
    window.setParent(nullptr);
    delete outer;
}

TEST(SettingsValidity, ExecuteOffTheGuiThreadWarnsAndReturnsMinusOne)
{
    int result = 0;
    int warningsSeen = 0;
    // Both dialogs are built and run on the worker. The lambda writes result and warningsSeen by
    // reference, and the main thread reads them only after wait has returned.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        WarningCount warnings;
        TCustomQorTaskDialog custom;
        TQorInputTaskDialog input;
        result = custom.Execute() + input.Execute();
        warningsSeen = warnings.count();
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    // Each refused Execute gives -1, so the sum of the two is -2.
    EXPECT_EQ(result, -2);
    EXPECT_EQ(warningsSeen, 2);
}
