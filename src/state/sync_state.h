#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class Prefs;
class SecretStore;
class SyncApi;
class Timer;

// The sync account of this device: server, e-mail, whether it syncs by itself, the run under way, the last
// error and the time of the last good run. Owns the signed-in client and starts runs on request, on a
// 600-second timer, 45 seconds after the first local change and when the program is resumed or paused.
class SyncState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changedSignal)
    Q_PROPERTY(bool busy READ busy NOTIFY changedSignal)
    Q_PROPERTY(QString server READ server NOTIFY changedSignal)
    Q_PROPERTY(QString email READ email NOTIFY changedSignal)
    Q_PROPERTY(bool autoSync READ autoSync NOTIFY changedSignal)
    Q_PROPERTY(QString error READ errorText NOTIFY changedSignal)
    Q_PROPERTY(QVariant lastSync READ lastSyncValue NOTIFY changedSignal)
    Q_PROPERTY(bool keptFavorites READ keptFavorites NOTIFY changedSignal)
    Q_PROPERTY(bool keptSources READ keptSources NOTIFY changedSignal)
    Q_PROPERTY(bool keptProfiles READ keptProfiles NOTIFY changedSignal)
    Q_PROPERTY(bool keptForgotten READ keptForgotten NOTIFY changedSignal)

public:
    static constexpr int periodicMs = 600'000;
    static constexpr int delayedMs = 45'000;
    // The device name sent at sign-in, naming the platform this build runs on.
#if defined(Q_OS_WIN)
    static inline const QString device = QStringLiteral("Velmora on windows");
#elif defined(Q_OS_MACOS)
    static inline const QString device = QStringLiteral("Velmora on macos");
#else
    static inline const QString device = QStringLiteral("Velmora on linux");
#endif
    // Tells the sync policy which keys are settings and which shaders are built in (done on construction).
    static void describeSettingsToSync();

    SyncState(Prefs& prefs, SecretStore& secrets, QObject* parent = nullptr);
    ~SyncState() override;

    // Called after a run wrote local preference keys.
    std::function<void()> onApplied = [] {};
    // Stores an API key that a run merged (see SyncEngine).
    std::function<void(const QString&, const QString&)> onSecretApplied;

    // load(), then readToken().
    QCoro::Task<> init();
    // Reads the account from the preference store: signed out until readToken() brings the token in.
    void load();
    // Reads the token from the secret store and signs in with it, unless the account changed meanwhile. A failed
    // read counts as no token.
    QCoro::Task<> readToken();
    // A local change: schedules one quiet sync 45 s later while signed in with automatic sync on.
    void changed();
    // The program was resumed or paused.
    Q_INVOKABLE void lifecycle();
    QCoro::Task<> syncNow(bool quiet = false);
    // Returns a message for the user, or none on success.
    QCoro::Task<std::optional<QString>> signIn(QString server, QString email, QString password, bool create);
    void setAuto(bool value);
    QCoro::Task<> signOut();
    QCoro::Task<std::optional<QString>> deleteAccount(QString password);
    QCoro::Task<std::optional<QString>> changePassword(QString oldPassword, QString newPassword);
    // Stops the timers of a state left behind by a failed start-up.
    void retire();

    // For views: each starts the operation and answers with the matching *Done signal.
    Q_INVOKABLE void startSync();
    Q_INVOKABLE void startSignIn(const QString& server, const QString& email, const QString& password, bool create);
    Q_INVOKABLE void setAutoSync(bool value) { setAuto(value); }
    Q_INVOKABLE void startSignOut();
    Q_INVOKABLE void startDeleteAccount(const QString& password);
    Q_INVOKABLE void startChangePassword(const QString& oldPassword, const QString& newPassword);
    // "just now", "{n} min ago", "{n} h ago", "{n} days ago"
    Q_INVOKABLE static QString ago(qint64 elapsedMs);
    Q_INVOKABLE QString lastSyncAgo() const;

    bool signedIn() const;
    bool busy() const { return m_busy; }
    QString server() const { return m_server; }
    QString email() const { return m_email; }
    bool autoSync() const { return m_auto; }
    const std::optional<QString>& lastError() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    std::optional<QDateTime> lastSync() const { return m_lastSync; }
    QVariant lastSyncValue() const { return m_lastSync ? QVariant(*m_lastSync) : QVariant(); }
    bool keptFavorites() const { return m_keptFavorites; }
    bool keptSources() const { return m_keptSources; }
    bool keptProfiles() const { return m_keptProfiles; }
    bool keptForgotten() const { return m_keptForgotten; }
    bool delayedPending() const;
    bool periodicActive() const;

Q_SIGNALS:
    void changedSignal();
    // A null message means success.
    void signInDone(const QVariant& message);
    void deleteAccountDone(const QVariant& message);
    void changePasswordDone(const QVariant& message);

private:
    void arm();
    void dropClient();

    Prefs& m_store;
    Prefs* m_prefs = nullptr;
    SecretStore& m_secrets;
    std::unique_ptr<SyncApi> m_client;
    QString m_server;
    QString m_email;
    bool m_auto = true;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::optional<QDateTime> m_lastSync;
    bool m_keptFavorites = false;
    bool m_keptSources = false;
    bool m_keptProfiles = false;
    bool m_keptForgotten = false;
    // Counts sign-ins and sign-outs: a token read before one of them is stale.
    int m_account = 0;
    std::unique_ptr<Timer> m_periodic;
    std::unique_ptr<Timer> m_delayed;
};

}  // namespace velmora
