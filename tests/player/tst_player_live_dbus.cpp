#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/keep_awake.h"
#include "platform/prefs.h"
#include "platform/secret_store.h"
#include "player/mpv_engine.h"
#include "player/playback_store.h"
#include "support/player/memory_playback_store.h"
#include "player/video_library.h"
#include "services/diagnostics/crash_guard.h"
#include "state/settings_state.h"
#include "support/loopback_server.h"
#include "support/media_server.h"
#include "support/player_pages.h"
#include "support/qml_view.h"
#include "support/run_task.h"
#include "support/test_support.h"
#include "ui/frame/qml_module.h"
#include "ui/kit/screensaver.h"
#include "ui/player/app_player_host.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;
using velmora::test::LoopbackResponse;
using velmora::test::LoopbackServer;
using velmora::test::MediaServer;
using velmora::test::findItem;
using velmora::test::runTask;

namespace {

// The desktop's screensaver service as a session sees it: counts the inhibit requests it holds.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QSet<uint> held;
    int calls = 0;
public Q_SLOTS:
    uint Inhibit(const QString& application, const QString& reason)
    {
        ++calls;
        held.insert(++m_next);
        return m_next;
    }
    void UnInhibit(uint cookie)
    {
        ++calls;
        held.remove(cookie);
    }

private:
    uint m_next = 100;
};

MediaItem live(const QString& id, const QString& url, int arch = 0)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = QStringLiteral("Channel ") + id.toUpper();
    f.kind = MediaKind::live;
    f.url = url;
    f.arch = arch;
    return MediaItem(std::move(f));
}

QStringList distinct(QStringList list)
{
    list.removeDuplicates();
    return list;
}

QString runFfmpeg(const QStringList& args)
{
    QProcess p;
    p.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAllStandardError());
    return {};
}

}  // namespace

// The full-screen player on real libmpv under an X server, over loopback servers: zapping through five
// channels, typed numbers, the last channel and the picker; a stalled, a missing and a failing channel
// falling over to their other copies; live rewind and back to live; the catch-up sheet; and the screensaver
// and keep-awake bookkeeping of the program's own host against a screensaver service on a private bus.
class TestPlayerLive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void zappingTypedNumbersLastChannelAndPicker();
    void stalledMissingAndFailingChannelsFallOver();
    void liveRewindBackToLiveAndCatchUp();
    void pausedBackToLiveIsLive();
    void hostHoldsTheScreensaverAndTheDisplayWhileUp();

private:
    RouteContext context();
    PlayerScreenModel* openChannel(const MediaItem& item, const std::optional<QList<MediaItem>>& queue = std::nullopt);
    PlayerScreenModel* topModel() const;
    QQuickWindow* window() const { return m_page.window(); }
    QQuickItem* item(const QString& name) const { return findItem(window()->contentItem(), name); }
    void key(int k) { QTest::keyClick(window(), Qt::Key(k)); }
    QStringList requestedChannels() const;

    QTemporaryDir m_media;
    QString m_shots;
    test::PlayerPageFixture m_page;
    MemoryPlaybackStore m_store;
    AppPlayerHost m_host;
};

void TestPlayerLive::initTestCase()
{
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    // A 40-second stream in 2-second HLS segments, copied for five channels.
    QDir dir(m_media.path());
    QVERIFY(dir.mkpath("ch1"));
    QString error = runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=40", "-f", "lavfi", "-i",
                               "sine=frequency=440:duration=40", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                               "yuv420p", "-g", "25", "-c:a", "aac", "-shortest", "-f", "hls", "-hls_time", "2",
                               "-hls_list_size", "0", "-hls_segment_filename", dir.filePath("ch1/seg%d.ts"),
                               dir.filePath("ch1/index.m3u8")});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (const QString& copy : {"ch2", "ch3", "ch4", "ch5", "live", "good"}) {
        QVERIFY(dir.mkpath(copy));
        for (const QString& file : QDir(dir.filePath("ch1")).entryList(QDir::Files))
            QVERIFY(QFile::copy(dir.filePath("ch1/" + file), dir.filePath(copy + "/" + file)));
    }
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/tst_player_live");
    QDir().mkpath(m_shots);
}

