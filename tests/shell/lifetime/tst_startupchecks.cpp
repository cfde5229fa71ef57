// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Start-up's checks and its failure box: no display means one line and
// code 1; a failure while starting shows "Application Error".
#include "core/Score.h"
#include "shell/lifetime/StartupChecks.h"
#include "tests/support/BoxSeen.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/StderrOf.h"
#include "tests/support/WindowTest.h"

#include <QMessageBox>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Start-up's checks are run inside the test's own process while the conditions they look at are
// changed for a moment. An Env object empties and refills the display variables for the length of
// a scope, the descriptor case lowers the soft limit inside the stderr capture, and the failure
// box is answered by a callback set up before the call. The environment and the limit are put back
// before the result is compared, because a failing QCOMPARE leaves the slot at once and would
// carry the change into later cases.
class Env {
public:
    explicit Env(std::initializer_list<std::pair<const char *, const char *>> values)
    {
        // All four are cleared before a value is set, so the session that runs the test cannot
        // decide the outcome. XDG_RUNTIME_DIR is cleared too, though no case gives it a value.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        for (auto [name, value] : values)
            qputenv(name, value);
    }
    ~Env()
    {
        // The flag is needed because qgetenv gives an empty array both for an unset variable and
        // for an empty one; only the variables that existed are set again.
        for (const auto &s : m_saved)
            s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

private:
    struct Saved {
        const char *name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
};

// How many file descriptors are open now.
int openDescriptors()
{
    int count = 0;
    // F_GETFD changes nothing and fails on a number that is not open, so each open descriptor adds
    // 1. Numbers from 4096 up are not looked at.
    for (int fd = 0; fd < 4096; ++fd)
        count += fcntl(fd, F_GETFD) != -1;
    return count;
}

}  // namespace

class tst_StartupChecks : public WindowTest {
    Q_OBJECT

private slots:
    // Too few file descriptors is told with its cause, before GLib aborts or
    // the accessibility bridge waits for ever; the limit is the soft one,
    // lowered for the call and raised again.
    void fileDescriptors_data()
    {
        QTest::addColumn<int>("spare");  // descriptors left under the limit, -1 for no limit set
        QTest::addColumn<bool>("canStart");
        QTest::newRow("the limit as it is") << -1 << true;
        QTest::newRow("enough") << 40 << true;
        QTest::newRow("a few too few") << 24 << false;
        QTest::newRow("none left") << 0 << false;
    }
    void fileDescriptors()
    {
        QFETCH(int, spare);
        QFETCH(bool, canStart);
        // With 10 descriptors open and 24 to spare the limit becomes 10 + 2 + 24 = 36. The system
        // compares it with descriptor numbers, not with their count, so the sum is exact while the
        // open ones are packed from 0 up.
        const int openBefore = openDescriptors();
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
        // stderrOf needs two of its own while the check runs.
        const rlim_t limit = rlim_t(openDescriptors() + 2 + spare);
        bool result = false;
        const QStringList lines = stderrOf([&] {
            if (spare >= 0) {
                rlimit lower = saved;
                // The hard limit stays as it was; an unprivileged process could not raise it again
                // afterwards.
                lower.rlim_cur = limit;
                setrlimit(RLIMIT_NOFILE, &lower);
            }
            result = checkFileDescriptors();
            // Raised inside the callback, so stderrOf finishes its capture under the usual limit.
            // For a spare of -1 this sets what is already in force.
            setrlimit(RLIMIT_NOFILE, &saved);
        });
        QCOMPARE(result, canStart);
        if (canStart) {
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        } else {
            QCOMPARE(lines.size(), 1);
            // The expected words come from strerror itself, so the check holds whatever language
            // the C library answers in.
            QVERIFY2(lines.first().contains(QString::fromLocal8Bit(std::strerror(EMFILE))),
                     qPrintable(lines.first()));
            QVERIFY2(lines.first().contains(QString("the limit is %1 open files").arg(limit)),
                     qPrintable(lines.first()));
        }
        QCOMPARE(openDescriptors(), openBefore);  // what it tried, it closed
    }

    void startupFailureBox()
    {
        BoxSeen seen;
        // Set up before the call, since the box has to be inspected and dismissed while
        // reportStartupFailure is still running.
        ModalAnswer answer([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            seen = lookAtBox(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        const int code = reportStartupFailure(
            std::make_exception_ptr(EConvertError("'abc' is not a valid floating point value")),
            "creating the main window");
        QCOMPARE(code, 1);
        // Without this a box that never appeared would show up only as odd differences in an
        // untouched `seen`.
        QVERIFY(answer.answered());
        QCOMPARE(seen.title, QString("Application Error"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.text,
                 QString("Exception EConvertError in module %1 while creating the main window.\n"
                         "'abc' is not a valid floating point value")
                     .arg(QCoreApplication::applicationFilePath()));
    }

    void startupFailureOfAnyKind()
    {
        // An int has no what() and no class of its own, yet the text must still name the type that
        // was thrown.
        const QString text = startupFailureText(std::make_exception_ptr(7), "creating the about window");
        QVERIFY2(text.startsWith("Exception int in module "), qPrintable(text));
        QVERIFY(text.contains("while creating the about window."));
    }

    void displayCheck_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("canStart");
        QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << false;
        QTest::newRow("X display") << QByteArray(":5") << QByteArray() << QByteArray() << true;
        QTest::newRow("Wayland display") << QByteArray() << QByteArray("wayland-1") << QByteArray() << true;
        // This row and the next differ only in the platform's name: xcb needs a display, offscreen
        // does not.
        QTest::newRow("xcb asked for, no display")
            << QByteArray() << QByteArray() << QByteArray("xcb") << false;
        QTest::newRow("a platform that needs none")
            << QByteArray() << QByteArray() << QByteArray("offscreen") << true;
    }
    void displayCheck()
    {
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, platform);
        QFETCH(bool, canStart);
        bool result;
        {
            // constData() of an empty column is an empty string, not null, so the "nothing" row
            // tests variables that are set but empty, not missing ones.
            Env env({{"DISPLAY", display.constData()},
                     {"WAYLAND_DISPLAY", wayland.constData()},
                     {"QT_QPA_PLATFORM", platform.constData()}});
            result = checkDisplay();
        }
        QCOMPARE(result, canStart);
    }
};

QTEST_MAIN(tst_StartupChecks)
#include "tst_startupchecks.moc"
