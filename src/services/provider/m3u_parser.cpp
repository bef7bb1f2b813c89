#include "services/provider/m3u_parser.h"

#include "platform/bulk_memory.h"
#include "platform/errors.h"
#include "platform/page_release.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELMORA_M3U_SSE2 1
#endif

// The reader works on the raw bytes: lines, attributes and titles are found by scanning for ASCII delimiters,
// which never occur inside a multi-byte UTF-8 sequence, so slicing first and decoding each kept slice gives
// the same text as decoding the whole playlist first. A hand-written scanner replaces the attribute pattern
// ([A-Za-z0-9_-]+)="([^"]*)" with the same leftmost, non-overlapping matches.

namespace velmora {

namespace {

using uchar = unsigned char;

struct Span {
    const char* b = nullptr;
    const char* e = nullptr;

    qsizetype size() const { return e - b; }
    bool isEmpty() const { return b == e; }
    bool equals(const char* s, qsizetype n) const { return size() == n && std::memcmp(b, s, size_t(n)) == 0; }
    template <qsizetype N>
    bool is(const char (&s)[N]) const { return equals(s, N - 1); }
    template <qsizetype N>
    bool startsWith(const char (&s)[N]) const { return size() >= N - 1 && std::memcmp(b, s, N - 1) == 0; }
    QString text() const { return QString::fromUtf8(b, size()); }
};

struct Attr {
    Span value;
    bool present = false;

    void set(Span v)
    {
        value = v;
        present = true;
    }
};

constexpr std::array<bool, 256> makeNameChars()
{
    std::array<bool, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c)
        t[size_t(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c)
        t[size_t(c)] = true;
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = true;
    t['_'] = true;
    t['-'] = true;
    return t;
}
constexpr std::array<bool, 256> kNameChars = makeNameChars();

inline bool isAsciiSpace(uchar c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }

// Length in bytes of the white-space character at p (Unicode White_Space, plus U+FEFF), 0 when there is none.
inline int spaceLenAt(const char* p, const char* e)
{
    const uchar c = uchar(p[0]);
    if (c < 0x80)
        return isAsciiSpace(c) ? 1 : 0;
    const qsizetype n = e - p;
    if (c == 0xC2)
        return n >= 2 && (uchar(p[1]) == 0x85 || uchar(p[1]) == 0xA0) ? 2 : 0;
    if (n < 3)
        return 0;
    const uchar c1 = uchar(p[1]), c2 = uchar(p[2]);
    switch (c) {
    case 0xE1: return c1 == 0x9A && c2 == 0x80 ? 3 : 0;                      // U+1680
    case 0xE2:
        if (c1 == 0x80)                                                       // U+2000..200A, 2028, 2029, 202F
            return (c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF ? 3 : 0;
        return c1 == 0x81 && c2 == 0x9F ? 3 : 0;                              // U+205F
    case 0xE3: return c1 == 0x80 && c2 == 0x80 ? 3 : 0;                      // U+3000
    case 0xEF: return c1 == 0xBB && c2 == 0xBF ? 3 : 0;                      // U+FEFF
    default: return 0;
    }
}

// Length of the white-space character that ends just before e. Lead bytes never double as continuation
// bytes, so a sequence recognised from its end decodes the same way in the whole text.
inline int spaceLenBefore(const char* b, const char* e)
{
    const uchar c = uchar(e[-1]);
    if (c < 0x80)
        return isAsciiSpace(c) ? 1 : 0;
    const qsizetype n = e - b;
    if (n >= 2 && uchar(e[-2]) == 0xC2 && (c == 0x85 || c == 0xA0))
        return 2;
    if (n >= 3 && spaceLenAt(e - 3, e) == 3)
        return 3;
    return 0;
}

inline Span trim(Span s)
{
    // Most lines and values begin and end in a printable ASCII character: nothing to trim.
    const auto printable = [](char c) { return uchar(c) > 0x20 && uchar(c) < 0x80; };
    if (s.b < s.e && printable(s.b[0]) && printable(s.e[-1]))
        return s;
    while (s.b < s.e) {
        const int k = spaceLenAt(s.b, s.e);
        if (!k)
            break;
        s.b += k;
    }
    while (s.e > s.b) {
        const int k = spaceLenBefore(s.b, s.e);
        if (!k)
            break;
        s.e -= k;
    }
    return s;
}

// Most searches end within a few dozen bytes (the next quote, comma or "="), where the set-up of a library
// search costs more than the search: 16 bytes are compared at a time, never reading outside [b, e).
inline const char* find(const char* b, const char* e, char c)
{
#ifdef VELMORA_M3U_SSE2
    const __m128i needle = _mm_set1_epi8(c);
    const auto matches = [needle](const char* at) {
        return unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), needle)));
    };
    if (e - b >= 16) {
        for (; e - b >= 16; b += 16) {
            if (const unsigned mask = matches(b))
                return b + std::countr_zero(mask);
        }
        // The rest in a chunk that overlaps bytes already seen, which hold no match.
        if (b < e) {
            if (const unsigned mask = matches(e - 16))
                return e - 16 + std::countr_zero(mask);
        }
        return nullptr;
    }
    for (; b < e; ++b) {
        if (*b == c)
            return b;
    }
    return nullptr;
