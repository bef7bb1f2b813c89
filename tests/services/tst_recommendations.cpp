#include "services/metadata/recommendations.h"

#include <QtTest>

using namespace velmora;

namespace {

MediaItem item(MediaKind kind, const QString& id, const QString& name, const QString& cat = {},
               std::optional<QString> rating = std::nullopt, std::optional<QString> url = QStringLiteral("http://s/x"))
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.cat = cat;
    f.rating = std::move(rating);
    f.url = std::move(url);
    return MediaItem(std::move(f));
}

MediaItem film(const QString& id, const QString& name, const QString& cat = {}, std::optional<QString> rating = {})
{
    return item(MediaKind::movie, id, name, cat, std::move(rating));
}

MediaItem show(const QString& id, const QString& name, const QString& cat = {}, std::optional<QString> rating = {})
{
    return item(MediaKind::series, id, name, cat, std::move(rating), std::nullopt);
}

MediaItem channel(const QString& id, const QString& name, const QString& cat = {})
{
    return item(MediaKind::live, id, name, cat);
}

QStringList keysOf(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& i : items)
        out << i.key();
    return out;
}

// A small library: drama films of which three share no title word, a thriller, a series.
Catalog library()
{
    Catalog c;
    c.movies = {
        film("1", "Quiet Harbour", "drama", "7.0"),
        film("2", "Paper Lanterns", "drama", "8.0"),
        film("3", "Broken Compass", "drama", "6.0"),
        film("4", "Midnight Courier", "thriller", "9.9"),
        film("5", "Harbour Lights Returns", "comedy", "5.0"),
    };
    c.series = {show("10", "Northern Harbour Stories", "docs", "7.5")};
    c.live = {channel("100", "Drama Channel", "drama")};
    return c;
}

}  // namespace

class TestRecommendations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recommend_data();
    void recommend();
    void capsAtTwentyFour();
    void titleWords_data();
    void titleWords();
    void continueEntries_data();
    void continueEntries();
    void noopSinkPublishesNothing();
};

void TestRecommendations::recommend_data()
{
    QTest::addColumn<QStringList>("favorites");
    QTest::addColumn<QStringList>("positions");
    QTest::addColumn<QList<MediaItem>>("recents");
    QTest::addColumn<QStringList>("want");  // item keys in order; empty: none
    QTest::addColumn<QString>("caption");

    const Catalog c = library();
    QTest::newRow("nothing to go on") << QStringList() << QStringList() << QList<MediaItem>() << QStringList()
                                      << QString();
    QTest::newRow("live favourites and history are no seeds")
        << QStringList{"live:100"} << QStringList{"live:100"} << QList<MediaItem>{c.live[0]} << QStringList()
        << QString();
    // The other two drama films score 4 + rating / 10 * 1.5 (the category weight is the maximum); the word
    // "harbour" links film 5 and the series (3 + 3, plus their ratings); the thriller shares nothing.
    QTest::newRow("one film played")
        << QStringList() << QStringList() << QList<MediaItem>{c.movies[0]}
        << QStringList{"series:10", "movie:5", "movie:2", "movie:3"} << "Because you watched Quiet Harbour";
    QTest::newRow("a seed like nothing else")
        << QStringList{"movie:4"} << QStringList() << QList<MediaItem>() << QStringList() << QString();
    QTest::newRow("a favourite of drama seeds its category")
        << QStringList{"movie:2"} << QStringList() << QList<MediaItem>() << QStringList{"movie:1", "movie:3"}
        << "Picked for you";
    QTest::newRow("a saved position seeds too")
        << QStringList() << QStringList{"movie:3", "movie:404"} << QList<MediaItem>()
        << QStringList{"movie:2", "movie:1"} << "Picked for you";
    // Not in the catalogue: the played copy itself seeds the drama category and the word "compass".
    QTest::newRow("history outside the catalogue")
        << QStringList() << QStringList() << QList<MediaItem>{film("99", "Golden Compass", "drama")}
        << QStringList{"movie:3", "movie:2", "movie:1"} << "Because you watched Golden Compass";
    // Words of three letters, stop words and numbers never link titles.
    QTest::newRow("short, stop and number words")
        << QStringList() << QStringList()
        << QList<MediaItem>{film("98", "The Movie Part 2019 Sea", "none")} << QStringList() << QString();
}

void TestRecommendations::recommend()
{
    QFETCH(QStringList, favorites);
    QFETCH(QStringList, positions);
    QFETCH(QList<MediaItem>, recents);
    QFETCH(QStringList, want);
    QFETCH(QString, caption);

    const std::optional<Recommendation> got = velmora::recommend(library(), favorites, positions, recents);
    if (want.isEmpty()) {
        QVERIFY(!got);
        return;
    }
    QVERIFY(got);
    QCOMPARE(keysOf(got->items), want);
    QCOMPARE(got->caption, caption);
}

