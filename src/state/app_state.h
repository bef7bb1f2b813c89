#pragma once

#include "models/intro_window.h"
#include "models/media_item.h"
#include "models/reminder.h"
#include "models/source.h"
#include "models/tmdb_info.h"
#include "platform/clock.h"
#include "platform/model_builder.h"
#include "services/guide/reminders.h"
#include "services/guide/xmltv.h"
#include "services/library/channel_edits.h"
#include "services/library/channel_filter.h"
#include "services/library/languages.h"
#include "services/library/owned_keys.h"
#include "services/library/search_index.h"
#include "services/library/shown_library.h"
#include "services/library/vod_filter.h"
#include "services/metadata/recommendations.h"
#include "services/metadata/tmdb_service.h"
#include "services/playback/stream_check.h"
#include "services/provider/catalog_cache.h"
#include "services/provider/provider_url.h"
#include "services/provider/request_gate.h"
#include "services/provider/xtream_episode.h"
#include "state/ordered_keys.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class HeapTrim;
class Prefs;
class ProfilesState;
class SecretStore;
class SettingsState;
class XtreamClient;

// The observable application state: saved sources and activation, the combined catalogue, and (in later
// slices) personal data, guide, reminders, dead-stream marks and the derived views. One object for the run,
// owned by the start-up sequence. Its slices live in app_state_<concern>.cpp.
class AppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
    Q_PROPERTY(QString currentName READ currentName NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString refreshError READ refreshErrorText NOTIFY changed)
    Q_PROPERTY(int savedSourceCount READ savedSourceCount NOTIFY changed)
    Q_PROPERTY(int sourceCount READ sourceCount NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(int liveCount READ liveCount NOTIFY changed)
    Q_PROPERTY(int movieCount READ movieCount NOTIFY changed)
    Q_PROPERTY(int seriesCount READ seriesCount NOTIFY changed)
    // ---- personal data, collections and derived views (for views; C++ callers use the typed operations)
    Q_PROPERTY(QStringList favoriteKeys READ favoriteKeys NOTIFY changed)
    Q_PROPERTY(QStringList searches READ searches NOTIFY changed)
    Q_PROPERTY(QStringList collectionNames READ collectionNames NOTIFY changed)
    Q_PROPERTY(QStringList pinnedKeys READ pinnedKeys NOTIFY changed)
    Q_PROPERTY(bool animeVisible READ animeVisible NOTIFY changed)
    Q_PROPERTY(bool lumbraVisible READ lumbraVisible NOTIFY changed)
    Q_PROPERTY(QString recommendationCaption READ recommendationCaption NOTIFY changed)

public:
    AppState(Prefs& prefs, SecretStore& secrets, QObject* parent = nullptr);
    ~AppState() override;

    // ---- life and bindings
    void bindSettings(SettingsState& settings);
    void bindProfiles(ProfilesState& profiles);
    // Loads sources and personal data and starts (without waiting) the activation of the last active source:
    // load(), then readPasswords().
    QCoro::Task<> init();
    // Loads sources (their passwords still to come) and personal data; the last active source is loading.
    void load();
    // Reads the saved sources' passwords, then starts the activation of the last active source. Waits for the
    // secret store at most SettingsState::secretWaitMs: a source whose password is not in by then is activated
    // without it (and asks for it), and gets it when it comes.
    QCoro::Task<> readPasswords();
    // Rereads sources and personal data after a sync wrote them.
    QCoro::Task<> reloadFromPrefs();
    // Stops timers and drops the store handle: a retired state (after a failed start-up) writes nothing more.
    void retire();

    // ---- sources
    const QList<Source>& sources() const { return m_sources; }
    const std::optional<Source>& current() const { return m_current; }
    CatalogPtr catalog() const { return m_catalog; }
    bool loading() const { return m_loading; }
    const std::optional<QString>& error() const { return m_error; }
    bool refreshing() const { return m_refreshing; }
    const std::optional<QString>& refreshError() const { return m_refreshError; }
    const std::optional<qint64>& savedAt() const { return m_savedAtMs; }
    const QStringList& extraSources() const { return m_extraSources; }
    const QHash<QString, QString>& extraErrors() const { return m_extraErrors; }
    const QStringList& extraGuideUris() const { return m_extraGuideUris; }
    // The Xtream client of the active source and those of the combined sources (by source name).
    const std::shared_ptr<XtreamClient>& client() const { return m_client; }
    const QHash<QString, std::shared_ptr<XtreamClient>>& extraClients() const { return m_extraClients; }
    int revision() const { return m_revision; }
    QString profileId() const { return m_profileId; }

    // Saves and activates a source. A source whose name another saved source has is saved under a name of
    // its own ("Name (2)"); the same source (type, address, user) given again replaces itself.
    QCoro::Task<> addSource(Source source);
    // Removes a saved source with every personal entry made on its items.
    QCoro::Task<> removeSource(Source source);
    // Gives a saved source another name, its personal entries with it; false when the name is taken or empty.
    QCoro::Task<bool> renameSource(Source source, QString name);
    // Whether an item key names the source ("live:<source>:12").
    static bool keyOfSource(const QString& key, const QString& source);
    // Whether an item key belongs to the current source (a key naming no saved source does), or to one of
    // the sources shown now (the current one and those added to it).
    bool ofCurrentSource(const QString& key) const;
    bool ofShownSource(const QString& key) const;
    // The current source's entries of a personal list (what the Data page counts and clears).
    enum class PersonalList { favorites, positions, recents };
    int currentSourceCount(PersonalList list) const;
    // Whether saving `source` would meet another saved source of its name.
    bool sourceNameTaken(const Source& source) const;
    // `name`, or the first of "name (2)", "name (3)"... that no saved source has.
    QString unusedSourceName(const QString& name) const;
    // `chosen`: the user picked this source to watch it (it is activated whatever the main source is).
    QCoro::Task<> setSourcePassword(Source source, QString password, bool chosen = false);
    bool sourceNeedsPassword(const Source& source) const;
    QCoro::Task<> setExtraSource(QString name, bool on);
    void signOut();
    int sourceCount() const;

    // Never throws: the outcome is in loading / error / refreshing / refreshError.
    QCoro::Task<> activate(Source source, bool quiet = false);
    // Shows the cached copy of the source and its combined sources and starts a quiet refresh; false (changing
    // nothing) when the source has no usable copy.
    QCoro::Task<bool> activateFromSaved(Source source);

    // ---- provider details of an item
    // The provider's metadata of a film or series; none without a client, for live items and episodes, or when
    // the request fails.
    QCoro::Task<std::optional<TmdbInfo>> providerInfo(MediaItem item);
    // The episodes of a series; empty without a client. A failed request throws.
    QCoro::Task<QList<Episode>> episodes(MediaItem item);

    // ---- view helpers
    bool hasCurrent() const { return m_current.has_value(); }
    QString currentName() const { return m_current ? m_current->name : QString(); }
    QString errorText() const { return m_error.value_or(QString()); }
    QString refreshErrorText() const { return m_refreshError.value_or(QString()); }
    int savedSourceCount() const { return int(m_sources.size()); }
    int liveCount() const { return int(m_catalog->live.size()); }
    int movieCount() const { return int(m_catalog->movies.size()); }
    int seriesCount() const { return int(m_catalog->series.size()); }
    // "Try demo mode": activates the built-in demo catalogue without saving it.
    Q_INVOKABLE void openDemo();

    // ================================================================ guide, catch-up and reminders
    // (app_state_guide.cpp)
    Q_PROPERTY(bool guideLoading READ guideLoading NOTIFY changed)
    Q_PROPERTY(bool guideLoaded READ guideLoaded NOTIFY changed)
    Q_PROPERTY(QString guideError READ guideErrorText NOTIFY changed)
    Q_PROPERTY(bool hasGuideSource READ hasGuideSource NOTIFY changed)
    // What the reminder banner host reads: the banner ({ch, name, title, at}; empty when none is up) and the
    // pending requests it serves (item keys; empty when none).
    Q_PROPERTY(bool bannerUp READ bannerUp NOTIFY changed)
    Q_PROPERTY(QVariantMap banner READ bannerMap NOTIFY changed)
    Q_PROPERTY(QString pendingOpenChannel READ pendingOpenChannelKey NOTIFY changed)
    Q_PROPERTY(QString pendingResume READ pendingResumeKey NOTIFY changed)

public:
    // Guides load from this far before to this far after the moment of loading.
    static constexpr qint64 kGuideBackMs = 24LL * 3600 * 1000;
    static constexpr qint64 kGuideAheadMs = 8LL * 3600 * 1000;
    static constexpr std::chrono::milliseconds kGuideRequestLimit{90'000};
    // Short guides asked of the providers at once, however many rows and tiles ask.
    static constexpr int kShortGuideRequests = 4;
    static constexpr int kReminderWatchMs = 20'000;

    const XmltvData& guide() const { return m_guide; }
    // Rises whenever the guide object is replaced (loaded or cleared): views that keep results computed from
    // the guide compare it.
    quint64 guideRevision() const { return m_guideRevision; }
    bool guideLoading() const { return m_guideLoading; }
    bool guideLoaded() const { return m_guideLoaded; }
    const std::optional<QString>& guideError() const { return m_guideError; }
    QString guideErrorText() const { return m_guideError.value_or(QString()); }
    bool hasGuideSource() const { return !guideUris().isEmpty(); }
    // Loads the guides of the active and the combined sources, one after the other, and merges them. Does
    // nothing without a guide address, while a load runs, or once loaded unless `force`. Never throws.
    QCoro::Task<> loadGuide(bool force = false);
    // The channel's programmes: by its guide id, else by its provider name through the guide's display names.
    QList<Programme> programmesFor(const MediaItem& item) const;
    // programmesFor as it answers now, over copies of the guide and the edits: for work on a worker thread.
    std::function<QList<Programme>(const MediaItem&)> programmesLookup() const;
    // The provider's short guide of the item; empty when its source has no Xtream client. At most
    // kShortGuideRequests run at once; the others wait their turn.
    QCoro::Task<QList<EpgEntry>> epg(MediaItem item);
    const RequestGate& shortGuideGate() const { return m_shortGuideGate; }
    bool canCatchUp(const MediaItem& item) const;
    // Whether the programme lies inside the channel's archive at `now` (default: the current time).
    bool catchUpFor(const MediaItem& item, const Programme& programme,
                    std::optional<QDateTime> now = std::nullopt) const;
    std::optional<QString> catchUpUrl(const MediaItem& item, const Programme& programme) const;

    struct ReminderAdded {
        bool added = false;
        bool system = false;  // delivered as a system notification too
    };
    // The current profile's reminders, by start.
    const QList<Reminder>& reminders() const { return m_reminders; }
    const QSet<int>& firedReminders() const { return m_firedReminders; }
    const std::optional<Reminder>& banner() const { return m_banner; }
    ReminderNotifier& notifier() const { return *m_notifier; }
    QCoro::Task<ReminderAdded> addReminder(MediaItem item, Programme programme);
    QCoro::Task<> removeReminder(Reminder reminder);
    bool hasReminder(const MediaItem& item, const Programme& programme) const;
    // Minutes before a start at which a reminder fires.
    int reminderLead() const;
    // (Re)starts the reminder watch: checkReminders every 20 s, the first 20 s from now. Started by start-up.
    void startReminderWatch();
    void checkReminders();
    Q_INVOKABLE void dismissBanner();
    QCoro::Task<> rescheduleReminders();
    bool bannerUp() const { return m_banner.has_value(); }
    QVariantMap bannerMap() const;
    // The banner's time text at this moment; empty when no banner is up.
    Q_INVOKABLE QString bannerStartsIn() const;

    // Requests the banner host serves after its next build and then clears.
    const std::optional<QString>& pendingOpenChannel() const { return m_pendingOpenChannel; }
    const std::optional<QString>& pendingResume() const { return m_pendingResume; }
    QString pendingOpenChannelKey() const { return m_pendingOpenChannel.value_or(QString()); }
    QString pendingResumeKey() const { return m_pendingResume.value_or(QString()); }
    void requestOpenChannel(const QString& key);
    void requestResume(const QString& key);
    Q_INVOKABLE void clearPendingOpenChannel();
    Q_INVOKABLE void clearPendingResume();

private:
    // The guide addresses: the active source's, then those of the combined sources.
    QStringList guideUris() const;
    // Reads the current profile's reminders (part of the personal data).
    void loadReminders();
    void saveReminders();
    QString remindersKey() const;
    // The text under the programme title in a system notification.
    QString reminderBody(const Reminder& reminder) const;

    XmltvData m_guide;
    RequestGate m_shortGuideGate{kShortGuideRequests};
    quint64 m_guideRevision = 0;
    bool m_guideLoading = false;
    bool m_guideLoaded = false;
    // Set by the first request of a view: from then on every new catalogue loads its guide again at once, so
    // that the views that read it never wait for another request.
    bool m_guideWanted = false;
    std::optional<QString> m_guideError;
    QList<Reminder> m_reminders;
    QSet<int> m_firedReminders;
    std::optional<Reminder> m_banner;
    std::unique_ptr<Timer> m_reminderTimer;
    std::unique_ptr<ReminderNotifier> m_notifier = std::make_unique<NoopReminderNotifier>();
    std::optional<QString> m_pendingOpenChannel;
    std::optional<QString> m_pendingResume;

public:
    // ================================================================ dead-stream check (app_state_dead.cpp)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(bool checkCancelled READ checkCancelled NOTIFY changed)
    Q_PROPERTY(int checkDone READ checkDone NOTIFY changed)
    Q_PROPERTY(int checkTotal READ checkTotal NOTIFY changed)
    Q_PROPERTY(int checkDead READ checkDead NOTIFY changed)
    Q_PROPERTY(QString checkError READ checkErrorText NOTIFY changed)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY changed)
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY changed)

