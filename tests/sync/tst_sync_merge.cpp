/*
 * Checks the rules of a sync on plain values, without a server or a device. The policy tests cover
 * which kind a key has, how entries of a list are identified and how passwords are taken out of
 * sources and put back. The merge tests then combine a base, a local and a remote value according
 * to that kind, and compare the result as exact text. The last ones cover equality and the
 * envelope a value travels in. Most tests are tables: a function ending in _data fills the rows,
 * and its partner runs once for each row.
 */
#include "platform/errors.h"
#include "services/sync/sync_merge.h"
#include "services/sync/sync_policy.h"
#include "state/sync_state.h"

#include <QTest>

using namespace velmora;
using namespace velmora::SyncMerge;

// Lets SyncKind be a column type for addColumn and QFETCH. The macro has to stand outside any
// namespace, which is why the type is fully qualified.
Q_DECLARE_METATYPE(velmora::SyncKind)

namespace {

// Test values are written as JSON text; "~" stands for null (missing value or no base entry).
Json j(const QByteArray& text)
{
    if (text == "~")
        return Json();
    // Parsing throws on malformed text, so a typing error in a row fails the test instead of
    // passing for null.
    return Json::parse(text.toStdString());
}

// Turns the kind into text so that a key with no kind fits in the same table as "none" and a
// failure prints a readable name.
QString kindName(std::optional<SyncKind> k)
{
    if (!k)
        return QStringLiteral("none");
    // There is no default branch, so a compiler can warn when a kind is added; the return below
    // only serves a value outside the enumeration.
    switch (*k) {
    case SyncKind::scalar: return QStringLiteral("scalar");
    case SyncKind::set: return QStringLiteral("set");
    case SyncKind::map: return QStringLiteral("map");
    case SyncKind::byId: return QStringLiteral("byId");
    }
    return {};
}

}  // namespace

