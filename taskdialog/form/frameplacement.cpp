#include "taskdialog/form/frameplacement.h"

#include "taskdialog/qt/systemservices.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace Qor {

namespace {

// Height of a window frame (title bar and edges) the layout allows for before the window system
// has framed the window.
constexpr int kFrameAllowance = 40;

const QScreen *screenOf(const QWidget &Window)
{
    const QScreen *s = Window.screen();
    return s ? s : QGuiApplication::primaryScreen();
}

} // namespace

TFramePlacement::TFramePlacement(QWidget &Window, std::function<void()> FrameChanged)
    : FWindow(Window), FFrameChanged(std::move(FrameChanged))
{}

void TFramePlacement::CentreFrameIn(const QRect &Area, Qt::Orientations Axes)
{
    FCentreArea = Area;
    FCentreAxes = Axes;
    MoveFrameToCentre();
}

void TFramePlacement::CenterOnScreen() { CentreFrameIn(ScreenArea(), Qt::Horizontal | Qt::Vertical); }

void TFramePlacement::PlaceFrameEdges(int X, int Y)
{
    QPoint to = FWindow.pos();
    if (X >= 0) {
        to.setX(X);
        FCentreAxes.setFlag(Qt::Horizontal, false);
    }
    if (Y >= 0) {
        to.setY(Y);
        FCentreAxes.setFlag(Qt::Vertical, false);
    }
    FWindow.move(to);
}

// Before the window manager has framed the window its frame is the client alone: it is centred
// by the client's size, at a position that the window manager takes for its frame's. Once the
// frame is there, it is centred by the frame's size.
void TFramePlacement::MoveFrameToCentre()
{
    if (!FCentreAxes)
        return;
    const QMargins frame = FrameMargins();
    const QSize outer = FWindow.size().grownBy(frame);
    // The centre of the area, moved back inside the bounds as QDialog places its dialogs.
    const auto centred = [](int Start, int Length, int Size) { return Start + Length / 2 - Size / 2; };
    const auto bounded = [](int At, int Size, int BoundsStart, int BoundsLength) {
        return BoundsLength <= 0 ? At : qMax(BoundsStart, qMin(At, BoundsStart + BoundsLength - Size));
    };
    const auto centredX = [&] {
        return bounded(centred(FCentreArea.left(), FCentreArea.width(), outer.width()), outer.width(), FBounds.left(),
                       FBounds.width());
    };
    const auto centredY = [&] {
        return bounded(centred(FCentreArea.top(), FCentreArea.height(), outer.height()), outer.height(), FBounds.top(),
                       FBounds.height());
    };
    if (frame.isNull()) {
        QPoint to = FWindow.pos();
        if (FCentreAxes & Qt::Horizontal)
            to.setX(centredX());
        if (FCentreAxes & Qt::Vertical)
            to.setY(centredY());
        if (to != FWindow.pos())
            FWindow.move(to);
        return;
    }
    // Placed by its client, which sits inside the frame by the frame's margins.
    QPoint client = FWindow.geometry().topLeft();
    if (FCentreAxes & Qt::Horizontal)
        client.setX(centredX() + frame.left());
    if (FCentreAxes & Qt::Vertical)
        client.setY(centredY() + frame.top());
    FCentreAxes = {};
    // Set even where the geometry already reads so: a window moved before it was framed holds its
    // frame's position there until Qt adds the frame, and would land the frame's margins further.
    FWindow.setGeometry(QRect(client, FWindow.size()));
}

QMargins TFramePlacement::FrameMargins() const
{
    const QWindow *window = FWindow.windowHandle();
    return window && window->handle() ? window->frameMargins() : QMargins();
}

void TFramePlacement::CentreWhenFramed()
{
    const QMargins frame = FrameMargins();
    if (frame.isNull())
        return;
    // Told before centring: what it lays out again changes the size centred.
    if (frame != FKnownFrame) {
        FKnownFrame = frame;
        if (FFrameChanged)
            FFrameChanged();
    }
    if (FCentreAxes)
        MoveFrameToCentre();
}

void TFramePlacement::WatchForTheFrame()
{
    if (!FFrameWatch) {
        FFrameWatch = new QTimer(&FWindow);
        FFrameWatch->setInterval(20);
        QObject::connect(FFrameWatch, &QTimer::timeout, &FWindow, [this] {
            CentreWhenFramed();
            const bool placed = !FCentreAxes && !FKnownFrame.isNull();
            if (placed || ++FFrameWatchTicks >= 100)
                FFrameWatch->stop();
        });
    }
    FFrameWatchTicks = 0;
    FFrameWatch->start();
}

int TFramePlacement::FrameHeight() const
{
    // Until the window system has framed the window its frame is not known: allow for a title
    // bar and edges.
    const int frame = FWindow.frameGeometry().height() - FWindow.height();
    return frame > 0 ? frame : kFrameAllowance;
}

void TFramePlacement::KeepOnAvailableArea()
{
    const QScreen *s = screenOf(FWindow);
    if (!s)
        return;
    const QRect available = s->availableGeometry();
    const int lowest = available.top() + available.height() - FWindow.height() - FrameHeight();
    const int top = qMax(available.top(), qMin(FWindow.y(), lowest));
    const QMargins frame = FrameMargins();
    const int rightmost = available.left() + available.width() - FWindow.width() - frame.left() - frame.right();
    const int left = qMax(available.left(), qMin(FWindow.x(), rightmost));
    if (top != FWindow.y() || left != FWindow.x())
        FWindow.move(left, top);
}

QSize TFramePlacement::ScreenSize() const
{
    const QScreen *s = screenOf(FWindow);
    return s ? s->geometry().size() : NewWindowSize;
}

QRect TFramePlacement::ScreenArea() const
{
    const QScreen *s = screenOf(FWindow);
    return s ? s->availableGeometry() : QRect(QPoint(0, 0), ScreenSize());
}

int TFramePlacement::MaxClientWidth() const
{
    // The frame's side edges once the window is framed, the system's edge metric before.
    const QMargins frame = FrameMargins();
    const int edges = qMax(2 * SystemEdgeHeight, frame.left() + frame.right());
    return qMax(1, ScreenArea().width() - edges);
}

int TFramePlacement::MaxClientHeight() const
{
    const QScreen *s = screenOf(FWindow);
    const int available = s ? s->availableGeometry().height() : NewWindowSize.height();
    return qMax(1, available - FrameHeight());
}

int TFramePlacement::FramelessMaxClientHeight() const
{
    const QScreen *s = screenOf(FWindow);
    const int available = s ? s->availableGeometry().height() : NewWindowSize.height();
    return qMax(1, available - kFrameAllowance);
}

void TFramePlacement::SetClientWidth(int Value) { FWindow.setFixedSize(Value, FWindow.height()); }

void TFramePlacement::SetClientHeight(int Value) { FWindow.setFixedSize(FWindow.width(), Value); }

} // namespace Qor
