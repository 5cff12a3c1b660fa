// BuildControls: metrics, buttons and their roles, command links, icon and instruction, extras and
// input controls.

#include "layoutfixture.h"

#include "taskdialog/qt/bitmap.h"
#include "taskdialog/qt/pushbuttonroles.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/qt/systemservices.h"
#include "taskdialog/taskdialogbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <set>
#include <stdexcept>

using namespace Qor;

using namespace layout;

namespace {

// Keeps the order of the list, so a comparison with the result checks the order of the controls as
// well as which ones exist.
QStringList names(const QList<QWidget *> &controls)
{
    QStringList result;
    for (QWidget *w : controls)
        result.append(w->objectName());
    return result;
}

// Push buttons of the form in tab order.
QStringList pushButtonTabOrder(QWidget *form)
{
    QStringList result;
    // Qt's focus chain is a ring, so the walk starts after the form and ends when it comes back to
    // it. Widgets that are not push buttons are stepped over, and focus policy plays no part: a
    // button that refuses Tab would still be listed.
    for (QWidget *w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain())
        if (qobject_cast<QPushButton *>(w))
            result.append(w->objectName());
    return result;
}

} // namespace

// Builds two forms from the same dialog with different canvases. Since the dialog does not change
// between them, a difference in margins, spacing or button height can come from the character size
// alone.
TEST_F(FormLayoutTest, MetricsComeFromTheCanvasFont)
{
    TCustomQorTaskDialog d;
    plain(d);
    auto form = build(d);
    EXPECT_EQ(form->MarginX, MarginX);
    EXPECT_EQ(form->MarginY, MarginY);
    EXPECT_EQ(form->SpacingX, SpacingX);
    EXPECT_EQ(form->SpacingY, SpacingY);
    ASSERT_EQ(form->CommonButtonList.size(), 1);
    EXPECT_EQ(form->CommonButtonList[0]->height(), ButtonHeight);

    // A larger font gives larger metrics: 10 x 20 per character.
    TQorMessageForm big;
    // The canvas has to be in place before BuildControls, which measures with it while it lays out
    // the form. The unique_ptr hands its ownership to the form.
    big.SetDrawingCanvas(std::make_unique<FakeCanvas>(10, 20));
    big.BuildControls(&d);
    EXPECT_EQ(big.MarginX, 20);
    EXPECT_EQ(big.MarginY, 20);
    EXPECT_EQ(big.SpacingX, 25);
    EXPECT_EQ(big.SpacingY, 25);
    EXPECT_EQ(big.CommonButtonList[0]->height(), 35);
}

// Each row sets the button set, the default number and dfAllowCancel, builds a form and then looks
// at three effects of the choice: the marks on the buttons, what Enter does, and the tab order.
TEST_F(FormLayoutTest, DefaultAndEscapeButtonTable)
{
    struct Case {
        const char *name;
        // Values below 100 follow a fallback rule: 0 takes OK, Yes or Retry, whichever is present,
        // 1 takes OK or else Yes, 2 takes Cancel or else No, 6 takes Yes or else OK. From 100 on
        // the number names a custom button by 100 + index, so 101 is Button1; with no such button
        // the default goes back to OK.
        int defaultButton;
        TCommonButtons buttons;
        bool allowCancel;
        const char *expectedDefault; // object name, or "" for none
        // Expected to be Cancel when dfAllowCancel is set and Cancel exists, and No when there is
        // no Cancel. The row with both No and Cancel expects Cancel alone. Without the flag the
        // set is empty, even if Cancel is the default.
        std::set<QString> expectedEscape;
        QStringList custom = {}; // custom push buttons
    };
    const Case cases[] = {
        {"0: OK absent, Yes absent, Retry absent", 0, {cbNo, cbCancel}, true, "", {"Cancel"}},
        {"0: Yes and No", 0, {cbYes, cbNo}, true, "Yes", {"No"}},
        {"0: Retry and Cancel", 0, {cbRetry, cbCancel}, true, "Retry", {"Cancel"}},
        {"0: without dfAllowCancel nothing escapes", 0, {cbOK, cbCancel}, false, "OK", {}},
        {"1: Cancel escapes, OK does not", 1, {cbOK, cbCancel}, true, "OK", {"Cancel"}},
        {"1: Yes when OK is absent, No escapes", 1, {cbYes, cbNo}, true, "Yes", {"No"}},
        {"2: Cancel", 2, {cbOK, cbCancel, cbNo}, false, "Cancel", {}},
        {"2: No when Cancel is absent", 2, {cbYes, cbNo}, false, "No", {}},
        {"6: Yes, No escapes", 6, {cbOK, cbYes, cbNo}, true, "Yes", {"No"}},
        {"6: OK when Yes is absent", 6, {cbOK, cbCancel}, true, "OK", {"Cancel"}},
        {"7: No", 7, {cbYes, cbNo}, false, "No", {}},
        {"-1: no default", -1, {cbOK, cbCancel}, true, "", {"Cancel"}},
        {"other value: OK", 101, {cbOK, cbRetry}, false, "OK", {}},
        {"a custom push button named: it alone, not OK", 101, {cbOK, cbCancel}, false, "Button1", {}, {"Zero", "One"}},
        {"a custom button beyond the list: OK", 102, {cbOK, cbCancel}, false, "OK", {}, {"Zero", "One"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustomQorTaskDialog d;
        plain(d);
        d.SetCommonButtons(c.buttons);
        d.SetDefaultButton(c.defaultButton);
        d.SetDialogFlags(c.allowCancel ? TDialogFlags{dfAllowCancel} : TDialogFlags{});
        d.SetCustomButtons(c.custom);
        auto form = build(d);
        // Stays empty when no button is marked, which is what the rows with an empty
        // expectedDefault compare against. It also decides whether the Enter and tab order checks
        // below can run.
        QString defaultName;
        // A set rather than a single name, so a second button wrongly marked for Escape makes the
        // comparison fail instead of overwriting the first.
        std::set<QString> escape;
        for (QWidget *w : form->CommonButtonList + form->CustomButtonList) {
            auto *b = qobject_cast<QPushButton *>(w);
            ASSERT_TRUE(b);
            // Qt makes an autoDefault button the default while it has the focus. With that off,
            // the marked button keeps Enter wherever the focus goes.
            EXPECT_FALSE(b->autoDefault());
            if (IsPushButtonDefault(b)) {
                EXPECT_TRUE(defaultName.isEmpty()) << "two default buttons";
                defaultName = b->objectName();
            }
            if (IsPushButtonCancel(b))
                escape.insert(b->objectName());
            // Every button takes Tab, also without a default button.
            EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus);
        }
        EXPECT_EQ(defaultName, QString::fromLatin1(c.expectedDefault));
        EXPECT_EQ(escape, c.expectedEscape);
        // Enter, typed where the dialog opens, clicks that button.
        if (!defaultName.isEmpty()) {
            // Showing a modal form with show() returns at once, unlike exec(), so the test can go
            // on to send the key itself.
            form->setModal(true);
            form->show();
            // The key goes to the widget that has the focus inside the form. When nothing has it,
            // the form itself receives the key.
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form.get(), Qt::Key_Return);
            QCoreApplication::processEvents(); // the button's result ends the form after its click
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(form->result(), PushButtonModalResult(button(*form, qPrintable(defaultName))));
        }
        // The default common button comes first in the tab order, the rest keep creation order.
        if (!defaultName.isEmpty() && c.custom.isEmpty()) {
            // Rows with custom buttons are left out, because those buttons are push buttons too
            // and would appear in this list beside the common ones.
            const QStringList order = pushButtonTabOrder(form.get());
            ASSERT_FALSE(order.isEmpty());
            EXPECT_EQ(order.first(), defaultName);
            QStringList rest = names(form->CommonButtonList);
            // With OK, Cancel and No and Cancel as default, the list is OK, No, Cancel in creation
            // order. Taking out Cancel leaves OK, No, and the tab order must be Cancel, OK, No.
            rest.removeOne(defaultName);
            EXPECT_EQ(order.mid(1), rest);
        }
    }
}