void TestPlayerLive::init()
{
    QVERIFY(m_page.setUp(m_media.path(), QSize(960, 540)));
    m_page.settings->set("watchPage", Json(false));
    m_store = MemoryPlaybackStore{};
    window()->requestActivate();
}

void TestPlayerLive::cleanup()
{
    m_page.tearDown();
}

RouteContext TestPlayerLive::context()
{
    RouteContext c;
    c.navigator = Navigator::instance();
    c.player.settings = m_page.settings.get();
    c.player.store = &m_store;
    c.player.host = &m_host;
    c.player.makeEngine = test::silentMpvEngine;
    return c;
}

PlayerScreenModel* TestPlayerLive::topModel() const
{
    const Navigator::Page* page = Navigator::instance()->top();
    return page ? qobject_cast<PlayerScreenModel*>(page->model) : nullptr;
}

PlayerScreenModel* TestPlayerLive::openChannel(const MediaItem& item, const std::optional<QList<MediaItem>>& queue)
{
    openAllowedItem(context(), item, queue);
    return topModel();
}

QStringList TestPlayerLive::requestedChannels() const
{
    QStringList out;
    for (const MediaServer::Request& r : m_page.server->requests())
        if (r.path.endsWith("/index.m3u8"))
            out.append(r.path.section(u'/', 1, 1));
    return out;
}

