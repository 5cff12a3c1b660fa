// qor-taskdialog as a script runs it, on a real X server with a window manager: keys typed
// through the server, results read from its stdout and exit status, progress lines through a
// pipe, the time-out, and zenity's subset side by side with zenity itself.

#include "tests/cli/clirun.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include "tests/cli/clitestsupport.h"

using namespace clirun;

namespace {

// TD_CLI_PROGRAM has to be a string literal supplied by the build, because QStringLiteral takes
// nothing else.
const QString Program = QStringLiteral(TD_CLI_PROGRAM);

// One run and what it has to leave behind. The strings in keys are played in order, out is the
// whole of stdout with its final newline, and status is the exit code. An empty out means that
// nothing at all may be printed.
struct Answer {
    QStringList arguments;
    QStringList keys;
    const char *out;
    int status;
};

TEST(Program, EachResultReachesStdoutAndTheExitStatus)
{
    // Without xdotool no key would reach a dialog, so the test stops here and does not start the
    // rows.
    ASSERT_TRUE(haveProgram(QStringLiteral("xdotool"))) << "scripts/install-deps.sh installs xdotool";
    // The rows pin the order of the output (the input text first, then the button, or the
    // verification state) and what a cancel leaves out: Escape drops the typed text but still
    // prints the verification state. Buttons of the caller's own are told apart by status as well:
    // the first of two ends with 0, the second command link with 11, the third button with 12.
    // Printed captions have lost their "&", and a command link prints its heading without the
    // note.
    const Answer rows[] = {
        {{"--input", "edit", "--content", "Name?"}, {"type hello", "key Return"}, "hello\n", 0},
        {{"--input", "edit", "--allow-cancel"}, {"type hello", "key Escape"}, "", 1},
        {{"--input", "password", "--print-button"}, {"type s3cret", "key Return"}, "s3cret\nok\n", 0},
        {{"--input", "edit", "--verification", "&Remember me", "--print-verification", "--buttons", "ok,cancel"},
         {"type pw", "key alt+r", "key Return"},
         "pw\ntrue\n",
         0},
        {{"--verification", "&Keep", "--verification-checked", "--print-verification", "--allow-cancel"},
         {"key Escape"},
         "true\n",
         1},
        {{"--button", "&First", "--button", "&Second", "--button", "&Third", "--print-button"},
         {"key alt+t"},
         "Third\n",
         12},
        {{"--button", "&First", "--button", "&Second"}, {"key alt+f"}, "", 0},
        {{"--command-link", "&Install\\nAll the files", "--command-link", "&Skip\\nNothing changes", "--print-button"},
         {"key alt+s"},
         "Skip\n",
         11},
        {{"--buttons", "retry,cancel", "--default-button", "retry"}, {"key Return"}, "", 3},
        {{"--buttons", "ok,close", "--print-button"}, {"key alt+c"}, "close\n", 4},
        {{"--buttons", "yes,no", "--print-button"}, {"key alt+n"}, "no\n", 1},
        {{"--radio", "&Small", "--radio", "&Large", "--print-radio"}, {"key alt+l", "key Return"}, "Large\n", 0},
        {{"--input", "combo", "--item", "red", "--item", "green", "--item", "blue"},
         {"type g", "key Return"},
         "green\n",
         0},
        {{"--input", "date", "--input-text", "2024-02-29", "--date-format", "dd.MM.yyyy"},
         {"key Return"},
         "29.02.2024\n",
         0},
        {{"--input", "edit", "--input-text", "a\"b", "--radio", "x", "--output", "json"},
         {"key Return"},
         R"({"button":"ok","buttonId":1,"exitStatus":0,"input":"a\"b","radio":"x","radioIndex":1,)"
         R"("timedOut":false,"verification":false})"
         "\n",
         0},
        // A link's target goes to stdout and the dialog stays open; Tab reaches the link, Enter follows it.
        {{"--content", "See <a href=\"https://example.org/a?b=1\">the page</a>", "--markup", "--on-link", "print",
          "--allow-cancel"},
         {"key shift+Tab", "key Return", "sleep 300", "key Escape"},
         "https://example.org/a?b=1\n",
         1},
    };
    int n = 0;
    for (const Answer &row : rows) {
        // The number makes each title different (the first is "cli answer 1"), so the window of
        // one run cannot be taken for that of the run before it. The program and runProgram must
        // be given the same title.
        const QString title = QStringLiteral("cli answer %1").arg(++n);
        const TProgramRun run =
            runProgram({Program, QStringList{"--title", title} + row.arguments, title, row.keys, {}});
        const std::string what = row.arguments.join(' ').toStdString();
        // These are EXPECTs and not ASSERTs, so one bad row does not hide the results of the rows
        // after it.
        EXPECT_TRUE(run.shown) << what;
        EXPECT_TRUE(run.finished) << what << ": the keys did not end the dialog";
        // The program's stderr is added to the message only; what it says is not compared in this
        // test.
        EXPECT_EQ(run.out, QString::fromUtf8(row.out)) << what << "\n" << run.err.toStdString();
        EXPECT_EQ(run.status, row.status) << what;
    }
}

