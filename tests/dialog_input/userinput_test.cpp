// Whole runs driven as a user drives them (keys and clicks on the shown dialog): what the user
// enters comes back unchanged, and the dialog ends when and only when the user's action is done.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qor;

namespace {

// Once the run's form is shown and active, runs action on it; a form the action left open is
// ended with -5. A run that hangs ends after ten seconds with -99 (the timer dies with the form).
void whenShown(TCustomQorTaskDialog &d, std::function<void(TQorMessageForm *)> action)
{
    d.OnDialogCreated = [&d, action](QObject *) {
        TQorMessageForm *form = d.EmulatedForm();
        QTimer::singleShot(10000, form, [form] { form->done(-99); });
        QTimer::singleShot(0, form, [form, action] {
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form);
            QPointer<TQorMessageForm> alive(form);
            action(form);
            // A button's result ends the form once its click is done, back in the loop.
            QCoreApplication::processEvents();
            if (alive && alive->isVisible())
                alive->done(-5);
        });
    };
}

QWidget *focused(TQorMessageForm *form) { return form->focusWidget() ? form->focusWidget() : form; }

QPushButton *button(TQorMessageForm *form, const char *name)
{
    auto *found = form->findChild<QPushButton *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A composite control whose string user property is not the text of the line edit inside it: the
// edit shows the value after a "#".
class TagEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString tag READ tag WRITE setTag USER true)

public:
    explicit TagEdit(QWidget *parent = nullptr) : QWidget(parent), edit(new QLineEdit(this))
    {
        (new QVBoxLayout(this))->addWidget(edit);
        setFocusProxy(edit);
    }
    QString tag() const { return edit->text().mid(1); }
    void setTag(const QString &value) { edit->setText(QLatin1Char('#') + value); }

    QLineEdit *edit;
};

} // namespace

