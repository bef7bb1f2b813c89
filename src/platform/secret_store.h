#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>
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

// For unit tests: answers at once from memory. Can be told to fail or never to answer reads.
class MemorySecretStore final : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    QHash<QString, QString> values;
    bool failAll = false;
    bool hangReads = false;  // a store that never answers, as a locked keyring may do
};

}  // namespace velmora
