// The Qt signals of the component's events: each comes right after the event's handler, with the
// same arguments, while the user works the shown dialog; a var parameter comes as a pointer a
// slot can change, and a connected slot alone makes the event count as handled.

#include "shownform.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/component/fakeservices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

using qtapi::focused;
using qtapi::whenFormShown;

// A point over the first link of the shown form, found as the user finds it: where the pointer
// turns into a hand. Null when there is none.
QPoint firstLinkPoint(TQorMessageForm *Form)
{
    // The scan goes row by row in steps of 3 pixels, so it stops at the topmost hit. A hit gives
    // at least (2, 1), so a null point can only mean that no link was found.
    for (int y = 0; y < Form->height(); y += 3)
        for (int x = 0; x < Form->width(); x += 3) {
            // The move has to be sent to the form itself before its cursor is read, since the
            // cursor shape is the only sign of a link used here. A hit at (30, 60) returns (32,
            // 61), a little inside the spot where the hand first appeared.
            QTest::mouseMove(Form, QPoint(x, y));
            if (Form->cursor().shape() == Qt::PointingHandCursor)
                return QPoint(x + 2, y + 1);
        }
    return {};
}

// Runs one user session through five events and compares the whole log at the end, so an extra,
// missing or swapped call fails it as well.
TEST(EventSignals, EachComesAfterItsHandlerWithTheSameArguments)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    d.SetContent("Read <a href=\"terms\">the terms</a> first.");
    d.SetDialogFlags({dfHyperlinks});
    // The expectations below rest on how captions are numbered: the first custom button is Button0
    // with id 100, and the radio buttons have ids 200 and 201, the second being Radio1.
    d.CustomButtons() = QStringList{"Save"};
    d.RadioCaptions() = QStringList{"Small", "Large"};
    d.SetVerificationText("Remember");

    // Handlers and slots write to the same list, because two lists could not show which of them
    // ran first.
    QStringList log;
    d.OnDialogCreated = [&](QObject *Sender) { log << QString("handler created %1").arg(Sender == &d); };
    d.OnDialogLinkClick = [&](QObject *, const QString &Href) { log << "handler link " + Href; };
    d.OnDialogButtonClick = [&](QObject *, int Id) { log << QString("handler button %1").arg(Id); };
    d.OnDialogRadioSelect = [&](QObject *, int Id) { log << QString("handler radio %1").arg(Id); };
    d.OnDialogVerifyClick = [&](QObject *, bool Checked) { log << QString("handler verify %1").arg(Checked); };
    QObject::connect(&d, &TCustomQorTaskDialog::DialogCreated,
                     [&](QObject *Sender) { log << QString("signal created %1").arg(Sender == &d); });
    QObject::connect(&d, &TCustomQorTaskDialog::DialogLinkClick,
                     [&](QObject *, const QString &Href) { log << "signal link " + Href; });
    QObject::connect(&d, &TCustomQorTaskDialog::DialogButtonClick,
                     [&](QObject *Sender, int Id) { log << QString("signal button %1 %2").arg(Id).arg(Sender == &d); });
    QObject::connect(&d, &TCustomQorTaskDialog::DialogRadioSelect,
                     [&](QObject *, int Id) { log << QString("signal radio %1").arg(Id); });
    QObject::connect(&d, &TCustomQorTaskDialog::DialogVerifyClick,
                     [&](QObject *, bool Checked) { log << QString("signal verify %1").arg(Checked); });

    // Has to be set up before Execute, which blocks until the dialog closes. A failed ASSERT
    // leaves only this callback; the form is then ended with -5, so the check on Execute's result
    // fails too.
    whenFormShown([&](TQorMessageForm *form) {
        const QPoint link = firstLinkPoint(form);
        ASSERT_FALSE(link.isNull());
        QTest::mouseClick(form, Qt::LeftButton, {}, link);
        auto *large = form->findChild<QRadioButton *>("Radio1");
        // The click goes near the left edge, on the circle, because the default is the widget's
        // centre, which may lie beyond a short caption.
        QTest::mouseClick(large, Qt::LeftButton, {}, QPoint(6, large->height() / 2));
        QTest::mouseClick(form->findChild<QCheckBox *>("Verification"), Qt::LeftButton);
        // Must come last, as this button closes the dialog and gives Execute its result of 100.
        QTest::mouseClick(form->findChild<QPushButton *>("Button0"), Qt::LeftButton);
    });
    EXPECT_EQ(d.Execute(), 100);
    // The first radio button is checked while the form is built, before it is shown.
    EXPECT_EQ(log, (QStringList{"handler radio 200", "signal radio 200", "handler created 1", "signal created 1",
                                "handler link terms", "signal link terms", "handler radio 201", "signal radio 201",
                                "handler verify 1", "signal verify 1", "handler button 100", "signal button 100 1"}));
}

// Three Return keys are three attempts to close. The handler refuses the first (the slot sees
// false), the slot turns the handler's true into false on the second, and both leave true on the
// third, which closes the form.
TEST(EventSignals, ASlotCanKeepTheDialogOpenThroughCanClose)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    int closeAttempts = 0;
    QList<bool> seenBySlot;
    // The count goes up before it is compared, so the slot, which runs after the handler, already
    // sees the number of the current attempt.
    d.OnDialogClose = [&](QObject *, bool &CanClose) { CanClose = ++closeAttempts != 1; }; // refuses the first
    QObject::connect(&d, &TCustomQorTaskDialog::DialogClose, [&](QObject *, bool *CanClose) {
        seenBySlot << *CanClose;
        if (closeAttempts == 2)
            *CanClose = false; // the slot refuses the second
    });
    QList<bool> shownAfter;
    whenFormShown([&](TQorMessageForm *form) {
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(focused(form), Qt::Key_Return);
            // Lets pending events run before the visibility is read. Reading the form after the
            // third key still works, because Execute cannot return before this callback does.
            QCoreApplication::processEvents();
            shownAfter << form->isVisible();
        }
    });
    EXPECT_EQ(d.Execute(), idOK);
    EXPECT_EQ(seenBySlot, (QList<bool>{false, true, true}));
    EXPECT_EQ(shownAfter, (QList<bool>{true, true, false}));
}

