#pragma once

// The engines and the window of the playback tests that open player pages (tests that link velmora_player).

#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "support/player/fake_engine.h"
#include "player/mpv_engine.h"
#include "services/diagnostics/crash_guard.h"
#include "state/settings_state.h"
#include "support/media_server.h"
#include "support/run_task.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/frame/qml_module.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSize>
#include <memory>

namespace velmora::test {

// A libmpv engine by the recipe, with no sound output: the test machines have no sound card.
inline std::unique_ptr<Engine> silentMpvEngine(const EngineRecipe& recipe)
{
    auto engine = MpvEngine::create(recipe);
    runTask(engine->setPropertyValue(QStringLiteral("ao"), QStringLiteral("null")));
    return engine;
}

// The routing of a player test: its settings, store and host, and engines made by libmpv without sound or,
// with `fake`, scripted ones.
inline RouteContext playerRoutes(SettingsState* settings, PlaybackStore* store, PlayerHost* host, bool fake)
{
    RouteContext c;
    c.navigator = Navigator::instance();
    c.player.settings = settings;
    c.player.store = store;
    c.player.host = host;
    c.player.makeEngine = [fake](const EngineRecipe& recipe) -> std::unique_ptr<Engine> {
        if (fake)
            return std::make_unique<FakeEngine>();
        return silentMpvEngine(recipe);
    };
    return c;
}

// The player page on top of the page stack, none when another page is there.
inline PlayerScreenModel* topPlayer()
{
    const Navigator::Page* page = Navigator::instance()->top();
    return page ? qobject_cast<PlayerScreenModel*>(page->model) : nullptr;
}

// What one test of player pages runs in: fresh application folders and journal, a media server over the
// generated streams, settings in memory, and a window holding the page stack.
struct PlayerPageFixture {
    std::unique_ptr<ScopedAppRoot> root;
    std::unique_ptr<MediaServer> server;
    std::unique_ptr<MemoryPrefs> prefs;
    std::unique_ptr<MemorySecretStore> secrets;
    std::unique_ptr<SettingsState> settings;
    std::unique_ptr<QQmlApplicationEngine> qml;

    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(qml->rootObjects().value(0)); }

    // False when the server or the window could not be set up.
    bool setUp(const QString& mediaRoot, QSize size)
    {
        root = std::make_unique<ScopedAppRoot>();
        CrashGuard::initIn(root->path());
        server = std::make_unique<MediaServer>(mediaRoot);
        if (!server->listen())
            return false;
        prefs = std::make_unique<MemoryPrefs>();
        secrets = std::make_unique<MemorySecretStore>();
        settings = std::make_unique<SettingsState>(*prefs, *secrets);
        await(settings->init());
        qml = std::make_unique<QQmlApplicationEngine>();
        prepareQmlEngine(*qml);
        qml->loadData(QStringLiteral("import QtQuick\nimport Velmora\n"
                                     "Window { width: %1; height: %2; visible: true; color: \"#102030\"\n"
                                     "  PageStack { anchors.fill: parent } }")
                          .arg(size.width())
                          .arg(size.height())
                          .toUtf8());
        return window() && QTest::qWaitForWindowExposed(window());
    }

    void tearDown()
    {
        Navigator::instance()->clear();
        qml.reset();
        (void)waitForEnginesReleased();
        server.reset();
        settings.reset();
        root.reset();
    }
};

}  // namespace velmora::test
