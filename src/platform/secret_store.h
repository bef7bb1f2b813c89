#pragma once

#include "platform/async.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace velmora {

// The operating system's protected store of secrets (passwords, API keys, tokens), by key.
// A failed read counts as "no value"; failed writes are logged (never the value) and never fall back to
// storing the secret anywhere in the clear.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
};

// For unit tests: answers at once from memory. Can be told to fail, or to hold reads unanswered (as a locked
// keyring may do) until released.
class MemorySecretStore final : public SecretStore {
public:
    MemorySecretStore();
    ~MemorySecretStore() override;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    // Answers every held read from the values as they are now; later reads answer at once.
    void releaseReads();
    // Reads that wait for releaseReads().
    int heldReads() const { return m_held; }

    QHash<QString, QString> values;
    bool failAll = false;
    bool hangReads = false;  // reads wait until releaseReads()

private:
    std::unique_ptr<AsyncSignal> m_release;
    int m_held = 0;
};

}  // namespace velmora
