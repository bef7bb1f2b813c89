#include "services/provider/http_client.h"
#include "support/fake_clock.h"
#include "services/provider/net_config.h"
#include "services/provider/provider_url.h"
#include "support/gzip_bytes.h"
#include "support/loopback_server.h"
#include "support/stepped_download.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>

Q_DECLARE_METATYPE(velmora::test::LoopbackResponse)

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kNoAnswer = QStringLiteral("The server didn't answer. Check the address, port and your connection.");

// Name resolution from a table, so that no test asks a real resolver; records every question.
class TableResolver {
public:
    void add(const QString& host, QList<QHostAddress> addresses) { m_hosts.insert(host, std::move(addresses)); }

    HttpClient::Lookup lookup()
    {
        return [this](QString host, QAbstractSocket::NetworkLayerProtocol family) {
            m_asked << host + u'/' + familyName(family);
            if (!m_hosts.contains(host))
                return fail(host);
            QList<QHostAddress> found;
            for (const QHostAddress& a : m_hosts.value(host)) {
                if (family == QAbstractSocket::AnyIPProtocol || a.protocol() == family)
                    found << a;
            }
            return answer(found);
        };
    }

    QStringList asked() const { return m_asked; }

private:
    static QString familyName(QAbstractSocket::NetworkLayerProtocol family)
    {
        return family == QAbstractSocket::IPv4Protocol   ? QStringLiteral("v4")
            : family == QAbstractSocket::IPv6Protocol ? QStringLiteral("v6")
                                                      : QStringLiteral("any");
    }
    static QCoro::Task<QList<QHostAddress>> answer(QList<QHostAddress> found) { co_return found; }
    static QCoro::Task<QList<QHostAddress>> fail(QString host)
    {
        throw NetworkError::lookupFailed(host, QStringLiteral("Name or service not known"));
        co_return {};
    }

    QHash<QString, QList<QHostAddress>> m_hosts;
    QStringList m_asked;
};

QHostAddress ip(const char* text)
{
    return QHostAddress(QString::fromLatin1(text));
}

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

template <typename T>
QString failureOf(QCoro::Task<T>&& task)
{
    try {
        test::await(std::move(task));
    } catch (const std::exception& e) {
        return errorText(e);
    }
    return QStringLiteral("(no failure)");
}

}  // namespace

class TestHttpClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void firstAddressDead_data();
    void firstAddressDead();
    void allAddressesDead_data();
    void allAddressesDead();
    void withoutIPv4();
    void failures_data();
    void failures();
    void slowButSteady_data();
    void slowButSteady();
    void statusIsAnAnswer();
    void redirects();
    void userAgent();
    void tlsNamesTheHost();
    void tooLarge();
    void failedDownloadsFreeTheirConnections_data();
    void failedDownloadsFreeTheirConnections();
    void transferCodings_data();
    void transferCodings();
    void errorSentences_data();
    void errorSentences();

    void diagnoseUnresolvable();
    void diagnoseReachable();
    void diagnoseAddressNeedsNoLookup();

    void peekStalledBody();
    void peekFirstBytes();
    void peekNoHead();
};

void TestHttpClient::cleanup()
{
    NetConfig::setUserAgent(QString());
}

// ------------------------------------------------------------------ connection rule

void TestHttpClient::firstAddressDead_data()
{
    QTest::addColumn<bool>("silent");  // the first address drops the connection instead of refusing it
    QTest::newRow("refuses") << false;
    QTest::newRow("never answers") << true;
}

