// The dialog as a screen reader finds it on the AT-SPI bus (scripts/run-atspi.sh inside
// scripts/run-realwindow.sh): a reader of its own (screenreader.py, through pyatspi) asks the bus
// while real keys walk the dialog.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/realwindow/dialogdriver.h"
#include "tests/support/realwindow.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <ostream>

using namespace Qor;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using realwindow::focusStop;
using realwindow::runDialog;
using realwindow::typeKey;
using realwindow::X11Window;
namespace ks = realwindow::keysym;

// The reader process; every request waits for its answer while the dialog's events keep running
// (the application answers the reader's questions from its own event loop).
class ScreenReader {
public:
    ScreenReader()
    {
        const QString python = qEnvironmentVariable("TD_ATSPI_PYTHON");
        const QString source = qEnvironmentVariable("TD_TEST_SOURCE_DIR");
        if (python.isEmpty() || source.isEmpty()) {
            ADD_FAILURE() << "run through scripts/run-atspi.sh with TD_TEST_SOURCE_DIR set";
            return;
        }
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start(python, {source + QStringLiteral("/tests/atspi/screenreader.py")});
        if (!FProcess.waitForStarted(5000) || !read().value(QStringLiteral("ready")).toBool())
            ADD_FAILURE() << "the screen reader did not start";
    }
    ~ScreenReader()
    {
        FProcess.closeWriteChannel();
        if (!FProcess.waitForFinished(3000))
            FProcess.kill();
    }

    QJsonObject request(const QString &Line)
    {
        FProcess.write((Line + QLatin1Char('\n')).toUtf8());
        const QJsonObject answer = read();
        if (answer.contains(QStringLiteral("error")))
            ADD_FAILURE() << Line.toStdString() << ": "
                          << answer.value(QStringLiteral("error")).toString().toStdString();
        return answer;
    }

private:
    QJsonObject read()
    {
        if (!QTest::qWaitFor([this] { return FProcess.canReadLine(); }, 15000))
            return {{QStringLiteral("error"), QStringLiteral("no answer")}};
        return QJsonDocument::fromJson(FProcess.readLine()).object();
    }

    QProcess FProcess;
};

// "role name" of an object the reader answered.
QString said(const QJsonValue &Object)
{
    const QJsonObject o = Object.toObject();
    return o.value(QStringLiteral("role")).toString() + QLatin1Char(' ') + o.value(QStringLiteral("name")).toString();
}

QStringList saidAll(const QJsonValue &Objects)
{
    QStringList all;
    for (const QJsonValue &o : Objects.toArray())
        all << said(o);
    return all;
}

QStringList strings(const QJsonValue &Array)
{
    QStringList all;
    for (const QJsonValue &v : Array.toArray())
        all << v.toString();
    return all;
}

void setUpLinkDialog(TQorInputTaskDialog &d)
{
    d.SetInstruction(QStringLiteral("Before you go on"));
    d.SetContent(QStringLiteral("Read the <a href=\"https://example.org/terms\">terms</a> and the "
                                "<a href=\"privacy\">privacy notice</a>."));
    d.SetDialogFlags({dfHyperlinks, dfAllowCancel});
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetInputType(itNone);
}

