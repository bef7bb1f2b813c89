#pragma once

#include "platform/secret_store.h"

namespace velmora {

// The real store: QtKeychain over the platform's credential service (Secret Service on Linux,
// Credential Manager on Windows). No insecure fallback is ever enabled.
class KeychainSecretStore final : public SecretStore {
public:
    // The store of the current data folder (AppPaths::secretService).
    KeychainSecretStore();
    explicit KeychainSecretStore(QString service);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    QString m_service;
};

}  // namespace velmora
