// Activation: turns the active source and the sources combined with it into the one catalogue every view
// shows, from the providers or, at start, from the catalogue cache followed by a quiet refresh.
#include "state/app_state.h"

#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "services/diagnostics/perf_log.h"
#include "services/provider/catalog_cache.h"
#include "services/provider/combine_sources.h"
#include "services/provider/demo_catalog.h"
#include "services/provider/free_playlists.h"
#include "services/provider/http_client.h"
#include "services/provider/m3u_parser.h"
#include "services/provider/net_config.h"
#include "services/provider/parse_away.h"
#include "services/provider/source_address.h"
#include "services/provider/xtream_client.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <vector>

namespace velmora {

namespace {

using namespace std::chrono_literals;

// Both the time without progress and the whole download's limit; a large playlist that arrives fast earns
// more time (HttpClient::get), a server that trickles does not.
constexpr std::chrono::milliseconds kPlaylistLimit = 60s;

// About what one playlist entry takes: sizes a catalogue for parseAway's choice of thread.
constexpr qint64 kBytesPerEntry = 200;

CatalogPtr demoOf(const Source& source)
{
    return std::make_shared<const Catalog>(ownedBy(*demoCatalog(), source.name));
}

// A body with neither a playlist line nor a named entry (a web page, an empty body) is not a playlist, though
// the reader accepts it: its address lines give nameless items at most.
bool notAPlaylist(const QByteArray& body, const Catalog& catalog)
{
    if (body.contains("#EXTINF") || body.contains("#EXTM3U"))
        return false;
    const auto named = [](const QList<MediaItem>& items) {
        return std::any_of(items.cbegin(), items.cend(), [](const MediaItem& item) { return !item.name().isEmpty(); });
    };
    return !named(catalog.live) && !named(catalog.movies) && !named(catalog.series);
}

qint64 totalSize(const QList<QByteArray>& parts)
{
    qint64 n = 0;
    for (const QByteArray& p : parts)
        n += p.size();
    return n;
}

}  // namespace

// ------------------------------------------------------------------ loading one source

QString AppState::trimBase(const QString& address)
{
    return XtreamClient::trimBase(address);
}

std::optional<ProviderLogin> AppState::xtreamLogin(const Source& source)
{
    if (source.type == SourceType::xtream)
        return ProviderLogin{source.url, source.user, source.pass};
    if (source.type != SourceType::m3u)
        return std::nullopt;
    const QStringList links = playlistLinks(source.url);
    if (links.size() != 1)
        return std::nullopt;
    const QUrl url(links.first());
    if (!url.path().endsWith(QStringLiteral("get.php")))
        return std::nullopt;
    return parseProviderLink(links.first());
}

QCoro::Task<AppState::LoadResult> AppState::loadXtream(Source source, std::shared_ptr<XtreamClient> client)
{
    // Awaited tasks are kept in locals: GCC 12 destroys temporaries of a co_await expression twice.
    auto signIn = PerfLog::time(QStringLiteral("sign in"), [client] { return client->authenticate(); });
    co_await signIn;
    auto fetch = PerfLog::time(QStringLiteral("fetch library"), [client] { return client->fetchRaw(); });
    QList<QByteArray> lists = co_await fetch;

    const qint64 size = totalSize(lists);
    // The server's clock offset travels with the lists, so that catch-up addresses of a catalogue rebuilt
    // from this copy are right before the next sign-in.
    QList<QByteArray> parts = lists;
    parts.append(QByteArray::number(qint64(client->clockOffset().count())));
    PerfLog::fact(QStringLiteral("library download"), QString::number(double(size) / 1048576.0, 'f', 1) + u" MB");

    auto parse = PerfLog::time(QStringLiteral("parse library"), [client, size, name = source.name,
                                                                 lists = std::move(lists)] {
        return parseAway(size, XtreamClient::xtreamParseJob(client->base(), client->username(), client->password(),
                                                            lists, name));
    });
    Catalog catalog = co_await parse;
    // Only an answer that parsed replaces the saved copy: a broken one would break every later start.
    CatalogCache::save(source, CatalogCache::kXtreamKind, std::move(parts));
    co_return LoadResult{std::make_shared<const Catalog>(std::move(catalog)), client, std::nullopt};
}

QCoro::Task<AppState::LoadResult> AppState::load(Source source)
{
    if (source.type == SourceType::demo)
        co_return LoadResult{demoOf(source), nullptr, std::nullopt};
    if (source.type == SourceType::xtream) {
        auto client = std::make_shared<XtreamClient>(source.url, source.user, source.pass);
        auto loading = loadXtream(source, client);
        co_return co_await loading;
    }

    const QStringList links = playlistLinks(source.url);
    if (links.size() >= 2) {
        auto merging = loadMergedPlaylists(links);
        Catalog merged = co_await merging;
        const qint64 size = merged.live.size() + merged.movies.size();
        auto tagging = parseAway(size * kBytesPerEntry, [name = source.name, merged = std::move(merged)]() mutable {
            return ownedBy(std::move(merged), name);
        });
        Catalog owned = co_await tagging;
        co_return LoadResult{std::make_shared<const Catalog>(std::move(owned)), nullptr, std::nullopt};
    }

    if (const std::optional<ProviderLogin> login = xtreamLogin(source)) {
        // A "get.php" link is usually an Xtream login in disguise: the lists are richer than the playlist.
        std::optional<LoadResult> asXtream;
        try {
            auto client = std::make_shared<XtreamClient>(login->base, login->username, login->password);
            auto loading = loadXtream(source, client);
            asXtream = co_await loading;
        } catch (...) {
            // Any failure here falls back to the plain download.
        }
        if (asXtream)
            co_return std::move(*asXtream);
    }

    const QUrl url(links.isEmpty() ? source.url : links.first());
    auto fetch = PerfLog::time(QStringLiteral("fetch library"),
                               [url] {
                                   return appHttp().get(url, NetConfig::headers(), kPlaylistLimit,
                                                        HttpClient::kMaxBodyBytes, kPlaylistLimit);
                               });
    HttpResponse response = co_await fetch;
    if (response.status != 200)
        throw Error(u"Playlist returned " + QString::number(response.status));
    QByteArray body = std::move(response.body);
    const qint64 size = body.size();
    auto parse = PerfLog::time(QStringLiteral("parse library"),
                               [size, body, name = source.name] {
                                   return parseAway(size, m3uParseJob(body, name));
                               });
    Catalog catalog = co_await parse;
    // A provider that answers with a page of its own must not replace a saved library with nothing.
    if (notAPlaylist(body, catalog) && CatalogCache::has(source))
        throw Error(QStringLiteral("The provider's answer was not a playlist."));
    CatalogCache::save(source, CatalogCache::kPlaylistKind, {std::move(body)});
    co_return LoadResult{std::make_shared<const Catalog>(std::move(catalog)), nullptr, std::nullopt};
}

QFuture<AppState::SavedRead> AppState::readSaved(const Source& source)
{
    return QtConcurrent::run([dir = AppPaths::cacheDir(), key = CatalogCache::keyOf(source), name = source.name] {
        SavedRead out;
        QElapsedTimer clock;
        clock.start();
        // A playlist's copy is read as it is decompressed, a piece at a time: it is never held whole, and the
        // reading of each piece follows its decompression at once.
        std::optional<M3uPieces> reader;
        qint64 parseNs = 0;
        QDateTime savedAt;
        CatalogCache::PartSink sink;
        sink.maxLine = kM3uMaxLineBytes;
        sink.begin = [&](qint64 bytes) { reader.emplace(qsizetype(bytes), name); };
        sink.piece = [&](QByteArrayView piece) {
            QElapsedTimer parsing;
            parsing.start();
            reader->feed(piece);
            parseNs += parsing.nsecsElapsed();
        };
        CatalogCache::Streamed streamed = CatalogCache::Streamed::damaged;
        try {
            streamed = CatalogCache::streamFrom(dir, key, CatalogCache::kPlaylistKind, sink, &savedAt);
            if (streamed == CatalogCache::Streamed::done)
                out.playlist = reader->finish();
        } catch (...) {
            // A damaged copy is no copy.
            streamed = CatalogCache::Streamed::damaged;
        }
        if (streamed != CatalogCache::Streamed::otherLayout) {
            out.savedAtMs = savedAt.toMSecsSinceEpoch();
            out.parseMs = parseNs / 1'000'000;
            out.readMs = clock.elapsed() - out.parseMs;
            return out;
        }
        // Another copy (an Xtream source's lists) is read whole; its lists are parsed once the password is in.
        out.copy = CatalogCache::loadFrom(dir, key);
        out.readMs = clock.elapsed();
        if (out.copy)
            out.savedAtMs = out.copy->savedAt.toMSecsSinceEpoch();
        return out;
    });
}

QCoro::Task<std::optional<AppState::LoadResult>> AppState::fromCache(Source source, QFuture<SavedRead> early)
{
    if (source.type == SourceType::demo)
        co_return LoadResult{demoOf(source), nullptr, std::nullopt};
    try {
        // A copy that the start did not read early is read now, the same way.
        QFuture<SavedRead> reading = early.isValid() ? std::move(early) : readSaved(source);
        SavedRead read = co_await reading;
        reading = {};  // the future lets go of the library once it is taken
        PerfLog::fact(QStringLiteral("read saved library"), QString::number(read.readMs) + u" ms");
        if (read.playlist) {
            PerfLog::fact(QStringLiteral("parse saved library"), QString::number(read.parseMs) + u" ms");
            co_return LoadResult{std::make_shared<const Catalog>(std::move(*read.playlist)), nullptr, read.savedAtMs};
        }
        std::optional<CachedCopy> copy = std::move(read.copy);
        if (!copy)
            co_return std::nullopt;
        const qint64 savedAtMs = copy->savedAt.toMSecsSinceEpoch();

        if (copy->kind == CatalogCache::kXtreamKind) {
            const std::optional<ProviderLogin> login = xtreamLogin(source);
            constexpr qsizetype kLists = qsizetype(XtreamClient::kListActions.size());
            if (!login || copy->parts.size() < kLists)
                co_return std::nullopt;
            // Parts after the six lists carry facts of the sign-in that produced them.
            std::optional<qint64> offset;
            if (copy->parts.size() > kLists) {
                bool ok = false;
                const qint64 seconds = copy->parts[kLists].toLongLong(&ok);
                if (ok)
                    offset = seconds;
            }
            QList<QByteArray> lists = copy->parts.mid(0, kLists);
            copy.reset();
            const qint64 size = totalSize(lists);
            const QString base = trimBase(login->base);
            auto parse = PerfLog::time(QStringLiteral("parse saved library"),
                                       [size, base, login = *login, name = source.name, lists = std::move(lists)] {
                                           return parseAway(size, XtreamClient::xtreamParseJob(
                                                                      base, login.username, login.password, lists,
                                                                      name));
                                       });
            Catalog catalog = co_await parse;
            auto client = std::make_shared<XtreamClient>(login->base, login->username, login->password);
            if (offset)
                client->setClockOffset(std::chrono::seconds(*offset));
            co_return LoadResult{std::make_shared<const Catalog>(std::move(catalog)), client, savedAtMs};
        }
    } catch (...) {
        // A damaged copy is no copy: the start falls back to the providers.
    }
    co_return std::nullopt;
}

// ------------------------------------------------------------------ activation

namespace {

struct CombinedOutcome {
    Source source;
    std::optional<CatalogPtr> catalog;
    std::shared_ptr<XtreamClient> client;
    QString error;
};

}  // namespace

QCoro::Task<> AppState::activate(Source source, bool quiet)
{
    QPointer<AppState> guard(this);
    const quint64 generation = ++m_generation;
    if (!quiet) {
        m_loading = true;
        m_refreshing = false;
        m_savedAtMs.reset();
        // The failure of an earlier refresh speaks of a library this load replaces.
        m_refreshError.reset();
    }
    m_error.reset();
    m_current = source;
    convertStoredKeysFor(source.name);
    Q_EMIT changed();

    std::exception_ptr failure;
    bool replaced = false;
    try {
        auto loading = load(source);
        LoadResult main = co_await loading;
        if (!guard || generation != m_generation)
            co_return;  // a newer activation, a sign-out or a removal owns the state now

        // The combined sources load at the same time; each failure stays with its own source.
        QList<Source> combined;
        for (const Source& s : m_sources) {
            if (s.name != source.name && m_extraSources.contains(s.name))
                combined.append(s);
        }
        std::vector<QCoro::Task<CombinedOutcome>> loads;
        loads.reserve(size_t(combined.size()));
        for (const Source& s : combined) {
            loads.push_back([](Source s) -> QCoro::Task<CombinedOutcome> {
                CombinedOutcome out{s, std::nullopt, nullptr, QString()};
                try {
                    auto loading = load(s);
                    LoadResult r = co_await loading;
                    out.catalog = r.catalog;
                    out.client = r.client;
                } catch (...) {
                    out.error = friendlyError(std::current_exception());
                }
                co_return out;
            }(s));
        }
        QList<CombinedOutcome> outcomes;
        for (auto& task : loads)
            outcomes.append(co_await task);
        if (!guard || generation != m_generation)
            co_return;

        QList<std::pair<QString, CatalogPtr>> extras;
        QHash<QString, std::shared_ptr<XtreamClient>> extraClients;
        QStringList guideUris;
        QHash<QString, QString> extraErrors;
        for (const CombinedOutcome& o : outcomes) {
            if (!o.catalog) {
                extraErrors.insert(o.source.name, o.error);
                continue;
            }
            extras.append({o.source.name, *o.catalog});
            if (o.client)
                extraClients.insert(o.source.name, o.client);
            if (const std::optional<QString> uri = guideUriOf(LoadResult{*o.catalog, o.client, std::nullopt}))
                guideUris.append(*uri);
        }

        convertPositionKeys(QList<std::pair<QString, CatalogPtr>>{{source.name, main.catalog}} + extras);
        CatalogPtr next = combineSources(main.catalog, extras);
        auto shaping = viewsAhead(next, source.name);
        std::optional<ShownViews> views = co_await shaping;
        if (!guard || generation != m_generation)
            co_return;

        m_client = main.client;
        m_extraClients = extraClients;
        m_extraGuideUris = guideUris;
        m_extraErrors = extraErrors;
        m_catalog = std::move(next);
        catalogReplaced();
        adoptViews(std::move(views));
        forgetGuide();
        m_savedAtMs.reset();
        if (m_prefs)
            m_prefs->setString(QStringLiteral("active"), source.name);
        m_activeSeen = source.name;
        m_refreshError.reset();  // the library is up to date again
        replaced = true;
        PerfLog::fact(QStringLiteral("library from"), QStringLiteral("provider"));
        PerfLog::mark(quiet ? QStringLiteral("library refreshed") : QStringLiteral("library on screen"));
    } catch (...) {
        failure = std::current_exception();
    }

    if (failure) {
        if (!guard || generation != m_generation)
            co_return;
        if (quiet) {
            m_refreshError = friendlyError(failure);
        } else {
            m_error = friendlyError(failure);
            m_catalog = emptyCatalog();
            catalogReplaced();
        }
    }
    m_loading = false;
    m_refreshing = false;
    Q_EMIT changed();
    if (replaced)
        guideForNewCatalogue();
}

QCoro::Task<> AppState::refresh(Source source)
{
    m_refreshError.reset();
    auto activating = activate(source, true);
    co_await activating;
}

QCoro::Task<bool> AppState::activateFromSaved(Source source)
{
    auto showing = showSaved(std::move(source), {});
    co_return co_await showing;
}

QCoro::Task<bool> AppState::showSaved(Source source, QFuture<SavedRead> early)
{
    QPointer<AppState> guard(this);
    // Not a new generation yet: without a copy nothing may change, and a running activation stays valid.
    const quint64 generation = m_generation;
    auto reading = fromCache(source, std::move(early));
    std::optional<LoadResult> copy = co_await reading;
    if (!guard)
        co_return true;
    if (generation != m_generation)
        co_return true;  // a newer activation took over: nothing left to do here
    if (!copy)
        co_return false;

    QList<std::pair<QString, CatalogPtr>> extras;
    QHash<QString, std::shared_ptr<XtreamClient>> extraClients;
    QStringList guideUris;
    const QList<Source> sources = m_sources;
    for (const Source& s : sources) {
        if (s.name == source.name || !m_extraSources.contains(s.name))
            continue;
        auto extraReading = fromCache(s);
        std::optional<LoadResult> extra = co_await extraReading;
        if (!guard || generation != m_generation)
            co_return true;
        if (!extra)
            continue;
        extras.append({s.name, extra->catalog});
        if (extra->client)
            extraClients.insert(s.name, extra->client);
        // The copy knows the source's guide as well as its refresh will: the views that read the guide must
        // not wait for the refresh to learn of it.
        if (const std::optional<QString> uri = guideUriOf(*extra))
            guideUris.append(*uri);
    }

    convertPositionKeys(QList<std::pair<QString, CatalogPtr>>{{source.name, copy->catalog}} + extras);
    CatalogPtr next = combineSources(copy->catalog, extras);
    auto shaping = viewsAhead(next, source.name);
    std::optional<ShownViews> views = co_await shaping;
    if (!guard)
        co_return true;
    if (generation != m_generation)
        co_return true;

    ++m_generation;
    m_current = source;
    convertStoredKeysFor(source.name);
    m_client = copy->client;
    m_extraClients = extraClients;
    m_extraGuideUris = guideUris;
    m_extraErrors.clear();
    m_catalog = std::move(next);
    catalogReplaced();
    adoptViews(std::move(views));
    forgetGuide();
    m_error.reset();
    m_loading = false;
    m_refreshing = true;
    m_savedAtMs = copy->savedAtMs;

    QString age = QStringLiteral("demo");
    if (copy->savedAtMs)
        age = QString::number((Clock::current().nowMs() - *copy->savedAtMs) / 60000) + u" min old";
    PerfLog::fact(QStringLiteral("library shown from"), u"saved copy (" + age + u')');
    PerfLog::mark(QStringLiteral("library on screen"));

    Q_EMIT changed();
    guideForNewCatalogue();
    refresh(source);
    co_return true;
}

// ------------------------------------------------------------------ provider details

std::shared_ptr<XtreamClient> AppState::clientOf(const MediaItem& item) const
{
    if (!item.src() || (m_current && *item.src() == m_current->name))
        return m_client;
    return m_extraClients.value(*item.src());
}

QCoro::Task<std::optional<TmdbInfo>> AppState::providerInfo(MediaItem item)
{
    const std::shared_ptr<XtreamClient> client = clientOf(item);
    if (!client || item.kind() == MediaKind::live || item.id().startsWith(u"ep"))
        co_return std::nullopt;
    std::optional<TmdbInfo> info;
    try {
        if (item.kind() == MediaKind::series) {
            auto asking = client->seriesInfo(item.id());
            info = co_await asking;
        } else {
            auto asking = client->vodInfo(item.id());
            info = co_await asking;
        }
    } catch (...) {
        info.reset();
    }
    co_return info;
}

QCoro::Task<QList<Episode>> AppState::episodes(MediaItem item)
{
    const std::shared_ptr<XtreamClient> client = clientOf(item);
    if (!client)
        co_return QList<Episode>();
    auto asking = client->episodes(item.id());
    co_return co_await asking;
}

}  // namespace velmora
