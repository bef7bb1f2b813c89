/*
 * Drives the inline watch page from opening to closing and checks what reaches the engine, the
 * store, the host, the settings and the screen. A test either pushes the page through the
 * navigator and looks for QML items by object name, or builds the model alone and calls its start
 * and close steps by hand. context() ties both ways to the same store and host members and picks a
 * scripted or a real engine. Real engine tests poll a loopback server's request log and grabbed
 * window images; timer tests move a fake clock instead of waiting. The fixture must be set up
 * before a context is built, because the context takes its settings pointer from there.
 */
#include "l10n/l10n.h"
#include "platform/clock.h"
#include "player/fake_engine.h"
#include "player/playback_store.h"
#include "player/player_host.h"
#include "player/video_library.h"
#include "services/diagnostics/crash_guard.h"
#include "state/settings_state.h"
#include "support/media_server.h"
#include "support/nav_guard_clock.h"
#include "support/player_pages.h"
#include "support/qml_view.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/lists/lists_models.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/media_refs.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"
#include "ui/watch/watch_screen_model.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;
using velmora::test::findItem;

namespace {

// The name is the id in capitals, so a test can tell the two apart: "c2" is shown as "C2". Without
// a url the item has no address to play, which is how a series or an unusable copy of a channel is
// made.
MediaItem makeItem(const QString& id, MediaKind kind, const std::optional<QString>& url,
                   std::optional<QString> plot = std::nullopt)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = id.toUpper();
    f.kind = kind;
    f.url = url;
    f.plot = std::move(plot);
    return MediaItem(std::move(f));
}

// Channels c1 … cN whose addresses lead nowhere (for the fake engine).
QList<MediaItem> deadChannels(int count)
{
    // Ids count from 1 while the list counts from 0, so channels[1] is "c2", the item whose row is
    // looked up as "channel2".
    QList<MediaItem> channels;
    for (int i = 1; i <= count; ++i)
        channels.append(makeItem(QString("c%1").arg(i), MediaKind::live, QString("http://127.0.0.1:9/%1").arg(i)));
    return channels;
}

// Keeps running balances instead of flags: a hold taken twice shows as 2 and one never given back
// stays above 0. A page that is playing should leave both at 1, and a closed page both at 0.
struct CountingHost final : PlayerHost {
    void addBusy(int delta) override { busy += delta; }
    void keepAwake(bool on) override { awake += on ? 1 : -1; }
    int busy = 0;
    int awake = 0;
};

// Share of pixels that are not near black inside a rectangle of the image, and distinct colours.
std::pair<double, int> inspect(const QImage& image, const QRect& area)
{
    // Reads every second pixel both ways. QRect::bottom() and right() are the last row and column
    // inside the rectangle, so the loops stop just short of them and stay within an area that fits
    // the image.
    QSet<int> bins;
    int lit = 0, all = 0;
    for (int y = area.top(); y < area.bottom(); y += 2) {
        for (int x = area.left(); x < area.right(); x += 2) {
            const QRgb c = image.pixel(x, y);
            // The sum of the three channels is compared first and the result, 0 or 1, is added. A
            // grey of 20,20,20 sums to 60 and still counts as black; 21,21,21 counts as lit.
            lit += qRed(c) + qGreen(c) + qBlue(c) > 60;
            ++all;
            // Keeps the top three bits of each channel, at most 512 bins, so slight noise from
            // video coding mostly does not pass for new colours. Red 255, green 128, blue 0 gives
            // 7, 4, 0 and the bin 7*64 + 4*8 + 0 = 480.
            bins.insert((qRed(c) >> 5) << 6 | (qGreen(c) >> 5) << 3 | (qBlue(c) >> 5));
        }
    }
    // An empty rectangle samples nothing; it reports a share of 0 rather than dividing by zero.
    return {all ? double(lit) / all : 0, int(bins.size())};
}

// The opening requests of a stream: the ones that read it from its first byte.
int opensOf(const test::MediaServer& server, const QString& path)
{
    int n = 0;
    for (const auto& r : server.requestsFor(path)) {
        const QList<QByteArray> range = r.values("Range");
        // A request without a Range header reads the whole file and counts as an open. One
        // starting at a later byte, such as "bytes=5000-", is a read further into a stream already
        // open and does not count. The empty check comes first because first() needs an element.
        n += range.isEmpty() || range.first().startsWith("bytes=0-");
    }
    return n;
}

}  // namespace

// The inline watch page over the real libmpv in a window under an X server, playing generated media
// from a loopback server, and its logic over a scripted engine and a fake clock.
class TestWatchScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void channelPlaysAndFullScreenKeepsTheEngine();
    void stalledChannelTriesEachCopyOnce();
    void failingChannelShowsNoOldPicture();
    // QtTest runs a slot ending in _data before the test of the same name and then runs that test
    // once per row, with init() and cleanup() around each run.
    void layoutByWindowSize_data();
    void layoutByWindowSize();
    void layoutInTheView();
    void qualityMenuAndMute();
    void qualityChoiceFetchesOneVariant();
    void fullScreenDoesNotReopenTheStream();
    void channelWindowAndPanels();
    void sideListMarksThePlayingRowAndShowsEpisodeTexts();
    void factsLine_data();
    void factsLine();
    void upNextAndKeys();
    void playbackIsJournalledForTheCrashNotice();
    void everyControlIsReachableWithArrows();
    void focusWhenTheBarHides_data();
    void focusWhenTheBarHides();
    void collectionPillOpensTheSheetForTheSeries();

private:
    // The context holds plain pointers to m_store, m_host and the fixture's settings, so a model
    // built with it must not be used after cleanup().
    RouteContext context(bool fake);
    WatchScreenModel* top() const;
    QQuickWindow* window() const { return m_page.window(); }
    WatchScreenModel* openView(const WatchArgs& args, bool fake = true);
    int segmentRequests(const QString& variant) const;

    // Filled once in initTestCase and served to all the tests, which treat the files as read-only.
    QTemporaryDir m_media;
    QString m_shots;
    test::PlayerPageFixture m_page;
    MemoryPlaybackStore m_store;
    CountingHost m_host;
};

