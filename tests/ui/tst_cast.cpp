/*
 * Tests casting from both ends: five tests drive a controller over real TLS against an in-process
 * receiver, and two drive the QML cast sheet with discovery and launch held back by the test. In
 * the first group a play sends frames that the receiver parses, records and answers, and the test
 * then compares the recorded list and the controller's state. In the second, signals release
 * waiting coroutines, so each intermediate state of the sheet can be checked before the next step.
 * The sheet tests work on the shared controller instance, so they replace its discovery and link
 * factory and must put harmless ones back before their locals die.
 */
#include "platform/errors.h"
#include "services/cast/cast_channel.pb.h"
#include "services/cast/cast_link.h"
#include "support/qml_view.h"
#include "support/test_support.h"
#include "ui/cast/cast_controller.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <qcorosignal.h>

using namespace velmora;
using velmora::test::findItem;

namespace {

// One frame as the fake receiver got it.
struct Frame {
    QString source;
    QString destination;
    QString ns;
    // The payload parsed as JSON. A payload that isn't a JSON object leaves this empty, and type()
    // then returns an empty string.
    QJsonObject body;

    QString type() const { return body.value("type").toString(); }
};

// Builds one wire frame: a 4-byte big-endian length, then the serialized protobuf message. The
// length doesn't count its own four bytes, so a 300-byte message is sent as 00 00 01 2C plus 300
// bytes, 304 in all.
QByteArray frameBytes(const QString& source, const QString& destination, const QString& ns, const QByteArray& payload)
{
    castproto::CastMessage m;
    m.set_protocol_version(castproto::CastMessage::CASTV2_1_0);
    m.set_source_id(source.toStdString());
    m.set_destination_id(destination.toStdString());
    m.set_namespace_(ns.toStdString());
    m.set_payload_type(castproto::CastMessage::STRING);
    m.set_payload_utf8(payload.toStdString());
    const std::string body = m.SerializeAsString();
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), out.data());
    return out + QByteArray(body.data(), qsizetype(body.size()));
}

QByteArray compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// A cast receiver on 127.0.0.1 over TLS with a certificate made for the run. It records every frame and
// answers the launch with a running default media receiver, unless told to stay silent.
class FakeReceiver : public QObject {
    Q_OBJECT
public:
    // Set before the play starts: onRead looks at it when the launch arrives. The connection is
    // still accepted and frames are still recorded, only the answer is held back.
    bool silent = false;
    // In order of arrival over the life of the receiver. Tests address frames by index, so one
    // extra frame shifts each later check.
    QList<Frame> frames;

    bool start(const QString& certFile, const QString& keyFile)
    {
        QFile cert(certFile), key(keyFile);
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        // The key is read as RSA, which matches the key that initTestCase generates. VerifyNone
        // means the server asks the connecting side for no certificate.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(cert.readAll()));
        config.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(config);
        // The signal comes once the TLS handshake is done, so the sockets taken here are ready for
        // reading. m_peer holds only the latest connection, and replies go to that one.
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (m_server.hasPendingConnections()) {
                m_peer = qobject_cast<QSslSocket*>(m_server.nextPendingConnection());
                connect(m_peer, &QSslSocket::readyRead, this, &FakeReceiver::onRead);
                connect(m_peer, &QSslSocket::disconnected, this, [this] { ++disconnects; });
            }
        });
        // No port is given, so the system picks a free one. port() and device() are therefore
        // useful only after a successful start.
        return m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }
    CastDevice device() const { return {"Chromecast-1", "Fake TV", "127.0.0.1", port()}; }

    void sendRaw(const QByteArray& bytes)
    {
        if (m_peer)
            m_peer->write(bytes);
    }
    // The default source is the transportId that onRead hands out in its launch answer, so a plain
    // send looks like it comes from the running media application. Messages from the device itself
    // pass "receiver-0" instead.
    void send(const QString& ns, const QJsonObject& body, const QString& source = "web-1")
    {
        sendRaw(frameBytes(source, "sender-0", ns, compact(body)));
    }
    void mediaStatus(const QJsonObject& status)
    {
        send("urn:x-cast:com.google.cast.media", {{"type", "MEDIA_STATUS"}, {"status", QJsonArray{status}}});
    }
    void hangUp()
    {
        if (m_peer)
            m_peer->disconnectFromHost();
    }
    QList<Frame> framesOn(const QString& ns) const
    {
        QList<Frame> out;
        for (const Frame& f : frames)
            if (f.ns == ns)
                out << f;
        return out;
    }
    // Counts closed connections, so a test can tell that the other side has really gone and not
    // just that the controller says so.
    int disconnects = 0;