TEST(ScreenReader, EveryLinkIsAnnouncedAsALinkWhenTabReachesIt)
{
    ScreenReader reader;
    TQorInputTaskDialog d;
    setUpLinkDialog(d);
    QStringList followed;
    d.OnDialogLinkClick = [&](QObject *, const QString &Href) { followed << Href; };
    QStringList toFirst, toSecond, links;
    QJsonObject focused;
    QList<QStringList> linkStates, linkActions;
    runDialog(d, [&](TQorMessageForm &, X11Window &) {
        reader.request(QStringLiteral("app ") + QCoreApplication::applicationName());
        reader.request(QStringLiteral("listen"));
        for (int i = 0; i < 4 && focusStop() != QStringLiteral("ContentText:https://example.org/terms"); ++i)
            typeKey(ks::Tab);
        QTest::qWait(300); // the last focus events reach the reader
        toFirst = saidAll(reader.request(QStringLiteral("events")).value(QStringLiteral("events")));
        typeKey(ks::Tab);
        QTest::qWait(300);
        toSecond = saidAll(reader.request(QStringLiteral("events")).value(QStringLiteral("events")));
        focused = reader.request(QStringLiteral("focused"));
        for (const QJsonValue &link :
             reader.request(QStringLiteral("links")).value(QStringLiteral("links")).toArray()) {
            links << said(link);
            linkStates << strings(link.toObject().value(QStringLiteral("states")));
            linkActions << strings(link.toObject().value(QStringLiteral("actions")));
        }
        reader.request(QStringLiteral("press terms"));
        QTest::qWait(200);
        typeKey(ks::Escape);
    });
    EXPECT_EQ(d.Execute(), idCancel);
    // OK has the keyboard as the dialog opens: Tab goes to Cancel, then to the first link, and the
    // link keeps the focus (the text it stands in takes none of its own).
    EXPECT_EQ(toFirst, (QStringList{QStringLiteral("push button Cancel"), QStringLiteral("link terms")}))
        << toFirst.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(toSecond, QStringList{QStringLiteral("link privacy notice")})
        << toSecond.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(said(focused), QStringLiteral("link privacy notice"));
    EXPECT_EQ(links, (QStringList{QStringLiteral("link terms"), QStringLiteral("link privacy notice")}));
    ASSERT_EQ(linkStates.size(), 2);
    for (const QStringList &states : linkStates) {
        EXPECT_TRUE(states.contains(QStringLiteral("focusable"))) << states.join(' ').toStdString();
        EXPECT_TRUE(states.contains(QStringLiteral("visible"))) << states.join(' ').toStdString();
    }
    EXPECT_TRUE(linkStates.at(1).contains(QStringLiteral("focused")));
    EXPECT_FALSE(linkStates.at(0).contains(QStringLiteral("focused")));
    for (const QStringList &actions : linkActions)
        EXPECT_TRUE(actions.contains(QStringLiteral("press"), Qt::CaseInsensitive)) << actions.join(' ').toStdString();
    // The reader's press follows the link as a click would.
    EXPECT_EQ(followed, QStringList{QStringLiteral("https://example.org/terms")});
}

// The dialog's texts are read by word and character: the content, drawn on the dialog's face,
// offers its plain text (links as their words) through a Text interface.
TEST(ScreenReader, TheContentIsReadByWordAndCharacter)
{
    ScreenReader reader;
    TQorInputTaskDialog d;
    setUpLinkDialog(d);
    QJsonObject content;
    runDialog(d, [&](TQorMessageForm &, X11Window &) {
        reader.request(QStringLiteral("app ") + QCoreApplication::applicationName());
        for (const QJsonValue &t : reader.request(QStringLiteral("texts")).value(QStringLiteral("texts")).toArray())
            if (t.toObject().value(QStringLiteral("name")).toString().startsWith(QLatin1String("Read the")))
                content = t.toObject();
        typeKey(ks::Escape);
    });
    EXPECT_EQ(d.Execute(), idCancel);
    const QString plain = QStringLiteral("Read the terms and the privacy notice.");
    ASSERT_EQ(content.value(QStringLiteral("name")).toString(), plain);
    const QJsonObject text = content.value(QStringLiteral("text")).toObject();
    ASSERT_FALSE(text.isEmpty()) << "the content has no Text interface";
    EXPECT_EQ(text.value(QStringLiteral("all")).toString(), plain);
    EXPECT_EQ(text.value(QStringLiteral("count")).toInt(), plain.size());
    // The word at offset 9 ("Read the " before it): "terms", from 9 on.
    const QJsonArray word = text.value(QStringLiteral("wordAt9")).toArray();
    ASSERT_EQ(word.size(), 3);
    EXPECT_EQ(word.at(0).toString().trimmed(), QStringLiteral("terms"));
    EXPECT_EQ(word.at(1).toInt(), 9);
}

} // namespace