public:
    // Probes at a time: plain playlists, and when a provider login is involved (logins limit their streams).
    static constexpr int kCheckWorkers = 10;
    static constexpr int kCheckWorkersWithLogin = 2;

    // Probes every live channel of the current catalogue and keeps the dead ones for the current source.
    // A check that cannot run clears `checking` and leaves its reason in checkError.
    QCoro::Task<> checkLive();
    Q_INVOKABLE void cancelCheck();
    // Drops the marks of the current source.
    Q_INVOKABLE void forgetCheck();
    bool canCheck() const { return !m_catalog->live.isEmpty(); }
    int checkedCount() const;
    // Keys of the current source's channels that failed its last check.
    const QSet<QString>& deadKeys() const;
    bool isDead(const MediaItem& item) const { return deadKeys().contains(item.key()); }
    bool checking() const { return m_checking; }
    bool checkCancelled() const { return m_checkCancelled; }
    int checkDone() const { return m_checkDone; }
    int checkTotal() const { return m_checkTotal; }
    int checkDead() const { return m_checkDead; }
    const std::optional<QString>& checkError() const { return m_checkError; }
    QString checkErrorText() const { return m_checkError.value_or(QString()); }

private:
    // The marks of one source: its channels that failed the last check, and how many that check probed.
    struct DeadMarks {
        QString source;
        QSet<QString> dead;
        int checked = 0;
    };
    // Reads "deadStreams" (at start-up only).
    void loadDead();
    void saveDead();
    DeadMarks* marksOf(const QString& source);
    const DeadMarks* marksOf(const QString& source) const;

    QList<DeadMarks> m_deadBySource;  // in the order the sources were first stored
    bool m_checking = false;
    bool m_checkCancelled = false;
    int m_checkDone = 0;
    int m_checkTotal = 0;
    int m_checkDead = 0;
    std::optional<QString> m_checkError;
    StreamProbe m_streamProbe;  // empty: streamProblem

