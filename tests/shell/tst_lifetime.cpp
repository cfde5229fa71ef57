// Start-up and the ends of the program: the decimal separator, the start-up
// failure box, the display check, closing and minimising the main window, and
// the ends that take the whole process (run in a small probe program).
#include "shell/Shell.h"
#include "core/Score.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/WindowTest.h"

#include <QDialog>
#include <QEventLoop>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <optional>

namespace {

// Runs the application's event loop, as the program does, until something
// ends it or `ms` pass; the code it ended with, or nothing for the timeout.
std::optional<int> runLoop(int ms)
{
    // The flag, not the code, marks the timeout, so a program that itself ended with -1 is still
    // told apart from one that did not end.
    bool timedOut = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(-1);
    });
    // Started before exec(), yet it cannot fire too early: timers are served only once the loop
    // runs.
    timeout.start(ms);
    const int code = QCoreApplication::exec();
    return timedOut ? std::nullopt : std::optional<int>(code);
}

// Holds the display variables at chosen values for the length of a scope. The constructor saves
// and clears all of them before setting the given ones, and the destructor brings the old state
// back, so a check has to be called while the object lives.
class Env {
public:
    explicit Env(std::initializer_list<std::pair<const char *, const char *>> values)
    {
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        for (auto [name, value] : values)
            qputenv(name, value);
    }
    ~Env()
    {
        // A variable that was empty and one that was missing have the same saved value; `set`
        // tells which of them to bring back.
        for (const auto &s : m_saved)
            s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

private:
    struct Saved {
        // Only the pointer is kept, which is enough because the names are string literals.
        const char *name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
};

}  // namespace

// Cases that can be watched from inside use real windows and the application's own loop through
// runLoop. Those that end the process, or need another environment from its very start, run the
// probe program and read its output.
class ShellLifecycle : public WindowTest {
    Q_OBJECT
protected:
    // The cases register windows that live on their own stack, and such a window must not stay
    // registered once its slot has returned.
    void closeWindows() override { setMainWindow(nullptr); }

private slots:
    void initTestCase() override
    {
        // The override replaces the base class's set-up, so that has to be called by hand, and it
        // comes before the shell's services.
        WindowTest::initTestCase();
        installShellServices();
    }

