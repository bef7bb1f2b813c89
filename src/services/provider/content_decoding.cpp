/*
 * Unpacks a gzip or deflate body with zlib as pieces of any size arrive. feed drives a small state
 * machine: begin sets zlib up, inflateSome unpacks until the input or a stream ends, and gzip then
 * looks for a further member. Bytes too few to decide on wait in `tail` for the next call. The
 * state kept between calls also answers complete, so pieces must be fed in order, and damage is
 * final.
 */
#include "services/provider/content_decoding.h"

#include <zlib.h>

#include <algorithm>

namespace velmora {

namespace {

// Output space for one inflate call; it also bounds how far unpacking can run past `room` before
// that is noticed.
constexpr qsizetype kChunk = 64 * 1024;

}  // namespace

struct ContentDecoder::Impl {
    enum class Kind { identity, gzip, deflate };
    enum class State { start, inside, between, ended, broken };

    Kind kind = Kind::identity;
    State state = State::start;
    // Set once inflateInit2 has succeeded: from then on the stream is reset instead of set up
    // anew, and the destructor has something to free.
    bool zInit = false;
    bool anyInput = false;
    QByteArray tail;  // bytes held until there are enough to decide (a header, the next member's magic)
    QByteArray chunk;
    z_stream zs{};

    ~Impl()
    {
        if (zInit)
            inflateEnd(&zs);
    }

    bool begin(QByteArrayView head)
    {
        // Adding 16 makes zlib expect a gzip wrapper; a negative value, as below, means raw
        // deflate.
        int windowBits = 16 + MAX_WBITS;
        if (kind == Kind::deflate) {
            // "deflate" is meant to be zlib-wrapped, yet some servers send the raw stream: the header decides.
            const auto b0 = uchar(head[0]);
            const auto b1 = uchar(head[1]);
            // A zlib header has method 8 in its low four bits and, read as a 16-bit number, is a
            // multiple of 31. 0x78 0x9C passes: 0x78 & 0x0F is 8, and 0x789C is 30876, or 31 *
            // 996.
            const bool zlibHeader = (b0 & 0x0F) == 8 && ((b0 << 8) | b1) % 31 == 0;
            windowBits = zlibHeader ? MAX_WBITS : -MAX_WBITS;
        }
        if (zInit ? inflateReset2(&zs, windowBits) != Z_OK : inflateInit2(&zs, windowBits) != Z_OK)
            return false;
        zInit = true;
        state = State::inside;
        return true;
    }

    // Inflates `in` until it is used or a stream ends; returns the bytes used, or -1 for damaged data and
    // -2 for output past the room left.
    qsizetype inflateSome(QByteArrayView in, QByteArray& out, qint64& room)
    {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        zs.avail_in = uInt(in.size());
        for (;;) {
            zs.next_out = reinterpret_cast<Bytef*>(chunk.data());
            zs.avail_out = uInt(chunk.size());
            const int ret = inflate(&zs, Z_NO_FLUSH);
            const qsizetype produced = chunk.size() - qsizetype(zs.avail_out);
            // Checked before the append, so `out` does not grow past the room even by part of a
            // chunk.
            if (produced > room)
                return -2;
            out.append(chunk.constData(), produced);
            room -= produced;
            if (ret == Z_STREAM_END) {
                state = kind == Kind::gzip ? State::between : State::ended;
                return in.size() - qsizetype(zs.avail_in);
            }
            if (ret != Z_OK && ret != Z_BUF_ERROR)
                return -1;
            // Input used up with space left over means zlib holds no more output. A full chunk
            // goes round again even without input, as more output may be waiting; if there is
            // none, Z_BUF_ERROR comes back with the chunk untouched and ends here too.
            if (zs.avail_in == 0 && zs.avail_out != 0)
                return in.size();
            if (ret == Z_BUF_ERROR && zs.avail_out != 0)
                return -1;
        }
    }
};

ContentDecoder::ContentDecoder(const QByteArray& contentEncoding) : d(std::make_unique<Impl>())
{
    const QByteArray e = contentEncoding.trimmed().toLower();
    if (e == "gzip" || e == "x-gzip")
        d->kind = Impl::Kind::gzip;
    else if (e == "deflate")
        d->kind = Impl::Kind::deflate;
    if (d->kind != Impl::Kind::identity)
        d->chunk.resize(kChunk);
}

ContentDecoder::~ContentDecoder() = default;

bool ContentDecoder::decodes() const { return d->kind != Impl::Kind::identity; }

ContentDecoder::Result ContentDecoder::feed(QByteArrayView in, QByteArray& out, qint64 room)
{
    if (d->kind == Impl::Kind::identity) {
        if (in.size() > room)
            return Result::tooLarge;
        out.append(in.data(), in.size());
        return Result::ok;
    }
    if (d->state == Impl::State::broken)
        return Result::damaged;
    if (in.isEmpty())
        return Result::ok;
    d->anyInput = true;
    QByteArray joined;
    if (!d->tail.isEmpty()) {
        // The held byte goes in front of the new ones. `joined` has to live as long as the loop,
        // because `in` is only a view of it.
        joined = std::exchange(d->tail, {});
        joined.append(in.data(), in.size());
        in = joined;
    }
    while (!in.isEmpty()) {
        switch (d->state) {
        case Impl::State::ended:
            return Result::ok;  // what follows the stream is not part of the body
        case Impl::State::start:
        case Impl::State::between: {
            // Two bytes tell a zlib header from raw deflate, and a further gzip member from trailing padding.
            if (in.size() < 2) {
                d->tail = QByteArray(in.data(), in.size());
                return Result::ok;
            }
            if (d->state == Impl::State::between && (uchar(in[0]) != 0x1F || uchar(in[1]) != 0x8B)) {
                d->state = Impl::State::ended;
                return Result::ok;
            }
            // begin only looks at the bytes and leaves `in` as it is, so the next round hands the
            // header to inflate as well.
            if (!d->begin(in)) {
                d->state = Impl::State::broken;
                return Result::damaged;
            }
            break;
        }
        case Impl::State::inside: {
            // zlib counts its input in a uInt, which a larger view could overflow; the rest is
            // taken on later rounds.
            const auto take = std::min<qsizetype>(in.size(), qsizetype(1) << 30);
            const qsizetype used = d->inflateSome(in.first(take), out, room);
            if (used == -2)
                return Result::tooLarge;
            if (used < 0) {
                d->state = Impl::State::broken;
                return Result::damaged;
            }
            in = in.sliced(used);
            break;
        }
        case Impl::State::broken:
            return Result::damaged;
        }
    }
    return Result::ok;
}

bool ContentDecoder::complete() const
{
    if (d->kind == Impl::Kind::identity || !d->anyInput)
        return true;
    // In `between` a whole gzip member has ended, and a single held byte after it does not matter.
    // A body of just one byte is still in `start` and so incomplete.
    return d->state == Impl::State::between || d->state == Impl::State::ended;
}

}  // namespace velmora
