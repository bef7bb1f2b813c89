/*
 * Answers from a public hash through coroutines that do not wait, except for reads begun while
 * hangReads is set. Such a read suspends on a signal object the store owns until releaseReads()
 * fires it, and only then looks at failAll and the values.
 */
#include "support/memory_secret_store.h"

#include <QCoroSignal>
#include <QPointer>

namespace velmora {

MemorySecretStore::MemorySecretStore() : m_release(std::make_unique<AsyncSignal>()) {}

MemorySecretStore::~MemorySecretStore() = default;

void MemorySecretStore::releaseReads()
{
    // Cleared before firing, so a read begun by a resumed one does not wait again.
    hangReads = false;
    m_release->fire();
}

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key)
{
    if (hangReads) {
        // Waits without blocking the event loop; a store gone meanwhile answers nothing.
        QPointer<AsyncSignal> release(m_release.get());
        ++m_held;
        auto released = qCoro(release.get(), &AsyncSignal::fired);
        co_await released;
        // The signal is destroyed with the store, so a null pointer means no member may be
        // touched.
        if (!release)
            co_return std::nullopt;
        --m_held;
    }
    if (failAll)
        co_return std::nullopt;
    auto it = values.constFind(key);
    if (it == values.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<bool> MemorySecretStore::write(QString key, QString value)
{
    if (failAll)
        co_return false;
    values.insert(key, value);
    co_return true;
}

QCoro::Task<bool> MemorySecretStore::remove(QString key)
{
    if (failAll)
        co_return false;
    values.remove(key);
    co_return true;
}

}  // namespace velmora
