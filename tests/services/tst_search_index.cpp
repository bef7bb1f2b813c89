#include "services/library/search_index.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace velmora;

namespace {

MediaItem item(const QString& id, const QString& name, MediaKind kind = MediaKind::live, const QString& cat = {},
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

QStringList namesOf(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& m : items)
        out << m.name();
    return out;
}

// A catalogue of live channels only, in the given order, each in category "c1" named `category`.
Catalog liveCatalog(const QStringList& names, const QString& category = QStringLiteral("Misc"))
{
    Catalog c;
    c.liveCategories = {{QStringLiteral("c1"), category}};
    for (qsizetype i = 0; i < names.size(); ++i)
        c.live << item(QString::number(i), names[i], MediaKind::live, QStringLiteral("c1"));
    return c;
}

}  // namespace

class TestSearchIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalize_data();
    void normalize();
    void parseDecimal_data();
    void parseDecimal();
    void editDistance_data();
    void editDistance();
    void withinOneEdit_data();
    void withinOneEdit();
    void linearOneEditAgreesWithFullDistance();
    void score_data();
    void score();
    void ranking_data();
    void ranking();
    void shortQueriesFindNothing();
    void favoritesAndRecentsLiftEqualScores();
    void sortByRatingBreaksTiesByScore();
    void sortAzByNormalisedName();
    void filtersByKindCategoryAndRating();
    void cutsToTheBest400();
    void indexHoldsNormalisedFields();
};

void TestSearchIndex::normalize_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("accents and punctuation") << QString::fromUtf8("Ça va? Très bien!") << "ca va tres bien";
    QTest::newRow("only punctuation and blanks") << "  --  " << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("polish letters") << QString::fromUtf8("Łódź TV") << "lodz tv";
    QTest::newRow("sharp s is not folded") << QString::fromUtf8("Straße") << QString::fromUtf8("straße");
    QTest::newRow("symbols split words") << "R&B (US)" << "r b us";
    QTest::newRow("capital accented letters fold") << QString::fromUtf8("ÉCOLE ÀÖ") << "ecole ao";
    QTest::newRow("underscore and tab separate") << "a_b\tc" << "a b c";
    QTest::newRow("dotless i folds") << QString::fromUtf8("Kırmızı") << "kirmizi";
    QTest::newRow("trailing no-break space goes") << QString::fromUtf8("News\xC2\xA0") << "news";
    QTest::newRow("inner no-break space stays")
        << QString::fromUtf8("a\xC2\xA0" "b") << QString::fromUtf8("a\xC2\xA0" "b");
    QTest::newRow("no-break space before trailing separator")
        << QString::fromUtf8("abc \xC2\xA0!") << "abc";
    QTest::newRow("capital I with dot lower-cases to i and a combining dot")
        << QString::fromUtf8("İzmir") << QString::fromUtf8("i\xCC\x87zmir");
    QTest::newRow("final sigma") << QString::fromUtf8("ΟΔΟΣ ΣΑ") << QString::fromUtf8("οδο\xCF\x82 \xCF\x83α");
    QTest::newRow("kelvin sign lower-cases to k") << QString::fromUtf8("4\xE2\x84\xAA") << "4k";
    QTest::newRow("emoji stays whole") << QString::fromUtf8("a😀b") << QString::fromUtf8("a😀b");
    QTest::newRow("cyrillic lower-cases") << QString::fromUtf8("Первый Канал") << QString::fromUtf8("первый канал");
}

void TestSearchIndex::normalize()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(normalizeSearch(in), out);
    QString appended = QStringLiteral("x|");
    appendNormalizedSearch(in, appended);
    QCOMPARE(appended, QStringLiteral("x|") + out);
}

void TestSearchIndex::parseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << "7.8" << true << 7.8;
    QTest::newRow("blanks around") << " 85 " << true << 85.0;
    QTest::newRow("leading dot") << ".5" << true << 0.5;
    QTest::newRow("trailing dot") << "5." << true << 5.0;
    QTest::newRow("signs") << "-1e2" << true << -100.0;
    QTest::newRow("plus") << "+3" << true << 3.0;
    QTest::newRow("tiny underflows to zero") << "1e-400" << true << 0.0;
    QTest::newRow("NaN is no number") << "NaN" << false << 0.0;
    QTest::newRow("Infinity is no number") << "Infinity" << false << 0.0;
    QTest::newRow("negative infinity") << "-Infinity" << false << 0.0;
    QTest::newRow("overflow is no number") << "1e400" << false << 0.0;
    QTest::newRow("comma") << "7,8" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("words") << "N/A" << false << 0.0;
    QTest::newRow("bare exponent") << "1e" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    QTest::newRow("lone dot") << "." << false << 0.0;
}

