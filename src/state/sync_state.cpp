/*
 * Keeps this device signed in to its sync account and turns the outcome of sync runs into state
 * that views read. load() must come before readToken(), which needs the server address and the
 * preference handle it sets. From then on the two timers, lifecycle(), startSync() and a
 * successful sign-in all lead into syncNow(), where m_busy admits one run at a time. Operations
 * are coroutines, and several hold a QPointer to the state because it may be deleted while they
 * wait.
 */
#include "state/sync_state.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/prefs.h"
#include "platform/secret_store.h"
#include "services/provider/provider_url.h"
#include "services/sync/sync_api.h"
#include "services/sync/sync_engine.h"
#include "services/sync/sync_policy.h"
#include "state/settings_state.h"

#include <QPointer>

namespace velmora {

namespace {

// The secret store's entry for the token: signIn() writes it, readToken() reads it, and a sign-out
// or a run refused for authentication removes it.
const QString kToken = QStringLiteral("sync:token");

QVariant messageValue(const std::optional<QString>& message) { return message ? QVariant(*message) : QVariant(); }

}  // namespace

SyncState::SyncState(Prefs& prefs, SecretStore& secrets, QObject* parent)
    : QObject(parent)
    , m_store(prefs)
    , m_secrets(secrets)
    , m_periodic(TimerSource::current().create())
    , m_delayed(TimerSource::current().create())
{
    // A local change leads to one run; a repeating timer would start another every 45 seconds.
    m_delayed->setSingleShot(true);
    describeSettingsToSync();
    // Timer runs are quiet: an earlier error stays on show until the run has its own result.
    connect(m_periodic.get(), &Timer::timeout, this, [this] { syncNow(true); });
    connect(m_delayed.get(), &Timer::timeout, this, [this] { syncNow(true); });
}

SyncState::~SyncState() = default;

// The facts are gathered from settingsTable() and builtInShaders(), so a key or shader added there
// reaches the policy without a change here.
void SyncState::describeSettingsToSync()
{
    SyncPolicy::SettingsFacts facts;
    for (const SettingKey& k : settingsTable())
        facts.settingKeys << k.key;
    for (const ShaderDef& s : SettingsState::builtInShaders())
        facts.builtInShaders << s.id;
    SyncPolicy::useSettings(std::move(facts));
}

// A client alone is not enough, its token must also be non-empty. arm(), changed() and lifecycle()
// rely on this, while syncNow() checks only for a client.
bool SyncState::signedIn() const { return m_client && m_client->token() && !m_client->token()->isEmpty(); }

QCoro::Task<> SyncState::init()
{
    load();
    auto reading = readToken();
    co_await reading;
}

void SyncState::load()
{
    // readToken() and syncNow() give up while this handle is null.
    m_prefs = &m_store;
    m_server = m_prefs->getString(QStringLiteral("syncServer")).value_or(QString());
    m_email = m_prefs->getString(QStringLiteral("syncEmail")).value_or(QString());
    m_auto = m_prefs->getBool(QStringLiteral("syncAuto")).value_or(true);
    // Milliseconds since the epoch, as syncNow() writes them. Without the entry m_lastSync stays
    // empty and lastSyncAgo() answers an empty text.
    if (const auto last = m_prefs->getInt(QStringLiteral("syncLast")))
        m_lastSync = QDateTime::fromMSecsSinceEpoch(*last);
}

QCoro::Task<> SyncState::readToken()
{
    QPointer<SyncState> self(this);
    // Copied before the wait and compared after it. If m_account is 0 here and the user signs in
    // and out meanwhile, it becomes 2: m_client is null again, so only the counter shows that the
    // token is stale.
    const int account = m_account;
    std::optional<QString> token;
    try {
        auto reading = m_secrets.read(kToken);
        token = co_await reading;
    } catch (...) {
    }
    // Retired, or signed in or out while the store took its time.
    if (!self || !m_prefs || m_client || account != m_account)
        co_return;
    if (!m_server.isEmpty() && token && !token->isEmpty()) {
        try {
            m_client = std::make_unique<SyncApi>(m_server, *token);
        } catch (const SyncException&) {
            // A saved address that is refused now leaves the device signed out, without a message.
        }
    }
    arm();
    if (m_client)
        Q_EMIT changedSignal();
}

// Brings the periodic timer in line with the sign-in and m_auto, so it has to follow a change of
// either. A call also restarts the full 600 seconds.
void SyncState::arm()
{
    m_periodic->stop();
    if (signedIn() && m_auto)
        m_periodic->start(periodicMs);
}

bool SyncState::delayedPending() const { return m_delayed->isActive(); }
bool SyncState::periodicActive() const { return m_periodic->isActive(); }

void SyncState::changed()
{
    // A pending run is not restarted, so a stream of changes cannot push it back: changes at 0 s
    // and 30 s both go with the run at 45 s.
    if (signedIn() && m_auto && !m_delayed->isActive())
        m_delayed->start(delayedMs);
}

void SyncState::lifecycle()
{
    if (signedIn() && m_auto)
        syncNow(true);
}

void SyncState::dropClient()
{
    // Makes a readToken() that is still waiting discard its answer.
    ++m_account;
    m_client.reset();
    m_periodic->stop();
    m_delayed->stop();
}

QCoro::Task<> SyncState::syncNow(bool quiet)
{
    // A call during a run or a sign-in is dropped, not queued.
    if (!m_client || m_busy || !m_prefs)
        co_return;
    QPointer<SyncState> self(this);
    m_busy = true;
    if (!quiet)
        m_error.reset();
    Q_EMIT changedSignal();
    std::optional<QString> failure;
    bool signOutLocally = false;
    SyncReport report;
    try {
        SyncEngine engine(*m_client, *m_prefs, m_secrets, [this] { onApplied(); }, onSecretApplied);
        report = co_await engine.run();
    } catch (const SyncException& e) {
        failure = e.message();
        // Only an authentication failure ends the sign-in; after other failures the client stays
        // and a later run can try again. The flag puts this off until self is checked, as
        // dropClient() changes members.
        signOutLocally = e.auth();
    } catch (const std::exception& e) {
        failure = QStringLiteral("Sync stopped: ") + redactUrls(velmora::errorText(e));
    }
    if (!self)
        co_return;
    if (!failure) {
        // Replaced only after a good run, so a failed one leaves these flags and m_lastSync as
        // they were.
        m_keptFavorites = report.keptFavorites;
        m_keptSources = report.keptSources;
        m_keptProfiles = report.keptProfiles;
        m_keptForgotten = report.keptForgotten;
        m_lastSync = Clock::current().now();
        m_prefs->setInt(QStringLiteral("syncLast"), m_lastSync->toMSecsSinceEpoch());
        m_error.reset();
    } else {
        m_error = failure;
        if (signOutLocally) {
            // Server and e-mail stay, so that the sign-in dialog opens filled in.
            dropClient();
            // QCoro tasks start when called, so the removal is under way without being awaited.
            [[maybe_unused]] auto removing = m_secrets.remove(kToken);
        }
    }
    m_busy = false;
    Q_EMIT changedSignal();
}

QCoro::Task<std::optional<QString>> SyncState::signIn(QString server, QString email, QString password, bool create)
{
    if (m_busy) {
        // Two sign-ins at once cannot both win; this one is refused visibly instead of passing as done.
        co_return QStringLiteral("Please wait: a sync is under way.");
    }
    QPointer<SyncState> self(this);
    m_busy = true;
    m_error.reset();
    Q_EMIT changedSignal();
    std::optional<QString> failure;
    try {
        // The new client stays local until the server accepts the sign-in, so a refusal leaves the
        // previous client in place.
        auto client = std::make_unique<SyncApi>(server);
        // The server's health is asked only when an account is to be created.
        if (create && co_await client->health() == QStringLiteral("closed"))
            throw SyncException(QStringLiteral("This server is not accepting new accounts."));
        const QString known = co_await client->signIn(email, password, create, device);
        if (!self)
            co_return std::nullopt;
        m_client = std::move(client);
        ++m_account;
        m_server = m_client->server();
        m_email = known;
        if (m_prefs) {
            m_prefs->setString(QStringLiteral("syncServer"), m_server);
            m_prefs->setString(QStringLiteral("syncEmail"), m_email);
        }
        if (!co_await m_secrets.write(kToken, *m_client->token()))
            qWarning("the sync token could not be stored; this device signs in again at its next start");
        arm();
    } catch (const SyncException& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        // An answer of an unexpected form: shown like any other failure, and the state is not left busy.
        failure = QStringLiteral("Sync stopped: ") + redactUrls(velmora::errorText(e));
    }
    if (!self)
        co_return failure;
    // Must be cleared before syncNow() below, which returns at once while it is set.
    m_busy = false;
    if (failure) {
        m_error = failure;
        Q_EMIT changedSignal();
        co_return failure;
    }
    Q_EMIT changedSignal();
    co_await syncNow(false);
    if (!self)
        co_return std::nullopt;
    // The first run's error, if any: a message here can follow a sign-in that itself succeeded.
    co_return m_error;
}

void SyncState::setAuto(bool value)
{
    m_auto = value;
    if (m_prefs)
        m_prefs->setBool(QStringLiteral("syncAuto"), value);
    arm();
    Q_EMIT changedSignal();
}

QCoro::Task<> SyncState::signOut()
{
    QPointer<SyncState> self(this);
    // Moved out first, so signedIn() is false at once while the client lives on for its own
    // request.
    std::unique_ptr<SyncApi> client = std::move(m_client);
    dropClient();
    if (client)
        co_await client->signOut();
    if (!self)
        co_return;
    [[maybe_unused]] auto removing = m_secrets.remove(kToken);
    if (m_prefs) {
        SyncEngine::forget(*m_prefs);
        m_prefs->remove(QStringLiteral("syncLast"));
    }
    m_lastSync.reset();
    m_error.reset();
    m_keptFavorites = false;
    m_keptSources = false;
    m_keptProfiles = false;
    m_keptForgotten = false;
    Q_EMIT changedSignal();
}

QCoro::Task<std::optional<QString>> SyncState::deleteAccount(QString password)
{
    QPointer<SyncState> self(this);
    if (m_client) {
        try {
            co_await m_client->deleteAccount(password);
        } catch (const SyncException& e) {
            // A refusal returns before signOut(), so the device stays signed in. Without a client
            // only the local sign-out happens.
            co_return e.message();
        }
    }
    if (self)
        co_await signOut();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SyncState::changePassword(QString oldPassword, QString newPassword)
{
    // Failures here are only returned; m_error and m_busy stay untouched.
    if (!m_client)
        co_return QStringLiteral("Sign in to your sync account first.");
    try {
        co_await m_client->changePassword(oldPassword, newPassword);
    } catch (const SyncException& e) {
        co_return e.message();
    }
    co_return std::nullopt;
}

void SyncState::startSync() { syncNow(false); }

void SyncState::startSignIn(const QString& server, const QString& email, const QString& password, bool create)
{
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // whereas captures would vanish with the temporary lambda at the first suspension. The two
    // functions below do the same.
    [](QPointer<SyncState> self, QString s, QString e, QString p, bool c) -> QCoro::Task<> {
        const auto message = co_await self->signIn(s, e, p, c);
        if (self)
            Q_EMIT self->signInDone(messageValue(message));
    }(this, server, email, password, create);
}

void SyncState::startSignOut() { signOut(); }

void SyncState::startDeleteAccount(const QString& password)
{
    [](QPointer<SyncState> self, QString p) -> QCoro::Task<> {
        const auto message = co_await self->deleteAccount(p);
        if (self)
            Q_EMIT self->deleteAccountDone(messageValue(message));
    }(this, password);
}

void SyncState::startChangePassword(const QString& oldPassword, const QString& newPassword)
{
    [](QPointer<SyncState> self, QString o, QString n) -> QCoro::Task<> {
        const auto message = co_await self->changePassword(o, n);
        if (self)
            Q_EMIT self->changePasswordDone(messageValue(message));
    }(this, oldPassword, newPassword);
}

// Divisions drop the remainder: 7,199,000 ms is 7199 s, and 7199 / 3600 gives "1 h ago". A
// negative span, after the clock was set back, reads "just now".
QString SyncState::ago(qint64 elapsedMs)
{
    const qint64 s = elapsedMs / 1000;
    if (s < 45)
        return velmora::tr(QStringLiteral("just now"));
    if (s < 3600)
        return trf(QStringLiteral("{n} min ago"), {{QStringLiteral("n"), s / 60}});
    if (s < 86400)
        return trf(QStringLiteral("{n} h ago"), {{QStringLiteral("n"), s / 3600}});
    return trf(QStringLiteral("{n} days ago"), {{QStringLiteral("n"), s / 86400}});
}

QString SyncState::lastSyncAgo() const
{
    return m_lastSync ? ago(Clock::current().nowMs() - m_lastSync->toMSecsSinceEpoch()) : QString();
}

void SyncState::retire()
{
    m_periodic->stop();
    m_delayed->stop();
    m_prefs = nullptr;
    // An empty function rather than a null one, since calling a null std::function throws.
    onApplied = [] {};
    onSecretApplied = {};
}

}  // namespace velmora
