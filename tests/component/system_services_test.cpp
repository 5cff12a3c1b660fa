#include "fakeservices.h"
#include "taskdialog/qt/systemservices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qor;

TEST(SystemServices, ThisPlatformAnswersAsAnOlderSystem)
{
    EXPECT_EQ(PlatformServices().OsMajorVersion(), 0);
    EXPECT_FALSE(IsVistaOrLater());
    EXPECT_EQ(GetFileVersionNumber("COMCTL32.DLL"), -1);
    // -1 has every bit set: its major version byte reads 255.
    EXPECT_EQ((GetFileVersionNumber("COMCTL32.DLL") >> 16) & 0xFF, 255);
}

TEST(SystemServices, OpenLinkOnBothSystemGenerations)
{
    for (bool newer : {false, true}) {
        SCOPED_TRACE(newer);
        FakeServices services;
        services.hasGetLocaleInfoEx = newer;
        ScopedServices scope(&services);

        OpenLink(0, "iexplore.exe", "http://example.org/a b?c=1&d");
        if (newer) {
            EXPECT_TRUE(services.opened.isEmpty());
            ASSERT_EQ(services.started.size(), 1);
            EXPECT_EQ(services.started[0], (QStringList{"iexplore.exe", "http://example.org/a b?c=1&d"}));
        } else {
            EXPECT_TRUE(services.started.isEmpty());
            EXPECT_EQ(services.opened, QStringList{"http://example.org/a b?c=1&d"});
        }
    }
}

TEST(SystemServices, VersionCheckAsksEveryTime)
{
    FakeServices services;
    ScopedServices scope(&services);
    EXPECT_FALSE(IsVistaOrLater());
    services.hasGetLocaleInfoEx = true;
    EXPECT_TRUE(IsVistaOrLater());
    EXPECT_TRUE(IsVistaOrLater());
    EXPECT_EQ(services.exportLookups, 3);
}

TEST(SystemServices, FileVersionNumber)
{
    FakeServices services;
    ScopedServices scope(&services);
    EXPECT_EQ(GetFileVersionNumber("COMCTL32.DLL"), -1);
    services.comctlVersion = versionMS(5, 82);
    EXPECT_EQ(GetFileVersionNumber("COMCTL32.DLL"), (5 << 16) | 82);
    services.comctlVersion = versionMS(6, 0);
    EXPECT_EQ(GetFileVersionNumber("COMCTL32.DLL") >> 16, 6);
    EXPECT_EQ(GetFileVersionNumber("other.dll"), -1);
}

TEST(SystemServices, ServicesCanBeRestored)
{
    FakeServices a;
    TPlatformServices *before = SetPlatformServices(&a);
    EXPECT_EQ(&PlatformServices(), &a);
    EXPECT_EQ(SetPlatformServices(before), &a);
    EXPECT_NE(&PlatformServices(), &a);
}

TEST(SystemServices, ProgramGetsTheParameterAsOneArgumentWithoutAShell)
{
    const QString touch = QStandardPaths::findExecutable("touch");
    if (touch.isEmpty())
        GTEST_SKIP() << "no touch program";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Blanks, a semicolon and a substitution would all be taken apart by a shell.
    const QString name = dir.filePath("a b;c $(x)");
    StartProgram(0, touch, name);
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(name) && waited.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a b;c $(x)"});
}

TEST(SystemServices, SystemIcons)
{
    for (int id : {32513, 32514, 32515, 32516})
        EXPECT_FALSE(SystemIcon(id).isNull()) << id;
    EXPECT_TRUE(SystemIcon(0).isNull());
    EXPECT_TRUE(SystemIcon(12345).isNull());
}
