/*
 * Asks TMDB for the details of a film or series, for a poster or for a list of titles, and turns
 * the JSON answers into the application's own types. Each public call passes a copy of the service
 * to a coroutine, which sends its requests one after another through json. The small readers throw
 * UnexpectedAnswer when a field has an unusable type; the coroutines catch that along with network
 * errors, log it and return none. cleanTitle prepares names for the search, and mergeInfo combines
 * two sets of details.
 */
#include "services/metadata/tmdb_service.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "services/provider/net_config.h"
#include "services/provider/provider_url.h"

#include <QCoroNetworkReply>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>

#include <cmath>
#include <limits>
#include <memory>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcTmdb, "velmora.tmdb")

// An answer field of a type the lookup cannot use: the whole lookup then yields none.
class UnexpectedAnswer : public Error {
public:
    UnexpectedAnswer() : Error(QStringLiteral("TMDB answered with a value of an unexpected type")) {}
};

// Years 1900-2099 as separate words.
const QRegularExpression& yearPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(\b(?:19|20)\d{2}\b)"));
    return re;
}

// The quality words without regard to ASCII case. Spelled as explicit classes instead of the caseless
// option: PCRE's caseless matching in UTF mode also pairs k with the Kelvin sign and s with the long s,
// which a non-Unicode ECMAScript pattern does not.
QString asciiCaseless(QStringView word)
{
    QString out;
    for (const QChar c : word) {
        // Only ASCII letters get a class, digits stay as they are: 4k becomes 4[Kk].
        if (c.isLetter() && c.unicode() < 128)
            out += QStringLiteral("[") + c.toUpper() + c.toLower() + QStringLiteral("]");
        else
            out += c;
    }
    return out;
}

const QRegularExpression& qualityPattern()
{
    static const QRegularExpression re([]() -> QString {
        static constexpr QStringView words[] = {u"4k",    u"uhd",   u"fhd",   u"hd",   u"sd",    u"1080p", u"720p",
                                                u"2160p", u"x264",  u"x265",  u"hevc", u"multi", u"vostfr"};
        QStringList parts;
        for (const QStringView w : words)
            parts << asciiCaseless(w);
        // The word boundaries on both sides keep longer words whole: HD is matched by itself but
        // not inside HDMI.
        return QStringLiteral("\\b(?:") + parts.join(u'|') + QStringLiteral(")\\b");
    }());
    return re;
}

// ---------------------------------------------------------------- reading TMDB answers

const Json& emptyArray()
{
    // Static, so that functions returning a reference have an empty list to point to that outlives
    // the call.
    static const Json empty = Json::array();
    return empty;
}

// The member, or nullptr when it is missing or null (or the value is not an object).
const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    // Points into the given object, so the answer must stay alive in a local variable for as long
    // as the result is used.
    return &*it;
}

// Hands back the same reference, so the check can wrap a value in the middle of an expression.
const Json& requireObject(const Json& value)
{
    if (!value.is_object())
        throw UnexpectedAnswer();
    return value;
}

// Missing and null give none, while a value of another type throws and so ends the lookup.
// nonEmptyText is the lenient counterpart.
std::optional<QString> optText(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        throw UnexpectedAnswer();
    return jsonString(*v);
}

std::optional<double> optDecimal(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        throw UnexpectedAnswer();
    const double d = v->get<double>();
    if (!std::isfinite(d))
        throw UnexpectedAnswer();
    return d;
}

// A number as a whole number, the fraction cut off.
std::optional<int> optWhole(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        throw UnexpectedAnswer();
    const double d = std::trunc(v->get<double>());
    // The range is checked while the value is still a double, because converting one that does not
    // fit into int is undefined. 95.7 becomes 95.
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw UnexpectedAnswer();
    return int(d);
}

// The list, empty when missing.
const Json& listOf(const Json& object, const char* key)
{
    // A null list counts as missing too; a value that is not an array throws.
    const Json* v = member(object, key);
    if (!v)
        return emptyArray();
    if (!v->is_array())
        throw UnexpectedAnswer();
    return *v;
}

// The "name" of a list element in its text form, whatever its type.
QString nameOf(const Json& element)
{
    // An element that is not an object throws, but a missing or null name becomes the word null
    // instead of failing the lookup.
    const Json* name = member(requireObject(element), "name");
    return name ? jsonTextForm(*name) : QStringLiteral("null");
}

