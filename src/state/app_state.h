#pragma once

#include "models/media_item.h"
#include "models/source.h"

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
    QCoro::Task<bool> activateFromSaved(Source source);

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

    // Reads the current profile's personal data.
    void loadPersonal();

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
