// The mosaic home over the real libmpv, left and come back to many times: four previews play, the user
// switches to Settings and back, turns "Live pictures" off and on while they open and changes the layout, and every render context made for a preview is
// freed without the program ever waiting for itself. A watchdog ends the run if the application's thread
// stops answering.

#include "player/mpv_engine.h"
#include "support/memory_prefs.h"
#include "player/render_park.h"
#include "player/video_library.h"
#include "state/settings_state.h"
#include "mosaic_fixture.h"
#include "support/media_server.h"
#include "support/run_task.h"
#include "support/watchdog.h"
#include "ui/browse/short_guides.h"
#include "ui/player/live_preview.h"
#include "ui/routing/navigator.h"
#include "ui/shell_fixture.h"

#include <QTemporaryDir>
#include <QtTest>
#include <chrono>

using namespace velmora;
using namespace velmora::test;

namespace {

QList<QPointer<Engine>> s_engines;

int liveEngines()
{
    int n = 0;
    for (const auto& e : s_engines)
        n += e && !e->isDisposed();
    return n;
}

}  // namespace

class TestMosaicStress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void leavingAndComingBackNeverHangs();

private:
    QTemporaryDir m_media;
};

void TestMosaicStress::initTestCase()
{
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    const QString error = generateFilm(m_media.filePath("film.mp4"), 60);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (int i = 1; i <= 5; ++i)
        QVERIFY(QFile::copy(m_media.filePath("film.mp4"), m_media.filePath(QString("ch%1.mp4").arg(i))));
    LivePreviewState::setEngineFactory([](const EngineRecipe& recipe) -> std::unique_ptr<Engine> {
        auto engine = MpvEngine::create(recipe);
        runTask(engine->setPropertyValue("ao", "null"));
        s_engines << engine.get();
        return engine;
    });
    ShortGuides::setFetch([](MediaItem) -> QCoro::Task<QList<EpgEntry>> { co_return QList<EpgEntry>(); });
}

void TestMosaicStress::cleanupTestCase()
{
    LivePreviewState::setEngineFactory({});
    ShortGuides::setFetch({});
}

void TestMosaicStress::leavingAndComingBackNeverHangs()
{
    const int cycles = qEnvironmentVariableIntValue("VELMORA_STRESS_CYCLES") > 0
                           ? qEnvironmentVariableIntValue("VELMORA_STRESS_CYCLES")
                           : 200;
    Watchdog watchdog(std::chrono::minutes(3));
    ScopedAppRoot root;
    MediaServer server(m_media.path());
    QVERIFY(server.listen());
    const CatalogPtr catalog = test::mosaicCatalog(server);
    ShellRun run;
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setString("layout", "mosaic");
            p.setString("tvMode", "on");
        },
        catalog));
    run.window()->resize(1280, 720);
    run.window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(run.window()));
    SettingsState& settings = *run.startup->settings();

    const auto previews = [&] {
        QList<LivePreviewState*> out;
        for (int t = 1; t <= 4; ++t)
            if (auto* p = qobject_cast<LivePreviewState*>(
                    findItem(run.item(QString("mosaicTile_%1").arg(t)), "livePreviewState")))
                out << p;
        return out;
    };
    const auto allPlaying = [&] {
        const auto list = previews();
        return list.size() == 4
               && std::all_of(list.cbegin(), list.cend(), [](LivePreviewState* p) { return p->playing(); });
    };

    // A frame of what is on screen now was drawn.
    const auto frameShown = [&] {
        QSignalSpy swapped(run.window(), &QQuickWindow::frameSwapped);
        run.window()->update();
        return swapped.wait(20000);
    };

    for (int cycle = 0; cycle < cycles; ++cycle) {
        // Every few cycles the previews are given time to play (their video outputs exist); in between the
        // user leaves while they still start, which is where a context is let go under a starting video.
        if (cycle % 5 == 0)
            QTRY_VERIFY2_WITH_TIMEOUT(allPlaying(), qPrintable(QString("cycle %1").arg(cycle)), 60000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(previews().size(), 4, 30000);
        QVERIFY(frameShown());

        if (cycle % 4 == 1) {
            // "Live pictures" off and on again while the previews still open: their engines go at whatever
            // step they reached, and four new ones start while the cores of these still stop.
            settings.set(QStringLiteral("livePreview"), Json(false));
            QTRY_COMPARE_WITH_TIMEOUT(liveEngines(), 0, 30000);
            QVERIFY(frameShown());
            settings.set(QStringLiteral("livePreview"), Json(true));
        } else if (cycle % 4 == 3) {
            // Another layout and back, through the settings as the layout picker does.
            settings.setValue(QStringLiteral("layout"), QStringLiteral("marquee"));
            QTRY_COMPARE_WITH_TIMEOUT(previews().size(), 0, 30000);
            settings.setValue(QStringLiteral("layout"), QStringLiteral("mosaic"));
        } else {
            run.shellState()->select(6);
            QTRY_VERIFY_WITH_TIMEOUT(run.item(QStringLiteral("SettingsScreen")) != nullptr, 30000);
            QVERIFY(frameShown());
            run.shellState()->select(0);
        }
    }

    // Back on the mosaic, four play; everything let go on the way was freed, and its engines are gone.
    QTRY_VERIFY_WITH_TIMEOUT(allPlaying(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(liveEngines(), 4, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(render_park::count(), 0, 30000);
    Navigator::instance()->clear();
}

QTEST_MAIN(TestMosaicStress)
#include "tst_mosaic_stress.moc"
