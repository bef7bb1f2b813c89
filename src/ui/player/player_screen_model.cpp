/*
 * Runs one full-screen playback page from the first open to the close, for a single item, an
 * episode list or a channel queue. start() creates the timers, takes or makes the engine,
 * subscribes to its signals and opens the stream; signals and timers then drive the state the view
 * reads. Zapping, failover, back to live and the next episode all reopen through openCurrent(),
 * where a generation number tells a newer open from an older one. Coroutines recheck guarded
 * pointers after waiting. pageClosed() gives back what start() took, while minimize() hands the
 * running engine on.
 */
#include "ui/player/player_screen_model.h"

#include "player/detached.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "player/engine_prep.h"
#include "player/engine_settings.h"
#include "player/mpv_engine.h"
#include "player/mpv_props_io.h"
#include "player/playback_store.h"
#include "player/player_host.h"
#include "services/diagnostics/crash_guard.h"
#include "services/provider/provider_url.h"
#include "state/settings_state.h"
#include "l10n/l10n.h"
#include "services/guide/time_format.h"
#include "services/playback/catch_up_list.h"
#include "services/playback/player_overlay.h"
#include "services/playback/skip_memory.h"
#include "ui/routing/navigator.h"
#include "ui/player/player_keys.h"

#include <QGuiApplication>
#include <QTimer>
#include <QUrl>

namespace velmora {

namespace {

constexpr int kSaveEveryMs = 5000;
constexpr int kFlashMs = 2000;
constexpr int kClockMs = 1000;
// The track keys jump this far whatever the seek step in the settings. As it exceeds
// kLearnSeekSecs, a forward press also feeds the intro learner.
constexpr int kTrackSeekSecs = 30;
constexpr int kStatsEveryMs = 1000;
// A forward seek this long is offered to the intro learner.
constexpr int kLearnSeekSecs = 20;
// Chapters appear a while after an open: probed 2, 7 and 19 s after it.
constexpr int kChapterProbeDelaysMs[] = {2000, 5000, 12000};

// Without a start the media carries no resume point. A missing address becomes an empty string and
// missing headers an empty set.
Media mediaOf(const MediaItem& item, std::optional<std::chrono::milliseconds> start = std::nullopt)
{
    return Media{item.url().value_or(QString()), start, item.hdr().value_or(Headers{})};
}

}  // namespace

// Returns queue positions, not items, in queue order. The filter matches part of a name in any
// case, or a whole channel number: "5" finds channel 5 by number, but channel 15 only if its name
// contains a 5.
QList<int> channelPickerRows(const QList<MediaItem>& queue, const QString& filter)
{
    const QString text = filter.trimmed().toLower();
    QList<int> rows;
    for (int i = 0; i < queue.size(); ++i)
        if (text.isEmpty() || queue[i].name().toLower().contains(text) || QString::number(i + 1) == text)
            rows.append(i);
    return rows;
}

// Leaves 120 units of earlier rows visible above the current one: index 10 at height 50 gives 380,
// while index 1 would give -70 and is held at 0.
qreal channelPickerOffset(int index, qreal rowHeight) { return std::max<qreal>(0, index * rowHeight - 120); }

ChannelPickerModel::ChannelPickerModel(const QList<MediaItem>& queue, PlaybackStore* store, QObject* parent)
    : QAbstractListModel(parent), m_queue(queue), m_store(store), m_rows(channelPickerRows(queue, {}))
{
}

int ChannelPickerModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ChannelPickerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // Rows are positions in the filtered list, m_rows maps them back to the queue. If the filter
    // leaves positions 4 and 9, row 1 shows number 10, and PositionRole gives the 9 that
    // channelChosen() expects.
    const int position = m_rows[index.row()];
    const MediaItem& item = m_queue[position];
    switch (role) {
    case NumberRole:
        return position + 1;
    case NameRole:
    case Qt::DisplayRole:
        return item.name();
    case OfflineRole:
        return m_store && m_store->isDead(item);
    case CurrentRole:
        return position == m_current;
    case PositionRole:
        return position;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelPickerModel::roleNames() const
{
    return {{NumberRole, "number"}, {NameRole, "name"}, {OfflineRole, "offline"}, {CurrentRole, "current"},
            {PositionRole, "position"}};
}

void ChannelPickerModel::setFilter(const QString& filter)
{
    // An unchanged filter must not reset the model, since a reset makes the view rebuild its rows.
    if (filter == m_filter)
        return;
    beginResetModel();
    m_filter = filter;
    m_rows = channelPickerRows(m_queue, m_filter);
    endResetModel();
    Q_EMIT filterChanged();
}

// Prepares the picker for another opening: it marks the channel now playing and drops the filter
// left from last time. filterChanged goes out even if the filter was empty already.
void ChannelPickerModel::reset(int current)
{
    beginResetModel();
    m_current = current;
    m_filter.clear();
    m_rows = channelPickerRows(m_queue, {});
    endResetModel();
    Q_EMIT filterChanged();
}

// Decides only; applyLeaveAction() acts on it. Resuming requires that leaving caused the pause, so
// a film the user paused stays paused on return. Hidden followed by Suspended asks for one pause
// if playing is false by then, and the flag survives for the return. Inactive changes nothing.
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

// Keeps the flag in step with the request: it is set as the pause is sent and cleared as playback
// resumes, without waiting for the engine to confirm either.
void applyLeaveAction(LeaveAction action, const QPointer<Engine>& engine, bool& pausedByLeaving)
{
    switch (action) {
    case LeaveAction::pause:
        pausedByLeaving = true;
        detach(engine, [](Engine& e) { return e.pause(); });
        break;
    case LeaveAction::resume:
        pausedByLeaving = false;
        detach(engine, [](Engine& e) { return e.play(); });
        break;
    case LeaveAction::none:
        break;
    }
}

// Stores the arguments and makes the picker and the menus. Engine, timers and host requests wait
// for start(), so pageClosed() has nothing to undo on a page that was never started.
PlayerScreenModel::PlayerScreenModel(PlayerArgs args, PlayerDeps deps, QObject* parent)
    : PageModel(parent), m_args(std::move(args)), m_deps(std::move(deps)), m_vod(m_args.item), m_vodTitle(m_args.title)
{
    static const QList<MediaItem> none;
    m_picker = new ChannelPickerModel(m_args.queue ? *m_args.queue : none, m_deps.store, this);
    m_menus = new PlayerMenus(this);
}

PlayerScreenModel::~PlayerScreenModel()
{
    // A page torn down without closing (the program ends) still ends its journal cleanly.
    pageClosed();
}

// The channel as listed in the queue, even while a substitute copy of it plays. Titles,
// favourites, history and the guide go by this one; source() tells what is opened.
MediaItem PlayerScreenModel::currentItem() const
{
    if (queueCount() > 0)
        return m_args.queue->at(m_index);
    return m_vod;
}

// What is opened at a position: the copy failover() recorded there, otherwise the listed item. The
// record is kept, so zapping away and back uses the working copy straight away.
MediaItem PlayerScreenModel::source(int position) const
{
    const auto it = m_overrides.constFind(position);
    if (it != m_overrides.cend())
        return *it;
    if (queueCount() > 0)
        return m_args.queue->value(position);
    return m_vod;
}

QString PlayerScreenModel::currentTitle() const
{
    if (queueCount() > 0)
        return currentItem().name();
    return m_vodTitle;
}

QString PlayerScreenModel::errorMessage() const
{
    // m_errorText holds the raw text; the friendly wording and the decoder suggestion are both
    // derived from it at each read.
    return m_errorText.isEmpty() ? QString() : friendlyPlayerError(m_errorText).message;
}

bool PlayerScreenModel::suggestSoftwareDecoder() const
{
    return !m_errorText.isEmpty() && friendlyPlayerError(m_errorText).suggestSoftwareDecoder;
}

QString PlayerScreenModel::typedTarget() const
{
    if (m_typed.isEmpty())
        return {};
    const std::optional<int> index = channelIndexForDigits(m_typed, queueCount());
    return index ? m_args.queue->at(*index).name() : velmora::tr(QStringLiteral("No such channel"));
}

qint64 PlayerScreenModel::behindMs() const
{
    if (!live())
        return 0;
    return behindLiveMs(m_liveAnchor, Clock::current().nowMs(), m_position);
}

QString PlayerScreenModel::behindText() const
{
    if (!behindLive())
        return {};
    return trf(QStringLiteral("-{t} behind live"), {{QStringLiteral("t"), fmtDuration(behindMs())}});
}

bool PlayerScreenModel::canCatchUp() const { return live() && m_deps.store && m_deps.store->canCatchUp(currentItem()); }

int PlayerScreenModel::seekStep() const { return m_deps.settings ? int(m_deps.settings->seekSecs()) : 10; }

QVariantList PlayerScreenModel::catchUpRows() const
{
    const bool use24h = m_deps.settings && m_deps.settings->use24h();
    const qint64 now = Clock::current().nowMs();
    QVariantList rows;
    // Keeps the order of m_catchUp, because catchUpChosen() uses the row number as an index into
    // that list.
    for (const Programme& p : m_catchUp) {
        const bool running = runningAt(p, now);
        QString times = fmtTime(p.start, use24h) + QStringLiteral(" to ") + fmtTime(p.stop, use24h);
        if (running)
            times += QStringLiteral("  ·  on now, from the start");
        rows.append(QVariantMap{{QStringLiteral("title"), p.title},
                                {QStringLiteral("times"), times},
                                {QStringLiteral("running"), running}});
    }
    return rows;
}

bool PlayerScreenModel::stallWatchActive() const { return m_stallTimer && m_stallTimer->isActive(); }

// Returns the engine, taking it on at the first call. An engine passed in with the session is
// adopted, and owned unless keepPlayer says its giver wants it back; otherwise one is made from
// the settings. An owned engine becomes a child of this page, and m_ownsEngine later decides
// whether pageClosed() disposes of it. Creation may throw, which start() catches.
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
        // Ownership passes from the unique_ptr to the QObject parent set on the next line.
        m_engine = made.release();
        m_engine->setParent(this);
        m_ownsEngine = true;
    }
    Q_EMIT engineChanged();
    return m_engine;
}

