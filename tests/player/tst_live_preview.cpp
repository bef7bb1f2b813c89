#include "platform/prefs.h"
#include "services/diagnostics/crash_guard.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "player/mpv_engine.h"
#include "player/video_library.h"
#include "state/settings_state.h"
#include "support/media_server.h"
#include "support/run_task.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/frame/qml_module.h"
#include "ui/frame/qml_singletons.h"
#include "ui/frame/startup.h"
#include "ui/player/live_preview.h"
#include "ui/kit/media_refs.h"
#include "ui/routing/navigator.h"
#include "ui/shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::findItem;
using velmora::test::MediaServer;
using velmora::test::runTask;

namespace {

int s_enginesMade = 0;

MediaItem channel(const QString& id, const QString& url, MediaKind kind = MediaKind::live)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = "Channel " + id;
    f.kind = kind;
    f.url = url;
    return MediaItem(std::move(f));
}

// Share of pixels that are not near black.
double litShare(const QImage& image)
{
    int lit = 0, all = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            lit += qRed(c) + qGreen(c) + qBlue(c) > 60;
            ++all;
        }
    return all ? double(lit) / all : 0;
}

}  // namespace

// The live preview over the real libmpv under an X server: the delayed open, the low variant of a stream,
// no second try after a failed open, the engine let go under a pushed page and with the setting off.
class TestLivePreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnceAfterTheDelayAtTheLowVariant();
    void failedOpenIsNotRetried();
    void pageOverThePreviewStopsItAndPoppingReopens();
    void settingOffMeansNoRequest();
    void aPlayingPreviewIsJournalled();
    void onlyLiveChannelsWithAnAddressOpen_data();
    void onlyLiveChannelsWithAnAddressOpen();

private:
    void show(const MediaItem& item);
    LivePreviewState* state() const;
    int requestsWhenTheDelayEnds(LivePreviewState* preview);
    void settle();
    int requests(const QString& prefix) const { return int(m_server->requestsFor(prefix).size()); }
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_qml->rootObjects().value(0)); }

    QTemporaryDir m_media;
    QString m_shots;
    std::unique_ptr<test::ScopedAppRoot> m_root;
    std::unique_ptr<MediaServer> m_server;
    std::unique_ptr<MemoryPrefs> m_prefs;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<SettingsState> m_settings;
    std::unique_ptr<QQmlApplicationEngine> m_qml;
};

void TestLivePreview::initTestCase()
{
    VideoLibrary::ensureInitialized();
    setVideoReady(true);
    QVERIFY(m_media.isValid());
    const QString error = test::generateTestMedia(m_media.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Two variants of one stream, each with segments of its own, behind one master playlist.
    QDir dir(m_media.path());
    for (const QString& variant : {QStringLiteral("low"), QStringLiteral("high")}) {
        QVERIFY(dir.mkpath(variant));
        for (const QString& file : QDir(dir.filePath("hls")).entryList(QDir::Files))
            QVERIFY(QFile::copy(dir.filePath("hls/" + file), dir.filePath(variant + "/" + file)));
    }
    QFile master(dir.filePath("master.m3u8"));
    QVERIFY(master.open(QIODevice::WriteOnly));
    master.write("#EXTM3U\n"
                 "#EXT-X-STREAM-INF:BANDWIDTH=3000000,RESOLUTION=320x240\nhigh/index.m3u8\n"
                 "#EXT-X-STREAM-INF:BANDWIDTH=150000,RESOLUTION=320x240\nlow/index.m3u8\n");
    master.close();
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/tst_live_preview");
    QDir().mkpath(m_shots);
    LivePreviewState::setEngineFactory([](const EngineRecipe& recipe) -> std::unique_ptr<Engine> {
        ++s_enginesMade;
        auto engine = MpvEngine::create(recipe);
        runTask(engine->setPropertyValue("ao", "null"));  // no sound card here
        return engine;
    });
}

void TestLivePreview::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    m_server = std::make_unique<MediaServer>(m_media.path());
    QVERIFY(m_server->listen());
    s_enginesMade = 0;
    m_prefs = std::make_unique<MemoryPrefs>();
    m_secrets = std::make_unique<MemorySecretStore>();
    m_settings = std::make_unique<SettingsState>(*m_prefs, *m_secrets);
    test::await(m_settings->init());
    provideQmlSingleton("SettingsState", m_settings.get());
}

