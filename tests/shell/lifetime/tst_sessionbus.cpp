// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The session bus asked with a time limit: what each kind of bus gets as a
// verdict, that a silent one is given up by the deadline, and which bus the
// process is left with when the session names none.
#include "shell/lifetime/SessionBus.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A bus that misbehaves, served by a thread of its own: it takes every
// connection and then says nothing, or authenticates the client and never
// answers a call, or hangs up at once; or it takes no connection at all and
// its queue is full, so that connecting blocks (a stopped daemon with many
// clients).
class BadBus {
public:
    enum Kind { Mute, AuthenticatesOnly, HangsUp, QueueFull };

    BadBus(Kind kind, const QString &path) : m_kind(kind)
    {
        m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || listen(m_listener, kind == QueueFull ? 0 : 8) != 0)
            return;
        if (kind == QueueFull) {
            // Connections that are never taken, until the next one would wait.
            for (int i = 0; i < 8; ++i) {
                const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
                m_clients.push_back(fd);
                if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
                    m_full = errno == EAGAIN;
                    break;
                }
            }
            return;
        }
        m_thread = std::thread([this] { serve(); });
    }
    ~BadBus()
    {
        m_stop = true;
        shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        for (int fd : m_clients)
            close(fd);
        close(m_listener);
    }
    bool listening() const { return m_thread.joinable() || m_full; }

private:
    void serve()
    {
        while (!m_stop) {
            const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            if (m_kind == HangsUp) {
                close(client);
                continue;
            }
            m_clients.push_back(client);
            if (m_kind == AuthenticatesOnly)
                authenticate(client);
        }
    }
    // The server's side of the authentication, as far as a client needs it.
    static void authenticate(int client)
    {
        QByteArray heard;
        char buffer[512];
        while (!heard.contains("BEGIN\r\n")) {
            const ssize_t n = read(client, buffer, sizeof buffer);
            if (n <= 0)
                return;
            heard.append(buffer, n);
            while (heard.contains("\r\n") && !heard.startsWith("BEGIN")) {
                const qsizetype end = heard.indexOf("\r\n");
                const QByteArray line = heard.left(end);
                heard.remove(0, end + 2);
                const char *reply = line.contains("AUTH") ? "OK 0123456789abcdef0123456789abcdef\r\n"
                    : line.contains("NEGOTIATE_UNIX_FD")  ? "AGREE_UNIX_FD\r\n"
                                                          : "ERROR\r\n";
                [[maybe_unused]] const ssize_t w = write(client, reply, strlen(reply));
            }
        }
    }

    Kind m_kind;
    int m_listener = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    bool m_full = false;
    std::vector<int> m_clients;
};

// A real bus daemon listening at `path`, ended with the object.
class RealBus {
public:
    explicit RealBus(const QString &path)
    {
        const QByteArray escaped = QUrl::toPercentEncoding(path, "/", "~");
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start("dbus-daemon",
                       {"--session", "--nofork", "--print-address", "--address=unix:path=" + escaped});
        m_daemon.waitForStarted(10000);
        // The daemon prints its address once it listens. The socket's file
        // is there a moment earlier, from bind() before listen(), and a
        // connection in that moment is refused: on two busy cores it was.
        QElapsedTimer waited;
        waited.start();
        while (!m_address.contains('\n') && m_daemon.state() == QProcess::Running
               && waited.elapsed() < 10000) {
            m_daemon.waitForReadyRead(100);
            m_address += m_daemon.readAllStandardOutput();
        }
    }
    ~RealBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
    }
    bool running() const { return m_daemon.state() == QProcess::Running && m_address.contains('\n'); }

private:
    QProcess m_daemon;
    QByteArray m_address;
};

// Sets the two variables the bus is found by, and puts them back.
class BusEnvironment {
public:
    BusEnvironment(const QByteArray &address, const QByteArray &runtime)
        : m_address(qgetenv("DBUS_SESSION_BUS_ADDRESS")), m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        set("DBUS_SESSION_BUS_ADDRESS", address);
        set("XDG_RUNTIME_DIR", runtime);
    }
    ~BusEnvironment()
    {
        set("DBUS_SESSION_BUS_ADDRESS", m_address);
        set("XDG_RUNTIME_DIR", m_runtime);
    }

private:
    static void set(const char *name, const QByteArray &value)
    {
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    }
    QByteArray m_address, m_runtime;
};

bool haveDaemon() { return !QStandardPaths::findExecutable("dbus-daemon").isEmpty(); }

}  // namespace

Q_DECLARE_METATYPE(BusAnswer)

class tst_SessionBus : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void givenUpByTheDeadline_data();
    void givenUpByTheDeadline();
    void sessionThatNamesNoBus_data();
    void sessionThatNamesNoBus();
};

