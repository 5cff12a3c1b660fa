#include "realwindow.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace realwindow {

namespace {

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

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

X11Window::X11Window(const QWidget *Widget)
{
    int screen = 0;
    FConnection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(FConnection)) {
        xcb_disconnect(FConnection);
        FConnection = nullptr;
        throw std::runtime_error("cannot connect to the X server named by DISPLAY");
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(FConnection));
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
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

QList<uint32_t> X11Window::cardinals(const char *Property, uint32_t Type) const
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, FWindow, atom(Property), Type, 0, 1024), nullptr));
    QList<uint32_t> values;
    if (!reply || reply->format != 32)
        return values;
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.append(data[i]);
    return values;
}

bool X11Window::waitUntilManaged(int TimeoutMs) const
{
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

SizeHints X11Window::sizeHints() const
{
    const QList<uint32_t> v = cardinals("WM_NORMAL_HINTS", XCB_ATOM_WM_SIZE_HINTS);
    SizeHints hints;
    if (v.size() < 9)
        return hints;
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
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom on the wire
}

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
    xcb_send_event(FConnection, 0, FRoot,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(FConnection);
}

void X11Window::requestClose() const
{
    sendToRoot("_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, SourcePager, 0, 0, 0});
}

void X11Window::requestSize(const QSize &ClientSize) const
{
    // Gravity 0 (the window's own), width and height given, from a pager.
    constexpr uint32_t widthSet = 1u << 10, heightSet = 1u << 11;
    sendToRoot("_NET_MOVERESIZE_WINDOW",
               {widthSet | heightSet | (SourcePager << 12), 0, 0, uint32_t(ClientSize.width()),
                uint32_t(ClientSize.height())});
}

void whenManaged(std::function<QWidget *()> Find, std::function<void(QWidget *, X11Window &)> Inspect,
                 int TimeoutMs)
{
    auto *poll = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget *widget = Find();
        const bool shown = widget && widget->isVisible();
        if (!shown && clock->elapsed() < TimeoutMs)
            return;
        poll->stop();
        poll->deleteLater();
        const qint64 left = TimeoutMs - clock->elapsed();
        delete clock;
        if (!shown) {
            ADD_FAILURE() << "no window was shown within " << TimeoutMs << " ms";
            return;
        }
        X11Window window(widget);
        if (!window.waitUntilManaged(int(qMax<qint64>(left, 1000))))
            ADD_FAILURE() << "the window manager did not frame the window";
        Inspect(widget, window); // also then: it ends the dialog's loop

    });
    poll->start(20);
}

} // namespace realwindow
