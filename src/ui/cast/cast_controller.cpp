/*
 * Finds cast devices and plays a stream on one of them, over at most one current link held in
 * m_link. play() launches a link or reuses the one to the same device, then sends the load
 * message; onMessage() takes the session id and the paused state from the device's reports, and
 * togglePause() depends on that id. Each way of ending goes through drop(), which clears the link
 * and what belongs to it. The coroutines may outlive the controller or find the link changed, so
 * they test for that after each wait.
 */
#include "ui/cast/cast_controller.h"

#include "platform/errors.h"
#include "services/cast/cast_messages.h"

#include <QVariantMap>

namespace velmora {

// The default parts: real network discovery and real links. The other constructor takes both from
// outside.
CastController::CastController()
    : CastController([]() { return discoverCastDevices(); },
                     [](const CastDevice& device) { return std::make_unique<RealCastLink>(device); })
{
}

CastController::CastController(CastDiscover discover, LinkFactory linkFactory, QObject* parent)
    : QObject(parent), m_discover(std::move(discover)), m_linkFactory(std::move(linkFactory))
{
}

// Uses drop() and not stop(), so a playing stream is ended without a signal from an object being
// destroyed.
CastController::~CastController() { drop(true); }

CastController* CastController::instance()
{
    // Created on the first call and kept until the process ends.
    static CastController* controller = new CastController;
    return controller;
}

QVariantList CastController::deviceRows() const
{
    QVariantList rows;
    for (const CastDevice& d : m_devices)
        rows.append(QVariantMap{{QStringLiteral("name"), d.name}, {QStringLiteral("host"), d.host}});
    return rows;
}

// A second call during a search returns at once. On failure the devices found earlier stay listed
// and the error is set.
QCoro::Task<> CastController::scan()
{
    if (m_scanning)
        co_return;
    m_scanning = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<CastController> self = this;
    try {
        QCoro::Task<QList<CastDevice>> search = m_discover();
        QList<CastDevice> found = co_await search;
        // After the wait the controller may be gone, and then no member may be touched, in the
        // error path too.
        if (!self)
            co_return;
        m_devices = uniqueCastDevices(found);
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        m_error = QStringLiteral("Could not search the network: ") + errorText(e);
    }
    m_scanning = false;
    Q_EMIT changed();
}

// The arguments are taken by value because the coroutine still reads them after waiting for the
// launch.
QCoro::Task<bool> CastController::play(CastDevice device, bool live, std::optional<QString> poster, QString title,
                                       QString streamUrl)
{
    m_error.clear();
    m_busy = true;
    Q_EMIT changed();
    QPointer<CastController> self = this;
    try {
        // A link to the same device is reused, so a second title there sends just a new load
        // message without another launch.
        if (!m_link || !m_device || m_device->id != device.id) {
            // Ends the old link without a signal; this method emits its own.
            stop(false);
            m_link = m_linkFactory(device);
            m_device = device;
            // Kept to compare after the wait: a stop() or another play() during the launch leaves
            // m_link empty or holding a different link.
            CastLink* link = m_link.get();
            QCoro::Task<> launching = link->launch();
            co_await launching;
            if (!self)
                co_return false;
            if (m_link.get() != link)
                throw Error(QStringLiteral("The cast link was replaced."));
            // Kept so that drop() can disconnect both before it closes the link.
            m_subscription = {
                connect(link, &CastLink::message, this, &CastController::onMessage),
                // A late end of an older link never resets a newer one.
                connect(link, &CastLink::ended, this,
                        [this, link] {
                            if (m_link.get() == link)
                                reset();
                        }),
            };
        }
        m_title = title;
        m_paused = false;
        // The old session does not apply to the new stream. Until the device reports the next id,
        // togglePause() does nothing.
        m_mediaSessionId.reset();
        ++m_requestId;
        m_link->send(QLatin1String(kCastMediaNs), castLoadMessage(live, poster, m_requestId, title, streamUrl));
        m_busy = false;
        Q_EMIT changed();
        co_return true;
    } catch (const std::exception&) {
        if (!self)
            co_return false;
        // The message is set before stop(), which leaves m_error alone. Dropping the link makes
        // the next attempt launch a fresh one.
        m_error = QStringLiteral("Could not cast to ") + device.name + QStringLiteral(". Is it on the same Wi-Fi?");
        m_busy = false;
        stop(false);
        Q_EMIT changed();
        co_return false;
    }
}

void CastController::playAt(int row, bool live, const QString& poster, const QString& title, const QString& streamUrl)
{
    // The row may come from an older list of devices, so it is checked; a tap while a play is
    // under way is ignored.
    if (row < 0 || row >= m_devices.size() || m_busy)
        return;
    QPointer<CastController> self = this;
    // Values are passed as parameters and not captured: the coroutine's frame keeps its
    // parameters, while captures would vanish with this temporary lambda at its first wait.
    [](QPointer<CastController> c, CastDevice d, bool live, std::optional<QString> poster, QString title,
       QString url) -> QCoro::Task<> {
        QCoro::Task<bool> playing = c->play(std::move(d), live, std::move(poster), std::move(title), std::move(url));
        const bool ok = co_await playing;
        if (c)
            Q_EMIT c->played(ok);
    }(self, m_devices[row], live, poster.isEmpty() ? std::nullopt : std::optional<QString>(poster), title, streamUrl);
}

// m_paused is not flipped here. It follows the device's own report in onMessage(), so it keeps its
// value if the command has no effect.
void CastController::togglePause()
{
    if (!m_link || !m_mediaSessionId)
        return;
    ++m_requestId;
    m_link->send(QLatin1String(kCastMediaNs),
                 castMediaCommand(m_paused ? QStringLiteral("PLAY") : QStringLiteral("PAUSE"), *m_mediaSessionId, m_requestId));
}

void CastController::onMessage(const Json& json)
{
    if (jsonMemberText(json, "type") != QLatin1String("MEDIA_STATUS"))
        return;
    const Json& statuses = jsonMember(json, "status");
    if (!statuses.is_array() || statuses.empty())
        return;
    // The first status in the list is the one read; messages of another type or with an empty list
    // have returned above.
    const Json& status = statuses.front();
    const Json& id = jsonMember(status, "mediaSessionId");
    if (id.is_number())
        m_mediaSessionId = qint64(id.get<double>());
    const QString state = jsonMemberText(status, "playerState");
    // Any state other than PAUSED counts as not paused, and the signal goes out just on a change.
    const bool paused = state == QLatin1String("PAUSED");
    if (paused != m_paused) {
        m_paused = paused;
        Q_EMIT changed();
    }
    // IDLE alone is no error, since a stream that ends normally is idle too; the reason decides.
    if (state == QLatin1String("IDLE") && jsonMemberText(status, "idleReason") == QLatin1String("ERROR")) {
        m_error = QStringLiteral("The device could not play this stream.");
        Q_EMIT changed();
    }
}

// Takes the link down and clears the state tied to it. With closeLink false nothing is sent, for a
// link that has already ended. The listeners go first, so an end signalled by close() does not
// lead back into reset().
void CastController::drop(bool closeLink)
{
    for (const QMetaObject::Connection& c : std::as_const(m_subscription))
        disconnect(c);
    m_subscription.clear();
    // Moved out of the member first, so code reached from the calls below finds no current link.
    std::unique_ptr<CastLink> link = std::move(m_link);
    if (link && closeLink) {
        // The TV would otherwise keep playing after the connection ends.
        if (m_mediaSessionId) {
            ++m_requestId;
            link->send(QLatin1String(kCastMediaNs), castMediaCommand(QStringLiteral("STOP"), *m_mediaSessionId, m_requestId));
        }
        link->stopApplication();
        try {
            link->close();
        } catch (const std::exception&) {
        }
    }
    // Cleared after the stop command, which still needs the session id. m_error stays, so a
    // message set by the caller survives.
    m_device.reset();
    m_title.reset();
    m_mediaSessionId.reset();
    m_paused = false;
    // The link goes once its last frames are written; a link torn down now would cut them off.
    if (link)
        link.release()->retire();
}

// With notify false the caller emits the signal itself, once its own changes are complete.
void CastController::stop(bool notify)
{
    drop(true);
    if (notify)
        Q_EMIT changed();
}

// Called when the current link reports its end, so there is nobody left to send a stop to.
void CastController::reset()
{
    drop(false);
    Q_EMIT changed();
}

}  // namespace velmora
