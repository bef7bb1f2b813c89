/*
 * Checks the path from a media name to a subtitle text: reading season and episode, building the
 * query, searching, parsing the hits and downloading the chosen file. The pure steps are fed
 * directly from tables. The network steps run against a loopback server that plays the service and
 * records each request, so the tests can compare order, headers and bodies as well as results.
 * init() makes a new server for every test function and data row, and client() builds a search
 * object that points at it. Failures go through failure(), which also checks what kind of error
 * was thrown.
 */
#include "platform/json.h"
#include "services/playback/subtitle_search.h"
#include "support/loopback_server.h"
#include "support/run_task.h"

#include <QtTest>

using namespace velmora;
using velmora::test::LoopbackRequest;
using velmora::test::LoopbackResponse;
using velmora::test::LoopbackServer;
using velmora::test::runTask;

namespace {

// The kind is movie even when the name is that of an episode, and the address is only a filler
// that these tests do not contact.
MediaItem film(const QString& name)
{
    MediaItem::Fields f;
    f.id = QStringLiteral("1");
    f.name = name;
    f.kind = MediaKind::movie;
    f.url = QStringLiteral("http://127.0.0.1:9/film.mp4");
    return MediaItem(std::move(f));
}

// Joins the pairs in their own order and without any encoding, so the expected texts stay
// readable. The encoding is checked on the real request in searchSendsQueryAndHeaders.
QString queryText(const SubtitleQuery& query)
{
    QStringList parts;
    for (const auto& [name, value] : query)
        parts << name + u'=' + value;
    return parts.join(u'&');
}

// The failure text of a task that must fail, with its kind checked.
template <typename T>
QString failure(QCoro::Task<T> task, bool serviceError)
{
    try {
        runTask(std::move(task));
    } catch (const SubtitleSearchError& e) {
        // An error of the wrong kind gets a prefix instead of being thrown on. The caller's
        // comparison then fails and shows the real message.
        return serviceError ? e.message() : QStringLiteral("unexpected service error: ") + e.message();
    } catch (const std::exception& e) {
        return serviceError ? QStringLiteral("unexpected error: ") + QString::fromUtf8(e.what())
                            : QString::fromUtf8(e.what());
    }
    // A task that succeeds also yields a text, so a missing failure shows up as a mismatch in the
    // caller.
    return QStringLiteral("no failure");
}

// Only entries 1 and 4 give hits. Entry 2 has no files, entry 3 has a file without an id, and
// entry 5 has null attributes. Entry 4 carries the odd values: an id that is a text, a null
// language, a null file name, a hearing_impaired that is no boolean and no download count.
QByteArray searchAnswer()
{
    return R"({"total_count":4,"data":[
        {"id":"1","attributes":{"language":"en","download_count":1234.9,"hearing_impaired":true,"release":"Rel One",
            "files":[{"file_id":4711,"file_name":"one.srt"}]}},
        {"id":"2","attributes":{"language":"de","release":"Rel Two","files":[]}},
        {"id":"3","attributes":{"release":"Rel Three","files":[{"file_name":"x.srt"}]}},
        {"id":"4","attributes":{"language":null,"release":"Rel Four","hearing_impaired":"yes",
            "files":[{"file_id":"abc-9","file_name":null}]}},
        {"id":"5","attributes":null}
    ]})";
}

}  // namespace

// The subtitle search client against a fake service on loopback: queries, headers, the account, errors.
class TestSubtitleSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void seasonAndEpisode_data();
    void seasonAndEpisode();
    void queryFor_data();
    void queryFor();
    void parseHits();
    void parseHitsRejectsWrongShapes_data();
    void parseHitsRejectsWrongShapes();
    void searchSendsQueryAndHeaders();
    void searchWithoutKeySendsNothing();
    void searchRefusals_data();
    void searchRefusals();
    void downloadWithoutAccount();
    void downloadWithAccount();
    void downloadRefusals_data();
    void downloadRefusals();
    void linkMustBeSafe();
    void serviceThatNeverAnswers();