void TestWatchScreen::initTestCase()
{
    // Runs once for the whole class, because encoding is the slow part. A failure here makes
    // QtTest skip the tests that need the media.
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    QProcess ffmpeg;
    // At 25 frames a second, "-g 25" puts a key frame at least once a second, and "+faststart"
    // moves the index to the front of the file so that playback can begin without reading its end
    // first.
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "testsrc=size=320x240:rate=25:duration=60", "-c:v", "libx264", "-preset", "ultrafast",
                            "-pix_fmt", "yuv420p", "-g", "25", "-movflags", "+faststart", m_media.filePath("one.mp4")});
    // Two minutes at most; this is also false when ffmpeg cannot be started, so the exit code
    // below is read only from a process that ran.
    QVERIFY(ffmpeg.waitForFinished(120000));
    QVERIFY2(ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());
    // Same picture under three paths: the server's request log can then tell which channel was
    // fetched.
    QVERIFY(QFile::copy(m_media.filePath("one.mp4"), m_media.filePath("two.mp4")));
    QVERIFY(QFile::copy(m_media.filePath("one.mp4"), m_media.filePath("three.mp4")));
    const QString error = test::generateVariantStream(m_media.path(), 60);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Kept beside the test binary and not in the temporary folder, so the pictures are still there
    // after the run.
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/tst_watch_screen");
    QDir().mkpath(m_shots);
}

void TestWatchScreen::init()
{
    // Several tests compare English texts, and one switches to Spanish, so the language is set
    // again before each test.
    L10n::use(QStringLiteral("en"));
    QVERIFY(m_page.setUp(m_media.path(), QSize(1280, 720)));
    // New values are assigned into the same members. Their addresses, which context() hands out,
    // stay the same while recents, positions and counters start empty.
    m_store = MemoryPlaybackStore{};
    m_host = CountingHost{};
}

void TestWatchScreen::cleanup()
{
    // A failed check returns from the test function at once, so closing the page and putting the
    // language back are done here, where they happen after a failure too.
    m_page.tearDown();
    L10n::use(QStringLiteral("en"));
}

RouteContext TestWatchScreen::context(bool fake)
{
    RouteContext c;
    c.navigator = Navigator::instance();
    c.player.settings = m_page.settings.get();
    c.player.store = &m_store;
    c.player.host = &m_host;
    // The lambda is called after this function has returned, so it captures the flag by value.
    // With fake set, a model's engine is a FakeEngine, which is what makes the static_casts in the
    // tests valid; they must not be used with context(false).
    c.player.makeEngine = [fake](const EngineRecipe& recipe) -> std::unique_ptr<Engine> {
        if (fake)
            return std::make_unique<FakeEngine>();
        return test::silentMpvEngine(recipe);
    };
    return c;
}

WatchScreenModel* TestWatchScreen::top() const
{
    const Navigator::Page* page = Navigator::instance()->top();
    // Null both when no page is open and when the top page belongs to another model, such as the
    // full-screen player.
    return page ? qobject_cast<WatchScreenModel*>(page->model) : nullptr;
}

WatchScreenModel* TestWatchScreen::openView(const WatchArgs& args, bool fake)
{
    // Pushes the page directly, without the route an opened item takes. The model exists before
    // the push because the page receives it as its "watch" property. The QML items may come later
    // than the return, so callers wait for them with QTRY checks.
    Navigator::Page page;
    page.screen = "WatchScreen";
    auto* model = new WatchScreenModel(args, context(fake));
    page.model = model;
    page.properties = {{"watch", QVariant::fromValue(model)}};
    Navigator::instance()->push(page);
    return model;
}

// Follows one engine through its whole life: opened by the page, lent to the full-screen player,
// zapped there to the next channel, handed back and disposed. The engine pointer and the server's
// count of opening requests are compared along the way, since a second engine or a second open
// could look the same on screen.
void TestWatchScreen::channelPlaysAndFullScreenKeepsTheEngine()
{
    const QList<MediaItem> channels{makeItem("c1", MediaKind::live, m_page.server->url("one.mp4")),
                                    makeItem("c2", MediaKind::live, m_page.server->url("two.mp4")),
                                    makeItem("c3", MediaKind::live, m_page.server->url("three.mp4"))};
    // The default settings send a channel to the watch page.
    QVERIFY(!useFullScreenPlayer(*m_page.settings));
    openAllowedItem(context(false), channels[0], channels);
    WatchScreenModel* watch = top();
    QVERIFY(watch);
    // The engine is tested for null first, since the model may not have made it yet; a position
    // above 0 means the file is really playing.
    QTRY_VERIFY_WITH_TIMEOUT(watch->engine() && watch->engine()->positionMs() > 0, 30000);
    QCOMPARE(m_host.busy, 1);
    QCOMPARE(m_host.awake, 1);
    QCOMPARE(m_store.recents.value(0), channels[0]);
    QCOMPARE(m_page.settings->lastLive(), channels[0].key());
    QVERIFY(m_page.settings->lastLiveOpen());

    // The stage shows the test picture.
    QQuickItem* stage = findItem(window()->contentItem(), "stage");
    QVERIFY(stage);
    // The grabbed image is read at scene coordinates, which match its pixels when the window's
    // device pixel ratio is 1.
    const QRect stageRect = stage->mapRectToScene(QRectF(0, 0, stage->width(), stage->height())).toRect();
    QImage frame;
    // The comma grabs a new image on each poll and leaves the last one in frame, so the screenshot
    // saved below is the one that passed. More than half the stage must be lit, in at least eight
    // colours: a plain bright area would not do.
    QTRY_VERIFY_WITH_TIMEOUT((frame = window()->grabWindow(), inspect(frame, stageRect).first > 0.5
                                                                  && inspect(frame, stageRect).second >= 8),
                             30000);
    test::saveScreenshot(m_shots, frame, "channel");
    QCOMPARE(findItem(window()->contentItem(), "sideColumn")->width(), 380.0);

    // F goes full screen with the running engine: nothing is opened again.
    QPointer<Engine> engine = watch->engine();
    // Taken before the key press as a baseline. The player may open a file with more than one
    // request, so the test asks that the count does not grow instead of asking for 1.
    const int opens = opensOf(*m_page.server, "/one.mp4");
    test::passNavigationGuard();
    QTest::keyClick(window(), Qt::Key_F);
    QTRY_VERIFY(qobject_cast<PlayerScreenModel*>(Navigator::instance()->top()->model));
    auto* full = qobject_cast<PlayerScreenModel*>(Navigator::instance()->top()->model);
    QCOMPARE(full->engine(), engine.data());
    QVERIFY(watch->handedOff());
    // The full-screen player shows the picture (one render context per engine: the stage let go of it).
    const QRect whole(0, 0, window()->width(), window()->height());
    QTRY_VERIFY_WITH_TIMEOUT((frame = window()->grabWindow(), inspect(frame, whole).second >= 8), 30000);
    test::saveScreenshot(m_shots, frame, "full-screen");
    QCOMPARE(opensOf(*m_page.server, "/one.mp4"), opens);
    QVERIFY(m_page.server->requestsFor("/two.mp4").isEmpty());

    // Zapping there (up is the next channel in the full-screen player), then back.
    QTest::keyClick(window(), Qt::Key_Escape);  // hides the full-screen player's controls
    QTRY_VERIFY(!full->controlsVisible());
    QTest::keyClick(window(), Qt::Key_Up);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page.server->requestsFor("/two.mp4").isEmpty(), 30000);
    // The index is checked together with the position, because the position alone could still be
    // that of the first channel.
    QTRY_VERIFY_WITH_TIMEOUT(engine->positionMs() > 0 && full->index() == 1, 30000);
    Navigator::instance()->pop();
    QTRY_VERIFY(!watch->handedOff());
    // Coming back, the watch page takes over the channel chosen in full screen rather than the one
    // it was opened with; the shown name and the saved last channel follow.
    QCOMPARE(watch->current().key(), channels[1].key());
    QCOMPARE(watch->engine(), engine.data());
    QVERIFY(!engine->isDisposed());
    QCOMPARE(m_page.settings->lastLive(), channels[1].key());
    QCOMPARE(findItem(window()->contentItem(), "channelName")->property("text").toString(), "C2");
    // And the stage takes the picture back.
    QQuickItem* stageBack = findItem(window()->contentItem(), "stage");
    QVERIFY(stageBack);
    const QRect backRect = stageBack->mapRectToScene(QRectF(0, 0, stageBack->width(), stageBack->height())).toRect();
    QTRY_VERIFY_WITH_TIMEOUT((frame = window()->grabWindow(), inspect(frame, backRect).first > 0.5
                                                                  && inspect(frame, backRect).second >= 8),
                             30000);
    test::saveScreenshot(m_shots, frame, "back-from-full-screen");
    QCOMPARE(m_host.busy, 1);

    // Back leaves the page; the engine goes with it and the channel is not reopened at the next start.
    QTest::keyClick(window(), Qt::Key_Escape);
    QCOMPARE(Navigator::instance()->depth(), 0);
    // Either the engine is already deleted and the pointer is null, or it still exists but has
    // been disposed; both count as released.
    QVERIFY(!engine || engine->isDisposed());
    QCOMPARE(m_host.busy, 0);
    QCOMPARE(m_host.awake, 0);
    QVERIFY(!m_page.settings->lastLiveOpen());
}

