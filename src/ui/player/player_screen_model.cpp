#include "ui/player/player_screen_model.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "player/engine_settings.h"
#include "player/mpv_engine.h"
#include "player/mpv_props_io.h"
#include "player/playback_store.h"
#include "player/player_host.h"
#include "services/diagnostics/crash_guard.h"
#include "services/provider/provider_url.h"
#include "state/settings_state.h"
#include "ui/kit/remote_keys.h"

#include <QGuiApplication>
#include <QTimer>
#include <QUrl>

namespace velmora {

namespace {

constexpr int kSaveEveryMs = 5000;

}  // namespace

LeaveAction leaveActionFor(Qt::ApplicationState state, bool pauseOnLeave, bool playing, bool pausedByLeaving)
{
    if (!pauseOnLeave)
        return LeaveAction::none;
    switch (state) {
    case Qt::ApplicationSuspended:
    case Qt::ApplicationHidden:
        return playing ? LeaveAction::pause : LeaveAction::none;
    case Qt::ApplicationActive:
        return pausedByLeaving ? LeaveAction::resume : LeaveAction::none;
    case Qt::ApplicationInactive:
        break;
    }
    return LeaveAction::none;
}

PlayerScreenModel::PlayerScreenModel(PlayerArgs args, PlayerDeps deps, QObject* parent)
    : PageModel(parent), m_args(std::move(args)), m_deps(std::move(deps)), m_vod(m_args.item), m_vodTitle(m_args.title)
{
}

PlayerScreenModel::~PlayerScreenModel()
{
    // A page torn down without closing (the program ends) still ends its journal cleanly.
    pageClosed();
}

MediaItem PlayerScreenModel::currentItem() const
{
    if (m_args.queue && !m_args.queue->isEmpty())
        return m_args.queue->at(m_index);
    return m_vod;
}

QString PlayerScreenModel::currentTitle() const
{
    if (m_args.queue && !m_args.queue->isEmpty())
        return currentItem().name();
    return m_vodTitle;
}

QString PlayerScreenModel::errorMessage() const
{
    return m_errorText.isEmpty() ? QString() : friendlyPlayerError(m_errorText).message;
}

bool PlayerScreenModel::suggestSoftwareDecoder() const
{
    return !m_errorText.isEmpty() && friendlyPlayerError(m_errorText).suggestSoftwareDecoder;
}

Engine* PlayerScreenModel::player()
{
    if (m_engine)
        return m_engine;
    if (m_args.session) {
        m_engine = m_args.session;
        m_ownsEngine = !m_args.keepPlayer;
        if (m_ownsEngine)
            m_engine->setParent(this);
    } else {
        const EngineRecipe recipe = EngineRecipe::forPlayer(PlayerKind::fullScreen, engineSettingsFrom(*m_deps.settings));
        std::unique_ptr<Engine> made = m_deps.makeEngine ? m_deps.makeEngine(recipe) : MpvEngine::create(recipe);
        m_engine = made.release();
        m_engine->setParent(this);
        m_ownsEngine = true;
    }
    Q_EMIT engineChanged();
    return m_engine;
}

void PlayerScreenModel::start()
{
    if (m_begun || m_closed)
        return;
    m_begun = true;
    if (m_deps.host)
        m_deps.host->addBusy(1);
    if (!m_args.session && m_deps.host) {
        // Right after start-up, as the mini player's own teardown may touch the page stack.
        QTimer::singleShot(0, this, [this] { m_deps.host->closeMiniPlayer(); });
    }
    if (m_args.queue && !m_args.queue->isEmpty()) {
        const QString key = m_args.item.key();
        const auto found = std::find_if(m_args.queue->cbegin(), m_args.queue->cend(),
                                        [&](const MediaItem& m) { return m.key() == key; });
        m_index = found == m_args.queue->cend() ? 0 : int(found - m_args.queue->cbegin());
    }
    if (qGuiApp)
        m_lifecycle = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                              &PlayerScreenModel::applicationStateChanged);
    CrashGuard::begin((live() ? QStringLiteral("live") : QStringLiteral("vod")) + QStringLiteral(" host=")
                      + QUrl(m_args.url).host() + QStringLiteral(" decoder=") + m_deps.settings->decoder()
                      + QStringLiteral(" output=gpu"));
    try {
        player();
    } catch (const std::exception& e) {
        const QString text = redactUrls(velmora::errorText(e));
        CrashGuard::log(u"exception " + text);
        setErrorText(text);
        return;
    }
    if (m_deps.host)
        m_deps.host->keepAwake(true);
    subscribe();
    m_saveTimer = TimerSource::current().create();
    connect(m_saveTimer.get(), &Timer::timeout, this, [this] { savePosition(); });
    m_saveTimer->start(kSaveEveryMs);
    startStream();
}

