/*
 * Checks how a catalogue becomes the view a user is shown: quality ranks read from channel names,
 * adult and kids category patterns, merging of duplicate channels, and buildView, which combines
 * filtering, A-Z order, merging and edits. The early tests take the parts alone, the middle ones
 * run buildView with one flag or a few, and the last compares it with the separate steps on random
 * catalogues. buildView returns the view and adds the merged-away copies to a map passed in by the
 * caller, so each build here starts with its own map.
 */
#include "services/library/search_index.h"
#include "support/media_items.h"
#include "services/library/shown_library.h"

#include <QRandomGenerator>

#include <QtTest>

using namespace velmora;
using velmora::test::names;

namespace {

// The defaults make a live channel without category, logo or guide id. std::nullopt means the
// field is absent, while an empty QString passed in counts as present; the merge treats the two
// differently.
MediaItem item(const QString& id, const QString& name, MediaKind kind = MediaKind::live, const QString& cat = {},
               std::optional<QString> poster = std::nullopt, std::optional<QString> epg = std::nullopt)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.cat = cat;
    f.poster = std::move(poster);
    f.epg = std::move(epg);
    return MediaItem(std::move(f));
}

// Keeps the order and any repeats, so comparing the result checks the sequence as well as the
// membership.
QStringList ids(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& m : items)
        out << m.id();
    return out;
}

QStringList categoryNames(const QList<Category>& categories)
{
    QStringList out;
    for (const Category& c : categories)
        out << c.name;
    return out;
}

// Live channels named by the list, ids "0", "1", ...
QList<MediaItem> live(const QStringList& channelNames)
{
    QList<MediaItem> out;
    for (qsizetype i = 0; i < channelNames.size(); ++i)
        out << item(QString::number(i), channelNames[i]);
    return out;
}

// Spells out the key format, kind then colon then id, so that a change to it makes these tests
// fail.
QString key(const QString& id)
{
    return QStringLiteral("live:") + id;
}

}  // namespace

// A slot ending in _data supplies the rows for the slot of the same name and is not run as a test
// of its own.
class TestShownLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void channelQuality_data();
    void channelQuality();
    void categoryPatterns_data();
    void categoryPatterns();
    void mergeGroups_data();
    void mergeGroups();
    void mergeKeepsBestCopy();
    void mergePrefersLiveCopies();
    void mergeBorrowsLogoAndGuideId();
    void mergeCountsARepeatedKeyAtItsLaterPosition();
    void noChangeGivesTheSameCatalogue();
    void sortAzAlone();
    void sortAzOrder_data();
    void sortAzOrder();
    void hideAdult();
    void kidsProfile();
    void hiddenKeysApplyToEveryKind();
    void mergeAfterSortAndBeforeEdits();
    void buildViewAgreesWithTheSteps();
};

void TestShownLibrary::channelQuality_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rank");
    QTest::newRow("uhd") << "News UHD" << 4;
    QTest::newRow("1080i") << "News 1080i" << 3;
    QTest::newRow("hd") << "News HD" << 2;
    // A name without a mark ranks above one marked SD, so an unmarked copy beats an SD copy in a
    // merge.
    QTest::newRow("unmarked") << "News" << 1;
    QTest::newRow("sd") << "News SD" << 0;
    QTest::newRow("fhd is not hd") << "News FHD" << 3;
    // The highest mark decides, not the first: SD alone gives 0, but 4K beside it lifts the rank
    // to 4.
    QTest::newRow("best mark wins") << "News SD 4K" << 4;
    QTest::newRow("8k") << "News 8K" << 4;
    QTest::newRow("2160p") << "Film 2160p" << 4;
    QTest::newRow("720p with punctuation") << "Canal+ (720p)" << 2;
    QTest::newRow("576") << "Old 576" << 0;
    // Marks count only as separate words. Here no boundary stands between News and HD, so the name
    // ranks as unmarked.
    QTest::newRow("mark glued to a word is no mark") << "NewsHD" << 1;
    QTest::newRow("mark glued to digits is no mark") << "News2160" << 1;
    // Only ASCII letters and digits glue a mark to its neighbour, so the Cyrillic letter after HD
    // still ends the word.
    QTest::newRow("hd before a non-ASCII letter is a mark") << QString::fromUtf8("Sport HDж") << 2;
    // The expected rank is that of an unmarked name: Ð is not taken for a D.
    QTest::newRow("accented mark folds") << QString::fromUtf8("Sport HÐ") << 1;
    QTest::newRow("empty") << "" << 1;
}