void TestHttpClient::firstAddressDead()
{
    QFETCH(bool, silent);
    LoopbackServer server;
    server.serve(QStringLiteral("/hello"), LoopbackResponse::text("hi"));
    std::unique_ptr<SilentListener> blackHole;
    if (silent) {
        blackHole = std::make_unique<SilentListener>(ip("127.0.0.2"), server.port());
        QVERIFY(blackHole->isListening());
    }
    TableResolver resolver;
    resolver.add("provider.test", {ip("127.0.0.2"), ip("127.0.0.1")});
    HttpClient client;
    client.setLookup(resolver.lookup());
    client.setConnectLimit(300ms);

    QElapsedTimer elapsed;
    elapsed.start();
    const QUrl url(QStringLiteral("http://provider.test:%1/hello").arg(server.port()));
    const HttpResponse r = test::await(client.get(url, {}, 5s));
    QCOMPARE(r.status, 200);
    QCOMPARE(r.body, QByteArray("hi"));
    if (silent)
        QVERIFY(elapsed.elapsed() >= 250);  // the connect limit of the first address ran out first

    // The request went to the second address and still named the host.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests()[0].header("Host"), QStringLiteral("provider.test:%1").arg(server.port()).toLatin1());
    QCOMPARE(server.requests()[0].localAddress, ip("127.0.0.1"));
    QCOMPARE(resolver.asked(), QStringList({"provider.test/v4"}));
}

void TestHttpClient::allAddressesDead_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("failure");
    QTest::newRow("both refuse") << false
                                 << "Connection refused (OS Error: Connection refused, errno = {ECONNREFUSED}), address = 127.0.0.2, port = {port}";
    QTest::newRow("first silent") << true
                                  << "Connection timed out (OS Error: Connection timed out, errno = {ETIMEDOUT}), address = 127.0.0.2, port = {port}";
}

void TestHttpClient::allAddressesDead()
{
    QFETCH(bool, silent);
    QFETCH(QString, failure);
    const quint16 port = closedPort();
    std::unique_ptr<SilentListener> blackHole;
    if (silent) {
        blackHole = std::make_unique<SilentListener>(ip("127.0.0.2"), port);
        QVERIFY(blackHole->isListening());
    }
    TableResolver resolver;
    resolver.add("provider.test", {ip("127.0.0.2"), ip("127.0.0.3")});
    HttpClient client;
    client.setLookup(resolver.lookup());
    client.setConnectLimit(300ms);
    // The first address's failure is the one reported.
    const QString got = failureOf(client.get(QUrl(QStringLiteral("http://provider.test:%1/").arg(port)), {}, 5s));
    failure.replace("{ECONNREFUSED}", QString::number(ECONNREFUSED))
        .replace("{ETIMEDOUT}", QString::number(ETIMEDOUT))
        .replace("{port}", QString::number(port));
    QCOMPARE(got, failure);
    QCOMPARE(friendlyError(got), kNoAnswer);
}

void TestHttpClient::withoutIPv4()
{
    LoopbackServer server;
    server.serve(QStringLiteral("/x"), LoopbackResponse::text("ok"));
    TableResolver resolver;
    // Only a lookup of every family finds the host.
    resolver.add("named.test", {});
    HttpClient client;
    client.setLookup([&resolver](QString host, QAbstractSocket::NetworkLayerProtocol family) {
        if (family == QAbstractSocket::AnyIPProtocol)
            host = QStringLiteral("127.0.0.1");
        return resolver.lookup()(host, family);
    });
    resolver.add("127.0.0.1", {ip("127.0.0.1")});
    const HttpResponse r = test::await(client.get(QUrl(QStringLiteral("http://named.test:%1/x").arg(server.port())), {}, 5s));
    QCOMPARE(r.body, QByteArray("ok"));
    QCOMPARE(resolver.asked(), QStringList({"named.test/v4", "127.0.0.1/any"}));
    QCOMPARE(server.requests().value(0).header("Host"), QStringLiteral("named.test:%1").arg(server.port()).toLatin1());
}

