// The pairing page: the choice of address, the peers and requests it answers, the form's rules and its caps,
// talked to over real sockets on 127.0.0.1.
#include "models/source.h"
#include "platform/errors.h"
#include "services/pairing/pairing_form.h"
#include "services/pairing/pairing_server.h"
#include "support/raw_http.h"
#include "support/test_support.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

using namespace velmora;
using namespace std::chrono_literals;

// Lets a Source travel in a QVariant, which is how QSignalSpy stores the argument that
// firstSourceOnly reads back. The macro has to stand outside any namespace, hence the full names.
Q_DECLARE_METATYPE(velmora::Source)
Q_DECLARE_METATYPE(velmora::LanInterface)

namespace {

using Reply = test::RawReply;

// Sends raw bytes, so that a test can also send requests a real HTTP client would refuse to build.
// The timeout is a parameter for the case where no answer is expected and a long wait would be
// wasted.
Reply exchange(quint16 port, const QByteArray& request, int timeoutMs = 5000)
{
    return test::rawExchange(port, request, timeoutMs);
}

// The Host value the server insists on: address and port together. The port is known only once the
// session is open, so this can't be a constant.
QByteArray hostOf(const PairingSession& s) { return "127.0.0.1:" + QByteArray::number(s.port()); }

// Builds a complete form post whose Content-Length is taken from the body, so the two agree. Tests
// that need a missing length or another framing write their request by hand.
QByteArray postRequest(const PairingSession& s, const QByteArray& body, const QByteArray& target = "/add")
{
    return "POST " + target + " HTTP/1.1\r\nHost: " + hostOf(s)
        + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\n\r\n" + body;
}

// Encodes the fields as a browser's form would, with one difference: QUrlQuery leaves a plus sign
// as it is, and the form parser reads a plus as a blank. Values passed here should therefore hold
// no plus. An ampersand inside a value, as in a get.php link, is escaped and does not end the
// pair.
QByteArray form(const QList<std::pair<QString, QString>>& fields)
{
    QUrlQuery q;
    for (const auto& [name, value] : fields)
        q.addQueryItem(name, value);
    return q.toString(QUrl::FullyEncoded).toUtf8();
}

// Opens a session on loopback and waits until it has started. The ten minutes keep the session
// from expiring during a test; lifetimeEnds and the tests of the time limits pass their own
// values.
std::unique_ptr<PairingSession> openSession(std::chrono::milliseconds lifetime = 10min, PairingLimits limits = {})
{
    return test::await(startPairingOn(QStringLiteral("127.0.0.1"), lifetime, limits));
}

// Describes a network interface without needing a real one. By default it is up and is not
// loopback, so a test names just what differs.
LanInterface iface(const QStringList& addresses, bool up = true, bool loopback = false)
{
    LanInterface i;
    i.up = up;
    i.loopback = loopback;
    // "address/prefix length" where the test gives the network's size.
    for (const QString& a : addresses) {
        i.addresses << QHostAddress(a.section(u'/', 0, 0));
        i.prefixLengths << (a.contains(u'/') ? a.section(u'/', 1).toInt() : -1);
    }
    return i;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and pairs each one with its _data
// function by name. The first group calls the rules directly with made-up interfaces, bodies and
// forms; the second goes through an open session. Each socket test opens its own session, because
// the PIN, the count of wrong tries and the accepted source belong to a session and would
// otherwise leak from one test into the next.
class TestPairingServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chooseAddress_data();
    void chooseAddress();
    void privateRanges_data();
    void privateRanges();
    void peers_data();
    void peers();
    void peersOfTheShownPlace_data();
    void peersOfTheShownPlace();
    void hostHeader_data();
    void hostHeader();
    void formBody_data();
    void formBody();
    void sourceFromAForm_data();
    void sourceFromAForm();
    void namesFromAPhone_data();
    void namesFromAPhone();
    void pagesEscapeAndEchoNothing();

    void answers_data();
    void answers();
    void wrongPinsLockThePage();
    void pinWithBlanksMatches();
    void brokenEscapeCostsNoTry();
    void bodyCap_data();
    void bodyCap();
    void firstSourceOnly();
    void slowAndIdleClientsDoNotBlockAPhone();
    void stalledConnectionsAreDropped();
    void closingDropsAPostInFlight();
    void lifetimeEnds();
    void listensOnlyOnTheGivenAddress();
    void startsOnThisMachinesHomeAddress();
    void thisMachineReachesThePageItShows();
};

// ------------------------------------------------------------------ pure rules

void TestPairingServer::chooseAddress_data()
{
    QTest::addColumn<QList<LanInterface>>("interfaces");
    QTest::addColumn<QString>("want");  // empty: none

    // A private address wins over one that is not, even when the other comes first in the list.
    QTest::newRow("private after a carrier-grade address")
        << QList<LanInterface>{iface({"100.64.0.5"}), iface({"192.168.0.7"})} << "192.168.0.7";
    // Without a private address the choice falls back to another IPv4 address, so a machine on
    // such a network can still show a page.
    QTest::newRow("only a non-private address") << QList<LanInterface>{iface({"100.64.0.5"})} << "100.64.0.5";
    QTest::newRow("only loopback") << QList<LanInterface>{iface({"127.0.0.1", "::1"}, true, true)} << "";
    QTest::newRow("nothing") << QList<LanInterface>{} << "";
    // The link-local IPv4 address and both IPv6 addresses come first here, and the private address
    // on the second interface is still the one chosen.
    QTest::newRow("link-local and IPv6 are skipped")
        << QList<LanInterface>{iface({"169.254.3.4", "fe80::1", "2001:db8::5"}), iface({"10.1.2.3"})} << "10.1.2.3";
    QTest::newRow("an interface that is down is skipped")
        << QList<LanInterface>{iface({"192.168.1.20"}, false), iface({"172.20.0.4"})} << "172.20.0.4";
    QTest::newRow("first private in the system's order")
        << QList<LanInterface>{iface({"203.0.113.9", "10.0.0.2"}), iface({"192.168.1.5"})} << "10.0.0.2";
    QTest::newRow("172.32 is not private") << QList<LanInterface>{iface({"172.32.0.1", "172.31.255.1"})}
                                           << "172.31.255.1";
}

void TestPairingServer::chooseAddress()
{
    QFETCH(QList<LanInterface>, interfaces);
    QFETCH(QString, want);
    const auto got = chooseLanAddress(interfaces);
    // No choice is turned into an empty string here, which matches the empty text in the want
    // column.
    QCOMPARE(got.value_or(QString()), want);
}

void TestPairingServer::privateRanges_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("isPrivate");
    // The four rows for 172 sit on both sides of both edges: 15 and 32 are out, 16 and 31 are in.
    // A test of the first number alone, or one with a /16 or /8 mask, would fail one of them.
    QTest::newRow("172.15") << "172.15.0.1" << false;
    QTest::newRow("172.16") << "172.16.0.1" << true;
    QTest::newRow("172.31") << "172.31.255.1" << true;
    QTest::newRow("172.32") << "172.32.0.1" << false;
    QTest::newRow("10") << "10.0.0.9" << true;
    QTest::newRow("192.168") << "192.168.0.7" << true;
    QTest::newRow("192.169") << "192.169.0.7" << false;
    // Carrier-grade space is not private, yet chooseAddress may still pick it when there is
    // nothing better. The two rules answer different questions.
    QTest::newRow("100.64") << "100.64.0.5" << false;
}