#else
    return b < e ? static_cast<const char*>(std::memchr(b, c, size_t(e - b))) : nullptr;
#endif
}

// Length of the run of ASCII bytes at the start of [b, e).
inline qsizetype asciiPrefix(const char* b, const char* e)
{
    const char* p = b;
#ifdef VELMORA_M3U_SSE2
    if (e - b >= 16) {
        for (; e - p >= 16; p += 16) {
            const int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
            if (mask)
                return p - b + std::countr_zero(unsigned(mask));
        }
        if (p == e)
            return p - b;
        // The last 16 bytes, overlapping the ones seen to be ASCII.
        const int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e - 16)));
        return mask ? e - 16 + std::countr_zero(unsigned(mask)) - b : e - b;
    }
    if (e - b >= 8) {
        // Two 8-byte halves, the second overlapping the first.
        const int first = _mm_movemask_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
        if (first)
            return std::countr_zero(unsigned(first));
        const int last = _mm_movemask_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(e - 8)));
        return last ? e - 8 + std::countr_zero(unsigned(last)) - b : e - b;
    }
#endif
    while (p < e && uchar(*p) < 0x80)
        ++p;
    return p - b;
}

// ASCII bytes widened to UTF-16 units, which is all UTF-8 decoding does to them.
inline void widenAscii(const char* b, qsizetype n, char16_t* out)
{
    qsizetype i = 0;
#ifdef VELMORA_M3U_SSE2
    const __m128i zero = _mm_setzero_si128();
    const auto widen16 = [zero, b, out](qsizetype at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 8), _mm_unpackhi_epi8(chunk, zero));
    };
    const auto widen8 = [zero, b, out](qsizetype at) {
        const __m128i chunk = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(chunk, zero));
    };
    // The last chunk overlaps the one before: the units it writes again are the same.
    if (n >= 16) {
        for (; n - i >= 16; i += 16)
            widen16(i);
        if (i < n)
            widen16(n - 16);
        return;
    }
    if (n >= 8) {
        widen8(0);
        widen8(n - 8);
        return;
    }
#endif
    for (; i < n; ++i)
        out[i] = char16_t(uchar(b[i]));
}

// The name of a matched attribute: the run of name characters that ends at `end` and begins after the last
// character that is not one, but not before `from`. Only compared with the names the reader knows, so its
// beginning is never looked for: a known name is there when its bytes end at `end` and nothing of the run
// comes before them.
struct AttrName {
    const char* from;
    const char* end;

    template <qsizetype N>
    bool is(const char (&s)[N]) const
    {
        constexpr qsizetype n = N - 1;
        const char* const b = end - n;
        return end - from >= n && std::memcmp(b, s, n) == 0 && (b == from || !kNameChars[uchar(b[-1])]);
    }
};

// Every name="value" of a line, leftmost first, matches not overlapping.
template <typename Fn>
void scanAttributes(Span line, Fn&& onAttribute)
{
    const char* const e = line.e;
    const char* from = line.b;  // where the unmatched rest of the line begins
    const char* p = line.b;
    while (const char* eq = find(p, e, '=')) {
        if (e - eq < 2)
            return;
        // A match needs a quote after the "=" and at least one name character before it.
        if (eq[1] != '"' || eq == from || !kNameChars[uchar(eq[-1])]) {
            p = eq + 1;
            continue;
        }
        const char* close = find(eq + 2, e, '"');
        if (!close)
            return;  // no quote left: no later attribute can close either
        onAttribute(AttrName{from, eq}, Span{eq + 2, close});
        from = p = close + 1;
    }
}