void TestShownLibrary::channelQuality()
{
    QFETCH(QString, name);
    QFETCH(int, rank);
    QCOMPARE(velmora::channelQuality(name), rank);
}

void TestShownLibrary::categoryPatterns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("adult");
    QTest::addColumn<bool>("kids");
    QTest::newRow("xxx") << "XXX Movies" << true << false;
    QTest::newRow("adult") << "Adult" << true << false;
    QTest::newRow("18+") << "18+ Hot" << true << false;
    // The bytes C2 A0 are a no-break space in UTF-8, so the white space allowed before the plus
    // sign is more than the ASCII kind.
    QTest::newRow("18 with white space then +") << QString::fromUtf8("18\xC2\xA0+ Hot") << true << false;
    QTest::newRow("118+ has no boundary before 18") << "118+" << false << false;
    QTest::newRow("sex") << "Sex and Love" << true << false;
    QTest::newRow("adults only: no boundary after adult") << "Adults Only" << false << false;
    // This pattern is open at its end, unlike adult and sex, which need a word boundary there:
    // Erotica matches, Adults and Sexy do not.
    QTest::newRow("erotic prefix") << "Erotica" << true << false;
    QTest::newRow("sexy is not sex") << "Sexy Hits" << false << false;
    QTest::newRow("kids") << "Kids Zone" << false << true;
    QTest::newRow("kid") << "KID TV" << false << true;
    QTest::newRow("kidsworld has no boundary") << "Kidsworld" << false << false;
    QTest::newRow("family") << "Family Movies" << false << true;
    QTest::newRow("cartoons") << "Cartoons" << false << true;
    QTest::newRow("nickelodeon") << "NICKELODEON" << false << true;
    // The two patterns are tested independently and may both hold. It is left to the view to
    // decide which wins; kidsProfile() shows that adult does.
    QTest::newRow("adult cartoons is both") << "Adult Cartoons" << true << true;
    QTest::newRow("sports") << "Sports" << false << false;
    // The bytes are U+212A, which Unicode case folding turns into a plain k. The match must
    // therefore not ignore case by full Unicode rules.
    QTest::newRow("kelvin sign is no k") << QString::fromUtf8("\xE2\x84\xAAids") << false << false;
}

void TestShownLibrary::categoryPatterns()
{
    QFETCH(QString, name);
    QFETCH(bool, adult);
    QFETCH(bool, kids);
    QCOMPARE(isAdultCategory(name), adult);
    QCOMPARE(isKidsCategory(name), kids);
}

void TestShownLibrary::mergeGroups_data()
{
    QTest::addColumn<QStringList>("channelNames");
    QTest::addColumn<QStringList>("shownIds");
    QTest::newRow("quality and feed marks")
        << QStringList{"Metro Sports", "METRO SPORTS HD", "Metro Sports FHD backup", "Metro News"}
        << QStringList{"2", "3"};
    // All five names reduce to Arena and none has a quality mark, so they tie at rank 1 and the
    // earliest copy is shown.
    QTest::newRow("codec and frame rate marks with a space")
        << QStringList{"Arena H.264", "Arena", "Arena 50 FPS", "Arena HEVC raw", "Arena alt"} << QStringList{"0"};
    // Stripping the marks would leave nothing and throw HD and SD into one group. Each keeps its
    // own name as key instead, and case is still ignored, so hd joins HD.
    QTest::newRow("a name of marks only keys as itself")
        << QStringList{"HD", "SD", "hd"} << QStringList{"0", "1"};
    QTest::newRow("punctuation and accents do not split copies")
        << QStringList{QString::fromUtf8("Télé-Ciné"), "tele cine 720p"} << QStringList{"1"};
    // Althea and Backupper begin with alt-like and backup text inside a longer word, which must
    // stay part of the name; only the separate word alt is dropped.
    QTest::newRow("a mark inside a word does not count")
        << QStringList{"Althea", "Althea alt", "Backupper"} << QStringList{"0", "2"};
}