void TestPairingServer::privateRanges()
{
    QFETCH(QString, address);
    QFETCH(bool, isPrivate);
    QCOMPARE(isPrivateLanAddress(address), isPrivate);
}

void TestPairingServer::peers_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("home 192.168") << "192.168.1.44" << true;
    QTest::newRow("home 10") << "10.20.30.40" << true;
    QTest::newRow("home 172.16") << "172.16.5.5" << true;
    QTest::newRow("home 172.31") << "172.31.0.1" << true;
    // The peers let in go beyond the private ranges of isPrivateLanAddress: link-local addresses,
    // loopback and the local kinds of IPv6 are accepted too.
    QTest::newRow("link-local") << "169.254.10.1" << true;
    QTest::newRow("this machine") << "127.0.0.1" << true;
    QTest::newRow("mapped home address") << "::ffff:192.168.1.44" << true;
    QTest::newRow("IPv6 link-local") << "fe80::1234" << true;
    QTest::newRow("IPv6 unique local") << "fd12:3456::1" << true;
    QTest::newRow("public") << "8.8.8.8" << false;
    QTest::newRow("172.32 is public") << "172.32.0.1" << false;
    QTest::newRow("172.15 is public") << "172.15.255.255" << false;
    // Refused here because no shown address is passed. With one in the same network the answer
    // changes, as the rows of peersOfTheShownPlace show.
    QTest::newRow("carrier-grade") << "100.64.0.9" << false;
    QTest::newRow("mapped public") << "::ffff:8.8.8.8" << false;
    QTest::newRow("IPv6 global") << "2001:db8::1" << false;
}

void TestPairingServer::peers()
{
    QFETCH(QString, peer);
    QFETCH(bool, allowed);
    QCOMPARE(peerAllowed(QHostAddress(peer)), allowed);
}

// The address shown and the peers let in are decided together: whatever range the chosen address is in, the
// machine itself and the phones on that address's network reach the page, and nobody else outside the home
// ranges does.
void TestPairingServer::peersOfTheShownPlace_data()
{
    QTest::addColumn<QList<LanInterface>>("interfaces");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("allowed");
    const QList<LanInterface> carrier{iface({"127.0.0.1/8"}, true, true), iface({"100.64.0.5/10"})};
    QTest::newRow("carrier-grade: same network") << carrier << "100.64.0.5" << "100.100.7.1" << true;
    QTest::newRow("carrier-grade: the machine itself") << carrier << "100.64.0.5" << "100.64.0.5" << true;
    QTest::newRow("carrier-grade: mapped form") << carrier << "100.64.0.5" << "::ffff:100.64.3.3" << true;
    QTest::newRow("carrier-grade: next network") << carrier << "100.64.0.5" << "100.128.0.1" << false;
    QTest::newRow("carrier-grade: public peer") << carrier << "100.64.0.5" << "8.8.8.8" << false;
    // The shown network is added to the home ranges and does not replace them.
    QTest::newRow("carrier-grade: home ranges stay open") << carrier << "100.64.0.5" << "192.168.4.4" << true;
    const QList<LanInterface> documentation{iface({"192.0.2.2/24"})};
    QTest::newRow("documentation: same network") << documentation << "192.0.2.2" << "192.0.2.77" << true;
    QTest::newRow("documentation: next network") << documentation << "192.0.2.2" << "192.0.3.1" << false;
    // With a /28 the last number is split into blocks of 16. Address 9 lies in the block 0 to 15,
    // so 14 is inside and 16 is already the next network.
    const QList<LanInterface> publicOnly{iface({"203.0.113.9/28", "2001:db8::9"})};
    QTest::newRow("public: same network") << publicOnly << "203.0.113.9" << "203.0.113.14" << true;
    QTest::newRow("public: just outside") << publicOnly << "203.0.113.9" << "203.0.113.16" << false;
    // The machine's own addresses are let in by exact match, whichever protocol they use. The IPv6
    // address brings no network with it, so the address ::10 beside it stays out.
    QTest::newRow("public: the machine's IPv6 address") << publicOnly << "203.0.113.9" << "2001:db8::9" << true;
    QTest::newRow("public: another IPv6 address") << publicOnly << "203.0.113.9" << "2001:db8::10" << false;
    const QList<LanInterface> twoInterfaces{iface({"198.51.100.4/24"}), iface({"100.70.1.1/16"})};
    QTest::newRow("another address of the machine") << twoInterfaces << "198.51.100.4" << "100.70.1.1" << true;
    QTest::newRow("network of an address not shown") << twoInterfaces << "198.51.100.4" << "100.70.1.2" << false;
    // The private address is the one shown, so the carrier-grade network on the other interface
    // gains nothing, although it comes first in the list.
    QTest::newRow("private shown: a carrier-grade neighbour stays out")
        << QList<LanInterface>{iface({"100.64.0.5/10"}), iface({"192.168.1.5/24"})} << "192.168.1.5" << "100.64.0.6"
        << false;
    QTest::newRow("a network wider than /8 is not opened")
        << QList<LanInterface>{iface({"16.0.0.5/4"})} << "16.0.0.5" << "20.1.1.1" << false;
    // Without a prefix length no network can be worked out, so the machine itself is let in but
    // its neighbours are not.
    QTest::newRow("network size unknown: not opened")
        << QList<LanInterface>{iface({"100.64.0.5"})} << "100.64.0.5" << "100.64.0.6" << false;
    QTest::newRow("network size unknown: the machine itself")
        << QList<LanInterface>{iface({"100.64.0.5"})} << "100.64.0.5" << "100.64.0.5" << true;
    QTest::newRow("the shown address's network on an interface that is down is not opened")
        << QList<LanInterface>{iface({"100.64.0.5/10"}, false), iface({"100.64.0.5/32"})} << "100.64.0.5"
        << "100.64.0.6" << false;
}

