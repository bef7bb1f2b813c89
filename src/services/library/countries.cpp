/*
 * Recognises the country at the start of a provider's name, cuts it out of category names and
 * groups live channels by it. countryOf() tries a leading code, then the first part, then a long
 * alias in front of other words; the label and grouping functions build on it. Countries travel as
 * pointers into one constant table, which also owns the strings that the lookup keys view, so the
 * table must not change once built.
 */
#include "services/library/countries.h"

#include "platform/text.h"
#include "services/library/catalog_pass.h"
#include "services/library/name_patterns.h"
#include "services/library/search_index.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace velmora {

using namespace name_patterns;

namespace {

// The initializer list does not own its elements, so a row must not outlive the array it is
// written in.
struct CountryRow {
    const char* code;
    const char* name;
    double longitude;
    double latitude;
    std::initializer_list<const char*> aliases;
};

QList<Country> buildCountries()
{
    // Aliases must be lower-case, as names are lowered before the comparison. One of four or more
    // characters must also begin with a to z, because CountryLookup picks a bucket by its first
    // letter.
    const CountryRow rows[] = {
        {"US", "United States", -98.0, 39.0, {"us", "usa", "united states", "america"}},
        {"CA", "Canada", -100.0, 57.0, {"ca", "can", "canada"}},
        {"MX", "Mexico", -102.0, 23.0, {"mx", "mex", "mexico"}},
        {"BR", "Brazil", -52.0, -10.0, {"br", "bra", "brazil", "brasil"}},
        {"AR", "Argentina", -64.0, -34.0, {"ar", "arg", "argentina"}},
        {"CL", "Chile", -71.0, -33.0, {"cl", "chl", "chile"}},
        {"CO", "Colombia", -74.0, 4.0, {"co", "col", "colombia"}},
        {"PE", "Peru", -76.0, -10.0, {"pe", "per", "peru"}},
        {"VE", "Venezuela", -66.0, 8.0, {"ve", "ven", "venezuela"}},
        {"GB", "United Kingdom", -2.0, 54.0, {"gb", "uk", "gbr", "united kingdom", "britain", "england"}},
        {"IE", "Ireland", -8.0, 53.0, {"ie", "irl", "ireland"}},
        {"FR", "France", 2.0, 46.0, {"fr", "fra", "france"}},
        {"ES", "Spain", -4.0, 40.0, {"es", "esp", "spain", "espana"}},
        {"PT", "Portugal", -8.0, 39.5, {"pt", "prt", "portugal"}},
        {"DE", "Germany", 10.0, 51.0, {"de", "ger", "deu", "germany", "deutschland"}},
        {"IT", "Italy", 12.0, 42.0, {"it", "ita", "italy", "italia"}},
        {"NL", "Netherlands", 5.0, 52.0, {"nl", "nld", "netherlands", "holland"}},
        {"BE", "Belgium", 4.5, 50.5, {"be", "bel", "belgium"}},
        {"CH", "Switzerland", 8.0, 47.0, {"ch", "che", "switzerland"}},
        {"AT", "Austria", 14.0, 47.5, {"at", "aut", "austria"}},
        {"SE", "Sweden", 16.0, 62.0, {"se", "swe", "sweden"}},
        {"NO", "Norway", 9.0, 61.0, {"no", "nor", "norway"}},
        {"DK", "Denmark", 10.0, 56.0, {"dk", "dnk", "denmark"}},
        {"FI", "Finland", 26.0, 63.0, {"fi", "fin", "finland"}},
        {"PL", "Poland", 19.0, 52.0, {"pl", "pol", "poland"}},
        {"CZ", "Czechia", 15.5, 49.8, {"cz", "cze", "czechia", "czech republic"}},
        {"GR", "Greece", 22.0, 39.0, {"gr", "grc", "greece"}},
        {"RO", "Romania", 25.0, 46.0, {"ro", "rou", "romania"}},
        {"HU", "Hungary", 19.0, 47.0, {"hu", "hun", "hungary"}},
        {"UA", "Ukraine", 31.0, 49.0, {"ua", "ukr", "ukraine"}},
        {"RU", "Russia", 60.0, 60.0, {"ru", "rus", "russia"}},
        {"TR", "Turkey", 35.0, 39.0, {"tr", "tur", "turkey", "turkiye"}},
        {"IL", "Israel", 35.0, 31.0, {"il", "isr", "israel"}},
        {"SA", "Saudi Arabia", 45.0, 24.0, {"sa", "sau", "saudi arabia"}},
        {"AE", "United Arab Emirates", 54.0, 24.0, {"ae", "uae", "are", "united arab emirates"}},
        {"EG", "Egypt", 30.0, 27.0, {"eg", "egy", "egypt"}},
        {"MA", "Morocco", -7.0, 32.0, {"ma", "mar", "morocco"}},
        {"NG", "Nigeria", 8.0, 9.0, {"ng", "nga", "nigeria"}},
        {"ZA", "South Africa", 25.0, -29.0, {"za", "zaf", "south africa"}},
        {"KE", "Kenya", 38.0, 0.0, {"ke", "ken", "kenya"}},
        {"IN", "India", 78.0, 22.0, {"in", "ind", "india"}},
        {"PK", "Pakistan", 70.0, 30.0, {"pk", "pak", "pakistan"}},
        {"BD", "Bangladesh", 90.0, 24.0, {"bd", "bgd", "bangladesh"}},
        {"CN", "China", 104.0, 35.0, {"cn", "chn", "china"}},
        {"JP", "Japan", 138.0, 36.0, {"jp", "jpn", "japan"}},
        {"KR", "South Korea", 128.0, 36.0, {"kr", "kor", "south korea", "korea"}},
        {"TH", "Thailand", 101.0, 15.0, {"th", "tha", "thailand"}},
        {"VN", "Vietnam", 106.0, 16.0, {"vn", "vnm", "vietnam"}},
        {"PH", "Philippines", 122.0, 13.0, {"ph", "phl", "philippines"}},
        {"ID", "Indonesia", 114.0, -2.0, {"id", "idn", "indonesia"}},
        {"MY", "Malaysia", 102.0, 4.0, {"my", "mys", "malaysia"}},
        {"AU", "Australia", 134.0, -25.0, {"au", "aus", "australia"}},
        {"NZ", "New Zealand", 172.0, -41.0, {"nz", "nzl", "new zealand"}},
    };
    QList<Country> out;
    out.reserve(std::size(rows));
    for (const CountryRow& r : rows) {
        Country c{QString::fromLatin1(r.code), QString::fromLatin1(r.name), r.longitude, r.latitude, {}};
        for (const char* a : r.aliases)
            c.aliases.append(QString::fromLatin1(a));
        out.append(std::move(c));
    }
    return out;
}

struct CountryLookup {
    QHash<QStringView, const Country*> byAlias;
    // Aliases of four or more characters followed by a space, in table order, by their first letter.
    std::array<QList<std::pair<QString, const Country*>>, 26> leading;

