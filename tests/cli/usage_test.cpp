// The program itself on bad arguments: one line on stderr, status 2, nothing on stdout and no
// window. It runs against a display that does not exist, so a program that went on to show its
// dialog would fail to connect instead of exiting with 2.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/cli/clitestsupport.h"

namespace {

// A status of -1 stands for a run that hung or crashed. It differs from the 0 and 2 that the tests
// expect, so such a run cannot pass.
struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program to its end and collects its two output streams separately, so a message on the
// wrong stream is noticed.
ProgramRun runProgram(const QStringList &Arguments)
{
    QProcess process;
    // The rest of the environment is passed on, and only the two variables below are replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The platform is forced, since a value such as "offscreen" inherited from the test run would
    // let a dialog open without any display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":no-such-display"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TD_CLI_PROGRAM), Arguments);
    ProgramRun run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        // The second wait collects the killed process before the QProcess is destroyed.
        process.waitForFinished();
        ADD_FAILURE() << "still running after 20 s";
        return run;
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(Usage, EachBadArgumentGivesItsLineAndStatusTwo)
{
    // The directory and its files are removed when this object goes out of scope, so it has to
    // outlive the runs below.
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text is 14 bytes long and stops after the comma, so the parser runs out of input at
    // offset 14, the number in the expected message.
    file.write("{\"title\": \"x\",");
    // Closing writes out the buffer; the program, being another process, would otherwise find an
    // empty file.
    file.close();
    const QString notAnImage = dir.filePath(QStringLiteral("icon.png"));
    QFile icon(notAnImage);
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is plain text, so the file is found and its decoding
    // fails. The missing.png row covers the other case, a file that is not there.
    icon.write("not a picture");
    icon.close();

    // Each line is what follows the "qor-taskdialog: " prefix. When two dialog kinds are given,
    // the second one is named as the offender.
    const struct {
        QStringList arguments;
        QString line;
    } rows[] = {
        {{"--frobnicate"}, "--frobnicate: unknown option (see --help)"},
        {{"--content", "x", "--timeout"}, "--timeout: needs a value (SECONDS)"},
        {{"--json", broken}, QStringLiteral("--json %1: not valid JSON at byte 14: unterminated object").arg(broken)},
        {{"--icon", notAnImage},
         QStringLiteral("--icon: \"%1\" is neither an icon name (none, warning, question, error, information, shield) "
                        "nor a readable image: Unsupported image format")
             .arg(notAnImage)},
        {{"--footer-icon", dir.filePath("missing.png")},
         QStringLiteral("--footer-icon: \"%1\" is neither an icon name (none, warning, question, error, information, "
                        "shield) nor a readable image: File not found")
             .arg(dir.filePath("missing.png"))},
        {{"--entry", "--info"},
         "--info: only one dialog kind may be given (--entry, --question, --info, --warning, --error, --list, "
         "--calendar)"},
        {{"--timeout", "soon"}, "--timeout: expects a whole number, not \"soon\""},
    };
    for (const auto &row : rows) {
        const ProgramRun run = runProgram(row.arguments);
        EXPECT_EQ(run.status, 2) << row.arguments.join(' ').toStdString() << "\n" << run.err.toStdString();
        // The whole of stderr is compared, so a second message or a warning from a library fails
        // the row as well.
        EXPECT_EQ(run.err, QStringLiteral("qor-taskdialog: ") + row.line + QLatin1Char('\n'))
            << row.arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, QString()) << row.arguments.join(' ').toStdString();
    }
}

TEST(Usage, HelpListsTheOptionsWithoutADisplay)
{
    // The display is unusable here too, so a status of 0 shows that the help is printed without
    // connecting to it.
    const ProgramRun run = runProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: qor-taskdialog"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("--command-link TEXT")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Exit status:")));
    EXPECT_EQ(run.err, QString());
}

} // namespace
