// Keys of the shown dialog form: Alt+F4, Ctrl+C, Escape, Enter and the accelerators.

#include "formfixture.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// A focusable control that records the keys it receives.
class KeyProbe : public QWidget {
public:
    explicit KeyProbe(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Alt || event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift)
            return; // the modifier presses that come first
        keys.append(event->key());
        event->accept();
    }
};

const QString CRLF = "\r\n";

} // namespace

TEST(FormKeys, AltF4NeverReachesTheDialog)
{
    for (bool allowCancel : {false, true}) {
        SCOPED_TRACE(allowCancel);
        FormFixture fx;
        if (allowCancel)
            fx.component.SetDialogFlags({dfAllowCancel});
        fx.useKeyPreview();
        auto *probe = new KeyProbe(&fx.form);
        fx.show();
        probe->setFocus();
        QTest::keyClick(probe, Qt::Key_F4, Qt::AltModifier);
        QTest::keyClick(probe, Qt::Key_F4);
        EXPECT_EQ(probe->keys, QList<int>{Qt::Key_F4}); // only the plain F4 got through
        EXPECT_TRUE(fx.form.isVisible());
    }
}

TEST(FormKeys, CtrlCCopiesTheDialogThenLeavesTheShortText)
{
    FormFixture fx;
    fx.component.SetTitle("Title");
    fx.component.SetInstruction("Do it");
    fx.component.SetContent("Line\\none");
    fx.form.setWindowTitle("Title");
    fx.form.InstructionLabel = new QLabel("Do it", &fx.form);
    fx.addPushButton("&Yes", idYes);
    fx.useKeyPreview();
    auto *probe = new KeyProbe(&fx.form);
    fx.show();
    probe->setFocus();

    QClipboard *clipboard = QGuiApplication::clipboard();
    QStringList seen;
    QObject::connect(clipboard, &QClipboard::dataChanged, &fx.form, [&] { seen.append(clipboard->text()); });

    QTest::keyClick(probe, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fx.beeps, 1);
    const QString shortText = "Title" + CRLF + "Do it" + CRLF + "Line\\none";
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], fx.form.BuildCopyText()); // the long text first, replaced at once
    EXPECT_EQ(seen[1], shortText);
    EXPECT_EQ(clipboard->text(), shortText);
    EXPECT_EQ(probe->keys, QList<int>{Qt::Key_C}); // the key itself goes on to the control

    // Ctrl+Shift+C: no beep, no long text, but the short text all the same.
    seen.clear();
    clipboard->setText("other");
    seen.clear();
    QTest::keyClick(probe, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fx.beeps, 1);
    EXPECT_EQ(seen, QStringList{shortText});

    // An empty title makes the text start with the line break.
    fx.component.SetTitle("");
    QTest::keyClick(probe, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fx.beeps, 2);
    EXPECT_EQ(clipboard->text(), CRLF + "Do it" + CRLF + "Line\\none");
}

TEST(FormKeys, BuildCopyTextListsCaptionInstructionAndPushButtons)
{
    FormFixture fx;
    fx.form.setWindowTitle("My caption");
    fx.form.InstructionLabel = new QLabel("Save && go?", &fx.form);
    fx.addPushButton("&Yes", idYes);
    fx.addPushButton("Cancel", idCancel);
    fx.component.SetDialogFlags({dfCommandLinks});
    fx.addCommandLink("&Link\\nnot a push button");
    fx.addCustomPushButton("Re&try && more");
    const QString divider = QString(27, '-') + CRLF;
    EXPECT_EQ(fx.form.BuildCopyText(), divider + "My caption" + CRLF + divider + "Save && go?" + CRLF + divider
                                           + "Yes   Cancel   Retry  more   " + CRLF + divider);
}

