#pragma once

// What the X server and its window manager make of a top-level widget, for tests that run through
// scripts/run-realwindow.sh (Xvfb with openbox, QT_QPA_PLATFORM=xcb). The helper reads the window's
// properties over its own X connection, so it sees what a window manager or a pager sees, not what
// Qt believes it asked for.

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>

class QWidget;
struct xcb_connection_t;

// Readable failure messages for the geometry the checks compare.
inline void PrintTo(const QSize &s, std::ostream *os) { *os << s.width() << "x" << s.height(); }
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QMargins &m, std::ostream *os)
{
    *os << "margins(l" << m.left() << " t" << m.top() << " r" << m.right() << " b" << m.bottom() << ")";
}

namespace realwindow {

// Whether the application runs on the xcb platform (false offscreen).
bool onX11();

// WM_NORMAL_HINTS as the client set them (ICCCM): sizes are zero when their flag is not set.
struct SizeHints {
    QSize minSize;
    QSize maxSize;
    bool fixedSize() const { return !minSize.isEmpty() && minSize == maxSize; }
};

// _MOTIF_WM_HINTS: which frame functions and decorations the client asks for (flags 1 and 2 tell
// whether the fields are set; zero when the property is missing).
struct MotifHints {
    enum : uint32_t { FunctionsSet = 1, DecorationsSet = 2 };
    enum : uint32_t { FuncAll = 1, FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32 };
    enum : uint32_t {
        DecorAll = 1,
        DecorBorder = 2,
        DecorResizeH = 4,
        DecorTitle = 8,
        DecorMenu = 16,
        DecorMinimize = 32,
        DecorMaximize = 64
    };
    uint32_t flags = 0;
    uint32_t functions = 0;
    uint32_t decorations = 0;
};

// A top-level widget's X window as the window manager sees it. Create it once the widget is shown.
class X11Window {
public:
    explicit X11Window(const QWidget *Widget);
    ~X11Window();
    X11Window(const X11Window &) = delete;
    X11Window &operator=(const X11Window &) = delete;

    uint32_t id() const { return FWindow; }

    // Waits (running Qt's events) until the window manager has framed the window: WM_STATE is
    // normal and _NET_FRAME_EXTENTS is set. False after TimeoutMs.
    bool waitUntilManaged(int TimeoutMs = 5000) const;

    // The window manager's verdict on what the user may do with the window, as atom names such as
    // "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE".
    QStringList allowedActions() const;
    SizeHints sizeHints() const;
    MotifHints motifHints() const;
    // _NET_WM_WINDOW_TYPE as atom names.
    QStringList windowTypes() const;
    // _NET_WM_STATE as atom names, such as "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_FULLSCREEN".
    QStringList states() const;
    // WM_TRANSIENT_FOR: the window this one is a dialog of, 0 when the property is missing.
    uint32_t transientFor() const;
    // Border widths of the frame around the client area (_NET_FRAME_EXTENTS).
    QMargins frameExtents() const;
    // Client area and whole frame in root (screen) coordinates, as the server has them now.
    QRect clientRectOnScreen() const;
    QRect frameRectOnScreen() const { return clientRectOnScreen().marginsAdded(frameExtents()); }

    // Requests a pager or task bar sends to the window manager (EWMH): close the window, or give
    // its client area another size. The window manager decides whether to honour them.
    void requestClose() const;
    void requestSize(const QSize &ClientSize) const;
    // Asks the window manager to add the state atoms named (at most two), as a pager does.
    void requestState(const char *State, const char *OtherState = nullptr) const;

    // Whether the X server gives this window the keyboard (its input focus is on the window).
    bool hasInputFocus() const;
    // The window's client area as the X server holds it now, read back from the server.
    QImage grabFromServer() const;

private:
    uint32_t atom(const char *Name) const;
    QString atomName(uint32_t Atom) const;
    QList<uint32_t> cardinals(const char *Property, uint32_t Type) const;
    void sendToRoot(const char *MessageType, const uint32_t (&Data)[5]) const;

    xcb_connection_t *FConnection = nullptr;
    uint32_t FWindow = 0;
    uint32_t FRoot = 0;
};

// Presses and releases a key on the X server's keyboard (XTest extension), as a user's keyboard
// does: the server delivers it to the window that has the input focus. Keysym is an X keysym
// (XK_Tab 0xff09, XK_Return 0xff0d, XK_Escape 0xff1b, 's' 0x73, ...); Modifiers are keysyms held
// down around it (XK_Shift_L 0xffe1, XK_Alt_L 0xffe9). Then runs Qt's events until the key has
// arrived. Fails the test when the keyboard has no such key.
namespace keysym {
enum : uint32_t { Tab = 0xff09, Return = 0xff0d, Escape = 0xff1b, Space = 0x20, ShiftL = 0xffe1, AltL = 0xffe9 };
}
void typeKey(uint32_t Keysym, std::initializer_list<uint32_t> Modifiers = {});

// Moves the X server's pointer to Global (root coordinates), as a user's mouse does (XTest), then
// runs Qt's events until the motion has arrived.
void movePointer(const QPoint &Global);
// Presses and releases pointer button Button (1 left, 3 right) Count times in quick succession at
// the pointer's place (two quick clicks are a double click), then runs Qt's events.
void clickPointer(int Button = 1, int Count = 1);

// Calls Inspect once Find yields a visible top-level widget that the window manager has framed,
// from inside whatever (modal) event loop runs by then: start it, then run the dialog. Inspect
// must end that loop itself (a click on a button, say), also when its checks fail, or the test
// hangs until its timeout. A widget not shown, or not framed, within TimeoutMs is reported as a
// test failure; Inspect still runs for a shown widget, so that it can end the loop.
void whenManaged(std::function<QWidget *()> Find, std::function<void(QWidget *, X11Window &)> Inspect,
                 int TimeoutMs = 10000);

} // namespace realwindow