// Enter in the combo box's edit field ends the dialog at once, with exactly the text shown: no
// completer fills in an item, and a typed text that matches an item but for case stays as typed.
TEST(UserInput, ComboEditReturnsTheShownTextOnTheFirstEnter)
{
    struct Case {
        const char *name;
        QString preset;
        QString typed; // typed after selecting everything (empty: the preset is left alone)
        QString expected;
    };
    const Case cases[] = {
        {"preset left alone", "preset", "", "preset"},    {"preset that starts an item", "Mer", "", "Mer"},
        {"typed start of an item", "", "au", "au"},       {"typed item in other case", "preset", "bmw", "bmw"},
        {"typed item exactly", "", "Porsche", "Porsche"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TQorInputTaskDialog d;
        d.SetCommonButtons({cbOK, cbCancel});
        d.SetInputType(itComboEdit);
        d.SetInputItems({"BMW", "Audi", "Mercedes", "Porsche", "VW", "Ferrari"});
        d.SetInputText(c.preset);
        QString shownBeforeEnter;
        bool openAfterEnter = true;
        whenShown(d, [&](TQorMessageForm *form) {
            if (!c.typed.isEmpty()) {
                QTest::keyClick(focused(form), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(focused(form), c.typed);
            }
            shownBeforeEnter = form->InputCombo->currentText();
            QTest::keyClick(focused(form), Qt::Key_Return);
            QCoreApplication::processEvents();
            openAfterEnter = form->isVisible();
        });
        EXPECT_EQ(d.Execute(), idOK);
        EXPECT_FALSE(openAfterEnter);
        EXPECT_EQ(shownBeforeEnter, c.expected);
        EXPECT_EQ(d.InputText(), c.expected);
    }
}

// The caller's own control: the preset goes in and the user's text comes out by one rule, for
// every common kind of input widget.
TEST(UserInput, CallersControlTakesThePresetAndReturnsTheUsersText)
{
    struct Case {
        const char *name;
        std::function<QWidget *()> make;
        QString preset;
        std::function<QString(QWidget *)> shown; // what the user sees of the preset
        QString shownPreset;
        std::function<void(QWidget *)> edit; // the user's keys
        QString expected;
    };
    const auto typeAtEnd = [](const QString &text) {
        return [text](QWidget *control) {
            QWidget *target = control->focusProxy() ? control->focusProxy() : control;
            QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier); // end of a text edit
            QTest::keyClick(target, Qt::Key_End);                      // end of a line edit
            QTest::keyClicks(target, text);
        };
    };
    const auto lineEditText = [](QWidget *control) {
        auto *edit = qobject_cast<QLineEdit *>(control);
        if (!edit)
            edit = control->findChild<QLineEdit *>();
        return edit ? edit->text() : QStringLiteral("(no line edit)");
    };
    const Case cases[] = {
        {"line edit", [] { return new QLineEdit; }, "abc", lineEditText, "abc", typeAtEnd("d"), "abcd"},
        {"editable combo box",
         [] {
             auto *combo = new QComboBox;
             combo->setEditable(true);
             combo->addItems({"Red", "Green"});
             return combo;
         },
         "free", lineEditText, "free", typeAtEnd("dom"), "freedom"},
        {"list combo box: the item matching ignoring case, then the user's choice",
         [] {
             auto *combo = new QComboBox;
             combo->addItems({"Red", "Green", "Blue"});
             return combo;
         },
         "green", [](QWidget *c) { return static_cast<QComboBox *>(c)->currentText(); }, "Green",
         [](QWidget *c) { QTest::keyClick(c, Qt::Key_Down); }, "Blue"},
        {"plain text edit: lines with CR LF", [] { return new QPlainTextEdit; }, "one\r\ntwo",
         [](QWidget *c) { return static_cast<QPlainTextEdit *>(c)->toPlainText(); }, "one\ntwo", typeAtEnd("!"),
         "one\r\ntwo!"},
        {"plain text edit: no-break space and a lone CR kept", [] { return new QPlainTextEdit; },
         QString::fromUtf16(u"a\u00A0b\rc"),
         [](QWidget *c) { return static_cast<QPlainTextEdit *>(c)->document()->toRawText().left(3); },
         QString::fromUtf16(u"a\u00A0b"), typeAtEnd("!"), QString::fromUtf16(u"a\u00A0b\rc!")},
        {"rich text edit: markup shown as it is", [] { return new QTextEdit; }, "<b>bold</b>",
         [](QWidget *c) { return static_cast<QTextEdit *>(c)->toPlainText(); }, "<b>bold</b>", typeAtEnd("?"),
         "<b>bold</b>?"},
        {"spin box: the text as shown",
         [] {
             auto *spin = new QSpinBox;
             spin->setRange(0, 1000);
             spin->setSuffix(" px");
             return spin;
         },
         "41 px", lineEditText, "41 px", [](QWidget *c) { QTest::keyClick(c, Qt::Key_Up); }, "42 px"},
        {"date edit",
         [] {
             auto *date = new QDateEdit;
             date->setDisplayFormat("yyyy-MM-dd");
             return date;
         },
         "2024-03-09", lineEditText, "2024-03-09",
         [](QWidget *c) {
             QTest::keyClick(c, Qt::Key_End);
             QTest::keyClick(c, Qt::Key_Up);
         },
         "2024-03-10"},
        {"string user property", [] { return new TagEdit; }, "x", lineEditText, "#x", typeAtEnd("y"), "xy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget home;
        QWidget *control = c.make();
        control->setParent(&home);
        control->hide();
        TQorInputTaskDialog d;
        d.SetCommonButtons({cbOK});
        d.SetInputType(itCustom);
        d.SetInputControl(control);
        d.SetInputText(c.preset);
        QString shown;
        whenShown(d, [&](TQorMessageForm *form) {
            EXPECT_TRUE(control->isVisible());
            shown = c.shown(control);
            c.edit(control);
            QTest::mouseClick(button(form, "OK"), Qt::LeftButton);
        });
        EXPECT_EQ(d.Execute(), idOK);
        EXPECT_EQ(shown, c.shownPreset);
        EXPECT_EQ(d.InputText(), c.expected);
        EXPECT_EQ(control->parentWidget(), &home);
    }
}

// A position outside the bar's range is shown at the nearest end, and the next query starts there.
TEST(UserInput, ProgressPositionOutsideTheRangeIsClamped)
{
    struct Case {
        const char *name;
        int answer;
        int expected;
    };
    const Case cases[] = {{"above the maximum", 250, 80}, {"below the minimum", -7, 20}, {"inside", 55, 55}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustomQorTaskDialog d;
        d.SetForceEmulation(true);
        d.SetDialogFlags({dfProgressBar});
        d.SetProgressRangeMin(20);
        d.SetProgressRangeMax(80);
        d.SetInputType(itNone);
        QList<int> asked;
        d.OnDialogProgressQuery = [&](QObject *, int &Position, TTaskProgressState &) {
            asked.append(Position);
            if (asked.size() == 1)
                Position = c.answer;
        };
        int shown = -1;
        whenShown(d, [&](TQorMessageForm *form) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return asked.size() >= 2; }, 5000));
            shown = form->ProgressBar->value();
        });
        d.Execute();
        ASSERT_GE(asked.size(), 2);
        EXPECT_EQ(asked.at(0), 20);
        EXPECT_EQ(asked.at(1), c.expected);
        EXPECT_EQ(shown, c.expected);
    }
}