// Takes effect once. Order matters: the queue index is found before anything reads the current
// item, the timers exist before the engine can fail, and the subscriptions stand before the stream
// opens, so its first signals are not missed. If no engine can be made, the page stays up with the
// error text and without a keep-awake request.
void PlayerScreenModel::start()
{
    if (m_begun || m_closed)
        return;
    // From here on pageClosed() has work to do; its addBusy(-1) answers the addBusy(1) below.
    m_begun = true;
    if (m_deps.host)
        m_deps.host->addBusy(1);
    if (!m_args.session && m_deps.host) {
        // Right after start-up, as the mini player's own teardown may touch the page stack.
        QTimer::singleShot(0, this, [this] { m_deps.host->closeMiniPlayer(); });
    }
    if (queueCount() > 0) {
        const QString key = m_args.item.key();
        const auto found = std::find_if(m_args.queue->cbegin(), m_args.queue->cend(),
                                        [&](const MediaItem& m) { return m.key() == key; });
        // An item that is not in the queue starts the page on the first channel.
        m_index = found == m_args.queue->cend() ? 0 : int(found - m_args.queue->cbegin());
    }
    if (qGuiApp)
        m_lifecycle = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                              &PlayerScreenModel::applicationStateChanged);
    // The journal gets just the host of the address, as path and query can carry account data.
    CrashGuard::begin((live() ? QStringLiteral("live") : QStringLiteral("vod")) + QStringLiteral(" host=")
                      + QUrl(m_args.url).host() + QStringLiteral(" decoder=") + m_deps.settings->decoder()
                      + QStringLiteral(" output=gpu"));
    // These come before the engine, so that a page left with only an error can still flash, hide
    // its controls and cancel timers without meeting a null pointer.
    m_zapTimer = makeTimer(this, true, &PlayerScreenModel::onZapTimer);
    m_typedTimer = makeTimer(this, true, &PlayerScreenModel::commitTyped);
    m_flashTimer = makeTimer(this, true, &PlayerScreenModel::onFlashTimer);
    m_stallTimer = makeTimer(this, true, &PlayerScreenModel::onStallTimer);
    m_hideTimer = makeTimer(this, true, &PlayerScreenModel::onHideTimer);
    m_rewindTimer = makeTimer(this, true, &PlayerScreenModel::onRewindTimer);
    m_statsTimer = makeTimer(this, false, &PlayerScreenModel::onStatsTimer);
    m_upNextTimer = makeTimer(this, false, &PlayerScreenModel::onUpNextTimer);
    m_chapterTimer = makeTimer(this, true, &PlayerScreenModel::onChapterTimer);
    try {
        player();
    } catch (const std::exception& e) {
        const QString text = redactUrls(velmora::errorText(e));
        CrashGuard::log(u"exception " + text);
        setErrorText(text);
        return;
    }
    // Every page gives back exactly the one keep-awake request it took, whoever keeps the engine.
    if (m_deps.host) {
        m_deps.host->keepAwake(true);
        m_awake = true;
    }
    subscribe();
    if (m_deps.settings) {
        m_settingsWatch = connect(m_deps.settings, &SettingsState::changed, this, &PlayerScreenModel::onSettingsChanged);
        applyShape(m_deps.settings->aspect());
    }
    m_saveTimer = makeTimer(this, false, &PlayerScreenModel::onSaveTimer);
    m_saveTimer->start(kSaveEveryMs);
    m_clockTimer = makeTimer(this, false, &PlayerScreenModel::onClockTimer);
    m_clockTimer->start(kClockMs);
    startStream();
    scheduleHide();
}