// Uses the model without a page, so start() and pageClosed(), normally the page's business, are
// called by hand. The fake clock fires the stall timer exactly when the test says so.
void TestWatchScreen::stalledChannelTriesEachCopyOnce()
{
    QVERIFY(L10n::use(QStringLiteral("es")));
    FakeClockScope clock;
    const MediaItem channel = makeItem("ch", MediaKind::live, "http://127.0.0.1:9/ch");
    const MediaItem first = makeItem("ch-a", MediaKind::live, "http://127.0.0.1:9/a");
    const MediaItem none = makeItem("ch-b", MediaKind::live, std::nullopt);
    const MediaItem second = makeItem("ch-c", MediaKind::live, "http://127.0.0.1:9/c");
    // Three copies are stored but the middle one has no address. It must be skipped without using
    // up a turn, so the openings run: the channel itself, "a", then "c".
    m_store.alternates.insert(channel.key(), {first, none, second});
    // As used throughout these tests, the first argument is the item to play, the fourth its
    // series, the fifth the episodes and the last the channel list.
    WatchScreenModel watch(WatchArgs{channel, {}, {}, {}, {}, {}}, context(true));
    watch.start();
    auto* engine = static_cast<FakeEngine*>(watch.engine());
    // The first open comes through the event loop, hence the wait. The later ones follow from
    // clock->advance() and are checked directly.
    QTRY_COMPARE(engine->opened().size(), 1);
    QVERIFY(watch.stallWatchActive());

    // Checks the limit from both sides: one millisecond short of it nothing may happen, and the
    // next millisecond brings the first copy.
    clock->advance(kStallWatchMs - 1);
    QCOMPARE(engine->opened().size(), 1);
    clock->advance(1);
    QCOMPARE(engine->opened().size(), 2);
    QCOMPARE(engine->opened().last().url, *first.url());
    QCOMPARE(watch.toast(), "Probando otra copia de CH");
    QCOMPARE(watch.current().key(), channel.key());  // the channel tuned stays what plays

    // The watch must have been armed again by the switch to the first copy; otherwise the second
    // copy would never be tried.
    clock->advance(kStallWatchMs);
    QCOMPARE(engine->opened().size(), 3);
    QCOMPARE(engine->opened().last().url, *second.url());
    clock->advance(kStallWatchMs * 3);
    QCOMPARE(engine->opened().size(), 3);  // every copy once; then it keeps waiting

    // An engine error with no copy left shows the banner; a position clears it.
    engine->reportError("http://user:pw@127.0.0.1:9/c: 404 Not Found");
    QVERIFY(!watch.errorText().isEmpty());
    // The reported error carries a user name and password inside its address; the text on screen
    // must not show them.
    QVERIFY(!watch.errorText().contains("pw@"));
    engine->setPosition(1s);
    QVERIFY(watch.errorText().isEmpty());
    watch.pageClosed();
    QVERIFY(engine->isDisposed());
}

void TestWatchScreen::failingChannelShowsNoOldPicture()
{
    // No file called missing.mp4 is made in initTestCase, so the server has nothing to serve for
    // the second channel.
    const QList<MediaItem> channels{makeItem("c1", MediaKind::live, m_page.server->url("one.mp4")),
                                    makeItem("c2", MediaKind::live, m_page.server->url("missing.mp4"))};
    openAllowedItem(context(false), channels[0], channels);
    WatchScreenModel* watch = top();
    QVERIFY(watch);
    QQuickItem* stage = findItem(window()->contentItem(), "stage");
    QVERIFY(stage);
    const QRect rect = stage->mapRectToScene(QRectF(0, 0, stage->width(), stage->height())).toRect();
    QImage frame;
    // The first picture must be on the stage before the switch; without it the black stage below
    // would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT((frame = window()->grabWindow(), inspect(frame, rect).first > 0.5), 30000);

    // The next channel does not play: its error stands on black, not on the last channel's frozen picture.
    watch->tuneTo(channels[1]);
    QTRY_VERIFY_WITH_TIMEOUT(!watch->errorText().isEmpty(), 30000);
    // Looks at the upper half of the stage, since the bottom edge is raised by half the height:
    // 400 rows become 200. What is drawn in the lower half does not count, and the 5 percent
    // leaves room for small bright items in the upper one.
    QTRY_VERIFY_WITH_TIMEOUT((frame = window()->grabWindow(), inspect(frame, rect.adjusted(0, 0, 0, -rect.height() / 2)).first < 0.05),
                             30000);
    test::saveScreenshot(m_shots, frame, "failed-channel");
    Navigator::instance()->clear();
}

