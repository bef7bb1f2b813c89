#pragma once

#include "models/media_item.h"
#include "models/tmdb_info.h"
#include "player/engine.h"
#include "services/metadata/watch_logic.h"
#include "services/playback/failover.h"
#include "services/playback/zapping.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class Timer;
class PlayerScreenModel;

// How the watch page arranges its stage and panels for a window size.
enum class WatchLayout {
    wide,       // two scrolling columns: stage and main panel, side panel beside
    portrait,   // the stage fixed at the top, the panels scrolling below it
    scrolling,  // one scrolling column: the stage scrolls away with the panels
};
WatchLayout watchLayoutFor(qreal width, qreal height);
// The side column of the wide layout: 440 from 1300 wide on, 380 below.
qreal watchSideWidth(qreal width);

// The video tracks of the engine's "track-list" with their picture sizes and bitrates, after the pseudo
// tracks "auto" and "no".
QList<VideoTrack> videoTracksOf(const QVariantList& trackList);

// The facts line of a film or an episode: year, runtime, "★ " rating, certification and picture quality,
// those present joined with "  ·  ". A rating of "0" or "0.0" counts as none.
QString watchFacts(const std::optional<TmdbInfo>& info, const MediaItem& playing, const MediaItem& target);
// The rating as a star fact: the metadata's with one decimal, else the item's own text; none for "0" and "0.0".
std::optional<QString> watchRating(const std::optional<double>& metadata, const std::optional<QString>& own);

// A description longer than this is cut to four lines until "Show more".
inline constexpr int kWatchPlotCut = 260;
// The up-next card counts down from this many seconds.
inline constexpr int kUpNextSeconds = 10;
// The flash message stays this long.
inline constexpr int kWatchFlashMs = 1600;

// The inline watch page: one engine from its first frame to its end, a 16:9 stage with its control bar,
// and the panels around it (what plays, the channel list or the episodes and related titles). Channels
// are zapped and fall over to other copies on the page; films and episodes are switched on the page;
// "Full player" lends the running engine to the full-screen player and takes it back when that closes.
// qml/watch/WatchScreen.qml lays it out.
class WatchScreenModel : public velmora::PageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by item routing")
    Q_PROPERTY(velmora::Engine* engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(bool handedOff READ handedOff NOTIFY changed)
    // The current item has played: until then the stage hides whatever picture the last one left.
    Q_PROPERTY(bool pictureShown READ pictureShown NOTIFY changed)
    Q_PROPERTY(bool handOverPending READ handOverPending NOTIFY changed)
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool buffering READ buffering NOTIFY changed)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY changed)
    Q_PROPERTY(bool seekable READ seekable NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY positionChanged)
    Q_PROPERTY(qreal seekFraction READ seekFraction NOTIFY positionChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY positionChanged)
    Q_PROPERTY(double volume READ volume NOTIFY changed)
    Q_PROPERTY(QVariantList qualities READ qualities NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString toast READ toast NOTIFY toastChanged)
    Q_PROPERTY(bool upNext READ hasUpNext NOTIFY changed)
    Q_PROPERTY(QString upNextTitle READ upNextTitle NOTIFY changed)
    Q_PROPERTY(int countdown READ countdown NOTIFY changed)
    Q_PROPERTY(int channelCount READ channelCount CONSTANT)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int seekSecs READ seekSecs NOTIFY changed)
    // The subtitle text drawn on the stage, by the subtitle settings.
    Q_PROPERTY(qreal subtitleSize READ subtitleSize NOTIFY changed)
    Q_PROPERTY(QColor subtitleColor READ subtitleColor NOTIFY changed)
    Q_PROPERTY(bool subtitleBold READ subtitleBold NOTIFY changed)
    Q_PROPERTY(bool subtitleBackground READ subtitleBackground NOTIFY changed)
    // Live panels.
    Q_PROPERTY(QString channelName READ channelName NOTIFY changed)
    Q_PROPERTY(QString channelLogo READ channelLogo NOTIFY changed)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY changed)
    Q_PROPERTY(bool favorite READ favorite NOTIFY changed)
    Q_PROPERTY(QVariantMap guide READ guide NOTIFY changed)
    Q_PROPERTY(QVariantList channelTiles READ channelTiles NOTIFY tilesChanged)
    // Film and episode panels.
    Q_PROPERTY(QString facts READ facts NOTIFY changed)
    Q_PROPERTY(bool watched READ watched NOTIFY changed)
    // "Collection" or "In a collection", for the series when an episode plays, else the film.
    Q_PROPERTY(QString collectionLabel READ collectionLabel NOTIFY changed)
    Q_PROPERTY(QVariant targetRef READ targetRef NOTIFY changed)
    // The copies of the film that plays, best first, as the "Other copies" menu lists them.
    Q_PROPERTY(QVariantList copyRows READ copyRows NOTIFY changed)
    Q_PROPERTY(bool hasTrailer READ hasTrailer NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool descriptionLong READ descriptionLong NOTIFY changed)
    Q_PROPERTY(bool plotOpen READ plotOpen NOTIFY changed)
    Q_PROPERTY(QStringList genres READ genres NOTIFY changed)
    Q_PROPERTY(QString makers READ makers NOTIFY changed)
    Q_PROPERTY(QString castLine READ castLine NOTIFY changed)
    Q_PROPERTY(bool hasEpisodes READ hasEpisodes CONSTANT)
    // The season picker's rows: "season", "label" and "checked" for the season shown; empty below two seasons.
    Q_PROPERTY(QVariantList seasons READ seasons NOTIFY changed)
    Q_PROPERTY(int seasonShown READ seasonShown NOTIFY changed)
    Q_PROPERTY(QVariantList episodeTiles READ episodeTiles NOTIFY tilesChanged)
    Q_PROPERTY(QVariantList relatedTiles READ relatedTiles NOTIFY tilesChanged)

