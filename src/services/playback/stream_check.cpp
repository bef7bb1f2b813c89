#include "services/playback/stream_check.h"

#include "platform/text.h"
#include "services/provider/http_client.h"
#include "services/provider/net_config.h"

#include <QUrl>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace velmora {

namespace {

// Sets a header, replacing one of the same name (names compare without regard to case) in its place.
void putHeader(Headers& headers, const QString& name, const QString& value)
{
    for (auto& [n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    headers.append({name, value});
}

std::optional<QString> verdict(const UrlPeek& peek)
{
    if (peek.status == 429)
        return std::nullopt;  // busy, not dead
    if (peek.status >= 400)
        return QStringLiteral("HTTP ") + QString::number(peek.status);
    if (peek.firstBytes.isEmpty())
        return QStringLiteral("no data");
    const QString start = QString::fromLatin1(peek.firstBytes.left(16)).trimmed().toLower();
    if (peek.mimeType.contains(QStringLiteral("text/html")) || start.startsWith(QStringLiteral("<!doctype"))
        || start.startsWith(QStringLiteral("<html")))
        return QStringLiteral("not a stream");
    return std::nullopt;
}

struct Pool {
    QList<MediaItem> items;
    std::function<bool()> cancelled;
    StreamResult onResult;
    StreamProbe probe;
    qsizetype next = 0;
    int done = 0;
    std::exception_ptr failure;
};

QCoro::Task<> worker(std::shared_ptr<Pool> pool)
{
    for (;;) {
        if (pool->failure || pool->cancelled())
            co_return;
        // Taken and advanced before the first wait: no other worker runs in between.
        const qsizetype index = pool->next++;
        if (index >= pool->items.size())
            co_return;
        const MediaItem item = pool->items[index];
        std::optional<QString> reason;
        bool failed = false;
        try {
            auto probing = pool->probe(item);
            reason = co_await probing;
        } catch (...) {
            if (!pool->failure)
                pool->failure = std::current_exception();
            failed = true;
        }
        if (failed || pool->failure || pool->cancelled())
            co_return;
        ++pool->done;
        pool->onResult(item, reason, pool->done);
    }
}

}  // namespace

QCoro::Task<std::optional<QString>> streamProblem(MediaItem item)
{
    if (!item.url())
        co_return std::nullopt;
    const QUrl url(trimText(*item.url()));
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        co_return QStringLiteral("bad address");
    // Other schemes (rtmp, udp, ...) cannot be probed with an HTTP request: they are not judged.
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        co_return std::nullopt;

    Headers headers{{QStringLiteral("Range"), QStringLiteral("bytes=0-2047")}};
    for (const auto& [name, value] : NetConfig::headers())
        putHeader(headers, name, value);
    if (item.hdr()) {
        for (const auto& [name, value] : *item.hdr())
            putHeader(headers, name, value);
    }

    std::optional<QString> reason;
    try {
        auto peeking = peekUrl(url, headers, kStreamProbeLimit);
        const UrlPeek peek = co_await peeking;
        reason = verdict(peek);
    } catch (const ProbeUnsupportedError&) {
        throw;
    } catch (const NetworkError& e) {
        const bool late = e.kind() == NetworkError::Kind::timeout || e.kind() == NetworkError::Kind::connectTimeout;
        reason = late ? QStringLiteral("timed out") : QStringLiteral("unreachable");
    } catch (...) {
        reason = QStringLiteral("unreachable");
    }
    co_return reason;
}

QCoro::Task<> checkStreams(QList<MediaItem> items, std::function<bool()> cancelled, StreamResult onResult,
                           int workers, StreamProbe probe)
{
    auto pool = std::make_shared<Pool>();
    pool->items = std::move(items);
    pool->cancelled = std::move(cancelled);
    pool->onResult = std::move(onResult);
    pool->probe = probe ? std::move(probe) : StreamProbe(&streamProblem);

    const int count = std::clamp(workers, 1, 32);
    std::vector<QCoro::Task<>> running;
    running.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        running.push_back(worker(pool));  // tasks start at once and run until their first wait
    for (auto& task : running)
        co_await task;
    if (pool->failure)
        std::rethrow_exception(pool->failure);
}

}  // namespace velmora
