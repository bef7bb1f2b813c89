/*
 * Runs one pairing attempt at a time and publishes its progress as a phase string. start() clears
 * the attempt before it and leaves the waiting to PairingStartRun, which reports back to
 * started(); from there the session's own signals move the phase on. take() hands over the
 * received source and ends the attempt. The generation counter ties a late result to the attempt
 * that asked for it, and data members are set before the phase, because changed() makes readers
 * look at once.
 */
#include "ui/pairing/pairing_controller.h"

#include "platform/errors.h"
#include "services/pairing/pairing_form.h"
#include "services/provider/provider_url.h"
#include "state/app_state.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcPairing, "velmora.pairing")

namespace velmora {

namespace {

PairingController::Starter& starterSlot()
{
    // Built on first use, so setStarter() works before any controller exists.
    static PairingController::Starter starter = [] { return startPairing(); };
    return starter;
}

}  // namespace

// Runs one start; the controller may be gone, or have started again, when the session arrives.
struct PairingStartRun {
    // start() drops the returned task, so the coroutine takes its arguments by value: its frame
    // must still hold the starter and the guarded pointer after the first suspension.
    static QCoro::Task<> run(QPointer<PairingController> controller, int generation,
                             PairingController::Starter starter)
    {
        std::unique_ptr<PairingSession> session;
        bool failed = false;
        // Nobody awaits this task, so an exception has to end here and travel on as a flag.
        try {
            session = co_await starter();
        } catch (const std::exception& e) {
            qCWarning(lcPairing) << "the pairing page did not open:" << redactUrls(errorText(e));
            failed = true;
        }
        if (controller)
            controller->started(generation, std::move(session), failed);
        // Otherwise the session closes here, as it goes out of scope.
    }
};

PairingController::PairingController(QObject* parent) : QObject(parent) {}

PairingController::~PairingController() = default;

void PairingController::setStarter(Starter starter) { starterSlot() = std::move(starter); }

QObject* PairingController::appObject() const { return m_app.data(); }

void PairingController::setAppObject(QObject* app)
{
    // An object of another type casts to null and clears the state.
    auto* state = qobject_cast<AppState*>(app);
    if (m_app == state)
        return;
    m_app = state;
    Q_EMIT changed();
}

QString PairingController::url() const { return m_session ? m_session->url() : QString(); }
QString PairingController::pin() const { return m_session ? m_session->pin() : QString(); }

QString PairingController::sourceName() const
{
    if (!m_received)
        return {};
    // Collected on each call, so take() checks against the names saved by then, not those at
    // arrival.
    QStringList taken;
    if (m_app)
        for (const Source& s : m_app->sources())
            taken << s.name;
    return uniqueSourceName(m_received->name, taken);
}

QString PairingController::sourceKind() const
{
    if (!m_received)
        return {};
    return m_received->type == SourceType::m3u ? QStringLiteral("M3U") : QStringLiteral("Xtream");
}

QString PairingController::sourceHost() const
{
    return m_received ? QUrl(m_received->url).host() : QString();
}

void PairingController::setPhase(const QString& phase)
{
    m_phase = phase;
    Q_EMIT changed();
}

void PairingController::start()
{
    stop();
    // Read after stop() has raised it and before changed() can run a handler. If this start gets
    // 5, a result still carrying 4 is dropped in started().
    const int generation = m_generation;
    // Set before the run: a starter that finishes without suspending calls started() at once, and
    // "starting" would then overwrite its result.
    setPhase(QStringLiteral("starting"));
    PairingStartRun::run(this, generation, starterSlot());
}

void PairingController::stop()
{
    // Raised even without a session, since during "starting" this is all that cancels the attempt.
    ++m_generation;
    m_session.reset();
    m_received.reset();
    if (m_phase != QStringLiteral("idle"))
        setPhase(QStringLiteral("idle"));
}

void PairingController::started(int generation, std::unique_ptr<PairingSession> session, bool failed)
{
    if (generation != m_generation)
        return;  // stopped or started again meanwhile: the session closes as it is dropped
    if (failed || !session) {
        setPhase(QStringLiteral("failed"));
        return;
    }
    m_session = std::move(session);
    connect(m_session.get(), &PairingSession::sourceReceived, this, [this](const Source& source) {
        // The session hands over one source at most; the user decides whether it is kept.
        if (m_phase != QStringLiteral("running"))
            return;
        m_received = source;
        setPhase(QStringLiteral("confirm"));
    });
    connect(m_session.get(), &PairingSession::expired, this, [this] {
        // An expiry while the user is deciding leaves "confirm" and the waiting source alone.
        if (m_phase == QStringLiteral("running"))
            setPhase(QStringLiteral("expired"));
    });
    // The PIN on screen no longer opens anything: the dialog says so instead of showing it.
    connect(m_session.get(), &PairingSession::locked, this, [this] {
        if (m_phase == QStringLiteral("running"))
            setPhase(QStringLiteral("locked"));
    });
    setPhase(QStringLiteral("running"));
}

QVariantMap PairingController::take()
{
    if (!m_received)
        return {};
    // Copied out first, because stop() clears m_received.
    const QVariantMap out{{QStringLiteral("name"), sourceName()},
                          {QStringLiteral("type"), sourceTypeName(m_received->type)},
                          {QStringLiteral("url"), m_received->url},
                          {QStringLiteral("user"), m_received->user},
                          {QStringLiteral("pass"), m_received->pass}};
    stop();
    return out;
}

}  // namespace velmora
