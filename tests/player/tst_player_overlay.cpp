#include "platform/clock.h"
#include "support/fake_clock.h"
#include "support/player/fake_engine.h"
#include "player/playback_store.h"
#include "support/player/memory_playback_store.h"
#include "player/player_host.h"
#include "player/video_library.h"
#include "services/metadata/watch_logic.h"
#include "support/player_pages.h"
#include "support/qml_view.h"
#include "support/run_task.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>
#include <QtTest>
#include <clocale>

using namespace velmora;
using namespace std::chrono_literals;
using velmora::test::findItem;
using velmora::test::runTask;

namespace {

MediaItem makeItem(const QString& id, MediaKind kind, std::optional<QString> url)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = id.toUpper();
    f.kind = kind;
    f.url = std::move(url);
    return MediaItem(std::move(f));
}

PlayerArgs argsFor(const MediaItem& item)
{
    PlayerArgs args;
    args.title = item.name();
    args.url = item.url().value_or(QString());
    args.item = item;
    return args;
}

// Share of pixels that are not near black.
double litShare(const QImage& image)
{
    int lit = 0, all = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3, ++all)
            lit += qRed(image.pixel(x, y)) + qGreen(image.pixel(x, y)) + qBlue(image.pixel(x, y)) > 60;
    return double(lit) / all;
}

// The seconds of the last absolute seek the engine received, -1 without one.
double lastSeekSecs(const FakeEngine& engine)
{
    for (qsizetype i = engine.calls().size() - 1; i >= 0; --i)
        if (engine.calls()[i].startsWith("command seek "))
            return engine.calls()[i].section(u' ', 2, 2).toDouble();
    return -1;
}

}  // namespace

// The full-screen player's overlay and status views, its skip offers and its next episode: over the real
// libmpv playing a generated film with a subtitle track, and over a scripted engine with an injected clock.
class TestPlayerOverlay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void statsSubtitlesAndOverlayOverVideo();
    void errorBanner_data();
    void errorBanner();
    void controlsHideOnlyOverAPlayingPictureWithoutSheet();
    void suspendedApplicationPausesThePicture();
    void learnedJumpIsOfferedOnTheNextEpisode();
    void creditsCountDownToTheNextEpisode();
    void upNextRules();
    void skipChipAndUpNextCardWithKeys();
    void overlayPartsKeepApart_data();
    void overlayPartsKeepApart();
    void oneTooltipAtOnce();
    void typedNumberHasABacking();

private:
    RouteContext context(bool fake);
    PlayerScreenModel* open(const MediaItem& item, bool fake,
                            std::optional<QList<WatchEpisode>> episodes = std::nullopt);
    QQuickWindow* window() const { return m_page.window(); }
    QQuickItem* item(const QString& name) const { return findItem(window()->contentItem(), name); }
    QRectF sceneRect(const QString& name) const;
    QList<WatchEpisode> twoEpisodes() const;
    PlayerScreenModel* openEpisodeWithIntro();
    std::unique_ptr<PlayerScreenModel> series(int index, const QList<MediaItem>& episodes);

    QTemporaryDir m_media;
    QString m_shots;
    test::PlayerPageFixture m_page;
    MemoryPlaybackStore m_store;
    PlayerHost m_host;
    qint64 m_navClock = 3'000'000'000'000;
};

void TestPlayerOverlay::initTestCase()
{
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    QFile srt(m_media.filePath("film.srt"));
    QVERIFY(srt.open(QIODevice::WriteOnly));
    srt.write("1\n00:00:00,000 --> 00:00:30,000\nHello & welcome: <b>1</b> < 2\n");
    srt.close();
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "testsrc=size=640x360:rate=25:duration=30", "-f", "lavfi", "-i",
                            "sine=frequency=440:duration=30", "-i", m_media.filePath("film.srt"), "-map", "0:v",
                            "-map", "1:a", "-map", "2:s", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                            "yuv420p", "-g", "25", "-c:a", "aac", "-c:s", "mov_text", "-disposition:s:0", "default", "-movflags", "+faststart",
                            "-t", "30", m_media.filePath("film.mp4")});
    QVERIFY(ffmpeg.waitForFinished(120000));
    QVERIFY2(ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/tst_player_overlay");
    QDir().mkpath(m_shots);
}

