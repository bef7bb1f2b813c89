#pragma once

#include "models/media_item.h"
#include "player/engine.h"
#include "player/engine_recipe.h"
#include "services/guide/xmltv.h"
#include "services/playback/failover.h"
#include "services/playback/chapters.h"
#include "services/playback/live_edge.h"
#include "services/playback/next_episode.h"
#include "services/playback/play_choices.h"
#include "services/playback/zapping.h"
#include "ui/player/player_menus.h"
#include "ui/routing/navigator.h"

#include <QAbstractListModel>
#include <QColor>
#include <QCoroTask>
#include <QHash>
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
// Carries out that reaction on the engine without waiting, keeping `pausedByLeaving` for the way back.
void applyLeaveAction(LeaveAction action, const QPointer<Engine>& engine, bool& pausedByLeaving);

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
    // Replaces the page with the archive playback of a past programme of the channel (item routing).
    std::function<void(const MediaItem& channel, const Programme& programme)> openCatchUp;
};

// The rows of the channel picker: the queue's channels that a filter text keeps, by their queue position.
// Trimmed and lower-cased, an empty text keeps every channel; otherwise a channel is kept when its lower-cased
// name contains the text or its number (position + 1) is the text.
QList<int> channelPickerRows(const QList<MediaItem>& queue, const QString& filter);
// Where the picker's list starts: the current channel near the top (rows of `rowHeight`).
qreal channelPickerOffset(int index, qreal rowHeight = 56);

// The channel picker's list (QML: PlayerScreenModel.picker): number, name, offline mark and current mark of
// the channels the filter keeps.
class ChannelPickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the player page")
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY filterChanged)
    // The row of the current channel, -1 when the filter hides it.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY filterChanged)
    Q_PROPERTY(qreal initialOffset READ initialOffset NOTIFY filterChanged)

public:
    enum Role { NumberRole = Qt::UserRole + 1, NameRole, OfflineRole, CurrentRole, PositionRole };

    ChannelPickerModel(const QList<MediaItem>& queue, PlaybackStore* store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QString& filter() const { return m_filter; }
    void setFilter(const QString& filter);
    int currentRow() const { return int(m_rows.indexOf(m_current)); }
    // The queue position of a row, -1 outside the rows.
    Q_INVOKABLE int positionAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row] : -1; }
    qreal initialOffset() const { return channelPickerOffset(m_current); }
    // Shows every channel with `current` marked (the picker opens).
    void reset(int current);

Q_SIGNALS:
    void filterChanged();

private:
    const QList<MediaItem>& m_queue;
    PlaybackStore* m_store;
    QString m_filter;
    QList<int> m_rows;
    int m_current = 0;
};

