#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class Prefs;
class SecretStore;
class Timer;

// The sync state as far as the rest of the program relies on it: its stored account, the periodic and the
// delayed quiet sync while signed in, and the callback that reloads the other states after a sync wrote
// their keys. Signing in and the exchange with the server arrive with the sync client.
class SyncState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changedSignal)
    Q_PROPERTY(bool busy READ busy NOTIFY changedSignal)
    Q_PROPERTY(QString server READ server NOTIFY changedSignal)

public:
    static constexpr int periodicMs = 600'000;
    static constexpr int delayedMs = 45'000;

    SyncState(Prefs& prefs, SecretStore& secrets, QObject* parent = nullptr);
    ~SyncState() override;

    // Called after a sync wrote local preference keys.
    std::function<void()> onApplied = [] {};

    QCoro::Task<> init();
    // A local change: schedules one quiet sync 45 s later while signed in with automatic sync on.
    void changed();
    QCoro::Task<> syncNow(bool quiet = false);
    // Stops the timers of a state left behind by a failed start-up.
    void retire();

    bool signedIn() const { return !m_server.isEmpty() && m_token.has_value() && !m_token->isEmpty(); }
    bool busy() const { return m_busy; }
    QString server() const { return m_server; }
    QString email() const { return m_email; }
    bool autoSync() const { return m_auto; }
    const std::optional<QString>& lastError() const { return m_error; }
    bool delayedPending() const;

Q_SIGNALS:
    void changedSignal();

private:
    void armPeriodic();

    Prefs& m_store;
    Prefs* m_prefs = nullptr;
    SecretStore& m_secrets;
    QString m_server;
    QString m_email;
    bool m_auto = true;
    std::optional<qint64> m_lastMs;
    std::optional<QString> m_token;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::unique_ptr<Timer> m_periodic;
    std::unique_ptr<Timer> m_delayed;
};

}  // namespace velmora
