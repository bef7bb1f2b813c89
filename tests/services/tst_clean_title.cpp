/*
 * Checks how titles are cleaned, how two metadata records are merged and how an age rating is
 * picked from JSON details. The merge tests use records from full, whose values differ by tag, so
 * comparing whole records shows which source each value came from. The title and rating tests are
 * tables of inputs with the exact result wanted.
 */
#include "services/metadata/tmdb_service.h"

#include <QtTest>

using namespace velmora;

namespace {

// A record with every value set, each text marked with its origin.
TmdbInfo full(const QString& tag)
{
    TmdbInfo i;
    i.overview = tag + QStringLiteral(" overview");
    // Numbers and the year cannot carry the tag, so they take one value for "tmdb" and another for
    // any other tag.
    i.voteAverage = tag == u"tmdb" ? 7.1 : 6.2;
    i.year = tag == u"tmdb" ? QStringLiteral("1999") : QStringLiteral("2000");
    i.backdrop = tag + QStringLiteral(" backdrop");
    i.poster = tag + QStringLiteral(" poster");
    i.runtime = tag == u"tmdb" ? 136 : 130;
    i.castNames = QStringList{tag + QStringLiteral(" actor")};
    i.trailerKey = tag + QStringLiteral(" trailer");
    i.people = {Person{tag + QStringLiteral(" actor"), tag + QStringLiteral(" role"), std::nullopt}};
    i.genres = QStringList{tag + QStringLiteral(" genre")};
    i.directors = QStringList{tag + QStringLiteral(" director")};
    i.countries = QStringList{tag + QStringLiteral(" country")};
    i.certification = tag + QStringLiteral(" rating");
    i.status = tag + QStringLiteral(" status");
    i.network = tag + QStringLiteral(" network");
    i.tagline = tag + QStringLiteral(" tagline");
    i.seasonCount = tag == u"tmdb" ? 3 : 4;
    i.episodeCount = tag == u"tmdb" ? 30 : 40;
    TechInfo tech;
    tech.videoCodec = tag + QStringLiteral(" codec");
    i.tech = tech;
    return i;
}

}  // namespace

class TestCleanTitle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanTitle_data();
    void cleanTitle();
    void mergeTakesUsableValuesOfTheFirst();
    void mergeFallsBackToTheSecond();
    void mergeWithNone();
    void certification_data();
    void certification();
};

void TestCleanTitle::cleanTitle_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("want");

    // The prefix goes first, then both bracket groups with all they hold, and the blanks left at
    // the end are trimmed.
    QTest::newRow("prefix, year and quality") << "FR: The Matrix (1999) [4K HDR]" << "The Matrix";
    QTest::newRow("bare year and MULTI") << "The Matrix 1999 MULTI" << "The Matrix";
    // A prefix has to be in capitals. The run of three spaces still shrinks to one.
    QTest::newRow("lower-case prefix stays") << "en: movie   title" << "en: movie title";
    QTest::newRow("mixed-case prefix stays") << "Fr: Title" << "Fr: Title";
    QTest::newRow("three letters and dash") << "USA - Breaking Point" << "Breaking Point";
    QTest::newRow("bar without spaces") << "UK|News Tonight" << "News Tonight";
    QTest::newRow("spaces around prefix") << "  DE : Dark" << "Dark";
    QTest::newRow("four letters are no prefix") << "ABCD: Title" << "ABCD: Title";
    // Taking a single letter as a prefix would leave only "Men".
    QTest::newRow("one letter is no prefix") << "X-Men (2000)" << "X-Men";
    QTest::newRow("prefix only at the start") << "Title - FR: Part" << "Title - FR: Part";
    // The bracket group has to go before the prefix is looked for, because a prefix counts only at
    // the start of the title.
    QTest::newRow("prefix after a bracket") << "[VIP] FR: Title" << "Title";
    // "HD" has the shape of a prefix and leaves together with its colon. Removing it as a quality
    // word first would leave ": Title".
    QTest::newRow("quality word as prefix") << "HD: Title" << "Title";
    QTest::newRow("quality words any case") << "Dune Part Two 2160p x265 HEVC Hd VostFR uhd FHD sd 720P 1080p x264"
                                            << "Dune Part Two";
    // "HDTV", "Shd" and "4kids" only contain a quality word and stay; the separate "hd" at the end
    // goes.
    QTest::newRow("quality only as a whole word") << "HDTV Shd 4kids hd" << "HDTV Shd 4kids";
    QTest::newRow("any bracket closes any") << "Title {Extended} (Director's Cut]" << "Title";
    QTest::newRow("unclosed bracket stays") << "Title (Unclosed" << "Title (Unclosed";
    // The match runs from the first opening bracket to the first closing one, so "((B)" is removed
    // and " C)" is left.
    QTest::newRow("nested brackets") << "A ((B) C)" << "A C)";
    // 2049 goes, while 2100 and 1899 lie just outside the range. 101 and 13 are too short to be
    // years.
    QTest::newRow("years 1900 to 2099 only") << "Room 101 Year 2100 1899 Apollo 13 2049" << "Room 101 Year 2100 1899 Apollo 13";
    QTest::newRow("year only as a whole word") << "12345 2000s 19999 a1999" << "12345 2000s 19999 a1999";
    // The cleaned title can be empty although the input was not; the year is not kept as a last
    // resort.
    QTest::newRow("only a year") << "1917" << "";
    QTest::newRow("empty") << "" << "";
    // ECMAScript white space includes no-break, ideographic and byte-order-mark spaces, but not U+0085.
    QTest::newRow("unicode white space") << QStringLiteral("\u00A0Title\t\u2003Name\u3000\uFEFF")
                                         << "Title Name";
    QTest::newRow("next line is no space") << QStringLiteral("A\u0085B") << QStringLiteral("A\u0085B");
    // Word boundaries and case folding are ASCII-only, as in a non-Unicode ECMAScript pattern.
    QTest::newRow("accented letter is no word letter") << QStringLiteral("\u00C9t\u00E9HD") << QStringLiteral("\u00C9t\u00E9");
    QTest::newRow("accented title") << QStringLiteral("Pok\u00E9mon HD") << QStringLiteral("Pok\u00E9mon");
    // Unicode case folding maps the Kelvin sign to k and, in the next row, the long s to s. These
    // titles would then lose a "4K" and an "SD".
    QTest::newRow("kelvin sign is no k") << QStringLiteral("Title 4\u212A") << QStringLiteral("Title 4\u212A");
    QTest::newRow("long s is no s") << QStringLiteral("Title \u017Fd") << QStringLiteral("Title \u017Fd");
    // These Arabic-Indic digits read 1999 and would match a digit class that covers all of
    // Unicode.
    QTest::newRow("non-ASCII digits are no year") << QStringLiteral("Title \u0661\u0669\u0669\u0669")
                                                  << QStringLiteral("Title \u0661\u0669\u0669\u0669");
}

