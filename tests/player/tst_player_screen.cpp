#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/prefs.h"
#include "platform/secret_store.h"
#include "support/player/fake_engine.h"
#include "player/mpv_engine.h"
#include "player/playback_store.h"
#include "support/player/memory_playback_store.h"
#include "player/player_host.h"
#include "player/video_library.h"
#include "services/diagnostics/crash_guard.h"
#include "services/routing/nav_guard.h"
#include "state/settings_state.h"
#include "support/media_server.h"
#include "support/player_pages.h"
#include "support/qml_view.h"
#include "support/run_task.h"
#include "support/test_support.h"
#include "ui/frame/qml_module.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

using namespace velmora;
using namespace std::chrono_literals;
using velmora::test::MediaServer;
using velmora::test::findItem;
using velmora::test::runTask;

namespace {

// Share of pixels that are not near black, and distinct colours, coarsely binned.
std::pair<double, int> inspect(const QImage& image)
{
    QSet<int> bins;
    int lit = 0, all = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            lit += qRed(c) + qGreen(c) + qBlue(c) > 60;
            ++all;
            bins.insert((qRed(c) >> 5) << 6 | (qGreen(c) >> 5) << 3 | (qBlue(c) >> 5));
        }
    }
    return {double(lit) / all, int(bins.size())};
}

// The step names of a journal, in order.
QStringList steps(const QString& journal)
{
    static const QString pattern = QString::fromUtf8(R"(^\[[^\]]*\] step (\S+))");
    static const QRegularExpression step(pattern, QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = step.globalMatch(journal); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

MediaItem makeItem(const QString& id, MediaKind kind, const QString& url)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = id.toUpper();
    f.kind = kind;
    f.url = url;
    return MediaItem(std::move(f));
}

PlayerArgs argsFor(const MediaItem& item)
{
    PlayerArgs args;
    args.title = item.name();
    args.url = *item.url();
    args.item = item;
    return args;
}

struct CountingHost final : PlayerHost {
    void addBusy(int delta) override { busy += delta; }
    void keepAwake(bool on) override { awake = on; }
    void closeMiniPlayer() override { ++miniClosed; }
    int busy = 0;
    bool awake = false;
    int miniClosed = 0;
};

}  // namespace

// The full-screen player page over the real libmpv, in a window under an X server, playing generated
// media from a loopback server; and its bookkeeping over a scripted engine.
class TestPlayerScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void filmStartsAtItsResumePoint();
    void closingKeepsTheResumePointAndEndsTheJournal();
    void refusedConnectionShowsTheError();
    void bookkeepingByKind_data();
    void bookkeepingByKind();
    void leaveActions_data();
    void leaveActions();
    void pauseOnLeaveSpareLiveAndUserPause();
    void handedOverEngineIsAdoptedNotOpened();

private:
    RouteContext context(bool fake = false);
    PlayerScreenModel* openFilm(std::optional<std::chrono::milliseconds> at);
    QQuickWindow* window() const { return m_page.window(); }

    QTemporaryDir m_media;
    QString m_shots;
    test::PlayerPageFixture m_page;
    MemoryPlaybackStore m_store;
    CountingHost m_host;
    MediaItem m_film;
    qint64 m_navClock = 2'000'000'000'000;
};

void TestPlayerScreen::initTestCase()
{
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    // A 90-second picture: long enough for resume points (60 s or more) that stay below 97 %.
    const QString film = test::generateFilm(m_media.filePath("film.mp4"), 90);
    QVERIFY2(film.isEmpty(), qPrintable(film));
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/tst_player_screen");
    QDir().mkpath(m_shots);
}

void TestPlayerScreen::init()
{
    QVERIFY(m_page.setUp(m_media.path(), QSize(640, 360)));
    m_store = MemoryPlaybackStore{};
    m_host = CountingHost{};
    m_film = makeItem("f1", MediaKind::movie, m_page.server->url("film.mp4"));
}

