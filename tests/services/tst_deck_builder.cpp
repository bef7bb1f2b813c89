#include "services/curation/deck_builder.h"

#include <QtTest>

using namespace velmora;

namespace {

MediaItem title(MediaKind kind, const QString& id, std::optional<QString> rating = std::nullopt)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = (kind == MediaKind::series ? QStringLiteral("Series ") : QStringLiteral("Film ")) + id;
    f.kind = kind;
    f.url = QStringLiteral("http://127.0.0.1:9/") + id;
    f.rating = std::move(rating);
    return MediaItem(f);
}

MediaItem film(const QString& id, std::optional<QString> rating = std::nullopt)
{
    return title(MediaKind::movie, id, std::move(rating));
}

MediaItem series(const QString& id, std::optional<QString> rating = std::nullopt)
{
    return title(MediaKind::series, id, std::move(rating));
}

QStringList keysOf(const QList<DeckCard>& deck)
{
    QStringList out;
    for (const DeckCard& c : deck)
        out << c.item.key();
    return out;
}

QStringList reasonsOf(const QList<DeckCard>& deck)
{
    QStringList out;
    for (const DeckCard& c : deck)
        out << c.reason;
    return out;
}

}  // namespace

class TestDeckBuilder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyCatalogueGivesAnEmptyDeck();
    void recommendationFillsTheDeckFirst();
    void recommendedItemsThatAreNotFreeAreLeftOut();
    void filmsAndSeriesAlternate();
    void oneTitleFromTwoSourcesIsOneCard();
    void reasonOfARating_data();
    void reasonOfARating();
    void sameDaySameDeckOtherDayOtherOrder();
    void tieHashIsTheSameInEveryProcess();
};

void TestDeckBuilder::emptyCatalogueGivesAnEmptyDeck()
{
    QVERIFY(buildDeck(Catalog{}, {}, {}, std::nullopt, 5, {}).isEmpty());
}

void TestDeckBuilder::recommendationFillsTheDeckFirst()
{
    Catalog catalog;
    Recommendation rec{QStringLiteral("Because you watched Film x"), {}};
    for (int i = 0; i < 16; ++i) {
        const MediaItem item = i % 2 ? series(QString::number(i), QStringLiteral("9")) : film(QString::number(i), QStringLiteral("9"));
        rec.items << item;
        (i % 2 ? catalog.series : catalog.movies) << item;
    }
    catalog.movies << film(QStringLiteral("best"), QStringLiteral("10"));
    const QList<DeckCard> deck = buildDeck(catalog, {}, {}, rec, 1, {});
    QCOMPARE(deck.size(), kDeckSize);
    QStringList expected;
    for (int i = 0; i < 12; ++i)
        expected << rec.items[i].key();
    QCOMPARE(keysOf(deck), expected);
    QCOMPARE(reasonsOf(deck), QStringList(12, rec.caption));
}

void TestDeckBuilder::recommendedItemsThatAreNotFreeAreLeftOut()
{
    MediaItem::Fields live;
    live.id = QStringLiteral("ch");
    live.name = QStringLiteral("Channel");
    live.kind = MediaKind::live;
    const MediaItem channel(live);
    const MediaItem saved = film(QStringLiteral("saved"));
    const MediaItem skipped = series(QStringLiteral("skipped"));
    const MediaItem watched = film(QStringLiteral("watched"));
    const MediaItem free = film(QStringLiteral("free"));
    const Recommendation rec{QStringLiteral("Picked for you"), {channel, saved, skipped, watched, free, free}};
    Catalog catalog;
    catalog.movies = {saved, watched, free};
    catalog.series = {skipped};
    const QList<DeckCard> deck =
        buildDeck(catalog, {saved.key()}, {watched}, rec, 3, {skipped.key()});
    QCOMPARE(keysOf(deck), QStringList{free.key()});
    QCOMPARE(deck.first().reason, QStringLiteral("Picked for you"));
}

// The same film in the main source and in a combined one has two keys but is one title.
void TestDeckBuilder::oneTitleFromTwoSourcesIsOneCard()
{
    const auto copy = [](const QString& id, const QString& name, std::optional<QString> source, QString rating) {
        MediaItem::Fields f = film(id, rating).fields();
        f.name = name;
        f.src = std::move(source);
        return MediaItem(f);
    };
    const MediaItem mine = copy("11", "The Long Night 2019", std::nullopt, "8");
    const MediaItem theirs = copy("907", "The Long Night (2019) HD", QStringLiteral("Second"), "9");
    const MediaItem other = copy("12", "Harbour Lights 2001", std::nullopt, "7");
    Catalog catalog;
    catalog.movies = {mine, theirs, other};
    const Recommendation rec{QStringLiteral("Picked for you"), {mine}};

    // Dealt once, as the better rated copy; a recommended copy keeps the other out.
    QCOMPARE(keysOf(buildDeck(catalog, {}, {}, std::nullopt, 1, {})), (QStringList{theirs.key(), other.key()}));
    QCOMPARE(keysOf(buildDeck(catalog, {}, {}, rec, 1, {})), (QStringList{mine.key(), other.key()}));
    // Watched from the combined source: not offered from the main source either.
    QCOMPARE(keysOf(buildDeck(catalog, {}, {theirs}, rec, 1, {})), QStringList{other.key()});
    QCOMPARE(keysOf(buildDeck(catalog, {}, {mine}, std::nullopt, 1, {})), QStringList{other.key()});
}

