// libFuzzer target for the XMLTV reader: any bytes must read or fail with one sentence, without a crash, a
// sanitizer report or unbounded memory. The same guide compressed must read the same, and so must the same
// bytes handed over in small pieces (as a download delivers them): the same guide, or a failure. Read in
// slices, the bytes must give exactly the reading in one piece: the same guide, or the same sentence.
#include "platform/errors.h"
#include "services/guide/xmltv.h"
#include "../tests/support/gzip_bytes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <optional>

using namespace velmora;

namespace {

constexpr qint64 kFrom = 1709251200000;  // 2024-03-01
constexpr qint64 kTo = kFrom + 32 * 3600 * 1000LL;
constexpr qint64 kCap = 16 << 20;

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The guide, or the sentence it failed with. Two readings agree when they read the same guide or both fail:
// where the parser notices a fault (and so the line it names) can depend on how the bytes were cut.
struct Outcome {
    std::optional<XmltvData> data;
    QString error;
    bool operator==(const Outcome& o) const { return data == o.data; }
};

Outcome read(const QByteArray& bytes, qsizetype piece)
{
    Outcome out;
    try {
        XmltvStream stream(kFrom, kTo, kCap);
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            stream.push(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        out.data = stream.finish();
    } catch (const Error& e) {
        out.error = e.message();
    }
    return out;
}

Outcome readSliced(const QByteArray& bytes, qsizetype minSliceBytes)
{
    Outcome out;
    try {
        out.data = parseXmltvSliced(bytes, kFrom, kTo, 4, minSliceBytes, kCap);
    } catch (const Error& e) {
        out.error = e.message();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Outcome whole = read(bytes, std::max<qsizetype>(1, bytes.size()));
    if (whole.data) {
        for (auto it = whole.data->programmes.cbegin(); it != whole.data->programmes.cend(); ++it) {
            for (const Programme& p : it.value()) {
                check(!p.title.isEmpty() && p.title.size() <= 300);
                check(!p.desc || (!p.desc->isEmpty() && p.desc->size() <= 300));
                check(p.stop.toMSecsSinceEpoch() > kFrom && p.start.toMSecsSinceEpoch() < kTo);
            }
        }
    }
    // Slices as small as the input allows, or larger ones, so cuts fall at <programme> tags all through the
    // guide. One reading in at most four slices per input: every slice is a parser of its own (expat draws
    // fresh entropy for each) and a task handed to the thread pool, which cost more than reading a small
    // guide itself.
    const Outcome sliced = readSliced(bytes, size % 2 == 0 ? 1 : 1 + qsizetype(size % 97));
    check(sliced == whole && sliced.error == whole.error);
    // Pieces of a few bytes cut characters, tags and gzip headers anywhere. Expat reads an unfinished token
    // again from its start with every piece, so pieces of a byte or two make a long tag cost its length
    // squared: the pieces grow with the input, which keeps every cut position reachable.
    check(read(bytes, 3 + qsizetype(size % 5) + qsizetype(size / 64)) == whole);
    // A plain guide compressed reads the same (a gzip input would be compressed twice: not the same guide).
    // A small window and memLevel: zlib's default compression state costs more than reading a small guide.
    if (bytes.size() <= 2 || uchar(bytes[0]) != 31 || uchar(bytes[1]) != 139)
        check(read(test::compressBytes(bytes, 16 + 9, 1), 3 + qsizetype(size % 7)) == whole);
    return 0;
}
