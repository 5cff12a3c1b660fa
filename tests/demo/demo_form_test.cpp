#include "app/uqorinputtaskdialogdemo.h"
#include "taskdialog/form/inputcontrol.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "ui_uqorinputtaskdialogdemo.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qor;

namespace {

// What the run saw of the component, taken while its form was shown.
struct RunView {
    bool shown = false;
    TInputType inputType = itNone;
    QString inputText;
    QWidget *inputControl = nullptr;
    QString answer;
};

QPushButton *dialogButton(TQorMessageForm *form, const char *name)
{
    auto *button = form->findChild<QPushButton *>(QLatin1String(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// Once the next run's form is shown and active: action(form, focused control). A form the action
// left open ends with -5; a stuck one after ten seconds with -99 (the timer dies with the form).
void whenShown(TForm1 &form1, std::function<void(TQorMessageForm *, QWidget *)> action)
{
    TQorInputTaskDialog *d = form1.QorInputTaskDialog1;
    d->OnDialogCreated = [d, action](QObject *) {
        TQorMessageForm *form = d->EmulatedForm();
        QTimer::singleShot(10000, form, [form] { form->done(-99); });
        QTimer::singleShot(0, form, [form, action] {
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form);
            QPointer<TQorMessageForm> alive(form);
            action(form, form->focusWidget());
            // A button's result ends the form once its click is done, back in the loop.
            QCoreApplication::processEvents();
            if (alive && alive->isVisible())
                alive->done(-5);
        });
    };
}

void replaceText(QWidget *control, const QString &text)
{
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control, text);
}

// Next run: records what the form shows, answers in the form's input control with keys as a user
// would, and ends the form with a click on Cancel. view.answer is the text the closing form must
// write back.
void answerNextRun(TForm1 &form1, RunView &view, const QString &answer)
{
    TQorInputTaskDialog *d = form1.QorInputTaskDialog1;
    whenShown(form1, [d, &view, answer](TQorMessageForm *form, QWidget *focused) {
        view.shown = form->isVisible() && QApplication::activeModalWidget() == form;
        view.inputType = d->InputType();
        view.inputText = d->InputText();
        view.inputControl = d->InputControl();
        switch (view.inputType) {
        case itEdit:
        case itComboEdit:
            replaceText(focused, answer);
            view.answer = answer;
            break;
        case itComboList:
            QTest::keyClick(focused, Qt::Key_Down);
            view.answer = form->InputCombo->currentText();
            break;
        case itMemo:
            replaceText(focused, answer);
            QTest::keyClick(focused, Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClicks(focused, QStringLiteral("second line"));
            view.answer = answer + QStringLiteral("\r\nsecond line");
            break;
        case itDate: {
            const QDate before = form->InputDatePicker->date();
            QTest::keyClick(focused, Qt::Key_Up);
            EXPECT_NE(form->InputDatePicker->date(), before);
            view.answer = Qor::TInputControl::DateText(form->InputDatePicker->date(), QLocale::system());
            break;
        }
        case itCustom: {
            const QString number = QString::number(answer.size() * 7);
            replaceText(focused, number);
            view.answer = number;
            break;
        }
        default: break;
        }
        QTest::mouseClick(dialogButton(form, "Cancel"), Qt::LeftButton);
    });
}

} // namespace

TEST(DemoForm, DesignTimeSettings)
{
    TForm1 form1;
    EXPECT_EQ(form1.windowTitle(), "TQorInputTaskDialog demo");
    EXPECT_EQ(form1.pos(), QPoint(753, 125));
    EXPECT_EQ(form1.font().pointSize(), 8);
    Ui::TForm1 *ui = form1.ui();
    EXPECT_EQ(ui->RadioGroup1->title(), "Select input control");
    EXPECT_EQ(ui->RadioGroup1->geometry(), QRect(16, 16, 233, 161));
    const QStringList items{"Edit", "Combo editor", "Combo list",
                            "Memo", "Date picker",  "Custom control (spin editor)"};
    const QList<QRadioButton *> radios = ui->RadioGroup1->findChildren<QRadioButton *>();
    QStringList captions;
    for (QRadioButton *r : radios)
        captions.append(r->text());
    EXPECT_EQ(captions, items);
    EXPECT_EQ(form1.RadioGroup1ItemIndex(), 0);
    EXPECT_EQ(ui->Button1->text(), "Show inputdialog");
    EXPECT_EQ(ui->Button1->geometry(), QRect(264, 72, 121, 25));
    EXPECT_EQ(ui->Edit1->text(), "preset");
    EXPECT_EQ(ui->Edit1->geometry(), QRect(264, 45, 121, 21));
    EXPECT_EQ(ui->Label1->text(), "Preset input value:");
    EXPECT_EQ(ui->Label2->text(), "Result:");
    EXPECT_TRUE(ui->Edit2->text().isEmpty());
    EXPECT_EQ(ui->Edit2->geometry(), QRect(264, 122, 121, 21));
    EXPECT_TRUE(ui->SpinEdit1->isHidden());
    EXPECT_EQ(ui->SpinEdit1->minimum(), INT_MIN);
    EXPECT_EQ(ui->SpinEdit1->maximum(), INT_MAX);
    EXPECT_EQ(ui->SpinEdit1->value(), 0);

    // Tab order: radio group, Button1, Edit1, Edit2, SpinEdit1.
    // (The chain also holds widgets that take no focus, such as the labels; they are skipped.)
    const QList<QWidget *> stops{radios.last(), ui->Button1, ui->Edit1, ui->Edit2, ui->SpinEdit1};
    QList<QWidget *> order;
    QWidget *w = radios.first();
    do {
        if (stops.contains(w))
            order.append(w);
        w = w->nextInFocusChain();
    } while (w != radios.first());
    EXPECT_EQ(order, stops);

    TQorInputTaskDialog *d = form1.QorInputTaskDialog1;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), "QorInputTaskDialog1");
    EXPECT_EQ(d->parent(), &form1);
    EXPECT_EQ(d->CommonButtons(), (TCommonButtons{cbOK, cbCancel}));
    EXPECT_EQ(d->DefaultButton(), 0);
    EXPECT_EQ(d->Icon(), tiInformation);
    EXPECT_EQ(d->InputType(), itEdit);
    EXPECT_EQ(d->InputItems(), (QStringList{"BMW", "Audi", "Mercedes", "Porsche", "VW", "Ferrari"}));
    EXPECT_EQ(d->Title(), "Windows Vista Input dialog");
    EXPECT_EQ(d->Content(), "Enter value here");
    EXPECT_TRUE(d->OnDialogInputSetText);
    EXPECT_TRUE(d->OnDialogInputGetText);
    EXPECT_TRUE(d->DialogFlags().empty());
    EXPECT_FALSE(d->OnDialogButtonClick);
}

