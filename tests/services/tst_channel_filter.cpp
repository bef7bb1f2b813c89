/*
 * Runs channel filters over a small hand-made list and checks which names survive, in what order,
 * and how filters are counted, compared and labelled. A Fixture builds the channels from name and
 * category pairs and gives applyChannelFilter three callbacks that answer from its own tables. The
 * table-driven tests build each filter with filterWith and apply it to a fresh fixture. Two tests
 * also look at whether the result still shares storage with the input, which tells a list passed
 * through from one rebuilt.
 */
#include "services/library/channel_filter.h"
#include "support/media_items.h"

#include <QtTest>

using namespace velmora;
using velmora::test::names;

// Lets a ChannelFilter sit in a test table column, which stores values by meta-type. It has to
// stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(velmora::ChannelFilter)

namespace {

// Ids are positions counted from 1, so the numbers put into favorites and guide refer to rows of
// the list given to the constructor.
struct Fixture {
    QList<MediaItem> channels;
    QHash<QString, QString> categoryOf;  // cat id -> name
    QSet<QString> favorites, guide;      // ids

    Fixture(const QList<std::pair<QString, QString>>& nameAndCategory)
    {
        for (qsizetype i = 0; i < nameAndCategory.size(); ++i) {
            MediaItem::Fields f;
            f.id = QString::number(i + 1);
            f.name = nameAndCategory[i].first;
            // Built from the id, so each channel has a category id of its own even where names
            // repeat: the fourth channel gets "c4", the fifth "c5", both named "Sport".
            f.cat = QStringLiteral("c") + f.id;
            // Must come before the move below, which may leave f.cat empty.
            categoryOf.insert(f.cat, nameAndCategory[i].second);
            channels << MediaItem(std::move(f));
        }
    }

    QList<MediaItem> apply(const ChannelFilter& filter) const
    {
        return applyChannelFilter(
            channels, filter, [this](const MediaItem& m) { return categoryOf.value(m.cat()); },
            [this](const MediaItem& m) { return guide.contains(m.id()); },
            [this](const MediaItem& m) { return favorites.contains(m.id()); });
    }
};

Fixture standardFixture()
{
    // The four Arena rows differ only in their quality mark. "Canal Info" has its country only in
    // the category, "FR - Sport Plus" only in the name.
    Fixture f({{"City One", "News UK"},
               {"City Two", "Entertainment"},
               {"Tele 5", "Misc"},
               {"Arena", "Sport"},
               {"Arena SD", "Sport"},
               {"Arena HD", "Sport"},
               {"Arena 4K", "Sport"},
               {"Canal Info", "FR: Sport"},
               {"FR - Sport Plus", "Sport"},
               {"Kanal Eins", "DE: Filme"}});
    f.favorites = {"4", "8"};
    // Id 8, "Canal Info", is the one channel that is both a favourite and in the guide, so
    // combining the two flags leaves a single result.
    f.guide = {"1", "3", "8"};
    return f;
}

ChannelFilter filterWith(const std::function<void(ChannelFilter&)>& change)
{
    return ChannelFilter{}.copyWith(change);
}

}  // namespace

class TestChannelFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultFilterChangesNothing();
    void count_data();
    void count();
    void apply_data();
    void apply();
    void qualityOrderKeepsTies();
    void textOfPunctuationOnlyCopiesTheList();
    void equalityIgnoresSetOrder();
    void countriesIn();
    void labels();
};

void TestChannelFilter::defaultFilterChangesNothing()
{
    const Fixture f = standardFixture();
    const ChannelFilter filter;
    QCOMPARE(filter.count(), 0);
    QVERIFY(!filter.active());
    // With nothing to do the input list comes back itself, still sharing its data, so the default
    // filter costs no copy.
    QVERIFY(f.apply(filter).isSharedWith(f.channels));
}

