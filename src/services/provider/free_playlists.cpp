/*
 * Offers public channel playlists to tick and turns the ticked ones into a single catalogue.
 * Category and language lists come from tables in the code, country lists from a downloaded JSON
 * index with a built-in set to fall back on; both country sets go through freeCountriesFrom.
 * loadMergedPlaylists takes addresses, has fetchPlaylist download and parse them group by group,
 * and merges the results by position. Both loaders are coroutines, and a client passed to them
 * must live until they finish.
 */
#include "services/provider/free_playlists.h"

#include "platform/async.h"
#include "platform/errors.h"
#include "services/provider/http_client.h"
#include "services/provider/m3u_parser.h"
#include "services/provider/net_config.h"
#include "services/provider/provider_url.h"

#include <QUrl>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace velmora {

QString freePlaylistBase() { return QStringLiteral("https://iptv-org.github.io/iptv"); }
QString freeCountriesIndexUrl() { return QStringLiteral("https://iptv-org.github.io/api/countries.json"); }

namespace {

// Plain C strings, so that the tables can be constexpr; they become QStrings when a list is built.
struct Row {
    const char* code;
    const char* label;
};

constexpr Row kCategories[] = {
    {"news", "News"}, {"sports", "Sports"}, {"movies", "Movies"}, {"series", "Series"},
    {"entertainment", "Entertainment"}, {"kids", "Kids"}, {"animation", "Animation"}, {"family", "Family"},
    {"comedy", "Comedy"}, {"documentary", "Documentary"}, {"music", "Music"}, {"culture", "Culture"},
    {"education", "Education"}, {"science", "Science"}, {"lifestyle", "Lifestyle"}, {"cooking", "Cooking"},
    {"travel", "Travel"}, {"outdoor", "Outdoor"}, {"classic", "Classic"}, {"business", "Business"},
    {"weather", "Weather"}, {"legislative", "Government and parliament"}, {"public", "Public service"},
    {"religious", "Religious"}, {"auto", "Auto"}, {"shop", "Shopping"}, {"relax", "Relax"}, {"general", "General"},
};

constexpr Row kLanguages[] = {
    {"eng", "English"}, {"spa", "Spanish"}, {"fra", "French"}, {"deu", "German"}, {"por", "Portuguese"},
    {"ita", "Italian"}, {"nld", "Dutch"}, {"rus", "Russian"}, {"ukr", "Ukrainian"}, {"pol", "Polish"},
    {"tur", "Turkish"}, {"ara", "Arabic"}, {"heb", "Hebrew"}, {"fas", "Persian"}, {"hin", "Hindi"},
    {"ben", "Bengali"}, {"urd", "Urdu"}, {"tam", "Tamil"}, {"zho", "Chinese"}, {"jpn", "Japanese"},
    {"kor", "Korean"}, {"vie", "Vietnamese"}, {"tha", "Thai"}, {"ind", "Indonesian"}, {"swe", "Swedish"},
    {"nor", "Norwegian"}, {"dan", "Danish"}, {"fin", "Finnish"}, {"ell", "Greek"}, {"ron", "Romanian"},
    {"hun", "Hungarian"}, {"ces", "Czech"}, {"srp", "Serbian"}, {"hrv", "Croatian"}, {"bul", "Bulgarian"},
};

constexpr Row kFallbackCountries[] = {
    {"US", "United States"}, {"GB", "United Kingdom"}, {"CA", "Canada"}, {"AU", "Australia"},
    {"ES", "Spain"}, {"MX", "Mexico"}, {"FR", "France"}, {"DE", "Germany"},
    {"IT", "Italy"}, {"BR", "Brazil"}, {"IN", "India"}, {"TR", "Turkey"},
};

}  // namespace

