// The options as the shown dialog has them, and progress lines from a pipe moving its bar and
// changing its texts: the program's run (TCliDialog) in-process on a real X server, ended by keys
// the server delivers.

#include "tools/cli/clidialog.h"
#include "tools/cli/optiontable.h"

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/taskdialog.h"
#include "taskdialog/taskdialogbutton.h"
#include "tests/support/realwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "tests/cli/clitestsupport.h"

#include <unistd.h>

using namespace Qor;
using namespace QorCli;
namespace ks = realwindow::keysym;

namespace {

using clitest::settingsOf;

// Captions are read through Qt's "text" property, so one helper serves button lists of different
// widget classes. A control without that property adds an empty string, which keeps positions in
// step with Controls. Mnemonic ampersands stay in, hence expectations such as "&Yes|&No".
QStringList texts(const QList<QWidget *> &Controls)
{
    QStringList out;
    for (QWidget *w : Controls)
        out << w->property("text").toString();
    return out;
}

// Shows Dialog, calls Inspect once the window manager has framed it, then ends it with Escape
// (or, for a dialog without Cancel, by closing it) and returns the run's result.
TCliResult showAndInspect(TCliDialog &Dialog, std::function<void(TQorMessageForm &, realwindow::X11Window &)> Inspect)
{
    // The callbacks are set before run() is called, because run() comes back only with the
    // finished dialog's result. The form is handed over as a function, so it is asked for when
    // needed and not at this point. Capturing by reference works since Dialog and Inspect outlive
    // the run.
    realwindow::whenManaged([&Dialog] { return static_cast<QWidget *>(Dialog.component().EmulatedForm()); },
                            [&](QWidget *Widget, realwindow::X11Window &Window) {
                                auto &form = static_cast<TQorMessageForm &>(*Widget);
                                // Typed keys go to whichever window has the input focus, so wait
                                // up to 3 seconds for it. EXPECT rather than ASSERT: a fatal
                                // failure would leave this callback at once and skip the code
                                // below that ends the dialog.
                                EXPECT_TRUE(QTest::qWaitFor([&] { return Window.hasInputFocus(); }, 3000));
                                Inspect(form, Window);
                                // Inspect may have ended the dialog itself, so both branches ask
                                // first whether it is still shown. Without dfAllowCancel the form
                                // is closed directly with idCancel; with it, a real Escape key
                                // goes through the X server.
                                if (form.isVisible() && !(Dialog.component().DialogFlags().contains(dfAllowCancel)))
                                    form.done(idCancel);
                                else if (form.isVisible())
                                    realwindow::typeKey(ks::Escape);
                                // If the form is still up after 2 seconds, the failure is recorded
                                // and the form is forced closed with -1. Otherwise run() would not
                                // return and the remaining rows would not be reached.
                                if (!QTest::qWaitFor([&] { return !form.isVisible(); }, 2000)) {
                                    ADD_FAILURE() << "the dialog is still shown";
                                    form.done(-1);
                                }
                            });
    return Dialog.run();
}

// One table row: the options to parse, a function that reads their effect from the live dialog,
// and the text it must give. The effect is returned as a string so that it can be compared after
// the form has closed.
struct Reaches {
    QStringList arguments;
    std::function<QString(TQorMessageForm &, realwindow::X11Window &)> seen;
    QString expected;
};

// Each row opens a dialog of its own, reads it while it is shown and ends it, so a row depends on
// no other. Booleans appear as 0 or 1 in the expected texts.
TEST(CliDialog, EachOptionReachesTheShownDialog)
{
    // A picture file of one colour, to be found on the screen.
    QTemporaryDir dir;
    // The path serves as the value of --icon and --footer-icon below. QTemporaryDir deletes its
    // directory when destroyed, so dir has to live until the last row has run.
    const QString picture = dir.filePath("red.png");
    // A single flat colour lets the footer row compare pixels exactly, and 16 by 16 is the size of
    // the square that row examines.
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(picture));
    // Whether the main icon's label is shown, and the X server shows more than the face where it lies.
    const auto mainIconPainted = [](TQorMessageForm &f, realwindow::X11Window &w) {
        QLabel *icon = f.IconImage;
        // A missing or hidden label is reported as text, so the row fails with a readable mismatch
        // instead of dereferencing null.
        if (!icon || !icon->isVisible())
            return QStringLiteral("no icon shown");
        auto paintedShare = [&] {
            const QImage shot = w.grabFromServer();
            const qreal ratio = shot.devicePixelRatio();
            // Widget coordinates are logical while the grabbed picture counts device pixels, hence
            // the ratio. With a ratio of 2, a 32 by 32 icon at (10, 10) is looked for at (20, 20)
            // with 64 by 64 pixels.
            const QRect area(icon->mapTo(&f, QPoint(0, 0)) * ratio, icon->size() * ratio);
            // The face as the margin left of the icon shows it.
            const QRgb face = shot.pixel(qMax(0, area.left() - 2), area.top());
            int painted = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    painted += shot.pixel(x, y) != face;
            // Whole percent, rounded down: of 1024 pixels, 205 painted give 20 and 204 give 19.
            // qMax keeps an empty area from dividing by zero.
            return painted * 100 / qMax(1, area.width() * area.height());
        };
        // The label can be visible before its pixels reach the server, so the share is polled for
        // 2 seconds. A fifth is enough, as an icon need not fill its square.
        const bool painted = QTest::qWaitFor([&] { return paintedShare() >= 20; }, 2000);
        return painted ? QStringLiteral("shown, painted") : QStringLiteral("shown, %1 % painted").arg(paintedShare());
    };
    // Row functions that do not need the X window take it as an unnamed auto parameter. A doubled
    // backslash before n puts a backslash and the letter n into the argument, not a line break.
    const Reaches rows[] = {
        {{"--title", "Copy files", "--instruction", "Copy 3 files?", "--content", "To the stick"},
         [](TQorMessageForm &f, auto &) {
             return f.windowTitle() + "|" + f.InstructionLabel->text() + "|" + f.DialogComponent->Content();
         },
         "Copy files|Copy 3 files?|To the stick"},
        {{"--buttons", "yes,no,retry"},
         [](TQorMessageForm &f, auto &) {
             QStringList names;
             // A button that was created but is not visible gets a "(hidden)" suffix, so its mere
             // presence in the list does not satisfy the row.
             for (QWidget *b : f.CommonButtonList)
                 names << b->objectName() + (b->isVisible() ? "" : "(hidden)");
             return names.join(',');
         },
         "Yes,No,Retry"},
        {{"--button", "&Save", "--button", "Do&n't save", "--default-button", "2"},
         [](TQorMessageForm &f, auto &) {
             // --default-button counts from 1 and indexOf from 0, so "2" must give focus:1. If the
             // focus is elsewhere, the index is -1.
             return texts(f.CustomButtonList).join('|')
                    + QStringLiteral(" focus:%1").arg(f.CustomButtonList.indexOf(QApplication::focusWidget()));
         },
         "&Save|Do&n't save focus:1"},
        {{"--command-link", "&Install\\nAll files", "--command-link", "Skip", "--no-link-icon"},
         [](TQorMessageForm &f, auto &) {
             // The class name tells command links from ordinary push buttons, which their captions
             // alone would not.
             QStringList kinds;
             for (QWidget *b : f.CustomButtonList)
                 kinds << QString::fromLatin1(b->metaObject()->className());
             return kinds.join(',')
                    + QStringLiteral(" %1").arg(f.DialogComponent->DialogFlags().contains(dfCommandLinksNoIcon));
         },
         "TTaskDialogButton,TTaskDialogButton 1"},
        {{"--radio", "One", "--radio", "Two", "--default-radio", "2"},
         [](TQorMessageForm &f, auto &) {
             QStringList states;
             for (QWidget *r : f.RadioButtonList)
                 states << r->property("text").toString() + "=" + QString::number(r->property("checked").toBool());
             return states.join(',');
         },
         "One=0,Two=1"},
        {{"--radio", "One", "--radio", "Two", "--no-default-radio"},
         [](TQorMessageForm &f, auto &) {
             // The two booleans add up to the number of checked radio buttons; 0 means that
             // neither was preselected.
             return QString::number(f.RadioButtonList.at(0)->property("checked").toBool()
                                    + f.RadioButtonList.at(1)->property("checked").toBool());
         },
         "0"},
        {{"--verification", "Do not ask again", "--verification-checked"},
         [](TQorMessageForm &f, auto &) {
             return f.VerificationCheckBox->text() + QStringLiteral(" %1").arg(f.VerificationCheckBox->isChecked());
         },
         "Do not ask again 1"},
        {{"--expanded-text", "More", "--expanded", "--expand-label", "Less", "--collapse-label", "Details"},
         [](TQorMessageForm &f, auto &) {
             // Different words for the two labels make an exchange of --expand-label and
             // --collapse-label show up.
             return QStringLiteral("%1 ").arg(f.Expanded) + f.DialogComponent->ExpandControlText() + "/"
                    + f.DialogComponent->CollapsControlText();
         },
         "1 Less/Details"},
        {{"--footer", "<b>Note</b>", "--footer-icon", "warning"},
         [](TQorMessageForm &f, auto &) {
             return QStringLiteral("%1 %2 ").arg(f.FooterImage != nullptr).arg(f.FooterIconId)
                    + f.DialogComponent->Footer();
         },
         QStringLiteral("1 %1 <b>Note</b>").arg(idiExclamation)},
        // The picture lies where the form paints its footer icon, also after the form grew.
        {{"--footer", "Signed", "--footer-icon", picture, "--expanded-text", "More\\nand more\\nlines"},
         [](TQorMessageForm &f, realwindow::X11Window &w) {
             // Gives the percentage of pure red pixels in the footer icon's square. The footer
             // rectangle is asked for on each call, so the square follows the footer when the form
             // changes its height.
             auto redAtIcon = [&] {
                 const QImage shot = w.grabFromServer();
                 const qreal ratio = shot.devicePixelRatio();
                 const QRect icon(f.GetFooterRect().topLeft() * ratio, QSize(16, 16) * ratio);
                 int red = 0;
                 for (int y = icon.top(); y <= icon.bottom(); ++y)
                     for (int x = icon.left(); x <= icon.right(); ++x)
                         red += QColor(shot.pixel(x, y)) == QColor(255, 0, 0);
                 // Rounding down makes 100 a strict demand: with 256 pixels, a single wrong one
                 // gives 25500 / 256, which is 99.
                 return red * 100 / (icon.width() * icon.height());
             };
             (void)QTest::qWaitFor([&] { return redAtIcon() == 100; }, 2000);
             // The share is taken before and after expanding, and both go into the result, so a
             // mismatch tells which of the two states was painted wrongly.
             const int before = redAtIcon();
             f.SetExpanded(true);
             (void)QTest::qWaitFor([&] { return redAtIcon() == 100; }, 2000);
             return QStringLiteral("%1 %2").arg(before).arg(redAtIcon());
         },
         "100 100"},
        {{"--icon", "error"},
         [](TQorMessageForm &f, auto &) { return QString::number(f.DialogComponent->Icon()); },
         QString::number(tiError)},
        // The stock icon is painted in the icon column, with command links too.
        {{"--icon", "question"}, mainIconPainted, "shown, painted"},
        {{"--icon", "question", "--command-link", "&Install\\nAll files", "--command-link", "Skip"},
         mainIconPainted,
         "shown, painted"},
        {{"--icon", picture},
         [](TQorMessageForm &f, auto &) { return QString::number(!f.DialogComponent->CustomIcon().isNull()); },
         "1"},
        {{"--width", "640"}, [](TQorMessageForm &f, auto &) { return QString::number(f.width() >= 640); }, "1"},
        {{"--position", "30,40"},
         [](TQorMessageForm &f, realwindow::X11Window &w) {
             (void)QTest::qWaitFor([&] { return w.frameRectOnScreen().topLeft() == QPoint(30, 40); }, 2000);
             // The position is read again after the wait, so if the window manager put the frame
             // elsewhere, the failure shows where.
             const QPoint p = w.frameRectOnScreen().topLeft();
             (void)f;
             return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
         },
         "30,40"},
        {{"--can-minimize"},
         [](TQorMessageForm &, realwindow::X11Window &w) {
             // This asks what the window manager allows for the window, not which flags the form
             // was given.
             return QString::number(w.allowedActions().contains("_NET_WM_ACTION_MINIMIZE"));
         },
         "1"},
        {{"--input", "password", "--input-text", "pw"},
         [](TQorMessageForm &f, auto &) {
             return QStringLiteral("%1 ").arg(f.InputEdit->echoMode() == QLineEdit::Password) + f.InputEdit->text();
         },
         "1 pw"},
        {{"--input", "memo", "--input-text", "a"},
         [](TQorMessageForm &f, auto &) { return f.InputMemo ? f.InputMemo->toPlainText() : QString("no memo"); },
         "a"},
        {{"--input", "combo", "--item", "red", "--item", "green", "--input-text", "green"},
         [](TQorMessageForm &f, auto &) {
             // Item count, editable or not, then the current text: a plain combo with two items
             // reads "2 0 green".
             return QStringLiteral("%1 %2 ").arg(f.InputCombo->count()).arg(f.InputCombo->isEditable())
                    + f.InputCombo->currentText();
         },
         "2 0 green"},
        {{"--input", "combo-edit", "--item", "red"},
         [](TQorMessageForm &f, auto &) { return QString::number(f.InputCombo->isEditable()); },
         "1"},
        {{"--input", "date", "--input-text", "2024-02-29"},
         [](TQorMessageForm &f, auto &) { return f.InputDatePicker->date().toString(Qt::ISODate); },
         "2024-02-29"},
        {{"--progress", "--percentage", "30"},
         [](TQorMessageForm &f, auto &) {
             // The button is found by its object name, and findChild gives null when there is
             // none, hence the check before isEnabled(). OK has to be disabled here because the
             // input has not ended.
             QPushButton *ok = f.findChild<QPushButton *>("OK");
             return QStringLiteral("%1 %2").arg(f.ProgressBar->value()).arg(ok && ok->isEnabled());
         },
         "30 0"},
        {{"--progress", "--marquee"},
         [](TQorMessageForm &f, auto &) { return QString::number(f.ProgressBar->maximum()); },
         "0"},
        {{"--markup", "--content", "<b>bold</b>", "--allow-cancel", "--expand-footer-area"},
         [](TQorMessageForm &f, auto &) {
             // The three flags come from --markup, --allow-cancel and --expand-footer-area, in
             // this order, so a 0 in "111" points at the option that was lost.
             const TDialogFlags flags = f.DialogComponent->DialogFlags();
             return QStringLiteral("%1%2%3")
                 .arg(flags.contains(dfHyperlinks))
                 .arg(flags.contains(dfAllowCancel))
                 .arg(flags.contains(dfExpandFooterArea));
         },
         "111"},
        {{"--timeout", "30", "--countdown", "--buttons", "ok,cancel", "--default-button", "cancel"},
         [](TQorMessageForm &f, auto &) {
             auto *cancel = f.findChild<QPushButton *>("Cancel");
             // The countdown lengthens the default button's caption to "Cancel (30)"; the width
             // check makes sure that the button is wide enough for the longer text.
             return cancel->text() + QStringLiteral(" %1").arg(cancel->width() >= cancel->sizeHint().width());
         },
         "Cancel (30) 1"},
        {{"--question", "--text", "Sure?"},
         [](TQorMessageForm &f, auto &) {
             return texts(f.CommonButtonList).join('|') + QStringLiteral(" %1").arg(f.DialogComponent->Icon());
         },
         QStringLiteral("&Yes|&No %1").arg(tiQuestion)},
    };
    // Progress dialogs read a pipe that stays silent.
    int silent[2];
    // The write end stays open until the loop is done. Closing it earlier would be end of input,
    // which enables OK and breaks the "30 0" row.
    ASSERT_EQ(::pipe(silent), 0);
    for (const Reaches &row : rows) {
        // The dialogs can share one read end because nothing is written to the pipe, so no row can
        // take input meant for another.
        TCliDialog dialog(settingsOf(row.arguments), silent[0]);
        QString seen;
        // If the callback does not run, seen stays empty and the comparison fails, since no row
        // expects an empty text.
        showAndInspect(dialog, [&](TQorMessageForm &f, realwindow::X11Window &w) { seen = row.seen(f, w); });
        EXPECT_EQ(seen, row.expected) << row.arguments.join(' ').toStdString();
    }
    ::close(silent[0]);
    ::close(silent[1]);
}

