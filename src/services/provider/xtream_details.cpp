// The details part of the Xtream client: series episodes, film and series information, the short guide.
#include "services/provider/xtream_client.h"

#include "platform/text.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <QUtf8StringView>

#include <algorithm>
#include <climits>
#include <cmath>

namespace velmora {

using namespace xtream;

namespace {

// A text read from provider JSON: the text form, trimmed; none for an absent member, an empty text or "null".
std::optional<QString> str(const Json* value)
{
    if (!value)
        return std::nullopt;
    // Comparing after the trim treats a JSON null, the string "null" and a blank string alike: all
    // count as no value.
    QString text = trimText(jsonTextForm(*value));
    if (text.isEmpty() || text == u"null")
        return std::nullopt;
    return text;
}

std::optional<QString> str(const Json& object, std::string_view key)
{
    return str(member(object, key));
}

// The first of some members that gives a text.
std::optional<QString> firstStr(const Json& object, std::initializer_list<std::string_view> keys)
{
    // A blank or null member does not end the search: with "plot" empty, a filled "description" is
    // still found.
    for (const std::string_view key : keys) {
        if (auto text = str(object, key))
            return text;
    }
    return std::nullopt;
}

// Goes through the text form, so 90 and "90" read the same; "90.5" is not a whole number and gives
// none.
std::optional<qint64> whole(const Json& object, std::string_view key)
{
    const auto text = str(object, key);
    return text ? wholeNumber(*text) : std::nullopt;
}

std::optional<int> toInt(std::optional<qint64> n)
{
    // The range is tested while the value is still 64-bit, so 3000000000 gives none instead of a
    // wrapped int.
    if (!n || *n < INT_MIN || *n > INT_MAX)
        return std::nullopt;
    return int(*n);
}

// Looser than str: an empty text counts as present here, so callers use this where an empty value
// must still win over a fallback.
bool present(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    return value && !value->is_null();
}

// The pointer refers into `object`, so it is valid only while that JSON value lives.
const Json* objectMember(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    return value && value->is_object() ? value : nullptr;
}

QStringList splitNames(const std::optional<QString>& text, const QRegularExpression& separators)
{
    QStringList names;
    if (!text)
        return names;
    // Separators next to each other leave blank parts, which are dropped: "Drama, / Crime" gives
    // "Drama" and "Crime".
    for (const QString& part : text->split(separators)) {
        const QString name = trimText(part);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// A short-guide title: Base64 of UTF-8 text, or, when it is not, the text as the provider sent it.
QString guideTitle(const QString& text)
{
    // Base64 is pure ASCII, so any other character proves plain text; it also means toLatin1 below
    // cannot lose characters.
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return text;
    }
    const QByteArray ascii = text.toLatin1();
    // The two alphabets differ only in their last two characters. Without the abort option,
    // foreign characters would be skipped and plain text could come out as garbage.
    for (const auto option : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
        const auto decoded = QByteArray::fromBase64Encoding(ascii, option | QByteArray::AbortOnBase64DecodingErrors);
        // The UTF-8 check catches words that happen to be Base64: "News" decodes to the bytes 35
        // EC 2C, which are not UTF-8, so the title stays "News".
        if (decoded && QUtf8StringView(*decoded).isValidUtf8())
            return QString::fromUtf8(*decoded);
    }
    return text;
}

std::optional<QString> trailerKey(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // Without a slash the text is taken to be the key itself. Otherwise the "v" query value wins,
    // then the last path segment, so a path "/embed/abc" gives "abc".
    if (!text->contains(u'/'))
        return text;
    const QUrl url(*text);
    if (!url.isValid())
        return std::nullopt;
    const QString v = QUrlQuery(url).queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded);
    if (!v.isEmpty())
        return v;
    // A path that ends in "/" has an empty last segment and gives no key.
    const QString last = url.path(QUrl::FullyDecoded).section(u'/', -1);
    if (!last.isEmpty())
        return last;
    return std::nullopt;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QList<EpgEntry> readShortEpg(const Json& answer)
{
    QList<EpgEntry> entries;
    const Json* listings = member(answer, "epg_listings");
    // A missing or null list means no programmes, while any other shape is an error the caller
    // sees as FormatError.
    if (!listings || listings->is_null())
        return entries;
    if (!listings->is_array())
        throw FormatError(QStringLiteral("The server's short guide is not a list"));
    for (const Json& e : *listings) {
        if (!e.is_object())
            continue;
        EpgEntry entry;
        entry.title = guideTitle(textForm(e, "title"));
        // An absent or unreadable time becomes second 0 of the Unix epoch; the entry is kept
        // rather than dropped.
        entry.start = QDateTime::fromSecsSinceEpoch(wholeNumber(textForm(e, "start_timestamp")).value_or(0));
        entry.end = QDateTime::fromSecsSinceEpoch(wholeNumber(textForm(e, "stop_timestamp")).value_or(0));
        entries.append(entry);
    }
    return entries;
}

QList<Episode> readEpisodes(const Json& answer, const QString& prefix)
{
    QList<Episode> episodes;
    // Anything but an object here, an empty array included, reads as no episodes; wrong shapes
    // further down throw instead.
    const Json* seasons = objectMember(answer, "episodes");
    if (!seasons)
        return episodes;
    const Json noInfo = Json::object();
    for (auto it = seasons->begin(); it != seasons->end(); ++it) {
        if (!it->is_array())
            throw FormatError(QStringLiteral("The server's episode list is not a list"));
        // The season comes from the key that groups the episodes, not from the episodes
        // themselves: "2" gives 2, and a key that is no number gives season 0.
        const int season = toInt(wholeNumber(QString::fromStdString(it.key()))).value_or(0);
        for (const Json& e : *it) {
            if (!e.is_object())
                throw FormatError(QStringLiteral("The server's episode list holds something that is not an episode"));
            const Json* info = objectMember(e, "info");
            Episode episode;
            episode.id = textForm(e, "id");
            episode.season = season;
            episode.number = toInt(wholeNumber(textForm(e, "episode_num"))).value_or(0);
            episode.title = present(e, "title") ? textForm(e, "title")
                                                : QStringLiteral("Episode ") + textForm(e, "episode_num");
            // Only a missing extension falls back to mp4; an empty one stays empty.
            const QString ext = present(e, "container_extension") ? textForm(e, "container_extension") : QStringLiteral("mp4");
            episode.url = prefix + episode.id + u'.' + ext;
            // The empty object stands in for missing details, so that episodeMinutes needs no null
            // case and simply gives none.
            episode.minutes = XtreamClient::episodeMinutes(info ? *info : noInfo);
            if (info) {
                episode.plot = str(*info, "plot");
                episode.image = str(*info, "movie_image");
                // Presence decides, not content: an empty "releasedate" gives no date and
                // "air_date" is not consulted.
                episode.airDate = present(*info, "releasedate") ? str(*info, "releasedate") : str(*info, "air_date");
            }
            episodes.append(std::move(episode));
        }
    }
    // Keys are text, so "10" may come before "2"; sorting on the parsed numbers puts season 2
    // first. Being stable, the sort keeps the provider's order among episodes with equal numbers.
    std::stable_sort(episodes.begin(), episodes.end(), [](const Episode& a, const Episode& b) {
        return a.season != b.season ? a.season < b.season : a.number < b.number;
    });
    return episodes;
}

}  // namespace

QCoro::Task<QList<EpgEntry>> XtreamClient::shortEpg(QString streamId) const
{
    const QUrl url = api(QStringLiteral("get_short_epg"),
                         {{QStringLiteral("stream_id"), streamId}, {QStringLiteral("limit"), QStringLiteral("3")}});
    const Json answer = co_await get(url);
    co_return readShortEpg(answer);
}

QString XtreamClient::timeshiftUrl(const QString& streamId, const QDateTime& start, std::chrono::milliseconds duration) const
{
    // Catch-up times are written in the provider's clock.
    const QDateTime t = start.toUTC().addSecs(clockOffset().count());
    // With an offset of 3600 seconds, a start of 23:30 UTC on 5 March 2024 becomes
    // "2024-03-06:00-30"; the date must be taken after the shift, as it can change too.
    const QString when = QString::number(t.date().year()) + u'-' + twoDigits(t.date().month()) + u'-'
        + twoDigits(t.date().day()) + u':' + twoDigits(t.time().hour()) + u'-' + twoDigits(t.time().minute());
    // Whole minutes, cut down but at least one: 150 seconds gives 2, while 20 seconds or a
    // negative duration gives 1.
    const qint64 minutes = std::max<qint64>(1, duration.count() / 60'000);
    return m_base + QStringLiteral("/timeshift/") + pathSegment(m_username) + u'/' + pathSegment(m_password) + u'/'
        + QString::number(minutes) + u'/' + when + u'/' + streamId + QStringLiteral(".ts");
}

QCoro::Task<std::optional<TmdbInfo>> XtreamClient::vodInfo(QString id) const
{
    const QUrl url = api(QStringLiteral("get_vod_info"), {{QStringLiteral("vod_id"), id}});
    const Json answer = co_await get(url);
    co_return parseInfo(answer);
}

QCoro::Task<std::optional<TmdbInfo>> XtreamClient::seriesInfo(QString id) const
{
    // The same action that episodes uses; here only the descriptive part of the answer is read,
    // there the episode lists.
    const QUrl url = api(QStringLiteral("get_series_info"), {{QStringLiteral("series_id"), id}});
    const Json answer = co_await get(url);
    co_return parseInfo(answer);
}

QCoro::Task<QList<Episode>> XtreamClient::episodes(QString seriesId) const
{
    // Built before the wait because it reads members, and the client may be gone once the answer
    // arrives. From then on only locals are used.
    const QString prefix = m_base + QStringLiteral("/series/") + pathSegment(m_username) + u'/' + pathSegment(m_password) + u'/';
    const QUrl url = api(QStringLiteral("get_series_info"), {{QStringLiteral("series_id"), seriesId}});
    const Json answer = co_await get(url);
    co_return readEpisodes(answer, prefix);
}

std::optional<TmdbInfo> XtreamClient::parseInfo(const Json& answer)
{
    const Json* infoMember = objectMember(answer, "info");
    if (!infoMember)
        return std::nullopt;
    const Json& info = *infoMember;
    static const QRegularExpression listSeparators(QStringLiteral("[,/|]"));
    // Finds a year anywhere in a date, so "2019-05-01" and "01.05.2019" both give "2019".
    static const QRegularExpression yearRun(QStringLiteral("(?:19|20)\\d{2}"));

    TmdbInfo r;
    r.overview = firstStr(info, {"plot", "description"});
    if (const auto rating = str(info, "rating")) {
        bool ok = false;
        const double value = rating->toDouble(&ok);
        if (ok && std::isfinite(value) && value > 0)
            r.voteAverage = value;
    }
    for (const std::string_view key : {"releasedate", "releaseDate", "year"}) {
        if (!present(info, key))
            continue;
        if (const auto text = str(info, key)) {
            if (const auto m = yearRun.match(*text); m.hasMatch())
                r.year = m.captured(0);
        }
        // The first member that is not null settles the year, even if no year was found in it.
        break;
    }
    // Comes either as a list, of which the first entry is used, or as a single text.
    if (const Json* backdrop = member(info, "backdrop_path")) {
        // An empty list means no backdrop (its text form "[]" is no address).
        if (backdrop->is_array())
            r.backdrop = backdrop->empty() ? std::nullopt : str(&backdrop->front());
        else
            r.backdrop = str(backdrop);
    }
    r.poster = firstStr(info, {"movie_image", "cover_big", "cover"});
    // Seconds are rounded to the nearest minute: 5429 gives 90 and 5430 gives 91. Without a
    // positive value, "episode_run_time" is taken as minutes unchanged.
    if (const auto secs = whole(info, "duration_secs"); secs && *secs >= 1)
        r.runtime = toInt((*secs + 30) / 60);
    else
        r.runtime = toInt(whole(info, "episode_run_time"));
    if (const auto cast = firstStr(info, {"cast", "actors"})) {
        // Cast is split at commas only, unlike the genres below, so a name holding "/" or "|"
        // stays whole. The first eight names are kept.
        for (const QString& part : cast->split(u',')) {
            const QString name = trimText(part);
            if (!name.isEmpty() && r.castNames.size() < 8)
                r.castNames << name;
        }
    }
    for (const QString& name : std::as_const(r.castNames))
        r.people.append(Person{name, std::nullopt, std::nullopt});
    r.trailerKey = trailerKey(str(info, "youtube_trailer"));
    r.genres = splitNames(str(info, "genre"), listSeparators);
    r.directors = splitNames(str(info, "director"), listSeparators);
    r.countries = splitNames(str(info, "country"), listSeparators);
    r.certification = firstStr(info, {"mpaa_rating", "age"});

    const Json* video = objectMember(info, "video");
    const Json* audio = objectMember(info, "audio");
    // Each level is checked before the next is read, so an answer without audio or tags just
    // leaves those fields empty.
    const Json* tags = audio ? objectMember(*audio, "tags") : nullptr;
    const Json* movieData = objectMember(answer, "movie_data");
    TechInfo tech;
    tech.videoCodec = video ? str(*video, "codec_name") : std::nullopt;
    tech.audioCodec = audio ? str(*audio, "codec_name") : std::nullopt;
    tech.container = movieData ? str(*movieData, "container_extension") : std::nullopt;
    tech.audioLanguage = tags ? str(*tags, "language") : std::nullopt;
    tech.width = video ? toInt(whole(*video, "width")) : std::nullopt;
    tech.height = video ? toInt(whole(*video, "height")) : std::nullopt;
    tech.audioChannels = audio ? toInt(whole(*audio, "channels")) : std::nullopt;
    tech.bitrate = toInt(whole(info, "bitrate"));
    // A height or an audio language alone is not enough to attach the technical facts.
    if (tech.videoCodec || tech.audioCodec || tech.container || tech.width || tech.audioChannels || tech.bitrate)
        r.tech = tech;

    // Directors, countries and certification do not count here: an answer with nothing else gives
    // none, as if there were no information.
    if (!r.overview && !r.voteAverage && !r.year && !r.backdrop && !r.poster && !r.runtime && r.castNames.isEmpty()
        && !r.trailerKey && r.genres.isEmpty() && !r.tech)
        return std::nullopt;
    return r;
}

std::optional<int> XtreamClient::episodeMinutes(const Json& info)
{
    if (const auto secs = whole(info, "duration_secs"); secs && *secs > 0)
        return toInt((*secs + 30) / 60);
    const auto duration = str(info, "duration");
    if (!duration)
        return std::nullopt;
    QList<qint64> parts;
    for (const QString& part : duration->split(u':')) {
        const auto n = toInt(wholeNumber(part));
        // One unreadable part rejects the whole duration. The int limit on each part also keeps
        // the hours times 60 below within 64 bits.
        if (!n)
            return std::nullopt;
        parts << *n;
    }
    qint64 minutes = 0;
    // Three parts are hours, minutes and seconds, with seconds rounded: "1:02:45" gives 60 + 2 + 1
    // = 63. Two are minutes and seconds, so "45:30" gives 46; one is minutes. Any other count
    // leaves 0, which gives none.
    if (parts.size() == 3)
        minutes = parts[0] * 60 + parts[1] + (parts[2] > 29 ? 1 : 0);
    else if (parts.size() == 2)
        minutes = parts[0] + (parts[1] > 29 ? 1 : 0);
    else if (parts.size() == 1)
        minutes = parts[0];
    if (minutes <= 0)
        return std::nullopt;
    return toInt(minutes);
}

}  // namespace velmora