void TestHttpClient::failures_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("sentence");  // friendlyError of the failure
    QTest::newRow("refused") << "refused" << kNoAnswer;
    QTest::newRow("unresolvable") << "unresolvable"
                                  << "Couldn't look up 'nohost.test'. Check the address and your internet connection.";
    QTest::newRow("no head in time") << "stall" << kNoAnswer;
    QTest::newRow("body stops") << "stallAfterHead" << kNoAnswer;
    QTest::newRow("closed mid-body") << "closed" << "Connection closed before the whole answer was received";
    QTest::newRow("ftp address") << "ftp" << "Only http and https addresses can be fetched";
    QTest::newRow("file address") << "file" << "Only http and https addresses can be fetched";
    QTest::newRow("header with a line break") << "header" << "An HTTP header holds a line break";
}

void TestHttpClient::failures()
{
    QFETCH(QString, situation);
    QFETCH(QString, sentence);
    LoopbackServer server;
    server.serve("/stall", LoopbackResponse::stall());
    server.serve("/stallAfterHead", LoopbackResponse::stallAfterHead(200, "application/json"));
    server.serve("/closed", LoopbackResponse::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"));
    server.serve("/ok", LoopbackResponse::text("ok"));
    TableResolver resolver;
    resolver.add("127.0.0.1", {ip("127.0.0.1")});
    HttpClient client;
    client.setLookup(resolver.lookup());

    QUrl url = server.url(u'/' + situation);
    Headers headers;
    if (situation == u"refused")
        url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
    else if (situation == u"unresolvable")
        url = QUrl(QStringLiteral("http://nohost.test:8080/get.php?username=u&password=p"));
    else if (situation == u"ftp")
        url = QUrl(QStringLiteral("ftp://127.0.0.1:%1/ok").arg(server.port()));
    else if (situation == u"file")
        url = QUrl(QStringLiteral("file:///etc/hostname"));
    else if (situation == u"header") {
        url = server.url("/ok");
        headers = {{"X-Test", "a\r\nHost: evil"}};
    }
    const QString got = failureOf(client.get(url, headers, 400ms));
    QCOMPARE(friendlyError(got), sentence);
    if (situation == u"ftp" || situation == u"header")
        QVERIFY(server.requests().isEmpty());
}

void TestHttpClient::slowButSteady_data()
{
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("completes");
    // Five pauses of 300 ms: longer than the limit in all, but never 400 ms without a byte.
    QTest::newRow("steady") << 300 << true;
    QTest::newRow("a pause as long as the limit") << 400 << false;
}

void TestHttpClient::slowButSteady()
{
    // The no-progress limit counts the time since the last byte, not since the request.
    QFETCH(int, pauseMs);
    QFETCH(bool, completes);
    const QByteArray body(48, 'x');
    LoopbackServer server;
    server.serve("/slow", LoopbackResponse::stepped(body));
    HttpClient client;
    FakeClock clock;
    SteppedDownload download(client, clock, server.url("/slow"), 400ms);
    QTRY_COMPARE(server.steppedAnswers(), 1);
    for (qint64 sent = 8; sent <= body.size(); sent += 8) {
        server.sendNext(8);
        QTRY_VERIFY(download.received() == sent || download.done());
        if (download.done())
            break;
        clock.advance(pauseMs);
    }
    QTRY_VERIFY(download.done());
    if (completes) {
        QVERIFY2(!download.failure(), qPrintable(download.failure() ? download.failure()->message() : QString()));
        QCOMPARE(download.body(), body);
    } else {
        QVERIFY(download.failure());
        QCOMPARE(download.failure()->kind(), NetworkError::Kind::timeout);
        QCOMPARE(download.failure()->message(), QStringLiteral("TimeoutException after 0.4 s without progress"));
    }
}

void TestHttpClient::statusIsAnAnswer()
{
    LoopbackServer server;
    server.serve("/broken", LoopbackResponse::text("internal trouble", 500));
    server.serve("/gone", LoopbackResponse::text("", 404));
    HttpClient client;
    const HttpResponse a = test::await(client.get(server.url("/broken"), {}, 2s));
    QCOMPARE(a.status, 500);
    QCOMPARE(a.body, QByteArray("internal trouble"));
    QCOMPARE(a.contentType, QByteArray("text/plain"));
    QCOMPARE(test::await(client.get(server.url("/gone"), {}, 2s)).status, 404);
}

void TestHttpClient::redirects()
{
    LoopbackServer server;
    server.serve("/a", LoopbackResponse::redirect("/b?x=1"));
    server.serve("/b?x=1", LoopbackResponse::text("done"));
    server.serve("/loop", LoopbackResponse::redirect("/loop", 307));
    server.serve("/ftp", LoopbackResponse::redirect("ftp://127.0.0.1/file", 301));
    TableResolver resolver;
    resolver.add("provider.test", {ip("127.0.0.2"), ip("127.0.0.1")});
    HttpClient client;
    client.setLookup(resolver.lookup());
    const QString base = QStringLiteral("http://provider.test:%1").arg(server.port());

    QCOMPARE(test::await(client.get(QUrl(base + "/a"), {}, 2s)).body, QByteArray("done"));
    // Each hop goes through the connection rule and names the host.
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests()[1].target, QByteArray("/b?x=1"));
    QCOMPARE(server.requests()[1].header("Host"), server.requests()[0].header("Host"));

    server.clearRequests();
    QCOMPARE(failureOf(client.get(QUrl(base + "/loop"), {}, 2s)), QStringLiteral("Redirect limit exceeded"));
    QCOMPARE(server.requests().size(), 1 + HttpClient::kMaxRedirects);
    QCOMPARE(failureOf(client.get(QUrl(base + "/ftp"), {}, 2s)), QStringLiteral("Only http and https addresses can be fetched"));
}

