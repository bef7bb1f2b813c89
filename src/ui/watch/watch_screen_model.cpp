/*
 * Runs one watch page: it plays an item, reacts to the engine, and computes the controls and
 * panels around the picture. start() makes the timers and the engine, subscribe() turns engine
 * signals into members, and startStream() opens the first item; later ones go through tuneTo() or
 * switchTo() to openItem(). m_cur is the item playing, and the panels are worked out from it when
 * read. While m_handedOff is set, the full-screen player uses the engine and this page's handlers
 * mostly stand back. pageClosed() releases what start() acquired.
 */
#include "ui/watch/watch_screen_model.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "player/engine_prep.h"
#include "player/engine_recipe.h"
#include "player/engine_settings.h"
#include "player/mpv_engine.h"
#include "player/mpv_props_io.h"
#include "player/playback_store.h"
#include "player/player_host.h"
#include "services/diagnostics/crash_guard.h"
#include "services/guide/guide_layout.h"
#include "services/metadata/detail_logic.h"
#include "services/playback/play_choices.h"
#include "services/provider/provider_url.h"
#include "services/routing/nav_guard.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/detail/details_kit.h"
#include "ui/detail/title_page_model.h"
#include "ui/lists/lists_models.h"
#include "ui/player/player_screen_model.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace velmora {

namespace {

constexpr int kSaveEveryMs = 5000;
constexpr int kTickMs = 30'000;
// Ten ticks of 30 seconds: a channel's short guide is read again every five minutes.
constexpr int kTicksPerGuide = 10;
// The full-screen player waits this long at most for the stage to let go of the engine's picture.
constexpr int kReleaseWaitMs = 400;

// Starts an engine operation without waiting for it. The engine pointer and the operation are
// parameters of the inner coroutine, so both live in its frame until the operation ends; captures
// would not. A null or destroyed engine is skipped, and a failure is swallowed, so callers learn
// the outcome only through the engine's signals.
void detach(QPointer<Engine> engine, std::function<QCoro::Task<>(Engine&)> op)
{
    [](QPointer<Engine> e, std::function<QCoro::Task<>(Engine&)> f) -> QCoro::Task<> {
        try {
            if (e)
                co_await f(*e);
        } catch (const std::exception&) {
        }
    }(std::move(engine), std::move(op));
}

// A missing map entry arrives as an invalid QVariant and must read as "no value", not as 0.
std::optional<int> intOf(const QVariant& value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    return value.isValid() && ok ? std::optional<int>(n) : std::nullopt;
}

bool noRating(const QString& text) { return text.isEmpty() || text == u"0" || text == u"0.0"; }

// The programme on now and the next one of a channel's guide, as short guide entries.
QList<EpgEntry> onNowAndNext(const QList<Programme>& programmes, const QDateTime& now)
{
    const ProgrammeNowNext found = programmeNowNext(programmes, now);
    QList<EpgEntry> entries;
    for (const std::optional<Programme>& p : {found.now, found.next})
        if (p)
            entries.append(EpgEntry{p->title, p->start, p->stop});
    return entries;
}

QString guideTime(const QDateTime& time) { return QLocale::system().toString(time.toLocalTime().time(), QLocale::ShortFormat); }

}  // namespace

WatchLayout watchLayoutFor(qreal width, qreal height)
{
    // The width is tested first, so 1000 × 1200 is wide although it is taller than broad. Below
    // 900, 600 × 800 is portrait, while 800 × 600 and a square 800 × 800 scroll.
    if (width >= 900)
        return WatchLayout::wide;
    return height > width ? WatchLayout::portrait : WatchLayout::scrolling;
}

qreal watchSideWidth(qreal width) { return width >= 1300 ? 440 : 380; }

QList<VideoTrack> videoTracksOf(const QVariantList& trackList)
{
    // The two fixed entries come before the real tracks, so the list is never empty, even when the
    // engine reports no video.
    QList<VideoTrack> tracks{VideoTrack{QStringLiteral("auto"), {}, {}, {}}, VideoTrack{QStringLiteral("no"), {}, {}, {}}};
    for (const QVariant& entry : trackList) {
        const QVariantMap m = entry.toMap();
        if (m.value(QStringLiteral("type")).toString() != u"video")
            continue;
        // The bitrate named by the HLS playlist is preferred; the demuxer's own value is used only
        // when that one is absent.
        std::optional<int> bitrate = intOf(m.value(QStringLiteral("hls-bitrate")));
        if (!bitrate)
            bitrate = intOf(m.value(QStringLiteral("demux-bitrate")));
        tracks.append(VideoTrack{m.value(QStringLiteral("id")).toString(), intOf(m.value(QStringLiteral("demux-w"))),
                                 intOf(m.value(QStringLiteral("demux-h"))), bitrate});
    }
    return tracks;
}

std::optional<QString> watchRating(const std::optional<double>& metadata, const std::optional<QString>& own)
{
    // The metadata rating goes before the item's own: 7.46 is written as "7.5" and shown as "★
    // 7.5". The own rating is text already and is only trimmed.
    QString text;
    if (metadata)
        text = QString::number(*metadata, 'f', 1);
    else if (own)
        text = own->trimmed();
    // Tested after rounding, so a metadata rating of 0.04 has become "0.0" and counts as no
    // rating.
    if (noRating(text))
        return std::nullopt;
    return QStringLiteral("★ ") + text;
}

QString watchFacts(const std::optional<TmdbInfo>& info, const MediaItem& playing, const MediaItem& target)
{
    std::optional<QString> runtime;
    if (info && info->runtime && *info->runtime > 0)
        runtime = formatRuntime(*info->runtime);
    // The quality is read from the name of the copy that plays, because copies of one title can
    // differ in it; the metadata's resolution is only the fallback. The rating below belongs to
    // the target instead.
    std::optional<QString> quality = qualityTagOf(playing.name());
    if (!quality && info && info->tech)
        quality = info->tech->resolution();
    return joinPresent({info ? info->year : std::nullopt, runtime,
                        watchRating(info ? info->voteAverage : std::nullopt, target.rating()),
                        info ? info->certification : std::nullopt, quality},
                       QStringLiteral("  ·  "));
}

WatchScreenModel::WatchScreenModel(WatchArgs args, RouteContext route, QObject* parent)
    : PageModel(parent), m_args(std::move(args)), m_route(std::move(route)), m_cur(m_args.item), m_single{m_args.item}
{
    // Favourites, watched marks and the catalogue redraw the panels at once.
    if (m_route.app)
    {
        connect(m_route.app, &AppState::changed, this, &WatchScreenModel::changed);
        connect(m_route.app, &AppState::changed, this, &WatchScreenModel::tilesChanged);
    }
}