private:
    // Needs the server from init(), so it may only be called inside a test. By default there is no
    // account, and the client then skips the login. The base is plain http, which is accepted here
    // on loopback but refused for another host in linkMustBeSafe.
    SubtitleSearch client(const QString& user = {}, const QString& pass = {}) const
    {
        return SubtitleSearch(QStringLiteral("key-123"), user, pass, QUrl(m_server->base() + "/api/v1/"));
    }
    // Replaced before each test function and data row, so every count of requests starts from
    // zero.
    std::unique_ptr<LoopbackServer> m_server;
};

void TestSubtitleSearch::init()
{
    // The system under test takes its address from this server, so a server that does not listen
    // stops the test here and not with a confusing network error later.
    m_server = std::make_unique<LoopbackServer>();
    QVERIFY(m_server->isListening());
}

void TestSubtitleSearch::cleanup() { m_server.reset(); }

void TestSubtitleSearch::seasonAndEpisode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("season");  // -1: none
    QTest::addColumn<int>("episode");
    QTest::newRow("S01E03") << "Dark S01E03 (2017)" << 1 << 3;
    QTest::newRow("S1E2") << "Show S1E2" << 1 << 2;
    QTest::newRow("lower with blank") << "show s01 e02" << 1 << 2;
    QTest::newRow("1x02 form") << "Show 2x05" << 2 << 5;
    QTest::newRow("first wins over later") << "A S02E10 then 3x04" << 2 << 10;
    // The SxE form is looked for in the whole name before NxN is tried, so it wins although it
    // stands later. In the row above it is also the first in the text.
    QTest::newRow("SxE before NxN") << "A 3x04 S02E10" << 2 << 10;
    QTest::newRow("three digit season is no marker") << "A S100E01" << -1 << -1;
    // The marker has to begin a word; the B in front of S01E02 rules it out.
    QTest::newRow("inside a word") << "BS01E02" << -1 << -1;
    // Has the shape of NxN, but with too many digits on both sides to be a season and an episode.
    QTest::newRow("resolution is no episode") << "Film 1920x1080" << -1 << -1;
    QTest::newRow("film") << "Heat 1995" << -1 << -1;
}

void TestSubtitleSearch::seasonAndEpisode()
{
    QFETCH(QString, name);
    QFETCH(int, season);
    QFETCH(int, episode);
    const auto found = parseSeasonEpisode(name);
    // A season of -1 in the table stands for no result. The pair is compared only when there is
    // one, because reading an empty optional is undefined.
    QCOMPARE(found.has_value(), season >= 0);
    if (found)
        QCOMPARE(*found, std::pair(season, episode));
}

void TestSubtitleSearch::queryFor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("languages");
    QTest::addColumn<QString>("expected");
    // The title ends before the marker, which leaves "Dark". The year is dropped from the query
    // altogether, unlike for the film in the next row.
    QTest::newRow("episode drops the year")
        << "Dark S01E03 (2017)" << ""
        << "query=Dark&type=episode&season_number=1&episode_number=3&order_by=download_count";
    // The year moves out of the title into its own parameter, and the language code is put in
    // lower case. With no languages, as for "Alien", that parameter is left out.
    QTest::newRow("film with a year") << "Heat 1995" << "EN" << "query=Heat&type=movie&year=1995&languages=en&order_by=download_count";
    QTest::newRow("NxN episode") << "Show 2x05" << "pt" << "query=Show&type=episode&season_number=2&episode_number=5&languages=pt&order_by=download_count";
    QTest::newRow("film without a year") << "Alien" << "" << "query=Alien&type=movie&order_by=download_count";
}

void TestSubtitleSearch::queryFor()
{
    QFETCH(QString, name);
    QFETCH(QString, languages);
    QFETCH(QString, expected);
    const auto se = parseSeasonEpisode(name);
    // The film helper sets the kind to movie every time, so type=episode has to come from the
    // season and episode passed in here.
    const SubtitleQuery query = SubtitleSearch::queryFor(film(name), se ? std::optional(se->first) : std::nullopt,
                                                         se ? std::optional(se->second) : std::nullopt, languages);
    QCOMPARE(queryText(query), expected);
}

