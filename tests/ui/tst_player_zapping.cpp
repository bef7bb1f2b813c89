#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "support/player/fake_engine.h"
#include "player/playback_store.h"
#include "support/player/memory_playback_store.h"
#include "player/player_host.h"
#include "services/diagnostics/crash_guard.h"
#include "state/settings_state.h"
#include "support/test_support.h"
#include "ui/player/player_keys.h"
#include "ui/player/player_screen_model.h"

#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

MediaItem live(const QString& id, std::optional<QString> url, const QString& name = {}, int arch = 0)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name.isEmpty() ? id.toUpper() : name;
    f.kind = MediaKind::live;
    f.url = std::move(url);
    f.arch = arch;
    return MediaItem(std::move(f));
}

QString addr(const QString& path) { return QStringLiteral("http://127.0.0.1:9/") + path; }

struct CountingHost final : PlayerHost {
    void addBusy(int delta) override { busy += delta; }
    void keepAwake(bool on) override { awake += on ? 1 : -1; }
    int busy = 0;
    int awake = 0;  // requests held
};

}  // namespace

// The full-screen player's keys, zapping, typed numbers, failover, live edge and catch-up over a scripted
// engine and a manual clock.
class TestPlayerZapping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void keyTable_data();
    void keyTable();
    void relativePressesSettleOnOneTune();
    void typedNumbers_data();
    void typedNumbers();
    void lastChannelSwapsTheTwo();
    void pickerFiltersByNameAndNumber();
    void errorsWalkTheCopiesThenShowTheBanner();
    void stallFallsOverAtFifteenSeconds();
    void overrideSurvivesZappingAwayAndBack();
    void seekDebounceAndLiveEdge();
    void catchUpSheetRowsAndChoice();
    void controlsHideOnlyWhilePlayingWithoutASheet();
    void keepAwakeIsGivenBackOnceAlsoForAnOwnersEngine();

private:
    std::unique_ptr<PlayerScreenModel> open(PlayerArgs args);
    PlayerArgs queueArgs(int count, int startAt = 0);
    FakeEngine* engineOf(PlayerScreenModel& p) { return static_cast<FakeEngine*>(p.engine()); }
    QStringList openedUrls(PlayerScreenModel& p) const;

    std::unique_ptr<test::ScopedAppRoot> m_root;
    std::unique_ptr<MemoryPrefs> m_prefs;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<SettingsState> m_settings;
    std::unique_ptr<FakeClockScope> m_clock;
    MemoryPlaybackStore m_store;
    CountingHost m_host;
    QList<std::pair<MediaItem, Programme>> m_catchUps;
};

void TestPlayerZapping::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    CrashGuard::initIn(m_root->path());
    m_prefs = std::make_unique<MemoryPrefs>();
    m_secrets = std::make_unique<MemorySecretStore>();
    m_settings = std::make_unique<SettingsState>(*m_prefs, *m_secrets);
    test::await(m_settings->init());
    m_store = MemoryPlaybackStore{};
    m_host = CountingHost{};
    m_catchUps.clear();
    m_clock = std::make_unique<FakeClockScope>();
}

void TestPlayerZapping::cleanup()
{
    m_clock.reset();
    m_settings.reset();
    m_root.reset();
}

std::unique_ptr<PlayerScreenModel> TestPlayerZapping::open(PlayerArgs args)
{
    PlayerDeps deps;
    deps.settings = m_settings.get();
    deps.store = &m_store;
    deps.host = &m_host;
    deps.makeEngine = [](const EngineRecipe&) -> std::unique_ptr<Engine> { return std::make_unique<FakeEngine>(); };
    deps.openCatchUp = [this](const MediaItem& c, const Programme& p) { m_catchUps.append({c, p}); };
    auto player = std::make_unique<PlayerScreenModel>(std::move(args), std::move(deps));
    player->start();
    return player;
}

