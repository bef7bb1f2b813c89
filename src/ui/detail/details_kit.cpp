/*
 * Looks up a title's metadata from two sources at once, builds the trailer address, and prepares
 * fact rows and initials for the title pages. A lookup's failure becomes an empty answer before
 * the two are merged. Opening an address goes through one replaceable function that the whole
 * process shares.
 */
#include "ui/detail/details_kit.h"

#include "services/metadata/tmdb_service.h"
#include "state/app_state.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QVariantMap>

namespace velmora {

namespace {

// Returns a reference to the one stored function, so assigning through it in setExternalOpener
// changes what openExternal calls from then on.
std::function<void(const QUrl&)>& externalOpener()
{
    static std::function<void(const QUrl&)> opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

// The task is moved into this coroutine's own frame, and the await sits inside the try, so an
// exception from the lookup ends here as an empty answer.
template <typename T>
QCoro::Task<std::optional<TmdbInfo>> noneOnFailure(T task)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace

QCoro::Task<std::optional<TmdbInfo>> loadDetails(AppState& app, MediaItem item)
{
    const TmdbService tmdb = app.tmdb();
    // Both requests are under way before either answer is awaited.
    auto fromTmdb = noneOnFailure(tmdb.lookup(item));
    auto fromProvider = noneOnFailure(app.providerInfo(item));
    // Waiting in turn costs no extra time: if the answers take 2 s and 3 s, both are in after
    // about 3 s.
    const std::optional<TmdbInfo> first = co_await std::move(fromTmdb);
    const std::optional<TmdbInfo> second = co_await std::move(fromProvider);
    co_return mergeInfo(first, second);
}

std::optional<QUrl> trailerAddress(const std::optional<QString>& key)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    if (!key || !valid.match(*key).hasMatch())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("www.youtube.com"));
    url.setPath(QStringLiteral("/watch"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), *key);
    url.setQuery(query);
    return url;
}

QList<FactRow> shownFacts(const QList<FactRow>& rows)
{
    QList<FactRow> out;
    for (const FactRow& r : rows)
        if (r.value && !r.value->trimmed().isEmpty())
            out.append(r);
    return out;
}

QVariantList factsForView(const QList<FactRow>& rows)
{
    QVariantList out;
    for (const FactRow& r : rows)
        out.append(QVariantMap{{QStringLiteral("label"), r.label}, {QStringLiteral("value"), r.value.value_or(QString())}});
    return out;
}

DetailsKit* DetailsKit::instance()
{
    static DetailsKit* kit = new DetailsKit;
    return kit;
}

// "the long night" gives "TN" and "Dune" gives "D": a second letter is added only when there is a
// second word.
QString DetailsKit::initials(const QString& name)
{
    const QStringList parts = name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    QString out = parts.first().left(1);
    if (parts.size() > 1)
        out += parts.last().left(1);
    return out.toUpper();
}

void DetailsKit::openExternal(const QUrl& url)
{
    // An empty function may be stored; calling it would throw std::bad_function_call, so the
    // address is then ignored.
    if (externalOpener())
        externalOpener()(url);
}

void DetailsKit::setExternalOpener(std::function<void(const QUrl&)> opener) { externalOpener() = std::move(opener); }

}  // namespace velmora