TEST(FormKeys, EscapeEndsTheDialogOnlyUnderAllowCancel)
{
    struct Case {
        const char *name;
        bool allowCancel;
        const char *focus;      // "edit", "push", "link"
        int cancelButtonResult; // 0: no button marked for Escape
        bool closes;
        int result;
    };
    const Case cases[] = {
        {"no allow-cancel, edit focused", false, "edit", 0, false, 0},
        {"no allow-cancel, push button focused", false, "push", 0, false, 0},
        {"allow-cancel, custom push button focused", true, "push", 0, true, idCancel},
        {"allow-cancel, command link focused", true, "link", 0, true, idCancel},
        {"allow-cancel, edit focused", true, "edit", 0, true, idCancel},
        {"button marked for Escape takes it", true, "edit", idNo, true, idNo},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture fx;
        fx.useKeyPreview();
        if (c.allowCancel)
            fx.component.SetDialogFlags({dfAllowCancel});
        auto *edit = new QLineEdit(&fx.form);
        QPushButton *push = fx.addCustomPushButton("Push");
        TTaskDialogButton *link = fx.addCommandLink("Link");
        if (c.cancelButtonResult)
            fx.component.SetButtonCancel(fx.addPushButton("&No", c.cancelButtonResult), true);
        fx.show();
        QWidget *focus = QString(c.focus) == "edit"   ? static_cast<QWidget *>(edit)
                         : QString(c.focus) == "push" ? static_cast<QWidget *>(push)
                                                      : static_cast<QWidget *>(link);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        fx.settle();
        EXPECT_EQ(fx.form.isVisible(), !c.closes);
        EXPECT_EQ(fx.form.result(), c.result);
    }
}

TEST(FormKeys, EnterClicksTheMarkedDefaultOrTheFocusedPushButton)
{
    FormFixture fx;
    fx.useKeyPreview();
    auto *edit = new QLineEdit(&fx.form);
    QPushButton *yes = fx.addPushButton("&Yes", idYes, QRect(100, 260, 75, 26));
    QPushButton *no = fx.addPushButton("&No", idNo, QRect(180, 260, 75, 26));
    fx.component.SetButtonDefault(yes, true);
    fx.show();

    // Focus passes over the other push button and back to the edit: the mark stays on Yes.
    no->setFocus();
    edit->setFocus();
    EXPECT_TRUE(yes->isDefault());
    EXPECT_FALSE(no->isDefault());
    QTest::keyClick(edit, Qt::Key_Return);
    fx.settle();
    EXPECT_FALSE(fx.form.isVisible());
    EXPECT_EQ(fx.form.result(), idYes);

    // The focused push button is the one Enter clicks.
    FormFixture fx2;
    QPushButton *yes2 = fx2.addPushButton("&Yes", idYes, QRect(100, 260, 75, 26));
    QPushButton *no2 = fx2.addPushButton("&No", idNo, QRect(180, 260, 75, 26));
    fx2.component.SetButtonDefault(yes2, true);
    fx2.show();
    no2->setFocus();
    QTest::keyClick(no2, Qt::Key_Return);
    EXPECT_EQ(fx2.form.result(), idNo);

    // No default button and nothing focused that could take it: Enter does nothing.
    FormFixture fx3;
    fx3.addPushButton("&Yes", idYes);
    auto *edit3 = new QLineEdit(&fx3.form);
    fx3.show();
    edit3->setFocus();
    QTest::keyClick(edit3, Qt::Key_Return);
    EXPECT_TRUE(fx3.form.isVisible());
}

