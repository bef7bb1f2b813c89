#include "l10n/l10n.h"
#include "platform/app_icon.h"
#include "platform/app_paths.h"
#include "platform/async.h"
#include "platform/device_info.h"
#include "platform/errors.h"
#include "platform/gl_warmup.h"
#include "platform/keychain_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "player/video_library.h"
#include "services/diagnostics/crash_guard.h"
#include "services/diagnostics/perf_log.h"
#include "services/provider/provider_url.h"
#include "state/app_state.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"
#include "state/sync_state.h"
#include "ui/frame/qml_module.h"
#include "ui/frame/qml_singletons.h"
#include "ui/frame/root_controller.h"
#include "ui/frame/startup.h"
#include "ui/frame/startup_error.h"
#include "ui/frame/views.h"
#include "ui/frame/message_host.h"
#include "ui/player/app_playback_store.h"
#include "ui/player/app_player_host.h"
#include "ui/routing/item_router.h"
#include "ui/mini/mini_player.h"
#include "ui/routing/navigator.h"
#include "ui/shell/shell_data.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>

namespace velmora {

namespace {

std::atomic<bool> g_videoReady{false};
QtMessageHandler g_previousHandler = nullptr;

// Every line the program prints passes through link redaction first: libmpv and provider errors carry
// stream addresses with passwords in them.
void redactingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString safe = redactUrls(message);
    if (g_previousHandler)
        g_previousHandler(type, context, safe);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, safe)));
}

}  // namespace

bool videoReady() { return g_videoReady.load(); }

void reportUnhandled(const QString& error)
{
    const QString line = u"unhandled " + redactUrls(error);
    qWarning().noquote() << line;
    CrashGuard::log(line);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // An error that escapes a handler is logged and counted as handled: the program goes on.
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportUnhandled(errorText(e));
    } catch (...) {
        reportUnhandled(QStringLiteral("Unknown error"));
    }
    return false;
}
void setVideoReady(bool ready) { g_videoReady = ready; }

void installErrorHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previousHandler = qInstallMessageHandler(redactingHandler);
}

Startup::Startup(StartupOptions options, QObject* parent) : QObject(parent), m_options(std::move(options))
{
    if (!m_options.openPrefs)
        m_options.openPrefs = [this]() -> std::unique_ptr<Prefs> {
            // A damaged file would fail every start, "Clear saved data" included: it is set aside instead.
            std::optional<QString> aside;
            auto prefs = SqlitePrefs::openRecovering(AppPaths::prefsFile(), &aside);
            if (aside) {
                CrashGuard::log(u"startup: the saved settings could not be read; the file was kept as " + *aside
                                + u" and Velmora started with fresh settings");
                m_prefsSetAside = true;
            }
            return prefs;
        };
    if (!m_options.openSecrets)
        m_options.openSecrets = [] { return std::make_unique<KeychainSecretStore>(); };
    if (!m_options.initVideo)
        m_options.initVideo = [] { VideoLibrary::ensureInitialized(); };
}

Startup::~Startup()
{
    ItemRouter::instance()->setContext(std::nullopt);
    Navigator::instance()->clear();
    // The mini player works with this run's settings and host: what it holds stops with the run.
    MiniPlayer::instance()->close();
    MiniPlayer::instance()->setDeps({});
    // The views go first: they still hold the state objects.
    m_engine.reset();
    // The stores go with this object: what still runs (a secret store that answers late) finds the states
    // retired.
    retireStates();
}

void Startup::retireStates()
{
    if (m_app)
        m_app->retire();
    if (m_sync)
        m_sync->retire();
    if (m_settings)
        m_settings->retire();
}

QCoro::Task<> Startup::soft(QString label, QCoro::Task<> step)
{
    const Bounded<void> outcome = co_await waitAtMost(std::move(step), m_options.softLimit);
    if (!outcome.ok())
        CrashGuard::log(u"startup: " + label + u" skipped (" + redactUrls(outcome.error.value_or(QString())) + u')');
}

