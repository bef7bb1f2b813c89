// Video outputs over real libmpv engines, made and let go of many times in the orders the screens use:
// a preview that stops (the output lets go, then the engine goes), a page that goes (the output goes
// first), a picture handed to another output that keeps playing, and previews switched off while they are
// still opening (the "Live pictures" setting turned off and on: the engines go at any step of their start
// and four new ones start at once). Built with AddressSanitizer, a render
// context freed while a core or a thread still uses it is reported where it happens; a thread that waits on
// itself is a hang, which the watchdog ends.

#include "player/engine_recipe.h"
#include "player/engine_settings.h"
#include "player/mpv_engine.h"
#include "player/render_park.h"
#include "player/video_library.h"
#include "player/video_surface.h"
#include "support/media_server.h"

#include <QCoroTask>
#include "support/run_task.h"
#include "support/watchdog.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

struct Output {
    QPointer<VideoSurface> surface;
    QPointer<Engine> engine;
};

enum class Leave { previewStops, pageGoes, handedOver, switchedOffOpening };

// A preview's start, as it runs unattended: the view may let go of the engine at any step.
QCoro::Task<> startPreview(QPointer<Engine> engine, QString url)
{
    try {
        if (engine)
            co_await engine->attachVideoOutput(false);
        // Built before the await: temporaries inside an awaited expression are not safe with this compiler.
        Media media{url, std::nullopt, {}};
        if (engine)
            co_await engine->open(std::move(media));
    } catch (const std::exception&) {
        // The engine went meanwhile.
    }
}

}  // namespace

class VideoOutputsStress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void outputsComeAndGo();

private:
    Output open(QQuickItem* parent, int slot, const QString& url, bool awaitStart = true);
    bool frameShown();

    QTemporaryDir m_media;
    QQuickWindow* m_window = nullptr;
    QList<QPointer<Engine>> m_engines;
};

void VideoOutputsStress::initTestCase()
{
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    const QString error = generateFilm(m_media.filePath("film.mp4"), 60);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

Output VideoOutputsStress::open(QQuickItem* parent, int slot, const QString& url, bool awaitStart)
{
    auto* surface = new VideoSurface(parent);
    surface->setPosition(QPointF((slot % 2) * 640, (slot / 2) * 360));
    surface->setSize(QSizeF(640, 360));
    EngineSettings settings;
    std::unique_ptr<MpvEngine> made = MpvEngine::create(EngineRecipe::forPlayer(PlayerKind::livePreview, settings));
    Engine* engine = made.release();
    m_engines << engine;
    runTask(engine->setPropertyValue(QStringLiteral("ao"), QStringLiteral("null")));
    // As a preview does: the output is bound to the engine before the engine is told to expect it.
    surface->setEngine(engine);
    if (awaitStart) {
        runTask(engine->attachVideoOutput(false));
        runTask(engine->open(Media{url, std::nullopt, {}}));
    } else {
        startPreview(engine, url);
    }
    return {surface, engine};
}

bool VideoOutputsStress::frameShown()
{
    QSignalSpy swapped(m_window, &QQuickWindow::frameSwapped);
    m_window->update();
    return swapped.wait(20000);
}

void VideoOutputsStress::outputsComeAndGo()
{
    const int cycles = qEnvironmentVariableIntValue("VELMORA_STRESS_CYCLES") > 0
                           ? qEnvironmentVariableIntValue("VELMORA_STRESS_CYCLES")
                           : 25;
    Watchdog watchdog(std::chrono::minutes(3));
    MediaServer server(m_media.path());
    QVERIFY(server.listen());
    QQuickWindow window;
    m_window = &window;
    window.resize(1280, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString url = server.url(QStringLiteral("film.mp4"));

    for (int cycle = 0; cycle < cycles; ++cycle) {
        const auto leave = Leave(cycle % 4);
        QList<Output> outputs;
        if (leave == Leave::switchedOffOpening) {
            // Switched off after 0 to 4 frames of their start, then on again: the next four start at once
            // while the cores of these still stop.
            for (int slot = 0; slot < 4; ++slot)
                outputs << open(window.contentItem(), slot, url, false);
            for (int frame = 0; frame < (cycle / 4) % 5; ++frame)
                QVERIFY(frameShown());
            for (Output& o : outputs) {
                o.surface->setEngine(nullptr);
                o.engine->dispose();
                o.engine->deleteLater();
                o.surface->deleteLater();
            }
            continue;
        }
        for (int slot = 0; slot < 4; ++slot)
            outputs << open(window.contentItem(), slot, url);
        // Every few cycles the pictures move (each output has drawn frames of its engine); in between the
        // outputs are let go while the engines still start.
        if (cycle % 5 == 0) {
            for (const Output& o : std::as_const(outputs))
                QTRY_VERIFY2_WITH_TIMEOUT(o.engine && o.engine->positionMs() > 0,
                                          qPrintable(QString("cycle %1").arg(cycle)), 60000);
        }
        QVERIFY(frameShown());

        for (Output& o : outputs) {
            if (leave == Leave::handedOver) {
                // Another output of the window takes the picture over (the first lets go, the next takes its
                // context from the park), draws it, and then stops like a preview.
                auto* next = new VideoSurface(window.contentItem());
                next->setSize(o.surface->size());
                next->setPosition(o.surface->position());
                o.surface->setEngine(nullptr);
                next->setEngine(o.engine);
                delete o.surface;
                o.surface = next;
            }
        }
        if (leave == Leave::handedOver)
            QVERIFY(frameShown());
        for (Output& o : outputs) {
            if (leave == Leave::pageGoes)
                delete o.surface;
            else
                o.surface->setEngine(nullptr);
            o.engine->dispose();
            o.engine->deleteLater();
            if (o.surface)
                o.surface->deleteLater();
        }
        QVERIFY(frameShown());
    }

    // Everything let go was freed: no engine is left, and no render context waits to be freed.
    QTRY_VERIFY_WITH_TIMEOUT(std::none_of(m_engines.cbegin(), m_engines.cend(), [](const auto& e) { return !e.isNull(); }),
                             30000);
    QTRY_COMPARE_WITH_TIMEOUT(render_park::count(), 0, 30000);
    m_window = nullptr;
}

QTEST_MAIN(VideoOutputsStress)
#include "video_outputs_stress.moc"