// Common buttons are created in a fixed order whatever the order they are named in, and their
// measured widths are kept in CommonButtonWidths, which is shared between forms. The test fills
// and changes that cache by hand to see when it is read and when it is written.
TEST_F(FormLayoutTest, CommonButtonsInOrderWithNamesResultsAndCachedWidths)
{
    TCustomQorTaskDialog d;
    plain(d);
    // Named out of order on purpose: the set does not decide the order of the buttons, so the list
    // below must come out the same for another order of these six.
    d.SetCommonButtons({cbClose, cbCancel, cbYes, cbOK, cbNo, cbRetry});
    CommonButtonWidths[cbCancel] = 90; // cached by an earlier dialog
    auto form = build(d);
    // cbClose yields the button named Abort, with result 3. The results below stand in the same
    // order as these names, so the three lists must be changed together.
    EXPECT_EQ(names(form->CommonButtonList), (QStringList{"OK", "Yes", "No", "Cancel", "Retry", "Abort"}));
    const int results[] = {1, 6, 7, 2, 4, 3};
    for (int i = 0; i < 6; ++i) {
        auto *b = qobject_cast<QPushButton *>(form->CommonButtonList[i]);
        EXPECT_EQ(PushButtonModalResult(b), results[i]);
        EXPECT_EQ(b->text(), CommonButtonCaptions()[i]);
    }
    // Measured once: caption width ("&" takes no room) + 16; at least 60 wide.
    EXPECT_EQ(CommonButtonWidths[cbOK], 2 * CharW + 16);
    // The cache holds the measured width before the minimum is applied. At 8 pixels a character
    // Yes gives 3 * 8 + 16 = 40 and Retry 5 * 8 + 16 = 56; the lift to 60 happens when the button
    // is sized.
    EXPECT_EQ(CommonButtonWidths[cbYes], 3 * CharW + 16);
    EXPECT_EQ(CommonButtonWidths[cbRetry], 5 * CharW + 16);
    EXPECT_EQ(CommonButtonWidths[cbCancel], 90);
    // OK measures 2 * 8 + 16 = 32 and is raised to 60, while the cached 90 of Cancel is above the
    // minimum and is used as it stands.
    EXPECT_EQ(button(*form, "OK")->width(), 60);
    EXPECT_EQ(button(*form, "Cancel")->width(), 90);

    // The cache outlives the form: a later dialog keeps the first widths.
    CommonButtonWidths[cbOK] = 77;
    // A second measurement would put 32 back in the cache and make the button 60 wide, so 77 in
    // both places shows that the cached value was taken.
    auto again = build(d);
    EXPECT_EQ(CommonButtonWidths[cbOK], 77);
    EXPECT_EQ(button(*again, "OK")->width(), 77);
}

// With neither common nor custom buttons the form makes an OK button of its own, so that the
// dialog can still be answered. It takes both Enter and Escape, and DefaultButton -1 does not take
// the default mark from it.
TEST_F(FormLayoutTest, FallbackOkButtonWhenThereIsNoButton)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetCommonButtons({});
    d.SetDefaultButton(-1);
    d.SetDialogFlags({dfAllowCancel});
    // A value that the ordinary path would reuse. The fallback button measures again and
    // overwrites it.
    CommonButtonWidths[cbOK] = 99;
    auto form = build(d);
    ASSERT_EQ(form->CommonButtonList.size(), 1);
    auto *ok = qobject_cast<QPushButton *>(form->CommonButtonList[0]);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->objectName(), "OK");
    EXPECT_EQ(ok->text(), CommonButtonCaptions()[cbOK]);
    EXPECT_EQ(PushButtonModalResult(ok), 1);
    EXPECT_TRUE(IsPushButtonDefault(ok));
    EXPECT_TRUE(IsPushButtonCancel(ok));
    EXPECT_EQ(ok->focusPolicy(), Qt::StrongFocus); // a tab stop even with DefaultButton -1
    // The cached width is replaced by caption width + 8, every time.
    EXPECT_EQ(CommonButtonWidths[cbOK], 2 * CharW + 8);
    // The measured 2 * 8 + 8 = 24 is below the minimum, so this button is 60 wide as well. The
    // smaller padding shows in the cache but not on the form.
    EXPECT_EQ(ok->width(), 60);
    EXPECT_EQ(ok->height(), ButtonHeight);
    // The button row starts at the top of the band, so the button's y and BandTop are the same
    // number.
    EXPECT_EQ(form->BandTop, ok->y());
}

