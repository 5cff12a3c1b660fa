/*
 * Inspects and drives a Qt window from outside, as the X server and window manager see it, over
 * connections separate from Qt's own. X11Window reads the properties, geometry and pixels of one
 * top-level window and sends the window manager requests through the root window. The free
 * functions fake keyboard and pointer input for whatever has the focus or lies under the pointer.
 * whenManaged ties this together: it polls for a widget, waits until the window manager has framed
 * it, then hands both to the caller's inspection.
 */
#include "realwindow.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace realwindow {

namespace {

// xcb allocates replies with malloc and leaves freeing to the caller, so delete would be the wrong
// match. A failed request gives a null reply, which unique_ptr holds without calling this.
struct FreeReply {
    void operator()(void *Reply) const { std::free(Reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// ICCCM WM_SIZE_HINTS: flags, then x, y, width, height, min width/height, max width/height, ...
constexpr uint32_t PMinSize = 1u << 4;
constexpr uint32_t PMaxSize = 1u << 5;
constexpr uint32_t WmStateNormal = 1;
// EWMH source indication of a pager: the request comes from the user's desktop tools.
constexpr uint32_t SourcePager = 2;

} // namespace

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Only the native window id is kept, not the widget. Asking for winId creates the native window if
// there is none yet.
X11Window::X11Window(const QWidget *Widget)
{
    int screen = 0;
    FConnection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(FConnection)) {
        // xcb_connect returns an object even on failure, and it still has to be disconnected. The
        // destructor doesn't run when a constructor throws, so this has to happen here.
        xcb_disconnect(FConnection);
        FConnection = nullptr;
        throw std::runtime_error("cannot connect to the X server named by DISPLAY");
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(FConnection));
    // Steps to the screen number that DISPLAY selected; 0 leaves the iterator on the first screen.
    for (; screen > 0 && it.rem; --screen)
        xcb_screen_next(&it);
    FRoot = it.data->root;
    FWindow = uint32_t(Widget->window()->winId());
}

X11Window::~X11Window()
{
    if (FConnection)
        xcb_disconnect(FConnection);
}

uint32_t X11Window::atom(const char *Name) const
{
    // The 0 lets the server create an unknown atom, so XCB_ATOM_NONE comes back only when the
    // request itself failed.
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        FConnection, xcb_intern_atom(FConnection, 0, uint16_t(std::strlen(Name)), Name), nullptr));
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

QString X11Window::atomName(uint32_t Atom) const
{
    Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(FConnection, xcb_get_atom_name(FConnection, Atom), nullptr));
    if (!reply)
        return {};
    // The name in the reply isn't null-terminated, so its length must be passed along.
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// Shared reader behind the property queries below. It reads at most 1024 values of 32 bits and
// leaves the property in place. An absent property has format 0 and one of another type arrives
// without data, so both give an empty list, as does a failed request.
QList<uint32_t> X11Window::cardinals(const char *Property, uint32_t Type) const
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, FWindow, atom(Property), Type, 0, 1024), nullptr));
    QList<uint32_t> values;
    if (!reply || reply->format != 32)
        return values;
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: four frame extents arrive as 16 and give 4 values.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.append(data[i]);
    return values;
}

