/*
 * Drives the series page: it loads the episodes, pairs each with a playable item, and derives
 * labels, rows and facts from those pairs. The base class's start() calls begin(), which sets off
 * the metadata and episode lookups side by side; each emits changed when it finishes on a page
 * that is still open. The getters store no results but ask the application state for watched marks
 * and resume positions again on each call. Indexes from the view count within the displayed season
 * and are turned into m_pairs indexes before anything is played or marked.
 */
#include "ui/detail/series_screen_model.h"

#include "l10n/l10n.h"
#include "services/metadata/detail_logic.h"
#include "services/routing/nav_guard.h"
#include "state/app_state.h"
#include "ui/settings/password_needed.h"
#include "state/settings_state.h"

#include <QPointer>
#include <QVariantMap>
#include <cmath>

namespace velmora {

MediaItem episodeItem(const MediaItem& series, const Episode& episode)
{
    MediaItem::Fields f;
    // The prefix keeps episode 71 ("ep71") apart from a title whose own id is "71".
    f.id = QStringLiteral("ep") + episode.id;
    f.name = series.name() + QStringLiteral(" – ") + episode.title;
    f.kind = MediaKind::movie;
    f.url = episode.url;
    f.poster = series.poster();
    // Of the series' source: its resume point and watched mark stay with that source.
    f.src = series.src();
    return MediaItem(std::move(f));
}

SeriesScreenModel::SeriesScreenModel(MediaItem series, RouteContext route, QObject* parent)
    : TitlePageModel(std::move(series), std::move(route), parent)
{
}

// Neither task is awaited, so the answers may come in either order. loading() stays true until
// both done flags are set.
void SeriesScreenModel::begin()
{
    awaitDetails();
    awaitEpisodes();
}

QCoro::Task<> SeriesScreenModel::awaitEpisodes()
{
    // The page can be destroyed while the request is pending. This guard lives in the coroutine's
    // frame and turns null then, so it must be checked before any member is touched after the
    // await.
    QPointer<SeriesScreenModel> self = this;
    QList<Episode> episodes;
    try {
        episodes = co_await app().episodes(item());
    } catch (...) {
        // A failed request leaves the page without episodes until it is opened again.
    }
    if (!self || self->isClosed())
        co_return;
    for (const Episode& e : episodes)
        m_pairs.append({e, episodeItem(item(), e)});
    // Set after a failed request too, with m_pairs left empty; otherwise the page would stay in
    // its loading state.
    m_episodesDone = true;
    Q_EMIT changed();
}

// ------------------------------------------------------------------ seasons and next up

QList<int> SeriesScreenModel::seasons() const { return watchSeasons(m_pairs); }

// Builds two lists parallel to m_pairs, so position i in each describes the same episode and the
// result can be used directly as an m_pairs index. No value means there is no episode to continue
// with, and the main button then offers a restart.
std::optional<int> SeriesScreenModel::nextUp() const
{
    QList<bool> watched;
    QList<bool> started;
    for (const WatchEpisode& p : m_pairs) {
        watched.append(app().isWatched(p.item));
        started.append(app().resumeFor(p.item).has_value());
    }
    return nextUpIndex(watched, started);
}

// Without a choice by the user the season follows nextUp(), so it can change as episodes are
// watched. With no episodes at all it is 1, which then matches no row.
int SeriesScreenModel::displayedSeason() const
{
    if (m_chosenSeason)
        return *m_chosenSeason;
    if (const std::optional<int> next = nextUp())
        return m_pairs[*next].episode.season;
    const QList<int> all = seasons();
    return all.isEmpty() ? 1 : all.first();
}

// The position in the result is the view's row number, the value is the m_pairs index. If season 1
// fills indexes 0 to 7 and season 2 starts at 8, row 2 of season 2 is index 10.
QList<int> SeriesScreenModel::seasonRows() const
{
    const int season = displayedSeason();
    QList<int> rows;
    for (int i = 0; i < m_pairs.size(); ++i)
        if (m_pairs[i].episode.season == season)
            rows.append(i);
    return rows;
}

QList<MediaItem> SeriesScreenModel::itemsOf(const QList<int>& indexes) const
{
    QList<MediaItem> items;
    for (int i : indexes)
        items.append(m_pairs[i].item);
    return items;
}

// ------------------------------------------------------------------ hero, buttons and next-up line

QStringList SeriesScreenModel::chips() const
{
    const int seasonCount = int(seasons().size());
    std::optional<QString> seasonChip;
    if (seasonCount > 0)
        seasonChip = QString::number(seasonCount) + (seasonCount == 1 ? QStringLiteral(" season") : QStringLiteral(" seasons"));
    std::optional<QString> episodeChip;
    if (!m_pairs.isEmpty())
        episodeChip = QString::number(m_pairs.size()) + QStringLiteral(" episodes");
    // The list order is the display order, and presentTexts drops the missing entries. Until the
    // metadata arrives, the chips can come only from the episodes and the item itself.
    const QList<std::optional<QString>> chips{
        m_info ? m_info->year : std::nullopt,
        seasonChip,
        episodeChip,
        ratingChip(),
        m_info ? m_info->certification : std::nullopt,
        m_info ? m_info->status : std::nullopt,
        languageName(),
    };
    return presentTexts(chips);
}

// The label, the icon and playMain() all decide by nextUp(), so the button does what it says. A
// change to the condition has to be made in all three.
QString SeriesScreenModel::mainLabel() const
{
    if (m_pairs.isEmpty())
        return {};
    if (const std::optional<int> next = nextUp()) {
        const Episode& e = m_pairs[*next].episode;
        return QStringLiteral("Continue S") + QString::number(e.season) + QStringLiteral(" · E") + QString::number(e.number);
    }
    // Qualified because QObject has a tr() of its own, which a plain call inside this class would
    // find first.
    return velmora::tr(QStringLiteral("Watch again from the start"));
}

QString SeriesScreenModel::mainIcon() const { return nextUp() ? QStringLiteral("play_arrow") : QStringLiteral("replay"); }

QString SeriesScreenModel::nextLine() const
{
    const std::optional<int> next = nextUp();
    if (!next)
        return {};
    const WatchEpisode& p = m_pairs[*next];
    std::optional<QString> length;
    const std::optional<std::chrono::milliseconds> at = app().resumeFor(p.item);
    const qint64* duration = app().durations().find(p.item.key());
    // With a duration of 2,700,000 ms and a resume point at 600,000 ms, 2,100,000 ms remain, shown
    // as "35 min left". With a minute or less to go, or when either value is unknown, the
    // episode's listed length is used instead, so "0 min left" cannot appear.
    if (at && duration && *duration - at->count() > 60'000)
        length = QString::number(std::llround(double(*duration - at->count()) / 60'000.0)) + QStringLiteral(" min left");
    else if (p.episode.minutes)
        length = QString::number(*p.episode.minutes) + QStringLiteral(" min");
    return joinPresent({p.episode.title, length}, QStringLiteral(" · "));
}

void SeriesScreenModel::playMain()
{
    // Also protects restart(), which takes the first pair without checking that there is one.
    if (m_pairs.isEmpty())
        return;
    if (const std::optional<int> next = nextUp())
        play(*next);
    else
        restart();
}

void SeriesScreenModel::restart()
{
    // The marks go only when the first episode really opens: a refused navigation or an episode without an
    // address keeps every mark.
    if (!NavGuard::allow() || !isPlayable(m_pairs.first().item))
        return;
    QList<MediaItem> all;
    for (const WatchEpisode& p : m_pairs)
        all.append(p.item);
    // Clears the marks of the whole series, not just the displayed season. The position passed
    // below is an explicit zero, so playback is asked for from the beginning rather than from a
    // stored resume point.
    app().setWatched(all, false);
    playAllowedMedia(route(), m_pairs.first().item, std::chrono::milliseconds(0), std::nullopt, m_pairs, item());
}

// The index counts in m_pairs, not in the displayed season's rows. A position given by the caller
// wins; otherwise the stored resume point is used, and only if the auto-resume setting is on.
void SeriesScreenModel::play(int index, std::optional<std::chrono::milliseconds> at)
{
    const MediaItem& episode = m_pairs[index].item;
    if (!at && settings().autoResume())
        at = app().resumeFor(episode);
    playMedia(route(), episode, at, std::nullopt, m_pairs, item());
}

// ------------------------------------------------------------------ Episodes tab

QString SeriesScreenModel::episodesMessage() const
{
    if (!m_pairs.isEmpty())
        return {};
    // loading() also covers the metadata, so this text stays until both lookups are done, even if
    // the episode request has already come back empty.
    if (loading())
        return velmora::tr(QStringLiteral("Loading episodes…"));
    // Without its password the provider lists nothing: that is what the page says, not that there is nothing.
    if (currentNeedsPassword(app())) {
        // Turns the shared phrase into a sentence: the first letter becomes a capital and a full
        // stop is added.
        const QString text = passwordNeededText();
        return text.left(1).toUpper() + text.mid(1) + u'.';
    }
    return velmora::tr(QStringLiteral("No episodes listed by your provider."));
}

// Labels keep the order of seasons(), which seasonIndex() and chooseSeason() count in too, so one
// index means the same season in all three. Seasons 0, 1 and 2 give "Specials", "Season 1" and
// "Season 2".
QStringList SeriesScreenModel::seasonLabels() const
{
    const QList<int> all = seasons();
    if (all.size() < 2)
        return {};
    QStringList labels;
    for (int s : all)
        labels.append(s == 0 ? velmora::tr(QStringLiteral("Specials")) : QStringLiteral("Season ") + QString::number(s));
    return labels;
}

// Gives -1 when there are no episodes, because the fallback season is not in the empty list.
int SeriesScreenModel::seasonIndex() const { return int(seasons().indexOf(displayedSeason())); }

void SeriesScreenModel::chooseSeason(int index)
{
    const QList<int> all = seasons();
    if (index < 0 || index >= all.size())
        return;
    // Keeps the season's number rather than its index, since displayedSeason() compares and
    // returns numbers.
    m_chosenSeason = all[index];
    Q_EMIT changed();
}

QString SeriesScreenModel::seasonSummary() const
{
    const QList<int> rows = seasonRows();
    int seen = 0;
    for (int i : rows)
        seen += app().isWatched(m_pairs[i].item) ? 1 : 0;
    return velmora::trf(QStringLiteral("{n} episodes · {seen} watched"),
               {{QStringLiteral("n"), int(rows.size())}, {QStringLiteral("seen"), seen}});
}

bool SeriesScreenModel::seasonWatched() const
{
    const QList<int> rows = seasonRows();
    // True for an empty season as well, as all_of is for an empty range; toggleSeason() returns
    // before that could matter.
    return std::all_of(rows.cbegin(), rows.cend(), [this](int i) { return app().isWatched(m_pairs[i].item); });
}

void SeriesScreenModel::toggleSeason()
{
    const QList<int> rows = seasonRows();
    if (rows.isEmpty())
        return;
    // Read before any mark changes. With 3 of 8 episodes watched all 8 become watched; with 8 of 8
    // all are cleared.
    const bool watched = !seasonWatched();
    // Stay on this season although the next-up episode may move to the following one.
    m_chosenSeason = displayedSeason();
    app().setWatched(itemsOf(rows), watched);
    // Needed for the pinned season, which is this page's own state and not part of the application
    // state.
    Q_EMIT changed();
}

QVariantList SeriesScreenModel::rows() const
{
    QVariantList out;
    for (int i : seasonRows()) {
        const WatchEpisode& p = m_pairs[i];
        const bool watched = app().isWatched(p.item);
        std::optional<QString> length;
        if (p.episode.minutes)
            length = QString::number(*p.episode.minutes) + QStringLiteral(" min");
        // -1 stands for "no progress to show", which keeps it distinct from a real progress of 0.
        // Watched episodes keep it even if a position is stored.
        double progress = -1;
        if (!watched)
            progress = app().progressOf(p.item).value_or(-1.0);
        out.append(QVariantMap{
            {QStringLiteral("number"), QVariant(p.episode.number)},
            {QStringLiteral("title"), QVariant(p.episode.title)},
            {QStringLiteral("watched"), QVariant(watched)},
            {QStringLiteral("isNew"), QVariant(isRecentEpisode(p.episode.airDate))},
            {QStringLiteral("detail"), QVariant(joinPresent({length, p.episode.plot}, QStringLiteral(" · ")))},
            {QStringLiteral("progress"), QVariant(progress)},
            {QStringLiteral("label"), QVariant(QString(QStringLiteral("Episode ") + QString::number(p.episode.number)
                                                       + QStringLiteral(", ") + p.episode.title))},
        });
    }
    return out;
}

void SeriesScreenModel::playRow(int row)
{
    // Translates the view's row into an m_pairs index; a row outside the displayed season is
    // ignored.
    const QList<int> rows = seasonRows();
    if (row >= 0 && row < rows.size())
        play(rows[row]);
}

void SeriesScreenModel::toggleRow(int row)
{
    const QList<int> rows = seasonRows();
    if (row < 0 || row >= rows.size())
        return;
    const MediaItem& episode = m_pairs[rows[row]].item;
    // The season is not pinned here as it is in toggleSeason(), so without a chosen season the tab
    // can move on when this mark changes the next-up episode.
    app().setWatched({episode}, !app().isWatched(episode));
}

// ------------------------------------------------------------------ Details tab

QVariantList SeriesScreenModel::facts() const
{
    const QString dot = QStringLiteral(" · ");
    // A count of zero becomes a missing value, so shownFacts() leaves out the row instead of
    // showing "0".
    const auto count = [](qsizetype n) { return n > 0 ? std::optional(QString::number(n)) : std::nullopt; };
    int minutes = 0;
    std::optional<QString> latest;
    for (const WatchEpisode& p : m_pairs) {
        // Episodes without a length add nothing: 45, unknown and 50 give 95, the total of the
        // known lengths.
        minutes += p.episode.minutes.value_or(0);
        // Dates are compared as text, which follows the calendar for year-first forms:
        // "2024-03-09" sorts after "2023-12-30".
        if (p.episode.airDate && (!latest || *p.episode.airDate > *latest))
            latest = p.episode.airDate;
    }
    return factsForView(shownFacts({
        {velmora::tr(QStringLiteral("Year")), m_info ? m_info->year : std::nullopt},
        {velmora::tr(QStringLiteral("Seasons")), count(seasons().size())},
        {velmora::tr(QStringLiteral("Episodes")), count(m_pairs.size())},
        {velmora::tr(QStringLiteral("Total running time")), minutes >= 1 ? std::optional(formatRuntime(minutes)) : std::nullopt},
        {velmora::tr(QStringLiteral("Latest episode aired")), latest},
        {velmora::tr(QStringLiteral("Genre")), joinedOrNone(genres(), dot)},
        {velmora::tr(QStringLiteral("Network")), m_info ? m_info->network : std::nullopt},
        {velmora::tr(QStringLiteral("Status")), m_info ? m_info->status : std::nullopt},
        {velmora::tr(QStringLiteral("Country")), m_info ? joinedOrNone(m_info->countries, dot) : std::nullopt},
        {velmora::tr(QStringLiteral("Age rating")), m_info ? m_info->certification : std::nullopt},
        {velmora::tr(QStringLiteral("Language")), languageName()},
        {velmora::tr(QStringLiteral("Category")), categoryName()},
    }));
}

}  // namespace velmora