// Custom buttons report 100 plus their index in the list, and DefaultButton uses the same
// numbering. Here 101 marks the second button, and clicking it must report 101.
TEST_F(FormLayoutTest, CustomPushButtonsWithDefaultAndClickHandler)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetCommonButtons({cbCancel});
    d.SetCustomButtons({"Go", "Save &all files now"});
    d.SetDefaultButton(101);
    QList<int> clicked;
    d.OnDialogButtonClick = [&](QObject *Sender, int id) {
        EXPECT_EQ(Sender, &d);
        clicked.append(id);
    };
    auto form = build(d);
    ASSERT_EQ(form->CustomButtonList.size(), 2);
    auto *first = qobject_cast<QPushButton *>(form->CustomButtonList[0]);
    auto *second = qobject_cast<QPushButton *>(form->CustomButtonList[1]);
    EXPECT_EQ(first->objectName(), "Button0");
    EXPECT_EQ(second->objectName(), "Button1");
    EXPECT_EQ(second->text(), "Save &all files now");
    EXPECT_EQ(PushButtonModalResult(first), 100);
    EXPECT_EQ(PushButtonModalResult(second), 101);
    EXPECT_FALSE(IsPushButtonDefault(first));
    EXPECT_TRUE(IsPushButtonDefault(second));
    EXPECT_FALSE(IsPushButtonDefault(button(*form, "Cancel")));
    EXPECT_EQ(first->width(), 60);
    // The ampersand marks the shortcut and is not counted: 19 characters are stored, 18 are
    // measured, and 18 * 8 + 16 gives 160 pixels.
    EXPECT_EQ(second->width(), 18 * CharW + 16);
    // Custom buttons come first in the row, then the common buttons.
    EXPECT_LT(second->x(), button(*form, "Cancel")->x());
    // "Go" needs 2 * 8 + 16 = 32 pixels and is raised to the minimum, which is why 60 stands here
    // as the first button's width.
    EXPECT_EQ(first->x() + 60 + ButtonGap, second->x());

    // The handler runs with the button's result already handed to the form; the dialog ends after it.
    int resultDuringHandler = -1;
    // The handler is replaced after the form was built. That it still runs shows that the form
    // looks up the dialog's handler at the time of the click.
    d.OnDialogButtonClick = [&](QObject *, int id) {
        clicked.append(id);
        resultDuringHandler = form->result();
    };
    // Clears the result first, so that 101 inside the handler can only have been put there by this
    // click.
    form->setResult(0);
    second->click();
    EXPECT_EQ(clicked, (QList<int>{101}));
    EXPECT_EQ(resultDuringHandler, 101);
    EXPECT_EQ(form->result(), 101);
}

// In a Qt dialog the default mark normally moves to a focused autoDefault push button. Here it has
// to stay on OK while Cancel has the focus, so the highlighted button and the one that answers
// Enter remain the same.
TEST_F(FormLayoutTest, EnterButtonStaysTheMarkedDefault)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetDefaultButton(1);
    auto form = build(d);
    form->show();
    // A widget gets the keyboard focus only in a window that is shown and active, so setFocus()
    // waits for the window to be exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QPushButton *cancel = button(*form, "Cancel");
    cancel->setFocus();
    QApplication::processEvents();
    // Without this check the next two could pass for the wrong reason: a Cancel button that never
    // got the focus is not the default either.
    EXPECT_TRUE(cancel->hasFocus());
    EXPECT_FALSE(cancel->isDefault());
    EXPECT_TRUE(button(*form, "OK")->isDefault());
}

// With dfCommandLinks the custom buttons become TTaskDialogButton controls, stacked in the text
// column instead of placed in the button row. The test follows them from caption and fonts through
// size and position to the width and height they give the form.
TEST_F(FormLayoutTest, CommandLinks)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetCommonButtons({});
    d.SetIcon(tiWarning);
    d.SetDialogFlags({dfCommandLinks});
    // Heading only (11 x 21 per char); heading and description line (8 x 15 per char).
    d.SetCustomButtons({"Go", "A long heading\\nsmall print"});
    // With -1 the links must still be tab stops, as checked below; otherwise the keyboard could
    // not reach a dialog that has nothing but links.
    d.SetDefaultButton(-1);
    d.SetMinDialogWidth(0); // the links, not the minimum width, decide the width
    auto form = build(d);
    ASSERT_EQ(form->CustomButtonList.size(), 2);
    auto *go = qobject_cast<TTaskDialogButton *>(form->CustomButtonList[0]);
    auto *longer = qobject_cast<TTaskDialogButton *>(form->CustomButtonList[1]);
    ASSERT_TRUE(go && longer);
    EXPECT_EQ(go->objectName(), "Button0");
    // The caption holds a backslash and the letter n as two characters, not a line break. They
    // separate heading from description, and Caption() returns the text unsplit.
    EXPECT_EQ(longer->Caption(), "A long heading\\nsmall print");
    EXPECT_EQ(go->ModalResult(), 100);
    EXPECT_EQ(longer->ModalResult(), 101);
    EXPECT_EQ(go->Font().color, TColor(0x00C45300));
    EXPECT_EQ(go->HeadingFont().color, TColor(0x00C45300));
    EXPECT_EQ(go->HeadingFont().size, 11);
    EXPECT_TRUE(go->HeadingFont().bold());
    EXPECT_EQ(go->BorderColorHot(), TColor(0x00FFE16C));
    EXPECT_EQ(go->BorderColorDown(), TColor(0x00FFE16C));
    EXPECT_FALSE(go->FocusOnHover());
    EXPECT_TRUE(go->TabStop()); // keys alone can answer without a default button
    EXPECT_EQ(go->Picture().image(), LoadBitmapResource("TD_ARW").image());
    EXPECT_EQ(go->PictureDisabled().image(), LoadBitmapResource("TD_ARWDIS").image());
    // Heights: the largest of measured, button height and "gh" + 20.
    EXPECT_EQ(go->height(), LineH + 20);
    // For the heading of 21 pixels and the description of 15 this is (21 + 10) + (15 + 2) = 48.
    // The link with a heading alone measures 31, so there the 15 + 20 = 35 of the other rule wins.
    EXPECT_EQ(longer->height(), (BigLineH + 10) + (LineH + 2));
    // Placed in the text column, one below the other, as wide as the client allows.
    const int left = MarginX + SpacingX + 32;
    // The text column starts after the margin, the 32 pixel icon and one horizontal spacing, and
    // the links line up with it rather than with the form's edge.
    EXPECT_EQ(go->x(), left);
    EXPECT_EQ(longer->x(), left);
    // The 2 pixels are the gap after a link. The last link has it too, which is why it appears
    // again in the form's height below.
    EXPECT_EQ(longer->y(), go->y() + go->height() + 2);
    EXPECT_EQ(go->width(), form->width() - left - MarginX);
    // The widest link, beside the icon column, is what the client width must hold.
    const int widest = (14 * BigCharW + 8) + 26;
    // "A long heading" has 14 characters, so the link needs 14 * 11 + 8 + 26 = 188 pixels. The
    // icon column and both margins are added to that; the link "Go" is narrower and has no effect.
    EXPECT_EQ(form->width(), 2 * MarginX + widest + SpacingX + 32);
    // No push buttons at all: no band.
    EXPECT_TRUE(form->CommonButtonList.isEmpty());
    // A band top at the full frame height lies at or below the end of the client area, so no part
    // of the band is visible.
    EXPECT_EQ(form->BandTop, form->frameGeometry().height());
    EXPECT_EQ(form->height(), longer->y() + longer->height() + 2 + SpacingY + MarginY);

    QList<int> clicked;
    d.OnDialogButtonClick = [&](QObject *, int id) { clicked.append(id); };
    // Links report through the same OnDialogButtonClick as push buttons, with the same numbering
    // from 100.
    longer->Click();
    EXPECT_EQ(clicked, (QList<int>{101}));
}