void TestPlayerOverlay::init()
{
    QVERIFY(m_page.setUp(m_media.path(), QSize(960, 540)));
    m_page.settings->set("watchPage", Json(false));
    m_store = MemoryPlaybackStore{};
    window()->requestActivate();
}

void TestPlayerOverlay::cleanup() { m_page.tearDown(); }

RouteContext TestPlayerOverlay::context(bool fake)
{
    return test::playerRoutes(m_page.settings.get(), &m_store, &m_host, fake);
}

PlayerScreenModel* TestPlayerOverlay::open(const MediaItem& item, bool fake,
                                           std::optional<QList<WatchEpisode>> episodes)
{
    // The navigation guard is process-wide: each open happens well after the last one. Only the clock is
    // moved: the page's timers stay real.
    FakeClock navClock(m_navClock += 10'000);
    Clock::install(&navClock);
    playMedia(context(fake), item, std::nullopt, std::nullopt, std::move(episodes));
    Clock::install(nullptr);
    return test::topPlayer();
}

std::unique_ptr<PlayerScreenModel> TestPlayerOverlay::series(int index, const QList<MediaItem>& episodes)
{
    PlayerArgs args = argsFor(episodes[index]);
    args.episodes = episodes;
    auto model = std::make_unique<PlayerScreenModel>(args, context(true).player);
    model->start();
    return model;
}

void TestPlayerOverlay::statsSubtitlesAndOverlayOverVideo()
{
    PlayerScreenModel* player = open(makeItem("film", MediaKind::movie, m_page.server->url("film.mp4")), false);
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);

    // Walk the overlay with the arrows from the play button to the statistics button and press it.
    QTRY_VERIFY(item("playButton")->hasActiveFocus());
    // The buttons wrap into a second row in this window: Down goes on where Right finds nothing.
    for (int i = 0; i < 20 && !item("statsButton")->hasActiveFocus(); ++i) {
        QQuickItem* was = window()->activeFocusItem();
        QTest::keyClick(window(), Qt::Key_Right);
        if (window()->activeFocusItem() == was)
            QTest::keyClick(window(), Qt::Key_Down);
    }
    QVERIFY(item("statsButton")->hasActiveFocus());
    QTest::keyClick(window(), Qt::Key_Return);
    QVERIFY(player->statsShown());
    QVERIFY(item("stats")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(player->statsLines().value(0), QString("Video   640x360"), 30000);
    const QStringList lines = player->statsLines();
    QCOMPARE(lines.size(), 5);
    QVERIFY2(QRegularExpression(R"(^Buffer  \d+s \(target 20s\)$)").match(lines[1]).hasMatch(), qPrintable(lines[1]));
    QCOMPARE(lines[2], "Decoder auto");
    QCOMPARE(lines[3], "Speed   1.0x");
    QVERIFY2(QRegularExpression(R"(^Pos     00:\d\d / 00:30$)").match(lines[4]).hasMatch(), qPrintable(lines[4]));
    QCOMPARE(item("statsText")->property("text").toString(), lines.join('\n'));
    // The lines follow playback once a second.
    QTRY_VERIFY2_WITH_TIMEOUT(item("statsText")->property("text").toString() != lines.join('\n'),
                              qPrintable(item("statsText")->property("text").toString() + " playing "
                                         + QString::number(player->playing()) + " pos "
                                         + QString::number(player->positionMs())),
                              30000);

    // The subtitle track is drawn by the view as plain text: centred, 36 high, 48 above the bottom.
    QQuickItem* subtitle = item("subtitle");
    QTRY_VERIFY_WITH_TIMEOUT(subtitle->isVisible(), 30000);
    // Tags of the subtitle file are the engine's to read; what reaches the view is shown as it is.
    QCOMPARE(subtitle->property("text").toString(), player->engine()->subText());
    QCOMPARE(subtitle->property("text").toString(), "Hello & welcome: 1 < 2");
    QCOMPARE(subtitle->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(subtitle->property("font").value<QFont>().pixelSize(), 36);
    QCOMPARE(subtitle->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    // While the controls show it sits above them.
    QRectF box = subtitle->mapRectToScene(QRectF(0, 0, subtitle->width(), subtitle->height()));
    QVERIFY(!box.intersects(sceneRect("buttonRow")));
    QVERIFY(!box.intersects(sceneRect("progressRow")));
    QCOMPARE(box.left(), 24.0);
    QVERIFY(item("subtitleBackground")->isVisible());

    // A frame of the overlay over the video: the picture, the controls, the statistics and the subtitle.
    QImage frame;
    QTRY_VERIFY_WITH_TIMEOUT((frame = window()->grabWindow(), litShare(frame) > 0.4), 30000);
    QVERIFY(item("overlay")->isVisible());
    QVERIFY(frame.save(m_shots + "/overlay.png"));

    // Back hides the controls; the subtitle stays, the statistics too.
    QTest::keyClick(window(), Qt::Key_Escape);
    QVERIFY(!item("overlay")->isVisible());
    QVERIFY(subtitle->isVisible());
    box = subtitle->mapRectToScene(QRectF(0, 0, subtitle->width(), subtitle->height()));
    QCOMPARE(box.bottom(), 540.0 - 48);
    QVERIFY(window()->grabWindow().save(m_shots + "/subtitle.png"));

    // The picture shape follows the "aspect" setting: a 4:3 picture stays whole, with bars at the sides of
    // this wide window; "auto" gives the stream's own 16:9 back, filling it.
    const auto rightEdgeLit = [this] {
        const QImage image = window()->grabWindow();
        return litShare(image.copy(image.width() - 60, 100, 60, 200)) > 0.5;
    };
    QVERIFY(rightEdgeLit());
    m_page.settings->set("aspect", Json("4:3"));
    QTRY_COMPARE(runTask(player->engine()->propertyText("video-aspect-override")).value_or("").left(5), "1.333");
    QTRY_VERIFY_WITH_TIMEOUT(!rightEdgeLit(), 30000);
    QVERIFY(window()->grabWindow().save(m_shots + "/shape-4x3.png"));
    m_page.settings->set("aspect", Json("auto"));
    QTRY_VERIFY_WITH_TIMEOUT(rightEdgeLit(), 30000);
}

void TestPlayerOverlay::errorBanner_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hint");
    QTest::newRow("host not found") << "Failed to resolve hostname video.example.test"
                                    << "This network can't look up 'video.example.test'." << false;
    QTest::newRow("refused") << "tcp: Connection refused" << "tcp: Connection refused" << false;
    QTest::newRow("other failure") << "Failed to initialize a decoder for codec 'hevc'"
                                   << "Failed to initialize a decoder for codec 'hevc'" << true;
}

void TestPlayerOverlay::errorBanner()
{
    QFETCH(QString, error);
    QFETCH(QString, message);
    QFETCH(bool, hint);
    PlayerScreenModel* player = open(makeItem("film", MediaKind::movie, "http://127.0.0.1:9/film.mp4"), true);
    QVERIFY(player);
    auto* engine = static_cast<FakeEngine*>(player->engine());
    QVERIFY(!item("errorBanner")->isVisible());
    QVERIFY(item("spinner")->isVisible());
    engine->reportError(error);
    QVERIFY(item("errorBanner")->isVisible());
    QVERIFY(!item("spinner")->isVisible());
    const QString shown = item("errorMessage")->property("text").toString();
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    QCOMPARE(item("errorMessage")->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(item("errorHint")->property("text").toString(),
             hint ? "Press Back to leave. If this keeps happening, try Settings > Playback > Decoder > Software."
                  : "Press Back to leave.");
    QVERIFY(window()->grabWindow().save(m_shots + "/error-" + QTest::currentDataTag() + ".png"));
    // A picture that comes up after all clears the banner.
    engine->setPosition(1s);
    QVERIFY(!item("errorBanner")->isVisible());
}

void TestPlayerOverlay::controlsHideOnlyOverAPlayingPictureWithoutSheet()
{
    FakeClockScope clock;
    QList<MediaItem> queue{makeItem("c1", MediaKind::live, "http://127.0.0.1:9/c1"),
                           makeItem("c2", MediaKind::live, "http://127.0.0.1:9/c2")};
    PlayerArgs args = argsFor(queue[0]);
    args.queue = queue;
    PlayerScreenModel player(args, context(true).player);
    player.start();
    auto* engine = static_cast<FakeEngine*>(player.engine());
    engine->setPlaying(true);
    QVERIFY(player.controlsVisible());
    clock->advance(4999);
    QVERIFY(player.controlsVisible());
    clock->advance(1);
    QVERIFY(!player.controlsVisible());  // "controlsHideSecs" 5

    // Over a paused picture the controls stay.
    engine->setPlaying(false);
    player.showControls();
    clock->advance(30'000);
    QVERIFY(player.controlsVisible());
    engine->setPlaying(true);

    // A key while shown restarts the timer.
    player.showControls();
    clock->advance(4000);
    QVERIFY(!player.handleKey(Qt::Key_Left, QString(), false));
    clock->advance(4000);
    QVERIFY(player.controlsVisible());
    clock->advance(1000);
    QVERIFY(!player.controlsVisible());

    // While a sheet is open the controls stay; closing it restarts the timer.
    player.showControls();
    QVERIFY(player.pickChannel());
    clock->advance(30'000);
    QVERIFY(player.controlsVisible());
    player.sheetClosed();
    clock->advance(4999);
    QVERIFY(player.controlsVisible());
    clock->advance(1);
    QVERIFY(!player.controlsVisible());

    // With "controlsHideSecs" 0 they stay until hidden by hand.
    m_page.settings->set("controlsHideSecs", Json(0));
    player.showControls();
    clock->advance(60'000);
    QVERIFY(player.controlsVisible());
    player.back();
    QVERIFY(!player.controlsVisible());
    player.pageClosed();
}

void TestPlayerOverlay::suspendedApplicationPausesThePicture()
{
    // Live too, and with "pauseOnLeave" off: only coming back does not resume it.
    PlayerScreenModel player(argsFor(makeItem("c", MediaKind::live, "http://127.0.0.1:9/c")), context(true).player);
    player.start();
    auto* engine = static_cast<FakeEngine*>(player.engine());
    engine->setPlaying(true);
    player.applicationStateChanged(Qt::ApplicationHidden);
    QVERIFY(engine->playing());
    player.applicationStateChanged(Qt::ApplicationSuspended);
    QTRY_VERIFY(!engine->playing());
    player.applicationStateChanged(Qt::ApplicationActive);
    QTest::qWait(10);  // no late resume (nothing tells that none will come)
    QVERIFY(!engine->playing());
    player.pageClosed();
}

void TestPlayerOverlay::learnedJumpIsOfferedOnTheNextEpisode()
{
    FakeClockScope clock;
    const QList<MediaItem> episodes{makeItem("e1", MediaKind::movie, "http://127.0.0.1:9/e1"),
                                    makeItem("e2", MediaKind::movie, "http://127.0.0.1:9/e2")};
    const QString seriesKey = episodes[0].key();
    {
        auto first = series(0, episodes);
        auto* engine = static_cast<FakeEngine*>(first->engine());
        engine->setDuration(45min);
        engine->setPosition(60s);
        QVERIFY(!first->skipOffered());
        // The user skips the intro by hand: 90 s forward at 1:00.
        first->seekBy(90);
        QCOMPARE(lastSeekSecs(*engine), 150.0);
        QCOMPARE(m_store.intros.value(seriesKey), (IntroWindow{60s, 150s}));
        QCOMPARE(first->flashText(), "Skip remembered for the next episodes");
        clock->advance(2000);
        QVERIFY(first->flashText().isEmpty());
        // The same jump again stores nothing and says nothing; a 10-second step teaches nothing.
        engine->setPosition(60s);
        first->seekBy(90);
        QVERIFY(first->flashText().isEmpty());
        clock->advance(200);
        engine->setPosition(70s);
        first->seekBy(10);
        QCOMPARE(m_store.intros.value(seriesKey), (IntroWindow{60s, 150s}));
        // Another accepted jump replaces the window silently.
        clock->advance(200);
        engine->setPosition(62s);
        first->seekBy(90);
        QCOMPARE(m_store.intros.value(seriesKey), (IntroWindow{62s, 152s}));
        QVERIFY(first->flashText().isEmpty());
        m_store.intros.insert(seriesKey, IntroWindow{60s, 150s});
        first->pageClosed();
    }

    // The next episode offers "Skip intro" from 0:50 until 2:27, and S jumps to 2:30.
    auto second = series(1, episodes);
    auto* engine = static_cast<FakeEngine*>(second->engine());
    second->hideControls();
    engine->setDuration(45min);
    engine->setPosition(49s);
    QVERIFY(!second->skipOffered());
    engine->setPosition(50s);
    QVERIFY(second->skipOffered());
    QCOMPARE(second->skipLabel(), "Skip intro");
    QCOMPARE(second->skipOffer(), (SkipHint{SkipKind::intro, 150s}));
    engine->setPosition(147s);
    QVERIFY(!second->skipOffered());
    engine->setPosition(100s);
    QVERIFY(second->skipOffered());
    QVERIFY(second->handleKey(Qt::Key_S, "s", false));
    QCOMPARE(lastSeekSecs(*engine), 150.0);
    QVERIFY(!second->skipOffered());
    // Taking the offer taught the window from where it was taken.
    QCOMPARE(m_store.intros.value(seriesKey), (IntroWindow{100s, 150s}));
    second->pageClosed();

    // A film without episodes learns nothing.
    const MediaItem film = makeItem("f", MediaKind::movie, "http://127.0.0.1:9/f");
    PlayerScreenModel filmPage(argsFor(film), context(true).player);
    filmPage.start();
    auto* filmEngine = static_cast<FakeEngine*>(filmPage.engine());
    filmEngine->setDuration(45min);
    filmEngine->setPosition(60s);
    clock->advance(200);
    filmPage.seekBy(90);
    QCOMPARE(m_store.intros.size(), 1);
    QVERIFY(!filmPage.nextEpisode());
    filmPage.pageClosed();
}

void TestPlayerOverlay::creditsCountDownToTheNextEpisode()
{
    FakeClockScope clock;
    const QList<MediaItem> episodes{makeItem("e1", MediaKind::movie, "http://127.0.0.1:9/e1"),
                                    makeItem("e2", MediaKind::movie, "http://127.0.0.1:9/e2")};
    PlayerArgs args = argsFor(episodes[0]);
    args.episodes = episodes;
    args.at = 21min;
    PlayerScreenModel player(args, context(true).player);
    player.start();
    auto* engine = static_cast<FakeEngine*>(player.engine());
    // The chapters appear on the engine only for the second probe (7 s after the open).
    clock->advance(2000);
    QVERIFY(player.chapters().isEmpty());
    engine->setPropertyText("chapter-list", R"([{"time":0,"title":"Episode"},{"time":1320,"title":"End Credits"}])");
    clock->advance(5000);
    QTRY_COMPARE(player.chapters().size(), 2);
    engine->setDuration(24min);
    engine->setPosition(21min + 59s);
    QVERIFY(!player.skipOffered());
    QVERIFY(!player.upNextShown());

    // The credits start: "Next episode" is offered and the card counts down from 10.
    engine->setPosition(22min + 5s);
    QVERIFY(player.skipOffered());
    QCOMPARE(player.skipLabel(), "Next episode");
    QVERIFY(player.upNextShown());
    QCOMPARE(player.upNextName(), "E2");
    QCOMPARE(player.upNextCountdown(), 10);
    QCOMPARE(player.upNextHeading(), "UP NEXT  ·  10");
    QVERIFY(player.handleKey(Qt::Key_Escape, QString(), false));  // hides the controls
    for (int n = 9; n >= 1; --n) {
        clock->advance(1000);
        QCOMPARE(player.upNextCountdown(), n);
    }
    QCOMPARE(engine->opened().size(), 1);
    clock->advance(1000);

    // The next episode opens from its start after the position of this one was saved.
    QCOMPARE(engine->opened().size(), 2);
    QCOMPARE(engine->opened().last().url, "http://127.0.0.1:9/e2");
    QVERIFY(!engine->opened().last().start);
    QCOMPARE(m_store.resumeFor(episodes[0]), std::optional(22min + 5s));
    QCOMPARE(player.currentTitle(), "E2");
    QCOMPARE(m_store.recents.value(0), episodes[1]);
    QVERIFY(!player.upNextShown());
    QVERIFY(!player.skipOffered());
    QVERIFY(player.chapters().isEmpty());
    QVERIFY(!player.nextEpisode());  // the last episode
    player.pageClosed();
}

void TestPlayerOverlay::upNextRules()
{
    FakeClockScope clock;
    const QList<MediaItem> episodes{makeItem("e1", MediaKind::movie, "http://127.0.0.1:9/e1"),
                                    makeItem("e2", MediaKind::movie, "http://127.0.0.1:9/e2"),
                                    makeItem("e3", MediaKind::movie, std::nullopt)};
    // A 24-minute episode whose credits start at 22:00, found by the first chapter probe.
    const auto withCredits = [&clock](PlayerScreenModel& page) {
        auto* engine = static_cast<FakeEngine*>(page.engine());
        engine->setPropertyText("chapter-list", R"([{"time":0,"title":"Episode"},{"time":1320,"title":"Credits"}])");
        clock->advance(2000);
        engine->setDuration(24min);
        return engine;
    };
    {
        // "Cancel" drops the card, and the same credits do not bring it back; the end of the episode does.
        auto player = series(0, episodes);
        FakeEngine* engine = withCredits(*player);
        engine->setPosition(22min + 1s);
        QVERIFY(player->upNextShown());
        player->cancelNext();
        QVERIFY(!player->upNextShown());
        clock->advance(20'000);
        QCOMPARE(engine->opened().size(), 1);
        engine->setPosition(21min);
        engine->setPosition(22min + 2s);
        QVERIFY(!player->upNextShown());
        engine->setCompleted(true);
        QVERIFY(player->upNextShown());
        QCOMPARE(player->upNextCountdown(), 10);
        // "Play now" plays it at once.
        player->playNext();
        QCOMPARE(engine->opened().last().url, "http://127.0.0.1:9/e2");
        // The next one has no address: neither the end nor the credits offer it.
        engine->setCompleted(false);
        engine->setCompleted(true);
        QVERIFY(!player->upNextShown());
        player->pageClosed();
    }
    {
        // With "autoplayNext" off no card comes, but taking the credits offer still plays the next episode.
        m_page.settings->set("autoplayNext", Json(false));
        auto player = series(0, episodes);
        FakeEngine* engine = withCredits(*player);
        engine->setPosition(22min + 1s);
        QVERIFY(player->skipOffered());
        engine->setCompleted(true);
        QVERIFY(!player->upNextShown());
        player->hideControls();
        QVERIFY(player->handleKey(Qt::Key_Return, QString(), false));  // Enter takes the offer
        QCOMPARE(engine->opened().last().url, "http://127.0.0.1:9/e2");
        QCOMPARE(m_store.resumeFor(episodes[0]), std::optional(22min + 1s));
        player->pageClosed();
        m_page.settings->set("autoplayNext", Json(true));
    }
    {
        // Credits of the last playable episode: "Skip credits" jumps to the end.
        auto player = series(1, episodes);
        FakeEngine* engine = withCredits(*player);
        engine->setPosition(23min);
        QCOMPARE(player->skipLabel(), "Skip credits");
        QVERIFY(!player->upNextShown());
        player->doSkip();
        QCOMPARE(lastSeekSecs(*engine), 1440.0);
        QCOMPARE(engine->opened().size(), 1);
        player->pageClosed();
    }
}

void TestPlayerOverlay::skipChipAndUpNextCardWithKeys()
{
    PlayerScreenModel* player = openEpisodeWithIntro();
    QVERIFY(player);
    auto* engine = static_cast<FakeEngine*>(player->engine());
    engine->setPosition(100s);

    // With the controls shown the skip is one of their buttons; hidden, the chip offers it.
    QVERIFY(item("skipButton")->isVisible());
    QCOMPARE(item("skipButton")->property("label").toString(), "Skip intro");
    QVERIFY(!item("skipChip")->isVisible());
    QTest::keyClick(window(), Qt::Key_Escape);
    QVERIFY(!item("overlay")->isVisible());
    QVERIFY(item("skipChip")->isVisible());
    QCOMPARE(item("skipChipLabel")->property("text").toString(), "Skip intro");
    QVERIFY(window()->grabWindow().save(m_shots + "/skip-chip.png"));
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(lastSeekSecs(*engine), 150.0);
    QVERIFY(!item("skipChip")->isVisible());
    QVERIFY(Navigator::instance()->depth() == 1);

    // The end of the episode brings the card; its "Play now" takes the focus.
    engine->setCompleted(true);
    QVERIFY(item("upNextCard")->isVisible());
    QCOMPARE(item("upNextHeading")->property("text").toString(), "UP NEXT  ·  10");
    QCOMPARE(item("upNextName")->property("text").toString(), "E2");
    QTRY_VERIFY(item("playNowButton")->hasActiveFocus());
    QVERIFY(window()->grabWindow().save(m_shots + "/up-next.png"));
    // With the controls hidden, space follows the player's keys (play or pause, the controls come up)
    // rather than pressing the focused button.
    const bool wasPlaying = player->playing();
    QTest::keyClick(window(), Qt::Key_Space);
    QCOMPARE(engine->opened().size(), 1);
    QTRY_COMPARE(player->playing(), !wasPlaying);
    QVERIFY(item("overlay")->isVisible());
    QTRY_VERIFY(item("playButton")->hasActiveFocus());
    // Hidden again, the focus goes back to the card; a click on "Play now" plays the next episode.
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(item("playNowButton")->hasActiveFocus());
    QQuickItem* playNow = item("playNowButton");
    QTest::mouseClick(window(), Qt::LeftButton, {},
                      playNow->mapToScene(QPointF(playNow->width() / 2, playNow->height() / 2)).toPoint());
    QCOMPARE(engine->opened().size(), 2);
    QCOMPARE(engine->opened().last().url, "http://127.0.0.1:9/e2");
    QVERIFY(!item("upNextCard")->isVisible());
}

QRectF TestPlayerOverlay::sceneRect(const QString& name) const
{
    QQuickItem* it = item(name);
    return it ? it->mapRectToScene(QRectF(0, 0, it->width(), it->height())) : QRectF();
}

// The first of two 45-minute episodes, on the fake engine, with a learned intro from 1:00 to 2:30.
PlayerScreenModel* TestPlayerOverlay::openEpisodeWithIntro()
{
    const QList<WatchEpisode> episodes = twoEpisodes();
    m_store.intros.insert(episodes[0].item.key(), IntroWindow{60s, 150s});
    PlayerScreenModel* player = open(episodes[0].item, true, episodes);
    if (player)
        static_cast<FakeEngine*>(player->engine())->setDuration(45min);
    return player;
}

QList<WatchEpisode> TestPlayerOverlay::twoEpisodes() const
{
    QList<WatchEpisode> episodes;
    for (const QString& id : {"e1", "e2"}) {
        Episode e;
        e.id = id;
        e.season = 1;
        e.number = int(episodes.size()) + 1;
        e.url = "http://127.0.0.1:9/" + id;
        episodes.append({e, makeItem(id, MediaKind::movie, e.url)});
    }
    return episodes;
}

void TestPlayerOverlay::overlayPartsKeepApart_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1280x720") << QSize(1280, 720);
}

// Everything the full-screen player can show near the bottom at once: the controls with a focused button's
// tooltip, a skip offer, the up-next card, a two-line subtitle and a flash. Nothing covers anything else.
void TestPlayerOverlay::overlayPartsKeepApart()
{
    QFETCH(QSize, size);
    window()->resize(size);
    QTRY_COMPARE(window()->contentItem()->size(), QSizeF(size));
    PlayerScreenModel* player = openEpisodeWithIntro();
    QVERIFY(player);
    auto* engine = static_cast<FakeEngine*>(player->engine());
    engine->setPosition(20s);
    QVERIFY(!player->skipOffered());
    QTRY_VERIFY(item("playButton")->hasActiveFocus());
    QVERIFY(QQuickTest::qWaitForPolish(window()));
    const QRectF playBefore = sceneRect("playButton");
    const QRectF statsBefore = sceneRect("statsButton");

    // The skip offer comes: the buttons stay where they were.
    engine->setPosition(100s);
    QVERIFY(player->skipOffered());
    QVERIFY(QQuickTest::qWaitForPolish(window()));
    QVERIFY(item("skipButton")->isVisible());
    QCOMPARE(sceneRect("playButton"), playBefore);
    QCOMPARE(sceneRect("statsButton"), statsBefore);

    // The end brings the up-next card while the controls show; a subtitle and a flash join them.
    engine->setCompleted(true);
    QVERIFY(item("upNextCard")->isVisible());
    QVERIFY(player->skipOffered());
    player->showControls();
    // The pointer rests on the play button: its tooltip shows ("Play now" holds the focus).
    QQuickItem* play = item("playButton");
    QTest::mouseMove(window(), play->mapToScene(QPointF(play->width() / 2, play->height() / 2)).toPoint());
    engine->setSubTexts("The first line of what is said\nand the second line of it", QString());
    player->flash("Picture: Auto");
    QVERIFY(QQuickTest::qWaitForPolish(window()));
    QVERIFY(item("overlay")->isVisible());
    QVERIFY(item("subtitle")->isVisible());
    QVERIFY(item("flash")->isVisible());
    QQuickItem* tip = findItem(play, "tooltip");
    QVERIFY(tip);
    QTRY_VERIFY(tip->isVisible());
    const QRectF tooltip = tip->mapRectToScene(QRectF(0, 0, tip->width(), tip->height()));

    const QList<std::pair<QString, QRectF>> parts{
        {"buttons", sceneRect("buttonRow")},        {"progress", sceneRect("progressRow")},
        {"tooltip", tooltip},                       {"up-next card", sceneRect("upNextCard")},
        {"subtitle", sceneRect("subtitle")},        {"flash", sceneRect("flash")},
    };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(parts[i].second), qPrintable(parts[i].first));
        for (qsizetype j = i + 1; j < parts.size(); ++j)
            QVERIFY2(!parts[i].second.intersects(parts[j].second),
                     qPrintable(parts[i].first + " overlaps " + parts[j].first));
    }
    test::saveScreenshot(m_shots, window()->grabWindow(),
                         QStringLiteral("layout-%1x%2").arg(size.width()).arg(size.height()));

    // With the controls gone the card and the subtitle return to their places at the bottom.
    player->hideControls();
    QVERIFY(QQuickTest::qWaitForPolish(window()));
    QCOMPARE(sceneRect("upNextCard").bottom(), size.height() - 24.0);
    QCOMPARE(sceneRect("subtitle").bottom(), size.height() - 48.0);
    player->cancelNext();
    QVERIFY(QQuickTest::qWaitForPolish(window()));
    QCOMPARE(sceneRect("subtitle").right(), size.width() - 24.0);
}

// The focused button and the one under the pointer never show their tooltips together: the pointed one
// speaks, and the focused one again once the pointer leaves.
void TestPlayerOverlay::oneTooltipAtOnce()
{
    PlayerScreenModel* player = openEpisodeWithIntro();
    QVERIFY(player);
    player->showControls();
    QTRY_VERIFY(item("playButton")->hasActiveFocus());
    const auto shownTips = [this] {
        QStringList owners;
        for (QQuickItem* tip : test::findItems(window()->contentItem(), [](QQuickItem* i) {
                 return i->objectName() == QLatin1String("tooltip") && i->isVisible();
             }))
            owners << tip->parentItem()->objectName();
        return owners;
    };
    QTRY_COMPARE(shownTips(), QStringList{"playButton"});

    QQuickItem* stats = item("statsButton");
    QTest::mouseMove(window(), stats->mapToScene(QPointF(stats->width() / 2, stats->height() / 2)).toPoint());
    QTRY_COMPARE(shownTips(), QStringList{"statsButton"});
    QVERIFY(item("playButton")->hasActiveFocus());

    QTest::mouseMove(window(), QPoint(window()->width() / 2, 20));
    QTRY_COMPARE(shownTips(), QStringList{"playButton"});
}

// The channel named by typed digits lies on a dark backing: white text on a bright picture would vanish.
void TestPlayerOverlay::typedNumberHasABacking()
{
    const QList<MediaItem> channels{makeItem("c1", MediaKind::live, "http://127.0.0.1:9/1"),
                                    makeItem("c2", MediaKind::live, "http://127.0.0.1:9/2")};
    FakeClock navClock(m_navClock += 10'000);
    Clock::install(&navClock);
    openPlayer(context(true), [&] {
        PlayerArgs args = argsFor(channels[0]);
        args.queue = channels;
        return args;
    }());
    Clock::install(nullptr);
    PlayerScreenModel* player = test::topPlayer();
    QVERIFY(player);
    player->hideControls();
    QTest::keyClick(window(), Qt::Key_2);
    QTRY_VERIFY(item("typedNumber")->isVisible());
    QVERIFY(item("typedBacking")->isVisible());
    QVERIFY(sceneRect("typedBacking").contains(sceneRect("typedNumber")));
    QVERIFY(!item("typedTarget")->property("text").toString().isEmpty());
    QVERIFY(QColor(item("typedBacking")->property("color").value<QColor>()).alphaF() >= 0.6);
    test::saveScreenshot(m_shots, window()->grabWindow(), "typed-number");
}

int main(int argc, char** argv)
{
    // As the program does: the scene graph on OpenGL before the application object, then the C locale.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    velmora::test::Guarded<TestPlayerOverlay> test;  // a throwing test function fails alone
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_overlay.moc"