void TestPairingServer::peersOfTheShownPlace()
{
    QFETCH(QList<LanInterface>, interfaces);
    QFETCH(QString, shown);
    QFETCH(QString, peer);
    QFETCH(bool, allowed);
    const auto place = choosePairingPlace(interfaces);
    // Has to come before the lines below, which read the optional's contents. A failed QVERIFY
    // returns from the test.
    QVERIFY(place);
    QCOMPARE(place->address, shown);
    // Both functions have to make the same choice. If they drifted apart, the page could be shown
    // on one address while the peers were decided for another.
    QCOMPARE(place->address, chooseLanAddress(interfaces).value_or(QString()));
    QCOMPARE(peerAllowed(QHostAddress(peer), place->peers), allowed);
}

void TestPairingServer::hostHeader_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("matches");
    QTest::newRow("exact") << QByteArray("192.168.1.20:40123") << true;
    // Blanks around the value are dropped before the comparison; they are not part of a header's
    // value in HTTP.
    QTest::newRow("blanks around") << QByteArray("  192.168.1.20:40123 ") << true;
    // A Host without a port means port 80, so it can't match a session on another port.
    QTest::newRow("no port") << QByteArray("192.168.1.20") << false;
    QTest::newRow("other port") << QByteArray("192.168.1.20:80") << false;
    // The port is right here and the name alone makes it fail: the comparison is with the shown
    // numeric address, and names are not looked up.
    QTest::newRow("a name") << QByteArray("evil.example:40123") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestPairingServer::hostHeader()
{
    QFETCH(QByteArray, host);
    QFETCH(bool, matches);
    QCOMPARE(hostHeaderMatches(host, QStringLiteral("192.168.1.20"), 40123), matches);
}

void TestPairingServer::formBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("user");

    // A plus has to become a blank before the escapes are decoded. In the other order a%2Bb would
    // turn into a+b and then into "a b", and a real plus could not be sent.
    QTest::newRow("plus and escapes") << QByteArray("name=My+Tv%21&user=a%2Bb") << true << "My Tv!" << "a+b";
    QTest::newRow("later pair wins") << QByteArray("name=one&name=two") << true << "two" << "";
    // A name without an equals sign counts as present with an empty value; it does not make the
    // body unreadable.
    QTest::newRow("name without equals") << QByteArray("user&name=x") << true << "x" << "";
    QTest::newRow("utf-8") << QByteArray("name=Caf%C3%A9") << true << QString::fromUtf8("Café") << "";
    // Bytes that are not valid UTF-8 are replaced and the body is still accepted. A broken percent
    // escape is treated differently and makes the whole body fail.
    QTest::newRow("bad utf-8 replaced") << QByteArray("name=a%FFb") << true << QString::fromUtf8("a\uFFFDb") << "";
    QTest::newRow("percent at the end") << QByteArray("name=abc%") << false << "" << "";
    QTest::newRow("one digit") << QByteArray("name=abc%4") << false << "" << "";
    // The pair after the broken one is fine, but nothing of the body is kept: the result is no
    // fields at all rather than a partial form.
    QTest::newRow("not hexadecimal") << QByteArray("name=%zz&user=u") << false << "" << "";
    QTest::newRow("broken in a name") << QByteArray("na%me=x") << false << "" << "";
}

void TestPairingServer::formBody()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, parses);
    QFETCH(QString, name);
    QFETCH(QString, user);
    const auto fields = parseFormBody(body);
    QCOMPARE(fields.has_value(), parses);
    // For a body that does not parse there is nothing more to compare, and reading the empty
    // optional would be undefined behaviour. The name and user columns of those rows are just
    // fillers.
    if (!fields)
        return;
    QCOMPARE(fields->value("name"), name);
    QCOMPARE(fields->value("user"), user);
}

