#include "services/provider/provider_url.h"
#include "services/sync/sync_policy.h"

#include <QtTest>

using namespace velmora;

class TestProviderUrl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseLink_data();
    void parseLink();
    void redactUrls_data();
    void redactUrls();
    void redactSecrets_data();
    void redactSecrets();
    void friendlyError_data();
    void friendlyError();
    void friendlyPlayerError_data();
    void friendlyPlayerError();
    void stripUrlPassword_data();
    void stripUrlPassword();
    void fillUrlPassword_data();
    void fillUrlPassword();
    void urlPasswordBlank_data();
    void urlPasswordBlank();
};

void TestProviderUrl::parseLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("base");  // empty: not recognised
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("pass");
    QTest::newRow("no scheme, port") << "tv.example.com:8080/get.php?username=al&password=pw&type=m3u_plus"
                                     << "http://tv.example.com:8080" << "al" << "pw";
    QTest::newRow("default port dropped") << "http://tv.example.com:80/get.php?username=al&password=pw"
                                          << "http://tv.example.com" << "al" << "pw";
    QTest::newRow("https default port") << "HTTPS://TV.Example.com:443/a/get.php?username=al&password=pw#x"
                                        << "https://tv.example.com" << "al" << "pw";
    QTest::newRow("escaped ampersand, plus") << "http://h/get.php?username=a+b&password=p%26w"
                                             << "http://h" << "a b" << "p&w";
    QTest::newRow("empty password") << "http://h/get.php?username=al&password=" << "" << "" << "";
    QTest::newRow("no username") << "http://h/get.php?password=pw" << "" << "" << "";
    QTest::newRow("blank") << "   " << "" << "" << "";
    QTest::newRow("ftp not accepted") << "ftp://h/get.php?username=al&password=pw" << "" << "" << "";
}

void TestProviderUrl::parseLink()
{
    QFETCH(QString, link);
    QFETCH(QString, base);
    QFETCH(QString, user);
    QFETCH(QString, pass);
    const auto login = parseProviderLink(link);
    if (base.isEmpty()) {
        QVERIFY(!login);
        return;
    }
    QVERIFY(login);
    QCOMPARE(login->base, base);
    QCOMPARE(login->username, user);
    QCOMPARE(login->password, pass);
}

void TestProviderUrl::redactUrls_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("xtream path") << "open http://h.tv:8080/live/al/secret/1.ts failed"
                                 << QString::fromUtf8("open http://h.tv:8080/\u2026 failed");
    QTest::newRow("user info") << "rtmp://al:p@ss@h.tv/app" << QString::fromUtf8("rtmp://h.tv/\u2026");
    QTest::newRow("query after host") << "(HTTPS://h.tv?username=a&password=b)" << QString::fromUtf8("(HTTPS://h.tv/\u2026)");
    QTest::newRow("no path") << "at udp://239.0.0.1:1234" << QString::fromUtf8("at udp://239.0.0.1:1234/\u2026");
    QTest::newRow("quoted, two links") << "'http://a/x' and \"mms://b/y\""
                                       << QString::fromUtf8("'http://a/\u2026' and \"mms://b/\u2026\"");
    QTest::newRow("not a word boundary") << "xhttp://a/b" << "xhttp://a/b";
    QTest::newRow("nothing") << "plain text" << "plain text";
}

void TestProviderUrl::redactUrls()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(velmora::redactUrls(in), out);
}

void TestProviderUrl::redactSecrets_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("query") << "get.php?username=al&password=pw&type=m3u" << "get.php?username=***&password=***&type=m3u";
    QTest::newRow("capital key") << "PASSWORD=Abc def" << "PASSWORD=*** def";
    QTest::newRow("inside a word") << "xpassword=1" << "xpassword=***";
    QTest::newRow("api key and token") << "api_key=K1&token=T2)" << "api_key=***&token=***)";
    QTest::newRow("pass and pwd") << "pass=a pwd=b" << "pass=*** pwd=***";
    QTest::newRow("empty value kept") << "password=&x=1" << "password=&x=1";
}

void TestProviderUrl::redactSecrets()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(velmora::redactSecrets(in), out);
}