// Closing may already have happened; pageClosed() does its work once, so the second call changes
// nothing.
WatchScreenModel::~WatchScreenModel() { pageClosed(); }

// Without a channel list the page's own item stands as a list of one, so index() and zapBy() need
// no special case. The result refers to a member and is valid only as long as the model.
const QList<MediaItem>& WatchScreenModel::channels() const { return m_args.channels ? *m_args.channels : m_single; }

int WatchScreenModel::index() const
{
    const QList<MediaItem>& list = channels();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].key() == m_cur.key())
            return i;
    // 0 also stands for "not in the list", so a caller cannot tell that case from the first entry.
    return 0;
}

std::optional<WatchEpisode> WatchScreenModel::episodeOf(const QString& key) const
{
    if (!m_args.episodes)
        return std::nullopt;
    for (const WatchEpisode& e : *m_args.episodes)
        if (e.item.key() == key)
            return e;
    return std::nullopt;
}

// ---------------------------------------------------------------- start and engine events

void WatchScreenModel::start()
{
    // Runs once, and not after closing. pageClosed() tests m_begun too: a page that never started
    // has nothing to release.
    if (m_begun || m_closed)
        return;
    m_begun = true;
    PlayerHost* host = m_route.player.host;
    if (host) {
        // Paired with addBusy(-1) in pageClosed().
        host->addBusy(1);
        // Put off to the next turn of the event loop, when the page may have closed already; hence
        // the new test of the page and the host.
        QTimer::singleShot(0, this, [this] {
            if (mounted() && m_route.player.host)
                m_route.player.host->closeMiniPlayer();
        });
    }
    // After the first frame: first in the recently watched list; a channel is remembered and its guide read.
    QTimer::singleShot(0, this, [this] {
        if (!mounted())
            return;
        if (m_route.player.store)
            m_route.player.store->markWatched(m_cur);
        if (live())
            onTuned();
    });
    if (qGuiApp)
        m_lifecycle = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                              &WatchScreenModel::applicationStateChanged);
    if (host) {
        host->keepAwake(true);
        // Remembers that this page asked to keep the screen awake, so that pageClosed() takes back
        // only its own request.
        m_awake = true;
    }
    // The timers are made before the engine, which can fail: scheduleHide(), flash() and tuneTo()
    // use them without a null test and can also run on a page that only shows an error.
    m_hideTimer = makeTimer(this, true, [this] { onHide(); });
    m_upNextTimer = makeTimer(this, false, [this] { onUpNextTick(); });
    m_zapTimer = makeTimer(this, true, [this] { tunePending(); });
    // Fires when an opened channel has given no position in time. Once one arrived, m_gotPosition
    // makes it do nothing.
    m_stallTimer = makeTimer(this, true, [this] {
        if (mounted() && !m_handedOff && !m_gotPosition)
            failover();
    });
    m_flashTimer = makeTimer(this, true, [this] {
        if (!mounted())
            return;
        m_toast.clear();
        Q_EMIT toastChanged();
    });
    m_releaseTimer = makeTimer(this, true, [this] { stageReleased(); });
    // The journal begins before the engine is made, so a crash during its creation is covered as
    // well.
    beginJournal();
    try {
        const EngineSettings settings = engineSettingsFrom(*m_route.player.settings);
        const EngineRecipe recipe = EngineRecipe::forPlayer(PlayerKind::watchPage, settings);
        std::unique_ptr<Engine> made =
            m_route.player.makeEngine ? m_route.player.makeEngine(recipe) : MpvEngine::create(recipe);
        // The unique pointer gives the engine up, and the QObject parent set next owns it from
        // then on.
        m_engine = made.release();
        m_engine->setParent(this);
        Q_EMIT engineChanged();
    } catch (const std::exception& e) {
        const QString text = redactUrls(velmora::errorText(e));
        CrashGuard::log(u"exception " + text);
        showError(text);
        // Without an engine there are no subscriptions, no saving and no stream. The page stays
        // open with the error text, and pageClosed() still releases the rest.
        return;
    }
    // Connected before startStream(), so no signal of the first opening is missed.
    subscribe();
    if (m_args.item.kind() != MediaKind::live)
        loadInfo(target());
    m_saveTimer = makeTimer(this, false, [this] { savePosition(); });
    m_saveTimer->start(kSaveEveryMs);
    // The coroutine runs up to its first real wait and then returns here, so the lines below run
    // while the stream may still be opening.
    startStream();
    scheduleHide();
    // The tick serves the guide panel, which films and episodes do not have.
    if (m_args.item.kind() == MediaKind::live) {
        m_tickTimer = makeTimer(this, false, [this] { onTick(); });
        m_tickTimer->start(kTickMs);
    }
}

void WatchScreenModel::subscribe()
{
    Engine* e = m_engine;
    // The connections are kept so that pageClosed() can cut them before it disposes of the engine.
    m_subs = {
        connect(e, &Engine::playingChanged, this, [this](bool on) { set([&] { m_playing = on; }); }),
        connect(e, &Engine::bufferingChanged, this, [this](bool on) { set([&] { m_buffering = on; }); }),
        connect(e, &Engine::durationChanged, this, [this](qint64 ms) { set([&] { m_dur = ms; }); }),
        connect(e, &Engine::volumeChanged, this, [this](double v) { set([&] { m_volume = v; }); }),
        connect(e, &Engine::propertyChanged, this,
                [this](const QString& name, const QVariant& value) {
                    // Other engine properties are ignored here; the track list alone decides the
                    // rows of the quality menu.
                    if (name == u"track-list")
                        set([&] { m_qualities = qualityChoices(videoTracksOf(value.toList())); });
                }),
        connect(e, &Engine::tracksChanged, this,
                [this] {
                    // While the engine makes its own choice the automatic entry is the selected one, whichever
                    // variant it plays.
                    set([&] {
                        m_videoTrack = !m_engine                             ? QString()
                                       : m_engine->videoChoice() == u"auto" ? QStringLiteral("auto")
                                                                             : m_engine->selectedVideo();
                    });
                }),
        connect(e, &Engine::positionChanged, this, &WatchScreenModel::onPosition),
        connect(e, &Engine::errorOccurred, this, &WatchScreenModel::onEngineError),
        connect(e, &Engine::completedChanged, this,
                [this](bool done) {
                    // The end of a film or episode leads to the next one. A channel has no next
                    // episode, and during full screen this page offers nothing.
                    if (done && !m_handedOff && !live() && mounted())
                        offerNext();
                }),
    };
}

