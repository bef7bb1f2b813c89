// The mosaic home in the running program over the real libmpv under an X server: four channels play at once,
// each on its own core, and only the selected tile is heard; moving the focus moves the sound without
// restarting any picture.

#include "player/mpv_engine.h"
#include "support/memory_prefs.h"
#include "player/video_library.h"
#include "mosaic_fixture.h"
#include "support/media_server.h"
#include "support/run_task.h"
#include "ui/browse/short_guides.h"
#include "ui/layouts/live_home_models.h"
#include "ui/player/live_preview.h"
#include "ui/frame/tv_scope.h"
#include "ui/routing/navigator.h"
#include "ui/shell_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QList<Engine*> s_engines;

// The volume libmpv itself holds for the engine.
double mpvVolume(Engine* engine)
{
    const std::optional<QString> text = runTask(engine->propertyText("volume"));
    return text ? text->toDouble() : -1;
}

}  // namespace

class TestMosaicHome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void fourPicturesOneSound();

private:
    QTemporaryDir m_media;
};

void TestMosaicHome::initTestCase()
{
    VideoLibrary::ensureInitialized();
    QVERIFY(m_media.isValid());
    // Long enough that all four play together however slowly the others start.
    const QString error = generateFilm(m_media.filePath("film.mp4"), 60);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (int i = 1; i <= 5; ++i)
        QVERIFY(QFile::copy(m_media.filePath("film.mp4"), m_media.filePath(QString("ch%1.mp4").arg(i))));
    LivePreviewState::setEngineFactory([](const EngineRecipe& recipe) -> std::unique_ptr<Engine> {
        auto engine = MpvEngine::create(recipe);
        runTask(engine->setPropertyValue("ao", "null"));  // no sound card here; the volume is still the core's
        s_engines << engine.get();
        QObject::connect(engine.get(), &QObject::destroyed, [e = engine.get()] { s_engines.removeAll(e); });
        return engine;
    });
    ShortGuides::setFetch([](MediaItem) -> QCoro::Task<QList<EpgEntry>> { co_return QList<EpgEntry>(); });
}

void TestMosaicHome::cleanupTestCase()
{
    LivePreviewState::setEngineFactory({});
    ShortGuides::setFetch({});
}

void TestMosaicHome::fourPicturesOneSound()
{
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
    run.settle();

    QQuickItem* first = nullptr;
    QTRY_VERIFY((first = run.item("mosaicTile_1")) != nullptr);
    QTRY_VERIFY(first->hasActiveFocus());

    // One preview, one core, per tile; all four play.
    QList<LivePreviewState*> previews;
    for (int t = 1; t <= 4; ++t) {
        auto* p = qobject_cast<LivePreviewState*>(findItem(run.item(QString("mosaicTile_%1").arg(t)), "livePreviewState"));
        QVERIFY(p);
        previews << p;
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(previews.cbegin(), previews.cend(), [](LivePreviewState* p) { return p->playing(); }),
                             30000);
    QCOMPARE(s_engines.size(), 4);
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            QVERIFY(previews[i]->engine() != previews[j]->engine());
    for (int t = 1; t <= 4; ++t)
        QVERIFY(!server.requestsFor(QString("/ch%1.mp4").arg(t)).isEmpty());

    // Only tile 1 is heard.
    QTRY_COMPARE(mpvVolume(previews[0]->engine()), 100.0);
    for (int t = 1; t < 4; ++t)
        QTRY_COMPARE(mpvVolume(previews[t]->engine()), 0.0);
    QVERIFY(!screenshot(run.window(), "tst_mosaic_home", "four-playing").isEmpty());

    // Down moves the focus to tile 3 and the sound with it; the same cores keep playing.
    QList<Engine*> before;
    for (LivePreviewState* p : previews)
        before << p->engine();
    QTest::keyClick(run.window(), Qt::Key_Down);
    QTRY_VERIFY(run.item("mosaicTile_3")->hasActiveFocus());
    QTRY_COMPARE(mpvVolume(previews[2]->engine()), 100.0);
    QTRY_COMPARE(mpvVolume(previews[0]->engine()), 0.0);
    QCOMPARE(mpvVolume(previews[1]->engine()), 0.0);
    QCOMPARE(mpvVolume(previews[3]->engine()), 0.0);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(previews[i]->engine(), before[i]);
        QVERIFY(previews[i]->playing());
    }
    QCOMPARE(s_engines.size(), 4);
    QVERIFY(!screenshot(run.window(), "tst_mosaic_home", "sound-on-tile-3").isEmpty());

    Navigator::instance()->clear();
}

QTEST_MAIN(TestMosaicHome)
#include "tst_mosaic_home.moc"
