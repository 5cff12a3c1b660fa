// The seeded sweep: generated dialogs built and shown on the Qt canvas, expanded, collapsed, a
// radio button clicked and every text updated live, each step checked against the invariants.
// The run takes the configurations made for the screen it has, within what the form shows whole
// (dialogsweep::Scope::WithinTheScreen); TD_SWEEP_FIRST_SEED, TD_SWEEP_COUNT and
// TD_SWEEP_SCOPE=everything choose others (scripts/dialog-sweep.sh runs a longer sweep).

#include "tests/support/dialogsweep.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

std::uint64_t setting(const char *Name, std::uint64_t Default)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(Name).toULongLong(&ok);
    return ok ? value : Default;
}

} // namespace

TEST(DialogSweep, GeneratedDialogsKeepTheInvariants)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const std::uint64_t count = setting("TD_SWEEP_COUNT", 60);
    std::uint64_t seed = setting("TD_SWEEP_FIRST_SEED", 1);
    const dialogsweep::Scope scope = qEnvironmentVariable("TD_SWEEP_SCOPE") == QLatin1String("everything")
                                         ? dialogsweep::Scope::Everything
                                         : dialogsweep::Scope::WithinTheScreen;
    int failed = 0;
    for (std::uint64_t run = 0; run < count; ++seed) {
        const dialogsweep::Config config = dialogsweep::Generate(seed, scope);
        if (config.Screen != screen)
            continue;
        ++run;
        const QStringList faults = dialogsweep::Exercise(config);
        if (!faults.isEmpty()) {
            ++failed;
            ADD_FAILURE() << config.Describe().toStdString() << "\n    "
                          << faults.join(QStringLiteral("\n    ")).toStdString();
        }
    }
    EXPECT_EQ(failed, 0) << "configurations with faults";
}
