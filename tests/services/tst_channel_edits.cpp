/*
 * Checks how a user's changes to a channel list (new names, hidden channels, pins) are applied,
 * stored as JSON and read back. Small text specs are turned into channels and edits, and the
 * resulting list is turned back into text, so each case reads as plain lists. Edits and pins refer
 * to channels by key, "live:" followed by the id, which is the link between the two. The later
 * tests cover a single edit's JSON form, partial copies of an edit, and the order and leniency of
 * the stored form.
 */
#include "platform/errors.h"
#include "services/library/channel_edits.h"

#include <QtTest>

using namespace velmora;

namespace {

// "id" or "id=Name": a live channel whose key is "live:id".
MediaItem channel(const QString& spec)
{
    // Poster, guide id and address are filled from the id, so that renameChangesOnlyTheName would
    // notice if a rename lost one of them.
    MediaItem::Fields f;
    const qsizetype eq = spec.indexOf(u'=');
    f.id = eq < 0 ? spec : spec.left(eq);
    f.name = eq < 0 ? QStringLiteral("Channel ") + spec : spec.mid(eq + 1);
    f.kind = MediaKind::live;
    f.url = QStringLiteral("http://127.0.0.1/") + f.id;
    f.poster = QStringLiteral("logo-") + f.id;
    f.epg = QStringLiteral("epg-") + f.id;
    return MediaItem(std::move(f));
}

QList<MediaItem> channels(const QStringList& specs)
{
    QList<MediaItem> out;
    for (const QString& s : specs)
        out << channel(s);
    return out;
}

// Edits written as "id:hide", "id:rename=New", "id:keep" (provider name only); pins as ids.
ChannelEdits editsOf(const QStringList& edits, const QStringList& pins)
{
    // Any word other than hide or rename= falls to the last branch and gives an edit with just a
    // provider name. The key gets the "live:" prefix here, so specs and pins use bare ids.
    ChannelEdits e;
    for (const QString& spec : edits) {
        const QString id = spec.section(u':', 0, 0);
        const QString what = spec.section(u':', 1);
        const QString key = QStringLiteral("live:") + id;
        if (what == u"hide")
            e.setEdit(key, ChannelEdit(QStringLiteral("Provider ") + id, std::nullopt, true));
        else if (what.startsWith(u"rename="))
            e.setEdit(key, ChannelEdit(QStringLiteral("Provider ") + id, what.mid(7)));
        else
            e.setEdit(key, ChannelEdit(QStringLiteral("Provider ") + id));
    }
    QStringList keys;
    for (const QString& p : pins)
        keys << QStringLiteral("live:") + p;
    e.setPins(keys);
    return e;
}

// "id=name" per shown channel.
QStringList shown(const QList<MediaItem>& list)
{
    QStringList out;
    for (const MediaItem& m : list)
        out << m.id() + u'=' + m.name();
    return out;
}

}  // namespace

class TestChannelEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noEditsGiveTheSameList();
    void apply_data();
    void apply();
    void renameChangesOnlyTheName();
    void toJsonOrderAndMembers();
    void fromJson_data();
    void fromJson();
    void fromJsonRejectsBadNewName();
    void copyWith();
    void storedFormRoundTrips();
    void storedFormReadsLeniently();
    void holderKeepsInsertionOrder();
};

// Without edits the result shares the storage of the input list, so nothing is copied. A single
// pin is enough to build a new list, even though it names the channel that already comes first.
void TestChannelEdits::noEditsGiveTheSameList()
{
    const QList<MediaItem> list = channels({"a", "b"});
    ChannelEdits edits;
    QVERIFY(edits.isEmpty());
    QVERIFY(applyChannelEdits(list, edits).isSharedWith(list));
    edits.setPins({QStringLiteral("live:a")});
    QVERIFY(!edits.isEmpty());
    QVERIFY(!applyChannelEdits(list, edits).isSharedWith(list));
    edits.clear();
    QVERIFY(edits.isEmpty());
}

