// Runs whose handlers free things: the component, the owner window (and with it the form), or
// start another run of the same component. Built with AddressSanitizer these tests also catch
// every touch of freed memory on the way out of the run.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qor;

namespace {

// Ends a form that is stuck (a failing test must not hang the suite).
void armWatchdog()
{
    // The timer hangs on qApp because the component, the owner and the form may all be gone by
    // then. No test here expects -99, so a run ended this way fails.
    QTimer::singleShot(10000, qApp, [] {
        if (auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            form->done(-99);
    });
}

// Runs action once the form of the component's next run is shown.
void onceShown(TCustomQorTaskDialog *d, std::function<void(TQorMessageForm *)> action)
{
    // This replaces the OnDialogCreated handler, so a test that wants its own must wrap it
    // afterwards. The handler stays installed for later runs until it is replaced.
    d->OnDialogCreated = [d, action](QObject *) {
        TQorMessageForm *form = d->EmulatedForm();
        // The action runs from the event loop, after OnDialogCreated has returned, and is dropped
        // if the form is destroyed before that.
        QTimer::singleShot(0, form, [form, action] { action(form); });
    };
    armWatchdog();
}

// The events are delivered before mouseClick returns, so the handlers have run by then and may
// have freed the widget's form.
void clickWidget(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
// A radio button or check box takes clicks on its indicator and caption only.
void clickIndicator(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }

QPushButton *commonButton(TQorMessageForm *form, int index = 0)
{
    // Gives null if the entry is no QPushButton; the index must be within the list.
    return qobject_cast<QPushButton *>(form->CommonButtonList.at(index));
}

// The caller's control for itCustom, at home in a window of its own.
struct CallerControl {
    // home comes first because the control is created as its child; on destruction it frees the
    // control if that is still, or again, among its children.
    QWidget home;
    // A QPointer, so that a control wrongly freed with the form reads as null instead of dangling.
    QPointer<QLineEdit> control = new QLineEdit(QStringLiteral("typed"), &home);
};

// Which handler frees what, and how the run gets there.
enum class Trigger { ButtonClick, Tick, CloseQuery };
// OwnerNow deletes the window inside the handler. OwnerClosedForDeletion closes it and leaves the
// deletion to the event loop, so the handler returns while the window still exists.
enum class Victim { Component, OwnerNow, OwnerClosedForDeletion };

struct LifetimeCase {
    const char *name;
    Trigger trigger;
    Victim victim;
};

} // namespace

TEST(RunLifetime, FreeingTheComponentOrItsOwnerEndsTheRunSafely)
{
    // A close query that closes the owner is the one combination of trigger and victim not in the
    // table.
    const LifetimeCase cases[] = {
        {"button handler frees the component", Trigger::ButtonClick, Victim::Component},
        {"tick handler frees the component", Trigger::Tick, Victim::Component},
        {"close handler frees the component", Trigger::CloseQuery, Victim::Component},
        {"button handler frees the owner", Trigger::ButtonClick, Victim::OwnerNow},
        {"tick handler frees the owner", Trigger::Tick, Victim::OwnerNow},
        {"close handler frees the owner", Trigger::CloseQuery, Victim::OwnerNow},
        {"button handler closes an owner freed on close", Trigger::ButtonClick, Victim::OwnerClosedForDeletion},
        {"tick handler closes an owner freed on close", Trigger::Tick, Victim::OwnerClosedForDeletion},
    };
    for (const LifetimeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Lives outside the owner window, so it has to survive whichever victim is freed.
        CallerControl caller;
        QPointer<QWidget> owner = new QWidget;
        // Makes close() schedule the deletion of the window, which the OwnerClosedForDeletion rows
        // depend on.
        owner->setAttribute(Qt::WA_DeleteOnClose);
        owner->show();
        // Owned by the owner window, whose child the form becomes.
        QPointer<TQorInputTaskDialog> d = new TQorInputTaskDialog(owner);
        // The form has to be a child of the owner window, or freeing the owner would not take the
        // form with it.
        d->SetApplicationIsParent(false);
        d->SetInputType(itCustom);
        d->SetInputControl(caller.control);
        d->SetInputText(QStringLiteral("preset"));
        d->SetCommonButtons(TCommonButtons{cbOK});
        // "Quit" serves the button rows and OK the close rows.
        d->SetCustomButtons(QStringList{QStringLiteral("Quit")});
        if (c.trigger == Trigger::Tick)
            d->SetDialogFlags(TDialogFlags{dfCallbackTimer});

        // d and owner are captured by value as QPointers, so a victim that is already gone reads
        // as null and deleting it does nothing.
        const auto freeVictim = [&c, d, owner] {
            // The running closure is held by the component's handler member and may die with the
            // component, so nothing follows the delete that reads a capture.
            switch (c.victim) {
            case Victim::Component: delete d.data(); break;
            case Victim::OwnerNow: delete owner.data(); break;
            case Victim::OwnerClosedForDeletion: owner->close(); break;
            }
        };
        bool fired = false;
        const auto once = [&fired, freeVictim] {
            // Ticks can repeat while a closed owner waits for its deletion. The flag is set before
            // the victim is freed, because the captures may be gone afterwards.
            if (!fired) {
                fired = true;
                freeVictim();
            }
        };
        // One handler is installed per row, so the victim can be freed from no other place.
        switch (c.trigger) {
        case Trigger::ButtonClick: d->OnDialogButtonClick = [once](QObject *, int) { once(); }; break;
        case Trigger::Tick: d->OnDialogTick = [once](QObject *) { once(); }; break;
        case Trigger::CloseQuery: d->OnDialogClose = [once](QObject *, bool &) { once(); }; break;
        }
        QPointer<TQorMessageForm> shownForm;
        // Tick rows click nothing: the callback timer raises their handler by itself.
        onceShown(d, [&](TQorMessageForm *form) {
            shownForm = form;
            if (c.trigger == Trigger::ButtonClick)
                clickWidget(form->CustomButtonList.at(0));
            else if (c.trigger == Trigger::CloseQuery)
                clickWidget(commonButton(form));
        });

        // d is expected to be dead when Execute returns, so from here on it is just tested for
        // null.
        const int result = d->Execute();
        // An owner closed with WA_DeleteOnClose waits in a deferred delete event. Delivering it
        // here lets the null checks below see the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(fired);
        // No answer counts once the component is gone: neither idOK nor the custom button's 100.
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(shownForm.isNull()) << "the form outlived its run";
        EXPECT_TRUE(d.isNull());
        // Fatal, since the next lines dereference the control.
        ASSERT_FALSE(caller.control.isNull()) << "the caller's control was freed with the form";
        EXPECT_EQ(caller.control->parentWidget(), &caller.home);
        // Asked relative to home, because home itself is not shown and isVisible would be false in
        // either case.
        EXPECT_FALSE(caller.control->isVisibleTo(&caller.home));
        // Frees the owner in the rows where just the component died; otherwise the pointer is null
        // and this does nothing.
        delete owner.data();
    }
}

TEST(RunLifetime, ControlHandlersOfTheShownDialogMayFreeItsWindow)
{
    // A program that closes its window from "Do not ask again", from a radio choice or from a
    // command link answered with Enter. The handlers run while Qt's button (or the key's
    // delivery) is still under way: the freed form must not be touched again by either.
    enum class Action { ClickRadio, ClickVerification, EnterOnCommandLink, EnterWithDefaultButton };
    // Owner takes the form and the component along; Form leaves the component alive to finish its
    // run.
    enum class Frees { Owner, Form };
    struct Case {
        const char *name;
        Action action;
        Frees frees;
    };
    const Case cases[] = {
        {"radio click frees the owner", Action::ClickRadio, Frees::Owner},
        {"radio click frees the form", Action::ClickRadio, Frees::Form},
        {"verification click frees the owner", Action::ClickVerification, Frees::Owner},
        {"verification click frees the form", Action::ClickVerification, Frees::Form},
        {"Enter on a command link frees the owner", Action::EnterOnCommandLink, Frees::Owner},
        {"Enter on a command link frees the form", Action::EnterOnCommandLink, Frees::Form},
        {"Enter on the default button frees the owner", Action::EnterWithDefaultButton, Frees::Owner},
        {"Enter on the default button frees the form", Action::EnterWithDefaultButton, Frees::Form},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> owner = new QWidget;
        owner->show();
        QPointer<TQorInputTaskDialog> d = new TQorInputTaskDialog(owner);
        d->SetApplicationIsParent(false);
        // The edit is where the default button rows type Enter.
        d->SetInputType(itEdit);
        d->SetInputText(QStringLiteral("preset"));
        d->SetCommonButtons(TCommonButtons{cbOK});
        d->SetRadioCaptions(QStringList{QStringLiteral("one"), QStringLiteral("two")});
        d->SetVerificationText(QStringLiteral("Do not ask again"));
        d->SetCustomButtons(QStringList{QStringLiteral("Go")});
        if (c.action == Action::EnterOnCommandLink)
            d->SetDialogFlags(TDialogFlags{dfCommandLinks});
        // CustomButtonIdBase is the id of the first custom button, so Enter typed in the edit
        // answers "Go".
        if (c.action == Action::EnterWithDefaultButton)
            d->SetDefaultButton(CustomButtonIdBase);

        // Only the user's action counts, not the radio button the build checks.
        bool armed = false;
        // A counter and not a flag, so that a second handler call after the freeing is noticed as
        // well.
        int fired = 0;
        const auto freeVictim = [&armed, &fired, &c, d, owner] {
            // Calls made before arming stop at the first test and are not counted. The first armed
            // call reads 0 and goes on; a second would read 1, return and leave the counter at 2,
            // which fails the check below.
            if (!armed || fired++)
                return;
            if (c.frees == Frees::Owner)
                delete owner.data();
            else
                delete d->EmulatedForm();
        };
        // All three handlers share the closure, so one action that raised two of them would also
        // be counted twice.
        d->OnDialogRadioSelect = [freeVictim](QObject *, int) { freeVictim(); };
        d->OnDialogVerifyClick = [freeVictim](QObject *, bool) { freeVictim(); };
        d->OnDialogButtonClick = [freeVictim](QObject *, int) { freeVictim(); };
        bool shown = false;
        QPointer<TQorMessageForm> shownForm;
        onceShown(d, [&](TQorMessageForm *form) {
            shown = true;
            shownForm = form;
            // Armed after the form is shown and just before the action, so that handler calls from
            // the build free nothing.
            armed = true;
            switch (c.action) {
            case Action::ClickRadio: clickIndicator(form->RadioButtonList.at(1)); break;
            case Action::ClickVerification: clickIndicator(form->VerificationCheckBox); break;
            case Action::EnterOnCommandLink:
                // A command link answers Enter when it has the focus, so it gets the focus before
                // the key.
                form->CustomButtonList.at(0)->setFocus();
                QTest::keyClick(form->CustomButtonList.at(0), Qt::Key_Return);
                break;
            case Action::EnterWithDefaultButton: QTest::keyClick(form->InputEdit, Qt::Key_Return); break;
            }
        });
        const int result = d->Execute();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Without this, a run that ended before showing would also return 0 and look right.
        EXPECT_TRUE(shown);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(shownForm.isNull()) << "the form outlived its run";
        // The component is the owner's child: it dies with the owner but must outlive a form freed
        // on its own.
        EXPECT_EQ(d.isNull(), c.frees == Frees::Owner);
        // Deleting the owner also deletes a component that is still alive, and the QPointer then
        // makes the next delete a no-op.
        delete owner.data();
        delete d.data();
    }
}

TEST(RunLifetime, FreedComponentDuringBuildEndsTheRunBeforeShowing)
{
    // OnDialogRadioSelect is raised while the form is built.
    CallerControl caller;
    // Has no parent, so the delete in the handler is the one that frees it.
    QPointer<TQorInputTaskDialog> d = new TQorInputTaskDialog;
    d->SetInputType(itCustom);
    d->SetInputControl(caller.control);
    d->SetRadioCaptions(QStringList{QStringLiteral("one"), QStringLiteral("two")});
    // Nothing is clicked: the radio captions alone make the build raise this handler. The QPointer
    // turns a repeated call into a delete of null.
    d->OnDialogRadioSelect = [d](QObject *, int) { delete d.data(); };
    bool shown = false;
    d->OnDialogCreated = [&](QObject *) { shown = true; };
    armWatchdog();

    // Execute has to notice during the build that its own component is gone and leave without
    // touching it.
    EXPECT_EQ(d->Execute(), 0);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(d.isNull());
    // The form may already have taken the control when the build breaks off, so it has to be
    // handed back on this path too.
    ASSERT_FALSE(caller.control.isNull());
    EXPECT_EQ(caller.control->parentWidget(), &caller.home);
}

TEST(RunLifetime, FreedOwnerDuringBuildEndsTheRunBeforeShowing)
{
    // Handlers raised while the form is built free the owner window: the form, and the component
    // the window owns, go with it.
    enum class Raised { RadioSelect, VerifyClick, InputSetText };
    struct Case {
        const char *name;
        Raised raised;
    };
    for (const Case &c : {Case{"radio select", Raised::RadioSelect}, Case{"verify click", Raised::VerifyClick},
                          Case{"input set text", Raised::InputSetText}}) {
        SCOPED_TRACE(c.name);
        CallerControl caller;
        QPointer<QWidget> owner = new QWidget;
        QPointer<TQorInputTaskDialog> d = new TQorInputTaskDialog(owner);
        d->SetApplicationIsParent(false);
        // Captured as a QPointer, so a second call during the same build deletes null.
        const auto freeOwner = [owner] { delete owner.data(); };
        switch (c.raised) {
        case Raised::RadioSelect:
            d->SetRadioCaptions(QStringList{QStringLiteral("one"), QStringLiteral("two")});
            d->OnDialogRadioSelect = [freeOwner](QObject *, int) { freeOwner(); };
            break;
        case Raised::VerifyClick:
            d->SetVerificationText(QStringLiteral("Do not ask again"));
            // A box that starts checked is what raises OnDialogVerifyClick during the build, with
            // no click from a user.
            d->SetDialogFlags({dfVerificationChecked});
            d->OnDialogVerifyClick = [freeOwner](QObject *, bool) { freeOwner(); };
            break;
        case Raised::InputSetText:
            // OnDialogInputSetText is raised for a caller's control. No InputText is set here, so
            // the call has to come for empty text too.
            d->SetInputType(itCustom);
            d->SetInputControl(caller.control);
            d->OnDialogInputSetText = [freeOwner](QObject *, const QString &) { freeOwner(); };
            break;
        }
        bool shown = false;
        d->OnDialogCreated = [&](QObject *) { shown = true; };
        armWatchdog();

        EXPECT_EQ(d->Execute(), 0);
        EXPECT_FALSE(shown);
        // Also proves that the handler ran, so the test needs no flag of its own for that.
        EXPECT_TRUE(owner.isNull());
        EXPECT_TRUE(d.isNull());
        ASSERT_FALSE(caller.control.isNull());
        EXPECT_EQ(caller.control->parentWidget(), &caller.home);
    }
}

TEST(RunLifetime, FormHandsBackExactlyTheControlItTook)
{
    struct Case {
        const char *name;
        bool replaceWithOther; // else: InputControl set to none during the run
    };
    // By the end of the run InputControl names another control or none, so the form must remember
    // which one it took instead of asking the component.
    for (const Case &c : {Case{"input control replaced", true}, Case{"input control cleared", false}}) {
        SCOPED_TRACE(c.name);
        CallerControl caller;
        QWidget otherHome;
        QPointer<QLineEdit> other = new QLineEdit(QStringLiteral("other"), &otherHome);
        TQorInputTaskDialog d;
        d.SetInputType(itCustom);
        d.SetInputControl(caller.control);
        d.SetInputText(QStringLiteral("preset"));
        d.SetCommonButtons(TCommonButtons{cbOK});
        d.SetCustomButtons(QStringList{QStringLiteral("Swap")});
        // The click both swaps and ends the dialog (custom button result 100).
        d.OnDialogButtonClick = [&](QObject *, int) { d.SetInputControl(c.replaceWithOther ? other.data() : nullptr); };
        onceShown(&d, [&](TQorMessageForm *form) {
            // Replaces the preset while the dialog is shown, as a user would. Getting "typed" back
            // rather than "preset" or "other" tells which control was read.
            caller.control->setText(QStringLiteral("typed"));
            clickWidget(form->CustomButtonList.at(0));
        });

        EXPECT_EQ(d.Execute(), CustomButtonIdBase);
        ASSERT_FALSE(caller.control.isNull());
        EXPECT_EQ(caller.control->parentWidget(), &caller.home);
        EXPECT_EQ(d.InputText(), QStringLiteral("typed")) << "read from the control the dialog showed";
        ASSERT_FALSE(other.isNull());
        // The replacement was set too late for this run, so it must be neither moved nor written
        // to.
        EXPECT_EQ(other->parentWidget(), &otherHome);
        EXPECT_EQ(other->text(), QStringLiteral("other"));
    }
}

TEST(RunLifetime, ControlWhoseHomeDiedIsKeptParentless)
{
    // A plain pointer, since the window is deleted on purpose while the dialog runs.
    auto *home = new QWidget;
    QPointer<QLineEdit> control = new QLineEdit(home);
    TQorInputTaskDialog d;
    d.SetInputType(itCustom);
    d.SetInputControl(control);
    d.SetCommonButtons(TCommonButtons{cbOK});
    onceShown(&d, [&](TQorMessageForm *form) {
        delete home; // the control is in the dialog now, not among the home's children
        clickWidget(commonButton(form));
    });
    EXPECT_EQ(d.Execute(), idOK);
    ASSERT_FALSE(control.isNull());
    // With its old parent gone the control has nowhere to return to. It must not die with the form
    // either, so it stays without a parent and the caller has to delete it.
    EXPECT_EQ(control->parentWidget(), nullptr);
    delete control.data();
}

TEST(RunLifetime, RunOfTheSameComponentFromItsHandlerIsRefused)
{
    // As QDialog::exec: the inner Execute warns and returns -1 at once; the outer run keeps its
    // form and the control with what the user typed in it.
    TQorInputTaskDialog d;
    d.SetInputType(itEdit);
    d.SetInputText(QStringLiteral("preset"));
    d.SetCommonButtons(TCommonButtons{cbOK});
    d.SetCustomButtons(QStringList{QStringLiteral("Again")});
    // Counts OnDialogCreated calls; a second one would mean that the inner Execute had made a
    // form.
    int created = 0;
    int innerResult = 0;
    QStringList warnings;
    TQorMessageForm *formInHandler = nullptr;
    TQorMessageForm *formAfterInner = nullptr;
    QString textAfterInner;
    onceShown(&d, [&](TQorMessageForm *form) {
        // Goes to the end first, so that the typed text follows "preset".
        QTest::keyClick(form->InputEdit, Qt::Key_End);
        QTest::keyClicks(form->InputEdit, QStringLiteral(" typed"));
        clickWidget(form->CustomButtonList.at(0));
    });
    // onceShown has stored its handler in OnDialogCreated. It is copied and called from the new
    // one, so that the count is added without losing the action.
    const auto shown = d.OnDialogCreated;
    d.OnDialogCreated = [&created, shown](QObject *Sender) {
        ++created;
        shown(Sender);
    };
    d.OnDialogButtonClick = [&](QObject *, int) {
        formInHandler = d.EmulatedForm();
        // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture; it
        // reaches the list through this static, which is set anew on each call.
        static QStringList *sink = nullptr;
        sink = &warnings;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext &, const QString &Text) {
                if (Type == QtWarningMsg)
                    sink->append(Text);
            });
        innerResult = d.Execute();
        // Restored right after the inner call, so that the list holds the warnings of that call
        // and the sink is not used once warnings is gone.
        qInstallMessageHandler(previous);
        // Read while the outer run is still going; after it EmulatedForm is null and the edit is
        // gone.
        formAfterInner = d.EmulatedForm();
        textAfterInner = formInHandler->InputEdit->text();
    };