void Startup::retirePrevious()
{
    ItemRouter::instance()->setContext(std::nullopt);
    Navigator::instance()->clear();
    if (m_engine)
        m_engine.release()->deleteLater();
    m_root = nullptr;
    if (m_playbackStore)
        m_retiredStores.push_back(std::move(m_playbackStore));
    m_error = nullptr;
    retireStates();
    for (QObject* o : {static_cast<QObject*>(m_app), static_cast<QObject*>(m_sync), static_cast<QObject*>(m_profiles),
                       static_cast<QObject*>(m_settings)}) {
        if (o) {
            o->disconnect();
            m_retired.emplace_back(o);
        }
    }
    m_app = nullptr;
    m_sync = nullptr;
    m_profiles = nullptr;
    m_settings = nullptr;
    if (m_prefs)
        m_retiredPrefs.push_back(std::move(m_prefs));
    if (m_secrets)
        m_retiredSecrets.push_back(std::move(m_secrets));
}

QCoro::Task<> Startup::start()
{
    retirePrevious();
    m_steps.clear();
    QString error;
    try {
        co_await boot();
        Q_EMIT started();
        co_return;
    } catch (const std::exception& e) {
        error = errorText(e);
    } catch (...) {
        error = QStringLiteral("Unknown error");
    }
    // C++ exceptions carry no stack: the trace is the start-up step that failed, then the steps that ran
    // before it, newest first.
    const QString details = StartupErrorController::detailsFor(error, stepTrace(m_steps));
    CrashGuard::log(u"startup failed " + redactUrls(error));
    showError(details);
    Q_EMIT failed(details);
}

QString Startup::stepTrace(const QStringList& steps)
{
    QStringList lines;
    for (qsizetype i = steps.size() - 1; i >= 0; --i)
        lines << (i == steps.size() - 1 ? QStringLiteral("in start-up step: ") : QStringLiteral("  after: ")) + steps[i];
    return lines.join(u'\n');
}

QCoro::Task<> Startup::boot()
{
    m_steps << QStringLiteral("error hooks");
    installErrorHooks();
    // Beside everything up to the first window, which would load the driver itself.
    m_glWarmup = std::make_unique<GlWarmup>(QGuiApplication::platformName() == QLatin1String("xcb"));

    m_steps << QStringLiteral("video library");
    g_videoReady = false;
    m_options.initVideo();
    g_videoReady = true;

    m_steps << QStringLiteral("crash log");
    co_await soft(QStringLiteral("crash log"), CrashGuard::init());
    m_steps << QStringLiteral("device check");
    co_await soft(QStringLiteral("device check"), DeviceInfo::init());

    m_steps << QStringLiteral("preference store");
    m_prefs = m_options.openPrefs();
    m_steps << QStringLiteral("secret store");
    m_secrets = m_options.openSecrets();
    // Nothing before the first frame waits for the secret store: a keyring that is locked or hung would keep
    // the window black. What comes from it (credentials, source passwords, the sync token) fills in later.
    m_steps << QStringLiteral("settings state");
    m_settings = new SettingsState(*m_prefs, *m_secrets);
    m_settings->load();
    m_steps << QStringLiteral("profiles state");
    m_profiles = new ProfilesState(*m_prefs);
    co_await m_profiles->init();
    m_settings->bindProfiles(*m_profiles);
    m_steps << QStringLiteral("application state");
    m_app = new AppState(*m_prefs, *m_secrets);
    m_app->bindSettings(*m_settings);
    m_app->bindProfiles(*m_profiles);
    PerfLog::mark(QStringLiteral("settings ready"));

    m_app->load();
    PerfLog::mark(QStringLiteral("state ready"));

    m_steps << QStringLiteral("onboarded setting");
    if (!m_app->sources().isEmpty() && !m_settings->onboarded())
        m_settings->set(QStringLiteral("onboarded"), Json(true));
    m_steps << QStringLiteral("application icon");
    AppIconService::apply(AppIcon::fromKey(m_settings->appIcon()));
    m_steps << QStringLiteral("reminder watch");
    m_app->startReminderWatch();

    m_steps << QStringLiteral("sync");
    m_sync = new SyncState(*m_prefs, *m_secrets);
    m_sync->load();
    m_sync->onApplied = [app = m_app, settings = m_settings, profiles = m_profiles] {
        profiles->reload();
        settings->reloadFromPrefs();
        app->reloadFromPrefs();
    };
    // API keys merged by a run go through the settings state, which keeps them in the secret store.
    m_sync->onSecretApplied = [settings = m_settings](const QString& key, const QString& value) {
        settings->set(key, Json(value.toStdString()), false);
    };
    SyncState* sync = m_sync;
    connect(m_app, &AppState::changed, sync, [sync] { sync->changed(); });
    connect(m_settings, &SettingsState::changed, sync, [sync] { sync->changed(); });
    connect(m_profiles, &ProfilesState::changed, sync, [sync] { sync->changed(); });

    m_steps << QStringLiteral("views");
    attachView(viewUrl(QStringLiteral("Main")));

    m_steps << QStringLiteral("secrets");
    startDetached(m_settings->readCredentials());
    startDetached(m_app->readPasswords());
    // The first quiet sync runs once the token is in.
    startDetached(soft(QStringLiteral("sync"), [](QPointer<SyncState> sync) -> QCoro::Task<> {
        auto reading = sync->readToken();
        co_await reading;
        if (sync)
            sync->syncNow(true);
    }(sync)));
}

