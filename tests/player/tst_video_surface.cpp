#include "support/player/fake_engine.h"
#include "player/mpv_engine.h"
#include "player/render_park.h"
#include "player/video_library.h"
#include "player/video_surface.h"
#include "support/media_server.h"
#include "support/run_task.h"
#include "support/test_support.h"
#include "support/view_waits.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

using namespace velmora;
using namespace std::chrono_literals;
using velmora::test::MediaServer;
using velmora::test::runTask;
using velmora::test::waitForFrame;

namespace {

struct Picture {
    double litShare = 0;  // pixels that are not near black
    int colours = 0;      // distinct colours, coarsely binned
};

Picture inspect(const QImage& image)
{
    Picture p;
    QSet<int> bins;
    int lit = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) + qGreen(c) + qBlue(c) > 60)
                ++lit;
            bins.insert((qRed(c) >> 5) << 6 | (qGreen(c) >> 5) << 3 | (qBlue(c) >> 5));
        }
    }
    p.litShare = double(lit) / ((image.width() / 2) * (image.height() / 2));
    p.colours = int(bins.size());
    return p;
}

// Distinct colours along one row, finely binned.
int rowColours(const QImage& image, int y)
{
    QSet<int> bins;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        bins.insert((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3));
    }
    return int(bins.size());
}

}  // namespace

// Frames of the real engine through the video item in a window under an X server with OpenGL.
class TestVideoSurface : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheTestPicture();
    void openWaitsForTheOutputsFirstFrame();
    void outputAttachedAfterOpenStillShowsVideo();
    void disposedEngineAndFakeShowBlack();
    void pictureMovesBetweenOutputsWithoutABreak();

private:
    std::unique_ptr<MpvEngine> makeEngine();
    std::unique_ptr<QQuickWindow> makeWindow(VideoSurface*& surface);

    QTemporaryDir m_media;
    std::unique_ptr<MediaServer> m_server;
    std::unique_ptr<test::ScopedAppRoot> m_root;
};

void TestVideoSurface::initTestCase()
{
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    const QString error = test::generateTestMedia(m_media.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A picture without sound: it ends at once if the video is torn down under it. Long enough that a
    // loaded machine, which may spend a minute on the waits before a test looks at the position, never
    // reaches its end: a file that ended no longer plays on.
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "testsrc=size=320x240:rate=10:duration=600", "-c:v", "libx264", "-preset", "ultrafast",
                            "-pix_fmt", "yuv420p", "-movflags", "+faststart", m_media.filePath("mute.mp4")});
    QVERIFY(ffmpeg.waitForFinished(120000));
    QVERIFY2(ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());
}

void TestVideoSurface::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    m_server = std::make_unique<MediaServer>(m_media.path());
    QVERIFY(m_server->listen());
}

void TestVideoSurface::cleanup()
{
    m_server.reset();
    m_root.reset();
}

std::unique_ptr<MpvEngine> TestVideoSurface::makeEngine()
{
    auto engine = MpvEngine::create(EngineRecipe::forPlayer(PlayerKind::fullScreen, EngineSettings{}));
    runTask(engine->setPropertyValue("ao", "null"));
    return engine;
}

std::unique_ptr<QQuickWindow> TestVideoSurface::makeWindow(VideoSurface*& surface)
{
    auto window = std::make_unique<QQuickWindow>();
    window->resize(320, 240);
    window->setColor(Qt::darkMagenta);  // the item must paint over it
    surface = new VideoSurface(window->contentItem());
    surface->setSize(QSizeF(320, 240));
    window->show();
    return window;
}