bool X11Window::waitUntilManaged(int TimeoutMs) const
{
    // qWaitFor keeps processing Qt events, which the window needs in order to get mapped and
    // painted meanwhile. Both conditions must hold: the state is normal, and the frame extents are
    // published in full.
    return QTest::qWaitFor(
        [this] {
            const QList<uint32_t> state = cardinals("WM_STATE", XCB_ATOM_ANY);
            return !state.isEmpty() && state.first() == WmStateNormal
                   && cardinals("_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL).size() == 4;
        },
        TimeoutMs);
}

QStringList X11Window::allowedActions() const
{
    // The property holds atoms, and each one costs a further round trip to turn into its name.
    QStringList names;
    for (uint32_t a : cardinals("_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM))
        names.append(atomName(a));
    return names;
}

QStringList X11Window::windowTypes() const
{
    QStringList names;
    for (uint32_t a : cardinals("_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM))
        names.append(atomName(a));
    return names;
}

QStringList X11Window::states() const
{
    QStringList names;
    for (uint32_t a : cardinals("_NET_WM_STATE", XCB_ATOM_ATOM))
        names.append(atomName(a));
    return names;
}

uint32_t X11Window::transientFor() const
{
    const QList<uint32_t> v = cardinals("WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
    // 0 means that no owner window is set.
    return v.isEmpty() ? 0 : v.first();
}

SizeHints X11Window::sizeHints() const
{
    const QList<uint32_t> v = cardinals("WM_NORMAL_HINTS", XCB_ATOM_WM_SIZE_HINTS);
    SizeHints hints;
    // Indices up to 8 are read below, so a shorter property yields default hints.
    if (v.size() < 9)
        return hints;
    // A size counts only if its flag is set; otherwise its fields carry no meaning and the default
    // stays. Flags of 48 (16 + 32) announce both minimum and maximum.
    if (v[0] & PMinSize)
        hints.minSize = QSize(int(v[5]), int(v[6]));
    if (v[0] & PMaxSize)
        hints.maxSize = QSize(int(v[7]), int(v[8]));
    return hints;
}

MotifHints X11Window::motifHints() const
{
    const QList<uint32_t> v = cardinals("_MOTIF_WM_HINTS", XCB_ATOM_ANY);
    MotifHints hints;
    // Only the first three fields are used, so a property with more of them is accepted too.
    if (v.size() < 3)
        return hints;
    hints.flags = v[0];
    hints.functions = v[1];
    hints.decorations = v[2];
    return hints;
}

QMargins X11Window::frameExtents() const
{
    const QList<uint32_t> v = cardinals("_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (v.size() != 4)
        return {};
    // QMargins takes left, top, right, bottom, hence the swapped middle indices: 1, 2, 24, 3 on
    // the wire becomes left 1, top 24, right 2, bottom 3.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom on the wire
}

// A window manager usually puts the client inside a frame window, which makes the position in the
// geometry reply relative to that frame. The origin is therefore translated to root coordinates,
// and only the size comes from the geometry. Values are X pixels, not Qt's scaled units.
QRect X11Window::clientRectOnScreen() const
{
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, FWindow), nullptr));
    Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        FConnection, xcb_translate_coordinates(FConnection, FWindow, FRoot, 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

void X11Window::sendToRoot(const char *MessageType, const uint32_t (&Data)[5]) const
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = FWindow;
    event.type = atom(MessageType);
    std::memcpy(event.data.data32, Data, sizeof Data);
    // Window managers listen for these event masks on the root window, so the message goes there
    // while event.window names the window it concerns.
    xcb_send_event(FConnection, 0, FRoot, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    // No reply is awaited, so without the flush the message could stay in the connection's buffer.
    xcb_flush(FConnection);
}

// This asks the window manager to close the window, as a taskbar would, rather than calling into
// Qt.
void X11Window::requestClose() const { sendToRoot("_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, SourcePager, 0, 0, 0}); }

void X11Window::requestSize(const QSize &ClientSize) const
{
    // Gravity 0 (the window's own), width and height given, from a pager.
    constexpr uint32_t widthSet = 1u << 10, heightSet = 1u << 11;
    // The first word packs the flags with the source in bits 12 and up: 1024 + 2048 + 8192 =
    // 11264. The position bits are left unset, so the two zeros for x and y are ignored.
    sendToRoot("_NET_MOVERESIZE_WINDOW", {widthSet | heightSet | (SourcePager << 12), 0, 0,
                                          uint32_t(ClientSize.width()), uint32_t(ClientSize.height())});
}

// One message can carry two states, so a pair such as vertical and horizontal maximizing changes
// together. A null OtherState leaves the second slot 0.
void X11Window::requestState(const char *State, const char *OtherState) const
{
    constexpr uint32_t add = 1;
    sendToRoot("_NET_WM_STATE", {add, atom(State), OtherState ? atom(OtherState) : 0, SourcePager, 0});
}

bool X11Window::hasInputFocus() const
{
    Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    if (!focus)
        return false;
    // The focus may sit on a child window of the client's (Qt keeps none, but a window manager
    // may focus the frame's client through an ancestor): walk up from the focus window.
    for (uint32_t w = focus->focus; w != XCB_NONE && w != FRoot;) {
        if (w == FWindow)
            return true;
        // The focus can also be the special value PointerRoot, which is no window: the query then
        // fails and the answer is false.
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, w), nullptr));
        if (!tree)
            return false;
        w = tree->parent;
    }
    return false;
}

QImage X11Window::grabFromServer() const
{
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, FWindow), nullptr));
    if (!geometry)
        return {};
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        FConnection,
        xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, FWindow, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr));
    // Shallower visuals would not match the 32-bit layout assumed below.
    if (!image || image->depth < 24)
        return {};
    // 24-bit and 32-bit visuals come as 32 bits per pixel, blue first (the X server's byte order
    // on this machine), rows without padding at these sizes.
    const QImage wrapped(xcb_get_image_data(image.get()), geometry->width, geometry->height, QImage::Format_RGB32);
    // The wrapping image only borrows the reply's buffer, which is freed on return, so the pixels
    // must be copied out.
    return wrapped.copy();
}

namespace {

// The keycode that yields Keysym without modifiers (or as its shifted symbol), 0 if none.
xcb_keycode_t keycodeOf(xcb_connection_t *Connection, uint32_t Keysym)
{
    // Keycodes start at min_keycode, not 0: a range of 8 to 255 makes a count of 248.
    const xcb_setup_t *setup = xcb_get_setup(Connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        Connection, xcb_get_keyboard_mapping(Connection, setup->min_keycode, uint8_t(count)), nullptr));
    if (!mapping)
        return 0;
    // The table is flat, perCode entries for each key. With 7 per key and a minimum of 8, entries
    // 210 and 211 are the plain and shifted symbols of keycode 38. A match on the shifted one
    // doesn't press Shift; the caller has to name it as a modifier.
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < std::min(perCode, 2); ++j)
            if (syms[i * perCode + j] == Keysym)
                return xcb_keycode_t(setup->min_keycode + i);
    return 0;
}

