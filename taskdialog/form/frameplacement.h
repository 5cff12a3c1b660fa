#pragma once

// Where a dialog window stands on its screen: centred with its frame (title bar and borders) in
// an area, kept on the screen's available area, and the size the screen leaves it.
//
// The window manager frames a window a moment after it is shown, and the frame's size may become
// known without any event reaching the window. Until then the window is centred by its client;
// once the frame is there it is centred again by the frame, and from then on its position holds:
// later moves are the user's.

#include <QMargins>
#include <QRect>

#include <functional>

class QTimer;
class QWidget;

namespace Qor {

class TFramePlacement {
public:
    // Size a new dialog window has before its layout sizes it; also the screen size assumed when
    // there is no screen.
    static constexpr QSize NewWindowSize{320, 240};

    // FrameChanged is called when the window system has framed the window, or framed it anew:
    // a layout bounded by the screen's height was made for another frame.
    explicit TFramePlacement(QWidget &Window, std::function<void()> FrameChanged = {});

    // Centres the frame in Area, in screen coordinates, on the given axes, as far as the bounds
    // (see SetBounds) let it.
    void CentreFrameIn(const QRect &Area, Qt::Orientations Axes);
    // A centred frame stays inside Area (the available area of the dialog's screen), also when
    // what it is centred over reaches beyond it; a frame larger than Area keeps its top-left
    // corner in it. An empty Area sets no bounds.
    void SetBounds(const QRect &Area) { FBounds = Area; }
    // Centres the frame on the window's screen.
    void CenterOnScreen();
    // Puts the frame's left edge at X and its top edge at Y, each only when it is 0 or more; an
    // edge placed so is no longer centred.
    void PlaceFrameEdges(int X, int Y);
    // Tells of a new frame, then centres the frame once it is there (called on moves, resizes
    // and while watching).
    void CentreWhenFramed();
    // Starts looking for the frame of the window just shown, until it is there and centred.
    void WatchForTheFrame();
    // Moves the window up or down, left or right, as far as needed for its frame to lie in the
    // screen's available area.
    void KeepOnAvailableArea();

    // Size of the screen the window is on.
    QSize ScreenSize() const;
    // The part of that screen that windows may take (without panels and docks).
    QRect ScreenArea() const;
    // Widest client the window may get: the available area's width less the window's side edges.
    int MaxClientWidth() const;
    // Tallest client the window may have: the screen's available height less the window frame.
    int MaxClientHeight() const;
    // The same for the frame allowed for before the window is framed: the same before and after,
    // for bounds that a live update must draw as a new dialog does.
    int FramelessMaxClientHeight() const;
    // The layout decides the client's size: the window is fixed at it, so that the window system
    // offers no resizing or maximising (the controls would not follow).
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    // Margins of the frame the window manager put around the window; none before it did.
    QMargins FrameMargins() const;

private:
    // Moves the frame to the centre CentreFrameIn asked for, on the axes still to be centred.
    void MoveFrameToCentre();
    // Height of the window frame, or what is allowed for one before the window is framed.
    int FrameHeight() const;

    QWidget &FWindow;
    std::function<void()> FFrameChanged;
    QMargins FKnownFrame; // the frame FFrameChanged last told of
    QRect FCentreArea;
    QRect FBounds;
    Qt::Orientations FCentreAxes;
    QTimer *FFrameWatch = nullptr; // a child of the window
    int FFrameWatchTicks = 0;
};

} // namespace Qor
