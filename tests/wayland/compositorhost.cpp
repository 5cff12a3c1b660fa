/*
 * Drives an X server through XCB and its XTEST extension and reads the screen back as pixels. A
 * window is located by image: Qt renders the widget, bands of that picture are searched for in a
 * grab of the root, and the title bar buttons are then picked out as runs of dark columns. Input
 * goes through fake(), which queues events, and then sync(), which flushes them and waits. The
 * screen and input calls use the connection and root set by the constructor without checking them,
 * so isOpen() must be true first.
 */
#include "compositorhost.h"

#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

namespace wayland {

namespace {

// XCB hands each reply over as malloc'ed memory that the caller owns, so it needs free() and not
// delete.
struct FreeReply {
    void operator()(void *Reply) const { std::free(Reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Long enough for the compositor to pass the input on and for Qt to read it.
constexpr int DeliveryMs = 150;

} // namespace

CompositorHost::CompositorHost()
{
    const QByteArray name = qgetenv("TD_WAYLAND_HOST_DISPLAY");
    if (name.isEmpty())
        return;
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(name.constData(), &screen);
    if (xcb_connection_has_error(connection)) {
        // xcb_connect returns an object even on failure, and that object still has to be released.
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Counts the display's screen number down to its root: ":5.1" gives screen 1, so one step.
    for (; screen > 0 && it.rem; --screen)
        xcb_screen_next(&it);
    FConnection = connection;
    FRoot = it.data->root;
}

CompositorHost::~CompositorHost()
{
    if (FConnection)
        xcb_disconnect(FConnection);
}

QImage CompositorHost::grab() const
{
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, FRoot), nullptr));
    if (!geometry)
        return {};
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        FConnection,
        xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, FRoot, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr));
    // The pixels are read below as 32-bit values, which shallower roots do not supply.
    if (!image || image->depth < 24)
        return {};
    // 24-bit roots come as 32 bits per pixel, blue first, rows without padding at these sizes.
    const QImage wrapped(xcb_get_image_data(image.get()), geometry->width, geometry->height, QImage::Format_RGB32);
    // The wrapper only borrows the reply's memory, which is freed on return, so the caller needs a
    // deep copy.
    return wrapped.copy();
}

QRect CompositorHost::whereShown(QWidget &Window) const
{
    // Bands full wide and clear of a blinking text cursor in the middle.
    const QImage own = Window.grab().toImage();
    // A 300 pixel high window gives 36 rows, a 60 pixel one 20; below 3 pixels there is no band to
    // search for.
    const int band = qMin(own.height() / 3, 36);
    if (band <= 0)
        return {};
    const QImage shot = grab();
    const QRect top = findImage(shot, own.copy(0, 0, own.width(), band));
    if (top.isNull())
        return {};
    const QRect client(top.topLeft(), own.size());
    const QRect bottomBand(0, own.height() - band, own.width(), band);
    // For a 400x300 window found at (50, 80) this cuts out 400x36 at (50, 344). The cut is as
    // large as the band sought, so the only possible match is at (0, 0).
    const QImage below = shot.copy(bottomBand.translated(client.topLeft()));
    return findImage(below, own.copy(bottomBand)) == QRect(QPoint(0, 0), bottomBand.size()) ? client : QRect();
}

ShownWindow CompositorHost::find(QWidget &Window) const
{
    parkPointer();
    ShownWindow shown;
    shown.client = whereShown(Window);
    if (!shown.isShown() || !Window.windowHandle())
        return shown;
    const QMargins margins = Window.windowHandle()->frameMargins();
    const QList<QPoint> buttons =
        decorationButtons(grab(), shown.client, margins.left(), margins.right(), margins.top());
    // Buttons come right to left and extra runs further left, such as a dark caption, are ignored.
    // With fewer than three, all three points stay null.
    if (buttons.size() >= 3) {
        shown.close = buttons[0];
        shown.maximise = buttons[1];
        shown.minimise = buttons[2];
    }
    shown.titleBar = QPoint(shown.client.left() + 12, shown.client.top() - margins.top() / 2);
    return shown;
}

