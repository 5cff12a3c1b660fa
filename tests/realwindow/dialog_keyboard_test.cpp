// The dialog on a real X server with a window manager, driven by key presses the server delivers:
// which control has the keyboard when the dialog appears, Tab order, Enter, Escape, and the
// Alt+letter accelerators of command links and the expand caption.

#include "taskdialog/form/facetextarea.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"
#include "tests/realwindow/dialogdriver.h"
#include "tests/support/realwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Qor;

// Stands in the global namespace, not the anonymous one below, because GoogleTest finds a printer
// by the namespace of its argument and QString is a global type.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using realwindow::focusStop;
using realwindow::runDialog;
using realwindow::typeKey;
using realwindow::X11Window;
namespace ks = realwindow::keysym;

TEST(RealKeyboard, TypedTextGoesToTheInputAndEnterAcceptsIt)
{
    // The order here holds for each test in this file: settings first, then runDialog, which only
    // registers the steps, then Execute, which runs the modal loop in which those steps are
    // carried out. Locals captured by reference are therefore filled by the time Execute returns,
    // and the expectations on them come after it.
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Name the new folder"));
    d.SetInputType(itEdit);
    d.SetCommonButtons({cbOK, cbCancel});
    QString focused;
    runDialog(d, [&](TQorMessageForm &f, X11Window &) {
        focused = focusStop();
        EXPECT_EQ(QApplication::focusWidget(), f.InputEdit);
        typeKey('n');
        // Only the middle letter is typed with Shift, so the expected "nEw" also shows that the
        // modifier does not stick to the "w" that follows.
        typeKey('e', {ks::ShiftL});
        typeKey('w');
        // Polls for up to two seconds so that Enter is not sent before the letters are in the
        // field. A mismatch is reported but does not return, so Enter still follows and can end
        // the dialog.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.InputEdit->text() == QStringLiteral("nEw"); }, 2000))
            << f.InputEdit->text().toStdString();
        typeKey(ks::Return);
    });
    EXPECT_EQ(d.Execute(), idOK);
    EXPECT_EQ(focused, QStringLiteral("QLineEdit"));
    EXPECT_EQ(d.InputText(), QStringLiteral("nEw"));
}

TEST(RealKeyboard, DefaultButtonHasTheKeyboardWithoutAnInput)
{
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Delete the file?"));
    d.SetInputType(itNone);
    d.SetCommonButtons({cbYes, cbNo});
    // The default is the second button on purpose: a dialog that just focused its first button
    // would report Yes and fail both checks.
    d.SetDefaultButton(idNo);
    QString focused;
    runDialog(d, [&](TQorMessageForm &, X11Window &) {
        focused = focusStop();
        typeKey(ks::Return);
    });
    EXPECT_EQ(d.Execute(), idNo);
    EXPECT_EQ(focused, QStringLiteral("No"));
}

TEST(RealKeyboard, TabAndShiftTabWalkTheControlsAndLinksInOrder)
{
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Pick a size"));
    d.SetContent(QStringLiteral("Sizes are explained in the <a href=\"guide\">guide</a>."));
    d.SetDialogFlags({dfHyperlinks, dfAllowCancel});
    d.SetRadioCaptions({QStringLiteral("Small"), QStringLiteral("Large")});
    d.SetVerificationText(QStringLiteral("Remember"));
    d.SetInputType(itEdit);
    d.SetCommonButtons({cbOK, cbCancel});
    QStringList forward, backward;
    runDialog(d, [&](TQorMessageForm &, X11Window &) {
        // Records first and tabs afterwards, so entry 0 is the control focused at opening. Six
        // stops make up the circle, so entry 6 is the input again and the seventh Tab leaves the
        // keyboard on OK.
        for (int i = 0; i < 7; ++i) {
            forward << focusStop();
            typeKey(ks::Tab);
        }
        // Tabs first and records afterwards, the reverse of the loop above, so the starting point
        // OK is not in the list.
        for (int i = 0; i < 4; ++i) {
            typeKey(ks::Tab, {ks::ShiftL});
            backward << focusStop();
        }
        typeKey(ks::Escape);
    });
    EXPECT_EQ(d.Execute(), idCancel);
    // Two radio buttons give a single stop, Radio0: Tab enters the group once and goes on to the
    // verification box instead of visiting "Large".
    const QStringList expected{QStringLiteral("QLineEdit"), QStringLiteral("OK"),
                               QStringLiteral("Cancel"),    QStringLiteral("ContentText:guide"),
                               QStringLiteral("Radio0"),    QStringLiteral("Verification"),
                               QStringLiteral("QLineEdit")};
    EXPECT_EQ(forward, expected) << forward.join(QLatin1Char(' ')).toStdString();
    // Seven Tabs came round to OK: back from there, into the content's link from behind.
    const QStringList back{QStringLiteral("QLineEdit"), QStringLiteral("Verification"), QStringLiteral("Radio0"),
                           QStringLiteral("ContentText:guide")};
    EXPECT_EQ(backward, back) << backward.join(QLatin1Char(' ')).toStdString();
}