TEST(FormKeys, CommandLinkAcceleratorClicksTheLink)
{
    struct Case {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int clicked; // 0: no link
    };
    const Case cases[] = {
        {"Alt+S: first link, before the push button with the same mnemonic", Qt::Key_S, Qt::AltModifier, 100},
        {"Alt+Shift+C: second link, case ignored", Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier, 101},
        {"Alt+A: a literal ampersand marks nothing", Qt::Key_A, Qt::AltModifier, 0},
        {"Alt+X: no accelerator", Qt::Key_X, Qt::AltModifier, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture fx;
        fx.useKeyPreview();
        fx.component.SetDialogFlags({dfCommandLinks});
        QList<int> ids;
        fx.component.OnDialogButtonClick = [&](QObject *Sender, int Id) {
            EXPECT_EQ(Sender, &fx.component);
            EXPECT_TRUE(fx.form.isVisible()); // the handler runs before the dialog ends
            ids.append(Id);
        };
        auto *edit = new QLineEdit("keep", &fx.form);
        fx.addPushButton("&Stop", idRetry);
        fx.addCommandLink("&Save\\nwrite the file");
        fx.addCommandLink("Dis&card A&&B");
        fx.show();
        edit->setFocus();
        QTest::keyClick(edit, c.key, c.mods);
        if (c.clicked) {
            EXPECT_EQ(ids, QList<int>{c.clicked});
            EXPECT_FALSE(fx.form.isVisible());
            EXPECT_EQ(fx.form.result(), c.clicked);
            EXPECT_EQ(edit->text(), "keep"); // the accelerator typed nothing
        } else {
            EXPECT_TRUE(ids.isEmpty());
            EXPECT_TRUE(fx.form.isVisible());
        }
    }
}

TEST(FormKeys, CommandLinkAcceleratorsNeedCommandLinkMode)
{
    // Without dfCommandLinks the custom controls are not offered the accelerator.
    FormFixture fx;
    fx.useKeyPreview();
    fx.addCommandLink("&Save");
    auto *probe = new KeyProbe(&fx.form);
    fx.show();
    probe->setFocus();
    QTest::keyClick(probe, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(fx.form.isVisible());
    EXPECT_EQ(fx.form.result(), 0);
}

TEST(FormKeys, ExpandAcceleratorTogglesWithTheShownCaption)
{
    FormFixture fx;
    fx.useKeyPreview();
    fx.component.SetExpandedText("details");
    fx.component.SetExpandControlText("&Less");
    fx.component.SetCollapsControlText("&More");
    fx.addExpandButton();
    auto *edit = new QLineEdit(&fx.form);
    fx.show();
    edit->setFocus();

    // Each step: key, Expanded afterwards, whether the key was an accelerator of the shown caption.
    struct Step {
        Qt::Key key;
        bool expanded;
        bool taken;
    };
    const Step steps[] = {
        {Qt::Key_M, true, false}, // the caption not shown
        {Qt::Key_L, false, true},
        {Qt::Key_L, false, false}, // "&Less" is no longer shown
        {Qt::Key_M, true, true},
    };
    ASSERT_TRUE(fx.form.Expanded);
    for (const Step &s : steps) {
        edit->clear();
        QTest::keyClick(edit, s.key, Qt::AltModifier);
        EXPECT_EQ(fx.form.Expanded, s.expanded);
        if (s.taken)
            EXPECT_EQ(edit->text(), ""); // the accelerator typed nothing
    }
    EXPECT_TRUE(fx.form.isVisible());

    // A plain character typed while a button has the focus is offered too.
    fx.form.ExpandButton->setFocus();
    QTest::keyClick(fx.form.ExpandButton, Qt::Key_L);
    EXPECT_FALSE(fx.form.Expanded);
}

TEST(FormKeys, AcceleratorCharacter)
{
    struct Case {
        const char *caption;
        QChar expected;
    };
    const Case cases[] = {
        {"&Save", 'S'},      {"Save", QChar()}, {"A&&B", QChar()}, {"&First &Last", 'L'},
        {"Trail&", QChar()}, {"&&&x", 'x'},     {"", QChar()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(TQorMessageForm::AcceleratorChar(c.caption), c.expected);
    }
}

TEST(FormKeys, CharactersTheFocusedControlLeavesGoToButtonAccelerators)
{
    FormFixture fx;
    fx.useKeyPreview();
    fx.component.SetExpandedText("details");
    fx.component.SetExpandControlText("&Less");
    fx.component.SetCollapsControlText("&More");
    fx.addExpandButton();
    auto *edit = new QLineEdit(&fx.form);
    fx.addPushButton("&Yes", idYes);
    QPushButton *load = fx.addPushButton("&Load", 0, QRect(100, 260, 75, 26)); // keeps the dialog open
    int loads = 0;
    QObject::connect(load, &QPushButton::clicked, [&] { ++loads; });
    fx.show();

    // Typed into the edit, "y" is text.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Y);
    EXPECT_EQ(edit->text(), "y");
    EXPECT_TRUE(fx.form.isVisible());

    // Alt + the shown expand caption's accelerator: toggles, then the button sharing it reacts too.
    QTest::keyClick(edit, Qt::Key_L, Qt::AltModifier);
    EXPECT_FALSE(fx.form.Expanded);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(edit->text(), "y");

    // A button has the focus and does not take characters: "y" clicks Yes.
    fx.form.ExpandButton->setFocus();
    QTest::keyClick(fx.form.ExpandButton, Qt::Key_Y);
    fx.settle();
    EXPECT_FALSE(fx.form.isVisible());
    EXPECT_EQ(fx.form.result(), idYes);
}
