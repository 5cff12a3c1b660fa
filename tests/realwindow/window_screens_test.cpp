// Where the dialog opens on a desk of two monitors side by side (one X screen split in two by
// RandR): on its owner's monitor, or the active window's, centred there or over its owner, and
// always whole inside that monitor's available area.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/support/realwindow.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qor;

namespace {

using realwindow::X11Window;

// The monitors the test runs on: 1280 x 1024 each, the second to the right of the first.
const QRect kFirst(0, 0, 1280, 1024);
const QRect kSecond(1280, 0, 1280, 1024);

QRect availableOn(const QRect &Monitor)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->geometry() == Monitor)
            return s->availableGeometry();
    return {};
}

struct ScreenCase {
    const char *name;
    std::optional<QRect> owner; // the owner window's client area; none: no owner
    bool ownsTheComponent;      // else the owner is only the active window
    TTaskDialogPosition position;
    QRect monitor;     // the frame stands inside its available area
    bool overTheOwner; // centred over the owner's frame (else in that available area)
    friend void PrintTo(const ScreenCase &c, std::ostream *os) { *os << c.name; }
};

class DialogScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(DialogScreens, OpenOnTheOwnersMonitorAndStayInsideIt)
{
    const ScreenCase c = GetParam();
    ASSERT_FALSE(availableOn(kFirst).isEmpty()) << "run with two monitors (TD_REALWINDOW_MONITORS)";
    ASSERT_FALSE(availableOn(kSecond).isEmpty());
    std::unique_ptr<QWidget> owner;
    QRect ownerFrame;
    if (c.owner) {
        owner = std::make_unique<QWidget>();
        owner->setWindowTitle(QStringLiteral("Owner"));
        owner->setGeometry(*c.owner);
        owner->show();
        X11Window ownerWindow(owner.get());
        ASSERT_TRUE(ownerWindow.waitUntilManaged());
        owner->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner.get()));
        QTest::qWait(100);
        ownerFrame = ownerWindow.frameRectOnScreen();
    }
    auto dialog = std::make_unique<TQorInputTaskDialog>(c.ownsTheComponent ? owner.get() : nullptr);
    dialog->SetTitle(QStringLiteral("Screens"));
    dialog->SetInstruction(QStringLiteral("Name the new folder"));
    dialog->SetContent(QStringLiteral("The folder is made in Documents, on the disk with the most room left."));
    dialog->SetCommonButtons(TCommonButtons{cbOK, cbCancel});
    dialog->SetApplicationIsParent(!c.ownsTheComponent);
    dialog->SetDialogPosition(c.position);
    const QRect available = availableOn(c.monitor);
    // Where the frame belongs: centred in the area, then moved back inside the monitor's
    // available area as far as needed.
    const QRect area = c.overTheOwner ? ownerFrame : available;
    const auto expectedAt = [&](const QSize &Size) {
        const int x = area.left() + (area.width() - Size.width()) / 2;
        const int y = area.top() + (area.height() - Size.height()) / 2;
        return QPoint(qBound(available.left(), x, available.right() + 1 - Size.width()),
                      qBound(available.top(), y, available.bottom() + 1 - Size.height()));
    };
    const auto placed = [&](const QRect &f) {
        const QPoint d = f.topLeft() - expectedAt(f.size());
        return qAbs(d.x()) <= 1 && qAbs(d.y()) <= 1;
    };
    QRect frame;
    realwindow::whenManaged([&] { return static_cast<QWidget *>(dialog->EmulatedForm()); },
                            [&](QWidget *Form, X11Window &Window) {
                                (void)QTest::qWaitFor([&] { return placed(Window.frameRectOnScreen()); }, 3000);
                                QTest::qWait(100); // nothing moves it any more
                                frame = Window.frameRectOnScreen();
                                QTest::mouseClick(Form->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
                            });
    EXPECT_EQ(dialog->Execute(), idOK);
    const QPoint at = expectedAt(frame.size());
    EXPECT_TRUE(available.contains(frame) && placed(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << ", expected at " << at.x() << "," << at.y() << " inside " << available.x() << "," << available.y() << " "
        << available.width() << "x" << available.height();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogScreens,
    ::testing::Values(
        ScreenCase{"NoOwnerOnTheFirst", std::nullopt, false, dpScreenCenter, kFirst, false},
        ScreenCase{"OwnerOnTheSecond", QRect(1500, 150, 600, 400), true, dpScreenCenter, kSecond, false},
        ScreenCase{"ActiveWindowOnTheSecond", QRect(1500, 150, 600, 400), false, dpScreenCenter, kSecond, false},
        ScreenCase{"OverTheOwnerOnTheSecond", QRect(1500, 150, 600, 400), true, dpOwnerFormCenter, kSecond, true},
        // Centred over an owner in a corner, the frame would stand out of the monitor (or over
        // the edge between the two): it is moved back in.
        ScreenCase{"OverAnOwnerAtTheBottomRight", QRect(2300, 860, 240, 140), true, dpOwnerFormCenter, kSecond, true},
        ScreenCase{"OverAnOwnerAtTheFirstsRightEdge", QRect(1060, 400, 200, 150), true, dpOwnerFormCenter, kFirst,
                   true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