    void decimalSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("separator");
        QTest::newRow("Russian") << "ru_RU" << ',';
        QTest::newRow("German") << "de_DE" << ',';
        QTest::newRow("American English") << "en_US" << '.';
        QTest::newRow("C") << "C" << '.';
        // The Persian separator is U+066B, which does not fit in one char; the answer is then a
        // full stop and not the first byte of its encoding.
        QTest::newRow("Persian: one character, not one byte") << "fa_IR" << '.';
    }
    void decimalSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(char, separator);
        QCOMPARE(decimalSeparatorFor(QLocale(locale)), separator);
    }

    void separatorFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("separator");
        QTest::newRow("ru_RU.UTF-8") << "ru_RU.UTF-8"
                                     << ",\n";
        QTest::newRow("C.UTF-8") << "C.UTF-8"
                                 << ".\n";
    }
    void separatorFromTheEnvironment()
    {
        QFETCH(QString, lang);
        QFETCH(QString, separator);
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_NUMERIC both take precedence over LANG, so either one left in the
        // environment would decide in place of the row's value.
        env.remove("LC_ALL");
        env.remove("LC_NUMERIC");
        env.insert("LANG", lang);
        probe.setProcessEnvironment(env);
        probe.start(SHELL_PROBE, {"separator"});
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitCode(), 0);
        // The whole output is compared, line feed included, so the probe must print nothing else.
        QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput()), separator);
    }

    void separatorFollowsLocaleChange()
    {
        const QLocale before;
        QLocale::setDefault(QLocale("ru_RU"));
        QEvent change(QEvent::LocaleChange);
        // Changing the default locale sends no event by itself. sendEvent delivers this one before
        // it returns, so the separator can be read on the next line.
        QCoreApplication::sendEvent(qApp, &change);
        const char afterRussian = DecimalSeparator();
        QLocale::setDefault(QLocale("en_US"));
        QCoreApplication::sendEvent(qApp, &change);
        const char afterEnglish = DecimalSeparator();
        // The old locale is put back before the comparisons, since a failing one returns at once
        // and would leave later cases with the changed locale.
        QLocale::setDefault(before);
        readDecimalSeparator();
        QCOMPARE(afterRussian, ',');
        QCOMPARE(afterEnglish, '.');
    }

    void startupFailureBox()
    {
        MessageBoxSeen seen;
        // The callback runs while reportStartupFailure is still busy with its box, so it must
        // exist before that call; it copies what the box shows and then presses Return.
        ModalAnswer answer([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            seen = lookAt(*box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        const int code = reportStartupFailure(
            std::make_exception_ptr(EConvertError("'abc' is not a valid floating point value")),
            "creating the main window");
        QCOMPARE(code, 1);
        // Tells a box that never came from one with the wrong contents.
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
        // The thrown value need not be an exception class: a plain int is reported under its type
        // name.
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
        QTest::newRow("xcb asked for, no display")
            << QByteArray() << QByteArray() << QByteArray("xcb") << false;
        // The same empty displays as in the row above, but this platform draws without one, so the
        // name alone turns the answer.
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
            // The inner braces end the changed environment before the comparison, which may leave
            // the slot early.
            Env env({{"DISPLAY", display.constData()},
                     {"WAYLAND_DISPLAY", wayland.constData()},
                     {"QT_QPA_PLATFORM", platform.constData()}});
            result = checkDisplay();
        }
        QCOMPARE(result, canStart);
    }

    void closingTheMainWindowEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("CloseMainWindow") << "CloseMainWindow";
        QTest::newRow("close box") << "close box";
    }
    void closingTheMainWindowEnds()
    {
        QFETCH(QString, how);
        QWidget main;
        // Declared after its parent, so it is destroyed first and the parent does not delete it a
        // second time.
        QDialog about(&main);
        main.show();
        about.show();
        setMainWindow(&main);
        // Queued, so that the closing happens inside the loop runLoop starts; an exit asked for
        // before exec() would be lost.
        QTimer::singleShot(0, &main, [&] {
            if (how == "CloseMainWindow")
                CloseMainWindow();
            else
                main.windowHandle()->close();
        });
        // The about window is still open at this point, so the end must come from the main window
        // alone. The 5 seconds are only an upper bound.
        QCOMPARE(runLoop(5000), std::optional<int>(0));
        QVERIFY(!main.isVisible());
    }

    void closingTheAboutWindowDoesNotEnd()
    {
        QWidget main;
        QDialog about(&main);
        main.show();
        about.show();
        setMainWindow(&main);
        QTimer::singleShot(0, &about, [&] { about.windowHandle()->close(); });
        // Here the timeout is the success, and a passing run waits it out in full, hence the short
        // time.
        QCOMPARE(runLoop(300), std::nullopt);
        QVERIFY(!about.isVisible());
        QVERIFY(main.isVisible());
    }

    void minimisingTakesTheOtherWindowsAlong()
    {
        QWidget main;
        QDialog about(&main);
        QDialog hiddenOne(&main);
        main.show();
        about.show();
        setMainWindow(&main);
        // No event loop runs between these calls and the checks, so the other windows must be
        // hidden and shown again within the call itself.
        main.showMinimized();
        QVERIFY(!about.isVisible());
        main.showNormal();
        QVERIFY(about.isVisible());
        QVERIFY2(!hiddenOne.isVisible(), "a window that was hidden stays hidden");
    }

    void processEnds_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("mustShow");
        QTest::addColumn<QString>("mustNotShow");
        // An immediate end never gets back to the event loop's end.
        QTest::newRow("ExitNow drops later events") << "exit-now" << QString() << QString("later event");
        QTest::newRow("SIGTERM ends at once") << "sigterm" << QString() << QString("loop ended");
        QTest::newRow("SIGHUP ends at once") << "sighup" << QString() << QString("loop ended");
        // The reverse of an immediate end: the event already queued is still handled, and then the
        // loop ends with 0, in that order.
        QTest::newRow("closing with the about window open")
            << "close" << QString("later event\nloop ended with 0\n") << QString("never");
    }
    void processEnds()
    {
        QFETCH(QString, mode);
        QFETCH(QString, mustShow);
        QFETCH(QString, mustNotShow);
        QProcess probe;
        probe.start(SHELL_PROBE, {mode});
        QVERIFY(probe.waitForFinished(20000));
        const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
        // A death by signal would be CrashExit; the program has to catch the signal and leave by
        // itself.
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
        QVERIFY2(out.contains(mustShow), qPrintable(out));
        QVERIFY2(!out.contains(mustNotShow), qPrintable(out));
        QVERIFY2(!err.contains("Sanitizer"), qPrintable(err));
    }
};

QTEST_MAIN(ShellLifecycle)
#include "tst_lifetime.moc"