public:
    // ================================================================ personal data (app_state_personal.cpp)
    // Everything here belongs to the current profile and is stored under personalKey() of its name.

    // The preference key of a personal entry: the bare name for the profile "main", else "<name>:<profile id>".
    QString personalKey(const QString& name) const;

    // ---- resume positions and watched marks
    static constexpr int maxDurations = 3000;
    static constexpr int maxRecents = 20;
    static constexpr int maxSearches = 8;
    // Called over and over while a film or episode plays: keeps its resume position and running time, and
    // marks it watched near its end. Notifies (on the next turn of the event loop) only when asked to.
    void savePosition(const MediaItem& item, std::chrono::microseconds position, std::chrono::microseconds duration,
                      bool notify = false);
    std::optional<std::chrono::milliseconds> resumeFor(const MediaItem& item) const;
    // Position over duration, 0 to 1; none unless both are known.
    std::optional<double> progressOf(const MediaItem& item) const;
    bool isStarted(const MediaItem& item) const;
    // Puts the item first among the recently played.
    void markWatched(const MediaItem& item);
    void setWatched(const QList<MediaItem>& items, bool watched);
    bool isWatched(const MediaItem& item) const;
    // "Start over": forgets the item's resume position.
    Q_INVOKABLE void forgetPosition(const QString& key);
    const OrderedMap<qint64>& positions() const { return m_positions; }
    const OrderedMap<qint64>& durations() const { return m_durations; }
    const OrderedKeySet& watched() const { return m_watched; }
    // Newest first, with the provider logins of their play addresses restored from the saved sources.
    QList<MediaItem> recents() const;

    // ---- My List
    // Also true for a channel one of whose merged copies is a favourite.
    bool isFavorite(const MediaItem& item) const;
    // isFavorite as it answers now, over copies of the favourites and the merged copies: for a worker thread.
    std::function<bool(const MediaItem&)> favoriteTest() const;
    void toggleFavorite(const MediaItem& item);
    // The favourites found in the shown catalogue, in the user's order.
    QList<MediaItem> favoriteItems() const;
    // Moves a favourite `by` steps among those shown (or to the top).
    Q_INVOKABLE void moveFavorite(const QString& key, int by, bool top = false);
    const OrderedKeySet& favorites() const { return m_favorites; }
    // The merged duplicate copies of a live channel (the players fall back to them).
    QList<MediaItem> alternatesFor(const MediaItem& item) const;
    // The item of the shown catalogue with that key.
    std::optional<MediaItem> byKey(const QString& key) const;

    // ---- recent searches
    const QStringList& searches() const { return m_searches; }
    Q_INVOKABLE void rememberSearch(const QString& text);
    Q_INVOKABLE void clearSearches();

    // ---- intro windows and deck skips
    const OrderedMap<IntroWindow>& introWindows() const { return m_introWindows; }
    void rememberIntro(const QString& seriesKey, const IntroWindow& window);
    void skipForDeck(const MediaItem& item);
    Q_INVOKABLE void clearDeckSkips();
    // The keys skipped in the deck within the last 30 days.
    QSet<QString> deckSkippedKeys() const;
    const OrderedMap<qint64>& deckSkips() const { return m_deckSkips; }

    // ---- the platform's continue-watching row
    QList<ContinueEntry> continueWatching() const;
    QCoro::Task<> publishWatchNext();
    void setWatchNextSink(std::shared_ptr<WatchNextSink> sink);

    // ---- for views, by item key
    QStringList favoriteKeys() const { return m_favorites.keys(); }
    Q_INVOKABLE bool isFavoriteKey(const QString& key) const;
    Q_INVOKABLE void toggleFavoriteKey(const QString& key);
    Q_INVOKABLE bool isWatchedKey(const QString& key) const { return m_watched.contains(key); }
    // Milliseconds, or undefined without a saved position.
    Q_INVOKABLE QVariant positionMs(const QString& key) const;
    // 0 to 1, or undefined.
    Q_INVOKABLE QVariant progressOfKey(const QString& key) const;

    // ================================================================ collections and channel edits
    // (app_state_collections.cpp)
    // Collection name -> item keys; names in creation order, keys in the user's order.
    const OrderedMap<QStringList>& collections() const { return m_collections; }
    QStringList collectionNames() const { return m_collections.keys(); }
    Q_INVOKABLE bool createCollection(const QString& name);
    Q_INVOKABLE bool renameCollection(const QString& oldName, const QString& newName);
    Q_INVOKABLE void deleteCollection(const QString& name);
    void toggleInCollection(const QString& name, const MediaItem& item);
    Q_INVOKABLE void moveInCollection(const QString& name, const QString& key, int by, bool top = false);
    QList<MediaItem> collectionItems(const QString& name) const;

    const ChannelEdits& channelEdits() const { return m_channelEdits; }
    QStringList pinnedKeys() const { return m_channelEdits.pins(); }
    void hideChannel(const MediaItem& item);
    void renameChannel(const MediaItem& item, const QString& text);
    void pinChannel(const MediaItem& item);
    Q_INVOKABLE void unpinChannel(const QString& key);
    Q_INVOKABLE void movePinned(const QString& key, int by);
    Q_INVOKABLE void resetChannel(const QString& key);
    Q_INVOKABLE void resetAllChannelEdits();
    Q_INVOKABLE bool isPinned(const QString& key) const { return m_channelEdits.pins().contains(key); }

    // ================================================================ backup and clearing
    // (app_state_backup.cpp)
    // The saved sources (without passwords) and the current profile's personal data as one JSON object:
    // "sources", "favorites", "positions", "watched", "reminders", "recents", "collections", "channelEdits".
    // Changes nothing.
    Json exportData() const;
    // Merges such an object into the current state: adds what is missing, lets imported resume positions
    // replace local ones, keeps local sources and channel edits. The whole object is checked before anything
    // is applied: a member of the wrong shape (or a source or recent item that does not read) fails the task
    // with an Error and changes nothing at all. Listeners are notified once.
    QCoro::Task<> importData(Json data);
    // Reads such an object as importData would, changing nothing; throws the same Error when it is bad.
    static void checkImport(const Json& data);
    // The backup with item keys written before items named their source converted to today's form.
    Json ownedBackup(const Json& data) const;
    // Empty My List / the resume positions / the recently played list of the current profile.
    Q_INVOKABLE void clearFavorites();
    // Durations and watched marks stay.
    Q_INVOKABLE void clearPositions();
    // Positions stay, so films stay resumable.
    Q_INVOKABLE void clearRecents();
    // Removes the stored personal entries of a deleted profile ("<name>:<id>" only, so nothing of "main");
    // memory is not touched.
    QCoro::Task<> forgetProfile(QString profileId);

    // ================================================================ derived views and posters
    // (app_state_views.cpp). Each view is computed when read and kept until one of its inputs changes;
    // reading never notifies (a shown catalogue built on a worker notifies when it arrives).
    static constexpr int maxPosters = 4000;
    static constexpr int maxPosterLookups = 3;

    // The catalogue as the screens show it: settings, profile, channel edits and dead streams applied. A
    // catalogue of ModelBuilder::workerThreshold() items or more is shaped on a worker: until that view is in,
    // the previous one (or an empty catalogue) is returned, and its arrival notifies. The anime lists come
    // from the same pass.
    CatalogPtr shown() const;
    // The search index of the shown catalogue. While nothing was indexed before there is no index to answer
    // with meanwhile: it is built at once. Later ones of ModelBuilder::workerThreshold() items or more are
    // built on a worker: until the new index is in, the previous one answers, and its arrival emits
    // searchIndexChanged(). A newer build supersedes an older one.
    SearchIndex searchIndex() const;
    // searchIndex() answers without building a large index at once on this thread.
    bool searchIndexAtHand() const;
    // Keeps an index a screen built on its own worker, when `view` is still the shown catalogue.
    void keepSearchIndex(const CatalogPtr& view, const SearchIndex& index);
    QString liveCategoryName(const MediaItem& item) const;
    QString vodCategoryName(const MediaItem& item) const;

    const ChannelFilter& channelFilter() const { return m_channelFilter; }
    void setChannelFilter(const ChannelFilter& filter);
    // The filter of a page ("movie", "series", "anime").
    VodFilter vodFilter(const QString& page) const;
    void setVodFilter(const QString& page, const VodFilter& filter);
    QList<MediaItem> filterChannels(const QList<MediaItem>& channels) const;
    QList<MediaItem> filterVod(const QString& page, const QList<MediaItem>& items) const;
    // The languages of "live", "series", "anime" or (any other scope) the films, most frequent first.
    QList<LanguageCount> languagesFor(const QString& scope) const;

    AnimeList animeFor(MediaKind kind) const;
    int animeCount() const;
    bool animeVisible() const;
    bool lumbraVisible() const;

    std::optional<Recommendation> recommendation() const;
    QString recommendationCaption() const;

    // A TMDB client with the current key.
    TmdbService tmdb() const;
    // Where TMDB is asked (its defaults otherwise).
    void setTmdbHosts(QString apiHost, QString imageHost);
    bool canResolvePosters() const;
    // The poster to show for an item: its own, else one found on TMDB (asked at most once per item and run,
    // at most three lookups at a time, remembered across runs); none when there is none. Never fails.
    QCoro::Task<std::optional<QString>> posterFor(MediaItem item);

