#include "services/provider/catalog_cache.h"

#include "platform/app_paths.h"
#include "platform/bulk_memory.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <zlib.h>

namespace velmora {

namespace {

constexpr quint32 kVersion = 1;
constexpr qsizetype kHeaderBytes = 9;
constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerDir = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// zlib counts in 32-bit units: large parts go through it in slices.
constexpr qsizetype kZlibSlice = qsizetype(1) << 30;
constexpr qsizetype kZlibOutBuffer = qsizetype(1) << 18;

QString libSuffix() { return QStringLiteral(".lib"); }

// Work on one copy file runs one operation at a time in this process. A rename over the file is atomic, but
// a lookup that races it can still find no file for an instant (seen on ext4 under load), and a reader
// would then take a saved copy for a missing one.
class FileLocks {
public:
    static std::shared_ptr<QMutex> of(const QString& path)
    {
        static QMutex guard;
        static QHash<QString, std::weak_ptr<QMutex>> locks;
        const QMutexLocker held(&guard);
        std::shared_ptr<QMutex> lock = locks.value(path).lock();
        if (!lock) {
            // Entries of files no longer in use are dropped as new ones come, so the table stays small.
            locks.removeIf([](const auto& entry) { return entry.value().expired(); });
            lock = std::make_shared<QMutex>();
            locks.insert(path, lock);
        }
        return lock;
    }
};

// Deflates the pieces of one copy straight into the file (level 6, memory level 8, 15-bit window, gzip
// framing), so the parts are never joined into one more buffer.
class GzipWriter {
public:
    explicit GzipWriter(QIODevice& out) : m_out(out), m_buffer(kZlibOutBuffer, Qt::Uninitialized)
    {
        m_ok = deflateInit2(&m_z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        m_initialised = m_ok;
    }
    ~GzipWriter()
    {
        if (m_initialised)
            deflateEnd(&m_z);
    }
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;

    bool write(const char* data, qsizetype size)
    {
        while (m_ok && size > 0) {
            const qsizetype slice = std::min(size, kZlibSlice);
            m_ok = pump(data, slice, Z_NO_FLUSH);
            data += slice;
            size -= slice;
        }
        return m_ok;
    }
    bool finish() { return m_ok && (m_ok = pump(nullptr, 0, Z_FINISH)); }

private:
    bool pump(const char* data, qsizetype size, int flush)
    {
        m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_z.avail_in = uInt(size);
        int rc;
        do {
            m_z.next_out = reinterpret_cast<Bytef*>(m_buffer.data());
            m_z.avail_out = uInt(m_buffer.size());
            rc = deflate(&m_z, flush);
            if (rc == Z_STREAM_ERROR)
                return false;
            const qsizetype produced = m_buffer.size() - qsizetype(m_z.avail_out);
            if (produced > 0 && m_out.write(m_buffer.constData(), produced) != produced)
                return false;
        } while (m_z.avail_out == 0);
        return m_z.avail_in == 0 && (flush != Z_FINISH || rc == Z_STREAM_END);
    }

    QIODevice& m_out;
    QByteArray m_buffer;
    z_stream m_z{};
    bool m_ok = false;
    bool m_initialised = false;
};

// One gzip member inflated from bytes in memory, a step at a time into the room each step is given; the input
// goes to zlib in slices it can count.
class GunzipSteps {
public:
    enum class Step { more, ended, failed };

    explicit GunzipSteps(const QByteArray& in) : m_next(in.constData()), m_left(in.size())
    {
        m_ok = inflateInit2(&m_z, 15 + 16) == Z_OK;
    }
    ~GunzipSteps()
    {
        if (m_ok)
            inflateEnd(&m_z);
    }
    GunzipSteps(const GunzipSteps&) = delete;
    GunzipSteps& operator=(const GunzipSteps&) = delete;

    bool ready() const { return m_ok; }