void TestHttpClient::userAgent()
{
    QVERIFY(NetConfig::headers().isEmpty());
    NetConfig::setUserAgent(QStringLiteral("MyBox/1.0 (Linux)"));
    QCOMPARE(NetConfig::headers(), Headers({{"User-Agent", "MyBox/1.0 (Linux)"}}));

    LoopbackServer server;
    server.serve("/x", LoopbackResponse::text("ok"));
    test::await(appHttp().get(server.url("/x"), NetConfig::headers(), 2s));
    NetConfig::setUserAgent(QString());
    test::await(appHttp().get(server.url("/x"), NetConfig::headers(), 2s));
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests()[0].header("User-Agent"), QByteArray("MyBox/1.0 (Linux)"));
    // The client adds none of its own: what goes out is the library's.
    QVERIFY(server.requests()[1].header("User-Agent") != QByteArray("MyBox/1.0 (Linux)"));
}

void TestHttpClient::tlsNamesTheHost()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("openssl is needed to make a test certificate");
    QTemporaryDir dir;
    QProcess make;
    make.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=provider.test",
                         "-addext", "subjectAltName=DNS:provider.test", "-keyout", dir.filePath("key.pem"), "-out",
                         dir.filePath("cert.pem")});
    QVERIFY(make.waitForFinished(30'000));
    QCOMPARE(make.exitCode(), 0);
    QFile certFile(dir.filePath("cert.pem"));
    QFile keyFile(dir.filePath("key.pem"));
    QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    const QSslCertificate cert(certFile.readAll());
    const QSslKey key(keyFile.readAll(), QSsl::Rsa);
    QVERIFY(!cert.isNull() && !key.isNull());

    LoopbackServer server;
    server.useTls(cert, key);
    server.serve("/secure", LoopbackResponse::text("sealed"));
    TableResolver resolver;
    resolver.add("provider.test", {ip("127.0.0.1")});
    resolver.add("other.test", {ip("127.0.0.1")});
    HttpClient client;
    client.setLookup(resolver.lookup());
    QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
    trust.setCaCertificates({cert});
    client.setSslConfiguration(trust);

    // The socket goes to 127.0.0.1, yet the certificate is checked against the host name.
    const HttpResponse ok =
        test::await(client.get(QUrl(QStringLiteral("https://provider.test:%1/secure").arg(server.port())), {}, 5s));
    QCOMPARE(ok.body, QByteArray("sealed"));
    QCOMPARE(server.requests().value(0).header("Host"), QStringLiteral("provider.test:%1").arg(server.port()).toLatin1());

    const QString other = failureOf(client.get(QUrl(QStringLiteral("https://other.test:%1/secure").arg(server.port())), {}, 5s));
    QVERIFY2(other.contains(QStringLiteral("host name did not match"), Qt::CaseInsensitive), qPrintable(other));
    QCOMPARE(server.requests().size(), 1);
}

void TestHttpClient::tooLarge()
{
    LoopbackServer server;
    server.serve("/big", LoopbackResponse::text(QByteArray(5000, 'x')));
    server.serve("/big-unsized", LoopbackResponse::raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(5000, 'y')));
    HttpClient client;
    QCOMPARE(failureOf(client.get(server.url("/big"), {}, 2s, 4096)), QStringLiteral("The answer is larger than 4096 bytes"));
    QCOMPARE(failureOf(client.get(server.url("/big-unsized"), {}, 2s, 4096)), QStringLiteral("The answer is larger than 4096 bytes"));
    QCOMPARE(test::await(client.get(server.url("/big"), {}, 2s, 5000)).body.size(), 5000);
}

