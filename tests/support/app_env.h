#pragma once

// The settings and application state over one preference file, started again over it by restart().
#include "platform/json.h"
#include "platform/secret_store.h"
#include "platform/sqlite_prefs.h"
#include "support/memory_secret_store.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "support/test_support.h"

#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace velmora::test {

class AppEnv {
public:
    explicit AppEnv(QString path, bool merge = false) : merge(merge), m_path(std::move(path)) { start(); }
    ~AppEnv()
    {
        stop();
        QThreadPool::globalInstance()->waitForDone();
    }
    void start()
    {
        prefs = std::make_unique<SqlitePrefs>(m_path);
        settings = std::make_unique<SettingsState>(*prefs, secrets);
        test::await(settings->init());
        // Playlists that list channels of the same names are kept apart unless a test merges them.
        settings->set(QStringLiteral("mergeDuplicates"), Json(merge), false);
        app = std::make_unique<AppState>(*prefs, secrets);
        app->bindSettings(*settings);
        test::await(app->init());
    }
    void stop()
    {
        QThreadPool::globalInstance()->waitForDone();
        app.reset();
        settings.reset();
        prefs.reset();
    }
    void restart()
    {
        stop();
        start();
    }
    void settle() const { QTRY_VERIFY_WITH_TIMEOUT(!app->loading() && !app->refreshing(), 20000); }

    bool merge;
    MemorySecretStore secrets;
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<SettingsState> settings;
    std::unique_ptr<AppState> app;

private:
    QString m_path;
};

}  // namespace velmora::test
