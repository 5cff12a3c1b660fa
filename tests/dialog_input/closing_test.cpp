// Closing the dialog form: OnDialogClose, write-back of the input, the borrowed control, refused
// closes, close requests of the window system and exceptions out of handlers.

#include "formfixture.h"
#include "taskdialog/form/inputcontrol.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qor;

namespace {

// Ends a form that is stuck (a failing test must not hang the suite).
void armWatchdog()
{
    // The timer hangs on qApp, not on a form, so it also fires inside a nested modal loop and
    // needs no pointer to the form it ends. If no dialog is modal by then, the cast yields null
    // and nothing happens. The result -99 matches no button id used here, so a forced end cannot
    // pass for a normal one.
    QTimer::singleShot(10000, qApp, [] {
        if (auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            form->done(-99);
    });
}

} // namespace

// Each row gets a fresh fixture whose component already holds "preset". A row that expects
// "preset" back therefore proves that the close wrote nothing, which an empty start value could
// not tell from writing an empty text.
TEST(FormClose, InputIsWrittenBackForEveryKind)
{
    const QDate date(2024, 3, 9);
    // Declared before the loop so that it outlives every fixture: the control is handed back to it
    // when the form closes.
    QWidget home; // former parent of the caller's control
    struct Case {
        const char *name;
        TInputType type;
        std::function<void(FormFixture &)> setUp;
        QString expected;
    };
    const Case cases[] = {
        {"edit", itEdit, [](FormFixture &fx) { fx.form.InputEdit = new QLineEdit("typed", &fx.form); }, "typed"},
        {"memo: lines joined with CR LF, none after the last", itMemo,
         [](FormFixture &fx) { fx.form.InputMemo = new QPlainTextEdit("one\ntwo\n\nfour", &fx.form); },
         "one\r\ntwo\r\n\r\nfour"},
        {"combo with edit field", itComboEdit,
         [](FormFixture &fx) {
             fx.form.InputCombo = new QComboBox(&fx.form);
             fx.form.InputCombo->setEditable(true);
             fx.form.InputCombo->addItems({"a", "b"});
             // The text is in neither list item, so a write-back that took the selected item would
             // give "a" and fail.
             fx.form.InputCombo->setEditText("free text");
         },
         "free text"},
        {"combo list", itComboList,
         [](FormFixture &fx) {
             fx.form.InputCombo = new QComboBox(&fx.form);
             fx.form.InputCombo->addItems({"a", "b"});
             // A combo box selects its first item by itself when it is filled; moving to the
             // second shows that the current choice is read.
             fx.form.InputCombo->setCurrentIndex(1);
         },
         "b"},
        {"date: short date format with a four-digit year, no time", itDate,
         [date](FormFixture &fx) { fx.form.InputDatePicker = new QDateEdit(date, &fx.form); },
         TInputControl::DateText(date, QLocale::system())},
        {"caller's control: its window text", itCustom,
         [&home](FormFixture &fx) {
             auto *spin = new QSpinBox(&home);
             spin->setRange(0, 1000);
             spin->setValue(42);
             // The suffix separates the shown text from the number: the value alone would come
             // back as "42".
             spin->setSuffix(" px");
             // Two steps are needed: the component learns which control holds the input, and the
             // form takes that control over.
             fx.component.SetInputControl(spin);
             fx.form.BorrowInputControl(spin);
         },
         "42 px"},
        {"custom without a control: unchanged", itCustom, [](FormFixture &) {}, "preset"},
        {"no input: unchanged", itNone, [](FormFixture &fx) { fx.form.InputEdit = new QLineEdit("x", &fx.form); },
         "preset"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture fx;
        fx.component.SetInputType(c.type);
        fx.component.SetInputText("preset");
        c.setUp(fx);
        fx.show();
        // Ends the form directly, without a button click, so nothing is posted and the checks can
        // follow at once.
        fx.form.done(idOK);
        EXPECT_FALSE(fx.form.isVisible());
        EXPECT_EQ(fx.form.result(), idOK);
        EXPECT_EQ(fx.component.InputText(), c.expected);
    }
    // A colon would betray a time part in the system's short date format, which the date row
    // relies on.
    EXPECT_FALSE(QLocale::system().toString(date, QLocale::ShortFormat).contains(':'));
}

TEST(FormClose, PickedDateKeepsItsCentury)
{
    // The locale's short format, with the year in four digits: it reads back as the date picked.
    struct Case {
        const char *locale;
        QDate date;
        const char *text;
    };
    // The 2026 and 1926 rows cover both centuries: with a two-digit year, "12/31/26" could not be
    // told from a date a hundred years later.
    const Case cases[] = {
        {"de_DE", QDate(2026, 1, 2), "02.01.2026"},   {"en_US", QDate(2026, 1, 2), "1/2/2026"},
        {"en_US", QDate(1926, 12, 31), "12/31/1926"}, {"ja_JP", QDate(2026, 1, 2), "2026/01/02"},
        {"C", QDate(2099, 7, 4), "4 Jul 2099"}, // four digits already
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        const QString text = TInputControl::DateText(c.date, locale);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        QString readBackFormat = locale.dateFormat(QLocale::ShortFormat);
        // The check matters because replace works on every pair: "M/d/yy" becomes "M/d/yyyy", but
        // "yyyy" would grow to eight letters and no longer parse the text.
        if (!readBackFormat.contains("yyyy"))
            readBackFormat.replace("yy", "yyyy");
        EXPECT_EQ(locale.toDate(text, readBackFormat), c.date);
    }
    // Through the dialog: the text the picker's date comes back as has the century.
    FormFixture fx;
    fx.component.SetInputType(itDate);
    fx.form.InputDatePicker = new QDateEdit(QDate(2026, 1, 2), &fx.form);
    fx.show();
    fx.form.done(idOK);
    EXPECT_TRUE(fx.component.InputText().contains("2026")) << fx.component.InputText().toStdString();
}

TEST(FormClose, RefusedCloseKeepsTheDialogOpenButWritesBack)
{
    FormFixture fx;
    fx.component.SetInputType(itEdit);
    fx.form.InputEdit = new QLineEdit("first", &fx.form);
    // The handler captures this by reference, so the same handler refuses the first close and
    // permits the second.
    bool allow = false;
    int asked = 0;
    fx.component.OnDialogClose = [&](QObject *Sender, bool &CanClose) {
        EXPECT_EQ(Sender, &fx.component);
        // The flag arrives as true, so a handler that leaves it alone lets the dialog close.
        EXPECT_TRUE(CanClose);
        ++asked;
        CanClose = allow;
    };
    QPushButton *ok = fx.addPushButton("OK", idOK);
    fx.show();

    QTest::mouseClick(ok, Qt::LeftButton);
    fx.settle();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(fx.form.isVisible());
    // A refused close must not leave idOK behind; the result stays at its initial 0.
    EXPECT_EQ(fx.form.result(), 0);
    EXPECT_EQ(fx.component.InputText(), "first");

    fx.form.InputEdit->setText("second");
    allow = true;
    QTest::mouseClick(ok, Qt::LeftButton);
    fx.settle();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(fx.form.isVisible());
    EXPECT_EQ(fx.form.result(), idOK);
    EXPECT_EQ(fx.component.InputText(), "second");
}

TEST(FormClose, CallersControlReadThroughTheEventAndHandedBackOnlyOnRealClose)
{
    // Declared before the fixture and so destroyed after it, which keeps the parent alive for as
    // long as the form may hand the control back.
    QWidget home;
    auto *spin = new QSpinBox(&home);
    spin->setValue(7);
    FormFixture fx;
    fx.component.SetInputType(itCustom);
    fx.component.SetInputControl(spin);
    fx.form.BorrowInputControl(spin);

    bool allow = false;
    QList<QObject *> senders;
    fx.component.OnDialogClose = [&](QObject *, bool &CanClose) { CanClose = allow; };
    fx.component.OnDialogInputGetText = [&](QObject *Sender, QString &Text) {
        senders.append(Sender);
        // The handler starts from an empty text, not from the control's own "7", and what it
        // assigns is what gets stored.
        EXPECT_EQ(Text, "");
        Text = "from handler";
    };
    fx.show();

    // Refused: the text went back, the control stays in the dialog and visible.
    fx.form.done(idOK);
    EXPECT_TRUE(fx.form.isVisible());
    EXPECT_EQ(fx.component.InputText(), "from handler");
    EXPECT_EQ(spin->parentWidget(), &fx.form);
    EXPECT_TRUE(spin->isVisible());

    allow = true;
    fx.form.done(idOK);
    EXPECT_FALSE(fx.form.isVisible());
    // Each close asks before the close handler runs and again after it.
    EXPECT_EQ(senders, (QList<QObject *>{&fx.form, &fx.form, &fx.form, &fx.form}));
    EXPECT_EQ(spin->parentWidget(), &home);
    EXPECT_TRUE(spin->isHidden());
}

TEST(FormClose, CloseHandlerSeesTheInputAndTheClosingButton)
{
    // A handler that validates the input reads what the user typed, and knows which button
    // closes the dialog; once the close is over the component tells no button any more.
    struct Case {
        const char *name;
        int button; // clicked; 0: Escape
        int closingId;
    };
    // Escape clicks nothing itself: it ends with idCancel, the id of the button marked for it
    // below.
    for (const Case &c : {Case{"OK", idOK, idOK}, Case{"Cancel", idCancel, idCancel}, Case{"Escape", 0, idCancel}}) {
        SCOPED_TRACE(c.name);
        FormFixture fx;
        fx.component.SetDialogFlags({dfAllowCancel});
        fx.component.SetInputType(itEdit);
        fx.component.SetInputText("preset");
        fx.form.InputEdit = new QLineEdit("preset", &fx.form);
        fx.form.InputEdit->setGeometry(20, 40, 200, 22);
        // Spans x 120 to 195, clear of the Cancel button, which keeps the default place starting
        // at 200; each click thus hits the intended button.
        QPushButton *ok = fx.addPushButton("OK", idOK, QRect(120, 260, 75, 26));
        QPushButton *cancel = fx.addPushButton("Cancel", idCancel);
        fx.component.SetButtonCancel(cancel, true);
        QStringList seen;
        fx.component.OnDialogClose = [&](QObject *, bool &) {
            // Adds two entries per call, so the two-entry comparison below also proves that the
            // handler ran exactly once.
            seen << fx.component.InputText() << QString::number(fx.component.ClosingButtonId());
        };
        fx.show();
        fx.form.InputEdit->setFocus();
        // Moves the caret behind the existing text, so the typed character gives "preset!"
        // wherever the caret was.
        QTest::keyClick(fx.form.InputEdit, Qt::Key_End);
        QTest::keyClicks(fx.form.InputEdit, "!");
        if (c.button == idOK)
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (c.button == idCancel)
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            QTest::keyClick(fx.form.InputEdit, Qt::Key_Escape);
        fx.settle();
        EXPECT_FALSE(fx.form.isVisible());
        EXPECT_EQ(seen, (QStringList{"preset!", QString::number(c.closingId)}));
        EXPECT_EQ(fx.component.ClosingButtonId(), 0);
        EXPECT_EQ(fx.component.InputText(), "preset!");
    }
}

TEST(FormClose, WindowSystemCloseNeedsTheCloseBox)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        FormFixture fx;
        fx.form.SetBorderStyle(closeBox ? TQorMessageForm::fbSingle : TQorMessageForm::fbDialog);
        fx.form.resize(400, 300);
        int asked = 0;
        fx.component.OnDialogClose = [&](QObject *, bool &) { ++asked; };
        fx.show();
        // QWidget::close returns false when the close event is refused. Without the close box the
        // request stops before OnDialogClose is asked; with it the form ends as idCancel.
        const bool closed = fx.form.close();
        EXPECT_EQ(closed, closeBox);
        EXPECT_EQ(fx.form.isVisible(), !closeBox);
        EXPECT_EQ(asked, closeBox ? 1 : 0);
        EXPECT_EQ(fx.form.result(), closeBox ? idCancel : 0);
    }
}