Q_SIGNALS:
    void changed();
    // A search index built on a worker (or handed over by a screen) took the place of the previous one.
    void searchIndexChanged();

private:
    friend class AppStateTestAccess;

    // One source loaded from its provider or its cached copy.
    struct LoadResult {
        CatalogPtr catalog;
        std::shared_ptr<XtreamClient> client;
        std::optional<qint64> savedAtMs;
    };

    // A "sources" entry that could not be read: kept as it was, at its place, whenever the list is saved.
    struct UnreadableSource {
        qsizetype position = 0;
        QString text;
        std::optional<QString> name;  // when the entry names itself
    };

    // What the secret entry of a source holds: its password and the source it was stored for, so that a
    // password only ever goes back to the same type, address and user.
    struct SourceSecret {
        SourceType type = SourceType::m3u;
        QString url;   // as saved: a playlist link without its password
        QString user;
        QString pass;  // an Xtream password
        QString link;  // a playlist link with its password, exactly as it was written
        bool isFor(const Source& saved) const;
        QString toText() const;
        static std::optional<SourceSecret> fromText(const QString& text);
    };

    // Reads the current profile's personal data.
    void loadPersonal();
    // Converts once every stored personal entry keyed by an item in the form without a source to keys of
    // `main` (the source active at the upgrade), then marks the store converted. False when it was already.
    bool convertStoredKeys(const QString& main);
    // Converts before the first activation when start-up had no active source to give old keys to.
    void convertStoredKeysFor(const QString& main);
    // Moves every stored personal entry of a source's items to another source name; an empty name drops them.
    void moveSourceData(const QString& from, const QString& to);
    // Every profile's stored personal entries through `change` (given the entry's name without its profile);
    // true when one changed.
    bool rewriteStoredKeys(const std::function<Json(const QString& base, const Json& value)>& change);
    // A playlist's entries were once known by their position in it ("live:<source>:12"): the stored keys of
    // that form are converted to the entries' ids the first time the playlist is loaded against them.
    // `films` tells the kind of each position; `items` gives the playlist's channels and films in its order.
    using PlaylistItems = std::function<std::pair<QList<MediaItem>, QList<MediaItem>>()>;
    static OwnedKeys::KeyMap positionKeyMap(const QString& source, const QBitArray& films, PlaylistItems items);
    // The map for a playlist source as the catalogue shown now holds it.
    OwnedKeys::KeyMap shownPositionMap(const QString& source) const;
    bool convertPositionKeys(const QString& source, const OwnedKeys::KeyMap& map);
    // The same for freshly loaded sources (name, own catalogue), reloading the personal data when one changed.
    void convertPositionKeys(const QList<std::pair<QString, CatalogPtr>>& loaded);
    // The same against the catalogue shown now (after a sync brought old keys); true when one changed.
    bool convertPositionKeysShown();
    // A backup whose sources are saved here under other names, with its entries moved to those names.
    Json underSavedNames(const Json& data) const;
    // A backup's keys of that form converted against the catalogue shown now.
    Json shownPositionKeys(Json backup) const;
    // Drops the loaded guide: a new catalogue needs a new one.
    void forgetGuide();
    // After a new catalogue was shown and announced: its guide, when a view has asked for the guide before.
    void guideForNewCatalogue();
    // The guide address a combined source's load brings: its client's, else its playlist's, else none.
    static std::optional<QString> guideUriOf(const LoadResult& loaded);
    // After m_catalog was replaced: drops what was derived from the previous one and asks for the heap's
    // freed pages to be returned once the views have let go of it.
    void catalogReplaced();

    // ---- sources and secrets
    struct StoredSources {
        QList<Source> sources;  // as saved: no passwords
        QList<UnreadableSource> unreadable;
    };
    StoredSources readStoredSources() const;
    QStringList readExtraSources() const;
    void storeExtraSources();
    // The form of a source in "sources" and in a backup: no password, a link without its password.
    static Source savedForm(const Source& source);
    // A saved source with the password its secret entry holds for it, if any.
    static Source withSecret(Source saved, const std::optional<SourceSecret>& secret);
    QCoro::Task<std::optional<SourceSecret>> readSecret(QString name);
    QCoro::Task<> writeSecret(QString name, std::optional<SourceSecret> secret);
    // Writes the secret entry of a source's own password (an empty one deletes the entry).
    QCoro::Task<> writePasswordSecret(Source source);
    QCoro::Task<> saveSources();
    QCoro::Task<> fillSecrets();
    // A password read at start-up, for the source as load() left it: taken only while the source is unchanged.
    void takePassword(const Source& loaded, const std::optional<SourceSecret>& secret);
    void dropUnreadable(const QString& name);

    // ---- activation
    // Ends every running activation: whatever it loads later is dropped.
    void supersedeActivations();
    static QCoro::Task<LoadResult> load(Source source);
    static std::optional<ProviderLogin> xtreamLogin(const Source& source);
    static QCoro::Task<LoadResult> loadXtream(Source source, std::shared_ptr<XtreamClient> client);
    // The saved copy of a source as a worker read it: a playlist's parsed there too (it needs no secret), an
    // Xtream copy's lists left to parse with the password.
    struct SavedRead {
        std::optional<CachedCopy> copy;
        std::optional<Catalog> playlist;
        qint64 savedAtMs = 0;
        qint64 readMs = 0, parseMs = 0;
    };
    // Starts reading (and for a playlist parsing) the source's saved copy on a worker.
    static QFuture<SavedRead> readSaved(const Source& source);
    // The library of a saved copy; `early` is the source's copy read by readSaved, awaited instead of a read.
    static QCoro::Task<std::optional<LoadResult>> fromCache(Source source, QFuture<SavedRead> early = {});
    QCoro::Task<bool> showSaved(Source source, QFuture<SavedRead> early);
    QCoro::Task<> refresh(Source source);
    static QString trimBase(const QString& address);
    std::shared_ptr<XtreamClient> clientOf(const MediaItem& item) const;

    Prefs& m_store;
    // The start's saved copy, read while the views load (the first frame of home waits for nothing else), and
    // the cache key it was read for: the start takes it when its source, with its password, still has that key.
    QFuture<SavedRead> m_startCopy;
    QString m_startCopyKey;
    Prefs* m_prefs = nullptr;  // set by init: nothing is written before, nor after retire()
    SecretStore& m_secrets;
    SettingsState* m_settings = nullptr;
    ProfilesState* m_profiles = nullptr;
    bool m_retired = false;

    // last seen values of the settings that change the shown catalogue
    bool m_hideAdult = false, m_sortAz = false, m_hideDead = false, m_mergeDuplicates = true;
    bool m_kids = false;
    QString m_profileId = QStringLiteral("main");
    int m_revision = 0;

    QList<Source> m_sources;
    QList<UnreadableSource> m_unreadableSources;
    // Rises with every activation; a load whose generation is no longer the latest is dropped.
    quint64 m_generation = 0;
    std::optional<Source> m_current;
    // The main source as last read from or written to the preferences: a sync that changes it is applied.
    std::optional<QString> m_activeSeen;
    // The last active source, found by load(), whose activation waits for the passwords; and the generation
    // it was found in (a newer activation or a sign-out takes over).
    std::optional<QString> m_startPending;
    quint64 m_startGeneration = 0;
    CatalogPtr m_catalog;
    bool m_loading = false;
    std::optional<QString> m_error;
    std::shared_ptr<XtreamClient> m_client;
    bool m_refreshing = false;
    std::optional<qint64> m_savedAtMs;
    std::optional<QString> m_refreshError;
    QStringList m_extraSources;
    QHash<QString, QString> m_extraErrors;
    QHash<QString, std::shared_ptr<XtreamClient>> m_extraClients;
    // Per playlist source loaded: whether each of its entries is a film, in its order (convertPositionKeys).
    QHash<QString, QBitArray> m_playlistFilms;
    QStringList m_extraGuideUris;

    // ================================================================ personal data (app_state_personal.cpp)
    // Writes of personal entries; skipped while no store is open.
    void storeJson(const QString& name, const Json& value);
    void storeStringList(const QString& name, const QStringList& list);
    void dropStored(const QString& name);
    void storeFavorites();
    void storePositions();
    void storeDurations();
    void storeWatched();
    void storeRecents();
    void storeIntroWindows();
    void storeDeckSkips();
    // Notifies on the next turn of the event loop.
    void notifySoon();
    // (Re)starts the 3-second wait before the continue-watching row is published.
    void watchNextSoon();
    // `list` with `key` moved `by` steps (counting only keys in `visible`, when given) or to the top; none
    // when nothing moves.
    static std::optional<QStringList> moved(const QStringList& list, const QString& key, int by, bool top,
                                            const QSet<QString>* visible = nullptr);
    // Keys of `keys` that the shown catalogue has.
    QSet<QString> shownKeysOf(const QStringList& keys) const;

    // Xtream play and catch-up addresses carry the provider login: a stored item keeps its address without
    // it, and gets it back from the saved source it came from when it is read.
    // The Xtream logins an item's address may carry, best candidate first; only those of saved sources
    // with `savedOnly`.
    QList<ProviderLogin> loginsFor(const MediaItem& item, bool savedOnly) const;
    MediaItem withoutLogin(const MediaItem& item) const;
    MediaItem withLogin(const MediaItem& item) const;

    OrderedKeySet m_favorites;
    OrderedMap<qint64> m_positions;
    OrderedMap<qint64> m_durations;
    OrderedKeySet m_watched;
    QList<MediaItem> m_recents;  // as stored: play addresses without provider logins
    QStringList m_searches;
    OrderedMap<IntroWindow> m_introWindows;
    OrderedMap<qint64> m_deckSkips;
    std::shared_ptr<WatchNextSink> m_watchNext = std::make_shared<NoopWatchNext>();
    std::unique_ptr<Timer> m_watchNextTimer;
    mutable QHash<QString, MediaItem> m_keyed;
    mutable CatalogPtr m_keyedFor;

    // ================================================================ collections and channel edits
    // (app_state_collections.cpp)
    void saveCollections();
    void saveChannelEdits();
    ChannelEdit editOf(const MediaItem& item) const;
    void putEdit(const MediaItem& item, const ChannelEdit& edit);

    OrderedMap<QStringList> m_collections;
    ChannelEdits m_channelEdits;

    // ================================================================ backup and clearing
    // (app_state_backup.cpp)
    // The reminders half of a backup. Both are the one place where the reminders join the backup:
    // exportReminders gives the "reminders" list; importReminders gets a member already checked to be a list
    // (or an empty list when the backup has none) and merges it, skipping elements that do not read.
    Json exportReminders() const;
    void importReminders(const Json& reminders);

    // ================================================================ derived views and posters
    // (app_state_views.cpp)
    // Inputs that the guide and dead-stream slices own.
    QSet<QString> activeDeadKeys() const;
    bool hasProgrammes(const MediaItem& item) const;

    const QHash<QString, QString>& liveCategoryNames(const CatalogPtr& catalog) const;
    const QHash<QString, QString>& vodCategoryNames() const;
    // The poster cache, read from the store at first use.
    OrderedMap<QString>& posterCache();
    QCoro::Task<std::optional<QString>> askTmdb(MediaItem item);
    QCoro::Task<> runPosterLookup(MediaItem item, std::shared_ptr<QPromise<std::optional<QString>>> result);
    void releasePosterSlot();

    ChannelFilter m_channelFilter;
    QHash<QString, VodFilter> m_vodFilters;

    // What the shown catalogue is made of: the combined one, the settings and profile that shape it, and the
    // revision of the edits and dead-stream marks.
    struct ViewInputs {
        CatalogPtr combined;
        bool hideAdult = false, sortAz = false, hideDead = false, kids = false, merge = false;
        int revision = 0;
        bool operator==(const ViewInputs&) const = default;
    };
    // The shown catalogue with what one pass over it derives: the alternates of merged channels and the anime.
    struct ShownViews {
        ViewInputs inputs;
        CatalogPtr view;
        ChannelAlternates alternates;
        std::array<AnimeList, 3> anime;  // by MediaKind
    };
    ViewInputs viewInputs() const;
    // The inputs of the views of `catalog` shown with the dead-stream marks `dead`.
    ViewInputs viewInputsFor(CatalogPtr catalog, const QSet<QString>& dead) const;
    static ShownViews shapeViews(const ViewInputs& inputs, const ChannelEdits& edits, const QSet<QString>& dead);
    // Shapes the views of a large catalogue that is about to replace the current one, of the source named
    // `source`, on a worker: the catalogue then comes in with its views (adoptViews), and no screen builds them
    // on the GUI thread when it first reads them. Nothing for a catalogue small enough to shape at once.
    QCoro::Task<std::optional<ShownViews>> viewsAhead(CatalogPtr next, QString source) const;
    // Takes views shaped ahead if the state still asks for what they show (else the next read builds anew).
    void adoptViews(std::optional<ShownViews> views) const;
    // Starts the build of the views for `inputs`: on a worker for a large catalogue (swapped in whole, with a
    // notification, when it arrives), at once otherwise.
    void buildViews(const ViewInputs& inputs) const;
    void applyViews(ShownViews views) const;
    // The views last built; a large catalogue's previous views stay shown until the new ones are in.
    mutable std::optional<ShownViews> m_views;
    // The inputs of the build on its way, if any.
    mutable std::optional<ViewInputs> m_viewsAsked;
    mutable bool m_buildingInline = false;
    mutable ModelBuilder m_viewBuilder{this};
    void applySearchIndex(const CatalogPtr& view, const SearchIndex& index, bool notify) const;
    mutable SearchIndex m_searchIndex;
    mutable CatalogPtr m_searchIndexFor;
    // The shown catalogue whose index is being built, if any.
    mutable CatalogPtr m_searchIndexAsked;
    mutable ModelBuilder m_indexBuilder{this};
    mutable QHash<QString, QString> m_liveCatNames;
    mutable CatalogPtr m_liveCatNamesFor;
    mutable QHash<QString, QString> m_vodCatNames;
    mutable CatalogPtr m_vodCatNamesFor;
    mutable QHash<QString, QList<LanguageCount>> m_languages;
    mutable CatalogPtr m_languagesFor;
    struct VodFilterMemo {
        QList<MediaItem> input;
        VodFilter filter;
        QList<MediaItem> result;
    };
    mutable QHash<QString, VodFilterMemo> m_vodFilterMemo;
    mutable std::optional<Recommendation> m_recommendation;
    mutable std::optional<QString> m_recommendationKey;
    // The shown catalogue the row was worked out for; weak, so a rebuilt catalogue that happens to land at
    // the old one's address is never taken for it, and the row holds no catalogue alive.
    mutable std::weak_ptr<const Catalog> m_recommendationFor;
    // What counts for the row: the recently played, and how many favourites and positions there are.
    QString recommendationKey() const;
    // The row being worked out on a worker, for a large catalogue: its key and catalogue.
    mutable std::optional<QString> m_recommendationAsked;
    mutable std::weak_ptr<const Catalog> m_recommendationAskedFor;
    mutable ModelBuilder m_recommendationBuilder{this};
    std::unique_ptr<HeapTrim> m_heapTrim;  // made at the first replacement of the catalogue

    QString m_tmdbApiHost = TmdbService::defaultApiHost();
    QString m_tmdbImageHost = TmdbService::defaultImageHost();
    std::optional<OrderedMap<QString>> m_posters;
    // The one lookup of each item key in this run; never removed.
    QHash<QString, QFuture<std::optional<QString>>> m_posterAsks;
    int m_posterActive = 0;
    std::deque<std::shared_ptr<QPromise<void>>> m_posterWaiters;
};

}  // namespace velmora
