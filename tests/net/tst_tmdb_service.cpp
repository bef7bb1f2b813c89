/*
 * Runs the metadata service against a local fake HTTP server and checks both ends of each
 * exchange: the value the awaited task yields and the requests the server recorded. A test
 * registers answers by path, builds a service whose API and image addresses both point at that
 * server, awaits an operation and compares. Failure tests also pin the request count, so a lookup
 * that goes on after a bad search is noticed. Results are turned into text lines before comparison
 * to make mismatches readable. Log lines land in one static buffer, which several tests search for
 * the API key.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "services/metadata/tmdb_service.h"
#include "services/provider/net_config.h"
#include "support/test_support.h"
#include "support/tmdb_fake_server.h"

#include <QLoggingCategory>
#include <QTcpServer>
#include <QtTest>

using namespace velmora;
using velmora::test::TmdbFakeServer;

namespace {

// The log checks search for this exact text, so it has to be something that would not turn up in a
// log line by chance.
const QString kKey = QStringLiteral("secret-key-123");

// Only the name and the kind vary between tests. The id and the stream address are filler that no
// test here compares.
MediaItem item(const QString& name, MediaKind kind)
{
    MediaItem::Fields f;
    f.id = QStringLiteral("1");
    f.name = name;
    f.kind = kind;
    f.url = QStringLiteral("http://127.0.0.1:9/stream");
    return MediaItem(std::move(f));
}

// The quotes keep an empty string apart from a missing one: an empty value prints as two quote
// marks, a missing one as the bare word none.
QString opt(const std::optional<QString>& v)
{
    return v ? u'"' + *v + u'"' : QStringLiteral("none");
}

// Seventeen significant digits are enough to tell any two doubles apart, so 8.2 prints as
// 8.1999999999999993 and a difference in the last bit still shows up in the dump.
template <typename N>
QString optNum(const std::optional<N>& v)
{
    return v ? QString::number(*v, 'g', 17) : QStringLiteral("none");
}

// Integers go through the integer overload of QString::number. The format and precision arguments
// used above belong to the floating-point overload.
template <>
QString optNum<int>(const std::optional<int>& v)
{
    return v ? QString::number(*v) : QStringLiteral("none");
}

// One line per field, so a mismatch names the field.
QStringList dump(const TmdbInfo& i)
{
    // Each person becomes name/character/photo, and the persons are later joined into a single
    // line, so their order counts in the comparison.
    QStringList people;
    for (const Person& p : i.people)
        people << p.name + u'/' + opt(p.character) + u'/' + opt(p.photo);
    // Some detail is lost here: tech is reduced to some or none, and an empty list looks the same
    // as a list holding one empty string. Equal dumps therefore do not prove equal objects, which
    // is why the lookup tests compare the objects as well.
    return {
        QStringLiteral("overview ") + opt(i.overview),
        QStringLiteral("vote ") + optNum(i.voteAverage),
        QStringLiteral("year ") + opt(i.year),
        QStringLiteral("backdrop ") + opt(i.backdrop),
        QStringLiteral("poster ") + opt(i.poster),
        QStringLiteral("runtime ") + optNum(i.runtime),
        QStringLiteral("cast ") + i.castNames.join(u'|'),
        QStringLiteral("trailer ") + opt(i.trailerKey),
        QStringLiteral("people ") + people.join(u'|'),
        QStringLiteral("genres ") + i.genres.join(u'|'),
        QStringLiteral("directors ") + i.directors.join(u'|'),
        QStringLiteral("countries ") + i.countries.join(u'|'),
        QStringLiteral("certification ") + opt(i.certification),
        QStringLiteral("status ") + opt(i.status),
        QStringLiteral("network ") + opt(i.network),
        QStringLiteral("tagline ") + opt(i.tagline),
        QStringLiteral("seasons ") + optNum(i.seasonCount),
        QStringLiteral("episodes ") + optNum(i.episodeCount),
        QStringLiteral("tech ") + (i.tech ? QStringLiteral("some") : QStringLiteral("none")),
    };
}

// One line per title, so a missing or extra entry shows up as a different list length. Title and
// overview are plain strings with no missing state and go in without quotes.
QStringList dump(const QList<DiscoverTitle>& list)
{
    QStringList out;
    for (const DiscoverTitle& t : list)
        out << t.title + u'/' + optNum(t.year) + u'/' + opt(t.poster) + u'/' + optNum(t.voteAverage) + u'/'
                + t.overview + u'/' + (t.tv ? u"tv" : u"movie");
    return out;
}

using Query = QList<std::pair<QString, QString>>;

// A port on 127.0.0.1 that nothing listens on.
quint16 closedPort()
{
    // Listening on port 0 lets the system pick a free port. The number has to be read before
    // close(), because serverPort() returns 0 once the server no longer listens.
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Collects the program's log lines while alive.
class LogCapture {
public:
    // The buffer is static and outlives each capture, so it is emptied first; otherwise lines from
    // an earlier data row would be checked again. Debug output of the velmora.tmdb category is
    // switched on so that those messages reach the handler too.
    LogCapture()
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("velmora.tmdb.debug=true"));
        // Qt takes a plain function pointer here, so the lambda cannot capture anything and writes
        // to the static list. It does not pass messages on to the previous handler, so they are
        // missing from the normal test output while a capture is alive.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
            s_lines << msg;
        });
    }
    // Puts the previous handler back and drops the filter rule, since both are settings of the
    // whole process and would otherwise carry over into later tests.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // Returns a copy, so a message logged while a caller walks the list does not change what it is
    // walking.
    static QStringList lines() { return s_lines; }

private:
    // Shared by all captures. A second one created while the first is alive would empty the first
    // one's lines.
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row and fetches the columns by name with QFETCH.
class TestTmdbService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookupFilm();
    void lookupSeries();
    void lookupFailures_data();
    void lookupFailures();
    void posterFor_data();
    void posterFor();
    void discoverList();
    void discoverFailures_data();
    void discoverFailures();
    void noRequestWithoutKeyOrForLive();
    void unreachableServer();
    void slowAnswerTimesOut_data();
    void slowAnswerTimesOut();
    void queryIsEncodedWithKeyFirst();
    void userAgentFollowsSetting();
    void serviceOutlivedByItsLookup();

private:
    // The same address serves as API base and image base, so expected picture addresses can be
    // built from server.base().
    TmdbService service(const TmdbFakeServer& server, const QString& key = kKey)
    {
        return TmdbService(key, server.base(), server.base());
    }
};

// Follows a film through both steps: the search, then the details request for the id the search
// gave, 603.
void TestTmdbService::lookupFilm()
{
    TmdbFakeServer server;
    server.serveFixture(QStringLiteral("/3/search/movie"), QStringLiteral("search_movie.json"));
    server.serveFixture(QStringLiteral("/3/movie/603"), QStringLiteral("movie_603.json"));
    const QString img = server.base() + QStringLiteral("/t/p/");

    // The name carries a language prefix, a year and a quality tag, all of which must be gone from
    // the search: the query checked below is just "The Matrix". The temporary service lives until
    // the end of this statement, so it is still there while the lookup runs.
    const auto info = test::await(service(server).lookup(item(QStringLiteral("FR: The Matrix (1999) [4K]"), MediaKind::movie)));
    QVERIFY(info);

    TmdbInfo want;
    want.overview = QStringLiteral("A hacker learns what the world really is.");
    want.voteAverage = 8.2;
    want.year = QStringLiteral("1999");
    want.backdrop = img + QStringLiteral("w780/bd603.jpg");
    want.poster = img + QStringLiteral("w342/po603.jpg");
    want.runtime = 136;
    // Up to sixteen people are expected, but only the first eight names go into castNames. Person
    // 5 has no role and person 3 no photo, and both still belong in the list: a missing detail
    // must not drop the person.
    for (int n = 1; n <= 16; ++n) {
        const QString name = QStringLiteral("Actor %1").arg(n);
        if (n <= 8)
            want.castNames << name;
        want.people << Person{name,
                              n == 5 ? std::nullopt : std::optional(QStringLiteral("Role %1").arg(n)),
                              n == 3 ? std::nullopt : std::optional(img + QStringLiteral("w185/a%1.jpg").arg(n))};
    }
    want.trailerKey = QStringLiteral("vKQi3bBA1y8");
    want.genres = QStringList{QStringLiteral("Action"), QStringLiteral("Science Fiction"), QStringLiteral("42")};
    want.directors = QStringList{QStringLiteral("Lana Wachowski"), QStringLiteral("Lilly Wachowski")};
    want.countries = QStringList{QStringLiteral("United States of America"), QStringLiteral("Australia")};
    want.certification = QStringLiteral("R");
    want.status = QStringLiteral("Released");
    want.tagline = QStringLiteral("Free your mind");
    // The dump is compared first because a failing check leaves the function at once. With the
    // plain equality check in front, a mismatch would end the test without naming the field.
    QCOMPARE(dump(*info), dump(want));
    QVERIFY(*info == want);

    // One search with the cleaned name and no year, then one details request with everything appended.
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests()[0].path, QStringLiteral("/3/search/movie"));
    // Query is an ordered list of pairs, so this checks the order of the parameters and the
    // absence of extra ones, not just their values.
    QCOMPARE(server.requests()[0].query, (Query{{QStringLiteral("api_key"), kKey}, {QStringLiteral("query"), QStringLiteral("The Matrix")}}));
    QCOMPARE(server.requests()[1].path, QStringLiteral("/3/movie/603"));
    QCOMPARE(server.requests()[1].query, (Query{{QStringLiteral("api_key"), kKey},
                                                {QStringLiteral("append_to_response"), QStringLiteral("credits,videos,release_dates")}}));
}

// The series counterpart of lookupFilm, with its own search path, details path and appended parts.
void TestTmdbService::lookupSeries()
{
    TmdbFakeServer server;
    server.serveFixture(QStringLiteral("/3/search/tv"), QStringLiteral("search_tv.json"));
    server.serveFixture(QStringLiteral("/3/tv/1399"), QStringLiteral("tv_1399.json"));
    const QString img = server.base() + QStringLiteral("/t/p/");

    // Uses another prefix separator and an unbracketed quality tag than the film test. The search
    // must still be reduced to "Dragon Saga".
    const auto info = test::await(service(server).lookup(item(QStringLiteral("US| Dragon Saga (2011) HD"), MediaKind::series)));
    QVERIFY(info);

    // Fields left unset here, namely poster, runtime, trailerKey, countries, tagline and tech, are
    // expected to be none or empty, so a value turning up in one of them fails the test.
    TmdbInfo want;
    want.overview = QStringLiteral("Noble families fight for a throne.");
    want.voteAverage = 0.0;  // a rating of 0 is kept
    want.year = QStringLiteral("2011");
    want.backdrop = img + QStringLiteral("w780/bd1399.jpg");
    want.castNames = QStringList{QStringLiteral("Lead One"), QStringLiteral("Lead Two")};
    want.people = {Person{QStringLiteral("Lead One"), QStringLiteral("King"), img + QStringLiteral("w185/l1.jpg")},
                   Person{QStringLiteral("Lead Two"), QStringLiteral("Queen"), img + QStringLiteral("w185/l2.jpg")}};
    want.genres = QStringList{QStringLiteral("Drama")};
    want.directors = QStringList{QStringLiteral("Creator One"), QStringLiteral("Creator Two")};
    want.certification = QStringLiteral("TV-MA");
    want.status = QStringLiteral("Ended");
    want.network = QStringLiteral("Network One");
    want.seasonCount = 8;
    want.episodeCount = 73;
    QCOMPARE(dump(*info), dump(want));
    QVERIFY(*info == want);

    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests()[0].query, (Query{{QStringLiteral("api_key"), kKey}, {QStringLiteral("query"), QStringLiteral("Dragon Saga")}}));
    QCOMPARE(server.requests()[1].path, QStringLiteral("/3/tv/1399"));
    // Series ask for content_ratings where films ask for release_dates; the other two appended
    // parts are the same.
    QCOMPARE(server.requests()[1].query, (Query{{QStringLiteral("api_key"), kKey},
                                                {QStringLiteral("append_to_response"), QStringLiteral("credits,videos,content_ratings")}}));
}

// The requests column tells where the lookup has to stop: 1 means the search answer already ended
// it, 2 means the details were asked for and then rejected.
void TestTmdbService::lookupFailures_data()
{
    QTest::addColumn<QByteArray>("searchBody");
    QTest::addColumn<int>("searchStatus");
    QTest::addColumn<QByteArray>("detailsBody");
    QTest::addColumn<int>("detailsStatus");
    QTest::addColumn<int>("requests");

    const QByteArray search = TmdbFakeServer::fixture(QStringLiteral("search_movie.json"));
    const QByteArray details = TmdbFakeServer::fixture(QStringLiteral("movie_603.json"));
    // Parses the good fixture afresh and replaces one top-level field, so each row that uses it
    // breaks exactly one thing in an otherwise valid answer. The fixture must parse, as the result
    // is dereferenced unchecked.
    const auto changed = [&](const char* key, const Json& value) {
        Json d = *parseJson(details);
        d[key] = value;
        return toJsonBytes(d);
    };

    // Rows with a bad search still offer good details, so a lookup that wrongly went on would get
    // an answer and show up as a second request.
    QTest::newRow("wrong key") << QByteArray(R"({"status_code":7})") << 401 << details << 200 << 1;
    // The body is a valid search answer, so only the status code can make this row fail.
    QTest::newRow("server error") << search << 500 << details << 200 << 1;
    QTest::newRow("no results") << QByteArray(R"({"results":[]})") << 200 << details << 200 << 1;
    QTest::newRow("results missing") << QByteArray(R"({"page":1})") << 200 << details << 200 << 1;
    QTest::newRow("results not a list") << QByteArray(R"({"results":{"id":603}})") << 200 << details << 200 << 1;
    QTest::newRow("search is garbage") << QByteArray("<html>busy</html>") << 200 << details << 200 << 1;
    QTest::newRow("search is an array") << QByteArray("[]") << 200 << details << 200 << 1;
    // The id is put into the next request's path: anything but a number stops the lookup there.
    QTest::newRow("id is text") << QByteArray(R"({"results":[{"id":"603/../../account"}]})") << 200 << details << 200 << 1;
    QTest::newRow("details missing") << search << 200 << QByteArray(R"({"status_code":34})") << 404 << 2;
    QTest::newRow("details truncated") << search << 200 << details.left(details.size() / 2) << 200 << 2;
    // From here on a single field has the wrong type. The whole lookup must yield none instead of
    // an info with that field left out.
    QTest::newRow("overview is a number") << search << 200 << changed("overview", 5) << 200 << 2;
    QTest::newRow("rating is text") << search << 200 << changed("vote_average", "8.2") << 200 << 2;
    QTest::newRow("runtime is text") << search << 200 << changed("runtime", "136") << 200 << 2;
    QTest::newRow("cast is not a list") << search << 200 << changed("credits", Json{{"cast", "many"}}) << 200 << 2;
    QTest::newRow("genres is an object") << search << 200 << changed("genres", Json{{"name", "Drama"}}) << 200 << 2;
}

void TestTmdbService::lookupFailures()
{
    QFETCH(QByteArray, searchBody);
    QFETCH(int, searchStatus);
    QFETCH(QByteArray, detailsBody);
    QFETCH(int, detailsStatus);
    QFETCH(int, requests);

    TmdbFakeServer server;
    server.serve(QStringLiteral("/3/search/movie"), searchBody, searchStatus);
    server.serve(QStringLiteral("/3/movie/603"), detailsBody, detailsStatus);
    // Has to exist before the lookup starts and until its lines have been read, because the next
    // capture empties the buffer.
    LogCapture log;
    const auto info = test::await(service(server).lookup(item(QStringLiteral("The Matrix"), MediaKind::movie)));
    QVERIFY(!info);
    QCOMPARE(server.requests().size(), requests);
    // The key travels in the query string, so a log line quoting a full request address would
    // reveal it.
    for (const QString& line : LogCapture::lines())
        QVERIFY2(!line.contains(kKey), qPrintable(line));
}

// Three outcomes are kept apart: none when the request or its answer failed, an empty string when
// the answer was usable but held no poster, and otherwise the poster address.
void TestTmdbService::posterFor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("series");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("query");  // the parameters after api_key, as name=value
    QTest::addColumn<QString>("want");       // "<none>" for none; "/…" is relative to the image host

    // The first three results have a null, an empty and a missing poster path and must be skipped.
    // The fourth wins, giving /second.jpg, and the fifth shows that the search stops at the first
    // match.
    const QByteArray two = R"({"results":[{"id":1,"poster_path":null},{"id":2,"poster_path":""},{"id":3},)"
                           R"({"id":4,"poster_path":"/second.jpg"},{"id":5,"poster_path":"/third.jpg"}]})";
    // A poster path that is a number counts as no poster here and does not fail the answer, unlike
    // a wrongly typed field in the details of a lookup.
    const QByteArray none = R"({"results":[{"id":1,"poster_path":null},{"id":2,"poster_path":""},{"id":3,"poster_path":7}]})";
    const QStringList matrix{QStringLiteral("query=The Matrix")};

    // Unlike lookup(), posterFor() sends the year it finds in the name. The parameter is
    // primary_release_year for films and first_air_date_year for series.
    QTest::newRow("film with a year") << "The Matrix 1999" << false << two << 200
                                      << QStringList{QStringLiteral("query=The Matrix"), QStringLiteral("primary_release_year=1999")}
                                      << "/t/p/w342/second.jpg";
    QTest::newRow("series with a year") << "Dragon Saga (2011)" << true << two << 200
                                        << QStringList{QStringLiteral("query=Dragon Saga"), QStringLiteral("first_air_date_year=2011")}
                                        << "/t/p/w342/second.jpg";
    // With two years in the name, 1917 is sent as the year and both are removed from the text,
    // which leaves "Remastered".
    QTest::newRow("first year counts") << "1917 Remastered 2019" << false << two << 200
                                       << QStringList{QStringLiteral("query=Remastered"), QStringLiteral("primary_release_year=1917")}
                                       << "/t/p/w342/second.jpg";
    QTest::newRow("no year") << "The Matrix" << false << two << 200 << matrix << "/t/p/w342/second.jpg";
    QTest::newRow("nothing has a poster") << "The Matrix" << false << none << 200 << matrix << "";
    QTest::newRow("no results") << "The Matrix" << false << QByteArray(R"({"results":[]})") << 200 << matrix << "";
    // A missing list is treated as no poster, while a list of the wrong type, tested further down,
    // is a failure.
    QTest::newRow("results missing") << "The Matrix" << false << QByteArray(R"({"page":1})") << 200 << matrix << "";
    QTest::newRow("wrong key") << "The Matrix" << false << QByteArray(R"({"status_code":7})") << 401 << matrix << "<none>";
    QTest::newRow("server error") << "The Matrix" << false << QByteArray() << 500 << matrix << "<none>";
    QTest::newRow("garbage") << "The Matrix" << false << QByteArray("not json at all") << 200 << matrix << "<none>";
    QTest::newRow("not an object") << "The Matrix" << false << QByteArray(R"(["/x.jpg"])") << 200 << matrix << "<none>";
    QTest::newRow("results not a list") << "The Matrix" << false << QByteArray(R"({"results":"none"})") << 200 << matrix << "<none>";
    QTest::newRow("result not an object") << "The Matrix" << false << QByteArray(R"({"results":[3]})") << 200 << matrix << "<none>";
    // Valid JSON padded with spaces to 14 bytes over the limit. Without the limit it would parse
    // as an empty result list and give an empty string, so expecting none proves that the size was
    // the reason.
    QByteArray huge = R"({"results":[)" + QByteArray(TmdbService::kMaxAnswerBytes, ' ') + "]}";
    QTest::newRow("answer too large") << "The Matrix" << false << huge << 200 << matrix << "<none>";
}

void TestTmdbService::posterFor()
{
    QFETCH(QString, name);
    QFETCH(bool, series);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QStringList, query);
    QFETCH(QString, want);

    TmdbFakeServer server;
    const QString path = series ? QStringLiteral("/3/search/tv") : QStringLiteral("/3/search/movie");
    server.serve(path, body, status);
    LogCapture log;
    const auto got = test::await(service(server).posterFor(item(name, series ? MediaKind::series : MediaKind::movie)));

    // The marker for none is handled first. An empty want stands for a present but empty string,
    // and anything else gets the server address in front, which the data rows cannot know.
    if (want == u"<none>")
        QVERIFY(!got);
    else
        QCOMPARE(got, std::optional(want.isEmpty() ? QString() : server.base() + want));

    // Exactly one request also means that a failed one is not repeated.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests()[0].path, path);
    // Flattens the recorded query into name=value strings, the form used by the data rows, and
    // keeps the order so that api_key must come first.
    QStringList sent;
    for (const auto& [k, v] : server.requests()[0].query)
        sent << k + u'=' + v;
    QCOMPARE(sent, QStringList{QStringLiteral("api_key=") + kKey} + query);
    for (const QString& line : LogCapture::lines())
        QVERIFY2(!line.contains(kKey), qPrintable(line));
}

// Fetches a film list and a series list through one service object. The path given by the caller
// is appended after /3/, and the flag ends up as the tv field of each title.
void TestTmdbService::discoverList()
{
    TmdbFakeServer server;
    server.serveFixture(QStringLiteral("/3/trending/movie/week"), QStringLiteral("trending_movie.json"));
    server.serveFixture(QStringLiteral("/3/tv/popular"), QStringLiteral("trending_tv.json"));
    // No slash at the end, since the poster paths bring their own.
    const QString img = server.base() + QStringLiteral("/t/p/w342");
    const TmdbService tmdb = service(server);

    const auto films = test::await(tmdb.discoverList(QStringLiteral("trending/movie/week"), false));
    QVERIFY(films);
    // Entries without a title or without a numeric id are left out; a rating of 0 or less is none.
    const QList<DiscoverTitle> wantFilms{
        {QStringLiteral("First Film"), 2021, img + QStringLiteral("/f10.jpg"), 7.5, QStringLiteral("One."), false},
        {QStringLiteral("Short Date"), std::nullopt, std::nullopt, std::nullopt, QString(), false},
        {QStringLiteral("Odd Date"), std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Five."), false},
        {QStringLiteral("Bare Year"), 1984, std::nullopt, std::nullopt, QString(), false},
    };
    // Three of the four films expect neither poster nor rating and two expect no year, so lacking
    // these must not remove an entry from the list.
    QCOMPARE(dump(*films), dump(wantFilms));
    QVERIFY(*films == wantFilms);

    const auto shows = test::await(tmdb.discoverList(QStringLiteral("tv/popular"), true));
    QVERIFY(shows);
    const QList<DiscoverTitle> wantShows{
        {QStringLiteral("First Show"), 2019, img + QStringLiteral("/s20.jpg"), 8.0, QString(), true},
    };
    QCOMPARE(dump(*shows), dump(wantShows));

    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests()[0].path, QStringLiteral("/3/trending/movie/week"));
    // A list request carries the key and nothing else.
    QCOMPARE(server.requests()[0].query, (Query{{QStringLiteral("api_key"), kKey}}));
    QCOMPARE(server.requests()[1].path, QStringLiteral("/3/tv/popular"));
}

// Every row must yield none for the whole list. Missing results are a failure here, whereas
// posterFor() answers them with an empty string.
void TestTmdbService::discoverFailures_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    // The body alone would read as a valid empty list, so the status code has to decide.
    QTest::newRow("server error") << QByteArray(R"({"results":[]})") << 500;
    QTest::newRow("wrong key") << QByteArray(R"({"status_code":7})") << 401;
    QTest::newRow("results missing") << QByteArray(R"({"page":1})") << 200;
    QTest::newRow("results not a list") << QByteArray(R"({"results":{}})") << 200;
    QTest::newRow("garbage") << QByteArray("\x89PNG") << 200;
    // The first entry is fine, yet it must not be returned: one broken entry rejects the list.
    QTest::newRow("entry not an object") << QByteArray(R"({"results":[{"id":1,"title":"A"},"B"]})") << 200;
    QTest::newRow("rating is text") << QByteArray(R"({"results":[{"id":1,"title":"A","vote_average":"7"}]})") << 200;
    QTest::newRow("title is a number") << QByteArray(R"({"results":[{"id":1,"title":12}]})") << 200;
}

void TestTmdbService::discoverFailures()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    TmdbFakeServer server;
    server.serve(QStringLiteral("/3/movie/popular"), body, status);
    QVERIFY(!test::await(service(server).discoverList(QStringLiteral("movie/popular"), false)));
    QCOMPARE(server.requests().size(), 1);
}

// Answers are registered although no request is expected, so that a request sent by mistake would
// find one. The count at the end covers all five calls.
void TestTmdbService::noRequestWithoutKeyOrForLive()
{
    TmdbFakeServer server;
    server.serveFixture(QStringLiteral("/3/search/movie"), QStringLiteral("search_movie.json"));
    server.serveFixture(QStringLiteral("/3/search/tv"), QStringLiteral("search_movie.json"));
    server.serveFixture(QStringLiteral("/3/movie/popular"), QStringLiteral("trending_movie.json"));
    const MediaItem film = item(QStringLiteral("The Matrix"), MediaKind::movie);
    // Same name as the film, so the kind is the only difference that can hold the request back.
    const MediaItem channel = item(QStringLiteral("The Matrix"), MediaKind::live);
    const TmdbService noKey = service(server, QString());
    const TmdbService keyed = service(server);

    QVERIFY(!test::await(noKey.lookup(film)));
    QVERIFY(!test::await(noKey.posterFor(film)));
    QVERIFY(!test::await(noKey.discoverList(QStringLiteral("movie/popular"), false)));
    QVERIFY(!test::await(keyed.lookup(channel)));
    QVERIFY(!test::await(keyed.posterFor(channel)));
    QCOMPARE(server.requests().size(), 0);
}

void TestTmdbService::unreachableServer()
{
    const QString dead = QStringLiteral("http://127.0.0.1:") + QString::number(closedPort());
    const TmdbService tmdb(kKey, dead, dead);
    const MediaItem film = item(QStringLiteral("The Matrix"), MediaKind::movie);
    // One capture spans all three operations, so the loop below checks the log lines of each of
    // them.
    LogCapture log;
    QVERIFY(!test::await(tmdb.lookup(film)));
    QVERIFY(!test::await(tmdb.posterFor(film)));
    QVERIFY(!test::await(tmdb.discoverList(QStringLiteral("movie/popular"), false)));
    for (const QString& line : LogCapture::lines())
        QVERIFY2(!line.contains(kKey), qPrintable(line));
}

// A lookup gets its search answered and hangs on the details, hence 2 requests. The other two hang
// on their first.
void TestTmdbService::slowAnswerTimesOut_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("requests");  // sent before the one left unanswered is given up
    QTest::newRow("lookup details") << "lookup" << 2;
    QTest::newRow("poster") << "poster" << 1;
    QTest::newRow("list") << "list" << 1;
}

void TestTmdbService::slowAnswerTimesOut()
{
    QFETCH(QString, operation);
    QFETCH(int, requests);

    // Installed before the service sends anything, so the time-out runs on this clock and the test
    // does not have to sit through it.
    FakeClockScope clock;
    TmdbFakeServer server;
    server.serveFixture(QStringLiteral("/3/search/movie"), QStringLiteral("search_movie.json"));
    server.hang(QStringLiteral("/3/movie/603"));
    server.hang(QStringLiteral("/3/trending/tv/week"));
    // Relies on the later registration for a path taking the place of the fixture set above.
    if (operation == u"poster")
        server.hang(QStringLiteral("/3/search/movie"));
    const TmdbService tmdb = service(server);
    const MediaItem film = item(QStringLiteral("The Matrix"), MediaKind::movie);

    // Each returns none after the time-out; the three are told apart by the answers they wait for.
    const auto run = [&]<typename T>(QCoro::Task<T> task) {
        // The request left hanging must have arrived before the clock moves. For a lookup, moving
        // it earlier could time out the search instead of the details.
        QTRY_COMPARE(server.requests().size(), requests);
        // Stopping one millisecond short and then adding the last one pins the limit from both
        // sides: the task must still be waiting at kTimeoutMs - 1 and be finished at kTimeoutMs.
        clock->advance(TmdbService::kTimeoutMs - 1);
        QCoreApplication::processEvents();  // a task that gave up would finish here
        QVERIFY2(!task.isReady(), "gave up before the time-out");
        clock->advance(1);
        QVERIFY(!test::await(std::move(task)));
    };
    // The three tasks have different result types, which is why run is a template. A failed check
    // inside it returns from the lambda only, so the count below is still compared.
    if (operation == u"lookup")
        run(tmdb.lookup(film));
    else if (operation == u"poster")
        run(tmdb.posterFor(film));
    else
        run(tmdb.discoverList(QStringLiteral("trending/tv/week"), true));
    // Checked again after the time-out to show that giving up does not trigger another attempt.
    QCOMPARE(server.requests().size(), requests);
}

// Key and name are full of characters with a meaning in an address. Unencoded, & would start a new
// parameter, # would cut off the query and + could be read back as a space.
void TestTmdbService::queryIsEncodedWithKeyFirst()
{
    TmdbFakeServer server;
    server.serve(QStringLiteral("/3/search/movie"), R"({"results":[{"id":1,"poster_path":"/p.jpg"}]})");
    const QString key = QStringLiteral("k&y=1 +#");
    const TmdbService tmdb(key, server.base(), server.base());
    const auto got = test::await(tmdb.posterFor(item(QStringLiteral("Romeo + Juliet & Co = 100% #1"), MediaKind::movie)));
    QCOMPARE(got, std::optional(server.base() + QStringLiteral("/t/p/w342/p.jpg")));

    QCOMPARE(server.requests().size(), 1);
    const auto& sent = server.requests()[0];
    // The raw text is checked in addition to the decoded pairs, to confirm that the query string
    // itself begins with the key.
    QVERIFY2(sent.rawQuery.startsWith(u"api_key="), qPrintable(sent.rawQuery));
    QCOMPARE(sent.query, (Query{{QStringLiteral("api_key"), key}, {QStringLiteral("query"), QStringLiteral("Romeo + Juliet & Co = 100% #1")}}));
}

void TestTmdbService::userAgentFollowsSetting()
{
    TmdbFakeServer server;
    server.serve(QStringLiteral("/3/search/movie"), R"({"results":[]})");
    NetConfig::setUserAgent(QStringLiteral("VelmoraTest/2.0"));
    const auto got = test::await(service(server).posterFor(item(QStringLiteral("The Matrix"), MediaKind::movie)));
    // The user agent is a setting of the whole process. It is reset before the checks because a
    // failing QCOMPARE returns at once and would leave it set for the tests that follow.
    NetConfig::setUserAgent(QString());
    // The search succeeded with no results, so the value is present and empty, not none.
    QCOMPARE(got, std::optional(QString()));
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests()[0].userAgent, QByteArray("VelmoraTest/2.0"));
}

void TestTmdbService::serviceOutlivedByItsLookup()
{
    TmdbFakeServer server;
    server.serveFixture(QStringLiteral("/3/search/movie"), QStringLiteral("search_movie.json"));
    // The poster cache makes a service for one lookup and lets it go at once.
    auto task = TmdbService(kKey, server.base(), server.base()).posterFor(item(QStringLiteral("The Matrix"), MediaKind::movie));
    // Service and item were temporaries and are gone before the task is awaited, so the task must
    // itself hold whatever it still needs, such as the key and the image address.
    QCOMPARE(test::await(std::move(task)), std::optional(server.base() + QStringLiteral("/t/p/w342/po603.jpg")));
}

// Provides a main() with a QCoreApplication, whose event loop the network calls need, but no GUI.
// The moc output is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTmdbService)
#include "tst_tmdb_service.moc"