void PlayerScreenModel::subscribe()
{
    Engine* e = m_engine;
    m_subscriptions = {
        connect(e, &Engine::playingChanged, this,
                [this](bool on) {
                    m_playing = on;
                    Q_EMIT changed();
                }),
        connect(e, &Engine::logLine, this,
                [](const QString& level, const QString& prefix, const QString& text) {
                    CrashGuard::log(level + u' ' + prefix + QStringLiteral(": ") + text);
                }),
        connect(e, &Engine::errorOccurred, this, &PlayerScreenModel::onEngineError),
        connect(e, &Engine::bufferingChanged, this,
                [this](bool on) {
                    m_buffering = on;
                    Q_EMIT changed();
                }),
        connect(e, &Engine::durationChanged, this,
                [this](qint64 ms) {
                    m_duration = ms;
                    Q_EMIT changed();
                }),
        connect(e, &Engine::rateChanged, this,
                [this](double rate) {
                    m_rate = rate;
                    Q_EMIT changed();
                }),
        connect(e, &Engine::positionChanged, this, &PlayerScreenModel::onPosition),
    };
}

QCoro::Task<> PlayerScreenModel::startStream()
{
    QPointer<PlayerScreenModel> self = this;
    QPointer<Engine> engine = m_engine;
    if (m_args.session && engine) {
        m_playing = engine->playing();
        m_buffering = engine->buffering();
        m_duration = engine->durationMs();
        m_position = engine->positionMs();
        m_started = true;
        CrashGuard::mark(QStringLiteral("playing"));
        onChannelChanged();
        Q_EMIT changed();
        Q_EMIT positionChanged();
        co_return;
    }
    // What every step reads is taken now: the page may close while a step waits.
    const EngineSettings settings = engineSettingsFrom(*m_deps.settings);
    const PlayChoices choices = m_args.choices.value_or(PlayChoices{});
    const bool isLive = live();
    QList<ShaderEntry> shaders;
    for (const ShaderDef& shader : m_deps.settings->activeShaders())
        shaders.append({shader.id, shader.src});
    Media media;
    if (m_args.queue && !m_args.queue->isEmpty()) {
        const MediaItem& channel = m_args.queue->at(m_index);
        media = Media{channel.url().value_or(QString()), std::nullopt, channel.hdr().value_or(Headers{})};
    } else {
        media = Media{m_args.url, m_args.at, m_vod.hdr().value_or(Headers{})};
    }
    // The engine goes with the page: each step checks that it is still there.
    const auto use = [&engine]() -> Engine& {
        if (!engine)
            throw Error(QStringLiteral("The player was already closed."));
        return *engine;
    };
    try {
        co_await use().attachVideoOutput(settings.hardwareDecoding());
        co_await applyBuffer(use(), settings.bufferSecs);
        if (isLive) {
            co_await allowRewind(use(), rewindMegabytes(settings));
            co_await applyFastStart(use(), settings.fastStart);
        }
        const PlaybackPrefs prefs = playbackPrefs(choices, settings);
        co_await applyPlaybackPrefs(use(), prefs.audioLang, prefs.subLang, prefs.subsOn, prefs.userAgent);
        co_await applyShaders(use(), shaders);
        CrashGuard::mark(QStringLiteral("props"));
        CrashGuard::mark(QStringLiteral("open"));
        co_await use().open(media);
        CrashGuard::mark(QStringLiteral("opened"));
        if (self && !self->m_closed) {
            self->m_opened = true;
            if (self->m_position > 0)
                self->markStarted();
        }
        if (const std::optional<double> speed = speedToApply(choices, settings, isLive))
            co_await use().setRate(*speed);
        if (self && !self->m_closed)
            self->onChannelChanged();
    } catch (const std::exception& e) {
        const QString text = redactUrls(velmora::errorText(e));
        CrashGuard::log(u"exception " + text);
        if (self && !self->m_closed)
            self->setErrorText(text);
    }
}

void PlayerScreenModel::onPosition(qint64 ms)
{
    m_position = ms;
    Q_EMIT positionChanged();
    if (!m_liveAnchor && ms > 0)
        m_liveAnchor = std::make_pair(ms, Clock::current().nowMs());
    if (ms > 0 && m_opened)
        markStarted();
}

void PlayerScreenModel::markStarted()
{
    if (m_started)
        return;
    m_started = true;
    CrashGuard::mark(QStringLiteral("playing"));
    m_errorText.clear();
    Q_EMIT changed();
}

void PlayerScreenModel::onEngineError(const QString& text)
{
    const QString safe = redactUrls(text);
    CrashGuard::log(u"error " + safe);
    if (!m_closed)
        setErrorText(safe);
}