private:
    void onRead()
    {
        // TCP keeps no frame borders: one read may bring half a frame or several. Bytes are
        // collected here and the loop takes out each complete frame. With 314 bytes buffered and a
        // first length of 300, one frame of 304 bytes is removed and 10 bytes stay for the next
        // pass.
        m_buffer += m_peer->readAll();
        while (m_buffer.size() >= 4) {
            const quint32 n = qFromBigEndian<quint32>(m_buffer.constData());
            // The frame isn't complete yet. The buffer keeps its length prefix too, so the next
            // readyRead starts again from the same place.
            if (m_buffer.size() < qsizetype(4 + n))
                return;
            castproto::CastMessage m;
            m.ParseFromArray(m_buffer.constData() + 4, int(n));
            m_buffer.remove(0, 4 + n);
            Frame f{QString::fromStdString(m.source_id()), QString::fromStdString(m.destination_id()),
                    QString::fromStdString(m.namespace_()),
                    QJsonDocument::fromJson(QByteArray::fromStdString(m.payload_utf8())).object()};
            // Recorded before any answer goes out, so a silent receiver still shows the launch it
            // ignored.
            frames << f;
            // The answer repeats the launch's requestId so that it can be matched to the request.
            // Its transportId "web-1" is where the sender must address the second CONNECT and the
            // LOAD, and "s-1" is the session that the final receiver STOP must name.
            if (f.type() == "LAUNCH" && !silent)
                send("urn:x-cast:com.google.cast.receiver",
                     {{"type", "RECEIVER_STATUS"},
                      {"requestId", f.body.value("requestId")},
                      {"status", QJsonObject{{"applications", QJsonArray{QJsonObject{
                                                                   {"appId", "CC1AD845"},
                                                                   {"sessionId", "s-1"},
                                                                   {"transportId", "web-1"}}}}}}},
                     "receiver-0");
        }
    }

    QSslServer m_server;
    // Becomes null by itself when the socket is destroyed, which is why sendRaw and hangUp test it
    // before use.
    QPointer<QSslSocket> m_peer;
    QByteArray m_buffer;
};

// A discovery the test answers when it likes.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // Resumes the coroutines waiting at that moment. An emission with nobody waiting is lost, so a
    // test must make sure the search or launch has begun before it emits.
    void opened();
};

// A link whose launch waits for the test and then succeeds or fails.
class GatedLink : public CastLink {
public:
    // Both pointers are borrowed from the test's locals and must outlive the link.
    GatedLink(Gate* gate, bool* succeed) : m_gate(gate), m_succeed(succeed) {}
    QCoro::Task<> launch() override
    {
        co_await qCoro(m_gate, &Gate::opened);
        // Read only after the gate opens, so the test can choose the outcome while the launch is
        // already waiting and use the same flag for several launches.
        if (!*m_succeed)
            throw Error("refused");
    }
    // Traffic is dropped: the sheet tests look at states, not frames, and a LOAD sent through here
    // needs no receiver.
    void send(const QString&, const QByteArray&) override {}
    void stopApplication() override {}
    void close() override {}

private:
    Gate* m_gate;
    bool* m_succeed;
};

}  // namespace

// Casting against a fake receiver on 127.0.0.1 that speaks the real framing over TLS, and the cast sheet's
// states over a scripted discovery.
class TestCast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase once before the tests, and init and cleanup around each one. A
    // failed check in initTestCase keeps the tests from running.
    void initTestCase();
    void init();
    void cleanup();

    void playPauseResumeAndStop();
    void pingIsAnsweredAndErrorsShow();
    void receiverHangingUpEndsCasting();
    void brokenFramingEndsTheLink();
    void silentDeviceTimesOutAfter12Seconds();

    void sheetSearchStates();
    void sheetConnectingAndCasting();