// Position of the line's first comma outside double quotes, or -1. Each quote switches between inside and
// outside; quoted stretches are jumped over with memchr rather than walked byte by byte.
qsizetype titleComma(Span line)
{
    const char* p = line.b;
    const char* comma = find(p, line.e, ',');
    while (comma) {
        const char* open = find(p, comma, '"');
        if (!open)
            return comma - line.b;
        const char* close = find(open + 1, line.e, '"');
        if (!close)
            return -1;
        p = close + 1;
        if (comma < p)
            comma = find(p, line.e, ',');
    }
    return -1;
}

// Films (and series episodes, which a playlist lists as films) live under "/movie/" or "/series/". One pass
// over the address is much cheaper than two generic substring searches on every address.
bool isFilmAddress(Span line)
{
    const char* last = line.e - 7;  // the shorter needle must fit
    for (const char* p = line.b; p <= last; ++p) {
        if (*p != '/')
            continue;
        if (std::memcmp(p + 1, "movie/", 6) == 0 || (line.e - p >= 8 && std::memcmp(p + 1, "series/", 7) == 0))
            return true;
    }
    return false;
}

bool asciiCaseEquals(Span s, const char* lower)
{
    const qsizetype n = qsizetype(std::strlen(lower));
    if (s.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        uchar c = uchar(s.b[i]);
        if (c >= 'A' && c <= 'Z')
            c = uchar(c + ('a' - 'A'));
        if (c != uchar(lower[i]))
            return false;
    }
    return true;
}

// The player options that carry HTTP headers. Only ASCII letters fold onto these names, so an ASCII
// case-insensitive comparison is the lower-cased comparison.
const char* headerForOption(Span name)
{
    if (asciiCaseEquals(name, "http-referrer") || asciiCaseEquals(name, "http-referer"))
        return "Referer";
    if (asciiCaseEquals(name, "http-user-agent"))
        return "User-Agent";
    if (asciiCaseEquals(name, "http-origin"))
        return "Origin";
    return nullptr;
}

// Writes the decimal digits of a count at out and returns their number (QString::number goes through a
// generic conversion that costs more than the rest of the key).
qsizetype writeDecimal(qsizetype n, char* out)
{
    char digits[24];
    char* const end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    std::memcpy(out, p, size_t(end - p));
    return end - p;
}

// An entry's identity is a 64-bit FNV-1a digest of what names it, led by a letter for what that is.
constexpr quint64 kFnvBasis = 14695981039346656037ull;
constexpr quint64 kFnvPrime = 1099511628211ull;

quint64 digestOf(quint64 h, Span bytes)
{
    for (const char* p = bytes.b; p < bytes.e; ++p)
        h = (h ^ uchar(*p)) * kFnvPrime;
    return h;
}

quint64 digestOf(char what, Span bytes)
{
    return digestOf((kFnvBasis ^ uchar(what)) * kFnvPrime, bytes);
}

// A stream address up to its query or fragment: tokens that change from one download to the next stay out.
Span withoutQuery(Span address)
{
    for (const char* p = address.b; p < address.e; ++p) {
        if (*p == '?' || *p == '#')
            return Span{address.b, p};
    }
    return address;
}

// The id of an entry: the letter, the digest in 16 hex digits and, for the second and later entries of one
// identity, "-" and their number in the list ("t0123456789abcdef", "u0123456789abcdef-2").
qsizetype writeEntryId(char what, quint64 digest, quint32 seenBefore, char* out)
{
    static const char kHex[] = "0123456789abcdef";
    out[0] = what;
    for (int i = 0; i < 16; ++i)
        out[1 + i] = kHex[(digest >> (60 - 4 * i)) & 0xF];
    qsizetype n = 17;
    if (seenBefore > 0) {
        out[n++] = '-';
        n += writeDecimal(qsizetype(seenBefore) + 1, out + n);
    }
    return n;
}

