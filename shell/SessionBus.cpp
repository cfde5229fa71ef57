#include "shell/SessionBus.h"

#include <QDBusConnection>
#include <QThreadPool>

void connectSessionBusInBackground()
{
    // The process shares one session connection: whichever thread asks
    // first makes it, and a later request waits for it at most. The
    // application waits for the pool's threads when it ends.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}