// The bar as the X server shows it.
QImage barOnScreen(QProgressBar *Bar, const realwindow::X11Window &Window)
{
    // The bar's place is mapped into its window and scaled to device pixels, then cut out of the
    // server's picture.
    const QImage shot = Window.grabFromServer();
    const qreal ratio = shot.devicePixelRatio();
    return shot.copy(QRect(Bar->mapTo(Bar->window(), QPoint(0, 0)) * ratio, Bar->size() * ratio));
}

// The share of pixels that differ between two pictures of the same size, in percent.
int changedPercent(const QImage &A, const QImage &B)
{
    // Pictures that cannot be compared give -1, which is below any threshold used here. Refusing
    // null pictures also keeps the division below from having a zero divisor.
    if (A.size() != B.size() || A.isNull())
        return -1;
    int changed = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            changed += A.pixel(x, y) != B.pixel(x, y);
    return changed * 100 / (A.width() * A.height());
}

// Both ends of the pipe are in this process: the callback writes to one while the dialog, inside
// run(), reads the other. The qWaitFor calls process events, which lets the dialog take in the
// lines between two checks.
TEST(CliDialog, ProgressLinesFromAPipeMoveTheBarAndChangeTheTexts)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // strlen leaves out the terminating zero, so the pipe carries just the characters given and a
    // line can be cut anywhere. The lambda returns nothing, as ASSERT macros require.
    auto send = [&](const char *Lines) { ASSERT_GT(::write(pipeEnds[1], Lines, strlen(Lines)), 0); };

    TCliDialog dialog(settingsOf({"--progress", "--instruction", "Copying", "--print-button"}), pipeEnds[0]);
    const TCliResult result = showAndInspect(dialog, [&](TQorMessageForm &f, realwindow::X11Window &w) {
        QProgressBar *bar = f.ProgressBar;
        QPushButton *ok = f.findChild<QPushButton *>("OK");
        // This reference picture has to be taken before the first line is sent, as later pictures
        // are compared with it.
        const QImage empty = barOnScreen(bar, w);
        send("40\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == 40; }, 2000));
        // About 40 % of the bar changes colour on the screen (its frame and text aside).
        EXPECT_TRUE(QTest::qWaitFor([&] { return changedPercent(empty, barOnScreen(bar, w)) >= 25; }, 2000))
            << "the bar on the screen did not move: " << changedPercent(empty, barOnScreen(bar, w)) << " %";

        // The last piece has no line end, so "!marq" must be held back until the rest arrives.
        send("#File 2 of 3\n@Nearly done\n!marq");
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.InstructionLabel->text() == "Nearly done"; }, 2000));
        // No wait is needed: the # line was sent before the @ line, whose effect has just been
        // seen.
        EXPECT_EQ(f.DialogComponent->Content(), "File 2 of 3");
        send("uee\n");
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator; this is how
        // marquee mode is recognised.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->maximum() == 0; }, 2000)) << "!marquee split over two writes";
        send("!normal\n75\n!error\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == 75; }, 2000));
        // Leaving marquee mode has to bring back the 0 to 100 range, or 75 would not mean three
        // quarters.
        EXPECT_EQ(bar->maximum(), 100);
        // The error state is read from the palette: the bar's highlight colour must have a red
        // part above 192 of 255.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->palette().color(QPalette::Highlight).red() > 0xc0; }, 2000));
        EXPECT_FALSE(ok->isEnabled()) << "OK before the end of input";

        // End of input: OK is enabled and Enter presses it; the bar keeps its position.
        ::close(pipeEnds[1]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ok->isEnabled(); }, 2000));
        EXPECT_EQ(bar->value(), 75);
        realwindow::typeKey(ks::Return);
    });
    ::close(pipeEnds[0]);
    // showAndInspect ends a dialog that is still open by cancelling it, so idOK shows that Enter
    // pressed the button.
    EXPECT_EQ(result.buttonId, idOK);
}

