#include "QorMessageForm.h"
#include "QorTaskDialog.h"
#include "UQorInputTaskDialogDemo.h"
#include "ui_UQorInputTaskDialogDemo.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// What the run saw of the component, taken while its form was shown.
struct RunView {
    bool shown = false;
    TInputType inputType = itNone;
    QString inputText;
    QWidget *inputControl = nullptr;
};

// Next run: records what the form shows, sets the component's InputText as the closing form
// would write it back, and ends the form with result.
void answerNextRun(TForm1 &form1, RunView &view, const QString &answer, int result)
{
    TQorInputTaskDialog *d = form1.QorInputTaskDialog1;
    d->OnDialogCreated = [d, &view, answer, result](QObject *) {
        TQorMessageForm *form = d->EmulatedForm();
        QTimer::singleShot(0, form, [d, form, &view, answer, result] {
            view.shown = form->isVisible() && QApplication::activeModalWidget() == form;
            view.inputType = form->DialogComponent->InputType();
            view.inputText = form->DialogComponent->InputText();
            view.inputControl = form->DialogComponent->InputControl();
            d->SetInputText(answer);
            // Closing writes the input control's text back: the answer goes into the caller's
            // control as a user would type it.
            if (view.inputType == itCustom && view.inputControl)
                if (auto *editor = view.inputControl->findChild<QLineEdit *>())
                    editor->setText(answer);
            form->done(result);
        });
    };
    QTimer::singleShot(10000, qApp, [] {
        if (auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            form->done(-99);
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
    const QStringList items{"Edit", "Combo editor", "Combo list", "Memo", "Date picker", "Custom control (spin editor)"};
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
        {0, itEdit, false},  {1, itComboEdit, false}, {2, itComboList, false},
        {3, itMemo, false},  {4, itDate, false},      {5, itCustom, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        TForm1 form1;
        form1.SetRadioGroup1ItemIndex(c.item);
        form1.ui()->Edit1->setText(QStringLiteral("value %1").arg(c.item));
        RunView view;
        answerNextRun(form1, view, QStringLiteral("answer %1").arg(c.item), 2);
        QTest::mouseClick(form1.ui()->Button1, Qt::LeftButton);
        EXPECT_TRUE(view.shown);
        EXPECT_EQ(view.inputType, c.inputType);
        EXPECT_EQ(view.inputText, QStringLiteral("value %1").arg(c.item));
        EXPECT_EQ(view.inputControl, c.spinEditor ? form1.ui()->SpinEdit1 : nullptr);
        // The run's InputText shows whichever button closed it (here Cancel).
        EXPECT_EQ(form1.ui()->Edit2->text(), QStringLiteral("answer %1").arg(c.item));
        EXPECT_EQ(form1.QorInputTaskDialog1->EmulatedForm(), nullptr);
    }
}

TEST(DemoForm, NoSelectedItemKeepsTheInputSettings)
{
    TForm1 form1;
    // A spin editor run first, then no item: type and control stay.
    form1.SetRadioGroup1ItemIndex(5);
    RunView first;
    answerNextRun(form1, first, "x", 1);
    form1.Button1Click(form1.ui()->Button1);

    form1.SetRadioGroup1ItemIndex(-1);
    EXPECT_EQ(form1.RadioGroup1ItemIndex(), -1);
    RunView second;
    answerNextRun(form1, second, "y", 1);
    form1.Button1Click(form1.ui()->Button1);
    EXPECT_EQ(second.inputType, itCustom);
    EXPECT_EQ(second.inputControl, form1.ui()->SpinEdit1);
    EXPECT_EQ(form1.ui()->Edit2->text(), "y");

    // An edit run afterwards keeps the (then unused) control, as the form never clears it.
    form1.SetRadioGroup1ItemIndex(0);
    RunView third;
    answerNextRun(form1, third, "z", 1);
    form1.Button1Click(form1.ui()->Button1);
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