// The reply call also flushes the queued input. The wait runs Qt's event loop, so timers and slots
// fire here and a window may be closed or deleted before this returns.
void CompositorHost::sync() const
{
    // A round trip: once it returns, the host has handled the requests before it.
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    QTest::qWait(DeliveryMs);
}

void CompositorHost::fake(uint8_t Type, uint8_t Detail, const QPoint &At) const
{
    // Motion names the root so that At counts from its origin; button and key events take no
    // position. Detail is the button number, the keycode or, for motion, the absolute flag.
    xcb_test_fake_input(FConnection, Type, Detail, XCB_CURRENT_TIME, Type == XCB_MOTION_NOTIFY ? FRoot : XCB_NONE,
                        int16_t(At.x()), int16_t(At.y()), 0);
}

void CompositorHost::movePointer(const QPoint &At) const
{
    fake(XCB_MOTION_NOTIFY, 0 /* absolute */, At);
    sync();
}

void CompositorHost::parkPointer() const
{
    // The compositor's window is the root's child on top; its cursor is drawn clipped at the
    // output's far corner, where no window of the tests stands. The compositor follows the
    // pointer's moves from where it entered the window: the pointer leaves the window and comes
    // back in.
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, FRoot), nullptr));
    if (!tree || xcb_query_tree_children_length(tree.get()) == 0)
        return;
    // The server lists children from bottom to top, so the last one is topmost.
    const xcb_window_t top = xcb_query_tree_children(tree.get())[xcb_query_tree_children_length(tree.get()) - 1];
    Reply<xcb_get_geometry_reply_t> window(
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, top), nullptr));
    Reply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, FRoot), nullptr));
    if (!window || !root)
        return;
    // With a 1280x1024 root and a 1024x768 window at the origin, the pointer goes to (1279, 1023),
    // outside the window, then to (1023, 767), its last pixel. The root must be larger than the
    // window for the first move to leave it.
    movePointer({root->width - 1, root->height - 1});
    movePointer({window->x + window->width - 1, window->y + window->height - 1});
}

void CompositorHost::pressPointer(int Button) const
{
    fake(XCB_BUTTON_PRESS, uint8_t(Button));
    sync();
}

void CompositorHost::releasePointer(int Button) const
{
    fake(XCB_BUTTON_RELEASE, uint8_t(Button));
    sync();
}

void CompositorHost::click(const QPoint &At, int Button, int Count) const
{
    movePointer(At);
    // No sync() between the clicks: its wait would spread them out and could break up a double
    // click.
    for (int i = 0; i < Count; ++i) {
        fake(XCB_BUTTON_PRESS, uint8_t(Button));
        fake(XCB_BUTTON_RELEASE, uint8_t(Button));
    }
    sync();
}