PlayerArgs TestPlayerZapping::queueArgs(int count, int startAt)
{
    QList<MediaItem> queue;
    for (int i = 1; i <= count; ++i)
        queue.append(live(QStringLiteral("c%1").arg(i), addr(QStringLiteral("c%1").arg(i))));
    PlayerArgs args;
    args.item = queue.value(startAt);
    args.title = args.item.name();
    args.url = *args.item.url();
    args.queue = queue;
    return args;
}

QStringList TestPlayerZapping::openedUrls(PlayerScreenModel& p) const
{
    QStringList urls;
    for (const Media& m : static_cast<FakeEngine*>(p.engine())->opened())
        urls.append(m.url.section(u'/', -1));
    return urls;
}

void TestPlayerZapping::keyTable_data()
{
    using A = PlayerKeyAction;
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("queue");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<bool>("controls");
    QTest::addColumn<int>("action");
    QTest::newRow("escape") << int(Qt::Key_Escape) << "" << false << 0 << false << false << true << int(A::back);
    QTest::newRow("media play") << int(Qt::Key_MediaPlay) << "" << false << 0 << false << false << false << int(A::togglePlay);
    QTest::newRow("next track live") << int(Qt::Key_MediaNext) << "" << false << 5 << false << true << false << int(A::zapNext);
    QTest::newRow("next track film") << int(Qt::Key_MediaNext) << "" << false << 0 << false << false << false << int(A::seekForwardTrack);
    QTest::newRow("held previous track") << int(Qt::Key_MediaPrevious) << "" << true << 5 << false << true << false << int(A::zapPrevious);
    QTest::newRow("digit with queue") << int(Qt::Key_3) << "3" << false << 5 << false << true << false << int(A::typeDigit);
    QTest::newRow("digit with controls shown") << int(Qt::Key_3) << "3" << false << 5 << false << true << true << int(A::typeDigit);
    QTest::newRow("digit without queue, hidden") << int(Qt::Key_3) << "3" << false << 0 << false << false << false << int(A::ignored);
    QTest::newRow("digit without queue, shown") << int(Qt::Key_3) << "3" << false << 0 << false << false << true << int(A::restartHide);
    QTest::newRow("held digit") << int(Qt::Key_3) << "3" << true << 5 << false << true << false << int(A::swallowed);
    QTest::newRow("enter commits typed") << int(Qt::Key_Return) << "\r" << false << 5 << true << true << true << int(A::commitTyped);
    QTest::newRow("held enter") << int(Qt::Key_Return) << "\r" << true << 5 << false << true << false << int(A::swallowed);
    QTest::newRow("L with queue") << int(Qt::Key_L) << "l" << false << 5 << false << true << false << int(A::goLast);
    QTest::newRow("L without queue") << int(Qt::Key_L) << "l" << false << 0 << false << true << false << int(A::ignored);
    QTest::newRow("C with one channel") << int(Qt::Key_C) << "c" << false << 1 << false << true << false << int(A::ignored);
    QTest::newRow("C with two") << int(Qt::Key_C) << "c" << false << 2 << false << true << true << int(A::pickChannel);
    QTest::newRow("F") << int(Qt::Key_F) << "f" << false << 0 << false << false << true << int(A::toggleFavorite);
    QTest::newRow("P") << int(Qt::Key_P) << "p" << false << 0 << false << false << false << int(A::minimize);
    QTest::newRow("arrow with controls") << int(Qt::Key_Up) << "" << false << 5 << false << true << true << int(A::restartHide);
    QTest::newRow("enter with controls") << int(Qt::Key_Return) << "\r" << false << 5 << false << true << true << int(A::restartHide);
    QTest::newRow("enter hidden") << int(Qt::Key_Return) << "\r" << false << 5 << false << true << false << int(A::playPauseAndShow);
    QTest::newRow("space hidden") << int(Qt::Key_Space) << " " << false << 0 << false << false << false << int(A::playPauseAndShow);
    QTest::newRow("right hidden") << int(Qt::Key_Right) << "" << false << 0 << false << true << false << int(A::forward);
    QTest::newRow("held left hidden") << int(Qt::Key_Left) << "" << true << 0 << false << false << false << int(A::rewind);
    QTest::newRow("up is the next channel") << int(Qt::Key_Up) << "" << false << 5 << false << true << false << int(A::zapNext);
    QTest::newRow("down is the previous channel") << int(Qt::Key_Down) << "" << false << 5 << false << true << false << int(A::zapPrevious);
    QTest::newRow("up without queue") << int(Qt::Key_Up) << "" << false << 0 << false << false << false << int(A::showControls);
    QTest::newRow("other key hidden") << int(Qt::Key_Z) << "z" << false << 5 << false << true << false << int(A::ignored);
}