void TestHttpClient::failedDownloadsFreeTheirConnections_data()
{
    // Each answer leaves its connection open and silent after the failure: only the client can free it.
    QTest::addColumn<LoopbackResponse>("answer");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("failure");
    QTest::newRow("declared body past the cap") << LoopbackResponse::stallAfterHead(200, "text/plain") << qint64(4096)
                                                << "The answer is larger than 4096 bytes";
    LoopbackResponse bomb = LoopbackResponse::stallAfterHead(200, "text/plain");
    bomb.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
    bomb.body = test::gzipBytes(QByteArray(8 << 20, '\0'));
    QTest::newRow("unpacked body past the cap") << bomb << qint64(1 << 20) << "The answer is larger than 1 MB";
    QTest::newRow("no answer in time") << LoopbackResponse::stallAfterHead(200, "text/plain")
                                       << HttpClient::kMaxBodyBytes << "TimeoutException after 0.3 s without progress";
}

void TestHttpClient::failedDownloadsFreeTheirConnections()
{
    QFETCH(LoopbackResponse, answer);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, failure);
    LoopbackServer server;
    server.serve("/bad", answer);
    server.serve("/good", LoopbackResponse::text("fine"));
    HttpClient client;
    const auto limit = failure.startsWith(u"Timeout") ? 300ms : 60s;
    for (int i = 0; i < 10; ++i)
        QCOMPARE(failureOf(client.get(server.url("/bad"), {}, limit, maxBytes)), failure);
    // The host's connections were all given back: a good answer still comes through.
    QCOMPARE(test::await(client.get(server.url("/good"), {}, 60s)).body, QByteArray("fine"));
}

void TestHttpClient::transferCodings_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("failure");  // empty: the body arrives as "#EXTM3U"
    const QByteArray gzipped = test::gzipBytes(QByteArray("#EXTM3U\n").repeated(2000));
    // Whole chunks: only the coding inside them is cut.
    const auto chunked = [](const QByteArray& codings, const QByteArray& body) {
        return QByteArray("HTTP/1.1 200 OK\r\nContent-Type: audio/x-mpegurl\r\nTransfer-Encoding: " + codings
                          + "\r\nConnection: close\r\n\r\n" + QByteArray::number(body.size(), 16) + "\r\n" + body
                          + "\r\n0\r\n\r\n");
    };
    const QString unread = QStringLiteral("The answer came in a transfer coding that cannot be read");
    QTest::newRow("gzip then chunked, cut half-way") << chunked("gzip, chunked", gzipped.left(gzipped.size() / 2))
                                                     << unread;
    QTest::newRow("gzip then chunked, whole") << chunked("gzip, chunked", gzipped) << unread;
    QTest::newRow("chunked") << chunked("chunked", "#EXTM3U") << QString();
    QTest::newRow("identity and chunked") << chunked("identity, Chunked", "#EXTM3U") << QString();
}

