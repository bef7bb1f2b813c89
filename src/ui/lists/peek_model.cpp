/*
 * Backs a sheet that shows one media item at a time. show() stores the item, clears the earlier
 * lookup result and starts a coroutine that fetches details; the getters compute their values from
 * this shared state on each read, taking looked-up details first and the item's own data second.
 * The changed signal tells the view to read again after a new item, a finished lookup or a change
 * in the app or settings state. Playing and opening go to the item router, favourite and watched
 * marks to the app state.
 */
#include "ui/lists/peek_model.h"

#include "l10n/l10n.h"
#include "services/library/vod_filter.h"
#include "services/metadata/detail_logic.h"
#include "services/playback/play_choices.h"
#include "services/routing/nav_guard.h"
#include "ui/detail/details_kit.h"
#include "ui/detail/title_page_model.h"
#include "ui/routing/item_router.h"
#include "ui/kit/media_refs.h"

namespace velmora {

void PeekModel::setApp(AppState* app)
{
    // Cut before the pointer is replaced, otherwise the previous state object would go on
    // triggering changed here.
    QObject::disconnect(m_appWatch);
    m_app = app;
    if (m_app)
        m_appWatch = connect(m_app, &AppState::changed, this, &PeekModel::changed);
    Q_EMIT changed();
}

void PeekModel::setSettings(SettingsState* settings)
{
    QObject::disconnect(m_settingsWatch);
    m_settings = settings;
    if (m_settings)
        m_settingsWatch = connect(m_settings, &SettingsState::changed, this, &PeekModel::changed);
    Q_EMIT changed();
}

void PeekModel::show(const QVariant& item)
{
    const std::optional<MediaItem> it = MediaItemRef::from(item);
    if (!it)
        return;
    m_item = *it;
    m_info.reset();
    m_infoDone = false;
    // A later show() raises the number, which marks older lookups as stale: an answer started as 1
    // finds 2 here and is dropped.
    const int generation = ++m_generation;
    Q_EMIT changed();
    if (m_app)
        lookUp(m_item, generation);
}

QCoro::Task<> PeekModel::lookUp(MediaItem item, int generation)
{
    // The model can be destroyed while the lookup is suspended, so members are reached only
    // through this guarded pointer afterwards.
    QPointer<PeekModel> self = this;
    std::optional<TmdbInfo> info = co_await loadDetails(*m_app, std::move(item));
    // A sheet reopened for another item in the meantime drops this answer.
    if (!self || self->m_generation != generation)
        co_return;
    m_info = std::move(info);
    // Set even when the lookup brought nothing, because plot() uses it to move from the loading
    // text to the one for a missing description.
    m_infoDone = true;
    Q_EMIT changed();
}

QString PeekModel::poster() const
{
    if (m_info && m_info->poster && !m_info->poster->isEmpty())
        return *m_info->poster;
    return m_item.poster().value_or(QString());
}

QStringList PeekModel::chips() const
{
    // The order is fixed: year, runtime, rating, certification, series mark. An absent fact adds
    // no entry, so the list can be empty.
    QStringList out;
    if (m_info && m_info->year && !m_info->year->isEmpty())
        out << *m_info->year;
    else if (const std::optional<int> year = yearOf(m_item))
        out << QString::number(*year);
    if (m_info && m_info->runtime && *m_info->runtime > 0)
        out << formatRuntime(*m_info->runtime);
    if (const std::optional<QString> rating = ratingChipOf(m_info, m_item))
        out << *rating;
    if (m_info && m_info->certification && !m_info->certification->isEmpty())
        out << *m_info->certification;
    if (series())
        out << QStringLiteral("Series");
    return out;
}

QString PeekModel::genres() const { return m_info ? m_info->genres.join(QStringLiteral(" · ")) : QString(); }

QString PeekModel::plot() const
{
    if (m_info && m_info->overview && !m_info->overview->isEmpty())
        return *m_info->overview;
    const QString own = m_item.plot().value_or(QString());
    if (!own.isEmpty())
        return own;
    return m_infoDone ? velmora::tr(QStringLiteral("No description from your provider.")) : velmora::tr(QStringLiteral("Loading…"));
}

// Uses the same tests as plot() and is true exactly when that returns a placeholder; change both
// together.
bool PeekModel::plotMissing() const
{
    return !(m_info && m_info->overview && !m_info->overview->isEmpty()) && m_item.plot().value_or(QString()).isEmpty();
}

double PeekModel::progress() const
{
    if (!m_app)
        return -1;
    return m_app->progressOf(m_item).value_or(-1);
}

std::optional<std::chrono::milliseconds> PeekModel::resume() const
{
    return series() || !m_app ? std::nullopt : m_app->resumeFor(m_item);
}

QString PeekModel::playLabel() const
{
    // A resume point alone does not give a resume label: with automatic resume off, play() passes
    // no position, and the label says so.
    const std::optional<std::chrono::milliseconds> at = resume();
    if (!at)
        return watched() ? velmora::tr(QStringLiteral("Watch again")) : velmora::tr(QStringLiteral("Play"));
    if (m_settings && m_settings->autoResume())
        return QStringLiteral("Resume ") + clock(*at);
    return velmora::tr(QStringLiteral("Play from start"));
}

bool PeekModel::play()
{
    // A series is refused before the navigation guard is asked.
    if (series() || !NavGuard::allow())
        return false;
    const bool autoResume = m_settings && m_settings->autoResume();
    return ItemRouter::instance()->playFullScreen(m_item, autoResume ? resume() : std::nullopt);
}

void PeekModel::openFull() { ItemRouter::instance()->openItem(m_item); }

void PeekModel::toggleFavorite()
{
    if (m_app)
        m_app->toggleFavorite(m_item);
}

void PeekModel::toggleWatched()
{
    if (m_app)
        m_app->setWatched({m_item}, !watched());
}

}  // namespace velmora