void TestPlayerLive::zappingTypedNumbersLastChannelAndPicker()
{
    QList<MediaItem> queue;
    for (int i = 1; i <= 5; ++i)
        queue.append(live(QStringLiteral("ch%1").arg(i), m_page.server->url(QStringLiteral("ch%1/index.m3u8").arg(i))));
    PlayerScreenModel* player = openChannel(queue[0], queue);
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);
    QStringList flashes;
    connect(player, &PlayerScreenModel::flashChanged, this, [&] {
        if (!player->flashText().isEmpty())
            flashes << player->flashText();
    });

    // The controls are up at first: Back hides them, and the keys then drive the page.
    QVERIFY(player->controlsVisible());
    key(Qt::Key_Escape);
    QVERIFY(!player->controlsVisible());
    QCOMPARE(Navigator::instance()->depth(), 1);

    key(Qt::Key_L);
    QCOMPARE(flashes.value(0), QStringLiteral("No previous channel yet"));

    m_page.server->clearRequests();
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    QCOMPARE(flashes.mid(1), (QStringList{"2 · Channel CH2", "3 · Channel CH3", "4 · Channel CH4"}));
    QTRY_COMPARE_WITH_TIMEOUT(player->index(), 3, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(requestedChannels().contains("ch4"), 30000);
    // Channel 4 plays for a while, and in all that time nothing else was asked for: the zaps passed over
    // the channels between.
    QTRY_VERIFY_WITH_TIMEOUT(player->engine() && player->engine()->positionMs() > 1000, 30000);
    QCOMPARE(distinct(requestedChannels()), QStringList{"ch4"});

    // A typed number: the overlay names the channel, and 1800 ms later it plays.
    m_page.server->clearRequests();
    QTest::keyClick(window(), Qt::Key_2, Qt::NoModifier);
    QTRY_VERIFY(item("typedNumber")->isVisible());
    QCOMPARE(item("typedTarget")->property("text").toString(), QStringLiteral("Channel CH2"));
    QTRY_COMPARE_WITH_TIMEOUT(player->index(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(requestedChannels().contains("ch2"), 30000);
    QVERIFY(!item("typedNumber")->isVisible());

    // No channel 0: select commits at once.
    QTest::keyClick(window(), Qt::Key_0, Qt::NoModifier);
    key(Qt::Key_Return);
    QCOMPARE(player->flashText(), QStringLiteral("No channel 0"));
    QVERIFY(item("flash")->isVisible());
    QCOMPARE(item("flashText")->property("text").toString(), QStringLiteral("No channel 0"));
    QCOMPARE(player->index(), 1);

    // L goes back to the channel left.
    m_page.server->clearRequests();
    key(Qt::Key_L);
    QTRY_COMPARE_WITH_TIMEOUT(player->index(), 3, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(requestedChannels().contains("ch4"), 30000);

    // The picker: C opens it with the current channel (row 3) focused and near the top.
    key(Qt::Key_C);
    QQuickItem* picker = item("channelPicker");
    QTRY_VERIFY(picker->isVisible());
    QQuickItem* list = item("pickerList");
    QCOMPARE(list->property("currentIndex").toInt(), 3);
    // Five rows fit: the list cannot scroll to the current channel's offset, and stays at its top.
    const qreal room = qMax(0.0, list->property("contentHeight").toReal() - list->height());
    QCOMPARE(list->property("contentY").toReal() + 0.0, qMin(channelPickerOffset(3), room) + 0.0);
    QVERIFY(list->hasActiveFocus());
    QVERIFY(window()->grabWindow().save(m_shots + "/picker.png"));
    // A filter by number keeps that channel; Enter on it zaps there.
    player->picker()->setFilter(" 5 ");
    QCOMPARE(player->picker()->rowCount(), 1);
    list->setProperty("currentIndex", 0);
    m_page.server->clearRequests();
    key(Qt::Key_Return);
    QTRY_VERIFY(!picker->isVisible());
    QVERIFY(!player->sheetOpen());
    QTRY_COMPARE_WITH_TIMEOUT(player->index(), 4, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(requestedChannels().contains("ch5"), 30000);

    // Escape leaves (the controls are hidden).
    if (player->controlsVisible())
        key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
}

void TestPlayerLive::stalledMissingAndFailingChannelsFallOver()
{
    // Channel X stalls (headers, then a byte every 2 s); its first copy is missing (404); its second plays.
    // Channel Y's own address and its one copy both answer 404, with credentials in the address.
    LoopbackServer stalling;
    QVERIFY(stalling.isListening());
    stalling.serve("/x/stream.ts", LoopbackResponse::trickle(QByteArray(100000, 'G'), 1, 2000, "video/mp2t"));
    const MediaItem x = live("x", stalling.url("/x/stream.ts").toString());
    const MediaItem y = live("y", m_page.server->url("live/user7/secret7/y.m3u8"));
    m_store.alternates.insert(x.key(), {live("x404", m_page.server->url("gone/index.m3u8")),
                                        live("xgood", m_page.server->url("good/index.m3u8"))});
    m_store.alternates.insert(y.key(), {live("y404", m_page.server->url("live/user7/secret7/y2.m3u8"))});

    PlayerScreenModel* player = openChannel(x, QList<MediaItem>{x, y});
    QVERIFY(player);
    QStringList flashes;
    connect(player, &PlayerScreenModel::flashChanged, this, [&] {
        if (!player->flashText().isEmpty())
            flashes << player->flashText();
    });
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(!m_page.server->requestsFor("/gone/").isEmpty(), 30000);
    const qint64 stalledAfter = clock.elapsed();
    QVERIFY2(stalledAfter >= 14500 && stalledAfter < 18000, qPrintable(QString::number(stalledAfter)));
    QCOMPARE(flashes.value(0), QStringLiteral("Trying another copy of Channel X"));
    // The missing copy falls over within a few seconds, to the one that plays.
    QTRY_VERIFY_WITH_TIMEOUT(!m_page.server->requestsFor("/good/").isEmpty(), 30000);
    QVERIFY2(clock.elapsed() - stalledAfter < 5000, qPrintable(QString::number(clock.elapsed() - stalledAfter)));
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);
    QCOMPARE(player->errorText(), QString());

    // Y: both copies answer 404; the banner shows the error without the credentials.
    player->hideControls();
    key(Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(player->index(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page.server->requestsFor("/live/user7/secret7/y2").isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(item("errorBanner")->isVisible(), 30000);
    const QString shown = item("errorMessage")->property("text").toString();
    QVERIFY(!shown.isEmpty());
    QVERIFY2(!shown.contains("secret7") && !player->errorText().contains("secret7"), qPrintable(shown));
    QVERIFY(window()->grabWindow().save(m_shots + "/banner.png"));

    // Back on X, the copy that worked opens at once; the stalling address is not asked again.
    m_page.server->clearRequests();
    const int stallRequests = int(stalling.requests().size());
    key(Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(player->index(), 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(requestedChannels().contains("good"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);
    QCOMPARE(distinct(requestedChannels()), QStringList{"good"});
    QCOMPARE(int(stalling.requests().size()), stallRequests);
    QVERIFY(!item("errorBanner")->isVisible());
}

void TestPlayerLive::liveRewindBackToLiveAndCatchUp()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const MediaItem channel = live("live", m_page.server->url("live/index.m3u8"), 1);
    QList<Programme> guide;
    for (qint64 start = now - 72 * 3600'000LL; start < now + 3 * 3600'000LL; start += 3600'000)
        guide.append({QStringLiteral("Show %1").arg((start - now) / 3600'000), QDateTime::fromMSecsSinceEpoch(start),
                      QDateTime::fromMSecsSinceEpoch(start + 3600'000), std::nullopt});
    m_store.programmes.insert(channel.key(), guide);
    m_store.archive = [this](const MediaItem&, const Programme&) {
        return std::optional<QString>(m_page.server->url("ch1/index.m3u8"));
    };
    PlayerScreenModel* player = openChannel(channel);
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(player->positionMs() > 7000, 30000);
    player->hideControls();

    // Left rewinds by the seek step (10 s): the flash and the overlay tell how far behind live.
    key(Qt::Key_Left);
    QTRY_VERIFY_WITH_TIMEOUT(player->flashText().endsWith(" behind live"), 30000);
    QVERIFY(player->behindLive());
    key(Qt::Key_Up);  // no queue: shows the controls
    QVERIFY(player->controlsVisible());
    QTRY_VERIFY(item("behindText")->isVisible());
    QVERIFY(item("behindText")->property("text").toString().startsWith("-00:"));
    QQuickItem* backToLive = item("backToLiveButton");
    QVERIFY(backToLive->isVisible());
    QVERIFY(window()->grabWindow().save(m_shots + "/behind-live.png"));

    // Back to live asks for a fresh playlist.
    m_page.server->clearRequests();
    backToLive->forceActiveFocus();
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(requestedChannels().contains("live"), 30000);
    QCOMPARE(player->flashText(), QStringLiteral("Back to live"));
    QTRY_VERIFY(!player->behindLive());

    // The catch-up sheet lists the archive's one day, newest first.
    QQuickItem* catchUp = item("catchUpButton");
    QVERIFY(catchUp->isVisible());
    catchUp->forceActiveFocus();
    key(Qt::Key_Return);
    QTRY_VERIFY(item("catchUpSheet")->isVisible());
    QQuickItem* list = item("catchUpList");
    QCOMPARE(list->property("count").toInt(), 24);
    const QVariantList rows = player->catchUpRows();
    QCOMPARE(rows.first().toMap().value("title").toString(), QStringLiteral("Show 0"));
    QCOMPARE(rows.last().toMap().value("title").toString(), QStringLiteral("Show -23"));
    QVERIFY(window()->grabWindow().save(m_shots + "/catch-up.png"));
    // Choosing a programme replaces the player with its archive playback.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QTRY_VERIFY(topModel() && topModel() != player);
    QCOMPARE(Navigator::instance()->depth(), 1);
    QVERIFY(topModel()->args().catchUp);
    QCOMPARE(topModel()->args().title, QStringLiteral("Show -1"));
}

void TestPlayerLive::pausedBackToLiveIsLive()
{
    // Rewound and paused, then back to live: the paused stream's own position (it resumes while the
    // fresh one loads) must not become the live edge of the fresh one.
    const MediaItem channel = live("live", m_page.server->url("live/index.m3u8"), 1);
    PlayerScreenModel* player = openChannel(channel);
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(player->positionMs() > 17000, 40000);
    player->hideControls();
    key(Qt::Key_Left);
    QTRY_VERIFY_WITH_TIMEOUT(player->behindLive(), 30000);
    key(Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(!player->playing(), 30000);
    const qint64 pausedAt = player->positionMs();
    QVERIFY2(pausedAt > 6000, qPrintable(QString::number(pausedAt)));

    // Time stands still from here: how far behind live the player is comes from positions alone.
    FakeClock clock(QDateTime::currentMSecsSinceEpoch());
    Clock::install(&clock);
    const auto restoreClock = qScopeGuard([] { Clock::install(nullptr); });
    key(Qt::Key_Up);
    QQuickItem* backToLive = item("backToLiveButton");
    QTRY_VERIFY(backToLive->isVisible());
    backToLive->forceActiveFocus();
    key(Qt::Key_Return);
    QCOMPARE(player->flashText(), QStringLiteral("Back to live"));
    // The fresh stream starts from its beginning here; its position, not the paused one, is the edge.
    QTRY_VERIFY_WITH_TIMEOUT(player->playing() && player->positionMs() > 1500
                                 && player->positionMs() < pausedAt - 2500,
                             30000);
    QVERIFY2(!player->behindLive(), qPrintable(player->behindText()));
    QTRY_VERIFY(!item("backToLiveButton")->isVisible());
}

void TestPlayerLive::hostHoldsTheScreensaverAndTheDisplayWhileUp()
{
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-screensaver");
    QVERIFY2(service.isConnected(), "no session bus: the test runs under dbus-run-session");
    FakeScreenSaver saver;
    QVERIFY(service.registerObject("/org/freedesktop/ScreenSaver", &saver, QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService("org.freedesktop.ScreenSaver"));

    Screensaver* screensaver = Screensaver::instance();
    KeepAwake& awake = KeepAwake::instance();
    QCOMPARE(screensaver->busy(), 0);
    QCOMPARE(awake.held(), 0);
    PlayerScreenModel* player = openChannel(live("ch1", m_page.server->url("ch1/index.m3u8")));
    QVERIFY(player);
    QCOMPARE(screensaver->busy(), 1);
    QCOMPARE(awake.held(), 1);
    QTRY_VERIFY(awake.inhibited());
    QCOMPARE(saver.held.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);

    // Back hides the controls first when they show (they may have hidden by themselves by now), then leaves.
    if (player->controlsVisible()) {
        key(Qt::Key_Escape);
        QVERIFY(!player->controlsVisible());
    }
    key(Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QCOMPARE(screensaver->busy(), 0);
    QCOMPARE(awake.held(), 0);
    QVERIFY(!awake.inhibited());
    QTRY_COMPARE(saver.held.size(), 0);
    QCOMPARE(saver.calls, 2);

    // Without the service the request is held and given back all the same; nothing is inhibited.
    QVERIFY(service.unregisterService("org.freedesktop.ScreenSaver"));
    awake.acquire();
    QTRY_VERIFY(!awake.asking());  // the bus has answered: nobody took the request
    QCOMPARE(awake.held(), 1);
    QVERIFY(!awake.inhibited());
    awake.release();
    QCOMPARE(awake.held(), 0);
    QCOMPARE(saver.calls, 2);
    QDBusConnection::disconnectFromBus("fake-screensaver");
}

QTEST_MAIN(TestPlayerLive)
#include "tst_player_live_dbus.moc"
