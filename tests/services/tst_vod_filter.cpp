/*
 * Checks how a VodFilter narrows and orders titles, how year and rating are read from provider
 * text, and how anime is picked out of a catalogue. Fixture holds seven titles and passes its
 * categories, favourites and started ids to applyVodFilter as callbacks, so a row needs just a
 * filter and the ids it leaves. Slots ending in _data feed the slot they are named after. Expected
 * ids depend on the fixture's values and order, so changing one title can move many rows.
 */
#include "services/library/vod_filter.h"

#include <QtTest>

using namespace velmora;

// Lets addColumn and QFETCH carry a filter as a column value; the macro specialises a Qt template,
// so it stands at global scope and ahead of that use.
Q_DECLARE_METATYPE(velmora::VodFilter)

namespace {

MediaItem title(const QString& id, const QString& name, std::optional<QString> rating = std::nullopt,
                const QString& cat = QStringLiteral("m1"), MediaKind kind = MediaKind::movie)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.cat = cat;
    f.rating = std::move(rating);
    return MediaItem(std::move(f));
}

struct Fixture {
    // Edges: 2 has two years and a rating out of a hundred, 3 a number past the year range, 5
    // neither year nor rating, 6 an accent and a NaN. 2 and 7 both rate 6.9, a tie for the rating
    // sort.
    QList<MediaItem> items{
        title("1", "Star Voyage: Part IV (1977)", "8.6", "scifi"),
        title("2", "2001 Nights (1968)", "69", "classic"),
        title("3", "Colony 2049", "7.0", "scifi"),
        title("4", "Front 1917 (2019)", "8.2", "war"),
        title("5", "Quiet Town", std::nullopt, "drama"),
        title("6", QString::fromUtf8("Amélie Street 2004"), "NaN", "fr"),
        title("7", "New Dawn 2023", "6.9", "drama"),
    };
    QHash<QString, QString> categoryOf{{"scifi", "Sci-Fi"},   {"classic", "Classics"}, {"war", "War"},
                                       {"drama", "Drama"},    {"fr", "FR: Films"}};
    QSet<QString> favorites{"2", "4"};
    QSet<QString> started{"1", "3"};
    // Counts category lookups; mutable because apply is const.
    mutable int asked = 0;

    QList<MediaItem> apply(const VodFilter& filter) const
    {
        return applyVodFilter(
            items, filter,
            [this](const MediaItem& m) {
                ++asked;
                return categoryOf.value(m.cat());
            },
            [this](const MediaItem& m) { return favorites.contains(m.id()); },
            [this](const MediaItem& m) { return started.contains(m.id()); });
    }
};

// Keeps the order, so one comparison checks both selection and sorting.
QStringList ids(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& m : items)
        out << m.id();
    return out;
}

VodFilter filterWith(const std::function<void(VodFilter&)>& change)
{
    return VodFilter{}.copyWith(change);
}

}  // namespace

class TestVodFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultFilterChangesNothing();
    void year_data();
    void year();
    void rating_data();
    void rating();
    void metaIsKeptWithTheRecord();
    void apply_data();
    void apply();
    void categoryAskedOncePerCategory();
    void count();
    void equality();
    void anime();
    void animePatterns_data();
    void animePatterns();
};

void TestVodFilter::defaultFilterChangesNothing()
{
    const Fixture f;
    const VodFilter filter;
    QCOMPARE(filter.count(), 0);
    QVERIFY(!filter.active());
    // True only while both lists share their data: the default filter hands back the list itself,
    // not an equal rebuilt one, and asks no callback for a category.
    QVERIFY(f.apply(filter).isSharedWith(f.items));
    QCOMPARE(f.asked, 0);
}