// dfCommandLinksNoIcon takes the arrow picture off the links. The dialog has no main icon either,
// so the links start at the left margin and not beside an icon column.
TEST_F(FormLayoutTest, CommandLinksWithoutIcons)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetCommonButtons({});
    d.SetDialogFlags({dfCommandLinks, dfCommandLinksNoIcon});
    d.SetCustomButtons({"Wide heading", "x"});
    d.SetDefaultButton(0);
    TQorMessageForm form;
    form.SetDrawingCanvas(std::make_unique<FakeCanvas>());
    form.BuildControls(&d);
    auto *second = qobject_cast<TTaskDialogButton *>(form.CustomButtonList[1]);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->Picture().image().isNull());
    EXPECT_TRUE(second->FocusOnHover());
    EXPECT_TRUE(second->TabStop());
    // Without an icon the links stand in the text column, from margin to margin, and the client
    // holds the widest of them there.
    EXPECT_EQ(second->x(), MarginX);
    EXPECT_EQ(second->width(), form.width() - 2 * MarginX);
    // "Wide heading" has 12 characters and needs 12 * 11 + 26 = 158 pixels plus the margins. The
    // floor of 350 decides the width unless the two margins together exceed 192.
    EXPECT_EQ(form.width(), qMax(350, 2 * MarginX + (12 * BigCharW + 26)));
}

// The icon decides where the text starts: an image of 32 x 32 moves the label right by 32 and one
// spacing, and without an image the label begins at the margin. Each row checks the image and the
// label's place together, since the two must agree.
TEST_F(FormLayoutTest, IconAndInstruction)
{
    struct Case {
        const char *name;
        TTaskDialogIcon icon;
        bool customIcon;
        bool imageExpected;
        int labelLeft;
    };
    const int besideIcon = MarginX + SpacingX + 32;
    const Case cases[] = {
        {"blank square", tiBlank, false, true, besideIcon},
        {"stock warning", tiWarning, false, true, besideIcon},
        {"shield", tiShield, false, true, besideIcon},
        {"no icon", tiNotUsed, false, false, MarginX},
        {"custom icon without icon id is not shown", tiNotUsed, true, false, MarginX},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustomQorTaskDialog d;
        plain(d);
        d.SetInstruction("Save & quit?");
        d.SetIcon(c.icon);
        if (c.customIcon) {
            QPixmap red(32, 32);
            red.fill(Qt::red);
            d.SetCustomIcon(QIcon(red));
        }
        auto form = build(d);
        // An assertion rather than an expectation, because the geometry and pixel checks below
        // make sense only when the image is there or missing as the row says.
        ASSERT_EQ(form->IconImage != nullptr, c.imageExpected);
        if (form->IconImage) {
            EXPECT_EQ(form->IconImage->objectName(), "Image");
            EXPECT_EQ(form->IconImage->geometry(), QRect(MarginX, MarginY, 32, 32));
            const QImage picture = form->IconImage->pixmap().toImage();
            EXPECT_EQ(picture.size(), QSize(32, 32));
            if (c.customIcon) {
                EXPECT_EQ(QColor(picture.pixel(5, 5)), QColor(Qt::red));
            } else if (c.icon == tiBlank) {
                // The far corner is sampled, so the white has to cover the whole 32 x 32 square
                // and not just its beginning.
                EXPECT_EQ(QColor(picture.pixel(31, 31)), QColor(Qt::white));
            }
        }
        QLabel *label = form->InstructionLabel;
        ASSERT_TRUE(label);
        EXPECT_EQ(label->objectName(), "Instr");
        EXPECT_EQ(label->text(), "Save & quit?");
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_TRUE(label->wordWrap());
        EXPECT_EQ(label->font().pointSize(), 11);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), toQColor(0x00C45300));
        // "&" is shown as itself, so it is measured as itself: 12 characters.
        EXPECT_EQ(label->geometry(), QRect(c.labelLeft, MarginY, 12 * BigCharW, BigLineH));
        // TextLeft is the form's own record of the column start and has to match the label's real
        // position in every row.
        EXPECT_EQ(form->TextLeft, c.labelLeft);
    }
}

// The instruction is measured against half the screen width and wraps there, so a long text makes
// the form taller instead of as wide as the screen.
TEST_F(FormLayoutTest, LongInstructionWrapsInHalfTheScreen)
{
    TCustomQorTaskDialog d;
    plain(d);
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const int wordsPerLine = halfScreen / (5 * BigCharW); // "word " is 5 characters wide
    QString instruction;
    // Twice as many words as fit on one line force at least one wrap on any screen size. On a
    // screen 800 pixels wide half is 400, 400 / 55 gives 7 words, and 14 words are added.
    for (int i = 0; i < 2 * wordsPerLine; ++i)
        instruction += "word ";
    d.SetInstruction(instruction.trimmed());
    auto form = build(d);
    EXPECT_GT(form->InstructionLabel->height(), BigLineH);
    EXPECT_LE(form->InstructionLabel->width(), halfScreen);
    EXPECT_TRUE(form->InstructionLabel->wordWrap());
    // The content starts below the whole measured height.
    const int lines = form->InstructionLabel->height() / BigLineH;
    // The number of lines is taken from the label rather than assumed to be two, because where
    // words break depends on the screen width. What follows is one spacing, the content line and
    // another spacing.
    EXPECT_EQ(form->BandTop, MarginY + lines * BigLineH + SpacingY + LineH + SpacingY);
}

