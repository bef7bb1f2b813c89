#pragma once

#include "platform/async.h"
#include "platform/secret_store.h"

#include <QHash>
#include <memory>

namespace velmora {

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
