/*
 * Works out what a detail page shows around a title: its other copies, similar titles, picture
 * quality, the next episode and the companion address. Names are compared through matchKey, which
 * cleans and then normalises them. titleKeyOf adds the year and keeps the result in the item's
 * memo for versionsOf and titleIdentityOf, whereas LibraryMatcher indexes names without that added
 * year and weighs the years afterwards, so that it can accept a near one.
 */
#include "services/metadata/detail_logic.h"

#include "platform/clock.h"
#include "platform/text.h"
#include "services/library/ecma_pattern.h"
#include "services/library/search_index.h"
#include "services/library/vod_filter.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora {

namespace {

constexpr qint64 kDayMs = 86'400'000;
constexpr qint64 kRecentDays = 15;

QString matchKey(const QString& name)
{
    return normalizeSearch(cleanTitle(name));
}

QString firstWord(const QString& normalized)
{
    for (const QStringView word : QStringView(normalized).tokenize(u' ')) {
        if (!word.isEmpty())
            return word.toString();
    }
    return {};
}

// Ten characters are taken as a bare date and mean midnight local time. A longer text without a
// UTC offset is read as local time too.
std::optional<QDateTime> readMoment(const QString& raw)
{
    QString text = trimText(raw);
    if (text.isEmpty())
        return std::nullopt;
    if (text.size() == 10) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        return QDateTime(day, QTime(0, 0));
    }
    // "2024-05-01 20:00:00" is read like "2024-05-01T20:00:00".
    if (text.size() > 10 && text[10] == u' ')
        text[10] = u'T';
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

}  // namespace

QString titleKeyOf(const MediaItem& item)
{
    return item.memo<QString>(MediaItem::MemoSlot::titleKey, [&item]() -> QString {
        QString key = matchKey(item.name());
        // The year keeps remakes apart, such as "dune 1984" and "dune 2021". A copy whose name
        // carries no year therefore gets a different key from one that does.
        if (const std::optional<int> year = yearOf(item))
            key += u' ' + QString::number(*year);
        return key;
    });
}

QString titleIdentityOf(const MediaItem& item)
{
    const QString key = titleKeyOf(item);
    // The text prefix cannot collide with the kind number that starts the other identities.
    if (key.isEmpty())
        return QStringLiteral("item:") + item.key();
    return QString::number(int(item.kind())) + u':' + key;
}

QList<MediaItem> versionsOf(const MediaItem& item, const QList<MediaItem>& library)
{
    const QString word = firstWord(matchKey(item.name()));
    // Every name contains an empty word, so without this return all items with an empty key would
    // pass as copies of each other.
    if (word.isEmpty())
        return {};
    const QString key = titleKeyOf(item);
    QList<std::pair<int, MediaItem>> kept;
    for (const MediaItem& c : library) {
        if (c.kind() != item.kind() || c.key() == item.key())
            continue;
        // A cheap test first: most of the library does not even contain the first word.
        if (!metaOf(c).name.contains(word) || titleKeyOf(c) != key)
            continue;
        kept.append({qualityRank(c.name()), c});
    }
    // Copies of equal rank stay in library order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<MediaItem> out;
    out.reserve(kept.size());
    for (const auto& [rank, c] : kept)
        out.append(c);
    return out;
}

QList<MediaItem> similarTo(const MediaItem& item, const QList<MediaItem>& library, int limit)
{
    QList<MediaItem> kept;
    for (const MediaItem& c : library) {
        if (c.kind() == item.kind() && c.cat() == item.cat() && c.key() != item.key())
            kept.append(c);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const MediaItem& a, const MediaItem& b) { return ratingOf(a) > ratingOf(b); });
    // A negative limit ends up here as well and gives an empty list.
    if (kept.size() > limit)
        kept.resize(std::max(limit, 0));
    return kept;
}

std::optional<QString> qualityTagOf(const QString& name)
{
    struct Tag {
        QRegularExpression pattern;
        QString tag;
    };
    // Tried from best to worst and the first hit wins, so "Film 1080p HD" is tagged 1080p. The
    // patterns are in lower case, hence the lowered name below, and their word boundaries keep
    // "hd" from matching inside "uhd" or "hdr".
    static const Tag tags[] = {
        {compilePattern(QStringLiteral(R"(\b(4k|uhd|2160p)\b)")), QStringLiteral("4K")},
        {compilePattern(QStringLiteral(R"(\b(fhd|1080p|1080i)\b)")), QStringLiteral("1080p")},
        {compilePattern(QStringLiteral(R"(\b(720p|hd)\b)")), QStringLiteral("720p")},
        {compilePattern(QStringLiteral(R"(\b(sd|480p|360p)\b)")), QStringLiteral("SD")},
    };
    const QString lower = lowerText(name);
    for (const Tag& t : tags) {
        if (t.pattern.match(lower).hasMatch())
            return t.tag;
    }
    return std::nullopt;
}