TEST(DemoForm, OuterSizeOnceShown)
{
    TForm1 form1;
    form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    EXPECT_EQ(form1.frameGeometry().size(), QSize(414, 259));
}

TEST(DemoForm, Button1ClickMapsEveryRadioItem)
{
    struct Case {
        int item;
        TInputType inputType;
        bool spinEditor;
    };
    const Case cases[] = {
        {0, itEdit, false}, {1, itComboEdit, false}, {2, itComboList, false},
        {3, itMemo, false}, {4, itDate, false},      {5, itCustom, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        TForm1 form1;
        form1.SetRadioGroup1ItemIndex(c.item);
        form1.ui()->Edit1->setText(QStringLiteral("value %1").arg(c.item));
        RunView view;
        answerNextRun(form1, view, QStringLiteral("answer %1").arg(c.item));
        QTest::mouseClick(form1.ui()->Button1, Qt::LeftButton);
        EXPECT_TRUE(view.shown);
        EXPECT_EQ(view.inputType, c.inputType);
        EXPECT_EQ(view.inputText, QStringLiteral("value %1").arg(c.item));
        EXPECT_EQ(view.inputControl, c.spinEditor ? form1.ui()->SpinEdit1 : nullptr);
        // The run's InputText shows whichever button closed it (here Cancel).
        EXPECT_EQ(form1.ui()->Edit2->text(), view.answer);
        EXPECT_FALSE(view.answer.isEmpty());
        EXPECT_EQ(form1.QorInputTaskDialog1->EmulatedForm(), nullptr);
    }
}

TEST(DemoForm, NoSelectedItemKeepsTheInputSettings)
{
    TForm1 form1;
    // A spin editor run first, then no item: type and control stay.
    form1.SetRadioGroup1ItemIndex(5);
    RunView first;
    answerNextRun(form1, first, "x");
    QTest::mouseClick(form1.ui()->Button1, Qt::LeftButton);

    form1.SetRadioGroup1ItemIndex(-1);
    EXPECT_EQ(form1.RadioGroup1ItemIndex(), -1);
    RunView second;
    answerNextRun(form1, second, "yy");
    QTest::mouseClick(form1.ui()->Button1, Qt::LeftButton);
    EXPECT_EQ(second.inputType, itCustom);
    EXPECT_EQ(second.inputControl, form1.ui()->SpinEdit1);
    EXPECT_EQ(form1.ui()->Edit2->text(), second.answer);
    EXPECT_EQ(second.answer, "14");

    // An edit run afterwards keeps the (then unused) control, as the form never clears it.
    form1.SetRadioGroup1ItemIndex(0);
    RunView third;
    answerNextRun(form1, third, "z");
    QTest::mouseClick(form1.ui()->Button1, Qt::LeftButton);
    EXPECT_EQ(third.inputType, itEdit);
    EXPECT_EQ(third.inputControl, form1.ui()->SpinEdit1);
}

TEST(DemoForm, SpinEditorTextHandlers)
{
    TForm1 form1;
    TQorInputTaskDialog *d = form1.QorInputTaskDialog1;
    // Text goes in unchanged, even when it is no number, and comes back as shown.
    d->OnDialogInputSetText(d, "preset");
    QString text = "old";
    d->OnDialogInputGetText(d, text);
    EXPECT_EQ(text, "preset");

    form1.ui()->SpinEdit1->setValue(-42);
    d->OnDialogInputGetText(d, text);
    EXPECT_EQ(text, "-42");
    EXPECT_TRUE(form1.ui()->SpinEdit1->isHidden());
}

// The spin editor returns the text it shows when the dialog closes, whichever way it closes: a
// preset that is no number is not turned into the editor's value on the way out.
TEST(DemoForm, SpinEditorReturnsTheTextItShowsAtClosing)
{
    struct Close {
        const char *name;
        std::function<void(TQorMessageForm *, QWidget *)> act;
    };
    const Close closes[] = {
        {"click on OK",
         [](TQorMessageForm *form, QWidget *) { QTest::mouseClick(dialogButton(form, "OK"), Qt::LeftButton); }},
        {"Enter in the editor", [](TQorMessageForm *, QWidget *focused) { QTest::keyClick(focused, Qt::Key_Return); }},
        {"click on Cancel",
         [](TQorMessageForm *form, QWidget *) { QTest::mouseClick(dialogButton(form, "Cancel"), Qt::LeftButton); }},
    };
    struct Entry {
        const char *name;
        QString preset;
        std::function<void(QWidget *)> keys;
        QString expected;
    };
    const Entry entries[] = {
        {"preset that is no number, untouched", "preset", [](QWidget *) {}, "preset"},
        {"number typed over it", "preset", [](QWidget *w) { replaceText(w, "17"); }, "17"},
        {"stepped up from a number", "41", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Up); }, "42"},
    };
    for (const Close &close : closes)
        for (const Entry &entry : entries) {
            SCOPED_TRACE(std::string(close.name) + ", " + entry.name);
            TForm1 form1;
            form1.SetRadioGroup1ItemIndex(5);
            form1.ui()->Edit1->setText(entry.preset);
            QString shown;
            whenShown(form1, [&](TQorMessageForm *form, QWidget *focused) {
                ASSERT_NE(focused, nullptr);
                shown = form1.ui()->SpinEdit1->text();
                entry.keys(focused);
                close.act(form, focused);
            });
            QTest::mouseClick(form1.ui()->Button1, Qt::LeftButton);
            EXPECT_EQ(shown, entry.preset);
            EXPECT_EQ(form1.ui()->Edit2->text(), entry.expected);
            EXPECT_TRUE(form1.ui()->SpinEdit1->isHidden());
        }
}