void TestPairingServer::sourceFromAForm_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QString>("name");
    // Either an error line, or the source's type, url, user, pass and name.
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("want");

    // A pasted provider link with its login in the query and without a scheme, as it might be
    // typed on a phone.
    const QString link = QStringLiteral("10.0.0.9:8080/get.php?username=alice&password=s3cret&type=m3u_plus");
    const QString badAddress = QStringLiteral("That address does not look right. Start with http:// or https://");
    const QString xtreamNeeds =
        QStringLiteral("Xtream needs a username and password (or paste the full get.php link).");

    QTest::newRow("xtream link without scheme") << "xtream" << link << "" << "" << "Home" << ""
                                                << QStringList{"xtream", "http://10.0.0.9:8080", "alice", "s3cret", "Home"};
    // What was typed goes before what the link holds, decided for each field on its own: the user
    // is bob from the form, and the empty password is filled with s3cret from the link.
    QTest::newRow("typed user kept, link's password taken")
        << "xtream" << link << "bob" << "" << "Home" << ""
        << QStringList{"xtream", "http://10.0.0.9:8080", "bob", "s3cret", "Home"};
    // A playlist address keeps its path, and a login typed next to it is dropped.
    QTest::newRow("m3u keeps no login") << "m3u" << "10.0.0.9/tv.m3u" << "u" << "p" << "List" << ""
                                        << QStringList{"m3u", "http://10.0.0.9/tv.m3u", "", "", "List"};
    // The blanks around the password survive, because they may belong to it. The name is treated
    // differently: firstSourceOnly sends one with blanks around it and gets it back trimmed.
    QTest::newRow("https kept") << "xtream" << "https://tv.example:8443" << "u" << " p " << "X" << ""
                                << QStringList{"xtream", "https://tv.example:8443", "u", " p ", "X"};
    // Only m3u is recognised by name here; another value does not cause an error but is read as
    // xtream.
    QTest::newRow("type other than m3u is xtream") << "XTREAM?" << "tv.example" << "u" << "p" << "X" << ""
                                                   << QStringList{"xtream", "http://tv.example", "u", "p", "X"};
    QTest::newRow("empty name") << "m3u" << "http://a/b.m3u" << "" << "" << "" << ""
                                << QStringList{"m3u", "http://a/b.m3u", "", "", "My Provider"};
    QTest::newRow("ftp") << "m3u" << "ftp://files.example/tv.m3u" << "" << "" << "X" << badAddress << QStringList{};
    QTest::newRow("file") << "m3u" << "file:///etc/passwd" << "" << "" << "X" << badAddress << QStringList{};
    QTest::newRow("scheme without host") << "m3u" << "http://" << "" << "" << "X" << badAddress << QStringList{};
    QTest::newRow("empty address") << "xtream" << "" << "u" << "p" << "X" << badAddress << QStringList{};
    // This address is fine on its own, so the answer is about the missing login and not about the
    // address. A get.php link would have supplied the password.
    QTest::newRow("xtream without password") << "xtream" << "http://tv.example" << "u" << "" << "X" << xtreamNeeds
                                             << QStringList{};
}

void TestPairingServer::sourceFromAForm()
{
    QFETCH(QString, type);
    QFETCH(QString, url);
    QFETCH(QString, user);
    QFETCH(QString, pass);
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(QStringList, want);
    // The PIN is part of the form but is not compared with anything here, as there is no session.
    // That check belongs to the server.
    const PairingForm f = readPairingForm(
        {{"type", type}, {"url", url}, {"user", user}, {"pass", pass}, {"name", name}, {"pin", "1234"}});
    const auto result = sourceFromForm(f);
    // The result holds either a text, which is the error to show, or a finished Source. Rows with
    // an error leave the want column empty, so the test has to stop here.
    if (!error.isEmpty()) {
        QVERIFY(std::holds_alternative<QString>(result));
        QCOMPARE(std::get<QString>(result), error);
        return;
    }
    // If an error comes back where a source was expected, its text is printed with the failure.
    // get_if gives null for the other kind, so nothing is read that is not there.
    QVERIFY2(std::holds_alternative<Source>(result), qPrintable(std::get_if<QString>(&result) ? *std::get_if<QString>(&result) : ""));
    const Source& s = std::get<Source>(result);
    QCOMPARE(QStringList({sourceTypeName(s.type), s.url, s.user, s.pass, s.name}), want);
}

void TestPairingServer::namesFromAPhone_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("want");

    QTest::newRow("free name") << "Home" << QStringList{"Other"} << "Home";
    QTest::newRow("clash gets (2)") << "Home" << QStringList{"Home"} << "Home (2)";
    // The numbers start at 2 and go up until one is free: "Home" and "Home (2)" are taken, so this
    // becomes "Home (3)".
    QTest::newRow("next free number") << "Home" << QStringList{"Home", "Home (2)"} << "Home (3)";
    // The characters are removed and not replaced by blanks, which is why the line break between
    // the two words leaves "HomeTV". U+202E reverses the direction of the text after it and would
    // garble the list on the TV.
    QTest::newRow("control characters removed") << "Ho\u0007me\r\nTV\u202E" << QStringList{} << "HomeTV";
    QTest::newRow("line separator removed") << "A\u2028B" << QStringList{} << "AB";
    // U+200D is a format character, just like the U+202E removed above, so dropping that whole
    // Unicode category would break this emoji into a woman and a laptop. The joiner has to be an
    // exception.
    QTest::newRow("emoji joiner kept") << QString::fromUtf8("👩\u200D💻 TV") << QStringList{}
                                       << QString::fromUtf8("👩\u200D💻 TV");
    // A name with nothing left after cleaning becomes the default one, so a saved source is not
    // left nameless.
    QTest::newRow("only controls") << "\u0001\u0002" << QStringList{} << "My Provider";
    QTest::newRow("capped") << QString(100, u'x') << QStringList{} << QString(kPairedNameMaxLength, u'x');
    // The cap counts UTF-16 units, and this emoji needs two. After 1 less than the maximum there
    // is room for one, so the emoji is dropped whole; half of it would be an invalid character.
    QTest::newRow("cap never splits a character")
        << QString(kPairedNameMaxLength - 1, u'x') + QString::fromUtf8("😀") << QStringList{}
        << QString(kPairedNameMaxLength - 1, u'x');
}