QCoro::Task<> WatchScreenModel::startStream()
{
    // Page and engine are watched separately, since either can be gone after a wait. A missing
    // engine makes use() throw, which ends in the catch block below; a missing page only skips the
    // steps that touch it.
    QPointer<WatchScreenModel> self = this;
    QPointer<Engine> engine = m_engine;
    const EngineSettings settings = engineSettingsFrom(*m_route.player.settings);
    const PlayChoices choices = m_args.choices.value_or(PlayChoices{});
    const bool isLive = live();
    // A channel opens the copy that failover() chose for its key, if there is one; m_cur itself
    // stays the listed channel.
    const MediaItem media = isLive ? m_override.value(m_cur.key(), m_cur) : m_cur;
    const auto use = [&engine]() -> Engine& {
        if (!engine)
            throw Error(QStringLiteral("The player was already closed."));
        return *engine;
    };
    try {
        QCoro::Task<> preparing = prepareEngine(engine, settings, choices, isLive);
        co_await std::move(preparing);
        // A start position is passed for films and episodes only; a channel is opened without one.
        const Media first{media.url().value_or(QString()), isLive ? std::nullopt : m_args.at,
                          media.hdr().value_or(Headers{})};
        // The marks before and after opening let the journal tell a crash while opening from one
        // after it.
        CrashGuard::mark(QStringLiteral("open"));
        QCoro::Task<> opening = use().open(first);
        co_await std::move(opening);
        CrashGuard::mark(QStringLiteral("opened"));
        // The watch starts only when open() has returned, so a slow opening does not use up its
        // time. A position that came earlier does no harm, as the timer's handler tests
        // m_gotPosition.
        if (isLive && self && self->mounted())
            self->armStall();
        if (const std::optional<double> speed = speedToApply(choices, settings, isLive))
            co_await use().setRate(*speed);
    } catch (const std::exception& e) {
        const QString text = redactUrls(velmora::errorText(e));
        CrashGuard::log(u"exception " + text);
        if (self)
            self->showError(text);
    }
}

// Opens an item after the first one. The engine was already prepared by startStream(), so only the
// media changes. The flag watch asks for the stall watch: channels pass true, films and episodes
// false.
QCoro::Task<> WatchScreenModel::openItem(MediaItem item, std::optional<std::chrono::milliseconds> start, bool watch)
{
    QPointer<WatchScreenModel> self = this;
    QPointer<Engine> engine = m_engine;
    if (!engine)
        co_return;
    try {
        const Media media{item.url().value_or(QString()), start, item.hdr().value_or(Headers{})};
        QCoro::Task<> opening = engine->open(media);
        co_await std::move(opening);
        if (watch && self && self->mounted())
            self->armStall();
    } catch (const std::exception& e) {
        const QString text = redactUrls(velmora::errorText(e));
        CrashGuard::log(u"exception " + text);
        if (self)
            self->showError(text);
    }
}

void WatchScreenModel::showError(const QString& text) { set([&] { m_error = text; }); }

void WatchScreenModel::onPosition(qint64 ms)
{
    if (!mounted() || m_handedOff)
        return;
    bool redraw = false;
    // Only the first position above 0 passes, because exchange() sets the flag in the same step.
    // From then on the stall watch counts the stream as running.
    if (ms > 0 && !std::exchange(m_gotPosition, true)) {
        CrashGuard::mark(QStringLiteral("playing"));
        redraw = true;
    }
    // Works in whole seconds: going from 12300 to 12900 ms changes nothing, 13000 ms updates m_pos
    // and signals. During a drag the position is held back, so it does not fight the user's
    // finger.
    if (!live() && ms / 1000 != m_pos / 1000 && !m_drag) {
        m_pos = ms;
        Q_EMIT positionChanged();
    }
    // A position above 0 proves that something plays, so an earlier error text no longer applies.
    if (!m_error.isEmpty() && ms > 0) {
        m_error.clear();
        redraw = true;
    }
    if (redraw)
        Q_EMIT changed();
}

void WatchScreenModel::onEngineError(const QString& text)
{
    const QString safe = redactUrls(text);
    CrashGuard::log(u"error " + safe);
    // A channel first tries another copy; the error text appears only when none is left or the
    // item is not a channel.
    if (live() && !m_handedOff && failover())
        return;
    showError(safe);
}

void WatchScreenModel::onTuned()
{
    SettingsState* settings = m_route.player.settings;
    settings->set(QStringLiteral("lastLive"), Json(m_cur.key().toStdString()), false);
    // True while a channel is tuned here; pageClosed() writes it back to false.
    settings->set(QStringLiteral("lastLiveOpen"), Json(true), false);
    // The guide panel also reads the source's guide, as the guide page does; its arrival redraws the page.
    if (m_route.player.store)
        m_route.player.store->loadGuide();
    loadEpg();
}

QCoro::Task<> WatchScreenModel::loadEpg()
{
    QPointer<WatchScreenModel> self = this;
    const MediaItem channel = m_cur;
    PlaybackStore* store = m_route.player.store;
    if (!store)
        co_return;
    try {
        QCoro::Task<QList<EpgEntry>> asking = store->epg(channel);
        QList<EpgEntry> entries = co_await std::move(asking);
        // The user may have changed channel during the wait. Without the comparison of keys, a
        // late answer would put the old channel's programmes under the new one.
        if (self && self->mounted() && self->m_cur.key() == channel.key()) {
            self->m_epg = std::move(entries);
            Q_EMIT self->changed();
        }
    } catch (const std::exception&) {
    }
}

void WatchScreenModel::onTick()
{
    if (!mounted() || m_handedOff)
        return;
    // The count goes up first, so the guide is read at the tenth tick and not at the first. The
    // other ticks only redraw, which moves the programme's progress on.
    if (++m_ticks % kTicksPerGuide == 0)
        loadEpg();
    Q_EMIT changed();
}

void WatchScreenModel::savePosition(bool notify)
{
    if (!m_engine || live() || !m_route.player.store || m_engine->isDisposed())
        return;
    // Asks the engine and not m_pos, which moves in whole seconds and stands still during a drag
    // or full screen. The position is stored under m_cur, so callers must save before they change
    // it.
    m_route.player.store->savePosition(m_cur, m_engine->position(), m_engine->duration(), notify);
}

// ---------------------------------------------------------------- channels: tuning, stall watch, failover