void TestPlayerScreen::cleanup()
{
    m_page.tearDown();
}

RouteContext TestPlayerScreen::context(bool fake)
{
    return test::playerRoutes(m_page.settings.get(), &m_store, &m_host, fake);
}

PlayerScreenModel* TestPlayerScreen::openFilm(std::optional<std::chrono::milliseconds> at)
{
    // The navigation guard is process-wide: each open happens well after the last one.
    FakeClockScope clock(m_navClock += 10'000);
    m_page.settings->set("watchPage", Json(false));
    playMedia(context(), m_film, at);
    return test::topPlayer();
}

void TestPlayerScreen::filmStartsAtItsResumePoint()
{
    PlayerScreenModel* player = openFilm(25s);
    QVERIFY(player);
    qint64 first = -1;
    connect(player, &PlayerScreenModel::positionChanged, this, [&] {
        if (first < 0 && player->positionMs() > 0)
            first = player->positionMs();
    });
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);
    QVERIFY2(first >= 25000 && first < 26500, qPrintable(QString::number(first)));
    QCOMPARE(m_host.busy, 1);
    QVERIFY(m_host.awake);
    QCOMPARE(m_store.recents.value(0), m_film);

    // The page shows the test picture, not black, and no spinner over it.
    QImage frame;
    QTRY_VERIFY_WITH_TIMEOUT((frame = window()->grabWindow(), inspect(frame).first > 0.5 && inspect(frame).second >= 8),
                             30000);
    QVERIFY(frame.save(m_shots + "/film.png"));
    QTRY_VERIFY(!findItem(window()->contentItem(), "spinner")->isVisible());
    QVERIFY(!findItem(window()->contentItem(), "errorBanner")->isVisible());

    // Space and the media key toggle play and pause.
    QTest::keyClick(window(), Qt::Key_Space);
    QTRY_VERIFY(!player->playing());
    QKeyEvent media(QEvent::KeyPress, Qt::Key_MediaTogglePlayPause, Qt::NoModifier);
    QCoreApplication::sendEvent(window(), &media);
    QTRY_VERIFY(player->playing());
}

void TestPlayerScreen::closingKeepsTheResumePointAndEndsTheJournal()
{
    PlayerScreenModel* player = openFilm(25s);
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);
    QPointer<Engine> engine = player->engine();
    runTask(engine->seek(40s));
    QTRY_VERIFY_WITH_TIMEOUT(player->positionMs() >= 40000, 30000);

    QTest::keyClick(window(), Qt::Key_Escape);  // back hides the controls shown at first
    QCOMPARE(Navigator::instance()->depth(), 1);
    QTest::keyClick(window(), Qt::Key_Escape);  // and then closes the page
    QCOMPARE(Navigator::instance()->depth(), 0);
    const auto resume = m_store.resumeFor(m_film);
    QVERIFY(resume);
    QVERIFY2(qAbs(resume->count() - 40000) <= 2000, qPrintable(QString::number(resume->count())));
    QCOMPARE(m_store.durations.value(m_film.key()) / 1000, 90);
    QCOMPARE(m_store.notifications, 1);  // the save on closing notifies
    QCOMPARE(m_host.busy, 0);
    QVERIFY(!m_host.awake);
    QVERIFY(!engine || engine->isDisposed());

    // The journal ended cleanly and holds the steps of the playback in order.
    const QString journal = CrashGuard::lastLog();
    QCOMPARE(steps(journal), (QStringList{"begin", "props", "open", "opened", "playing", "closing"}));
    QVERIFY2(journal.contains("step begin vod host=127.0.0.1 decoder=auto output=gpu"), qPrintable(journal));
    QVERIFY(!QFile::exists(m_page.root->path() + "/playback.session"));
    QVERIFY(!CrashGuard::takePendingReport());
}