// The texts of a playlist's items, decoded into shared blocks instead of one allocation each: a large playlist
// has hundreds of thousands of short texts, whose own headers and allocations would cost more memory and time
// than their characters. Each text is a QString on a slice of a block (ended by a zero, as QString keeps its
// text), holding a reference to the block; a block goes when its last text goes. A text that is changed
// later detaches as any shared QString does, and the last owner of a block may write into its own slice's end
// only because nobody else holds the block any more.
class TextBlocks {
public:
    // With `huge`, for a large playlist, the blocks are 2 MiB pages (see adviseHugePages).
    explicit TextBlocks(bool huge = false) : m_huge(huge) {}

    // The bytes written so far.
    qsizetype written() const { return m_written; }
    // From now on the blocks are small ones: for the end of a reading, where a fresh 2 MiB page would stay
    // mostly empty.
    void taper() { m_huge = false; }
    ~TextBlocks() { release(); }
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;

    QString text(Span s)
    {
        if (s.isEmpty())
            return s.text();
        const qsizetype need = s.size() + 1;  // UTF-8 never needs more UTF-16 units than bytes
        char16_t* const begin = room(need);
        char16_t* end;
        const qsizetype ascii = asciiPrefix(s.b, s.e);
        if (ascii == s.size()) {
            widenAscii(s.b, ascii, begin);
            end = begin + ascii;
        } else {
            end = reinterpret_cast<char16_t*>(
                m_decoder.appendToBuffer(reinterpret_cast<QChar*>(begin), QByteArrayView(s.b, s.size())));
        }
        return take(begin, end);
    }

    // The text of bytes known to be ASCII (n > 0), after `head`.
    QString ascii(const char* b, qsizetype n, QStringView head = {})
    {
        char16_t* const begin = room(head.size() + n + 1);
        std::copy(head.utf16(), head.utf16() + head.size(), begin);
        widenAscii(b, n, begin + head.size());
        return take(begin, begin + head.size() + n);
    }

private:
    static constexpr qsizetype kBlockUnits = 32 * 1024;

    char16_t* room(qsizetype need)
    {
        if (need > m_left)
            next(need);
        return m_cur;
    }

    // The text written at [begin, end), ended by a zero, as a QString holding a reference to the block.
    QString take(char16_t* begin, char16_t* end)
    {
        *end = 0;
        const qsizetype length = end - begin;
        m_cur = end + 1;
        m_left -= length + 1;
        m_written += (length + 1) * qsizetype(sizeof(char16_t));
        m_header->ref();
        return QString(QString::DataPointer(m_header, begin, length));
    }

    void next(qsizetype need)
    {
        release();
        // A block of twice the page size holds at least one whole huge page, and only the whole pages in it
        // are used: the rest is never touched, so it costs address space, not memory.
        const qsizetype hugeUnits = qsizetype(2 * kHugePageBytes / sizeof(char16_t));
        m_inHugePages = m_huge && need <= hugeUnits / 4;
        const qsizetype units = m_inHugePages ? hugeUnits : std::max(kBlockUnits, need);
        auto [header, data] = QTypedArrayData<char16_t>::allocate(units);
        if (!header)
            throw std::bad_alloc();
        m_header = header;
        m_cur = data;
        m_left = units;
        if (m_inHugePages) {
            const HugeSpan pages = adviseHugePages(data, size_t(units) * sizeof(char16_t));
            m_cur = reinterpret_cast<char16_t*>(pages.begin);
            m_left = (pages.end - pages.begin) / qsizetype(sizeof(char16_t));
        }
    }

    void release()
    {
        // The unused end of a 2 MiB page goes back at once: the page was faulted in whole.
        if (m_header && m_inHugePages)
            releasePages(reinterpret_cast<const char*>(m_cur), reinterpret_cast<const char*>(m_cur + m_left));
        if (m_header && !m_header->deref())
            QTypedArrayData<char16_t>::deallocate(m_header);
        m_header = nullptr;
        m_left = 0;
    }

    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};  // as QString::fromUtf8 reads
    bool m_huge;
    bool m_inHugePages = false;  // the current block's
    qsizetype m_written = 0;
    QTypedArrayData<char16_t>* m_header = nullptr;
    char16_t* m_cur = nullptr;
    qsizetype m_left = 0;
};

class M3uReader {
public:
    // With `records`, for a large playlist, the records come from that arena and the texts go into 2 MiB
    // pages too.
    // With an owner, every item comes out tagged with that source (its key naming it), as ownedBy would
    // tag it, without a second record per item.
    M3uReader(RecordArena* records, const std::optional<QString>& owner)
        : m_texts(records != nullptr), m_records(records), m_owner(owner)
    {
        if (owner) {
            m_liveHead = QStringLiteral("live:") + *owner + u':';
            m_movieHead = QStringLiteral("movie:") + *owner + u':';
        }
    }

