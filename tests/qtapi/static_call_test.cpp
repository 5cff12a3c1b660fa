// The one-line call: a user answers the dialog it shows with keys, and the call returns what the
// user entered (OK) or a null string with *ok false (Cancel, Escape, closing the window).

#include "shownform.h"
#include "taskdialog/form/inputcontrol.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace Qor;

namespace {

using qtapi::focused;
using qtapi::whenFormShown;

// The first letters all differ, so a single typed letter picks exactly one item.
const QStringList Cars = {"BMW", "Audi", "Mercedes", "Porsche"};

// One kind of input with the keys that fill it. The expected text is a function because for a date
// it is known only from the shown form.
struct AnswerCase {
    const char *name;
    TInputType type;
    QString preset;
    QStringList items;
    std::function<void(TQorMessageForm *)> keys;        // the user's keys before the closing key
    std::function<QString(TQorMessageForm *)> expected; // read from the form before it closes
};

// Found by GoogleTest through the argument's type, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const AnswerCase &c, std::ostream *os) { *os << c.name; }

// Selects everything first, so that the typed text replaces the preset: "draft" becomes "Quarterly
// report" and is not extended by it.
void typeOver(TQorMessageForm *form, const QString &text)
{
    QTest::keyClick(focused(form), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(form), text);
}

QString fixed(const QString &text) { return text; }

// Uses Cars while it is initialised. Objects in one source file are initialised from top to
// bottom, so Cars must stay above this table.
const AnswerCase AnswerCases[] = {
    {"Edit",
     itEdit,
     "draft",
     {},
     [](TQorMessageForm *f) { typeOver(f, "Quarterly report"); },
     [](TQorMessageForm *) { return fixed("Quarterly report"); }},
    {"EditPresetLeftAlone",
     itEdit,
     "draft",
     {},
     [](TQorMessageForm *) {},
     [](TQorMessageForm *) { return fixed("draft"); }},
    {"Memo",
     itMemo,
     "",
     {},
     [](TQorMessageForm *f) {
         QTest::keyClicks(focused(f), "first line");
         // Ctrl+Return breaks the line in the memo, where Return alone would close the dialog. The
         // break comes back as "\r\n".
         QTest::keyClick(focused(f), Qt::Key_Return, Qt::ControlModifier);
         QTest::keyClicks(focused(f), "second line");
     },
     [](TQorMessageForm *) { return fixed("first line\r\nsecond line"); }},
    {"ComboListItems", itComboList, "", Cars,
     [](TQorMessageForm *f) { QTest::keyClicks(focused(f), "M"); }, // finds the item by its first letter
     [](TQorMessageForm *f) {
         EXPECT_EQ(f->findChild<QComboBox *>()->count(), Cars.size());
         return fixed("Mercedes");
     }},
    {"Date",
     itDate,
     "",
     {},
     [](TQorMessageForm *f) { QTest::keyClick(focused(f), Qt::Key_Up); },
     [](TQorMessageForm *f) {
         const QDate shown = f->findChild<QDateEdit *>()->date();
         EXPECT_NE(shown, QDate::currentDate()); // the key reached the picker
         // Formatted from the date on show with the system's locale, so the case holds on any day
         // and under any regional settings.
         return Qor::TInputControl::DateText(shown, QLocale::system());
     }},
};

class StaticCall : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(StaticCall, EnterReturnsTheEnteredTextAndOk)
{
    const AnswerCase &c = GetParam();
    QString expected;
    // Tells a form closed by the key from one that stayed open and was ended by the helper
    // afterwards.
    bool closedByEnter = false;
    whenFormShown([&](TQorMessageForm *form) {
        c.keys(form);
        // Must be read before Return is sent, while the controls still show what was entered.
        expected = c.expected(form);
        QTest::keyClick(focused(form), Qt::Key_Return);
        QCoreApplication::processEvents();
        closedByEnter = !form->isVisible();
    });
    // Starts as the opposite of the expected result, so the call has to write it.
    bool ok = false;
    const QString text =
        TQorInputTaskDialog::getText(nullptr, "Rename", "New name", "Enter the name.", c.type, c.preset, c.items, &ok);
    EXPECT_TRUE(closedByEnter);
    EXPECT_TRUE(ok);
    // Without this, an entry that never reached the control could pass as two equal empty texts.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(text, expected);
}

TEST_P(StaticCall, EscapeReturnsANullStringAndNotOk)
{
    const AnswerCase &c = GetParam();
    whenFormShown([&](TQorMessageForm *form) {
        // The same entries are made as for Enter, so the test also shows that Escape discards
        // them.
        c.keys(form);
        QTest::keyClick(focused(form), Qt::Key_Escape);
    });
    bool ok = true;
    const QString text =
        TQorInputTaskDialog::getText(nullptr, "Rename", "New name", "Enter the name.", c.type, c.preset, c.items, &ok);
    EXPECT_FALSE(ok);
    // Null is stricter than empty: it lets a caller tell a cancelled dialog from an empty text.
    EXPECT_TRUE(text.isNull());
}

// The case name ends each test's name, as in ".../Memo", so names must be unique and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(InputKinds, StaticCall, ::testing::ValuesIn(AnswerCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StaticCall, CancelButtonAndClosingTheWindowAreNotOk)
{
    const std::function<void(TQorMessageForm *)> endings[] = {
        [](TQorMessageForm *f) { QTest::mouseClick(f->findChild<QPushButton *>("Cancel"), Qt::LeftButton); },
        [](TQorMessageForm *f) { f->close(); }, // the window's close button
    };
    // The callback may hold the loop variable by reference because getText returns only after the
    // dialog has closed, within the same pass.
    for (const auto &end : endings) {
        whenFormShown([&](TQorMessageForm *form) {
            typeOver(form, "typed");
            end(form);
        });
        bool ok = true;
        const QString text = TQorInputTaskDialog::getText(nullptr, "Rename", "New name", "", itEdit, "draft", {}, &ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(text.isNull());
    }
}

TEST(StaticCall, ShowsTheTextsOverTheParentsWindowAndWorksWithoutOk)
{
    QWidget window;
    // A child widget and not the window itself, to check that the dialog is tied to the top-level
    // window around the given parent.
    auto *parent = new QWidget(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Copied out by the callback, as the call makes its own form and the test has no access to it
    // afterwards.
    QString title, instruction;
    QWindow *transientParent = nullptr;
    whenFormShown([&](TQorMessageForm *form) {
        title = form->windowTitle();
        instruction = form->findChild<QLabel *>("Instr")->text();
        transientParent = form->windowHandle()->transientParent();
        QTest::keyClick(focused(form), Qt::Key_Return);
    });
    // Leaves out both the items and the pointer for the result, so the text alone reports the
    // answer.
    const QString text = TQorInputTaskDialog::getText(parent, "Rename", "New name", "Enter the name.", itEdit, "draft");
    EXPECT_EQ(text, "draft");
    EXPECT_EQ(title, "Rename");
    EXPECT_EQ(instruction, "New name");
    EXPECT_EQ(transientParent, window.windowHandle());
}

} // namespace