// A dialog opened by a click that a key triggered in another dialog keeps its own key preview:
// Ctrl+C copies there, and Alt+F4 does not reach its controls.
TEST(UserInput, DialogOpenedFromAKeyClickHasItsOwnKeyPreview)
{
    TCustomQorTaskDialog outer;
    outer.SetForceEmulation(true);
    outer.SetInputType(itNone);
    outer.SetCustomButtons({"&Ask"});
    outer.SetDefaultButton(100);

    TCustomQorTaskDialog inner;
    inner.SetForceEmulation(true);
    inner.SetInputType(itEdit);
    inner.SetTitle("Inner");
    inner.SetInstruction("Second question");
    inner.SetContent("Nested");

    QString copied;
    int innerKeyPresses = 0;
    int innerResult = 0;
    outer.OnDialogButtonClick = [&](QObject *, int) {
        whenShown(inner, [&](TQorMessageForm *form) {
            QGuiApplication::clipboard()->setText("before");
            QTest::keyClick(focused(form), Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            // The edit sees no F4 with Alt: the preview swallowed it.
            struct Counter : QObject {
                int &count;
                explicit Counter(int &c) : count(c) {}
                bool eventFilter(QObject *, QEvent *e) override
                {
                    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F4)
                        ++count;
                    return false;
                }
            } keys(innerKeyPresses);
            form->InputEdit->installEventFilter(&keys);
            QTest::keyClick(focused(form), Qt::Key_F4, Qt::AltModifier);
            form->InputEdit->removeEventFilter(&keys);
            EXPECT_TRUE(form->isVisible());
            QTest::mouseClick(button(form, "OK"), Qt::LeftButton);
        });
        innerResult = inner.Execute();
    };
    whenShown(outer, [&](TQorMessageForm *form) {
        ASSERT_EQ(form->focusWidget(), form->CustomButtonList.at(0));
        QTest::keyClick(focused(form), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([form] { return !form->isVisible(); }, 2000));
    });
    EXPECT_EQ(outer.Execute(), 100);
    EXPECT_EQ(innerResult, idOK);
    EXPECT_EQ(copied, "Inner\r\nSecond question\r\nNested");
    EXPECT_EQ(innerKeyPresses, 0);
}

// A custom push button's click handler may ask the user something (a nested modal loop); the
// dialog ends only after the handler has returned, and only then writes the input back.
TEST(UserInput, CustomPushButtonEndsTheDialogAfterItsHandlerReturns)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons({});
    d.SetCustomButtons({"Save", "Discard"});
    d.SetInputText("preset");
    int closes = 0;
    d.OnDialogClose = [&](QObject *, bool &) { ++closes; };
    struct Seen {
        bool open = false;
        int closes = -1;
        QString inputText;
    } duringQuestion;
    bool handlerReturned = false;
    d.OnDialogButtonClick = [&](QObject *, int) {
        TQorMessageForm *form = d.EmulatedForm();
        QDialog question(form);
        question.setModal(true);
        QTimer::singleShot(0, &question, [&] {
            QTest::qWait(50); // whatever was posted by the click runs now, as it would while the user reads
            duringQuestion = {form->isVisible(), closes, d.InputText()};
            question.done(QDialog::Accepted);
        });
        question.exec();
        handlerReturned = true;
    };
    whenShown(d, [&](TQorMessageForm *form) {
        QTest::keyClick(form->InputEdit, Qt::Key_End);
        QTest::keyClicks(form->InputEdit, " typed");
        QTest::mouseClick(form->CustomButtonList.at(1), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 2000));
    });
    EXPECT_EQ(d.Execute(), 101);
    EXPECT_TRUE(handlerReturned);
    EXPECT_TRUE(duringQuestion.open);
    EXPECT_EQ(duringQuestion.closes, 0);
    EXPECT_EQ(duringQuestion.inputText, "preset");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(d.InputText(), "preset typed");
}

// A handler that throws while the form is built stops the run before any later event.
TEST(UserInput, ThrowingSetTextHandlerReachesTheCallerBeforeOnDialogCreated)
{
    QWidget home;
    auto *control = new QLineEdit(&home);
    TQorInputTaskDialog d;
    d.SetInputType(itCustom);
    d.SetInputControl(control);
    d.OnDialogInputSetText = [](QObject *, const QString &) { throw std::runtime_error("cannot show"); };
    bool created = false;
    int closes = 0;
    d.OnDialogCreated = [&](QObject *) {
        created = true;
        d.EmulatedForm()->done(idOK);
    };
    d.OnDialogClose = [&](QObject *, bool &) { ++closes; };
    try {
        d.Execute();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "cannot show");
    }
    EXPECT_FALSE(created);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(d.EmulatedForm(), nullptr);
    EXPECT_EQ(control->parentWidget(), &home);
}

#include "userinput_test.moc"
