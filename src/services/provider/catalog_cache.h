#pragma once

#include "models/source.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace velmora {

// A copy of a source's raw download as the cache gives it back.
struct CachedCopy {
    QList<QByteArray> parts;
    QString kind;
    QDateTime savedAt;  // the file's last-modified time
};

// Keeps the raw downloads of Xtream and single-link playlist sources, so that the next start can show the
// catalogue at once and refresh it in the background. Bytes are stored as they came, never a parsed catalogue.
//
// One file per source: <support folder>/library/<key>.lib, a gzip stream of
//   u32 version (1) | u32 part count N | u8 kind length K | kind (UTF-8) | N x (u32 length L | L bytes)
// with big-endian integers. Kinds in use: "x", the six raw lists of an Xtream source in fetch order; "m", the
// raw playlist of a single-link source. A copy is written to a temporary file of its own and renamed over the
// old one, so a reader finds either the previous complete copy or the new one.
//
// Extension point: facts that belong with a copy (such as the Xtream server's clock offset) have no field of
// their own in this layout. They can travel as extra parts after the known ones of a kind; readers that check
// a kind's part count must then accept "at least" that count. The version field stays 1 for that.
//
// Every operation does its file work on a worker thread and never fails: a failure means nothing is saved,
// nothing is found (nullopt), nothing is cleared or a size of what was counted so far.
class CatalogCache {
public:
    static inline const QString kXtreamKind = QStringLiteral("x");
    static inline const QString kPlaylistKind = QStringLiteral("m");

    // Largest decompressed copy that is read back: a damaged or hostile file cannot make the reader
    // allocate without bound.
    static constexpr qint64 kMaxCopyBytes = qint64(1) << 30;

    // First 20 hex digits of SHA-1("<type>|<url>|<user>"): sources of equal type, address and user share a file.
    static QString keyOf(const Source& source);

    // The parts are taken over, not copied. Callers start it without waiting.
    static QCoro::Task<void> save(Source source, QString kind, QList<QByteArray> parts);
    static QCoro::Task<std::optional<CachedCopy>> load(Source source);
    // The read load runs on a worker, of the copy with this key in the cache folder `dir`; blocking.
    static std::optional<CachedCopy> loadFrom(const QString& dir, const QString& key);
    // A copy of one part read as a stream: `begin` hears the part's size before any of its bytes come; then
    // `piece` gets them in order, in pieces that each end at a line's end (and the last where the part ends).
    // A line longer than `maxLine` comes cut, as a piece of its own of more than `maxLine` bytes, so that a
    // reader with that limit refuses it. What the callbacks throw passes through.
    struct PartSink {
        std::function<void(qint64 partBytes)> begin;
        std::function<void(QByteArrayView piece)> piece;
        qsizetype maxLine = qsizetype(1) << 20;
    };
    enum class Streamed {
        done,         // the whole part went to the sink, and the copy is complete and undamaged
        otherLayout,  // not a copy of one part of that kind (or none at all): the sink heard nothing
        damaged,      // cut short or damaged after the sink was given some of it: what it read is void
    };
    // Reads the copy with this key in `dir` when it holds one part of `kind`, decompressing it as the sink
    // reads it instead of holding it whole; `savedAt` gets the file's time. Blocking: worker threads only.
    static Streamed streamFrom(const QString& dir, const QString& key, const QString& kind, const PartSink& sink,
                               QDateTime* savedAt = nullptr);
    static Streamed streamCopy(const QString& path, const QString& kind, const PartSink& sink,
                               qint64 maxBytes = kMaxCopyBytes);

    // Whether a copy of the source is saved (a look at the folder, without reading the copy).
    static bool has(const Source& source);
    // Deletes every "*.lib" file of the folder; the first failure ends the clearing.
    static QCoro::Task<void> clear();
    // Total bytes of the "*.lib" files.
    static QCoro::Task<qint64> size();

    // The cache folder (AppPaths::cacheDir), created with its parents and readable by the user only; nullopt
    // when it cannot be made. Blocking: worker threads only.
    static std::optional<QString> ensureFolder(const QString& dir);

    // The file work itself, run on worker threads; exposed for tests.
    static bool writeCopy(const QString& path, const QString& kind, const QList<QByteArray>& parts);
    static std::optional<CachedCopy> readCopy(const QString& path, qint64 maxBytes = kMaxCopyBytes);
    // The decompressed layout: nullopt unless it is a complete copy of version 1.
    static std::optional<CachedCopy> decodeLayout(QByteArray layout);
};

}  // namespace velmora