TEST(FormClose, ExceptionFromAHandlerEndsTheRunAndReachesTheCaller)
{
    // Through Execute: the close handler throws while the dialog ends.
    TQorInputTaskDialog dialog;
    // A QPointer turns null when its object is deleted, which lets the test check after Execute
    // that the form was freed despite the exception.
    QPointer<TQorMessageForm> seen;
    dialog.OnDialogCreated = [&](QObject *) {
        seen = dialog.EmulatedForm();
        // Execute blocks, so the close is queued for its event loop. With the form as context, the
        // call is dropped if the form dies first.
        QTimer::singleShot(0, seen.data(), [&] { seen->done(idOK); });
    };
    dialog.OnDialogClose = [](QObject *, bool &) { throw std::runtime_error("close failed"); };
    armWatchdog();
    try {
        dialog.Execute();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "close failed");
    }
    EXPECT_EQ(dialog.EmulatedForm(), nullptr);
    EXPECT_TRUE(seen.isNull());

    // In the modal loop: a link handler throws; the loop ends with the exception pending and the
    // close override does not run.
    struct Form : FormFixture {
        Form()
        {
            component.SetContent(R"(<a href="x">link</a>)");
            component.SetDialogFlags({dfHyperlinks});
            form.ContentHeight = 15;
        }
    } fx;
    int closes = 0;
    fx.component.OnDialogClose = [&](QObject *, bool &) { ++closes; };
    fx.component.OnDialogLinkClick = [](QObject *, const QString &) { throw std::logic_error("link failed"); };
    // With margins 14 and 15 and characters of 7 x 15, the four letters of "link" cover x 14 to 42
    // and y 15 to 30, so (20, 20) lands on the link.
    QTimer::singleShot(0, &fx.form, [&] { QTest::mouseClick(&fx.form, Qt::LeftButton, {}, QPoint(20, 20)); });
    armWatchdog();
    // Returns normally even though the handler threw: the exception is kept in the form until it
    // is taken out below.
    fx.form.exec();
    EXPECT_FALSE(fx.form.isVisible());
    EXPECT_EQ(closes, 0);
    const std::exception_ptr pending = fx.form.TakePendingException();
    // Must stop the test here, because rethrowing a null exception pointer is undefined.
    ASSERT_TRUE(pending);
    EXPECT_THROW(std::rethrow_exception(pending), std::logic_error);
}