void TestLivePreview::cleanup()
{
    m_settings->set("livePreview", Json(false));
    Navigator::instance()->clear();
    m_qml.reset();
    // The engines let go of their cores before the server and the settings go.
    QVERIFY(test::waitForEnginesReleased());
    provideQmlSingleton("SettingsState", nullptr);
    m_server.reset();
    m_settings.reset();
    m_root.reset();
}

void TestLivePreview::show(const MediaItem& item)
{
    m_qml = std::make_unique<QQmlApplicationEngine>();
    prepareQmlEngine(*m_qml);
    m_qml->setInitialProperties({{"channel", QVariant::fromValue(MediaItemRef(item))}});
    m_qml->loadData("import QtQuick\nimport Velmora\n"
                    "Window { width: 480; height: 300; visible: true; color: \"#102030\"\n"
                    "  property var channel\n"
                    "  LivePreview { objectName: \"preview\"; x: 40; y: 30; width: 400; height: 225\n"
                    "    item: channel\n"
                    "    Rectangle { anchors.fill: parent; color: \"#335\" } }\n"
                    "  PageStack { anchors.fill: parent } }");
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window()));
}

LivePreviewState* TestLivePreview::state() const
{
    return qobject_cast<LivePreviewState*>(findItem(window()->contentItem(), "livePreviewState"));
}

// The requests the server had seen when the preview's delayed open began: -1 when it never began.
int TestLivePreview::requestsWhenTheDelayEnds(LivePreviewState* preview)
{
    int seen = -1;
    const auto c = connect(preview, &LivePreviewState::stateChanged, this, [&] {
        if (seen < 0 && !preview->waiting())
            seen = requests("/");
    });
    (void)QTest::qWaitFor([&] { return seen >= 0; }, 10000);
    disconnect(c);
    return seen;
}

// Delivers what the navigator and the settings queued: a preview that will open is waiting after this.
void TestLivePreview::settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void TestLivePreview::opensOnceAfterTheDelayAtTheLowVariant()
{
    show(channel("1", m_server->url("master.m3u8")));
    LivePreviewState* preview = state();
    QVERIFY(preview);
    QVERIFY(preview->waiting());

    // Nothing is asked for during the delay: no engine and no request when it ends.
    QCOMPARE(requestsWhenTheDelayEnds(preview), 0);

    QTRY_VERIFY_WITH_TIMEOUT(preview->playing(), 30000);
    // The video fades in over the content.
    QImage frame;
    QTRY_VERIFY_WITH_TIMEOUT((frame = window()->grabWindow(), litShare(frame.copy(40, 30, 400, 225)) > 0.5), 30000);
    QVERIFY(frame.save(m_shots + "/playing.png"));
    QTRY_COMPARE(findItem(window()->contentItem(), "previewVideo")->opacity(), 1.0);

    // One engine, one open: the engine reads the master playlist for its probe and for the stream reader
    // (never more), and nothing asks for it again while the preview plays.
    QCOMPARE(s_enginesMade, 1);
    const int masterReads = requests("/master.m3u8");
    QVERIFY2(masterReads >= 1 && masterReads <= 2, qPrintable(QString::number(masterReads)));
    // The preview plays the low variant to its end; the high one is only probed at the start.
    QTRY_VERIFY_WITH_TIMEOUT(requests("/low/seg2.ts") == 1, 30000);
    QCOMPARE(requests("/high/seg2.ts"), 0);
    QCOMPARE(requests("/master.m3u8"), masterReads);
    QCOMPARE(s_enginesMade, 1);

}

void TestLivePreview::failedOpenIsNotRetried()
{
    m_server->setMissing("/gone.m3u8");
    show(channel("2", m_server->url("gone.m3u8")));
    LivePreviewState* preview = state();
    QTRY_VERIFY_WITH_TIMEOUT(preview->failed(), 30000);
    QTRY_VERIFY(!preview->engine());
    QCOMPARE(requests("/gone.m3u8"), 1);

    // Neither waiting nor a page coming and going asks again for this channel: nothing is pending, and only
    // the delayed open asks.
    QVERIFY(Navigator::instance()->push({"LoadingScreen", {}, {}, nullptr}));
    settle();
    Navigator::instance()->pop();
    settle();
    QVERIFY(!preview->waiting());
    QVERIFY(!preview->engine());
    QCOMPARE(requests("/gone.m3u8"), 1);
    QVERIFY(!preview->playing());

    // Another channel is a fresh chance.
    preview->setItem(QVariant::fromValue(MediaItemRef(channel("3", m_server->url("hls/index.m3u8")))));
    QVERIFY(!preview->failed());
    QTRY_VERIFY_WITH_TIMEOUT(preview->playing(), 30000);
}