    // With handBack, the input's memory is given back to the system behind the reader as it goes; no
    // byte before the line being read, or before the #EXTINF line whose entry is open, is read again.
    Catalog read(QByteArrayView input, bool handBack)
    {
        lines(input, handBack, input.size());
        return finish();
    }

    // Reads the lines of one piece of a playlist of `total` bytes whose pieces come one after another. The
    // piece's last line is taken as complete. An entry still open at its end keeps a copy of its #EXTINF
    // line, so that the piece's bytes may be reused.
    void piece(QByteArrayView bytes, qsizetype total)
    {
        lines(bytes, false, total);
        if (m_openEntry) {
            m_pinnedEntry = QByteArray(m_openEntry, m_openEntryEnd - m_openEntry);
            entry(Span{m_pinnedEntry.constData(), m_pinnedEntry.constData() + m_pinnedEntry.size()});
        }
    }

    Catalog finish()
    {
        Catalog c;
        for (const Group& g : std::as_const(m_groups)) {
            if (g.live)
                c.liveCategories.append(Category{g.name, g.name});
            if (g.movie)
                c.movieCategories.append(Category{g.name, g.name});
        }
        reKeySharedGuideIds();
        c.live = std::move(m_live);
        c.movies = std::move(m_movies);
        c.playlistFilms.resize(qsizetype(m_films.size()));
        for (size_t i = 0; i < m_films.size(); ++i)
            if (m_films[i])
                c.playlistFilms.setBit(qsizetype(i));
        c.epgUrl = std::move(m_epgUrl);
        return c;
    }

private:
    // Entries whose guide id other entries share take their address as identity instead.
    void reKeySharedGuideIds()
    {
        for (const GuideIdEntry& e : std::as_const(m_byGuideId)) {
            if (m_seenIds.value(e.identity) < 2)
                continue;
            char id[32];
            const qsizetype n = writeEntryId('u', e.address, m_seenIds[e.address]++, id);
            QList<MediaItem>& list = e.movie ? m_movies : m_live;
            list[e.index] = list[e.index].copyWith([&](MediaItem::Fields& f) { f.id = QString::fromLatin1(id, n); });
        }
        m_byGuideId.clear();
    }

    // Reads the lines of `input`, which follows the `m_read` bytes read before it in a playlist of `total`.
    void lines(QByteArrayView input, bool handBack, qsizetype total)
    {
        const char* p = input.data();
        const char* const end = p + input.size();
        const char* const begin = p;
        const char* released = p;
        const qsizetype before = m_read;
        m_read += input.size();
        const char* nextTaperCheck = m_records && !m_tapered ? p + kTaperCheckBytes : end;
        while (p < end) {
            if (p >= nextTaperCheck) {
                m_tapered = taperNearEnd(before + (p - begin), total);
                nextTaperCheck = m_tapered ? end : p + kTaperCheckBytes;
            }
            if (handBack) {
                const char* const upTo = m_openEntry ? m_openEntry : p;
                if (upTo - released >= kHandBackBytes)
                    released = releasePages(released, upTo);
            }
            const char* nl = find(p, end, '\n');
            const char* lineEnd = nl ? nl : end;
            if (lineEnd - p > kM3uMaxLineBytes)
                throw Error(QStringLiteral("The playlist has a line longer than 1 MB, which no playlist needs."));
            const Span line = trim(Span{p, lineEnd});
            p = nl ? nl + 1 : end;
            if (line.isEmpty())
                continue;
            if (line.b[0] != '#')
                address(line);
            else if (line.startsWith("#EXTM3U"))
                header(line);
            else if (line.startsWith("#EXTINF"))
                entry(line);
            else if (line.startsWith("#EXTVLCOPT:"))
                option(Span{line.b + 11, line.e});
        }
    }

    // Given back in steps of this size: each step is one system call.
    static constexpr qsizetype kHandBackBytes = qsizetype(256) << 10;
    static constexpr qsizetype kTaperCheckBytes = qsizetype(64) << 10;