void WatchScreenModel::tuneTo(MediaItem channel)
{
    // An item without an address cannot be opened, and choosing the channel that already plays
    // must not restart it.
    if (!mounted() || !channel.url() || channel.url()->isEmpty() || channel.key() == m_cur.key())
        return;
    // The old channel's watch could otherwise run out while the new one is still opening and send
    // it to another copy too early.
    m_stallTimer->stop();
    m_cur = channel;
    m_error.clear();
    m_qualities.clear();
    m_epg.clear();
    m_gotPosition = false;
    Q_EMIT changed();
    Q_EMIT tilesChanged();
    if (m_route.player.store)
        m_route.player.store->markWatched(channel);
    onTuned();
    // A channel that changed to another copy earlier opens that copy again, while lists, guide and
    // settings keep using the listed channel.
    openItem(m_override.value(channel.key(), channel), std::nullopt, true);
}

void WatchScreenModel::tuneAt(int position)
{
    const QList<MediaItem>& list = channels();
    if (position >= 0 && position < list.size())
        tuneTo(list[position]);
}

void WatchScreenModel::armStall()
{
    m_stallTimer->stop();
    if (live())
        m_stallTimer->start(kStallWatchMs);
}

// Before start() there is no timer, hence the null test.
bool WatchScreenModel::stallWatchActive() const { return m_stallTimer && m_stallTimer->isActive(); }

bool WatchScreenModel::failover()
{
    if (!live() || !mounted() || !m_route.player.store)
        return false;
    // m_cursor picks the next copy for this channel's key; none means that the caller has to show
    // the error.
    const std::optional<MediaItem> copy = m_cursor.next(m_cur.key(), m_route.player.store->alternatesFor(m_cur));
    if (!copy)
        return false;
    // Stored under the listed channel's key. m_cur does not change, so the title, the guide and
    // the marked tile stay as they are.
    m_override.insert(m_cur.key(), *copy);
    m_gotPosition = false;
    flash(trf(QStringLiteral("Trying another copy of {name}"), {{QStringLiteral("name"), m_cur.name()}}));
    // The new copy is watched as well: if it stalls too, this method runs again with the following
    // copy, until m_cursor has none left.
    openItem(*copy, std::nullopt, true);
    return true;
}

void WatchScreenModel::zapBy(int step)
{
    const QList<MediaItem>& list = channels();
    if (list.size() <= 1 || !mounted())
        return;
    // A press only moves a pending target and shows its name. Each press restarts the timer, so
    // several quick presses end in one tuning by tunePending().
    const int target = m_zap.step(index(), step, int(list.size()));
    // Numbers shown to the user count from 1: position 4 appears as "5".
    flash(QString::number(target + 1) + QStringLiteral(" · ") + list[target].name());
    m_zapTimer->stop();
    m_zapTimer->start(kZapSettleMs);
}

void WatchScreenModel::tunePending()
{
    const std::optional<int> target = m_zap.take();
    if (!mounted() || !target)
        return;
    // Stepping away and back again leaves the current channel playing without reopening it.
    if (*target != index())
        tuneAt(*target);
}

// ---------------------------------------------------------------- films and episodes

void WatchScreenModel::switchTo(MediaItem item, std::optional<std::chrono::milliseconds> at)
{
    if (!mounted() || !item.url() || item.url()->isEmpty())
        return;
    // Channels have their own path, with stall watch and guide and without a saved position.
    if (item.kind() == MediaKind::live) {
        tuneTo(item);
        return;
    }
    // Must come before m_cur changes, or the old item's position would be stored under the new
    // one.
    savePosition();
    m_upNextTimer->stop();
    std::optional<std::chrono::milliseconds> start = at;
    // A given start wins, even 0: playUpNext() passes 0 to begin at the start. Only when none is
    // given is the stored position used, and only if the setting allows it.
    if (!start && m_route.player.settings->autoResume() && m_route.player.store)
        start = m_route.player.store->resumeFor(item);
    // Another film drops the old details at once, so they do not stand beside the new title while
    // its own are loading. Episodes keep the details already loaded.
    if (!isEpisode() && item.key() != m_cur.key()) {
        m_info.reset();
        loadInfo(item);
    }
    m_cur = item;
    m_gotPosition = false;
    m_upNext.reset();
    m_error.clear();
    m_qualities.clear();
    // Set ahead of the engine's first report: with a start of 65000 ms the bar stands at 65
    // seconds while the stream opens, not at 0.
    m_pos = start ? start->count() : 0;
    m_dur = 0;
    // Forgets the season picked by hand, so the episode list follows the item that now plays.
    m_season.reset();
    Q_EMIT changed();
    Q_EMIT tilesChanged();
    Q_EMIT positionChanged();
    if (m_route.player.store)
        m_route.player.store->markWatched(item);
    openItem(item, start, false);
}

void WatchScreenModel::offerNext()
{
    // The finished item is saved even when there is no next episode or automatic play is off.
    savePosition(true);
    const std::optional<WatchEpisode> next = after();
    if (!next || !m_route.player.settings->autoplayNext())
        return;
    m_upNext = next;
    m_countdown = kUpNextSeconds;
    Q_EMIT changed();
    m_upNextTimer->stop();
    m_upNextTimer->start(1000);
}

void WatchScreenModel::onUpNextTick()
{
    if (!mounted()) {
        m_upNextTimer->stop();
        return;
    }
    // The countdown ends at 1, not 0: from 3, the first tick shows 2, the second shows 1 and the
    // third plays the episode.
    if (m_countdown > 1) {
        --m_countdown;
        Q_EMIT changed();
        return;
    }
    m_upNextTimer->stop();
    playUpNext();
}

std::optional<WatchEpisode> WatchScreenModel::after() const
{
    if (!m_args.episodes)
        return std::nullopt;
    const QList<WatchEpisode>& list = *m_args.episodes;
    // The bound i + 1 leaves out the last episode, which has no successor, and also covers an
    // empty list.
    for (int i = 0; i + 1 < list.size(); ++i)
        if (list[i].item.key() == m_cur.key())
            return list[i + 1];
    return std::nullopt;
}

void WatchScreenModel::playUpNext()
{
    m_upNextTimer->stop();
    // exchange() clears the offer before the switch, so it disappears even if switchTo() refuses
    // the item. With no offer, nothing happens.
    if (const std::optional<WatchEpisode> next = std::exchange(m_upNext, std::nullopt))
        switchTo(next->item, std::chrono::milliseconds(0));
}

void WatchScreenModel::cancelUpNext()
{
    m_upNextTimer->stop();
    set([&] { m_upNext.reset(); });
}

// ---------------------------------------------------------------- full screen and details