QStringList namesOf(const Json& list)
{
    QStringList out;
    for (const Json& e : list)
        out << nameOf(e);
    return out;
}

bool hasText(const Json& object, const char* key, const char* value)
{
    const Json* v = member(object, key);
    // The type is tested before get_ref, which throws for a value that is not a string. A value of
    // another type is simply no match.
    return v && v->is_string() && v->get_ref<const std::string&>() == value;
}

// A non-empty text member, else none (a value of another type counts as none).
std::optional<QString> nonEmptyText(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    if (!v || !v->is_string() || v->get_ref<const std::string&>().empty())
        return std::nullopt;
    return jsonString(*v);
}

// The first four characters as a whole number when they form one (an optional sign, then digits).
std::optional<int> leadingYear(const std::optional<QString>& date)
{
    // A date of 1999-03-31 gives 1999; a text shorter than four characters or with another
    // character among the first four gives none.
    if (!date || date->size() < 4)
        return std::nullopt;
    const QStringView head = QStringView(*date).first(4);
    const qsizetype from = (head[0] == u'+' || head[0] == u'-') ? 1 : 0;
    for (qsizetype i = from; i < head.size(); ++i) {
        if (head[i] < u'0' || head[i] > u'9')
            return std::nullopt;
    }
    if (from == head.size())
        return std::nullopt;
    return head.toInt();
}

QString percentEncoded(const QString& s)
{
    // The encoded form is plain ASCII, so Latin-1 loses nothing. Characters such as & and = in a
    // value are encoded too and cannot split the query.
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

void logFailure(const char* what, const QString& detail)
{
    // Error texts of the network layer carry the whole address, key included.
    qCDebug(lcTmdb).noquote() << what << "failed:" << redactUrls(redactSecrets(detail));
}

// One request's client, reply and time-out.
class PendingRequest : public QObject {
public:
    // Members are destroyed in reverse order: the timer goes first, then the manager, which
    // deletes the reply as its child.
    QNetworkAccessManager manager{this};
    QNetworkReply* reply = nullptr;  // a child of the manager
    std::unique_ptr<Timer> timer;
    // This flag and the next record why the reply was aborted, so json can tell its own aborts
    // from network errors.
    bool timedOut = false;
    bool tooLarge = false;
};

bool isTmdbTitle(const MediaItem& item)
{
    return item.kind() != MediaKind::live;
}

}  // namespace

// ---------------------------------------------------------------- title cleaning

QString cleanTitle(const QString& title)
{
    static const QRegularExpression brackets(QStringLiteral(R"([\[\(\{][^\]\)\}]*[\]\)\}])"));
    // Two or three capitals followed by a dash, colon or bar count as a prefix, as in FR: or EN -.
    // X-Men keeps its start because a single letter is not enough, and WALL-E because four are too
    // many.
    static const QRegularExpression prefix(QStringLiteral("^[" VELMORA_ES_SPACE "]*[A-Z]{2,3}[" VELMORA_ES_SPACE
                                                          "]*[-:|][" VELMORA_ES_SPACE "]*"));
    static const QRegularExpression spaces(QStringLiteral("[" VELMORA_ES_SPACE "]+"));

    QString s = title;
    // Brackets go first so that a prefix behind a leading tag comes to the start, where the
    // pattern is anchored. EN - Dune (2021) 4K loses the bracketed year, then the prefix, then the
    // quality word, and ends as Dune once the spaces are collapsed and trimmed.
    s.replace(brackets, QStringLiteral(" "));
    s.remove(prefix);
    s.replace(qualityPattern(), QStringLiteral(" "));
    s.replace(yearPattern(), QStringLiteral(" "));
    s.replace(spaces, QStringLiteral(" "));
    return trimText(s);
}

// ---------------------------------------------------------------- merging and ratings