void TestChannelFilter::count_data()
{
    QTest::addColumn<ChannelFilter>("filter");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("active");
    // A sort order makes the filter active but is not counted, since it removes no channel.
    QTest::newRow("sort only") << filterWith([](auto& f) { f.sort = ChannelSort::name; }) << 0 << true;
    QTest::newRow("blank text") << filterWith([](auto& f) { f.text = QStringLiteral(" \t"); }) << 0 << false;
    // Unlike blank text, punctuation counts as a criterion, although it holds no word to search
    // for.
    QTest::newRow("punctuation text") << filterWith([](auto& f) { f.text = QStringLiteral("!!"); }) << 1 << true;
    // Text, quality, countries, languages and the two flags add one each, which gives 6.
    QTest::newRow("everything") << filterWith([](auto& f) {
        f.text = QStringLiteral("x");
        f.quality = QualityFilter::hd;
        f.countries = {QStringLiteral("FR")};
        f.languages = {QStringLiteral("fr")};
        f.favoritesOnly = true;
        f.guideOnly = true;
    }) << 6 << true;
    QTest::newRow("quality") << filterWith([](auto& f) { f.quality = QualityFilter::uhd; }) << 1 << true;
}

void TestChannelFilter::count()
{
    QFETCH(ChannelFilter, filter);
    QFETCH(int, count);
    QFETCH(bool, active);
    QCOMPARE(filter.count(), count);
    QCOMPARE(filter.active(), active);
}

void TestChannelFilter::apply_data()
{
    QTest::addColumn<ChannelFilter>("filter");
    QTest::addColumn<QStringList>("expected");
    // Each word may match in a different place: "city" is in the name and "news" in the category
    // "News UK". "City Two" has only the first word and is dropped.
    QTest::newRow("words in name and category")
        << filterWith([](auto& f) { f.text = QStringLiteral("city news"); }) << QStringList{"City One"};
    QTest::newRow("accents on both sides")
        << filterWith([](auto& f) { f.text = QString::fromUtf8("télé"); }) << QStringList{"Tele 5"};
    // The filter is a lower bound, so 4K passes as well. "Arena", with no mark, does not.
    QTest::newRow("HD and up")
        << filterWith([](auto& f) { f.quality = QualityFilter::hd; }) << QStringList{"Arena HD", "Arena 4K"};
    QTest::newRow("4K") << filterWith([](auto& f) { f.quality = QualityFilter::uhd; }) << QStringList{"Arena 4K"};
    QTest::newRow("country from the category, else the name")
        << filterWith([](auto& f) { f.countries = {QStringLiteral("FR")}; })
        << QStringList{"Canal Info", "FR - Sport Plus"};
    // The result follows the channel list, not the order in which the countries are given.
    QTest::newRow("several countries")
        << filterWith([](auto& f) { f.countries = {QStringLiteral("DE"), QStringLiteral("FR")}; })
        << QStringList{"Canal Info", "FR - Sport Plus", "Kanal Eins"};
    QTest::newRow("language") << filterWith([](auto& f) { f.languages = {QStringLiteral("de")}; })
                              << QStringList{"Kanal Eins"};
    QTest::newRow("favourites") << filterWith([](auto& f) { f.favoritesOnly = true; })
                                << QStringList{"Arena", "Canal Info"};
    QTest::newRow("with guide") << filterWith([](auto& f) { f.guideOnly = true; })
                                << QStringList{"City One", "Tele 5", "Canal Info"};
    QTest::newRow("favourites with guide") << filterWith([](auto& f) {
        f.favoritesOnly = true;
        f.guideOnly = true;
    }) << QStringList{"Canal Info"};
    // The text alone would also keep "Canal Info" and "FR - Sport Plus"; both criteria have to
    // hold.
    QTest::newRow("text from the category and quality") << filterWith([](auto& f) {
        f.text = QStringLiteral("sport");
        f.quality = QualityFilter::hd;
    }) << QStringList{"Arena HD", "Arena 4K"};
    QTest::newRow("A to Z by normalised name")
        << filterWith([](auto& f) { f.sort = ChannelSort::name; })
        << QStringList{"Arena",      "Arena 4K", "Arena HD",        "Arena SD",   "Canal Info",
                       "City One",   "City Two", "FR - Sport Plus", "Kanal Eins", "Tele 5"};
    QTest::newRow("nothing passes") << filterWith([](auto& f) { f.text = QStringLiteral("zzz"); }) << QStringList{};
}