void TestHttpClient::transferCodings()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, failure);
    LoopbackServer server;
    server.serve("/list.m3u", LoopbackResponse::raw(answer));
    HttpClient client;
    if (failure.isEmpty())
        QCOMPARE(test::await(client.get(server.url("/list.m3u"), {}, 60s)).body, QByteArray("#EXTM3U"));
    else
        QCOMPARE(failureOf(client.get(server.url("/list.m3u"), {}, 60s)), failure);
}

void TestHttpClient::errorSentences_data()
{
    // Every failure the client reports, rendered, and the sentence the user then reads.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sentence");
    const QHostAddress a = ip("127.0.0.9");
    const QString reach = QStringLiteral("This device can't reach '127.0.0.9'. Check that you are online and that a VPN, "
                                         "firewall or content filter isn't blocking Velmora, then try again.");
    QTest::newRow("refused") << NetworkError::fromSocket(QAbstractSocket::ConnectionRefusedError, {}, a, 80).message() << kNoAnswer;
    QTest::newRow("connect timed out") << NetworkError::fromSocket(QAbstractSocket::SocketTimeoutError, {}, a, 80).message()
                                       << kNoAnswer;
    QTest::newRow("no progress") << NetworkError::timedOut(30s).message() << kNoAnswer;
    QTest::newRow("network unreachable")
        << NetworkError::fromSocket(QAbstractSocket::NetworkError, "Network unreachable", a, 80).message() << reach;
    QTest::newRow("host unreachable")
        << NetworkError::fromSocket(QAbstractSocket::NetworkError, "Host unreachable", a, 443).message() << reach;
    QTest::newRow("lookup") << NetworkError::lookupFailed("tv.example.test", "Host not found").message()
                            << "Couldn't look up 'tv.example.test'. Check the address and your internet connection.";
}

void TestHttpClient::errorSentences()
{
    QFETCH(QString, text);
    QFETCH(QString, sentence);
    QCOMPARE(friendlyError(text), sentence);
}

// ------------------------------------------------------------------ connection report

void TestHttpClient::diagnoseUnresolvable()
{
    TableResolver resolver;
    HttpClient client;
    client.setLookup(resolver.lookup());
    const QString report = test::await(diagnoseConnection(
        QUrl(QStringLiteral("http://zed:hunter2@nohost.test:8080/get.php?username=zed&password=hunter2&type=m3u")), client));
    const QString failed = QStringLiteral("Failed host lookup: 'nohost.test' (Name or service not known)");
    QCOMPARE(report.split(u'\n'), QStringList({
                                      "Host: nohost.test:8080",
                                      "DNS IPv4: " + failed,
                                      "DNS IPv6: " + failed,
                                      "HTTP GET /: failed, " + failed,
                                  }));
    QVERIFY(!report.contains(QStringLiteral("zed")) && !report.contains(QStringLiteral("hunter2")));
}

