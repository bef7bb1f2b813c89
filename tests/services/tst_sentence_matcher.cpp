/*
 * Checks that a sentence made of a kind, a mood, a rating and an era picks the right items from a
 * catalogue, in the right order. library() builds a small fixed catalogue, and namesIn() turns its
 * category lists into the callback through which the matcher learns category names; matches() runs
 * both against the rows of matches_data(). Separate tests cover an empty catalogue, how often
 * category names are asked for, and the wording of the choices. The expected ids rest on the
 * ratings, years, names and plots in library(), so an edit there can change many rows.
 */
#include "services/curation/sentence_matcher.h"
#include "support/media_items.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Category ids repeat across kinds on purpose: series "1" is a documentary category, film "1" a comedy one.
std::shared_ptr<const Catalog> library()
{
    auto c = std::make_shared<Catalog>();
    c->movieCategories = {{"1", "Comedy"}, {"2", "Drama"}, {"3", "Horror"}};
    c->seriesCategories = {{"1", "Documentary"}, {"2", "Sitcoms"}};
    c->liveCategories = {{"1", "Comedy TV"}, {"2", "News"}};
    // The ratings stand on both sides of the limits: 6.9 fails well rated, 7.5 passes it but fails
    // top rated, and 8 passes both. m3 and m5 tie at 8 although their ratings are spelled
    // differently, and m6 has neither rating nor year.
    c->movies = {
        makeItemIn(MediaKind::movie, "m1", "Laughing Matters (2021)", "2", "6.9"),
        makeItemIn(MediaKind::movie, "m2", "Quiet Town 2015", "1", "75"),  // a rating of 75 reads as 7.5
        makeItemIn(MediaKind::movie, "m3", "Old House 1985", "3", "8.0"),
        makeItemIn(MediaKind::movie, "m4", "Far Away 2008", "2", "8.5", "A sitcom set on a space station."),
        makeItemIn(MediaKind::movie, "m5", "Second Night 2012", "3", "8"),
        makeItemIn(MediaKind::movie, "m6", "No Year", "2", ""),
    };
    c->series = {
        makeItemIn(MediaKind::series, "s1", "Earth 2019", "1", "7.2"),
        makeItemIn(MediaKind::series, "s2", "Office Days 2005", "2", "9.1"),
    };
    // Channels are given no rating here and their names hold no year, so a sentence that limits
    // either one must drop them.
    c->live = {
        makeItemIn(MediaKind::live, "l1", "Laugh Channel", "2"),
        makeItemIn(MediaKind::live, "l2", "Comic Live", "1"),
        makeItemIn(MediaKind::live, "l3", "Headlines", "2"),
    };
    return c;
}

// The names of the catalogue's categories by kind, as the application state answers them.
CategoryNameFn namesIn(const Catalog& c, QStringList* asked = nullptr)
{
    // The lambda keeps a reference to the catalogue and a plain pointer to the list, so both must
    // outlive the returned function.
    return [&c, asked](const MediaItem& i) {
        // Recorded on each call, before the lookup, so a question asked twice leaves two entries.
        if (asked)
            asked->append(mediaKindName(i.kind()) + u':' + i.cat());
        const QList<Category>& cats = i.kind() == MediaKind::live    ? c.liveCategories
                                      : i.kind() == MediaKind::movie ? c.movieCategories
                                                                     : c.seriesCategories;
        for (const Category& cat : cats)
            if (cat.id == i.cat())
                return cat.name;
        // An id that is not listed for its kind gives a null string, not an error.
        return QString();
    };
}

}  // namespace

// Lets a MadSentence travel through a test data column. The macro has to stand at global scope,
// ahead of the addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(velmora::MadSentence)

class TestSentenceMatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs the slots by name: matches_data() fills the table, then matches() runs once
    // for each row.
    void matches_data();
    void matches();
    void emptyCatalogMatchesNothing();
    void categoryNamesAreAskedOncePerKindAndId();
    void words();
};