class TestSyncMerge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all other tests, so the settings are described before any key is looked up.
    void initTestCase() { SyncState::describeSettingsToSync(); }

    // The ":p2" suffix does not settle the kind by itself: favorites:p2 is a set just like
    // favorites, while active and speed are scalars but active:p2 and speed:p2 have no kind.
    void policyKinds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kind");
        // Keys that must have no kind, among them the sync's own records such as syncBase and the
        // password osPass.
        for (const char* k : {"syncBase", "syncServer", "syncEmail", "syncAuto", "syncLast", "layout", "osPass",
                              "recents", "currentProfile", "active:p2", "sources:p2", "speed:p2", "tvMode"})
            QTest::newRow(k) << k << "none";
        for (const char* k : {"tmdbKey", "osKey", "osUser", "speed", "language", "active", "pinHash", "shaderOrder"})
            QTest::newRow(k) << k << "scalar";
        for (const char* k : {"favorites", "favorites:p2", "watched", "searches", "extraSources", "shaderEnabled"})
            QTest::newRow(k) << k << "set";
        for (const char* k : {"positions", "positions:p2", "collections", "channelEdits", "profileSettings:p2"})
            QTest::newRow(k) << k << "map";
        for (const char* k : {"sources", "profiles", "reminders", "reminders:p2"})
            QTest::newRow(k) << k << "byId";
    }
    void policyKinds()
    {
        QFETCH(QString, key);
        QFETCH(QString, kind);
        QCOMPARE(kindName(SyncPolicy::kindOf(key)), kind);
    }

    // A reminder is identified by channel and time together: ch "live:1" and at 1700 give
    // "live:1|1700", so the same channel at 1800 is another entry. A profile without an id gives
    // no identity, whereas a source whose name is a number throws.
    void reminderAndRecordIds()
    {
        QCOMPARE(SyncPolicy::idOf("reminders", j("{\"ch\":\"live:1\",\"at\":1700}")), QString("live:1|1700"));
        QVERIFY(SyncPolicy::idOf("reminders", j("{\"ch\":\"live:1\",\"at\":1700}"))
                != SyncPolicy::idOf("reminders", j("{\"ch\":\"live:1\",\"at\":1800}")));
        QCOMPARE(SyncPolicy::idOf("profiles", j("{\"name\":\"x\"}")), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(Error, SyncPolicy::idOf("sources", j("{\"name\":5}")));
    }

    // A query parameter keeps its name and loses its value, so the place of the password stays
    // visible. In the user info the colon goes together with the password.
    void urlPasswords_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("param between others") << "http://h/get.php?username=u&password=secret&type=m3u"
                                              << "http://h/get.php?username=u&password=&type=m3u";
        QTest::newRow("user info") << "http://u:secret@h/list.m3u" << "http://u@h/list.m3u";
        // Both places are cleaned in one link, and the upper-case PWD shows that parameter names
        // are matched without regard to case.
        QTest::newRow("both") << "http://u:s1@h/x?PWD=s2" << "http://u@h/x?PWD=";
        // "bypass" ends in "pass" but keeps its value 1; only the parameter named exactly "pass"
        // is emptied.
        QTest::newRow("whole names only") << "http://h/x?bypass=1&pass=z" << "http://h/x?bypass=1&pass=";
        QTest::newRow("nothing") << "http://h/list.m3u" << "http://h/list.m3u";
    }
    void urlPasswords()
    {
        QFETCH(QString, link);
        QFETCH(QString, stripped);
        QCOMPARE(SyncPolicy::stripUrlPassword(link), stripped);
    }

    // A password in a link's path is cut out alone; a path that only looks like a stream path stays whole.
    // The link without it asks for the password, and the password goes back where it was.
    void pathPasswords_data()
    {
        // An empty "stripped" column means that the link must come out unchanged. In the other
        // rows the cut leaves an empty segment: /live/u/pw/12.ts becomes /live/u//12.ts, and the
        // double slash marks where the password belongs.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("live stream path") << "http://h/live/u/pw/12.ts" << "" << "http://h/live/u//12.ts";
        QTest::newRow("film path") << "http://h:8080/movie/u/pw/7.mkv" << "" << "http://h:8080/movie/u//7.mkv";
        QTest::newRow("catch-up path") << "http://h/timeshift/u/pw/60/2024-01-01:20-00/12.ts" << ""
                                       << "http://h/timeshift/u//60/2024-01-01:20-00/12.ts";
        // This path is no stream path; the segment is found because it equals the saved password
        // once percent-encoding is undone (%C3%A9 is é).
        QTest::newRow("saved password as a segment") << "https://h/get/u/s%C3%A9cret/list.m3u?x=1" << "s\u00e9cret"
                                                     << "https://h/get/u//list.m3u?x=1";
        // Has as many segments as /live/u/pw/12.ts, but ends in list.m3u instead of a numbered
        // stream, so "uk" must not be taken for a password.
        QTest::newRow("live look-alike") << "https://example.org/live/tv/uk/list.m3u" << "" << "";
        QTest::newRow("series look-alike") << "https://iptv.example/series/kids/en/index.m3u" << "" << "";
        // A saved password changes nothing when no segment of the path equals it.
        QTest::newRow("look-alike with a saved password elsewhere") << "https://example.org/live/tv/uk/list.m3u" << "pw" << "";
        QTest::newRow("no path") << "http://h" << "pw" << "";
    }
    void pathPasswords()
    {
        QFETCH(QString, link);
        QFETCH(QString, pass);
        QFETCH(QString, stripped);
        const QString& password = pass;
        const Json source = {{"name", "S"}, {"type", "m3u"}, {"url", link.toStdString()}, {"pass", password.toStdString()}};
        const QString out = jsonString(SyncPolicy::sanitizeSource(source)["url"]);
        // Links that stay whole must not count as lacking a password either, or the user would be
        // asked for one that the link never had.
        if (stripped.isEmpty()) {
            QCOMPARE(out, link);
            QVERIFY(!SyncPolicy::urlPasswordBlank(out));
            return;
        }
        QCOMPARE(out, stripped);
        QVERIFY(SyncPolicy::urlPasswordBlank(out));
        // Rows without a saved password have "pw" in their link, so that is what goes back. For
        // the encoded row the plain password is given, and the comparison below requires it to be
        // encoded again exactly as before.
        const QString refilled = SyncPolicy::fillUrlPassword(out, password.isEmpty() ? QString("pw") : password);
        QCOMPARE(refilled, link);
        QVERIFY(!SyncPolicy::urlPasswordBlank(refilled));
    }

    void sourcesLeaveWithoutPasswords()
    {
        // Each source is a JSON text inside the array, not an object, so the comparisons below
        // cover member order as well.
        const Json local = Json::array({
            "{\"name\":\"A\",\"type\":\"xtream\",\"url\":\"http://h\",\"user\":\"u\",\"pass\":\"pw\"}",
            "{\"name\":\"B\",\"type\":\"m3u\",\"url\":\"http://h/get.php?username=u&password=pw\"}",
            "{\"name\":\"C\",\"type\":\"m3u\",\"url\":\"http://h/live/u/pw/12.ts\"}",
        });
        // Besides removing passwords, this adds an empty "pass" member to the sources that had
        // none, as B and C show.
        const Json out = SyncPolicy::outgoing("sources", local);
        QCOMPARE(out.size(), 3u);
        QCOMPARE(QString::fromStdString(out[0].get<std::string>()),
                 QString("{\"name\":\"A\",\"type\":\"xtream\",\"url\":\"http://h\",\"user\":\"u\",\"pass\":\"\"}"));
        QCOMPARE(QString::fromStdString(out[1].get<std::string>()),
                 QString("{\"name\":\"B\",\"type\":\"m3u\",\"url\":\"http://h/get.php?username=u&password=\",\"pass\":\"\"}"));
        // A link with the login in its path leaves without the password segment, the rest as it was.
        QCOMPARE(QString::fromStdString(out[2].get<std::string>()),
                 QString("{\"name\":\"C\",\"type\":\"m3u\",\"url\":\"http://h/live/u//12.ts\",\"pass\":\"\"}"));
        // Catches a password left anywhere in the output; it works because no name or address in
        // this data contains "pw".
        QVERIFY(!toJsonText(out).contains("pw"));

        // Coming back: an unchanged source keeps the local text (and password); a changed one is taken.
        Json merged = out;
        // Plays the part of another device that moved B to a different host; A and C return just
        // as they were sent.
        merged[1] = "{\"name\":\"B\",\"type\":\"m3u\",\"url\":\"http://other/get.php?username=u&password=\",\"pass\":\"\"}";
        // A differs from its local text by the missing password alone and still counts as
        // unchanged, so the local text with the password wins. B is taken as it arrived, with its
        // password empty.
        const Json in = SyncPolicy::incoming("sources", merged, local);
        QCOMPARE(toJsonText(in[0]), toJsonText(local[0]));
        QCOMPARE(toJsonText(in[1]), toJsonText(merged[1]));
        QCOMPARE(toJsonText(in[2]), toJsonText(local[2]));
    }

    void merge_data()
    {
        // In each row the base is what both sides last agreed on, and it tells a deletion from an
        // addition. With base [a,b], local [a,c] and remote [a,b,d], the local side removed b and
        // added c, so the result is the remote order without b, then c: [a,d,c].
        QTest::addColumn<SyncKind>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("local");
        QTest::addColumn<QByteArray>("remote");
        QTest::addColumn<QByteArray>("expected");
        // Packs a row into a tuple, so that plain literals can be written in the table and still
        // get the types of the columns.
        const auto k = [](SyncKind kind, const char* key, const char* base, const char* local, const char* remote,
                          const char* expected) {
            return std::make_tuple(kind, QString(key), QByteArray(base), QByteArray(local), QByteArray(remote),
                                   QByteArray(expected));
        };
        using S = SyncKind;
        // The sample call inside decltype is never run; it only names the tuple type. Without a
        // base the remote value wins a conflict: x is 1 here and 2 there, giving 2. With base 1,
        // local 2 and remote 3, the local change wins. Duplicate ids collapse to the last value at
        // the first position.
        const std::vector<std::pair<const char*, decltype(k(S::scalar, "", "", "", "", ""))>> rows{
            {"scalar only remote", k(S::scalar, "speed", "~", "~", "1.5", "1.5")},
            {"scalar only local", k(S::scalar, "speed", "~", "2", "~", "2")},
            {"scalar deleted remotely", k(S::scalar, "speed", "2", "2", "~", "~")},
            {"scalar changed locally", k(S::scalar, "speed", "2", "3", "4", "3")},
            {"set no base", k(S::set, "favorites", "~", "[\"a\",\"c\"]", "[\"b\",\"a\"]", "[\"b\",\"a\",\"c\"]")},
            {"set with base", k(S::set, "favorites", "[\"a\",\"b\"]", "[\"a\",\"c\"]", "[\"a\",\"b\",\"d\"]", "[\"a\",\"d\",\"c\"]")},
            {"set removed remotely", k(S::set, "favorites", "[\"a\",\"b\"]", "[\"a\",\"b\"]", "[\"a\"]", "[\"a\"]")},
            {"set added on both", k(S::set, "favorites", "[]", "[\"x\"]", "[\"x\"]", "[\"x\"]")},
            {"set two nulls", k(S::set, "favorites", "[\"a\"]", "~", "~", "~")},
            {"map with base", k(S::map, "positions", "\"{\\\"x\\\":1}\"", "\"{\\\"x\\\":2}\"", "\"{\\\"x\\\":3,\\\"y\\\":4}\"", "\"{\\\"x\\\":2,\\\"y\\\":4}\"")},
            {"map local deletion", k(S::map, "positions", "\"{\\\"x\\\":1}\"", "\"{}\"", "\"{\\\"x\\\":1}\"", "\"{}\"")},
            {"map no base keeps order", k(S::map, "positions", "~", "\"{\\\"x\\\":1,\\\"z\\\":5}\"", "\"{\\\"x\\\":2,\\\"y\\\":3}\"", "\"{\\\"x\\\":2,\\\"z\\\":5,\\\"y\\\":3}\"")},
            {"map member order is data", k(S::map, "collections", "~", "\"{\\\"zeta\\\":[],\\\"alpha\\\":[]}\"", "~", "\"{\\\"zeta\\\":[],\\\"alpha\\\":[]}\"")},
            {"map bad json reads empty", k(S::map, "positions", "~", "\"not json\"", "\"{\\\"a\\\":1}\"", "\"{\\\"a\\\":1}\"")},
            {"map two nulls", k(S::map, "positions", "~", "~", "~", "~")},
            {"byId array shape", k(S::byId, "profiles", "~", "~", "\"[{\\\"id\\\":\\\"p2\\\"},{\\\"id\\\":\\\"p1\\\"}]\"", "\"[{\\\"id\\\":\\\"p2\\\"},{\\\"id\\\":\\\"p1\\\"}]\"")},
            {"byId list shape no base", k(S::byId, "sources", "~", "[\"{\\\"name\\\":\\\"L\\\"}\",\"{\\\"name\\\":\\\"R\\\",\\\"v\\\":1}\"]", "[\"{\\\"name\\\":\\\"R\\\",\\\"v\\\":2}\"]", "[\"{\\\"name\\\":\\\"R\\\",\\\"v\\\":2}\",\"{\\\"name\\\":\\\"L\\\"}\"]")},
            {"byId local shape kept", k(S::byId, "profiles", "~", "\"[{\\\"id\\\":\\\"a\\\"}]\"", "~", "\"[{\\\"id\\\":\\\"a\\\"}]\"")},
            {"byId duplicate ids collapse", k(S::byId, "profiles", "~", "\"[{\\\"id\\\":\\\"a\\\",\\\"n\\\":1},{\\\"id\\\":\\\"b\\\"},{\\\"id\\\":\\\"a\\\",\\\"n\\\":2}]\"", "~", "\"[{\\\"id\\\":\\\"a\\\",\\\"n\\\":2},{\\\"id\\\":\\\"b\\\"}]\"")},
            {"byId with base", k(S::byId, "reminders", "[\"{\\\"ch\\\":\\\"c\\\",\\\"at\\\":1}\"]", "[]", "[\"{\\\"ch\\\":\\\"c\\\",\\\"at\\\":1}\",\"{\\\"ch\\\":\\\"c\\\",\\\"at\\\":2}\"]", "[\"{\\\"ch\\\":\\\"c\\\",\\\"at\\\":2}\"]")},
            {"byId two nulls", k(S::byId, "profiles", "~", "~", "~", "~")},
        };
        for (const auto& [name, row] : rows) {
            const auto& [kind, key, base, local, remote, expected] = row;
            QTest::newRow(name) << kind << key << base << local << remote << expected;
        }
    }
    // Runs a single row of the table above through mergeValue().
    void merge()
    {
        QFETCH(SyncKind, kind);
        QFETCH(QString, key);
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, local);
        QFETCH(QByteArray, remote);
        QFETCH(QByteArray, expected);
        // Whether a base exists is passed separately, since its value alone is null both for "no
        // entry" and for a null entry.
        const Json merged = mergeValue(kind, key, j(base), base != "~", j(local), j(remote));
        // Exact text: member order is part of the result.
        QCOMPARE(toJsonText(merged), toJsonText(j(expected)));
    }

    // Member order does not make two maps different, but the order of a set or of a list by id
    // does. A missing value equals another missing one, yet not an empty string.
    void sameValues()
    {
        QVERIFY(sameValue(SyncKind::map, "positions", j("\"{\\\"a\\\":1,\\\"b\\\":2}\""), j("\"{\\\"b\\\":2,\\\"a\\\":1}\"")));
        QVERIFY(!sameValue(SyncKind::set, "favorites", j("[\"a\",\"b\"]"), j("[\"b\",\"a\"]")));
        QVERIFY(!sameValue(SyncKind::byId, "profiles", j("\"[{\\\"id\\\":\\\"a\\\"},{\\\"id\\\":\\\"b\\\"}]\""),
                           j("\"[{\\\"id\\\":\\\"b\\\"},{\\\"id\\\":\\\"a\\\"}]\"")));
        QVERIFY(sameValue(SyncKind::scalar, "speed", Json(), Json()));
        QVERIFY(!sameValue(SyncKind::scalar, "speed", Json(), Json("")));
    }

    // An envelope holds a type letter in "t" and the value in "v". Null has no envelope, and a
    // bare object is refused: maps travel as JSON text inside a string, as in the merge rows.
    void envelopes()
    {
        QCOMPARE(encodeValue(Json("x")), QString("{\"t\":\"s\",\"v\":\"x\"}"));
        QCOMPARE(encodeValue(Json(true)), QString("{\"t\":\"b\",\"v\":true}"));
        QCOMPARE(encodeValue(Json(qint64(7))), QString("{\"t\":\"i\",\"v\":7}"));
        QCOMPARE(encodeValue(j("[\"a\"]")), QString("{\"t\":\"l\",\"v\":[\"a\"]}"));
        QCOMPARE(encodeValue(Json()), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(ArgumentError, encodeValue(Json::object()));
        // Decoding and encoding again must give the same text, so the type letter survives the
        // round trip.
        for (const char* text : {"{\"t\":\"d\",\"v\":1.5}", "{\"t\":\"i\",\"v\":3}", "{\"t\":\"l\",\"v\":[\"x\",\"y\"]}", "{\"t\":\"b\",\"v\":false}"})
            QCOMPARE(encodeValue(decodeValue(QString(text))), QString(text));
        // The letter decides the type, not the look of the number: 2 under "d" becomes a
        // floating-point value, and 2.9 under "i" is cut to 2.
        QCOMPARE(decodeValue(QString("{\"t\":\"d\",\"v\":2}")).is_number_float(), true);
        QCOMPARE(toJsonText(decodeValue(QString("{\"t\":\"i\",\"v\":2.9}"))), QString("2"));
        // Input that is no envelope, or whose value does not fit its letter, throws instead of
        // yielding null, which would read as a missing value.
        QVERIFY_THROWS_EXCEPTION(Error, decodeValue(QString("[1]")));
        QVERIFY_THROWS_EXCEPTION(Error, decodeValue(QString("{\"t\":\"d\",\"v\":\"x\"}")));
    }
};

// Starts the tests with a core application only, so no display is needed. The moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSyncMerge)
#include "tst_sync_merge.moc"
