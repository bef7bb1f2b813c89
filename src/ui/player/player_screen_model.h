#pragma once

#include "models/media_item.h"
#include "player/engine.h"
#include "player/engine_recipe.h"
#include "services/playback/play_choices.h"
#include "ui/routing/navigator.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class PlaybackStore;
class PlayerHost;
class SettingsState;
class Timer;

// What a player page does when the application leaves or regains the foreground.
enum class LeaveAction { pause, resume, none };

// The reaction of a page playing something that is not live: only with "pauseOnLeave" on, hiding or
// suspending the application pauses a playing item, and coming back resumes what leaving paused.
LeaveAction leaveActionFor(Qt::ApplicationState state, bool pauseOnLeave, bool playing, bool pausedByLeaving);

// The arguments of a full-screen player page, fixed for the life of the page.
struct PlayerArgs {
    QString title;  // shown while no queue is given
    QString url;    // the stream address of `item`
    MediaItem item;  // what plays first; within a queue, the channel to start on
    std::optional<QList<MediaItem>> queue;  // live channels to zap through, in the order of their numbers
    std::optional<std::chrono::milliseconds> at;  // start position of the first open
    std::optional<QList<MediaItem>> episodes;  // the series' episodes in order
    bool catchUp = false;  // a past programme: no resume points, recents or last channel
    // A running engine handed over; the page then opens nothing itself. Owned by the page unless
    // keepPlayer is set.
    QPointer<Engine> session;
    std::optional<PlayChoices> choices;
    bool keepPlayer = false;  // the engine belongs to the opener: never disposed here
    std::function<void(const MediaItem& item, const QString& title)> onChannelChanged;
};

// Makes the engine of a page by its recipe.
using EngineFactory = std::function<std::unique_ptr<Engine>(const EngineRecipe& recipe)>;

// What a player page works with. The settings and the store outlive every page.
struct PlayerDeps {
    SettingsState* settings = nullptr;
    PlaybackStore* store = nullptr;
    PlayerHost* host = nullptr;  // optional
    EngineFactory makeEngine;    // empty: a libmpv engine
};

// The full-screen player page's state and logic; qml/player/PlayerScreen.qml lays it out. Built by its
// opener, started once the page's view exists, closed when the page leaves the stack.
class PlayerScreenModel : public velmora::PageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by item routing")
    Q_PROPERTY(velmora::Engine* engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(QString title READ currentTitle NOTIFY changed)
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool buffering READ buffering NOTIFY changed)
    Q_PROPERTY(bool started READ started NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool suggestSoftwareDecoder READ suggestSoftwareDecoder NOTIFY changed)
    Q_PROPERTY(qint64 position READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ durationMs NOTIFY changed)

public:
    PlayerScreenModel(PlayerArgs args, PlayerDeps deps, QObject* parent = nullptr);
    ~PlayerScreenModel() override;

    const PlayerArgs& args() const { return m_args; }

    // The page's start-up: journal, engine, subscriptions, the save timer, then the stream (not awaited).
    // Once; later calls do nothing.
    Q_INVOKABLE void start();
    // The page's keys so far: back leaves, the media keys and select toggle play and pause. True when
    // the key was handled.
    Q_INVOKABLE bool handleKey(int key, bool autoRepeat);
    Q_INVOKABLE void playOrPause();
    // Closing: journal, last channel, resume point, engine.
    void pageClosed() override;
    // The application left or regained the foreground.
    void applicationStateChanged(Qt::ApplicationState state);

    Engine* engine() const { return m_engine; }
    int index() const { return m_index; }
    MediaItem currentItem() const;
    QString currentTitle() const;
    bool live() const { return currentItem().kind() == MediaKind::live; }
    bool playing() const { return m_playing; }
    bool buffering() const { return m_buffering; }
    bool started() const { return m_started; }
    bool pausedByLeaving() const { return m_pausedByLeaving; }
    const QString& errorText() const { return m_errorText; }
    // The error as the banner shows it, and whether the software decoder is worth suggesting.
    QString errorMessage() const;
    bool suggestSoftwareDecoder() const;
    qint64 positionMs() const { return m_position; }
    qint64 durationMs() const { return m_duration; }
    const QList<EpgEntry>& guide() const { return m_guide; }
    bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void changed();
    void positionChanged();
    void engineChanged();
    // The page asks to leave (back).
    void leaveRequested();

private:
    QCoro::Task<> startStream();
    QCoro::Task<> loadGuide(MediaItem channel);
    void subscribe();
    void onPosition(qint64 ms);
    void markStarted();
    void onEngineError(const QString& text);
    void onChannelChanged();
    void savePosition(bool notify = false);
    void setErrorText(const QString& text);
    Engine* player();

    PlayerArgs m_args;
    PlayerDeps m_deps;
    QPointer<Engine> m_engine;
    bool m_ownsEngine = false;
    QList<QMetaObject::Connection> m_subscriptions;
    QMetaObject::Connection m_lifecycle;
    std::unique_ptr<Timer> m_saveTimer;

    int m_index = 0;
    MediaItem m_vod;
    QString m_vodTitle;
    bool m_begun = false;
    bool m_closed = false;
    bool m_playing = true;
    bool m_buffering = true;
    bool m_started = false;
    // The open call has returned: the journal says "playing" only after "opened", even when the first
    // position report overtakes the open's own answer.
    bool m_opened = false;
    bool m_pausedByLeaving = false;
    qint64 m_duration = 0;
    qint64 m_position = 0;
    double m_rate = 1.0;
    QString m_errorText;
    QList<EpgEntry> m_guide;
    std::optional<std::pair<qint64, qint64>> m_liveAnchor;  // position and wall-clock time, ms
};

}  // namespace velmora
