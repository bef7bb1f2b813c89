/*
 * Counts holders and asks the platform to stay awake only while the count is above zero. The step
 * from 0 to 1 calls inhibit() and the step back to 0 calls uninhibit(); steps between only change
 * the count and announce it. A granted request is kept as m_cookie, which changes through
 * setCookie() alone. Where neither platform branch is built, the counting still works but nothing
 * is requested.
 */
#include "platform/keep_awake.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(VELMORA_HAVE_DBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace velmora {

namespace {

#if defined(VELMORA_HAVE_DBUS)
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
#endif

}  // namespace

KeepAwake& KeepAwake::instance()
{
    // Allocated once and never deleted, so no destructor runs during process exit.
    static KeepAwake* keepAwake = new KeepAwake;
    return *keepAwake;
}

void KeepAwake::acquire()
{
    if (++m_held == 1)
        inhibit();
    Q_EMIT heldChanged();
}

void KeepAwake::release()
{
    if (m_held == 0)
        return;
    if (--m_held == 0)
        uninhibit();
    Q_EMIT heldChanged();
}

void KeepAwake::setCookie(std::optional<uint> cookie)
{
    if (cookie == m_cookie)
        return;
    m_cookie = cookie;
    Q_EMIT inhibitedChanged();
}

#if defined(Q_OS_WIN)

void KeepAwake::inhibit()
{
    // Zero means the call failed. Windows hands out no cookie, so 1 merely marks the request as
    // granted.
    if (SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) != 0)
        setCookie(1);
}

void KeepAwake::uninhibit()
{
    SetThreadExecutionState(ES_CONTINUOUS);
    setCookie(std::nullopt);
}

#elif defined(VELMORA_HAVE_DBUS)

// Calls are asynchronous: the UI thread never waits for the bus. A release that comes while the inhibit
// request is still on its way gives the cookie back as soon as it arrives.
void KeepAwake::inhibit()
{
    // Acquire, release, acquire before the reply sends one request: the second acquire stops here,
    // and the reply finds m_held at 1 and keeps the cookie.
    if (m_pending || m_cookie)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Inhibit"));
    call << QStringLiteral("Velmora") << QStringLiteral("Playing video");
    m_pending = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        m_pending = false;
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            return;  // no screensaver service: nothing to keep away
        // Stored first because uninhibit() sends back m_cookie and returns early without one.
        setCookie(reply.value());
        if (m_held == 0)
            uninhibit();
    });
}

void KeepAwake::uninhibit()
{
    if (!m_cookie)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("UnInhibit"));
    call << *m_cookie;
    QDBusConnection::sessionBus().asyncCall(call);
    setCookie(std::nullopt);
}

#else

void KeepAwake::inhibit() {}
void KeepAwake::uninhibit() {}

#endif

}  // namespace velmora