void TestSentenceMatcher::matches_data()
{
    QTest::addColumn<MadSentence>("sentence");
    QTest::addColumn<QStringList>("ids");
    // The default sentence asks for films with no other limit. Each row changes only the parts it
    // names; a {} passed to copyWith leaves that part as it was.
    const MadSentence start;
    QTest::newRow("start: every film, best first, equal ratings in catalogue order")
        << start << QStringList{"m4", "m3", "m5", "m2", "m1", "m6"};
    QTest::newRow("well rated drops 6.9, keeps 75") << start.copyWith({}, {}, MadRating::good)
                                                   << QStringList{"m4", "m3", "m5", "m2"};
    QTest::newRow("top rated") << start.copyWith({}, {}, MadRating::great) << QStringList{"m4", "m3", "m5"};
    QTest::newRow("2020s") << start.copyWith({}, {}, {}, Era::y2020) << QStringList{"m1"};
    QTest::newRow("2010s") << start.copyWith({}, {}, {}, Era::y2010) << QStringList{"m5", "m2"};
    QTest::newRow("2000s") << start.copyWith({}, {}, {}, Era::y2000) << QStringList{"m4"};
    QTest::newRow("1990s and older") << start.copyWith({}, {}, {}, Era::older) << QStringList{"m3"};
    // m4 fits through the sitcom in its plot, m2 through its category Comedy and m1 through
    // Laughing in its name. The order is still by rating: 8.5, 7.5, 6.9.
    QTest::newRow("funny: by name, by category, by plot")
        << start.copyWith({}, MadMood::funny) << QStringList{"m4", "m2", "m1"};
    // Both films fit through their category Horror alone, and their equal rating of 8 leaves them
    // in catalogue order.
    QTest::newRow("scary and top rated") << start.copyWith({}, MadMood::scary, MadRating::great)
                                         << QStringList{"m3", "m5"};
    QTest::newRow("series") << start.copyWith(MadKind::series) << QStringList{"s2", "s1"};
    QTest::newRow("live channels, unrated, in order") << start.copyWith(MadKind::live) << QStringList{"l1", "l2", "l3"};
    QTest::newRow("live channels are never rated") << start.copyWith(MadKind::live, {}, MadRating::good)
                                                   << QStringList{};
    QTest::newRow("live and top rated") << start.copyWith(MadKind::live, {}, MadRating::great) << QStringList{};
    QTest::newRow("funny channels by name or category") << start.copyWith(MadKind::live, MadMood::funny)
                                                        << QStringList{"l1", "l2"};
    QTest::newRow("live channels have no year") << start.copyWith(MadKind::live, {}, {}, Era::older)
                                                << QStringList{};
    // The series in category "1" is tested against the series category Documentary, not the film one.
    QTest::newRow("anything funny") << start.copyWith(MadKind::any, MadMood::funny)
                                    << QStringList{"s2", "m4", "m2", "m1", "l1", "l2"};
    QTest::newRow("anything true") << start.copyWith(MadKind::any, MadMood::true_) << QStringList{"s1"};
    // The kinds are ranked together, not one after another: the series at 9.1 comes before the
    // film at 8.5.
    QTest::newRow("anything well rated from the 2000s")
        << start.copyWith(MadKind::any, {}, MadRating::good, Era::y2000) << QStringList{"s2", "m4"};
    QTest::newRow("nothing fits") << start.copyWith({}, MadMood::mindBending, MadRating::great, Era::y2020)
                                  << QStringList{};
}

void TestSentenceMatcher::matches()
{
    QFETCH(MadSentence, sentence);
    QFETCH(QStringList, ids);
    // Held in a local variable because the callback from namesIn refers to this catalogue while
    // the matcher runs.
    const auto c = library();
    QCOMPARE(idsOf(madlibMatches(sentence, *c, namesIn(*c))), ids);
}

void TestSentenceMatcher::emptyCatalogMatchesNothing()
{
    const Catalog empty;
    // Goes through the full product of choices, by the lists in words() 4 x 8 x 3 x 5 = 480
    // sentences, so no combination may depend on there being an item.
    for (MadKind kind : madKinds)
        for (MadMood mood : madMoods)
            for (MadRating rating : madRatings)
                for (Era era : madEras)
                    QVERIFY(madlibMatches(MadSentence{kind, mood, rating, era}, empty, namesIn(empty)).isEmpty());
}

void TestSentenceMatcher::categoryNamesAreAskedOncePerKindAndId()
{
    const auto c = library();
    QStringList asked;
    // A mood makes the matcher look at category names. Several items share a category, such as m1,
    // m4 and m6 in film category 2, so asking once per item would put movie:2 in the list three
    // times.
    madlibMatches(MadSentence{MadKind::any, MadMood::scary, MadRating::any, Era::any}, *c, namesIn(*c, &asked));
    // Sorted because only the set of questions and their number matter, not the order in which the
    // kinds are visited.
    asked.sort();
    QCOMPARE(asked, (QStringList{"live:1", "live:2", "movie:1", "movie:2", "movie:3", "series:1", "series:2"}));
    // Without a mood no name is needed.
    asked.clear();
    madlibMatches(MadSentence{MadKind::any}, *c, namesIn(*c, &asked));
    QVERIFY(asked.isEmpty());
}

void TestSentenceMatcher::words()
{
    QStringList kinds, moods, ratings, eras;
    for (MadKind k : madKinds)
        kinds << madKindWord(k);
    for (MadMood m : madMoods)
        moods << madMoodWord(m);
    for (MadRating r : madRatings)
        ratings << madRatingWord(r);
    for (Era e : madEras)
        eras << madEraWord(e);
    // The comparison fixes the order of the choices as well as their words, so reordering madKinds
    // or its sister lists fails here too.
    QCOMPARE(kinds, (QStringList{"movie", "series", "live channel", "anything"}));
    QCOMPARE(moods, (QStringList{"anything", "funny", "exciting", "scary", "moving", "mind-bending", "family friendly",
                                 "true"}));
    QCOMPARE(ratings, (QStringList{"any rating", "well rated", "top rated"}));
    QCOMPARE(eras, (QStringList{"any year", "2020s", "2010s", "2000s", "1990s and older"}));
    // A null pointer stands for no mood, so code that uses the regex must test for it first.
    QCOMPARE(madMoodRegex(MadMood::any), nullptr);
}

QTEST_GUILESS_MAIN(TestSentenceMatcher)

#include "tst_sentence_matcher.moc"
