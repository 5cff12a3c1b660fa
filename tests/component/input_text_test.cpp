// The input comes back character for character: no length cap below what a QString holds, the
// memo's own characters kept, and no cut in the middle of a surrogate pair.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qor;

namespace {

// Runs d, lets act work on the shown form, then presses OK with the mouse; returns InputText.
QString runAndConfirm(TQorInputTaskDialog &d, std::function<void(TQorMessageForm *)> act = {})
{
    // OK is the single common button, which is why CommonButtonList.at(0) below is the one to
    // click.
    d.SetCommonButtons(TCommonButtons{cbOK});
    // The form is fetched inside the handler because EmulatedForm has one to give only during a
    // run.
    d.OnDialogCreated = [&d, act](QObject *) {
        TQorMessageForm *form = d.EmulatedForm();
        // The zero timer puts the work off until the event loop runs again, after this handler has
        // returned. With the form as context, the call is dropped if the form dies first.
        QTimer::singleShot(0, form, [form, act] {
            if (act)
                act(form);
            QWidget *ok = form->CommonButtonList.at(0);
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        });
    };
    // Ends a stuck dialog after ten seconds. The result -99 differs from idOK, so the expectation
    // below fails instead of the suite hanging.
    QTimer::singleShot(10000, qApp, [] {
        if (auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            form->done(-99);
    });
    EXPECT_EQ(d.Execute(), idOK);
    return d.InputText();
}

// 70003 characters: more than QLineEdit's default maximum of 32767 and more than a 16-bit length
// can count. The "end" sits where a cut would lose it.
const QString Long = QString(70000, QLatin1Char('x')) + QStringLiteral("end");

} // namespace

TEST(InputKeptExactly, LongTextsComeBackWhole)
{
    for (TInputType type : {itEdit, itComboEdit, itMemo}) {
        SCOPED_TRACE(int(type));
        TQorInputTaskDialog d;
        d.SetInputType(type);
        d.SetInputText(Long);
        // Comparing sizes is enough to notice a cut and keeps 70000 characters out of a failure
        // message.
        EXPECT_EQ(runAndConfirm(d).size(), Long.size());
    }
}

TEST(InputKeptExactly, TypingAtTheEndOfALongEditIsKept)
{
    for (TInputType type : {itEdit, itComboEdit}) {
        SCOPED_TRACE(int(type));
        TQorInputTaskDialog d;
        d.SetInputType(type);
        d.SetInputText(Long);
        const QString result = runAndConfirm(d, [](TQorMessageForm *form) {
            // InputEdit is null when the form shows a combo box; the keys then go to the line edit
            // inside it.
            QWidget *edit = form->InputEdit ? static_cast<QWidget *>(form->InputEdit) : form->InputCombo->lineEdit();
            // The cursor need not open at the end, so End comes before the typed characters.
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, QStringLiteral("!?"));
        });
        EXPECT_EQ(result, Long + QStringLiteral("!?"));
    }
}

TEST(InputKeptExactly, MemoKeepsEveryCharacterAndItsLineBreaks)
{
    struct Case {
        const char *name;
        QString preset;
    };
    // QPlainTextEdit::toPlainText turns no-break spaces into plain spaces and the separators and
    // frame markers into line feeds, so its result alone could not pass these cases.
    const Case cases[] = {
        {"CR LF between lines, none after the last", QStringLiteral("one\r\ntwo\r\n\r\nthree")},
        {"no-break space", QStringLiteral("a\u00A0b")},
        {"line and paragraph separators", QStringLiteral("a\u2028b\u2029c")},
        {"lone CR and lone LF", QStringLiteral("a\rb\nc\n\r")},
        {"the document's own frame markers", QStringLiteral("a\uFDD0b\uFDD1c")},
        {"a trailing line break", QStringLiteral("last\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            TQorInputTaskDialog d;
            d.SetInputType(itMemo);
            d.SetInputText(c.preset);
            // With no key pressed, the preset has to come back with its own mix of line breaks.
            EXPECT_EQ(runAndConfirm(d), c.preset) << "untouched";
        }
        {
            // Edited: a character typed at the start (where the cursor opens), the rest unchanged.
            TQorInputTaskDialog d;
            d.SetInputType(itMemo);
            d.SetInputText(c.preset);
            const QString result = runAndConfirm(d, [](TQorMessageForm *form) {
                QTest::keyClick(form->InputMemo, Qt::Key_Home, Qt::ControlModifier);
                QTest::keyClicks(form->InputMemo, QStringLiteral("Z"));
            });
            // One typed character must not cause the rest to be normalised: "a\rb\nc\n\r" becomes
            // "Za\rb\nc\n\r".
            EXPECT_EQ(result, QStringLiteral("Z") + c.preset) << "edited";
        }
    }
}

TEST(InputKeptExactly, MemoLineBreakTypedWithCtrlEnterIsCrLf)
{
    TQorInputTaskDialog d;
    d.SetInputType(itMemo);
    d.SetInputText(QStringLiteral("ab"));
    const QString result = runAndConfirm(d, [](TQorMessageForm *form) {
        // Moves the cursor between "a" and "b". The preset holds no line break, so the CR LF in
        // the result comes from the key alone.
        QTest::keyClick(form->InputMemo, Qt::Key_Right);
        QTest::keyClick(form->InputMemo, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(result, QStringLiteral("a\r\nb"));
}

TEST(InputKeptExactly, CustomControlTextIsCutBeforeAHalfPair)
{
    const QString face = QString::fromUtf16(u"\U0001F600"); // two UTF-16 units
    struct Case {
        const char *name;
        QString text;
        QString expected;
    };
    // The limit is 255 UTF-16 units. After 254 letters just one unit is left, so the pair is
    // dropped whole and 254 remain; after 253 the pair fills units 254 and 255, and the "b" is
    // cut.
    const Case cases[] = {
        {"pair across the limit", QString(254, QLatin1Char('a')) + face + QStringLiteral("b"),
         QString(254, QLatin1Char('a'))},
        {"pair just inside the limit", QString(253, QLatin1Char('a')) + face + QStringLiteral("b"),
         QString(253, QLatin1Char('a')) + face},
        {"short text", QStringLiteral("a") + face, QStringLiteral("a") + face},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget home;
        auto *control = new QLineEdit(&home);
        // Well above the longest text here (254 + 2 + 1 = 257 units), so that the cut comes from
        // the dialog and not from the control.
        control->setMaxLength(1000);
        TQorInputTaskDialog d;
        d.SetInputType(itCustom);
        d.SetInputControl(control);
        const QString result = runAndConfirm(d, [&](TQorMessageForm *) { control->setText(c.text); });
        EXPECT_EQ(result, c.expected);
    }
}
