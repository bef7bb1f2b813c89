#include "services/curation/playground_selection.h"
#include "support/media_items.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Category ids repeat across kinds on purpose: "10" is a kids category among the channels only.
Catalog playground()
{
    Catalog c;
    c.liveCategories = {{"10", "Kids"}, {"11", "Kids 18+"}, {"12", "News"}};
    c.movieCategories = {{"10", "Drama"}, {"20", "Family movies"}, {"21", "Kids Music"}};
    c.seriesCategories = {{"30", "Cartoons"}, {"31", "Junior"}};
    c.live = {makeItemIn(MediaKind::live, "l1", "Toon Time", "10"), makeItemIn(MediaKind::live, "l2", "Night Owls", "11"),
              makeItemIn(MediaKind::live, "l3", "Kids News", "12"), makeItemIn(MediaKind::live, "l4", "Calm Waves", "10")};
    c.movies = {makeItemIn(MediaKind::movie, "m1", "Lion Story", "20"), makeItemIn(MediaKind::movie, "m2", "Drama Film", "10"),
                makeItemIn(MediaKind::movie, "m3", "Sing Along", "21"), makeItemIn(MediaKind::movie, "m4", "Animal ABC", "20")};
    c.series = {makeItemIn(MediaKind::series, "s1", "Plain Show", "31"), makeItemIn(MediaKind::series, "s2", "Lullaby Land", "30")};
    return c;
}

// Today in the pinned zone at a time of day.
QDateTime at(const QString& time)
{
    return QDateTime(QDate(2026, 3, 10), QTime::fromString(time, time.size() > 5 ? "HH:mm:ss" : "HH:mm"));
}

}  // namespace

class TestPlaygroundSelection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kidsItemsFollowTheirOwnKindsCategories();
    void noKidsCategoryLeavesEveryTileEmpty();
    void tiles_data();
    void tiles();
    void bedtime_data();
    void bedtime();
    void bedtimeLabel_data();
    void bedtimeLabel();
};

void TestPlaygroundSelection::kidsItemsFollowTheirOwnKindsCategories()
{
    // "Kids 18+" is adult, "News" is no kids category whatever the channel is called, and the film in the
    // film category "10" (Drama) is no children's film although "10" is a kids category of the channels.
    // Films first, then series, then channels.
    QCOMPARE(idsOf(kidsItems(playground())), (QStringList{"m1", "m3", "m4", "s1", "s2", "l1", "l4"}));
}

void TestPlaygroundSelection::noKidsCategoryLeavesEveryTileEmpty()
{
    Catalog c = playground();
    c.liveCategories = {{"10", "Sport"}, {"11", "Adult kids"}, {"12", "News"}};
    c.movieCategories = {{"10", "Drama"}, {"20", "Thriller"}, {"21", "Music"}};
    c.seriesCategories = {{"30", "Crime"}, {"31", "Reality"}};
    QVERIFY(kidsItems(c).isEmpty());
    const QSet<QString> favourites{c.movies[0].key(), c.live[0].key()};
    for (PlayTile tile : playTiles)
        QVERIFY2(playgroundItems(tile, c, favourites).isEmpty(), qPrintable(playTileLook(tile).label));
    QVERIFY(kidsItems(Catalog{}).isEmpty());
}

void TestPlaygroundSelection::tiles_data()
{
    QTest::addColumn<int>("tile");
    QTest::addColumn<QStringList>("ids");
    // Every series, and what says cartoon in its category or name (the channel Toon Time).
    QTest::newRow("cartoons") << int(PlayTile::cartoons) << QStringList{"s1", "s2", "l1"};
    QTest::newRow("movies") << int(PlayTile::movies) << QStringList{"m1", "m3", "m4"};
    // By category (Kids Music) or by name.
    QTest::newRow("songs") << int(PlayTile::songs) << QStringList{"m3"};
    QTest::newRow("learn") << int(PlayTile::learn) << QStringList{"m4"};
    // The favourite adult channel l2 is never a children's favourite.
    QTest::newRow("favorites") << int(PlayTile::favorites) << QStringList{"m3", "l4"};
    QTest::newRow("sleepy") << int(PlayTile::sleepy) << QStringList{"m1", "s2", "l4"};
}

void TestPlaygroundSelection::tiles()
{
    QFETCH(int, tile);
    QFETCH(QStringList, ids);
    const Catalog c = playground();
    const QSet<QString> favourites{c.live[3].key(), c.live[1].key(), c.movies[2].key(), QStringLiteral("movie:gone")};
    QCOMPARE(idsOf(playgroundItems(static_cast<PlayTile>(tile), c, favourites)), ids);
}