void TestShownLibrary::mergeGroups()
{
    QFETCH(QStringList, channelNames);
    QFETCH(QStringList, shownIds);
    const MergedChannels merged = mergeDuplicateChannels(live(channelNames), {});
    QCOMPARE(ids(merged.channels), shownIds);
    // No channel may be lost or doubled: the shown ones and their alternates must add up to the
    // input. In the first row that is 2 shown plus 2 alternates for 4 names.
    qsizetype copies = 0;
    for (const auto& alts : merged.alternates)
        copies += alts.size();
    QCOMPARE(merged.channels.size() + copies, channelNames.size());
}

void TestShownLibrary::mergeKeepsBestCopy()
{
    const QList<MediaItem> list = live({"Metro Sports", "METRO SPORTS HD", "Metro Sports FHD backup"});
    const MergedChannels merged = mergeDuplicateChannels(list, {});
    QCOMPARE(ids(merged.channels), QStringList{"2"});
    // A kept channel that borrows nothing is the item from the list itself, not a rebuilt one.
    QVERIFY(merged.channels[0].isSameAs(list[2]));
    QCOMPARE(merged.alternates.size(), 1);
    // Alternates run from best to worst, whatever their place in the list: HD with rank 2 comes
    // before the unmarked copy with rank 1.
    QCOMPARE(ids(merged.alternates.value(key("2"))), QStringList({"1", "0"}));

    // Equal quality, nothing dead: the earlier copy.
    const MergedChannels tie = mergeDuplicateChannels(live({"Arena HD", "Arena 720p"}), {});
    QCOMPARE(ids(tie.channels), QStringList{"0"});
    QCOMPARE(ids(tie.alternates.value(key("0"))), QStringList{"1"});
}

void TestShownLibrary::mergePrefersLiveCopies()
{
    const QList<MediaItem> list = live({"Metro Sports", "METRO SPORTS HD", "Metro Sports FHD backup"});
    const MergedChannels merged = mergeDuplicateChannels(list, {key("2")});
    QCOMPARE(ids(merged.channels), QStringList{"1"});
    // Being dead outweighs quality among the alternates too: the dead FHD copy with rank 3 stands
    // behind the unmarked one with rank 1.
    QCOMPARE(ids(merged.alternates.value(key("1"))), QStringList({"0", "2"}));
    // All dead: quality decides again.
    const MergedChannels allDead = mergeDuplicateChannels(list, {key("0"), key("1"), key("2")});
    QCOMPARE(ids(allDead.channels), QStringList{"2"});
}

void TestShownLibrary::mergeBorrowsLogoAndGuideId()
{
    // The best copy has neither logo nor guide id. b offers only a logo and c offers both, so the
    // row shows from which copy each field is taken.
    const QList<MediaItem> list{
        item("a", "Arena 4K"),
        item("b", "Arena HD", MediaKind::live, {}, QStringLiteral("logo-b")),
        item("c", "Arena", MediaKind::live, {}, QStringLiteral("logo-c"), QStringLiteral("epg-c")),
    };
    const MergedChannels merged = mergeDuplicateChannels(list, {});
    QCOMPARE(merged.channels.size(), 1);
    const MediaItem& kept = merged.channels[0];
    QVERIFY(!kept.isSameAs(list[0]));
    // Each field is filled on its own from the best alternate that has it: the logo from b, which
    // ranks above c, and the guide id from c, the only one with any. Everything else must stay as
    // in a.
    MediaItem::Fields expected = list[0].fields();
    expected.poster = QStringLiteral("logo-b");
    expected.epg = QStringLiteral("epg-c");
    QCOMPARE(kept, MediaItem(expected));
    const QList<MediaItem> alts = merged.alternates.value(kept.key());
    QCOMPARE(alts.size(), 2);
    // Lending a field does not change the lender; the alternates remain the items of the input
    // list.
    QVERIFY(alts[0].isSameAs(list[1]));
    QVERIFY(alts[1].isSameAs(list[2]));

    // A present but empty logo counts as a logo: nothing is borrowed.
    const QList<MediaItem> empty{item("a", "Arena 4K", MediaKind::live, {}, QString(), QString()),
                                 item("b", "Arena", MediaKind::live, {}, QStringLiteral("logo"), QStringLiteral("epg"))};
    QVERIFY(mergeDuplicateChannels(empty, {}).channels[0].isSameAs(empty[0]));
}