void TestSearchIndex::parseDecimal()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);
    const auto v = velmora::parseDecimal(text);
    QCOMPARE(v.has_value(), reads);
    if (reads)
        QCOMPARE(*v, value);
}

void TestSearchIndex::editDistance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("distance");
    QTest::newRow("equal") << "harbour" << "harbour" << 0;
    QTest::newRow("one deletion") << "harbour" << "harbor" << 1;
    QTest::newRow("swap of neighbours is one edit") << "abcd" << "abdc" << 1;
    QTest::newRow("optimal alignment, not full Damerau") << "ca" << "abc" << 3;
    QTest::newRow("empty against text") << "" << "abc" << 3;
    QTest::newRow("substitutions") << "kitten" << "sitting" << 3;
}

void TestSearchIndex::editDistance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, distance);
    QCOMPARE(velmora::editDistance(a, b), distance);
    QCOMPARE(velmora::editDistance(b, a), distance);
}

void TestSearchIndex::withinOneEdit_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("within");
    QTest::newRow("equal") << "news" << "news" << true;
    QTest::newRow("missing letter") << "harbour" << "harbor" << true;
    QTest::newRow("typo in a prefix") << "harbourside" << "harbo" << true;
    QTest::newRow("swapped letters in a prefix") << "harbourside" << "hrab" << true;
    QTest::newRow("extra letter in a prefix") << "harbourside" << "harbx" << true;
    QTest::newRow("prefix one longer than the token") << "harbourside" << "hrbo" << true;
    QTest::newRow("two errors") << "harbour" << "hrabor" << false;
    QTest::newRow("shorter word by two") << "harb" << "harbour" << false;
    QTest::newRow("unrelated") << "sports" << "movie" << false;
}

void TestSearchIndex::withinOneEdit()
{
    QFETCH(QString, word);
    QFETCH(QString, token);
    QFETCH(bool, within);
    QCOMPARE(velmora::withinOneEdit(word, token), within);
}

void TestSearchIndex::linearOneEditAgreesWithFullDistance()
{
    // The search checks "at most one edit" in linear time; it must agree with the full distance everywhere.
    QRandomGenerator rng(42);
    auto randomWord = [&](int maxLen) {
        QString s;
        const int len = int(rng.bounded(maxLen + 1));
        for (int i = 0; i < len; ++i)
            s += QChar(u'a' + char16_t(rng.bounded(3)));
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const QString word = randomWord(7);
        const QString token = randomWord(6);
        const qsizetype lw = word.size(), lt = token.size();
        bool expected = word == token || (std::abs(lw - lt) <= 1 && velmora::editDistance(word, token) <= 1);
        if (!expected && lw > lt) {
            expected = velmora::editDistance(token, word.first(lt)) <= 1
                || (lw >= lt + 2 && velmora::editDistance(token, word.first(lt + 1)) <= 1);
        }
        QVERIFY2(velmora::withinOneEdit(word, token) == expected, qPrintable(word + u'/' + token));
    }
}

void TestSearchIndex::score_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("query");
    QTest::addColumn<double>("score");
    QTest::newRow("equal name") << "News" << "" << "news" << 100.0;
    QTest::newRow("name begins with query") << "News 24" << "" << "news" << 50.0;
    QTest::newRow("name contains query") << "Metro News" << "" << "news" << 20.0;
    QTest::newRow("category only") << "Sport" << "News" << "news" << 1.5;
    QTest::newRow("two tokens, equal name") << "City One" << "" << "city one" << 110.0;
    QTest::newRow("a token that matches nothing") << "City Two" << "" << "city one" << 0.0;
    QTest::newRow("one typing error") << "Harbour" << "" << "harbor" << 3.0;
    QTest::newRow("prefix") << "Harbour" << "" << "harb" << 48.0;
    QTest::newRow("three letters inside a word") << "Inmate" << "" << "mat" << 15.0;
    QTest::newRow("two letters at a word start") << "Mariners" << "" << "ma" << 48.0;
    QTest::newRow("two letters inside a word do not match") << "Inmate" << "" << "ma" << 0.0;
    QTest::newRow("short words get no typo allowance") << "Cat" << "" << "cap" << 0.0;
    QTest::newRow("word order free") << "One City" << "" << "city one" << 20.0;
    QTest::newRow("accents ignored") << QString::fromUtf8("Télé Ciné") << "" << "tele" << 50.0;
}

