/*
 * Builds the page of one live channel from a snapshot. refresh() reads the application state,
 * stamps the moment in m_builtAt, and from it derives the schedule, the programme on now, the next
 * one and the three channel lists. The getters and row actions then judge past and future by that
 * stamp, not by the clock, so markers, replay and clicks agree until the next refresh(). Row
 * numbers coming from the view are indexes into m_schedule.
 */
#include "ui/channel/channel_details_model.h"

#include "l10n/l10n.h"
#include "services/library/countries.h"
#include "services/library/languages.h"
#include "services/library/shown_library.h"
#include "ui/detail/details_kit.h"
#include "ui/guide/programme_sheet.h"
#include "ui/routing/item_router.h"

#include <QVariantMap>

namespace velmora {

QString clockTime(const QDateTime& at)
{
    const QTime t = at.time();
    // Hours 0 and 12 both leave 0 after % 12 and must read as 12: 0:05 gives "12:05 AM", 12:30
    // gives "12:30 PM", 21:05 gives "9:05 PM".
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString qualityLabel(const QString& channelName)
{
    // A result of 1 has no case of its own and ends in the default, so the label is empty and
    // chips() leaves it out.
    switch (channelQuality(channelName)) {
    case 4: return QStringLiteral("4K");
    case 3: return velmora::tr(QStringLiteral("Full HD"));
    case 2: return QStringLiteral("HD");
    case 0: return QStringLiteral("SD");
    default: return {};
    }
}

QList<Programme> channelSchedule(const QList<Programme>& programmes, const QDateTime& now)
{
    QList<Programme> out;
    const QDateTime from = now.addSecs(-3 * 3600);
    const QDateTime to = now.addSecs(24 * 3600);
    for (const Programme& p : programmes) {
        // Tests for overlap with the window, not for a start inside it. At 20:00 the window opens
        // at 17:00: a programme from 16:30 to 17:30 stays, one from 16:00 to 17:00 goes.
        if (p.stop > from && p.start < to)
            out.append(p);
        // Counts kept programmes, not those looked at, so old entries at the front of the guide
        // don't use up the limit.
        if (out.size() == 48)
            break;
    }
    return out;
}

ChannelDetailsModel::ChannelDetailsModel(QObject* parent)
    : AppStateView(parent),
      m_copies(new MediaListModel(this)),
      m_similar(new MediaListModel(this)),
      m_channels(new MediaListModel(this))
{
}

void ChannelDetailsModel::setChannel(const QVariant& channel)
{
    // A value that holds no media item becomes an empty channel. refresh() has to run before
    // changed(), or the bindings would read the previous channel's schedule.
    m_channel = MediaItemRef::from(channel).value_or(MediaItem());
    refresh();
    Q_EMIT changed();
}

void ChannelDetailsModel::refresh()
{
    // Cleared before the check for m_app, so that without an application state the page shows
    // nothing instead of the last channel's programmes.
    m_schedule.clear();
    m_onNow.reset();
    m_next.reset();
    if (!m_app) {
        m_copies->setItems({});
        m_similar->setItems({});
        m_channels->setItems({});
        return;
    }
    m_builtAt = QDateTime::currentDateTime();
    m_schedule = channelSchedule(m_app->programmesFor(m_channel), m_builtAt);
    // The first match wins for both. The start counts as on and the stop doesn't: at 21:00 sharp
    // the 20:00 to 21:00 programme is over and the one starting at 21:00 is on. The next programme
    // is the first later one in list order, so this relies on the guide being sorted by start.
    for (const Programme& p : m_schedule) {
        if (!m_onNow && p.start <= m_builtAt && p.stop > m_builtAt)
            m_onNow = p;
        if (!m_next && p.start > m_builtAt)
            m_next = p;
    }
    const CatalogPtr shown = m_app->shown();
    m_channels->setItems(shown->live);
    m_copies->setItems(m_app->alternatesFor(m_channel));
    QList<MediaItem> similar;
    // Takes the first 18 channels of the same category in catalogue order, leaving out this
    // channel by its key.
    for (const MediaItem& item : shown->live) {
        if (item.cat() == m_channel.cat() && item.key() != m_channel.key())
            similar.append(item);
        if (similar.size() == 18)
            break;
    }
    m_similar->setItems(std::move(similar));
}

QString ChannelDetailsModel::categoryName() const { return m_app ? m_app->liveCategoryName(m_channel) : QString(); }

QString ChannelDetailsModel::countryName() const
{
    // The category name is tried first; the channel's own name is asked only when the category
    // gives no country.
    const Country* country = countryOf(categoryName());
    if (!country)
        country = countryOf(m_channel.name());
    return country ? country->name : QString();
}

QString ChannelDetailsModel::languageName() const
{
    const std::optional<QString> code = languageCodeOf(m_channel, categoryName());
    return code ? velmora::languageName(*code) : QString();
}

QStringList ChannelDetailsModel::chips() const
{
    QStringList out;
    const QString category = categoryName();
    if (!category.isEmpty())
        out << categoryLabel(category);
    for (const QString& text : {qualityLabel(m_channel.name()), countryName(), languageName()})
        if (!text.isEmpty())
            out << text;
    if (m_channel.arch() > 0)
        out << QString::number(m_channel.arch()) + QStringLiteral(" days of catch-up");
    if (m_app && m_app->isDead(m_channel))
        out << QStringLiteral("Offline at the last check");
    return out;
}

QString ChannelDetailsModel::nowLine() const
{
    // Without a current programme the line stays empty, even when a next one is known.
    if (!m_onNow)
        return {};
    if (m_next)
        return trf(QStringLiteral("until {end}  ·  Next: {title} {start}"),
                   {{QStringLiteral("end"), clockTime(m_onNow->stop)},
                    {QStringLiteral("title"), m_next->title},
                    {QStringLiteral("start"), clockTime(m_next->start)}});
    return trf(QStringLiteral("until {end}"), {{QStringLiteral("end"), clockTime(m_onNow->stop)}});
}

bool ChannelDetailsModel::canStartOver() const
{
    return m_app && m_onNow && m_app->catchUpFor(m_channel, *m_onNow, m_builtAt);
}

bool ChannelDetailsModel::favorite() const { return m_app && m_app->isFavorite(m_channel); }

QVariantList ChannelDetailsModel::schedule() const
{
    QVariantList out;
    if (!m_app)
        return out;
    for (const Programme& p : m_schedule) {
        // m_onNow is a copy, so the row is found by comparing values.
        const bool now = m_onNow && p == *m_onNow;
        QString marker;
        // The order decides when several markers fit: the programme on now is "now" even if it can
        // be replayed, and a replayable one never shows its reminder. A past programme with
        // neither replay nor reminder keeps an empty marker. selectProgramme() tests now, replay
        // and future in the same order, so a click does what the marker says.
        if (now)
            marker = QStringLiteral("now");
        else if (m_app->catchUpFor(m_channel, p, m_builtAt))
            marker = QStringLiteral("replay");
        else if (m_app->hasReminder(m_channel, p))
            marker = QStringLiteral("reminder");
        else if (p.start > m_builtAt)
            marker = QStringLiteral("future");
        out.append(QVariantMap{{QStringLiteral("title"), p.title},
                               {QStringLiteral("time"), clockTime(p.start)},
                               {QStringLiteral("description"), p.desc.value_or(QString())},
                               {QStringLiteral("marker"), marker},
                               {QStringLiteral("now"), now}});
    }
    return out;
}

QVariantList ChannelDetailsModel::facts() const
{
    if (!m_app)
        return {};
    const ChannelEdit* edit = m_app->channelEdits().edit(m_channel.key());
    // Turns an empty text into no value, the form in which the other rows already express a
    // missing fact.
    const auto opt = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional(text); };
    // "Online" is claimed only when at least one channel is known to be dead. An empty set can't
    // tell a check that found nothing from no check at all, so the row then has no value.
    std::optional<QString> lastCheck;
    if (m_app->isDead(m_channel))
        lastCheck = velmora::tr(QStringLiteral("Offline"));
    else if (!m_app->deadKeys().isEmpty())
        lastCheck = velmora::tr(QStringLiteral("Online"));
    // The provider's name is given only when the edit sets a name of its own; otherwise it would
    // just repeat the first row.
    const QList<FactRow> rows{
        {velmora::tr(QStringLiteral("Name")), opt(m_channel.name())},
        {velmora::tr(QStringLiteral("Provider name")), edit && edit->name() ? opt(edit->providerName()) : std::nullopt},
        {velmora::tr(QStringLiteral("Category")), opt(categoryName())},
        {velmora::tr(QStringLiteral("Country")), opt(countryName())},
        {velmora::tr(QStringLiteral("Language")), opt(languageName())},
        {velmora::tr(QStringLiteral("Picture")), opt(qualityLabel(m_channel.name()))},
        {velmora::tr(QStringLiteral("Guide id")), m_channel.epg()},
        {velmora::tr(QStringLiteral("Catch-up")), m_channel.arch() == 0 ? velmora::tr(QStringLiteral("Not kept by the provider"))
                                                               : QString::number(m_channel.arch()) + QStringLiteral(" days")},
        {velmora::tr(QStringLiteral("Last check")), lastCheck},
        {velmora::tr(QStringLiteral("In My list")), favorite() ? QStringLiteral("Yes") : QStringLiteral("No")},
        {velmora::tr(QStringLiteral("Pinned")), m_app->isPinned(m_channel.key()) ? std::optional(QStringLiteral("Yes")) : std::nullopt},
    };
    return factsForView(shownFacts(rows));
}

// Hands over the whole shown live list along with the channel, not just the similar ones.
void ChannelDetailsModel::watchLive() { ItemRouter::instance()->openItem(m_channel, m_channels->items()); }

void ChannelDetailsModel::startOver()
{
    // canStartOver() also proves that m_onNow is set, which the dereference below needs.
    if (canStartOver())
        ItemRouter::instance()->openCatchUp(m_channel, *m_onNow);
}

void ChannelDetailsModel::toggleFavorite()
{
    if (m_app)
        m_app->toggleFavorite(m_channel);
}

QString ChannelDetailsModel::selectProgramme(int row)
{
    // The row may come from a schedule that has since been rebuilt shorter, so it is checked
    // against the current one.
    if (!m_app || row < 0 || row >= m_schedule.size())
        return {};
    const Programme& p = m_schedule.at(row);
    if (m_onNow && p == *m_onNow) {
        watchLive();
        return {};
    }
    if (m_app->catchUpFor(m_channel, p, m_builtAt)) {
        ItemRouter::instance()->openCatchUp(m_channel, p);
        return {};
    }
    // What is left is neither on now nor replayable: a later programme asks for the sheet, a past
    // one does nothing.
    return p.start > m_builtAt ? QStringLiteral("sheet") : QString();
}

QVariant ChannelDetailsModel::programmeAt(int row) const
{
    // A row outside the schedule gives an invalid QVariant, which QML sees as undefined.
    if (row < 0 || row >= m_schedule.size())
        return {};
    return QVariant::fromValue(ProgrammeRef(m_schedule.at(row)));
}

}  // namespace velmora
