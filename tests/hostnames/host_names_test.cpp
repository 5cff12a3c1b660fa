// A host program with its own global names, some spelt like the component's functions, constants
// and helper types, includes the component's headers and links the library: nothing of the
// component may clash with them or take their place.

#include "picturecontainer/htmlpicture.h"
#include "picturecontainer/picturecache.h"
#include "taskdialog/markup/markup.h"
#include "taskdialog/platform/muldiv.h"
#include "taskdialog/qt/bitmap.h"
#include "taskdialog/qt/systemservices.h"
#include "taskdialog/taskdialog.h"
#include "taskdialog/taskdialogbutton.h"

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

// --- the host's own names

struct Canvas {
    int width = 640;
};
class TBitmap {
public:
    int depth = 24;
};
using TColor = QString;
const TColor clRed = QStringLiteral("red");
constexpr int idOK = 42;
enum THostInput { itEdit = 7, itMemo = 8 };
using TNotifyEvent = int;

QStringList hostOpenedLinks;
// Same signature as the component's link opener.
void OpenLink(quintptr, const QString &, const QString &Target) { hostOpenedLinks.append(Target); }
int SplitLines(const QString &Text) { return int(Text.count(QLatin1Char(';'))) + 1; }
int MulDiv(int a, int b, int c) { return a + b + c; }

namespace {

// Records the links the component hands to the system.
class RecordingServices : public Qor::TDefaultPlatformServices {
public:
    QStringList opened;
    void ShellOpen(Qor::TWindowHandle, const QString &Target) override { opened.append(Target); }
};

} // namespace

TEST(HostNames, HostKeepsItsOwnNames)
{
    EXPECT_EQ(Canvas{}.width, 640);
    EXPECT_EQ(TBitmap{}.depth, 24);
    EXPECT_EQ(clRed, "red");
    EXPECT_EQ(idOK, 42);
    EXPECT_EQ(itMemo, 8);
    EXPECT_EQ(SplitLines("a;b;c"), 3);
    EXPECT_EQ(MulDiv(1, 2, 3), 6);
    TNotifyEvent plainNumber = 5;
    EXPECT_EQ(plainNumber, 5);
}

TEST(HostNames, ComponentUsesItsOwnNames)
{
    EXPECT_EQ(Qor::clRed, 0x000000FFu);
    EXPECT_EQ(Qor::idOK, 1);
    EXPECT_EQ(Qor::MulDiv(10, 3, 2), 15);
    QStringList lines;
    Qor::SplitLines(QStringLiteral("Heading\\nDescription"), &lines);
    EXPECT_EQ(lines, (QStringList{"Heading", "Description"}));

    TQorInputTaskDialog dialog;
    dialog.SetInputType(Qor::itMemo);
    dialog.SetCommonButtons({Qor::cbOK, Qor::cbCancel});
    EXPECT_EQ(dialog.InputType(), Qor::itMemo);
    EXPECT_EQ(dialog.property("InputType").toString(), "itMemo");
    EXPECT_EQ(dialog.CommonButtons().bits(), 0x09);

    Qor::TBitmap bitmap(QImage(3, 2, QImage::Format_ARGB32));
    EXPECT_EQ(bitmap.width(), 3);
}

TEST(HostNames, ComponentOpensLinksThroughItsOwnOpener)
{
    RecordingServices services;
    Qor::TPlatformServices *previous = Qor::SetPlatformServices(&services);
    Qor::OpenLink(0, QString(), QStringLiteral("https://example.org/"));
    Qor::SetPlatformServices(previous);
    EXPECT_EQ(services.opened, QStringList{"https://example.org/"});
    EXPECT_TRUE(hostOpenedLinks.isEmpty());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