void TestSubtitleSearch::parseHits()
{
    const QList<SubtitleHit> hits = SubtitleSearch::parseHits(searchAnswer());
    // The count 1234.9 is cut to 1234, not rounded. For the second hit the release name stands in
    // for the null file name, and the null language, the missing count and the "yes" become an
    // empty text, 0 and false.
    const QList<SubtitleHit> expected{{"4711", "one.srt", "en", 1234, true}, {"abc-9", "Rel Four", "", 0, false}};
    QCOMPARE(hits, expected);
    // An answer without a usable data list means no hits and is not an error. A list with entries
    // of the wrong type throws, as the next test shows.
    QVERIFY(SubtitleSearch::parseHits(R"([1,2])").isEmpty());
    QVERIFY(SubtitleSearch::parseHits(R"({"data":null})").isEmpty());
}

void TestSubtitleSearch::parseHitsRejectsWrongShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>");
    QTest::newRow("hit not an object") << QByteArray(R"({"data":[3]})");
    QTest::newRow("files not a list") << QByteArray(R"({"data":[{"attributes":{"files":{"file_id":1}}}]})");
    // A number as file name is refused, while a null one, as in searchAnswer, falls back to the
    // release name.
    QTest::newRow("name not a text") << QByteArray(R"({"data":[{"attributes":{"files":[{"file_id":1,"file_name":5}]}}]})");
}

void TestSubtitleSearch::parseHitsRejectsWrongShapes()
{
    QFETCH(QByteArray, body);
    QVERIFY_THROWS_EXCEPTION(Error, SubtitleSearch::parseHits(body));
}

void TestSubtitleSearch::searchSendsQueryAndHeaders()
{
    m_server->route("/api/v1/subtitles", [](const LoopbackRequest&) { return LoopbackResponse::json(searchAnswer()); });
    // The ampersand in the value would split the parameter in two if it were sent as it is, and
    // the service would then search for "Law " alone.
    const SubtitleQuery query{{"query", "Law & Order"}, {"type", "movie"}, {"order_by", "download_count"}};
    const QList<SubtitleHit> hits = runTask(client().search(query));
    QCOMPARE(hits.size(), 2);
    QCOMPARE(m_server->requests().size(), 1);
    const LoopbackRequest r = m_server->requests().first();
    QCOMPARE(r.method, QByteArray("GET"));
    // The parameters in the order given, an ampersand inside a value encoded.
    QCOMPARE(r.target, QByteArray("/api/v1/subtitles?query=Law%20%26%20Order&type=movie&order_by=download_count"));
    // Collects just the four headers the client is meant to set and passes over those the network
    // layer adds. Comparing the list checks their order and also that none is sent twice.
    QList<QByteArray> names;
    for (const auto& [name, value] : r.headers)
        if (name.compare("Api-Key", Qt::CaseInsensitive) == 0 || name.compare("User-Agent", Qt::CaseInsensitive) == 0
            || name.compare("Content-Type", Qt::CaseInsensitive) == 0 || name.compare("Accept", Qt::CaseInsensitive) == 0)
            names << name.toLower();
    QCOMPARE(names, (QList<QByteArray>{"api-key", "user-agent", "content-type", "accept"}));
    QCOMPARE(r.header("Api-Key"), QByteArray("key-123"));
    QCOMPARE(r.header("User-Agent"), QByteArray("Velmora v0.3"));
    QCOMPARE(r.header("Accept"), QByteArray("application/json"));
    QVERIFY(!r.hasHeader("Authorization"));
}

void TestSubtitleSearch::searchWithoutKeySendsNothing()
{
    // User name and password are given, so this also shows that the key is checked before any
    // login is tried.
    const SubtitleSearch noKey({}, "u", "p", QUrl(m_server->base() + "/api/v1/"));
    QCOMPARE(failure(noKey.search({{"query", "x"}}), true), QString("Add your OpenSubtitles API key in Settings first."));
    QCOMPARE(m_server->requests().size(), 0);
}