private:
    std::unique_ptr<CastController> controller();
    // The cast sheet in a window of its own, not yet open.
    std::unique_ptr<QQuickView> showSheet(const QString& name)
    {
        return test::showQmlSource(
            QDir(m_dir.path()),
            "import QtQuick\nimport Velmora\nItem { width: 900; height: 700\n CastSheet { objectName: \"sheet\" } }", name,
            QSize(900, 700));
    }
    // What the player hands the sheet.
    const QVariantMap kRequest{{"url", "http://p.example/1.m3u8"}, {"title", "News"}, {"poster", ""}, {"live", true}};

    // Holds the certificate, the key and the QML sources written for the sheet, and removes them
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_cert, m_key;
    std::unique_ptr<FakeReceiver> m_receiver;
};

void TestCast::initTestCase()
{
    QVERIFY(QSslSocket::supportsSsl());
    QVERIFY(m_dir.isValid());
    m_cert = m_dir.filePath("cert.pem");
    m_key = m_dir.filePath("key.pem");
    // A certificate of this run only: no private key lies in the tree.
    QProcess openssl;
    // "-nodes" leaves the key without a passphrase, so the receiver can load it with no prompt.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", m_key, "-out", m_cert,
                              "-days", "1", "-subj", "/CN=fake-cast"});
    // False as well when the openssl program can't be started, so the tests need it on the path.
    QVERIFY(openssl.waitForFinished(60000));
    QVERIFY2(openssl.exitCode() == 0, openssl.readAllStandardError().constData());
}

void TestCast::init()
{
    // A fresh receiver for each test starts with no frames and no disconnects, which the absolute
    // indexes and counts in the tests rely on.
    m_receiver = std::make_unique<FakeReceiver>();
    QVERIFY(m_receiver->start(m_cert, m_key));
}

void TestCast::cleanup()
{
    // The shared instance outlives each test, so a cast left running by a sheet test is ended
    // here. Controllers made by controller() are locals of their test and are already gone.
    CastController::instance()->stop();
    m_receiver.reset();
}

std::unique_ptr<CastController> TestCast::controller()
{
    // The tests hand the device straight to play, so discovery finds nothing. The link is the real
    // one, which puts the actual framing and TLS under test.
    return std::make_unique<CastController>(
        []() -> QCoro::Task<QList<CastDevice>> { co_return QList<CastDevice>{}; },
        [](const CastDevice& d) { return std::make_unique<RealCastLink>(d); });
}