void TestWatchScreen::layoutByWindowSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("layout");
    QTest::addColumn<qreal>("side");
    // The rows sit close to the limits. The side column grows somewhere above 1280 and by 1300. A
    // width of 900 is still wide even when the window is taller than that, while at 800 the height
    // decides: 1200 gives portrait, but a square 800x800 still scrolls. The side width is a
    // function of the width alone, so it has a value for layouts without a side column too.
    QTest::newRow("1280x720") << QSize(1280, 720) << int(WatchLayout::wide) << 380.0;
    QTest::newRow("1300 wide") << QSize(1300, 720) << int(WatchLayout::wide) << 440.0;
    QTest::newRow("900 wide") << QSize(900, 1000) << int(WatchLayout::wide) << 380.0;
    QTest::newRow("800x1200") << QSize(800, 1200) << int(WatchLayout::portrait) << 380.0;
    QTest::newRow("800x600") << QSize(800, 600) << int(WatchLayout::scrolling) << 380.0;
    QTest::newRow("800x800") << QSize(800, 800) << int(WatchLayout::scrolling) << 380.0;
}

void TestWatchScreen::layoutByWindowSize()
{
    QFETCH(QSize, size);
    QFETCH(int, layout);
    QFETCH(qreal, side);
    QCOMPARE(int(watchLayoutFor(size.width(), size.height())), layout);
    QCOMPARE(watchSideWidth(size.width()), side);
}

void TestWatchScreen::layoutInTheView()
{
    // The long description gives the column text to scroll in the layouts that scroll.
    const MediaItem film = makeItem("film", MediaKind::movie, "http://127.0.0.1:9/f", QString(300, u'x'));
    openView(WatchArgs{film, {}, {}, {}, {}, {}});
    QQuickItem* root = window()->contentItem();
    QTRY_VERIFY(findItem(root, "stage"));
    const auto stageTop = [&] {
        QQuickItem* stage = findItem(root, "stage");
        return stage->mapToScene(QPointF(0, 0)).y();
    };
    // Sets contentY outright and does not add to it: scrollBy(0) means back to the top, whatever
    // the offset was.
    const auto scrollBy = [&](qreal dy) {
        auto* flick = findItem(root, "leftColumn");
        flick->setProperty("contentY", dy);
    };
    struct Case { QSize size; bool sideShown; qreal side; bool stageScrolls; };
    // The stage must move with the content in three of the sizes and stay in place in the portrait
    // one.
    for (const Case& c : {Case{{1280, 720}, true, 380, true}, Case{{1300, 720}, true, 440, true},
                          Case{{800, 1200}, false, 0, false}, Case{{800, 600}, false, 0, true}}) {
        window()->resize(c.size);
        QTRY_COMPARE(window()->width(), c.size.width());
        QTRY_COMPARE(window()->height(), c.size.height());
        // The same page is used for all sizes, so the offset of 100 left by the previous case has
        // to go before the starting position is measured.
        scrollBy(0);
        // The page has taken the new size: its arrangement, then the side list, then the positions.
        QTRY_COMPARE(findItem(root, "watchRoot")->property("mode").toInt(),
                     int(watchLayoutFor(c.size.width(), c.size.height())));
        QQuickItem* sideColumn = findItem(root, "sideColumn");
        QTRY_COMPARE(sideColumn->isVisible(), c.sideShown);
        if (c.sideShown)
            QTRY_COMPARE(sideColumn->width(), c.side);
        // Item positions are settled in the polish step. Measuring before it could compare places
        // from the old layout.
        QVERIFY(QQuickTest::qWaitForPolish(window()));
        const qreal before = stageTop();
        scrollBy(100);
        QVERIFY(QQuickTest::qWaitForPolish(window()));
        // Scrolling down moves the stage up, to a smaller y. Equal values mean that it did not
        // scroll along.
        QCOMPARE(stageTop() < before, c.stageScrolls);
        test::saveScreenshot(m_shots, window()->grabWindow(),
                             QString("layout-%1x%2").arg(c.size.width()).arg(c.size.height()));
    }
}

void TestWatchScreen::qualityMenuAndMute()
{
    const MediaItem film = makeItem("film", MediaKind::movie, "http://127.0.0.1:9/f");
    WatchScreenModel* watch = openView(WatchArgs{film, {}, {}, {}, {}, {}});
    QTRY_VERIFY(watch->engine());
    auto* engine = static_cast<FakeEngine*>(watch->engine());
    QQuickItem* quality = findItem(window()->contentItem(), "quality");
    QVERIFY(!quality->isVisible());

    // One picture size: no menu.
    const auto track = [](int id, int h, int bitrate) {
        // The width is worked out for a 16:9 picture: 720 lines give 1280 and 1080 lines give
        // 1920.
        return QVariantMap{{"type", "video"}, {"id", id}, {"demux-w", h * 16 / 9}, {"demux-h", h}, {"hls-bitrate", bitrate}};
    };
    engine->setObserved("track-list", QVariantList{track(1, 720, 2000)});
    QVERIFY(watch->qualities().isEmpty());
    // Two variants: Auto, then largest first; Auto checked while nothing else is chosen.
    engine->setObserved("track-list", QVariantList{track(1, 720, 2000), track(2, 1080, 5000)});
    const QVariantList rows = watch->qualities();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].toMap()["label"].toString(), "Auto");
    QVERIFY(rows[0].toMap()["checked"].toBool());
    QCOMPARE(rows[1].toMap()["label"].toString(), "1080p");
    QTRY_VERIFY(quality->isVisible());
    // Row 1 is 1080p because the largest comes first, but its track id is 2: the choice must be
    // sent by track id. Here the 720p track has id 1, so sending the row number would pick the
    // wrong variant.
    watch->selectQuality(1);
    QTRY_COMPARE(engine->lastSet("vid").toString(), "2");

    // Mute at 80 sets 0 and unmute gives 80 back.
    engine->setVolumeValue(80);
    // The test only looks at what was set on the fake and reports the resulting volume itself,
    // which is why 0 is put in by hand before the second toggle.
    watch->toggleMute();
    QTRY_COMPARE(engine->lastSet("volume").toDouble(), 0.0);
    engine->setVolumeValue(0);
    watch->toggleMute();
    QTRY_COMPARE(engine->lastSet("volume").toDouble(), 80.0);
}

