// Runs whose handlers free things: the component, the owner window (and with it the form), or
// start another run of the same component. Built with AddressSanitizer these tests also catch
// every touch of freed memory on the way out of the run.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QApplication>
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
    QTimer::singleShot(10000, qApp, [] {
        if (auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            form->done(-99);
    });
}

// Runs action once the form of the component's next run is shown.
void onceShown(TCustomQorTaskDialog *d, std::function<void(TQorMessageForm *)> action)
{
    d->OnDialogCreated = [d, action](QObject *) {
        TQorMessageForm *form = d->EmulatedForm();
        QTimer::singleShot(0, form, [form, action] { action(form); });
    };
    armWatchdog();
}

void clickWidget(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

QPushButton *commonButton(TQorMessageForm *form, int index = 0)
{
    return qobject_cast<QPushButton *>(form->CommonButtonList.at(index));
}

// The caller's control for itCustom, at home in a window of its own.
struct CallerControl {
    QWidget home;
    QPointer<QLineEdit> control = new QLineEdit(QStringLiteral("typed"), &home);
};

// Which handler frees what, and how the run gets there.
enum class Trigger { ButtonClick, Tick, CloseQuery };
enum class Victim { Component, OwnerNow, OwnerClosedForDeletion };

struct LifetimeCase {
    const char *name;
    Trigger trigger;
    Victim victim;
};

} // namespace

TEST(RunLifetime, FreeingTheComponentOrItsOwnerEndsTheRunSafely)
{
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
        CallerControl caller;
        QPointer<QWidget> owner = new QWidget;
        owner->setAttribute(Qt::WA_DeleteOnClose);
        owner->show();
        // Owned by the owner window, whose child the form becomes.
        QPointer<TQorInputTaskDialog> d = new TQorInputTaskDialog(owner);
        d->SetApplicationIsParent(false);
        d->SetInputType(itCustom);
        d->SetInputControl(caller.control);
        d->SetInputText(QStringLiteral("preset"));
        d->SetCommonButtons(TCommonButtons{cbOK});
        d->SetCustomButtons(QStringList{QStringLiteral("Quit")});
        if (c.trigger == Trigger::Tick)
            d->SetDialogFlags(TDialogFlags{dfCallbackTimer});

        const auto freeVictim = [&c, d, owner] {
            switch (c.victim) {
            case Victim::Component: delete d.data(); break;
            case Victim::OwnerNow: delete owner.data(); break;
            case Victim::OwnerClosedForDeletion: owner->close(); break;
            }
        };
        bool fired = false;
        const auto once = [&fired, freeVictim] {
            if (!fired) {
                fired = true;
                freeVictim();
            }
        };
        switch (c.trigger) {
        case Trigger::ButtonClick: d->OnDialogButtonClick = [once](QObject *, int) { once(); }; break;
        case Trigger::Tick: d->OnDialogTick = [once](QObject *) { once(); }; break;
        case Trigger::CloseQuery: d->OnDialogClose = [once](QObject *, bool &) { once(); }; break;
        }
        QPointer<TQorMessageForm> shownForm;
        onceShown(d, [&](TQorMessageForm *form) {
            shownForm = form;
            if (c.trigger == Trigger::ButtonClick)
                clickWidget(form->CustomButtonList.at(0));
            else if (c.trigger == Trigger::CloseQuery)
                clickWidget(commonButton(form));
        });

        const int result = d->Execute();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(fired);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(shownForm.isNull()) << "the form outlived its run";
        EXPECT_TRUE(d.isNull());
        ASSERT_FALSE(caller.control.isNull()) << "the caller's control was freed with the form";
        EXPECT_EQ(caller.control->parentWidget(), &caller.home);
        EXPECT_FALSE(caller.control->isVisibleTo(&caller.home));
        delete owner.data();
    }
}