std::optional<TmdbInfo> mergeInfo(const std::optional<TmdbInfo>& first, const std::optional<TmdbInfo>& second)
{
    // With one side missing the other is returned unchanged, so blank texts are filtered only when
    // both are there.
    if (!first)
        return second;
    if (!second)
        return first;
    const TmdbInfo& a = *first;
    const TmdbInfo& b = *second;

    // The first text wins unless it is blank; if both are blank the result is none, not an empty
    // text.
    const auto text = [](const std::optional<QString>& x, const std::optional<QString>& y) -> std::optional<QString> {
        if (x && !trimText(*x).isEmpty())
            return x;
        if (y && !trimText(*y).isEmpty())
            return y;
        return std::nullopt;
    };
    // Here mere presence decides: a first value of 0 still wins over the second.
    const auto present = [](const auto& x, const auto& y) { return x ? x : y; };
    // Lists are taken whole from one side and not mixed, but each field chooses for itself, so the
    // cast may come from the first and the genres from the second.
    const auto list = [](const auto& x, const auto& y) { return x.isEmpty() ? y : x; };

    TmdbInfo m;
    m.overview = text(a.overview, b.overview);
    m.voteAverage = present(a.voteAverage, b.voteAverage);
    m.year = present(a.year, b.year);
    m.backdrop = present(a.backdrop, b.backdrop);
    m.poster = present(a.poster, b.poster);
    m.runtime = present(a.runtime, b.runtime);
    m.castNames = list(a.castNames, b.castNames);
    m.trailerKey = present(a.trailerKey, b.trailerKey);
    m.people = list(a.people, b.people);
    m.genres = list(a.genres, b.genres);
    m.directors = list(a.directors, b.directors);
    m.countries = list(a.countries, b.countries);
    m.certification = text(a.certification, b.certification);
    m.status = text(a.status, b.status);
    m.network = text(a.network, b.network);
    m.tagline = text(a.tagline, b.tagline);
    m.seasonCount = present(a.seasonCount, b.seasonCount);
    m.episodeCount = present(a.episodeCount, b.episodeCount);
    m.tech = present(a.tech, b.tech);
    return m;
}

std::optional<QString> certificationOf(const Json& details, QStringView type)
{
    const bool tv = type == u"tv";
    // The two kinds are shaped differently: a series has one rating per country, a film a list of
    // dated releases per country, each with its own certification. A missing or oddly shaped part
    // gives none here instead of throwing, so a certification cannot fail the lookup.
    const Json* group = member(details, tv ? "content_ratings" : "release_dates");
    const Json* results = group ? member(*group, "results") : nullptr;
    if (!results || !results->is_array())
        return std::nullopt;

    // A candidate's value: a series' rating, or a film's first certification that is set.
    const auto valueOf = [tv](const Json& candidate) -> QString {
        if (tv) {
            const Json* rating = member(candidate, "rating");
            return rating ? trimText(jsonTextForm(*rating)) : QString();
        }
        const Json* dates = member(candidate, "release_dates");
        if (!dates || !dates->is_array())
            return {};
        for (const Json& d : *dates) {
            const Json* cert = member(d, "certification");
            if (!cert)
                continue;
            QString t = trimText(jsonTextForm(*cert));
            // Blank certifications are passed over until one with text is found.
            if (!t.isEmpty())
                return t;
        }
        return {};
    };

    // Holds the first usable value in case no US one turns up. With DE 16 listed before US R the
    // result is R; if the US entry is blank, it is 16.
    std::optional<QString> any;
    for (const Json& candidate : *results) {
        if (!candidate.is_object())
            continue;
        QString value = valueOf(candidate);
        if (value.isEmpty())
            continue;
        if (hasText(candidate, "iso_3166_1", "US"))
            return value;
        if (!any)
            any = std::move(value);
    }
    return any;
}

// ---------------------------------------------------------------- the service

TmdbService::TmdbService(QString apiKey, QString apiHost, QString imageHost)
    : m_apiKey(std::move(apiKey))
{
    // Goes through the setters so that hosts given here lose their trailing slashes as well.
    setApiHost(std::move(apiHost));
    setImageHost(std::move(imageHost));
}

void TmdbService::setApiHost(QString host)
{
    // Paths are appended with a leading slash of their own, so the stored host must not end in
    // one. The loop removes several in a row.
    while (host.endsWith(u'/'))
        host.chop(1);
    m_apiHost = std::move(host);
}

void TmdbService::setImageHost(QString host)
{
    while (host.endsWith(u'/'))
        host.chop(1);
    m_imageHost = std::move(host);
}

std::optional<QString> TmdbService::imageUrl(const std::optional<QString>& path, QStringView size) const
{
    // An empty path is no image: the bare size folder would only give a broken address.
    if (!path || path->isEmpty())
        return std::nullopt;
    // No separator is put before the path, which has to bring its own slash: w342 and /a.jpg give
    // /t/p/w342/a.jpg.
    return m_imageHost + QStringLiteral("/t/p/") + size + *path;
}