void TestShownLibrary::mergeCountsARepeatedKeyAtItsLaterPosition()
{
    // id "x" stands first and last: both copies count at the last position, so "y" (position 1) wins the tie
    // with the first "x".
    const QList<MediaItem> list{item("x", "Arena"), item("y", "Arena"), item("x", "Arena SD")};
    const MergedChannels merged = mergeDuplicateChannels(list, {});
    QCOMPARE(ids(merged.channels), QStringList{"y"});
    // Both copies of x survive as alternates although they share a key. They are ordered by
    // quality, unmarked before SD.
    const QList<MediaItem> alts = merged.alternates.value(QStringLiteral("live:y"));
    QCOMPARE(alts.size(), 2);
    QVERIFY(alts[0].isSameAs(list[0]));
    QVERIFY(alts[1].isSameAs(list[2]));
}

void TestShownLibrary::noChangeGivesTheSameCatalogue()
{
    auto c = std::make_shared<Catalog>();
    c->live = live({"B", "a"});
    const CatalogPtr combined = c;
    ChannelAlternates alternates;
    // Compares pointers, not contents: with nothing to change, the input catalogue itself is
    // returned. The dead mark does not count as a change, since without merging it has no effect.
    QVERIFY(buildView(combined, alternates, {}, {key("0")}, {}, {}) == combined);
    QVERIFY(alternates.isEmpty());
}

void TestShownLibrary::sortAzAlone()
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"1", "sports"}, {"2", "News"}, {"3", QString::fromUtf8("Ärger")}, {"4", "adult"}};
    c->movieCategories = {{"m", "Zed"}, {"n", "alpha"}};
    c->live = live({"bravo", "Alpha", "charlie", "ALPHA two"});
    c->movies = {item("m1", "Zulu", MediaKind::movie), item("m2", "echo", MediaKind::movie)};
    c->epgUrl = QStringLiteral("http://127.0.0.1/epg.xml");
    ChannelAlternates alternates;
    ViewFlags flags;
    flags.sortAz = true;
    const CatalogPtr view = buildView(c, alternates, {}, {}, {}, flags);
    QVERIFY(view != CatalogPtr(c));
    // Ärger comes last because the order is by lower-cased code units and ä, U+00E4, lies above
    // the ASCII letters.
    QCOMPARE(categoryNames(view->liveCategories), QStringList({"adult", "News", "sports", QString::fromUtf8("Ärger")}));
    QCOMPARE(categoryNames(view->movieCategories), QStringList({"alpha", "Zed"}));
    QCOMPARE(names(view->live), QStringList({"Alpha", "ALPHA two", "bravo", "charlie"}));
    QCOMPARE(names(view->movies), QStringList({"echo", "Zulu"}));
    // Data that sorting does not touch must be carried over into the new catalogue.
    QCOMPARE(view->epgUrl, c->epgUrl);
    QVERIFY(view->series.isEmpty());
}

void TestShownLibrary::sortAzOrder_data()
{
    QTest::addColumn<QStringList>("channelNames");
    QTest::addColumn<QStringList>("expected");
    // The first two names differ only after 17 equal characters, once case is ignored. There 1 is
    // below 2, so 10 stands before 2: digits are compared as characters, not as numbers.
    QTest::newRow("long shared prefix decided late")
        << QStringList{"us: metro sports 2", "US: Metro Sports 10", "us: metro sports", "us: metro"}
        << QStringList{"us: metro", "us: metro sports", "US: Metro Sports 10", "us: metro sports 2"};
    QTest::newRow("a prefix of eight units sorts first")
        << QStringList{"abcdefghX", "abcdefgh", "abcdefg"} << QStringList{"abcdefg", "abcdefgh", "abcdefghX"};
    // Filling short names up with zeros for comparison would make these two equal at the third
    // unit. The end of a name has to rank below a real zero character.
    QTest::newRow("a zero unit sorts after the end")
        << QStringList{QStringLiteral("ab") + QChar(0) + QStringLiteral("c"), "ab"}
        << QStringList{"ab", QStringLiteral("ab") + QChar(0) + QStringLiteral("c")};
    // The bracket shows that names are compared in lower case: [ is 0x5B, below z at 0x7A but
    // above Z at 0x5A, so upper-casing would put Zeta and zoo before it.
    QTest::newRow("code units, not alphabet") << QStringList{QString::fromUtf8("Éclair"), "zoo", "Zeta", "[FR] A", "1 Plus"}
                                             << QStringList{"1 Plus", "[FR] A", "Zeta", "zoo", QString::fromUtf8("Éclair")};
    QTest::newRow("empty name first") << QStringList{"b", "", "a"} << QStringList{"", "a", "b"};
}