    // Writes what it can into [out, out + room), room > 0, and says how much; failed for anything cut short,
    // damaged or not gzip.
    Step step(char* out, qsizetype room, qsizetype& produced)
    {
        if (m_z.avail_in == 0 && m_left > 0) {
            const qsizetype slice = std::min(m_left, kZlibSlice);
            m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_next));
            m_z.avail_in = uInt(slice);
            m_next += slice;
            m_left -= slice;
        }
        m_z.next_out = reinterpret_cast<Bytef*>(out);
        m_z.avail_out = uInt(std::min(room, kZlibSlice));
        const uInt before = m_z.avail_out;
        const int rc = inflate(&m_z, Z_NO_FLUSH);
        produced = qsizetype(before - m_z.avail_out);
        if (rc == Z_STREAM_END)
            return Step::ended;
        if (rc == Z_BUF_ERROR && m_z.avail_in == 0 && m_left == 0)
            return Step::failed;  // cut short
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            return Step::failed;  // not gzip, or damaged
        return Step::more;
    }

private:
    z_stream m_z{};
    bool m_ok = false;
    const char* m_next;
    qsizetype m_left;
};

// One gzip member, decompressed up to `cap` bytes; nullopt for anything cut short, damaged, not gzip or
// larger than the cap.
std::optional<QByteArray> gunzip(const QByteArray& in, qint64 cap)
{
    GunzipSteps steps(in);
    if (!steps.ready())
        return std::nullopt;
    QByteArray out;
    qsizetype produced = 0;
    bool ok = false;
    // One byte of room beyond the cap tells a stream that ends exactly at the cap from a longer one.
    const qint64 room = cap + 1;
    try {
        // A gzip member ends with its length (modulo 4 GiB): room for exactly that (and the byte that tells a
        // longer stream) spares the growing buffer its copies and the pages it would touch. Deflate packs at
        // most 1032 bytes into one, so a damaged trailer cannot ask for more than the input could hold; one
        // that does not tell the truth only costs the growing again.
        const qint64 told = in.size() >= 18 ? qFromLittleEndian<quint32>(in.constData() + in.size() - 4) : -1;
        const qint64 first = told >= 0 ? std::min<qint64>(told, qint64(in.size()) * 1032) + 1 : qint64(in.size()) * 4;
        out.resize(qsizetype(std::min<qint64>(room, std::max<qint64>(first, 1 << 16))));
        // Tens of megabytes written once: in 2 MiB pages, a few dozen faults instead of thousands.
        adviseHugePages(out.data(), size_t(out.size()));
        for (;;) {
            if (produced == out.size()) {
                if (out.size() >= room)
                    break;  // more output than any copy may hold
                out.resize(qsizetype(std::min<qint64>(room, qint64(out.size()) * 2)));
            }
            qsizetype got = 0;
            const GunzipSteps::Step step = steps.step(out.data() + produced, out.size() - produced, got);
            produced += got;
            if (step != GunzipSteps::Step::more) {
                ok = step == GunzipSteps::Step::ended;
                break;
            }
        }
    } catch (...) {
        ok = false;
    }
    if (!ok || produced > cap)
        return std::nullopt;
    out.truncate(produced);
    return out;
}

// The whole file, or nullopt when it cannot be read.
std::optional<QByteArray> readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The path of the copy with this key in the cache folder `dir` (made if missing); nullopt without a folder.
std::optional<QString> copyPath(const QString& dir, const QString& key)
{
    const std::optional<QString> folder = CatalogCache::ensureFolder(dir);
    if (!folder)
        return std::nullopt;
    return *folder + u'/' + key + libSuffix();
}

}  // namespace

QString CatalogCache::keyOf(const Source& source)
{
    const QString text = sourceTypeName(source.type) + u'|' + source.url + u'|' + source.user;
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QString::fromLatin1(digest.left(20));
}

std::optional<QString> CatalogCache::ensureFolder(const QString& dir)
{
    if (dir.isEmpty() || !QDir().mkpath(dir) || !QFileInfo(dir).isDir())
        return std::nullopt;
    // The copies hold provider addresses, often with the account's credentials in them.
    QFile::setPermissions(dir, kOwnerDir);
    return dir;
}

