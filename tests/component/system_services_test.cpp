/*
 * Exercises the version queries, link opening, program start, system icons and argument quoting
 * that the dialogs take from the platform. Some tests put a FakeServices behind the global
 * PlatformServices() and read back what it recorded; others run against the services of the host,
 * with URL handlers or a temporary directory catching the effect. The installed services are
 * process-wide state, so a fake has to be taken out before it is destroyed. The quoting tests need
 * no Windows: SplitWindowsArguments reads the quoted text back, and the result must equal the
 * input.
 */
#include "fakeservices.h"
#include "taskdialog/native/commandlinequote.h"
#include "taskdialog/qt/systemservices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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
        // Declared after services, so it is destroyed first, while the fake it was given is still
        // alive.
        ScopedServices scope(&services);

        OpenLink(0, "iexplore.exe", "http://example.org/a b?c=1&d");
        if (newer) {
            EXPECT_TRUE(services.opened.isEmpty());
            ASSERT_EQ(services.started.size(), 1);
            // The link stays one list entry, blank and ampersand included: the program comes
            // first, then the parameter unchanged.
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
    // Three calls make three lookups: the answer is not cached, which is why changing the fake
    // between calls took effect at once.
    EXPECT_EQ(services.exportLookups, 3);
}

TEST(SystemServices, FileVersionNumber)
{
    FakeServices services;
    ScopedServices scope(&services);
    EXPECT_EQ(GetFileVersionNumber("COMCTL32.DLL"), -1);
    services.comctlVersion = versionMS(5, 82);
    // The major version sits in the high 16 bits and the minor in the low ones: 5.82 gives 327680
    // + 82 = 327762.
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
    // SetPlatformServices returns the services it replaces, so handing before back yields a. This
    // must happen before a leaves scope, or the global would refer to a dead object.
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
    // The start does not wait for the program to finish, so the file is polled every 20 ms for
    // about ten seconds at most.
    while (!QFile::exists(name) && waited.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(name));
    // Exactly one file with the full name may exist: a split at the blank or the semicolon would
    // have left other names.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a b;c $(x)"});
}

TEST(SystemServices, SystemIcons)
{
    for (int id : {32513, 32514, 32515, 32516})
        EXPECT_FALSE(SystemIcon(id).isNull()) << id;
    // An id outside the known ones gives a null icon instead of some default picture.
    EXPECT_TRUE(SystemIcon(0).isNull());
    EXPECT_TRUE(SystemIcon(12345).isNull());
}

namespace {

// Receives the URLs the desktop hands to the handler of a scheme.
class UrlSink : public QObject {
    Q_OBJECT

public:
    QStringList urls;
public Q_SLOTS:
    // Has to be a slot, since setUrlHandler finds it by name. Full encoding keeps a blank visible
    // as %20 for the comparison.
    void open(const QUrl &Url) { urls << Url.toString(QUrl::FullyEncoded); }
};

// The arguments a Windows program's start-up code reads from the text after its name (the
// rules of CommandLineToArgvW for every argument but the first).
std::vector<std::string> SplitWindowsArguments(const std::string &Line)
{
    std::vector<std::string> arguments;
    std::string current;
    // inArgument is kept apart from current so that an empty pair of quotes still counts as an
    // argument, though it adds no character.
    bool inArgument = false, quoted = false;
    for (std::size_t i = 0; i < Line.size();) {
        const char c = Line[i];
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument)
                arguments.push_back(std::exchange(current, {}));
            inArgument = false;
            ++i;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t n = 0;
            while (i < Line.size() && Line[i] == '\\')
                ++n, ++i;
            // Backslashes are special only in front of a quote. Each pair yields one, and an odd
            // one left over makes the quote literal: three before a quote give one backslash and a
            // quote character. With two, i stays on the quote, and the next pass treats it as
            // opening or closing.
            if (i < Line.size() && Line[i] == '"') {
                current.append(n / 2, '\\');
                if (n % 2) {
                    current.push_back('"');
                    ++i;
                }
            } else {
                current.append(n, '\\');
            }
            continue;
        }
        if (c == '"') {
            // Inside quotes a doubled quote is one literal quote, and the quoted part goes on.
            if (quoted && i + 1 < Line.size() && Line[i + 1] == '"') {
                current.push_back('"');
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current.push_back(c);
        ++i;
    }
    if (inArgument)
        arguments.push_back(current);
    return arguments;
}

} // namespace