void TestCleanTitle::cleanTitle()
{
    QFETCH(QString, input);
    QFETCH(QString, want);
    // Qualified because the plain name would find this test method, which takes no argument.
    QCOMPARE(velmora::cleanTitle(input), want);
}

void TestCleanTitle::mergeTakesUsableValuesOfTheFirst()
{
    const TmdbInfo tmdb = full(QStringLiteral("tmdb"));
    // The first record has every value, so nothing of the second may show up in the result.
    QCOMPARE(mergeInfo(tmdb, full(QStringLiteral("provider"))), std::optional(tmdb));

    // A rating of 0 and a text with blanks around it are usable as they are.
    TmdbInfo first = tmdb;
    // Zero is a rating, not a missing one, so the merge has to ask whether a value is present and
    // not whether it is nonzero.
    first.voteAverage = 0.0;
    first.overview = QStringLiteral("  Plot  ");
    const auto merged = mergeInfo(first, full(QStringLiteral("provider")));
    // A failed QVERIFY leaves the function, so the merged record is read only when there is one.
    QVERIFY(merged);
    QCOMPARE(merged->voteAverage, std::optional(0.0));
    QCOMPARE(merged->overview, std::optional(QStringLiteral("  Plot  ")));
}

void TestCleanTitle::mergeFallsBackToTheSecond()
{
    const TmdbInfo provider = full(QStringLiteral("provider"));

    // Nothing usable in the first: blank texts, no values, empty lists.
    TmdbInfo blank;
    // Each of these texts is set but blank. The fields not touched here keep their defaults and
    // have to fall back in the same way.
    blank.overview = QStringLiteral(" \t ");
    blank.certification = QString();
    // A no-break space alone is blank too.
    blank.status = QStringLiteral("\u00A0");
    blank.network = QStringLiteral(" ");
    blank.tagline = QString();
    // Comparing whole records also covers the numbers and lists, which the first record leaves
    // unset or empty.
    QCOMPARE(mergeInfo(blank, provider), std::optional(provider));

    // A blank text in both gives none, and an empty list in both stays empty.
    TmdbInfo second;
    second.overview = QStringLiteral("  ");
    const auto merged = mergeInfo(blank, second);
    QVERIFY(merged);
    QCOMPARE(merged->overview, std::nullopt);
    // Here the first record holds a blank text and the second none at all; the blank must not
    // survive as a value.
    QCOMPARE(merged->status, std::nullopt);
    QVERIFY(merged->genres.isEmpty());
    QCOMPARE(*merged, TmdbInfo());
}

