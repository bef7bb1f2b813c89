#pragma once

// Helpers of the shell's view tests: the whole program started offscreen on in-memory stores, a catalogue
// put in place as an activation would, and lookups in the item tree.

#include "models/media_item.h"
#include "models/source.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "support/player/fake_engine.h"
#include "platform/secret_store.h"
#include "services/provider/xtream_client.h"
#include "state/app_state.h"
#include "support/media_items.h"
#include "support/startup_stores.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/frame/root_controller.h"
#include "ui/frame/startup.h"
#include "ui/shell/shell_state.h"

#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>

namespace velmora {

// Puts a catalogue in place as a finished activation does (the test's seam into the state object).
class AppStateTestAccess {
public:
    static void show(AppState& app, CatalogPtr catalog)
    {
        Source source;
        source.name = QStringLiteral("Test");
        source.type = SourceType::m3u;
        source.url = QStringLiteral("http://127.0.0.1:9/list.m3u");
        app.m_current = source;
        app.m_catalog = std::move(catalog);
        app.m_loading = false;
        app.m_error.reset();
        Q_EMIT app.changed();
    }
    // The active source listed among the saved ones, as after it was added.
    static void saveCurrent(AppState& app)
    {
        app.m_sources.append(*app.m_current);
        Q_EMIT app.changed();
    }
    // What the channel check asks of each channel.
    static void setProbe(AppState& app, StreamProbe probe) { app.m_streamProbe = std::move(probe); }
    // The provider client of the active source (catch-up needs one).
    static void setClient(AppState& app, std::shared_ptr<XtreamClient> client) { app.m_client = std::move(client); }
    // A second source of a combined catalogue: its items (source `src`) ask their provider details from `client`.
    static void addSource(AppState& app, const QString& src, std::shared_ptr<XtreamClient> client)
    {
        app.m_extraClients.insert(src, std::move(client));
    }
};

}  // namespace velmora

namespace velmora::test {

using ShellStores = StartupStores;

// A catalogue of `live` channels, `movies` films and `series` series, without artwork.
inline CatalogPtr makeCatalog(int live, int movies, int series)
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{QStringLiteral("1"), QStringLiteral("News")}};
    c->movieCategories = {{QStringLiteral("1"), QStringLiteral("Drama")}};
    c->seriesCategories = {{QStringLiteral("1"), QStringLiteral("Drama")}};
    for (int i = 0; i < live; ++i)
        c->live << makeItem(MediaKind::live, QString::number(i + 1), QStringLiteral("Channel %1").arg(i + 1));
    for (int i = 0; i < movies; ++i)
        c->movies << makeItem(MediaKind::movie, QString::number(1000 + i), QStringLiteral("Film %1").arg(i + 1));
    for (int i = 0; i < series; ++i)
        c->series << makeItem(MediaKind::series, QString::number(5000 + i), QStringLiteral("Series %1").arg(i + 1));
    return c;
}

inline QQuickWindow* windowOf(const Startup& s)
{
    if (!s.engine() || s.engine()->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow*>(s.engine()->rootObjects().first());
}

// Every item of the visual tree under root, depth first.
inline void forEachItem(QQuickItem* root, const std::function<void(QQuickItem*)>& fn)
{
    if (!root)
        return;
    fn(root);
    for (QQuickItem* child : root->childItems())
        forEachItem(child, fn);
}

inline QQuickItem* findItem(QQuickItem* root, const QString& name, bool visibleOnly = false)
{
    QQuickItem* found = nullptr;
    forEachItem(root, [&](QQuickItem* item) {
        if (!found && item->objectName() == name && (!visibleOnly || item->isVisible()))
            found = item;
    });
    return found;
}

inline QList<QQuickItem*> findItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    forEachItem(root, [&](QQuickItem* item) {
        if (item->objectName() == name)
            found << item;
    });
    return found;
}

// The state of the shell on screen, if any.
inline QObject* shellStateIn(QQuickItem* root)
{
    QQuickItem* shell = findItem(root, QStringLiteral("shell"));
    return shell ? shell->property("shellNav").value<QObject*>() : nullptr;
}

// Clicks the middle of an item with the mouse. Positioners and layouts place their children when the window
// next draws: the click waits for that frame, so that it lands where the item will be, not where it was.
inline void click(QQuickItem* item)
{
    QVERIFY(item);
    QVERIFY(item->window());
    QVERIFY(waitForFrame(item->window()));
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// Saves a picture of the window under build/tests/screenshots/<test>/<name>.png.
inline QString screenshot(QQuickWindow* window, const QString& test, const QString& name)
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots/") + test);
    QDir().mkpath(dir);
    (void)waitUntilStill(window);  // fades and focus rings have run out
    const QString path = dir + u'/' + name + u".png";
    if (!window->grabWindow().save(path))
        return {};
    qInfo("screenshot: %s", qPrintable(path));
    return path;
}