TEST_F(FormLayoutTest, CaptionIsTheTitleOrTheProgramName)
{
    TCustomQorTaskDialog d;
    plain(d);
    // build() returns an owning pointer, so the form lives until the end of this statement and is
    // gone before the title is changed for the next one.
    EXPECT_EQ(build(d)->windowTitle(), "T");
    d.SetTitle("");
    EXPECT_EQ(build(d)->windowTitle(), "dialog_layout_tests");
    // A long caption widens the form: caption width + 50.
    d.SetTitle(QString(60, QLatin1Char('x')));
    // 60 characters of 8 pixels plus 50 make 530, more than the 350 the form has otherwise, so the
    // caption decides the width.
    EXPECT_EQ(build(d)->width(), 60 * CharW + 50);
}

// Radio buttons are numbered 200 plus their index. The preselection happens while the form is
// built and is reported through OnDialogRadioSelect like a click, so the handler has to be set
// before build().
TEST_F(FormLayoutTest, RadioButtonsAndChosenRadioId)
{
    struct Case {
        const char *name;
        int initialRadioId;
        bool noDefault;
        int checkedIndex; // -1: none
        // An id without a button stays as the chosen id although nothing is checked and no event
        // comes: 250 remains 250. dfNoDefaultRadioButton instead leaves 0, whatever the initial id
        // was.
        int chosen;
        QList<int> events;
    };
    const Case cases[] = {
        {"initial 201", 201, false, 1, 201, {201}},
        {"initial 0 checks the first", 0, false, 0, 200, {200}},
        {"initial id not present", 250, false, -1, 250, {}},
        {"dfNoDefaultRadioButton", 201, true, -1, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustomQorTaskDialog d;
        plain(d);
        d.SetRadioCaptions({"One", "Two", "A third choice"});
        d.SetInitialRadioId(c.initialRadioId);
        if (c.noDefault)
            d.SetDialogFlags({dfNoDefaultRadioButton});
        QList<int> events;
        d.OnDialogRadioSelect = [&](QObject *Sender, int id) {
            EXPECT_EQ(Sender, &d);
            events.append(id);
        };
        auto form = build(d);
        ASSERT_EQ(form->RadioButtonList.size(), 3);
        for (int i = 0; i < 3; ++i) {
            auto *radio = qobject_cast<QRadioButton *>(form->RadioButtonList[i]);
            ASSERT_TRUE(radio);
            EXPECT_EQ(radio->objectName(), QString("Radio%1").arg(i));
            EXPECT_EQ(radio->isChecked(), i == c.checkedIndex);
        }
        EXPECT_EQ(d.ChosenRadioId(), c.chosen);
        EXPECT_EQ(events, c.events);

        // A click selects and reports.
        events.clear();
        // The third button is unchecked in all four rows, so this click always changes the
        // selection and gives exactly one event, for 200 + 2 = 202.
        qobject_cast<QRadioButton *>(form->RadioButtonList[2])->click();
        EXPECT_EQ(d.ChosenRadioId(), 202);
        EXPECT_EQ(events, (QList<int>{202}));
    }
}

// One radio button is enough to change the font of the form and of the buttons on it to 8 points.
// The instruction label keeps its own 11 points.
TEST_F(FormLayoutTest, RadioButtonsSwitchTheFormTo8Points)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetInstruction("");
    // The font is copied, since the form it belongs to is destroyed at the end of the statement.
    const QFont messageFont = build(d)->font();
    EXPECT_EQ(messageFont, MessageBoxFont());

    d.SetRadioCaptions({"One"});
    auto form = build(d);
    EXPECT_EQ(form->font().pointSize(), 8);
    EXPECT_EQ(form->font().family(), QFont("Fake Sans").family());
    EXPECT_EQ(form->CommonButtonList[0]->font().pointSize(), 8);
    EXPECT_EQ(form->RadioButtonList[0]->font().pointSize(), 8);
    // The instruction is empty here and the label exists all the same, so its font can be read
    // without a null check.
    EXPECT_EQ(form->InstructionLabel->font().pointSize(), 11);
}

// The box is checked during the build because of dfVerificationChecked, and that already raises
// OnDialogVerifyClick and sets VerificationState. A handler therefore sees a first event with true
// before the user has touched anything.
TEST_F(FormLayoutTest, VerificationBox)
{
    TCustomQorTaskDialog d;
    plain(d);
    // At 8 pixels a character the text takes 480 pixels, so the verification row and not the 350
    // pixel minimum settles the form's width.
    const QString text(60, QLatin1Char('v'));
    d.SetVerificationText(text);
    d.SetDialogFlags({dfVerificationChecked});
    QList<bool> events;
    d.OnDialogVerifyClick = [&](QObject *, bool checked) { events.append(checked); };
    auto form = build(d);
    QCheckBox *box = form->VerificationCheckBox;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->objectName(), "Verification");
    EXPECT_EQ(box->text(), text);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(d.VerificationState());
    EXPECT_EQ(events, (QList<bool>{true}));
    // The band grey behind it is the form's: the box fills nothing of its own.
    EXPECT_FALSE(box->autoFillBackground() && box->palette().color(box->backgroundRole()) != toQColor(0x00F0F0F0));
    const int textWidth = 60 * CharW;
    // Row: the box's width is 2 x SpacingY + text - SpacingY, or what the style needs for the box
    // when that is more; the form is wide enough for the box's row and for its left edge + text.
    const int boxWidth = qMax(SpacingY + textWidth, box->sizeHint().width());
    // The style's size hint is part of the expectation because the check mark's own size differs
    // between Qt styles; the formula alone would fit only some of them.
    EXPECT_EQ(box->width(), boxWidth);
    EXPECT_EQ(box->x(), MarginY + 3);
    EXPECT_GE(form->width(), MarginX + textWidth);
    // From left to right: margin, the 60 pixel OK button with its gap, one SpacingY, the box and
    // the right margin.
    EXPECT_EQ(form->width(), 2 * MarginX + (60 + ButtonGap) + SpacingY + boxWidth);
    // Below the (absent) expand button, on the row's top; the row is as high as the box + SpacingY.
    EXPECT_EQ(box->y(), form->BandTop);
    // The band row takes the taller of the buttons and the box with its spacing, so a style with a
    // tall check box makes the form higher.
    EXPECT_EQ(form->height(), form->BandTop + qMax(ButtonHeight, box->height() + SpacingY) + MarginY);

    // The state on the dialog follows the click at once, while the form stays open, and the
    // handler gets the new state and not the old one.
    box->click();
    EXPECT_FALSE(d.VerificationState());
    EXPECT_EQ(events, (QList<bool>{true, false}));
}

