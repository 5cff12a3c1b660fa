/*
 * Prepares one Wine prefix for the whole test binary and tears it down at the end. A global
 * GoogleTest environment, registered during static initialisation, finds the loader and the host
 * program, then runs wineboot in a temporary directory. If a step fails, it stores a reason
 * instead of failing, and the static accessors hand out that reason or the finished setup. Both
 * are filled in by SetUp, so they are meaningful only once the tests run.
 */
#include "wineenvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qor;

namespace {

QString findLoader()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("wine64"));
    if (!onPath.isEmpty())
        return onPath;
    // Debian's wine64 package without its wrapper scripts keeps the loader here.
    for (const char *path : {"/usr/lib/wine/wine64", "/usr/lib64/wine/wine64"})
        if (QFileInfo(QString::fromLatin1(path)).isExecutable())
            return QString::fromLatin1(path);
    return QString();
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        loader = findLoader();
        const QString program = QString::fromUtf8(TD_WINE_HOST_EXE);
        if (loader.isEmpty()) {
            reason = QStringLiteral("Wine is not installed (no wine64 loader; scripts/install-deps.sh installs it)");
            return;
        }
        if (program.isEmpty() || !QFileInfo::exists(program)) {
            reason = QStringLiteral("the Windows host program was not built (x86_64-w64-mingw32-g++ missing)");
            return;
        }
        prefix = std::make_unique<QTemporaryDir>();
        // Starts from the caller's environment so that settings such as DISPLAY reach the host
        // program; the inserts below replace single entries.
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEPREFIX"), prefix->path());
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        // No prompts for the .NET and HTML engines while the prefix is created.
        environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
        // ReplyTimeoutMs is left out and keeps its default of 120000.
        setup = TWineHostSetup{loader, program, environment};

        QProcess boot;
        boot.setProcessEnvironment(environment);
        // Both output streams are merged so that the readAll below can put everything wineboot
        // printed into the reason.
        boot.setProcessChannelMode(QProcess::MergedChannels);
        boot.start(loader, {QStringLiteral("wineboot"), QStringLiteral("-i")});
        if (!boot.waitForFinished(300000) || boot.exitCode() != 0) {
            boot.kill();
            boot.waitForFinished();
            reason = QStringLiteral("wineboot failed: ") + QString::fromLocal8Bit(boot.readAll());
            return;
        }
    }

    void TearDown() override
    {
        // Without a prefix SetUp stopped early and no server was started. After a failed wineboot
        // the prefix exists, so the cleanup still runs.
        if (!prefix)
            return;
        // The prefix's server outlives the programs for a while; end it before the prefix goes.
        QProcess server;
        // WINEPREFIX in this environment limits the -k to this run's server; other prefixes of the
        // user keep theirs.
        server.setProcessEnvironment(environment);
        server.start(QFileInfo(loader).dir().filePath(QStringLiteral("wineserver")), {QStringLiteral("-k")});
        server.waitForFinished(30000);
        prefix.reset();
    }

    QString loader;
    QString reason;
    QProcessEnvironment environment;
    TWineHostSetup setup;
    std::unique_ptr<QTemporaryDir> prefix;
};

// GoogleTest takes ownership and deletes the object, so this pointer is only borrowed.
// Registration has to happen before RUN_ALL_TESTS, which static initialisation ensures.
Environment *environmentInstance = static_cast<Environment *>(::testing::AddGlobalTestEnvironment(new Environment));

} // namespace

QString WineEnvironment::unavailableReason() { return environmentInstance->reason; }

TWineHostSetup WineEnvironment::hostSetup() { return environmentInstance->setup; }