    CountryLookup()
    {
        for (const Country& c : countryTable()) {
            for (const QString& a : c.aliases) {
                byAlias.insert(a, &c);
                // Shorter aliases stay out, or a title such as "In Concert" would read as India.
                // "india" goes into bucket 8 ('i' - 'a') as "india ".
                if (a.size() >= 4)
                    leading[a[0].unicode() - u'a'].append({a + u' ', &c});
            }
        }
    }
};

const CountryLookup& lookup()
{
    static const CountryLookup l;
    return l;
}

const Country* byLoweredAlias(QStringView lowered)
{
    return lookup().byAlias.value(lowered, nullptr);
}

// The country whose alias the text is, compared lower-cased.
const Country* countryAlias(QStringView text)
{
    thread_local QString lowered;
    lowered.resize(0);
    appendLowerText(text, lowered);
    return byLoweredAlias(lowered);
}

// A bracketed code at the start, else a code before a separator at the start.
std::optional<CodeMatch> leadingCode(QStringView t)
{
    // "[US] News" matches the bracket form; "US - News" and "[ US ] News", with spaces inside the
    // brackets, fall to the prefix form.
    if (auto m = matchBracketCode(t))
        return m;
    return matchPrefixCode(t, true);
}

}  // namespace

const QList<Country>& countryTable()
{
    static const QList<Country> table = buildCountries();
    return table;
}

