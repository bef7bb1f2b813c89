#include "platform/errors.h"
#include "player/mpv_engine.h"
#include "player/mpv_props_io.h"
#include "player/video_library.h"
#include "support/media_server.h"
#include "support/run_task.h"
#include "support/test_support.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

using namespace velmora;
using namespace std::chrono_literals;
using velmora::test::failureOf;
using velmora::test::MediaServer;
using velmora::test::runTask;

// The engine over the real libmpv, playing short generated streams from a loopback HTTP server.
class TestMpvEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unknownOptionIsSkipped();
    void opensAtStartAndAdvances();
    void playsHls();
    void headersBelongToTheirEntry();
    void nonNetworkAddressNeverReachesTheEngine_data();
    void nonNetworkAddressNeverReachesTheEngine();
    void remotePlaylistCannotReadLocalFiles_data();
    void remotePlaylistCannotReadLocalFiles();
    void streamErrors_data();
    void streamErrors();
    void readsChapters();
    void startPropertiesReachTheEngine();
    void refusedPropertyFails();
    void externalSubtitle();
    void disposeStopsEverything();

private:
    std::unique_ptr<MpvEngine> makeEngine(PlayerKind kind = PlayerKind::fullScreen);

    QTemporaryDir m_media;
    std::unique_ptr<MediaServer> m_server;
    std::unique_ptr<test::ScopedAppRoot> m_root;
};

std::unique_ptr<MpvEngine> TestMpvEngine::makeEngine(PlayerKind kind)
{
    auto engine = MpvEngine::create(EngineRecipe::forPlayer(kind, EngineSettings{}));
    // No sound card in the test environment: without an audio output the audio-only playback of these
    // tests would end at once.
    runTask(engine->setPropertyValue("ao", "null"));
    return engine;
}

