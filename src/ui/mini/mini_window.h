#pragma once

#include "player/mini_session.h"

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <utility>

namespace velmora {

class PlaybackStore;
class Timer;

// The floating window's size and its resting place in a corner of the screen (the safe-area insets and
// the room a phone-style bottom bar needs included).
QRectF miniWindowRect(QSizeF screen, QMarginsF insets, bool tv, bool dockedRight, bool dockedBottom);
// Where a dragged window's top-left corner may go: kept wholly on screen.
QPointF clampMiniDrag(QPointF corner, QSizeF window, QSizeF screen);
// The corner a released window glides to: right when its centre is at or right of the middle, bottom when
// at or below it.
std::pair<bool, bool> miniDockFor(QPointF corner, QSizeF window, QSizeF screen);

// The state of the mini player's floating window for one held session (QML: MiniPlayer.window): the
// channel it shows now, play and mute, the corner it rests in or where it is being dragged, and the resume
// point of a film or episode saved every 5 s and once when the window goes. It acts on the engine but never
// disposes it.
class MiniWindow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the mini player")
    Q_PROPERTY(velmora::Engine* engine READ engine CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    Q_PROPERTY(bool hasQueue READ hasQueue CONSTANT)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool buffering READ buffering NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    Q_PROPERTY(bool dockedRight READ dockedRight NOTIFY changed)
    Q_PROPERTY(bool dockedBottom READ dockedBottom NOTIFY changed)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    Q_PROPERTY(QPointF dragOffset READ dragOffset NOTIFY changed)

public:
    MiniWindow(const MiniSession& session, PlaybackStore* store, QObject* parent = nullptr);
    ~MiniWindow() override;

    // Previous (-1) and next (+1) channel, wrapping around the queue; nothing without a queue.
    Q_INVOKABLE void step(int delta);
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void toggleMute();
    // Resting place for a screen of that size in the corner given (no insets on this desktop build); the view
    // passes dockedRight and dockedBottom so that its binding follows them.
    Q_INVOKABLE QRectF restingRect(qreal screenWidth, qreal screenHeight, bool tv, bool right, bool bottom) const;
    // Dragging: the start leaves the corner at `corner`, moves add to the corner, the end docks.
    Q_INVOKABLE void dragStart(QPointF corner);
    Q_INVOKABLE void dragBy(qreal dx, qreal dy, qreal width, qreal height, qreal screenWidth, qreal screenHeight);
    Q_INVOKABLE void dragEnd(qreal width, qreal height, qreal screenWidth, qreal screenHeight);
    // Saves the resume point of a film or episode that is not a recording; the window's timer calls it.
    void savePosition();
    // The window goes: one last save, timer and subscriptions cancelled.
    void remove();

    Engine* engine() const { return m_engine; }
    // The channel the window shows now: the queue entry at the channel position, else the session's item.
    MediaItem now() const;
    int channelPosition() const { return m_position; }
    QString title() const { return now().name(); }
    QString accessibleName() const { return QStringLiteral("Open ") + now().name() + QStringLiteral(" full screen"); }
    bool hasQueue() const { return m_queue.size() > 0; }
    bool playing() const { return m_playing; }
    bool buffering() const { return m_buffering; }
    bool muted() const { return m_muted; }
    bool dockedRight() const { return m_dockedRight; }
    bool dockedBottom() const { return m_dockedBottom; }
    bool dragging() const { return m_dragging; }
    QPointF dragOffset() const { return m_drag; }

Q_SIGNALS:
    void changed();

private:
    QPointer<Engine> m_engine;
    MediaItem m_item;
    QList<MediaItem> m_queue;
    bool m_catchUp = false;
    PlaybackStore* m_store = nullptr;
    int m_position = -1;
    bool m_playing = false;
    bool m_buffering = false;
    bool m_muted = false;
    bool m_dockedRight = true;
    bool m_dockedBottom = true;
    bool m_dragging = false;
    QPointF m_drag;
    bool m_removed = false;
    QList<QMetaObject::Connection> m_subscriptions;
    std::unique_ptr<Timer> m_saveTimer;
};

}  // namespace velmora