// Follows one value through the chain: the handler answers 10, the slot reads 10 and writes 40,
// and the bar has to show 40.
TEST(EventSignals, ASlotCanSetTheProgressAndTicksAreSignalled)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    d.SetDialogFlags({dfProgressBar});
    int ticks = 0;
    QList<int> positionsSeen;
    // State is left alone here, so the slot must find the value the component passed in,
    // tpsNormal.
    d.OnDialogProgressQuery = [](QObject *, int &Position, TTaskProgressState &) { Position = 10; };
    QObject::connect(&d, &TCustomQorTaskDialog::DialogTick, [&](QObject *) { ++ticks; });
    QObject::connect(&d, &TCustomQorTaskDialog::DialogProgressQuery,
                     [&](QObject *, int *Position, TTaskProgressState *State) {
                         positionsSeen << *Position;
                         EXPECT_EQ(*State, tpsNormal);
                         *Position = 40;
                     });
    // Stays -1 if the callback never runs, which the check for 40 then reports.
    int shownValue = -1;
    whenFormShown([&](TQorMessageForm *form) {
        // The query comes some time after the form is shown. qWaitFor keeps processing events, so
        // it can arrive while this callback waits, and the bar is read only after that.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !positionsSeen.isEmpty(); }, 3000));
        shownValue = form->findChild<QProgressBar *>("ProgressBar")->value();
        QTest::keyClick(focused(form), Qt::Key_Return);
    });
    EXPECT_EQ(d.Execute(), idOK);
    // Guards the call of first() below, which is not allowed on an empty list.
    ASSERT_FALSE(positionsSeen.isEmpty());
    EXPECT_EQ(positionsSeen.first(), 10); // the handler's answer
    EXPECT_EQ(shownValue, 40);            // the slot's
    // Ticks may also come without a query, so this is a lower bound and not an equality.
    EXPECT_GE(ticks, positionsSeen.size());
}

TEST(EventSignals, SlotsAloneReadAndWriteTheCallersControl)
{
    // No handlers: the connected slots take over the text of the caller's control both ways.
    QLineEdit control;
    // This text would still be there when the form is shown if the slot for setting it were not
    // called. The control is declared before the component that points to it, so it is destroyed
    // after it.
    control.setText("untouched");
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    d.SetInputType(itCustom);
    d.SetInputControl(&control);
    d.SetInputText("preset");
    QObject::connect(&d, &TCustomQorTaskDialog::DialogInputSetText, [&](QObject *Sender, const QString &Text) {
        EXPECT_EQ(Sender, &d);
        // The brackets make the control's text differ from the setting, so a plain copy in either
        // direction would fail the checks.
        control.setText("[" + Text + "]");
    });
    QObject::connect(&d, &TCustomQorTaskDialog::DialogInputGetText, [&](QObject *, QString *Text) {
        // The text comes in empty and the slot has to fill it. From "[preset!]", mid(1) leaves
        // "preset!]" and chopped(1) leaves "preset!".
        EXPECT_TRUE(Text->isEmpty());
        *Text = control.text().mid(1).chopped(1);
    });
    QString shown;
    whenFormShown([&](TQorMessageForm *form) {
        // Read before the keys below change the text. End and Backspace then remove the closing
        // bracket, and "!]" turns "[preset" into "[preset!]".
        shown = control.text();
        control.setFocus();
        QTest::keyClick(&control, Qt::Key_End);
        QTest::keyClick(&control, Qt::Key_Backspace);
        QTest::keyClicks(&control, "!]");
        QTest::keyClick(focused(form), Qt::Key_Return);
    });
    EXPECT_EQ(d.Execute(), idOK);
    EXPECT_EQ(shown, "[preset]");
    EXPECT_EQ(d.InputText(), "preset!");
}

TEST(EventSignals, ALinkWithOnlyASlotDoesNotOpenTheBrowser)
{
    FakeServices services;
    // Holds the address of the fake, which therefore has to be declared first so that it is
    // destroyed last.
    ScopedServices scoped(&services);
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    d.SetContent("See <a href=\"https://example.org/\">the site</a>.");
    d.SetDialogFlags({dfHyperlinks});
    QStringList links;
    QObject::connect(&d, &TCustomQorTaskDialog::DialogLinkClick,
                     [&](QObject *, const QString &Href) { links << Href; });
    whenFormShown([&](TQorMessageForm *form) {
        const QPoint link = firstLinkPoint(form);
        ASSERT_FALSE(link.isNull());
        QTest::mouseClick(form, Qt::LeftButton, {}, link);
        // The click on the link leaves the dialog open, so a key is still needed to end it with
        // idOK.
        QTest::keyClick(focused(form), Qt::Key_Return);
    });
    EXPECT_EQ(d.Execute(), idOK);
    EXPECT_EQ(links, QStringList{"https://example.org/"});
    // The slot above received the address once; both lists staying empty shows that the click was
    // not passed on as well.
    EXPECT_TRUE(services.opened.isEmpty());
    EXPECT_TRUE(services.started.isEmpty());
}

} // namespace