void TestPlayerScreen::refusedConnectionShowsTheError()
{
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    m_film = m_film.copyWith([&](auto& f) { f.url = QString("http://user:s3cret@127.0.0.1:%1/movie/user/s3cret/1.mp4").arg(port); });
    PlayerScreenModel* player = openFilm(std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(!player->errorText().isEmpty(), 30000);
    QVERIFY2(player->errorMessage().contains("Connection refused"), qPrintable(player->errorMessage()));
    QVERIFY(!player->suggestSoftwareDecoder());
    QVERIFY(!player->errorMessage().contains("s3cret"));
    auto* banner = findItem(window()->contentItem(), "errorBanner");
    QTRY_VERIFY(banner->isVisible());
    QCOMPARE(findItem(banner, "errorMessage")->property("text").toString(), player->errorMessage());
    QVERIFY(!findItem(window()->contentItem(), "spinner")->isVisible());
    QVERIFY(QFile(m_page.root->path() + "/playback.session").open(QIODevice::ReadOnly));
    QVERIFY(CrashGuard::lastLog().contains("error "));
    QVERIFY(!CrashGuard::lastLog().contains("s3cret"));
    QVERIFY(window()->grabWindow().save(m_shots + "/refused.png"));
}

void TestPlayerScreen::bookkeepingByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("catchUp");
    QTest::addColumn<bool>("recent");     // the item went to the recently watched list
    QTest::addColumn<bool>("resume");     // a resume point was saved
    QTest::addColumn<bool>("lastLive");   // "lastLive" names the item while it plays
    QTest::newRow("film") << "movie" << false << true << true << false;
    QTest::newRow("live channel") << "live" << false << true << false << true;
    QTest::newRow("past programme") << "movie" << true << false << false << false;
}

void TestPlayerScreen::bookkeepingByKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, catchUp);
    QFETCH(bool, recent);
    QFETCH(bool, resume);
    QFETCH(bool, lastLive);
    FakeClockScope clock;
    const MediaItem item = makeItem("x", *mediaKindFromName(kind), "http://127.0.0.1:9/x");
    PlayerArgs args = argsFor(item);
    args.catchUp = catchUp;
    RouteContext c = context(true);
    PlayerScreenModel player(args, c.player);
    player.start();
    auto* engine = static_cast<FakeEngine*>(player.engine());
    QCOMPARE(engine->opened().value(0).url, *item.url());
    QCOMPARE(m_host.busy, 1);
    engine->setDuration(100s);
    engine->setPosition(30s);
    QVERIFY(player.started());
    clock->advance(5000);  // the position is saved every 5 s
    QCOMPARE(m_store.resumeFor(item).has_value(), resume);
    QCOMPARE(!m_store.recents.isEmpty(), recent);
    QCOMPARE(m_page.settings->lastLive() == item.key(), lastLive);
    QCOMPARE(m_page.settings->lastLiveOpen(), lastLive);
    QTRY_COMPARE(m_host.miniClosed, 1);  // a page that opens its own stream closes the mini player

    player.pageClosed();
    QVERIFY(engine->isDisposed());
    QCOMPARE(m_host.busy, 0);
    QVERIFY(!m_page.settings->lastLiveOpen());  // a live channel closed normally is not reopened at start
    QCOMPARE(steps(CrashGuard::lastLog()), (QStringList{"begin", "props", "open", "opened", "playing", "closing"}));
}

void TestPlayerScreen::leaveActions_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("pausedByLeaving");
    QTest::addColumn<int>("action");
    const int pause = int(LeaveAction::pause), resume = int(LeaveAction::resume), none = int(LeaveAction::none);
    QTest::newRow("setting off") << int(Qt::ApplicationHidden) << false << true << false << none;
    QTest::newRow("hidden while playing") << int(Qt::ApplicationHidden) << true << true << false << pause;
    QTest::newRow("suspended while playing") << int(Qt::ApplicationSuspended) << true << true << false << pause;
    QTest::newRow("hidden while paused by the user") << int(Qt::ApplicationHidden) << true << false << false << none;
    QTest::newRow("back after leaving paused it") << int(Qt::ApplicationActive) << true << false << true << resume;
    QTest::newRow("back, paused by the user") << int(Qt::ApplicationActive) << true << false << false << none;
    QTest::newRow("inactive") << int(Qt::ApplicationInactive) << true << true << false << none;
}