int TestWatchScreen::segmentRequests(const QString& variant) const
{
    // The path is cut off at "seg", so segments of any number count while the variant's playlist
    // does not.
    return int(m_page.server->requestsFor("/variants/" + variant + "/seg").size());
}

// A quality row's check mark, found by its label.
static bool checkedRow(const QVariantList& rows, const QString& label)
{
    // A label that is not in the list also gives false. A positive answer therefore proves that
    // the row exists, while a negative one does not.
    for (const QVariant& row : rows)
        if (row.toMap()["label"].toString() == label)
            return row.toMap()["checked"].toBool();
    return false;
}

void TestWatchScreen::qualityChoiceFetchesOneVariant()
{
    const MediaItem film = makeItem("film", MediaKind::movie, m_page.server->url("variants/master.m3u8"));
    WatchScreenModel* watch = openView(WatchArgs{film, {}, {}, {}, {}, {}}, false);
    QTRY_VERIFY_WITH_TIMEOUT(watch->engine() && watch->engine()->positionMs() > 0, 30000);
    Engine* engine = watch->engine();

    // The engine plays a variant of its own choice: Auto carries the check mark, not that variant.
    QTRY_COMPARE_WITH_TIMEOUT(watch->qualities().size(), 3, 30000);
    // Three rows stand for Auto and the two variants, largest first, so row 2 is 360p in the
    // choice made below.
    QVariantList rows = watch->qualities();
    QCOMPARE(rows[0].toMap()["label"].toString(), "Auto");
    QVERIFY(checkedRow(rows, "Auto"));
    QVERIFY(!checkedRow(rows, "720p"));
    QVERIFY(!checkedRow(rows, "360p"));
    QCOMPARE(rows[2].toMap()["label"].toString(), "360p");

    // 360p: the check mark moves with the engine's selection, and the sound comes from that variant too.
    watch->selectQuality(2);
    QTRY_VERIFY_WITH_TIMEOUT(checkedRow(watch->qualities(), "360p"), 30000);
    QVERIFY(!checkedRow(watch->qualities(), "Auto"));
    // Video and audio tracks carry separate ids. Here equal ids mean that both belong to the same
    // variant.
    QTRY_COMPARE_WITH_TIMEOUT(engine->selectedAudio(), engine->selectedVideo(), 30000);
    // What was on its way when the choice came may still arrive; from the next 360p segment on only that
    // variant is fetched.
    const int low = segmentRequests("v1");
    QTRY_VERIFY_WITH_TIMEOUT(segmentRequests("v1") > low, 30000);
    m_page.server->clearRequests();
    QTRY_VERIFY_WITH_TIMEOUT(segmentRequests("v1") >= 3, 30000);
    // The prefix ends after "v0/", so a fetch of that variant's playlist would fail the check as
    // well as a segment.
    QCOMPARE(m_page.server->requestsFor("/variants/v0/").size(), 0);

    // Auto again: the check mark goes back to it.
    watch->selectQuality(0);
    QTRY_VERIFY_WITH_TIMEOUT(checkedRow(watch->qualities(), "Auto"), 30000);
    Navigator::instance()->clear();
}

// Looks for traces of a reopened or restarted stream in the server's log while the picture goes to
// full screen and back. Playlists must not be read again, segments must not repeat, and the
// selected video must not drop to "no" in between.
void TestWatchScreen::fullScreenDoesNotReopenTheStream()
{
    const MediaItem film = makeItem("film", MediaKind::movie, m_page.server->url("variants/master.m3u8"));
    WatchScreenModel* watch = openView(WatchArgs{film, {}, {}, {}, {}, {}}, false);
    QTRY_VERIFY_WITH_TIMEOUT(watch->engine() && watch->engine()->positionMs() > 0, 30000);
    QPointer<Engine> engine = watch->engine();
    const auto playlistRequests = [this] {
        return m_page.server->requestsFor("/variants/master.m3u8").size()
               + m_page.server->requestsFor("/variants/v0/index.m3u8").size()
               + m_page.server->requestsFor("/variants/v1/index.m3u8").size();
    };
    // Counted once playback has begun, so the playlists read while opening are part of the
    // baseline.
    const qsizetype playlists = playlistRequests();
    // Every segment read from here on must be one not read before: a segment read twice means the engine
    // went back into the stream it already had.
    const auto segmentsRead = [this] {
        QStringList paths;
        for (const auto& r : m_page.server->requestsFor("/variants/v"))
            if (r.path.endsWith(".ts"))
                paths.append(r.path);
        return paths;
    };
    const qsizetype readBefore = segmentsRead().size();
    // Nor does the video stop on the way: taken up again, it makes the engine seek back into the stream.
    QVERIFY(engine->selectedVideo() != "no");
    QStringList videoOnTheWay;
    // Notes the selection at each change of tracks. A short "no" between two polls would escape a
    // QTRY check but is kept in this list.
    const QMetaObject::Connection watching =
        connect(engine, &Engine::tracksChanged, this, [&] { videoOnTheWay.append(engine->selectedVideo()); });
    // The slot writes to a local list by reference. A failing check leaves the function early, and
    // the guard then cuts the connection before that list is gone.
    const auto stopWatching = qScopeGuard([&] { disconnect(watching); });

    test::passNavigationGuard();
    QTest::keyClick(window(), Qt::Key_F);
    QTRY_VERIFY(test::topPlayer());
    QCOMPARE(test::topPlayer()->engine(), engine.data());
    const QRect whole(0, 0, window()->width(), window()->height());
    QImage frame;
    QTRY_VERIFY_WITH_TIMEOUT((frame = window()->grabWindow(), inspect(frame, whole).second >= 8), 30000);
    const qint64 handedAt = engine->positionMs();
    // Two more seconds of play give a reopened stream time to show up in the log before it is
    // read.
    QTRY_VERIFY_WITH_TIMEOUT(engine->positionMs() > handedAt + 2000, 30000);

    // The stream is not opened again: no playlist is fetched again (the engine reads the master playlist
    // twice as it opens, so they are counted).
    QCOMPARE(playlistRequests(), playlists);
    QVERIFY2(!videoOnTheWay.contains("no"), qPrintable(videoOnTheWay.join(", ")));
    const QStringList read = segmentsRead();
    // Starts with the segments read before the switch and grows as the rest is walked, so a later
    // segment that repeats an earlier or another later one is caught. After seg0 and seg1, a new
    // seg2 passes and a second seg2 fails.
    QSet<QString> seen(read.begin(), read.begin() + readBefore);
    for (const QString& path : read.mid(readBefore)) {
        QVERIFY2(!seen.contains(path), qPrintable(path + " was fetched again"));
        seen.insert(path);
    }
    // Without this the loop could pass by having had nothing to check.
    QVERIFY(read.size() > readBefore);  // the stream went on being read

    // Back on the watch page, its stage takes the picture over without the video stopping either.
    Navigator::instance()->pop();
    QTRY_VERIFY(!watch->handedOff());
    // Measured from the first handover: two seconds past the point already waited for, so playback
    // must have gone on after the way back too.
    QTRY_VERIFY_WITH_TIMEOUT(watch->engine() == engine.data() && engine->positionMs() > handedAt + 4000, 30000);
    QVERIFY2(!videoOnTheWay.contains("no"), qPrintable(videoOnTheWay.join(", ")));
    Navigator::instance()->clear();
}