// A name without a tag ranks below SD here, unlike in channelQuality, where SD is the lowest.
int qualityRank(const QString& name)
{
    const std::optional<QString> tag = qualityTagOf(name);
    if (!tag)
        return 0;
    if (*tag == u"4K")
        return 4;
    if (*tag == u"1080p")
        return 3;
    if (*tag == u"720p")
        return 2;
    return 1;
}

QString formatRuntime(int minutes)
{
    if (minutes < 1)
        return {};
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (hours == 0)
        return QString::number(rest) + u'm';
    if (rest == 0)
        return QString::number(hours) + u'h';
    return QString::number(hours) + QStringLiteral("h ") + QString::number(rest) + u'm';
}

bool isRecentEpisode(const std::optional<QString>& date)
{
    if (!date)
        return false;
    const std::optional<QDateTime> moment = readMoment(*date);
    if (!moment)
        return false;
    const qint64 age = Clock::current().nowMs() - moment->toMSecsSinceEpoch();
    // The division drops the part day: 14 days and 23 hours count as 14 and are recent, exactly 15
    // days are not. A future date needs its own test, as its negative age would pass the second
    // one.
    return age >= 0 && age / kDayMs < kRecentDays;
}

std::optional<int> nextUpIndex(const QList<bool>& watched, const QList<bool>& started)
{
    const qsizetype n = std::min(watched.size(), started.size());
    if (n == 0)
        return std::nullopt;
    qsizetype last = -1;
    // Searches from the end, so gaps further back are ignored: with episodes 0 and 2 of four
    // watched, the answer is 3, not 1.
    for (qsizetype i = n - 1; i >= 0; --i) {
        if (watched[i] || started[i]) {
            last = i;
            break;
        }
    }
    if (last < 0)
        return 0;
    // An episode both started and watched counts as finished, and the one after it is next.
    if (started[last] && !watched[last])
        return int(last);
    if (last + 1 < n)
        return int(last + 1);
    return std::nullopt;
}

LibraryMatcher::LibraryMatcher(const QList<MediaItem>& films, const QList<MediaItem>& series)
{
    const auto fill = [](QHash<QString, QList<MediaItem>>& index, const QList<MediaItem>& items) {
        for (const MediaItem& item : items) {
            const QString key = matchKey(item.name());
            // Names with an empty key are left out, so an empty title cannot find them.
            if (!key.isEmpty())
                index[key].append(item);
        }
    };
    fill(m_films, films);
    fill(m_series, series);
}

std::optional<MediaItem> LibraryMatcher::find(const DiscoverTitle& title) const
{
    const QHash<QString, QList<MediaItem>>& index = title.tv ? m_series : m_films;
    const auto it = index.constFind(normalizeSearch(title.title));
    if (it == index.cend())
        return std::nullopt;
    // The first acceptable candidate is only remembered, because an exact year may still follow.
    // For an entry of 2010, a 2008 copy is skipped, a 2009 copy is kept in reserve and a later
    // 2010 copy is returned at once. If either year is unknown, the candidate is acceptable.
    std::optional<MediaItem> near;
    for (const MediaItem& candidate : *it) {
        const std::optional<int> year = yearOf(candidate);
        if (year && title.year) {
            if (*year == *title.year)
                return candidate;
            if (std::abs(*year - *title.year) > 1)
                continue;
        }
        if (!near)
            near = candidate;
    }
    return near;
}

QString defaultLumbraAddress()
{
    return QStringLiteral("https://lumbra.velmora.app/");
}

std::optional<QUrl> lumbraAddress(const QString& setting)
{
    QString text = trimText(setting);
    if (text.isEmpty())
        text = defaultLumbraAddress();
    // A setting without a scheme becomes https, even for this machine, so http has to be written
    // out.
    if (!text.contains(QStringLiteral("://")))
        text = QStringLiteral("https://") + text;
    // Strict mode rejects a malformed address instead of correcting it.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    if (scheme == u"https")
        return url;
    if (scheme == u"http" && (host == u"localhost" || host == u"127.0.0.1"))
        return url;
    return std::nullopt;
}

bool lumbraTabVisible(const QString& addressSetting, bool tabSetting, bool tvMode)
{
    // An empty setting does not hide the tab, since lumbraAddress then falls back to the built-in
    // address; one that it rejects does.
    return tabSetting && !tvMode && lumbraAddress(addressSetting).has_value();
}

}  // namespace velmora
