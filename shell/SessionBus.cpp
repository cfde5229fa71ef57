#include "shell/SessionBus.h"

#include <QDBusConnection>
#include <QThreadPool>
#include <QtGlobal>

void connectSessionBusInBackground()
{
    // Only a session that names its bus: without an address libdbus would
    // autolaunch a bus daemon from the worker, for a program that needs none.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // The process shares one session connection: whichever thread asks
    // first makes it, and a later request waits for it at most. The
    // application waits for the pool's threads when it ends.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}