const QList<FreeList>& freeCategories()
{
    // Built on the first call and kept, so the returned reference stays good between calls. The
    // row {"news", "News"} gives the id "cat-news", the description "Free channels tagged news"
    // and the path categories/news.m3u.
    static const QList<FreeList> lists = [] {
        QList<FreeList> out;
        for (const Row& r : kCategories) {
            const QString code = QString::fromLatin1(r.code), label = QString::fromLatin1(r.label);
            out.append({u"cat-" + code, label, u"Free channels tagged " + label.toLower(),
                        freePlaylistBase() + u"/categories/" + code + u".m3u", false});
        }
        return out;
    }();
    return lists;
}

const QList<FreeList>& freeLanguages()
{
    // Built once like freeCategories, but the label keeps its capital in the description: "Free
    // channels in English", with the path languages/eng.m3u.
    static const QList<FreeList> lists = [] {
        QList<FreeList> out;
        for (const Row& r : kLanguages) {
            const QString code = QString::fromLatin1(r.code), label = QString::fromLatin1(r.label);
            out.append({u"lang-" + code, label, u"Free channels in " + label,
                        freePlaylistBase() + u"/languages/" + code + u".m3u", false});
        }
        return out;
    }();
    return lists;
}

namespace {

// The code becomes part of a playlist address: only a two-letter code is taken from the index.
bool isCountryCode(const QString& code)
{
    if (code.size() != 2)
        return false;
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')))
            return false;
    }
    return true;
}

}  // namespace

// Entries that are not objects, lack a text name or code, or carry a code other than two ASCII
// letters are skipped one by one. An index that is not an array gives an empty list, which
// loadFreeCountries takes as a failure.
QList<FreeList> freeCountriesFrom(const Json& index)
{
    QList<FreeList> out;
    if (!index.is_array())
        return out;
    for (const Json& e : index) {
        if (!e.is_object())
            continue;
        auto name = e.find("name");
        auto code = e.find("code");
        if (name == e.end() || code == e.end() || !name->is_string() || !code->is_string())
            continue;
        const QString n = jsonString(*name);
        if (!isCountryCode(jsonString(*code)))
            continue;
        // Lowered before the comparison with "gb", so either case works: GB gets the id
        // "country-gb" but the path countries/uk.m3u.
        const QString c = jsonString(*code).toLower();
        // The site names the United Kingdom's playlist after "uk", not its ISO code.
        const QString file = c == u"gb" ? QStringLiteral("uk") : c;
        out.append({u"country-" + c, n, u"Free channels from " + n, freePlaylistBase() + u"/countries/" + file + u".m3u",
                    false});
    }
    // A stable sort keeps entries with equal names in the order of the index.
    std::stable_sort(out.begin(), out.end(), [](const FreeList& a, const FreeList& b) { return a.name < b.name; });
    return out;
}

const QList<FreeList>& fallbackCountries()
{
    static const QList<FreeList> lists = [] {
        Json index = Json::array();
        for (const Row& r : kFallbackCountries)
            index.push_back({{"name", r.label}, {"code", r.code}});
        return freeCountriesFrom(index);
    }();
    return lists;
}

// A single list lends its name, as in "Free: News"; three lists give "Free channels (3 lists)".
QString freeSourceName(const QList<FreeList>& ticked)
{
    if (ticked.size() == 1)
        return u"Free: " + ticked.first().name;
    return QStringLiteral("Free channels (%1 lists)").arg(ticked.size());
}

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kCountriesLimit = 20s;
constexpr qint64 kCountriesMaxBytes = qint64(8) << 20;
constexpr std::chrono::milliseconds kPlaylistLimit = 60s;
// 14 addresses make groups of 6, 6 and 2; a group is awaited to its end before the next one
// starts.
constexpr qsizetype kPlaylistGroup = 6;

// The failure that happened first among the downloads of one merge.
struct FirstFailure {
    std::optional<QString> text;
    // The downloads of a merge share this object, so the text kept is that of the failure noted
    // earliest in time, which need not belong to the first address.
    void note(const QString& t)
    {
        if (!text)
            text = t;
    }
};