void tst_SessionBus::answers_data()
{
    QTest::addColumn<QString>("bus");
    QTest::addColumn<BusAnswer>("expected");
    QTest::addColumn<QString>("why");
    QTest::newRow("a bus daemon") << "daemon" << BusAnswer::Answered << "";
    QTest::newRow("takes the connection, says nothing") << "mute" << BusAnswer::Silent << "";
    QTest::newRow("authenticates, never answers Hello") << "auth" << BusAnswer::Silent << "";
    QTest::newRow("hangs up at once") << "hang-up" << BusAnswer::Failed << "";
    QTest::newRow("no socket at the address") << "none" << BusAnswer::Failed << "No such file or directory";
    QTest::newRow("the address disabled:") << "disabled:" << BusAnswer::Failed << "";
}

void tst_SessionBus::answers()
{
    QFETCH(QString, bus);
    QFETCH(BusAnswer, expected);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("bus");
    std::unique_ptr<BadBus> bad;
    std::unique_ptr<RealBus> real;
    if (bus == "daemon") {
        if (!haveDaemon())
            QSKIP("dbus-daemon is not installed");
        real = std::make_unique<RealBus>(path);
        QVERIFY2(real->running(), "dbus-daemon did not start");
    } else if (bus != "none" && bus != "disabled:") {
        bad = std::make_unique<BadBus>(bus == "mute"       ? BadBus::Mute
                                           : bus == "auth" ? BadBus::AuthenticatesOnly
                                                           : BadBus::HangsUp,
                                       path);
        QVERIFY(bad->listening());
    }
    const std::string address = bus == "disabled:" ? "disabled:" : "unix:path=" + path.toStdString();

    // Silent buses take the whole second. A live one answers long before,
    // but is given ten on a busy machine: a wait it ends costs nothing.
    std::string said;
    const BusAnswer answer = askSessionBus(address, Clock::now() + (bus == "daemon" ? 10s : 1s), &said);
    QVERIFY2(answer == expected, ("answered " + std::to_string(int(answer)) + ": " + said).c_str());
    QVERIFY2(QString::fromStdString(said).contains(why), said.c_str());
}

void tst_SessionBus::givenUpByTheDeadline_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("mute") << int(BadBus::Mute);
    QTest::newRow("authenticates only") << int(BadBus::AuthenticatesOnly);
    // The worker itself is stuck here; only the main thread's bound holds.
    QTest::newRow("connecting blocks") << int(BadBus::QueueFull);
}

void tst_SessionBus::givenUpByTheDeadline()
{
    // The wait ends at the patience, and the process is left with a bus
    // address that Qt gives up at once: the old one would keep the main
    // thread forever (mute) or for 25 s (authenticates only).
    QFETCH(int, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    BadBus bus(BadBus::Kind(kind), dir.filePath("bus"));
    QVERIFY(bus.listening());
    BusEnvironment env("unix:path=" + QFile::encodeName(dir.filePath("bus")), dir.path().toLocal8Bit());

    const auto started = Clock::now();
    checkSessionBusInBackground(500ms);
    QVERIFY2(Clock::now() - started < 400ms, "the check did not return at once");
    QVERIFY(!awaitSessionBus());
    const auto waited = Clock::now() - started;
    QVERIFY2(waited >= 450ms, "gave up before the patience ran out");
    // A bound that holds on a busy machine: the wait has no part of its own.
    QVERIFY2(waited < 3s, "waited past the patience");
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));
}

void tst_SessionBus::sessionThatNamesNoBus_data()
{
    QTest::addColumn<QString>("runtimeName");
    QTest::addColumn<bool>("userBus");
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("no bus socket: none autolaunched") << "run" << false << QByteArray("disabled:");
    QTest::newRow("the user's bus socket") << "run" << true << QByteArray("unix:path=@/run/bus");
    QTest::newRow("the user's bus socket, escaped")
        << "r un,%" << true << QByteArray("unix:path=@/r%20un%2c%25/bus");
}

void tst_SessionBus::sessionThatNamesNoBus()
{
    QFETCH(QString, runtimeName);
    QFETCH(bool, userBus);
    QFETCH(QByteArray, address);
    if (userBus && !haveDaemon())
        QSKIP("dbus-daemon is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString runtime = dir.filePath(runtimeName);
    QVERIFY(QDir().mkpath(runtime));
    std::unique_ptr<RealBus> bus;
    if (userBus) {
        bus = std::make_unique<RealBus>(runtime + "/bus");
        QVERIFY2(bus->running(), "dbus-daemon did not start");
    }
    BusEnvironment env({}, QFile::encodeName(runtime));

    checkSessionBusInBackground();
    QCOMPARE(awaitSessionBus(), userBus);
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address.replace("@", QFile::encodeName(dir.path())));
}

QTEST_MAIN(tst_SessionBus)
#include "tst_sessionbus.moc"
