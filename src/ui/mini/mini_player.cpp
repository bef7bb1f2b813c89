/*
 * Keeps one playing engine alive outside the full-screen player. A session comes in through
 * start(), either from a caller or from playChannel() once its new engine really plays, and leaves
 * through take(), which close() and expand() build on. The session, its window and the held flag
 * change together: the window is removed while the engine still exists, so that its last save can
 * read the position.
 */
#include "ui/mini/mini_player.h"

#include "player/detached.h"
#include "player/engine_recipe.h"
#include "player/engine_settings.h"
#include "player/mpv_engine.h"
#include "player/mpv_props_io.h"
#include "platform/errors.h"
#include "player/player_host.h"
#include "state/settings_state.h"
#include "ui/mini/mini_window.h"
#include "ui/routing/item_router.h"
#include "ui/routing/open_item.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <qcorotimer.h>

namespace velmora {

namespace {

// How long a channel started here may take to play before it counts as failed.
constexpr std::chrono::milliseconds kOpenWait{15000};

// Stops the engine and lets it go; a failing disposal is not the caller's concern.
void disposeEngine(Engine* engine)
{
    // Null is accepted because playChannel() passes a guarded pointer that may have been cleared
    // by then.
    if (!engine)
        return;
    try {
        engine->dispose();
    } catch (const std::exception&) {
    }
    // Reached also after a failed disposal. Deletion waits for the event loop, so code still
    // running on the engine's behalf can finish first.
    engine->deleteLater();
}

}  // namespace

MiniPlayer::~MiniPlayer() = default;

// The player is built on the first call and kept for the rest of the run. The quit hook is
// connected only if the application object exists at that moment.
MiniPlayer* MiniPlayer::instance()
{
    static MiniPlayer* player = [] {
        auto* made = new MiniPlayer;
        // The engine held at the end of the run is stopped like any other.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, made, &MiniPlayer::close);
        return made;
    }();
    return player;
}

void MiniPlayer::setHeld(bool held)
{
    // Repeated calls must not move the busy count: two start() calls and one take() add 1 and then
    // subtract 1, ending at 0.
    if (held == m_held)
        return;
    m_held = held;
    if (!m_deps.host)
        return;
    m_deps.host->addBusy(held ? 1 : -1);
    // Given back with the session, also when it is handed on: the next holder asks for its own.
    m_deps.host->keepAwake(held);
}

void MiniPlayer::dropWindow()
{
    if (!m_window)
        return;
    // The member is cleared first, so nothing reached from remove() can find the departing window
    // through it. Its destructor calls remove() again later, which then returns at once.
    MiniWindow* window = std::exchange(m_window, nullptr);
    window->remove();
    window->deleteLater();
}

void MiniPlayer::start(MiniSession session)
{
    if (!session.player)
        return;
    // Another engine takes over: the old window goes first, for its last save, then the old
    // engine. The held flag stays set, so the busy count does not dip in between.
    if (m_session && m_session->player != session.player) {
        dropWindow();
        Engine* old = m_session->player;
        m_session.reset();
        disposeEngine(old);
    }
    setHeld(true);
    // Read before the session is overwritten. A session still present here has the same engine,
    // and its window is kept along with its mute and docked corner.
    const bool sameEngine = m_session.has_value();
    session.player->setParent(this);
    m_session = std::move(session);
    if (!sameEngine || !m_window)
        m_window = new MiniWindow(*m_session, m_deps.store, this);
    Q_EMIT changed();
}

std::optional<MiniSession> MiniPlayer::take()
{
    if (!m_session)
        return std::nullopt;
    dropWindow();
    MiniSession session = std::move(*m_session);
    m_session.reset();
    // Without this the engine would remain a child of the mini player and be deleted with it,
    // although the caller now owns it.
    if (session.player)
        session.player->setParent(nullptr);
    setHeld(false);
    Q_EMIT changed();
    return session;
}

void MiniPlayer::close()
{
    std::optional<MiniSession> session = take();
    if (session)
        disposeEngine(session->player);
}

void MiniPlayer::expand()
{
    // These checks come before take(), so that a call that cannot open a page leaves the session
    // held and playing.
    const std::optional<RouteContext>& context = ItemRouter::instance()->context();
    if (!context || !context->navigator || !m_session || !m_window)
        return;
    // Must be read before take(), which drops the window that knows the current channel.
    const MediaItem now = m_window->now();
    std::optional<MiniSession> session = take();
    if (!session || !session->player)
        return;
    // A muted window does not carry its mute into full screen.
    detach(session->player, [](Engine& e) { return e.setVolume(100); });
    PlayerArgs args;
    // The session's title holds only for its own item. After stepping from "News" to "Sport" the
    // names differ, and the title becomes "Sport".
    args.title = now.name() == session->item.name() ? session->title : now.name();
    args.url = now.url().value_or(QString());
    args.item = now;
    args.queue = session->queue;
    args.episodes = session->episodes;
    args.catchUp = session->catchUp;
    args.session = session->player;
    openPlayer(*context, std::move(args));
}

QCoro::Task<bool> MiniPlayer::playChannel(MediaItem channel, QList<MediaItem> channels)
{
    if (!channel.url() || channel.url()->isEmpty() || !m_deps.settings)
        co_return false;
    QList<MediaItem> live;
    for (const MediaItem& m : std::as_const(channels))
        if (m.kind() == MediaKind::live && m.url() && !m.url()->isEmpty())
            live.append(m);
    const QString key = channel.key();
    std::optional<QList<MediaItem>> queue;
    // A queue needs a second channel to step to and must contain the chosen one, compared by key.
    // Three channels of which one has no address leave two, which is enough.
    if (live.size() >= 2 && std::any_of(live.cbegin(), live.cend(), [&](const MediaItem& m) { return m.key() == key; }))
        queue = live;
    const EngineSettings settings = engineSettingsFrom(*m_deps.settings);
    QPointer<Engine> engine;
    try {
        const EngineRecipe recipe = EngineRecipe::forPlayer(PlayerKind::miniPlayer, settings);
        std::unique_ptr<Engine> made = m_deps.makeEngine ? m_deps.makeEngine(recipe) : MpvEngine::create(recipe);
        // From here no smart pointer owns the engine: either start() makes it a child of the
        // player or the catch block disposes it. The guarded pointer turns null if it is destroyed
        // during a wait.
        engine = made.release();
        // Checks the engine anew before each step, since it may have gone while the previous one
        // was suspended.
        const auto use = [&engine]() -> Engine& {
            if (!engine)
                throw Error(QStringLiteral("The player was already closed."));
            return *engine;
        };
        co_await use().attachVideoOutput(settings.hardwareDecoding());
        co_await applyBuffer(use(), settings.bufferSecs);
        co_await allowRewind(use(), rewindMegabytes(settings));
        co_await applyPlaybackPrefs(use(), settings.audioLang, settings.subLang, settings.subsOn, settings.userAgent);
        co_await applyFastStart(use(), settings.fastStart);
        Media media{*channel.url(), std::nullopt, channel.hdr().value_or(Headers{})};
        co_await use().open(std::move(media));
        // The open is taken at once; whether the stream can be played shows a moment later.
        const QDeadlineTimer deadline(kOpenWait);
        // Looks every 100 ms, so about 150 times at most. A position above 0 counts as playing; a
        // lost engine, an error text or the deadline also ends the wait.
        while (engine && engine->positionMs() <= 0 && engine->errorText().isEmpty() && !deadline.hasExpired())
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        // Tests the position and not the deadline, so a stream that starts during the last wait
        // still counts as a success.
        if (!engine || !engine->errorText().isEmpty() || engine->positionMs() <= 0)
            throw Error(QStringLiteral("The channel could not be played."));
    } catch (const std::exception&) {
        disposeEngine(engine);
        co_return false;
    }
    MiniSession session;
    session.player = engine;
    session.item = channel;
    session.queue = queue;
    session.title = channel.name();
    // Only now is a session held earlier replaced, which is why the failures above leave it
    // untouched.
    start(std::move(session));
    co_return true;
}

}  // namespace velmora
