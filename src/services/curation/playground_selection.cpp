/*
 * Picks what the children's home shows and works out its bedtime. kidsItems narrows the whole
 * catalogue to items in kids categories, and playgroundItems starts from that list for each tile,
 * so an item the category test left out appears under none of them. Four tiles then match word
 * patterns against the category name and the item name, while movies and favorites filter by kind
 * and key. The bedtime functions parse the setting's text anew on each call and keep no state, so
 * a changed setting counts at once.
 */
#include "services/curation/playground_selection.h"

#include "services/library/ecma_pattern.h"
#include "services/library/shown_library.h"

#include <QHash>
#include <QRegularExpression>
#include <QTime>

namespace velmora {

namespace {

// The tile patterns match anywhere, ignoring case as the catalogue's other name patterns do: written in upper
// case and matched against ecmaCaseFold of the text.
const QRegularExpression& cartoonPattern()
{
    // Compiled on the first call and kept for the rest of the run, so callers can hold on to the
    // reference. The stems are cut short to cover several endings: "ANIMAT" finds both "animated"
    // and "animation".
    static const QRegularExpression re = compilePattern(QStringLiteral("CARTOON|ANIMAT|ANIME|TOON"));
    return re;
}

const QRegularExpression& songsPattern()
{
    static const QRegularExpression re = compilePattern(QStringLiteral("MUSIC|SONG|NURSERY|RHYME|KARAOKE|SING"));
    return re;
}

const QRegularExpression& learnPattern()
{
    static const QRegularExpression re = compilePattern(
        QStringLiteral("EDUCAT|LEARN|SCIENCE|NATURE|ANIMAL|SCHOOL|ABC|NUMBER|DOCUMENTAR"));
    return re;
}

const QRegularExpression& sleepyPattern()
{
    static const QRegularExpression re = compilePattern(QStringLiteral("SLEEP|LULLAB|CALM|BEDTIME|RELAX|STOR(Y|IES)"));
    return re;
}

bool matches(const QRegularExpression& re, const QString& folded) { return re.match(folded).hasMatch(); }

// An id is taken as soon as one category carrying it passes both tests. A category that looks both
// kids and adult adds nothing.
QSet<QString> kidsIds(const QList<Category>& categories)
{
    QSet<QString> ids;
    for (const Category& c : categories)
        if (isKidsCategory(c.name) && !isAdultCategory(c.name))
            ids.insert(c.id);
    return ids;
}

// Category id -> name among the categories of one kind; the first category of an id names it.
QHash<QString, QString> namesOf(const QList<Category>& categories)
{
    QHash<QString, QString> names;
    names.reserve(categories.size());
    for (const Category& c : categories)
        if (!names.contains(c.id))
            names.insert(c.id, c.name);
    return names;
}

// ASCII digits only, whereas QChar::isDigit also accepts the digits of other scripts.
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// "H:MM" or "HH:MM" within a day, else none.
std::optional<QTime> bedtimeOf(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    // One or two characters, the colon, then exactly two more: "9:05" has its colon at 1 and size
    // 4, "21:30" at 2 and size 5. "off" has no colon, so indexOf gives -1 and it ends here.
    if (colon < 1 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    // toInt alone would accept a sign, so "+9:30" would pass as 9:30 without this check.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i != colon && !isDigit(text[i]))
            return std::nullopt;
    const int hour = QStringView(text).left(colon).toInt();
    const int minute = QStringView(text).sliced(colon + 1).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return QTime(hour, minute);
}

constexpr int morningHour = 5;  // the night ends at 05:00

}  // namespace

const PlayTileLook& playTileLook(PlayTile tile)
{
    // Indexed by the enum's value, so the rows must stay in PlayTile order, and a new tile needs
    // its row here and a larger array.
    static const std::array<PlayTileLook, 6> looks{{
        {QStringLiteral("Cartoons"), QStringLiteral("mood"), 0xFFFF5A5F, false},
        {QStringLiteral("Movies"), QStringLiteral("movie_outlined"), 0xFF7C5CFF, false},
        {QStringLiteral("Songs"), QStringLiteral("music_note"), 0xFF2FB8CC, false},
        {QStringLiteral("Learn"), QStringLiteral("auto_awesome"), 0xFF3FC46A, false},
        {QStringLiteral("Favorites"), QStringLiteral("star_border"), 0xFFFFD23F, true},
        {QStringLiteral("Sleepy time"), QStringLiteral("bedtime_outlined"), 0xFFFF9F45, false},
    }};
    return looks[static_cast<size_t>(tile)];
}

QList<MediaItem> kidsItems(const Catalog& catalog)
{
    QList<MediaItem> out;
    // Ids are resolved within one kind at a time, so an id used for a film category cannot let in
    // a live channel that has the same one.
    const auto keep = [&out](const QList<MediaItem>& items, const QList<Category>& categories) {
        const QSet<QString> ids = kidsIds(categories);
        if (ids.isEmpty())
            return;
        for (const MediaItem& item : items)
            if (ids.contains(item.cat()))
                out.append(item);
    };
    keep(catalog.movies, catalog.movieCategories);
    keep(catalog.series, catalog.seriesCategories);
    keep(catalog.live, catalog.liveCategories);
    return out;
}

QList<MediaItem> playgroundItems(PlayTile tile, const Catalog& catalog, const QSet<QString>& favoriteKeys)
{
    const QList<MediaItem> kids = kidsItems(catalog);
    QList<MediaItem> out;
    if (tile == PlayTile::movies || tile == PlayTile::favorites) {
        // Favorites are looked for among the kids items only, so a favourite from another category
        // stays out; one that qualifies may be of any kind.
        for (const MediaItem& item : kids)
            if (tile == PlayTile::movies ? item.kind() == MediaKind::movie : favoriteKeys.contains(item.key()))
                out.append(item);
        return out;
    }
    const QHash<QString, QString> live = namesOf(catalog.liveCategories);
    const QHash<QString, QString> movie = namesOf(catalog.movieCategories);
    const QHash<QString, QString> series = namesOf(catalog.seriesCategories);
    const QRegularExpression& re = tile == PlayTile::cartoons ? cartoonPattern()
                                   : tile == PlayTile::songs  ? songsPattern()
                                   : tile == PlayTile::learn  ? learnPattern()
                                                              : sleepyPattern();
    for (const MediaItem& item : kids) {
        // A kids series counts as a cartoon whatever it is called; films and channels still have
        // to match the pattern.
        if (tile == PlayTile::cartoons && item.kind() == MediaKind::series) {
            out.append(item);
            continue;
        }
        const QHash<QString, QString>& names = item.kind() == MediaKind::live    ? live
                                               : item.kind() == MediaKind::movie ? movie
                                                                                 : series;
        // Either name is enough: a film called "Moon" in the category "Bedtime Stories" gets under
        // the sleepy tile through its category.
        if (matches(re, ecmaCaseFold(names.value(item.cat()))) || matches(re, ecmaCaseFold(item.name())))
            out.append(item);
    }
    return out;
}

// Compares in local time with the bedtime on today's date. With "00:30", 00:10 is still too early,
// 00:45 is bedtime and 14:00 is not, as that night has ended.
bool pastBedtime(const QDateTime& now, const QString& bedtime)
{
    const std::optional<QTime> at = bedtimeOf(bedtime);
    if (!at)
        return false;
    const QDateTime local = now.toLocalTime();
    const QDateTime bed(local.date(), *at);
    // Before 05:00 the previous evening's bedtime still holds. With "21:00", 22:00 passes through
    // the comparison with bed, 02:00 through night, and 05:00 through neither.
    const bool night = local.time().hour() < morningHour;
    // A bedtime after midnight starts that night; it must not darken the whole day after it.
    if (at->hour() < morningHour)
        return night && local >= bed;
    return night || local >= bed;
}

std::optional<std::chrono::milliseconds> untilBedtime(const QDateTime& now, const QString& bedtime)
{
    const std::optional<QTime> at = bedtimeOf(bedtime);
    if (!at || pastBedtime(now, bedtime))
        return std::nullopt;
    const QDateTime local = now.toLocalTime();
    QDateTime bed(local.date(), *at);
    // With "00:30" at 14:00 this moves to tomorrow and leaves 10 h 30 min; with "21:00" at 20:35
    // the date stays and 25 min are left.
    if (local > bed)  // a bedtime after midnight, with the day still going: the coming night's
        bed = QDateTime(local.date().addDays(1), *at);
    return std::chrono::milliseconds(local.msecsTo(bed));
}

QString bedtimeLabel(std::chrono::milliseconds left)
{
    // The cast drops the seconds, so 59 s becomes 0 and reads "Bedtime now", as does a negative
    // time. 125 minutes read "2 h 5 min".
    const qint64 m = std::chrono::duration_cast<std::chrono::minutes>(left).count();
    if (m < 1)
        return QStringLiteral("Bedtime now");
    if (m < 60)
        return QStringLiteral("Bedtime in ") + QString::number(m) + QStringLiteral(" min");
    return QStringLiteral("Bedtime in ") + QString::number(m / 60) + QStringLiteral(" h ") + QString::number(m % 60)
           + QStringLiteral(" min");
}

}  // namespace velmora