void WatchScreenModel::fullScreen()
{
    // NavGuard::allow() stands last, so it is asked only when the hand-over can really take place.
    if (!mounted() || m_handedOff || !m_engine || m_engine->isDisposed() || !NavGuard::allow())
        return;
    savePosition();
    // From here on the page's position, error and key handling leaves the engine alone, until
    // fullScreenClosed() clears the flag.
    m_handedOff = true;
    m_stallTimer->stop();
    m_handOverPending = true;
    // The full-screen player takes the picture over as it is: the stream goes on without being read again.
    m_engine->holdVideo(true);
    // The frame that draws the stage without the engine, and one more to be sure it was swapped.
    m_framesToRelease = 2;
    Q_EMIT changed();
    if (m_window)
        m_window->update();
    // The stage lets go of the picture with its next frame (one render context per engine) and says so
    // through stageReleased; the wait is bounded.
    m_releaseTimer->start(kReleaseWaitMs);
}

void WatchScreenModel::watchFrames(QQuickWindow* window)
{
    if (window == m_window)
        return;
    // The old window's frames must no longer count once the stage sits in another window.
    disconnect(m_frames);
    m_window = window;
    if (!window)
        return;
    // Frames are swapped on the render thread: counted here, on this object's thread.
    m_frames = connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            // Frames count only during a hand-over: the first takes the number from 2 to 1, the
            // second to 0 and releases the stage.
            if (m_handOverPending && m_framesToRelease > 0 && --m_framesToRelease == 0)
                stageReleased();
        },
        Qt::QueuedConnection);
}

void WatchScreenModel::stageReleased()
{
    // Both the frame count and the timer lead here. The flag lets the first through and stops the
    // second, so the player page is pushed once.
    if (!m_handOverPending || !mounted())
        return;
    m_handOverPending = false;
    m_releaseTimer->stop();
    PlayerArgs args;
    args.title = m_cur.name();
    args.url = m_cur.url().value_or(QString());
    args.item = m_cur;
    // The channel list goes along only for a channel; a film or episode gets no zapping queue.
    if (live())
        args.queue = m_args.channels;
    if (m_args.episodes) {
        QList<MediaItem> items;
        for (const WatchEpisode& e : *m_args.episodes)
            items.append(e.item);
        args.episodes = std::move(items);
    }
    args.catchUp = false;
    args.keepPlayer = true;
    // The running engine itself is passed on, so full screen continues this stream and does not
    // open a second one.
    args.session = m_engine;
    QPointer<WatchScreenModel> self = this;
    // The full-screen player reports the channel or episode it moved on to; no redraw until it closes.
    args.onChannelChanged = [self](const MediaItem& item, const QString&) {
        if (self)
            self->m_cur = item;
    };
    Navigator::Page page = playerPage(m_route, std::move(args));
    if (page.model)
        connect(page.model, &QObject::destroyed, this, [this] {
            // After the player's teardown, not inside it.
            QTimer::singleShot(0, this, &WatchScreenModel::fullScreenClosed);
        });
    m_route.navigator->push(std::move(page));
}

void WatchScreenModel::fullScreenClosed()
{
    if (!mounted() || !m_handedOff)
        return;
    m_handedOff = false;
    // The full-screen player ended its journal as it closed: this page's playback goes on in a new one.
    beginJournal();
    CrashGuard::mark(QStringLiteral("playing"));
    if (m_engine) {
        // Read straight from the engine: onPosition() ignored its reports during full screen, so
        // m_pos is still the value from before.
        m_playing = m_engine->playing();
        m_buffering = m_engine->buffering();
        m_dur = m_engine->durationMs();
        m_pos = m_engine->positionMs();
    }
    m_season.reset();
    m_error.clear();
    // m_cur may be another channel by now, so its guide is read anew and it becomes the remembered
    // channel.
    if (live()) {
        m_epg.clear();
        onTuned();
    }
    // The full-screen player may have been replaced by another page (an archive programme): this page is
    // not on top then, and its engine does not play on under it.
    const Navigator::Page* top = m_route.navigator->top();
    if (m_engine && (!top || top->model != this)) {
        m_engine->holdVideo(false);  // no view of this page takes the picture now
        detach(m_engine, [](Engine& e) { return e.pause(); });
    }
    Q_EMIT changed();
    Q_EMIT tilesChanged();
    Q_EMIT positionChanged();
    showControls();
}

void WatchScreenModel::openDetails()
{
    if (!mounted() || !m_route.app || !NavGuard::allow())
        return;
    // The guard was asked before pausing, so a refused press does not stop the picture.
    detach(m_engine, [](Engine& e) { return e.pause(); });
    // For an episode the details are those of its series.
    openAllowedItem(m_route, m_args.series ? *m_args.series : m_cur);
}

// ---------------------------------------------------------------- controls

bool WatchScreenModel::handleKey(int key, bool autoRepeat)
{
    // A held key acts once. False tells the caller that the key was not used and may serve
    // something else, such as moving the focus.
    if (autoRepeat || !mounted() || !m_engine || m_handedOff)
        return false;
    bool handled = true;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_K:
        togglePlay();
        break;
    case Qt::Key_Up:
        // Up and Down change channels, Left and Right seek in films and episodes. In the other
        // case the key is reported as unused.
        if (live())
            zapBy(-1);
        else
            handled = false;
        break;
    case Qt::Key_Down:
        if (live())
            zapBy(1);
        else
            handled = false;
        break;
    case Qt::Key_Left:
        if (!live())
            seekBy(-seekSecs());
        else
            handled = false;
        break;
    case Qt::Key_Right:
        if (!live())
            seekBy(seekSecs());
        else
            handled = false;
        break;
    case Qt::Key_F:
        fullScreen();
        break;
    case Qt::Key_M:
        toggleMute();
        break;
    default:
        handled = false;
    }
    // An unused key does not bring the controls up.
    if (handled)
        showControls();
    return handled;
}

void WatchScreenModel::togglePlay()
{
    if (mounted() && m_engine)
        detach(m_engine, [](Engine& e) { return e.playOrPause(); });
}

void WatchScreenModel::toggleMute()
{
    if (!mounted() || !m_engine)
        return;
    double to = 0;
    // Muting is volume 0 here, not a separate state. At volume 70 the first call stores 70 and
    // sets 0, the next sets 70 again; with no earlier volume known it goes to 100. m_volume
    // follows through the engine's signal.
    if (m_volume > 0) {
        m_lastVolume = m_volume;
    } else {
        to = m_lastVolume > 0 ? m_lastVolume : 100;
    }
    detach(m_engine, [to](Engine& e) { return e.setVolume(to); });
}

