// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// What ends the program from outside: SIGTERM and SIGHUP end a running
// program at once with 0, without getting back to the event loop's end.
#include "ShellProbe.h"
#include <QTest>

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
        expectProbeEnds(mode, mustShow, mustNotShow);
    }
};

QTEST_MAIN(tst_EndRequests)
#include "tst_endrequests.moc"