void TestShownLibrary::sortAzOrder()
{
    QFETCH(QStringList, channelNames);
    QFETCH(QStringList, expected);
    auto c = std::make_shared<Catalog>();
    c->live = live(channelNames);
    ChannelAlternates alternates;
    ViewFlags flags;
    flags.sortAz = true;
    QCOMPARE(names(buildView(c, alternates, {}, {}, {}, flags)->live), expected);
}

void TestShownLibrary::hideAdult()
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"x", "XXX Movies"}, {"a", "Adult"}, {"h", "18+ Hot"}, {"s", "Sex and Love"},
                         {"o", "Adults Only"}, {"n", "News"}};
    c->movieCategories = {{"mx", "Adult Films"}, {"mk", "Kids"}};
    // Each channel's id equals its category id, so the ids left in the view tell directly which
    // categories survived.
    for (const char* id : {"x", "a", "h", "s", "o", "n", "unlisted"}) {
        const QString cat = QString::fromLatin1(id);
        c->live << item(cat, QStringLiteral("Channel ") + cat, MediaKind::live, cat);
    }
    c->movies = {item("f1", "Film", MediaKind::movie, "mx"), item("f2", "Toon", MediaKind::movie, "mk")};
    c->series = {item("s1", "Show", MediaKind::series, "anything")};
    ChannelAlternates alternates;
    ViewFlags flags;
    flags.hideAdult = true;
    const CatalogPtr view = buildView(c, alternates, {}, {}, {}, flags);
    QCOMPARE(categoryNames(view->liveCategories), QStringList({"Adults Only", "News"}));
    QCOMPARE(ids(view->live), QStringList({"o", "n", "unlisted"}));  // an unlisted category stays
    QCOMPARE(ids(view->movies), QStringList{"f2"});
    // The list must still share its storage with the source, which shows that a kind with nothing
    // to remove is not copied.
    QVERIFY(view->series.isSharedWith(c->series));  // nothing blocked there
}

void TestShownLibrary::kidsProfile()
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"k", "Kids Zone"}, {"f", "Family Movies"}, {"c", "Cartoons"}, {"s", "Sports"},
                         {"ac", "Adult Cartoons"}};
    // The same id-as-category scheme as in hideAdult(), but the kids profile is a list of what may
    // stay: a channel needs a listed category that matches kids and not adult. The unlisted
    // channel, kept there, therefore goes here.
    for (const char* id : {"k", "f", "c", "s", "ac", "unlisted"}) {
        const QString cat = QString::fromLatin1(id);
        c->live << item(cat, QStringLiteral("Channel ") + cat, MediaKind::live, cat);
    }
    c->seriesCategories = {{"k", "Kids"}};
    c->series = {item("s1", "Show", MediaKind::series, "k"), item("s2", "Other", MediaKind::series, "f")};
    ChannelAlternates alternates;
    ViewFlags flags;
    flags.kids = true;  // hide-adult off: adult categories still go
    const CatalogPtr view = buildView(c, alternates, {}, {}, {}, flags);
    QCOMPARE(categoryNames(view->liveCategories), QStringList({"Kids Zone", "Family Movies", "Cartoons"}));
    QCOMPARE(ids(view->live), QStringList({"k", "f", "c"}));
    // Category ids are per kind: "f" is no series category, so that series goes.
    QCOMPARE(ids(view->series), QStringList{"s1"});
}

