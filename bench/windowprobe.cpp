// SPDX-License-Identifier: MIT
// The stopwatch of the start-up benchmark: starts a program and waits, without polling,
// until the X server maps a top-level window of that program with exactly the title given.
//
//   kestrun_window_probe TITLE TIMEOUT_MS PROGRAM [ARGUMENTS...]
//
// Prints "<milliseconds> <resident KiB> <peak resident KiB> <processor ms> <main thread
// processor ms>": the time from just before the program was started to the map, the
// program's resident and peak resident memory at that moment, and the processor time that
// all its threads and its main thread alone had used by then (which a busy machine
// stretches far less than the time on the clock). Then ends the program. Exits with 1 when no such window came within the
// timeout, 2 when the program ended first, 3 when it could not run at all.
//
// Runs without a window manager (a private Xvfb), where a top-level window is a child of
// the root window: the root's substructure events report its creation and its map. The
// probe itself links only xcb, so it takes no time of its own from the program measured.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t *c, std::string_view name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.data()), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

std::optional<std::string> textProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::optional<std::string> text;
    if (reply && reply->type != XCB_ATOM_NONE)
        text.emplace(static_cast<const char *>(xcb_get_property_value(reply)),
                     size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

// "VmRSS" and "VmHWM" of /proc/<pid>/status, in KiB.
std::pair<long, long> memoryOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long rss = -1;
    long peak = -1;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            rss = std::atol(line.c_str() + 6);
        else if (line.starts_with("VmHWM:"))
            peak = std::atol(line.c_str() + 6);
    }
    return {rss, peak};
}

// The time a thread has spent on a processor, in milliseconds (the first field of its
// schedstat, in nanoseconds).
double processorMsOf(const std::filesystem::path &task)
{
    std::ifstream schedstat(task / "schedstat");
    double ns = 0;
    return schedstat >> ns ? ns / 1e6 : 0;
}

// The time that all the program's threads have spent on a processor, and its main thread
// alone (the one that builds and shows the window), in milliseconds.
std::pair<double, double> processorMsOf(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double all = 0;
    for (const auto &task : std::filesystem::directory_iterator(tasks, error))
        all += processorMsOf(task.path());
    return {all, processorMsOf(tasks / std::to_string(pid))};
}

void end(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE TIMEOUT_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 3;
    }
    const std::string title = argv[1];
    const auto timeout = std::chrono::milliseconds(std::atol(argv[2]));

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "windowprobe: no X server on $DISPLAY\n");
        return 3;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootEvents);
    const xcb_atom_t netWmName = atom(c, "_NET_WM_NAME");
    xcb_flush(c);

    const Clock::time_point started = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return 3;
    if (child == 0) {
        // The program talks to its own connection; ours is not inherited.
        close(xcb_get_file_descriptor(c));
        if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(3);
        execv(argv[3], argv + 3);
        _exit(3);
    }

    // Windows mapped so far, whose title may still change to the one waited for.
    std::unordered_set<xcb_window_t> mapped;
    const auto titled = [&](xcb_window_t window) {
        const std::optional<std::string> name = textProperty(c, window, netWmName);
        return (name ? *name : textProperty(c, window, XCB_ATOM_WM_NAME).value_or(std::string())) == title;
    };
    const int fd = xcb_get_file_descriptor(c);
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            std::optional<xcb_window_t> candidate;
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                // Title changes of the new window come to us too.
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, reinterpret_cast<xcb_create_notify_event_t *>(event)->window,
                                             XCB_CW_EVENT_MASK, &events);
                xcb_flush(c);
                break;
            }
            case XCB_MAP_NOTIFY:
                candidate = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                mapped.insert(*candidate);
                break;
            case XCB_UNMAP_NOTIFY:
                mapped.erase(reinterpret_cast<xcb_unmap_notify_event_t *>(event)->window);
                break;
            case XCB_PROPERTY_NOTIFY: {
                const auto *change = reinterpret_cast<xcb_property_notify_event_t *>(event);
                if ((change->atom == netWmName || change->atom == XCB_ATOM_WM_NAME) && mapped.contains(change->window))
                    candidate = change->window;
                break;
            }
            default:
                break;
            }
            std::free(event);
            if (candidate && titled(*candidate)) {
                const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
                const auto [rss, peak] = memoryOf(child);
                const auto [processor, mainThread] = processorMsOf(child);
                std::printf("%.1f %ld %ld %.1f %.1f\n", ms, rss, peak, processor, mainThread);
                end(child);
                xcb_disconnect(c);
                return 0;
            }
        }
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "windowprobe: the X server closed the connection\n");
            end(child);
            return 3;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "windowprobe: %s ended before showing a window titled \"%s\"\n", argv[3],
                         title.c_str());
            return 2;
        }
        const auto left = timeout - (Clock::now() - started);
        if (left <= Clock::duration::zero()) {
            std::fprintf(stderr, "windowprobe: no window titled \"%s\" within %s ms\n", title.c_str(), argv[2]);
            end(child);
            return 1;
        }
        // Woken by the server's next event, or at least every 50 ms to see whether the
        // program still runs.
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, int(std::min<long>(50, std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1)));
    }
}
