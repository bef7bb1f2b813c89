#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

namespace velmora {

// One programme of an XMLTV guide. Times are UTC instants.
struct Programme {
    QString title;  // never empty: "Untitled" when the guide gives none
    QDateTime start;
    QDateTime stop;
    std::optional<QString> desc;  // at most 300 UTF-16 units; none when absent or empty

    friend bool operator==(const Programme&, const Programme&) = default;
};

// A read guide: the programmes of each channel inside the window the reader was given, and the channel ids
// by display name. Never changed once built; copies share their data.
struct XmltvData {
    QHash<QString, QList<Programme>> programmes;  // lower-cased channel id -> programmes sorted by start
    QHash<QString, QString> channelIdByName;      // trimmed, lower-cased display name -> lower-cased channel id

    bool isEmpty() const { return programmes.isEmpty() && channelIdByName.isEmpty(); }

    // The channel id a channel name maps to (trimmed and lower-cased first). An empty name maps to nothing,
    // so a channel without a usable name never borrows another channel's programmes.
    std::optional<QString> channelIdForName(QStringView name) const;

    friend bool operator==(const XmltvData&, const XmltvData&) = default;
};

// The shared empty guide: "no guide loaded".
const XmltvData& emptyXmltv();

// Decompressed guides larger than this fail: a small download must not unpack into unbounded memory.
inline constexpr qint64 kXmltvMaxBytes = qint64(1) << 30;

// A guide read as its bytes arrive (plain or gzip, decided by the first three bytes), in pieces of any size:
// the result does not depend on where the pieces are cut. Memory follows the kept programmes, not the guide.
// push and finish throw Error like parseXmltvBytes; a stream that failed is not used again.
class XmltvStream {
public:
    XmltvStream(qint64 fromMs, qint64 toMs, qint64 maxBytes = kXmltvMaxBytes);
    ~XmltvStream();
    XmltvStream(XmltvStream&&) noexcept;
    XmltvStream& operator=(XmltvStream&&) noexcept;

    void push(QByteArrayView bytes);
    XmltvData finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The worker entry: reads a downloaded guide (plain or gzip) keeping the programmes that overlap the window
// [fromMs, toMs) (milliseconds since the epoch). Decompression and parsing run together in chunks, so memory
// follows the kept programmes rather than the file. Throws Error with one plain sentence when the guide is
// not well-formed XML, claims gzip but does not decompress, declares entities, or unpacks to more than
// maxBytes; nothing of a failed guide is kept.
XmltvData parseXmltvBytesJob(const QByteArray& bytes, qint64 fromMs, qint64 toMs);
XmltvData parseXmltvBytes(const QByteArray& bytes, qint64 fromMs, qint64 toMs, qint64 maxBytes = kXmltvMaxBytes);

// How parseXmltvBytes reads a plain guide held whole: cut at <programme> tags into at most maxSlices slices of
// at least minSliceBytes, read on the thread pool and joined in file order. Each slice proves the next one's
// cut while reading; when a cut is unsound, the guide unusual or anything fails, the guide is read in one
// piece instead, so the result and any error are always those of the reading in one piece. slicesRead, when
// given, receives how many slices the result came from (1 when read in one piece).
XmltvData parseXmltvSliced(const QByteArray& bytes, qint64 fromMs, qint64 toMs, int maxSlices,
                           qsizetype minSliceBytes, qint64 maxBytes = kXmltvMaxBytes, int* slicesRead = nullptr);

// True when the bytes start with the gzip magic (31, 139) and there are more than two of them.
bool isGzip(const QByteArray& bytes);

// The guide as text: decompressed when gzip, then decoded as UTF-8 with malformed sequences replaced by
// U+FFFD. Throws Error like parseXmltvBytes on bad gzip or an oversized guide.
QString decodeXmltvBytes(const QByteArray& bytes);

// Reads guide text with the window [from, to). Throws Error like parseXmltvBytes.
XmltvData parseXmltv(const QString& text, const QDateTime& from, const QDateTime& to);

// "YYYYMMDDhhmm[ss][ ][+|-hhmm]…" as a UTC instant; none when the text does not start that way.
std::optional<QDateTime> parseXmltvTime(QStringView text);
// The same, in milliseconds since the epoch, straight from UTF-8 bytes.
std::optional<qint64> parseXmltvTimeMs(const char* begin, const char* end);

// Merges guides in order: programme lists of the same channel id are joined and sorted by start, and a
// display name keeps the channel id of the first guide that maps it.
XmltvData mergeXmltv(const QList<XmltvData>& guides);

}  // namespace velmora