void TestPlayerZapping::keyTable()
{
    QFETCH(int, key);
    QFETCH(QString, label);
    QFETCH(bool, repeat);
    QFETCH(int, queue);
    QFETCH(bool, typed);
    QFETCH(bool, isLive);
    QFETCH(bool, controls);
    QFETCH(int, action);
    PlayerKeyContext context;
    context.queueCount = queue;
    context.typedPending = typed;
    context.live = isLive;
    context.controlsVisible = controls;
    QCOMPARE(int(playerKeyAction(key, label, repeat, context)), action);
}

void TestPlayerZapping::relativePressesSettleOnOneTune()
{
    auto player = open(queueArgs(5));
    player->hideControls();
    QCOMPARE(openedUrls(*player), QStringList{"c1"});
    QStringList flashes;
    connect(player.get(), &PlayerScreenModel::flashChanged, this, [&] {
        if (!player->flashText().isEmpty())
            flashes << player->flashText();
    });
    for (int i = 0; i < 3; ++i) {
        QVERIFY(player->handleKey(Qt::Key_Up, {}, i > 0));
        (*m_clock)->advance(300);
    }
    QCOMPARE(flashes, (QStringList{"2 · C2", "3 · C3", "4 · C4"}));
    QCOMPARE(openedUrls(*player), QStringList{"c1"});  // still settling
    (*m_clock)->advance(150);
    QCOMPARE(openedUrls(*player), (QStringList{"c1", "c4"}));
    QCOMPARE(player->index(), 3);
    QCOMPARE(m_settings->lastLive(), QStringLiteral("live:c4"));
    // Down on the first channel goes to the last.
    player->zapTo(0);
    (*m_clock)->advance(150);
    player->zapBy(-1);
    (*m_clock)->advance(450);
    QCOMPARE(openedUrls(*player).last(), QStringLiteral("c5"));
}

void TestPlayerZapping::typedNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("target");   // what the overlay names while typing
    QTest::addColumn<QString>("flash");    // after committing
    QTest::addColumn<QString>("tuned");    // the last stream opened
    QTest::newRow("number by time-out") << "3" << false << "C3" << "" << "c3";
    QTest::newRow("number by select") << "4" << true << "C4" << "" << "c4";
    QTest::newRow("zero") << "0" << false << "No such channel" << "No channel 0" << "c1";
    QTest::newRow("zero by select") << "0" << true << "No such channel" << "No channel 0" << "c1";
    QTest::newRow("past the end") << "9" << false << "No such channel" << "No channel 9" << "c1";
    QTest::newRow("current channel, silently") << "1" << false << "C1" << "" << "c1";
    QTest::newRow("five digits keep the last") << "12345" << false << "C5" << "" << "c5";
}

void TestPlayerZapping::typedNumbers()
{
    QFETCH(QString, typed);
    QFETCH(bool, select);
    QFETCH(QString, target);
    QFETCH(QString, flash);
    QFETCH(QString, tuned);
    auto player = open(queueArgs(5));
    QVERIFY(player->controlsVisible());
    for (QChar d : typed) {
        QVERIFY(player->handleKey(Qt::Key_0 + (d.unicode() - '0'), QString(d), false));
        (*m_clock)->advance(500);
    }
    QVERIFY(!player->controlsVisible());  // a digit hides the controls
    QCOMPARE(player->typedTarget(), target);
    if (select)
        QVERIFY(player->handleKey(Qt::Key_Return, QStringLiteral("\r"), false));
    else
        (*m_clock)->advance(1300);  // 1800 ms after the last digit
    QCOMPARE(player->typedDigits(), QString());
    QCOMPARE(player->flashText(), flash);
    (*m_clock)->advance(150);
    QCOMPARE(openedUrls(*player).last(), tuned);
    QCOMPARE(openedUrls(*player).size(), tuned == u"c1" ? 1 : 2);
}

