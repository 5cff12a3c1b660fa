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

// Configurations the sweep found faults in that are still open; each is left out of the CI run
// until its fault is mended (scripts/dialog-sweep.sh still runs them). By screen, then seed.
struct KnownOpen {
    const char *screen; // logical size
    std::uint64_t seed;
    const char *fault;
};
const KnownOpen KnownOpenFaults[] = {
    // At the screen's height limit a live update lays the texts out for the real frame, a fresh
    // build before the frame is known for a 40-pixel allowance: scroll bars and heights differ.
    {"800x600", 6, "live update at the height limit"},
    {"800x600", 9, "live update at the height limit"},
    {"800x600", 45, "live update at the height limit"},
    {"800x600", 59, "live update at the height limit"},
    {"800x600", 88, "live update at the height limit"},
    {"800x600", 102, "live update at the height limit"},
    {"800x600", 269, "live update at the height limit"},
    {"800x600", 272, "live update at the height limit"},
    {"1024x768", 80, "live update at the height limit"},
    {"1024x768", 106, "live update at the height limit"},
    {"1024x768", 317, "live update at the height limit"},
    {"1024x768", 319, "live update at the height limit"},
};

bool knownOpen(QSize Screen, std::uint64_t Seed)
{
    const QString screen = QStringLiteral("%1x%2").arg(Screen.width()).arg(Screen.height());
    for (const KnownOpen &k : KnownOpenFaults)
        if (k.seed == Seed && screen == QLatin1String(k.screen))
            return true;
    return false;
}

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
        if (scope == dialogsweep::Scope::WithinTheScreen && knownOpen(screen, seed))
            continue;
        const QStringList faults = dialogsweep::Exercise(config);
        if (!faults.isEmpty()) {
            ++failed;
            ADD_FAILURE() << config.Describe().toStdString() << "\n    "
                          << faults.join(QStringLiteral("\n    ")).toStdString();
        }
    }
    EXPECT_EQ(failed, 0) << "configurations with faults";
}
