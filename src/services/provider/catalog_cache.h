#pragma once

#include "models/source.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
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