void TestHttpClient::diagnoseReachable()
{
    LoopbackServer server;
    server.serve("/", LoopbackResponse::text("panel", 200));
    TableResolver resolver;
    resolver.add("provider.test", {ip("127.0.0.2"), ip("127.0.0.1")});
    HttpClient client;
    client.setLookup(resolver.lookup());
    const QString report = test::await(diagnoseConnection(
        QUrl(QStringLiteral("http://provider.test:%1/player_api.php?username=zed&password=hunter2").arg(server.port())), client));
    const QStringList lines = report.split(u'\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("Host: provider.test:%1").arg(server.port()));
    QCOMPARE(lines[1], QStringLiteral("DNS IPv4: 127.0.0.2, 127.0.0.1"));
    QCOMPARE(lines[2], QStringLiteral("DNS IPv6: Failed host lookup: 'provider.test' (No address associated with hostname)"));
    QVERIFY2(QRegularExpression("^Connect 127\\.0\\.0\\.2: failed after \\d+ ms, Connection refused \\(Connection refused\\)$")
                 .match(lines[3]).hasMatch(), qPrintable(lines[3]));
    QVERIFY2(QRegularExpression("^Connect 127\\.0\\.0\\.1: ok in \\d+ ms$").match(lines[4]).hasMatch(), qPrintable(lines[4]));
    QCOMPARE(lines[5], QStringLiteral("HTTP GET /: 200"));
    // Only the root was asked for: neither the path nor the login left the device.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests()[0].target, QByteArray("/"));
    QVERIFY(!report.contains(QStringLiteral("hunter2")));
}

void TestHttpClient::diagnoseAddressNeedsNoLookup()
{
    LoopbackServer server;
    server.serve("/", LoopbackResponse::text("panel", 200));
    TableResolver resolver;  // knows no name: any lookup would fail
    HttpClient client;
    client.setLookup(resolver.lookup());
    const QString report =
        test::await(diagnoseConnection(QUrl(QStringLiteral("http://127.0.0.1:%1/get.php").arg(server.port())), client));
    const QStringList lines = report.split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[1], QStringLiteral("DNS IPv4: 127.0.0.1 (an address, no lookup)"));
    QVERIFY2(QRegularExpression("^Connect 127\\.0\\.0\\.1: ok in \\d+ ms$").match(lines[2]).hasMatch(), qPrintable(lines[2]));
    QCOMPARE(lines[3], QStringLiteral("HTTP GET /: 200"));
    QVERIFY(!report.contains(QStringLiteral("IPv6")));
}

// ------------------------------------------------------------------ peekUrl

void TestHttpClient::peekStalledBody()
{
    LoopbackServer server;
    server.serve("/live.ts", LoopbackResponse::stallAfterHead(200, "Video/MP2T; charset=binary"));
    QElapsedTimer elapsed;
    elapsed.start();
    const UrlPeek peek = test::await(peekUrl(server.url("/live.ts"), {{"Range", "bytes=0-2047"}}, 400ms));
    QCOMPARE(peek.status, 200);
    QCOMPARE(peek.mimeType, QStringLiteral("video/mp2t"));
    QVERIFY(peek.firstBytes.isEmpty());
    QVERIFY(elapsed.elapsed() >= 350);
    QCOMPARE(server.requests().value(0).header("Range"), QByteArray("bytes=0-2047"));
}

void TestHttpClient::peekFirstBytes()
{
    LoopbackServer server;
    server.serve("/list.m3u8", LoopbackResponse::text("#EXTM3U\n#EXT-X-VERSION:3\n", 200, "application/vnd.apple.mpegurl"));
    server.serve("/plain", LoopbackResponse::raw("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"));
    const UrlPeek peek = test::await(peekUrl(server.url("/list.m3u8"), {}, 2s));
    QCOMPARE(peek.status, 200);
    QCOMPARE(peek.mimeType, QStringLiteral("application/vnd.apple.mpegurl"));
    QVERIFY(peek.firstBytes.startsWith("#EXTM3U"));
    const UrlPeek refused = test::await(peekUrl(server.url("/plain"), {}, 2s));
    QCOMPARE(refused.status, 403);
    QCOMPARE(refused.mimeType, QString());
    QVERIFY(refused.firstBytes.isEmpty());
}

void TestHttpClient::peekNoHead()
{
    LoopbackServer server;
    server.serve("/silent", LoopbackResponse::stall());
    const QString got = failureOf(peekUrl(server.url("/silent"), {}, 300ms));
    QVERIFY2(got.startsWith(QStringLiteral("TimeoutException")), qPrintable(got));
    QCOMPARE(friendlyError(got), kNoAnswer);
}

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"