public:
    WatchScreenModel(WatchArgs args, RouteContext route, QObject* parent = nullptr);
    ~WatchScreenModel() override;

    // The page's start (once): busy count, mini player, engine, events, timers, then the first open.
    Q_INVOKABLE void start();
    // The page's key table; true when handled. Repeats are never handled.
    Q_INVOKABLE bool handleKey(int key, bool autoRepeat);

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void seekBy(int seconds);
    Q_INVOKABLE void showControls();
    Q_INVOKABLE void scheduleHide();
    Q_INVOKABLE void zapBy(int step);
    // A channel of the channel list, by its position in the list: tuned at once.
    Q_INVOKABLE void tuneAt(int position);
    Q_INVOKABLE void fullScreen();
    // The stage has let go of the engine's picture: the full-screen player may take it.
    Q_INVOKABLE void stageReleased();
    // The window the stage draws in: the hand-over waits for its frames (taken on this thread).
    Q_INVOKABLE void watchFrames(QQuickWindow* window);
    Q_INVOKABLE void openDetails();
    Q_INVOKABLE void playUpNext();
    Q_INVOKABLE void cancelUpNext();
    Q_INVOKABLE void selectQuality(int row);
    // The seek bar: dragged to a fraction, let go at a fraction.
    Q_INVOKABLE void dragTo(qreal fraction);
    Q_INVOKABLE void dragEnd(qreal fraction);
    Q_INVOKABLE void togglePlot();
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void toggleWatched();
    Q_INVOKABLE void openTrailer();
    Q_INVOKABLE void playCopy(int row);
    Q_INVOKABLE void playEpisode(int row);  // a row of episodeTiles
    Q_INVOKABLE void openRelated(int row);
    Q_INVOKABLE void pickSeason(int season);
    Q_INVOKABLE static int layoutFor(qreal width, qreal height) { return int(watchLayoutFor(width, height)); }
    Q_INVOKABLE static qreal sideWidthFor(qreal width) { return watchSideWidth(width); }
    // Size of the subtitle text on the stage for the "subSize" setting.
    static qreal subtitleSizeFor(double setting) { return std::clamp(setting * 0.6, 14.0, 40.0); }
    qreal subtitleSize() const;
    QColor subtitleColor() const;
    bool subtitleBold() const;
    bool subtitleBackground() const;

    void switchTo(MediaItem item, std::optional<std::chrono::milliseconds> at = std::nullopt);
    void tuneTo(MediaItem channel);
    void flash(const QString& text);
    void pageClosed() override;
    void applicationStateChanged(Qt::ApplicationState state);

    Engine* engine() const { return m_engine; }
    const MediaItem& current() const { return m_cur; }
    bool handedOff() const { return m_handedOff; }
    bool pictureShown() const { return m_gotPosition; }
    bool handOverPending() const { return m_handOverPending; }
    bool live() const { return m_cur.kind() == MediaKind::live; }
    QString title() const;
    QString subtitle() const;
    bool playing() const { return m_playing; }
    bool buffering() const { return m_buffering; }
    bool controlsVisible() const { return m_controlsVisible; }
    qint64 positionMs() const { return m_pos; }
    qint64 shownPosition() const;
    qint64 durationMs() const { return m_dur; }
    QString timeText() const;
    qreal seekFraction() const;
    bool dragging() const { return m_drag.has_value(); }
    double volume() const { return m_volume; }
    QVariantList qualities() const;
    const QString& errorText() const { return m_error; }
    const QString& toast() const { return m_toast; }
    bool hasUpNext() const { return m_upNext.has_value(); }
    QString upNextTitle() const;
    int countdown() const { return m_countdown; }
    int channelCount() const { return int(channels().size()); }
    int index() const;
    int seekSecs() const;
    QString channelName() const { return m_cur.name(); }
    QString channelLogo() const { return m_cur.poster().value_or(QString()); }
    QString categoryName() const;
    bool favorite() const;
    QString collectionLabel() const;
    QVariant targetRef() const;
    QVariantMap guide() const;
    QVariantList channelTiles() const;
    QString facts() const;
    bool watched() const;
    QStringList copies() const;
    QVariantList copyRows() const;
    bool seekable() const { return m_dur > 0; }
    bool hasTrailer() const;
    QString description() const;
    bool descriptionLong() const { return description().size() > kWatchPlotCut; }
    bool plotOpen() const { return m_plotOpen; }
    QStringList genres() const;
    QString makers() const;
    QString castLine() const;
    bool hasEpisodes() const { return m_args.episodes && !m_args.episodes->isEmpty(); }
    QVariantList seasons() const;
    int seasonShown() const;
    QVariantList episodeTiles() const;
    QVariantList relatedTiles() const;
    const QList<EpgEntry>& epg() const { return m_epg; }
    bool stallWatchActive() const;
    bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void changed();
    // The lists of tiles changed (another item plays, another season is shown, the library changed).
    void tilesChanged();
    void positionChanged();
    void toastChanged();
    void engineChanged();

