#include "tests/cli/clirun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace clirun {

QString xdotool(const QStringList &Arguments, int TimeoutMs)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), Arguments);
    if (!process.waitForFinished(TimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool haveProgram(const QString &Name) { return !QStandardPaths::findExecutable(Name).isEmpty(); }

TProgramRun runProgram(const TProgramRequest &Request)
{
    TProgramRun run;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both programs in the same, plain locale (zenity writes dates in the locale's format).
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    static const QTemporaryDir runtime; // Qt warns on stderr without one
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(env);
    process.start(Request.program, Request.arguments);
    if (!process.waitForStarted(5000))
        return run;

    // The window, once mapped; then the keyboard goes to it, as a click on it would give it.
    const QString window =
        xdotool({"search", "--sync", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(Request.title)}, 15000)
            .section(QLatin1Char('\n'), 0, 0);
    run.shown = !window.isEmpty();
    if (run.shown) {
        xdotool({"windowactivate", "--sync", window});
        QThread::msleep(200); // the toolkit has taken the focus it was given
        if (!Request.input.isEmpty()) {
            process.write(Request.input);
            process.waitForBytesWritten(5000); // no event loop runs here to write it later
        }
        if (Request.closeInput)
            process.closeWriteChannel();
        for (const QString &command : Request.keys) {
            QStringList arguments = command.split(QLatin1Char(' '));
            if (arguments.first() == QLatin1String("type"))
                arguments = {"type", "--delay", "30", command.section(QLatin1Char(' '), 1)};
            else if (arguments.first() == QLatin1String("sleep")) {
                QThread::msleep(arguments.at(1).toULong());
                continue;
            }
            xdotool(arguments);
            QThread::msleep(100);
        }
    }
    run.finished = process.waitForFinished(Request.finishMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace clirun