void TestSearchIndex::score()
{
    QFETCH(QString, name);
    QFETCH(QString, category);
    QFETCH(QString, query);
    QFETCH(double, score);
    QCOMPARE(searchScore(normalizeSearch(name), normalizeSearch(category), normalizeSearch(query)), score);
}

void TestSearchIndex::ranking_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("news")
        << QStringList{"Weather", "Metro News", "News 24", "Sport", "News"} << "News" << "news"
        << QStringList{"News", "News 24", "Metro News", "Sport", "Weather"};
    QTest::newRow("shorter name first, then alphabetical")
        << QStringList{"Sun Sports", "Sun Two", "Sun One"} << "Misc" << "sun"
        << QStringList{"Sun One", "Sun Two", "Sun Sports"};
    QTest::newRow("every token must match")
        << QStringList{"City Two", "City One"} << "Misc" << "city one" << QStringList{"City One"};
    QTest::newRow("typo and prefix")
        << QStringList{"Harbour", "Harbinger", "Port"} << "Misc" << "harbor" << QStringList{"Harbour"};
}

void TestSearchIndex::ranking()
{
    QFETCH(QStringList, names);
    QFETCH(QString, category);
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    const SearchIndex index = SearchIndex::of(liveCatalog(names, category));
    QCOMPARE(namesOf(index.search(query, {}, {}, {})), expected);
}

void TestSearchIndex::shortQueriesFindNothing()
{
    const SearchIndex index = SearchIndex::of(liveCatalog({"Abc", "A"}));
    QVERIFY(index.search(u"a", {}, {}, {}).isEmpty());
    QVERIFY(index.search(u" a!! ", {}, {}, {}).isEmpty());  // one character once normalised
    QCOMPARE(namesOf(index.search(u"ab", {}, {}, {})), QStringList{"Abc"});
}

void TestSearchIndex::favoritesAndRecentsLiftEqualScores()
{
    // "Alpha One" wins the tie alone (alphabetical); +3 lifts "Alpha Two", +5 lifts "Alpha Ten" above both.
    const Catalog c = liveCatalog({"Alpha One", "Alpha Ten", "Alpha Two"});
    const SearchIndex index = SearchIndex::of(c);
    QCOMPARE(namesOf(index.search(u"alpha", {}, {}, {})), QStringList({"Alpha One", "Alpha Ten", "Alpha Two"}));
    const QSet<QString> recents{c.live[2].key()};
    QCOMPARE(namesOf(index.search(u"alpha", {}, {}, recents)), QStringList({"Alpha Two", "Alpha One", "Alpha Ten"}));
    const QSet<QString> favorites{c.live[1].key()};
    QCOMPARE(namesOf(index.search(u"alpha", favorites, {}, recents)),
             QStringList({"Alpha Ten", "Alpha Two", "Alpha One"}));
}

void TestSearchIndex::sortByRatingBreaksTiesByScore()
{
    Catalog c;
    c.movies << item("1", "Storm", MediaKind::movie, {}, "6.5") << item("2", "Storm Rising", MediaKind::movie, {}, "8")
             << item("3", "Storm", MediaKind::movie, {}, "8.0") << item("4", "The Storm", MediaKind::movie, {}, "NaN")
             << item("5", "Storm Chasers", MediaKind::movie, {}, "Infinity");
    const SearchIndex index = SearchIndex::of(c);
    SearchFilters f;
    f.sort = SearchSort::rating;
    const QList<MediaItem> r = index.search(u"storm", {}, f, {});
    QStringList ids;
    for (const MediaItem& m : r)
        ids << m.id();
    // 8.0 "Storm" (score 100) before 8 "Storm Rising" (50); then 6.5; unreadable ratings count 0, by score.
    QCOMPARE(ids, QStringList({"3", "2", "1", "5", "4"}));
}