QCoro::Task<std::optional<TmdbInfo>> TmdbService::lookup(MediaItem item) const
{
    // The coroutine takes the service and the item by value, so it keeps its key and hosts even if
    // this object is changed or destroyed while a request is running. The two methods below work
    // the same way.
    return doLookup(*this, std::move(item));
}

QCoro::Task<std::optional<QString>> TmdbService::posterFor(MediaItem item) const
{
    return doPosterFor(*this, std::move(item));
}

QCoro::Task<std::optional<QList<DiscoverTitle>>> TmdbService::discoverList(QString path, bool tv) const
{
    return doDiscoverList(*this, std::move(path), tv);
}

// Has three outcomes: the JSON object on HTTP status 200, none on another status, and an exception
// for a time-out, an oversized answer, a network error or a body that is not an object. Callers
// therefore have to await it inside a try block.
QCoro::Task<std::optional<Json>> TmdbService::json(TmdbService self, QString path, QueryItems query)
{
    QString queryText = QStringLiteral("api_key=") + percentEncoded(self.m_apiKey);
    for (const auto& [name, value] : query)
        queryText += u'&' + percentEncoded(name) + u'=' + percentEncoded(value);
    QUrl url(self.m_apiHost + QStringLiteral("/3/") + path);
    // Names and values are already percent-encoded at this point; the separators between them are
    // the only bare ones.
    url.setQuery(queryText);

    QNetworkRequest request(url);
    const auto headers = NetConfig::headers();
    for (const auto& [name, value] : headers)
        request.setRawHeader(name.toUtf8(), value.toUtf8());

    // Its own client per request, closed when the request ends. The coroutine resumes from inside the reply's
    // own signals (and from the time-out's abort), so the client, reply and timer are deleted only once the
    // event loop is back.
    auto* pending = new PendingRequest;
    const auto release = qScopeGuard([pending] { pending->deleteLater(); });
    // The request must be running before the handlers below are connected, since they use the
    // reply.
    pending->reply = pending->manager.get(request);
    pending->timer = TimerSource::current().create();
    pending->timer->setSingleShot(true);
    QObject::connect(pending->timer.get(), &Timer::timeout, pending, [pending] {
        // The flag is set before the abort because aborting finishes the reply, which can resume
        // the coroutine within that very call.
        pending->timedOut = true;
        pending->reply->abort();
    });
    QObject::connect(pending->reply, &QNetworkReply::downloadProgress, pending, [pending](qint64 received, qint64 total) {
        // An announced size over the limit stops the download early. The total is -1 when the
        // server does not give one, so the bytes received are checked as well.
        if (received > kMaxAnswerBytes || total > kMaxAnswerBytes) {
            pending->tooLarge = true;
            pending->reply->abort();
        }
    });
    pending->timer->start(kTimeoutMs);
    co_await pending->reply;
    // The pending object lives on until the event loop runs again, so a timer left running could
    // still fire and abort a finished reply.
    pending->timer->stop();
    QNetworkReply* const reply = pending->reply;

    // The own flags come first: an abort also leaves an error on the reply, whose text would hide
    // the real reason.
    if (pending->timedOut)
        throw Error(QStringLiteral("TMDB did not answer within 15 seconds (/3/") + path + u')');
    if (pending->tooLarge)
        throw Error(QStringLiteral("TMDB's answer is too large (/3/") + path + u')');
    // Without a status no HTTP answer arrived, for instance because the host was not found or
    // refused the connection.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw Error(reply->errorString());
    // Tested before the reply's error, because Qt reports statuses such as 404 as errors too. Here
    // they mean no result and do not throw.
    if (status.toInt() != 200) {
        qCDebug(lcTmdb).noquote() << QStringLiteral("/3/") + path << "answered with HTTP status" << status.toInt();
        co_return std::nullopt;
    }
    // Status 200 can still come with an error, as when the connection breaks in the middle of the
    // body.
    if (reply->error() != QNetworkReply::NoError)
        throw Error(reply->errorString());
    std::optional<Json> body = parseJson(reply->readAll());
    if (!body || !body->is_object())
        throw Error(QStringLiteral("TMDB's answer is not a JSON object (/3/") + path + u')');
    co_return body;
}