void WatchScreenModel::seekBy(int seconds)
{
    if (!mounted() || !m_engine)
        return;
    // At 4 seconds, a step of -10 ends at 0. The upper limit applies only when the duration is
    // known.
    qint64 target = std::max<qint64>(0, m_engine->positionMs() + qint64(seconds) * 1000);
    if (m_dur > 0)
        target = std::min(target, m_dur);
    detach(m_engine, [target](Engine& e) { return e.seek(std::chrono::milliseconds(target)); });
    showControls();
}

void WatchScreenModel::showControls()
{
    if (!mounted())
        return;
    if (!m_controlsVisible) {
        m_controlsVisible = true;
        Q_EMIT changed();
    }
    // Runs also when the controls were visible already, so each use starts their time again.
    scheduleHide();
}

void WatchScreenModel::scheduleHide()
{
    if (!mounted())
        return;
    m_hideTimer->stop();
    const qint64 secs = m_route.player.settings->controlsHideSecs();
    // A setting of 0 or less starts no timer, and the controls stay.
    if (secs > 0)
        m_hideTimer->start(int(secs * 1000));
}

void WatchScreenModel::onHide()
{
    // A paused picture or a running drag keeps the controls on screen.
    if (mounted() && m_playing && !m_drag && m_controlsVisible)
        set([&] { m_controlsVisible = false; });
}

void WatchScreenModel::flash(const QString& text)
{
    if (!mounted())
        return;
    m_flashTimer->stop();
    m_toast = text;
    Q_EMIT toastChanged();
    m_flashTimer->start(kWatchFlashMs);
}

void WatchScreenModel::dragTo(qreal fraction)
{
    if (!mounted() || m_dur <= 0)
        return;
    // Dragging only moves the shown position; the engine seeks once, in dragEnd(). The hide timer
    // stops so the bar does not vanish under the finger.
    m_drag = std::clamp<qreal>(fraction, 0, 1);
    m_hideTimer->stop();
    Q_EMIT positionChanged();
}

void WatchScreenModel::dragEnd(qreal fraction)
{
    if (!mounted() || m_dur <= 0)
        return;
    // With a duration of 200000 ms, letting go at 0.25 seeks to 50000 ms.
    const qint64 target = std::llround(double(m_dur) * std::clamp<qreal>(fraction, 0, 1));
    detach(m_engine, [target](Engine& e) { return e.seek(std::chrono::milliseconds(target)); });
    // The target becomes the position before the drag is dropped; otherwise the bar would jump
    // back to the old place until the engine reports again.
    m_pos = target;
    m_drag.reset();
    Q_EMIT positionChanged();
    Q_EMIT changed();
    showControls();
}

qint64 WatchScreenModel::shownPosition() const { return m_drag ? std::llround(double(m_dur) * *m_drag) : m_pos; }

QString WatchScreenModel::timeText() const
{
    return clock(std::chrono::milliseconds(shownPosition())) + QStringLiteral(" / ") + clock(std::chrono::milliseconds(m_dur));
}

qreal WatchScreenModel::seekFraction() const
{
    if (m_drag)
        return *m_drag;
    // Without a known duration the bar stays at the start, and the division by zero is avoided.
    if (m_dur < 1)
        return 0;
    return std::clamp<qreal>(qreal(m_pos) / qreal(m_dur), 0, 1);
}

qreal WatchScreenModel::subtitleSize() const { return subtitleSizeFor(m_route.player.settings->subSize()); }

// The setting is read as a 32-bit ARGB value, and its alpha part is kept.
QColor WatchScreenModel::subtitleColor() const { return QColor::fromRgba(QRgb(m_route.player.settings->subColor())); }

bool WatchScreenModel::subtitleBold() const { return m_route.player.settings->subBold(); }

bool WatchScreenModel::subtitleBackground() const { return m_route.player.settings->subBackground(); }

int WatchScreenModel::seekSecs() const { return int(m_route.player.settings->seekSecs()); }

QVariantList WatchScreenModel::qualities() const
{
    QVariantList rows;
    for (const QualityChoice& q : m_qualities) {
        // A choice without a track is the automatic one. It also counts as checked while
        // m_videoTrack is empty, before the engine has reported a selection.
        const bool automatic = !q.track;
        const bool checked = automatic ? (m_videoTrack.isEmpty() || m_videoTrack == u"auto")
                                       : q.track->id == m_videoTrack;
        rows.append(QVariantMap{{QStringLiteral("label"), automatic ? velmora::tr(QStringLiteral("Auto")) : q.label},
                                {QStringLiteral("checked"), checked}});
    }
    return rows;
}

void WatchScreenModel::selectQuality(int row)
{
    if (!mounted() || row < 0 || row >= m_qualities.size())
        return;
    // The row counts in m_qualities, the list that qualities() shows. The check mark moves only
    // when the engine reports the change.
    const QString id = m_qualities[row].track ? m_qualities[row].track->id : QStringLiteral("auto");
    detach(m_engine, [id](Engine& e) { return e.setVideoTrack(id); });
    showControls();
}

QString WatchScreenModel::upNextTitle() const
{
    if (!m_upNext)
        return {};
    return episodeTag(m_upNext->episode) + QStringLiteral(" · ") + m_upNext->episode.title;
}

// ---------------------------------------------------------------- panels

QString WatchScreenModel::title() const
{
    const std::optional<WatchEpisode> e = episodeOf(m_cur.key());
    return watchHeading(e ? std::optional<Episode>(e->episode) : std::nullopt, m_cur, m_args.series).title;
}

QString WatchScreenModel::subtitle() const
{
    const std::optional<WatchEpisode> e = episodeOf(m_cur.key());
    return watchHeading(e ? std::optional<Episode>(e->episode) : std::nullopt, m_cur, m_args.series)
        .subtitle.value_or(QString());
}

QString WatchScreenModel::categoryName() const
{
    return m_route.app ? m_route.app->liveCategoryName(m_cur) : QString();
}

// Favourite and collection belong to target(), while the watched mark belongs to the item that
// plays.
bool WatchScreenModel::favorite() const { return m_route.app && m_route.app->isFavorite(target()); }

QString WatchScreenModel::collectionLabel() const
{
    return m_route.app ? collectionButtonLabel(*m_route.app, target().key()) : QString();
}

QVariant WatchScreenModel::targetRef() const { return QVariant::fromValue(MediaItemRef(target())); }

bool WatchScreenModel::watched() const { return m_route.app && m_route.app->isWatched(m_cur); }

void WatchScreenModel::toggleFavorite()
{
    if (m_route.app)
        m_route.app->toggleFavorite(target());
}

void WatchScreenModel::toggleWatched()
{
    if (m_route.app)
        m_route.app->setWatched({m_cur}, !watched());
}