void TestPlayerZapping::lastChannelSwapsTheTwo()
{
    auto player = open(queueArgs(5, 1));
    QCOMPARE(player->index(), 1);
    player->goLast();
    QCOMPARE(player->flashText(), QStringLiteral("No previous channel yet"));
    player->zapTo(4);
    (*m_clock)->advance(150);
    player->goLast();
    (*m_clock)->advance(150);
    QCOMPARE(player->index(), 1);
    player->goLast();
    (*m_clock)->advance(150);
    QCOMPARE(player->index(), 4);
    QCOMPARE(openedUrls(*player), (QStringList{"c2", "c5", "c2", "c5"}));
}

void TestPlayerZapping::pickerFiltersByNameAndNumber()
{
    QList<MediaItem> queue;
    for (int i = 1; i <= 30; ++i)
        queue.append(live(QStringLiteral("c%1").arg(i), addr("x"), i == 3 ? QStringLiteral("Channel 12 HD") : QStringLiteral("News %1").arg(i)));
    QCOMPARE(channelPickerRows(queue, QStringLiteral(" 12 ")), (QList<int>{2, 11}));
    QCOMPARE(channelPickerRows(queue, QStringLiteral("NEWS 2")).size(), 11);  // 2, 20-29
    QCOMPARE(channelPickerRows(queue, {}).size(), 30);
    QCOMPARE(channelPickerOffset(0), 0.0);
    QCOMPARE(channelPickerOffset(2), 0.0);
    QCOMPARE(channelPickerOffset(10), 440.0);

    PlayerArgs args = queueArgs(1);
    args.queue = queue;
    args.item = queue[10];
    m_store.dead.insert(queue[11].key());
    auto player = open(args);
    QVERIFY(player->pickChannel());
    QVERIFY(!player->pickChannel());  // one sheet at a time
    ChannelPickerModel* picker = player->picker();
    QCOMPARE(picker->currentRow(), 10);
    QCOMPARE(picker->initialOffset(), 440.0);
    picker->setFilter(QStringLiteral("12"));
    QCOMPARE(picker->rowCount(), 2);
    QCOMPARE(picker->data(picker->index(1), ChannelPickerModel::NumberRole).toInt(), 12);
    QVERIFY(picker->data(picker->index(1), ChannelPickerModel::OfflineRole).toBool());
    QCOMPARE(picker->currentRow(), -1);
    player->sheetClosed();
    player->channelChosen(picker->positionAt(1));
    (*m_clock)->advance(150);
    QCOMPARE(player->index(), 11);
}

void TestPlayerZapping::errorsWalkTheCopiesThenShowTheBanner()
{
    const MediaItem listed = live("ch", addr("main"), "Main One");
    m_store.alternates.insert(listed.key(), {live("a1", addr("first")), live("a2", std::nullopt), live("a3", addr("third"))});
    PlayerArgs args;
    args.item = listed;
    args.title = listed.name();
    args.url = *listed.url();
    auto player = open(args);
    FakeEngine* engine = engineOf(*player);
    engine->reportError(QStringLiteral("HTTP error 404 Not Found"));
    QCOMPARE(player->flashText(), QStringLiteral("Trying another copy of Main One"));
    QCOMPARE(player->errorText(), QString());
    engine->reportError(QStringLiteral("HTTP error 404 Not Found"));
    QCOMPARE(openedUrls(*player), (QStringList{"main", "first", "third"}));
    engine->reportError(QStringLiteral("Failed to open http://user:secret@127.0.0.1:9/third?password=secret"));
    QCOMPARE(openedUrls(*player).size(), 3);
    QVERIFY(!player->errorText().isEmpty());
    QVERIFY2(!player->errorText().contains(u"secret"), qPrintable(player->errorText()));
    // The stream comes up after all: the banner goes.
    engine->setPosition(2s);
    QCOMPARE(player->errorText(), QString());
}

