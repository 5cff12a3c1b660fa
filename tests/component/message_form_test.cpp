/*
 * Tests the message form directly, without running a dialog through Execute: its state after
 * construction, the component it is given, text measurement, the application's base name and key
 * preview. Measurements go through a FakeCanvas with fixed character sizes, so the expected
 * numbers do not depend on installed fonts. The key test shows the form and sends real key events
 * to a child edit.
 */
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/systemservices.h"
#include "tests/support/fakecanvas.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qor;

TEST(MessageForm, ConstructionState)
{
    TQorMessageForm form;
    EXPECT_EQ(form.ExpandButton, nullptr);
    EXPECT_TRUE(form.Expanded);
    EXPECT_TRUE(form.CommonButtonList.isEmpty());
    EXPECT_TRUE(form.CustomButtonList.isEmpty());
    EXPECT_TRUE(form.RadioButtonList.isEmpty());
    EXPECT_EQ(form.FooterWidth, 0);
    EXPECT_EQ(form.FooterHeight, 0);
    EXPECT_EQ(form.BandTop, form.frameGeometry().height());
    EXPECT_EQ(form.TextLeft, 0);
    EXPECT_EQ(form.MinWidth, 350);
    EXPECT_EQ(form.DialogComponent, nullptr);
    EXPECT_EQ(form.font(), MessageBoxFont());
    // Fatal, since the next line dereferences the canvas.
    ASSERT_NE(form.DrawingCanvas(), nullptr);
    EXPECT_EQ(form.DrawingCanvas()->font().size, MessageBoxFont().pointSize());
}

TEST(MessageForm, BuildControlsKeepsTheComponent)
{
    TQorMessageForm form;
    // Building without a component is allowed and leaves the pointer null; the same form can then
    // be built with one.
    form.BuildControls(nullptr);
    EXPECT_EQ(form.DialogComponent, nullptr);
    TCustomQorTaskDialog component;
    form.BuildControls(&component);
    EXPECT_EQ(form.DialogComponent, &component);
}

TEST(MessageForm, AverageCharSizeAndPlainTextMeasure)
{
    FakeCanvas canvas; // 7 x 15 per character at 8 points
    int w = 0, h = 0;
    TQorMessageForm::AverageCharSize(&canvas, w, h);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 15);

    TQorMessageForm form;
    struct Case {
        QString text;
        int widthIn;
        int widthOut;
        int heightOut;
    };
    // "aaaa bbbb" is 9 x 7 = 63 wide and does not fit in 35, so it breaks at the space into two
    // lines of 4 x 7 = 28 by 15 each: 28 wide, 30 high. Empty text gives 0 x 0 whatever width
    // comes in.
    const Case cases[] = {
        {"", 123, 0, 0},
        {"abc", 0, 21, 15},        // unwrapped: measured in 1000
        {"a&b", 0, 21, 15},        // "&" is an ordinary character
        {"aaaa bbbb", 35, 28, 30}, // wraps in the given width
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Both are in-out arguments; -1 shows that the height really was written.
        int width = c.widthIn, height = -1;
        form.MeasurePlainText(&canvas, c.text, width, height);
        EXPECT_EQ(width, c.widthOut);
        EXPECT_EQ(height, c.heightOut);
    }
    // Without a canvas nothing is measured and both arguments keep their values.
    int width = 5, height = 6;
    form.MeasurePlainText(nullptr, "text", width, height);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 6);
}

TEST(MessageForm, ApplicationBaseNameHasNoFolderOrExtension)
{
    const QString name = TQorMessageForm::ApplicationBaseName();
    // This is the name of the test executable, so renaming that target means changing it here.
    EXPECT_EQ(name, "component_tests");
}

TEST(MessageForm, KeyPreviewSeesEachKeyOnceAndCanSwallowIt)
{
    TQorMessageForm form;
    auto *edit = new QLineEdit(&form);
    form.show();
    edit->setFocus();
    QList<int> seen;
    bool swallow = false;
    // Key is a reference: setting it to 0 swallows the key before the focused edit gets it.
    form.OnKeyDown = [&](QObject *Sender, int &Key, Qt::KeyboardModifiers) {
        EXPECT_EQ(Sender, &form);
        seen.append(Key);
        if (swallow)
            Key = 0;
    };
    // F5 passes the form twice, once in the preview and once when the edit ignores it, yet must be
    // recorded once.
    form.SetKeyPreview(true);
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_F5); // not taken by the edit: travels up to the form
    EXPECT_EQ(seen, (QList<int>{Qt::Key_A, Qt::Key_F5}));
    EXPECT_EQ(edit->text(), "a");

    swallow = true;
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_EQ(edit->text(), "a");

    // swallow is still true, so the "c" arriving in the edit also shows that the handler was not
    // called.
    form.SetKeyPreview(false);
    seen.clear();
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(edit->text(), "ac");
}