void Startup::attachView(const QUrl& view)
{
    m_root = new RootController(*m_app, *m_settings, *m_profiles, this);
    provideQmlSingleton(QStringLiteral("AppState"), m_app);
    provideQmlSingleton(QStringLiteral("SettingsState"), m_settings);
    provideQmlSingleton(QStringLiteral("ProfilesState"), m_profiles);
    provideQmlSingleton(QStringLiteral("SyncState"), m_sync);
    provideQmlSingleton(QStringLiteral("Root"), m_root);
    provideQmlSingleton(QStringLiteral("ShellData"), new ShellData(*m_app, *m_settings, m_root));

    // Opening an item pushes its page (player, detail page) onto the navigator; players record into the
    // application state.
    m_playbackStore = std::make_unique<AppPlaybackStore>(*m_app);
    RouteContext route;
    route.navigator = Navigator::instance();
    route.app = m_app;
    route.player.settings = m_settings;
    route.player.store = m_playbackStore.get();
    route.player.makeEngine = m_options.makeEngine;
    // The host holds no state of its own: a retried start keeps the one that pages may still use.
    if (!m_playerHost)
        m_playerHost = std::make_unique<AppPlayerHost>();
    route.player.host = m_playerHost.get();
    route.showMessage = [](const QString& text) { MessageHost::instance()->show(text); };
    ItemRouter::instance()->setContext(route);
    MiniPlayer::instance()->setDeps(route.player);
    bindUiToSettings(*m_settings);

    L10n::use(m_settings->language());
    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareQmlEngine(*m_engine);
    QQmlApplicationEngine* engine = m_engine.get();
    // A changed language retranslates every binding, also of views that do not watch the settings.
    connect(m_settings, &SettingsState::changed, engine, [engine, settings = m_settings] {
        if (L10n::use(settings->language()))
            engine->retranslate();
    });
    connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError>& errors) {
        for (const QQmlError& e : errors)
            CrashGuard::log(u"framework " + redactUrls(e.toString()));
    });
    engine->load(view);
    if (engine->rootObjects().isEmpty())
        throw Error(QStringLiteral("The main view could not be built"));
    if (auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().first())) {
        auto connection = std::make_shared<QMetaObject::Connection>();
        // A user who finds the program reset learns why as soon as it shows.
        const bool setAside = std::exchange(m_prefsSetAside, false);
        *connection = connect(window, &QQuickWindow::frameSwapped, this, [this, connection, setAside] {
            PerfLog::mark(QStringLiteral("first frame"));
            QObject::disconnect(*connection);
            m_glWarmup.reset();
            if (setAside)
                MessageHost::instance()->show(velmora::tr(QStringLiteral(
                    "Your saved settings could not be read. Velmora started afresh and kept the damaged file.")));
        });
    }
}

void Startup::showError(const QString& details)
{
    m_error = new StartupErrorController(
        details, [this]() -> QCoro::Task<> { co_await start(); },
        [this]() -> QCoro::Task<> {
            try {
                std::unique_ptr<Prefs> prefs = m_options.openPrefs();
                co_await StartupErrorController::clearPreferences(*prefs);
            } catch (const std::exception& e) {
                CrashGuard::log(u"startup: clearing saved data failed (" + redactUrls(errorText(e)) + u')');
            }
            co_await start();
        },
        this);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareQmlEngine(*m_engine);
    m_engine->setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(m_error)}});
    m_engine->load(viewUrl(QStringLiteral("StartupErrorWindow")));
}

}  // namespace velmora
