// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Starts a program and measures, on the X server it draws to, how long it
// takes from exec until its first top-level window is mapped and until that
// window's content has been drawn; then closes it and reads its peak RSS.
//
//   startup_probe [--settle-ms N] [--timeout-ms N] [--close-ms N] [--] program [args...]
//
// Prints one line of key=value figures (milliseconds since just before exec,
// peak RSS in KiB) and exits 0, or prints the line with error=... and exits 1.
// Two peaks: rss_kb is the whole run's, from wait4, closing included;
// open_rss_kb is the peak up to the moment the probe asks the window to close
// (VmHWM), which leaves out what the program allocates while shutting down.
//
// "Painted" is taken from the DAMAGE extension, not from the program: the
// server reports every drawing request that changes the window (Qt's
// backing-store flush, through MIT-SHM or not). A window with no background,
// as Qt creates them, is not drawn by the server itself when it is mapped.
//
// Damage is attached to each top-level window when the probe hears of its
// creation. That can lose a race: the server may run the program's whole
// create-and-map batch before the probe's request, and damage attached to a
// window already on screen reports its whole area at once, which would look
// like an instant paint. So the probe clears the damage in the same batch as
// it attaches it, and ignores what the attaching request itself reported.
// Drawing that happened before the attach is missed altogether, and then the
// run ends in a time-out error rather than with a wrong figure.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Options {
    int settleMs = 500;  // idle time after the first paint, so deferred work counts in the RSS
    int timeoutMs = 10000;  // give up waiting for the window after this long
    int closeMs = 3000;  // wait this long for a clean exit after WM_DELETE_WINDOW
    char **command = nullptr;
};

double msBetween(const timespec &from, const timespec &to)
{
    return double(to.tv_sec - from.tv_sec) * 1e3 + double(to.tv_nsec - from.tv_nsec) / 1e6;
}

timespec now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr,
                 "usage: startup_probe [--settle-ms N] [--timeout-ms N] [--close-ms N] "
                 "[--] program [args...]\n");
    std::exit(2);
}

Options parseOptions(int argc, char **argv)
{
    Options o;
    int i = 1;
    auto number = [&](const char *name) {
        if (i + 1 >= argc)
            usage();
        char *end = nullptr;
        const long v = std::strtol(argv[i + 1], &end, 10);
        if (*end != '\0' || v < 0 || v > 3600000) {
            std::fprintf(stderr, "startup_probe: bad value for %s: %s\n", name, argv[i + 1]);
            std::exit(2);
        }
        i += 2;
        return int(v);
    };
    while (i < argc) {
        const std::string_view a = argv[i];
        if (a == "--settle-ms")
            o.settleMs = number("--settle-ms");
        else if (a == "--timeout-ms")
            o.timeoutMs = number("--timeout-ms");
        else if (a == "--close-ms")
            o.closeMs = number("--close-ms");
        else if (a == "--") {
            ++i;
            break;
        } else if (a.starts_with("--"))
            usage();
        else
            break;
    }
    if (i >= argc)
        usage();
    o.command = argv + i;
    return o;
}

xcb_atom_t internAtom(xcb_connection_t *c, std::string_view name)
{
    auto cookie = xcb_intern_atom(c, 0, uint16_t(name.size()), name.data());
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

std::string windowTitle(xcb_connection_t *c, xcb_window_t w, xcb_atom_t netWmName, xcb_atom_t utf8)
{
    const std::pair<xcb_atom_t, xcb_atom_t> names[] = {{netWmName, utf8},
                                                       {XCB_ATOM_WM_NAME, XCB_ATOM_STRING}};
    for (auto [prop, type] : names) {
        auto cookie = xcb_get_property(c, 0, w, prop, type, 0, 256);
        xcb_get_property_reply_t *r = xcb_get_property_reply(c, cookie, nullptr);
        std::string title;
        if (r && r->format == 8)
            title.assign(static_cast<const char *>(xcb_get_property_value(r)),
                         size_t(xcb_get_property_value_length(r)));
        std::free(r);
        if (!title.empty())
            return title;
    }
    return {};
}

// A top-level window of the program, from its creation on.
struct Watched {
    uint16_t width = 0, height = 0;
    xcb_damage_damage_t damage = 0;
    uint32_t attachSequence = 0;  // events stamped with it come from the attach itself
    xcb_get_window_attributes_cookie_t attributes{};  // read just after the attach
};

// The area of the part of a damaged rectangle (window coordinates) that lies
// in the window.
uint64_t overlap(const xcb_rectangle_t &r, const Watched &w)
{
    const int left = std::max<int>(r.x, 0), top = std::max<int>(r.y, 0);
    const int right = std::min<int>(r.x + r.width, w.width);
    const int bottom = std::min<int>(r.y + r.height, w.height);
    return right > left && bottom > top ? uint64_t(right - left) * uint64_t(bottom - top) : 0;
}

struct Run {
    std::optional<double> mapMs, exposeMs, paintMs, fullMs;
    xcb_window_t window = XCB_WINDOW_NONE;
    Watched watched;
    bool attachedWhileMapped = false;
    uint64_t paintedArea = 0;  // pixels of the window drawn since it was mapped
    int damageEvents = 0;
    std::string title;
    std::string error;
};

// The peak resident set so far, in KiB, or -1 when it cannot be read.
long peakRssSoFar(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f)
        return -1;
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    std::fclose(f);
    return kb;
}