TEST(RunLifetime, FreedComponentDuringBuildEndsTheRunBeforeShowing)
{
    // OnDialogRadioSelect is raised while the form is built.
    CallerControl caller;
    QPointer<TQorInputTaskDialog> d = new TQorInputTaskDialog;
    d->SetInputType(itCustom);
    d->SetInputControl(caller.control);
    d->SetRadioCaptions(QStringList{QStringLiteral("one"), QStringLiteral("two")});
    d->OnDialogRadioSelect = [d](QObject *, int) { delete d.data(); };
    bool shown = false;
    d->OnDialogCreated = [&](QObject *) { shown = true; };
    armWatchdog();

    EXPECT_EQ(d->Execute(), 0);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(d.isNull());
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
        const auto freeOwner = [owner] { delete owner.data(); };
        switch (c.raised) {
        case Raised::RadioSelect:
            d->SetRadioCaptions(QStringList{QStringLiteral("one"), QStringLiteral("two")});
            d->OnDialogRadioSelect = [freeOwner](QObject *, int) { freeOwner(); };
            break;
        case Raised::VerifyClick:
            d->SetVerificationText(QStringLiteral("Do not ask again"));
            d->SetDialogFlags({dfVerificationChecked});
            d->OnDialogVerifyClick = [freeOwner](QObject *, bool) { freeOwner(); };
            break;
        case Raised::InputSetText:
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
            caller.control->setText(QStringLiteral("typed"));
            clickWidget(form->CustomButtonList.at(0));
        });

        EXPECT_EQ(d.Execute(), CustomButtonIdBase);
        ASSERT_FALSE(caller.control.isNull());
        EXPECT_EQ(caller.control->parentWidget(), &caller.home);
        EXPECT_EQ(d.InputText(), QStringLiteral("typed")) << "read from the control the dialog showed";
        ASSERT_FALSE(other.isNull());
        EXPECT_EQ(other->parentWidget(), &otherHome);
        EXPECT_EQ(other->text(), QStringLiteral("other"));
    }
}

TEST(RunLifetime, ControlWhoseHomeDiedIsKeptParentless)
{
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
    EXPECT_EQ(control->parentWidget(), nullptr);
    delete control.data();
}

TEST(RunLifetime, NestedRunOfTheSameComponentGivesTheOuterRunItsFormBack)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons(TCommonButtons{cbOK});
    d.SetCustomButtons(QStringList{QStringLiteral("Again")});
    d.SetDialogFlags(TDialogFlags{dfHyperlinks});
    d.SetContent(QStringLiteral("one line"));

    int runs = 0;
    int innerResult = -1;
    QPointer<TQorMessageForm> outer;
    TQorMessageForm *outerForm = nullptr;
    TQorMessageForm *formAfterInner = nullptr;
    int heightBefore = 0, heightAfterUpdate = 0;
    d.OnDialogCreated = [&](QObject *) {
        TQorMessageForm *form = d.EmulatedForm();
        const int run = ++runs;
        QTimer::singleShot(0, form, [&, form, run] {
            if (run == 1) {
                outer = form;
                outerForm = form;
                clickWidget(form->CustomButtonList.at(0)); // starts the inner run, see below
            } else {
                clickWidget(commonButton(form)); // ends the inner run with OK
            }
        });
    };
    d.OnDialogButtonClick = [&](QObject *, int) {
        if (runs > 1)
            return;
        innerResult = d.Execute();
        formAfterInner = d.EmulatedForm();
        heightBefore = outer->ContentHeight;
        d.SetContent(QStringLiteral("one line<br>two<br>three<br>four"));
        heightAfterUpdate = outer->ContentHeight;
        // Refuse this close: the outer run goes on until the live update has been checked.
        outer->setResult(0);
        QTimer::singleShot(0, outer, [&] { clickWidget(commonButton(outer)); });
    };
    armWatchdog();

    EXPECT_EQ(d.Execute(), idOK);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(innerResult, idOK);
    EXPECT_EQ(formAfterInner, outerForm);
    EXPECT_GT(heightAfterUpdate, heightBefore) << "the live update did not reach the outer form";
    EXPECT_EQ(d.EmulatedForm(), nullptr);
}
