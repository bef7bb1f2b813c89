#pragma once

#include "models/media_item.h"
#include "models/tmdb_info.h"
#include "platform/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

namespace velmora {

// One entry of a ready-made TMDB list (trending, popular, top rated).
struct DiscoverTitle {
    QString title;  // never empty
    std::optional<int> year;
    std::optional<QString> poster;
    std::optional<double> voteAverage;  // never 0 or less
    QString overview;
    bool tv = false;

    friend bool operator==(const DiscoverTitle&, const DiscoverTitle&) = default;
};

// Query parameters in the order they are sent.
using QueryItems = QList<std::pair<QString, QString>>;

// Client of TMDB's API v3 with the user's own key. Every lookup yields none on any failure; nothing is
// thrown at the caller. The object holds only the key and the hosts: make one per use, and a pending
// operation keeps its own copy, so the object may go away before the answer arrives.
class TmdbService {
public:
    static QString defaultApiHost() { return QStringLiteral("https://api.themoviedb.org"); }
    static QString defaultImageHost() { return QStringLiteral("https://image.tmdb.org"); }

    // A request that has not been answered after this long fails.
    static constexpr int kTimeoutMs = 15'000;
    // Answers larger than this are refused: TMDB's biggest details answer is a small fraction of it.
    static constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;

    explicit TmdbService(QString apiKey, QString apiHost = defaultApiHost(), QString imageHost = defaultImageHost());

    const QString& apiKey() const { return m_apiKey; }
    const QString& apiHost() const { return m_apiHost; }
    const QString& imageHost() const { return m_imageHost; }
    void setApiHost(QString host);
    void setImageHost(QString host);

    // The full metadata of a film or series; none without a key, for a live channel or on any failure.
    QCoro::Task<std::optional<TmdbInfo>> lookup(MediaItem item) const;

    // A poster address; an empty text when TMDB answered but nothing found has a poster; none when the
    // lookup was not possible or failed.
    QCoro::Task<std::optional<QString>> posterFor(MediaItem item) const;

    // One of TMDB's lists ("trending/movie/week", "tv/popular", ...); none on any failure.
    QCoro::Task<std::optional<QList<DiscoverTitle>>> discoverList(QString path, bool tv) const;

    // "<image host>/t/p/<size><path>", or none without a path.
    std::optional<QString> imageUrl(const std::optional<QString>& path, QStringView size) const;

private:
    // GET /3/<path> with api_key first, then the given parameters. None for an HTTP status other than 200;
    // throws on a time-out, a connection error or a body that is not a JSON object.
    static QCoro::Task<std::optional<Json>> json(TmdbService self, QString path, QueryItems query);

    static QCoro::Task<std::optional<TmdbInfo>> doLookup(TmdbService self, MediaItem item);
    static QCoro::Task<std::optional<QString>> doPosterFor(TmdbService self, MediaItem item);
    static QCoro::Task<std::optional<QList<DiscoverTitle>>> doDiscoverList(TmdbService self, QString path, bool tv);

    TmdbInfo readDetails(const Json& details, QStringView type) const;

    QString m_apiKey;
    QString m_apiHost;
    QString m_imageHost;
};

// The title cleaner of every title match: drops bracketed parts, a leading country or language prefix,
// quality words and years, and collapses white space.
QString cleanTitle(const QString& title);

// Field by field: a value of `first` when it is usable, else the one of `second`.
std::optional<TmdbInfo> mergeInfo(const std::optional<TmdbInfo>& first, const std::optional<TmdbInfo>& second);

// The age rating in TMDB details: the US one when it is set, else the first set one of any country.
// `type` is "movie" or "tv".
std::optional<QString> certificationOf(const Json& details, QStringView type);

}  // namespace velmora