bool CatalogCache::writeCopy(const QString& path, const QString& kind, const QList<QByteArray>& parts)
{
    const QByteArray kindBytes = kind.toUtf8();
    constexpr qsizetype u32Max = std::numeric_limits<quint32>::max();
    if (kindBytes.size() > 255 || parts.size() > u32Max)
        return false;
    for (const QByteArray& part : parts) {
        if (part.size() > u32Max)
            return false;
    }

    // A save file of its own per write: two saves of one key never share a temporary file, and the rename
    // makes the new copy appear whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(kOwnerFile);
    GzipWriter gz(file);
    char head[kHeaderBytes];
    qToBigEndian<quint32>(kVersion, head);
    qToBigEndian<quint32>(quint32(parts.size()), head + 4);
    head[8] = char(uchar(kindBytes.size()));
    bool ok = gz.write(head, kHeaderBytes) && gz.write(kindBytes.constData(), kindBytes.size());
    for (qsizetype i = 0; ok && i < parts.size(); ++i) {
        char length[4];
        qToBigEndian<quint32>(quint32(parts[i].size()), length);
        ok = gz.write(length, 4) && gz.write(parts[i].constData(), parts[i].size());
    }
    ok = ok && gz.finish();
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<CachedCopy> CatalogCache::decodeLayout(QByteArray layout)
{
    const qsizetype n = layout.size();
    if (n < kHeaderBytes)
        return std::nullopt;
    const char* d = layout.constData();
    if (qFromBigEndian<quint32>(d) != kVersion)
        return std::nullopt;
    const quint32 count = qFromBigEndian<quint32>(d + 4);
    const qsizetype kindLength = uchar(d[8]);
    qsizetype pos = kHeaderBytes;
    if (kindLength > n - pos)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    CachedCopy copy;
    copy.kind = utf8(QByteArrayView(d + pos, kindLength));
    if (utf8.hasError())
        return std::nullopt;
    pos += kindLength;

    // Every length is checked against the bytes that remain before anything is taken.
    QList<std::pair<qsizetype, qsizetype>> spans;
    spans.reserve(qsizetype(std::min<qint64>(count, (n - pos) / 4)));
    for (quint32 i = 0; i < count; ++i) {
        if (n - pos < 4)
            return std::nullopt;
        const qint64 length = qFromBigEndian<quint32>(d + pos);
        pos += 4;
        if (length > n - pos)
            return std::nullopt;
        spans.append({pos, qsizetype(length)});
        pos += qsizetype(length);
    }

    copy.parts.reserve(spans.size());
    for (qsizetype i = 0; i + 1 < spans.size(); ++i)
        copy.parts.append(QByteArray(d + spans[i].first, spans[i].second));
    if (!spans.isEmpty()) {
        // The last part keeps the decompressed buffer itself instead of a copy of it.
        const auto [offset, length] = spans.last();
        layout.truncate(offset + length);
        layout.remove(0, offset);
        copy.parts.append(std::move(layout));
    }
    return copy;
}

std::optional<CachedCopy> CatalogCache::readCopy(const QString& path, qint64 maxBytes)
{
    if (!QFile::exists(path))
        return std::nullopt;
    const QDateTime savedAt = QFileInfo(path).lastModified();
    const std::optional<QByteArray> compressed = readWhole(path);
    if (!compressed)
        return std::nullopt;
    std::optional<QByteArray> layout = gunzip(*compressed, maxBytes);
    if (!layout)
        return std::nullopt;
    std::optional<CachedCopy> copy = decodeLayout(std::move(*layout));
    if (copy)
        copy->savedAt = savedAt;
    return copy;
}

CatalogCache::Streamed CatalogCache::streamCopy(const QString& path, const QString& kind, const PartSink& sink,
                                                qint64 maxBytes)
{
    const std::optional<QByteArray> compressed = readWhole(path);
    if (!compressed)
        return Streamed::otherLayout;
    GunzipSteps steps(*compressed);
    if (!steps.ready())
        return Streamed::otherLayout;
    const QByteArray kindBytes = kind.toUtf8();
    // Decompressed into one window that the sink reads, again and again: a large copy never lies in memory
    // whole, and its pages are not touched for the first time one after another.
    QByteArray window(std::max<qsizetype>(kZlibOutBuffer * 4, sink.maxLine + 1), Qt::Uninitialized);
    qsizetype filled = 0;
    qint64 produced = 0;
    std::optional<qint64> partLeft;  // known once the layout's head is read
    for (;;) {
        qsizetype got = 0;
        const GunzipSteps::Step step = steps.step(window.data() + filled, window.size() - filled, got);
        filled += got;
        produced += got;
        const bool ended = step == GunzipSteps::Step::ended;
        if (step == GunzipSteps::Step::failed || produced > maxBytes)
            return partLeft ? Streamed::damaged : Streamed::otherLayout;

        if (!partLeft) {
            // The head: version, one part, the kind, then the part's length.
            const qsizetype kindLength = filled >= kHeaderBytes ? uchar(window[8]) : 0;
            const qsizetype headBytes = kHeaderBytes + kindLength + 4;
            if (filled < headBytes) {
                if (ended)
                    return Streamed::otherLayout;
                continue;
            }
            const char* d = window.constData();
            if (qFromBigEndian<quint32>(d) != kVersion || qFromBigEndian<quint32>(d + 4) != 1
                || QByteArrayView(d + kHeaderBytes, kindLength) != kindBytes)
                return Streamed::otherLayout;
            partLeft = qFromBigEndian<quint32>(d + kHeaderBytes + kindLength);
            if (sink.begin)
                sink.begin(*partLeft);
            std::memmove(window.data(), window.constData() + headBytes, size_t(filled - headBytes));
            filled -= headBytes;
        }

        // Whole lines go to the sink; the part's end goes with the rest of it, and a line longer than the
        // window's room goes as it is.
        const qsizetype ofPart = qsizetype(std::min<qint64>(filled, *partLeft));
        qsizetype cut = 0;
        if (ofPart == *partLeft) {
            cut = ofPart;
        } else if (const qsizetype nl = QByteArrayView(window.constData(), ofPart).lastIndexOf('\n'); nl >= 0) {
            cut = nl + 1;
        } else if (filled == window.size()) {
            cut = ofPart;
        }
        if (cut > 0) {
            sink.piece(QByteArrayView(window.constData(), cut));
            *partLeft -= cut;
            // What follows the part (nothing, in a copy this program wrote) is only decompressed, to check it.
            std::memmove(window.data(), window.constData() + cut, size_t(filled - cut));
            filled -= cut;
        }
        if (*partLeft == 0)
            filled = 0;
        if (ended)
            return *partLeft == 0 ? Streamed::done : Streamed::damaged;
    }
}

CatalogCache::Streamed CatalogCache::streamFrom(const QString& dir, const QString& key, const QString& kind,
                                                const PartSink& sink, QDateTime* savedAt)
{
    const std::optional<QString> path = copyPath(dir, key);
    if (!path)
        return Streamed::otherLayout;
    const std::shared_ptr<QMutex> lock = FileLocks::of(*path);
    const QMutexLocker held(lock.get());
    if (savedAt)
        *savedAt = QFileInfo(*path).lastModified();
    return streamCopy(*path, kind, sink);
}

QCoro::Task<void> CatalogCache::save(Source source, QString kind, QList<QByteArray> parts)
{
    const QString dir = AppPaths::cacheDir();
    const QString key = keyOf(source);
    // Futures are made outside co_await expressions: GCC 12 destroys temporaries there twice.
    QFuture<void> done = QtConcurrent::run([dir, key, kind = std::move(kind), parts = std::move(parts)]() mutable {
        try {
            if (const auto folder = ensureFolder(dir)) {
                const QString path = *folder + u'/' + key + libSuffix();
                const std::shared_ptr<QMutex> lock = FileLocks::of(path);
                const QMutexLocker held(lock.get());
                writeCopy(path, kind, parts);
            }
            parts.clear();  // the bytes are freed here, on the worker
        } catch (...) {
        }
    });
    co_await done;
}

bool CatalogCache::has(const Source& source)
{
    const QString dir = AppPaths::cacheDir();
    return !dir.isEmpty() && QFileInfo::exists(dir + u'/' + keyOf(source) + libSuffix());
}

std::optional<CachedCopy> CatalogCache::loadFrom(const QString& dir, const QString& key)
{
    try {
        if (const std::optional<QString> path = copyPath(dir, key)) {
            const std::shared_ptr<QMutex> lock = FileLocks::of(*path);
            const QMutexLocker held(lock.get());
            return readCopy(*path);
        }
    } catch (...) {
    }
    return std::nullopt;
}

QCoro::Task<std::optional<CachedCopy>> CatalogCache::load(Source source)
{
    QFuture<std::optional<CachedCopy>> copy =
        QtConcurrent::run([dir = AppPaths::cacheDir(), key = keyOf(source)] { return loadFrom(dir, key); });
    co_return co_await copy;
}

QCoro::Task<void> CatalogCache::clear()
{
    const QString dir = AppPaths::cacheDir();
    QFuture<void> done = QtConcurrent::run([dir] {
        try {
            const auto folder = ensureFolder(dir);
            if (!folder)
                return;
            const auto entries = QDir(*folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QFileInfo& entry : entries) {
                if (entry.filePath().endsWith(libSuffix()) && !QFile::remove(entry.filePath()))
                    return;
            }
        } catch (...) {
        }
    });
    co_await done;
}

QCoro::Task<qint64> CatalogCache::size()
{
    const QString dir = AppPaths::cacheDir();
    QFuture<qint64> sum = QtConcurrent::run([dir]() -> qint64 {
        qint64 total = 0;
        try {
            const auto folder = ensureFolder(dir);
            if (!folder)
                return 0;
            const auto entries = QDir(*folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QFileInfo& entry : entries) {
                if (entry.filePath().endsWith(libSuffix()))
                    total += entry.size();
            }
        } catch (...) {
        }
        return total;
    });
    co_return co_await sum;
}

}  // namespace velmora