void TestCast::playPauseResumeAndStop()
{
    auto cast = controller();
    QVERIFY(test::await(cast->play(m_receiver->device(), true, std::nullopt, "News", "http://p.example/live/u/pw/1.m3u8")));
    QVERIFY(cast->casting());
    QCOMPARE(cast->deviceName(), "Fake TV");
    QCOMPARE(cast->title(), "News");
    // play can finish before the receiver has read the LOAD. Both ends share this thread, so the
    // check has to keep the event loop running until the fourth frame is in.
    QTRY_COMPARE(m_receiver->frames.size(), 4);
    const QList<Frame>& f = m_receiver->frames;
    // Connect, launch the default receiver, connect to its transport, load.
    QCOMPARE(f[0].ns, "urn:x-cast:com.google.cast.tp.connection");
    QCOMPARE(f[0].type(), "CONNECT");
    QCOMPARE(f[0].destination, "receiver-0");
    QCOMPARE(f[1].ns, "urn:x-cast:com.google.cast.receiver");
    // Request ids count up over the whole connection: LAUNCH takes 1, LOAD 2, PAUSE 3, PLAY 4, the
    // second LOAD 5 and the media STOP 6. CONNECT frames take none.
    QCOMPARE(f[1].body, QJsonObject({{"type", "LAUNCH"}, {"appId", "CC1AD845"}, {"requestId", 1}}));
    QCOMPARE(f[2].ns, "urn:x-cast:com.google.cast.tp.connection");
    QCOMPARE(f[2].type(), "CONNECT");
    QCOMPARE(f[2].destination, "web-1");
    QCOMPARE(f[3].ns, "urn:x-cast:com.google.cast.media");
    QCOMPARE(f[3].destination, "web-1");
    QCOMPARE(f[3].type(), "LOAD");
    QCOMPARE(f[3].body.value("requestId").toInt(), 2);
    QCOMPARE(f[3].body.value("media").toObject().value("streamType").toString(), "LIVE");
    QCOMPARE(f[3].body.value("media").toObject().value("contentId").toString(), "http://p.example/live/u/pw/1.m3u8");

    // Before any status there is no media session: pause sends nothing.
    cast->togglePause();
    // Frames arrive in order: the next one, after the status below, must be the first pause.
    QCOMPARE(m_receiver->frames.size(), 4);

    m_receiver->mediaStatus({{"mediaSessionId", 7}, {"playerState", "PLAYING"}});
    QTRY_COMPARE(cast->mediaSessionId(), std::optional<qint64>(7));
    cast->togglePause();
    QTRY_COMPARE(m_receiver->frames.size(), 5);
    QCOMPARE(m_receiver->frames[4].body, QJsonObject({{"type", "PAUSE"}, {"mediaSessionId", 7}, {"requestId", 3}}));
    QVERIFY(!cast->paused());  // only the receiver's next status changes it

    // A status without an id keeps the last one.
    QSignalSpy changed(cast.get(), &CastController::changed);
    m_receiver->mediaStatus({{"playerState", "PAUSED"}});
    QTRY_VERIFY(cast->paused());
    // One status gives exactly one signal, even though the spy watches the whole exchange.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(cast->mediaSessionId(), std::optional<qint64>(7));
    cast->togglePause();
    QTRY_COMPARE(m_receiver->frames.size(), 6);
    QCOMPARE(m_receiver->frames[5].body, QJsonObject({{"type", "PLAY"}, {"mediaSessionId", 7}, {"requestId", 4}}));

    // A second play on the same device reuses the connection and only loads.
    QVERIFY(test::await(cast->play(m_receiver->device(), false, QString("http://img.example/p.jpg"), "Film", "http://p.example/f.mkv")));
    // Only one frame is added, from 6 to 7. A new connection would have put CONNECT, LAUNCH and
    // CONNECT ahead of the LOAD.
    QTRY_COMPARE(m_receiver->frames.size(), 7);
    QCOMPARE(m_receiver->frames[6].type(), "LOAD");
    QCOMPARE(m_receiver->frames[6].body.value("requestId").toInt(), 5);
    // No content type was passed to play; the expected one fits the .mkv ending of the address.
    QCOMPARE(m_receiver->frames[6].body.value("media").toObject().value("contentType").toString(), "video/x-matroska");

    // Stop: the TV stops playing before the connection closes.
    m_receiver->mediaStatus({{"mediaSessionId", 8}, {"playerState", "PLAYING"}});
    // Waits until the new id has replaced 7, because the STOP below must carry the session of the
    // second load.
    QTRY_COMPARE(cast->mediaSessionId(), std::optional<qint64>(8));
    cast->stop();
    // Casting ends at once for the caller, while the farewell frames are still on their way.
    QVERIFY(!cast->casting());
    // Once the connection is closed no more frames can follow, so the count of three below is
    // final.
    QTRY_COMPARE(m_receiver->disconnects, 1);
    // Skips the seven frames already checked: four for the first play, then PAUSE, PLAY and the
    // second LOAD.
    const QList<Frame> tail = m_receiver->frames.mid(7);
    QCOMPARE(tail.size(), 3);
    QCOMPARE(tail[0].body, QJsonObject({{"type", "STOP"}, {"mediaSessionId", 8}, {"requestId", 6}}));
    QCOMPARE(tail[0].ns, "urn:x-cast:com.google.cast.media");
    QCOMPARE(tail[1].ns, "urn:x-cast:com.google.cast.receiver");
    QCOMPARE(tail[1].type(), "STOP");
    QCOMPARE(tail[1].body.value("sessionId").toString(), "s-1");
    QCOMPARE(tail[2].ns, "urn:x-cast:com.google.cast.tp.connection");
    QCOMPARE(tail[2].type(), "CLOSE");
}

void TestCast::pingIsAnsweredAndErrorsShow()
{
    auto cast = controller();
    QVERIFY(test::await(cast->play(m_receiver->device(), false, std::nullopt, "Film", "http://p.example/f.mp4")));
    QTRY_COMPARE(m_receiver->frames.size(), 4);
    // Sent from "receiver-0", not from the media transport, so the test can see that the PONG goes
    // back to whoever sent the PING.
    m_receiver->send("urn:x-cast:com.google.cast.tp.heartbeat", {{"type", "PING"}}, "receiver-0");
    QTRY_COMPARE(m_receiver->framesOn("urn:x-cast:com.google.cast.tp.heartbeat").size(), 1);
    const Frame pong = m_receiver->framesOn("urn:x-cast:com.google.cast.tp.heartbeat").first();
    QCOMPARE(pong.type(), "PONG");
    QCOMPARE(pong.destination, "receiver-0");

    m_receiver->mediaStatus({{"mediaSessionId", 3}, {"playerState", "IDLE"}, {"idleReason", "ERROR"}});
    QTRY_COMPARE(cast->error(), "The device could not play this stream.");
    QVERIFY(cast->casting());  // the link stays
    // Nothing of the stream address reaches the error texts.
    QVERIFY(!cast->error().contains("p.example"));
}