TEST(DemoForm, FramePositionOnScreen)
{
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        const char *name;
        QRect frame;
        QPoint expected;
    } cases[] = {
        {"fits: stays", QRect(100, 125, 414, 259), QPoint(100, 125)},
        {"touches the right and bottom edges: stays", QRect(610, 509, 414, 259), QPoint(610, 509)},
        {"sticks out right: against the right edge", QRect(753, 125, 414, 259), QPoint(610, 125)},
        {"sticks out below: against the bottom edge", QRect(10, 700, 414, 259), QPoint(10, 509)},
        {"left of and above the screen: against its top left", QRect(-50, -20, 414, 259), QPoint(0, 0)},
        {"larger than the screen: at its top left", QRect(300, 300, 1100, 800), QPoint(0, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FramePositionOnScreen(c.frame, screen), c.expected) << c.name;
    // A screen that does not start at the origin (a second monitor, or a panel on the left).
    EXPECT_EQ(FramePositionOnScreen(QRect(753, 125, 414, 259), QRect(1024, 30, 1280, 994)), QPoint(1024, 125));
}

TEST(DemoForm, SpinEditorReturnsTheTextShownAtClosing)
{
    // An earlier run leaves a number in the spin editor; the next one is cleared (or left at a
    // lone sign) and confirmed with Enter or a click on OK: the result shows exactly that text.
    struct Case {
        const char *name;
        const char *typed;
        bool enter;
    };
    const Case cases[] = {
        {"cleared, Enter", "", true},
        {"a lone minus, Enter", "-", true},
        {"cleared, OK clicked", "", false},
        {"a number, Enter", "35", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TForm1 form1;
        form1.SetRadioGroup1ItemIndex(5);
        form1.ui()->Edit1->setText(QStringLiteral("12"));
        whenShown(form1, [](TQorMessageForm *form, QWidget *) {
            QTest::mouseClick(dialogButton(form, "OK"), Qt::LeftButton);
        });
        QTest::mouseClick(form1.ui()->Button1, Qt::LeftButton);
        ASSERT_EQ(form1.ui()->Edit2->text(), QStringLiteral("12"));

        const QString typed = QString::fromLatin1(c.typed);
        whenShown(form1, [&c, typed](TQorMessageForm *form, QWidget *focused) {
            ASSERT_TRUE(focused);
            QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(focused, Qt::Key_Backspace);
            QTest::keyClicks(focused, typed);
            if (c.enter)
                QTest::keyClick(focused, Qt::Key_Return);
            else
                QTest::mouseClick(dialogButton(form, "OK"), Qt::LeftButton);
        });
        QTest::mouseClick(form1.ui()->Button1, Qt::LeftButton);
        EXPECT_EQ(form1.ui()->Edit2->text(), typed);
    }
}
