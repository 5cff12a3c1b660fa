// Where the dialog's window lands under a window manager: its whole frame (title bar and borders
// included) is centred on the screen or over its owner, and a given left edge is the frame's.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/support/realwindow.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace Qor;

namespace {

using realwindow::X11Window;

void setUpDialog(TQorInputTaskDialog &dialog)
{
    dialog.SetTitle(QStringLiteral("Position"));
    dialog.SetInstruction(QStringLiteral("Name the new folder"));
    dialog.SetContent(QStringLiteral("The folder is made in Documents."));
    dialog.SetCommonButtons(TCommonButtons{cbOK});
}

void clickOk(QWidget *form)
{
    auto *ok = form->findChild<QPushButton *>(QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// Centre of a rectangle in doubled coordinates, so that odd sizes compare exactly.
QPoint doubledCentre(const QRect &r) { return QPoint(2 * r.left() + r.width(), 2 * r.top() + r.height()); }

// Whether Inner is centred in Outer on the given axes, to the pixel an odd difference leaves.
bool centredIn(const QRect &Inner, const QRect &Outer, Qt::Orientations Axes)
{
    const QPoint d = doubledCentre(Inner) - doubledCentre(Outer);
    return (!(Axes & Qt::Horizontal) || qAbs(d.x()) <= 1) && (!(Axes & Qt::Vertical) || qAbs(d.y()) <= 1);
}

// Runs the dialog and returns the frame rectangle the X server has for it once it is framed and
// its position has settled (the window manager and the form may each move it after mapping).
QRect settledFrame(TQorInputTaskDialog &dialog, int X, int Y, const std::function<bool(const QRect &)> &Done,
                   QMargins *Extents = nullptr)
{
    QRect frame;
    realwindow::whenManaged([&] { return static_cast<QWidget *>(dialog.EmulatedForm()); },
                            [&](QWidget *form, X11Window &window) {
                                QTest::qWaitFor([&] { return Done(window.frameRectOnScreen()); }, 3000);
                                QTest::qWait(100); // nothing moves it any more
                                frame = window.frameRectOnScreen();
                                if (Extents)
                                    *Extents = window.frameExtents();
                                clickOk(form);
                            });
    EXPECT_EQ(dialog.ExecuteEmulated(X, Y), 1);
    return frame;
}

TEST(DialogPosition, FrameIsCentredOnTheScreen)
{
    TQorInputTaskDialog dialog;
    setUpDialog(dialog);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QMargins extents;
    const QRect frame = settledFrame(
        dialog, -1, -1, [&](const QRect &f) { return centredIn(f, screen, Qt::Horizontal | Qt::Vertical); }, &extents);
    // The frame has a title bar: centring the client instead would put the frame off by half of it.
    ASSERT_GT(extents.top(), 1);
    EXPECT_TRUE(centredIn(frame, screen, Qt::Horizontal | Qt::Vertical))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

TEST(DialogPosition, FrameIsCentredOverTheOwnersFrame)
{
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Owner"));
    owner.setGeometry(140, 120, 700, 520);
    owner.show();
    X11Window ownerWindow(&owner);
    ASSERT_TRUE(ownerWindow.waitUntilManaged());
    QTest::qWait(100);
    const QRect ownerFrame = ownerWindow.frameRectOnScreen();

    auto *dialog = new TQorInputTaskDialog(&owner);
    setUpDialog(*dialog);
    dialog->SetApplicationIsParent(false);
    dialog->SetDialogPosition(dpOwnerFormCenter);
    const QRect frame = settledFrame(
        *dialog, -1, -1, [&](const QRect &f) { return centredIn(f, ownerFrame, Qt::Horizontal | Qt::Vertical); });
    EXPECT_TRUE(centredIn(frame, ownerFrame, Qt::Horizontal | Qt::Vertical))
        << "frame " << frame.x() << "," << frame.y() << " owner " << ownerFrame.x() << "," << ownerFrame.y();
}

TEST(DialogPosition, GivenLeftEdgeIsTheFramesAndTheOtherAxisStaysCentred)
{
    TQorInputTaskDialog dialog;
    setUpDialog(dialog);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = settledFrame(
        dialog, 40, -1, [&](const QRect &f) { return f.left() == 40 && centredIn(f, screen, Qt::Vertical); });
    EXPECT_EQ(frame.left(), 40);
    EXPECT_TRUE(centredIn(frame, screen, Qt::Vertical)) << "frame top " << frame.y() << " height " << frame.height();
}

} // namespace