// The nearest object name of the focused item and its parents that starts with the prefix.
inline QString focusedName(QQuickWindow* w, const QString& prefix)
{
    for (QQuickItem* i = w ? w->activeFocusItem() : nullptr; i; i = i->parentItem())
        if (i->objectName().startsWith(prefix))
            return i->objectName();
    return {};
}

// Presses the key until `done` holds, at most `limit` times.
inline bool pressUntil(QQuickWindow* w, Qt::Key key, const std::function<bool()>& done, int limit = 80)
{
    for (int n = 0; n < limit; ++n) {
        if (done())
            return true;
        QTest::keyClick(w, key);
    }
    return done();
}

// One running program with the shell on screen.
struct ShellRun {
    ShellStores stores;
    std::unique_ptr<Startup> startup;

    // Engines made for player pages (null once destroyed).
    QList<QPointer<FakeEngine>> made;

    // Preferences to start with, then the program, then the catalogue.
    bool start(const std::function<void(MemoryPrefs&)>& prefs, CatalogPtr catalog)
    {
        stores.prefs.setBool("onboarded", true);
        if (prefs)
            prefs(stores.prefs);
        StartupOptions options = stores.options();
        options.makeEngine = [this](const EngineRecipe&) -> std::unique_ptr<Engine> {
            auto engine = std::make_unique<FakeEngine>();
            made.append(engine.get());
            return engine;
        };
        startup = std::make_unique<Startup>(std::move(options));
        test::await(startup->start());
        if (!startup->app())
            return false;
        AppStateTestAccess::show(*startup->app(), std::move(catalog));
        // Back before the first frame: some tests look at what happens only after it.
        return QTest::qWaitFor([this] { return shellState() != nullptr && shellState()->width() > 0; }, velmora::test::kOutcomeWaitMs);
    }

    QQuickWindow* window() const { return windowOf(*startup); }
    QQuickItem* root() const { return window() ? window()->contentItem() : nullptr; }
    QQuickItem* item(const QString& name) const { return findItem(root(), name); }
    ShellState* shellState() const
    {
        return qobject_cast<ShellState*>(shellStateIn(root()));
    }
    QQuickItem* page(int tab) const
    {
        auto* loader = item(QStringLiteral("page%1").arg(tab));
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }
    // Selects the tab whose page has that object name; the page shown, or none.
    QQuickItem* openTabPage(const QString& name) const
    {
        for (int tab = 0; tab < 10; ++tab) {
            shellState()->select(tab);
            QQuickItem* p = page(tab);
            if (p && p->objectName() == name)
                return p;
        }
        return nullptr;
    }
    QQuickItem* focused() const { return window() ? window()->activeFocusItem() : nullptr; }
    // The focused item lies wholly inside the window.
    bool focusInView() const
    {
        QQuickItem* f = focused();
        if (!f)
            return false;
        const QRectF r = f->mapRectToScene(QRectF(0, 0, f->width(), f->height()));
        return QRectF(0, 0, window()->width(), window()->height()).contains(r.adjusted(1, 1, -1, -1));
    }
    // Waits until the start actions ran: a frame drawn, the calls it queued made, and an item focused.
    void settle() const { (void)waitForFirstFocus(window()); }

    // The settings tab, wide, with the focus on a section's page.
    bool openSection(int section)
    {
        shellState()->select(6);
        if (!QTest::qWaitFor([&] { return item(QStringLiteral("SettingsScreen")) != nullptr; }, velmora::test::kOutcomeWaitMs))
            return false;
        window()->resize(1600, 900);
        (void)QTest::qWaitFor([&] { return window()->width() == 1600; }, velmora::test::kOutcomeWaitMs);
        (void)waitForFrame(window());  // laid out for the new width
        QQuickWindow* w = window();
        const QString name = QStringLiteral("section-%1").arg(section);
        if (!pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "section-") == name; }, 12)
            && !pressUntil(w, Qt::Key_Up, [&] { return focusedName(w, "section-") == name; }, 12))
            return false;
        QTest::keyClick(w, Qt::Key_Right);
        return true;
    }
    bool toRow(const QString& row)
    {
        QQuickWindow* w = window();
        return pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "row-") == row; }, 40)
               || pressUntil(w, Qt::Key_Up, [&] { return focusedName(w, "row-") == row; }, 40);
    }
    QString toastText(const QString& page) const
    {
        QQuickItem* p = item(page);
        QQuickItem* toast = p ? findItem(p, QStringLiteral("toast")) : nullptr;
        return toast && toast->property("shown").toBool() ? toast->property("text").toString() : QString();
    }
};

}  // namespace velmora::test