void TestRecommendations::capsAtTwentyFour()
{
    // Thirty equal candidates: the first 24 in catalogue order. Newer history weighs more than older, so the
    // category played last leads.
    Catalog c;
    c.movies.append(film("seed", "Seed", "a"));
    c.movies.append(film("other", "Other", "b"));
    for (int i = 0; i < 30; ++i)
        c.movies.append(film(QString::number(i), QStringLiteral("Title %1").arg(i), "a"));
    c.movies.append(film("b1", "Bee", "b"));

    const auto got = velmora::recommend(c, {}, {}, {c.movies[0], c.movies[1]});
    QVERIFY(got);
    QCOMPARE(got->items.size(), 24);
    for (int i = 0; i < 24; ++i)
        QCOMPARE(got->items[i].id(), QString::number(i));
    QCOMPARE(got->caption, QStringLiteral("Because you watched Seed"));

    // With the order of the history reversed, category b leads.
    const auto reversed = velmora::recommend(c, {}, {}, {c.movies[1], c.movies[0]});
    QVERIFY(reversed);
    QCOMPARE(reversed->items.first().id(), QStringLiteral("b1"));
    QCOMPARE(reversed->caption, QStringLiteral("Because you watched Other"));
}

void TestRecommendations::titleWords_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("short words, stop words, numbers")
        << "The Last Show of Season 2019 with Dragons" << QStringList{"last", "dragons"};
    QTest::newRow("accents folded, punctuation splits") << QString::fromUtf8("Café-Élan: Rêves") << QStringList{"cafe", "elan", "reves"};
    QTest::newRow("letters with digits are words") << "R2D2 1080p" << QStringList{"r2d2", "1080p"};
}

void TestRecommendations::titleWords()
{
    QFETCH(QString, title);
    QFETCH(QStringList, words);
    QCOMPARE(velmora::titleWords(title), QSet<QString>(words.begin(), words.end()));
}

void TestRecommendations::continueEntries_data()
{
    QTest::addColumn<QList<MediaItem>>("recents");
    QTest::addColumn<QStringList>("want");

    const MediaItem started = film("1", "Started");
    const MediaItem atZero = film("2", "At zero");
    const MediaItem atEnd = film("3", "At end");
    const MediaItem watched = film("4", "Watched");
    const MediaItem live = channel("5", "Live");
    const MediaItem series = show("6", "A series");
    const MediaItem noDuration = film("7", "No duration");
    const MediaItem noUrl = item(MediaKind::movie, "8", "Empty address", {}, {}, QString());
    QTest::newRow("only started and unfinished")
        << QList<MediaItem>{live, atZero, started, atEnd, watched, series, noDuration, noUrl}
        << QStringList{"movie:1"};
    QList<MediaItem> twelve;
    QStringList first10;
    for (int i = 0; i < 12; ++i) {
        twelve << film(QStringLiteral("m%1").arg(i), QStringLiteral("M%1").arg(i));
        if (i < 10)
            first10 << QStringLiteral("movie:m%1").arg(i);
    }
    QTest::newRow("at most ten, in history order") << twelve << first10;
}

void TestRecommendations::continueEntries()
{
    QFETCH(QList<MediaItem>, recents);
    QFETCH(QStringList, want);
    QHash<QString, qint64> positions{{"movie:1", 5000}, {"movie:2", 0},    {"movie:3", 90000},
                                     {"movie:4", 5000}, {"live:5", 5000},  {"series:6", 5000},
                                     {"movie:7", 5000}, {"movie:8", 5000}};
    QHash<QString, qint64> durations{{"movie:1", 90000}, {"movie:2", 90000}, {"movie:3", 90000}, {"movie:4", 90000},
                                     {"live:5", 90000},  {"series:6", 90000}, {"movie:8", 90000}};
    for (int i = 0; i < 12; ++i) {
        positions.insert(QStringLiteral("movie:m%1").arg(i), 1000 + i);
        durations.insert(QStringLiteral("movie:m%1").arg(i), 100000);
    }
    const QList<ContinueEntry> got = velmora::continueEntries(recents, positions, durations, {"movie:4"});
    QStringList keys;
    for (const ContinueEntry& e : got) {
        keys << e.item.key();
        QVERIFY(e.position > 0 && e.position < e.duration);
        QCOMPARE(e.position, positions.value(e.item.key()));
    }
    QCOMPARE(keys, want);
}

void TestRecommendations::noopSinkPublishesNothing()
{
    NoopWatchNext sink;
    QVERIFY(!sink.available());
    bool done = false;
    QCoro::waitFor([](NoopWatchNext& s, bool& d) -> QCoro::Task<> {
        co_await s.publish({});
        d = true;
    }(sink, done));
    QVERIFY(done);
}

QTEST_GUILESS_MAIN(TestRecommendations)
#include "tst_recommendations.moc"