void TestWatchScreen::channelWindowAndPanels()
{
    QList<MediaItem> channels;
    for (int i = 1; i <= 250; ++i)
        channels.append(makeItem(QString("c%1").arg(i), MediaKind::live, QString("http://127.0.0.1:9/%1").arg(i)));
    struct Case { int playing; int first; int last; };
    // The list shows 100 of the 250 channels, starting 8 before the playing one: 100 gives 92 to
    // 191. For 240 that would be 232 to 331, past the end, so the window moves back to the last
    // hundred, 151 to 250.
    for (const Case& c : {Case{100, 92, 191}, Case{240, 151, 250}}) {
        WatchScreenModel watch(WatchArgs{channels[c.playing - 1], {}, {}, {}, {}, channels}, context(true));
        const QVariantList tiles = watch.channelTiles();
        QCOMPARE(tiles.size(), 100);
        QCOMPARE(tiles.first().toMap()["number"].toInt(), c.first);
        QCOMPARE(tiles.last().toMap()["number"].toInt(), c.last);
        // Position of the playing channel within the window: 100 - 92 = 8 in the first case, 240 -
        // 151 = 89 in the second.
        QVERIFY(tiles[c.playing - c.first].toMap()["current"].toBool());
    }
    // One channel: nothing to list; a channel without a guide says so.
    WatchScreenModel single(WatchArgs{channels[0], {}, {}, {}, {}, {}}, context(true));
    QVERIFY(single.channelTiles().isEmpty());
    QVERIFY(single.guide().isEmpty());

    // The description: cut with "Show more" only above 260 characters; a fallback text without one.
    struct Plot { std::optional<QString> plot; bool cut; QString shown; };
    // 260 characters is the last length that is not cut. The model returns the whole text in both
    // cases and merely flags it as long; shortening it is not done in description().
    for (const Plot& p : {Plot{QString(300, u'a'), true, QString(300, u'a')}, Plot{QString(260, u'b'), false, QString(260, u'b')},
                          Plot{std::nullopt, false, "No description from your provider yet."}}) {
        WatchScreenModel film(WatchArgs{makeItem("f", MediaKind::movie, "http://127.0.0.1:9/f", p.plot), {}, {}, {}, {}, {}},
                              context(true));
        QCOMPARE(film.descriptionLong(), p.cut);
        QCOMPARE(film.description(), p.shown);
    }
}

void TestWatchScreen::sideListMarksThePlayingRowAndShowsEpisodeTexts()
{
    const auto textIn = [](QQuickItem* root, const QString& text) -> QQuickItem* {
        // Searches depth first by the text property. It is a std::function because a lambda has no
        // name by which to call itself.
        std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
            if (item->property("text").toString() == text)
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* hit = find(child))
                    return hit;
            return nullptr;
        };
        return root ? find(root) : nullptr;
    };
    const auto sceneRect = [](QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
    };

    // The playing channel's row is tinted; the others are not.
    const QList<MediaItem> channels = deadChannels(3);
    openView(WatchArgs{channels[1], {}, {}, {}, {}, channels});
    QQuickItem* playing = nullptr;
    QQuickItem* other = nullptr;
    // The rows are created some time after the push, so both lookups are repeated on each poll
    // until they are found.
    QTRY_VERIFY((playing = findItem(window()->contentItem(), "channel2")) && (other = findItem(window()->contentItem(), "channel3")));
    QTRY_VERIFY(playing->width() > 100 && playing->height() > 20);
    const auto rowColour = [&](QQuickItem* row) {
        const QImage image = window()->grabWindow();
        const QRect r = sceneRect(row);
        // Takes the same spot in both rows, 20 pixels from the right edge at half height, so that
        // a difference comes from the row's colour and not from where it was sampled.
        return QColor(image.pixel(r.right() - 20, r.center().y()));
    };
    QTRY_VERIFY(rowColour(playing) != rowColour(other));
    test::saveScreenshot(m_shots, window()->grabWindow(), "side-channels");
    Navigator::instance()->clear();

    // Episode rows show their title and facts beside the picture, within the row.
    const MediaItem series = makeItem("s", MediaKind::series, std::nullopt);
    QList<WatchEpisode> episodes;
    for (int i = 1; i <= 2; ++i) {
        Episode e;
        e.id = QString::number(i);
        e.season = 1;
        e.number = i;
        e.title = QString("Part %1").arg(i);
        // Gives the second episode 42 minutes and the date 2024-03-02, the values looked for in
        // its row below.
        e.minutes = 40 + i;
        e.airDate = QString("2024-03-0%1").arg(i);
        episodes.append({e, makeItem(QString("e%1").arg(i), MediaKind::movie, QString("http://127.0.0.1:9/e%1").arg(i))});
    }
    openView(WatchArgs{episodes[0].item, {}, {}, series, episodes, {}});
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = findItem(window()->contentItem(), "episode2")) && row->width() > 100);
    for (const QString& text : {QString("2. Part 2"), QString("42 min  ·  2024-03-02")}) {
        QQuickItem* label = textIn(row, text);
        QVERIFY2(label, qPrintable(text));
        // Being found is not enough: a label squeezed to almost no width would still carry its
        // text.
        QTRY_VERIFY2(label->isVisible() && label->width() > 60, qPrintable(text));
        QVERIFY2(sceneRect(row).contains(sceneRect(label)), qPrintable(text));
    }
    test::saveScreenshot(m_shots, window()->grabWindow(), "side-episodes");
    Navigator::instance()->clear();
}