// A year is four ASCII digits from 1930 to 2039 with no digit beside them, and the last one wins:
// 2001 and 1968 both qualify in the first row, so 1968 is taken. In 19999 each run of four touches
// a fifth digit.
void TestVodFilter::year_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("year");  // 0: none
    QTest::newRow("last match wins") << "2001 Nights (1968)" << 1968;
    QTest::newRow("outside 1930 to 2039") << "Colony 2049" << 0;
    QTest::newRow("1917 is no year") << "Front 1917 (2019)" << 2019;
    QTest::newRow("part of a longer number") << "Movie 19999" << 0;
    QTest::newRow("first year of the range") << "Old 1930" << 1930;
    QTest::newRow("last year of the range") << "Future 2039" << 2039;
    QTest::newRow("before the range") << "Silent 1929" << 0;
    QTest::newRow("letters around count as apart") << "A2015B" << 2015;
    QTest::newRow("digits after a bracket") << "Title (2010)12" << 2010;
    QTest::newRow("full-width digits are no digits") << QString::fromUtf8("Film １９９９") << 0;
}

void TestVodFilter::year()
{
    QFETCH(QString, name);
    QFETCH(int, year);
    // 0 can stand for none because the range starts at 1930.
    QCOMPARE(yearOf(title("x", name)).value_or(0), year);
}

// Up to ten a value stays, above it is divided by ten: 10 gives 10, 85 gives 8.5. Absent text and
// text that is no finite number give 0.
void TestVodFilter::rating_data()
{
    QTest::addColumn<QString>("text");  // "<none>": no rating
    QTest::addColumn<double>("rating");
    QTest::newRow("decimal") << "7.8" << 7.8;
    QTest::newRow("per hundred") << "85" << 8.5;
    QTest::newRow("ten stays") << "10" << 10.0;
    QTest::newRow("above ten is divided") << "100" << 10.0;
    QTest::newRow("blanks") << " 6.5 " << 6.5;
    QTest::newRow("absent") << "<none>" << 0.0;
    QTest::newRow("not a number") << "N/A" << 0.0;
    QTest::newRow("NaN is no number") << "NaN" << 0.0;
    QTest::newRow("Infinity is no number") << "Infinity" << 0.0;
}

void TestVodFilter::rating()
{
    QFETCH(QString, text);
    QFETCH(double, rating);
    const std::optional<QString> r = text == u"<none>" ? std::nullopt : std::optional<QString>(text);
    QCOMPARE(ratingOf(title("x", "T", r)), rating);
}

void TestVodFilter::metaIsKeptWithTheRecord()
{
    const MediaItem a = title("1", QString::fromUtf8("Amélie (2001)"), "7.5");
    const VodMeta& meta = metaOf(a);
    QCOMPARE(meta.name, QStringLiteral("amelie 2001"));
    QCOMPARE(meta.year, std::optional<int>(2001));
    QCOMPARE(meta.rating, 7.5);
    const MediaItem copy = a;  // the same record
    // Compares addresses: a copy of a record leads to the same stored VodMeta, while the renamed
    // record below gets a year of its own.
    QCOMPARE(&metaOf(copy), &meta);
    const MediaItem renamed = a.copyWith([](MediaItem::Fields& f) { f.name = QStringLiteral("Other (1999)"); });
    QCOMPARE(yearOf(renamed), std::optional<int>(1999));
    QCOMPARE(yearOf(a), std::optional<int>(2001));
}

