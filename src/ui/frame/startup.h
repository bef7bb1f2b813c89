#pragma once

#include <QCoroTask>
#include <QGuiApplication>
#include <QObject>
#include <QStringList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QQmlApplicationEngine;

namespace velmora {

class Engine;
struct EngineRecipe;

class AppPlaybackStore;
class AppPlayerHost;
class AppState;
class GlWarmup;
class Prefs;
class ProfilesState;
class RootController;
class SecretStore;
class SettingsState;
class StartupErrorController;
class SyncState;

// The seams of the start-up sequence: the program uses the defaults, tests replace them.
struct StartupOptions {
    std::function<std::unique_ptr<Prefs>()> openPrefs;          // default: the SQLite file of the support folder
    std::function<std::unique_ptr<SecretStore>()> openSecrets;  // default: the system's secret store
    std::function<void()> initVideo;                            // default: load and initialise libmpv
    // default: a libmpv engine for every player page
    std::function<std::unique_ptr<Engine>(const EngineRecipe&)> makeEngine;
    std::chrono::milliseconds softLimit{8000};
    bool showWindow = true;  // false: build the view tree without showing a window (tests)
};

// Runs the start-up steps in their order, owns the four state objects for the run and attaches the view
// tree; when a step that is not soft fails, shows the start-up error screen instead, whose "Try again"
// runs the whole sequence again with new state objects.
class Startup : public QObject {
    Q_OBJECT
public:
    explicit Startup(StartupOptions options = {}, QObject* parent = nullptr);
    ~Startup() override;

    // Never throws.
    QCoro::Task<> start();

    AppState* app() const { return m_app; }
    SettingsState* settings() const { return m_settings; }
    ProfilesState* profiles() const { return m_profiles; }
    SyncState* sync() const { return m_sync; }
    RootController* root() const { return m_root; }
    StartupErrorController* errorController() const { return m_error; }
    QQmlApplicationEngine* engine() const { return m_engine.get(); }

    // The trace of a failed start: the step that failed, then those before it, newest first.
    static QString stepTrace(const QStringList& steps);

    // Runs a step that may fail or hang, waiting at most the soft limit; a failure or time-out is logged to
    // the crash journal as "startup: <label> skipped (<error>)" and start-up goes on.
    QCoro::Task<> soft(QString label, QCoro::Task<> step);

Q_SIGNALS:
    void started();
    void failed(const QString& details);

private:
    QCoro::Task<> boot();
    void showError(const QString& details);
    void retirePrevious();
    // The state objects write nothing more and take nothing that comes late.
    void retireStates();
    void attachView(const QUrl& view);

    StartupOptions m_options;
    QStringList m_steps;  // the start-up steps begun in this attempt, in order
    // Objects of earlier attempts stay alive (work they started may still finish), but retired.
    std::vector<std::unique_ptr<QObject>> m_retired;
    std::vector<std::unique_ptr<Prefs>> m_retiredPrefs;
    std::vector<std::unique_ptr<SecretStore>> m_retiredSecrets;
    std::unique_ptr<Prefs> m_prefs;
    bool m_prefsSetAside = false;  // the preference file was damaged and set aside: the first frame says so
    std::unique_ptr<SecretStore> m_secrets;
    AppState* m_app = nullptr;
    SettingsState* m_settings = nullptr;
    ProfilesState* m_profiles = nullptr;
    SyncState* m_sync = nullptr;
    RootController* m_root = nullptr;
    StartupErrorController* m_error = nullptr;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<GlWarmup> m_glWarmup;  // until the first frame
    std::unique_ptr<AppPlaybackStore> m_playbackStore;
    std::unique_ptr<AppPlayerHost> m_playerHost;
    std::vector<std::unique_ptr<AppPlaybackStore>> m_retiredStores;
};

// Installs the message handler that redacts every line before printing it and journals QML errors.
void installErrorHooks();

// The hook for errors that nothing caught: logs "unhandled " and the error's text, links cut, to the crash
// journal (and the console); the program goes on.
void reportUnhandled(const QString& error);

// The program's application object: an error that escapes an event handler reaches reportUnhandled
// instead of ending the program.
class GuardedApplication : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Whether the video library was initialised (live previews play only then). Start-up sets it right after the
// initialisation; so does a test that initialises the library itself.
bool videoReady();
void setVideoReady(bool ready);

}  // namespace velmora