void TestSubtitleSearch::searchRefusals_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("401") << 401 << "OpenSubtitles did not accept the API key.";
    QTest::newRow("403") << 403 << "OpenSubtitles did not accept the API key.";
    // Only 401 and 403 are blamed on the key. Other refusals name the status, so a busy service
    // does not send the user off to change a good key.
    QTest::newRow("429") << 429 << "OpenSubtitles answered 429.";
    QTest::newRow("503") << 503 << "OpenSubtitles answered 503.";
}

void TestSubtitleSearch::searchRefusals()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    m_server->route("/api/v1/subtitles",
                    [status](const LoopbackRequest&) { return LoopbackResponse::json(R"({"message":"no"})", status); });
    // The service's own "no" from the body does not appear in the expected text: the message is
    // made from the status alone.
    QCOMPARE(failure(client().search({{"query", "x"}}), true), message);
}

void TestSubtitleSearch::downloadWithoutAccount()
{
    // The link is built when the request comes in, from the base of the server now running. It is
    // plain http, which is accepted because it points to loopback.
    m_server->route("/api/v1/download", [&](const LoopbackRequest&) {
        return LoopbackResponse::json(QByteArray(R"({"link":")") + m_server->base().toUtf8() + R"(/files/a.srt"})");
    });
    // A file with a broken UTF-8 sequence still loads, the bad bytes replaced.
    m_server->serve("/files/a.srt", LoopbackResponse::text("1\n00:00:01,000 --> 00:00:02,000\nCaf\xC3 ok\n"));
    // A password without a user name counts as no account, so the download is asked for with the
    // key alone.
    const QString text = runTask(client("", "secret").download({"4711", "one.srt", "en", 3, false}));
    // The byte C3 opens a two-byte sequence, but a blank follows it. Only C3 is replaced by
    // U+FFFD, and the text after it stays whole.
    QVERIFY2(text.contains(QStringLiteral("Caf\uFFFD ok")), qPrintable(text));

    const QList<LoopbackRequest> requests = m_server->requests();
    QCOMPARE(requests.size(), 2);  // no login without both user name and password
    QCOMPARE(requests[0].path, QString("/api/v1/download"));
    QVERIFY(!requests[0].hasHeader("Authorization"));
    QCOMPARE(requests[0].header("Api-Key"), QByteArray("key-123"));
    // The file itself is fetched with the user agent alone: no key travels with it.
    QCOMPARE(requests[1].path, QString("/files/a.srt"));
    QVERIFY(!requests[1].hasHeader("Api-Key"));
    QCOMPARE(requests[1].header("User-Agent"), QByteArray("Velmora v0.3"));
}

void TestSubtitleSearch::downloadWithAccount()
{
    QList<QByteArray> bodies;
    m_server->route("/api/v1/login", [](const LoopbackRequest&) { return LoopbackResponse::json(R"({"token":"tok-9"})"); });
    m_server->route("/api/v1/download", [&](const LoopbackRequest&) {
        return LoopbackResponse::json(QByteArray(R"({"link":")") + m_server->base().toUtf8() + R"(/f.srt"})");
    });
    m_server->serve("/f.srt", LoopbackResponse::text("subtitle"));
    QCOMPARE(runTask(client("anna", " pw ").download({"4711", "", "", 0, false})), QString("subtitle"));
    QCOMPARE(runTask(client("anna", " pw ").download({"abc-9", "", "", 0, false})), QString("subtitle"));
    const QList<LoopbackRequest> requests = m_server->requests();
    // Each download makes three requests: login, download, file. Indexes 0 to 2 belong to the
    // first and 3 to 5 to the second, so requests[4] is the download request for "abc-9".
    QCOMPARE(requests.size(), 6);
    QCOMPARE(requests[0].path, QString("/api/v1/login"));
    QCOMPARE(requests[0].method, QByteArray("POST"));
    // The password goes as typed; the file id as a number when it reads as one, else as the text it was.
    QCOMPARE(*parseJson(requests[0].body), Json::parse(R"({"username":"anna","password":" pw "})"));
    QCOMPARE(requests[1].header("Authorization"), QByteArray("Bearer tok-9"));
    QCOMPARE(requests[1].header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(*parseJson(requests[1].body), Json::parse(R"({"file_id":4711})"));
    QCOMPARE(*parseJson(requests[4].body), Json::parse(R"({"file_id":"abc-9"})"));
    // The token is fetched anew for each download.
    QCOMPARE(requests[3].path, QString("/api/v1/login"));
}

void TestSubtitleSearch::downloadRefusals_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    // No account is set in this test, so a 401 is answered with a request for user name and
    // password, not with the message about the key that a search gives.
    QTest::newRow("401") << 401 << QByteArray("{}") << "Downloading needs your OpenSubtitles username and password in Settings.";
    QTest::newRow("406") << 406 << QByteArray("{}") << "Today's OpenSubtitles download limit is used up.";
    QTest::newRow("500") << 500 << QByteArray("{}") << "OpenSubtitles answered 500.";
    // A success status is not enough: without a link in the body the download counts as failed.
    QTest::newRow("no link") << 200 << QByteArray(R"({"remaining":5})") << "OpenSubtitles sent no file.";
    QTest::newRow("plain http link elsewhere") << 200 << QByteArray(R"({"link":"http://files.example/a.srt"})")
                                               << "OpenSubtitles sent a file address that is not https.";
    QTest::newRow("file link") << 200 << QByteArray(R"({"link":"file:///etc/passwd"})")
                               << "OpenSubtitles sent a file address that is not https.";
}

void TestSubtitleSearch::downloadRefusals()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    // Status and body are captured by value, so the handler holds its own copies.
    m_server->route("/api/v1/download", [=](const LoopbackRequest&) { return LoopbackResponse::json(body, status); });
    // All rows expect a service error, so the answers with status 200 and a bad link must fail in
    // the same way as the plain refusals.
    QCOMPARE(failure(client().download({"1", "", "", 0, false}), true), message);
    // A refused link is never fetched.
    QCOMPARE(m_server->requests().size(), 1);
}

void TestSubtitleSearch::linkMustBeSafe()
{
    // A login refusal stops before the download request; the file id goes out as sent by the search.
    m_server->route("/api/v1/login", [](const LoopbackRequest&) { return LoopbackResponse::json("{}", 401); });
    // The 401 from the login has a message of its own, so the user can tell a wrong password from
    // a wrong key. The single request counted below is the login.
    QCOMPARE(failure(client("anna", "pw").download({"1", "", "", 0, false}), true),
             QString("OpenSubtitles did not accept that username and password."));
    QCOMPARE(m_server->requests().size(), 1);

    // A base that is plain http on another host is never contacted.
    const SubtitleSearch outside("key", {}, {}, QUrl("http://api.example/api/v1/"));
    // The refusal comes from the address itself, before a connection is tried, so the key is not
    // sent over plain http to another host.
    QCOMPARE(failure(outside.search({{"query", "x"}}), true), QString("The subtitle service must be reached over https."));
}

void TestSubtitleSearch::serviceThatNeverAnswers()
{
    // The test sets no time limit of its own. It ends when the client gives up, so it takes as
    // long as the client's timeout.
    m_server->route("/api/v1/subtitles", [](const LoopbackRequest&) { return LoopbackResponse::stall(); });
    // The false asks for an error other than SubtitleSearchError: a timeout is passed on as it is
    // and not turned into a message from the service.
    const QString text = failure(client().search({{"query", "x"}}), false);
    // Only the start of the text is compared, which leaves the rest of the wording free to change.
    QVERIFY2(text.startsWith("TimeoutException after 20"), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestSubtitleSearch)
#include "tst_subtitle_search.moc"
