#include "platform/clock.h"
#include "support/memory_secret_store.h"
#include "support/memory_prefs.h"
#include "support/fake_clock.h"
#include "player/mpv_engine.h"
#include "player/playback_store.h"
#include "support/player/memory_playback_store.h"
#include "player/player_host.h"
#include "player/video_library.h"
#include "services/diagnostics/crash_guard.h"
#include "support/media_server.h"
#include "support/player_pages.h"
#include "support/qml_view.h"
#include "support/run_task.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/mini/mini_player.h"
#include "ui/mini/mini_window.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/item_router.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

using namespace velmora;
using namespace std::chrono_literals;
using velmora::test::findItem;
using velmora::test::runTask;

namespace {

MediaItem makeItem(const QString& id, MediaKind kind, const QString& url)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = id.toUpper();
    f.kind = kind;
    if (!url.isEmpty())
        f.url = url;
    return MediaItem(std::move(f));
}

// The program's host, counted: the mini player's and the pages' busy counts and keep-awake requests, and
// the real mini player behind the hand-over.
struct CountingHost final : PlayerHost {
    void addBusy(int delta) override { busy += delta; }
    void keepAwake(bool on) override { awake += on ? 1 : -1; }
    void closeMiniPlayer() override { MiniPlayer::instance()->close(); }
    bool startMiniPlayer(MiniSession session) override
    {
        MiniPlayer::instance()->start(std::move(session));
        return true;
    }
    int busy = 0;
    int awake = 0;
};

// Share of pixels that are not near black inside a rectangle.
double litShare(const QImage& image, const QRect& area)
{
    int lit = 0, all = 0;
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 2) {
            const QRgb c = image.pixel(x, y);
            lit += qRed(c) + qGreen(c) + qBlue(c) > 60;
            ++all;
        }
    return all ? double(lit) / all : 0;
}

}  // namespace

// The mini player over the real libmpv under an X server: a full-screen player minimised into the floating
// window and expanded back with the same engine, stepping through three channels, channels started from a
// list, resume points of films, and the window's size and corners.
class TestMiniPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sizeAndRestingPlace_data();
    void sizeAndRestingPlace();
    void dragStaysOnScreenAndDocksToTheNearestCorner();
    void minimiseStepAndExpandKeepTheOneEngine();
    void secondSessionDisposesTheFirstEngine();
    void playChannelQueues_data();
    void playChannelQueues();
    void playChannelFailuresLeaveTheHeldSession();
    void filmSavesEveryFiveSecondsAndOnClose();
    void liveAndRecordingsSaveNothing();

private:
    RouteContext context();
    PlayerScreenModel* topModel() const;
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_qml->rootObjects().value(0)); }
    std::unique_ptr<Engine> playingEngine(const QString& url);

    QTemporaryDir m_media;
    QString m_shots;
    std::unique_ptr<test::ScopedAppRoot> m_root;
    std::unique_ptr<test::MediaServer> m_server;
    std::unique_ptr<MemoryPrefs> m_prefs;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<SettingsState> m_settings;
    std::unique_ptr<QQmlApplicationEngine> m_qml;
    MemoryPlaybackStore m_store;
    CountingHost m_host;
    int m_made = 0;
    QList<MediaItem> m_channels;
};

void TestMiniPlayer::initTestCase()
{
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    // Three channels of 40 s each (longer than any wait here), each its own copy of the stream, so the request
    // log tells which one played.
    QDir dir(m_media.path());
    QVERIFY(dir.mkpath("long"));
    QProcess hls;
    hls.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                         "testsrc=size=320x240:rate=25:duration=40", "-f", "lavfi", "-i", "sine=frequency=440:duration=40",
                         "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "50", "-c:a", "aac",
                         "-shortest", "-f", "hls", "-hls_time", "2", "-hls_list_size", "0", "-hls_segment_filename",
                         dir.filePath("long/seg%d.ts"), dir.filePath("long/index.m3u8")});
    QVERIFY(hls.waitForFinished(120000));
    QVERIFY2(hls.exitCode() == 0, hls.readAllStandardError().constData());
    for (const QString channel : {QStringLiteral("ch1"), QStringLiteral("ch2"), QStringLiteral("ch3")}) {
        QVERIFY(dir.mkpath(channel));
        for (const QString& file : QDir(dir.filePath("long")).entryList(QDir::Files))
            QVERIFY(QFile::copy(dir.filePath("long/" + file), dir.filePath(channel + "/" + file)));
    }
    // A 90-second film: long enough for resume points.
    const QString film = test::generateFilm(m_media.filePath("film.mp4"), 90);
    QVERIFY2(film.isEmpty(), qPrintable(film));
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/tst_mini_player");
    QDir().mkpath(m_shots);
}

