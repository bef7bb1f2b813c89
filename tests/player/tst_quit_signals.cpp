// A real process of the program's make: four previews and a page playing real streams through real video
// outputs, and a handler for TERM installed afterwards by someone else, as a library loaded with the
// previews does. TERM, INT and HUP still end it cleanly (what it saves on quit is saved) within moments.

#include "platform/quit_signals.h"
#include "player/engine_recipe.h"
#include "player/engine_settings.h"
#include "player/mpv_engine.h"
#include "player/video_library.h"
#include "player/video_surface.h"
#include "support/media_server.h"
#include "support/run_task.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace velmora;
using namespace velmora::test;

namespace {

constexpr char kChildVariable[] = "VELMORA_QUIT_SIGNALS_CHILD";

void swallow(int) {}

// The child: plays, then reports "playing" on its standard output and runs until it is asked to end.
int runChild(int argc, char** argv, const QString& folder)
{
    QuitSignals::block();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QuitSignals quitSignals;
    VideoLibrary::ensureInitialized();
    MediaServer server(folder);
    if (!server.listen())
        return 3;
    QQuickWindow window;
    window.resize(960, 540);
    window.show();
    QList<Engine*> engines;
    for (int slot = 0; slot < 5; ++slot) {
        const PlayerKind kind = slot < 4 ? PlayerKind::livePreview : PlayerKind::watchPage;
        Engine* engine = MpvEngine::create(EngineRecipe::forPlayer(kind, EngineSettings{})).release();
        engine->setParent(&app);
        engines << engine;
        runTask(engine->setPropertyValue(QStringLiteral("ao"), QStringLiteral("null")));
        auto* surface = new VideoSurface(window.contentItem());
        surface->setPosition(QPointF((slot % 3) * 320, (slot / 3) * 180));
        surface->setSize(QSizeF(320, 180));
        surface->setEngine(engine);
        runTask(engine->attachVideoOutput(false));
        runTask(engine->open(Media{server.url(QStringLiteral("film.mp4")), std::nullopt, {}}));
    }
    if (!QTest::qWaitFor([&] {
            return std::all_of(engines.cbegin(), engines.cend(), [](Engine* e) { return e->positionMs() > 0; });
        }, 120000))
        return 4;
    // What a library loaded with the previews does: a handler of its own that keeps the process alive.
    struct sigaction action = {};
    action.sa_handler = &swallow;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
        QFile saved(folder + QStringLiteral("/saved"));
        if (saved.open(QIODevice::WriteOnly))
            saved.write("saved on quit");
    });
    std::printf("playing\n");
    std::fflush(stdout);
    const int code = QGuiApplication::exec();
    for (Engine* engine : engines)
        engine->dispose();
    return code;
}

}  // namespace

class TestQuitSignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aQuitSignalEndsThePlayingProgram_data();
    void aQuitSignalEndsThePlayingProgram();

private:
    QTemporaryDir m_media;
};

void TestQuitSignals::initTestCase()
{
    QVERIFY(m_media.isValid());
    const QString error = generateFilm(m_media.filePath("film.mp4"), 60);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestQuitSignals::aQuitSignalEndsThePlayingProgram_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("TERM") << int(SIGTERM);
    QTest::newRow("INT") << int(SIGINT);
    QTest::newRow("HUP (logout)") << int(SIGHUP);
}

void TestQuitSignals::aQuitSignalEndsThePlayingProgram()
{
    QFETCH(int, signal);
    QFile::remove(m_media.filePath("saved"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVariable, m_media.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine() || child.state() == QProcess::NotRunning, 180000);
    QCOMPARE(child.readLine().trimmed(), QByteArray("playing"));

    ::kill(pid_t(child.processId()), signal);
    // Ending takes moments; a process that ignores the signal never ends by itself.
    const bool ended = child.waitForFinished(3000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY2(ended, "still running 3 s after the signal");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(QFile::exists(m_media.filePath("saved")));
}

int main(int argc, char** argv)
{
    if (const QString folder = qEnvironmentVariable(kChildVariable); !folder.isEmpty())
        return runChild(argc, argv, folder);
    QCoreApplication app(argc, argv);
    velmora::test::Guarded<TestQuitSignals> t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_quit_signals.moc"
