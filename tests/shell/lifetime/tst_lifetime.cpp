// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The program's lifetime: closing the main window ends the event loop with
// 0, other windows follow its minimising, and ExitNow ends at once.
#include "shell/commands/CommandBoundary.h"
#include "shell/lifetime/Lifetime.h"
#include "shell/lifetime/ShellServices.h"
#include "ShellProbe.h"
#include "tests/support/WindowTest.h"

#include <QDialog>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace {

// Runs the application's event loop, as the program does, until something
// ends it or `ms` pass; the code it ended with, or nothing for the timeout.
std::optional<int> runLoop(int ms)
{
    bool timedOut = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(-1);
    });
    timeout.start(ms);
    const int code = QCoreApplication::exec();
    return timedOut ? std::nullopt : std::optional<int>(code);
}

}  // namespace

class tst_Lifetime : public WindowTest {
    Q_OBJECT
protected:
    void closeWindows() override { setMainWindow(nullptr); }

private slots:
    void initTestCase() override
    {
        WindowTest::initTestCase();
        installShellServices();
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
        QDialog about(&main);
        main.show();
        about.show();
        setMainWindow(&main);
        QTimer::singleShot(0, &main, [&] {
            if (how == "CloseMainWindow")
                CloseMainWindow();
            else
                main.windowHandle()->close();
        });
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
        QTest::newRow("closing with the about window open")
            << "close" << QString("later event\nloop ended with 0\n") << QString("never");
    }
    void processEnds()
    {
        QFETCH(QString, mode);
        QFETCH(QString, mustShow);
        QFETCH(QString, mustNotShow);
        expectProbeEnds(mode, mustShow, mustNotShow);
    }
};

QTEST_MAIN(tst_Lifetime)
#include "tst_lifetime.moc"
