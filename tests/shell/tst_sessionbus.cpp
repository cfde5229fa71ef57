// The session bus connected on a worker: the call comes back at once, even
// from a bus that never answers, and the worker is the one that connects.
#include "shell/SessionBus.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

class tst_SessionBus : public QObject {
    Q_OBJECT
private slots:
    void returnsBeforeTheBusAnswers();
};

void tst_SessionBus::returnsBeforeTheBusAnswers()
{
    // A "bus" that takes the connection and never says a word: a client
    // that waited for it would wait for D-Bus's 25-second time-out.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QLocalServer bus;
    QVERIFY(bus.listen(dir.filePath("bus")));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.filePath("bus").toLocal8Bit());

    QElapsedTimer call;
    call.start();
    connectSessionBusInBackground();
    QVERIFY2(call.elapsed() < 5000, "the call waited for the bus");

    // The worker connects and starts to authenticate meanwhile.
    QTRY_VERIFY(bus.hasPendingConnections());
    QLocalSocket *client = bus.nextPendingConnection();
    QByteArray heard;
    QTRY_VERIFY((heard += client->readAll()).contains("AUTH EXTERNAL"));
    // The bus goes away, and the worker gives up at once.
    client->abort();
}

QTEST_MAIN(tst_SessionBus)
#include "tst_sessionbus.moc"
