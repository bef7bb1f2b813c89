/*
 * Computes where the floating window rests and how it is dragged, and holds its state for one
 * session. Engine signals feed the playing and buffering flags, while step(), togglePlay() and
 * toggleMute() send commands the other way. A drag runs from dragStart() over dragBy() to
 * dragEnd(), which turns the last corner into a docked side. remove() ends the window's work, and
 * the commands to the engine do nothing after it.
 */
#include "ui/mini/mini_window.h"

#include "platform/clock.h"
#include "player/detached.h"
#include "player/playback_store.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr int kSaveEveryMs = 5000;

}  // namespace

QRectF miniWindowRect(QSizeF screen, QMarginsF insets, bool tv, bool dockedRight, bool dockedBottom)
{
    // Off TV, a 400 by 800 screen gives 400 * 0.58 = 232 wide and 130.5 high. Without insets,
    // docked right and bottom, the corner lands at 400 - 232 - 12 = 156 and 800 - 130.5 - 76 =
    // 593.5. Screens 300 wide get the minimum of 200, those 1000 wide the maximum of 300.
    const qreal width = tv ? 360 : std::clamp(screen.width() * 0.58, 200.0, 300.0);
    const qreal height = width * 9 / 16;
    const qreal margin = tv ? 48 : 12;
    const qreal left = dockedRight ? screen.width() - width - margin - insets.right() : insets.left() + margin;
    // Room for the bottom navigation bars of the phone-style shells.
    const qreal bottomGap = tv ? margin : insets.bottom() + 76;
    const qreal top = dockedBottom ? screen.height() - height - bottomGap : margin + insets.top();
    return {left, top, width, height};
}

QPointF clampMiniDrag(QPointF corner, QSizeF window, QSizeF screen)
{
    // The inner maximum keeps the upper bound from falling below 0 when the window is larger than
    // the screen; std::clamp requires ordered bounds. Such a window is pinned to 0.
    return {std::clamp(corner.x(), 0.0, std::max(0.0, screen.width() - window.width())),
            std::clamp(corner.y(), 0.0, std::max(0.0, screen.height() - window.height()))};
}

std::pair<bool, bool> miniDockFor(QPointF corner, QSizeF window, QSizeF screen)
{
    const QPointF centre = corner + QPointF(window.width() / 2, window.height() / 2);
    return {centre.x() >= screen.width() / 2, centre.y() >= screen.height() / 2};
}

MiniWindow::MiniWindow(const MiniSession& session, PlaybackStore* store, QObject* parent)
    : QObject(parent), m_engine(session.player), m_item(session.item), m_queue(session.queue.value_or(QList<MediaItem>{})),
      m_catchUp(session.catchUp), m_store(store)
{
    if (!m_queue.isEmpty()) {
        const QString key = m_item.key();
        const auto found = std::find_if(m_queue.cbegin(), m_queue.cend(), [&](const MediaItem& m) { return m.key() == key; });
        // An item missing from the queue gives -1, and now() then falls back to the session's
        // item.
        m_position = found == m_queue.cend() ? -1 : int(found - m_queue.cbegin());
    }
    if (m_engine) {
        // The signals report only later changes, so the state of an engine that is already running
        // is read here.
        m_playing = m_engine->playing();
        m_buffering = m_engine->buffering();
        m_subscriptions = {
            connect(m_engine, &Engine::playingChanged, this,
                    [this](bool on) {
                        m_playing = on;
                        Q_EMIT changed();
                    }),
            connect(m_engine, &Engine::bufferingChanged, this,
                    [this](bool on) {
                        m_buffering = on;
                        Q_EMIT changed();
                    }),
        };
    }
    m_saveTimer = TimerSource::current().create();
    connect(m_saveTimer.get(), &Timer::timeout, this, &MiniWindow::savePosition);
    m_saveTimer->start(kSaveEveryMs);
}

MiniWindow::~MiniWindow() { remove(); }

MediaItem MiniWindow::now() const
{
    if (m_position >= 0 && m_position < m_queue.size())
        return m_queue[m_position];
    return m_item;
}

void MiniWindow::step(int delta)
{
    if (m_queue.isEmpty() || m_removed)
        return;
    const int n = int(m_queue.size());
    // The remainder keeps the sign in C++, hence the second one. With three channels, -1 from
    // position 0 gives (-1 + 3) % 3 = 2, and +1 from 2 gives 0. A position of -1 counts as 0.
    m_position = ((std::max(m_position, 0) + delta) % n + n) % n;
    const MediaItem target = m_queue[m_position];
    Media media{target.url().value_or(QString()), std::nullopt, target.hdr().value_or(Headers{})};
    detach(m_engine, [media](Engine& e) { return e.open(media); });
    Q_EMIT changed();
}

void MiniWindow::togglePlay()
{
    if (!m_removed)
        detach(m_engine, [](Engine& e) { return e.playOrPause(); });
}

void MiniWindow::toggleMute()
{
    if (m_removed)
        return;
    // The flag is kept here and not read back from the engine; unmuting sets the volume to 100,
    // whatever it was before.
    m_muted = !m_muted;
    const double volume = m_muted ? 0 : 100;
    detach(m_engine, [volume](Engine& e) { return e.setVolume(volume); });
    Q_EMIT changed();
}

QRectF MiniWindow::restingRect(qreal screenWidth, qreal screenHeight, bool tv, bool right, bool bottom) const
{
    return miniWindowRect({screenWidth, screenHeight}, {}, tv, right, bottom);
}

void MiniWindow::dragStart(QPointF corner)
{
    m_dragging = true;
    m_drag = corner;
    Q_EMIT changed();
}

void MiniWindow::dragBy(qreal dx, qreal dy, qreal width, qreal height, qreal screenWidth, qreal screenHeight)
{
    if (!m_dragging)
        return;
    // The clamped corner is what gets stored, so movement past the edge does not add up. A 300
    // wide window at 690 on a 1000 wide screen, moved by 50, stops at 700, and moving back by 10
    // gives 690 at once.
    m_drag = clampMiniDrag(m_drag + QPointF(dx, dy), {width, height}, {screenWidth, screenHeight});
    Q_EMIT changed();
}

void MiniWindow::dragEnd(qreal width, qreal height, qreal screenWidth, qreal screenHeight)
{
    if (!m_dragging)
        return;
    // The corner is needed for docking, so it is cleared only afterwards. One signal at the end
    // shows the view the new side and the finished drag together.
    std::tie(m_dockedRight, m_dockedBottom) = miniDockFor(m_drag, {width, height}, {screenWidth, screenHeight});
    m_dragging = false;
    m_drag = {};
    Q_EMIT changed();
}

void MiniWindow::savePosition()
{
    // Live channels and catch-up sessions get no resume point. An engine can be disposed and still
    // exist until its deferred deletion, so both are checked.
    if (m_item.kind() == MediaKind::live || m_catchUp || !m_store || !m_engine || m_engine->isDisposed())
        return;
    m_store->savePosition(m_item, m_engine->position(), m_engine->duration());
}

void MiniWindow::remove()
{
    if (m_removed)
        return;
    // Needs the engine undisposed, so callers remove the window before they dispose the engine.
    savePosition();
    m_removed = true;
    m_saveTimer.reset();
    // Deletion of the window may be deferred, and until then the engine's signals would still
    // reach it.
    for (const QMetaObject::Connection& c : std::as_const(m_subscriptions))
        disconnect(c);
    m_subscriptions.clear();
}

}  // namespace velmora