uint8_t CompositorHost::keycodeOf(uint32_t Keysym) const
{
    const xcb_setup_t *setup = xcb_get_setup(FConnection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        FConnection, xcb_get_keyboard_mapping(FConnection, setup->min_keycode, uint8_t(count)), nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    // Compares just the first, unshifted keysym of each key, so a symbol that needs Shift is not
    // found. With 7 keysyms per key and a lowest keycode of 8, index 2 reads syms[14] and yields
    // keycode 10. Keycodes start at 8, which leaves 0 free to mean "none".
    for (int i = 0; i < count; ++i)
        if (perCode > 0 && syms[i * perCode] == Keysym)
            return uint8_t(setup->min_keycode + i);
    return 0;
}

void CompositorHost::typeKey(uint32_t Keysym, std::initializer_list<uint32_t> Modifiers) const
{
    QList<uint8_t> held;
    // All keycodes are looked up before anything is pressed, so a missing key cannot leave a
    // modifier held down.
    for (uint32_t modifier : Modifiers)
        held.append(keycodeOf(modifier));
    const uint8_t code = keycodeOf(Keysym);
    if (code == 0 || held.contains(uint8_t(0))) {
        ADD_FAILURE() << "the host's keyboard has no key for keysym 0x" << std::hex << Keysym;
        return;
    }
    for (uint8_t modifier : held)
        fake(XCB_KEY_PRESS, modifier);
    fake(XCB_KEY_PRESS, code);
    fake(XCB_KEY_RELEASE, code);
    for (auto it = held.crbegin(); it != held.crend(); ++it)
        fake(XCB_KEY_RELEASE, *it);
    sync();
}

void CompositorHost::typeText(const QString &Latin1Text) const
{
    // Lower-case letters, digits and unshifted punctuation are their own keysyms.
    for (QChar c : Latin1Text)
        typeKey(c.unicode());
}

// Scans row by row and returns the topmost, then leftmost match. An empty needle, or one larger
// than the haystack, gives a null rectangle.
QRect findImage(const QImage &Haystack, const QImage &Needle)
{
    const QImage hay = Haystack.convertToFormat(QImage::Format_RGB32);
    const QImage needle = Needle.convertToFormat(QImage::Format_RGB32);
    const int w = needle.width(), h = needle.height();
    if (w == 0 || h == 0)
        return {};
    const QRgb first = needle.pixel(0, 0);
    for (int y = 0; y + h <= hay.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(hay.constScanLine(y));
        for (int x = 0; x + w <= hay.width(); ++x) {
            // The top byte is masked off because it is padding in the server's pixels and may
            // differ from Qt's. Checking one pixel first skips most positions cheaply.
            if ((row[x] & 0xffffff) != (first & 0xffffff))
                continue;
            bool same = true;
            for (int ny = 0; same && ny < h; ++ny) {
                const auto *a = reinterpret_cast<const QRgb *>(hay.constScanLine(y + ny)) + x;
                const auto *b = reinterpret_cast<const QRgb *>(needle.constScanLine(ny));
                for (int nx = 0; nx < w; ++nx)
                    if ((a[nx] & 0xffffff) != (b[nx] & 0xffffff)) {
                        same = false;
                        break;
                    }
            }
            if (same)
                return {x, y, w, h};
        }
    }
    return {};
}

QList<QPoint> decorationButtons(const QImage &Shot, const QRect &Client, int FrameLeft, int FrameRight, int TitleHeight)
{
    // A 400 wide client at (50, 80) with 4 pixel frames and a 30 pixel title gives x 46 to 453 and
    // y 50 to 79. Parts off the screen count as not dark.
    const QRect band(Client.left() - FrameLeft, Client.top() - TitleHeight, Client.width() + FrameLeft + FrameRight,
                     TitleHeight);
    const auto darkColumn = [&](int x) {
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (Shot.valid(x, y) && qGray(Shot.pixel(x, y)) < 110)
                return true;
        return false;
    };
    // Runs of dark columns, right to left; glyph strokes closer than 3 columns are one glyph.
    QList<QPoint> centres;
    // A runRight of -1 means no run is open; gap counts the light columns since the last dark one.
    int runRight = -1, runLeft = -1, gap = 0;
    const auto endRun = [&] {
        if (runRight >= 0)
            centres.append({(runLeft + runRight) / 2, band.center().y()});
        runRight = runLeft = -1;
    };
    for (int x = band.right(); x >= band.left(); --x) {
        if (darkColumn(x)) {
            if (runRight < 0)
                runRight = x;
            runLeft = x;
            // Dark columns 440, 439 and 436 form one run, as only two light ones lie between. It
            // ends at the third light column, 433, and its centre is 438, since runLeft stayed at
            // 436.
            gap = 0;
        } else if (runRight >= 0 && ++gap >= 3) {
            endRun();
        }
    }
    // Closes a run that reaches the band's left edge; does nothing if none is open.
    endRun();
    return centres;
}

} // namespace wayland
