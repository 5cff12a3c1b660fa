#pragma once

// The X server whose window shows the Wayland compositor (scripts/run-wayland.sh runs weston's X11
// backend on a private Xvfb and names that server in TD_WAYLAND_HOST_DISPLAY). Through it a test
// sees what the compositor shows and gives the compositor's seat the input a user would: the
// compositor reads its keyboard and pointer from that window. Positions are in the host's root
// coordinates, which are the compositor output's own while its window stands at the root's
// origin.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <QList>

#include <cstdint>
#include <initializer_list>

class QWidget;
struct xcb_connection_t;

namespace wayland {

// A window as the compositor shows it: its client area and, once the decoration's buttons are
// found in its title bar, their centres (else null points).
struct ShownWindow {
    QRect client;
    QPoint close, maximise, minimise;
    QPoint titleBar; // a point of the title bar clear of its buttons and its caption

    bool isShown() const { return !client.isNull(); }
};

class CompositorHost {
public:
    // Connects to TD_WAYLAND_HOST_DISPLAY; isOpen() is false when that fails.
    CompositorHost();
    ~CompositorHost();
    CompositorHost(const CompositorHost &) = delete;
    CompositorHost &operator=(const CompositorHost &) = delete;

    bool isOpen() const { return FConnection != nullptr; }

    // What the host's screen shows now.
    QImage grab() const;
    // Where the compositor shows Window's client area now, pixel for pixel as the window paints
    // it (its top and bottom bands at their places); a null rectangle when it shows no such thing.
    // The pointer's cursor, when over the window, hides it.
    QRect whereShown(QWidget &Window) const;
    // Window and its decoration, looked for with the pointer parked so that its cursor hides
    // nothing.
    ShownWindow find(QWidget &Window) const;

    // Real input, as the compositor's seat gets it; each returns once the host has handled it and
    // Qt has had time to read what the compositor passed on.
    void movePointer(const QPoint &At) const;
    void pressPointer(int Button = 1) const;
    void releasePointer(int Button = 1) const;
    // Count quick clicks (two are a double click).
    void click(const QPoint &At, int Button = 1, int Count = 1) const;
    // Moves the pointer to the far corner of the compositor's output, where its cursor covers no
    // window, through a place outside the compositor's window: the compositor follows the pointer
    // only from where it entered that window.
    void parkPointer() const;
    // X keysyms (XK_Return 0xff0d, 'a' 0x61, ...), Modifiers held around the key.
    void typeKey(uint32_t Keysym, std::initializer_list<uint32_t> Modifiers = {}) const;
    void typeText(const QString &Latin1Text) const;

private:
    void fake(uint8_t Type, uint8_t Detail, const QPoint &At = {}) const;
    void sync() const;
    uint8_t keycodeOf(uint32_t Keysym) const;

    xcb_connection_t *FConnection = nullptr;
    uint32_t FRoot = 0;
};

// Where Needle stands in Haystack, pixel for pixel; a null rectangle when it does not.
QRect findImage(const QImage &Haystack, const QImage &Needle);

// The centres of the buttons a window decoration draws in Shot's title band above Client (Frame
// wide and Height high), right to left: the dark glyphs standing apart from each other.
QList<QPoint> decorationButtons(const QImage &Shot, const QRect &Client, int FrameLeft, int FrameRight,
                                int TitleHeight);

} // namespace wayland