TEST(SystemServices, LinkTargetsGoToTheirSchemesHandlerAsGiven)
{
    struct Case {
        const char *target;
        const char *scheme; // whose handler receives it; null: refused
        const char *url;
    };
    const Case cases[] = {
        {"myapp://open/file.txt", "myapp", "myapp://open/file.txt"},
        {"myapp:open file.txt", "myapp", "myapp:open%20file.txt"},
        {"https://example.org/a b?q=1 2", "https", "https://example.org/a%20b?q=1%202"},
        {"https://example.org/ --evil-switch=1", "https", "https://example.org/%20--evil-switch=1"},
        // No URL can hold these: they are refused, never turned into a web address.
        {"myapp://open file.txt", nullptr, nullptr},
        {"javascript://x%0Aalert(1)", nullptr, nullptr},
        {"plain word", nullptr, nullptr},
        {"://x", nullptr, nullptr},
    };
    // http has a sink although no case expects it: a refused target turned into a web address
    // would land there.
    UrlSink myapp, https, http;
    QDesktopServices::setUrlHandler("myapp", &myapp, "open");
    QDesktopServices::setUrlHandler("https", &https, "open");
    QDesktopServices::setUrlHandler("http", &http, "open");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        myapp.urls.clear();
        https.urls.clear();
        http.urls.clear();
        OpenLink(0, "iexplore.exe", QString::fromUtf8(c.target));
        const QStringList expected = c.url ? QStringList{QString::fromUtf8(c.url)} : QStringList();
        // A null scheme matches neither name, so for a refused target both sinks must stay empty.
        EXPECT_EQ(myapp.urls, QLatin1String(c.scheme ? c.scheme : "") == "myapp" ? expected : QStringList());
        EXPECT_EQ(https.urls, QLatin1String(c.scheme ? c.scheme : "") == "https" ? expected : QStringList());
        EXPECT_TRUE(http.urls.isEmpty()) << http.urls.join(' ').toStdString();
        EXPECT_EQ(LinkTargetUrl(QString::fromUtf8(c.target)).isValid(), c.scheme != nullptr);
    }
    for (const char *scheme : {"myapp", "https", "http"})
        QDesktopServices::unsetUrlHandler(scheme);
}

TEST(SystemServices, WindowsProgramGetsTheParameterAsExactlyOneArgument)
{
    const std::string cases[] = {
        "https://example.org/ --evil-switch=1",
        "",
        "a\"b",
        "ends with a backslash\\",
        "\\\\server\\share\\a b\\",
        "\\\"quoted\\\"",
        "tab\there",
        "\"\"",
    };
    for (const std::string &argument : cases) {
        SCOPED_TRACE(argument);
        const std::vector<std::string> read = SplitWindowsArguments(QuoteCommandLineArgument(argument));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], argument);
    }
    // Texts of the characters that matter to the rules, seeded.
    std::mt19937 random(28);
    const std::string alphabet = "ab \t\\\"-=:/";
    for (int n = 0; n < 2000; ++n) {
        // Lengths run from 0 to 11, so empty arguments can turn up too; with the fixed seed the
        // same 2000 texts come in every run.
        std::string argument(random() % 12, ' ');
        for (char &c : argument)
            c = alphabet[random() % alphabet.size()];
        const std::vector<std::string> read = SplitWindowsArguments(QuoteCommandLineArgument(argument));
        ASSERT_EQ(read.size(), 1u) << argument;
        ASSERT_EQ(read[0], argument);
    }
    // The wide form, as the Windows start function uses it.
    EXPECT_EQ(QuoteCommandLineArgument(std::wstring(L"a b\\")), std::wstring(L"\"a b\\\\\""));
}

#include "system_services_test.moc"