void TestDeckBuilder::filmsAndSeriesAlternate()
{
    Catalog catalog;
    // Listed worst first: the deck orders by rating.
    for (int i = 3; i >= 1; --i)
        catalog.movies << film(QStringLiteral("f%1").arg(i), QString::number(10 - i));
    for (int i = 20; i >= 1; --i)
        catalog.series << series(QStringLiteral("s%1").arg(i), QString::number(100 - i));  // "99" reads 9.9
    const QList<DeckCard> deck = buildDeck(catalog, {}, {}, std::nullopt, 7, {});
    const QStringList expected{"movie:f1", "series:s1", "movie:f2", "series:s2", "movie:f3", "series:s3",
                               "series:s4", "series:s5", "series:s6", "series:s7", "series:s8", "series:s9"};
    QCOMPARE(keysOf(deck), expected);
    QCOMPARE(deck[4].reason, QStringLiteral("Highly rated"));  // film 3 is rated 7
}

void TestDeckBuilder::reasonOfARating_data()
{
    QTest::addColumn<std::optional<QString>>("rating");
    QTest::addColumn<QString>("reason");
    const QString high = QStringLiteral("Highly rated");
    const QString other = QStringLiteral("Something different");
    QTest::newRow("7") << std::optional<QString>("7") << high;
    QTest::newRow("7.0") << std::optional<QString>("7.0") << high;
    QTest::newRow("spaces") << std::optional<QString>(" 8.2 ") << high;
    QTest::newRow("75 is 7.5") << std::optional<QString>("75") << high;
    QTest::newRow("6.9") << std::optional<QString>("6.9") << other;
    QTest::newRow("69 is 6.9") << std::optional<QString>("69") << other;
    QTest::newRow("0") << std::optional<QString>("0") << other;
    QTest::newRow("empty") << std::optional<QString>("") << other;
    QTest::newRow("missing") << std::optional<QString>() << other;
    QTest::newRow("n/a") << std::optional<QString>("n/a") << other;
}

void TestDeckBuilder::reasonOfARating()
{
    QFETCH(std::optional<QString>, rating);
    QFETCH(QString, reason);
    Catalog catalog;
    catalog.movies << film(QStringLiteral("x"), rating);
    const QList<DeckCard> deck = buildDeck(catalog, {}, {}, std::nullopt, 1, {});
    QCOMPARE(deck.size(), 1);
    QCOMPARE(deck.first().reason, reason);
}

void TestDeckBuilder::sameDaySameDeckOtherDayOtherOrder()
{
    Catalog catalog;
    for (int i = 0; i < 40; ++i)
        catalog.movies << film(QString::number(i));  // all unrated: the day decides
    const QList<DeckCard> first = buildDeck(catalog, {}, {}, std::nullopt, 12, {});
    QCOMPARE(buildDeck(catalog, {}, {}, std::nullopt, 12, {}), first);
    QCOMPARE(first.size(), kDeckSize);
    // The cards come in ascending tie order.
    for (int i = 1; i < first.size(); ++i)
        QVERIFY(deckTieValue(first[i - 1].item.key(), 12) <= deckTieValue(first[i].item.key(), 12));
    // The next day deals another order (and other titles), also between days one apart.
    for (int day = 1; day < 31; ++day)
        QVERIFY2(keysOf(buildDeck(catalog, {}, {}, std::nullopt, day, {}))
                     != keysOf(buildDeck(catalog, {}, {}, std::nullopt, day + 1, {})),
                 qPrintable(QString::number(day)));
}

void TestDeckBuilder::tieHashIsTheSameInEveryProcess()
{
    // Fixed values: a per-process hash seed would change them from run to run.
    QCOMPARE(stableTextHash(u""), 2166136261u);
    QCOMPARE(stableTextHash(u"a"), 0xE40C292Cu);
    QCOMPARE(stableTextHash(u"movie:42"), stableTextHash(QString::fromLatin1("movie:42")));
    QCOMPARE(deckTieValue(u"a", 0), 0x292C);
    QCOMPARE(deckTieValue(u"a", 1), 0x509D);
    QCOMPARE(deckTieValue(u"a", 12), 0x9D60);
}

QTEST_GUILESS_MAIN(TestDeckBuilder)
#include "tst_deck_builder.moc"
