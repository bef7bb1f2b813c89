/*
 * Runs the whole program in one process against two loopback servers, one acting as the provider
 * and one as TMDB, and drives it by opening items and pressing keys. Canned answers, artwork and a
 * generated clip are registered first, then saved settings and secrets are put in the stores, and
 * only then is the program started. The test walks from the shell to a film page and back, then to
 * a series page, into the player and back again. After each step it reads the model on top of the
 * navigator and the name of the focused item. Screenshots are written along the way but are not
 * compared with anything.
 */
#include "models/source.h"
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "player/video_library.h"
#include "state/app_state.h"
#include "support/fake_xtream_panel.h"
#include "support/media_server.h"
#include "support/startup_stores.h"
#include "support/test_support.h"
#include "support/tmdb_fake_server.h"
#include "support/view_waits.h"
#include "ui/detail/detail_screen_model.h"
#include "ui/detail/series_screen_model.h"
#include "ui/frame/root_controller.h"
#include "ui/frame/startup.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/item_router.h"
#include "ui/routing/navigator.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using namespace velmora;
using test::LoopbackResponse;

namespace {

// A picture for the artwork addresses: a diagonal gradient in two colours with a caption.
QByteArray picture(int width, int height, QColor from, QColor to, const QString& caption)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    p.setFont(QFont(QString(), height / 10));
    p.drawText(image.rect(), Qt::AlignCenter, caption);
    // Painting has to end before the image is encoded below, so that everything drawn is in the
    // pixels that are saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives null when there is no engine, when no root object was loaded, or when the first root
// object is not a window, so the caller has to check the result.
QQuickWindow* windowOf(const Startup& s)
{
    return s.engine() && !s.engine()->rootObjects().isEmpty()
        ? qobject_cast<QQuickWindow*>(s.engine()->rootObjects().first())
        : nullptr;
}

QString screenshot(QQuickWindow* window, const QString& name)
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/tst_title_pages");
    // Creates missing parent directories too, and succeeds when the directory already exists.
    QDir().mkpath(dir);
    (void)test::waitUntilStill(window);  // fades and focus rings have run out
    const QString path = dir + u'/' + name + u".png";
    window->grabWindow().save(path);
    qInfo("screenshot: %s", qPrintable(path));
    return path;
}

}  // namespace

// The running program against a loopback provider and a loopback TMDB: a film page with the metadata of both,
// and a series page whose next episode plays through libmpv with every episode of the series as its list.
class TestTitlePages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void filmAndSeriesPagesOfTheRunningProgram();

private:
    // Filled once in initTestCase and read by the test; the directory is removed together with the
    // test object.
    QTemporaryDir m_media;
};

