/*
 * Turns the live channels and their programmes into sports events, narrows them to one sport and
 * fills the list models a view draws. Data runs one way: refresh() collects the inputs and hands
 * the reading to the builder, apply() stores the result and derives the tabs and the page,
 * present() filters the events into rows and channels. Choosing a tab enters again at present()
 * and choosing a row only refills the channel pane, so neither reads the guide again. Row numbers
 * taken from the view are positions in m_shown, the filtered list, and hold until the next
 * present().
 */
#include "ui/layouts/matchday_view.h"

#include "l10n/l10n.h"
#include "state/app_state.h"
#include "ui/browse/browse_model.h"
#include "ui/routing/item_router.h"

namespace velmora {

MatchdayHomeModel::MatchdayHomeModel(QObject* parent)
    : QObject(parent),
      m_rows(new RowListModel({"timeLabel", "live", "title", "meta", "spoken", "channelCount"}, this)),
      m_paneChannels(new MediaListModel(this)),
      m_sportsShown(new MediaListModel(this))
{
}

void MatchdayHomeModel::componentComplete()
{
    m_feed.attach(this, [this] { refresh(); }, true);
    refresh();
}

// Follows the order of m_present, on which tabIndex() and chooseTab() rely: tab n stands for
// m_present[n - 1].
QStringList MatchdayHomeModel::tabs() const
{
    QStringList out{velmora::tr(QStringLiteral("All sport"))};
    for (Sport s : m_present)
        out << sportLabel(s);
    return out;
}

// A chosen sport without events reads as tab 0, but m_filter keeps it, so its tab is selected
// again once a later reading finds the sport. With two sports present and the second one chosen,
// this gives 1 + 1 = 2.
int MatchdayHomeModel::tabIndex() const
{
    if (!m_filter || !m_present.contains(*m_filter))
        return 0;
    return int(m_present.indexOf(*m_filter)) + 1;
}

// Clamps when read, because m_selected may outlive the rows it was set for: 5 with three rows left
// gives 2. The 0 for an empty list is not a valid position, so callers test m_shown before they
// use it.
int MatchdayHomeModel::selectedRow() const
{
    if (m_shown.isEmpty())
        return 0;
    return std::clamp(m_selected, 0, int(m_shown.size()) - 1);
}

QString MatchdayHomeModel::paneTitle() const { return m_shown.isEmpty() ? QString() : m_shown.at(selectedRow()).title; }

QString MatchdayHomeModel::paneSport() const
{
    return m_shown.isEmpty() ? QString() : sportLabel(m_shown.at(selectedRow()).sport);
}

void MatchdayHomeModel::refresh()
{
    AppState* app = m_feed.app();
    const QDateTime now = Clock::current().now();
    const CatalogPtr shown = app ? app->shown() : emptyCatalog();
    const bool hasLive = !shown->live.isEmpty();
    if (!app) {
        apply({}, now, hasLive);
        return;
    }
    QHash<QString, QString> categoryNames;
    for (const Category& c : shown->liveCategories)
        categoryNames.insert(c.id, c.name);
    // The work captures its inputs by value and leaves this object alone, as it may run on a
    // worker; only the second function touches members. Both get the same `now`, so the events and
    // their labels refer to one moment.
    m_builder.build(
        shown->live.size(),
        [shown, categoryNames, isFavorite = app->favoriteTest(), programmes = app->programmesLookup(), now] {
            const auto categoryName = [&categoryNames](const MediaItem& ch) { return categoryNames.value(ch.cat()); };
            Build out;
            out.events = buildMatchday(categoryName, shown->live, isFavorite, now, programmes, matchdayUntil(now));
            // The sports channels are a fallback, so this second pass over the channels is skipped
            // as soon as one event is found.
            if (out.events.isEmpty()) {
                for (const MediaItem& ch : shown->live) {
                    if (isSportCategory(categoryName(ch)))
                        out.sports << ch;
                }
            }
            return out;
        },
        [this, now, hasLive](Build build) { apply(std::move(build), now, hasLive); });
}

// Takes a finished reading. `hasLive` dates from the moment refresh() ran, while the application
// state is asked for again here, as the result may arrive later.
void MatchdayHomeModel::apply(Build build, const QDateTime& now, bool hasLive)
{
    m_events = std::move(build.events);
    m_now = now;
    // Walks kSports and not the events, so the tabs keep a fixed order whatever event comes first.
    m_present.clear();
    for (Sport s : kSports) {
        if (std::any_of(m_events.cbegin(), m_events.cend(), [s](const MatchEvent& e) { return e.sport == s; }))
            m_present << s;
    }

    // Cleared on every path, so channels and text of an earlier page without events do not stay
    // behind when events turn up or the live channels go.
    m_sportsAll.clear();
    m_noEventsText.clear();
    AppState* app = m_feed.app();
    if (!hasLive || !app) {
        m_page = QStringLiteral("noLive");
    } else if (!m_events.isEmpty()) {
        m_page = QStringLiteral("events");
    } else {
        m_page = QStringLiteral("noEvents");
        // Loading is tested first: until the guide is in, finding no event says nothing about the
        // day.
        if (app->guideLoading())
            m_noEventsText = velmora::tr(QStringLiteral("Loading the TV guide..."));
        else if (app->hasGuideSource())
            m_noEventsText = velmora::tr(QStringLiteral("No sport found in today's guide."));
        else
            m_noEventsText = velmora::tr(QStringLiteral("Matchday reads the TV guide, and this source has none. Add a guide in "
                                               "Settings to see the day's events."));
        m_sportsAll = std::move(build.sports);
    }
    // The model holds the first part of m_sportsAll in the same order, so a position in it is also
    // valid in the whole list. With 55 channels, 40 are shown and all 55 are queued.
    updateItems(*m_sportsShown, m_sportsAll.mid(0, kSportsChannelsShown));
    present();
}

void MatchdayHomeModel::present()
{
    // The fallback to all sports is a local value; writing it to m_filter would lose the choice at
    // the first reading without that sport.
    const std::optional<Sport> filter = m_filter && m_present.contains(*m_filter) ? m_filter : std::nullopt;
    m_shown.clear();
    for (const MatchEvent& e : std::as_const(m_events)) {
        if (!filter || e.sport == *filter)
            m_shown << e;
    }

    const bool use24h = m_feed.use24h();
    QList<QVariantMap> rows;
    for (const MatchEvent& e : std::as_const(m_shown)) {
        const QString time = matchTimeLabel(e, m_now, use24h);
        // Needs at least one channel in the event. The others are only counted: three channels
        // give the first name and "+2".
        QString meta = sportLabel(e.sport) + QStringLiteral("  ·  ") + e.channels.first().name();
        if (e.channels.size() > 1)
            meta += QStringLiteral("  +") + QString::number(e.channels.size() - 1);
        rows << QVariantMap{{"timeLabel", time},
                            {"live", e.isLive(m_now)},
                            {"title", e.title},
                            {"meta", meta},
                            {"spoken", QString(time + u' ' + e.title)},
                            {"channelCount", int(e.channels.size())}};
    }
    m_rows->set(std::move(rows));
    updateItems(*m_paneChannels, m_shown.isEmpty() ? QList<MediaItem>() : m_shown.at(selectedRow()).channels);
    // Sent last, when the members, rows and pane channels agree with one another.
    Q_EMIT changed();
}

// Index 0, a negative one and one past the last tab all lift the filter. The selection is reset
// before present(), which fills the pane from it.
void MatchdayHomeModel::chooseTab(int index)
{
    m_filter = index > 0 && index <= m_present.size() ? std::optional(m_present.at(index - 1)) : std::nullopt;
    m_selected = 0;
    present();
}

// A row past the end is stored as it is and clamped by selectedRow(). The rows themselves do not
// depend on the selection and stay untouched.
void MatchdayHomeModel::select(int row)
{
    if (row == m_selected || row < 0)
        return;
    m_selected = row;
    updateItems(*m_paneChannels, m_shown.isEmpty() ? QList<MediaItem>() : m_shown.at(selectedRow()).channels);
    Q_EMIT changed();
}

int MatchdayHomeModel::channelCount(int row) const
{
    return row >= 0 && row < m_shown.size() ? int(m_shown.at(row).channels.size()) : 0;
}

QStringList MatchdayHomeModel::channelNames(int row) const
{
    QStringList out;
    if (row >= 0 && row < m_shown.size()) {
        for (const MediaItem& ch : m_shown.at(row).channels)
            out << ch.name();
    }
    return out;
}

// Positions that no longer fit the list, as after a reading that found fewer events, are ignored.
void MatchdayHomeModel::play(int row, int channel)
{
    if (row < 0 || row >= m_shown.size())
        return;
    const QList<MediaItem>& channels = m_shown.at(row).channels;
    if (channel < 0 || channel >= channels.size())
        return;
    ItemRouter::instance()->openItem(channels.at(channel), channels);
}

void MatchdayHomeModel::playSportsChannel(int index)
{
    if (index >= 0 && index < m_sportsAll.size())
        ItemRouter::instance()->openItem(m_sportsAll.at(index), m_sportsAll);
}

}  // namespace velmora