void TestMpvEngine::initTestCase()
{
    std::setlocale(LC_NUMERIC, "C");
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    const QString error = test::generateTestMedia(m_media.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestMpvEngine::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    m_server = std::make_unique<MediaServer>(m_media.path());
    QVERIFY(m_server->listen());
}

void TestMpvEngine::cleanup()
{
    m_server.reset();
    m_root.reset();
}

void TestMpvEngine::unknownOptionIsSkipped()
{
    // This libmpv (0.35) predates "subs-fallback": the engine is made without it.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("does not know the option \"subs-fallback\""));
    auto engine = MpvEngine::create(EngineRecipe::forPlayer(PlayerKind::fullScreen, EngineSettings{}));
    QCOMPARE(runTask(engine->propertyText("subs-with-matching-audio")), std::optional<QString>("yes"));
}

void TestMpvEngine::opensAtStartAndAdvances()
{
    auto engine = makeEngine();
    QVERIFY(engine->idle());
    QVERIFY(!engine->buffering());
    bool buffered = false;
    connect(engine.get(), &Engine::bufferingChanged, this, [&](bool on) { buffered |= on; });
    std::chrono::milliseconds first{-1};
    connect(engine.get(), &Engine::positionChanged, this, [&](qint64 ms) {
        if (first.count() < 0 && ms > 0)
            first = std::chrono::milliseconds(ms);
    });
    runTask(engine->open(Media{m_server->url("clip.mp4"), 3000ms, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(first.count() > 0, 30000);
    QVERIFY2(first >= 2900ms && first < 4000ms, qPrintable(QString::number(first.count())));
    QVERIFY(engine->playing());
    QVERIFY(!engine->idle());
    QTRY_VERIFY_WITH_TIMEOUT(engine->position() > first + 400ms, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(engine->duration().count() / 1000, qint64(6), 30000);
    QVERIFY(buffered);  // while the file loaded
    QVERIFY(!engine->buffering());

    // The end stays on screen: the engine reports completion and stops playing.
    runTask(engine->seek(5500ms));
    QTRY_VERIFY_WITH_TIMEOUT(engine->completed(), 30000);
    QVERIFY(!engine->buffering());
    QVERIFY(!engine->idle());

    // The next open without a start position begins at the start again. The ended file may still report
    // its last position until the open replaces it, so the count starts once the open went out.
    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    first = std::chrono::milliseconds(-1);
    QTRY_VERIFY_WITH_TIMEOUT(first.count() > 0, 30000);
    QVERIFY2(first < 1000ms, qPrintable(QString::number(first.count())));
}

void TestMpvEngine::playsHls()
{
    auto engine = makeEngine();
    runTask(engine->open(Media{m_server->url("hls/index.m3u8"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(engine->position() > 500ms, 30000);
    QVERIFY(!m_server->requestsFor("/hls/seg").isEmpty());
    QVERIFY(engine->errorText().isEmpty());
}

void TestMpvEngine::headersBelongToTheirEntry()
{
    auto engine = makeEngine();
    const Headers headers{{"X-Token", "a, b"}, {"Referer", "http://page.test/watch"}};
    runTask(engine->open(Media{m_server->url("hls/index.m3u8"), {}, headers}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->requestsFor("/hls/seg").isEmpty(), 30000);
    const auto withHeaders = m_server->requestsFor("/hls/");
    for (const auto& request : withHeaders) {
        // Every request of the entry (playlist and segments) carries each header once, the comma intact.
        QCOMPARE(request.values("X-Token"), QList<QByteArray>({"a, b"}));
        QCOMPARE(request.values("Referer"), QList<QByteArray>({"http://page.test/watch"}));
    }

    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(engine->position() > 200ms && !m_server->requestsFor("/clip.mp4").isEmpty(), 30000);
    for (const auto& request : m_server->requestsFor("/clip.mp4")) {
        QVERIFY(request.values("X-Token").isEmpty());
        QVERIFY(request.values("Referer").isEmpty());
    }
}

void TestMpvEngine::nonNetworkAddressNeverReachesTheEngine_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("file address") << QUrl::fromLocalFile(m_media.filePath("clip.mp4")).toString();
    QTest::newRow("plain path") << m_media.filePath("clip.mp4");
    QTest::newRow("data") << "data:text/plain,hello";
}

void TestMpvEngine::nonNetworkAddressNeverReachesTheEngine()
{
    QFETCH(QString, url);
    auto engine = makeEngine();
    bool started = false;
    connect(engine.get(), &Engine::idleChanged, this, [&](bool idle) { started |= !idle; });
    const auto failure = failureOf(engine->open(Media{url, {}, {}}));
    QVERIFY(failure);
    QVERIFY2(failure->startsWith("The player only plays network streams"), qPrintable(*failure));
    // Nothing went to the core: its playlist is empty (asked after anything the open could have sent).
    QCOMPARE(runTask(engine->propertyText("playlist-count")), std::optional<QString>("0"));
    QVERIFY(!started);
    QVERIFY(engine->idle());
    QVERIFY(engine->errorText().isEmpty());
    // The same engine still plays a network stream.
    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(engine->position() > 0ms, 30000);
    QVERIFY(started);
}

void TestMpvEngine::remotePlaylistCannotReadLocalFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("body");
    const QString local = m_media.filePath("hls/seg0.ts");
    const QString header = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
    QTest::newRow("HLS segment as file address")
        << "evil1.m3u8" << header + "#EXTINF:2.0,\n" + QUrl::fromLocalFile(local).toString() + "\n#EXT-X-ENDLIST\n";
    QTest::newRow("HLS segment as plain path") << "evil2.m3u8" << header + "#EXTINF:2.0,\n" + local + "\n#EXT-X-ENDLIST\n";
    QTest::newRow("plain playlist with a local entry") << "evil3.m3u" << "#EXTM3U\n" + m_media.filePath("clip.mp4") + "\n";
}

void TestMpvEngine::remotePlaylistCannotReadLocalFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, body);
    QFile file(m_media.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(body.toUtf8());
    file.close();
    auto engine = makeEngine();
    QStringList logs;
    connect(engine.get(), &Engine::logLine, this,
            [&](const QString&, const QString& prefix, const QString& text) { logs << prefix + ": " + text; });
    runTask(engine->open(Media{m_server->url(name), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->requestsFor("/" + name).isEmpty(), 30000);
    // The engine gives up on the stream: it read nothing it could play.
    QTRY_VERIFY_WITH_TIMEOUT(!engine->errorText().isEmpty(), 30000);
    QVERIFY(engine->idle());
    QVERIFY2(engine->position() == 0ms && engine->duration() == 0ms, qPrintable(logs.join(u'\n')));
}

void TestMpvEngine::streamErrors_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("closed port") << "closed" << "Connection refused";
    QTest::newRow("missing file") << "404" << "404";
}

void TestMpvEngine::streamErrors()
{
    QFETCH(QString, what);
    QFETCH(QString, expected);
    QString url;
    if (what == u"closed") {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        url = QStringLiteral("http://viewer:s3cret@127.0.0.1:%1/live/viewer/s3cret/7.ts").arg(port);
    } else {
        m_server->setMissing("gone/viewer/s3cret/7.ts");
        url = m_server->url("gone/viewer/s3cret/7.ts?password=s3cret");
    }
    auto engine = makeEngine();
    QStringList errors;
    QStringList logs;
    connect(engine.get(), &Engine::errorOccurred, this, [&](const QString& text) { errors << text; });
    connect(engine.get(), &Engine::logLine, this,
            [&](const QString& level, const QString& prefix, const QString& text) { logs << prefix + ": " + text; });
    // Asked to play, as the players do before they open.
    runTask(engine->play());
    QTRY_VERIFY(engine->playing());
    runTask(engine->open(Media{url, {}, {}}));
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 30000);
    QVERIFY2(errors[0].contains(expected), qPrintable(errors[0] + "\n" + logs.join(u'\n')));
    // Nothing plays after a failed open: the views offer "play" and keep their bars.
    QTRY_VERIFY(!engine->playing());
    QCOMPARE(engine->errorText(), errors[0]);
    // Addresses in error texts and log lines are cut down to their host: no password leaks.
    QVERIFY(!logs.isEmpty());
    for (const QString& text : errors + logs)
        QVERIFY2(!text.contains("s3cret") && !text.contains("viewer"), qPrintable(text));

    // A new open clears the error, and plays.
    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    QCOMPARE(engine->errorText(), QString());
    QTRY_VERIFY(engine->playing());
}

void TestMpvEngine::readsChapters()
{
    auto engine = makeEngine();
    runTask(engine->open(Media{m_server->url("chapters.mp4"), {}, {}}));
    const QList<Chapter> expected{{"Intro", 0ms}, {"Episode", 2000ms}, {"End Credits", 5000ms}};
    QTRY_COMPARE_WITH_TIMEOUT(engine->chapters(), expected, 30000);
    QCOMPARE(runTask(readChapters(*engine)), expected);

    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(engine->chapters().isEmpty(), 30000);
}

void TestMpvEngine::startPropertiesReachTheEngine()
{
    auto engine = makeEngine(PlayerKind::watchPage);
    runTask(applyBuffer(*engine, 20));
    runTask(allowRewind(*engine, 48));
    runTask(applyFastStart(*engine, true));
    runTask(velmora::applyPlaybackPrefs(*engine, "en,eng", "de", false, "Velmora-Test/1"));
    runTask(applyShaders(*engine, {{"warm", "//!DESC Velmora Night warm\n//!HOOK OUTPUT\n//!BIND HOOKED\n"
                                             "vec4 hook() { return HOOKED_tex(HOOKED_pos); }\n"}}));
    runTask(applyPreview(*engine));
    const auto text = [&](const char* name) { return runTask(engine->propertyText(name)).value_or("<none>"); };
    QCOMPARE(text("demuxer-max-back-bytes"), QStringLiteral("50331648"));
    QCOMPARE(text("cache-secs"), QStringLiteral("6.000000"));
    QCOMPARE(text("cache-pause-initial"), QStringLiteral("no"));
    QCOMPARE(text("alang"), QStringLiteral("en,eng"));
    QCOMPARE(text("user-agent"), QStringLiteral("Velmora-Test/1"));
    QCOMPARE(text("hls-bitrate"), QStringLiteral("min"));
    QVERIFY2(text("glsl-shaders").endsWith("velmora_shaders/warm.glsl"), qPrintable(text("glsl-shaders")));
    QCOMPARE(text("ytdl"), QStringLiteral("no"));
    QCOMPARE(text("load-unsafe-playlists"), QStringLiteral("no"));
    QCOMPARE(text("cache-on-disk"), QStringLiteral("yes"));
    QVERIFY(text("cache-dir").startsWith(m_root->path()));
    QCOMPARE(text("demuxer-lavf-o"),
             QStringLiteral("seg_max_retry=5,strict=experimental,protocol_whitelist=udp,rtp,tcp,tls,http,https,crypto"));

    // The user agent reaches the server.
    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->requestsFor("/clip.mp4").isEmpty(), 30000);
    QCOMPARE(m_server->requestsFor("/clip.mp4").first().values("User-Agent"), QList<QByteArray>({"Velmora-Test/1"}));

    runTask(applyShaders(*engine, {}));
    QCOMPARE(text("glsl-shaders"), QString());
}

void TestMpvEngine::refusedPropertyFails()
{
    auto engine = makeEngine();
    const auto unknown = failureOf(engine->setPropertyValue("no-such-property", "1"));
    QVERIFY(unknown);
    QVERIFY2(unknown->contains("no-such-property"), qPrintable(*unknown));
    QVERIFY(failureOf(engine->setPropertyValue("cache-secs", "many")));
    QCOMPARE(runTask(engine->propertyText("chapter-list")).value_or("[]"), QStringLiteral("[]"));
}

void TestMpvEngine::externalSubtitle()
{
    auto engine = makeEngine();
    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(engine->position() > 0ms, 30000);
    const QString srt = "1\n00:00:00,000 --> 00:00:10,000\nHello from the test\n";
    runTask(engine->addSubtitle(srt, QStringLiteral("Mine"), QStringLiteral("en")));
    QTRY_VERIFY_WITH_TIMEOUT(engine->subtitleTracks().size() == 3, 30000);
    const Track& track = engine->subtitleTracks().at(2);
    QCOMPARE(track.title, std::optional<QString>("Mine"));
    QCOMPARE(track.language, std::optional<QString>("en"));
    QVERIFY(track.external);
    QCOMPARE(engine->selectedSubtitle(), track.id);
    QTRY_COMPARE_WITH_TIMEOUT(engine->subText(), QStringLiteral("Hello from the test"), 30000);
    QCOMPARE(engine->subtitleTracks().at(0).id, QStringLiteral("auto"));
    QCOMPARE(engine->subtitleTracks().at(1).id, QStringLiteral("no"));

    const QString folder = m_root->path() + "/tmp/velmora_subtitles";
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    engine->dispose();
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 0);
}

void TestMpvEngine::disposeStopsEverything()
{
    auto engine = makeEngine();
    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(engine->position() > 0ms, 30000);
    // An operation still waiting for the engine's answer fails when the engine goes away meanwhile.
    auto pending = engine->setPropertyValue("volume", 40);
    engine->dispose();
    QCOMPARE(failureOf(std::move(pending)), QStringLiteral("The player was already closed."));
    QCOMPARE(failureOf(engine->play()), QStringLiteral("The player was already closed."));
    QVERIFY(!engine->renderCore());
    const qint64 position = engine->positionMs();
    // Reports already queued for this engine are dropped: none moves the position any more.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(engine->positionMs(), position);
    // Deleting an engine while an operation waits is safe too.
    auto other = makeEngine();
    auto waiting = other->setPropertyValue("volume", 40);
    other.reset();
    QCOMPARE(failureOf(std::move(waiting)), QStringLiteral("The player was already closed."));
}

QTEST_GUILESS_MAIN(TestMpvEngine)
#include "tst_mpv_engine.moc"