    // When what is left of the input will, at the rate so far, need less than a fresh 2 MiB page of texts or
    // of records, the rest goes into small blocks: a last page begun would mostly stay empty. Returns whether
    // both have tapered.
    bool taperNearEnd(qsizetype done, qsizetype total)
    {
        const double rest = double(total - done) / double(std::max<qsizetype>(done, 1));
        const auto small = [rest](double used) { return used * rest < double(kHugePageBytes); };
        if (!small(double(m_texts.written())))
            return false;
        m_texts.taper();
        if (!small(double(m_records->carvedBytes())))
            return false;
        m_records->taper();
        return true;
    }

    enum class Title { empty, text, numbered };

    struct Group {
        QString name;
        bool live = false;
        bool movie = false;
    };

    void header(Span line)
    {
        Attr urlTvg, xTvgUrl;
        scanAttributes(line, [&](AttrName name, Span value) {
            if (name.is("url-tvg"))
                urlTvg.set(value);
            else if (name.is("x-tvg-url"))
                xTvgUrl.set(value);
        });
        const Attr& guide = urlTvg.present ? urlTvg : xTvgUrl;
        if (!guide.present)
            return;
        Span first = guide.value;
        if (const char* comma = find(first.b, first.e, ','))
            first.e = comma;
        first = trim(first);
        if (!first.isEmpty())
            m_epgUrl = first.text();
    }

    void entry(Span line)
    {
        m_openEntry = line.b;
        m_openEntryEnd = line.e;
        m_tvgName = m_tvgLogo = m_tvgId = m_groupTitle = Attr{};
        scanAttributes(line, [&](AttrName name, Span value) {
            switch (name.end[-1]) {
            case 'd':
                if (name.is("tvg-id"))
                    m_tvgId.set(value);
                break;
            case 'e':
                if (name.is("tvg-name"))
                    m_tvgName.set(value);
                else if (name.is("group-title"))
                    m_groupTitle.set(value);
                break;
            case 'o':
                if (name.is("tvg-logo"))
                    m_tvgLogo.set(value);
                break;
            default: break;
            }
        });
        const qsizetype comma = titleComma(line);
        const Span after = comma < 0 ? Span{} : trim(Span{line.b + comma + 1, line.e});
        if (!after.isEmpty()) {
            m_title = Title::text;
            m_titleText = after;
        } else if (m_tvgName.present) {
            m_title = Title::text;
            m_titleText = m_tvgName.value;
        } else {
            m_title = Title::numbered;
        }
    }

    void option(Span rest)
    {
        const char* eq = find(rest.b, rest.e, '=');
        if (!eq)
            return;
        const char* header = headerForOption(trim(Span{rest.b, eq}));
        const Span value = trim(Span{eq + 1, rest.e});
        if (!header || value.isEmpty())
            return;
        const QString name = QString::fromLatin1(header);
        for (auto& [k, v] : m_headers) {
            if (k == name) {
                v = value.text();
                return;
            }
        }
        m_headers.append({name, value.text()});
    }