void TestCleanTitle::mergeWithNone()
{
    const TmdbInfo tmdb = full(QStringLiteral("tmdb"));
    // Only two missing records give no result. One record alone comes back unchanged, whichever
    // side it is on.
    QCOMPARE(mergeInfo(std::nullopt, std::nullopt), std::nullopt);
    QCOMPARE(mergeInfo(tmdb, std::nullopt), std::optional(tmdb));
    QCOMPARE(mergeInfo(std::nullopt, tmdb), std::optional(tmdb));
}

void TestCleanTitle::certification_data()
{
    QTest::addColumn<QByteArray>("details");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("want");  // "<none>" for none

    // These two wrap a result list in the layout of a film or of a series. A film has several
    // dated certificates per country, a series one rating per country. The stated return type
    // makes the joined text a QByteArray of its own.
    const auto film = [](const QByteArray& results) -> QByteArray { return R"({"release_dates":{"results":)" + results + "}}"; };
    const auto show = [](const QByteArray& results) -> QByteArray { return R"({"content_ratings":{"results":)" + results + "}}"; };

    // The United States win wherever they stand in the list.
    QTest::newRow("film: US after another country")
        << film(R"([{"iso_3166_1":"DE","release_dates":[{"certification":"16"}]},)"
                R"({"iso_3166_1":"US","release_dates":[{"certification":"R"}]}])")
        << "movie" << "R";
    // A blank rating counts as missing, so a US entry without a usable one does not block the
    // other countries.
    QTest::newRow("film: blank US, then France")
        << film(R"([{"iso_3166_1":"US","release_dates":[{"certification":"  "}]},)"
                R"({"iso_3166_1":"FR","release_dates":[{"certification":"12"}]}])")
        << "movie" << "12";
    // Without a US entry the order of the list decides, so "15" is taken and "12" is not.
    QTest::newRow("film: first other country wins without US")
        << film(R"([{"iso_3166_1":"GB","release_dates":[{"certification":"15"}]},)"
                R"({"iso_3166_1":"FR","release_dates":[{"certification":"12"}]}])")
        << "movie" << "15";
    QTest::newRow("film: all blank")
        << film(R"([{"iso_3166_1":"US","release_dates":[{"certification":""}]},)"
                R"({"iso_3166_1":"DE","release_dates":[{"certification":" "},{}]}])")
        << "movie" << "<none>";
    // The empty first date is skipped, and " PG-13 " is trimmed and taken before the later "R".
    QTest::newRow("film: first set date of a country, trimmed")
        << film(R"([{"iso_3166_1":"US","release_dates":[{"certification":""},{"certification":" PG-13 "},)"
                R"({"certification":"R"}]}])")
        << "movie" << "PG-13";
    // The first three elements are no objects, and the British entry has a text where a list
    // belongs. The Dutch certificate is a number and is read as its text form.
    QTest::newRow("film: odd candidates are passed over")
        << film(R"([5,"US",null,{"iso_3166_1":"GB","release_dates":"none"},)"
                R"({"iso_3166_1":"NL","release_dates":[{"certification":12}]}])")
        << "movie" << "12";
    // The type alone chooses which part of the details is read, so a film gets no rating from
    // series data even if that is all there is.
    QTest::newRow("film: ratings of series are not read")
        << show(R"([{"iso_3166_1":"US","rating":"TV-MA"}])") << "movie" << "<none>";
    QTest::newRow("film: no release dates") << QByteArray(R"({"id":1})") << "movie" << "<none>";
    QTest::newRow("film: results not a list") << film(R"({"US":"R"})") << "movie" << "<none>";

    QTest::newRow("series: US after another country")
        << show(R"([{"iso_3166_1":"GB","rating":"15"},{"iso_3166_1":"US","rating":"TV-MA"}])") << "tv" << "TV-MA";
    QTest::newRow("series: blank US, then Britain")
        << show(R"([{"iso_3166_1":"US","rating":" "},{"iso_3166_1":"GB","rating":" 15 "}])") << "tv" << "15";
    // A missing rating and a null one are treated alike, so neither country gives a result.
    QTest::newRow("series: ratings missing")
        << show(R"([{"iso_3166_1":"US"},{"iso_3166_1":"GB","rating":null}])") << "tv" << "<none>";
    QTest::newRow("series: release dates are not read")
        << film(R"([{"iso_3166_1":"US","release_dates":[{"certification":"R"}]}])") << "tv" << "<none>";
}

void TestCleanTitle::certification()
{
    QFETCH(QByteArray, details);
    QFETCH(QString, type);
    QFETCH(QString, want);
    const auto json = parseJson(details);
    // Guards the dereference below: a row with broken JSON fails here.
    QVERIFY(json);
    const std::optional<QString> got = certificationOf(*json, type);
    // A text column cannot hold a missing value, so this marker stands for one and stays distinct
    // from an empty rating.
    if (want == u"<none>")
        QCOMPARE(got, std::nullopt);
    else
        QCOMPARE(got, std::optional(want));
}

QTEST_GUILESS_MAIN(TestCleanTitle)
#include "tst_clean_title.moc"
