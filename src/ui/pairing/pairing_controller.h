#pragma once

#include "models/source.h"
#include "services/pairing/pairing_server.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class AppState;

// The TV side of setting up a source from a phone: starts a pairing session, shows its address and PIN,
// holds the source a phone sent until the user confirms it, and says when the session's time ran out.
// Phases: "idle" → "starting" → "running" (the address and PIN are shown) or "failed" (no home-network
// address, or the page could not open); "running" → "confirm" (a source arrived), "expired", or "locked" (the
// phone sent too many wrong PINs: the page refuses every post until a new start).
class PairingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The application state, for the names of the saved sources.
    Q_PROPERTY(QObject* app READ appObject WRITE setAppObject NOTIFY changed)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString url READ url NOTIFY changed)
    Q_PROPERTY(QString pin READ pin NOTIFY changed)
    // The source waiting for the user's yes: the name it will be saved under, its kind ("Xtream" or "M3U", an
    // English key) and its server's host. Never its password.
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY changed)
    Q_PROPERTY(QString sourceKind READ sourceKind NOTIFY changed)
    Q_PROPERTY(QString sourceHost READ sourceHost NOTIFY changed)

public:
    using Starter = std::function<QCoro::Task<std::unique_ptr<PairingSession>>()>;

    explicit PairingController(QObject* parent = nullptr);
    ~PairingController() override;

    QObject* appObject() const;
    void setAppObject(QObject* app);

    QString phase() const { return m_phase; }
    QString url() const;
    QString pin() const;
    QString sourceName() const;
    QString sourceKind() const;
    QString sourceHost() const;

    // Starts a new session, closing the one before (a new address and PIN).
    Q_INVOKABLE void start();
    // Closes the session and forgets a waiting source; a start still under way closes its session the moment
    // it arrives.
    Q_INVOKABLE void stop();
    // The waiting source as { name, type, url, user, pass }, its name made unique among the saved sources;
    // the session stops. Empty when nothing waits.
    Q_INVOKABLE QVariantMap take();

    // What starts a session: startPairing() unless a test put another here (for the whole process).
    static void setStarter(Starter starter);
    // The session on screen (tests).
    PairingSession* session() const { return m_session.get(); }

Q_SIGNALS:
    void changed();

private:
    friend struct PairingStartRun;
    void started(int generation, std::unique_ptr<PairingSession> session, bool failed);
    void setPhase(const QString& phase);

    QPointer<AppState> m_app;
    QString m_phase = QStringLiteral("idle");
    std::unique_ptr<PairingSession> m_session;
    std::optional<Source> m_received;
    int m_generation = 0;
};

}  // namespace velmora