void TestPlayerScreen::leaveActions()
{
    QFETCH(int, state);
    QFETCH(bool, setting);
    QFETCH(bool, playing);
    QFETCH(bool, pausedByLeaving);
    QFETCH(int, action);
    QCOMPARE(int(leaveActionFor(Qt::ApplicationState(state), setting, playing, pausedByLeaving)), action);
}

void TestPlayerScreen::pauseOnLeaveSpareLiveAndUserPause()
{
    m_page.settings->set("pauseOnLeave", Json(true));
    RouteContext c = context(true);
    const MediaItem film = makeItem("f", MediaKind::movie, "http://127.0.0.1:9/f");
    PlayerScreenModel player(argsFor(film), c.player);
    player.start();
    auto* engine = static_cast<FakeEngine*>(player.engine());
    engine->clearCalls();
    player.applicationStateChanged(Qt::ApplicationHidden);
    QTRY_VERIFY(!engine->playing());
    player.applicationStateChanged(Qt::ApplicationActive);
    QTRY_VERIFY(engine->playing());
    QCOMPARE(engine->calls(), (QStringList{"set pause=yes", "set pause=no"}));

    // Paused by the user, the film stays paused when the application comes back.
    player.playOrPause();
    QTRY_VERIFY(!engine->playing());
    player.applicationStateChanged(Qt::ApplicationHidden);
    player.applicationStateChanged(Qt::ApplicationActive);
    QTest::qWait(20);  // no late resume (nothing tells that none will come)
    QVERIFY(!engine->playing());
    player.pageClosed();

    const MediaItem channel = makeItem("c", MediaKind::live, "http://127.0.0.1:9/c");
    PlayerScreenModel live(argsFor(channel), c.player);
    live.start();
    auto* liveEngine = static_cast<FakeEngine*>(live.engine());
    liveEngine->clearCalls();
    live.applicationStateChanged(Qt::ApplicationHidden);
    QTest::qWait(20);  // no late pause (nothing tells that none will come)
    QVERIFY(liveEngine->playing());
    QVERIFY(liveEngine->calls().isEmpty());
    live.pageClosed();
}

void TestPlayerScreen::handedOverEngineIsAdoptedNotOpened()
{
    // As from the watch page: a running engine that stays the opener's.
    FakeEngine running;
    runTask(running.open(Media{"http://127.0.0.1:9/film", 12s, {}}));
    running.setDuration(100s);
    running.setPosition(12s);
    running.clearCalls();
    const MediaItem film = makeItem("w", MediaKind::movie, "http://127.0.0.1:9/film");
    PlayerArgs args = argsFor(film);
    args.session = &running;
    args.keepPlayer = true;
    PlayerScreenModel player(args, context(true).player);
    player.start();
    QCOMPARE(player.engine(), &running);
    QVERIFY(player.started());
    QCOMPARE(player.positionMs(), 12000);
    QCOMPARE(player.durationMs(), 100000);
    QVERIFY(running.calls().isEmpty());  // nothing set, nothing opened
    QCOMPARE(m_store.recents.value(0), film);
    player.pageClosed();
    QVERIFY(!running.isDisposed());
    QVERIFY(running.playing());
    QCOMPARE(m_store.resumeFor(film), std::optional(12000ms));
    QCOMPARE(steps(CrashGuard::lastLog()), (QStringList{"begin", "playing", "closing"}));
    QTest::qWait(10);  // no late close of the mini player (nothing tells that none will come)
    QCOMPARE(m_host.miniClosed, 0);
}

int main(int argc, char** argv)
{
    // As the program does: the scene graph on OpenGL before the application object, then the C locale.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    velmora::test::Guarded<TestPlayerScreen> test;  // a throwing test function fails alone
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_screen.moc"