void TestMiniPlayer::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    CrashGuard::initIn(m_root->path());
    m_server = std::make_unique<test::MediaServer>(m_media.path());
    QVERIFY(m_server->listen());
    m_prefs = std::make_unique<MemoryPrefs>();
    m_secrets = std::make_unique<MemorySecretStore>();
    m_settings = std::make_unique<SettingsState>(*m_prefs, *m_secrets);
    test::await(m_settings->init());
    m_store = MemoryPlaybackStore{};
    m_host = CountingHost{};
    m_made = 0;
    m_channels = {makeItem("ch1", MediaKind::live, m_server->url("ch1/index.m3u8")),
                  makeItem("ch2", MediaKind::live, m_server->url("ch2/index.m3u8")),
                  makeItem("ch3", MediaKind::live, m_server->url("ch3/index.m3u8"))};
    MiniPlayer::instance()->setDeps(context().player);
    ItemRouter::instance()->setContext(context());
    m_qml = std::make_unique<QQmlApplicationEngine>();
    prepareQmlEngine(*m_qml);
    m_qml->loadData("import QtQuick\nimport Velmora\n"
                    "Window { width: 1280; height: 720; visible: true; color: \"#102030\"\n"
                    "  PageStack { anchors.fill: parent }\n"
                    "  MiniPlayerOverlay { objectName: \"overlay\"; anchors.fill: parent } }");
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void TestMiniPlayer::cleanup()
{
    MiniPlayer::instance()->close();
    Navigator::instance()->clear();
    ItemRouter::instance()->setContext(std::nullopt);
    m_qml.reset();
    (void)test::waitForEnginesReleased();
    m_server.reset();
    m_settings.reset();
    m_root.reset();
}

RouteContext TestMiniPlayer::context()
{
    RouteContext c;
    c.navigator = Navigator::instance();
    c.player.settings = m_settings.get();
    c.player.store = &m_store;
    c.player.host = &m_host;
    c.player.makeEngine = [this](const EngineRecipe& recipe) -> std::unique_ptr<Engine> {
        ++m_made;
        return test::silentMpvEngine(recipe);
    };
    return c;
}

PlayerScreenModel* TestMiniPlayer::topModel() const
{
    const Navigator::Page* page = Navigator::instance()->top();
    return page ? qobject_cast<PlayerScreenModel*>(page->model) : nullptr;
}

std::unique_ptr<Engine> TestMiniPlayer::playingEngine(const QString& url)
{
    auto engine = test::silentMpvEngine(EngineRecipe::forPlayer(PlayerKind::miniPlayer, EngineSettings{}));
    runTask(engine->open(Media{url, std::nullopt, {}}));
    return engine;
}

void TestMiniPlayer::sizeAndRestingPlace_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<bool>("tv");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("1280 wide, bottom right") << QSizeF(1280, 720) << false << true << true
                                             << QRectF(1280 - 300 - 12, 720 - 168.75 - 76, 300, 168.75);
    QTest::newRow("800 wide clamps to 300") << QSizeF(800, 600) << false << true << true
                                            << QRectF(800 - 300 - 12, 600 - 168.75 - 76, 300, 168.75);
    QTest::newRow("320 wide clamps to 200, top left") << QSizeF(320, 480) << false << false << false
                                                      << QRectF(12, 12, 200, 112.5);
    QTest::newRow("TV mode, bottom left") << QSizeF(1920, 1080) << true << false << true
                                          << QRectF(48, 1080 - 202.5 - 48, 360, 202.5);
    QTest::newRow("TV mode, top right") << QSizeF(1920, 1080) << true << true << false
                                        << QRectF(1920 - 360 - 48, 48, 360, 202.5);
}

