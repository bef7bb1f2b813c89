#pragma once

#include "player/mini_session.h"
#include "ui/frame/qml_singletons.h"
#include "ui/mini/mini_window.h"
#include "ui/player/player_screen_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <optional>

namespace velmora {

// The one mini player of the program (QML singleton MiniPlayer): holds the running engine handed to it (a
// minimised full-screen player) or started by it (a channel from the guide), keeps it playing in the floating
// window above every screen, and hands it on when the window expands. While it holds a session, the
// screensaver's busy count holds one count for it and the display is kept awake.
class MiniPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The state of the floating window; none while nothing is held. A new engine gets a new window.
    Q_PROPERTY(velmora::MiniWindow* window READ window NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)

public:
    ~MiniPlayer() override;
    static MiniPlayer* instance();
    static MiniPlayer* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // What the mini player works with: the settings (engines it starts), the store (resume points), the host
    // (busy count, keep-awake) and the engine factory. Set once at start-up; tests set their own.
    void setDeps(PlayerDeps deps) { m_deps = std::move(deps); }
    const PlayerDeps& deps() const { return m_deps; }

    // Holds the session; a different engine held before is disposed (its window goes with it).
    void start(MiniSession session);
    // Hands the held session to the caller, who now owns its engine; none when nothing is held.
    std::optional<MiniSession> take();
    // Takes the held session and disposes its engine.
    Q_INVOKABLE void close();
    // Starts a live channel in an engine of its own, with the live channels of the list that have an
    // address as the channels to step through (two or more that include it). False on any failure; a
    // session already held is then left as it was.
    QCoro::Task<bool> playChannel(MediaItem channel, QList<MediaItem> channels);
    // Hands the engine to a new full-screen player page on the channel the window shows now. Nothing
    // without a page stack to open it on or without a session.
    Q_INVOKABLE void expand();

    bool active() const { return m_session.has_value(); }
    const std::optional<MiniSession>& session() const { return m_session; }
    MiniWindow* window() const { return m_window; }

Q_SIGNALS:
    void changed();

private:
    MiniPlayer() = default;  // one instance, made by instance()
    void dropWindow();
    void setHeld(bool held);

    PlayerDeps m_deps;
    std::optional<MiniSession> m_session;
    MiniWindow* m_window = nullptr;
    bool m_held = false;  // the busy count and the keep-awake request are taken
};

}  // namespace velmora