void TestTitlePages::initTestCase()
{
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    const QString error = test::generateTestMedia(m_media.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestTitlePages::filmAndSeriesPagesOfTheRunningProgram()
{
    // Locals are destroyed in reverse order, so the program started further down goes first, while
    // its stores, both servers and this root still exist.
    test::ScopedAppRoot root;
    test::FakeXtreamPanel panel;
    test::TmdbFakeServer tmdb;
    const QString base = panel.base();

    // The provider: one film in two copies and a series of two seasons, with artwork on the loopback host.
    panel.setAnswer("get_vod_streams", LoopbackResponse::json(QString::fromUtf8(
        R"([{"name":"Film One 1080p","stream_id":201,"stream_icon":"%1/img/201.png","rating":"7.5","category_id":"10","container_extension":"mp4"},)"
        R"( {"name":"Film One 720p","stream_id":205,"stream_icon":"%1/img/201.png","rating":"6","category_id":"10","container_extension":"mp4"}])").arg(base).toUtf8()));
    // The film page's file facts come from here: 6 channels become the chip "5.1" and 1920 by 1080
    // becomes "1080p". The plot differs from TMDB's on purpose of the check below, which can then
    // tell whose text is shown.
    panel.setAnswer("get_vod_info", LoopbackResponse::json(QString::fromUtf8(
        R"({"info":{"movie_image":"%1/img/201.png","plot":"The provider's plot.","genre":"Drama","duration_secs":5430,)"
        R"("video":{"codec_name":"h264","width":1920,"height":1080},"audio":{"codec_name":"aac","channels":6},"bitrate":4500},)"
        R"("movie_data":{"stream_id":201,"name":"Film One 1080p","container_extension":"mkv"}})").arg(base).toUtf8()));
    panel.setAnswer("get_series", LoopbackResponse::json(QString::fromUtf8(
        R"([{"name":"Show A","series_id":301,"cover":"%1/img/s301.png","rating":"8.1","category_id":"10"}])").arg(base).toUtf8()));
    // Each entry starts with its season as a key, and its id is season * 100 + number, so season
    // 2, episode 1 gets 201.
    QStringList episodes;
    for (const auto& [season, number] : QList<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}})
        episodes << QString::fromUtf8(R"("%1":{"id":"%2","episode_num":%3,"title":"Episode %3 of %1","container_extension":"mp4","info":{"duration_secs":"360","plot":"Plot %2"}})")
                        .arg(season)
                        .arg(season * 100 + number)
                        .arg(number);
    QByteArray seriesInfo = R"({"info":{"name":"Show A","plot":"Series plot"},"episodes":{"1":[)";
    QStringList one, two;
    // The season key only serves to sort the entries. Cutting at the first colon drops it and
    // keeps later colons, so "1":{"id":"102",...} becomes {"id":"102",...}, which fits into that
    // season's array.
    for (const QString& e : episodes)
        (e.startsWith("\"1\"") ? one : two) << e.section(':', 1);
    seriesInfo += one.join(',').toUtf8() + R"(],"2":[)" + two.join(',').toUtf8() + "]}}";
    panel.setAnswer("get_series_info", LoopbackResponse::json(seriesInfo));
    panel.server().serve("/img/201.png", LoopbackResponse::text(picture(342, 513, QColor("#3a1c71"), QColor("#d76d77"), "201"), 200, "image/png"));
    panel.server().serve("/img/s301.png", LoopbackResponse::text(picture(342, 513, QColor("#0f2027"), QColor("#2c5364"), "S"), 200, "image/png"));
    QFile clip(m_media.filePath("clip.mp4"));
    QVERIFY(clip.open(QIODevice::ReadOnly));
    // One clip stands for all five episodes; only the id in the address differs. The path must
    // carry the same user and password as the saved source below.
    const QByteArray clipBytes = clip.readAll();
    for (const QString& id : {"101", "102", "103", "201", "202"})
        panel.server().serve("/series/alice/s3cret/" + id + ".mp4", LoopbackResponse::text(clipBytes, 200, "video/mp4"));

    // TMDB: the film's page there, with a backdrop and cast photos on the loopback host.
    tmdb.serveFixture("/3/search/movie", "search_movie.json");
    tmdb.serveFixture("/3/movie/603", "movie_603.json");
    tmdb.serve("/t/p/w780/bd603.jpg", picture(1280, 540, QColor("#141e30"), QColor("#243b55"), ""));
    tmdb.serve("/t/p/w342/po603.jpg", picture(342, 513, QColor("#000000"), QColor("#0f9b0f"), "603"));
    tmdb.serve("/t/p/w185/a1.jpg", picture(185, 278, QColor("#f7971e"), QColor("#ffd200"), "A1"));

    // A saved Xtream source, active; the first episode already watched; the full-screen player for films.
    test::StartupStores stores;
    const Source source{"Panel", SourceType::xtream, base, "alice", ""};
    // The name ties the saved values together: the source is called "Panel", and the active
    // source, the watched key and the key of the stored login all repeat it.
    stores.prefs.setStringList("sources", {toJsonText(source.toJson())});
    stores.prefs.setString("active", "Panel");
    stores.prefs.setStringList("watched", {"movie:Panel:ep101"});
    stores.prefs.setBool("watchPage", false);
    stores.secrets.values.insert("pass:Panel", QString::fromUtf8(R"({"type":"xtream","url":"%1","user":"alice","pass":"s3cret"})").arg(base));
    stores.secrets.values.insert("tmdbKey", "k3y");

    Startup startup(stores.options([] { VideoLibrary::ensureInitialized(); }));
    test::await(startup.start());
    QVERIFY(startup.app());
    // Must come before a film page is opened, so that its metadata requests go to the loopback
    // server.
    startup.app()->setTmdbHosts(tmdb.base(), tmdb.base());
    QTRY_COMPARE_WITH_TIMEOUT(startup.root()->screenName(), QStringLiteral("shell"), 30000);
    QQuickWindow* window = windowOf(startup);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(startup.app()->movieCount(), 2);
    // Looked up afresh on each call because the top page changes during the test; null when no
    // page is open.
    const auto topModel = [] { return Navigator::instance()->top() ? Navigator::instance()->top()->model : nullptr; };
    const auto focused = [&] { return window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString(); };
    // Moves forward by 10'000 before each opening or key press that uses a fake clock, so each of
    // those actions sees a later time than the one before. The scopes end before the waits that
    // follow.
    qint64 now = 2'000'000'000'000;

    // The film page: TMDB's text and artwork, the provider's file facts.
    {
        FakeClockScope clock(now += 10'000);
        ItemRouter::instance()->openItem(startup.app()->shown()->movies.first());
    }
    auto* film = qobject_cast<DetailScreenModel*>(topModel());
    QVERIFY(film);
    QTRY_VERIFY_WITH_TIMEOUT(!film->loading(), 30000);
    // Not the provider's plot, which shows that TMDB's text wins when both have one.
    QCOMPARE(film->overview(), "A hacker learns what the world really is.");
    QCOMPARE(film->tagline(), "Free your mind");
    QVERIFY(film->chips().contains("5.1"));      // the provider's audio
    QVERIFY(film->chips().contains("1080p"));    // the provider's picture
    QVERIFY(film->chips().contains("★ 8.2"));    // TMDB's rating first
    QVERIFY(!film->fileFacts().isEmpty());
    // Two streams carry this film, and movieCount counted both, but the page lists one copy.
    QCOMPARE(film->copies().size(), 1);
    QTRY_COMPARE(focused(), "mainPlay");
    screenshot(window, "film");
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(Navigator::instance()->depth(), 0);

    // The series page: two seasons, the episode after the watched one next; Enter plays it in libmpv with
    // every episode of the series as the player's list.
    {
        FakeClockScope clock(now += 10'000);
        ItemRouter::instance()->openItem(startup.app()->shown()->series.first());
    }
    auto* series = qobject_cast<SeriesScreenModel*>(topModel());
    QVERIFY(series);
    QTRY_VERIFY_WITH_TIMEOUT(!series->loading(), 30000);
    QCOMPARE(series->seasonLabels(), (QStringList{"Season 1", "Season 2"}));
    // Episode 101 is stored as watched, so the main button moves on to season 1, episode 2.
    QCOMPARE(series->mainLabel(), "Continue S1 · E2");
    // "Episode 2 of 1" is the episode's title from the provider, number 2 of season 1, not a
    // count; 360 seconds give the 6 minutes.
    QCOMPARE(series->nextLine(), "Episode 2 of 1 · 6 min");
    // The Return key below goes to the focused item, so the main button must have the focus first.
    QTRY_COMPARE(focused(), "mainPlay");
    screenshot(window, "series");
    {
        FakeClockScope clock(now += 10'000);
        QTest::keyClick(window, Qt::Key_Return);
    }
    auto* player = qobject_cast<PlayerScreenModel*>(topModel());
    QVERIFY(player);
    QCOMPARE(player->args().item.key(), "movie:Panel:ep102");
    QStringList queue;
    for (const MediaItem& m : player->args().episodes.value_or(QList<MediaItem>{}))
        queue << m.key();
    // The list runs across both seasons in order and keeps the episode already watched, although
    // playback starts at the second entry.
    QCOMPARE(queue, (QStringList{"movie:Panel:ep101", "movie:Panel:ep102", "movie:Panel:ep103", "movie:Panel:ep201", "movie:Panel:ep202"}));
    // A position past 500 ms shows that the stream is really advancing, not merely opened.
    QTRY_VERIFY_WITH_TIMEOUT(player->started() && player->positionMs() > 500, 30000);
    QVERIFY(player->errorText().isEmpty());
    screenshot(window, "episode-playing");
    QVERIFY(!panel.server().requests().isEmpty());

    // Back to the series page, the focus where it was (the first Back hides the player's controls).
    if (player->controlsVisible())
        QTest::keyClick(window, Qt::Key_Escape);
    // Leaves the player; the series page stays beneath it, so the depth settles at 1 rather than
    // 0.
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QTRY_COMPARE(focused(), "mainPlay");
    // The navigator is shared by the whole process, so its pages are dropped here while the
    // program they belong to still exists.
    Navigator::instance()->clear();
    // Lets background jobs finish before the servers and stores above are destroyed at the end of
    // the function.
    QThreadPool::globalInstance()->waitForDone();
}

QTEST_MAIN(TestTitlePages)
#include "tst_title_pages.moc"