    // The outer run keeps its own answer, the custom button's id, whatever the refused inner call
    // returned.
    EXPECT_EQ(d.Execute(), CustomButtonIdBase);
    EXPECT_EQ(created, 1) << "a second form was made";
    EXPECT_EQ(innerResult, -1);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("TCustomQorTaskDialog::Execute: Recursive call detected")});
    EXPECT_EQ(formAfterInner, formInHandler);
    EXPECT_EQ(textAfterInner, QStringLiteral("preset typed"));
    EXPECT_EQ(d.InputText(), QStringLiteral("preset typed"));
    EXPECT_EQ(d.EmulatedForm(), nullptr);
    // Once the run is over the component runs again.
    onceShown(&d, [](TQorMessageForm *form) { clickWidget(commonButton(form)); });
    // Clears the handler that starts an inner run, so the second run is an ordinary one that ends
    // with OK.
    d.OnDialogButtonClick = nullptr;
    EXPECT_EQ(d.Execute(), idOK);
}

TEST(RunLifetime, InputComesBackHoweverTheRunEnds)
{
    // The user types, then a button's handler ends the run in a way that is no close of the
    // dialog: the caller still reads what the control showed.
    enum class End { HideForm, SwitchInputType, FreeForm, FormDeleteLater, RejectForm };
    struct Case {
        const char *name;
        End end;
        TInputType type;
        int result;
    };
    // A form that is hidden, or still there after the type is switched, gives the id of the
    // clicked button. One that is freed, freed later or rejected gives 0, but the typed text is
    // expected in every row.
    const Case cases[] = {
        {"edit, handler hides the form", End::HideForm, itEdit, CustomButtonIdBase},
        {"memo, handler hides the form", End::HideForm, itMemo, CustomButtonIdBase},
        {"custom control, handler hides the form", End::HideForm, itCustom, CustomButtonIdBase},
        {"edit, InputType switched to none", End::SwitchInputType, itEdit, CustomButtonIdBase},
        {"combo, InputType switched to edit", End::SwitchInputType, itComboEdit, CustomButtonIdBase},
        {"edit, handler frees the form", End::FreeForm, itEdit, 0},
        {"custom control, handler frees the form", End::FreeForm, itCustom, 0},
        {"edit, form freed later", End::FormDeleteLater, itEdit, 0},
        {"edit, handler rejects", End::RejectForm, itEdit, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CallerControl caller;
        TQorInputTaskDialog d;
        d.SetInputType(c.type);
        // Set in each row, though just the itCustom rows show it; in the others it has to stay at
        // home untouched.
        d.SetInputControl(caller.control);
        d.SetInputItems(QStringList{QStringLiteral("one")});
        d.SetInputText(QStringLiteral("preset"));
        d.SetCommonButtons(TCommonButtons{cbOK, cbCancel});
        d.SetCustomButtons(QStringList{QStringLiteral("End")});
        d.OnDialogButtonClick = [&](QObject *, int) {
            TQorMessageForm *form = d.EmulatedForm();
            switch (c.end) {
            case End::HideForm: form->hide(); break;
            // Switches to a type other than the running one: itEdit to itNone, the combo to
            // itEdit. The text must still be read from the control that was shown.
            case End::SwitchInputType: d.SetInputType(c.type == itEdit ? itNone : itEdit); break;
            // The input control dies with the form here, so its text has to be taken before the
            // form is gone.
            case End::FreeForm: delete form; break;
            case End::FormDeleteLater: form->deleteLater(); break;
            case End::RejectForm: form->reject(); break;
            }
        };
        onceShown(&d, [&](TQorMessageForm *form) {
            // The input control opens with the focus, so the same lines serve the edit, the memo,
            // the combo and the caller's control.
            QWidget *input = form->focusWidget();
            // Inside a lambda this returns from the lambda alone. The button is then not clicked
            // and the watchdog ends the run.
            ASSERT_TRUE(input);
            QTest::keyClick(input, Qt::Key_End);
            QTest::keyClicks(input, QStringLiteral(" typed"));
            clickWidget(form->CustomButtonList.at(0));
        });
        const QString expected = QStringLiteral("preset typed");
        EXPECT_EQ(d.Execute(), c.result);
        // Delivers a deletion that is still pending from the deleteLater row before the state is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(d.InputText(), expected);
        ASSERT_FALSE(caller.control.isNull());
        EXPECT_EQ(caller.control->parentWidget(), &caller.home);
        EXPECT_EQ(d.EmulatedForm(), nullptr);
    }
}