void TestChannelEdits::apply_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("pins");
    QTest::addColumn<QStringList>("expected");
    // c and a lead as pinned, "gone" matches nothing and leaves no gap, then b and d follow in
    // list order.
    QTest::newRow("pins lead in pin order, a missing pin takes no place")
        << QStringList{"a=A", "b=B", "c=C", "d=D"} << QStringList{} << QStringList{"c", "gone", "a"}
        << QStringList{"c=C", "a=A", "b=B", "d=D"};
    // Hiding wins over pinning: b holds the first pin, yet c comes first in the result.
    QTest::newRow("a hidden channel is left out, also when pinned")
        << QStringList{"a=A", "b=B", "c=C"} << QStringList{"b:hide"} << QStringList{"b", "c"}
        << QStringList{"c=C", "a=A"};
    QTest::newRow("an edit with only a provider name changes nothing")
        << QStringList{"a=A", "b=B"} << QStringList{"a:keep"} << QStringList{} << QStringList{"a=A", "b=B"};
    QTest::newRow("a pinned channel with a new name stands in its slot under it")
        << QStringList{"a=A", "b=B"} << QStringList{"b:rename=Mine"} << QStringList{"b"}
        << QStringList{"b=Mine", "a=A"};
    // Three channels go in and two come out: a pin has one slot per key, the later x takes it, and
    // the first x is not shown among the rest either.
    QTest::newRow("two channels with one key, pinned: the later one in the slot")
        << QStringList{"x=First", "a=A", "x=Second"} << QStringList{} << QStringList{"x"}
        << QStringList{"x=Second", "a=A"};
    // The contrast to the row above: without a pin no slot is shared, so equal keys do not cost a
    // channel.
    QTest::newRow("two channels with one key, unpinned: both stay")
        << QStringList{"x=First", "a=A", "x=Second"} << QStringList{"a:rename=Alpha"} << QStringList{}
        << QStringList{"x=First", "a=Alpha", "x=Second"};
    // Pins a, b, a give b and then a, as the later mention decides the position.
    QTest::newRow("a key pinned twice stands at its later position")
        << QStringList{"a=A", "b=B", "c=C"} << QStringList{} << QStringList{"a", "b", "a"}
        << QStringList{"b=B", "a=A", "c=C"};
    QTest::newRow("a renamed channel keeps its place")
        << QStringList{"a=A", "b=B", "c=C"} << QStringList{"b:rename=Zulu"} << QStringList{}
        << QStringList{"a=A", "b=Zulu", "c=C"};
    QTest::newRow("edits of keys not in the list are ignored")
        << QStringList{"a=A"} << QStringList{"zz:hide", "yy:rename=Y"} << QStringList{"xx"} << QStringList{"a=A"};
}

void TestChannelEdits::apply()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, pins);
    QFETCH(QStringList, expected);
    QCOMPARE(shown(applyChannelEdits(channels(list), editsOf(edits, pins))), expected);
}

void TestChannelEdits::renameChangesOnlyTheName()
{
    const QList<MediaItem> list = channels({"a=Provider A"});
    const QList<MediaItem> out = applyChannelEdits(list, editsOf({"a:rename=Mine"}, {}));
    QCOMPARE(out.size(), 1);
    // Starting from the original's fields and changing the name alone makes the comparison cover
    // the remaining fields too.
    MediaItem::Fields expected = list[0].fields();
    expected.name = QStringLiteral("Mine");
    QCOMPARE(out[0], MediaItem(expected));
    // The key must survive a rename, since edits and pins find the channel by it.
    QCOMPARE(out[0].key(), list[0].key());
    // Untouched channels are the very same records.
    const QList<MediaItem> two = channels({"a", "b"});
    // With a hidden, b is the first in the result; isSameAs asks for the same record, not just an
    // equal one.
    QVERIFY(applyChannelEdits(two, editsOf({"a:hide"}, {}))[0].isSameAs(two[1]));
}

