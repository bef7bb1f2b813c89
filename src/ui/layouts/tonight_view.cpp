/*
 * Turns the planner's entries for a chosen day into row maps, a date line, an empty-state text and
 * a details panel. refresh() drives it: plan() returns new or kept entries, each becomes a row
 * through lineRow(), fillDetails() describes the selected one, and changed is emitted last.
 * chooseDay() goes through refresh(), while select() rebuilds the details alone. Opening a line or
 * starting a programme over is handed to ItemRouter.
 */
#include "ui/layouts/tonight_view.h"

#include "l10n/l10n.h"
#include "services/guide/time_format.h"
#include "state/app_state.h"
#include "ui/browse/browse_model.h"
#include "ui/guide/programme_sheet.h"
#include "ui/routing/item_router.h"

namespace velmora {

namespace {

// Only an upcoming entry needs the day, to tell tonight from tomorrow; the other tags follow from
// the kind.
QString tagOf(const TonightEntry& e, TonightDay day)
{
    switch (e.kind) {
    case TonightKind::live: return velmora::tr(QStringLiteral("LIVE"));
    case TonightKind::upcoming:
        return day == TonightDay::tomorrow ? velmora::tr(QStringLiteral("TOMORROW")) : velmora::tr(QStringLiteral("TONIGHT"));
    case TonightKind::resume: return velmora::tr(QStringLiteral("CONTINUE"));
    case TonightKind::saved: return velmora::tr(QStringLiteral("MY LIST"));
    case TonightKind::archive: return velmora::tr(QStringLiteral("ARCHIVE"));
    }
    return {};
}

}  // namespace

QString tonightDateLine(const QDate& date)
{
    static const char* const weekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                                           "Sunday"};
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    // Qt counts weekdays from 1 (Monday) to 7 and months from 1 to 12, hence the minus one. The
    // date must be valid, since an invalid one reports 0 for both. The fourth of March on a
    // Wednesday reads "Wednesday 4 March".
    return velmora::tr(QString::fromLatin1(weekdays[date.dayOfWeek() - 1])) + u' ' + QString::number(date.day()) + u' '
           + velmora::tr(QString::fromLatin1(months[date.month() - 1]));
}

// These role names must match the keys lineRow() writes: the row model looks values up by name,
// and a key that is absent reads as an invalid variant.
TonightHomeModel::TonightHomeModel(QObject* parent)
    : QObject(parent),
      m_lines(new RowListModel({"timeLabel", "hasProgramme", "live", "title", "subtitleWide", "subtitleNarrow", "tag",
                                "tagLive", "tagSaved", "poster", "progress", "spoken"},
                               this)),
      m_channels(new MediaListModel(this))
{
}

void TonightHomeModel::componentComplete()
{
    // The callback covers later changes; the direct call after it fills the model for the first
    // time.
    m_feed.attach(this, [this] { refresh(); }, true);
    refresh();
}

QStringList TonightHomeModel::dayLabels() const
{
    QStringList out;
    for (TonightDay day : kTonightDays)
        out << tonightDayLabel(day);
    return out;
}

int TonightHomeModel::selectedIndex() const
{
    if (m_entries.isEmpty())
        return -1;
    // The stored number is left alone, so it counts again if the list grows back. With 5 stored
    // and three lines left this gives 2.
    return std::clamp(m_selected, 0, int(m_entries.size()) - 1);
}