void TestMiniPlayer::sizeAndRestingPlace()
{
    QFETCH(QSizeF, screen);
    QFETCH(bool, tv);
    QFETCH(bool, right);
    QFETCH(bool, bottom);
    QFETCH(QRectF, rect);
    QCOMPARE(miniWindowRect(screen, {}, tv, right, bottom), rect);
    // The safe area moves the window inwards on the sides it rests against.
    const QRectF inset = miniWindowRect(screen, QMarginsF(10, 20, 30, 40), false, true, true);
    const QRectF plain = miniWindowRect(screen, {}, false, true, true);
    QCOMPARE(inset.x(), plain.x() - 30);
    QCOMPARE(inset.y(), plain.y() - 40);
}

void TestMiniPlayer::dragStaysOnScreenAndDocksToTheNearestCorner()
{
    const QSizeF screen(1280, 720), size(300, 168.75);
    QCOMPARE(clampMiniDrag({-50, 900}, size, screen), QPointF(0, 720 - 168.75));
    QCOMPARE(clampMiniDrag({2000, -5}, size, screen), QPointF(1280 - 300, 0));
    // Centre left of the middle docks left; exactly on the middle counts as right and bottom.
    QCOMPARE(miniDockFor({100, 400}, size, screen), std::make_pair(false, true));
    QCOMPARE(miniDockFor({640 - 150, 360 - 84.375}, size, screen), std::make_pair(true, true));
    QCOMPARE(miniDockFor({900, 10}, size, screen), std::make_pair(true, false));

    // The window's own drag: past the edge stops at it, release left of the middle docks left.
    MiniSession session;
    std::unique_ptr<Engine> engine = playingEngine(m_channels[0].url().value());
    session.player = engine.release();
    session.item = m_channels[0];
    MiniPlayer::instance()->start(session);
    MiniWindow* mini = MiniPlayer::instance()->window();
    QVERIFY(mini);
    mini->dragStart({968, 475});
    mini->dragBy(-2000, 5000, 300, 168.75, 1280, 720);
    QCOMPARE(mini->dragOffset(), QPointF(0, 720 - 168.75));
    mini->dragBy(200, -500, 300, 168.75, 1280, 720);
    mini->dragEnd(300, 168.75, 1280, 720);
    QVERIFY(!mini->dragging());
    QVERIFY(!mini->dockedRight());
    QVERIFY(!mini->dockedBottom());
    QTRY_COMPARE(findItem(window()->contentItem(), "miniSurface")->parentItem()->parentItem()->x(), 12.0);
}

