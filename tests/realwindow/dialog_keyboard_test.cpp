// The dialog on a real X server with a window manager, driven by key presses the server delivers:
// which control has the keyboard when the dialog appears, Tab order, Enter, Escape, and the
// Alt+letter accelerators of command links and the expand caption.

#include "taskdialog/form/facetextarea.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/support/realwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <ostream>

using namespace Qor;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using realwindow::typeKey;
using realwindow::X11Window;
namespace ks = realwindow::keysym;

TQorMessageForm *formOf(TCustomQorTaskDialog &Dialog) { return Dialog.EmulatedForm(); }

// Where the keyboard is: the focused control's name (its class without one), with the link it
// is on inside a text area.
QString focusStop()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("<none>");
    QString stop = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto *area = qobject_cast<TFaceTextArea *>(w); area && area->FocusedLink() >= 0)
        stop += QLatin1Char(':') + area->Links().at(area->FocusedLink()).Href;
    return stop;
}

// Ends a dialog the keys did not end, so that a failing test does not hang.
void endIfStillShown(QWidget *Form)
{
    if (QTest::qWaitFor([Form] { return !Form->isVisible(); }, 1000))
        return;
    ADD_FAILURE() << "the dialog is still shown";
    static_cast<QDialog *>(Form)->done(-1);
}

void runDialog(TCustomQorTaskDialog &Dialog, std::function<void(TQorMessageForm &, X11Window &)> Keys)
{
    // The checks run later, from the dialog's own loop: they keep their own copy of Keys.
    realwindow::whenManaged([&Dialog] { return static_cast<QWidget *>(formOf(Dialog)); },
                            [Keys = std::move(Keys)](QWidget *Form, X11Window &Window) {
                                EXPECT_TRUE(QTest::qWaitFor([&] { return Window.hasInputFocus(); }, 3000))
                                    << "the window manager did not give the dialog the keyboard";
                                // Qt has seen the focus arrive.
                                EXPECT_TRUE(
                                    QTest::qWaitFor([&] { return QApplication::activeWindow() == Form; }, 3000));
                                Keys(*static_cast<TQorMessageForm *>(Form), Window);
                                endIfStillShown(Form);
                            });
}

TEST(RealKeyboard, TypedTextGoesToTheInputAndEnterAcceptsIt)
{
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Name the new folder"));
    d.SetInputType(itEdit);
    d.SetCommonButtons({cbOK, cbCancel});
    QString focused;
    runDialog(d, [&](TQorMessageForm &f, X11Window &) {
        focused = focusStop();
        EXPECT_EQ(QApplication::focusWidget(), f.InputEdit);
        typeKey('n');
        typeKey('e', {ks::ShiftL});
        typeKey('w');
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
        for (int i = 0; i < 7; ++i) {
            forward << focusStop();
            typeKey(ks::Tab);
        }
        for (int i = 0; i < 4; ++i) {
            typeKey(ks::Tab, {ks::ShiftL});
            backward << focusStop();
        }
        typeKey(ks::Escape);
    });
    EXPECT_EQ(d.Execute(), idCancel);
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
        for (int i = 0; i < 4 && focusStop() != QStringLiteral("ContentText:first"); ++i)
            typeKey(ks::Tab);
        typeKey(ks::Return);
        typeKey(ks::Tab);
        typeKey(ks::Space);
        stillShown = f.isVisible();
        typeKey(ks::Escape);
    });
    EXPECT_EQ(d.Execute(), idCancel);
    EXPECT_EQ(followed, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_TRUE(stillShown);
}

struct EscapeCase {
    const char *name;
    TDialogFlags flags;
    TCommonButtons buttons;
    bool closes;
    int result;
    friend void PrintTo(const EscapeCase &c, std::ostream *os) { *os << c.name; }
};

class RealEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(RealEscape, ClosesOnlyWhenCancelIsAllowed)
{
    const EscapeCase c = GetParam();
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Escape"));
    d.SetDialogFlags(c.flags);
    d.SetCommonButtons(c.buttons);
    bool closedByEscape = false;
    runDialog(d, [&](TQorMessageForm &f, X11Window &) {
        typeKey(ks::Escape);
        closedByEscape = QTest::qWaitFor([&] { return !f.isVisible(); }, 500);
        if (!closedByEscape)
            typeKey(ks::Return); // the OK button ends it
    });
    EXPECT_EQ(d.Execute(), c.result);
    EXPECT_EQ(closedByEscape, c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealEscape,
    ::testing::Values(EscapeCase{"CancelButton", {dfAllowCancel}, {cbOK, cbCancel}, true, idCancel},
                      EscapeCase{"OkIsTheEscapeButton", {dfAllowCancel}, {cbOK}, true, idOK},
                      EscapeCase{"CancelNotAllowed", {}, {cbOK, cbCancel}, false, idOK}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RealKeyboard, AltLettersReachTheExpandCaptionAndCommandLinks)
{
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Unsaved changes"));
    d.SetDialogFlags({dfCommandLinks});
    d.SetCustomButtons({QStringLiteral("&Save\nKeeps your changes"), QStringLiteral("&Discard")});
    d.SetExpandedText(QStringLiteral("The file was changed 3 minutes ago."));
    d.SetExpandControlText(QStringLiteral("&Fewer details"));
    d.SetCollapsControlText(QStringLiteral("&More details"));
    bool expandedByAltM = false;
    runDialog(d, [&](TQorMessageForm &f, X11Window &) {
        const bool before = f.Expanded;
        typeKey('m', {ks::AltL});
        expandedByAltM = !before && f.Expanded;
        typeKey('d', {ks::AltL});
    });
    EXPECT_EQ(d.Execute(), CustomButtonIdBase + 1);
    EXPECT_TRUE(expandedByAltM);
}

} // namespace
