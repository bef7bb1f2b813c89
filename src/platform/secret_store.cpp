/*
 * Keeps secrets in a map in memory, with switches that simulate a store that fails or does not
 * answer. Results come through the same coroutine interface as a real store's.
 */
#include "platform/secret_store.h"

#include <QCoroTimer>
#include <QTimer>
#include <chrono>

namespace velmora {

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key)
{
    // Checked before failAll, so with both set a read hangs instead of failing at once.
    if (hangReads) {
        // Waits far longer than any caller's time limit, without blocking the event loop.
        QTimer never;
        never.start(std::chrono::hours(24));
        co_await never;
        co_return std::nullopt;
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