void TestCast::receiverHangingUpEndsCasting()
{
    auto cast = controller();
    QVERIFY(test::await(cast->play(m_receiver->device(), true, std::nullopt, "News", "http://p.example/1.ts")));
    // Created after the play, so it counts only what the hang-up causes.
    QSignalSpy changed(cast.get(), &CastController::changed);
    m_receiver->hangUp();
    QTRY_VERIFY(!cast->casting());
    QVERIFY(changed.size() >= 1);
    // A receiver that closes the connection counts as a normal end, not as a failure to report.
    QVERIFY(cast->error().isEmpty());
}

void TestCast::brokenFramingEndsTheLink()
{
    auto cast = controller();
    QVERIFY(test::await(cast->play(m_receiver->device(), true, std::nullopt, "News", "http://p.example/1.ts")));
    // A frame that claims 16 MiB is refused at its length; nothing is buffered for it.
    QByteArray huge(4, Qt::Uninitialized);
    // 16u << 20 is 16777216, sent as 01 00 00 00. Only 1000 bytes follow, so a link that waited
    // for the rest of the frame would go on casting and this test would fail.
    qToBigEndian<quint32>(16u << 20, huge.data());
    m_receiver->sendRaw(huge + QByteArray(1000, 'x'));
    QTRY_VERIFY(!cast->casting());
}

void TestCast::silentDeviceTimesOutAfter12Seconds()
{
    m_receiver->silent = true;
    auto cast = controller();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!test::await(cast->play(m_receiver->device(), true, std::nullopt, "News", "http://p.example/1.ts")));
    // There is a small margin of 100 ms under 12 seconds for a timer that fires early. The
    // connection itself succeeds, so the time is spent waiting for the launch answer.
    QVERIFY(timer.elapsed() >= 11900);
    QCOMPARE(cast->error(), "Could not cast to Fake TV. Is it on the same Wi-Fi?");
    QVERIFY(!cast->casting());
    // A timed-out play must leave neither a half-open link nor the busy flag behind.
    QVERIFY(!cast->link());
    QVERIFY(!cast->busy());
    // The launch went out; no LOAD followed.
    QVERIFY(m_receiver->framesOn("urn:x-cast:com.google.cast.media").isEmpty());
    QCOMPARE(m_receiver->framesOn("urn:x-cast:com.google.cast.receiver").first().type(), "LAUNCH");
}

void TestCast::sheetSearchStates()
{
    Gate gate;
    bool fail = false;
    QList<CastDevice> found;
    CastController* cast = CastController::instance();
    // The lambda holds references to the locals above, so changing fail steers the next search
    // without setting a new discovery.
    cast->setDiscover([&]() -> QCoro::Task<QList<CastDevice>> {
        co_await qCoro(&gate, &Gate::opened);
        if (fail)
            throw Error("Daemon not running");
        co_return found;
    });
    auto view = showSheet("SheetHost");
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    QMetaObject::invokeMethod(findItem(root, "sheet"), "openFor", Q_ARG(QVariant, kRequest));

    // Searching: the ring with its text, no "No devices found".
    QVERIFY(cast->scanning());
    QTRY_VERIFY(findItem(root, "castSearching")->isVisible());
    QCOMPARE(findItem(root, "castSearchingText")->property("text").toString(), "Looking for devices...");
    QVERIFY(!findItem(root, "castNone")->isVisible());
    QVERIFY(!findItem(root, "castSearchAgain")->isEnabled());

    // Nothing found: the information row and an enabled "Search again".
    Q_EMIT gate.opened();
    QTRY_VERIFY(!cast->scanning());
    QVERIFY(findItem(root, "castNone")->isVisible());
    QVERIFY(!findItem(root, "castSearching")->isVisible());
    QVERIFY(findItem(root, "castSearchAgain")->isEnabled());
    test::saveScreenshot(QDir(QCoreApplication::applicationDirPath()).filePath("."), view->grabWindow(), "cast_sheet_none");

    // A failed search: its text shows, the information row does not.
    fail = true;
    findItem(root, "castSearchAgain")->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Besides checking the state, this shows that the second search has begun before the gate is
    // opened for it.
    QVERIFY(cast->scanning());
    Q_EMIT gate.opened();
    QTRY_COMPARE(findItem(root, "castError")->property("text").toString(), "Could not search the network: Daemon not running");
    QVERIFY(findItem(root, "castError")->isVisible());
    QVERIFY(!findItem(root, "castNone")->isVisible());
    // The shared controller outlives this function, so the lambda with references to gate, fail
    // and found must be replaced by one that captures nothing.
    cast->setDiscover([]() -> QCoro::Task<QList<CastDevice>> { co_return QList<CastDevice>{}; });
}