// The members come in the order o, n, h. A missing new name and a false hidden flag are left out,
// and hidden is written as 1, not as true.
void TestChannelEdits::toJsonOrderAndMembers()
{
    QCOMPARE(toJsonText(ChannelEdit(QStringLiteral("BBC One"), QStringLiteral("My One"), true).toJson()),
             QStringLiteral(R"({"o":"BBC One","n":"My One","h":1})"));
    QCOMPARE(toJsonText(ChannelEdit(QStringLiteral("Arena"), std::nullopt, true).toJson()),
             QStringLiteral(R"({"o":"Arena","h":1})"));
    QCOMPARE(toJsonText(ChannelEdit(QStringLiteral("Arena"), QStringLiteral("A")).toJson()),
             QStringLiteral(R"({"o":"Arena","n":"A"})"));
}

void TestChannelEdits::fromJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("name");  // "<none>" for no new name
    QTest::addColumn<bool>("hidden");
    // A provider name that is a number is taken as its text, so 5 reads as "5".
    QTest::newRow("number provider name") << R"({"o":5})" << "5" << "<none>" << false;
    QTest::newRow("all members") << R"({"o":"A","n":"B","h":1})" << "A" << "B" << true;
    // Both 1 and true count as hidden; the next two rows show that the text "1" and the number 2
    // do not.
    QTest::newRow("hidden as true") << R"({"o":"A","h":true})" << "A" << "<none>" << true;
    QTest::newRow("hidden as the text 1 is not hidden") << R"({"o":"A","h":"1"})" << "A" << "<none>" << false;
    QTest::newRow("hidden as 2 is not hidden") << R"({"o":"A","h":2})" << "A" << "<none>" << false;
    // A null new name means there is none, and a missing or null provider name reads as empty
    // text, without an error.
    QTest::newRow("null name and missing provider") << R"({"n":null})" << "" << "<none>" << false;
    QTest::newRow("null provider") << R"({"o":null,"n":"X"})" << "" << "X" << false;
}

void TestChannelEdits::fromJson()
{
    QFETCH(QString, json);
    QFETCH(QString, provider);
    QFETCH(QString, name);
    QFETCH(bool, hidden);
    const ChannelEdit e = ChannelEdit::fromJson(*parseJson(json));
    QCOMPARE(e.providerName(), provider);
    QCOMPARE(e.name().value_or(QStringLiteral("<none>")), name);
    QCOMPARE(e.hidden(), hidden);
}

// The new name is strict where the provider name is lenient: a number there throws, and so does
// JSON that is not an object. ChannelEdits::fromJson has to cope with this, as
// storedFormReadsLeniently shows.
void TestChannelEdits::fromJsonRejectsBadNewName()
{
    QVERIFY_THROWS_EXCEPTION(Error, ChannelEdit::fromJson(*parseJson(QStringLiteral(R"({"o":"A","n":5})"))));
    QVERIFY_THROWS_EXCEPTION(Error, ChannelEdit::fromJson(*parseJson(QStringLiteral("[1]"))));
}

void TestChannelEdits::copyWith()
{
    const ChannelEdit e(QStringLiteral("Provider"), QStringLiteral("Mine"), true);
    // The name has three states here: left out keeps the old one, an empty optional removes it,
    // and a text replaces it. Passing the empty optional is therefore not the same as passing
    // nothing.
    const ChannelEdit removed = e.copyWith({.name = std::optional<QString>()});
    QCOMPARE(removed.name(), std::nullopt);
    QVERIFY(removed.hidden());
    QCOMPARE(removed.providerName(), QStringLiteral("Provider"));
    const ChannelEdit shownAgain = e.copyWith({.hidden = false});
    QCOMPARE(shownAgain.name(), std::optional<QString>(QStringLiteral("Mine")));
    QVERIFY(!shownAgain.hidden());
    QCOMPARE(e.copyWith({.name = QStringLiteral("Other")}).name(), std::optional<QString>(QStringLiteral("Other")));
    QCOMPARE(e.copyWith({}), e);
}