QCoro::Task<std::optional<TmdbInfo>> TmdbService::doLookup(TmdbService self, MediaItem item)
{
    // Without a key, or for a live channel, no request is sent.
    if (self.m_apiKey.isEmpty() || !isTmdbTitle(item))
        co_return std::nullopt;
    const bool tv = item.kind() == MediaKind::series;
    const QString type = tv ? QStringLiteral("tv") : QStringLiteral("movie");
    try {
        // Arguments of co_await calls are named first: GCC 12 mishandles temporaries there.
        const QString searchPath = QStringLiteral("search/") + type;
        QueryItems searchQuery;
        searchQuery.append({QStringLiteral("query"), cleanTitle(item.name())});
        // The first of two requests: the search yields an id, and the details are then read by
        // that id. Only the first hit is used.
        const std::optional<Json> search = co_await json(self, searchPath, searchQuery);
        if (!search)
            co_return std::nullopt;
        // Refers into search, which has to stay in scope until the id has been used.
        const Json& results = listOf(*search, "results");
        if (results.empty())
            co_return std::nullopt;
        // The id goes into the request path: only a number is taken.
        const Json* id = member(requireObject(results.front()), "id");
        if (!id || !id->is_number())
            throw UnexpectedAnswer();
        QueryItems detailsQuery;
        // Has the credits, videos and certifications sent along with the details, which saves a
        // request for each. readDetails and certificationOf look for them under these names.
        detailsQuery.append({QStringLiteral("append_to_response"), tv ? QStringLiteral("credits,videos,content_ratings")
                                                                      : QStringLiteral("credits,videos,release_dates")});
        const QString detailsPath = type + u'/' + jsonTextForm(*id);
        const std::optional<Json> details = co_await json(self, detailsPath, detailsQuery);
        if (!details)
            co_return std::nullopt;
        co_return self.readDetails(*details, type);
    } catch (const std::exception& e) {
        // The failure ends here: the caller gets none, just as when nothing was found, and only
        // the log tells the two apart.
        logFailure("lookup", errorText(e));
    } catch (...) {
        logFailure("lookup", QStringLiteral("unknown error"));
    }
    co_return std::nullopt;
}

TmdbInfo TmdbService::readDetails(const Json& d, QStringView type) const
{
    const bool tv = type == u"tv";
    TmdbInfo info;

    // Films carry the first field and series the second, so whichever is present is taken without
    // asking for the type.
    std::optional<QString> date = optText(d, "release_date");
    if (!date)
        date = optText(d, "first_air_date");
    // The year stays text and is not checked for digits: 2021-09-15 gives 2021, and an empty date
    // leaves it unset.
    if (date && date->size() >= 4)
        info.year = date->first(4);

    const Json* videos = member(d, "videos");
    // The first YouTube trailer wins and the rest of the list is not read. Both branches are
    // references, so the list is not copied.
    for (const Json& v : videos ? listOf(requireObject(*videos), "results") : emptyArray()) {
        requireObject(v);
        if (hasText(v, "site", "YouTube") && hasText(v, "type", "Trailer")) {
            info.trailerKey = optText(v, "key");
            break;
        }
    }

    info.overview = optText(d, "overview");
    info.voteAverage = optDecimal(d, "vote_average");
    info.backdrop = imageUrl(optText(d, "backdrop_path"), u"w780");
    info.poster = imageUrl(optText(d, "poster_path"), u"w342");
    info.runtime = optWhole(d, "runtime");

    const Json* credits = member(d, "credits");
    // Credits may be missing, but if present they must be an object. They are used twice, for the
    // cast and for a film's directors.
    if (credits)
        requireObject(*credits);
    const Json& cast = credits ? listOf(*credits, "cast") : emptyArray();
    // Up to 16 people are kept with role and picture, and the first 8 of them also go into the
    // plain list of names.
    for (std::size_t i = 0; i < cast.size() && i < 16; ++i) {
        const Json& c = requireObject(cast[i]);
        const std::optional<QString> name = optText(c, "name");
        // Stricter than nameOf: a cast member without a name fails the whole lookup.
        if (!name)
            throw UnexpectedAnswer();
        if (i < 8)
            info.castNames << *name;
        info.people << Person{*name, optText(c, "character"), imageUrl(optText(c, "profile_path"), u"w185")};
    }

    info.genres = namesOf(listOf(d, "genres"));
    if (tv) {
        // For a series its creators take the place of the directors, so the crew list is not
        // searched.
        info.directors = namesOf(listOf(d, "created_by"));
    } else {
        for (const Json& c : credits ? listOf(*credits, "crew") : emptyArray()) {
            if (hasText(requireObject(c), "job", "Director"))
                info.directors << nameOf(c);
        }
    }
    info.countries = namesOf(listOf(d, "production_countries"));
    info.certification = certificationOf(d, type);
    info.status = optText(d, "status");

    // Only the first network is named; films normally have no such list and leave it unset.
    if (const Json& networks = listOf(d, "networks"); !networks.empty())
        info.network = nameOf(networks.front());
    // An empty tagline is left out here, while overview and status are stored as they come and
    // mergeInfo treats blank ones as missing.
    if (std::optional<QString> tagline = optText(d, "tagline"); tagline && !tagline->isEmpty())
        info.tagline = std::move(tagline);
    info.seasonCount = optWhole(d, "number_of_seasons");
    info.episodeCount = optWhole(d, "number_of_episodes");
    return info;
}