// The full-screen player page's state and logic; qml/player/PlayerScreen.qml lays it out. Built by its
// opener, started once the page's view exists, closed when the page leaves the stack. Live channels are
// watched for stalls and fall over to other copies; a queue of channels is zapped through by keys, typed
// numbers, the last channel and the picker.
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
    // Zapping: the queue's length (0 without one) and the current position in it.
    Q_PROPERTY(int queueCount READ queueCount CONSTANT)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(QString typedDigits READ typedDigits NOTIFY changed)
    // The name of the channel the typed digits select now, or "No such channel".
    Q_PROPERTY(QString typedTarget READ typedTarget NOTIFY changed)
    Q_PROPERTY(QString flashText READ flashText NOTIFY flashChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY changed)
    Q_PROPERTY(bool sheetOpen READ sheetOpen NOTIFY changed)
    // How far the picture is behind live; redrawn every second while a live item shows the controls.
    Q_PROPERTY(qint64 behindMs READ behindMs NOTIFY tick)
    Q_PROPERTY(bool behindLive READ behindLive NOTIFY tick)
    Q_PROPERTY(QString behindText READ behindText NOTIFY tick)
    Q_PROPERTY(QString behindClock READ behindClock NOTIFY tick)
    Q_PROPERTY(bool canCatchUp READ canCatchUp NOTIFY changed)
    Q_PROPERTY(int seekStep READ seekStep NOTIFY changed)
    // The page may hand its engine to the mini player.
    Q_PROPERTY(bool canMinimize READ canMinimize CONSTANT)
    Q_PROPERTY(velmora::ChannelPickerModel* picker READ picker CONSTANT)
    // The catch-up sheet: its title and rows ({title, times, running}); empty rows show the information row.
    Q_PROPERTY(QString catchUpTitle READ catchUpTitle NOTIFY changed)
    Q_PROPERTY(QVariantList catchUpRows READ catchUpRows NOTIFY changed)
    // The overlay's top row: "Now: … · Next: …" from the channel's short guide, kept current by the clock.
    Q_PROPERTY(QString nowNext READ nowNext NOTIFY tick)
    Q_PROPERTY(int seekIcon READ seekIcon NOTIFY changed)
    // The progress row of films and episodes: position and duration as the player writes them.
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(int skipSecs READ skipSecs NOTIFY changed)
    // The statistics: shown or not, and their five lines, refreshed every second while shown.
    Q_PROPERTY(bool statsShown READ statsShown NOTIFY changed)
    Q_PROPERTY(QStringList statsLines READ statsLines NOTIFY statsChanged)
    // The skip offer (intro or credits) and its label.
    Q_PROPERTY(bool skipOffered READ skipOffered NOTIFY changed)
    Q_PROPERTY(QString skipLabel READ skipLabel NOTIFY changed)
    // The up-next card: the next episode's name and the countdown heading ("UP NEXT  ·  n").
    Q_PROPERTY(bool upNextShown READ upNextShown NOTIFY changed)
    Q_PROPERTY(QString upNextName READ upNextName NOTIFY changed)
    Q_PROPERTY(int upNextCountdown READ upNextCountdown NOTIFY changed)
    Q_PROPERTY(QString upNextHeading READ upNextHeading NOTIFY changed)
    // How subtitles are drawn: the subtitle settings.
    Q_PROPERTY(qreal subSize READ subSize NOTIFY styleChanged)
    Q_PROPERTY(qreal subBottom READ subBottom NOTIFY styleChanged)
    Q_PROPERTY(QColor subColor READ subColor NOTIFY styleChanged)
    Q_PROPERTY(bool subBold READ subBold NOTIFY styleChanged)
    Q_PROPERTY(bool subBackground READ subBackground NOTIFY styleChanged)
    // The menus of the page: sheets, sleep timer, picture shape, favourite.
    Q_PROPERTY(velmora::PlayerMenus* menus READ menus CONSTANT)