// Failures do not leave as exceptions: they are noted in `first` and answered with nullopt, so one
// bad playlist cannot stop the rest of its group. `url` is taken by value because the coroutine
// outlives the call that starts it, while `http` is a reference and must stay alive.
QCoro::Task<std::optional<Catalog>> fetchPlaylist(HttpClient& http, QString url, std::shared_ptr<FirstFailure> first)
{
    try {
        // The same 60 s serve as the no-progress limit and as the whole limit; the latter still
        // grows with the bytes received, see HttpClient::stream.
        auto request = http.get(QUrl(url), NetConfig::headers(), kPlaylistLimit, HttpClient::kMaxBodyBytes, kPlaylistLimit);
        const HttpResponse response = co_await request;
        if (response.status != 200) {
            first->note(u"Playlist returned " + QString::number(response.status));
            co_return std::nullopt;
        }
        Catalog catalog = parseM3u(response.body);
        // An answer with status 200 but no channels counts as a failure, so it cannot make the
        // merge succeed with nothing in it.
        if (catalog.isEmpty()) {
            first->note(QStringLiteral("Playlist returned no channels"));
            co_return std::nullopt;
        }
        co_return catalog;
    } catch (const std::exception& e) {
        first->note(errorText(e));
    } catch (...) {
        first->note(QStringLiteral("Unknown error"));
    }
    co_return std::nullopt;
}

}  // namespace

QCoro::Task<QList<FreeList>> loadFreeCountries(HttpClient* http, QString indexUrl)
{
    HttpClient& client = http ? *http : appHttp();
    try {
        auto waiting = waitAtMost(client.get(QUrl(indexUrl), {}, kCountriesLimit, kCountriesMaxBytes), kCountriesLimit);
        const Bounded<HttpResponse> answer = co_await waiting;
        if (answer.ok() && answer.value->status == 200) {
            if (const std::optional<Json> index = parseJson(answer.value->body)) {
                QList<FreeList> lists = freeCountriesFrom(*index);
                // A readable index without a usable entry falls through to the built-in list.
                if (!lists.isEmpty())
                    co_return lists;
            }
        }
    } catch (...) {
    }
    // Reached alike after a bad status, an unreadable index and a swallowed exception.
    co_return fallbackCountries();
}

QCoro::Task<Catalog> loadMergedPlaylists(QStringList urls, HttpClient* http)
{
    HttpClient& client = http ? *http : appHttp();
    auto first = std::make_shared<FirstFailure>();
    // One entry per address; a playlist that did not load stays an empty catalogue and adds nothing.
    QList<Catalog> byPosition(urls.size());
    bool anyLoaded = false;
    for (qsizetype start = 0; start < urls.size(); start += kPlaylistGroup) {
        const qsizetype end = std::min(start + kPlaylistGroup, urls.size());
        std::vector<QCoro::Task<std::optional<Catalog>>> group;
        group.reserve(size_t(end - start));
        // A QCoro task starts running when it is made, so this loop has the whole group
        // downloading at once; the next loop only collects the results, in order of position.
        for (qsizetype i = start; i < end; ++i)
            group.push_back(fetchPlaylist(client, urls[i], first));
        for (qsizetype i = start; i < end; ++i) {
            std::optional<Catalog> catalog = co_await group[size_t(i - start)];
            if (catalog) {
                byPosition[i] = std::move(*catalog);
                anyLoaded = true;
            }
        }
    }
    // Also reached without any address: the loop above does not run, and the message speaks of 0
    // playlists.
    if (!anyLoaded) {
        QString message = QStringLiteral("None of the %1 playlists could be loaded.").arg(urls.size());
        if (first->text)
            message += u' ' + friendlyError(*first->text);
        throw Error(message);
    }
    co_return mergeCatalogs(byPosition);
}

}  // namespace velmora
