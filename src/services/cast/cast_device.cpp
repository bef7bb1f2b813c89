/*
 * Turns raw service announcements into a short list of devices that a stream may be sent to.
 * Discovery awaits the browse, passes each announcement through the acceptance check, which cleans
 * the names and tests address and port, and then drops repeats by id. The functions share no
 * state, so the checks give the same answer wherever they are called.
 */
#include "services/cast/cast_device.h"

#include "platform/cast_discovery.h"

#include <QHostAddress>

namespace velmora {

namespace {

constexpr int kMaxName = 128;
constexpr int kMaxDevices = 64;

QString cleanName(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            out.append(c);
    return out.trimmed().left(kMaxName);
}

}  // namespace

QString castDisplayName(const QString& instance, const QHash<QString, QString>& txt)
{
    QStringList parts;
    for (const char* key : {"md", "fn"}) {
        const QString value = cleanName(txt.value(QLatin1String(key)));
        if (!value.isEmpty())
            parts << value;
    }
    return parts.isEmpty() ? cleanName(instance) : parts.join(QStringLiteral(" - ")).left(kMaxName);
}

bool isLocalCastAddress(const QString& host)
{
    QHostAddress address;
    if (!address.setAddress(host))
        return false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 ip = address.toIPv4Address();
        return (ip >> 24) == 10 || (ip >> 20) == (172u << 4 | 1) || (ip >> 16) == (192u << 8 | 168)
               || (ip >> 16) == (169u << 8 | 254);
    }
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        bool ok = false;
        const quint32 mapped = address.toIPv4Address(&ok);
        if (ok)
            return isLocalCastAddress(QHostAddress(mapped).toString());
        const Q_IPV6ADDR a = address.toIPv6Address();
        // fc00::/7 is unique-local and fe80::/10 is link-local; the masks clear the bits outside
        // those prefixes.
        return (a[0] & 0xFE) == 0xFC || (a[0] == 0xFE && (a[1] & 0xC0) == 0x80);
    }
    return false;
}

std::optional<CastDevice> acceptCastDevice(const QString& instance, const QHash<QString, QString>& txt,
                                           const QString& host, int port)
{
    const QString id = cleanName(instance);
    // The id is what duplicates are compared by, so an announcement whose name is empty after
    // cleaning is refused.
    if (id.isEmpty() || port <= 0 || port > 65535 || !isLocalCastAddress(host))
        return std::nullopt;
    return CastDevice{id, castDisplayName(instance, txt), QHostAddress(host).toString(), quint16(port)};
}

QList<CastDevice> uniqueCastDevices(const QList<CastDevice>& devices)
{
    QList<CastDevice> out;
    for (const CastDevice& d : devices) {
        if (out.size() >= kMaxDevices)
            break;
        if (std::none_of(out.cbegin(), out.cend(), [&](const CastDevice& o) { return o.id == d.id; }))
            out.append(d);
    }
    return out;
}

QCoro::Task<QList<CastDevice>> discoverCastDevices(std::chrono::milliseconds browseFor)
{
    auto browsing = browseCastServices(browseFor);
    const QList<CastAnnouncement> services = co_await browsing;
    QList<CastDevice> devices;
    for (const CastAnnouncement& s : services)
        if (const std::optional<CastDevice> device = acceptCastDevice(s.instance, s.txt, s.host, s.port))
            devices.append(*device);
    co_return uniqueCastDevices(devices);
}

}  // namespace velmora