public:
    PlayerScreenModel(PlayerArgs args, PlayerDeps deps, QObject* parent = nullptr);
    ~PlayerScreenModel() override;

    const PlayerArgs& args() const { return m_args; }

    // The page's start-up: journal, engine, subscriptions, the timers, then the stream (not awaited).
    // Once; later calls do nothing.
    Q_INVOKABLE void start();
    // The page's key table; `label` is the text the key types. True when the key was handled; an ignored
    // key goes on to the focused control.
    Q_INVOKABLE bool handleKey(int key, const QString& label, bool autoRepeat);
    Q_INVOKABLE void playOrPause();
    // Hands the running engine to the mini player and leaves the page; nothing while an error shows, when
    // the engine belongs to the opener, or without a mini player.
    Q_INVOKABLE void minimize();
    // Back: hides the controls while they are shown, otherwise leaves the page.
    Q_INVOKABLE void back();

    // Zapping through the queue: relative (settles 450 ms after the last press), absolute (150 ms).
    Q_INVOKABLE void zapBy(int delta);
    Q_INVOKABLE void zapTo(int position);
    Q_INVOKABLE void goLast();
    Q_INVOKABLE void typeDigit(const QString& digit);
    Q_INVOKABLE void commitTyped();
    // Opens the channel picker: true when the view should show it (a queue, no other sheet up).
    Q_INVOKABLE bool pickChannel();
    // A channel of the picker was chosen (the sheet has closed).
    Q_INVOKABLE void channelChosen(int position);

    // Live rewind and forward by the seek step (the arrow keys and the seek buttons); relative seeks of
    // other items.
    Q_INVOKABLE void seekBackStep();
    Q_INVOKABLE void seekForwardStep();
    void rewindLive(int seconds);
    void forwardLive(int seconds);
    void seekBy(int seconds);
    Q_INVOKABLE void goLive();
    // Loads the guide and fills the catch-up sheet; the view shows it on catchUpReady.
    Q_INVOKABLE void pickCatchUp();
    Q_INVOKABLE void catchUpChosen(int row);
    // The cast action: true when the view should open the cast sheet with castRequest (the item playing has
    // a stream address); otherwise flashes "Nothing to cast yet".
    Q_INVOKABLE bool cast();
    // What the cast sheet hands to the device: {url, title, poster, live}.
    Q_INVOKABLE QVariantMap castRequest() const;
    // Casting started: playing here pauses.
    Q_INVOKABLE void castStarted();
    // A sheet of the page closed, in any way.
    Q_INVOKABLE void sheetClosed();
    // Opens a sheet over the page: false while another one is up (or the page is not running); otherwise
    // marks it open and holds the controls' hide timer until sheetClosed.
    bool beginSheet();

    // The controls' visibility and their hide timer.
    Q_INVOKABLE void showControls();
    Q_INVOKABLE void hideControls();
    Q_INVOKABLE void scheduleHide();
    // Shows a short message for 2 s.
    void flash(const QString& text);
    Q_INVOKABLE void toggleStats();
    // Skips ahead by the "skipSecs" setting.
    Q_INVOKABLE void skipAhead();
    // The progress slider moved: restarts the hide timer and seeks there.
    Q_INVOKABLE void seekFromSlider(qint64 ms);

    // Accepts the skip offer: credits with a next episode play it at once; an intro teaches the series'
    // intro window; otherwise a jump to the offer's target.
    Q_INVOKABLE void doSkip();
    // The up-next card: play the next episode now, or drop the offer.
    Q_INVOKABLE void playNext();
    Q_INVOKABLE void cancelNext();

    // Closing: journal, last channel, resume point, engine.
    void pageClosed() override;
    // The application left or regained the foreground.
    void applicationStateChanged(Qt::ApplicationState state);

    Engine* engine() const { return m_engine; }
    int index() const { return m_index; }
    int queueCount() const { return m_args.queue ? int(m_args.queue->size()) : 0; }
    std::optional<int> previousIndex() const { return m_previousIndex; }
    MediaItem currentItem() const;
    // The item as listed (the queue's item, or the page's item), whatever copy of it plays.
    MediaItem listedItem() const { return currentItem(); }
    // What plays at a queue position: the copy that replaced it, else the listed item.
    MediaItem source(int position) const;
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
    // Started and not yet closed: the page acts on keys, timers and the engine.
    bool active() const { return m_begun && !m_closed; }
    const QString& typedDigits() const { return m_typed; }
    QString typedTarget() const;
    const QString& flashText() const { return m_flash; }
    bool controlsVisible() const { return m_controlsVisible; }
    bool sheetOpen() const { return m_sheetOpen; }
    qint64 behindMs() const;
    bool behindLive() const { return live() && behindMs() >= kBehindLiveMs; }
    // "-{t} behind live" while behind live, else empty.
    QString behindText() const;
    QString behindClock() const { return fmtDuration(behindMs()); }
    bool canCatchUp() const;
    bool canMinimize() const { return !m_args.keepPlayer; }
    bool minimised() const { return m_minimised; }
    int seekStep() const;
    ChannelPickerModel* picker() const { return m_picker; }
    const QString& catchUpTitle() const { return m_catchUpTitle; }
    QVariantList catchUpRows() const;
    bool stallWatchActive() const;
    QString nowNext() const;
    QString positionText() const { return fmtDuration(m_position); }
    QString durationText() const { return fmtDuration(m_duration); }
    int seekIcon() const;
    int skipSecs() const;
    bool statsShown() const { return m_statsShown; }
    QStringList statsLines() const;
    const std::optional<SkipHint>& skipOffer() const { return m_offer; }
    bool skipOffered() const { return m_offer.has_value(); }
    QString skipLabel() const;
    const std::optional<MediaItem>& upNext() const { return m_upNext; }
    bool upNextShown() const { return m_upNext.has_value(); }
    QString upNextName() const { return m_upNext ? m_upNext->name() : QString(); }
    int upNextCountdown() const { return m_countdown.left(); }
    QString upNextHeading() const;
    const QList<Chapter>& chapters() const { return m_chapters; }
    // The key learned intro windows are kept under: the first episode's, none without episodes.
    std::optional<QString> seriesKey() const;
    // The episode after the one playing when it can be played; none for live items, at the end, without
    // episodes and for one without a stream address.
    std::optional<MediaItem> nextEpisode() const;
    qreal subSize() const;
    qreal subBottom() const;
    QColor subColor() const;
    bool subBold() const;
    bool subBackground() const;
    PlayerMenus* menus() const { return m_menus; }
    SettingsState* settings() const { return m_deps.settings; }
    PlaybackStore* store() const { return m_deps.store; }