TEST(Program, TimeoutEndsTheRunWithItsStatus)
{
    // The clock starts before the program does, so start-up time is counted too. That can only
    // lengthen the measured time, which is why the test sets a lower bound and no upper one.
    QElapsedTimer clock;
    clock.start();
    // No keys are given: nothing but the time-out may end this dialog.
    const TProgramRun run = runProgram({Program,
                                        {"--title", "cli timeout", "--timeout", "2", "--countdown", "--print-button",
                                         "--input", "edit", "--input-text", "kept out"},
                                        "cli timeout",
                                        {},
                                        {}});
    EXPECT_TRUE(run.shown);
    EXPECT_TRUE(run.finished);
    // 5 is a status of its own for the time-out, apart from 0 for OK and 1 for Cancel in the rows
    // above.
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.out, QStringLiteral("timeout\n")); // no input text: the dialog was not answered
    // The bound lies 100 ms under the 2 s asked for, which leaves room for a timer that fires a
    // little early.
    EXPECT_GE(clock.elapsed(), 1900);
}

TEST(Program, ProgressPipeEndsWithTheInput)
{
    // --auto-close: the end of input closes the dialog with OK.
    TProgramRun run = runProgram({Program,
                                  {"--title", "cli progress 1", "--progress", "--auto-close", "--print-button"},
                                  "cli progress 1",
                                  {},
                                  "10\n#Copying\n@Almost there\n90\n"});
    EXPECT_TRUE(run.shown);
    // No key was sent, so this "ok" can come only from the end of the input.
    EXPECT_EQ(run.out, QStringLiteral("ok\n"));
    EXPECT_EQ(run.status, 0);
    // An empty stderr shows that all four lines were accepted: two numbers, a "#" line and an "@"
    // line.
    EXPECT_EQ(run.err, QString());

    // Without it OK waits for the end of input; --no-cancel: Escape does nothing meanwhile.
    run = runProgram({Program,
                      {"--title", "cli progress 2", "--progress", "--no-cancel", "--print-button"},
                      "cli progress 2",
                      {"key Escape", "key Return", "sleep 500"},
                      "50\nnot a number\n",
                      false,
                      2500});
    // Both keys have been sent by now. Had Escape cancelled, or had Return found OK enabled, the
    // run would be over.
    EXPECT_FALSE(run.finished) << "a dialog without Cancel ended before its input: " << run.out.toStdString();
    // A line that cannot be read is reported and skipped; it does not end the dialog. The check
    // looks for a part of the message, so text before or after it does not matter.
    EXPECT_TRUE(run.err.contains(QStringLiteral("ignored the line \"not a number\""))) << run.err.toStdString();

    // The counterpart with an input that does end. The pause before Return gives the program time
    // to read to the end and enable OK; a Return sent too early would do nothing and leave the
    // dialog open.
    run = runProgram({Program,
                      {"--title", "cli progress 3", "--progress", "--no-cancel", "--print-button"},
                      "cli progress 3",
                      {"sleep 300", "key Return"},
                      "50\n"});
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.out, QStringLiteral("ok\n"));
    EXPECT_EQ(run.status, 0);
}