void TestVideoSurface::showsTheTestPicture()
{
    auto engine = makeEngine();
    VideoSurface* surface = nullptr;
    auto window = makeWindow(surface);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    surface->setEngine(engine.get());
    runTask(engine->attachVideoOutput(false));
    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(engine->position() > 1000ms, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(engine->videoWidth(), 320, 30000);
    QCOMPARE(engine->videoHeight(), 240);
    QCOMPARE(engine->selectedVideo(), QStringLiteral("1"));

    QImage frame;
    QTRY_VERIFY_WITH_TIMEOUT((frame = window->grabWindow(), inspect(frame).colours >= 8), 30000);
    const Picture picture = inspect(frame);
    QVERIFY2(picture.litShare > 0.5, qPrintable(QString::number(picture.litShare)));
    // The test picture has eight colour bars above a rainbow strip at four fifths of its height: the
    // strip's row holds many more colours than a row of bars, unless the frame is upside down.
    const int strip = rowColours(frame, frame.height() * 4 / 5);
    const int bars = rowColours(frame, frame.height() / 5);
    QVERIFY2(strip > 3 * bars, qPrintable(QStringLiteral("strip %1, bars %2").arg(strip).arg(bars)));
    // The render context goes before the engine's core.
    window.reset();
    engine->dispose();
}

void TestVideoSurface::openWaitsForTheOutputsFirstFrame()
{
    // The player page opens its stream as soon as its properties are set, which may be before the page
    // draws its first frame; a segmented stream started without video may never take it back.
    auto engine = makeEngine();
    runTask(engine->attachVideoOutput(false));
    auto open = engine->open(Media{m_server->url("hls/index.m3u8"), {}, {}});
    QTRY_VERIFY(engine->waitingForVideoOutput());
    QVERIFY(m_server->requests().isEmpty());
    VideoSurface* surface = nullptr;
    auto window = makeWindow(surface);
    surface->setEngine(engine.get());
    runTask(std::move(open));
    QTRY_VERIFY_WITH_TIMEOUT(engine->position() > 1500ms, 30000);
    QCOMPARE(engine->selectedVideo(), QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(inspect(window->grabWindow()).litShare > 0.5, 30000);
    engine->dispose();
    window.reset();
}

void TestVideoSurface::outputAttachedAfterOpenStillShowsVideo()
{
    // No item draws the engine within the open's wait: the stream plays without video until one does.
    auto engine = makeEngine();
    QStringList logs;
    connect(engine.get(), &Engine::logLine, this,
            [&](const QString&, const QString& prefix, const QString& text) { logs << prefix + ": " + text; });
    runTask(engine->attachVideoOutput(true));
    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(engine->position() > 300ms, 30000);
    QCOMPARE(engine->selectedVideo(), QStringLiteral("no"));
    VideoSurface* surface = nullptr;
    auto window = makeWindow(surface);
    surface->setEngine(engine.get());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_COMPARE_WITH_TIMEOUT(engine->selectedVideo(), QStringLiteral("1"), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(inspect(window->grabWindow()).litShare > 0.5, qPrintable(logs.join(u'\n')), 30000);

    // Taking the engine away frees the render context; the engine goes on without video and takes a new
    // output again.
    surface->setEngine(nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(engine->selectedVideo(), QStringLiteral("no"), 30000);
    surface->setEngine(engine.get());
    QTRY_COMPARE_WITH_TIMEOUT(engine->selectedVideo(), QStringLiteral("1"), 30000);
    engine->dispose();
    window.reset();
}

void TestVideoSurface::disposedEngineAndFakeShowBlack()
{
    FakeEngine fake;
    VideoSurface* surface = nullptr;
    auto window = makeWindow(surface);
    surface->setEngine(&fake);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(inspect(window->grabWindow()).litShare < 0.01, 30000);

    auto engine = makeEngine();
    surface->setEngine(engine.get());
    runTask(engine->attachVideoOutput(false));
    runTask(engine->open(Media{m_server->url("clip.mp4"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(inspect(window->grabWindow()).litShare > 0.5, 30000);
    engine->dispose();
    QTRY_VERIFY_WITH_TIMEOUT(inspect(window->grabWindow()).litShare < 0.01, 30000);
    engine.reset();
    QVERIFY(test::waitForEnginesReleased());
}

void TestVideoSurface::pictureMovesBetweenOutputsWithoutABreak()
{
    // A page hands its picture to another page of the window (the inline page to the full-screen player and
    // back): the file plays on, and the second output shows it.
    auto engine = makeEngine();
    QStringList errors;
    connect(engine.get(), &Engine::errorOccurred, this, [&](const QString& text) { errors << text; });
    VideoSurface* first = nullptr;
    auto window = makeWindow(first);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    first->setEngine(engine.get());
    runTask(engine->attachVideoOutput(false));
    runTask(engine->open(Media{m_server->url("mute.mp4"), {}, {}}));
    QTRY_VERIFY_WITH_TIMEOUT(inspect(window->grabWindow()).litShare > 0.5, 30000);
    const std::weak_ptr<MpvCore> core = engine->renderCore();

    // Let go in one frame, taken in the same frame by an output above it.
    auto* second = new VideoSurface(window->contentItem());
    second->setSize(QSizeF(320, 240));
    first->setEngine(nullptr);
    second->setEngine(engine.get());
    QVERIFY(waitForFrame(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(inspect(window->grabWindow()).litShare > 0.5, 30000);
    QCOMPARE(engine->selectedVideo(), QStringLiteral("1"));

    // The output goes away with its page; the first takes the picture back one frame later.
    delete second;
    QVERIFY(waitForFrame(window.get()));
    first->setEngine(engine.get());
    QVERIFY(waitForFrame(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(inspect(window->grabWindow()).litShare > 0.5, 30000);
    const qint64 at = engine->positionMs();
    QTRY_VERIFY2_WITH_TIMEOUT(engine->positionMs() > at + 500,
                              qPrintable(QStringLiteral("position %1 ms, then %2 ms").arg(at).arg(engine->positionMs())),
                              30000);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));

    // Nobody takes a picture that was let go: it is freed, the video turned off first, and the engine
    // goes on without video until an output comes.
    first->setEngine(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!render_park::holds(core.lock().get()), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(engine->selectedVideo(), QStringLiteral("no"), 30000);
    first->setEngine(engine.get());
    QTRY_COMPARE_WITH_TIMEOUT(engine->selectedVideo(), QStringLiteral("1"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(inspect(window->grabWindow()).litShare > 0.5, 30000);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));

    // A window that closes frees what was left in it.
    first->setEngine(nullptr);
    window.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!render_park::holds(core.lock().get()), 30000);
    engine->dispose();
    engine.reset();
    QTRY_VERIFY_WITH_TIMEOUT(core.expired(), 30000);
}

int main(int argc, char** argv)
{
    // As the program does: the scene graph on OpenGL before the application object, then the C locale.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    velmora::test::Guarded<TestVideoSurface> test;  // a throwing test function fails alone
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_video_surface.moc"