void TestPairingServer::namesFromAPhone()
{
    QFETCH(QString, sent);
    QFETCH(QStringList, saved);
    QFETCH(QString, want);
    // Cleaning comes first, so that a clash is judged on the name as it would be saved and not on
    // the one that was sent.
    QCOMPARE(uniqueSourceName(cleanPairedName(sent), saved), want);
}

void TestPairingServer::pagesEscapeAndEchoNothing()
{
    // Holds each of the characters that matter inside HTML text and attributes. The single quote
    // comes through unchanged, so the page's attributes have to use double quotes.
    const QString page = QString::fromUtf8(pairingFormPage(QStringLiteral("Bad <b>\"x\"</b> & 'y'")));
    QVERIFY(page.contains(QStringLiteral("<p class=\"bad\">Bad &lt;b&gt;&quot;x&quot;&lt;/b&gt; &amp; 'y'</p>")));
    QVERIFY(page.contains(QStringLiteral("<title>Velmora: Add your provider</title>")));
    QVERIFY(page.contains(QStringLiteral("action=\"/add\"")));
    QVERIFY(page.contains(QStringLiteral("value=\"My Provider\"")));
    // The only prefilled value is the name.
    QCOMPARE(page.count(QStringLiteral("value=\"")), 3);  // the name and the two options
}

// ------------------------------------------------------------------ over sockets

void TestPairingServer::answers_data()
{
    // The placeholder is needed because these rows are built before a session exists, and the port
    // is part of the Host value.
    QTest::addColumn<QByteArray>("request");  // "{host}" stands for the session's address and port
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");  // a text the page holds; empty: no body at all

    QTest::newRow("GET /") << QByteArray("GET / HTTP/1.1\r\nHost: {host}\r\n\r\n") << 200 << "Add your provider";
    QTest::newRow("GET / with a query") << QByteArray("GET /?a=b HTTP/1.1\r\nHost: {host}\r\n\r\n") << 200
                                        << "Send to TV";
    // HEAD is not served, not even for the page itself. The answer has a status and headers but no
    // body, as HTTP demands for this method.
    QTest::newRow("HEAD /") << QByteArray("HEAD / HTTP/1.1\r\nHost: {host}\r\n\r\n") << 404 << "";
    QTest::newRow("GET /index.html") << QByteArray("GET /index.html HTTP/1.1\r\nHost: {host}\r\n\r\n") << 404
                                     << "Nothing here.";
    // The method and the path have to match together: /add takes only a post, and the form itself
    // only a GET.
    QTest::newRow("GET /add") << QByteArray("GET /add HTTP/1.1\r\nHost: {host}\r\n\r\n") << 404 << "Nothing here.";
    QTest::newRow("POST /") << QByteArray("POST / HTTP/1.1\r\nHost: {host}\r\nContent-Length: 0\r\n\r\n") << 404
                            << "Nothing here.";
    // The query is ignored when the path is compared, so this reaches the PIN check. 0000 can't be
    // right by chance, as PINs start at 1000. It uses up one of five tries, which leaves 4.
    QTest::newRow("POST /add with a query, wrong PIN")
        << QByteArray("POST /add?x=1 HTTP/1.1\r\nHost: {host}\r\nContent-Length: 8\r\n\r\npin=0000") << 403
        << "Wrong PIN. 4 tries left.";
    // The request is readable, but it was meant for another address, so the visitor gets a hint
    // about what to open instead of the general error.
    QTest::newRow("another host") << QByteArray("GET / HTTP/1.1\r\nHost: pairing.example:80\r\n\r\n") << 400
                                  << "Open the address shown on your TV.";
    QTest::newRow("no host") << QByteArray("GET / HTTP/1.1\r\n\r\n") << 400 << "could not be read";
    // HTTP/1.1 asks for exactly one Host. Two are refused even though both hold the right value.
    QTest::newRow("two hosts") << QByteArray("GET / HTTP/1.1\r\nHost: {host}\r\nHost: {host}\r\n\r\n") << 400
                               << "could not be read";
    QTest::newRow("not HTTP") << QByteArray("HELLO\r\n\r\n") << 400 << "could not be read";
    // Without a length the server can't tell where the body ends, so the post is refused with 411.
    // The chunked body in the next row meets the same answer.
    QTest::newRow("post without a length") << QByteArray("POST /add HTTP/1.1\r\nHost: {host}\r\n\r\n") << 411
                                           << "could not be read";
    QTest::newRow("chunked body") << QByteArray("POST /add HTTP/1.1\r\nHost: {host}\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
                                  << 411 << "could not be read";
    QTest::newRow("head too large") << "GET / HTTP/1.1\r\nHost: {host}\r\nX-Pad: " + QByteArray(9000, 'a') + "\r\n\r\n"
                                    << 431 << "That request is too large.";
}

void TestPairingServer::answers()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QString, says);
    auto session = openSession();
    // Replaces each occurrence, which the row with two hosts depends on.
    request.replace("{host}", hostOf(*session));
    const Reply r = exchange(session->port(), request);
    QCOMPARE(r.status, status);
    QVERIFY(r.closed);
    // Only the 403 row may cost a try. Malformed requests, wrong paths and wrong hosts have to
    // leave the count at zero, or stray traffic could lock the page.
    QCOMPARE(session->wrongPins(), status == 403 ? 1 : 0);
    // The three headers are checked for each row, so they have to be on the error answers as well
    // as on the form.
    QVERIFY(r.head.contains("\r\nCache-Control: no-store"));
    QVERIFY(r.head.contains("\r\nX-Content-Type-Options: nosniff"));
    QVERIFY(r.head.contains("\r\nContent-Type: text/html; charset=utf-8"));
    if (says.isEmpty())
        QVERIFY(r.body.isEmpty());
    else
        QVERIFY2(QString::fromUtf8(r.body).contains(says), r.body.constData());
}