void TestCast::sheetConnectingAndCasting()
{
    Gate search, launch;
    bool succeed = false;
    CastController* cast = CastController::instance();
    const QList<CastDevice> devices{{"Chromecast-1", "Chromecast - Living Room", "192.168.1.20", 8009},
                                    {"Chromecast-2", "Bedroom", "192.168.1.21", 8009}};
    cast->setDiscover([&]() -> QCoro::Task<QList<CastDevice>> {
        co_await qCoro(&search, &Gate::opened);
        co_return devices;
    });
    // The devices above are never contacted, since each link made here only waits on the launch
    // gate.
    cast->setLinkFactory([&](const CastDevice&) { return std::make_unique<GatedLink>(&launch, &succeed); });
    auto view = showSheet("SheetHost2");
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    QQuickItem* sheet = findItem(root, "sheet");
    // The signal is declared in QML and has no C++ member to point to, so the spy needs the string
    // form.
    QSignalSpy casting(sheet, SIGNAL(casting()));
    QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QVariant, kRequest));
    Q_EMIT search.opened();
    // Waits for the second row, as the list is filled only after the search coroutine has returned
    // its devices.
    QTRY_VERIFY(findItem(root, "castDevice1"));

    // Picking a device: "Connecting..." and every device row disabled until the play ends.
    findItem(root, "castDevice0")->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The play must be under way before launch.opened is emitted, or the emission would be lost
    // and the launch would wait forever.
    QTRY_VERIFY(cast->busy());
    QCOMPARE(findItem(root, "castSearchingText")->property("text").toString(), "Connecting...");
    QVERIFY(!findItem(root, "castDevice0")->isEnabled());
    QVERIFY(!findItem(root, "castDevice1")->isEnabled());
    test::saveScreenshot(QDir(QCoreApplication::applicationDirPath()).filePath("."), view->grabWindow(), "cast_sheet_connecting");

    // Failed: the row stays, the error shows, nothing reports casting.
    Q_EMIT launch.opened();
    QTRY_VERIFY(!cast->busy());
    // The exception's own text, "refused", isn't shown; the user gets the general message with the
    // device's name.
    QCOMPARE(findItem(root, "castError")->property("text").toString(),
             "Could not cast to Chromecast - Living Room. Is it on the same Wi-Fi?");
    QVERIFY(findItem(root, "castDevice0")->isEnabled());
    QCOMPARE(casting.size(), 0);

    // Succeeded: casting reported, the casting row names the device and the title.
    succeed = true;
    // The other device is picked this time, so the title below proves that the name comes from the
    // new choice.
    findItem(root, "castDevice1")->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTRY_VERIFY(cast->busy());
    Q_EMIT launch.opened();
    // The spy has counted since before the failed attempt, so 1 means that only the successful
    // play was reported.
    QTRY_COMPARE(casting.size(), 1);
    QVERIFY(findItem(root, "castingRow")->isVisible());
    QCOMPARE(findItem(root, "castingTitle")->property("text").toString(), "Casting to Bedroom");
    QCOMPARE(findItem(root, "castPause")->property("label").toString(), "Pause");
    findItem(root, "castStop")->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The key press is handled before keyClick returns, so casting must already be over here. The
    // row gets time to disappear.
    QVERIFY(!cast->casting());
    QTRY_VERIFY(!findItem(root, "castingRow")->isVisible());
    cast->setDiscover([]() -> QCoro::Task<QList<CastDevice>> { co_return QList<CastDevice>{}; });
    // The gated factory points at locals of this function, so the shared controller gets the real
    // link back before they go.
    cast->setLinkFactory([](const CastDevice& d) { return std::make_unique<RealCastLink>(d); });
}

QTEST_MAIN(TestCast)
#include "tst_cast.moc"