void TestShownLibrary::hiddenKeysApplyToEveryKind()
{
    auto c = std::make_shared<Catalog>();
    c->live = live({"A", "B"});
    c->movies = {item("1", "Film", MediaKind::movie)};
    c->series = {item("1", "Show", MediaKind::series)};
    ChannelAlternates alternates;
    // The kind is part of the key, so hiding live:1 and movie:1 leaves the series with the same id
    // 1 in place.
    const CatalogPtr view = buildView(c, alternates, {}, {}, {key("1"), QStringLiteral("movie:1")}, {});
    QCOMPARE(ids(view->live), QStringList{"0"});
    QVERIFY(view->movies.isEmpty());
    QCOMPARE(ids(view->series), QStringList{"1"});
}

void TestShownLibrary::mergeAfterSortAndBeforeEdits()
{
    auto c = std::make_shared<Catalog>();
    c->live = {item("z", "Zulu"), item("m1", "Metro HD"), item("b", "Bravo"), item("m2", "Metro FHD"),
               item("a", "Alpha"), item("m3", "metro")};
    ViewFlags flags;
    flags.merge = true;
    flags.sortAz = true;
    ChannelAlternates alternates;
    alternates.insert(QStringLiteral("live:old"), {});  // the caller empties the map; the build only adds
    ChannelEdits edits;
    // Sorted by its new name this channel would come before Alpha, since a space ranks below l.
    // Its place after Bravo shows that renaming happens after sorting.
    edits.setEdit(key("m2"), ChannelEdit(QStringLiteral("Metro FHD"), QStringLiteral("A Metro of mine")));
    edits.setEdit(key("m1"), ChannelEdit(QStringLiteral("Metro HD"), std::nullopt, true));  // now an alternate
    edits.setPins({key("z"), key("m3")});                                                   // m3 merged away
    const CatalogPtr view = buildView(c, alternates, edits, {}, {}, flags);
    // Sorted: Alpha, Bravo, metro(m3), Metro FHD(m2), Metro HD(m1), Zulu; the merged channel takes the first
    // member's place; the rename keeps it there; the hide of an alternate and the pin of one do nothing.
    QCOMPARE(ids(view->live), QStringList({"z", "a", "b", "m2"}));
    QCOMPARE(view->live[3].name(), QStringLiteral("A Metro of mine"));
    // m1 stays an alternate even though an edit hides it, as edits reach only the merged list.
    QCOMPARE(ids(alternates.value(key("m2"))), QStringList({"m1", "m3"}));
    QVERIFY(alternates.contains(QStringLiteral("live:old")));
    QCOMPARE(alternates.size(), 2);
}