void TestPairingServer::wrongPinsLockThePage()
{
    auto session = openSession();
    QSignalSpy received(session.get(), &PairingSession::sourceReceived);
    QSignalSpy locked(session.get(), &PairingSession::locked);
    // The PIN differs per session, so the wrong one is chosen to differ from it: 1000, or 1001 if
    // 1000 happens to be right.
    const QString wrong = session->pin() == "1000" ? "1001" : "1000";
    const QByteArray bad = form({{"pin", wrong}, {"type", "m3u"}, {"url", "http://a/b.m3u"}});
    const QStringList lines{"Wrong PIN. 4 tries left.", "Wrong PIN. 3 tries left.", "Wrong PIN. 2 tries left.",
                            "Wrong PIN. 1 try left.", "Too many wrong PINs."};
    // The fifth wrong try is still answered with 403; the refusal with 429 starts with the request
    // after it. The locked signal is compared without waiting, so it has to be out by the time the
    // fifth answer has arrived.
    for (const QString& line : lines) {
        const Reply r = exchange(session->port(), postRequest(*session, bad));
        QCOMPARE(r.status, 403);
        QVERIFY2(QString::fromUtf8(r.body).contains("<p class=\"bad\">" + line + "</p>"), qPrintable(line));
        QCOMPARE(locked.size(), line.startsWith(u"Too many") ? 1 : 0);
    }
    QCOMPARE(session->wrongPins(), 5);
    // Locked: even the right PIN is refused, and the form is still served.
    const Reply right = exchange(session->port(),
                                 postRequest(*session, form({{"pin", session->pin()}, {"type", "m3u"},
                                                             {"url", "http://a/b.m3u"}})));
    QCOMPARE(right.status, 429);
    QVERIFY(right.body.contains("Too many wrong PINs. Close the pairing screen on the TV and start again."));
    // A locked page still serves the form, unlike one that has accepted a source, which answers
    // 410.
    QCOMPARE(exchange(session->port(), "GET / HTTP/1.1\r\nHost: " + hostOf(*session) + "\r\n\r\n").status, 200);
    QTest::qWait(20);  // no source arrives late (nothing tells that none will)
    QCOMPARE(received.size(), 0);
    // Requests after the lock are not counted, so the number stays at five.
    QCOMPARE(session->wrongPins(), 5);
}

void TestPairingServer::pinWithBlanksMatches()
{
    auto session = openSession();
    QSignalSpy received(session.get(), &PairingSession::sourceReceived);
    // A leading zero never matches: PINs run from 1000.
    Reply r = exchange(session->port(), postRequest(*session, form({{"pin", "0" + session->pin()}, {"type", "m3u"},
                                                                     {"url", "http://a/b.m3u"}})));
    // The PIN is compared as text. As numbers the two would be equal, since a leading zero changes
    // nothing.
    QCOMPARE(r.status, 403);
    // Blanks and tabs around the PIN are dropped, as a phone's keyboard may add one. The wrong try
    // before this one does not stand in the way.
    r = exchange(session->port(), postRequest(*session, form({{"pin", "  " + session->pin() + "\t"}, {"type", "m3u"},
                                                               {"url", "http://a/b.m3u"}})));
    QCOMPARE(r.status, 200);
    QVERIFY(r.body.contains("<p class=\"ok\">Sent to your TV. You can close this page.</p>"));
    // The answer may reach the client before the signal is seen here, so this waits for the signal
    // instead of checking at once.
    QTRY_COMPARE(received.size(), 1);
    QVERIFY(session->pin().toInt() >= 1000 && session->pin().toInt() <= 9999);
}

void TestPairingServer::brokenEscapeCostsNoTry()
{
    auto session = openSession();
    // The PIN is right and readable, yet the request fails, because the body has to parse as a
    // whole before a field is used.
    const Reply r = exchange(session->port(), postRequest(*session, "pin=" + session->pin().toUtf8() + "&url=%zz"));
    QCOMPARE(r.status, 400);
    QVERIFY(r.body.contains("That form could not be read."));
    QCOMPARE(session->wrongPins(), 0);
    // Here the PIN is wrong as well. The body is parsed before the PIN is looked at, so a garbled
    // form is answered with 400 and does not use up a try.
    const Reply wrongPinToo = exchange(session->port(), postRequest(*session, "pin=1&name=%"));
    QCOMPARE(wrongPinToo.status, 400);
    QCOMPARE(session->wrongPins(), 0);
}

void TestPairingServer::bodyCap_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("status");
    // The cap itself is allowed: 16384 bytes, or 16 times 1024, pass, and one byte more does not.
    QTest::newRow("16384") << 16384 << 200;
    QTest::newRow("16385") << 16385 << 413;
    // Answered as soon as its length is known; the server never holds it.
    QTest::newRow("a megabyte") << 1048576 << 413;
}