QCoro::Task<std::optional<QString>> TmdbService::doPosterFor(TmdbService self, MediaItem item)
{
    if (self.m_apiKey.isEmpty() || !isTmdbTitle(item))
        co_return std::nullopt;
    const bool tv = item.kind() == MediaKind::series;
    const QString searchPath = tv ? QStringLiteral("search/tv") : QStringLiteral("search/movie");
    QueryItems query;
    query.append({QStringLiteral("query"), cleanTitle(item.name())});
    // The year is taken from the raw name, since cleanTitle removes it. Dune (2021) is searched as
    // Dune with the year 2021, under the parameter name that fits the kind.
    if (const auto year = yearPattern().match(item.name()); year.hasMatch())
        query.append({tv ? QStringLiteral("first_air_date_year") : QStringLiteral("primary_release_year"),
                      year.captured(0)});
    try {
        const std::optional<Json> answer =
            co_await json(self, searchPath, query);
        if (!answer)
            co_return std::nullopt;
        for (const Json& r : listOf(*answer, "results")) {
            // Goes down the results to the first one with a poster, which need not be the first
            // hit.
            if (const auto path = nonEmptyText(requireObject(r), "poster_path"))
                co_return self.imageUrl(path, u"w342");
        }
        // An empty text means that TMDB answered but has no poster; none means that there was no
        // usable answer. Callers can tell the two apart.
        co_return QString();
    } catch (const std::exception& e) {
        logFailure("poster lookup", errorText(e));
    } catch (...) {
        logFailure("poster lookup", QStringLiteral("unknown error"));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<DiscoverTitle>>> TmdbService::doDiscoverList(TmdbService self, QString path, bool tv)
{
    if (self.m_apiKey.isEmpty())
        co_return std::nullopt;
    try {
        const QueryItems noQuery;
        const std::optional<Json> answer = co_await json(self, path, noQuery);
        if (!answer)
            co_return std::nullopt;
        const Json* results = member(*answer, "results");
        // A missing list gives none without an exception or a log entry, unlike an element of the
        // wrong type below.
        if (!results || !results->is_array())
            co_return std::nullopt;
        QList<DiscoverTitle> out;
        for (const Json& e : *results) {
            requireObject(e);
            DiscoverTitle t;
            // Series carry their title and date under other names than films, so the flag must
            // match the requested path.
            t.title = optText(e, tv ? "name" : "title").value_or(QString());
            const Json* id = member(e, "id");
            // An entry without a title or a numeric id is skipped and the rest of the list is
            // kept. The id is only checked for, not stored.
            if (t.title.isEmpty() || !id || !id->is_number())
                continue;
            t.year = leadingYear(optText(e, tv ? "first_air_date" : "release_date"));
            t.poster = self.imageUrl(nonEmptyText(e, "poster_path"), u"w342");
            // A vote of 0 is left unset, so it does not appear as a rating.
            if (const auto vote = optDecimal(e, "vote_average"); vote && *vote > 0)
                t.voteAverage = vote;
            t.overview = optText(e, "overview").value_or(QString());
            t.tv = tv;
            out << std::move(t);
        }
        // The list may be empty, which is still an answer and differs from the none of a failure.
        co_return out;
    } catch (const std::exception& e) {
        logFailure("list", errorText(e));
    } catch (...) {
        logFailure("list", QStringLiteral("unknown error"));
    }
    co_return std::nullopt;
}

}  // namespace velmora