    void address(Span line)
    {
        if (m_count >= kM3uMaxEntries)
            throw Error(QStringLiteral("The playlist has more than %1 entries, more than Velmora reads.")
                            .arg(QLocale(QLocale::English).toString(kM3uMaxEntries)));
        const bool movie = isFilmAddress(line);
        MediaItem::Fields f;
        f.kind = movie ? MediaKind::movie : MediaKind::live;
        // The id names the entry by what stays when a provider reorders, adds or drops entries: its guide id,
        // else its address without the query, else its title and group. A guide id shared by several entries
        // is replaced by their addresses once the whole list is read (finish).
        char what;
        quint64 identity;
        const Span tvgId = m_tvgId.present ? trim(m_tvgId.value) : Span{};
        const Span address = withoutQuery(line);
        if (!tvgId.isEmpty()) {
            what = 't';
            identity = digestOf(what, tvgId);
            m_byGuideId.append(GuideIdEntry{movie, (movie ? m_movies : m_live).size(), identity,
                                            digestOf('u', address)});
        } else if (!address.isEmpty()) {
            what = 'u';
            identity = digestOf(what, address);
        } else {
            what = 'n';
            identity = digestOf(what, m_title == Title::text ? m_titleText : Span{});
            identity = digestOf(identity, m_groupTitle.present ? trim(m_groupTitle.value) : Span{});
        }
        // The key ("live:<id>", "live:<owner>:<id>") goes into the text blocks with the other texts, and the
        // id is its end.
        char key[48];
        const qsizetype prefix = m_owner ? 0 : movie ? 6 : 5;
        std::memcpy(key, movie ? "movie:" : "live:", size_t(prefix));
        const qsizetype keyLength = prefix + writeEntryId(what, identity, m_seenIds[identity]++, key + prefix);
        const QStringView head = !m_owner ? QStringView() : movie ? QStringView(m_movieHead) : QStringView(m_liveHead);
        const QString keyText = m_texts.ascii(key, keyLength, head);
        f.id = QString::fromRawData(keyText.constData() + head.size() + prefix, keyLength - prefix);
        m_films.push_back(movie);
        f.src = m_owner;
        switch (m_title) {
        case Title::empty: break;
        case Title::text: f.name = m_texts.text(m_titleText); break;
        case Title::numbered: f.name = QStringLiteral("Channel ") + QString::number(m_count + 1); break;
        }
        f.url = m_texts.text(line);
        if (m_tvgLogo.present)
            f.poster = m_texts.text(m_tvgLogo.value);
        Group& group = m_groups[groupIndex()];
        f.cat = group.name;
        (movie ? group.movie : group.live) = true;
        if (m_tvgId.present)
            f.epg = m_texts.text(m_tvgId.value);
        if (!m_headers.isEmpty()) {
            f.hdr = std::move(m_headers);
            m_headers = Headers();
        }
        (movie ? m_movies : m_live).append(MediaItem(std::move(f), keyText));

        m_tvgName = m_tvgLogo = m_tvgId = m_groupTitle = Attr{};
        m_title = Title::empty;
        m_openEntry = nullptr;
        ++m_count;
    }

    // The category of the current entry, registered on first use. Entries of one group usually follow each
    // other, so the last group's bytes are checked first and its text is shared by all its items.
    qsizetype groupIndex()
    {
        static const char kOther[] = "Other";
        Span g = m_groupTitle.present ? trim(m_groupTitle.value) : Span{};
        if (g.isEmpty())
            g = Span{kOther, kOther + 5};
        if (m_lastGroup >= 0 && g.equals(m_lastGroupBytes.constData(), m_lastGroupBytes.size()))
            return m_lastGroup;
        const QByteArray bytes = QByteArray::fromRawData(g.b, g.size());  // only to look up
        qsizetype index;
        if (auto known = m_groupByBytes.constFind(bytes); known != m_groupByBytes.cend()) {
            index = known.value();
            m_lastGroupBytes = known.key();
        } else {
            // Different bytes can decode to the same text (malformed sequences): the text decides.
            const QString name = g.text();
            auto it = m_groupIndex.constFind(name);
            if (it == m_groupIndex.cend()) {
                index = m_groups.size();
                m_groups.append(Group{name});
                m_groupIndex.insert(name, index);
            } else {
                index = *it;
            }
            m_lastGroupBytes = QByteArray(g.b, g.size());
            m_groupByBytes.insert(m_lastGroupBytes, index);
        }
        m_lastGroup = index;
        return index;
    }

    Attr m_tvgName, m_tvgLogo, m_tvgId, m_groupTitle;
    Title m_title = Title::empty;
    Span m_titleText;
    Headers m_headers;
    qsizetype m_count = 0;
    // How many entries so far had each identity, and the entries named by a guide id with their address's.
    QHash<quint64, quint32> m_seenIds;
    struct GuideIdEntry {
        bool movie;
        qsizetype index;
        quint64 identity;
        quint64 address;
    };
    QList<GuideIdEntry> m_byGuideId;
    std::vector<bool> m_films;  // per entry in list order: a film

    QList<Group> m_groups;
    QHash<QString, qsizetype> m_groupIndex;
    // Copies, not views into the input: the input may be given back while the groups are still looked up.
    QHash<QByteArray, qsizetype> m_groupByBytes;
    qsizetype m_lastGroup = -1;
    QByteArray m_lastGroupBytes;
    const char* m_openEntry = nullptr;  // the #EXTINF line whose address has not come yet
    const char* m_openEntryEnd = nullptr;
    QByteArray m_pinnedEntry;  // that line, kept when it was read from a piece whose bytes go
    qsizetype m_read = 0;      // the bytes read so far, over all pieces
    bool m_tapered = false;

