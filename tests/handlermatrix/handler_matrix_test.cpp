// Runs every case of the handler matrix (one event, every action that applies to the run) each in
// a process of its own, two at a time, and reports the cases that did not hold with what they
// printed.

#include "matrixcase.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace matrix;

namespace {

struct CaseRun {
    QString name;
    std::unique_ptr<QProcess> process;
};

class HandlerMatrix : public ::testing::TestWithParam<int> {};

// The cases of Event that did not hold, each with the end of its output.
QStringList failedCases(Run R, int Event)
{
    const QString program = QString::fromUtf8(R == EmulatedRun ? TD_MATRIX_CASE : TD_NATIVE_MATRIX_CASE);
    const char *event = EventNames[std::size_t(Event)];
    std::vector<int> waiting;
    for (int a = 0; a < ActionCount; ++a)
        if (AppliesTo(R, Action(a)))
            waiting.push_back(a);
    std::vector<CaseRun> running;
    QStringList failed;
    constexpr std::size_t Parallel = 2;
    while (!waiting.empty() || !running.empty()) {
        while (!waiting.empty() && running.size() < Parallel) {
            const char *action = ActionNames[std::size_t(waiting.front())];
            waiting.erase(waiting.begin());
            CaseRun run{QStringLiteral("%1 x %2").arg(QLatin1String(event), QLatin1String(action)),
                        std::make_unique<QProcess>()};
            run.process->setProcessChannelMode(QProcess::MergedChannels);
            run.process->start(program, {QLatin1String(event), QLatin1String(action)});
            running.push_back(std::move(run));
        }
        CaseRun run = std::move(running.front());
        running.erase(running.begin());
        const bool finished = run.process->waitForFinished(60000);
        const QString output = QString::fromLocal8Bit(run.process->readAll());
        if (!finished || run.process->exitStatus() != QProcess::NormalExit || run.process->exitCode() != 0
            || !output.contains(QLatin1String("case held")))
            failed << run.name + QStringLiteral(":\n") + output.right(3000);
    }
    return failed;
}

} // namespace

TEST_P(HandlerMatrix, EveryActionHolds)
{
    const QStringList failed = failedCases(EmulatedRun, GetParam());
    EXPECT_TRUE(failed.isEmpty()) << failed.size() << " cases did not hold:\n"
                                  << failed.join(QLatin1Char('\n')).toStdString();
}

TEST_P(HandlerMatrix, EveryActionHoldsInTheNativeRun)
{
    const QStringList failed = failedCases(NativeRun, GetParam());
    EXPECT_TRUE(failed.isEmpty()) << failed.size() << " cases did not hold:\n"
                                  << failed.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Events, HandlerMatrix, ::testing::Range(0, int(EventCount)),
                         [](const ::testing::TestParamInfo<int> &Info) {
                             return std::string(EventNames[std::size_t(Info.param)]);
                         });