// The connections are collected so that minimize() can cut exactly these and leave the engine's
// other listeners alone. It calls this again if the host turns the engine down.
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
        connect(e, &Engine::completedChanged, this,
                [this](bool done) {
                    // The end of a film or episode offers the next one.
                    if (done && !live() && active())
                        offerNextEpisode();
                }),
    };
}

// Two ways in. An engine from a session plays already, so its state is copied and nothing is
// reopened. Otherwise the engine is prepared, given its shaders and opened, and the speed and the
// channel bookkeeping follow once the open has returned. An exception at any step ends up as the
// page's error text.
QCoro::Task<> PlayerScreenModel::startStream()
{
    QPointer<PlayerScreenModel> self = this;
    QPointer<Engine> engine = m_engine;
    if (m_args.session && engine) {
        // These values changed before subscribe() ran, so no signal will report them; they are
        // read once here.
        m_playing = engine->playing();
        m_buffering = engine->buffering();
        m_duration = engine->durationMs();
        m_position = engine->positionMs();
        m_started = true;
        CrashGuard::mark(QStringLiteral("playing"));
        loadChapters();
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
    // A queue item opens from its start through source(). A single item uses the address and start
    // position given to the page, with the item's own headers.
    const Media media = queueCount() > 0 ? mediaOf(source(m_index))
                                         : Media{m_args.url, m_args.at, m_vod.hdr().value_or(Headers{})};
    // If the user zaps while this open waits, openCurrent() takes a higher number, and the
    // comparison after the wait leaves the stall watch to the newer open.
    const quint64 generation = ++m_openGeneration;
    // The engine goes with the page: each step checks that it is still there.
    const auto use = [&engine]() -> Engine& {
        // Turns an engine that vanished during a wait into an exception, so the remaining steps
        // are skipped through the same catch as other failures.
        if (!engine)
            throw Error(QStringLiteral("The player was already closed."));
        return *engine;
    };
    try {
        QCoro::Task<> preparing = prepareEngine(engine, settings, choices, isLive);
        co_await std::move(preparing);
        co_await applyShaders(use(), shaders);
        CrashGuard::mark(QStringLiteral("props"));
        CrashGuard::mark(QStringLiteral("open"));
        co_await use().open(media);
        CrashGuard::mark(QStringLiteral("opened"));
        if (self && !self->m_closed) {
            self->m_opened = true;
            // onPosition() does not count a position as a start until m_opened is set, so one that
            // arrived during the open is caught up on here.
            if (self->m_position > 0)
                self->markStarted();
            if (self->m_openGeneration == generation)
                self->armStall();
            self->loadChapters();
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

// Opens whatever source() gives for the current index. Callers do not wait for it, so they set up
// their state before calling. With watch the stall timer is armed once the open succeeds; without
// showError a failure stays silent and unlogged, as failover() wants it.
QCoro::Task<> PlayerScreenModel::openCurrent(bool watch, bool showError)
{
    QPointer<PlayerScreenModel> self = this;
    QPointer<Engine> engine = m_engine;
    const Media media = mediaOf(source(m_index));
    const quint64 generation = ++m_openGeneration;
    try {
        if (!engine)
            throw Error(QStringLiteral("The player was already closed."));
        co_await engine->open(media);
        // A newer open has changed the generation by now and arms its own watch.
        if (watch && self && !self->m_closed && self->m_openGeneration == generation)
            self->armStall();
    } catch (const std::exception& e) {
        if (!showError)
            co_return;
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
    // The first position above zero after a reset ties stream time to the wall clock; behindMs()
    // works from this pair. Changing channel and going back to live both clear it.
    if (!m_liveAnchor && ms > 0)
        m_liveAnchor = LiveAnchor{ms, Clock::current().nowMs()};
    if (!live())
        updateOffer(ms);
    if (ms > 0 && m_opened)
        markStarted();
}

// Marks the first real progress of the picture and clears an error shown until then. While
// m_started is true a stall timer that fires does nothing; tune(), failover() and playNext() set
// it back to false.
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
    // failover() goes first: as long as it opens another copy, the user sees no error. The text is
    // shown when there is none left or the item is not live.
    if (!failover() && !m_closed)
        setErrorText(safe);
}

void PlayerScreenModel::setErrorText(const QString& text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT changed();
}

// Bookkeeping for a new item: it drops the old live anchor, tells the page's caller, records the
// item as watched and remembers the last live channel. Catch-up playback skips the history and the
// last channel. The guide is cleared before loading, so the previous channel's programme does not
// linger under the new name.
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
        // pageClosed() sets this back to false, except after minimising. A value still true at the
        // next start means that a live page had not been closed.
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
        // An exception here is swallowed and leaves the guide empty: playback does not depend on
        // it.
        QList<EpgEntry> entries = co_await m_deps.store->epg(channel);
        // Kept only while the page still shows that channel.
        if (self && !self->m_closed && self->currentItem().key() == channel.key()) {
            self->m_guide = std::move(entries);
            Q_EMIT self->changed();
            Q_EMIT self->tick();
        }
    } catch (const std::exception&) {
    }
}

// Live and catch-up playback keep no resume point. The position is filed under m_vod, so
// playNext() has to call this before it replaces that item.
void PlayerScreenModel::savePosition(bool notify)
{
    if (live() || m_args.catchUp || !m_deps.store || !m_engine)
        return;
    m_deps.store->savePosition(m_vod, m_engine->position(), m_engine->duration(), notify);
}

void PlayerScreenModel::onSaveTimer() { savePosition(); }

void PlayerScreenModel::playOrPause()
{
    if (!m_engine || !active())
        return;
    detach(m_engine, [](Engine& e) { return e.playOrPause(); });
}

// Hands the running engine to the mini player without interrupting it. Refused while an error is
// shown and for an engine that must go back to its giver. The engine is unparented and m_minimised
// set before the call, so that closing this page neither deletes nor disposes of it. If the host
// declines, ownership, parent and subscriptions are restored and the page stays.
void PlayerScreenModel::minimize()
{
    if (!active() || !m_errorText.isEmpty() || m_args.keepPlayer || !m_engine || !m_deps.host)
        return;
    // Saved now, because pageClosed() skips saving once the page is minimised.
    savePosition(true);
    MiniSession session;
    session.player = m_engine;
    session.item = currentItem();
    session.queue = m_args.queue;
    session.episodes = m_args.episodes;
    session.title = currentTitle();
    session.catchUp = m_args.catchUp;
    // The page's own subscriptions end now: the engine plays on for the mini player.
    for (const QMetaObject::Connection& c : std::as_const(m_subscriptions))
        disconnect(c);
    m_subscriptions.clear();
    const bool owned = m_ownsEngine;
    m_ownsEngine = false;
    m_minimised = true;
    m_engine->setParent(nullptr);
    if (!m_deps.host->startMiniPlayer(std::move(session))) {
        m_minimised = false;
        m_ownsEngine = owned;
        m_engine->setParent(this);
        subscribe();
        return;
    }
    Q_EMIT leaveRequested();
}

void PlayerScreenModel::back()
{
    if (m_controlsVisible)
        hideControls();
    else
        Q_EMIT leaveRequested();
}

// Returns whether the key is used up; on false the focused control still gets it. The decision is
// made in playerKeyAction() from the snapshot below. The switch has no default, so a compiler can
// warn when an action is added to the enum without a case here.
bool PlayerScreenModel::handleKey(int key, const QString& label, bool autoRepeat)
{
    if (!active())
        return false;
    PlayerKeyContext context;
    context.queueCount = queueCount();
    context.typedPending = !m_typed.isEmpty();
    context.live = live();
    context.controlsVisible = m_controlsVisible;
    context.skipOffered = m_offer.has_value();
    using A = PlayerKeyAction;
    switch (playerKeyAction(key, label, autoRepeat, context)) {
    case A::ignored:
        return false;
    case A::swallowed:
        return true;
    case A::back:
        back();
        return true;
    case A::togglePlay:
        playOrPause();
        return true;
    case A::zapNext:
        zapBy(1);
        return true;
    case A::zapPrevious:
        zapBy(-1);
        return true;
    case A::seekForwardTrack:
        seekBy(kTrackSeekSecs);
        return true;
    case A::seekBackTrack:
        seekBy(-kTrackSeekSecs);
        return true;
    case A::typeDigit:
        typeDigit(label);
        return true;
    case A::commitTyped:
        commitTyped();
        return true;
    case A::goLast:
        goLast();
        return true;
    case A::skip:
        doSkip();
        return true;
    case A::minimize:
        minimize();
        return true;
    case A::toggleFavorite:
        m_menus->toggleFav();
        return true;
    case A::channelMenu:
        m_menus->channelMenu();
        return true;
    case A::pickChannel:
        // The view is told to open the picker only if the sheet slot was free.
        if (pickChannel())
            Q_EMIT channelPickerRequested();
        return true;
    case A::restartHide:
        scheduleHide();
        return false;
    case A::playPauseAndShow:
        playOrPause();
        showControls();
        return true;
    case A::forward:
        seekForwardStep();
        return true;
    case A::rewind:
        seekBackStep();
        return true;
    case A::showControls:
        showControls();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- zapping

void PlayerScreenModel::zapBy(int delta)
{
    if (queueCount() == 0 || !active())
        return;
    // The target waits in m_zap until the timer takes it. Each press restarts that timer, so a
    // quick run of presses names the channels it passes but opens one stream.
    const int target = m_zap.step(m_index, delta, queueCount());
    flash(QString::number(target + 1) + QStringLiteral(" · ") + m_args.queue->at(target).name());
    armZap(kZapSettleMs);
}

void PlayerScreenModel::zapTo(int position)
{
    if (queueCount() == 0 || !active())
        return;
    // The position is not checked here; tune() rejects one outside the queue. A chosen channel
    // uses its own delay instead of the settling time of zapBy().
    m_zap.set(position);
    armZap(kZapChooseMs);
}

void PlayerScreenModel::armZap(int ms)
{
    m_zapTimer->stop();
    m_zapTimer->start(ms);
}

void PlayerScreenModel::onZapTimer()
{
    const std::optional<int> target = m_zap.take();
    if (m_closed || !target)
        return;
    // Up followed by Down can land on the channel already playing, which is then not reopened.
    if (*target != m_index)
        tune(*target);
}

// Switches index and title first and opens the stream last, so the overlay shows the new channel
// at once. The index being left is kept for goLast(). The old stall timer is stopped, or it could
// trigger a failover on the new channel; openCurrent() arms it again after the open.
void PlayerScreenModel::tune(int position)
{
    if (queueCount() == 0 || position < 0 || position >= queueCount() || position == m_index || m_closed)
        return;
    m_previousIndex = m_index;
    m_index = position;
    m_started = false;
    m_errorText.clear();
    Q_EMIT changed();
    Q_EMIT tick();
    onChannelChanged();
    m_stallTimer->stop();
    openCurrent(true, true);
}

void PlayerScreenModel::typeDigit(const QString& digit)
{
    const std::optional<QChar> d = digitOfLabel(digit);
    if (queueCount() == 0 || !d || !active())
        return;
    if (m_controlsVisible)
        hideControls();
    m_typedTimer->stop();
    m_typed = typedDigitsWith(m_typed, *d);
    // Each digit restarts the delay, so 1 and 2 typed in quick succession are committed as one
    // number.
    m_typedTimer->start(kTypedCommitMs);
    Q_EMIT changed();
}

// Reached from the timer and from Select. Stopping the timer and emptying the buffer here keeps
// one entry from being committed twice. A number without a channel is named in the message, and
// the current channel's own number does nothing.
void PlayerScreenModel::commitTyped()
{
    if (!active())
        return;
    m_typedTimer->stop();
    if (m_typed.isEmpty())
        return;
    const std::optional<int> index = channelIndexForDigits(m_typed, queueCount());
    const QString digits = std::exchange(m_typed, QString());
    Q_EMIT changed();
    if (!index)
        flash(velmora::tr(QStringLiteral("No channel")) + u' ' + digits);
    else if (*index != m_index)
        zapTo(*index);
}

void PlayerScreenModel::goLast()
{
    // tune() stores the index it leaves, so using this repeatedly switches back and forth between
    // two channels.
    if (queueCount() > 0 && m_previousIndex && *m_previousIndex < queueCount())
        zapTo(*m_previousIndex);
    else
        flash(velmora::tr(QStringLiteral("No previous channel yet")));
}

bool PlayerScreenModel::pickChannel()
{
    if (queueCount() == 0 || m_sheetOpen || !active())
        return false;
    // Takes the same slot as the menu sheets. sheetClosed() has to follow, or later sheets are
    // refused and the controls stay up.
    m_sheetOpen = true;
    m_hideTimer->stop();
    m_picker->reset(m_index);
    Q_EMIT changed();
    return true;
}

void PlayerScreenModel::channelChosen(int position)
{
    if (position != m_index && position >= 0 && position < queueCount())
        zapTo(position);
}

bool PlayerScreenModel::cast()
{
    if (m_sheetOpen || !active())
        return false;
    const QString url = castRequest().value(QStringLiteral("url")).toString();
    // Tested before the slot is taken, so a refusal leaves nothing to release.
    if (url.isEmpty()) {
        flash(velmora::tr(QStringLiteral("Nothing to cast yet")));
        return false;
    }
    m_sheetOpen = true;
    m_hideTimer->stop();
    Q_EMIT changed();
    return true;
}

QVariantMap PlayerScreenModel::castRequest() const
{
    // With a queue, what plays at the current position (the copy that replaced it, if any).
    const MediaItem item = queueCount() > 0 ? source(m_index) : m_vod;
    QString url = item.url().value_or(QString());
    // The page's own address stands in only without a queue; with one it could belong to a
    // different channel than the current position.
    if (url.isEmpty() && queueCount() == 0)
        url = m_args.url;
    return {{QStringLiteral("url"), url},
            {QStringLiteral("title"), currentTitle()},
            {QStringLiteral("poster"), item.poster().value_or(QString())},
            {QStringLiteral("live"), item.kind() == MediaKind::live}};
}

void PlayerScreenModel::castStarted()
{
    if (!m_engine || !active())
        return;
    detach(m_engine, [](Engine& e) { return e.pause(); });
    flash(velmora::tr(QStringLiteral("Casting. Playing here is paused.")));
}

// One flag covers the menus, the channel picker, casting and catch-up, so at most one sheet is up
// at a time. The hide timer rests until sheetClosed() starts it again.
bool PlayerScreenModel::beginSheet()
{
    if (m_sheetOpen || !active())
        return false;
    m_sheetOpen = true;
    m_hideTimer->stop();
    Q_EMIT changed();
    return true;
}

void PlayerScreenModel::sheetClosed()
{
    // A second close, or one without an open sheet, is ignored and does not restart the hide
    // timer.
    if (!m_sheetOpen)
        return;
    m_sheetOpen = false;
    Q_EMIT changed();
    scheduleHide();
}

// ---------------------------------------------------------------- stall watch and failover

void PlayerScreenModel::armStall()
{
    m_stallTimer->stop();
    // Only live streams are watched, since failover() has nothing to offer for others. An earlier
    // watch is stopped in either case.
    if (live())
        m_stallTimer->start(kStallWatchMs);
}

void PlayerScreenModel::onStallTimer()
{
    if (!m_closed && !m_started)
        failover();
}

// Replaces the channel at the current position with its next alternate copy and returns whether
// one was opened. The choice goes by the key of the listed channel, not of the copy that failed.
// False means that nothing changed, and onEngineError() then shows its text.
bool PlayerScreenModel::failover()
{
    if (!live() || !active() || !m_deps.store)
        return false;
    const MediaItem listed = currentItem();
    const std::optional<MediaItem> copy = m_failover.next(listed.key(), m_deps.store->alternatesFor(listed));
    if (!copy)
        return false;
    // Recorded before the open, because openCurrent() finds the copy through source().
    m_overrides.insert(m_index, *copy);
    m_started = false;
    m_stallTimer->stop();
    flash(QStringLiteral("Trying another copy of ") + listed.name());
    // A failed open is not shown here: the engine's own error, if any, leads to the next copy.
    openCurrent(true, false);
    return true;
}

// ---------------------------------------------------------------- live rewind, seeking and catch-up

void PlayerScreenModel::seekBackStep()
{
    if (live())
        rewindLive(seekStep());
    else
        seekBy(-seekStep());
}

void PlayerScreenModel::seekForwardStep()
{
    if (live())
        forwardLive(seekStep());
    else
        seekBy(seekStep());
}

void PlayerScreenModel::seekTo(qint64 ms)
{
    // Held at zero from below: stepping back 10 s from second 4 goes to the start. There is no
    // upper limit here.
    detach(m_engine, [ms](Engine& e) { return e.seek(std::chrono::milliseconds(std::max<qint64>(0, ms))); });
}

// Whether the stream can go back is not known beforehand, so the seek is simply tried. The
// position from before is kept, and onRewindTimer() compares it with the one reached a little
// later. A further press replaces the kept position and restarts the check.
void PlayerScreenModel::rewindLive(int seconds)
{
    if (!m_engine || !active())
        return;
    const qint64 before = m_engine->positionMs();
    seekTo(before - qint64(seconds) * 1000);
    m_rewindFrom = before;
    m_rewindTimer->stop();
    m_rewindTimer->start(kRewindCheckMs);
}

void PlayerScreenModel::onRewindTimer()
{
    // Taken out with exchange, so one rewind is reported once.
    const std::optional<qint64> before = std::exchange(m_rewindFrom, std::nullopt);
    if (m_closed || !before)
        return;
    if (rewindReachedBack(*before, m_position)) {
        flash(fmtDuration(behindMs()) + QStringLiteral(" behind live"));
        Q_EMIT tick();
    } else {
        flash(velmora::tr(QStringLiteral("Nothing earlier is saved for this channel")));
    }
}

void PlayerScreenModel::forwardLive(int seconds)
{
    if (behindLive())
        seekBy(seconds);
    else
        flash(velmora::tr(QStringLiteral("Already live")));
}

void PlayerScreenModel::seekBy(int seconds)
{
    if (!m_engine || !active() || !m_seekDebounce.allow(Clock::current().nowMs()))
        return;
    // The position is asked from the engine, not taken from the last signal. A jump of 30 s from
    // 12 000 ms goes to 42 000 and is offered to the learner; 10 s forward or any step back is
    // not.
    const qint64 from = m_engine->positionMs();
    // A long jump forward is how a user skips an intro by hand: the player learns where it ends.
    if (seconds >= kLearnSeekSecs)
        learnSkip(from, from + qint64(seconds) * 1000);
    seekTo(from + qint64(seconds) * 1000);
}

// Returns to the live edge by opening the stream anew instead of seeking. The anchor is dropped so
// that the lag is measured afresh. m_started is set and the stall watch stopped, because this
// reopening must not be taken for a dead channel and cause a failover. A paused player is set
// playing again.
void PlayerScreenModel::goLive()
{
    if (!behindLive() || !active())
        return;
    m_liveAnchor.reset();
    m_started = true;
    m_stallTimer->stop();
    openCurrent(false, true);
    if (!m_playing)
        detach(m_engine, [](Engine& e) { return e.play(); });
    flash(velmora::tr(QStringLiteral("Back to live")));
    Q_EMIT changed();
    Q_EMIT tick();
}

void PlayerScreenModel::pickCatchUp()
{
    if (!canCatchUp() || m_sheetOpen || !active())
        return;
    m_hideTimer->stop();
    loadCatchUp();
}

// The channel is fixed before the wait, so title and programmes belong together even if the user
// zaps meanwhile. The slot is claimed only when the list is ready; if another sheet took it first,
// the result is dropped.
QCoro::Task<> PlayerScreenModel::loadCatchUp()
{
    QPointer<PlayerScreenModel> self = this;
    const MediaItem channel = currentItem();
    co_await m_deps.store->loadGuide();
    if (!self || self->m_closed || self->m_sheetOpen)
        co_return;
    m_catchUp = catchUpProgrammes(m_deps.store->programmesFor(channel), Clock::current().nowMs(), channel.arch());
    m_catchUpTitle = QStringLiteral("Catch-up: ") + channel.name();
    m_sheetOpen = true;
    Q_EMIT changed();
    Q_EMIT catchUpReady();
}

void PlayerScreenModel::catchUpChosen(int row)
{
    if (row < 0 || row >= m_catchUp.size() || !active() || !m_deps.openCatchUp)
        return;
    m_deps.openCatchUp(currentItem(), m_catchUp[row]);
}

// ---------------------------------------------------------------- controls and flash

void PlayerScreenModel::showControls()
{
    if (!active())
        return;
    if (!m_controlsVisible) {
        m_controlsVisible = true;
        Q_EMIT changed();
        Q_EMIT tick();
    }
    scheduleHide();
}

void PlayerScreenModel::hideControls()
{
    // The timers exist only between start() and pageClosed(), and this can be called outside that
    // time.
    if (m_hideTimer)
        m_hideTimer->stop();
    if (m_controlsVisible) {
        m_controlsVisible = false;
        Q_EMIT changed();
    }
}

void PlayerScreenModel::scheduleHide()
{
    if (!active())
        return;
    m_hideTimer->stop();
    const qint64 secs = m_deps.settings ? m_deps.settings->controlsHideSecs() : 5;
    // Zero or less keeps the controls up: the timer has been stopped and is not started again. A
    // setting of 4 gives 4000 ms.
    if (secs > 0)
        m_hideTimer->start(int(secs * 1000));
}

void PlayerScreenModel::onHideTimer()
{
    // Never over a paused picture, an open sheet or a page pushed over this one.
    const Navigator::Page* top = Navigator::instance()->top();
    const bool topmost = !top || top->model == this;
    if (!m_closed && topmost && controlsMayHide(m_playing, m_sheetOpen))
        hideControls();
}

// Shows one message at a time: a new text replaces the old one and gets the full display time, as
// the timer starts over.
void PlayerScreenModel::flash(const QString& text)
{
    if (!active())
        return;
    m_flashTimer->stop();
    m_flash = text;
    Q_EMIT flashChanged();
    m_flashTimer->start(kFlashMs);
}

void PlayerScreenModel::onFlashTimer()
{
    m_flash.clear();
    Q_EMIT flashChanged();
}

void PlayerScreenModel::onClockTimer()
{
    // The tick refreshes texts that change with the clock, so it is sent only while live controls
    // are visible.
    if (!m_closed && live() && m_controlsVisible)
        Q_EMIT tick();
}

// ---------------------------------------------------------------- lifecycle

void PlayerScreenModel::applicationStateChanged(Qt::ApplicationState state)
{
    if (!m_begun || m_closed)
        return;
    if (state == Qt::ApplicationSuspended) {
        CrashGuard::mark(QStringLiteral("background"));
        // Nobody sees the picture: the video view pauses it, whatever the setting, and never resumes it.
        if (m_playing && m_engine)
            detach(m_engine, [](Engine& e) { return e.pause(); });
    }
    // Only films and episodes follow the pause-on-leave setting. A live stream is paused by
    // suspension alone and is not resumed here.
    if (live() || !m_engine)
        return;
    applyLeaveAction(leaveActionFor(state, m_deps.settings->pauseOnLeave(), m_playing, m_pausedByLeaving), m_engine,
                     m_pausedByLeaving);
}

// Ends the page once, whether the close or the destructor comes first. m_closed is set before the
// rest, since signals and coroutines that arrive during the teardown test it. The position is
// saved while the engine can still report it, and the subscriptions are cut before the engine is
// disposed of, so its last signals do not reach a closed page.
void PlayerScreenModel::pageClosed()
{
    if (!m_begun || m_closed)
        return;
    m_closed = true;
    m_menus->pageClosed();
    disconnect(m_lifecycle);
    if (m_deps.host)
        m_deps.host->addBusy(-1);
    CrashGuard::mark(QStringLiteral("closing"));
    // A minimised channel plays on, so it still counts as open, and its resume point was saved in
    // minimize().
    if (live() && !m_minimised && m_deps.settings)
        m_deps.settings->set(QStringLiteral("lastLiveOpen"), Json(false), false);
    if (!m_minimised)
        savePosition(true);
    for (const QMetaObject::Connection& c : std::as_const(m_subscriptions))
        disconnect(c);
    m_subscriptions.clear();
    disconnect(m_settingsWatch);
    // The timers are destroyed, not merely stopped: code that may run later has to test m_closed
    // or the pointer first.
    for (std::unique_ptr<Timer>* timer : {&m_saveTimer, &m_zapTimer, &m_typedTimer, &m_flashTimer, &m_stallTimer,
                                          &m_hideTimer, &m_clockTimer, &m_rewindTimer, &m_statsTimer, &m_upNextTimer,
                                          &m_chapterTimer})
        timer->reset();
    // An engine that goes back to its owner draws the picture as it did before, and its view takes the
    // picture over as it is, without the stream being read again.
    if (m_args.keepPlayer) {
        applyShape(QStringLiteral("auto"));
        if (m_engine)
            m_engine->holdVideo(true);
    }
    if (m_awake && m_deps.host)
        m_deps.host->keepAwake(false);
    m_awake = false;
    // After minimize() the page no longer owns the engine, so the mini player's stream is left
    // alone.
    if (!m_args.keepPlayer && m_engine && m_ownsEngine)
        m_engine->dispose();
    CrashGuard::end();
}

// ---------------------------------------------------------------- overlay: guide line, stats, subtitles, shape

QString PlayerScreenModel::nowNext() const { return nowNextText(m_guide, Clock::current().now()); }

int PlayerScreenModel::seekIcon() const { return seekIconSeconds(seekStep()); }

int PlayerScreenModel::skipSecs() const { return m_deps.settings ? int(m_deps.settings->skipSecs()) : 90; }

QStringList PlayerScreenModel::statsLines() const
{
    PlayerStats stats;
    if (m_engine) {
        stats.videoWidth = m_engine->videoWidth();
        stats.videoHeight = m_engine->videoHeight();
        stats.bufferMs = m_engine->bufferMs();
    }
    stats.bufferTargetSecs = m_deps.settings ? m_deps.settings->bufferSecs() : 0;
    // This is the decoder chosen in the settings, not one reported by the engine.
    stats.decoder = m_deps.settings ? m_deps.settings->decoder() : QString();
    stats.rate = m_rate;
    stats.positionMs = m_position;
    stats.durationMs = m_duration;
    return velmora::statsLines(stats);
}

void PlayerScreenModel::toggleStats()
{
    if (!active())
        return;
    m_statsShown = !m_statsShown;
    if (m_statsShown)
        m_statsTimer->start(kStatsEveryMs);
    else
        m_statsTimer->stop();
    Q_EMIT changed();
    // Sent at once, so the first figures do not wait a second for the timer.
    Q_EMIT statsChanged();
}

void PlayerScreenModel::onStatsTimer()
{
    if (!m_closed && m_statsShown)
        Q_EMIT statsChanged();
}

void PlayerScreenModel::skipAhead() { seekBy(skipSecs()); }

// Goes straight to seekTo(): unlike seekBy() it takes an absolute target, is not debounced and
// teaches the player nothing about intros.
void PlayerScreenModel::seekFromSlider(qint64 ms)
{
    if (!active())
        return;
    scheduleHide();
    seekTo(ms);
}

qreal PlayerScreenModel::subSize() const { return m_deps.settings ? m_deps.settings->subSize() : 36.0; }

qreal PlayerScreenModel::subBottom() const { return m_deps.settings ? m_deps.settings->subBottom() : 48.0; }

QColor PlayerScreenModel::subColor() const
{
    // The setting holds alpha, red, green and blue in its low 32 bits; without settings the colour
    // is opaque white.
    return QColor::fromRgba(QRgb(m_deps.settings ? quint32(m_deps.settings->subColor()) : 0xFFFFFFFFu));
}

bool PlayerScreenModel::subBold() const { return m_deps.settings && m_deps.settings->subBold(); }

bool PlayerScreenModel::subBackground() const { return !m_deps.settings || m_deps.settings->subBackground(); }

void PlayerScreenModel::onSettingsChanged()
{
    if (m_closed)
        return;
    // Any setting can bring us here; applyShape() returns early when the shape is the same, so
    // other changes do not touch the picture.
    applyShape(m_deps.settings->aspect());
    Q_EMIT styleChanged();
    Q_EMIT changed();
}

void PlayerScreenModel::applyShape(const QString& id)
{
    const PictureShape& shape = pictureShapeFor(id);
    if (!m_engine || shape.id == m_shape)
        return;
    // Remembers the shape last sent, not one confirmed by the engine. The properties are then
    // written one after another, each awaited before the next.
    m_shape = shape.id;
    detach(m_engine, [props = pictureShapeProperties(shape)](Engine& e) -> QCoro::Task<> {
        for (const auto& [name, value] : props)
            co_await e.setPropertyValue(name, value);
    });
}

// ---------------------------------------------------------------- chapters, skip offers and the next episode

std::optional<QString> PlayerScreenModel::seriesKey() const
{
    // The first episode's key stands for the whole list, so an intro learned in one episode is
    // found again from the others.
    if (!m_args.episodes || m_args.episodes->isEmpty())
        return std::nullopt;
    return m_args.episodes->first().key();
}

std::optional<MediaItem> PlayerScreenModel::nextEpisode() const
{
    if (live())
        return std::nullopt;
    // An episode without a stream address is never offered: the label must not promise it.
    std::optional<MediaItem> next = nextEpisodeAfter(m_args.episodes, m_vod);
    if (next && next->url().value_or(QString()).isEmpty())
        return std::nullopt;
    return next;
}

QString PlayerScreenModel::skipLabel() const
{
    return m_offer ? velmora::skipLabel(*m_offer, nextEpisode().has_value()) : QString();
}

QString PlayerScreenModel::upNextHeading() const
{
    return trf(QStringLiteral("UP NEXT  ·  {n}"), {{QStringLiteral("n"), m_countdown.left()}});
}

void PlayerScreenModel::loadChapters()
{
    if (live() || !m_chapterTimer)
        return;
    // Voids a probe still waiting for the previous item: its generation no longer matches and its
    // chapters are thrown away.
    ++m_chapterGeneration;
    m_chapterProbe = 0;
    m_chapterTimer->stop();
    m_chapterTimer->start(kChapterProbeDelaysMs[0]);
}

void PlayerScreenModel::onChapterTimer()
{
    if (m_closed)
        return;
    ++m_chapterProbe;
    probeChapters(m_chapterGeneration);
}

QCoro::Task<> PlayerScreenModel::probeChapters(quint64 generation)
{
    QPointer<PlayerScreenModel> self = this;
    QPointer<Engine> engine = m_engine;
    if (!engine)
        co_return;
    QCoro::Task<QList<Chapter>> read = readChapters(*engine);
    QList<Chapter> chapters = co_await read;
    // A newer load (the next episode) took over meanwhile.
    if (!self || self->m_closed || self->m_chapterGeneration != generation)
        co_return;
    if (!chapters.isEmpty()) {
        self->m_chapters = std::move(chapters);
        Q_EMIT self->changed();
        // Playback may already stand inside a chapter that can be skipped, so the offer is worked
        // out now and not at the next position signal.
        self->updateOffer(self->m_position);
        co_return;
    }
    // The count of probes begun is also the index of the next delay: after the first it is 1 and
    // picks 5000 ms, after the third it equals the table's size and probing ends.
    if (self->m_chapterProbe < int(std::size(kChapterProbeDelaysMs)))
        self->m_chapterTimer->start(kChapterProbeDelaysMs[self->m_chapterProbe]);
}

// Looks for an intro window remembered for the series. There is none without an episode list, a
// store or an earlier lesson.
std::optional<SkipHint> PlayerScreenModel::memoryHint(qint64 positionMs) const
{
    const std::optional<QString> key = seriesKey();
    if (!key || !m_deps.store)
        return std::nullopt;
    const std::optional<IntroWindow> window = m_deps.store->introFor(*key);
    if (!window)
        return std::nullopt;
    return introHintFromMemory(*window, std::chrono::milliseconds(positionMs), std::chrono::milliseconds(m_duration));
}

// Runs with each position of an item that is not live. A hint from the chapters wins over the
// remembered intro. An unchanged offer returns early, which spares the view a signal per position
// and lets creditsStarted() run on entering the credits instead of throughout them.
void PlayerScreenModel::updateOffer(qint64 positionMs)
{
    std::optional<SkipHint> offer;
    if (!m_chapters.isEmpty())
        offer = skipHintAt(m_chapters, std::chrono::milliseconds(positionMs), std::chrono::milliseconds(m_duration));
    if (!offer)
        offer = memoryHint(positionMs);
    if (offer == m_offer)
        return;
    m_offer = offer;
    Q_EMIT changed();
    if (m_offer && m_offer->kind == SkipKind::credits)
        creditsStarted();
}

void PlayerScreenModel::creditsStarted()
{
    if (m_creditsOffered || !m_deps.settings || !m_deps.settings->creditsNext())
        return;
    if (nextEpisode()) {
        // Remembered per episode: after a cancelled countdown, seeking back into the credits does
        // not start another one. playNext() clears it.
        m_creditsOffered = true;
        offerNextEpisode();
    }
}

void PlayerScreenModel::offerNextEpisode()
{
    // The credits and the end of playback both lead here; a filled m_upNext means that a countdown
    // already runs, and it is not restarted.
    if (!m_deps.settings || !m_deps.settings->autoplayNext() || m_upNext)
        return;
    const std::optional<MediaItem> next = nextEpisode();
    if (!next)
        return;
    m_upNextTimer->stop();
    m_upNext = next;
    m_countdown.start();
    Q_EMIT changed();
    m_upNextTimer->start(UpNextCountdown::kStepMs);
}

void PlayerScreenModel::onUpNextTimer()
{
    if (m_closed)
        return;
    // The countdown object decides what each beat means; on play, playNext() stops the timer
    // itself.
    switch (m_countdown.tick()) {
    case UpNextCountdown::Step::counted:
        Q_EMIT changed();
        break;
    case UpNextCountdown::Step::play:
        playNext();
        break;
    case UpNextCountdown::Step::idle:
        m_upNextTimer->stop();
        break;
    }
}

// Moves the page on to the episode in m_upNext, reusing the engine. Saving comes first, since it
// files the position under the old m_vod. Chapters, offer, error and the credits mark belong to
// the old episode and are cleared before the new one opens. Taking m_upNext out with exchange
// allows the next countdown to be offered.
void PlayerScreenModel::playNext()
{
    if (!active())
        return;
    m_upNextTimer->stop();
    if (!m_upNext)
        return;
    savePosition(false);  // the resume point of the episode that ends
    const MediaItem next = *std::exchange(m_upNext, std::nullopt);
    m_countdown.cancel();
    m_vod = next;
    m_vodTitle = next.name();
    m_errorText.clear();
    m_chapters.clear();
    m_offer.reset();
    m_creditsOffered = false;
    m_started = false;
    Q_EMIT changed();
    // From the start: the next episode never takes a resume point here.
    openCurrent(false, true);
    onChannelChanged();
    loadChapters();
}

void PlayerScreenModel::cancelNext()
{
    // The pointer is null before start() and after pageClosed(), while a cancel can still come in.
    if (m_upNextTimer)
        m_upNextTimer->stop();
    if (!m_upNext)
        return;
    m_upNext.reset();
    m_countdown.cancel();
    Q_EMIT changed();
}

void PlayerScreenModel::doSkip()
{
    if (!m_offer || !active())
        return;
    const SkipHint hint = *m_offer;
    // For credits the skip means the next episode, played at once without a countdown. If there is
    // none, the code falls through to a plain jump.
    if (hint.kind == SkipKind::credits) {
        if (const std::optional<MediaItem> next = nextEpisode()) {
            m_upNextTimer->stop();
            m_upNext = next;
            playNext();
            return;
        }
    }
    // Using the offer counts as a lesson too, so the remembered window can follow what the user
    // does.
    if (hint.kind == SkipKind::intro)
        learnSkip(m_position, hint.to.count());
    // Near the end the jump lands on the end itself. While the duration is unknown the target stands: a
    // jump to "the duration" would go back to the start.
    const qint64 target = m_duration <= 0 || hint.to.count() < m_duration - 2000 ? hint.to.count() : m_duration;
    // With a duration of 1 500 000 ms, a target of 1 490 000 stands, while 1 499 000 lies within
    // the last 2000 ms and becomes 1 500 000.
    seekTo(target);
    // Withdrawn now, because the position that would clear it arrives only after the seek.
    m_offer.reset();
    Q_EMIT changed();
}

// Receives long forward jumps from seekBy() and intro skips from doSkip(). learnIntro() judges
// from the two positions and the duration whether this gives an intro window; without one nothing
// is stored. The store is written only when the window differs from the known one, and the message
// appears only for a series' first window, so later corrections are silent.
void PlayerScreenModel::learnSkip(qint64 fromMs, qint64 toMs)
{
    const std::optional<QString> key = seriesKey();
    if (!key || live() || m_args.catchUp || !m_deps.store)
        return;
    const std::optional<IntroWindow> window = learnIntro(std::chrono::milliseconds(fromMs),
                                                         std::chrono::milliseconds(toMs),
                                                         std::chrono::milliseconds(m_duration));
    if (!window)
        return;
    const std::optional<IntroWindow> known = m_deps.store->introFor(*key);
    if (known == window)
        return;
    m_deps.store->rememberIntro(*key, *window);
    if (!known)
        flash(velmora::tr(QStringLiteral("Skip remembered for the next episodes")));
}

}  // namespace velmora
