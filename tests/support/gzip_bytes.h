#pragma once

#include <QByteArray>

#include <zlib.h>

namespace velmora::test {

// The bytes compressed with deflate, framed by `windowBits` as zlib reads it: 16 + MAX_WBITS gzip,
// MAX_WBITS zlib, -MAX_WBITS raw. A smaller window and memLevel make a valid stream with far less state.
inline QByteArray compressBytes(const QByteArray& bytes, int windowBits, int memLevel = 8)
{
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&zs, uLong(bytes.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.truncate(out.size() - qsizetype(zs.avail_out));
    deflateEnd(&zs);
    return out;
}

// The bytes as one gzip member, the way a server compresses an answer.
inline QByteArray gzipBytes(const QByteArray& bytes) { return compressBytes(bytes, 16 + MAX_WBITS); }

// An answer with the given Content-Encoding and body, its Content-Length the body's length.
inline QByteArray encodedAnswer(const QByteArray& encoding, const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: audio/x-mpegurl\r\nContent-Encoding: " + encoding
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A gzip answer cut after `at` compressed bytes, its Content-Length saying that is all: what a server whose
// compression stopped half-way sends, or a cache that kept a partial copy.
inline QByteArray cutCompressedAnswer(const QByteArray& body, qsizetype at)
{
    return encodedAnswer("gzip", gzipBytes(body).left(at));
}

// A compressed answer whose stream is damaged at `at` (from the start of the compressed bytes), written
// byte for byte: what a server whose compression fails half-way sends.
inline QByteArray damagedCompressedAnswer(const QByteArray& body, qsizetype at)
{
    QByteArray packed = gzipBytes(body);
    for (qsizetype i = at; i < at + 64 && i < packed.size(); ++i)
        packed[i] = char(~packed[i]);
    return encodedAnswer("gzip", packed);
}

}  // namespace velmora::test