// Without a sort the fixture's order is kept. Titles lacking a year or rating come last in those
// sorts and match no era or minimum here.
void TestVodFilter::apply_data()
{
    QTest::addColumn<VodFilter>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("newest alone: no year last, in list order")
        << filterWith([](auto& f) { f.sort = VodSort::newest; }) << QStringList{"7", "4", "6", "1", "2", "3", "5"};
    QTest::newRow("older") << filterWith([](auto& f) { f.era = Era::older; }) << QStringList{"1", "2"};
    QTest::newRow("2000s") << filterWith([](auto& f) { f.era = Era::y2000; }) << QStringList{"6"};
    QTest::newRow("2010s") << filterWith([](auto& f) { f.era = Era::y2010; }) << QStringList{"4"};
    QTest::newRow("2020s") << filterWith([](auto& f) { f.era = Era::y2020; }) << QStringList{"7"};
    QTest::newRow("minimum 7 keeps 7.0, drops 6.9 and no rating")
        << filterWith([](auto& f) { f.minRating = 7; }) << QStringList{"1", "3", "4"};
    // 69 / 10 rounds to the same double as the literal 6.9, so title 2 sits exactly on the minimum
    // and needs a comparison that includes equality.
    QTest::newRow("minimum 6.9 keeps a provider's 69")
        << filterWith([](auto& f) { f.minRating = 6.9; }) << QStringList{"1", "2", "3", "4", "7"};
    QTest::newRow("unwatched") << filterWith([](auto& f) { f.unwatchedOnly = true; })
                               << QStringList{"2", "4", "5", "6", "7"};
    QTest::newRow("favourites") << filterWith([](auto& f) { f.favoritesOnly = true; }) << QStringList{"2", "4"};
    QTest::newRow("words of the title")
        << filterWith([](auto& f) { f.text = QStringLiteral("star voyage"); }) << QStringList{"1"};
    QTest::newRow("the category counts")
        << filterWith([](auto& f) { f.text = QStringLiteral("sci"); }) << QStringList{"1", "3"};
    // The words may be spread: colony comes from the title of 3, fi from its category Sci-Fi.
    QTest::newRow("title and category words together")
        << filterWith([](auto& f) { f.text = QStringLiteral("colony fi"); }) << QStringList{"3"};
    QTest::newRow("accents") << filterWith([](auto& f) { f.text = QStringLiteral("AMELIE"); }) << QStringList{"6"};
    QTest::newRow("language from the category")
        << filterWith([](auto& f) { f.languages = {QStringLiteral("fr")}; }) << QStringList{"6"};
    // 2 and 7 tie at 6.9, 5 and 6 at 0; list order decides, so the sort has to be stable.
    QTest::newRow("best rated first, ties in list order")
        << filterWith([](auto& f) { f.sort = VodSort::rating; }) << QStringList{"1", "4", "3", "2", "7", "5", "6"};
    QTest::newRow("A to Z by normalised title")
        << filterWith([](auto& f) { f.sort = VodSort::name; }) << QStringList{"2", "6", "3", "4", "7", "5", "1"};
    QTest::newRow("criteria together") << filterWith([](auto& f) {
        f.minRating = 8;
        f.unwatchedOnly = true;
        f.sort = VodSort::name;
    }) << QStringList{"4"};
}

