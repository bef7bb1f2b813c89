/*
 * Runs each read, write or delete as one keychain job inside a coroutine: makeJob() configures it,
 * start() launches it, and the coroutine suspends until the job's finished signal. The outcome is
 * then taken from the job itself, which therefore has to outlive its own signal. Callers see a
 * missing entry and a failed read alike as no value; only the failure is logged.
 */
#include "platform/keychain_secret_store.h"

#include "platform/app_paths.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <memory>
#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcSecrets, "velmora.secrets")

namespace velmora {

namespace {

struct JobDeleter {
    // The coroutine can resume from inside the job's finished signal, so deletion waits for the
    // event loop instead of destroying the sender mid-emission.
    void operator()(QKeychain::Job* j) const { j->deleteLater(); }
};

template <typename J>
std::unique_ptr<J, JobDeleter> makeJob(const QString& service, const QString& key)
{
    std::unique_ptr<J, JobDeleter> job(new J(service));
    // The unique_ptr is the sole owner; a job that deleted itself after finishing would leave
    // error() and textData() reading freed memory.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Only the key and the error kind are logged: the value must never reach a log.
void logFailure(const char* what, const QString& key, const QKeychain::Job& job)
{
    qCWarning(lcSecrets).noquote() << what << "of secret" << key << "failed, error" << int(job.error());
}

}  // namespace

KeychainSecretStore::KeychainSecretStore() : KeychainSecretStore(AppPaths::secretService()) {}

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError) {
        logFailure("read", key, *job);
        co_return std::nullopt;
    }
    co_return job->textData();
}

QCoro::Task<bool> KeychainSecretStore::write(QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError) {
        logFailure("write", key, *job);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> KeychainSecretStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    // Removing an absent key counts as success, since the secret is gone either way.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        logFailure("delete", key, *job);
        co_return false;
    }
    co_return true;
}

}  // namespace velmora