TEST_F(FormLayoutTest, ProgressBarAndTimer)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetIcon(tiWarning);
    // An empty content line takes no height, but its spacing remains. That is where the second
    // SpacingY in the expected position of the bar comes from.
    d.SetContent("");
    d.SetDialogFlags({dfProgressBar});
    d.SetProgressRangeMin(10);
    d.SetProgressRangeMax(90);
    auto form = build(d);
    QProgressBar *bar = form->ProgressBar;
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->objectName(), "ProgressBar");
    EXPECT_EQ(bar->minimum(), 10);
    EXPECT_EQ(bar->maximum(), 90);
    EXPECT_EQ(bar->height(), 12);
    EXPECT_EQ(bar->x(), MarginX);
    EXPECT_EQ(bar->width(), form->width() - 2 * MarginX);
    // Instruction, the gap of the missing content, then the bar (the icon ends above it).
    EXPECT_EQ(bar->y(), MarginY + BigLineH + SpacingY + SpacingY);
    // The timer runs even without dfCallbackTimer.
    ASSERT_TRUE(form->TickTimer);
    EXPECT_TRUE(form->TickTimer->isActive());
    EXPECT_EQ(form->TickTimer->interval(), 100);

    int ticks = 0;
    d.OnDialogTick = [&](QObject *) { ++ticks; };
    d.OnDialogProgressQuery = [&](QObject *, int &position, TTaskProgressState &) {
        // The position arrives by reference, already filled with the bar's current value, which is
        // the minimum of 10 at this point. What the handler writes back becomes the new bar value.
        EXPECT_EQ(position, 10);
        position = 42;
    };
    // The tick is called directly instead of waiting for the 100 ms interval. No event loop runs
    // between here and the check, so the count is exactly one.
    form->TimerTick(form->TickTimer);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(bar->value(), 42);

    // Without an instruction, in a small font, the rows above end before the icon does: the bar
    // goes 3 pixels below the icon.
    d.SetInstruction("");
    TQorMessageForm small;
    small.SetDrawingCanvas(std::make_unique<FakeCanvas>(4, 8));
    // This form is built without the build() helper, so its minimum width and its canvas are both
    // set by hand before BuildControls.
    small.MinWidth = d.MinDialogWidth();
    small.BuildControls(&d);
    ASSERT_TRUE(small.ProgressBar && small.IconImage);
    // The missing content's gap, then the room an icon without instruction takes.
    const int rowsAbove = small.MarginY + small.SpacingY + small.SpacingY + small.MarginY;
    const int iconBottom = small.IconImage->y() + small.IconImage->height();
    // Makes sure that the case is the intended one. If the rows above reached below the icon, the
    // bar would follow them and the 3 pixel rule would not be tested.
    ASSERT_LT(rowsAbove, iconBottom + 3);
    EXPECT_EQ(small.ProgressBar->y(), iconBottom + 3);
}

// TickTimer stays null unless a flag asks for it, so code using it must be ready for a form
// without a timer. dfCallbackTimer alone starts it and creates no progress bar.
TEST_F(FormLayoutTest, NoTimerWithoutTimerOrProgressFlags)
{
    TCustomQorTaskDialog d;
    plain(d);
    EXPECT_EQ(build(d)->TickTimer, nullptr);
    d.SetDialogFlags({dfCallbackTimer});
    auto form = build(d);
    ASSERT_TRUE(form->TickTimer);
    EXPECT_TRUE(form->TickTimer->isActive());
    EXPECT_EQ(form->ProgressBar, nullptr);
}

// The footer icon gets a label of 16 x 16 that stays hidden, with the icon's id kept in
// FooterIconId. The label still carries the position and size reserved for the icon.
TEST_F(FormLayoutTest, FooterIconPlaceholder)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetFooter("Small print");
    d.SetFooterIcon(tfiWarning);
    auto form = build(d);
    ASSERT_TRUE(form->FooterImage);
    EXPECT_EQ(form->FooterImage->objectName(), "FooterImage");
    EXPECT_TRUE(form->FooterImage->isHidden());
    EXPECT_EQ(form->FooterIconId, 32515);
    EXPECT_EQ(form->FooterImage->size(), QSize(16, 16));
    EXPECT_EQ(form->FooterImage->x(), MarginX);
    // Placed below the button row.
    const int rowBottom = form->BandTop + ButtonHeight;
    EXPECT_EQ(form->FooterImage->y(), rowBottom + SpacingY);
    EXPECT_EQ(form->FooterHeight, LineH);
    // The footer adds the larger of its height and 20, plus SpacingY.
    EXPECT_EQ(form->height(), rowBottom + 20 + SpacingY + MarginY);

    d.SetFooterIcon(tfiBlank);
    auto plainFooter = build(d);
    EXPECT_EQ(plainFooter->FooterImage, nullptr);
    EXPECT_EQ(plainFooter->FooterIconId, 0);
    // Without an icon the line's own 15 pixels count, and the form is 5 pixels lower than before.
    // rowBottom comes from the first form and still applies, as the footer lies below the button
    // row and does not move it.
    EXPECT_EQ(plainFooter->height(), rowBottom + LineH + SpacingY + MarginY);
}

// The caption asks for 400 * 8 + 50 = 3250 pixels, so the limit shows on a screen narrower than
// that. The form then gets the screen width less the window edge on both sides.
TEST_F(FormLayoutTest, ClientWidthIsLimitedByTheScreen)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetTitle(QString(400, QLatin1Char('x')));
    auto form = build(d);
    EXPECT_EQ(form->width(), QGuiApplication::primaryScreen()->geometry().width() - 2 * SystemEdgeHeight);
}