void TestPairingServer::bodyCap()
{
    QFETCH(int, size);
    QFETCH(int, status);
    auto session = openSession();
    // The form is valid without the padding, so the size alone decides the result. The extra field
    // has a name the form does not know and is ignored.
    QByteArray body = form({{"pin", session->pin()}, {"type", "m3u"}, {"url", "http://a/b.m3u"}}) + "&pad=";
    // Fills up to the exact size. The letter needs no escaping, so one character is one byte on
    // the wire.
    body += QByteArray(size - body.size(), 'a');
    QCOMPARE(body.size(), size);
    const Reply r = exchange(session->port(), postRequest(*session, body));
    QCOMPARE(r.status, status);
    if (status == 413)
        QVERIFY(r.body.contains("<p class=\"bad\">That request is too large.</p>"));
}

void TestPairingServer::firstSourceOnly()
{
    auto session = openSession();
    QSignalSpy received(session.get(), &PairingSession::sourceReceived);
    // Leaves user and pass out, so the login can come only from the link. This takes the whole
    // path through a real request: encoding, parsing, PIN check and splitting of the link.
    const QByteArray first = form({{"pin", session->pin()}, {"type", "xtream"}, {"name", " Living room "},
                                   {"url", "10.0.0.9:8080/get.php?username=alice&password=s3cret"}});
    Reply r = exchange(session->port(), postRequest(*session, first));
    QCOMPARE(r.status, 200);
    QTRY_COMPARE(received.size(), 1);
    // The first emission and its first argument, unpacked from the QVariant the spy stored.
    const Source s = received.first().first().value<Source>();
    QCOMPARE(s.name, QString("Living room"));
    QCOMPARE(s.type, SourceType::xtream);
    QCOMPARE(s.url, QString("http://10.0.0.9:8080"));
    QCOMPARE(s.user, QString("alice"));
    QCOMPARE(s.pass, QString("s3cret"));

    // A second phone, with the right PIN, is told that the page is done; so is anyone who opens it.
    r = exchange(session->port(), postRequest(*session, form({{"pin", session->pin()}, {"type", "m3u"},
                                                              {"url", "http://b/c.m3u"}})));
    // After one accepted source the session is finished. The right PIN no longer helps, and the
    // answer must not claim success, or the second person would think that their provider was
    // added.
    QCOMPARE(r.status, 410);
    QVERIFY(!r.body.contains("Sent to your TV"));
    QCOMPARE(exchange(session->port(), "GET / HTTP/1.1\r\nHost: " + hostOf(*session) + "\r\n\r\n").status, 410);
    QTest::qWait(20);  // no second source arrives late (nothing tells that none will)
    QCOMPARE(received.size(), 1);
}

void TestPairingServer::slowAndIdleClientsDoNotBlockAPhone()
{
    auto session = openSession();
    QSignalSpy received(session.get(), &PairingSession::sourceReceived);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // Fills the server with connections that send nothing. They stay in the vector, because
    // destroying a socket would close it and free its place.
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, session->port());
    }
    QVERIFY(QTest::qWaitFor([&] {
        // Asks just that a socket is no longer connecting, not that it is connected: the server
        // may already have closed some of them to make room.
        return std::all_of(idle.begin(), idle.end(),
                           [](const auto& s) { return s->state() != QAbstractSocket::ConnectingState; });
    }, 10000));

    // A client that sends one byte a second and never finishes.
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, session->port());
    QVERIFY(slow.waitForConnected(5000));
    // With 2000 bytes of body at one byte a second this request takes over half an hour, so it
    // stays unfinished for the whole test.
    const QByteArray slowRequest = postRequest(*session, QByteArray(2000, 'a'));
    // Shared with the timer's lambda by reference. It is declared before the timer, so the timer
    // is destroyed first and can't write through a dead reference.
    int sent = 0;
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, &slow, [&] { slow.write(slowRequest.mid(sent++, 1)); });
    drip.start(1000);
    // The first byte goes out at once and the timer sends the next one a second later. Waiting for
    // the second shows that the dripping works before the phone's request is sent.
    slow.write(slowRequest.mid(sent++, 1));
    QTRY_VERIFY(sent >= 2);

    const Reply r = exchange(session->port(), postRequest(*session, form({{"pin", session->pin()}, {"type", "m3u"},
                                                                          {"url", "http://a/b.m3u"}})));
    // The phone gets its answer although a hundred idle connections and a slow one are open.
    QCOMPARE(r.status, 200);
    QTRY_COMPARE(received.size(), 1);
    // The slow client was not the one that made way: it is still being read.
    QCOMPARE(slow.state(), QAbstractSocket::ConnectedState);
    QVERIFY(sent >= 2);
}

void TestPairingServer::stalledConnectionsAreDropped()
{
    // A connection that sends nothing is dropped after the idle time.
    PairingLimits quick;
    // Just the idle time is shortened; the other limits keep their defaults. The wait of 5 seconds
    // below leaves room for a slow machine.
    quick.idleTime = 300ms;
    auto session = openSession(10min, quick);
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, session->port());
    QVERIFY(silent.waitForConnected(5000));
    QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QAbstractSocket::UnconnectedState, 5000);
    // The connection is closed without an answer, since there was no request to answer.
    QVERIFY(silent.readAll().isEmpty());

    // One that keeps sending a byte now and then, never finishing its request, is dropped at the request's
    // time limit, long before it would count as idle.
    PairingLimits steady;
    // An idle time of 60 seconds is far beyond the 10 seconds waited below, so a drop within that
    // time has to come from the request limit.
    steady.idleTime = 60s;
    steady.requestTime = 800ms;
    auto other = openSession(10min, steady);
    QTcpSocket trickle;
    trickle.connectToHost(QHostAddress::LocalHost, other->port());
    QVERIFY(trickle.waitForConnected(5000));
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, &trickle, [&] { trickle.write("a"); });
    // A byte each 100 ms keeps the connection from being idle. About eight arrive before the 800
    // ms are over, and with no line break among them the head does not end.
    drip.start(100);
    QTRY_COMPARE_WITH_TIMEOUT(trickle.state(), QAbstractSocket::UnconnectedState, 10000);
    QVERIFY(trickle.readAll().isEmpty());
}