std::string fmt(const std::optional<double> &ms)
{
    if (!ms)
        return "none";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", *ms);
    return buf;
}

// Prints the title with anything that would break the one-line format replaced.
std::string quoted(const std::string &s)
{
    std::string out = "\"";
    for (char ch : s)
        out += (ch == '"' || ch == '\n' || ch == '\r' || ch == '\\') ? '_' : ch;
    return out + "\"";
}

}  // namespace

int main(int argc, char **argv)
{
    const Options opt = parseOptions(argc, argv);

    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_probe: cannot connect to the X display\n");
        return 1;
    }
    // The program must not inherit the probe's X connection.
    fcntl(xcb_get_file_descriptor(c), F_SETFD, FD_CLOEXEC);

    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int s = 0; s < screenNumber && it.rem; ++s)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;

    const xcb_query_extension_reply_t *damageExt = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damageExt || !damageExt->present) {
        std::fprintf(stderr, "startup_probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const uint8_t damageNotify = damageExt->first_event + XCB_DAMAGE_NOTIFY;

    const xcb_atom_t wmProtocols = internAtom(c, "WM_PROTOCOLS");
    const xcb_atom_t wmDeleteWindow = internAtom(c, "WM_DELETE_WINDOW");
    const xcb_atom_t netWmName = internAtom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8String = internAtom(c, "UTF8_STRING");

    // Listen for top-level windows before the program exists, and make sure
    // the server has taken the request before forking.
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t *e = xcb_request_check(
            c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &rootMask))) {
        std::fprintf(stderr, "startup_probe: cannot watch the root window (error %d)\n", e->error_code);
        return 1;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::perror("startup_probe: pipe2");
        return 1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startup_probe: fork");
        return 1;
    }
    if (pid == 0) {
        // The clock starts here; the pipe closes on a successful exec.
        close(pipeFds[0]);
        const timespec t = now();
        if (write(pipeFds[1], &t, sizeof t) != ssize_t(sizeof t))
            _exit(127);
        execvp(opt.command[0], opt.command);
        const int err = errno;
        [[maybe_unused]] ssize_t ignored = write(pipeFds[1], &err, sizeof err);
        _exit(127);
    }
    close(pipeFds[1]);
    timespec start{};
    size_t got = 0;
    while (got < sizeof start) {
        const ssize_t n = read(pipeFds[0], reinterpret_cast<char *>(&start) + got, sizeof start - got);
        if (n > 0)
            got += size_t(n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    int execErr = 0;
    const bool execFailed = got == sizeof start && read(pipeFds[0], &execErr, sizeof execErr) > 0;
    close(pipeFds[0]);

    Run run;
    if (got != sizeof start || execFailed)
        run.error = std::string("exec failed: ") + std::strerror(execErr);

    std::map<xcb_window_t, Watched> windows;
    bool exited = false;
    int status = 0;
    rusage usage{};
    std::optional<timespec> paintedAt, closeSentAt;
    long openRssKb = -1;
    bool killed = false;

    auto reap = [&](int flags) {
        if (exited)
            return;
        const pid_t r = wait4(pid, &status, flags, &usage);
        if (r == pid)
            exited = true;
    };

    auto handle = [&](xcb_generic_event_t *ev, const timespec &t) {
        const uint8_t type = ev->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto *e = reinterpret_cast<xcb_create_notify_event_t *>(ev);
            if (e->parent != root || e->override_redirect)
                return;
            // Delta rectangles never overlap what was reported before, so
            // their areas add up to the area of everything drawn. Windows that
            // cannot be drawn to (InputOnly) answer with errors, ignored.
            Watched w;
            w.width = e->width;
            w.height = e->height;
            w.damage = xcb_generate_id(c);
            w.attachSequence =
                xcb_damage_create(c, w.damage, e->window, XCB_DAMAGE_REPORT_LEVEL_DELTA_RECTANGLES).sequence;
            xcb_damage_subtract(c, w.damage, XCB_NONE, XCB_NONE);
            // Exposure is only for information: it is missed when the window
            // was mapped before this request arrived.
            const uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
            xcb_change_window_attributes(c, e->window, XCB_CW_EVENT_MASK, &mask);
            w.attributes = xcb_get_window_attributes(c, e->window);
            xcb_flush(c);
            windows[e->window] = w;
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            auto *e = reinterpret_cast<xcb_configure_notify_event_t *>(ev);
            if (auto f = windows.find(e->window); f != windows.end()) {
                f->second.width = e->width;
                f->second.height = e->height;
                if (e->window == run.window)
                    run.watched = f->second;
            }
        } else if (type == XCB_MAP_NOTIFY) {
            auto *e = reinterpret_cast<xcb_map_notify_event_t *>(ev);
            if (run.window != XCB_WINDOW_NONE || e->override_redirect)
                return;
            auto f = windows.find(e->window);
            if (f == windows.end())
                return;
            run.window = e->window;
            run.mapMs = msBetween(start, t);
            run.watched = f->second;
            xcb_get_window_attributes_reply_t *a =
                xcb_get_window_attributes_reply(c, f->second.attributes, nullptr);
            run.attachedWhileMapped = a && a->map_state != XCB_MAP_STATE_UNMAPPED;
            std::free(a);
            f->second.attributes.sequence = 0;
        } else if (type == XCB_EXPOSE) {
            auto *e = reinterpret_cast<xcb_expose_event_t *>(ev);
            if (e->window == run.window && e->count == 0 && !run.exposeMs)
                run.exposeMs = msBetween(start, t);
        } else if (type == damageNotify) {
            auto *e = reinterpret_cast<xcb_damage_notify_event_t *>(ev);
            if (!run.mapMs || e->damage != run.watched.damage
                || ev->full_sequence == run.watched.attachSequence)
                return;
            const uint64_t area = overlap(e->area, run.watched);
            if (area == 0)
                return;
            ++run.damageEvents;
            if (!run.paintMs) {
                run.paintMs = msBetween(start, t);
                paintedAt = t;
            }
            run.paintedArea += area;
            const uint64_t whole = uint64_t(run.watched.width) * run.watched.height;
            if (!run.fullMs && run.paintedArea >= whole)
                run.fullMs = msBetween(start, t);
        }
    };

    const int xfd = xcb_get_file_descriptor(c);
    while (!exited) {
        const timespec t = now();
        const double sinceStart = msBetween(start, t);
        if (run.error.empty() && !paintedAt && sinceStart > opt.timeoutMs)
            run.error = !run.mapMs        ? "no window within the time-out"
                : run.attachedWhileMapped ? "painted before the probe could watch it"
                                          : "no paint within the time-out";
        const bool settled = paintedAt && msBetween(*paintedAt, t) >= opt.settleMs;
        if (!closeSentAt && (settled || !run.error.empty())) {
            openRssKb = peakRssSoFar(pid);
            if (run.window != XCB_WINDOW_NONE) {
                run.title = windowTitle(c, run.window, netWmName, utf8String);
                xcb_client_message_event_t msg{};
                msg.response_type = XCB_CLIENT_MESSAGE;
                msg.format = 32;
                msg.window = run.window;
                msg.type = wmProtocols;
                msg.data.data32[0] = wmDeleteWindow;
                msg.data.data32[1] = XCB_CURRENT_TIME;
                xcb_send_event(c, 0, run.window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char *>(&msg));
                xcb_flush(c);
            } else {
                kill(pid, SIGTERM);
            }
            closeSentAt = t;
        }
        if (closeSentAt && !killed && msBetween(*closeSentAt, t) > opt.closeMs) {
            kill(pid, SIGKILL);
            killed = true;
        }

        pollfd p{xfd, POLLIN, 0};
        poll(&p, 1, 5);
        while (xcb_generic_event_t *ev = xcb_poll_for_event(c)) {
            handle(ev, now());
            std::free(ev);
        }
        if (xcb_connection_has_error(c)) {
            if (run.error.empty())
                run.error = "lost the X connection";
            kill(pid, SIGKILL);
            killed = true;
            reap(0);
        }
        reap(WNOHANG);
    }

    for (auto &[window, w] : windows)
        if (w.attributes.sequence)
            xcb_discard_reply(c, w.attributes.sequence);

    if (run.error.empty() && !paintedAt)
        run.error = run.mapMs ? "exited before painting" : "exited before showing a window";

    std::string end;
    if (killed)
        end = "killed";
    else if (WIFEXITED(status))
        end = "exit:" + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        end = "signal:" + std::to_string(WTERMSIG(status));

    std::printf("map_ms=%s expose_ms=%s paint_ms=%s full_ms=%s rss_kb=%ld open_rss_kb=%s size=%ux%u "
                "damage_events=%d attached=%s end=%s title=%s",
                fmt(run.mapMs).c_str(), fmt(run.exposeMs).c_str(), fmt(run.paintMs).c_str(),
                fmt(run.fullMs).c_str(), usage.ru_maxrss,
                openRssKb < 0 ? "none" : std::to_string(openRssKb).c_str(), unsigned(run.watched.width),
                unsigned(run.watched.height), run.damageEvents,
                run.attachedWhileMapped ? "mapped" : "unmapped", end.c_str(), quoted(run.title).c_str());
    if (!run.error.empty())
        std::printf(" error=%s", quoted(run.error).c_str());
    std::printf("\n");
    xcb_disconnect(c);
    return run.error.empty() ? 0 : 1;
}
