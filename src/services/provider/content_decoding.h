#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace velmora {

// Undoes an answer's Content-Encoding (gzip, x-gzip, deflate) piece by piece as the body arrives. The client
// decodes itself rather than leaving it to Qt, which takes a gzip body cut short at its Content-Length as
// complete: only here is it known whether the compressed stream really reached its end. Any other encoding
// (identity, or one that was never asked for) passes through unchanged.
class ContentDecoder {
public:
    enum class Result { ok, damaged, tooLarge };

    explicit ContentDecoder(const QByteArray& contentEncoding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // Whether bytes are decoded at all.
    bool decodes() const;
    // Appends what `in` decodes to onto `out`; more than `room` new bytes fail as tooLarge (a small answer
    // that unpacks to gigabytes stops at the cap), a stream that cannot be decoded as damaged.
    Result feed(QByteArrayView in, QByteArray& out, qint64 room);
    // Whether the body ended where its compressed stream ends. An empty body is complete (a head-only
    // answer); one that stops inside the stream is not, whatever its Content-Length said.
    bool complete() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace velmora