void TestWatchScreen::factsLine_data()
{
    QTest::addColumn<bool>("withInfo");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("facts");
    // The metadata values set in the test read 2019, 95 minutes and 7.44: 95 becomes 1h 35m and
    // the rating is cut to one decimal. The picture size comes from the item's name.
    QTest::newRow("metadata") << true << "Film 1080p" << "" << "2019  ·  1h 35m  ·  ★ 7.4  ·  1080p";
    // A rating of "0.0" counts as no rating, so the line stays empty instead of showing a star
    // with zero.
    QTest::newRow("own rating 0.0") << false << "Film" << "0.0" << "";
    QTest::newRow("own rating") << false << "Film 4K" << "6.5" << "★ 6.5  ·  4K";
}

void TestWatchScreen::factsLine()
{
    QFETCH(bool, withInfo);
    QFETCH(QString, name);
    QFETCH(QString, rating);
    QFETCH(QString, facts);
    MediaItem::Fields f;
    f.id = "f";
    f.name = name;
    f.kind = MediaKind::movie;
    // An empty column means that the field is left unset, which is not the same as an item with an
    // empty rating.
    if (!rating.isEmpty())
        f.rating = rating;
    const MediaItem item(std::move(f));
    std::optional<TmdbInfo> info;
    if (withInfo) {
        info = TmdbInfo{};
        info->voteAverage = 7.44;
        info->year = "2019";
        info->runtime = 95;
    }
    QCOMPARE(watchFacts(info, item, item), facts);
}

void TestWatchScreen::upNextAndKeys()
{
    FakeClockScope clock;
    const MediaItem series = makeItem("s", MediaKind::series, std::nullopt);
    QList<WatchEpisode> episodes;
    for (int i = 1; i <= 3; ++i) {
        Episode e;
        e.id = QString::number(i);
        // Episodes 1 and 2 are in season 1 and the third in season 2, so picking season 2 leaves a
        // single tile.
        e.season = i < 3 ? 1 : 2;
        e.number = i;
        e.title = QString("Part %1").arg(i);
        episodes.append({e, makeItem(QString("e%1").arg(i), MediaKind::movie, QString("http://127.0.0.1:9/e%1").arg(i))});
    }
    // The second episode has a saved position of 30 seconds. The automatic switch must ignore it,
    // as the start of 0 checked below shows.
    m_store.positions.insert(episodes[1].item.key(), 30000);
    WatchScreenModel watch(WatchArgs{episodes[0].item, {}, {}, series, episodes, {}}, context(true));
    watch.start();
    auto* engine = static_cast<FakeEngine*>(watch.engine());
    QTRY_COMPARE(engine->opened().size(), 1);
    QCOMPARE(watch.title(), "S");
    QCOMPARE(watch.subtitle(), "S1 · E1 · Part 1");
    QCOMPARE(watch.seasonShown(), 1);
    QCOMPARE(watch.seasons().size(), 2);
    // Changes the list that is shown and not what plays; the later switch to another episode takes
    // this choice back.
    watch.pickSeason(2);
    QCOMPARE(watch.episodeTiles().size(), 1);

    // The end offers the next episode for 10 seconds, then plays it from its beginning.
    engine->setCompleted(true);
    QVERIFY(watch.hasUpNext());
    QCOMPARE(watch.countdown(), 10);
    // Nine of the ten seconds pass without anything being opened; the last one starts the next
    // episode.
    clock->advance(9000);
    QCOMPARE(watch.countdown(), 1);
    QCOMPARE(engine->opened().size(), 1);
    clock->advance(1000);
    QCOMPARE(engine->opened().size(), 2);
    QCOMPARE(engine->opened().last().url, *episodes[1].item.url());
    QCOMPARE(engine->opened().last().start, std::optional<std::chrono::milliseconds>(0ms));
    QCOMPARE(watch.seasonShown(), 1);  // a switch shows the playing episode's season again
    QVERIFY(!watch.hasUpNext());

    // Keys: left seeks back by "seekSecs" but never before 0; up is not handled on an episode; repeats never.
    engine->setPosition(4s);
    QVERIFY(watch.handleKey(Qt::Key_Left, false));
    QTRY_VERIFY(engine->calls().contains("command seek 0.000 absolute"));
    // False means that the key was not used here. Up changes channels, which an episode does not
    // have.
    QVERIFY(!watch.handleKey(Qt::Key_Up, false));
    QVERIFY(!watch.handleKey(Qt::Key_Space, true));
    // The last episode offers nothing.
    watch.switchTo(episodes[2].item);
    // The flag is still true from the first episode, so it is cleared to make the next true a
    // change again.
    engine->setCompleted(false);
    engine->setCompleted(true);
    QVERIFY(!watch.hasUpNext());
    watch.pageClosed();
}

void TestWatchScreen::playbackIsJournalledForTheCrashNotice()
{
    // A playback on this page that the program does not live to end is reported at the next start.
    const MediaItem film = makeItem("film", MediaKind::movie, "http://127.0.0.1:9/f");
    WatchScreenModel* watch = openView(WatchArgs{film, {}, {}, {}, {}, {}});
    QTRY_VERIFY(watch->engine());
    auto* engine = static_cast<FakeEngine*>(watch->engine());
    // The journal is read after the open and a position report, because the step "playing" is
    // expected once the position moves.
    QTRY_COMPARE(engine->opened().size(), 1);
    engine->setPosition(5s);
    // Stands in for a program that ended while playing: the page is still open, its journal is not
    // closed, and the guard is started again on the same folder.
    QTRY_VERIFY(CrashGuard::lastLog().contains("step playing"));
    // The next start finds the journal still there: the crash notice.
    CrashGuard::initIn(m_page.root->path());
    const std::optional<CrashReport> report = CrashGuard::takePendingReport();
    QVERIFY(report);
    QVERIFY2(report->text().contains("step begin vod host=127.0.0.1"), qPrintable(report->text()));
    QCOMPARE(report->lastStep(), QStringLiteral("playing"));
    Navigator::instance()->clear();

    // A page closed normally leaves nothing to report.
    watch = openView(WatchArgs{film, {}, {}, {}, {}, {}});
    QTRY_VERIFY(watch->engine());
    Navigator::instance()->clear();
    QTRY_VERIFY(CrashGuard::lastLog().contains("step closing"));
    // The same restart after a normal close. The "closing" step is awaited first, so the guard is
    // not restarted while the page is still going away.
    CrashGuard::initIn(m_page.root->path());
    QVERIFY(!CrashGuard::takePendingReport());
}

