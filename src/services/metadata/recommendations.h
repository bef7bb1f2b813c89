#pragma once

#include "models/media_item.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

// A row of recommended titles with the caption that says what it is based on.
struct Recommendation {
    static constexpr int maxItems = 24;

    QString caption;
    QList<MediaItem> items;  // 1 to 24, best first

    bool operator==(const Recommendation&) const = default;
};

// A started and unfinished film or episode for continue-watching rows.
struct ContinueEntry {
    MediaItem item;
    qint64 position = 0;  // ms, above 0
    qint64 duration = 0;  // ms, above position
};

// The platform's continue-watching row.
class WatchNextSink {
public:
    virtual ~WatchNextSink() = default;
    // Whether the platform offers such a row at all.
    virtual bool available() const = 0;
    // Completes when the row shows these entries.
    virtual QCoro::Task<> publish(QList<ContinueEntry> entries) = 0;
};

// This build's sink: desktop platforms have no continue-watching row.
class NoopWatchNext final : public WatchNextSink {
public:
    bool available() const override { return false; }
    QCoro::Task<> publish(QList<ContinueEntry> entries) override;
};

// The significant words of a title: normalised words of four or more characters that are neither stop words
// nor numbers.
QSet<QString> titleWords(const QString& title);

// Whether recommend has anything to go on: a played film or series, a favourite or a position.
bool hasRecommendationSeeds(const QStringList& favorites, const QStringList& positionKeys,
                            const QList<MediaItem>& recents);

// Up to 24 films and series the user has not played, saved or started, scored by how well their category and
// title words match those the user did; none when there is nothing to go on or nothing matches.
// `favorites` and `positionKeys` are item keys; `recents` is newest first.
std::optional<Recommendation> recommend(const Catalog& catalog, const QStringList& favorites,
                                        const QStringList& positionKeys, const QList<MediaItem>& recents);

// The started, unfinished films and episodes of the recently played list, in its order, at most 10.
QList<ContinueEntry> continueEntries(const QList<MediaItem>& recents, const QHash<QString, qint64>& positions,
                                     const QHash<QString, qint64>& durations, const QSet<QString>& watched);

}  // namespace velmora