    TextBlocks m_texts;
    RecordArena* const m_records;  // only for a large playlist
    const std::optional<QString> m_owner;
    QString m_liveHead;   // "live:<owner>:"
    QString m_movieHead;  // "movie:<owner>:"
    QList<MediaItem> m_live;
    QList<MediaItem> m_movies;
    std::optional<QString> m_epgUrl;
};

// A playlist this large makes tens of megabytes of records and texts, worth laying out in 2 MiB pages; a
// smaller one would leave most of its last pages empty.
constexpr qsizetype kBulkInputBytes = qsizetype(4) << 20;

Catalog readM3u(QByteArrayView input, bool handBack, const std::optional<QString>& owner)
{
    if (input.size() < kBulkInputBytes)
        return M3uReader(nullptr, owner).read(input, handBack);
    RecordArena records;
    return M3uReader(&records, owner).read(input, handBack);
}

}  // namespace

struct M3uPieces::State {
    State(qsizetype size, const std::optional<QString>& owner)
        : records(size >= kBulkInputBytes ? std::make_unique<RecordArena>() : nullptr),
          reader(records.get(), owner),
          total(size)
    {
    }
    std::unique_ptr<RecordArena> records;  // as readM3u lays out a playlist of that size
    M3uReader reader;
    qsizetype total;
};

M3uPieces::M3uPieces(qsizetype total, const std::optional<QString>& owner)
    : m_state(std::make_unique<State>(total, owner))
{
}

M3uPieces::~M3uPieces() = default;

void M3uPieces::feed(QByteArrayView piece)
{
    m_state->reader.piece(piece, m_state->total);
}

Catalog M3uPieces::finish()
{
    return m_state->reader.finish();
}

Catalog parseM3u(QByteArrayView utf8, const std::optional<QString>& owner)
{
    return readM3u(utf8, false, owner);
}

Catalog parseOwnedM3u(QByteArray utf8, const std::optional<QString>& owner)
{
    // Bytes that someone else shares (or that are not on the heap) are only read.
    const bool handBack = utf8.isDetached();
    Catalog catalog = readM3u(utf8, handBack, owner);
    return catalog;
}

std::function<Catalog()> m3uParseJob(QByteArray bytes, std::optional<QString> owner)
{
    return [bytes = std::move(bytes), owner = std::move(owner)]() mutable {
        return parseOwnedM3u(std::move(bytes), owner);
    };
}

Catalog mergeCatalogs(const QList<Catalog>& catalogs)
{
    Catalog out;
    for (const Catalog& c : catalogs) {
        if (c.epgUrl) {
            out.epgUrl = c.epgUrl;
            break;
        }
    }

    // One set of seen addresses for all catalogues and both kinds: a film with the address of an earlier
    // channel is a duplicate too.
    QSet<QString> seen;
    QSet<QString> liveCats, movieCats;
    auto keep = [&](const QList<MediaItem>& items, const QString& prefix, QList<MediaItem>& into,
                    QSet<QString>& cats) {
        for (const MediaItem& item : items) {
            const QString key = item.url() ? *item.url() : prefix + item.id();
            const auto before = seen.size();
            seen.insert(key);
            if (seen.size() == before)
                continue;
            into.append(item.copyWith([&](MediaItem::Fields& f) {
                f.id = prefix + f.id;
                f.arch = 0;
                f.src.reset();
            }));
            cats.insert(item.cat());
        }
    };
    for (qsizetype i = 0; i < catalogs.size(); ++i) {
        const QString prefix = QString::number(i) + u'-';
        keep(catalogs[i].live, prefix, out.live, liveCats);
        keep(catalogs[i].movies, prefix, out.movies, movieCats);
    }

    auto categories = [&](QList<Category> Catalog::*list, const QSet<QString>& used) {
        QList<Category> result;
        QSet<QString> ids;
        for (const Catalog& c : catalogs) {
            for (const Category& cat : c.*list) {
                const auto before = ids.size();
                ids.insert(cat.id);
                if (ids.size() != before && used.contains(cat.id))
                    result.append(cat);
            }
        }
        return result;
    };
    out.liveCategories = categories(&Catalog::liveCategories, liveCats);
    out.movieCategories = categories(&Catalog::movieCategories, movieCats);
    return out;
}

}  // namespace velmora