void TestChannelFilter::apply()
{
    QFETCH(ChannelFilter, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(names(standardFixture().apply(filter)), expected);
}

void TestChannelFilter::qualityOrderKeepsTies()
{
    // "A HD" and "E 720p" rank the same and keep their input order, as do the unmarked "C" and "F"
    // at the end. An unstable sort could swap them.
    const Fixture f({{"A HD", ""}, {"B 4K", ""}, {"C", ""}, {"D FHD", ""}, {"E 720p", ""}, {"F", ""}});
    QCOMPARE(names(f.apply(filterWith([](auto& x) { x.sort = ChannelSort::quality; }))),
             QStringList({"B 4K", "D FHD", "A HD", "E 720p", "C", "F"}));
}

void TestChannelFilter::textOfPunctuationOnlyCopiesTheList()
{
    const Fixture f = standardFixture();
    const QList<MediaItem> out = f.apply(filterWith([](auto& x) { x.text = QStringLiteral("?!"); }));
    QCOMPARE(names(out), names(f.channels));
    // Every channel passes, yet the list is a new one: the text is not blank, so the shortcut of
    // the default filter does not apply.
    QVERIFY(!out.isSharedWith(f.channels));
}

void TestChannelFilter::equalityIgnoresSetOrder()
{
    ChannelFilter a, b;
    for (const char* c : {"FR", "DE", "US", "IT"})
        a.countries.insert(QString::fromLatin1(c));
    // The same four codes go in reversed, which may give the set another internal order. Equality
    // and hash must not depend on it.
    for (const char* c : {"IT", "US", "DE", "FR"})
        b.countries.insert(QString::fromLatin1(c));
    QCOMPARE(a, b);
    // Equal filters must hash alike under the same seed, or a hash lookup would miss them.
    QCOMPARE(qHash(a, 7), qHash(b, 7));
    QVERIFY(a != b.copyWith([](auto& f) { f.guideOnly = true; }));
    QVERIFY(a != b.copyWith([](auto& f) { f.languages = {QStringLiteral("fr")}; }));
    QVERIFY(a != b.copyWith([](auto& f) { f.sort = ChannelSort::quality; }));
}

void TestChannelFilter::countriesIn()
{
    // "US News" has no separator and "ZZ" is no known country, so neither counts. "[DE] Six" is
    // found through its name because "Misc" gives no country.
    const Fixture f({{"One", "US: News"}, {"Two", "UK: Movies"}, {"Three", "US: Sport"}, {"Four", "News"},
                     {"Five", "US News"}, {"[DE] Six", "Misc"}, {"Seven", "ZZ: Nothing"}});
    int asked = 0;
    // The qualified name is needed, since the plain one would find this test method instead.
    const auto counts = velmora::countriesIn(f.channels, [&](const MediaItem& m) {
        ++asked;
        return f.categoryOf.value(m.cat());
    });
    // One question for each of the seven channels, including the one whose name settles the
    // country.
    QCOMPARE(asked, 7);
    QStringList summary;
    for (const CountryCount& c : counts)
        summary << c.country->name + u'=' + QString::number(c.count);
    // The highest count comes first. The two countries with 1 stand in the order in which they
    // first appear in the list.
    QCOMPARE(summary, QStringList({"United States=2", "United Kingdom=1", "Germany=1"}));
}

void TestChannelFilter::labels()
{
    QCOMPARE(qualityFilterLabel(QualityFilter::fhd), QStringLiteral("Full HD and up"));
    QCOMPARE(channelSortLabel(ChannelSort::quality), QStringLiteral("Best quality first"));
    QCOMPARE(minimumQuality(QualityFilter::hd), 2);
}

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestChannelFilter)
#include "tst_channel_filter.moc"
