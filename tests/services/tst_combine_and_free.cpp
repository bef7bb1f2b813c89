/*
 * Checks that several sources combine into one catalogue, that the free playlist tables and the
 * country index give the expected entries, and that the demo catalogue has fixed content. When
 * sources are combined, the active catalogue comes first and keeps its ids, while the extra ones
 * get ids marked with their source. The inputs are looked at again afterwards to show that they
 * did not change.
 */
#include "services/provider/combine_sources.h"
#include "services/provider/demo_catalog.h"
#include "services/provider/free_playlists.h"

#include <QtTest>

using namespace velmora;

class TestCombineAndFree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noExtrasIsTheActiveCatalogue();
    void combinesCategoriesAndItems();
    void freeListsTables();
    void countriesFromIndex_data();
    void countriesFromIndex();
    void sourceName();
    void demo();
};

// The name repeats the id and the address ends in it, so an item can be recognised by any of the
// three.
static MediaItem item(const QString& id, MediaKind kind, const QString& cat)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = id;
    f.kind = kind;
    f.cat = cat;
    f.url = "http://h/" + id;
    return MediaItem(std::move(f));
}

void TestCombineAndFree::noExtrasIsTheActiveCatalogue()
{
    auto active = std::make_shared<const Catalog>();
    // Compares addresses: without extra sources the active catalogue itself is returned, not a
    // copy.
    QCOMPARE(combineSources(active, {}).get(), active.get());
}

void TestCombineAndFree::combinesCategoriesAndItems()
{
    auto a = std::make_shared<Catalog>();
    a->liveCategories = {{"1", "sports"}};
    a->live = {item("5", MediaKind::live, "1")};
    a->epgUrl = "http://guide/a.xml";
    auto b = std::make_shared<Catalog>();
    // Category "1" and channel "5" exist in the first catalogue too, so ids would clash without a
    // source mark. "Sports" differs from "sports" only in case.
    b->liveCategories = {{"1", "Sports"}, {"2", "News"}};
    b->live = {item("5", MediaKind::live, "1"), item("6", MediaKind::live, "")};
    b->movies = {item("9", MediaKind::movie, "3")};
    b->epgUrl = "http://guide/b.xml";
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"7", "News"}};
    c->live = {item("8", MediaKind::live, "7")};

    const CatalogPtr out = combineSources(a, {{"B", b}, {"C", c}});
    // A name gets its source added only if it is already taken, ignoring case. "News" from B is
    // the first of that name and stays plain; the one from C becomes "News (C)".
    QCOMPARE(out->liveCategories, (QList<Category>{{"1", "sports"}, {"B:1", "Sports (B)"}, {"B:2", "News"}, {"C:7", "News (C)"}}));
    QStringList keys;
    for (const auto& i : out->live)
        keys << i.key() + "@" + i.cat();
    // Channel 6 has no category, and its category id stays empty instead of turning into "B:".
    QCOMPARE(keys, QStringList({"live:5@1", "live:B:5@B:1", "live:B:6@", "live:C:8@C:7"}));
    QCOMPARE(out->movies.size(), 1);
    QCOMPARE(*out->movies[0].src(), QString("B"));
    QCOMPARE(out->movies[0].url(), b->movies[0].url());
    // Only the active catalogue supplies the guide address, although B has one as well.
    QCOMPARE(out->epgUrl, a->epgUrl);
    // The inputs are untouched and the active items are the same records.
    QVERIFY(out->live[0].isSameAs(a->live[0]));
    // The source is set on a copy of the record, so B can still be used on its own.
    QVERIFY(!b->live[0].src());
}

void TestCombineAndFree::freeListsTables()
{
    // The checks below pick entries by position, so adding or moving a row in these tables means
    // adjusting them.
    QCOMPARE(freeCategories().size(), 28);
    QCOMPARE(freeLanguages().size(), 35);
    const FreeList& legislative = freeCategories()[21];
    QCOMPARE(legislative.id, QString("cat-legislative"));
    QCOMPARE(legislative.description, QString("Free channels tagged government and parliament"));
    QCOMPARE(legislative.url, freePlaylistBase() + "/categories/legislative.m3u");
    QCOMPARE(freeLanguages().first().description, QString("Free channels in English"));
    QCOMPARE(freeLanguages().last().url, freePlaylistBase() + "/languages/bul.m3u");
    QCOMPARE(fallbackCountries().size(), 12);
    QCOMPARE(fallbackCountries().first().name, QString("Australia"));
}

void TestCombineAndFree::countriesFromIndex_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("ids");
    // Capital "Z" comes before small "u", and "Å" lies beyond ASCII and comes last. A locale-aware
    // sort would put "Åland" near the front.
    QTest::newRow("sorted by code unit, gb is uk")
        << R"([{"name":"united Kingdom","code":"GB"},{"name":"Zambia","code":"ZM"},{"name":"Åland","code":"AX"}])"
        << QStringList({"country-zm", "country-gb", "country-ax"});
    QTest::newRow("bad elements skipped") << R"([{"name":"X","code":5},"y",{"name":"Peru","code":"PE"}])"
                                          << QStringList({"country-pe"});
    QTest::newRow("object is no index") << R"({"name":"Peru","code":"PE"})" << QStringList();
}

void TestCombineAndFree::countriesFromIndex()
{
    QFETCH(QString, json);
    QFETCH(QStringList, ids);
    QStringList got;
    // The parsed value is used without a check, so each row has to hold valid JSON, even where the
    // content is unusable.
    const auto lists = freeCountriesFrom(*parseJson(json));
    for (const auto& l : lists)
        got << l.id;
    QCOMPARE(got, ids);
    // The id keeps the code "gb", while the playlist address uses "uk".
    for (const auto& l : lists)
        if (l.id == "country-gb")
            QCOMPARE(l.url, freePlaylistBase() + "/countries/uk.m3u");
}

void TestCombineAndFree::sourceName()
{
    const auto& cats = freeCategories();
    // A single list is named after itself; several are only counted.
    QCOMPARE(freeSourceName({cats[0]}), QString("Free: News"));
    QCOMPARE(freeSourceName({cats[0], cats[1], cats[2]}), QString("Free channels (3 lists)"));
}

void TestCombineAndFree::demo()
{
    const CatalogPtr a = demoCatalog(), b = demoCatalog();
    // Each call builds a new catalogue, yet the first channels of the two compare equal further
    // down.
    QVERIFY(a.get() != b.get());
    QCOMPARE(a->live.size(), 3);
    QCOMPARE(a->movies.size(), 3);
    QCOMPARE(a->live[2].name(), QString("Demo Channel 3"));
    QCOMPARE(a->movies[2].name(), QString("Sintel"));
    QCOMPARE(*a->movies[0].rating(), QString("7.0"));
    // The key is the kind and the id; an item outside a combined catalogue has no source part in
    // it.
    QCOMPARE(a->live[0].key(), QString("live:l0"));
    QCOMPARE(a->live[0], b->live[0]);
    QVERIFY(a->series.isEmpty() && !a->epgUrl);
    QCOMPARE(a->movieCategories.first().name, QString("Open Movies"));
}

QTEST_GUILESS_MAIN(TestCombineAndFree)
#include "tst_combine_and_free.moc"