// --- input controls

TEST_F(FormLayoutTest, InputControlsOfEveryKind)
{
    const int left = MarginX;                                              // no icon
    const int width = 350 - left - MarginX;                                // to the right margin of the client
    const int top = MarginY + BigLineH + SpacingY + LineH + SpacingY - 10; // 10 above the line after the content

    TCustomQorTaskDialog d;
    plain(d);
    d.SetInputText("beta");
    // The second and third items differ in case alone. For the text "beta" the list combo settles
    // on index 1, "BETA", although an exact match follows at index 2.
    d.SetInputItems({"Alpha", "BETA", "beta"});

    // The same dialog object is used for the types that follow, changed a little before each
    // build, so the forms share one expected position and the text set in one step carries over to
    // the next.
    d.SetInputType(itEdit);
    auto edit = build(d);
    ASSERT_TRUE(edit->InputEdit);
    EXPECT_EQ(edit->InputEdit->text(), "beta");
    EXPECT_EQ(edit->InputEdit->geometry(), QRect(left, top, width, 20));
    EXPECT_TRUE(edit->InputEdit->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(edit->width(), 350);

    d.SetInputType(itComboEdit);
    auto comboEdit = build(d);
    ASSERT_TRUE(comboEdit->InputCombo);
    EXPECT_TRUE(comboEdit->InputCombo->isEditable());
    EXPECT_EQ(comboEdit->InputCombo->currentText(), "beta");
    EXPECT_EQ(comboEdit->InputCombo->count(), 3);
    EXPECT_EQ(comboEdit->InputCombo->geometry(), QRect(left, top, width, 20));

    d.SetInputType(itComboList);
    auto comboList = build(d);
    ASSERT_TRUE(comboList->InputCombo);
    EXPECT_FALSE(comboList->InputCombo->isEditable());
    EXPECT_EQ(comboList->InputCombo->currentIndex(), 1); // first match ignoring case
    d.SetInputText("gamma");
    // A text that matches no item leaves a list combo without a selection; the first item is not
    // taken in its place.
    EXPECT_EQ(build(d)->InputCombo->currentIndex(), -1);
    d.SetInputText("beta");

    d.SetInputType(itMemo);
    d.SetInputText("one\r\ntwo");
    auto memo = build(d);
    ASSERT_TRUE(memo->InputMemo);
    // The memo's document uses single line feeds, so text read back differs from what was set when
    // that had carriage returns.
    EXPECT_EQ(memo->InputMemo->toPlainText(), "one\ntwo");
    EXPECT_EQ(memo->InputMemo->geometry(), QRect(left, top, width, 60));
    EXPECT_TRUE(memo->InputMemo->tabChangesFocus());

    d.SetInputType(itDate);
    auto date = build(d);
    ASSERT_TRUE(date->InputDatePicker);
    // The input text is still the memo's two lines, which are no date, and the picker shows today.
    EXPECT_EQ(date->InputDatePicker->date(), QDate::currentDate());
    // The date picker keeps the size its style asks for, while the other kinds are stretched over
    // the text column.
    EXPECT_EQ(date->InputDatePicker->geometry(), QRect(QPoint(left, top), date->InputDatePicker->sizeHint()));

    d.SetInputType(itNone);
    auto none = build(d);
    EXPECT_FALSE(none->InputEdit || none->InputCombo || none->InputMemo || none->InputDatePicker);
}

// The icon moves the input's left edge by 32 and one spacing, and the width shrinks by the same
// amount so that the right margin stays. The 10 pixel lift used after a content line does not
// apply when there is none.
TEST_F(FormLayoutTest, InputControlBesideTheIconAndWithoutContent)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetIcon(tiWarning);
    d.SetContent("");
    d.SetInputType(itEdit);
    auto form = build(d);
    const int left = MarginX + SpacingX + 32;
    // Without content the edit keeps its place just below the instruction.
    EXPECT_EQ(form->InputEdit->geometry(), QRect(left, MarginY + BigLineH + SpacingY, 350 - left - MarginX, 20));
}

// A plain text edit normally takes Return as a new line. In the dialog Return belongs to the
// default button, and Ctrl+Return enters the line break instead.
TEST_F(FormLayoutTest, MemoLeavesEnterToTheDialog)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetInputType(itMemo);
    d.SetInputText("text");
    auto form = build(d);
    form->setModal(true); // as a run shows it: only a modal form ends by a button's result
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->InputMemo->setFocus();
    // Puts the cursor behind the text, so that the line break typed later ends up as "text"
    // followed by a new line and does not split the word.
    form->InputMemo->moveCursor(QTextCursor::End);
    QTest::keyClick(form->InputMemo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form->InputMemo->toPlainText(), "text");
    // The default OK button took Enter and ended the dialog.
    EXPECT_EQ(form->result(), 1);
    EXPECT_FALSE(form->isVisible());
    // The first Return hid the form, so it is shown again. The memo and its text survived that,
    // which lets the second key work on the same control.
    form->show();
    QTest::keyClick(form->InputMemo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->InputMemo->toPlainText(), "text\n");
}

// A custom input control belongs to the caller. The form takes it as a child while it exists,
// remembers the former parent and gives the control back on destruction, so the form must not
// delete it.
TEST_F(FormLayoutTest, CustomInputControlIsBorrowed)
{
    // Declared before the dialog and the forms, so it is destroyed after them: each form can
    // return the spin box, and the owner then deletes it.
    QWidget owner;
    auto *spin = new QSpinBox(&owner);
    spin->setRange(0, 1000);
    spin->hide();

    TCustomQorTaskDialog d;
    plain(d);
    d.SetInputType(itCustom);
    d.SetInputControl(spin);
    d.SetInputText("123");
    {
        // Without a handler the control's text is set.
        auto form = build(d);
        EXPECT_EQ(spin->parentWidget(), form.get());
        EXPECT_EQ(form->SavedInputParent.data(), &owner);
        EXPECT_FALSE(spin->isHidden());
        // The text reaches the spin box as a value: "123" lies within its range of 0 to 1000 and
        // becomes 123.
        EXPECT_EQ(spin->value(), 123);
        EXPECT_EQ(spin->geometry(),
                  QRect(MarginX, MarginY + BigLineH + SpacingY + LineH + SpacingY - 10, 350 - 2 * MarginX, 20));
    }
    EXPECT_EQ(spin->parentWidget(), &owner); // handed back when the form goes

    QObject *sender = nullptr;
    QString received;
    d.OnDialogInputSetText = [&](QObject *Sender, const QString &Text) {
        sender = Sender;
        received = Text;
    };
    d.SetInputText("7");
    auto form = build(d);
    EXPECT_EQ(sender, &d);
    EXPECT_EQ(received, "7");
    // The spin box still holds 123 from the first form although the dialog's text is now "7". Once
    // a handler is set, passing the text on is left to it.
    EXPECT_EQ(spin->value(), 123); // the handler decides; nothing else is set

    // Without a control there is no input control, but its room is kept.
    d.SetInputControl(nullptr);
    auto without = build(d);
    TCustomQorTaskDialog reference;
    plain(reference);
    // The reference dialog has no input at all. The 30 pixels more are the room set aside for the
    // input type, whether or not a control fills it.
    EXPECT_EQ(without->BandTop, build(reference)->BandTop + 30);
}

