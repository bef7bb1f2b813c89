/*
 * Checks the detail logic with tables of inputs and expected results: title keys, versions and
 * similar titles, quality tags, runtimes, recent and next episodes, catalogue matching and the
 * companion address. Qt Test hands the rows of a `_data` slot one by one to the slot of the same
 * name, which reads them with QFETCH by column name. Library items are built in memory, and lists
 * of them are compared by id, so order counts as well as content. The recent-episode test puts a
 * fake clock in place before it calls the code.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "services/metadata/detail_logic.h"

#include <QtTest>

using namespace velmora;

namespace {

// The defaults give a film in category "c" without a rating, so a caller names only what its case
// turns on. A missing rating stays nullopt and does not become an empty string.
MediaItem title(const QString& id, const QString& name, MediaKind kind = MediaKind::movie, const QString& cat = "c",
                std::optional<QString> rating = std::nullopt)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.cat = cat;
    f.rating = std::move(rating);
    return MediaItem(std::move(f));
}

QStringList idsOf(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& i : items)
        out << i.id();
    return out;
}

}  // namespace

// Qt Test finds tests by their private slots: a new test needs a slot here, and its table a slot
// with the same name plus `_data`.
class TestDetailLogic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleKeys_data();
    void titleKeys();
    void versions_data();
    void versions();
    void similar();
    void qualityTag_data();
    void qualityTag();
    void runtime_data();
    void runtime();
    void recentEpisode_data();
    void recentEpisode();
    void nextUp_data();
    void nextUp();
    void matcher_data();
    void matcher();
    void companionAddress_data();
    void companionAddress();
    void companionTab_data();
    void companionTab();
};

void TestDetailLogic::titleKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    // The country prefix and the 4K mark go, the rest is lower-cased and the year loses its
    // brackets: "the matrix" + space + "1999".
    QTest::newRow("prefix, quality and year") << "EN: The Matrix 4K (1999)" << "the matrix 1999";
    // Accents go as well. Without a year nothing follows the name, not even the space.
    QTest::newRow("no year") << QString::fromUtf8("FR | Amélie HD") << "amelie";
    // Nothing is left of the name, so the key is an empty name, the space and the year. That is
    // where the leading blank comes from.
    QTest::newRow("only brackets") << "[VOD] (2001)" << " 2001";
}

void TestDetailLogic::titleKeys()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    // One item serves both checks. isSharedWith compares the string buffers, so an equal key built
    // a second time would fail.
    const MediaItem item = title("1", name);
    QCOMPARE(titleKeyOf(item), key);
    // Kept with the record: asked again, the same text comes back without being computed anew.
    QVERIFY(titleKeyOf(item).isSharedWith(titleKeyOf(item)));
}

void TestDetailLogic::versions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("want");
    // The item itself is not among its versions, and neither is the series of the same name and
    // year.
    QTest::newRow("copies by country prefix and quality, best first") << "The Matrix (1999)" << QStringList{"uhd", "hd", "plain"};
    QTest::newRow("another year is another title") << "The Matrix 2021" << QStringList{"2021"};
    // This name and the library's "(1999)" both clean down to a bare year. They must not match, or
    // unrelated nameless items of one year would be grouped.
    QTest::newRow("empty cleaned name") << "(1999) [4K]" << QStringList();
}

void TestDetailLogic::versions()
{
    QFETCH(QString, name);
    QFETCH(QStringList, want);
    const MediaItem item = title("self", name);
    // The matching copies stand worst first (no mark, 720p, 4K), so library order can't pass for
    // the ranking. The rest are near misses: another year, kind or name.
    const QList<MediaItem> library{
        item,
        title("plain", "US: The Matrix 1999"),
        title("hd", "DE: The Matrix 720p (1999)"),
        title("2021", "The Matrix (2021)"),
        title("uhd", "The Matrix 4K 1999"),
        title("series", "The Matrix (1999)", MediaKind::series),
        title("other", "Matrix Reloaded 1999"),
        title("blank", "(1999)"),
    };
    QCOMPARE(idsOf(versionsOf(item, library)), want);
}

void TestDetailLogic::similar()
{
    // Rated 5, above the candidates' 0 to 4, so the title itself would head the list if it were
    // not left out.
    QList<MediaItem> library{title("self", "Self", MediaKind::movie, "a", "5")};
    // Ratings go round from 0 to 4: titles 4, 9, 14, 19 and 24 share the top rating, and 3 is the
    // first of those rated 3.
    for (int i = 0; i < 25; ++i)
        library << title(QString::number(i), QStringLiteral("T%1").arg(i), MediaKind::movie, "a",
                         QString::number(i % 5));
    // Both are rated 9, so a missed check of category or kind would show at the very top.
    library << title("b", "Other category", MediaKind::movie, "b", "9") << title("s", "Series", MediaKind::series, "a", "9");

    // Called without a limit, it stops at 18 although 25 titles qualify.
    const QList<MediaItem> got = similarTo(library.first(), library);
    QCOMPARE(got.size(), 18);
    for (const MediaItem& m : got) {
        QVERIFY(m.id() != u"self" && m.id() != u"b" && m.id() != u"s");
    }
    // Best rated first, equal ratings in library order.
    QCOMPARE(idsOf(got.mid(0, 6)), QStringList({"4", "9", "14", "19", "24", "3"}));
    QCOMPARE(similarTo(library.first(), library, 24).size(), 24);
    QCOMPARE(similarTo(library.first(), library, 0).size(), 0);
}

void TestDetailLogic::qualityTag_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");  // empty: none
    QTest::newRow("FHD in capitals") << "Sports FHD" << "1080p";
    // With two marks in a name the higher one wins; HD alone gives 720p.
    QTest::newRow("UHD and HD") << "Film UHD HD" << "4K";
    // HD counts as a word of its own, not as part of "HDR" here or "Shdtv" below.
    QTest::newRow("HDR alone") << "Nature HDR" << "";
    QTest::newRow("1080i") << "News 1080i" << "1080p";
    QTest::newRow("hd") << "News HD" << "720p";
    QTest::newRow("sd") << "News (SD)" << "SD";
    QTest::newRow("360p") << "Clip 360p" << "SD";
    QTest::newRow("inside a word") << "Shdtv" << "";
    QTest::newRow("2160p") << "x 2160P" << "4K";
}

void TestDetailLogic::qualityTag()
{
    QFETCH(QString, name);
    QFETCH(QString, tag);
    const std::optional<QString> got = qualityTagOf(name);
    QCOMPARE(got.value_or(QString()), tag);
    // value_or makes a missing tag and an empty one look alike, so this checks that no tag comes
    // back as nullopt.
    QCOMPARE(got.has_value(), !tag.isEmpty());
}

void TestDetailLogic::runtime_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    // 135 = 2 × 60 + 15. A part that is zero is left out, so 120 gives "2h" and not "2h 0m".
    QTest::newRow("hours and minutes") << 135 << "2h 15m";
    QTest::newRow("whole hours") << 120 << "2h";
    QTest::newRow("minutes") << 45 << "45m";
    QTest::newRow("one") << 1 << "1m";
    QTest::newRow("zero") << 0 << "";
    QTest::newRow("negative") << -5 << "";
}

void TestDetailLogic::runtime()
{
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(formatRuntime(minutes), text);
}

void TestDetailLogic::recentEpisode_data()
{
    QTest::addColumn<QString>("date");  // "<none>" for none
    QTest::addColumn<bool>("recent");
    // Must be the same local instant that `recentEpisode` gives the fake clock, since the relative
    // dates are counted from it.
    const QDateTime now(QDate(2024, 6, 20), QTime(15, 30));
    // Whole days count, both ends included: 2024-06-06 is still recent at 15:30, 2024-06-05 is
    // not.
    QTest::newRow("14 days ago") << now.date().addDays(-14).toString(Qt::ISODate) << true;
    QTest::newRow("15 days ago") << now.date().addDays(-15).toString(Qt::ISODate) << false;
    QTest::newRow("today") << now.date().toString(Qt::ISODate) << true;
    QTest::newRow("tomorrow") << now.date().addDays(1).toString(Qt::ISODate) << false;
    QTest::newRow("date and time, blank between") << "2024-06-10 08:00:00" << true;
    // Whether 15:00 UTC lies before the local 15:30 depends on the machine's time zone, so the
    // expectation is worked out. In UTC it was half an hour ago, hence true; at UTC+2 it is only
    // 13:30 UTC, hence false.
    QTest::newRow("date and time with offset") << "2024-06-20T15:00:00Z" << (now.toUTC() >= QDateTime(QDate(2024, 6, 20), QTime(15, 0), Qt::UTC));
    QTest::newRow("white space around") << "  2024-06-19\n" << true;
    QTest::newRow("not a date") << "yesterday" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("none") << "<none>" << false;
}

void TestDetailLogic::recentEpisode()
{
    QFETCH(QString, date);
    QFETCH(bool, recent);
    FakeClockScope clock(QDateTime(QDate(2024, 6, 20), QTime(15, 30)).toMSecsSinceEpoch());
    // The marker stands for nullopt in a QString column and keeps it apart from the row with an
    // empty string.
    const std::optional<QString> value = date == u"<none>" ? std::nullopt : std::optional(date);
    QCOMPARE(isRecentEpisode(value), recent);
}

void TestDetailLogic::nextUp_data()
{
    QTest::addColumn<QList<bool>>("watched");
    QTest::addColumn<QList<bool>>("started");
    QTest::addColumn<int>("want");  // -1: none
    QTest::newRow("no episodes") << QList<bool>() << QList<bool>() << -1;
    QTest::newRow("nothing watched or started") << QList<bool>{false, false, false} << QList<bool>{false, false, false} << 0;
    // Episode 0 is started too, but watched, so it is done. Episode 3 is started and unwatched and
    // goes before 2, the one after the last watched.
    QTest::newRow("resume the started one") << QList<bool>{true, true, false, false, false}
                                            << QList<bool>{true, false, false, true, false} << 3;
    QTest::newRow("after the last watched") << QList<bool>{true, true, false} << QList<bool>{false, false, false} << 2;
    QTest::newRow("started and watched goes on") << QList<bool>{false, true, false} << QList<bool>{false, true, false} << 2;
    // Skipped episodes before the last watched one are not offered, so nothing is left.
    QTest::newRow("last episode watched") << QList<bool>{false, false, true} << QList<bool>{false, false, false} << -1;
}

void TestDetailLogic::nextUp()
{
    QFETCH(QList<bool>, watched);
    QFETCH(QList<bool>, started);
    QFETCH(int, want);
    const std::optional<int> got = nextUpIndex(watched, started);
    QCOMPARE(got.value_or(-1), want);
}

void TestDetailLogic::matcher_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("year");  // 0: unknown
    QTest::addColumn<bool>("tv");
    QTest::addColumn<QString>("want");  // id; empty: none
    // The 2020 film stands first in the library and is within a year, yet the exact year wins.
    QTest::newRow("same year before an earlier copy a year off") << "Dune" << 2019 << false << "2019";
    // A year off and no year rank the same, so the copy that stands first is taken.
    QTest::newRow("a year off or unknown: the first in library order") << "Arrival" << 2019 << false << "a2020";
    // 2016 is three years off. The next row finds the same film, because without a year in the
    // entry there is nothing to rule it out.
    QTest::newRow("never more than a year off") << "Solaris" << 2019 << false << "";
    QTest::newRow("entry without a year") << "Solaris" << 0 << false << "s2016";
    QTest::newRow("series index for tv") << "Dune" << 2019 << true << "tv";
    // Library names are cleaned, but the entry's title is compared with its "(2019)" still on.
    QTest::newRow("title is not cleaned") << "Dune (2019)" << 2019 << false << "";
    QTest::newRow("no such title") << "Heat" << 1995 << false << "";
}

void TestDetailLogic::matcher()
{
    QFETCH(QString, entry);
    QFETCH(int, year);
    QFETCH(bool, tv);
    QFETCH(QString, want);
    const QList<MediaItem> films{
        title("2020", "Dune 2020"),   title("2019", "EN: Dune (2019) 4K"), title("a2020", "Arrival 2020"),
        title("anone", "Arrival"),    title("s2016", "Solaris 2016"),      title("empty", "[2019]"),
    };
    const QList<MediaItem> series{title("tv", "Dune", MediaKind::series)};
    const LibraryMatcher matcher(films, series);
    DiscoverTitle t;
    t.title = entry;
    t.tv = tv;
    // 0 is the table's mark for unknown and must not reach the matcher as a year.
    if (year)
        t.year = year;
    const std::optional<MediaItem> got = matcher.find(t);
    QCOMPARE(got ? got->id() : QString(), want);
}

void TestDetailLogic::companionAddress_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("want");  // empty: none
    QTest::newRow("host without scheme") << "catalog.example.org/start" << "https://catalog.example.org/start";
    // Plain http is accepted for this machine alone, as the next two rows show; a public host
    // needs https.
    QTest::newRow("http on a public host") << "http://catalog.example.org" << "";
    QTest::newRow("http on localhost") << "http://localhost:8080/x" << "http://localhost:8080/x";
    QTest::newRow("http on 127.0.0.1") << " http://127.0.0.1/ " << "http://127.0.0.1/";
    QTest::newRow("other scheme") << "ftp://catalog.example.org" << "";
    QTest::newRow("no host") << "https://" << "";
    QTest::newRow("empty: the built-in address") << "" << defaultLumbraAddress();
}

void TestDetailLogic::companionAddress()
{
    QFETCH(QString, setting);
    QFETCH(QString, want);
    const std::optional<QUrl> got = lumbraAddress(setting);
    QCOMPARE(got ? got->toString() : QString(), want);
}

void TestDetailLogic::companionTab_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("tab");
    QTest::addColumn<bool>("tv");
    QTest::addColumn<bool>("visible");
    // The tab needs three things at once: switched on, no TV mode and a usable address. This row
    // has them all, and each later row takes one away.
    QTest::newRow("default") << "" << true << false << true;
    QTest::newRow("tab off") << "" << false << false << false;
    QTest::newRow("TV mode") << "" << true << true << false;
    QTest::newRow("unusable address") << "http://catalog.example.org" << true << false << false;
}

void TestDetailLogic::companionTab()
{
    QFETCH(QString, setting);
    QFETCH(bool, tab);
    QFETCH(bool, tv);
    QFETCH(bool, visible);
    QCOMPARE(lumbraTabVisible(setting, tab, tv), visible);
}

QTEST_GUILESS_MAIN(TestDetailLogic)
#include "tst_detail_logic.moc"