Q_SIGNALS:
    void changed();
    void positionChanged();
    void engineChanged();
    void flashChanged();
    // Once a second while a live item shows the controls, and with every change.
    void tick();
    // The page asks to leave (back).
    void leaveRequested();
    // The catch-up sheet's rows are ready: the view opens it.
    void catchUpReady();
    // The C key opened the channel picker: the view shows it.
    void channelPickerRequested();
    void statsChanged();
    void styleChanged();

private:
    QCoro::Task<> startStream();
    QCoro::Task<> loadGuide(MediaItem channel);
    QCoro::Task<> loadCatchUp();
    // Opens what plays at the current position; arms the stall watch once the open is taken when `watch`.
    // A failed open is journalled and, with `showError`, shown in the banner.
    QCoro::Task<> openCurrent(bool watch, bool showError);
    void subscribe();
    void onPosition(qint64 ms);
    void markStarted();
    void onEngineError(const QString& text);
    void onChannelChanged();
    void savePosition(bool notify = false);
    void setErrorText(const QString& text);
    void tune(int position);
    void armZap(int ms);
    void armStall();
    bool failover();
    void seekTo(qint64 ms);
    void onZapTimer();
    void onSaveTimer();
    void onFlashTimer();
    void onRewindTimer();
    void onStallTimer();
    void onHideTimer();
    void onClockTimer();
    void onStatsTimer();
    void onUpNextTimer();
    void onChapterTimer();
    QCoro::Task<> probeChapters(quint64 generation);
    void loadChapters();
    void updateOffer(qint64 positionMs);
    std::optional<SkipHint> memoryHint(qint64 positionMs) const;
    void creditsStarted();
    void offerNextEpisode();
    void learnSkip(qint64 fromMs, qint64 toMs);
    void onSettingsChanged();
    void applyShape(const QString& id);
    Engine* player();

    PlayerArgs m_args;
    PlayerDeps m_deps;
    QPointer<Engine> m_engine;
    bool m_ownsEngine = false;
    bool m_awake = false;
    QList<QMetaObject::Connection> m_subscriptions;
    QMetaObject::Connection m_lifecycle;
    std::unique_ptr<Timer> m_saveTimer;
    std::unique_ptr<Timer> m_zapTimer;
    std::unique_ptr<Timer> m_typedTimer;
    std::unique_ptr<Timer> m_flashTimer;
    std::unique_ptr<Timer> m_stallTimer;
    std::unique_ptr<Timer> m_hideTimer;
    std::unique_ptr<Timer> m_clockTimer;
    std::unique_ptr<Timer> m_rewindTimer;
    std::unique_ptr<Timer> m_statsTimer;
    std::unique_ptr<Timer> m_upNextTimer;
    std::unique_ptr<Timer> m_chapterTimer;
    QMetaObject::Connection m_settingsWatch;

    int m_index = 0;
    std::optional<int> m_previousIndex;
    Zap m_zap;
    QString m_typed;
    QString m_flash;
    bool m_controlsVisible = true;
    bool m_sheetOpen = false;
    QHash<int, MediaItem> m_overrides;  // queue position -> the copy that plays instead
    FailoverCursor m_failover;
    SeekDebounce m_seekDebounce;
    quint64 m_openGeneration = 0;  // an open's outcome counts only while no later open began
    std::optional<qint64> m_rewindFrom;
    ChannelPickerModel* m_picker = nullptr;
    QString m_catchUpTitle;
    QList<Programme> m_catchUp;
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
    bool m_minimised = false;  // the engine went to the mini player
    qint64 m_duration = 0;
    qint64 m_position = 0;
    double m_rate = 1.0;
    QString m_errorText;
    QList<EpgEntry> m_guide;
    std::optional<LiveAnchor> m_liveAnchor;
    bool m_statsShown = false;
    QList<Chapter> m_chapters;
    quint64 m_chapterGeneration = 0;
    int m_chapterProbe = 0;  // probes done for the current generation
    std::optional<SkipHint> m_offer;
    std::optional<MediaItem> m_upNext;
    UpNextCountdown m_countdown;
    bool m_creditsOffered = false;
    // The picture shape the engine draws: a fresh engine draws "auto".
    QString m_shape = QStringLiteral("auto");
    PlayerMenus* m_menus = nullptr;
};

}  // namespace velmora
