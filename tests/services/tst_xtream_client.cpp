/*
 * Drives an Xtream client against a fake provider panel and compares what it signs in to, lists,
 * details and builds as addresses with texts written out by hand. Tests of requests script the
 * panel's answer per action, call the client and then read back the requests the panel recorded;
 * tests of reading hand bytes or parsed JSON straight to the client's static functions. Results
 * and failures are both turned into text first, so one comparison covers either outcome and a
 * mismatch prints readably. The user agent and the time zone belong to the whole process, so the
 * first is put back after the tests and the second is pinned before they start.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "services/provider/combine_sources.h"
#include "services/provider/m3u_parser.h"
#include "services/provider/net_config.h"
#include "services/provider/provider_url.h"
#include "services/provider/xtream_client.h"
#include "support/fake_xtream_panel.h"
#include "support/test_support.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Awaits the task and turns a thrown std::exception into its text; the task's own value is
// dropped, so a test that needs it must await the task itself. An exception of another type passes
// through to the caller.
template <typename T>
QString failureOf(QCoro::Task<T>&& task)
{
    try {
        test::await(std::move(task));
    } catch (const std::exception& e) {
        return errorText(e);
    }
    // A fixed phrase rather than an empty text, so success cannot be confused with an exception
    // that carries no message.
    return QStringLiteral("(no failure)");
}

// The same for plain calls such as parseCatalog. A lambda is no QCoro::Task, so overload
// resolution lands here, and results leave through what the lambda captures by reference.
QString failureOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        return errorText(e);
    }
    return QStringLiteral("(no failure)");
}

// One line per item, every field shown: a mismatch names the field.
QStringList lines(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& i : items)
        out << toJsonText(i.toJson());
    return out;
}

// Writes a category as id=name, for instance "1=News", in list order, so a wrong order fails as
// well as a wrong name.
QStringList lines(const QList<Category>& categories)
{
    QStringList out;
    for (const Category& c : categories)
        out << c.id + u'=' + c.name;
    return out;
}

// Builds an expected item from positional arguments in the order kind, id, name, address, poster,
// category, then the rarer fields. Fields left to their defaults stay unset, and the source is not
// set at all, which suits a catalogue parsed without an owner.
MediaItem item(MediaKind kind, const QString& id, const QString& name, std::optional<QString> url,
               std::optional<QString> poster, const QString& cat, std::optional<QString> rating = {},
               std::optional<QString> plot = {}, std::optional<QString> epg = {}, int arch = 0)
{
    MediaItem::Fields f;
    f.kind = kind;
    f.id = id;
    f.name = name;
    f.url = std::move(url);
    f.poster = std::move(poster);
    f.cat = cat;
    f.rating = std::move(rating);
    f.plot = std::move(plot);
    f.epg = std::move(epg);
    f.arch = arch;
    return MediaItem(std::move(f));
}

// Six lists that parse to nothing, in the order 0 live categories, 1 live channels, 2 film
// categories, 3 films, 4 series categories, 5 series. A test overwrites one index and knows that
// any item or failure comes from that list.
QList<QByteArray> emptyLists()
{
    return QList<QByteArray>(6, QByteArray("[]"));
}

// Flattens the details to "key=value" parts joined by "; ". Unset fields are left out, so an
// expected text also states that nothing else was filled in. The order of the parts is fixed here
// and the expected texts depend on it.
QString describe(const std::optional<TmdbInfo>& info)
{
    if (!info)
        return QStringLiteral("none");
    QStringList parts;
    // Tests for presence, not content: a field that is set but empty would still show as "key="
    // and make the comparison fail.
    const auto add = [&](const char* key, const std::optional<QString>& v) {
        if (v)
            parts << QString::fromLatin1(key) + u'=' + *v;
    };
    // Lists work the other way round: an empty one is left out, since it has no separate unset
    // state.
    const auto addList = [&](const char* key, const QStringList& v) {
        if (!v.isEmpty())
            parts << QString::fromLatin1(key) + u'=' + v.join(u'|');
    };
    add("overview", info->overview);
    // QString::number drops trailing zeros, so a vote of 8.0 is expected as "vote=8" and 7.8 as
    // "vote=7.8".
    if (info->voteAverage)
        parts << QStringLiteral("vote=") + QString::number(*info->voteAverage);
    add("year", info->year);
    add("backdrop", info->backdrop);
    add("poster", info->poster);
    if (info->runtime)
        parts << QStringLiteral("runtime=") + QString::number(*info->runtime);
    addList("cast", info->castNames);
    add("trailer", info->trailerKey);
    addList("genres", info->genres);
    addList("directors", info->directors);
    addList("countries", info->countries);
    add("cert", info->certification);
    // Technical data is written by position with "-" for a gap, so a value in the wrong slot
    // shows. A container alone gives "-,-,mkv,-,-,-,-,-".
    if (const auto& t = info->tech) {
        QStringList tech;
        const auto num = [](const std::optional<int>& n) { return n ? QString::number(*n) : QStringLiteral("-"); };
        tech << t->videoCodec.value_or(QStringLiteral("-")) << t->audioCodec.value_or(QStringLiteral("-")) << t->container.value_or(QStringLiteral("-"))
             << t->audioLanguage.value_or(QStringLiteral("-")) << num(t->width) << num(t->height) << num(t->audioChannels)
             << num(t->bitrate);
        parts << QStringLiteral("tech=") + tech.join(u',');
    }
    // The people must carry the same names as the cast in the same order. Text is added only when
    // they differ, so the expected strings check this without mentioning it.
    QStringList people;
    for (const Person& p : info->people)
        people << p.name;
    if (people != info->castNames)
        parts << QStringLiteral("people differ from cast");
    return parts.join(QStringLiteral("; "));
}

}  // namespace

// QtTest runs the private slots in the order declared here. A slot ending in _data fills the table
// for the slot of the same name, which then runs once per row and fetches its columns by name and
// type.
class TestXtreamClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void signIn_data();
    void signIn();
    void signInRequestAndAccount();
    void clockOffset_data();
    void clockOffset();
    void account_data();
    void account();

    void catalogue();
    void listsKeepOrder();
    void listsShareOneByteBudget();
    void fetchFailure();
    void listAnswers_data();
    void listAnswers();
    void blanksAndMarkAroundLists_data();
    void blanksAndMarkAroundLists();
    void blanksAndMarkAroundAnswers_data();
    void blanksAndMarkAroundAnswers();
    void textForms_data();
    void textForms();
    void addresses_data();
    void addresses();
    void userAgent();

    void shortEpg();
    void shortEpgShapes_data();
    void shortEpgShapes();
    void timeshiftUrl_data();
    void timeshiftUrl();
    void info();
    void parseInfo_data();
    void parseInfo();
    void episodes();
    void episodeMinutes_data();
    void episodeMinutes();
    void badDetails_data();
    void badDetails();
};

// Runs once before the other slots, so the zone is fixed before any date is formatted.
void TestXtreamClient::initTestCase()
{
    // Expiry dates and guide times are local: pin the zone so the expected texts hold everywhere.
    qputenv("TZ", "UTC");
    // Makes the C library take over the new TZ value now; without it, a zone it has already read
    // could stay in force.
    tzset();
}

// Runs after each test, and after each row of a table. A failed QCOMPARE returns from its test at
// once, so the reset has to sit here: otherwise the agent set by userAgent could leak into later
// requests.
void TestXtreamClient::cleanup()
{
    NetConfig::setUserAgent(QString());
}

// ------------------------------------------------------------------ sign-in

void TestXtreamClient::signIn_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    // Holds the whole error text, so the rows also tell a refused login apart from an unreadable
    // answer and from an HTTP error.
    QTest::addColumn<QString>("failure");  // empty: signs in
    const QString invalid = QStringLiteral("Invalid credentials");
    QTest::newRow("auth number 1") << QByteArray(R"({"user_info":{"auth":1}})") << 200 << QString();
    // The flag counts as a number or as text, and a null server_info does not stop the sign-in.
    QTest::newRow("auth text 1") << QByteArray(R"({"user_info":{"auth":"1"},"server_info":null})") << 200 << QString();
    QTest::newRow("auth 0") << QByteArray(R"({"user_info":{"auth":0}})") << 200 << invalid;
    // The flag is compared with 1, not tested for truth: a JSON true is refused.
    QTest::newRow("auth true is not 1") << QByteArray(R"({"user_info":{"auth":true}})") << 200 << invalid;
    QTest::newRow("no user_info") << QByteArray(R"({"server_info":{}})") << 200 << invalid;
    QTest::newRow("user_info not an object") << QByteArray(R"({"user_info":"1"})") << 200 << invalid;
    // The object inside the list would sign in on its own, but a list is not unwrapped. Valid JSON
    // of the wrong shape counts as a refusal, not as a broken answer.
    QTest::newRow("a JSON list") << QByteArray(R"([{"user_info":{"auth":1}}])") << 200 << invalid;
    QTest::newRow("not JSON") << QByteArray("<html>Welcome</html>") << 200
                              << QStringLiteral("The server's answer is not valid JSON");
    // The byte 0xff cannot occur in UTF-8. The answer is rejected as a whole, although auth is 1
    // and the bad byte sits in another field.
    QTest::newRow("not UTF-8") << QByteArray("{\"user_info\":{\"auth\":1,\"status\":\"\xff\"}}") << 200
                               << QStringLiteral("The server's answer is not valid UTF-8 text");
    // The body is not JSON either, yet the status is what gets reported: the HTTP status is judged
    // before the body is read.
    QTest::newRow("server error") << QByteArray("oops") << 500 << QStringLiteral("Server returned 500");
    QTest::newRow("refused login page") << QByteArray("") << 401 << QStringLiteral("Server returned 401");
}

// Serves one scripted answer to the sign-in request and checks what the client keeps afterwards.
void TestXtreamClient::signIn()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QString, failure);
    FakeXtreamPanel panel;
    // A sign-in request carries no action parameter, so its answer is set under an empty action
    // name.
    panel.setAnswer(QString(), LoopbackResponse::json(answer, status));
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    // Set before signing in, so the failing rows can show that the old offset of 900 s survives a
    // failed attempt.
    client.setClockOffset(std::chrono::seconds{900});
    const QString got = failureOf(client.authenticate());
    // Success rows end here, because the checks below describe the state after a failure.
    if (failure.isEmpty()) {
        QCOMPARE(got, QStringLiteral("(no failure)"));
        QVERIFY(client.account());
        return;
    }
    QCOMPARE(got, failure);
    // Nothing of a failed sign-in is kept.
    QVERIFY(!client.account());
    QCOMPARE(client.clockOffset(), std::chrono::seconds{900});
    // The caller's sentence is the failure's own text here.
    QCOMPARE(friendlyError(got), failure);
}

// Uses the panel's own stock answer to check the exact request sent and each account field read
// from it.
void TestXtreamClient::signInRequestAndAccount()
{
    FakeXtreamPanel panel(QStringLiteral("alice"), QStringLiteral("s3cret"));
    // The extra slash is deliberate: the target below must still start with a single
    // "/player_api.php", which shows that the address is trimmed before use.
    XtreamClient client(panel.base() + QStringLiteral("/"), QStringLiteral("alice"), QStringLiteral("s3cret"));
    test::await(client.authenticate());

    const auto requests = panel.server().requests();
    // One request is enough for a sign-in; login check, account and clock offset all come from the
    // same answer.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, QByteArray("GET"));
    QCOMPARE(requests[0].target, QByteArray("/player_api.php?username=alice&password=s3cret"));

    QVERIFY(client.account());
    const AccountInfo a = *client.account();
    QCOMPARE(a.status, QStringLiteral("Active"));
    QVERIFY(a.expires);
    // 1893456000 is 2030-01-01 00:00:00 UTC.
    QCOMPARE(a.expires->toSecsSinceEpoch(), 1893456000);
    QCOMPARE(a.maxConnections, 2);
    QCOMPARE(a.activeConnections, 1);
    QCOMPARE(a.trial, false);
    // time_now is 2 h 6 min ahead of timestamp_now: two whole hours.
    QCOMPARE(client.clockOffset(), std::chrono::seconds{7200});

    // A wrong password is refused by the provider.
    XtreamClient wrong(panel.base(), QStringLiteral("alice"), QStringLiteral("nope"));
    QCOMPARE(failureOf(wrong.authenticate()), QStringLiteral("Invalid credentials"));
}

// The offset is the provider's wall-clock time read as if it were UTC, minus its Unix time,
// rounded to the nearest quarter hour. The rounding absorbs a clock that runs a few minutes off: 2
// h 6 min is 7560 s, or 8.4 quarters, which gives 8 quarters or 7200 s.
void TestXtreamClient::clockOffset_data()
{
    QTest::addColumn<QByteArray>("serverInfo");
    QTest::addColumn<int>("seconds");
    // 1700000000 is 2023-11-14 22:13:20 UTC.
    QTest::newRow("2 h 6 min ahead") << QByteArray(R"({"timestamp_now":1700000000,"time_now":"2023-11-15 00:19:20"})") << 7200;
    // 420 s is 0.47 of a quarter hour and rounds to none; the next row's 480 s is 0.53 and rounds
    // up to 900 s.
    QTest::newRow("7 min ahead") << QByteArray(R"({"timestamp_now":1700000000,"time_now":"2023-11-14 22:20:20"})") << 0;
    QTest::newRow("8 min ahead rounds to 15") << QByteArray(R"({"timestamp_now":"1700000000","time_now":"2023-11-14 22:21:20"})") << 900;
    // 16:43:20 minus 22:13:20 is -5 h 30 min, or -19800 s: offsets behind UTC keep their sign and
    // half hours survive.
    QTest::newRow("5 h 30 min behind") << QByteArray(R"({"timestamp_now":1700000000,"time_now":"2023-11-14 16:43:20"})") << -19800;
    // The zone suffix is ignored. The wall time 12:13:20 on the next day lies 14 h after 22:13:20,
    // giving 50400 s; honouring +01:00 would give 13 h. It is also the largest offset accepted.
    QTest::newRow("exactly 14 h kept") << QByteArray(R"({"timestamp_now":1700000000,"time_now":"2023-11-15T12:13:20+01:00"})") << 50400;
    // An offset beyond the limit is dropped to 0, not clamped to 14 h.
    QTest::newRow("15 h dropped") << QByteArray(R"({"timestamp_now":1700000000,"time_now":"2023-11-15 13:13:20"})") << 0;
    QTest::newRow("no time stamp") << QByteArray(R"({"time_now":"2023-11-15 00:19:20"})") << 0;
    // "1.7e9" has the right numeric value, but text must be written as a whole number to count.
    QTest::newRow("time stamp not whole") << QByteArray(R"({"timestamp_now":"1.7e9","time_now":"2023-11-15 00:19:20"})") << 0;
    QTest::newRow("time in another form") << QByteArray(R"({"timestamp_now":1700000000,"time_now":"15/11/2023 00:19"})") << 0;
    QTest::newRow("not an object") << QByteArray(R"("2023-11-15 00:19:20")") << 0;
}

// Calls the static function directly, without a client or panel. The parsed JSON is dereferenced
// unchecked, so each row must hold valid JSON.
void TestXtreamClient::clockOffset()
{
    QFETCH(QByteArray, serverInfo);
    QFETCH(int, seconds);
    QCOMPARE(XtreamClient::serverClockOffset(*parseJson(serverInfo)), std::chrono::seconds{seconds});
}

void TestXtreamClient::account_data()
{
    QTest::addColumn<QByteArray>("userInfo");
    QTest::addColumn<QString>("described");  // lines joined by "|"
    // A column of type int cannot hold "none", and 0 and -1 are real results here, so -99 stands
    // in for it.
    QTest::addColumn<int>("days");           // -99: none
    // The clock stands at 1700000000 (2023-11-14 22:13:20 UTC).
    QTest::newRow("36 h left") << QByteArray(R"({"status":"Active","exp_date":"1700129600","max_connections":"2","active_cons":"1"})")
                               << "Active|Expires 2023-11-16 (in 1 day)|1 of 2 connections in use" << 1;
    // 864000 s ahead is exactly 10 days. The missing status reads as "Active".
    QTest::newRow("10 days left") << QByteArray(R"({"exp_date":1700864000})") << "Active|Expires 2023-11-24 (in 10 days)" << 10;
    // 7200 s in the past is less than a whole day, so the count is 0 and the text says today, even
    // though the moment has passed.
    QTest::newRow("expired 2 h ago") << QByteArray(R"({"exp_date":"1699992800"})") << "Active|Expires 2023-11-14 (today)" << 0;
    // 108000 s ago is 1.25 days and counts as -1: part days are cut towards zero, not rounded down
    // to -2.
    QTest::newRow("expired 30 h ago") << QByteArray(R"({"exp_date":"1699892000"})") << "Active|Expired on 2023-11-13" << -1;
    // Zero means that no expiry is set; it must not be read as a date in 1970.
    QTest::newRow("exp 0") << QByteArray(R"({"status":"Active","exp_date":0})") << "Active|No expiry date" << -99;
    QTest::newRow("exp null") << QByteArray(R"({"exp_date":null,"status":null})") << "Active|No expiry date" << -99;
    QTest::newRow("exp not a number") << QByteArray(R"({"exp_date":"never"})") << "Active|No expiry date" << -99;
    // Another status is shown as sent, and the trial note is appended to it.
    QTest::newRow("trial, other status") << QByteArray(R"({"status":"Banned","is_trial":1})") << "Banned (trial)|No expiry date" << -99;
    // One connection takes the singular, and a missing active count reads as 0.
    QTest::newRow("one connection, none active") << QByteArray(R"({"max_connections":1})")
                                                  << "Active|No expiry date|0 of 1 connection in use" << -99;
}

void TestXtreamClient::account()
{
    QFETCH(QByteArray, userInfo);
    QFETCH(QString, described);
    QFETCH(int, days);
    // The clock is given in milliseconds, the expiry dates in seconds. It has to be in place
    // before describe and daysLeft run, since both measure the expiry against the present time.
    FakeClockScope clock(1'700'000'000'000);
    const AccountInfo a = AccountInfo::fromUserInfo(*parseJson(userInfo));
    QCOMPARE(a.describe().join(u'|'), described);
    // Turns the -99 of the table back into an empty optional before comparing.
    QCOMPARE(a.daysLeft(), days == -99 ? std::nullopt : std::optional<int>(days));
}

// ------------------------------------------------------------------ the six lists

void TestXtreamClient::catalogue()
{
    FakeXtreamPanel panel;
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    test::await(client.authenticate());
    // The fetch returns the six bodies as unparsed bytes in the order of the list actions; parsing
    // is a separate step that needs no network.
    const QList<QByteArray> raw = test::await(client.fetchRaw());
    QCOMPARE(raw.size(), 6);
    QCOMPARE(raw[1], FakeXtreamPanel::fixture(QStringLiteral("get_live_streams.json")));  // kept as it came
    // Each list is asked for exactly once. The action is a string_view, so its length is passed
    // along instead of relying on a terminating zero.
    for (const std::string_view action : XtreamClient::kListActions)
        QCOMPARE(panel.requestsFor(QString::fromLatin1(action.data(), action.size())).size(), 1);

    // Takes the login again because the play addresses contain it.
    const Catalog c = XtreamClient::parseCatalog(client.base(), client.username(), client.password(), raw);
    const QString b = panel.base();
    // A category without a usable id is kept under the text "null", whereas items without an id
    // are dropped, as listAnswers shows.
    QCOMPARE(lines(c.liveCategories), QStringList({"1=News", QString::fromUtf8("2=Sport é"), "null=No id"}));
    QCOMPARE(lines(c.movieCategories), QStringList({"10=Films"}));
    QCOMPARE(lines(c.seriesCategories), QStringList({"10=Drama"}));

    // Fills in what the live channels share, above all the play address
    // base/live/user/password/id.m3u8, leaving the fields that differ to the rows below.
    const auto live = [&](const QString& id, const QString& name, std::optional<QString> poster, const QString& cat,
                          std::optional<QString> epg, int arch) {
        return item(MediaKind::live, id, name, b + "/live/alice/s3cret/" + id + ".m3u8", std::move(poster), cat, {}, {},
                    std::move(epg), arch);
    };
    QCOMPARE(lines(c.live), lines(QList<MediaItem>{
                                live("101", "BBC One HD", "http://logos.test/bbc1.png", "1", "bbc1.uk", 7),
                                // "1" with duration 0 keeps one day; the number category 1 is the text "1".
                                live("102", QString::fromUtf8("Canal Ñ"), {}, "1", {}, 1),
                                live("103", "Sport 24", {}, "2", {}, 1),
                                live("104", "Archive off", {}, "2", {}, 0),
                                // No name reads "null"; true is not "1"; a later duplicate key wins.
                                live("107", "null", {}, "null", {}, 0),
                                live("108", "Twice", {}, "2", {}, 0),
                            }));

    // The films below share category 10; the file extension varies and ends the play address, so
    // the caller passes it.
    const auto film = [&](const QString& id, const QString& name, const QString& ext, std::optional<QString> poster,
                          std::optional<QString> rating) {
        return item(MediaKind::movie, id, name, b + "/movie/alice/s3cret/" + id + "." + ext, std::move(poster), "10",
                    std::move(rating));
    };
    QCOMPARE(lines(c.movies), lines(QList<MediaItem>{
                                  film("201", "Film One", "mkv", "http://img.test/201.jpg", "7.5"),
                                  film("202", "Film Two", "mp4", {}, {}),
                                  film("203", "Film Three", "mp4", {}, "6.8"),
                                  film("204", "Film Four", "mp4", {}, "0"),
                              }));

    // A series has no play address of its own; the episodes carry the addresses.
    QCOMPARE(lines(c.series), lines(QList<MediaItem>{
                                  item(MediaKind::series, "301", "Show A", {}, "http://img.test/s301.jpg", "10", "8.1", "A plot."),
                                  item(MediaKind::series, "302", "Show B", {}, {}, "10"),
                              }));
    // The lists yield no guide address. The client builds it from the base and the login instead.
    QVERIFY(!c.epgUrl);
    QCOMPARE(client.xmltvUri(), b + "/xmltv.php?username=alice&password=s3cret");

    // The worker job gives the same catalogue.
    const Catalog viaJob = XtreamClient::xtreamParseJob(client.base(), client.username(), client.password(), raw)();
    QCOMPARE(viaJob.live, c.live);
    QCOMPARE(viaJob.series, c.series);

    // With an owner the items come out as the tagging pass tags them: same fields, same source, same keys
    // (personal data is kept by key).
    for (const QString& owner : {QStringLiteral("Home"), QStringLiteral("Fern\u00e9 \u65e5\u672c")}) {
        const Catalog got =
            XtreamClient::xtreamParseJob(client.base(), client.username(), client.password(), raw, owner)();
        // Tags the plain catalogue afterwards. This is the reference that parsing with an owner
        // must match in one go.
        const Catalog want = ownedBy(c, owner);
        // Pairs of pointers, so the three kinds go through one loop without copying the lists.
        for (const auto& [gotList, wantList] : {std::pair{&got.live, &want.live}, std::pair{&got.movies, &want.movies},
                                                std::pair{&got.series, &want.series}}) {
            // An empty list would skip the item loop below and prove nothing.
            QVERIFY(!gotList->isEmpty());
            QCOMPARE(gotList->size(), wantList->size());
            for (qsizetype i = 0; i < gotList->size(); ++i) {
                const MediaItem& g = (*gotList)[i];
                // Key and source are compared before the whole item, so a failure in either of
                // them is reported with its values.
                QCOMPARE(g.key(), (*wantList)[i].key());
                QCOMPARE(g.src(), std::optional<QString>(owner));
                QVERIFY(g == (*wantList)[i]);
            }
        }
    }
}

void TestXtreamClient::listsKeepOrder()
{
    // The live list arrives last, slowly; the result still keeps the order of the actions.
    FakeXtreamPanel panel;
    // The live list is sent piece by piece while the series list below is sent whole, so
    // completion order and request order differ.
    panel.setAnswer(QStringLiteral("get_live_streams"),
                    LoopbackResponse::trickle(R"([{"stream_id":1,"name":"Slow"}])", 4, 30));
    panel.setAnswer(QStringLiteral("get_series"), LoopbackResponse::json(R"([{"series_id":9,"name":"Fast"}])"));
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    // The lists can be fetched without signing in first; the login travels with the request
    // itself.
    const QList<QByteArray> raw = test::await(client.fetchRaw());
    const QByteArray slow(R"([{"stream_id":1,"name":"Slow"}])");
    const QByteArray fast(R"([{"series_id":9,"name":"Fast"}])");
    QCOMPARE(raw[1], slow);
    QCOMPARE(raw[5], fast);
    // Only two of the six answers are scripted, so the remaining actions get the panel's stock
    // files.
    QCOMPARE(raw[0], FakeXtreamPanel::fixture(QStringLiteral("get_live_categories.json")));
}

void TestXtreamClient::listsShareOneByteBudget()
{
    // Each list alone fits the budget; together they do not, however many arrive at once.
    FakeXtreamPanel panel;
    // One element is 27 bytes, so a list is 432000 + 4 = 432004 bytes. Two come to 864008, below
    // the 1048576 of the budget, and three to 1296012, above it. The closing "{}" follows the last
    // comma to keep the JSON valid.
    const QByteArray list = "[" + QByteArray(R"({"stream_id":1,"name":"x"},)").repeated(16'000) + "{}]";
    for (const char* action : {"get_live_streams", "get_vod_streams", "get_series"})
        panel.setAnswer(QString::fromLatin1(action), LoopbackResponse::json(list));
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    client.setListsByteBudget(1 << 20);
    // Guards the setup: if a list alone came near the budget, the failure below would no longer
    // show that the lists are counted together.
    QVERIFY(list.size() < (1 << 20) / 2);
    QCOMPARE(failureOf(client.fetchRaw()), QStringLiteral("The lists are larger than 1 MB together"));
    // The same client fetches again with 4 MB, so the bytes counted in the failed attempt must not
    // carry over.
    client.setListsByteBudget(4 << 20);
    QCOMPARE(test::await(client.fetchRaw())[3], list);
}

// One list failing with 503 fails the whole fetch; no partial result with five lists is returned.
void TestXtreamClient::fetchFailure()
{
    FakeXtreamPanel panel;
    panel.setAnswer(QStringLiteral("get_vod_streams"), LoopbackResponse::text("busy", 503));
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    QCOMPARE(failureOf(client.fetchRaw()), QStringLiteral("Server returned 503"));
}

void TestXtreamClient::listAnswers_data()
{
    // Index of the list whose bytes are replaced, in the order of emptyLists. The failure texts
    // name the list, so they also check that the index and the name belong together.
    QTest::addColumn<int>("list");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");  // empty: parses
    QTest::addColumn<int>("count");        // items (or categories) of that list
    // A provider may send null for a list without entries; it reads as an empty list and not as an
    // error.
    QTest::newRow("null series") << 5 << QByteArray("null") << QString() << 0;
    QTest::newRow("null with blanks") << 1 << QByteArray(" \n null \n") << QString() << 0;
    // A list wrapped in an object is not unwrapped, even when the key matches the list.
    QTest::newRow("series object") << 5 << QByteArray(R"({"series":[]})")
                                   << "The server's answer for series is not a list" << 0;
    QTest::newRow("number") << 3 << QByteArray("123") << "The server's answer for films is not a list" << 0;
    // The JSON value is a text that merely contains brackets, so it is refused.
    QTest::newRow("text") << 0 << QByteArray(R"("[]")") << "The server's answer for live categories is not a list" << 0;
    // 0xc3 opens a two-byte character, but 0x28 cannot continue one.
    QTest::newRow("not UTF-8") << 1 << QByteArray("[{\"stream_id\":1,\"name\":\"\xc3\x28\"}]")
                               << "The server's answer for live channels is not valid UTF-8 text" << 0;
    QTest::newRow("cut short") << 3 << QByteArray(R"([{"stream_id":1,)")
                               << "The server's answer for films is not valid JSON" << 0;
    // The first "[]" is complete, but anything other than blanks after the value makes the answer
    // invalid.
    QTest::newRow("trailing bytes") << 2 << QByteArray("[] []") << "The server's answer for film categories is not valid JSON" << 0;
    // An empty body is an error, unlike null: nothing was sent, so it does not count as an empty
    // list.
    QTest::newRow("empty body") << 4 << QByteArray() << "The server's answer for series categories is not valid JSON" << 0;
    // Broken syntax inside one element fails the whole list; the element is not skipped.
    QTest::newRow("bad value read") << 1 << QByteArray(R"([{"stream_id":tru}])")
                                    << "The server's answer for live channels is not valid JSON" << 0;
    QTest::newRow("html page") << 1 << QByteArray("<html><body>Suspended</body></html>")
                               << "The server's answer for live channels is not valid JSON" << 0;
    // Well-formed elements of the wrong type are skipped one by one: of these five, only the
    // object is kept.
    QTest::newRow("elements not objects") << 1 << QByteArray(R"([[1,2],"x",null,{"stream_id":5},true])") << QString() << 1;
    // Of the three elements, the one without an id and the one with an empty id are dropped,
    // leaving the third.
    QTest::newRow("element without id") << 3 << QByteArray(R"([{"name":"a"},{"stream_id":""},{"stream_id":6}])") << QString() << 1;
}

void TestXtreamClient::listAnswers()
{
    QFETCH(int, list);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    QFETCH(int, count);
    QList<QByteArray> lists = emptyLists();
    lists[list] = bytes;
    Catalog c;
    // The catalogue leaves through the captured reference. If parsing throws, the assignment never
    // happens and the catalogue stays empty.
    const QString got = failureOf([&] { c = XtreamClient::parseCatalog("http://h", "u", "p", lists); });
    if (!failure.isEmpty()) {
        QCOMPARE(got, failure);
        return;
    }
    QCOMPARE(got, QStringLiteral("(no failure)"));
    // Same order as the six lists, so the index of the replaced list also picks the size to check.
    const qsizetype sizes[] = {c.liveCategories.size(), c.live.size(), c.movieCategories.size(),
                               c.movies.size(), c.seriesCategories.size(), c.series.size()};
    QCOMPARE(sizes[list], count);
    // Five lists, not six, is no catalogue.
    QVERIFY(!failureOf([&] { XtreamClient::parseCatalog("http://h", "u", "p", lists.mid(0, 5)); }).isEmpty());
}

// JSON allows blanks around a value, and a reader may pass over a leading UTF-8 byte-order mark: an empty list
// written as null or [] with them is an empty list, for each of the six.
void TestXtreamClient::blanksAndMarkAroundLists_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");  // empty: read, %1 stands for the list's name
    QTest::addColumn<int>("count");
    // The three bytes of the byte-order mark in UTF-8.
    const QByteArray mark = "\xEF\xBB\xBF";
    // Crosses both ways of writing an empty list with each kind of blank: after the value, before
    // it, and on both sides behind a mark.
    for (const QByteArray& value : {QByteArray("null"), QByteArray("[]")}) {
        for (const QByteArray& blank : {QByteArray(" "), QByteArray("\t"), QByteArray("\n"), QByteArray("\r\n"),
                                        QByteArray(" \r\n"), QByteArray("\r\n\t ")}) {
            // Spells control characters out for the row names, so "\r\n" shows as CRLF in the test
            // report.
            const QByteArray shown = QByteArray(blank).replace("\r", "CR").replace("\n", "LF").replace("\t", "TAB");
            QTest::addRow("%s then %s", value.constData(), shown.constData()) << value + blank << QString() << 0;
            QTest::addRow("%s before %s", shown.constData(), value.constData()) << blank + value << QString() << 0;
            QTest::addRow("mark, %s around %s", shown.constData(), value.constData())
                << mark + blank + value + blank << QString() << 0;
        }
        QTest::addRow("mark then %s", value.constData()) << mark + value << QString() << 0;
    }
    // Each element has all three id fields, so the same bytes yield two entries whether they are
    // read as categories, streams or series.
    QTest::newRow("items after a mark, line end") << mark + R"([{"category_id":1,"stream_id":1,"series_id":1},{"category_id":2,"stream_id":2,"series_id":2}])" + "\r\n"
                                                 << QString() << 2;
    QTest::newRow("object") << QByteArray("{}") << QStringLiteral("The server's answer for %1 is not a list") << 0;
    QTest::newRow("empty text") << QByteArray(R"("")") << QStringLiteral("The server's answer for %1 is not a list") << 0;
    QTest::newRow("object after a mark") << mark + "{}\n" << QStringLiteral("The server's answer for %1 is not a list") << 0;
    // A single leading mark is passed over; the second is no longer at the start and is not valid
    // JSON.
    QTest::newRow("two marks") << mark + mark + "[]" << QStringLiteral("The server's answer for %1 is not valid JSON") << 0;
    QTest::newRow("null cut short") << QByteArray("nul\n") << QStringLiteral("The server's answer for %1 is not valid JSON") << 0;
    QTest::newRow("null and more") << QByteArray("null x") << QStringLiteral("The server's answer for %1 is not valid JSON") << 0;
}

// Puts the row's bytes into each of the six lists in turn, with the other five empty, so the lists
// must all follow the same rules.
void TestXtreamClient::blanksAndMarkAroundLists()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    QFETCH(int, count);
    const QStringList names = {"live categories", "live channels", "film categories", "films", "series categories", "series"};
    for (int list = 0; list < 6; ++list) {
        QList<QByteArray> lists = emptyLists();
        lists[list] = bytes;
        Catalog c;
        const QString got = failureOf([&] { c = XtreamClient::parseCatalog("http://h", "u", "p", lists); });
        QCOMPARE(got, failure.isEmpty() ? QStringLiteral("(no failure)") : failure.arg(names[list]));
        const qsizetype sizes[] = {c.liveCategories.size(), c.live.size(), c.movieCategories.size(),
                                   c.movies.size(), c.seriesCategories.size(), c.series.size()};
        // After a failure the catalogue was never assigned, so its lists must still be empty.
        QCOMPARE(sizes[list], failure.isEmpty() ? count : 0);
    }
}

// The sign-in and the answers about one film, series or channel read the same shapes.
void TestXtreamClient::blanksAndMarkAroundAnswers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("result");
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray blanks = " \t\r\n";
    const QString invalid = QStringLiteral("Invalid credentials");
    const QString none = QStringLiteral("none");
    // For each action a normal answer, then null and "[]". The last two are no errors in the
    // details: they mean no info, no episodes or no guide entries. For the sign-in they are a
    // refusal, since nothing in them confirms the login.
    const QList<std::pair<QString, QList<std::pair<QByteArray, QString>>>> cases = {
        {QString(), {{R"({"user_info":{"auth":1}})", "signed in"}, {"null", invalid}, {"[]", invalid}}},
        {"get_vod_info", {{R"({"info":{"plot":"p"}})", "overview=p"}, {"null", none}, {"[]", none}}},
        {"get_series_info", {{R"({"episodes":{"1":[{"id":"7"}]}})", "1"}, {"null", "0"}, {"[]", "0"}}},
        {"get_short_epg", {{R"({"epg_listings":[{"title":"a b"}]})", "a b"}, {"null", ""}, {"[]", ""}}},
    };
    for (const auto& [action, answers] : cases) {
        const QByteArray name = action.isEmpty() ? QByteArray("sign-in") : action.toLatin1();
        for (const auto& [answer, result] : answers) {
            // The first eight characters of the answer are enough to tell the rows of one action
            // apart.
            QTest::addRow("%s: %s after blanks", name.constData(), answer.left(8).constData())
                << action << blanks + answer + blanks << result;
            QTest::addRow("%s: %s after a mark", name.constData(), answer.left(8).constData())
                << action << mark + answer + "\r\n" << result;
        }
        // A bare JSON text in place of an object gives the same outcome as null for the action
        // concerned.
        QTest::addRow("%s: text", name.constData()) << action << QByteArray(R"("")")
                                                    << (action.isEmpty() ? invalid : action == "get_vod_info" ? none
                                                        : action == "get_series_info" ? QStringLiteral("0") : QString());
    }
}

void TestXtreamClient::blanksAndMarkAroundAnswers()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, answer);
    QFETCH(QString, result);
    FakeXtreamPanel panel;
    panel.setAnswer(action, LoopbackResponse::json(answer));
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    QString got;
    try {
        // Picks the client call that sends the row's action and reduces its result to a short
        // text: a fixed phrase, the described info, a count or the joined titles.
        if (action.isEmpty()) {
            test::await(client.authenticate());
            got = QStringLiteral("signed in");
        } else if (action == u"get_vod_info") {
            got = describe(test::await(client.vodInfo(QStringLiteral("1"))));
        } else if (action == u"get_series_info") {
            got = QString::number(test::await(client.episodes(QStringLiteral("1"))).size());
        } else {
            QStringList titles;
            for (const EpgEntry& e : test::await(client.shortEpg(QStringLiteral("1"))))
                titles << e.title;
            got = titles.join(u'|');
        }
    } catch (const std::exception& e) {
        // A failure becomes the result text as well, which is how "Invalid credentials" can stand
        // in the same column as real results.
        got = errorText(e);
    }
    QCOMPARE(got, result);
}

void TestXtreamClient::textForms_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("number") << QByteArray(R"({"stream_id":7,"name":"a"})") << "7" << "a";
    // Blanks inside an id are kept, so " 7 " and "7" are different items.
    QTest::newRow("text kept as it is") << QByteArray(R"({"stream_id":" 7 ","name":"a"})") << " 7 " << "a";
    // A whole number loses its fraction part and gives the same id as a plain 7; the same holds
    // for 1e3, which becomes "1000".
    QTest::newRow("whole float") << QByteArray(R"({"stream_id":7.0,"name":"a"})") << "7" << "a";
    QTest::newRow("fraction") << QByteArray(R"({"stream_id":7.25,"name":"a"})") << "7.25" << "a";
    QTest::newRow("exponent") << QByteArray(R"({"stream_id":1e3,"name":"a"})") << "1000" << "a";
    QTest::newRow("negative zero") << QByteArray(R"({"stream_id":-0,"name":"a"})") << "0" << "a";
    // This is 2^64 - 1. Passing through a double would round it to ...616 and change the id.
    QTest::newRow("unsigned 64-bit") << QByteArray(R"({"stream_id":18446744073709551615,"name":"a"})")
                                     << "18446744073709551615" << "a";
    // As our own JSON writes that double.
    QTest::newRow("beyond 64 bits") << QByteArray(R"({"stream_id":123456789012345678901234,"name":"a"})")
                                    << jsonTextForm(*parseJson(QByteArray("123456789012345678901234"))) << "a";
    QTest::newRow("flag and number name") << QByteArray(R"({"stream_id":true,"name":12})") << "true" << "12";
    // Lists and objects become compact JSON: the blanks of the input disappear.
    QTest::newRow("list and object") << QByteArray(R"({"stream_id":[1, "a"],"name":{"x" : null}})") << R"([1,"a"])"
                                     << R"({"x":null})";
    QTest::newRow("escapes") << QByteArray(R"({"stream_id":"a\/b","name":"\u00c9t\u00e9 \"x\"\n"})") << "a/b"
                             << QString::fromUtf8("Été \"x\"\n");
    QTest::newRow("escaped key") << QByteArray(R"({"stream\u005fid":9,"name":"a"})") << "9" << "a";
    // The two escapes are halves of one character and must be joined into it.
    QTest::newRow("emoji pair") << QByteArray(R"({"stream_id":1,"name":"\ud83d\udcfa TV"})") << "1"
                                << QString::fromUtf8("📺 TV");
    // Half a pair on its own is valid in JSON syntax. It is kept as a single UTF-16 unit, neither
    // replaced nor refused.
    QTest::newRow("lone surrogate kept") << QByteArray(R"({"stream_id":1,"name":"TV \ud83d"})") << "1"
                                         << (QStringLiteral("TV ") + QChar(char16_t(0xD83D)));
    // Fields are cut where the playlist reader's lines end (in UTF-8 bytes), never inside a character.
    const QByteArray huge = QByteArray("\xc3\xa9").repeated(3 << 20);
    QTest::newRow("huge name cut") << QByteArray(R"({"stream_id":1,"name":")" + huge + "\"}") << "1"
                                   << QString::fromUtf8(huge.left(kM3uMaxLineBytes));
    // The limit applies to the decoded text. Each escape takes six bytes in the answer but two in
    // UTF-8, so half as many characters as the limit has bytes remain.
    QTest::newRow("huge escaped name cut")
        << QByteArray(R"({"stream_id":1,"name":")" + QByteArray("\\u00e9").repeated(3 << 20) + "\"}") << "1"
        << QString(kM3uMaxLineBytes / 2, QChar(0xe9));
}

void TestXtreamClient::textForms()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QList<QByteArray> lists = emptyLists();
    // The element is read as the only live channel.
    lists[1] = '[' + element + ']';
    const Catalog c = XtreamClient::parseCatalog("http://h", "u", "p", lists);
    QCOMPARE(c.live.size(), 1);
    QCOMPARE(c.live[0].id(), id);
    QCOMPARE(c.live[0].name(), name);
    // The key is built from the id's text form, so a change in how numbers are written would give
    // existing items new keys and detach what is stored under them.
    QCOMPARE(c.live[0].key(), QStringLiteral("live:") + id);
}

void TestXtreamClient::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QString>("login");  // the user/password part of play addresses
    QTest::addColumn<QString>("query");  // username and password of requests and the guide address
    QTest::newRow("plain") << "http://tv.test:8080" << "al" << "pw" << "al/pw" << "username=al&password=pw";
    QTest::newRow("slashes and blanks around") << "  http://tv.test:8080///  " << "al" << "pw" << "al/pw"
                                               << "username=al&password=pw";
    // The same login is escaped in two ways: in a path a blank becomes %20, in a query it becomes
    // +. A raw "/", "?" or "#" in the password would otherwise end its path segment early.
    QTest::newRow("path breakers escaped") << "http://tv.test:8080" << "al ice" << "p/w?#% x"
                                           << "al%20ice/p%2Fw%3F%23%25%20x" << "username=al+ice&password=p%2Fw%3F%23%25+x";
    // Signs allowed in a path segment stay as they are, but the query escapes them: a raw + there
    // would be read back as a blank.
    QTest::newRow("path-safe signs kept") << "http://tv.test:8080" << "a+b" << "c@d:e!" << "a+b/c@d:e!"
                                          << "username=a%2Bb&password=c%40d%3Ae%21";
    // Escapes are made from the UTF-8 bytes: é is C3 A9 and ñ is C3 B1.
    QTest::newRow("non-ASCII") << "https://tv.test" << QString::fromUtf8("josé") << QString::fromUtf8("ñ")
                               << "jos%C3%A9/%C3%B1" << "username=jos%C3%A9&password=%C3%B1";
}

void TestXtreamClient::addresses()
{
    QFETCH(QString, address);
    QFETCH(QString, user);
    QFETCH(QString, pass);
    QFETCH(QString, login);
    QFETCH(QString, query);
    const XtreamClient client(address, user, pass);
    const QString base = XtreamClient::trimBase(address);
    QCOMPARE(client.base(), base);
    // The expected addresses below are built from the same trimmed base, so the trimming itself
    // needs a check of its own.
    QVERIFY(!base.endsWith(u'/') && !base.endsWith(u' '));

    QList<QByteArray> lists = emptyLists();
    lists[1] = R"([{"stream_id":101,"name":"a"}])";
    lists[3] = R"([{"stream_id":201,"name":"b","container_extension":"mkv"}])";
    const Catalog c = XtreamClient::parseCatalog(client.base(), user, pass, lists);
    QCOMPARE(c.live[0].url(), base + "/live/" + login + "/101.m3u8");
    QCOMPARE(c.movies[0].url(), base + "/movie/" + login + "/201.mkv");
    // This client has never signed in, so its clock offset is still zero and the UTC time appears
    // unchanged in the address.
    const QDateTime start(QDate(2024, 3, 5), QTime(21, 30), Qt::UTC);
    QCOMPARE(client.timeshiftUrl("101", start, std::chrono::minutes{30}),
             base + "/timeshift/" + login + "/30/2024-03-05:21-30/101.ts");
    QCOMPARE(client.xmltvUri(), base + "/xmltv.php?" + query);
    // Extra parameters follow the action and are escaped too: unescaped, the & in "a b&c" would
    // start a new parameter.
    QCOMPARE(QString::fromLatin1(client.api("get_live_streams", {{"stream_id", "a b&c"}}).toEncoded()),
             base + "/player_api.php?" + query + "&action=get_live_streams&stream_id=a+b%26c");

    // The provider reads back exactly the login that was given.
    FakeXtreamPanel panel(user, pass);
    XtreamClient live(panel.base(), user, pass);
    test::await(live.authenticate());
    // value(0) gives an empty request when none was recorded, so the checks fail normally instead
    // of reading past the end.
    const LoopbackRequest r = panel.server().requests().value(0);
    QCOMPARE(r.param("username"), user);
    QCOMPARE(r.param("password"), pass);
}

// One client signs in three times while the setting changes in between, which shows that the agent
// is read for each request and not fixed when the client is made.
void TestXtreamClient::userAgent()
{
    FakeXtreamPanel panel;
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    test::await(client.authenticate());
    NetConfig::setUserAgent(QStringLiteral("Velmora-Test/2 (custom)"));
    test::await(client.authenticate());
    NetConfig::setUserAgent(QStringLiteral("Other/1"));
    test::await(client.authenticate());
    const auto requests = panel.server().requests();
    QCOMPARE(requests.size(), 3);
    // Without the setting the library's own agent goes out, never one of ours; a change applies at once.
    QVERIFY(!requests[0].header("User-Agent").startsWith("Velmora"));
    QCOMPARE(requests[1].header("User-Agent"), QByteArray("Velmora-Test/2 (custom)"));
    QCOMPARE(requests[2].header("User-Agent"), QByteArray("Other/1"));
}

// ------------------------------------------------------------------ details

void TestXtreamClient::shortEpg()
{
    FakeXtreamPanel panel;
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    const QList<EpgEntry> entries = test::await(client.shortEpg(QStringLiteral("101")));
    const auto requests = panel.requestsFor(QStringLiteral("get_short_epg"));
    QCOMPARE(requests.size(), 1);
    // Pins the order of the parameters as well: login first, then the action, the channel and a
    // limit of three entries.
    QCOMPARE(requests[0].target,
             QByteArray("/player_api.php?username=alice&password=s3cret&action=get_short_epg&stream_id=101&limit=3"));

    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].title, QStringLiteral("News at Six"));
    // 1699984800 is 2023-11-14 18:00 UTC and the end lies 1800 s later, at 18:30, which is also
    // where the second entry starts.
    QCOMPARE(entries[0].start, QDateTime::fromSecsSinceEpoch(1699984800));
    QCOMPARE(entries[0].end, QDateTime::fromSecsSinceEpoch(1699986600));
    QCOMPARE(entries[1].title, QStringLiteral("Plain title!"));  // not Base64: as sent
    QCOMPARE(entries[1].start, QDateTime::fromSecsSinceEpoch(1699986600));
    QCOMPARE(entries[2].title, QString::fromUtf8("Ñandú"));
    QCOMPARE(entries[2].start, QDateTime::fromSecsSinceEpoch(0));  // no start: the epoch
    QCOMPARE(entries[2].end, QDateTime::fromSecsSinceEpoch(1699993800));
}

void TestXtreamClient::shortEpgShapes_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("result");  // titles joined by "|", or the failure
    QTest::newRow("listings null") << QByteArray(R"({"epg_listings":null})") << "";
    QTest::newRow("no listings") << QByteArray(R"({"other":1})") << "";
    // The title would decode to "x", but a list at the top level is not searched and gives no
    // entries.
    QTest::newRow("answer is a list") << QByteArray(R"([{"title":"eA=="}])") << "";
    // Null or missing listings mean an empty guide, while listings of the wrong type are an error.
    QTest::newRow("listings an object") << QByteArray(R"({"epg_listings":{"title":"x"}})")
                                        << "The server's short guide is not a list";
    // "QUJD" is Base64 of "ABC"; "/w==" decodes to a byte that is no UTF-8, so the text stays.
    QTest::newRow("base64 or not") << QByteArray(R"({"epg_listings":[{"title":"QUJD"},{"title":"/w=="},{"title":"a b"},{"title":null},"x"]})")
                                   << "ABC|/w==|a b|null";
}

// Titles and failure texts share one result column, so the exception is caught here and compared
// in place of the titles.
void TestXtreamClient::shortEpgShapes()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, result);
    FakeXtreamPanel panel;
    panel.setAnswer(QStringLiteral("get_short_epg"), LoopbackResponse::json(answer));
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    QString got;
    try {
        QStringList titles;
        for (const EpgEntry& e : test::await(client.shortEpg(QStringLiteral("1"))))
            titles << e.title;
        got = titles.join(u'|');
    } catch (const std::exception& e) {
        got = errorText(e);
    }
    QCOMPARE(got, result);
}

void TestXtreamClient::timeshiftUrl_data()
{
    QTest::addColumn<int>("offset");  // seconds
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<QString>("tail");
    const QDateTime t2130(QDate(2024, 3, 5), QTime(21, 30), Qt::UTC);
    // The length is given in whole minutes and the spare 30 s are cut off, not rounded.
    QTest::newRow("45 min 30 s asks 45") << 0 << t2130 << qint64(45 * 60'000 + 30'000) << "/45/2024-03-05:21-30/101.ts";
    // 20 s would be cut to 0 minutes, so at least 1 is asked for.
    QTest::newRow("20 s asks 1") << 0 << t2130 << qint64(20'000) << "/1/2024-03-05:21-30/101.ts";
    // The provider's address uses its own local time: 20:00 UTC plus 3600 s is 21:00.
    QTest::newRow("provider one hour ahead") << 3600 << QDateTime(QDate(2024, 3, 5), QTime(20, 0), Qt::UTC)
                                             << qint64(3'600'000) << "/60/2024-03-05:21-00/101.ts";
    // 02:00 minus 5 h 30 min is 20:30 the day before, so the date and the year change too. The
    // offset must be applied before the date is written.
    QTest::newRow("behind, across midnight") << -19800 << QDateTime(QDate(2024, 1, 1), QTime(2, 0), Qt::UTC)
                                             << qint64(1'800'000) << "/30/2023-12-31:20-30/101.ts";
    // 09:05 at UTC+2 is 07:05 UTC: the start is converted first, whatever zone it comes in.
    QTest::newRow("start in another zone") << 0 << QDateTime(QDate(2024, 7, 1), QTime(9, 5), Qt::OffsetFromUTC, 7200)
                                           << qint64(600'000) << "/10/2024-07-01:07-05/101.ts";
}

void TestXtreamClient::timeshiftUrl()
{
    QFETCH(int, offset);
    QFETCH(QDateTime, start);
    QFETCH(qint64, durationMs);
    QFETCH(QString, tail);
    XtreamClient client("http://tv.test", "al", "pw");
    // The offset a refresh restores next to the cached lists.
    client.setClockOffset(std::chrono::seconds{offset});
    QCOMPARE(client.timeshiftUrl("101", start, std::chrono::milliseconds{durationMs}),
             "http://tv.test/timeshift/al/pw" + tail);
}

// Films and series have separate actions and id parameters (vod_id, series_id) but produce the
// same kind of details, so describe covers both.
void TestXtreamClient::info()
{
    FakeXtreamPanel panel;
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    const auto film = test::await(client.vodInfo(QStringLiteral("201")));
    QCOMPARE(panel.requestsFor("get_vod_info").value(0).param("vod_id"), QStringLiteral("201"));
    QCOMPARE(describe(film),
             QStringLiteral("overview=A film about tests.; vote=7.8; year=2019; backdrop=http://img.test/bd.jpg; "
                            "poster=http://img.test/201-big.jpg; runtime=91; cast=Ann A|Bob B|Cy C; trailer=abc123; "
                            "genres=Drama|Comedy|Thriller; directors=Dee D; countries=Spain; cert=PG-13; "
                            "tech=h264,aac,mkv,eng,1920,1080,2,4500"));

    const auto series = test::await(client.seriesInfo(QStringLiteral("301")));
    QCOMPARE(panel.requestsFor("get_series_info").value(0).param("series_id"), QStringLiteral("301"));
    // An empty backdrop list is no backdrop.
    QCOMPARE(describe(series), QStringLiteral("overview=Series plot; vote=8; year=2018; poster=http://img.test/s301.jpg; "
                                              "runtime=42; cast=X Y; trailer=dQw4w9WgXcQ; genres=Drama"));
}

void TestXtreamClient::parseInfo_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not an object") << QByteArray("[]") << "none";
    QTest::newRow("info not an object") << QByteArray(R"({"info":[]})") << "none";
    // Director, country and age rating are not enough by themselves; without any other detail the
    // answer counts as no info.
    QTest::newRow("only a director") << QByteArray(R"({"info":{"director":"X","country":"Y","age":"12"}})") << "none";
    // A rating of 0 means not rated and gives no vote. The description stands in when there is no
    // plot.
    QTest::newRow("rating 0") << QByteArray(R"({"info":{"rating":"0","description":"d"}})") << "overview=d";
    QTest::newRow("rating number") << QByteArray(R"({"info":{"rating":7.8}})") << "vote=7.8";
    // A rating that is no number is ignored, and a plot of blanks counts as missing, so the
    // description is used.
    QTest::newRow("rating text") << QByteArray(R"({"info":{"rating":"abc","plot":" ","description":"d"}})") << "overview=d";
    // Zero seconds mean unknown, so the run time in minutes is used instead.
    QTest::newRow("seconds 0, run time") << QByteArray(R"({"info":{"duration_secs":0,"episode_run_time":"42"}})") << "runtime=42";
    // 5430 s is 90.5 minutes and becomes 91.
    QTest::newRow("seconds round half up") << QByteArray(R"({"info":{"duration_secs":"5430"}})") << "runtime=91";
    // The release date wins over the year as soon as it is a text, even an empty one. In the next
    // row it is null and the year is used.
    QTest::newRow("empty releasedate hides year") << QByteArray(R"({"info":{"releasedate":"","year":"2011","plot":"p"}})")
                                                  << "overview=p";
    QTest::newRow("null releasedate, year") << QByteArray(R"({"info":{"releasedate":null,"year":"Released 2011"}})") << "year=2011";
    // 1899 does not start with 19 or 20, so the search goes on to 2005. The key is also accepted
    // with a capital D.
    QTest::newRow("first 19xx/20xx run") << QByteArray(R"({"info":{"releaseDate":"1899-2005"}})") << "year=2005";
    // The key is the v parameter alone; the time after & is not part of it.
    QTest::newRow("watch address") << QByteArray(R"({"info":{"youtube_trailer":"https://www.youtube.com/watch?v=abc&t=3"}})")
                                   << "trailer=abc";
    QTest::newRow("short link") << QByteArray(R"({"info":{"youtube_trailer":"https://youtu.be/xyz"}})") << "trailer=xyz";
    QTest::newRow("bare key") << QByteArray(R"({"info":{"youtube_trailer":" dQw4 "}})") << "trailer=dQw4";
    QTest::newRow("address without key") << QByteArray(R"({"info":{"youtube_trailer":"https://youtube.com/","plot":"p"}})")
                                         << "overview=p";
    // Slash, comma and bar all separate genres, and the empty parts left by repeated commas are
    // dropped.
    QTest::newRow("genre separators") << QByteArray(R"({"info":{"genre":"Drama/Comedy, Action|War,,"}})")
                                      << "genres=Drama|Comedy|Action|War";
    QTest::newRow("cast of ten keeps 8") << QByteArray(R"({"info":{"actors":"a,b,c,d,e,f,g,h,i,j"}})") << "cast=a|b|c|d|e|f|g|h";
    QTest::newRow("backdrop text") << QByteArray(R"({"info":{"backdrop_path":"http://b/1.jpg"}})") << "backdrop=http://b/1.jpg";
    QTest::newRow("backdrop list") << QByteArray(R"({"info":{"backdrop_path":["http://b/1.jpg","http://b/2.jpg"]}})")
                                   << "backdrop=http://b/1.jpg";
    // An empty text and a null are both passed over until a field with content is found.
    QTest::newRow("poster fallbacks") << QByteArray(R"({"info":{"movie_image":"","cover_big":null,"cover":"http://c"}})")
                                      << "poster=http://c";
    // Height and audio language are not enough to create technical data, so no tech part is
    // expected.
    QTest::newRow("height and language alone") << QByteArray(R"({"info":{"video":{"height":720},"audio":{"tags":{"language":"en"}},"plot":"p"}})")
                                               << "overview=p";
    // With both present, the container of movie_data wins over the one in info. It is enough by
    // itself to create technical data.
    QTest::newRow("container from movie_data") << QByteArray(R"({"info":{"container_extension":"avi"},"movie_data":{"container_extension":"mkv"}})")
                                               << "tech=-,-,mkv,-,-,-,-,-";
    // A video field of the wrong type is ignored without losing the audio; the channel count given
    // as text lands in the seventh slot.
    QTest::newRow("video not an object") << QByteArray(R"({"info":{"video":[],"audio":{"channels":"6"}}})")
                                         << "tech=-,-,-,-,-,-,6,-";
}

void TestXtreamClient::parseInfo()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    QCOMPARE(describe(XtreamClient::parseInfo(*parseJson(answer))), expected);
}

// The login contains a blank and a slash, so the episode addresses also show that it is escaped in
// the path.
void TestXtreamClient::episodes()
{
    FakeXtreamPanel panel(QStringLiteral("al ice"), QStringLiteral("p/w"));
    XtreamClient client(panel.base(), QStringLiteral("al ice"), QStringLiteral("p/w"));
    const QList<Episode> list = test::await(client.episodes(QStringLiteral("301")));
    QCOMPARE(panel.requestsFor("get_series_info").value(0).param("series_id"), QStringLiteral("301"));
    const QString prefix = panel.base() + "/series/al%20ice/p%2Fw/";

    // All seasons come back as one flat list, sorted by season and then by episode number. An
    // episode without a readable number counts as 0, so it leads its season.
    QCOMPARE(list.size(), 4);
    // Season 1 first (its key came second), numbers ascending; "x" is no number.
    Episode e3004{"3004", 1, 0, "Episode x", prefix + "3004.mp4", {}, {}, {}, {}};
    Episode e3001{"3001", 1, 1, "Pilot", prefix + "3001.", 44, {}, {}, "2019-01-01"};
    Episode e3003{"3003", 1, 2, "Episode 2", prefix + "3003.mp4", 45, {}, {}, "2019-01-08"};
    Episode e3002{"3002", 2, 1, "S2E1", prefix + "3002.mkv", 45, "Two one", "http://img.test/e3002.jpg", "2020-01-01"};
    // Compares whole episodes, so title, address, length, plot, picture and date are checked
    // together with the position.
    QCOMPARE(list[0], e3004);
    QCOMPARE(list[1], e3001);
    QCOMPARE(list[2], e3003);
    QCOMPARE(list[3], e3002);
}

void TestXtreamClient::episodeMinutes_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<int>("minutes");  // 0: none
    QTest::newRow("seconds") << QByteArray(R"({"duration_secs":2700})") << 45;
    // 89 s is 1.48 minutes and rounds to 1; 90 s is exactly 1.5 and rounds up to 2.
    QTest::newRow("89 s") << QByteArray(R"({"duration_secs":"89"})") << 1;
    QTest::newRow("90 s rounds up") << QByteArray(R"({"duration_secs":90})") << 2;
    // Zero seconds mean unknown, so the duration text is read: 44 min 31 s rounds up to 45.
    QTest::newRow("h:m:s, 31 s up") << QByteArray(R"({"duration_secs":0,"duration":"00:44:31"})") << 45;
    QTest::newRow("m:s, 29 s down") << QByteArray(R"({"duration":"44:29"})") << 44;
    QTest::newRow("m:s, 30 s up") << QByteArray(R"({"duration":"44:30"})") << 45;
    // 60 + 2 minutes, and the 3 s are rounded away.
    QTest::newRow("hours") << QByteArray(R"({"duration":"1:02:03"})") << 62;
    QTest::newRow("minutes only") << QByteArray(R"({"duration":" 45 "})") << 45;
    QTest::newRow("four parts") << QByteArray(R"({"duration":"1:02:03:04"})") << 0;
    // Ten seconds round to 0 minutes, which is reported as no length at all.
    QTest::newRow("ten seconds") << QByteArray(R"({"duration":"00:00:10"})") << 0;
    QTest::newRow("not numbers") << QByteArray(R"({"duration":"aa:10"})") << 0;
    QTest::newRow("nothing") << QByteArray(R"({})") << 0;
}

void TestXtreamClient::episodeMinutes()
{
    QFETCH(QByteArray, info);
    QFETCH(int, minutes);
    // Zero in the table means none; this loses nothing, since a length of 0 minutes is never
    // returned as a value.
    QCOMPARE(XtreamClient::episodeMinutes(*parseJson(info)), minutes ? std::optional<int>(minutes) : std::nullopt);
}

void TestXtreamClient::badDetails_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("failure");
    QTest::newRow("season not a list") << "get_series_info" << QByteArray(R"({"episodes":{"1":{"id":"1"}}})") << 200
                                       << "The server's episode list is not a list";
    // Stricter than the six lists, which skip elements that are not objects: here one such entry
    // fails the whole answer.
    QTest::newRow("episode not an object") << "get_series_info" << QByteArray(R"({"episodes":{"1":["x"]}})") << 200
                                           << "The server's episode list holds something that is not an episode";
    // Seasons are read from an object with the season numbers as keys. A list in that place gives
    // no episodes but is no failure either, hence the empty text.
    QTest::newRow("episodes a list") << "get_series_info" << QByteArray(R"({"episodes":[[{"id":"1"}]]})") << 200 << "";
    QTest::newRow("broken JSON") << "get_series_info" << QByteArray(R"({"episodes":)") << 200
                                 << "The server's answer is not valid JSON";
    // 100000 opening brackets reach the depth limit first, so the message is about nesting and not
    // about the missing end.
    QTest::newRow("deep nesting") << "get_series_info" << QByteArray(100'000, '[') << 200
                                  << "The server's answer is nested too deeply";
    QTest::newRow("not found") << "get_series_info" << QByteArray("{}") << 404 << "Server returned 404";
}

void TestXtreamClient::badDetails()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QString, failure);
    FakeXtreamPanel panel;
    panel.setAnswer(action, LoopbackResponse::json(answer, status));
    XtreamClient client(panel.base(), QStringLiteral("alice"), QStringLiteral("s3cret"));
    QString got;
    try {
        // Asks for episodes whatever the action column says. That fits the present rows, which all
        // script get_series_info; a row for another action would need its own call here.
        got = QString::number(test::await(client.episodes(QStringLiteral("1"))).size());
    } catch (const std::exception& e) {
        got = errorText(e);
    }
    // Rows with no failure text expect zero episodes, not just any successful answer.
    QCOMPARE(got, failure.isEmpty() ? QStringLiteral("0") : failure);
}

// Starts a QCoreApplication without a GUI, which gives the network requests and awaited tasks
// their event loop. The moc file is included after it because the class with Q_OBJECT is defined
// in a source file, not in a header.
QTEST_GUILESS_MAIN(TestXtreamClient)
#include "tst_xtream_client.moc"