void TestSearchIndex::sortAzByNormalisedName()
{
    const SearchIndex index = SearchIndex::of(liveCatalog({"zeta news", "News", QString::fromUtf8("Éclair News"), "abc news"}));
    SearchFilters f;
    f.sort = SearchSort::az;
    QCOMPARE(namesOf(index.search(u"news", {}, f, {})),
             QStringList({"abc news", QString::fromUtf8("Éclair News"), "News", "zeta news"}));
}

void TestSearchIndex::filtersByKindCategoryAndRating()
{
    Catalog c;
    c.liveCategories = {{"l1", "FILMS: ACTION"}};
    c.movieCategories = {{"m1", "FILMS: ACTION"}, {"m2", "Drama"}};
    c.live << item("1", "Action Live", MediaKind::live, "l1");
    c.movies << item("2", "Action Hero", MediaKind::movie, "m1", "7.5") << item("3", "Action Drama", MediaKind::movie, "m2", "9")
             << item("4", "Action Unrated", MediaKind::movie, "m1");
    c.series << item("5", "Action Series", MediaKind::series, "unknown", "8");
    const SearchIndex index = SearchIndex::of(c);

    auto ids = [&](const SearchFilters& f) {
        QStringList out;
        for (const MediaItem& m : index.search(u"action", {}, f, {}))
            out << m.id();
        std::sort(out.begin(), out.end());
        return out;
    };
    QCOMPARE(ids({}), QStringList({"1", "2", "3", "4", "5"}));
    SearchFilters kinds;
    kinds.kinds = {MediaKind::movie};
    QCOMPARE(ids(kinds), QStringList({"2", "3", "4"}));
    SearchFilters category;
    category.category = QStringLiteral("Films - Action");  // compared normalised
    QCOMPARE(ids(category), QStringList({"1", "2", "4"}));
    SearchFilters rating;
    rating.minRating = 8.0;
    QCOMPARE(ids(rating), QStringList({"3", "5"}));
    SearchFilters all;
    all.kinds = {MediaKind::movie, MediaKind::series};
    all.category = QStringLiteral("films action");
    all.minRating = 7.0;
    QCOMPARE(ids(all), QStringList({"2"}));
}

void TestSearchIndex::cutsToTheBest400()
{
    QStringList names;
    for (int i = 0; i < 450; ++i)
        names << QStringLiteral("Item %1").arg(1000 + i);
    names << QStringLiteral("Item Extra Long Name") << QStringLiteral("Item");
    const SearchIndex index = SearchIndex::of(liveCatalog(names));
    const QList<MediaItem> r = index.search(u"item", {}, {}, {});
    QCOMPARE(r.size(), SearchIndex::maxResults);
    QCOMPARE(r.first().name(), QStringLiteral("Item"));
    QCOMPARE(r[1].name(), QStringLiteral("Item 1000"));
    QCOMPARE(r.last().name(), QStringLiteral("Item 1398"));
    for (const MediaItem& m : r)
        QVERIFY(m.name() != u"Item Extra Long Name");
}

void TestSearchIndex::indexHoldsNormalisedFields()
{
    Catalog c;
    c.liveCategories = {{"a", "Ünï  News"}, {"a", "Later Name"}};
    c.movieCategories = {{"m", "Films"}};
    c.live << item("1", "Canal+  HD!", MediaKind::live, "a", " 85 ") << item("2", "", MediaKind::live, "none");
    c.movies << item("3", "Film", MediaKind::movie, "m", "abc");
    const SearchIndex index = SearchIndex::of(c);
    QCOMPARE(index.length(), 3);
    QCOMPARE(index.name(0), u"canal hd");
    QCOMPARE(index.words(0), QStringList({"canal", "hd"}));
    QCOMPARE(index.category(0), u"later name");  // a repeated id takes its last name
    QCOMPARE(index.rating(0), 85.0);             // unscaled
    QCOMPARE(index.words(1), QStringList());
    QCOMPARE(index.category(1), u"");
    QCOMPARE(index.rating(2), 0.0);
    QCOMPARE(index.item(2).id(), QStringLiteral("3"));
    QCOMPARE(index.categoryNames(MediaKind::live), QStringList({QString::fromUtf8("Ünï  News"), "Later Name"}));
    QCOMPARE(index.categoryNames(MediaKind::series), QStringList());
    QCOMPARE(SearchIndex().length(), 0);
}

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_search_index.moc"
