/*
 * Turns short codes into lists of free channels, each with an id, a name, a sentence of
 * description and a playlist address under one base. Categories and languages come from tables
 * built in here, while countries are read from a JSON index that the caller passes in. A small
 * built-in country table goes through the same conversion, so its entries have the same form as
 * those from an index. Nothing here downloads anything: the functions only build addresses and
 * texts.
 */
#include "services/free_playlists.h"

#include <algorithm>

namespace velmora {

QString freePlaylistBase() { return QStringLiteral("https://iptv-org.github.io/iptv"); }
QString freeCountriesIndexUrl() { return QStringLiteral("https://iptv-org.github.io/api/countries.json"); }

namespace {

// The code becomes part of both the id and the playlist address, so changing one changes both.
// Keep the text ASCII: the category and language tables are read as Latin-1, which would garble
// UTF-8 letters.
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
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const QList<FreeList> lists = [] {
        QList<FreeList> out;
        for (const Row& r : kCategories) {
            const QString code = QString::fromLatin1(r.code), label = QString::fromLatin1(r.label);
            // The row "legislative" gives the id "cat-legislative", the text "Free channels tagged
            // government and parliament" and an address ending in "/categories/legislative.m3u".
            out.append({u"cat-" + code, label, u"Free channels tagged " + label.toLower(),
                        freePlaylistBase() + u"/categories/" + code + u".m3u", false});
        }
        return out;
    }();
    return lists;
}

const QList<FreeList>& freeLanguages()
{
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

// Tolerates a malformed index: anything but an array gives an empty list, and an entry without a
// text name and code is skipped. Duplicates are kept.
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
        const QString c = jsonString(*code).toLower();
        // The site names the United Kingdom's playlist after "uk", not its ISO code.
        const QString file = c == u"gb" ? QStringLiteral("uk") : c;
        // The id keeps the ISO code while the address may differ: "GB" gives "country-gb" but
        // "/countries/uk.m3u".
        out.append({u"country-" + c, n, u"Free channels from " + n, freePlaylistBase() + u"/countries/" + file + u".m3u",
                    false});
    }
    // Compares by character code, not by the user's language, so a name starting with "Å" comes
    // after "Z". Equal names stay in index order.
    std::stable_sort(out.begin(), out.end(), [](const FreeList& a, const FreeList& b) { return a.name < b.name; });
    return out;
}

const QList<FreeList>& fallbackCountries()
{
    static const QList<FreeList> lists = [] {
        // Shaped like the downloaded index so that the lower-casing, the "uk" exception and the
        // sorting apply here too: Australia comes first, not the table's United States.
        Json index = Json::array();
        for (const Row& r : kFallbackCountries)
            index.push_back({{"name", r.label}, {"code", r.code}});
        return freeCountriesFrom(index);
    }();
    return lists;
}

QString freeSourceName(const QList<FreeList>& ticked)
{
    // One list gives "Free: News"; none at all falls through to "Free channels (0 lists)".
    if (ticked.size() == 1)
        return u"Free: " + ticked.first().name;
    return QStringLiteral("Free channels (%1 lists)").arg(ticked.size());
}

}  // namespace velmora