QVariantMap WatchScreenModel::guide() const
{
    const QDateTime now = QDateTime::currentDateTime();
    NowAndNext nn = nowAndNext(m_epg, now);
    // Without a word from the provider's short guide (an M3U source has none), the channel's programmes in
    // the source's guide tell what is on, as the guide page shows them.
    if (!nn.now && !nn.next && live() && m_route.player.store)
        nn = nowAndNext(onNowAndNext(m_route.player.store->programmesFor(m_cur), now), now);
    // A programme that is not known leaves its keys out of the map, so the view has to expect them
    // missing.
    QVariantMap map;
    if (nn.now) {
        map[QStringLiteral("nowTitle")] = nn.now->title;
        map[QStringLiteral("nowTimes")] = QString(guideTime(nn.now->start) + QStringLiteral(" – ") + guideTime(nn.now->end));
        map[QStringLiteral("progress")] = nn.progress;
    }
    if (nn.next) {
        map[QStringLiteral("nextTitle")] = nn.next->title;
        map[QStringLiteral("nextTimes")] = QString(guideTime(nn.next->start) + QStringLiteral(" – ") + guideTime(nn.next->end));
    }
    return map;
}

QVariantList WatchScreenModel::channelTiles() const
{
    const QList<MediaItem>& list = channels();
    QVariantList tiles;
    // One channel alone offers nothing to switch to, so the list stays empty.
    if (list.size() < 2)
        return tiles;
    const int current = index();
    // Only a window of the list around the current channel becomes tiles; end itself is not
    // included.
    const auto [first, end] = channelWindow(int(list.size()), current);
    for (int i = first; i < end; ++i) {
        const MediaItem& c = list[i];
        // The position counts in the whole list, as tuneAt() expects, not in the window: a window
        // that begins at 40 starts with position 40 and number 41.
        tiles.append(QVariantMap{{QStringLiteral("position"), i},
                                 {QStringLiteral("number"), i + 1},
                                 {QStringLiteral("name"), c.name()},
                                 {QStringLiteral("logo"), c.poster().value_or(QString())},
                                 {QStringLiteral("category"), m_route.app ? m_route.app->liveCategoryName(c) : QString()},
                                 {QStringLiteral("current"), c.key() == m_cur.key()}});
    }
    return tiles;
}

QList<MediaItem> WatchScreenModel::otherCopies() const
{
    if (m_args.series || !m_route.app)
        return {};
    QList<MediaItem> copies = versionsOf(m_cur, m_route.app->shown()->movies);
    copies.removeIf([&](const MediaItem& m) { return m.key() == m_cur.key(); });
    return copies;
}

QStringList WatchScreenModel::copies() const
{
    QStringList labels;
    const QList<MediaItem> list = otherCopies();
    // With no other copy there is no choice to offer, so not even the playing copy is listed.
    if (list.isEmpty())
        return labels;
    // The copy that plays is one of the rows too, so the list reads as a choice among all copies.
    for (const MediaItem& m : versionsOf(m_cur, m_route.app->shown()->movies))
        labels.append(qualityTagOf(m.name()).value_or(m.name()));
    return labels;
}

QVariantList WatchScreenModel::copyRows() const
{
    QVariantList rows;
    for (const QString& label : copies())
        rows.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("checked"), false}});
    return rows;
}

void WatchScreenModel::playCopy(int row)
{
    if (!m_route.app || m_args.series)
        return;
    // The same call as in copies(), so a row means the same copy in both. Choosing the one that
    // plays does nothing.
    const QList<MediaItem> list = versionsOf(m_cur, m_route.app->shown()->movies);
    if (row >= 0 && row < list.size() && list[row].key() != m_cur.key())
        switchTo(list[row]);
}

bool WatchScreenModel::hasTrailer() const { return trailerAddress(m_info ? m_info->trailerKey : std::nullopt).has_value(); }

void WatchScreenModel::openTrailer()
{
    // The key comes from outside: only a key of the host's own form becomes an address.
    if (const std::optional<QUrl> url = trailerAddress(m_info ? m_info->trailerKey : std::nullopt))
        DetailsKit::openExternal(*url);
}

QString WatchScreenModel::description() const
{
    // The metadata's text comes first, then the provider's own, then a fixed sentence. A text of
    // spaces alone counts as missing in both.
    if (m_info && m_info->overview && !m_info->overview->trimmed().isEmpty())
        return *m_info->overview;
    const QString own = target().plot().value_or(QString());
    if (!own.trimmed().isEmpty())
        return own;
    return velmora::tr(QStringLiteral("No description from your provider yet."));
}

void WatchScreenModel::togglePlot() { set([&] { m_plotOpen = !m_plotOpen; }); }

QStringList WatchScreenModel::genres() const { return m_info ? m_info->genres : QStringList(); }

QString WatchScreenModel::makers() const
{
    return m_info && !m_info->directors.isEmpty() ? m_info->directors.join(QStringLiteral(", ")) : QString();
}

QString WatchScreenModel::castLine() const
{
    if (!m_info)
        return {};
    QStringList names = m_info->castNames;
    // The plain name list is preferred and the person entries are the fallback; at most the first
    // six names are shown.
    if (names.isEmpty())
        for (const Person& p : m_info->people)
            names.append(p.name);
    return names.mid(0, 6).join(QStringLiteral(", "));
}

QString WatchScreenModel::facts() const { return live() ? QString() : watchFacts(m_info, m_cur, target()); }

QCoro::Task<> WatchScreenModel::loadInfo(MediaItem item)
{
    QPointer<WatchScreenModel> self = this;
    if (!m_route.app)
        co_return;
    QCoro::Task<std::optional<TmdbInfo>> loading = loadDetails(*m_route.app, item);
    std::optional<TmdbInfo> info = co_await std::move(loading);
    // The page may have closed or gone on to another title during the wait; a late answer is then
    // dropped so it cannot describe the wrong one.
    if (!self || self->m_closed || self->target().key() != item.key())
        co_return;
    self->m_info = std::move(info);
    Q_EMIT self->changed();
}

QVariantList WatchScreenModel::seasons() const
{
    QVariantList list;
    if (!m_args.episodes)
        return list;
    const QList<int> all = watchSeasons(*m_args.episodes);
    // A single season needs no picker.
    if (all.size() < 2)
        return list;
    const int shown = seasonShown();
    for (int s : all)
        list.append(QVariantMap{{QStringLiteral("season"), s},
                                {QStringLiteral("checked"), s == shown},
                                {QStringLiteral("label"), trf(QStringLiteral("Season {n}"), {{QStringLiteral("n"), QString::number(s)}})}});
    return list;
}