const Country* countryOf(QStringView text)
{
    const QStringView t = trimView(text);
    if (t.isEmpty())
        return nullptr;
    if (auto m = leadingCode(t)) {
        // An unknown code does not end the search, but later words still do not count: "HD:
        // Germany" gives nullptr, since its first part "HD" is too short and no long alias starts
        // the text.
        if (const Country* c = countryAlias(m->code))
            return c;
    }
    const QStringView first = firstSeparatorPart(t);
    // The length test keeps a bare "US" from counting without brackets or a separator. Empty parts
    // are passed over, so "[Germany] Kids" is found here by "Germany", as is a name that is just
    // "Brazil".
    if (first.size() >= 4) {
        if (const Country* c = countryAlias(first))
            return c;
    }
    // A long alias followed by a space at the start. Only the first units can take part: the longest alias
    // and its space are 21 units.
    thread_local QString lowered;
    lowered.resize(0);
    // An alias of 24 or more units would not fit in this cut together with its space, so the limit
    // has to grow with the table.
    appendLowerText(t.first(std::min<qsizetype>(t.size(), 24)), lowered);
    const char16_t c0 = lowered[0].unicode();
    // Other first characters, such as a digit, have no bucket, and the index below would leave the
    // array.
    if (c0 >= u'a' && c0 <= u'z') {
        // The space stored with each alias lets "India News" match but not "Indiana News".
        for (const auto& [alias, country] : lookup().leading[c0 - u'a'])
            if (lowered.startsWith(alias))
                return country;
    }
    return nullptr;
}

QString categoryLabel(QStringView categoryName)
{
    static const QString general = QStringLiteral("General");
    const QStringView t = trimView(categoryName);
    // "US: News" matches up to index 4 and leaves "News"; "US:" leaves nothing and becomes
    // "General". "HD: News" has a code but no country, so it goes on and comes back whole.
    if (auto m = leadingCode(t)) {
        if (countryAlias(m->code)) {
            const QStringView rest = trimView(t.sliced(m->end));
            return rest.isEmpty() ? general : rest.toString();
        }
    }
    // Without the empty parts, parts[0] is the first real one: "[Germany] Kids" splits into "",
    // "Germany" and "Kids".
    QList<QStringView> parts;
    for (QStringView part : separatorParts(t))
        if (!part.isEmpty())
            parts.append(part);
    // A single part such as "Germany HD" stays whole. With more, the entire first part goes, not
    // just the country: "Germany HD | Kids - Movies" becomes "Kids Movies".
    if (parts.size() > 1 && countryOf(parts[0])) {
        QString label;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            if (i > 1)
                label += u' ';
            label += parts[i];
        }
        label = trimText(label);
        return label.isEmpty() ? general : label;
    }
    return t.isEmpty() ? general : t.toString();
}

QList<CountryGroup> groupByCountry(const Catalog& catalog)
{
    TextTable<const Country*> categoryCountry;
    for (const Category& c : catalog.liveCategories)
        categoryCountry.insert(c.id, countryOf(c.name));

    QList<CountryGroup> groups;
    // Holds positions in groups rather than pointers, because appending a group can move the
    // others.
    QHash<const Country*, qsizetype> groupOf;
    PerCategory<const Country*> byCategory;
    const QList<MediaItem>& live = catalog.live;
    for (qsizetype i = 0; i < live.size(); ++i) {
        prefetchAhead(live, i);
        const MediaItem& channel = live[i];
        const Country* country = byCategory.get(channel, [&] {
            // A category without a country and an id missing from the table both give nullptr,
            // which leaves the decision to the channel's name.
            const Country* const* c = categoryCountry.find(channel.cat());
            return c ? *c : nullptr;
        });
        // A channel "FR: Sport" counts for France in a category "Sports", but for the United
        // States in "US: News".
        if (!country)
            country = countryOf(channel.name());
        if (!country)
            continue;
        auto it = groupOf.constFind(country);
        if (it == groupOf.constEnd()) {
            // The size is the position the new group is about to get, so it is read before the
            // append.
            it = groupOf.insert(country, groups.size());
            groups.append(CountryGroup{country, {}});
        }
        groups[*it].channels.append(channel);
    }
    // Group sizes 3, 5, 3 become 5, 3, 3 with the two equal groups in their old order, which needs
    // a stable sort. The positions in groupOf no longer hold afterwards.
    std::stable_sort(groups.begin(), groups.end(), [](const CountryGroup& a, const CountryGroup& b) {
        return a.channels.size() > b.channels.size();
    });
    return groups;
}

}  // namespace velmora
