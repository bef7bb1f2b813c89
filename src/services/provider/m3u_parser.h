#pragma once

#include "models/media_item.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

// Limits no real playlist comes near (the largest providers list a few hundred thousand entries, and a line
// with a picture inlined as a data address stays far below a megabyte); past them a playlist is refused
// instead of filling the memory.
inline constexpr qsizetype kM3uMaxEntries = 1'000'000;
inline constexpr qsizetype kM3uMaxLineBytes = qsizetype(1) << 20;

// Reads an M3U playlist into live channels and films with their categories, the HTTP headers single entries
// ask for and the guide address the playlist announces. Every line is used or ignored; only a playlist past
// the limits above fails, with an Error that says which.
//
// The playlist is read as UTF-8 straight from its bytes (malformed sequences become U+FFFD); only the fields
// that are kept are converted to text, which keeps a large playlist cheap in time and memory.
//
// With an owner, the items come out as ownedBy(catalogue, owner) gives them, tagged as they are made
// instead of copied afterwards.
Catalog parseM3u(QByteArrayView utf8, const std::optional<QString>& owner = std::nullopt);

// The same reading of bytes the caller hands over and no longer reads: when no other QByteArray shares
// them, their memory goes back to the system as the reader moves past it, so a large playlist and its
// catalogue are not held in memory at once.
Catalog parseOwnedM3u(QByteArray utf8, const std::optional<QString>& owner = std::nullopt);

// The same reading of a playlist that comes in pieces (a saved copy decompressed as it is read), so that it
// is never held whole: each piece is read as it comes, and its bytes may be reused once feed returns.
class M3uPieces {
public:
    // `total` is the playlist's size as far as it is known: it only lays out the memory the items take.
    explicit M3uPieces(qsizetype total, const std::optional<QString>& owner = std::nullopt);
    ~M3uPieces();
    M3uPieces(const M3uPieces&) = delete;
    M3uPieces& operator=(const M3uPieces&) = delete;

    // Reads the next piece; every piece but the playlist's last ends at a line's end. Fails as parseM3u does.
    void feed(QByteArrayView piece);
    Catalog finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The parse job for a worker thread: only the bytes go in and only the catalogue comes out. The job runs
// once: it hands its bytes over to the reader (parseOwnedM3u).
std::function<Catalog()> m3uParseJob(QByteArray bytes, std::optional<QString> owner = std::nullopt);

// Merges parsed playlists, in order, into one catalogue: the first copy of each address wins, ids become
// "<position>-<id>", and categories of equal group titles become one.
Catalog mergeCatalogs(const QList<Catalog>& catalogs);

}  // namespace velmora