void TestChannelEdits::storedFormRoundTrips()
{
    // b is put in before a so that the expected text proves insertion order; sorted keys would
    // turn them round. The pins keep an order of their own.
    ChannelEdits e = editsOf({"b:rename=Bee", "a:hide"}, {"c", "b"});
    const Json j = e.toJson();
    QCOMPARE(toJsonText(j),
             QStringLiteral(R"({"edits":{"live:b":{"o":"Provider b","n":"Bee"},"live:a":{"o":"Provider a","h":1}},)"
                            R"("pins":["live:c","live:b"]})"));
    const ChannelEdits back = ChannelEdits::fromJson(j);
    QCOMPARE(back, e);
    QCOMPARE(back.editKeys(), QStringList({"live:b", "live:a"}));
}

// Reading never throws for a bad shape; it keeps what came before the fault.
void TestChannelEdits::storedFormReadsLeniently()
{
    // A bad edit ends the read: the edits before it stay, the rest and the pins are skipped.
    const ChannelEdits partial = ChannelEdits::fromJson(*parseJson(QStringLiteral(
        R"({"edits":{"live:a":{"o":"A","h":1},"live:b":{"o":"B","n":7},"live:c":{"o":"C","h":1}},"pins":["live:a"]})")));
    QCOMPARE(partial.editKeys(), QStringList({"live:a"}));
    QVERIFY(partial.pins().isEmpty());

    // Pins that are not text are turned into text and kept, unlike a bad edit.
    const ChannelEdits pinsOnly = ChannelEdits::fromJson(*parseJson(QStringLiteral(R"({"pins":["live:a",5,true]})")));
    QCOMPARE(pinsOnly.editCount(), 0);
    QCOMPARE(pinsOnly.pins(), QStringList({"live:a", "5", "true"}));

    QVERIFY(ChannelEdits::fromJson(*parseJson(QStringLiteral("{}"))).isEmpty());
    QVERIFY(ChannelEdits::fromJson(*parseJson(QStringLiteral("[]"))).isEmpty());
    // A list in place of the edits object already ends the read, so the sound pins are not taken
    // either.
    QVERIFY(ChannelEdits::fromJson(*parseJson(QStringLiteral(R"({"edits":[1],"pins":["x"]})"))).isEmpty());
}

// Setting an existing key changes its value but not its place. Removing it gives the place up, so
// setting it again puts it at the end: k1, k2 becomes k2, k1.
void TestChannelEdits::holderKeepsInsertionOrder()
{
    ChannelEdits e;
    e.setEdit(QStringLiteral("k1"), ChannelEdit(QStringLiteral("1"), QStringLiteral("One")));
    e.setEdit(QStringLiteral("k2"), ChannelEdit(QStringLiteral("2"), std::nullopt, true));
    e.setEdit(QStringLiteral("k1"), ChannelEdit(QStringLiteral("1"), QStringLiteral("Uno")));  // replaced in place
    QCOMPARE(e.editKeys(), QStringList({"k1", "k2"}));
    QCOMPARE(e.edit(QStringLiteral("k1"))->name(), std::optional<QString>(QStringLiteral("Uno")));
    e.removeEdit(QStringLiteral("k1"));
    QCOMPARE(e.editKeys(), QStringList({"k2"}));
    QVERIFY(!e.edit(QStringLiteral("k1")));
    e.setEdit(QStringLiteral("k1"), ChannelEdit(QStringLiteral("1")));
    QCOMPARE(e.editKeys(), QStringList({"k2", "k1"}));
}

QTEST_GUILESS_MAIN(TestChannelEdits)
#include "tst_channel_edits.moc"