void fakeKey(xcb_connection_t *Connection, uint8_t Type, xcb_keycode_t Code)
{
    // This only queues the request; the caller's later round trip sends it.
    xcb_test_fake_input(Connection, Type, Code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

} // namespace

// The keys go to whichever window has the input focus, so the target must have it before the call.
void typeKey(uint32_t Keysym, std::initializer_list<uint32_t> Modifiers)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        ADD_FAILURE() << "cannot connect to the X server named by DISPLAY";
        return;
    }
    QList<xcb_keycode_t> held;
    // All keycodes are looked up before the first press, so a missing key ends the call with
    // nothing held down.
    for (uint32_t modifier : Modifiers)
        held.append(keycodeOf(connection, modifier));
    const xcb_keycode_t code = keycodeOf(connection, Keysym);
    if (code == 0 || held.contains(xcb_keycode_t(0))) {
        ADD_FAILURE() << "the keyboard has no key for keysym 0x" << std::hex << Keysym;
        xcb_disconnect(connection);
        return;
    }
    for (xcb_keycode_t modifier : held)
        fakeKey(connection, XCB_KEY_PRESS, modifier);
    fakeKey(connection, XCB_KEY_PRESS, code);
    fakeKey(connection, XCB_KEY_RELEASE, code);
    // Modifiers are released in the reverse order of pressing, after the key itself, so they cover
    // its whole stroke.
    for (auto it = held.crbegin(); it != held.crend(); ++it)
        fakeKey(connection, XCB_KEY_RELEASE, *it);
    // A round trip: once it returns, the server has handled the keys and sent their events out.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    QTest::qWait(150); // Qt reads them and delivers them
}

namespace {

// Runs Send on a connection of its own and waits until the server has handled it.
void withServer(const std::function<void(xcb_connection_t *, const xcb_screen_t *)> &Send)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        ADD_FAILURE() << "cannot connect to the X server named by DISPLAY";
        return;
    }
    Send(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data);
    // The reply arrives only after the server has handled the requests before it. Disconnecting
    // without this could drop input still in the buffer.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

} // namespace

void movePointer(const QPoint &Global)
{
    // Coordinates are root window pixels. Move first and click afterwards, as clickPointer takes
    // no position of its own.
    withServer([&](xcb_connection_t *Connection, const xcb_screen_t *Screen) {
        xcb_test_fake_input(Connection, XCB_MOTION_NOTIFY, 0 /* absolute */, XCB_CURRENT_TIME, Screen->root,
                            int16_t(Global.x()), int16_t(Global.y()), 0);
    });
    QTest::qWait(150);
}

void clickPointer(int Button, int Count)
{
    withServer([&](xcb_connection_t *Connection, const xcb_screen_t *) {
        // The pairs follow each other without a pause, so a Count of 2 arrives fast enough to be
        // taken as a double click.
        for (int i = 0; i < Count; ++i) {
            xcb_test_fake_input(Connection, XCB_BUTTON_PRESS, uint8_t(Button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(Connection, XCB_BUTTON_RELEASE, uint8_t(Button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
    });
    QTest::qWait(150);
}

// Returns at once and does its work from a timer, so it can be called just before a dialog enters
// its own blocking loop. The callbacks are copied into the timer's handler and may run long after
// this function has returned, so whatever they refer to must live that long.
void whenManaged(std::function<QWidget *()> Find, std::function<void(QWidget *, X11Window &)> Inspect, int TimeoutMs)
{
    auto *poll = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget *widget = Find();
        const bool shown = widget && widget->isVisible();
        if (!shown && clock->elapsed() < TimeoutMs)
            return;
        // Stopped before anything else: waitUntilManaged processes events, and a running timer
        // would enter this handler again.
        poll->stop();
        poll->deleteLater();
        // Taken before the clock is deleted, as the framing wait below uses what remains of the
        // timeout.
        const qint64 left = TimeoutMs - clock->elapsed();
        delete clock;
        // Without a window there is nothing to inspect, so Inspect isn't called on this path.
        if (!shown) {
            ADD_FAILURE() << "no window was shown within " << TimeoutMs << " ms";
            return;
        }
        X11Window window(widget);
        // Framing gets at least a second even when the window appeared late: with a timeout of
        // 5000 and 4800 already gone, it waits up to 1000 rather than 200.
        if (!window.waitUntilManaged(int(qMax<qint64>(left, 1000))))
            ADD_FAILURE() << "the window manager did not frame the window";
        Inspect(widget, window); // also then: it ends the dialog's loop
    });
    poll->start(20);
}

} // namespace realwindow