void TestPlaygroundSelection::bedtime_data()
{
    QTest::addColumn<QString>("bedtime");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("past");
    QTest::addColumn<qint64>("leftMs");  // -1: none
    QTest::addColumn<QString>("label");

    const qint64 min = 60'000;
    QTest::newRow("25 min before") << "20:00" << at("19:35") << false << 25 * min << "Bedtime in 25 min";
    QTest::newRow("2 h 5 min before") << "20:00" << at("17:55") << false << 125 * min << "Bedtime in 2 h 5 min";
    QTest::newRow("30 s before") << "20:00" << at("19:59:30") << false << qint64(30'000) << "Bedtime now";
    QTest::newRow("at bedtime") << "20:00" << at("20:00") << true << qint64(-1) << "";
    QTest::newRow("late evening") << "20:00" << at("23:59:59") << true << qint64(-1) << "";
    QTest::newRow("3 in the morning") << "20:00" << at("03:00") << true << qint64(-1) << "";
    QTest::newRow("04:59:59") << "20:00" << at("04:59:59") << true << qint64(-1) << "";
    QTest::newRow("5 in the morning") << "20:00" << at("05:00") << false << 15 * 60 * min << "Bedtime in 15 h 0 min";
    QTest::newRow("one-digit hour") << "9:05" << at("08:00") << false << 65 * min << "Bedtime in 1 h 5 min";
    QTest::newRow("off") << "off" << at("22:00") << false << qint64(-1) << "";
    QTest::newRow("off at night") << "off" << at("02:00") << false << qint64(-1) << "";
    QTest::newRow("empty") << "" << at("22:00") << false << qint64(-1) << "";
    // Values from another device that are no time of day count as no bedtime.
    QTest::newRow("hour 24") << "24:00" << at("23:00") << false << qint64(-1) << "";
    QTest::newRow("hour 99") << "99:00" << at("23:00") << false << qint64(-1) << "";
    QTest::newRow("minute 60") << "19:60" << at("21:00") << false << qint64(-1) << "";
    QTest::newRow("one-digit minute") << "19:5" << at("21:00") << false << qint64(-1) << "";
    QTest::newRow("three-digit hour") << "019:00" << at("21:00") << false << qint64(-1) << "";
    QTest::newRow("spaces") << " 19:00" << at("21:00") << false << qint64(-1) << "";
    QTest::newRow("seconds") << "19:00:00" << at("21:00") << false << qint64(-1) << "";
    QTest::newRow("other digits") << QString::fromUtf8("١٩:٠٠") << at("21:00") << false << qint64(-1) << "";
    // A bedtime after midnight lasts until 05:00, not for the rest of the day.
    QTest::newRow("00:30, that night") << "00:30" << at("00:45") << true << qint64(-1) << "";
    QTest::newRow("00:30, just before") << "00:30" << at("00:15") << false << 15 * min << "Bedtime in 15 min";
    QTest::newRow("00:30, next morning") << "00:30" << at("10:00") << false << (14 * 60 + 30) * min
                                         << "Bedtime in 14 h 30 min";
    QTest::newRow("00:00 at 03:00") << "00:00" << at("03:00") << true << qint64(-1) << "";
    QTest::newRow("00:00 at 05:00") << "00:00" << at("05:00") << false << 19 * 60 * min << "Bedtime in 19 h 0 min";
    // The same instant written in another zone reads the local clock.
    QTest::newRow("given in UTC") << "20:00" << at("19:35").toUTC() << false << 25 * min << "Bedtime in 25 min";
}

void TestPlaygroundSelection::bedtime()
{
    QFETCH(QString, bedtime);
    QFETCH(QDateTime, now);
    QFETCH(bool, past);
    QFETCH(qint64, leftMs);
    QFETCH(QString, label);
    QCOMPARE(pastBedtime(now, bedtime), past);
    const auto left = untilBedtime(now, bedtime);
    QCOMPARE(left ? qint64(left->count()) : qint64(-1), leftMs);
    if (left)
        QCOMPARE(velmora::bedtimeLabel(*left), label);
}

void TestPlaygroundSelection::bedtimeLabel_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("label");
    QTest::newRow("zero") << qint64(0) << "Bedtime now";
    QTest::newRow("59.9 s") << qint64(59'999) << "Bedtime now";
    QTest::newRow("1 min") << qint64(60'000) << "Bedtime in 1 min";
    QTest::newRow("59 min 59 s") << qint64(3'599'999) << "Bedtime in 59 min";
    QTest::newRow("1 h") << qint64(3'600'000) << "Bedtime in 1 h 0 min";
    QTest::newRow("23 h 59 min") << qint64((23 * 60 + 59) * 60'000) << "Bedtime in 23 h 59 min";
}

void TestPlaygroundSelection::bedtimeLabel()
{
    QFETCH(qint64, ms);
    QFETCH(QString, label);
    QCOMPARE(velmora::bedtimeLabel(std::chrono::milliseconds(ms)), label);
}

int main(int argc, char** argv)
{
    // Before anything reads the time zone: bedtimes are times of the local day.
    qputenv("TZ", "America/New_York");
    QCoreApplication app(argc, argv);
    velmora::test::Guarded<TestPlaygroundSelection> t;  // a throwing test function fails alone
    return QTest::qExec(&t, argc, argv);
}

#include "tst_playground_selection.moc"
