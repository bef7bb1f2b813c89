#pragma once

#include "models/media_item.h"
#include "models/source.h"
#include "models/tmdb_info.h"
#include "services/provider_url.h"
#include "services/xtream_details.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

namespace velmora {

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

public:
    AppState(Prefs& prefs, SecretStore& secrets, QObject* parent = nullptr);
    ~AppState() override;

    // ---- life and bindings
    void bindSettings(SettingsState& settings);
    void bindProfiles(ProfilesState& profiles);
    // Loads sources and personal data and starts (without waiting) the activation of the last active source.
    QCoro::Task<> init();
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

    QCoro::Task<> addSource(Source source);
    QCoro::Task<> removeSource(Source source);
    QCoro::Task<> setSourcePassword(Source source, QString password);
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

    // Reminder watch (every 20 s); started by start-up.
    void startReminderWatch();

Q_SIGNALS:
    void changed();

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
    // Drops the loaded guide: a new catalogue needs a new one.
    void forgetGuide();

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
    void dropUnreadable(const QString& name);

    // ---- activation
    // Ends every running activation: whatever it loads later is dropped.
    void supersedeActivations();
    static QCoro::Task<LoadResult> load(Source source);
    static std::optional<ProviderLogin> xtreamLogin(const Source& source);
    static QCoro::Task<LoadResult> loadXtream(Source source, std::shared_ptr<XtreamClient> client);
    static QCoro::Task<std::optional<LoadResult>> fromCache(Source source);
    QCoro::Task<> refresh(Source source);
    static QString trimBase(const QString& address);
    std::shared_ptr<XtreamClient> clientOf(const MediaItem& item) const;

    Prefs& m_store;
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
    QStringList m_extraGuideUris;
};

}  // namespace velmora