TEST(RealKeyboard, EnterAndSpaceOnAFocusedLinkFollowIt)
{
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Links"));
    d.SetContent(QStringLiteral("See <a href=\"first\">one</a> or <a href=\"second\">two</a>."));
    d.SetDialogFlags({dfHyperlinks, dfAllowCancel});
    d.SetCommonButtons({cbOK, cbCancel});
    QStringList followed;
    d.OnDialogLinkClick = [&](QObject *, const QString &Href) { followed << Href; };
    bool stillShown = false;
    runDialog(d, [&](TQorMessageForm &f, X11Window &) {
        // Stops as soon as the first link has the keyboard. The limit of four Tabs keeps the loop
        // finite if the link is never reached; the list of followed links then shows the failure.
        for (int i = 0; i < 4 && focusStop() != QStringLiteral("ContentText:first"); ++i)
            typeKey(ks::Tab);
        // Enter has to go to the focused link and not to a button of the dialog, which would close
        // it and change the result.
        typeKey(ks::Return);
        // Both links are in one text area, so this Tab has to move inside the control, from
        // "first" to "second".
        typeKey(ks::Tab);
        typeKey(ks::Space);
        // Must be read before Escape is typed, since Escape hides the dialog in any case.
        stillShown = f.isVisible();
        typeKey(ks::Escape);
    });
    EXPECT_EQ(d.Execute(), idCancel);
    EXPECT_EQ(followed, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_TRUE(stillShown);
}

// A component that marks every common button for Escape, as a descendant may.
class EveryButtonTakesEscape : public TQorInputTaskDialog {
public:
    // The mark is set after the base call, so it stands for each button passed in here, whatever
    // the base class decided about Escape for that button.
    void SetButtonModalResult(QWidget *Control, int Value) override
    {
        TQorInputTaskDialog::SetButtonModalResult(Control, Value);
        SetButtonCancel(Control, true);
    }
};

struct EscapeCase {
    const char *name;
    TDialogFlags flags;
    TCommonButtons buttons;
    int defaultButton;
    // True when Escape alone must hide the dialog.
    bool closes;
    // What Execute must return. Where closes is false, this is the result of the Enter that the
    // test types afterwards, not of Escape.
    int result;
    // Comes last and has a default, so that only the rows about EveryButtonTakesEscape need to
    // spell it out.
    bool everyButtonTakesEscape = false;
    // Makes GoogleTest show the case's name in its messages instead of a dump of the structure's
    // bytes.
    friend void PrintTo(const EscapeCase &c, std::ostream *os) { *os << c.name; }
};

class RealEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(RealEscape, ClosesOnlyWhenCancelIsAllowedAndNeverConfirms)
{
    const EscapeCase c = GetParam();
    // Held as the base type, so the steps below are the same for both kinds of dialog and the
    // virtual SetButtonModalResult makes the difference.
    std::unique_ptr<TQorInputTaskDialog> d(c.everyButtonTakesEscape ? new EveryButtonTakesEscape
                                                                    : new TQorInputTaskDialog);
    d->SetInstruction(QStringLiteral("Escape"));
    d->SetDialogFlags(c.flags);
    d->SetCommonButtons(c.buttons);
    d->SetDefaultButton(c.defaultButton);
    bool closedByEscape = false;
    runDialog(*d, [&](TQorMessageForm &f, X11Window &) {
        typeKey(ks::Escape);
        // Returns as soon as the dialog is hidden; a case in which it must stay open uses up the
        // full 500 ms. A shorter wait could take a slow close for a refusal.
        closedByEscape = QTest::qWaitFor([&] { return !f.isVisible(); }, 500);
        // Without this Enter, a dialog that rightly ignored Escape would be ended by runDialog,
        // which reports a failure and finishes it with -1.
        if (!closedByEscape)
            typeKey(ks::Return); // the OK button ends it
    });
    EXPECT_EQ(d->Execute(), c.result);
    EXPECT_EQ(closedByEscape, c.closes);
}

// Each row gives name, flags, buttons, default button, whether Escape closes, and the result.
// CancelNotAllowed, for example, has no flags: Escape leaves the dialog open, the later Enter
// presses OK, and Execute returns idOK. Rows won by a Close button expect idAbort, the result that
// button carries. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealEscape,
    ::testing::Values(
        EscapeCase{"CancelButton", {dfAllowCancel}, {cbOK, cbCancel}, 0, true, idCancel},
        EscapeCase{"OkIsTheEscapeButton", {dfAllowCancel}, {cbOK}, 0, true, idOK},
        EscapeCase{"CancelNotAllowed", {}, {cbOK, cbCancel}, 0, false, idOK},
        // OK is the Escape choice of these settings, and Cancel takes Escape too: Cancel wins.
        EscapeCase{"OkDefaultCancelWins", {dfAllowCancel}, {cbOK, cbCancel}, idOK, true, idCancel},
        EscapeCase{"CancelDefaultCancelWins", {dfAllowCancel}, {cbOK, cbCancel}, idCancel, true, idCancel},
        EscapeCase{"YesDefaultCancelWins", {dfAllowCancel}, {cbOK, cbYes, cbCancel}, idYes, true, idCancel},
        EscapeCase{"NoDefaultCancelWins", {dfAllowCancel}, {cbOK, cbNo, cbCancel}, idNo, true, idCancel},
        EscapeCase{"NoneDefaultCancelWins", {dfAllowCancel}, {cbOK, cbCancel}, -1, true, idCancel},
        EscapeCase{"OtherDefaultCancelWins", {dfAllowCancel}, {cbOK, cbRetry, cbCancel}, idRetry, true, idCancel},
        // Only OK is the setting's Escape choice: a No or Close button takes Escape all the same,
        // and a dialog with neither Cancel nor OK ends with Cancel.
        EscapeCase{"OkDefaultNoWins", {dfAllowCancel}, {cbOK, cbNo}, idOK, true, idNo},
        EscapeCase{"OkDefaultCloseWins", {dfAllowCancel}, {cbOK, cbClose}, idOK, true, idAbort},
        EscapeCase{"YesDefaultNoWins", {dfAllowCancel}, {cbYes, cbNo}, idYes, true, idNo},
        EscapeCase{"NoneDefaultCloseWins", {dfAllowCancel}, {cbOK, cbRetry, cbClose}, -1, true, idAbort},
        // Every button marked: No comes before Close, Close before OK.
        EscapeCase{"NoBeforeCloseAndOk", {dfAllowCancel}, {cbOK, cbNo, cbClose}, idOK, true, idNo, true},
        EscapeCase{"CloseBeforeOk", {dfAllowCancel}, {cbOK, cbClose}, idOK, true, idAbort, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct NoDefaultCase {
    const char *name;
    TCommonButtons common;
    // Captions only. The controls are called Button0, Button1 and so on in this order, and their
    // results count up from CustomButtonIdBase.
    QStringList custom;
    TDialogFlags flags;
    QStringList stops; // Tab after Tab from where the dialog opens
    int result;        // Space on the last stop
    friend void PrintTo(const NoDefaultCase &c, std::ostream *os) { *os << c.name; }
};

class RealNoDefaultButton : public ::testing::TestWithParam<NoDefaultCase> {};

// DefaultButton -1: Enter presses nothing when the dialog opens, yet Tab reaches every button and
// Space presses the one it is on.
TEST_P(RealNoDefaultButton, TabReachesEveryButtonAndSpacePressesIt)
{
    const NoDefaultCase c = GetParam();
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("No default"));
    d.SetInputType(itNone);
    d.SetCommonButtons(c.common);
    d.SetCustomButtons(c.custom);
    d.SetDialogFlags(c.flags);
    d.SetDefaultButton(-1);
    bool openAfterEnter = false;
    QStringList stops;
    runDialog(d, [&](TQorMessageForm &f, X11Window &) {
        typeKey(ks::Return);
        // Taken straight after Enter and before the final Space, which closes the dialog itself.
        openAfterEnter = f.isVisible();
        // Tabs before it records, so the control that has the keyboard at opening is not listed.
        // The last stop is where Space is pressed, which ties the expected result to the last
        // entry of stops.
        for (qsizetype i = 0; i < c.stops.size(); ++i) {
            typeKey(ks::Tab);
            stops << focusStop();
        }
        typeKey(ks::Space);
    });
    EXPECT_EQ(d.Execute(), c.result);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(stops, c.stops) << stops.join(QLatin1Char(' ')).toStdString();
}

// In the CommandLinks row Cancel comes before both links in Tab order, so the third Tab lands on
// Button1 and Space returns CustomButtonIdBase + 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealNoDefaultButton,
    ::testing::Values(
        NoDefaultCase{"CommonButtons", {cbOK, cbCancel}, {}, {}, {"OK", "Cancel"}, idCancel},
        NoDefaultCase{"CustomPushButtons", {}, {"Keep", "Replace"}, {}, {"Button0", "Button1"}, CustomButtonIdBase + 1},
        NoDefaultCase{"CommandLinks",
                      {cbCancel},
                      {"Keep", "Replace"},
                      {dfCommandLinks},
                      {"Cancel", "Button0", "Button1"},
                      CustomButtonIdBase + 1}),
    [](const auto &info) { return std::string(info.param.name); });

// The expand button takes Tab in its place, after the expanded text, is named for screen readers
// by what it does and expands and collapses on Space.
TEST(RealKeyboard, TheExpandButtonIsATabStopThatSpaceToggles)
{
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Copy failed"));
    d.SetContent(QStringLiteral("The disk is full."));
    d.SetExpandedText(QStringLiteral("Error 112 while writing."));
    d.SetInputType(itEdit);
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetDialogFlags({dfAllowCancel});
    QStringList stops;
    QStringList names;
    bool expandedBySpace = false, collapsedBySpace = false;
    runDialog(d, [&](TQorMessageForm &f, X11Window &) {
        // The input has the keyboard at opening, so the four Tabs give OK, Cancel, the expand
        // button and the input again, one step past the button to be tested.
        for (int i = 0; i < 4; ++i) {
            typeKey(ks::Tab);
            stops << focusStop();
        }
        typeKey(ks::Tab, {ks::ShiftL}); // back on the expand button
        names << f.ExpandButton->accessibleName();
        const bool before = f.Expanded;
        typeKey(ks::Space);
        // Needs the collapsed state beforehand, so a dialog that opened expanded cannot pass as
        // one that Space expanded.
        expandedBySpace = !before && f.Expanded;
        names << f.ExpandButton->accessibleName();
        typeKey(ks::Space);
        // Would also hold if nothing had ever expanded; it means something only together with
        // expandedBySpace.
        collapsedBySpace = !f.Expanded;
        typeKey(ks::Escape);
    });
    EXPECT_EQ(d.Execute(), idCancel);
    EXPECT_EQ(stops, (QStringList{"OK", "Cancel", "ExpandButton", "QLineEdit"})) << stops.join(' ').toStdString();
    EXPECT_TRUE(expandedBySpace);
    EXPECT_TRUE(collapsedBySpace);
    EXPECT_EQ(names, (QStringList{"Show details", "Hide details"}));
}

TEST(RealKeyboard, AltLettersReachTheExpandCaptionAndCommandLinks)
{
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Unsaved changes"));
    d.SetDialogFlags({dfCommandLinks});
    d.SetCustomButtons({QStringLiteral("&Save\nKeeps your changes"), QStringLiteral("&Discard")});
    d.SetExpandedText(QStringLiteral("The file was changed 3 minutes ago."));
    // This caption belongs to the expanded state and the next one to the collapsed state. The
    // dialog opens collapsed, so M is the letter that works first.
    d.SetExpandControlText(QStringLiteral("&Fewer details"));
    d.SetCollapsControlText(QStringLiteral("&More details"));
    bool expandedByAltM = false;
    runDialog(d, [&](TQorMessageForm &f, X11Window &) {
        const bool before = f.Expanded;
        typeKey('m', {ks::AltL});
        expandedByAltM = !before && f.Expanded;
        // Presses the second link, which ends the dialog with CustomButtonIdBase + 1. It is typed
        // after the expansion, so the accelerator must still work in the changed layout.
        typeKey('d', {ks::AltL});
    });
    EXPECT_EQ(d.Execute(), CustomButtonIdBase + 1);
    EXPECT_TRUE(expandedByAltM);
}

} // namespace
