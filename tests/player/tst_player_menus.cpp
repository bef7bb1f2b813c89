/*
 * Runs the player's menus on a real QML page and checks each action at both ends: what the sheet
 * shows and what reaches the engine, the settings or the store. Before each test init sets up the
 * page and empties the store; open then pushes a player page, and button presses or key clicks
 * drive it. Most tests run on a scripted engine, some with a clock moved by hand, so that commands
 * and timings can be compared exactly. The subtitle search and the shader test play a generated
 * white film in real libmpv, because they need decoded subtitles and real pixels. Menus are
 * checked through their row maps, where the row index is what ties a label, the current mark and a
 * choice together.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "support/player/fake_engine.h"
#include "player/playback_store.h"
#include "support/player/memory_playback_store.h"
#include "player/player_host.h"
#include "player/video_library.h"
#include "services/playback/subtitle_search.h"
#include "support/loopback_server.h"
#include "support/player_pages.h"
#include "support/qml_view.h"
#include "support/run_task.h"
#include "ui/lists/lists_models.h"
#include "ui/player/player_menus.h"
#include "ui/player/player_screen_model.h"
#include "ui/kit/media_refs.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

using namespace velmora;
using namespace std::chrono_literals;
using velmora::test::findItem;
using velmora::test::LoopbackRequest;
using velmora::test::LoopbackResponse;
using velmora::test::LoopbackServer;

namespace {

MediaItem makeItem(const QString& id, const QString& name, MediaKind kind, std::optional<QString> url)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.url = std::move(url);
    return MediaItem(std::move(f));
}

// Keeps one entry per row, an empty string where a row has no label, so an index into the result
// is also the index to pass to choose().
QStringList labels(const PlayerMenus& menus)
{
    QStringList out;
    for (const QVariant& row : menus.rows())
        out << row.toMap().value("label").toString();
    return out;
}

// Zero-based index of the first row marked current, or -1 when no row is. A row without a
// "current" entry reads as false. In the speed menu 1.0x is the third label, so normal speed gives
// 2.
int currentRow(const PlayerMenus& menus)
{
    const QVariantList rows = menus.rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].toMap().value("current").toBool())
            return i;
    return -1;
}

// One entry for the fake engine's track list. A missing title or language leaves its key out
// altogether instead of storing an empty text, which is how trackMenus gets its "DEU" and "Track
// 3" labels.
QVariantMap track(int id, const char* type, std::optional<QString> title, std::optional<QString> lang, bool selected)
{
    QVariantMap m{{"id", id}, {"type", type}, {"selected", selected}};
    if (title)
        m.insert("title", *title);
    if (lang)
        m.insert("lang", *lang);
    return m;
}

// Compares each channel with a tolerance of 8 either way, since encoding to YUV and converting
// back does not return exact values. An expected green of 235 accepts 227 to 243; an expected 255
// accepts 247 and up.
bool near(QRgb pixel, int r, int g, int b)
{
    return std::abs(qRed(pixel) - r) <= 8 && std::abs(qGreen(pixel) - g) <= 8 && std::abs(qBlue(pixel) - b) <= 8;
}

QString rgbText(QRgb p) { return QStringLiteral("%1,%2,%3").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p)); }

}  // namespace

// The full-screen player's menus on the real page: the sheets and what their rows do, the immediate actions,
// the sleep timer, the online subtitle search against a fake service, and the shaders in real libmpv.
class TestPlayerMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void trackLabels_data();
    void trackLabels();
    void speedMenuWithKeys();
    void trackMenus();
    void secondMenuWhileASheetIsUpDoesNothing();
    void shapeCycles();
    void favouriteAndChannelMenu();
    void chaptersMenu();
    void sleepTimerLeavesThePage();
    void subtitleSearchLoadsAHit();
    void warmShaderTintsThePicture();

private:
    PlayerScreenModel* open(const MediaItem& item, bool fake, std::optional<QList<MediaItem>> queue = std::nullopt);
    QQuickWindow* window() const { return m_page.window(); }
    // Searches the item tree anew on every call, so no pointer is kept across a page change.
    QQuickItem* item(const QString& name) const { return findItem(window()->contentItem(), name); }
    // Invokes the button's "pressed" directly, so neither the pointer nor the keyboard focus has
    // to be on it. QVERIFY contains a plain return, so the function has to return void.
    void press(const QString& button) { QVERIFY(QMetaObject::invokeMethod(item(button), "pressed")); }
    // Renders the window and reads the pixel in the middle. The middle is taken from the grabbed
    // image and not from the window, because on a scaled display the image has more pixels than
    // the window has units.
    QRgb centre() const
    {
        const QImage frame = window()->grabWindow();
        return frame.pixel(frame.width() / 2, frame.height() / 2);
    }

    QTemporaryDir m_media;
    QString m_shots;
    test::PlayerPageFixture m_page;
    MemoryPlaybackStore m_store;
    PlayerHost m_host;
};

void TestPlayerMenus::initTestCase()
{
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    QProcess ffmpeg;
    // A plain white picture makes any tint measurable at any moment of playback. The key frame
    // every 25 frames is one per second at this rate, and "+faststart" moves the index to the
    // front of the file so that playback over HTTP can start without reading to the end.
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "color=c=white:size=320x240:rate=25:duration=20", "-f", "lavfi", "-i",
                            "sine=frequency=440:duration=20", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                            "yuv420p", "-color_range", "tv", "-g", "25", "-c:a", "aac", "-movflags", "+faststart",
                            "-t", "20", m_media.filePath("white.mp4")});
    // Also false when ffmpeg could not be started at all, so a machine without it fails here and
    // not later in the tests that play the film.
    QVERIFY(ffmpeg.waitForFinished(120000));
    QVERIFY2(ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/tst_player_menus");
    QDir().mkpath(m_shots);
}

void TestPlayerMenus::init()
{
    QVERIFY(m_page.setUp(m_media.path(), QSize(960, 540)));
    m_page.settings->set("watchPage", Json(false));
    // Assigned in place: every player page gets the address of this one object, so the content is
    // replaced while the address stays the same.
    m_store = MemoryPlaybackStore{};
    window()->requestActivate();
}

void TestPlayerMenus::cleanup()
{
    m_page.tearDown();
    // The service address is set on the class and so outlives the page. Clearing it after every
    // test keeps the loopback address of subtitleSearchLoadsAHit, whose server ends with that
    // test, out of the ones that follow.
    SubtitleSearch::setServiceBase({});
}

// Opens the item through the same route call the program's pages use and returns the player now on
// top. The caller does not own the pointer, and it must not be used after the navigator is
// cleared. With fake set the engine is a FakeEngine, which is what makes the static_casts in the
// tests valid; without it libmpv plays the address.
PlayerScreenModel* TestPlayerMenus::open(const MediaItem& item, bool fake, std::optional<QList<MediaItem>> queue)
{
    PlayerArgs args;
    args.title = item.name();
    args.url = item.url().value_or(QString());
    args.item = item;
    args.queue = std::move(queue);
    openPlayer(test::playerRoutes(m_page.settings.get(), &m_store, &m_host, fake), std::move(args));
    return test::topPlayer();
}

void TestPlayerMenus::trackLabels_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");  // "-": none
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    QTest::newRow("auto") << "auto" << "-" << "-" << "Auto";
    QTest::newRow("off") << "no" << "-" << "-" << "Off";
    QTest::newRow("title and language") << "1" << "Director" << "eng" << "Director · ENG";
    QTest::newRow("language only") << "2" << "-" << "de" << "DE";
    QTest::newRow("title only") << "3" << "Signs" << "-" << "Signs";
    // Empty texts count like missing ones: the label falls back to the track's id and does not
    // come out blank or as a lone separator.
    QTest::newRow("empty texts") << "4" << "" << "" << "Track 4";
    QTest::newRow("neither") << "5" << "-" << "-" << "Track 5";
}

void TestPlayerMenus::trackLabels()
{
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(QString, language);
    QFETCH(QString, label);
    // Turns "-" into no value but leaves "" as a present, empty text. Without that difference the
    // rows "empty texts" and "neither" would test the same thing.
    const auto opt = [](const QString& s) { return s == "-" ? std::nullopt : std::optional<QString>(s); };
    QCOMPARE(trackLabel(Track{id, opt(title), opt(language), {}, false}), label);
}

void TestPlayerMenus::speedMenuWithKeys()
{
    const double savedSpeed = m_page.settings->speed();
    PlayerScreenModel* player = open(makeItem("film", "Film", MediaKind::movie, "http://127.0.0.1:9/film"), true);
    QVERIFY(player);
    auto* engine = static_cast<FakeEngine*>(player->engine());
    // Focus arrives through the event loop, so it is waited for. The arrow walk below starts from
    // the focused item, and keys sent earlier could go nowhere.
    QTRY_VERIFY(item("playButton")->hasActiveFocus());
    QVERIFY(!item("speedButton")->property("on").toBool());

    // Walk to the speed button with the arrows and press it.
    for (int i = 0; i < 30 && !item("speedButton")->hasActiveFocus(); ++i)
        QTest::keyClick(window(), Qt::Key_Right);
    // The walk ends either on the button or after 30 steps; this check tells the two apart.
    QVERIFY(item("speedButton")->hasActiveFocus());
    QTest::keyClick(window(), Qt::Key_Return);
    QVERIFY(item("menuSheet")->isVisible());
    QVERIFY(player->sheetOpen());
    PlayerMenus* menus = player->menus();
    QCOMPARE(menus->title(), "Speed");
    QCOMPARE(labels(*menus), (QStringList{"0.5x", "0.75x", "1.0x", "1.25x", "1.5x", "2.0x"}));
    QCOMPARE(currentRow(*menus), 2);
    // The current row carries the check mark and takes the focus.
    QTRY_VERIFY(item("menuList")->hasActiveFocus());
    QCOMPARE(item("menuList")->property("currentIndex").toInt(), 2);
    // Every row has an item named "check", so the search starts inside the row and not at the
    // window.
    QTRY_VERIFY(findItem(item("menuRow2"), "check")->isVisible());
    QVERIFY(!findItem(item("menuRow3"), "check")->isVisible());
    QVERIFY(window()->grabWindow().save(m_shots + "/speed-menu.png"));

    // The list starts on the current row, so two steps down lead from row 2 (1.0x) to row 4
    // (1.5x).
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Return);
    QVERIFY(!item("menuSheet")->isVisible());
    QVERIFY(!player->sheetOpen());
    QCOMPARE(engine->lastSet("speed").toDouble(), 1.5);
    QVERIFY(item("speedButton")->property("on").toBool());
    // The rate is the engine's alone: the setting stays.
    QCOMPARE(m_page.settings->speed(), savedSpeed);
    // The focus is back on the controls.
    QTRY_VERIFY(item("playButton")->hasActiveFocus());
    press("speedButton");
    // The menu derives its current row from the engine's rate each time it opens: 1.5x is now row
    // 4, although the stored setting has not changed.
    QCOMPARE(currentRow(*menus), 4);
    QTRY_VERIFY(item("menuList")->hasActiveFocus());
    QTest::keyClick(window(), Qt::Key_Escape);
    QVERIFY(!player->sheetOpen());

    // Live items offer no speed menu.
    Navigator::instance()->clear();
    PlayerScreenModel* live = open(makeItem("ch", "Channel", MediaKind::live, "http://127.0.0.1:9/ch"), true);
    QVERIFY(!item("speedButton")->isVisible());
    // Calls the menu directly, since a hidden button alone does not prove that the model itself
    // refuses to open the sheet.
    live->menus()->pickSpeed();
    QVERIFY(!live->sheetOpen());
}

void TestPlayerMenus::trackMenus()
{
    PlayerScreenModel* player = open(makeItem("film", "Film", MediaKind::movie, "http://127.0.0.1:9/film"), true);
    QVERIFY(player);
    auto* engine = static_cast<FakeEngine*>(player->engine());
    // Track ids count per type, so audio and video both have an id 1 here. The menus have to
    // filter by type: the audio menu must list three tracks and the subtitle menu one.
    engine->setTrackList({track(1, "audio", "Director", "eng", true), track(2, "audio", {}, "deu", false),
                          track(3, "audio", {}, {}, false), track(4, "sub", "Signs", "en", false),
                          track(1, "video", {}, {}, true)});
    PlayerMenus* menus = player->menus();

    press("audioButton");
    QCOMPARE(menus->title(), "Audio");
    QCOMPARE(labels(*menus), (QStringList{"Auto", "Off", "Director · ENG", "DEU", "Track 3"}));
    QCOMPARE(currentRow(*menus), 2);
    QTRY_VERIFY(item("menuList")->hasActiveFocus());
    // "Auto" and "Off" come before the tracks, so the selected audio track 1 is row 2. One step
    // down is row 3, "DEU", whose id 2 is what the engine must receive as "aid", not the row
    // number.
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(engine->lastSet("aid").toString(), "2");
    QVERIFY(!player->sheetOpen());

    // Films offer the online search first; no subtitle is selected, so "Off" is current.
    press("subtitlesButton");
    QCOMPARE(menus->title(), "Subtitles");
    QCOMPARE(labels(*menus), (QStringList{"Search online", "Auto", "Off", "Signs · EN"}));
    QCOMPARE(menus->rows()[0].toMap().value("sub").toString(), "OpenSubtitles");
    QCOMPARE(currentRow(*menus), 2);
    QTRY_VERIFY(item("menuList")->hasActiveFocus());
    // The search row shifts the fixed rows by one: "Off" is row 2 here and "Signs · EN" row 3,
    // with track id 4.
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(engine->lastSet("sid").toString(), "4");

    // A live channel has no online search.
    Navigator::instance()->clear();
    PlayerScreenModel* live = open(makeItem("ch", "Channel", MediaKind::live, "http://127.0.0.1:9/ch"), true);
    // An empty track list still leaves the two fixed rows, so a menu is never without a choice.
    static_cast<FakeEngine*>(live->engine())->setTrackList({});
    live->menus()->pickSubtitle();
    QCOMPARE(labels(*live->menus()), (QStringList{"Auto", "Off"}));
}

void TestPlayerMenus::secondMenuWhileASheetIsUpDoesNothing()
{
    const QList<MediaItem> queue{makeItem("c1", "One", MediaKind::live, "http://127.0.0.1:9/c1"),
                                 makeItem("c2", "Two", MediaKind::live, "http://127.0.0.1:9/c2")};
    PlayerScreenModel* player = open(queue[0], true, queue);
    QVERIFY(player);
    PlayerMenus* menus = player->menus();
    // Both spies are attached before the first press, so their counts cover every request of this
    // test.
    QSignalSpy requests(menus, &PlayerMenus::sheetRequested);
    QSignalSpy channelSheets(Sheets::instance(), &Sheets::channelSheetRequested);
    press("sleepButton");
    QCOMPARE(requests.count(), 1);
    QTRY_VERIFY(item("menuList")->hasActiveFocus());

    // C (the channel picker), Menu (the channel sheet) and the other menus wait for this sheet.
    QTest::keyClick(window(), Qt::Key_C);
    QTest::keyClick(window(), Qt::Key_O);
    QVERIFY(!item("channelPicker")->isVisible());
    QCOMPARE(channelSheets.count(), 0);
    // The same refusal is checked for direct calls as well as for keys. The sheet's title must
    // also stay "Sleep timer": a refused call may not replace the rows under the open sheet.
    menus->pickAudio();
    menus->pickShaders();
    QVERIFY(!player->pickChannel());
    QVERIFY(!menus->channelMenu());
    QVERIFY(!player->cast());
    QCOMPARE(requests.count(), 1);
    QCOMPARE(menus->title(), "Sleep timer");

    // Back closes the sheet, and the next menu opens.
    QTest::keyClick(window(), Qt::Key_Escape);
    QVERIFY(!item("menuSheet")->isVisible());
    QVERIFY(!player->sheetOpen());
    menus->pickAudio();
    // Two requests and not more: the calls refused above were dropped, not queued to open once the
    // sheet closed.
    QCOMPARE(requests.count(), 2);
    QCOMPARE(menus->title(), "Audio");
}

void TestPlayerMenus::shapeCycles()
{
    PlayerScreenModel* player = open(makeItem("film", "Film", MediaKind::movie, "http://127.0.0.1:9/film"), true);
    QVERIFY(player);
    auto* engine = static_cast<FakeEngine*>(player->engine());
    QCOMPARE(item("shapeButton")->property("label").toString(), "Picture shape (Auto)");
    // The order of the cycle, starting with the shape after "auto". Five presses go once round, so
    // the last one has to wrap back to the beginning.
    const QStringList ids{"16:9", "4:3", "fill", "stretch", "auto"};
    const QStringList flashes{"Picture: 16:9", "Picture: 4:3", "Picture: Fill the screen", "Picture: Stretch",
                              "Picture: Auto"};
    for (int i = 0; i < ids.size(); ++i) {
        press("shapeButton");
        QCOMPARE(m_page.settings->aspect(), ids[i]);
        QCOMPARE(player->flashText(), flashes[i]);
        QCOMPARE(item("shapeButton")->property("on").toBool(), ids[i] != "auto");
    }
    QCOMPARE(item("shapeButton")->property("label").toString(), "Picture shape (Auto)");
    // The engine drew every shape in turn, and is back at the stream's own.
    QStringList aspects;
    // Picks the override commands out of the engine's log and keeps what follows the first equals
    // sign: "set video-aspect-override=-1" gives "-1".
    for (const QString& call : engine->calls())
        if (call.startsWith("set video-aspect-override="))
            aspects << call.section(u'=', 1);
    QCOMPARE(aspects.size(), 5);
    // 16:9 is 1.7777..., so only the first five characters are compared and the rounding of the
    // last digits does not matter.
    QCOMPARE(aspects.first().left(5), "1.777");
    QCOMPARE(aspects.last(), "-1");
}

void TestPlayerMenus::favouriteAndChannelMenu()
{
    const QList<MediaItem> queue{makeItem("c1", "One", MediaKind::live, "http://127.0.0.1:9/c1")};
    PlayerScreenModel* player = open(queue[0], true, queue);
    QVERIFY(player);
    QTRY_VERIFY(item("playButton")->hasActiveFocus());
    QCOMPARE(item("favoriteButton")->property("label").toString(), "Add to My list (F)");
    QTest::keyClick(window(), Qt::Key_F);
    QVERIFY(m_store.favorites.contains(queue[0].key()));
    QCOMPARE(player->flashText(), "Added to My list");
    QVERIFY(item("favoriteButton")->property("on").toBool());
    QCOMPARE(item("favoriteButton")->property("label").toString(), "Remove from My list (F)");
    press("favoriteButton");
    QVERIFY(!m_store.favorites.contains(queue[0].key()));
    QCOMPARE(player->flashText(), "Removed from My list");

    // Menu opens the channel sheet of the channel, without its details entry; a second press waits.
    QSignalSpy channelSheets(Sheets::instance(), &Sheets::channelSheetRequested);
    QVERIFY(item("channelMenuButton")->isVisible());
    QTest::keyClick(window(), Qt::Key_Menu);
    QCOMPARE(channelSheets.count(), 1);
    // The signal carries the item first and then whether the sheet should offer its details entry.
    QCOMPARE(MediaItemRef::from(channelSheets[0][0])->key(), queue[0].key());
    QCOMPARE(channelSheets[0][1].toBool(), false);
    // The sheet is drawn outside the player, which only keeps a mark that one is open. The mark
    // lasts until noteChannelSheetClosed(), and until then a further request is refused.
    QVERIFY(player->sheetOpen());
    QTest::keyClick(window(), Qt::Key_O);
    QCOMPARE(channelSheets.count(), 1);
    // The sheet's host tells of its end: the mark clears and the controls may hide again.
    Sheets::instance()->noteChannelSheetClosed();
    QVERIFY(!player->sheetOpen());
    QTest::keyClick(window(), Qt::Key_O);
    QCOMPARE(channelSheets.count(), 2);
    Sheets::instance()->noteChannelSheetClosed();

    // Films have no channel menu.
    Navigator::instance()->clear();
    PlayerScreenModel* film = open(makeItem("film", "Film", MediaKind::movie, "http://127.0.0.1:9/film"), true);
    QVERIFY(!item("channelMenuButton")->isVisible());
    QVERIFY(!film->menus()->channelMenu());
    QCOMPARE(channelSheets.count(), 2);
}

void TestPlayerMenus::chaptersMenu()
{
    // Created before the player, so that the timers the player starts run on this clock.
    FakeClockScope clock;
    auto engine = std::make_unique<FakeEngine>();
    engine->setPropertyText("chapter-list", R"([{"time":0,"title":"Intro"},{"time":90,"title":"Story"},)"
                                            R"({"time":3600,"title":"End Credits"}])");
    PlayerArgs args;
    const MediaItem film = makeItem("film", "Film", MediaKind::movie, "http://127.0.0.1:9/film");
    args.title = film.name();
    args.url = *film.url();
    args.item = film;
    PlayerDeps deps = test::playerRoutes(m_page.settings.get(), &m_store, &m_host, true).player;
    // The plain pointer is taken before start(), because the factory below moves the engine out of
    // the local variable. The factory can therefore deliver an engine only once. The chapters are
    // already set on the engine, so the player's first look at them finds the list.
    FakeEngine* raw = engine.get();
    deps.makeEngine = [&engine](const EngineRecipe&) -> std::unique_ptr<Engine> { return std::move(engine); };
    PlayerScreenModel player(args, deps);
    player.start();
    QVERIFY(!player.menus()->chaptersShown());
    // The chapters are not read on opening but by a probe two seconds later, so the menu is
    // unavailable until the clock has moved this far.
    clock->advance(2000);
    QTRY_VERIFY(player.menus()->chaptersShown());
    // 100 s lies between the starts at 90 s and 3600 s, so "Story", row 1, is the chapter being
    // played.
    raw->setPosition(100s);
    player.menus()->pickChapter();
    QCOMPARE(player.menus()->kind(), "chapters");
    QCOMPARE(labels(*player.menus()), (QStringList{"Intro", "Story", "End Credits"}));
    QCOMPARE(currentRow(*player.menus()), 1);
    const QVariantMap last = player.menus()->rows()[2].toMap();
    QCOMPARE(last.value("number").toInt(), 3);
    QCOMPARE(last.value("trailing").toString(), "1:00:00");
    // Choices follow the order of the real sheet: it closes first, then the row is applied. The
    // menu has to remember which kind it was after closing, or choose(2) would not know that it
    // means the chapter at 3600 s.
    player.menus()->sheetClosed();
    player.menus()->choose(2);
    QVERIFY(raw->calls().contains("command seek 3600.000 absolute"));
    // This player was built by hand and is not on the navigator, so the test itself has to tell it
    // that its page is closing.
    player.pageClosed();
}

void TestPlayerMenus::sleepTimerLeavesThePage()
{
    FakeClockScope clock;
    PlayerScreenModel* player = open(makeItem("film", "Film", MediaKind::movie, "http://127.0.0.1:9/film"), true);
    QVERIFY(player);
    auto* engine = static_cast<FakeEngine*>(player->engine());
    engine->setPlaying(true);
    bool paused = false;
    // Connected only after playback was set going, and latched: once a stop was seen, a later
    // start does not clear it.
    connect(engine, &Engine::playingChanged, this, [&paused](bool playing) { paused = paused || !playing; });
    PlayerMenus* menus = player->menus();

    press("sleepButton");
    QCOMPARE(labels(*menus), (QStringList{"Off", "15 minutes", "30 minutes", "45 minutes", "60 minutes", "90 minutes"}));
    QCOMPARE(currentRow(*menus), 0);
    QTRY_VERIFY(item("menuList")->hasActiveFocus());
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Return);
    QVERIFY(menus->sleepSet());
    QCOMPARE(menus->sleepText(), "Sleep 15:00");
    QVERIFY(item("sleepButton")->property("on").toBool());
    clock->advance(60'000);
    QCOMPARE(item("sleepText")->property("text").toString(), "Sleep 14:00");

    // Off clears it; a new choice starts again from its full length.
    menus->pickSleep();
    // With a timer running neither "Off" nor one of the lengths is current, so no row carries the
    // mark.
    QCOMPARE(currentRow(*menus), -1);
    QMetaObject::invokeMethod(item("menuSheet"), "close");
    menus->choose(0);
    QVERIFY(!menus->sleepSet());
    // Twenty minutes is longer than the fourteen that were left, so a timer that was not really
    // cleared would have closed the page by now.
    clock->advance(20 * 60'000);
    QVERIFY(test::topPlayer() == player);
    menus->pickSleep();
    QMetaObject::invokeMethod(item("menuSheet"), "close");
    menus->choose(1);

    // When it ends, a sheet is open and the controls are shown: the picture stops and the page goes anyway.
    player->showControls();
    press("audioButton");
    QVERIFY(item("menuSheet")->isVisible());
    QVERIFY(player->controlsVisible());
    // The clock has not moved since the choice, so 899,999 ms pass here and the page must still be
    // there; the single millisecond after it completes the 15 minutes.
    clock->advance(15 * 60'000 - 1);
    QVERIFY(test::topPlayer() == player);
    clock->advance(1);
    // Read from the local variable and not from the engine, since the page has left the navigator
    // by then.
    QVERIFY(paused);
    QCOMPARE(Navigator::instance()->depth(), 0);
}

void TestPlayerMenus::subtitleSearchLoadsAHit()
{
    LoopbackServer service;
    QVERIFY(service.isListening());
    SubtitleSearch::setServiceBase(QUrl(service.base() + "/api/v1/"));
    // Thirty hits, more than the menu shows, with falling download counts: hit 1 has 999, hit 30
    // has 970. Only the first is marked for the hearing impaired. Each %1 is replaced by the same
    // number, so file id and file name belong together.
    QByteArray hits = R"({"data":[)";
    for (int i = 1; i <= 30; ++i)
        hits += (i > 1 ? "," : "") + QStringLiteral(R"({"attributes":{"language":"en","download_count":%2,)"
                                                    R"("hearing_impaired":%3,"release":"Release %1",)"
                                                    R"("files":[{"file_id":%1,"file_name":"dark.%1.srt"}]}})")
                                         .arg(i)
                                         .arg(1000 - i)
                                         .arg(i == 1 ? "true" : "false")
                                         .toUtf8();
    hits += "]}";
    service.route("/api/v1/subtitles", [&](const LoopbackRequest&) { return LoopbackResponse::json(hits); });
    service.route("/api/v1/download", [&](const LoopbackRequest&) {
        return LoopbackResponse::json(QByteArray(R"({"link":")") + service.base().toUtf8() + R"(/files/dark.srt"})");
    });
    // The one cue lasts a minute and the film 20 seconds, so the text is due at whatever position
    // playback has reached when the file is loaded.
    service.serve("/files/dark.srt", LoopbackResponse::text("1\n00:00:00,000 --> 00:01:00,000\nFrom the service\n"));

    // The item is of kind movie; only its name says that it is an episode. The search has to split
    // "Dark S01E03" into the query "Dark", season 1 and episode 3.
    const MediaItem episode = makeItem("ep1", "Dark S01E03", MediaKind::movie, m_page.server->url("white.mp4"));
    PlayerScreenModel* player = open(episode, false);
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);
    PlayerMenus* menus = player->menus();

    // Without a key the search stops at once and names where the key goes.
    press("subtitlesButton");
    QTRY_VERIFY(item("menuList")->hasActiveFocus());
    // The sheet opens on its current row, so the first row, "Search online", is selected by hand.
    // This has to come after the list has taken the focus.
    item("menuList")->setProperty("currentIndex", 0);
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(player->flashText(), "Add your OpenSubtitles API key under Settings > Network first.");
    QCOMPARE(service.requests().size(), 0);

    // With a key, a region-coded subtitle language searches without a language.
    m_page.settings->set("osKey", Json("the-key"));
    m_page.settings->set("subLang", Json("pt-BR"));
    press("subtitlesButton");
    QTRY_VERIFY(item("menuList")->hasActiveFocus());
    item("menuList")->setProperty("currentIndex", 0);
    QTest::keyClick(window(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(menus->kind(), QString("hits"), 30000);
    QTRY_VERIFY(item("menuSheet")->isVisible());
    QCOMPARE(menus->title(), "Subtitles for Dark S01E03");
    QCOMPARE(menus->rows().size(), 25);
    QCOMPARE(labels(*menus).first(), "dark.1.srt");
    QCOMPARE(labels(*menus).last(), "dark.25.srt");
    QCOMPARE(menus->rows()[0].toMap().value("sub").toString(), "EN  ·  for the deaf and hard of hearing  ·  999 downloads");
    // The attempt without a key sent nothing, so the first request the service saw is this search.
    const LoopbackRequest search = service.requests().first();
    QCOMPARE(search.param("query").value_or("<none>"), QString("Dark"));
    QCOMPARE(search.param("type").value_or("<none>"), QString("episode"));
    QCOMPARE(search.param("season_number").value_or("<none>"), QString("1"));
    QCOMPARE(search.param("episode_number").value_or("<none>"), QString("3"));
    QVERIFY(!search.param("languages"));
    QCOMPARE(search.header("Api-Key"), QByteArray("the-key"));
    QVERIFY(window()->grabWindow().save(m_shots + "/subtitle-hits.png"));

    // The chosen hit becomes an external track of the engine, titled and tagged, and is shown.
    QTRY_VERIFY(item("menuList")->hasActiveFocus());
    QTest::keyClick(window(), Qt::Key_Return);
    QVERIFY(!item("menuSheet")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(player->flashText(), QString("Subtitles loaded."), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(player->engine()->subText(), QString("From the service"), 30000);
    // The film has no subtitle track of its own, so the track found by its external flag can only
    // be the loaded file.
    const QList<Track> subs = player->engine()->subtitleTracks();
    const auto external = std::find_if(subs.cbegin(), subs.cend(), [](const Track& t) { return t.external; });
    QVERIFY(external != subs.cend());
    QCOMPARE(external->title.value_or(""), "dark.1.srt");
    QCOMPARE(external->language.value_or(""), "en");
    QCOMPARE(player->engine()->selectedSubtitle(), external->id);
    // The search was request 0 and the download call is request 1. The body is compared as parsed
    // JSON, so spacing does not matter, and id 1 shows that the chosen first row was the one
    // fetched.
    const QByteArray download = service.requests()[1].body;
    QCOMPARE(*parseJson(download), Json::parse(R"({"file_id":1})"));
}

void TestPlayerMenus::warmShaderTintsThePicture()
{
    m_page.settings->setShaders(std::nullopt, QStringList{"warm"}, std::nullopt);
    PlayerScreenModel* player = open(makeItem("white", "White", MediaKind::movie, m_page.server->url("white.mp4")), false);
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->started(), 30000);
    // The controls would lie over the picture and change the measured colour. The expected values
    // come from white: 255 × 0.92 is about 235 and 255 × 0.78 about 199.
    player->hideControls();
    // The night-warm shader keeps red and lowers green to 92 % and blue to 78 %.
    QTRY_VERIFY2_WITH_TIMEOUT(near(centre(), 255, 235, 199), qPrintable(rgbText(centre())), 30000);
    QVERIFY(window()->grabWindow().save(m_shots + "/warm.png"));
    QVERIFY(item("shadersButton")->property("on").toBool());

    // Switched off in the player's menu, the picture is white again at once.
    player->showControls();
    press("shadersButton");
    PlayerMenus* menus = player->menus();
    QCOMPARE(menus->kind(), "shaders");
    QCOMPARE(labels(*menus), (QStringList{"Sharpen", "Vibrance", "Night warm", "Film grain"}));
    QCOMPARE(menus->rows()[2].toMap().value("on").toBool(), true);
    QCOMPARE(menus->rows()[2].toMap().value("sub").toString(), "Warmer color temperature for late viewing");
    QTRY_VERIFY(item("menuList")->hasActiveFocus());
    // Rows that are switches have no current one, so the list starts at row 0 and two steps reach
    // "Night warm".
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Return);
    // A switch row keeps the sheet up and follows the settings.
    QVERIFY(item("menuSheet")->isVisible());
    QCOMPARE(menus->rows()[2].toMap().value("on").toBool(), false);
    QVERIFY(m_page.settings->enabledShaders().isEmpty());
    // Switching changes the rows while the sheet is open; the selection must stay on the same row
    // and not jump back to the top.
    QCOMPARE(item("menuList")->property("currentIndex").toInt(), 2);
    QTest::keyClick(window(), Qt::Key_Escape);
    QVERIFY(!item("menuSheet")->isVisible());
    player->hideControls();
    QTRY_VERIFY2_WITH_TIMEOUT(near(centre(), 255, 255, 255), qPrintable(rgbText(centre())), 30000);
    QVERIFY(!item("shadersButton")->property("on").toBool());
}

int main(int argc, char** argv)
{
    // As the program does: the scene graph on OpenGL before the application object, then the C locale.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    // On Unix the application object takes the locale from the environment, so this has to come
    // after it. libmpv needs the C locale for numbers, because a decimal comma would break the
    // values it reads and writes.
    std::setlocale(LC_NUMERIC, "C");
    velmora::test::Guarded<TestPlayerMenus> test;  // a throwing test function fails alone
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_menus.moc"