void TestShownLibrary::buildViewAgreesWithTheSteps()
{
    // The view is built in one pass over the channels; it must give what the separate steps give: filter, A-Z,
    // merge, edits. Random catalogues with many copies, repeated keys, dead marks, pins and hidden channels.
    QRandomGenerator rng(11);
    // The last two bases consist of a mark alone, so the random names also reach the case where a
    // name has to key as itself.
    const QStringList bases{"Metro", "Arena", "City News", QString::fromUtf8("Télé"), "Sun", "alt", "HD"};
    const QStringList tags{"", " HD", " FHD", " 4K", " SD", " backup", " H.264", " 50 fps"};
    for (int round = 0; round < 60; ++round) {
        auto c = std::make_shared<Catalog>();
        c->liveCategories = {{"1", "News"}, {"2", "XXX"}, {"3", "Kids"}};
        const int n = 1 + int(rng.bounded(60));
        for (int i = 0; i < n; ++i) {
            // The upper bound is exclusive, so ids run from 0 to n + 4. Drawing n ids from n + 5
            // values makes repeats likely and leaves some ids without a channel.
            const QString id = QString::number(rng.bounded(n + 5));  // repeated ids happen
            const QString name = bases[rng.bounded(bases.size())] + tags[rng.bounded(tags.size())];
            std::optional<QString> poster;
            if (rng.bounded(3) == 0)
                poster = QStringLiteral("logo") + id;
            c->live << item(id, rng.bounded(2) ? name : name.toUpper(), MediaKind::live,
                            QString::number(1 + rng.bounded(3)), poster);
        }
        QSet<QString> dead, hidden;
        ChannelEdits edits;
        QStringList pins;
        // Covers the same range of ids as the channels above, so some marks, edits and pins refer
        // to keys that no channel has.
        for (int i = 0; i < n + 5; ++i) {
            const QString k = key(QString::number(i));
            // One draw serves all four cases, so a key is at most one of dead, hidden, renamed or
            // hidden by an edit. The pin is drawn separately and can go with any of them.
            const int r = int(rng.bounded(10));
            if (r == 0)
                dead.insert(k);
            if (r == 1)
                hidden.insert(k);
            if (r == 2)
                edits.setEdit(k, ChannelEdit(QStringLiteral("p"), QStringLiteral("Mine %1").arg(i)));
            if (r == 3)
                edits.setEdit(k, ChannelEdit(QStringLiteral("p"), std::nullopt, true));
            if (rng.bounded(6) == 0)
                pins << k;
        }
        // When no pin was drawn, value(0) gives an empty string, so this also adds a pin that
        // matches no channel.
        if (rng.bounded(2))
            pins << pins.value(0);  // a key pinned twice
        edits.setPins(pins);

        // The four bits of f go through the 16 combinations; f = 5, for example, hides adult
        // categories and sorts, without merging or edits.
        for (int f = 0; f < 16; ++f) {
            ViewFlags flags;
            flags.hideAdult = f & 1;
            flags.merge = f & 2;
            flags.sortAz = f & 4;
            const bool withEdits = f & 8;
            // The conditional produces a temporary, and binding it to a const reference keeps it
            // alive until the end of this pass.
            const ChannelEdits& e = withEdits ? edits : ChannelEdits();
            // A new map for each pass, because buildView adds to the map without clearing it and
            // old entries would spoil the count below.
            ChannelAlternates alternates;
            const CatalogPtr view = buildView(c, alternates, e, dead, hidden, flags);

            // The steps one by one.
            QList<MediaItem> expected;
            // Hidden keys are dropped whatever the flags say. Category 2 is the one named XXX
            // above, so it stands for the whole adult filter.
            for (const MediaItem& m : c->live)
                if (!hidden.contains(m.key()) && !(flags.hideAdult && m.cat() == u"2"))
                    expected << m;
            if (flags.sortAz) {
                std::stable_sort(expected.begin(), expected.end(), [](const MediaItem& a, const MediaItem& b) {
                    return lowerText(a.name()) < lowerText(b.name());
                });
            }
            if (flags.sortAz) {
                // Names equal once lower-cased may stand in any order: check the order by lower-cased name, then
                // take the sorted list from the sort alone, so the later steps see the same ties.
                ChannelAlternates none;
                ViewFlags sortOnly;
                sortOnly.hideAdult = flags.hideAdult;
                sortOnly.sortAz = true;
                const QList<MediaItem> sorted = buildView(c, none, {}, dead, hidden, sortOnly)->live;
                // Must come before the loop, which indexes both lists by the length of the first.
                QCOMPARE(sorted.size(), expected.size());
                for (qsizetype i = 0; i < sorted.size(); ++i)
                    QCOMPARE(lowerText(sorted[i].name()), lowerText(expected[i].name()));
                // The order of ties matters from here on, because the merge settles equal quality
                // by position.
                expected = sorted;
            }
            ChannelAlternates expectedAlternates;
            if (flags.merge) {
                MergedChannels merged = mergeDuplicateChannels(expected, dead);
                expected = merged.channels;
                expectedAlternates = merged.alternates;
            }
            // Edits come last, as in buildView, so renames, hides and pins act on the merged
            // channels and cannot alter the grouping.
            if (withEdits)
                expected = applyChannelEdits(expected, e);
            QCOMPARE(view->live, expected);
            // The loop below looks only at the expected keys; the equal count is what rules out
            // extra ones.
            QCOMPARE(alternates.keys().size(), expectedAlternates.size());
            for (auto it = expectedAlternates.cbegin(); it != expectedAlternates.cend(); ++it)
                QCOMPARE(alternates.value(it.key()), it.value());
        }
    }
}

QTEST_GUILESS_MAIN(TestShownLibrary)
#include "tst_shown_library.moc"
