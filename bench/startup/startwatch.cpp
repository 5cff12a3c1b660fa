// startwatch TITLE PROGRAM [ARGS...]: starts PROGRAM and reports, in milliseconds from the
// start, when a window titled TITLE is mapped (the window manager lists it and the server has it
// viewable) and when it is painted (its pixels, read back from the X server, are no longer one
// colour); then the program's peak resident memory (VmHWM) in KiB, and stops it.
// Output: one line "mapped_ms painted_ms peak_kib". Exit status 1 when no window came in 20 s.

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Interns the name with one blocking round trip. The 0 asks the server to create a missing atom,
// so XCB_ATOM_NONE comes back only when the request fails.
xcb_atom_t atom(xcb_connection_t *C, const char *Name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, std::strlen(Name), Name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// Tries the UTF-8 title first and falls back to the older WM_NAME. A property that is unset or of
// another type gives an empty value, and a window that has gone gives no reply; both move on to
// the next pair, and in the end to an empty string.
std::string windowTitle(xcb_connection_t *C, xcb_window_t W, xcb_atom_t NetWmName, xcb_atom_t Utf8)
{
    for (auto [property, type] :
         {std::pair{NetWmName, Utf8}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(C, xcb_get_property(C, 0, W, property, type, 0, 256), nullptr);
        std::string title;
        if (r && xcb_get_property_value_length(r) > 0)
            title.assign(static_cast<const char *>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        if (!title.empty())
            return title;
    }
    return {};
}

// The managed client window titled Title, or 0.
xcb_window_t findClient(xcb_connection_t *C, xcb_window_t Root, const std::string &Title)
{
    // The atoms are looked up on the first call only, as main's loop calls this about once a
    // millisecond until the window turns up.
    static const xcb_atom_t clientList = atom(C, "_NET_CLIENT_LIST");
    static const xcb_atom_t netWmName = atom(C, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = atom(C, "UTF8_STRING");
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(C, xcb_get_property(C, 0, Root, clientList, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    xcb_window_t found = 0;
    if (r) {
        const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(r));
        // The length is in bytes and a window id takes 4, so a 12-byte value lists 3 windows.
        const int n = xcb_get_property_value_length(r) / 4;
        for (int i = 0; i < n && !found; ++i)
            if (windowTitle(C, windows[i], netWmName, utf8) == Title)
                found = windows[i];
    }
    std::free(r);
    return found;
}

// Viewable is stricter than mapped: a mapped window whose parent, such as the window manager's
// frame, is still unmapped does not count.
bool viewable(xcb_connection_t *C, xcb_window_t W)
{
    xcb_get_window_attributes_reply_t *r = xcb_get_window_attributes_reply(C, xcb_get_window_attributes(C, W), nullptr);
    const bool yes = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return yes;
}

// Whether the window's pixels hold more than one colour: something was drawn into it.
bool painted(xcb_connection_t *C, xcb_window_t W)
{
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(C, xcb_get_geometry(C, W), nullptr);
    if (!g)
        return false;
    const uint16_t width = g->width, height = g->height;
    std::free(g);
    xcb_get_image_reply_t *img =
        xcb_get_image_reply(C, xcb_get_image(C, XCB_IMAGE_FORMAT_Z_PIXMAP, W, 0, 0, width, height, ~0u), nullptr);
    // The server refuses the image of a window that is not viewable or reaches off the screen;
    // that counts as not painted yet, and main's loop asks again.
    if (!img)
        return false;
    const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(img));
    const int n = xcb_get_image_data_length(img) / 4;
    bool differs = false;
    // Compares with the first pixel and stops at the first difference. The mask drops the top
    // byte, which holds no colour: 0xFF202020 and 0x00202020 count as equal.
    for (int i = 1; i < n && !differs; ++i)
        differs = (pixels[i] & 0xFFFFFF) != (pixels[0] & 0xFFFFFF);
    std::free(img);
    return differs;
}

// Reads the kernel's high-water mark of resident memory: strtol starts after the 6 characters of
// "VmHWM:", skips the blanks and stops before the unit. -1 when the line or the file is not there.
long peakKib(pid_t Pid)
{
    std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

double msSince(Clock::time_point Start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    // Taken after the X connection is made and before the fork, so the times include the program's
    // exec and loading but not this tool's own set-up.
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        // Reached only when execvp fails. _exit ends the child without running the exit handlers
        // and stdio flushes it inherited from the parent.
        _exit(127);
    }
    double mapped = -1, shown = -1;
    xcb_window_t window = 0;
    // Each pass goes as far as it can through three stages: find the window, see it viewable, see
    // it painted. Negative times mean "not yet", and the window id is kept once found. With the 1
    // ms sleep between passes, a time is late by up to about one pass.
    while (msSince(start) < 20000 && shown < 0) {
        if (!window)
            window = findClient(c, root, title);
        if (window && mapped < 0 && viewable(c, window))
            mapped = msSince(start);
        if (mapped >= 0 && painted(c, window))
            shown = msSince(start);
        if (shown < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Must come before the kill: once the process has ended, its status file no longer carries the
    // memory lines.
    const long peak = peakKib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(c);
    if (shown < 0) {
        std::fprintf(stderr, "%s: no painted window \"%s\" within 20 s\n", argv[0], title.c_str());
        return 1;
    }
    std::printf("%.1f %.1f %ld\n", mapped, shown, peak);
    return 0;
}