void TestProviderUrl::friendlyError_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("lookup") << "SocketException: Failed host lookup: 'tv.example' (OS Error: x)"
                            << "Couldn't look up 'tv.example'. Check the address and your internet connection.";
    QTest::newRow("unreachable with peer")
        << "SocketException: Network is unreachable (OS Error, errno = 101), address = 10.1.2.3, port = 80"
        << "This device can't reach '10.1.2.3'. Check that you are online and that a VPN, firewall or content "
           "filter isn't blocking Velmora, then try again.";
    QTest::newRow("errno 1010 is not 101") << "failure errno = 1010" << "failure errno = 1010";
    QTest::newRow("no route, no peer")
        << "No route to host"
        << "This device can't reach the server. Check that you are online and that a VPN, firewall or content "
           "filter isn't blocking Velmora, then try again.";
    QTest::newRow("refused") << "Connection refused" << "The server didn't answer. Check the address, port and your connection.";
    QTest::newRow("timeout") << "TimeoutException after 0:00:30" << "The server didn't answer. Check the address, port and your connection.";
    QTest::newRow("own message") << "Exception: Invalid credentials" << "Invalid credentials";
    QTest::newRow("secrets masked")
        << "Server returned 500 for http://h/player_api.php?username=al&password=pw"
        << QString::fromUtf8("Server returned 500 for http://h/\u2026");
    QTest::newRow("bare query secrets") << "bad username=al password=pw" << "bad username=*** password=***";
}

void TestProviderUrl::friendlyError()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(velmora::friendlyError(in), out);
}

void TestProviderUrl::friendlyPlayerError_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("startsWith");
    QTest::addColumn<bool>("suggest");
    QTest::newRow("dns with port") << "Failed to resolve hostname cdn.tv:8080" << "This network can't look up 'cdn.tv'." << false;
    QTest::newRow("dns generic") << "Name or service not known" << "This network can't look up the video server." << false;
    QTest::newRow("404") << "HTTP error 404 Not Found" << "HTTP error 404 Not Found" << false;
    QTest::newRow("refused") << "Connection refused" << "Connection refused" << false;
    QTest::newRow("decoder") << "Could not decode frame" << "Could not decode frame" << true;
}

void TestProviderUrl::friendlyPlayerError()
{
    QFETCH(QString, in);
    QFETCH(QString, startsWith);
    QFETCH(bool, suggest);
    const auto advice = velmora::friendlyPlayerError(in);
    QVERIFY2(advice.message.startsWith(startsWith), qPrintable(advice.message));
    QCOMPARE(advice.suggestSoftwareDecoder, suggest);
}

void TestProviderUrl::stripUrlPassword_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("query between others") << "http://h/get.php?username=a&password=s3&type=m3u" << "http://h/get.php?username=a&password=&type=m3u";
    QTest::newRow("user info") << "http://al:s3@h/list.m3u" << "http://al@h/list.m3u";
    QTest::newRow("both") << "http://al:s3@h/x?PWD=s3" << "http://al@h/x?PWD=";
    QTest::newRow("whole names only") << "http://h/x?bypass=1&compass=x" << "http://h/x?bypass=1&compass=x";
    QTest::newRow("nothing") << "http://h/list.m3u" << "http://h/list.m3u";
}

void TestProviderUrl::stripUrlPassword()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(SyncPolicy::stripUrlPassword(in), out);
}

void TestProviderUrl::fillUrlPassword_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QString>("out");
    QTest::newRow("first empty param") << "http://h/g?password=&pass=" << "a b&c" << "http://h/g?password=a+b%26c&pass=";
    QTest::newRow("user info") << "http://al@h/l.m3u" << "a b&c" << "http://al:a%20b%26c@h/l.m3u";
    QTest::newRow("empty user info password") << "http://al:@h/l.m3u" << "x" << "http://al:x@h/l.m3u";
    QTest::newRow("neither") << "http://h/l.m3u" << "x" << "http://h/l.m3u";
    QTest::newRow("not a whole name") << "http://h/g?bypass=" << "x" << "http://h/g?bypass=";
}

void TestProviderUrl::fillUrlPassword()
{
    QFETCH(QString, in);
    QFETCH(QString, pass);
    QFETCH(QString, out);
    QCOMPARE(SyncPolicy::fillUrlPassword(in, pass), out);
}

void TestProviderUrl::urlPasswordBlank_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("blank");
    QTest::newRow("param at end") << "http://h/g?username=a&Password=" << true;
    QTest::newRow("param before amp") << "http://h/g?pwd=&x=1" << true;
    QTest::newRow("user, no password") << "http://al@h/l" << true;
    QTest::newRow("user, empty password") << "http://al:@h/l" << true;
    QTest::newRow("user with password") << "http://al:pw@h/l" << false;
    QTest::newRow("plain") << "http://h/l.m3u" << false;
    QTest::newRow("compass is no password") << "http://h/l?compass=" << false;
}

void TestProviderUrl::urlPasswordBlank()
{
    QFETCH(QString, link);
    QFETCH(bool, blank);
    QCOMPARE(SyncPolicy::urlPasswordBlank(link), blank);
}

QTEST_GUILESS_MAIN(TestProviderUrl)
#include "tst_provider_url.moc"