// It holds no expected output or status, since zenity's own answer to the same row is the
// expectation.
struct ZenityCase {
    QStringList arguments;
    QStringList keys;
    QByteArray input;
};

// The same arguments and the same keys to zenity and to qor-taskdialog: the same stdout and status.
TEST(Program, ZenitySubsetAnswersAsZenity)
{
    // A machine without zenity skips the comparison instead of failing it, as there is nothing to
    // compare with.
    if (!haveProgram(QStringLiteral("zenity")))
        GTEST_SKIP() << "zenity is not installed (scripts/install-deps.sh installs it)";
    // A row has to end by itself in both programs, through a key, through --auto-close at the end
    // of the input or through --timeout. A row with none of these would leave the dialog waiting.
    const ZenityCase rows[] = {
        {{"--entry", "--text", "Your name?"}, {"type hello world", "key Return"}, {}},
        {{"--entry", "--text", "Your name?"}, {"type hello", "key Escape"}, {}},
        {{"--entry", "--entry-text", "preset", "--hide-text"}, {"key Return"}, {}},
        {{"--question", "--text", "Go on?"}, {"key Return"}, {}},
        {{"--question", "--text", "Go on?"}, {"key Escape"}, {}},
        {{"--question", "--ok-label", "Sure", "--cancel-label", "Never"}, {"key Return"}, {}},
        {{"--question", "--ok-label", "Sure", "--cancel-label", "Never"}, {"key Escape"}, {}},
        {{"--info", "--text", "Done."}, {"key Return"}, {}},
        {{"--warning", "--text", "Careful."}, {"key Escape"}, {}},
        {{"--error", "--text", "Failed."}, {"key Return"}, {}},
        {{"--calendar", "--day", "5", "--month", "3", "--year", "2024"}, {"key Return"}, {}},
        {{"--calendar", "--day", "5", "--month", "3", "--year", "2024", "--date-format", "%Y-%m-%d"},
         {"key Return"},
         {}},
        {{"--list", "--radiolist", "--column", "Pick", "--column", "Name", "FALSE", "a", "TRUE", "b"},
         {"key Escape"},
         {}},
        {{"--progress", "--auto-close", "--text", "Working"}, {}, "10\n#Half way\n50\n"},
        {{"--progress", "--percentage", "20", "--auto-close"}, {}, "100\n"},
        {{"--progress", "--text", "Working"}, {"sleep 300", "key Return"}, "30\n"},
        {{"--info", "--timeout", "1"}, {}, {}},
    };
    int n = 0;
    for (const ZenityCase &row : rows) {
        // Both programs are run under this one title, so the runs must follow one another and not
        // overlap.
        const QString title = QStringLiteral("zenity case %1").arg(++n);
        const QStringList arguments = QStringList{"--title", title} + row.arguments;
        const TProgramRun theirs = runProgram({QStringLiteral("zenity"), arguments, title, row.keys, row.input});
        const TProgramRun ours = runProgram({Program, arguments, title, row.keys, row.input});
        const std::string what = row.arguments.join(' ').toStdString() + " / " + row.keys.join(", ").toStdString();
        // If zenity did not show its dialog and finish, its output is no yardstick, so the test
        // stops instead of blaming the other program.
        ASSERT_TRUE(theirs.shown && theirs.finished) << "zenity: " << what;
        EXPECT_TRUE(ours.shown) << what;
        EXPECT_EQ(ours.out, theirs.out) << what << "\n" << ours.err.toStdString();
        EXPECT_EQ(ours.status, theirs.status) << what;
    }
}

} // namespace
