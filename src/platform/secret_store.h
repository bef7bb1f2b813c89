#pragma once

#include <QCoroTask>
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

}  // namespace velmora