void TestPairingServer::closingDropsAPostInFlight()
{
    auto session = openSession();
    QSignalSpy received(session.get(), &PairingSession::sourceReceived);
    const QByteArray request = postRequest(*session, form({{"pin", session->pin()}, {"type", "m3u"},
                                                           {"url", "http://a/b.m3u"}}));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, session->port());
    QVERIFY(socket.waitForConnected(5000));
    // The server's end of the connection, taken before anything is sent: its reads are seen after the server's.
    QTcpSocket* serverEnd = nullptr;
    // The socket appears as a child of the session once the server has accepted the connection,
    // which may be later than the client's side reports it, hence the wait.
    QTRY_VERIFY((serverEnd = session->findChild<QTcpSocket*>()) != nullptr);
    QSignalSpy serverRead(serverEnd, &QIODevice::readyRead);
    // Holds back the last three bytes. The head is complete and announces a length, so the server
    // has read a post that lacks just the end of its body.
    socket.write(request.left(request.size() - 3));
    QVERIFY(socket.waitForBytesWritten(5000));
    QTRY_VERIFY(!serverRead.isEmpty());  // the server has read the first part
    // Nothing is left in the socket, so the server holds the first part in its own buffer. That is
    // the state in which closing has to discard it.
    QCOMPARE(serverEnd->bytesAvailable(), 0);
    session->close();
    session->close();  // again: nothing
    // Completes the request. If the connection had survived the close, the form would now be whole
    // and, with its right PIN, accepted.
    socket.write(request.right(3));
    QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(socket.readAll().isEmpty());
    QCOMPARE(received.size(), 0);
    // A new connection gets no answer either. The timeout is cut to one second, because the wait
    // is for something that must not come.
    QVERIFY(!exchange(session->port(), "GET / HTTP/1.1\r\nHost: " + hostOf(*session) + "\r\n\r\n", 1000).answered);
}

void TestPairingServer::lifetimeEnds()
{
    auto session = openSession(300ms);
    QSignalSpy expired(session.get(), &PairingSession::expired);
    // Taken while the session is still open, so that the connection attempt below aims at the port
    // it really used.
    const quint16 port = session->port();
    QVERIFY(expired.wait(5000));
    // By the time the signal is out, the session has to be closed already, so a listener for it
    // finds no open page.
    QVERIFY(session->isClosed());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!socket.waitForConnected(1000));
}

void TestPairingServer::listensOnlyOnTheGivenAddress()
{
    auto session = openSession();
    QVERIFY(session->url().startsWith("http://127.0.0.1:"));
    // The address is shown without a path or a slash at the end, which keeps it short to type on a
    // phone.
    QCOMPARE(session->url(), "http://127.0.0.1:" + QString::number(session->port()));
    QCOMPARE(session->pin().size(), 4);
    // Not on 127.0.0.2, another address of this machine's loopback.
    QTcpSocket other;
    other.connectToHost(QHostAddress("127.0.0.2"), session->port());
    QVERIFY(!other.waitForConnected(1000));
    // A host that is no address of this machine's form fails to start.
    QVERIFY_THROWS_EXCEPTION(Error, PairingSession::listen(QStringLiteral("pairing.example"), 1min));
}

void TestPairingServer::startsOnThisMachinesHomeAddress()
{
    // The program's own start: whatever this machine has, the page is offered on the address the choice makes
    // (nothing is sent to it).
    const auto want = chooseLanAddress(systemInterfaces());
    auto session = test::await(startPairing(1min));
    // A machine without a usable address gets a null session and no exception. The test holds on
    // both kinds of machine, as it compares whether there is a session with whether there is an
    // address.
    QCOMPARE(session != nullptr, want.has_value());
    if (session) {
        QCOMPARE(session->address(), *want);
        QVERIFY(session->url().startsWith("http://" + *want + ":"));
    }
}

void TestPairingServer::thisMachineReachesThePageItShows()
{
    // This machine's own interfaces, as the program lists them: it connects to the address it shows and gets
    // the page, whichever range that address is in. Only loopback: no page, nothing opened.
    QVERIFY(!PairingSession::listenAmong({iface({"127.0.0.1/8", "::1/128"}, true, true)}, 1min));
    // The same list goes into the start below, so the address and the peers let in are worked out
    // from one snapshot of the machine's interfaces.
    const QList<LanInterface> interfaces = systemInterfaces();
    auto session = PairingSession::listenAmong(interfaces, 1min);
    // A machine with loopback alone has nothing to connect to, so the rest is skipped and not
    // counted as a failure.
    if (!session)
        QSKIP("this machine has no address besides loopback");
    const QByteArray host = session->address().toUtf8() + ':' + QByteArray::number(session->port());
    // Connects to the shown address itself and not to loopback, where the session does not listen.
    // The peer is then normally one of the machine's own addresses, which is let in even outside
    // the home ranges.
    const Reply r = test::rawExchange(session->port(), "GET / HTTP/1.1\r\nHost: " + host + "\r\n\r\n", 30000,
                                      QHostAddress(session->address()));
    QCOMPARE(r.status, 200);
    QVERIFY(r.body.contains("PIN shown on your TV"));
}

// A core application without a display is enough here, but it is needed: the sockets, timers and
// signal waits depend on its event loop.
QTEST_GUILESS_MAIN(TestPairingServer)
#include "tst_pairing_server.moc"