QList<TonightEntry> TonightHomeModel::plan(const QDateTime& now)
{
    AppState* app = m_feed.app();
    if (!app)
        return {};
    const CatalogPtr shown = app->shown();
    const QList<MediaItem> favorites = app->favoriteItems();
    const QList<MediaItem> recents = app->recents();
    const QDateTime local = now.toLocalTime();
    // The key gathers what decides whether the plan is still good. Local time enters to the
    // minute, so 20:15:05 and 20:15:50 share a plan and 20:16:00 makes a new one. An input added
    // to buildTonight() needs a part here too, or its changes go unseen until another part
    // differs.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(app->guideRevision())
                            .arg(tonightDayName(m_day))
                            .arg(recents.size())
                            .arg(favorites.size())
                            .arg(shown->live.size())
                            .arg(local.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    // An equal key returns the current entries without running the planner, though refresh() still
    // rebuilds the rows, so progress moves on.
    if (key == m_memoKey)
        return m_entries;
    m_memoKey = key;
    ++m_runs;
    return buildTonight(
        m_day, now, shown->live, favorites, recents, [app](const MediaItem& ch) { return app->programmesFor(ch); },
        [app](const MediaItem& item) { return app->resumeFor(item); },
        [app, now](const MediaItem& ch, const Programme& p) { return app->catchUpFor(ch, p, now); });
}

QVariantMap TonightHomeModel::lineRow(const TonightEntry& e, const QDateTime& now) const
{
    const bool use24h = m_feed.use24h();
    const QString time = tonightTimeLabel(e, [use24h](const QDateTime& t) { return fmtTime(t, use24h); });
    // An entry with a programme is titled by the programme, and the channel name moves to the
    // subtitles; one without is titled by the item itself.
    QVariantMap row{{"timeLabel", time},
                    {"hasProgramme", e.programme.has_value()},
                    {"live", e.kind == TonightKind::live},
                    {"title", e.programme ? e.programme->title : e.item.name()},
                    {"tag", tagOf(e, m_day)},
                    {"tagLive", e.kind == TonightKind::live},
                    {"tagSaved", e.kind == TonightKind::saved},
                    {"poster", e.item.poster().value_or(QString())},
                    {"progress", -1.0}};
    if (e.programme) {
        const Programme& p = *e.programme;
        row["subtitleWide"] = QString(e.item.name() + QStringLiteral(" · ") + fmtTime(p.start, use24h) + QStringLiteral(" – ") + fmtTime(p.stop, use24h));
        // Whole minutes by integer division: 5430 seconds shows as 90 min.
        row["subtitleNarrow"] = QString(e.item.name() + QStringLiteral(" · ") + QString::number(p.start.secsTo(p.stop) / 60) + QStringLiteral(" min"));
        const qint64 length = p.start.secsTo(p.stop);
        // The length test keeps a zero or negative span out of the division, leaving progress at
        // -1. A programme from 20:00 to 21:00 gives 0.25 at 20:15, and the clamp holds a start
        // still ahead at 0.
        if (e.kind == TonightKind::live && length > 0)
            row["progress"] = std::clamp(double(p.start.secsTo(now)) / double(length), 0.0, 1.0);
        row["spoken"] = QString(time + u' ' + p.title);
    } else {
        const QString sub = e.kind == TonightKind::resume ? velmora::tr(QStringLiteral("Pick up where you left off"))
                                                          : velmora::tr(QStringLiteral("In My List"));
        row["subtitleWide"] = sub;
        row["subtitleNarrow"] = sub;
        row["spoken"] = QString(time + u' ' + e.item.name());
    }
    return row;
}

// Reads m_entries, so it must run after they are assigned. The map is cleared first, so without a
// selected line or application state the panel is empty and shows nothing of the line before.
void TonightHomeModel::fillDetails(const QDateTime& now)
{
    m_details.clear();
    const int i = selectedIndex();
    AppState* app = m_feed.app();
    if (i < 0 || !app)
        return;
    const TonightEntry& e = m_entries.at(i);
    const bool use24h = m_feed.use24h();
    const QString time = tonightTimeLabel(e, [use24h](const QDateTime& t) { return fmtTime(t, use24h); });
    m_details["title"] = e.programme ? e.programme->title : e.item.name();
    if (e.programme) {
        m_details["info"] = QString(e.item.name() + QStringLiteral(" · ") + fmtTime(e.programme->start, use24h)
                            + QStringLiteral(" – ") + fmtTime(e.programme->stop, use24h));
    } else {
        m_details["info"] = e.item.kind() == MediaKind::series ? velmora::tr(QStringLiteral("Series")) : velmora::tr(QStringLiteral("Movie"));
    }
    QString description;
    // The programme's own description comes first; a missing or empty one falls back to the item's
    // plot, and that to an empty text.
    if (e.programme && e.programme->desc && !e.programme->desc->isEmpty())
        description = *e.programme->desc;
    else
        description = e.item.plot().value_or(QString());
    m_details["description"] = description;
    m_details["reason"] = e.reason;
    // Both texts are escaped because they are set between tags: a "<" or "&" in a reason would
    // otherwise be read as markup.
    m_details["reasonRich"] = QString(QStringLiteral("<b>") + velmora::tr(QStringLiteral("Why it is here. ")).toHtmlEscaped()
                              + QStringLiteral("</b><font color=\"#E9A58F\">") + e.reason.toHtmlEscaped()
                              + QStringLiteral("</font>"));
    m_details["tagLive"] = e.kind == TonightKind::live;
    // Unlike a row's tag, this one shows the time label in capitals for anything not on air.
    m_details["tag"] = e.kind == TonightKind::live ? velmora::tr(QStringLiteral("LIVE")) : time.toUpper();
    m_details["poster"] = e.item.poster().value_or(QString());
    // The label announces what open() does with the line: a live channel or a film plays through
    // the router, while other programmes lead to their sheet.
    if (e.kind == TonightKind::live) {
        m_details["primaryLabel"] = velmora::tr(QStringLiteral("Watch now"));
        m_details["primaryIcon"] = QStringLiteral("play_arrow");
    } else if (!e.programme) {
        m_details["primaryLabel"] = velmora::tr(QStringLiteral("Play"));
        m_details["primaryIcon"] = QStringLiteral("play_arrow");
    } else {
        m_details["primaryLabel"] = velmora::tr(QStringLiteral("Details"));
        m_details["primaryIcon"] = QStringLiteral("info_outline");
    }
    // The test for a programme must stay on the left, as it guards the dereference on the right.
    m_details["fromStart"] = e.programme.has_value() && app->catchUpFor(e.item, *e.programme, now);
    m_details["favorite"] = app->isFavorite(e.item);
}

void TonightHomeModel::refresh()
{
    AppState* app = m_feed.app();
    // Read once, so that the plan, the progress bars, the date line and the catch-up test agree on
    // the time.
    const QDateTime now = Clock::current().now();
    m_entries = plan(now);
    if (app)
        updateItems(*m_channels, app->shown()->live);

    QList<QVariantMap> rows;
    rows.reserve(m_entries.size());
    for (const TonightEntry& e : std::as_const(m_entries))
        rows << lineRow(e, now);
    m_lines->set(std::move(rows));

    m_dateLine = tonightDateLine(now.toLocalTime().date());
    if (!m_entries.isEmpty()) {
        // The count is added only when there are lines, as in "Wednesday 4 March, 3 things lined
        // up"; a single one reads "1 thing".
        const qsizetype n = m_entries.size();
        m_dateLine += QStringLiteral(", %1 %2 lined up").arg(n).arg(n == 1 ? QStringLiteral("thing") : QStringLiteral("things"));
    }
    m_emptyText.clear();
    if (m_entries.isEmpty() && app) {
        // Loading is tested first, so a guide still on its way is not reported as an empty one.
        // Without application state the text stays empty.
        if (app->guideLoading())
            m_emptyText = velmora::tr(QStringLiteral("Loading the TV guide..."));
        else if (app->hasGuideSource()) {
            if (m_day == TonightDay::catchUp)
                m_emptyText = QStringLiteral("No programmes with an archive in the last day.");
            else if (m_day == TonightDay::tomorrow)
                m_emptyText = velmora::tr(QStringLiteral("The guide has nothing for tomorrow yet."));
            else
                m_emptyText = QStringLiteral("Nothing lined up. Favorite a channel or start a movie and it will appear here.");
        } else {
            m_emptyText = velmora::tr(QStringLiteral("There is no TV guide for this source, so there is nothing to plan yet. "
                                            "Titles you start or save will show up here."));
        }
    }
    fillDetails(now);
    Q_EMIT changed();
}

// Choosing the day already shown still moves the selection back to the first line. dayIndex()
// returns the enum's number while this index picks from kTonightDays, so the two agree only while
// that table follows the enum's order.
void TonightHomeModel::chooseDay(int index)
{
    if (index < 0 || index >= int(std::size(kTonightDays)))
        return;
    m_day = kTonightDays[index];
    m_selected = 0;
    refresh();
}

void TonightHomeModel::select(int index)
{
    if (index == m_selected || index < 0)
        return;
    // A number past the last line is stored as it is and clamped by selectedIndex(). The entries
    // and rows don't depend on the selection, so only the details are built again.
    m_selected = index;
    fillDetails(Clock::current().now());
    Q_EMIT changed();
}

bool TonightHomeModel::open(int index)
{
    if (index < 0 || index >= count())
        return false;
    const TonightEntry& e = m_entries.at(index);
    // Films and series are settled first, so the code below can count on a programme. A result of
    // false covers both an opened item and a bad index.
    if (!e.programme) {
        ItemRouter::instance()->openItem(e.item);
        return false;
    }
    if (e.kind == TonightKind::live) {
        // The channel list goes along as the queue for zapping from the opened channel.
        ItemRouter::instance()->openItem(e.item, m_channels->items());
        return false;
    }
    return true;
}

QVariant TonightHomeModel::itemAt(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return QVariant::fromValue(MediaItemRef(m_entries.at(index).item));
}

QVariant TonightHomeModel::programmeAt(int index) const
{
    if (index < 0 || index >= count() || !m_entries.at(index).programme)
        return {};
    return QVariant::fromValue(ProgrammeRef(*m_entries.at(index).programme));
}

// Doesn't ask again whether catch-up is possible; the details carry that answer as fromStart for
// the button.
void TonightHomeModel::fromStart()
{
    const int i = selectedIndex();
    if (i < 0 || !m_entries.at(i).programme)
        return;
    ItemRouter::instance()->openCatchUp(m_entries.at(i).item, *m_entries.at(i).programme);
}

void TonightHomeModel::toggleFavorite()
{
    const int i = selectedIndex();
    if (i >= 0 && m_feed.app())
        m_feed.app()->toggleFavorite(m_entries.at(i).item);
}

}  // namespace velmora