void TestVodFilter::apply()
{
    QFETCH(VodFilter, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(ids(Fixture().apply(filter)), expected);
}

// Title 8 shares the film category scifi and adds no lookup; 9 has the same category id but
// another kind and adds one, so 5 + 1 = 6.
void TestVodFilter::categoryAskedOncePerCategory()
{
    Fixture f;
    f.items << title("8", "Extra", std::nullopt, "scifi") << title("9", "Show", std::nullopt, "scifi", MediaKind::series);
    f.apply(filterWith([](auto& x) { x.text = QStringLiteral("e"); }));
    QCOMPARE(f.asked, 6);  // five film categories, and the series one apart from the films'
}

// A sort alone makes the filter active but is not counted; a negative minimum and a blank text
// count for nothing.
void TestVodFilter::count()
{
    QCOMPARE(filterWith([](auto& f) { f.sort = VodSort::newest; }).count(), 0);
    QVERIFY(filterWith([](auto& f) { f.sort = VodSort::newest; }).active());
    QCOMPARE(filterWith([](auto& f) { f.minRating = -1; }).count(), 0);
    QCOMPARE(filterWith([](auto& f) { f.text = QStringLiteral("  "); }).count(), 0);
    QCOMPARE(filterWith([](auto& f) {
                 f.text = QStringLiteral("a");
                 f.minRating = 7;
                 f.era = Era::older;
                 f.languages = {QStringLiteral("en")};
                 f.favoritesOnly = true;
                 f.unwatchedOnly = true;
             }).count(),
             6);
}

void TestVodFilter::equality()
{
    const VodFilter a = filterWith([](auto& f) { f.languages = {QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("de")}; });
    const VodFilter b = filterWith([](auto& f) { f.languages = {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("en")}; });
    QCOMPARE(a, b);
    QCOMPARE(qHash(a, 3), qHash(b, 3));
    const VodFilter zero = filterWith([](auto& f) { f.minRating = 0.0; });
    const VodFilter negativeZero = filterWith([](auto& f) { f.minRating = -0.0; });
    QCOMPARE(zero, negativeZero);
    QCOMPARE(qHash(zero, 3), qHash(negativeZero, 3));
    QVERIFY(a != a.copyWith([](auto& f) { f.minRating = 7.5; }));
    QVERIFY(a != a.copyWith([](auto& f) { f.era = Era::y2000; }));
}

// Anime comes in by category name, as 1 and 3 do, or by the bracketed word in a title, as 5 does
// from Kids. 6 has the word without brackets, and Nova merely contains the letters of OVA.
void TestVodFilter::anime()
{
    Catalog c;
    c.seriesCategories = {{"a", "Anime Series"}, {"n", "Nova Docs"}, {"o", "OVA Collection"}, {"m", "Animation"},
                          {"k", "Kids"}};
    c.series = {title("1", "Hero Academy", {}, "a", MediaKind::series), title("2", "Deep Sea", {}, "n", MediaKind::series),
                title("3", "Lost Tapes", {}, "o", MediaKind::series), title("4", "Toy Town", {}, "m", MediaKind::series),
                title("5", "Ninja Tales (Anime)", {}, "k", MediaKind::series),
                title("6", "Anime Club", {}, "k", MediaKind::series)};
    // Category x is not among those of the catalogue, so the bracketed word alone brings this film
    // in.
    c.movies = {title("7", "Film [ anime ]", {}, "x")};
    const AnimeList series = animeOf(c, MediaKind::series);
    QStringList categories;
    for (const Category& cat : series.categories)
        categories << cat.name;
    QCOMPARE(categories, QStringList({"Anime Series", "OVA Collection"}));
    QCOMPARE(ids(series.items), QStringList({"1", "3", "5"}));
    QCOMPARE(ids(animeOf(c, MediaKind::movie).items), QStringList{"7"});
    QVERIFY(animeOf(c, MediaKind::live).items.isEmpty());
}

// The title rule is the stricter one: anime alone between brackets, which may be of different
// kinds and hold blanks.
void TestVodFilter::animePatterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("category");
    QTest::addColumn<bool>("title");
    QTest::newRow("accented upper case") << QString::fromUtf8("ANIMÉ VF") << true << false;
    QTest::newRow("service name") << "Crunchyroll Hits" << true << false;
    QTest::newRow("ona word") << "ONA Shorts" << true << false;
    QTest::newRow("nova") << "Nova Docs" << false << false;
    QTest::newRow("animation") << "Animation" << false << false;
    QTest::newRow("bracketed with blanks") << "Tales ( ANIME )" << true << true;
    QTest::newRow("mixed brackets") << "Tales (Anime]" << true << true;
    QTest::newRow("not in brackets") << "Anime Tales" << true << false;
    QTest::newRow("more than the word") << "Tales (Animes)" << true << false;
}

void TestVodFilter::animePatterns()
{
    QFETCH(QString, text);
    QFETCH(bool, category);
    QFETCH(bool, title);
    QCOMPARE(isAnimeCategory(text), category);
    QCOMPARE(isAnimeTitle(text), title);
}

QTEST_GUILESS_MAIN(TestVodFilter)
#include "tst_vod_filter.moc"
