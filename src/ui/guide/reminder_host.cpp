/*
 * Turns application state into a banner and into navigation. Each change signal from the attached
 * state runs rebuild, which renews the auto-dismiss timer, announces the banner properties, then
 * serves a pending channel or resume request through the item router. The banner's text is read
 * from the state on demand, so nothing here caches it.
 */
#include "ui/guide/reminder_host.h"

#include "platform/clock.h"
#include "services/guide/reminders.h"
#include "state/app_state.h"
#include "ui/routing/item_router.h"

#include <algorithm>

namespace velmora {

namespace {

std::optional<MediaItem> liveByKey(const QList<MediaItem>& channels, const QString& key)
{
    const auto it = std::find_if(channels.cbegin(), channels.cend(), [&](const MediaItem& m) { return m.key() == key; });
    if (it == channels.cend())
        return std::nullopt;
    return *it;
}

}  // namespace

bool openReminderChannel(const AppState& app, const QString& key)
{
    ItemRouter* router = ItemRouter::instance();
    if (!router->routed())
        return false;
    const CatalogPtr shown = app.shown();
    std::optional<MediaItem> channel = liveByKey(shown->live, key);
    if (!channel && app.catalog())
        channel = liveByKey(app.catalog()->live, key);
    if (!channel || channel->kind() != MediaKind::live)
        return false;
    router->openItem(*channel, shown->live);
    return true;
}

ReminderHostModel::ReminderHostModel(QObject* parent) : QObject(parent) {}

// Defined here because the header only forward-declares Timer, and the unique_ptr needs the
// complete type to delete it.
ReminderHostModel::~ReminderHostModel() = default;

void ReminderHostModel::setApp(AppState* app)
{
    if (m_app == app)
        return;
    // Without this, the previous state object would go on triggering rebuilds after the switch.
    disconnect(m_watch);
    m_app = app;
    if (m_app)
        m_watch = connect(m_app, &AppState::changed, this, &ReminderHostModel::rebuild);
    Q_EMIT appChanged();
    // The new state may already hold a banner or a request, which would otherwise wait for its
    // next change.
    rebuild();
}

bool ReminderHostModel::up() const { return m_app && m_app->banner().has_value(); }

QString ReminderHostModel::title() const { return up() ? m_app->banner()->title : QString(); }

QString ReminderHostModel::detail() const
{
    if (!up())
        return {};
    return reminders::startsIn(*m_app->banner()) + QStringLiteral("  ·  ") + m_app->banner()->name;
}

void ReminderHostModel::rebuild()
{
    // A new wait per build; the old timer may be the one whose timeout is being delivered.
    if (m_dismissTimer) {
        // deleteLater only takes effect back in the event loop; a timer still running until then
        // could dismiss the newer banner.
        m_dismissTimer->stop();
        m_dismissTimer.release()->deleteLater();
    }
    if (up()) {
        m_dismissTimer = TimerSource::current().create();
        m_dismissTimer->setSingleShot(true);
        connect(m_dismissTimer.get(), &Timer::timeout, this, [this] {
            if (m_app)
                m_app->dismissBanner();
        });
        // The full 60,000 ms starts over with each rebuild: a change 50 s into the wait puts the
        // dismissal 110 s after the first start.
        m_dismissTimer->start(kAutoDismissMs);
    }
    Q_EMIT changed();

    if (!m_app)
        return;
    // Requests are served once: each is cleared before it is acted on, so the notification it causes
    // cannot serve it again.
    if (const std::optional<QString> key = m_app->pendingOpenChannel()) {
        m_app->clearPendingOpenChannel();
        openReminderChannel(*m_app, *key);
    }
    if (const std::optional<QString> key = m_app->pendingResume()) {
        m_app->clearPendingResume();
        // The local list keeps the iterator valid while the router acts on the item. A key no
        // longer among the recents opens nothing, and its request is already used up.
        const QList<MediaItem> recents = m_app->recents();
        const auto it = std::find_if(recents.cbegin(), recents.cend(), [&](const MediaItem& m) { return m.key() == *key; });
        if (it != recents.cend()) {
            if (it->kind() == MediaKind::movie)
                ItemRouter::instance()->playMedia(*it, m_app->resumeFor(*it));
            else
                ItemRouter::instance()->openItem(*it);
        }
    }
}

void ReminderHostModel::watch()
{
    if (!up())
        return;
    // Copied first, since the banner may be gone once it is dismissed.
    const QString key = m_app->banner()->ch;
    m_app->dismissBanner();
    openReminderChannel(*m_app, key);
}

void ReminderHostModel::dismiss()
{
    if (m_app)
        m_app->dismissBanner();
}

}  // namespace velmora