void TestLivePreview::pageOverThePreviewStopsItAndPoppingReopens()
{
    show(channel("4", m_server->url("hls/index.m3u8")));
    LivePreviewState* preview = state();
    QTRY_VERIFY_WITH_TIMEOUT(preview->playing(), 30000);
    QPointer<Engine> first = preview->engine();
    const int readsPerOpen = requests("/hls/index.m3u8");
    QVERIFY(readsPerOpen >= 1);

    QVERIFY(Navigator::instance()->push({"LoadingScreen", {}, {}, nullptr}));
    QTRY_VERIFY(!preview->engine());
    QTRY_VERIFY(!first);  // disposed and gone
    QVERIFY(!preview->playing());

    m_server->clearRequests();
    Navigator::instance()->pop();
    QCOMPARE(requestsWhenTheDelayEnds(preview), 0);
    QTRY_VERIFY_WITH_TIMEOUT(preview->playing(), 30000);
    QCOMPARE(requests("/hls/index.m3u8"), readsPerOpen);  // one open again
    QCOMPARE(s_enginesMade, 2);
}

void TestLivePreview::settingOffMeansNoRequest()
{
    m_settings->set("livePreview", Json(false));
    show(channel("5", m_server->url("hls/index.m3u8")));
    LivePreviewState* preview = state();
    settle();
    QVERIFY(!preview->engine());
    QVERIFY(!preview->waiting());  // only the delayed open asks
    QCOMPARE(requests("/"), 0);

    // Switched on, it opens after the delay without anything else happening; off again, it stops at once.
    m_settings->set("livePreview", Json(true));
    QVERIFY(preview->waiting());
    QTRY_VERIFY_WITH_TIMEOUT(preview->playing(), 30000);
    m_settings->set("livePreview", Json(false));
    QVERIFY(!preview->engine());
    QVERIFY(!preview->playing());
}

// A preview's playback leaves a journal while it plays, as the player's does: had the program died there,
// the next start reports it; a preview that stops cleanly leaves none.
void TestLivePreview::aPlayingPreviewIsJournalled()
{
    QTemporaryDir support;
    QVERIFY(support.isValid());
    CrashGuard::initIn(support.path());
    const QString journal = support.filePath("previews.session");
    show(channel("6", m_server->url("hls/index.m3u8")));
    LivePreviewState* preview = state();
    QTRY_VERIFY_WITH_TIMEOUT(preview->playing(), 30000);
    QFile file(journal);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    QVERIFY2(text.contains("step begin preview=") && text.contains("host=127.0.0.1"), qPrintable(text));
    QVERIFY2(text.contains("step playing preview="), qPrintable(text));

    m_settings->set("livePreview", Json(false));
    QVERIFY(!QFile::exists(journal));

    // The journal as a death during the preview left it is the next start's report.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    CrashGuard::initIn(support.path());
    const std::optional<CrashReport> report = CrashGuard::takePendingReport();
    QVERIFY(report);
    QCOMPARE(report->lastStep(), QString("playing"));
    QVERIFY(!QFile::exists(journal));
    CrashGuard::initIn(QString());
}

void TestLivePreview::onlyLiveChannelsWithAnAddressOpen_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("address");
    QTest::newRow("film") << false << true;
    QTest::newRow("channel without address") << true << false;
}

void TestLivePreview::onlyLiveChannelsWithAnAddressOpen()
{
    QFETCH(bool, live);
    QFETCH(bool, address);
    show(channel("6", address ? m_server->url("hls/index.m3u8") : QString(), live ? MediaKind::live : MediaKind::movie));
    settle();
    QVERIFY(!state()->waiting());  // only the delayed open asks
    QVERIFY(!state()->engine());
    QCOMPARE(requests("/"), 0);
}

QTEST_MAIN(TestLivePreview)
#include "tst_live_preview.moc"
