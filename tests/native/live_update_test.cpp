/*
 * Checks what a property change does to a task dialog that is already running. The native tests
 * install a ScriptedHost through a ScopedHost before ExecuteNative; the host plays its list of
 * notifications, which reach the dialog's event handlers, and a setter called there either leaves
 * a message in host.messages or does not. These scripts end with the OK button, which finishes the
 * run. The last two tests show the emulated form instead and have to close it themselves with
 * done().
 */
#include "scriptedhost.h"
#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qortaskdialog.h"

#include "taskdialog/form/qormessageform.h"

#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

struct TextSetter {
    const char *name;
    void (TCustomQorTaskDialog::*set)(const QString &);
    const QString &(TCustomQorTaskDialog::*get)() const;
    // The expected wParam of TDM_UPDATE_ELEMENT_TEXT. It is given as a plain number, so a changed
    // TDE_ constant makes the test fail.
    quintptr element;
};

const TextSetter setters[] = {
    {"Content", &TCustomQorTaskDialog::SetContent, &TCustomQorTaskDialog::Content, 0},
    {"ExpandedText", &TCustomQorTaskDialog::SetExpandedText, &TCustomQorTaskDialog::ExpandedText, 1},
    {"Footer", &TCustomQorTaskDialog::SetFooter, &TCustomQorTaskDialog::Footer, 2},
    {"Instruction", &TCustomQorTaskDialog::SetInstruction, &TCustomQorTaskDialog::Instruction, 3},
};

} // namespace

TEST(LiveUpdate, ChangeDuringANativeRunReachesTheDialogAsItIs)
{
    for (const TextSetter &s : setters) {
        SCOPED_TRACE(s.name);
        ScriptedHost host;
        host.script = {{TDN_TIMER}, {TDN_BUTTON_CLICKED, idOK}};
        ScopedHost scope(&host);
        NativeDialog d;
        (d.*s.set)("before");
        // The literal holds a backslash and an n, two characters. A live change is sent with them
        // unconverted, unlike the texts at the start of a run.
        d.OnDialogTick = [&](QObject *) { (d.*s.set)("line\\nbreak"); };
        d.ExecuteNative();

        // Setting "before" ahead of the run must not count; the one message comes from the tick.
        ASSERT_EQ(host.messages.size(), 1u);
        const ScriptedHost::Message &m = host.messages[0];
        EXPECT_EQ(m.message, TDM_UPDATE_ELEMENT_TEXT);
        EXPECT_EQ(m.window, host.dialogWindow);
        EXPECT_TRUE(m.dialogAlive);
        EXPECT_EQ(m.wParam, s.element);
        EXPECT_EQ(m.text, "line\\nbreak");
        EXPECT_EQ((d.*s.get)(), "line\\nbreak");
    }
}

