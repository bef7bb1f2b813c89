#pragma once

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <chrono>

namespace velmora {

// One "_googlecast._tcp" service as the network announced it: its instance name, TXT record (values of at
// most 512 bytes), address as text and port. Nothing here is checked: that is the caller's business.
struct CastAnnouncement {
    QString instance;
    QHash<QString, QString> txt;
    QString host;
    int port = 0;
};

// Browses the local network for "_googlecast._tcp" services for the given time, resolving each one found (at
// most 64). Avahi's client library on Linux (through the system's Avahi daemon), run on a worker thread; a
// missing daemon throws Error with its text. Browse errors after the start are only logged.
QCoro::Task<QList<CastAnnouncement>> browseCastServices(std::chrono::milliseconds browseFor);

}  // namespace velmora