void TestWatchScreen::everyControlIsReachableWithArrows()
{
    // The page's timers wait for the test: no zap lands while the walk goes on.
    FakeClockScope clock;
    const QList<MediaItem> channels = deadChannels(4);
    WatchScreenModel* watch = openView(WatchArgs{channels[1], {}, {}, {}, {}, channels});
    QQuickItem* page = nullptr;
    QTRY_VERIFY((page = findItem(window()->contentItem(), "watchRoot")) != nullptr);
    m_page.settings->set("controlsHideSecs", Json(0));
    watch->showControls();
    QTRY_VERIFY(page->hasActiveFocus());

    // Every control the page shows, found from the root by arrows alone.
    QList<QQuickItem*> controls;
    // Takes in what the user could land on: visible, enabled and marked for focus by Tab. An item
    // that fails the test is not listed itself, but its children are still visited. The page is
    // left out because the walk starts there.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item != page && item->isVisible() && item->activeFocusOnTab() && item->isEnabled())
            controls.append(item);
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    collect(page);
    // Guards against an empty or half-built page, for which the check of all controls would pass
    // with little to check.
    QVERIFY(controls.size() >= 8);
    QSet<QQuickItem*> reached;
    QList<QQuickItem*> queue;
    QTest::keyClick(window(), Qt::Key_Right);  // from the root the focus enters the page's controls
    QTRY_VERIFY(window()->activeFocusItem() != page);
    queue.append(window()->activeFocusItem());
    reached.insert(queue.first());
    const QList<Qt::Key> arrows{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    // A breadth-first walk over the focus graph. An item joins the queue only when it is first
    // reached, so each is handled once and the loop ends even though arrows lead in circles.
    while (!queue.isEmpty()) {
        QQuickItem* from = queue.takeFirst();
        for (Qt::Key key : arrows) {
            // The previous arrow may have moved the focus away, so it is put back before the next
            // direction is tried.
            from->forceActiveFocus();
            QTest::keyClick(window(), key);
            QQuickItem* now = window()->activeFocusItem();
            if (now && now != page && !reached.contains(now)) {
                reached.insert(now);
                queue.append(now);
            }
        }
    }
    for (QQuickItem* control : controls)
        QVERIFY2(reached.contains(control), qPrintable(control->objectName() + " " + control->metaObject()->className()));

    // Enter on a channel tile tunes to it at once; Back leaves the page.
    QQuickItem* tile = findItem(page, "channel4");
    tile->forceActiveFocus();
    QTest::keyClick(window(), Qt::Key_Return);
    // The fake clock has not been moved, so the change cannot have come from a delayed zap.
    QCOMPARE(watch->current().key(), channels[3].key());
    test::saveScreenshot(m_shots, window()->grabWindow(), "keys");
    QTest::keyClick(window(), Qt::Key_Escape);
    QCOMPARE(Navigator::instance()->depth(), 0);
}

void TestWatchScreen::focusWhenTheBarHides_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("leaves");
    // Each of these keys would show if it got through to the page: Return would press the mute
    // button, Right would move the focus and Down would change the channel.
    QTest::newRow("OK") << int(Qt::Key_Return) << false;
    QTest::newRow("an arrow") << int(Qt::Key_Right) << false;
    QTest::newRow("a channel arrow") << int(Qt::Key_Down) << false;
    QTest::newRow("Back") << int(Qt::Key_Escape) << true;
}

// The control bar hides over a playing picture while its button holds the focus: the first key brings the
// bar back with that button focused (and does nothing else), Back leaves.
void TestWatchScreen::focusWhenTheBarHides()
{
    QFETCH(int, key);
    QFETCH(bool, leaves);
    FakeClockScope clock;
    const QList<MediaItem> channels = deadChannels(3);
    WatchScreenModel* watch = openView(WatchArgs{channels[1], {}, {}, {}, {}, channels});
    QQuickItem* page = nullptr;
    QTRY_VERIFY((page = findItem(window()->contentItem(), "watchRoot")) != nullptr);
    QTRY_VERIFY(watch->engine());
    // Set by hand because the scripted engine plays nothing, and the bar is to hide over a playing
    // picture.
    static_cast<FakeEngine*>(watch->engine())->setPlaying(true);
    watch->showControls();
    QQuickItem* mute = findItem(page, "mute");
    mute->forceActiveFocus();
    QVERIFY(mute->hasActiveFocus());
    clock->advance(60'000);  // past any "controlsHideSecs"
    QTRY_VERIFY(!watch->controlsVisible());
    // Lets the page draw once with the bar hidden, so the key meets the hidden state and not the
    // one before it.
    QVERIFY(test::waitForFrame(window()));

    // Read before the key, since a press of the focused mute button would change it.
    const double volume = watch->volume();
    QTest::keyClick(window(), Qt::Key(key));
    if (leaves) {
        QCOMPARE(Navigator::instance()->depth(), 0);
        return;
    }
    // The bar must be back as soon as the key is handled, while the button may get its focus a
    // little later and is waited for.
    QVERIFY(watch->controlsVisible());
    QTRY_VERIFY(mute->hasActiveFocus());
    QCOMPARE(watch->current().key(), channels[1].key());  // no zap
    QCOMPARE(watch->volume(), volume);                    // the button was not pressed
    QCOMPARE(Navigator::instance()->depth(), 1);
}

void TestWatchScreen::collectionPillOpensTheSheetForTheSeries()
{
    const MediaItem series = makeItem("s", MediaKind::series, std::nullopt);
    Episode e;
    e.id = "1";
    e.season = 1;
    e.number = 1;
    const QList<WatchEpisode> episodes{{e, makeItem("e1", MediaKind::movie, "http://127.0.0.1:9/e1")}};
    openView(WatchArgs{episodes[0].item, {}, {}, series, episodes, {}});
    QQuickItem* pill = nullptr;
    QTRY_VERIFY((pill = findItem(window()->contentItem(), "collectionPill")) != nullptr);
    QVERIFY(pill->isVisible());
    // Must exist before the key press, since a spy records only signals sent after it was
    // connected.
    QSignalSpy asked(Sheets::instance(), &Sheets::collectionsRequested);
    pill->forceActiveFocus();
    QTRY_VERIFY(pill->hasActiveFocus());
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(asked.size(), 1);
    // The playing item is an episode, but the request must carry the series, so that collections
    // hold the show and not one part of it.
    QCOMPARE(asked.first().first().value<MediaItemRef>().item().key(), series.key());
    QTest::keyClick(window(), Qt::Key_Escape);
    // One Back empties the navigator, so the request for the sheet did not push a page of its own.
    QCOMPARE(Navigator::instance()->depth(), 0);
}

// Supplies main(), which creates the application before the test object and runs its slots in the
// order declared. The .moc file is included below because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_MAIN(TestWatchScreen)
#include "tst_watch_screen.moc"
