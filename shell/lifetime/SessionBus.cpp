// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The session bus, asked by the program itself before Qt may wait for it.
//
// libdbus makes a connection in three steps: it opens the socket,
// authenticates, and calls Hello to get the connection's name. Qt's session
// connection takes them in dbus_bus_register, which has no time limit for
// the authentication and 25 s for Hello, and the accessibility bridge waits
// for that connection on the main thread. The check takes the same steps on
// a private connection of its own, each within what is left of the
// patience; the main thread waits for its verdict at most that long.
#include "shell/lifetime/SessionBus.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

#include <dbus/dbus.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Shared by the worker and the main thread; whichever decides first wins,
// so a late answer after the main thread gave up changes nothing. Qt's
// wait condition, not the standard one: libstdc++ waits for a steady
// deadline through pthread_cond_clockwait, which a faked clock (libfaketime,
// as distributions' reproducibility builds use) does not translate, so the
// wait would last for years of the real clock.
struct Check {
    QMutex mutex;
    QWaitCondition decided;
    std::optional<BusAnswer> answer;  // none while the worker asks
    std::string why;
    Clock::time_point deadline;
    std::chrono::milliseconds patience{};
};

std::shared_ptr<Check> g_check;
bool g_answered = false;

// D-Bus addresses escape every byte outside this set as %XX.
std::string escapedAddressValue(const std::string &value)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : value) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
            || std::string_view("-_/.\\*").find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

// The session's bus as libdbus would find it, short of autolaunching one:
// the address the session names, else the user's bus socket; empty if none.
std::string sessionBusAddress()
{
    const char *named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (named && *named)
        return named;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    const std::string path = std::string(runtime) + "/bus";
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid())
        return {};
    return "unix:path=" + escapedAddressValue(path);
}

int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

std::string seconds(std::chrono::milliseconds patience)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(patience.count()) / 1000.0);
    return text;
}

}  // namespace

BusAnswer askSessionBus(const std::string &address, Clock::time_point deadline, std::string *why)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection *connection = dbus_connection_open_private(address.c_str(), &error);
    if (!connection) {
        *why = error.message ? error.message : "cannot connect";
        dbus_error_free(&error);
        return BusAnswer::Failed;
    }
    // Reading and writing drives the authentication; nothing else would.
    while (!dbus_connection_get_is_authenticated(connection) && dbus_connection_get_is_connected(connection)
           && millisecondsLeft(deadline) > 0)
        dbus_connection_read_write(connection, millisecondsLeft(deadline));

    BusAnswer answer = BusAnswer::Silent;
    if (!dbus_connection_get_is_connected(connection)) {
        answer = BusAnswer::Failed;
        *why = "the bus closed the connection";
    } else if (dbus_connection_get_is_authenticated(connection)) {
        DBusMessage *hello =
            dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
        DBusMessage *reply = hello ? dbus_connection_send_with_reply_and_block(
                                 connection, hello, std::max(1, millisecondsLeft(deadline)), &error)
                                   : nullptr;
        if (reply) {
            answer = BusAnswer::Answered;
            dbus_message_unref(reply);
        } else if (!dbus_error_is_set(&error) || std::string_view(error.name) != DBUS_ERROR_NO_REPLY) {
            answer = BusAnswer::Failed;
            *why = dbus_error_is_set(&error) ? error.message : "out of memory";
        }
        dbus_error_free(&error);
        if (hello)
            dbus_message_unref(hello);
    }
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return answer;
}

void checkSessionBusInBackground(std::chrono::milliseconds patience)
{
    g_answered = false;
    const std::string address = sessionBusAddress();
    if (address.empty()) {
        // libdbus would autolaunch a bus daemon for the accessibility bridge.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        g_check.reset();
        return;
    }
    // Qt connects to exactly the bus that was asked.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    auto check = std::make_shared<Check>();
    check->patience = patience;
    check->deadline = Clock::now() + patience;
    g_check = check;
    // Detached: a bus that never answers may keep the worker for good, and
    // the process must not wait for it when it ends.
    std::thread([check, address] {
        std::string why;
        const BusAnswer answer = askSessionBus(address, check->deadline, &why);
        const QMutexLocker lock(&check->mutex);
        if (!check->answer) {
            check->answer = answer;
            check->why = why;
        }
        check->decided.wakeAll();
    }).detach();
}

bool awaitSessionBus()
{
    const std::shared_ptr<Check> check = std::exchange(g_check, nullptr);
    if (!check)
        return g_answered = false;
    const QMutexLocker lock(&check->mutex);
    const QDeadlineTimer until(check->deadline);
    while (!check->answer && check->decided.wait(&check->mutex, until)) {}
    if (!check->answer)
        check->answer = BusAnswer::Silent;
    if (check->answer == BusAnswer::Silent)
        check->why = "no answer within " + seconds(check->patience);
    g_answered = check->answer == BusAnswer::Answered;
    if (!g_answered) {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        std::fprintf(stderr,
                     "vantrel: going on without the session bus (%s), so no screen reader can reach the "
                     "program\n",
                     check->why.c_str());
    }
    return g_answered;
}

void connectSessionBusInBackground()
{
    if (!g_answered)
        return;
    // The process shares one session connection: whichever thread asks
    // first makes it, and a later request waits for it at most. The
    // application waits for the pool's threads when it ends.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}