// The handler throws while BuildControls is running, and build() still returns a complete form.
// The exception waits in the form as an exception_ptr until TakePendingException hands it out, so
// it does not leave the build halfway.
TEST_F(FormLayoutTest, ExceptionFromInputSetTextIsKeptForTheRun)
{
    QWidget owner;
    auto *edit = new QLineEdit(&owner);
    TCustomQorTaskDialog d;
    plain(d);
    d.SetInputType(itCustom);
    d.SetInputControl(edit);
    d.OnDialogInputSetText = [](QObject *, const QString &) { throw std::runtime_error("set text failed"); };
    auto form = build(d);
    EXPECT_TRUE(form->HasPendingException());
    EXPECT_THROW(std::rethrow_exception(form->TakePendingException()), std::runtime_error);
}

// The radio select, verify click and input set text handlers run while the form is built; what
// they change is what the steps after them see.
TEST_F(FormLayoutTest, HandlersRaisedWhileBuildingChangeWhatLaterStepsRead)
{
    enum Handler { RadioSelect, VerifyClick, InputSetText };
    struct Case {
        const char *name;
        Handler handler;
        TDialogFlags flags;                                 // before the build
        std::function<void(TCustomQorTaskDialog &)> change; // what the handler does
        std::function<void(TQorMessageForm &, TCustomQorTaskDialog &)> check;
    };
    // Passes only if the expanded state is read after the handler has run, since
    // dfExpandedByDefault was set when the build began.
    auto collapsed = [](TQorMessageForm &form, TCustomQorTaskDialog &) {
        EXPECT_FALSE(form.Expanded);
        EXPECT_EQ(form.ExpandedHeight, 0);
    };
    auto noExpandedByDefault = [](TCustomQorTaskDialog &d) {
        d.SetDialogFlags(d.DialogFlags() - TDialogFlags{dfExpandedByDefault});
    };
    // The three collapsing rows use the same change in three handlers. Together they require that
    // the expanded flag is read after the radio, verification and input steps; moving that read
    // forward would fail at least one row.
    const Case cases[] = {
        {"radio select collapses", RadioSelect, {dfExpandedByDefault}, noExpandedByDefault, collapsed},
        {"verify click collapses",
         VerifyClick,
         {dfExpandedByDefault, dfVerificationChecked},
         noExpandedByDefault,
         collapsed},
        {"input set text collapses", InputSetText, {dfExpandedByDefault}, noExpandedByDefault, collapsed},
        {"radio select checks the verification box",
         RadioSelect,
         {},
         [](TCustomQorTaskDialog &d) { d.SetDialogFlags(d.DialogFlags() + TDialogFlags{dfVerificationChecked}); },
         [](TQorMessageForm &form, TCustomQorTaskDialog &d) {
             ASSERT_NE(form.VerificationCheckBox, nullptr);
             EXPECT_TRUE(form.VerificationCheckBox->isChecked());
             EXPECT_TRUE(d.VerificationState());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        auto *edit = new QLineEdit(&owner);
        TCustomQorTaskDialog d;
        plain(d);
        d.SetExpandedText("More");
        d.SetRadioCaptions({"One", "Two"});
        d.SetVerificationText("Again");
        // The controls behind all three handlers are present in each row, so rows differ in the
        // handler that is set and not in the steps the build goes through.
        d.SetInputType(itCustom);
        d.SetInputControl(edit);
        d.SetDialogFlags(c.flags);
        int raised = 0;
        // One wrapper for all handlers, so that the count and the change cannot get apart. It
        // refers to the dialog and the row by reference, and both outlive the form built below.
        auto change = [&] {
            ++raised;
            c.change(d);
        };
        switch (c.handler) {
        case RadioSelect: d.OnDialogRadioSelect = [&](QObject *, int) { change(); }; break;
        case VerifyClick: d.OnDialogVerifyClick = [&](QObject *, bool) { change(); }; break;
        case InputSetText: d.OnDialogInputSetText = [&](QObject *, const QString &) { change(); }; break;
        }
        auto form = build(d);
        // The change made inside the handler must not raise the same handler again, and a handler
        // that never ran would make the check below meaningless.
        EXPECT_EQ(raised, 1);
        c.check(*form, d);
    }
}

// In a right-to-left form the columns are mirrored, which needs the final width. The label is
// narrower than its column, so a wrong width would show in its position.
TEST_F(FormLayoutTest, RightToLeftMirrorsLabelAndInput)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetInputType(itEdit);
    auto form = std::make_unique<TQorMessageForm>();
    // The direction has to be set before BuildControls places the controls, so the form is made by
    // hand here instead of through build().
    form->setLayoutDirection(Qt::RightToLeft);
    form->SetDrawingCanvas(std::make_unique<FakeCanvas>());
    form->BuildControls(&d);
    // Both are mirrored against the final client width (against the new form's narrower width
    // the label would stand left of where the text column ends).
    EXPECT_EQ(form->InstructionLabel->x(), form->width() - MarginX - form->InstructionLabel->width());
    EXPECT_EQ(form->InputEdit->width(), form->width() - 2 * MarginX);
    // The edit fills its column, so its mirrored position is the left margin again: with a width
    // of 350, 350 - MarginX - (350 - 2 * MarginX) is MarginX.
    EXPECT_EQ(form->InputEdit->x(), form->width() - MarginX - form->InputEdit->width());
}