// --no-cancel: neither Escape nor the window manager's close request ends the dialog before its
// input has; then OK does.
TEST(CliDialog, NoCancelProgressStaysUntilItsInputEnds)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    TCliDialog dialog(settingsOf({"--progress", "--no-cancel"}), pipeEnds[0]);
    const TCliResult result = showAndInspect(dialog, [&](TQorMessageForm &f, realwindow::X11Window &w) {
        EXPECT_EQ(f.findChild<QPushButton *>("Cancel"), nullptr);
        // Both ways out are tried while the write end is still open, that is, before the input has
        // ended.
        realwindow::typeKey(ks::Escape);
        w.requestClose();
        // Nothing is expected to happen, so there is no condition to poll for; the fixed half
        // second gives the key and the close request time to take effect if they were going to.
        QTest::qWait(500);
        EXPECT_TRUE(f.isVisible()) << "the user ended a dialog without Cancel";
        ::close(pipeEnds[1]);
        QPushButton *ok = f.findChild<QPushButton *>("OK");
        // Closing the write end is end of input, the one event that may enable OK here.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ok->isEnabled(); }, 2000));
        realwindow::typeKey(ks::Return);
    });
    ::close(pipeEnds[0]);
    EXPECT_EQ(result.buttonId, idOK);
}

} // namespace