void TestMiniPlayer::minimiseStepAndExpandKeepTheOneEngine()
{
    PlayerArgs args;
    args.item = m_channels[1];
    args.url = *m_channels[1].url();
    args.title = m_channels[1].name();
    args.queue = m_channels;
    openPlayer(context(), args);
    PlayerScreenModel* page = topModel();
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->started(), 30000);
    QPointer<Engine> engine = page->engine();
    QCOMPARE(m_made, 1);
    QCOMPARE(m_host.busy, 1);
    QCOMPARE(m_host.awake, 1);

    // P minimises: the page goes, the engine plays on in the window, which names the channel.
    QTest::keyClick(window(), Qt::Key_P);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QVERIFY(MiniPlayer::instance()->active());
    QCOMPARE(MiniPlayer::instance()->session()->player.data(), engine.data());
    QVERIFY(engine && !engine->isDisposed());
    QCOMPARE(m_host.busy, 1);   // the page's count went, the mini player's came
    QCOMPARE(m_host.awake, 1);
    auto* title = findItem(window()->contentItem(), "miniTitle");
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), "CH2");
    QVERIFY(findItem(window()->contentItem(), "miniNext")->isVisible());

    // The window shows the picture of the handed-over engine.
    const QRect area = miniWindowRect({1280, 720}, {}, false, true, true).toRect().adjusted(20, 40, -20, -50);
    QImage frame;
    (void)QTest::qWaitFor([&] { return litShare(frame = window()->grabWindow(), area) > 0.4; }, 10'000);
    QVERIFY(frame.save(m_shots + "/minimised.png"));
    QVERIFY2(litShare(frame, area) > 0.4, qPrintable(QString::number(litShare(frame, area))));

    // Next plays the third, next again the first (wrapping), previous from the first the third.
    MiniWindow* mini = MiniPlayer::instance()->window();
    m_server->clearRequests();
    mini->step(1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->requestsFor("/ch3/").isEmpty(), 30000);
    QCOMPARE(title->property("text").toString(), "CH3");
    mini->step(1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->requestsFor("/ch1/").isEmpty(), 30000);
    QCOMPARE(title->property("text").toString(), "CH1");
    m_server->clearRequests();
    mini->step(-1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->requestsFor("/ch3/").isEmpty(), 30000);
    QCOMPARE(mini->accessibleName(), "Open CH3 full screen");
    QVERIFY(m_server->requestsFor("/ch2/").isEmpty());

    // Muted, then expanded: a full-screen player on the channel now playing, same engine, full volume.
    mini->toggleMute();
    QTRY_COMPARE(engine->volume(), 0.0);
    MiniPlayer::instance()->expand();
    QVERIFY(!MiniPlayer::instance()->active());
    QCOMPARE(Navigator::instance()->depth(), 1);
    page = topModel();
    QVERIFY(page);
    QCOMPARE(page->engine(), engine.data());
    QCOMPARE(page->currentItem().key(), m_channels[2].key());
    QCOMPARE(page->currentTitle(), "CH3");
    QCOMPARE(m_made, 1);
    QTRY_COMPARE(engine->volume(), 100.0);
    QTRY_VERIFY(page->started());
    // The page's picture comes back once the window has let go of the engine.
    const QRect whole(0, 0, 1280, 720);
    (void)QTest::qWaitFor([&] { return litShare(frame = window()->grabWindow(), whole) > 0.4; }, 10'000);
    QVERIFY(frame.save(m_shots + "/expanded.png"));
    QVERIFY2(litShare(frame, whole) > 0.4, qPrintable(QString::number(litShare(frame, whole))));
    QCOMPARE(m_host.busy, 1);
    QCOMPARE(m_host.awake, 1);

    // Closing that page disposes the engine; nothing stays held.
    Navigator::instance()->pop();
    QTRY_VERIFY(!engine || engine->isDisposed());
    QCOMPARE(m_host.busy, 0);
    QCOMPARE(m_host.awake, 0);
}

void TestMiniPlayer::secondSessionDisposesTheFirstEngine()
{
    MiniPlayer* mini = MiniPlayer::instance();
    QVERIFY(!mini->take());  // nothing held: none, and no count taken
    mini->close();
    QCOMPARE(m_host.busy, 0);

    QVERIFY(runTask(mini->playChannel(m_channels[0], m_channels)));
    QPointer<Engine> first = mini->session()->player;
    QPointer<MiniWindow> firstWindow = mini->window();
    QVERIFY(runTask(mini->playChannel(m_channels[1], m_channels)));
    QTRY_VERIFY(!first || first->isDisposed());
    QVERIFY(mini->session()->player != first);
    QTRY_VERIFY(!firstWindow);
    QCOMPARE(mini->window()->title(), "CH2");
    QCOMPARE(m_host.busy, 1);
    QCOMPARE(m_host.awake, 1);

    // Taken: the caller owns the engine, the counts are given back, the window goes.
    std::optional<MiniSession> taken = mini->take();
    QVERIFY(taken && taken->player && !taken->player->isDisposed());
    QVERIFY(!mini->take());
    QCOMPARE(m_host.busy, 0);
    QCOMPARE(m_host.awake, 0);
    taken->player->dispose();
    delete taken->player.data();
}

void TestMiniPlayer::playChannelQueues_data()
{
    QTest::addColumn<int>("listed");  // how many of the channels the list holds
    QTest::addColumn<int>("pick");
    QTest::addColumn<bool>("queued");
    QTest::newRow("three channels") << 3 << 1 << true;
    QTest::newRow("a list of one") << 1 << 0 << false;
    QTest::newRow("a list without the channel") << 2 << 2 << false;
}

void TestMiniPlayer::playChannelQueues()
{
    QFETCH(int, listed);
    QFETCH(int, pick);
    QFETCH(bool, queued);
    QList<MediaItem> list = m_channels.mid(0, listed);
    list.append(makeItem("film", MediaKind::movie, m_server->url("film.mp4")));  // only live channels count
    QVERIFY(runTask(MiniPlayer::instance()->playChannel(m_channels[pick], list)));
    MiniWindow* mini = MiniPlayer::instance()->window();
    QVERIFY(mini);
    QCOMPARE(mini->hasQueue(), queued);
    QCOMPARE(MiniPlayer::instance()->session()->queue.has_value(), queued);
    if (queued)
        QCOMPARE(MiniPlayer::instance()->session()->queue->size(), 3);
    QTRY_VERIFY(findItem(window()->contentItem(), "miniNext"));
    QCOMPARE(findItem(window()->contentItem(), "miniNext")->isVisible(), queued);
    QCOMPARE(findItem(window()->contentItem(), "miniPrevious")->isVisible(), queued);
}

void TestMiniPlayer::playChannelFailuresLeaveTheHeldSession()
{
    MiniPlayer* mini = MiniPlayer::instance();
    // No address: false before any engine is made.
    QVERIFY(!runTask(mini->playChannel(makeItem("none", MediaKind::live, {}), m_channels)));
    QCOMPARE(m_made, 0);

    QVERIFY(runTask(mini->playChannel(m_channels[0], m_channels)));
    QPointer<Engine> held = mini->session()->player;
    QCOMPARE(m_made, 1);

    // A stream that cannot be opened: false, the new engine disposed, the held session as it was.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const MediaItem dead = makeItem("dead", MediaKind::live, QStringLiteral("http://127.0.0.1:%1/x.m3u8").arg(port));
    QVERIFY(!runTask(mini->playChannel(dead, m_channels)));
    QCOMPARE(m_made, 2);
    QVERIFY(mini->active());
    QCOMPARE(mini->session()->player.data(), held.data());
    QVERIFY(!held->isDisposed());
    QCOMPARE(mini->window()->title(), "CH1");
    QCOMPARE(m_host.busy, 1);
}

void TestMiniPlayer::filmSavesEveryFiveSecondsAndOnClose()
{
    const MediaItem film = makeItem("film", MediaKind::movie, m_server->url("film.mp4"));
    FakeClock clock;
    TimerSource::install(&clock);
    MiniSession session;
    session.player = playingEngine(*film.url()).release();
    session.item = film;
    session.title = "Film";
    QPointer<Engine> engine = session.player;
    QTRY_VERIFY_WITH_TIMEOUT(engine->durationMs() > 60000, 30000);
    runTask(engine->seek(20s));
    QTRY_VERIFY_WITH_TIMEOUT(engine->positionMs() >= 20000, 30000);
    MiniPlayer::instance()->start(session);
    QVERIFY(m_store.positions.isEmpty());

    clock.advance(5000);
    QVERIFY(m_store.positions.contains(film.key()));
    QVERIFY(qAbs(m_store.positions.value(film.key()) - 20000) < 3000);
    QCOMPARE(m_store.durations.value(film.key()) / 1000, 90);

    runTask(engine->seek(40s));
    QTRY_VERIFY_WITH_TIMEOUT(engine->positionMs() >= 40000, 30000);
    MiniPlayer::instance()->close();  // once more as the window goes
    QVERIFY(qAbs(m_store.positions.value(film.key()) - 40000) < 3000);
    QCOMPARE(m_store.notifications, 0);
    QTRY_VERIFY(!engine || engine->isDisposed());
    QCOMPARE(m_host.busy, 0);
    QCOMPARE(m_host.awake, 0);
    TimerSource::install(nullptr);
}

void TestMiniPlayer::liveAndRecordingsSaveNothing()
{
    FakeClock clock;
    TimerSource::install(&clock);
    const MediaItem recording = makeItem("catchup_1_2", MediaKind::movie, m_server->url("film.mp4"));
    MiniSession session;
    session.player = playingEngine(*recording.url()).release();
    session.item = recording;
    session.catchUp = true;
    QTRY_VERIFY_WITH_TIMEOUT(session.player->positionMs() > 0, 30000);
    MiniPlayer::instance()->start(session);
    clock.advance(10000);
    MiniPlayer::instance()->close();
    QVERIFY(runTask(MiniPlayer::instance()->playChannel(m_channels[0], m_channels)));
    clock.advance(10000);
    MiniPlayer::instance()->close();
    QVERIFY(m_store.positions.isEmpty());
    QVERIFY(m_store.durations.isEmpty());
    TimerSource::install(nullptr);
}

int main(int argc, char** argv)
{
    // As the program does: the scene graph on OpenGL before the application object, then the C locale.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    velmora::test::Guarded<TestMiniPlayer> test;  // a throwing test function fails alone
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mini_player.moc"