int WatchScreenModel::seasonShown() const
{
    if (!m_args.episodes)
        return 0;
    // The season picked by hand goes before that of the playing episode, until switchTo() or the
    // return from full screen clears it.
    if (m_season)
        return *m_season;
    return seasonOfItem(*m_args.episodes, m_cur.key());
}

void WatchScreenModel::pickSeason(int season)
{
    set([&] { m_season = season; });
    Q_EMIT tilesChanged();
}

QList<WatchEpisode> WatchScreenModel::shownEpisodes() const
{
    return m_args.episodes ? inSeason(*m_args.episodes, seasonShown()) : QList<WatchEpisode>();
}

QVariantList WatchScreenModel::episodeTiles() const
{
    QVariantList tiles;
    for (const WatchEpisode& e : shownEpisodes()) {
        const bool seen = m_route.app && m_route.app->isWatched(e.item);
        // Passed on below only for an episode not yet watched, so a finished one shows its mark
        // and no bar.
        const std::optional<double> progress = m_route.app ? m_route.app->progressOf(e.item) : std::nullopt;
        std::optional<QString> minutes;
        if (e.episode.minutes && *e.episode.minutes > 0)
            minutes = QString::number(*e.episode.minutes) + QStringLiteral(" min");
        tiles.append(QVariantMap{{QStringLiteral("number"), e.episode.number},
                                 {QStringLiteral("title"), QString(QString::number(e.episode.number) + QStringLiteral(". ") + e.episode.title)},
                                 {QStringLiteral("image"), e.episode.image.value_or(QString())},
                                 {QStringLiteral("facts"), joinPresent({minutes, e.episode.airDate}, QStringLiteral("  ·  "))},
                                 {QStringLiteral("current"), e.item.key() == m_cur.key()},
                                 {QStringLiteral("watched"), seen},
                                 {QStringLiteral("progress"), progress && !seen ? QVariant(*progress) : QVariant()}});
    }
    return tiles;
}

void WatchScreenModel::playEpisode(int row)
{
    // The same list that episodeTiles() draws, so the row number fits. No start is given, so a
    // stored position can be used.
    const QList<WatchEpisode> list = shownEpisodes();
    if (row >= 0 && row < list.size())
        switchTo(list[row].item);
}

QList<MediaItem> WatchScreenModel::related() const
{
    if (!m_route.app)
        return {};
    const CatalogPtr shown = m_route.app->shown();
    QList<MediaItem> list = similarTo(target(), m_args.series ? shown->series : shown->movies, 24);
    // The title is taken out in case the search names it as similar to itself.
    list.removeIf([&](const MediaItem& m) { return m.key() == target().key(); });
    return list;
}

QVariantList WatchScreenModel::relatedTiles() const
{
    QVariantList tiles;
    for (const MediaItem& m : related()) {
        // The application state needs no test here: without it related() is empty and the loop
        // does not run.
        const bool seen = m_route.app->isWatched(m);
        const std::optional<double> progress = m_route.app->progressOf(m);
        std::optional<QString> category = m_route.app->vodCategoryName(m);
        tiles.append(QVariantMap{{QStringLiteral("name"), m.name()},
                                 {QStringLiteral("poster"), m.poster().value_or(QString())},
                                 {QStringLiteral("facts"), joinPresent({category, watchRating(std::nullopt, m.rating())}, QStringLiteral("  ·  "))},
                                 {QStringLiteral("watched"), seen},
                                 {QStringLiteral("progress"), progress ? QVariant(*progress) : QVariant()}});
    }
    return tiles;
}

void WatchScreenModel::openRelated(int row)
{
    const QList<MediaItem> list = related();
    if (row < 0 || row >= list.size())
        return;
    const MediaItem& m = list[row];
    if (m.kind() == MediaKind::series) {
        // The series page goes on top; this page stays below it, still playing.
        if (NavGuard::allow())
            openAllowedItem(m_route, m);
    } else {
        switchTo(m);
    }
}

// ---------------------------------------------------------------- lifecycle

void WatchScreenModel::applicationStateChanged(Qt::ApplicationState state)
{
    if (!mounted() || !m_engine || m_handedOff)
        return;
    // m_pausedByLeave is handed to both calls, so a pause made on leaving is told apart from one
    // the user made.
    applyLeaveAction(leaveActionFor(state, m_route.player.settings->pauseOnLeave(), m_playing, m_pausedByLeave),
                     m_engine, m_pausedByLeave);
}

void WatchScreenModel::pageClosed()
{
    // Reached on closing and again from the destructor; only the first call after a start goes on.
    if (!m_begun || m_closed)
        return;
    disconnect(m_lifecycle);
    disconnect(m_frames);
    if (m_route.player.host)
        m_route.player.host->addBusy(-1);
    // Saved while the engine still exists, since savePosition() does nothing once it is disposed
    // of.
    savePosition(true);
    m_closed = true;
    // Cut before dispose(), so that signals sent during the engine's shutdown do not reach a
    // closed page.
    for (const QMetaObject::Connection& c : std::as_const(m_subs))
        disconnect(c);
    m_subs.clear();
    // Destroying the timers ends what is pending: hiding, zapping, countdown, stall watch and
    // periodic saving. Those not made yet are null, and reset() accepts that.
    for (std::unique_ptr<Timer>* timer :
         {&m_hideTimer, &m_saveTimer, &m_upNextTimer, &m_zapTimer, &m_stallTimer, &m_tickTimer, &m_flashTimer,
          &m_releaseTimer})
        timer->reset();
    if (live() && m_route.player.settings)
        m_route.player.settings->set(QStringLiteral("lastLiveOpen"), Json(false), false);
    if (m_awake && m_route.player.host)
        m_route.player.host->keepAwake(false);
    m_awake = false;
    if (m_engine)
        m_engine->dispose();
    // Handed off, the journal is the full-screen player's.
    if (!m_handedOff) {
        CrashGuard::mark(QStringLiteral("closing"));
        CrashGuard::end();
    }
}

// A playback of this page is journalled as the full-screen player's is: a crash meanwhile is reported at
// the next start.
void WatchScreenModel::beginJournal()
{
    // Of the stream's address only the host is written, not its path or query; an item without an
    // address leaves it empty. The first word tells a channel from a film or episode.
    CrashGuard::begin((live() ? QStringLiteral("live") : QStringLiteral("vod")) + QStringLiteral(" host=")
                      + QUrl(m_cur.url().value_or(QString())).host() + QStringLiteral(" decoder=")
                      + (m_route.player.settings ? m_route.player.settings->decoder() : QStringLiteral("auto"))
                      + QStringLiteral(" output=gpu page=watch"));
}

}  // namespace velmora
