/*
 * Collects announced cast devices by driving Avahi's poll loop on a worker thread until the time
 * is up. The browser reports each new service to onBrowsed, which starts a resolver, and
 * onResolved turns a successful answer into a CastAnnouncement. Both callbacks run on the thread
 * that drives the loop, so the Browse they share needs no lock. The coroutine awaits the result
 * and throws if it carries an error text.
 */
#include "platform/cast_discovery.h"

#include "platform/errors.h"

#include <QDeadlineTimer>
#include <QFuture>
#include <QLoggingCategory>
#include <QtConcurrent>
#include <qcorofuture.h>

#ifdef VELMORA_HAVE_AVAHI
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/simple-watch.h>
#endif

Q_LOGGING_CATEGORY(lcCastDiscovery, "velmora.cast")

namespace velmora {

namespace {

struct Found {
    QList<CastAnnouncement> services;
    QString error;
};

#ifdef VELMORA_HAVE_AVAHI
constexpr int kMaxResolving = 64;

struct Browse {
    AvahiClient* client = nullptr;
    QList<CastAnnouncement> services;
    // Counts resolvers started, not those still running: it is never lowered, so once 64 have been
    // started, later services are skipped for the rest of the browse.
    int resolving = 0;
};

void onResolved(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event, const char* name,
                const char*, const char*, const char*, const AvahiAddress* address, uint16_t port, AvahiStringList* txt,
                AvahiLookupResultFlags, void* data)
{
    auto* browse = static_cast<Browse*>(data);
    if (event == AVAHI_RESOLVER_FOUND && address) {
        char text[AVAHI_ADDRESS_STR_MAX];
        avahi_address_snprint(text, sizeof text, address);
        QHash<QString, QString> values;
        for (AvahiStringList* entry = txt; entry; entry = avahi_string_list_get_next(entry)) {
            char* key = nullptr;
            char* value = nullptr;
            size_t size = 0;
            if (avahi_string_list_get_pair(entry, &key, &value, &size) == 0) {
                // A TXT entry without "=" has a null value and is left out, as is a value of 513
                // bytes or more. Key and value are allocated by Avahi for each pair, so both are
                // freed whether kept or not.
                if (value && size <= 512)
                    values.insert(QString::fromUtf8(key), QString::fromUtf8(value, qsizetype(size)));
                avahi_free(key);
                avahi_free(value);
            }
        }
        browse->services.append({QString::fromUtf8(name), values, QString::fromLatin1(text), port});
    }
    // The first answer ends the resolver, found or failed, so each one adds at most one
    // announcement. A device seen on two interfaces, or over both IPv4 and IPv6, can still be
    // listed more than once.
    avahi_service_resolver_free(resolver);
}

void onBrowsed(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
               const char* name, const char* type, const char* domain, AvahiLookupResultFlags, void* data)
{
    auto* browse = static_cast<Browse*>(data);
    if (event == AVAHI_BROWSER_FAILURE) {
        qCWarning(lcCastDiscovery) << "Browsing for cast devices failed:"
                                   << avahi_strerror(avahi_client_errno(browse->client));
        return;
    }
    if (event != AVAHI_BROWSER_NEW || browse->resolving >= kMaxResolving)
        return;
    ++browse->resolving;
    if (!avahi_service_resolver_new(browse->client, interface, protocol, name, type, domain, AVAHI_PROTO_UNSPEC,
                                    AvahiLookupFlags(0), onResolved, browse))
        qCWarning(lcCastDiscovery) << "A cast device could not be resolved:" << avahi_strerror(avahi_client_errno(browse->client));
}
#endif

Found browseFor(std::chrono::milliseconds time)
{
    Found found;
#ifdef VELMORA_HAVE_AVAHI
    AvahiSimplePoll* poll = avahi_simple_poll_new();
    if (!poll) {
        found.error = QStringLiteral("out of memory");
        return found;
    }
    Browse browse;
    int error = 0;
    browse.client = avahi_client_new(avahi_simple_poll_get(poll), AvahiClientFlags(0), nullptr, nullptr, &error);
    if (!browse.client) {
        found.error = QString::fromUtf8(avahi_strerror(error));
        avahi_simple_poll_free(poll);
        return found;
    }
    AvahiServiceBrowser* browser = avahi_service_browser_new(browse.client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                             "_googlecast._tcp", nullptr, AvahiLookupFlags(0), onBrowsed, &browse);
    if (!browser) {
        found.error = QString::fromUtf8(avahi_strerror(avahi_client_errno(browse.client)));
    } else {
        const QDeadlineTimer deadline(time);
        while (!deadline.hasExpired()) {
            // Each wait is capped at 200 ms, or at the time left if shorter: with 90 ms to go it
            // waits at most 90. A nonzero result ends the loop early, and the services found so
            // far are still returned.
            if (avahi_simple_poll_iterate(poll, int(std::min<qint64>(deadline.remainingTime(), 200))) != 0)
                break;
        }
        avahi_service_browser_free(browser);
    }
    // Freeing the client frees the resolvers still running.
    avahi_client_free(browse.client);
    // The poll object goes last, because the client works through its poll interface until it is
    // freed.
    avahi_simple_poll_free(poll);
    found.services = browse.services;
#else
    Q_UNUSED(time)
    found.error = QStringLiteral("device discovery is not available on this system");
#endif
    return found;
}

}  // namespace

QCoro::Task<QList<CastAnnouncement>> browseCastServices(std::chrono::milliseconds browseFor_)
{
    // The Avahi loop blocks for the whole browsing time, so it runs on the thread pool. Errors
    // travel back as text in Found and are thrown only after the await, in the coroutine itself.
    QFuture<Found> future = QtConcurrent::run([browseFor_] { return browseFor(browseFor_); });
    const Found found = co_await future;
    if (!found.error.isEmpty())
        throw Error(found.error);
    co_return found.services;
}

}  // namespace velmora