private:
    const QList<MediaItem>& channels() const;
    bool isEpisode() const { return m_args.series && m_args.episodes; }
    std::optional<WatchEpisode> episodeOf(const QString& key) const;
    MediaItem target() const { return m_args.series ? *m_args.series : m_cur; }
    bool mounted() const { return m_begun && !m_closed; }
    // Applies a change and redraws only while mounted and not handed off.
    template <typename F>
    void set(F&& change)
    {
        if (!mounted() || m_handedOff)
            return;
        change();
        Q_EMIT changed();
    }
    QCoro::Task<> startStream();
    QCoro::Task<> openItem(MediaItem item, std::optional<std::chrono::milliseconds> start, bool armStall);
    QCoro::Task<> loadEpg();
    QCoro::Task<> loadInfo(MediaItem item);
    void fullScreenClosed();
    void subscribe();
    void onPosition(qint64 ms);
    void onEngineError(const QString& text);
    void showError(const QString& text);
    void beginJournal();
    void onTuned();
    void savePosition(bool notify = false);
    void armStall();
    bool failover();
    void offerNext();
    void tunePending();
    void onTick();
    void onHide();
    void onUpNextTick();
    std::optional<WatchEpisode> after() const;
    QList<MediaItem> otherCopies() const;
    QList<MediaItem> related() const;
    QList<WatchEpisode> shownEpisodes() const;

    WatchArgs m_args;
    RouteContext m_route;
    MediaItem m_cur;
    QList<MediaItem> m_single;  // the channel list of a channel opened alone
    QPointer<Engine> m_engine;
    QList<QMetaObject::Connection> m_subs;
    QMetaObject::Connection m_lifecycle;
    std::unique_ptr<Timer> m_hideTimer, m_saveTimer, m_upNextTimer, m_zapTimer, m_stallTimer, m_tickTimer, m_flashTimer,
        m_releaseTimer;
    std::optional<TmdbInfo> m_info;
    bool m_infoAsked = false;
    bool m_begun = false;
    bool m_closed = false;
    bool m_awake = false;
    bool m_playing = true;
    bool m_buffering = true;
    bool m_controlsVisible = true;
    bool m_handedOff = false;
    bool m_handOverPending = false;
    int m_framesToRelease = 0;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frames;
    bool m_pausedByLeave = false;
    bool m_plotOpen = false;
    bool m_gotPosition = false;
    qint64 m_pos = 0;
    qint64 m_dur = 0;
    std::optional<qreal> m_drag;
    double m_volume = 100;
    double m_lastVolume = 100;
    QList<QualityChoice> m_qualities;
    QString m_videoTrack;
    std::optional<int> m_season;
    QString m_error;
    QString m_toast;
    std::optional<WatchEpisode> m_upNext;
    int m_countdown = 0;
    QList<EpgEntry> m_epg;
    QHash<QString, MediaItem> m_override;
    FailoverCursor m_cursor;
    Zap m_zap;
    int m_ticks = 0;
};

}  // namespace velmora
