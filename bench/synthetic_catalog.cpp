/*
 * Builds a made-up catalogue of n items in memory, with messy names, tags and ratings. All random
 * choices come from one generator with a fixed seed, so a given build repeats the same catalogue
 * for the same n, and adding or moving a draw changes everything after it. For each kind the
 * categories are filled first, then the items, which point to them by id string. One id counter
 * runs on through live channels, films and series, so no two items share an id.
 */
#include "bench.h"

#include <random>

namespace velmora::bench {

namespace {

// Some words hold non-ASCII letters, so they are read with fromUtf8.
const char* const kWords[] = {
    "Metro", "Sports", "News", "Cinema", "Arena", "Canal", "Info", "Music", "Life", "World", "Planet", "Star",
    "Nova", "Prime", "Max", "Action", "Comedy", "Drama", "Kids", "Junior", "Family", "Travel", "Food", "Science",
    "History", "Nature", "Discovery", "Auto", "Motor", "Golf", "Tennis", "Football", "Racing", "Fight", "Classic",
    "Retro", "Gold", "Silver", "Blue", "Red", "Green", "One", "Two", "Three", "Plus", "Premium", "Select",
    "Harbour", "City", "Coast", "Mountain", "River", "Valley", "Sun", "Moon", "Storm", "Thunder", "Fire", "Ice",
    "Dream", "Story", "Legend", "Hero", "Shadow", "Night", "Day", "Morning", "Evening", "Weekend", "Live",
    "Tele", "Radio", "Vision", "Channel", "Network", "Studio", "Theatre", "Opera", "Jazz", "Rock", "Pop", "Dance",
    "Latino", "Bollywood", "Anime", "Manga", "Docs", "Wild", "Ocean", "Space", "Galaxy", "Quest", "Voyage",
    "Harbor", "Kitchen", "Garden", "Home", "Style", "Fashion", "Beauty", "Health", "Fitness", "Yoga", "Chess",
    "Télé", "Ciné", "Música", "Noticias", "Deportes", "Kino", "Filme",
    "Nachrichten", "Sport", "Cultura", "Familia", "Łódź", "Straße", "Été",
};

struct Prefix {
    const char* code;
    const char* format;  // %1 = code
};

// The empty last row yields channels and categories without a country prefix.
const Prefix kPrefixes[] = {
    {"US", "US: "}, {"UK", "UK| "}, {"FR", "[FR] "}, {"DE", "DE - "}, {"ES", "|ES| "}, {"IT", "IT: "},
    {"PT", "PT: "}, {"NL", "NL | "}, {"PL", "(PL) "}, {"TR", "TR: "}, {"AR", "AR: "}, {"IN", "IN | "},
    {"BR", "BR: "}, {"CA", "CA: "}, {"MX", "MX: "}, {"", ""},
};

const char* const kLiveThemes[] = {"News", "Sport", "Movies", "Kids", "Music", "Documentary", "Entertainment",
                                   "Series"};
// Order matters: the first copy of a channel draws from the first three tags only.
const char* const kQualityTags[] = {"", " HD", " FHD", " 4K", " SD", " 1080p", " HEVC", " backup", " 720p", " UHD"};
const char* const kFilmCategories[] = {"Action", "Comedy", "Drama", "Horror", "Sci-Fi", "FR: Films", "DE: Filme",
                                       "Latino", "Anime Movies", "Kids Movies", "4K Movies", "Documentary",
                                       "Classics", "Thriller", "XXX Adult", "Bollywood (Hindi)"};
const char* const kSeriesCategories[] = {"Drama Series", "Comedy Series", "Anime Series", "Kids Series",
                                         "Crime", "Reality", "US: Series", "Turkish Series", "Documentary Series"};

}  // namespace

// n * 45 is computed in int, so n must stay below about 47.7 million.
CatalogPtr syntheticCatalog(int n)
{
    std::mt19937 rng(7);
    // Gives 0 to size - 1; size must be above zero, since it is the divisor.
    auto pick = [&](int size) { return int(rng() % unsigned(size)); };
    constexpr int wordCount = int(std::size(kWords));
    auto words = [&](int count) {
        QString s;
        for (int i = 0; i < count; ++i) {
            if (i)
                s += u' ';
            s += QString::fromUtf8(kWords[pick(wordCount)]);
        }
        return s;
    };

    auto c = std::make_shared<Catalog>();
    // Both divisions round down and series take the remainder, so the three counts add up to n: 7
    // gives 3 live, 2 films and 2 series.
    const int liveCount = n * 45 / 100;
    const int movieCount = n * 40 / 100;
    const int seriesCount = n - liveCount - movieCount;

    // Live categories: a few themes per country prefix, plus the catch-all ones.
    QStringList liveCats;
    for (const Prefix& p : kPrefixes)
        for (const char* theme : kLiveThemes)
            liveCats << QString::fromUtf8(p.format) + QString::fromUtf8(theme);
    liveCats << QStringLiteral("XXX Adult") << QStringLiteral("18+ Night") << QStringLiteral("Cartoons")
             << QStringLiteral("Family Channels") << QStringLiteral("Anime Live");
    // A category's id is its position plus one; the channels below rely on this when they set cat.
    for (qsizetype i = 0; i < liveCats.size(); ++i)
        c->liveCategories.append({QString::number(i + 1), liveCats[i]});

    // Live channels: base names, each listed in one to four copies with different quality tags.
    int id = 0;
    while (c->live.size() < liveCount) {
        const Prefix& prefix = kPrefixes[pick(int(std::size(kPrefixes)))];
        // One name in three also gets a number from 1 to 30.
        const QString base = QString::fromUtf8(prefix.format) + words(1 + pick(3))
            + (pick(3) == 0 ? QStringLiteral(" %1").arg(1 + pick(30)) : QString());
        const int cat = pick(int(liveCats.size()));
        // Six in ten get one copy outright and the rest draw 1 to 4, so about 70% end with one
        // copy and 10% each with two, three or four.
        const int copies = 1 + (pick(10) < 6 ? 0 : pick(4));
        // The second condition cuts a run of copies short, so the list ends at exactly liveCount.
        for (int k = 0; k < copies && c->live.size() < liveCount; ++k) {
            MediaItem::Fields f;
            f.id = QString::number(++id);
            // Later copies draw from all the tags, so two copies may bear the same name; their ids
            // still differ.
            f.name = base + QString::fromUtf8(kQualityTags[k == 0 ? pick(3) : pick(int(std::size(kQualityTags)))]);
            f.kind = MediaKind::live;
            f.url = QStringLiteral("http://127.0.0.1:8080/live/user/pass/%1.ts").arg(id);
            if (pick(3))
                f.poster = QStringLiteral("http://127.0.0.1:8080/logo/%1.png").arg(id);
            // Built from the untagged base, so copies that have a guide id share it: "US: Metro
            // News 4" becomes "us:metronews4.tv".
            if (pick(2))
                f.epg = base.toLower().remove(u' ') + QStringLiteral(".tv");
            f.cat = QString::number(cat + 1);
            c->live.append(MediaItem(std::move(f)));
        }
    }

    for (qsizetype i = 0; i < qsizetype(std::size(kFilmCategories)); ++i)
        c->movieCategories.append({QStringLiteral("m%1").arg(i), QString::fromUtf8(kFilmCategories[i])});
    for (int i = 0; i < movieCount; ++i) {
        MediaItem::Fields f;
        f.id = QString::number(++id);
        const int year = 1950 + pick(75);
        // Of six forms, one has no year, one a bare year and four a year in brackets.
        const int form = pick(6);
        f.name = words(1 + pick(4)) + (form == 0 ? QString() : form == 1 ? QStringLiteral(" %1").arg(year)
                                                                        : QStringLiteral(" (%1)").arg(year));
        f.kind = MediaKind::movie;
        f.url = QStringLiteral("http://127.0.0.1:8080/movie/user/pass/%1.mkv").arg(id);
        f.poster = QStringLiteral("http://127.0.0.1:8080/poster/%1.jpg").arg(id);
        // Mixes missing, out-of-scale and non-numeric ratings with ordinary ones; the default
        // takes two of the six draws and gives 0.0 to 9.9, such as 85 becoming "8.5".
        switch (pick(6)) {
        case 0: break;
        case 1: f.rating = QString::number(10 + pick(90)); break;  // a provider's 85
        case 2: f.rating = QStringLiteral("NaN"); break;
        case 3: f.rating = QString(); break;
        default: f.rating = QString::number(double(pick(100)) / 10.0, 'f', 1); break;
        }
        // Must use the same "m" plus zero-based index as the category ids above.
        f.cat = QStringLiteral("m%1").arg(pick(int(std::size(kFilmCategories))));
        c->movies.append(MediaItem(std::move(f)));
    }

    for (qsizetype i = 0; i < qsizetype(std::size(kSeriesCategories)); ++i)
        c->seriesCategories.append({QStringLiteral("s%1").arg(i), QString::fromUtf8(kSeriesCategories[i])});
    for (int i = 0; i < seriesCount; ++i) {
        MediaItem::Fields f;
        f.id = QString::number(++id);
        f.name = words(1 + pick(3)) + (pick(8) == 0 ? QStringLiteral(" (Anime)") : QString());
        // Series get neither a url nor a poster here, unlike films.
        f.kind = MediaKind::series;
        f.rating = QString::number(double(pick(100)) / 10.0, 'f', 1);
        f.cat = QStringLiteral("s%1").arg(pick(int(std::size(kSeriesCategories))));
        c->series.append(MediaItem(std::move(f)));
    }
    c->epgUrl = QStringLiteral("http://127.0.0.1:8080/xmltv.php");
    return c;
}

}  // namespace velmora::bench
