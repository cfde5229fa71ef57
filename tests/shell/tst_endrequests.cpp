// What ends the program from outside: SIGTERM and SIGHUP end a running
// program at once with 0, without getting back to the event loop's end.
#include <QProcess>
#include <QTest>

// Each row starts the probe program in the mode it names and judges it from outside by its exit
// status, exit code and output, since a signal that ends the process could not be tested inside
// the test's own.
class tst_EndRequests : public QObject {
    Q_OBJECT

private slots:
    void signalEndsAtOnce_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("mustShow");
        QTest::addColumn<QString>("mustNotShow");
        QTest::newRow("SIGTERM ends at once") << "sigterm" << QString() << QString("loop ended");
        QTest::newRow("SIGHUP ends at once") << "sighup" << QString() << QString("loop ended");
        QTest::newRow("SIGTERM taken back from another handler")
            << "sigterm-taken-over" << QString() << QString("loop ended");
    }
    void signalEndsAtOnce()
    {
        QFETCH(QString, mode);
        QFETCH(QString, mustShow);
        QFETCH(QString, mustNotShow);
        QProcess probe;
        probe.start(SHELL_PROBE, {mode});
        QVERIFY(probe.waitForFinished(20000));
        const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
        // A process killed by the signal's default action would count as CrashExit, so this proves
        // that the program handled the signal and left by itself.
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
        QVERIFY2(out.contains(mustShow), qPrintable(out));
        QVERIFY2(!out.contains(mustNotShow), qPrintable(out));
        // A sanitizer's report fails the case even when the exit code is 0.
        QVERIFY2(!err.contains("Sanitizer"), qPrintable(err));
    }
};

QTEST_MAIN(tst_EndRequests)
#include "tst_endrequests.moc"