TEST(LiveUpdate, SameValueSendsNothing)
{
    for (const TextSetter &s : setters) {
        SCOPED_TRACE(s.name);
        ScriptedHost host;
        host.script = {{TDN_TIMER}, {TDN_BUTTON_CLICKED, idOK}};
        ScopedHost scope(&host);
        NativeDialog d;
        (d.*s.set)("same");
        // The equal text is built as a separate string, so the setter has to compare contents, not
        // shared data.
        d.OnDialogTick = [&](QObject *) { (d.*s.set)(QString("sa") + "me"); };
        d.ExecuteNative();
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST(LiveUpdate, CaseChangeIsAChange)
{
    ScriptedHost host;
    host.script = {{TDN_TIMER}, {TDN_BUTTON_CLICKED, idOK}};
    ScopedHost scope(&host);
    NativeDialog d;
    d.SetContent("text");
    d.OnDialogTick = [&](QObject *) { d.SetContent("Text"); };
    d.ExecuteNative();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Text");
}

TEST(LiveUpdate, OutsideARunOnlyStores)
{
    ScriptedHost host;
    host.script = {{TDN_CREATED}, {TDN_BUTTON_CLICKED, idOK}};
    ScopedHost scope(&host);
    NativeDialog d;
    // Before any run.
    for (const TextSetter &s : setters)
        (d.*s.set)(QString("first ") + s.name);
    EXPECT_EQ(d.EmulatedForm(), nullptr);
    // Of the setter calls in this test only this one falls inside the run, so it accounts for the
    // single message: the four before it and the four after it only store.
    d.OnDialogCreated = [&](QObject *) { d.SetFooter("during"); };
    d.ExecuteNative();
    ASSERT_EQ(host.messages.size(), 1u);
    // After the run: the window is gone, nothing may reach it.
    for (const TextSetter &s : setters)
        (d.*s.set)(QString("after ") + s.name);
    EXPECT_EQ(host.messages.size(), 1u);
    for (const ScriptedHost::Message &m : host.messages)
        EXPECT_TRUE(m.dialogAlive);
    for (const TextSetter &s : setters)
        EXPECT_EQ((d.*s.get)(), QString("after ") + s.name);
}

TEST(LiveUpdate, ObjectSettersOnlyCopy)
{
    ScriptedHost host;
    host.script = {{TDN_TIMER}, {TDN_BUTTON_CLICKED, idOK}};
    ScopedHost scope(&host);
    NativeDialog d;
    d.SetCustomButtons({"Old"});
    QStringList buttons = {"New 1", "New 2"};
    QStringList items = {"x", "y"};
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::blue);
    const QIcon icon(pixmap);
    d.OnDialogTick = [&](QObject *) {
        d.SetCustomButtons(buttons);
        d.SetInputItems(items);
        d.SetCustomIcon(icon);
    };
    d.ExecuteNative();
    EXPECT_TRUE(host.messages.empty());
    // The running dialog kept what it was given, also after the tick that changed the setting;
    // the component has copies.
    EXPECT_EQ(host.capture.buttons, (std::vector<ScriptedHost::Button>{{100, "Old"}}));
    EXPECT_EQ(host.capture.buttonsAtEnd, (std::vector<ScriptedHost::Button>{{100, "Old"}}));
    // Changing the caller's lists afterwards must not show in the component, as it would if
    // references to them were kept.
    buttons << "New 3";
    items.clear();
    EXPECT_EQ(d.CustomButtons(), (QStringList{"New 1", "New 2"}));
    EXPECT_EQ(d.InputItems(), (QStringList{"x", "y"}));
    EXPECT_FALSE(d.CustomIcon().isNull());
}

TEST(LiveUpdate, TextsOfTheNextRunComeFromTheStoredValues)
{
    ScriptedHost host;
    host.script = {{TDN_TIMER}, {TDN_BUTTON_CLICKED, idOK}};
    ScopedHost scope(&host);
    NativeDialog d;
    d.SetContent("one");
    d.OnDialogTick = [&](QObject *) { d.SetContent("two\\nlines"); };
    d.ExecuteNative();
    // Read between the runs, because the second one puts its own text under the same key.
    EXPECT_EQ(host.capture.texts.value("pszContent"), "one");
    d.OnDialogTick = nullptr;
    d.ExecuteNative();
    // At the start of a run the same text is unescaped.
    EXPECT_EQ(host.capture.texts.value("pszContent"), "two\nlines");
}

TEST(LiveUpdate, ChangeDuringAnEmulatedRunSendsNoNativeMessage)
{
    // This platform's run decision emulates; the scripted host sees whatever would go native.
    ScriptedHost host;
    ScopedHost scope(&host);
    TCustomQorTaskDialog d;
    bool formShown = false;
    d.OnDialogCreated = [&](QObject *) {
        formShown = d.EmulatedForm() != nullptr;
        d.SetContent("changed while shown");
        d.SetInstruction("also changed");
        // The zero timer runs done() from the event loop, after the handler has returned; without
        // it Execute would wait for a user. With the form as context, the call is dropped if the
        // form is destroyed first.
        QTimer::singleShot(0, d.EmulatedForm(), [form = d.EmulatedForm()] { form->done(idOK); });
    };
    EXPECT_EQ(d.Execute(), idOK);
    EXPECT_TRUE(formShown);
    EXPECT_EQ(host.runs, 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(d.Content(), "changed while shown");
    EXPECT_EQ(d.Instruction(), "also changed");
    EXPECT_EQ(d.EmulatedForm(), nullptr);
}

TEST(LiveUpdate, ChangeDuringAnEmulatedRunRearrangesTheShownForm)
{
    TCustomQorTaskDialog d;
    d.SetContent("Short");
    d.SetCommonButtons({cbOK});
    // The starting values make the checks fail if the timer code does not run: the heights would
    // be equal and the band would not be -7.
    int heightBefore = -1;
    int heightAfter = -1;
    int bandAfterSameValue = 0;
    bool shown = false;
    d.OnDialogCreated = [&](QObject *) {
        TQorMessageForm *f = d.EmulatedForm();
        QTimer::singleShot(0, f, [&, f] {
            shown = f->isVisible();
            heightBefore = f->height();
            f->BandTop = -7; // a re-arrangement rewrites it
            d.SetContent("Short");
            bandAfterSameValue = f->BandTop;
            // Four escaped breaks give five lines, so the form has to grow. Its height is read
            // right after the setter, which requires the new arrangement to be finished when
            // SetContent returns.
            d.SetContent("A much longer content\\nthat runs over\\nseveral lines\\nof the dialog\\nnow");
            heightAfter = f->height();
            f->done(idOK);
        });
    };
    EXPECT_EQ(d.ExecuteEmulated(-1, -1), idOK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(bandAfterSameValue, -7) << "the same value re-arranged the form";
    EXPECT_GT(heightAfter, heightBefore);
}