void PlayerScreenModel::setErrorText(const QString& text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT changed();
}

void PlayerScreenModel::onChannelChanged()
{
    m_liveAnchor.reset();
    const MediaItem item = currentItem();
    if (m_args.onChannelChanged)
        m_args.onChannelChanged(item, currentTitle());
    if (!m_args.catchUp && m_deps.store)
        m_deps.store->markWatched(item);
    const bool isLive = item.kind() == MediaKind::live;
    if (isLive && !m_args.catchUp) {
        m_deps.settings->set(QStringLiteral("lastLive"), Json(item.key().toStdString()), false);
        m_deps.settings->set(QStringLiteral("lastLiveOpen"), Json(true), false);
    }
    m_guide.clear();
    if (isLive && m_deps.store)
        loadGuide(item);
}

QCoro::Task<> PlayerScreenModel::loadGuide(MediaItem channel)
{
    QPointer<PlayerScreenModel> self = this;
    try {
        QList<EpgEntry> entries = co_await m_deps.store->epg(channel);
        // Kept only while the page still shows that channel.
        if (self && !self->m_closed && self->currentItem().key() == channel.key()) {
            self->m_guide = std::move(entries);
            Q_EMIT self->changed();
        }
    } catch (const std::exception&) {
    }
}

void PlayerScreenModel::savePosition(bool notify)
{
    if (live() || m_args.catchUp || !m_deps.store || !m_engine)
        return;
    m_deps.store->savePosition(m_vod, m_engine->position(), m_engine->duration(), notify);
}

void PlayerScreenModel::playOrPause()
{
    if (!m_engine || m_closed)
        return;
    [](QPointer<Engine> engine) -> QCoro::Task<> {
        try {
            if (engine)
                co_await engine->playOrPause();
        } catch (const std::exception&) {
            // A refused toggle leaves the state as the engine reports it.
        }
    }(m_engine);
}

bool PlayerScreenModel::handleKey(int key, bool autoRepeat)
{
    const RemoteKeys::Logical logical = RemoteKeys::logical(key);
    if (autoRepeat) {
        // Held keys repeat only for the arrows and the track keys; other repeats are swallowed.
        return !(RemoteKeys::isArrow(key) || logical == RemoteKeys::NextTrack || logical == RemoteKeys::PreviousTrack);
    }
    switch (logical) {
    case RemoteKeys::Back:
        Q_EMIT leaveRequested();
        return true;
    case RemoteKeys::PlayPause:
    case RemoteKeys::Play:
    case RemoteKeys::Pause:
        playOrPause();
        return true;
    default:
        break;
    }
    if (RemoteKeys::isActivation(key)) {
        playOrPause();
        return true;
    }
    return false;
}

void PlayerScreenModel::applicationStateChanged(Qt::ApplicationState state)
{
    if (!m_begun || m_closed)
        return;
    if (state == Qt::ApplicationSuspended)
        CrashGuard::mark(QStringLiteral("background"));
    if (live() || !m_engine)
        return;
    QPointer<Engine> engine = m_engine;
    switch (leaveActionFor(state, m_deps.settings->pauseOnLeave(), m_playing, m_pausedByLeaving)) {
    case LeaveAction::pause:
        m_pausedByLeaving = true;
        [](QPointer<Engine> e) -> QCoro::Task<> {
            try {
                if (e)
                    co_await e->pause();
            } catch (const std::exception&) {
            }
        }(engine);
        break;
    case LeaveAction::resume:
        m_pausedByLeaving = false;
        [](QPointer<Engine> e) -> QCoro::Task<> {
            try {
                if (e)
                    co_await e->play();
            } catch (const std::exception&) {
            }
        }(engine);
        break;
    case LeaveAction::none:
        break;
    }
}

void PlayerScreenModel::pageClosed()
{
    if (!m_begun || m_closed)
        return;
    m_closed = true;
    disconnect(m_lifecycle);
    if (m_deps.host)
        m_deps.host->addBusy(-1);
    CrashGuard::mark(QStringLiteral("closing"));
    if (live() && m_deps.settings)
        m_deps.settings->set(QStringLiteral("lastLiveOpen"), Json(false), false);
    savePosition(true);
    for (const QMetaObject::Connection& c : std::as_const(m_subscriptions))
        disconnect(c);
    m_subscriptions.clear();
    m_saveTimer.reset();
    if (!m_args.keepPlayer) {
        if (m_deps.host)
            m_deps.host->keepAwake(false);
        if (m_engine && m_ownsEngine)
            m_engine->dispose();
    }
    CrashGuard::end();
}

}  // namespace velmora