void TestPlayerZapping::stallFallsOverAtFifteenSeconds()
{
    const MediaItem listed = live("ch", addr("main"), "Main One");
    m_store.alternates.insert(listed.key(), {live("a1", addr("first")), live("a2", addr("second"))});
    PlayerArgs args;
    args.item = listed;
    args.title = listed.name();
    args.url = *listed.url();
    auto player = open(args);
    QVERIFY(player->stallWatchActive());
    (*m_clock)->advance(14'999);
    QCOMPARE(openedUrls(*player), QStringList{"main"});
    (*m_clock)->advance(1);
    QCOMPARE(openedUrls(*player), (QStringList{"main", "first"}));
    QCOMPARE(player->flashText(), QStringLiteral("Trying another copy of Main One"));
    // This copy plays: no more failover.
    engineOf(*player)->setPosition(1s);
    (*m_clock)->advance(30'000);
    QCOMPARE(openedUrls(*player).size(), 2);
    // A position of zero alone does not count as started.
    QVERIFY(player->started());
}

void TestPlayerZapping::overrideSurvivesZappingAwayAndBack()
{
    PlayerArgs args = queueArgs(3);
    m_store.alternates.insert(args.queue->at(0).key(), {live("alt", addr("c1-alt"))});
    auto player = open(args);
    engineOf(*player)->reportError(QStringLiteral("HTTP error 503"));
    QCOMPARE(openedUrls(*player), (QStringList{"c1", "c1-alt"}));
    QCOMPARE(player->source(0).id(), QStringLiteral("alt"));
    player->zapTo(1);
    (*m_clock)->advance(150);
    player->zapTo(0);
    (*m_clock)->advance(150);
    QCOMPARE(openedUrls(*player), (QStringList{"c1", "c1-alt", "c2", "c1-alt"}));
    QCOMPARE(player->currentTitle(), QStringLiteral("C1"));  // the listed name stays
}

void TestPlayerZapping::seekDebounceAndLiveEdge()
{
    auto player = open(queueArgs(2));
    FakeEngine* engine = engineOf(*player);
    engine->setPosition(20s);  // the live anchor: 20 s at the clock's now
    engine->clearCalls();
    player->forwardLive(10);
    QCOMPARE(player->flashText(), QStringLiteral("Already live"));
    // A rewind that the buffer cannot serve: the engine stays where it was.
    player->rewindLive(10);
    engine->setPosition(20s);
    (*m_clock)->advance(500);
    QCOMPARE(player->flashText(), QStringLiteral("Nothing earlier is saved for this channel"));
    QVERIFY(!player->behindLive());
    // One that it can.
    (*m_clock)->advance(4500);
    engine->setPosition(25s);
    player->rewindLive(10);
    engine->setPosition(15s);
    (*m_clock)->advance(500);
    QCOMPARE(player->flashText(), QStringLiteral("00:10 behind live"));
    QVERIFY(player->behindLive());
    QCOMPARE(player->behindText(), QStringLiteral("-00:10 behind live"));
    // Two seeks within 160 ms: only the first is carried out.
    engine->clearCalls();
    player->forwardLive(5);
    (*m_clock)->advance(100);
    player->forwardLive(5);
    QCOMPARE(engine->calls().filter(QStringLiteral("seek")).size(), 1);
    // Back to live reopens the stream and unmarks behind live.
    const int opens = int(engine->opened().size());
    player->goLive();
    QCOMPARE(engine->opened().size(), opens + 1);
    QCOMPARE(player->flashText(), QStringLiteral("Back to live"));
    QVERIFY(!player->behindLive());
    QVERIFY(!player->stallWatchActive());
}

void TestPlayerZapping::catchUpSheetRowsAndChoice()
{
    const qint64 now = Clock::current().nowMs();
    const MediaItem channel = live("ch", addr("main"), "Main One", 2);
    QList<Programme> guide;
    for (qint64 start = now - 72 * 3600'000LL; start < now + 7200'000; start += 3600'000)
        guide.append({QStringLiteral("P%1").arg((start - now) / 3600'000), QDateTime::fromMSecsSinceEpoch(start),
                      QDateTime::fromMSecsSinceEpoch(start + 3600'000), std::nullopt});
    m_store.programmes.insert(channel.key(), guide);
    m_store.archive = [](const MediaItem&, const Programme&) { return std::optional<QString>(addr("archive")); };
    PlayerArgs args;
    args.item = channel;
    args.title = channel.name();
    args.url = *channel.url();
    auto player = open(args);
    QVERIFY(player->canCatchUp());
    QSignalSpy ready(player.get(), &PlayerScreenModel::catchUpReady);
    player->pickCatchUp();
    QCOMPARE(ready.size(), 1);
    QCOMPARE(m_store.guideLoads, 1);
    QCOMPARE(player->catchUpTitle(), QStringLiteral("Catch-up: Main One"));
    const QVariantList rows = player->catchUpRows();
    QCOMPARE(rows.size(), 40);  // two days hold 48 hours
    QCOMPARE(rows.first().toMap().value("title").toString(), QStringLiteral("P0"));
    QVERIFY(rows.first().toMap().value("running").toBool());
    QVERIFY(rows.first().toMap().value("times").toString().endsWith(QStringLiteral("  ·  on now, from the start")));
    QCOMPARE(rows.at(1).toMap().value("title").toString(), QStringLiteral("P-1"));
    QVERIFY(!rows.at(1).toMap().value("running").toBool());
    player->pickCatchUp();
    QCOMPARE(ready.size(), 1);  // a sheet is up
    player->sheetClosed();
    player->catchUpChosen(1);
    QCOMPARE(m_catchUps.size(), 1);
    QCOMPARE(m_catchUps[0].second.title, QStringLiteral("P-1"));

    // Without a guide the sheet opens with its information row.
    m_store.programmes.clear();
    player->pickCatchUp();
    QCOMPARE(ready.size(), 2);
    QVERIFY(player->catchUpRows().isEmpty());
}

void TestPlayerZapping::controlsHideOnlyWhilePlayingWithoutASheet()
{
    auto player = open(queueArgs(3));
    FakeEngine* engine = engineOf(*player);
    engine->setPlaying(false);
    (*m_clock)->advance(5000);
    QVERIFY(player->controlsVisible());  // paused: never by itself
    engine->setPlaying(true);
    player->scheduleHide();
    QVERIFY(player->pickChannel());
    (*m_clock)->advance(10'000);
    QVERIFY(player->controlsVisible());  // a sheet is open
    player->sheetClosed();
    (*m_clock)->advance(4999);
    QVERIFY(player->controlsVisible());
    (*m_clock)->advance(1);
    QVERIFY(!player->controlsVisible());
    // Back hides shown controls first, then leaves.
    QSignalSpy leave(player.get(), &PlayerScreenModel::leaveRequested);
    player->showControls();
    QVERIFY(player->handleKey(Qt::Key_Escape, {}, false));
    QVERIFY(!player->controlsVisible());
    QCOMPARE(leave.size(), 0);
    QVERIFY(player->handleKey(Qt::Key_Escape, {}, false));
    QCOMPARE(leave.size(), 1);
}

void TestPlayerZapping::keepAwakeIsGivenBackOnceAlsoForAnOwnersEngine()
{
    FakeEngine owned;
    PlayerArgs args = queueArgs(2);
    args.session = &owned;
    args.keepPlayer = true;
    auto player = open(args);
    QCOMPARE(m_host.busy, 1);
    QCOMPARE(m_host.awake, 1);
    QVERIFY(!player->stallWatchActive());  // an adopted engine is not watched
    player->pageClosed();
    player->pageClosed();
    QCOMPARE(m_host.busy, 0);
    QCOMPARE(m_host.awake, 0);
    QVERIFY(!owned.isDisposed());
}

QTEST_MAIN(TestPlayerZapping)
#include "tst_player_zapping.moc"
