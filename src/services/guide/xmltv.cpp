#include "services/guide/xmltv.h"

#include "platform/errors.h"
#include "platform/text.h"

// expat.h declares the entity-amplification limits only under XML_DTD, which the system library is built with.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>
#include <QLocale>
#include <QtConcurrent/QtConcurrentMap>
#include <simdjson.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace velmora {

namespace {

constexpr qsizetype kSliceBytes = 256 * 1024;  // what expat gets per call: large enough to amortise, cache-sized
// The inflated bytes a gzip guide starts with; the buffer doubles while inflate fills it, up to kSliceBytes, so
// a small answer (an empty guide, an error page) never takes a buffer of a large guide's size.
constexpr qsizetype kFirstInflateBytes = 16 * 1024;
constexpr qsizetype kDescKeepBytes = 4096;     // at least 1364 UTF-16 units: far more than a description keeps
constexpr qsizetype kNameMaxBytes = 256;  // a channel's display name; real ones are a few dozen bytes
// Kept programmes and display names: far above any real guide's window, and what bounds a hostile one's. The
// window reaches from a day back to the end of tomorrow's evening plan, up to 76 hours: a guide of 17,000
// programmes an hour (12,000 channels) keeps 1.3 million.
constexpr qsizetype kMaxProgrammes = 2'500'000;
constexpr qsizetype kMaxNames = 500'000;
constexpr qint64 kExpatMaxBytes = 64 * 1024 * 1024;  // expat's buffer and tables: fits any real tag 100 times over
constexpr qsizetype kDescMax = 300;
constexpr qsizetype kDescCut = 297;

Error tooLarge(qint64 maxBytes)
{
    if (maxBytes == kXmltvMaxBytes)
        return Error(QStringLiteral("The guide is larger than 1 GiB once decompressed, more than Velmora reads."));
    return Error(QStringLiteral("The guide is larger than %1 bytes once decompressed, more than Velmora reads.")
                     .arg(maxBytes));
}

Error badGzip()
{
    return Error(QStringLiteral("The guide claims to be gzip-compressed but could not be decompressed."));
}

// ---------------------------------------------------------------- UTF-8

inline bool isAsciiSpace(unsigned char c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }
inline bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length a lead byte announces; 1 for bytes that cannot start a sequence.
inline int seqLength(unsigned char c)
{
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 1;
}

// The longest prefix of [p, p+n) that does not end inside a multi-byte sequence.
qsizetype charBoundary(const char* p, qsizetype n)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    qsizetype k = n - 1;
    while (k >= 0 && k > n - 4 && isCont(u[k]))
        --k;
    if (k >= 0 && k > n - 4 && seqLength(u[k]) > n - k)
        return k;
    return n;
}

// Copies UTF-8 with every maximal ill-formed subsequence replaced by U+FFFD, as text decoders do.
void repairUtf8(const char* p, qsizetype n, QByteArray& out)
{
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    out.clear();
    out.reserve(n + n / 8);
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = u[i];
        if (c < 0x80) {
            out.append(char(c));
            ++i;
            continue;
        }
        const int len = seqLength(c);
        if (len == 1) {
            out.append(kReplacement, 3);
            ++i;
            continue;
        }
        // The second byte's range depends on the lead (no overlongs, no surrogates, nothing past U+10FFFF).
        unsigned char lo = 0x80, hi = 0xBF;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
        else if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
        int k = 1;
        for (; k < len && i + k < n; ++k) {
            const unsigned char b = u[i + k];
            if (k == 1 ? (b < lo || b > hi) : !isCont(b))
                break;
        }
        if (k == len) {
            out.append(p + i, len);
        } else {
            out.append(kReplacement, 3);
        }
        i += k;
    }
}

// Byte length of the ECMAScript white-space character at p (valid UTF-8), or 0.
inline int spaceLength(const char* p, const char* end)
{
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x80)
        return isAsciiSpace(c) ? 1 : 0;
    const int len = seqLength(c);
    if (len == 4 || end - p < len)
        return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const char16_t cp = len == 2 ? char16_t(((u[0] & 0x1F) << 6) | (u[1] & 0x3F))
                                 : char16_t(((u[0] & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F));
    return isEcmaSpace(cp) ? len : 0;
}

inline qsizetype leadingSpaceBytes(const char* p, qsizetype n)
{
    const char* const end = p + n;
    const char* q = p;
    while (q < end) {
        const int s = spaceLength(q, end);
        if (s == 0)
            break;
        q += s;
    }
    return q - p;
}

inline bool hasNonSpace(const char* p, qsizetype n)
{
    return leadingSpaceBytes(p, n) < n;
}

QString trimmedUtf8(const QByteArray& bytes)
{
    QString s = QString::fromUtf8(bytes);
    const QStringView v = trimView(s);
    if (v.size() == s.size())
        return s;
    return v.toString();
}

QString lowerUtf8(const char* s)
{
    return QString::fromUtf8(s).toLower();
}

// ---------------------------------------------------------------- time

constexpr qint64 daysFromCivil(qint64 y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

template <typename Ch>
inline char16_t unit(Ch c)
{
    return char16_t(static_cast<std::make_unsigned_t<Ch>>(c));
}

inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// One reading of an XMLTV time for UTF-8 bytes and for UTF-16 text. Out-of-range fields roll over into the
// next unit (month 13 is January of the next year), the way calendar constructors normalise.
template <typename Ch, typename SpaceLength>
std::optional<qint64> readTime(const Ch* p, const Ch* end, SpaceLength spaceLen)
{
    const auto skipSpace = [&] {
        while (p < end) {
            const int s = spaceLen(p, end);
            if (s == 0)
                break;
            p += s;
        }
    };
    const auto digitsAt = [&](int from, int count) {
        for (int i = from; i < from + count; ++i) {
            if (!isDigit(unit(p[i])))
                return false;
        }
        return true;
    };
    const auto two = [&](int i) { return (unit(p[i]) - u'0') * 10 + (unit(p[i + 1]) - u'0'); };

    skipSpace();
    if (end - p < 12 || !digitsAt(0, 12))
        return std::nullopt;
    const int year = two(0) * 100 + two(2);
    const int month = two(4);
    const int day = two(6);
    const int hour = two(8);
    const int minute = two(10);
    p += 12;
    int second = 0;
    if (end - p >= 2 && digitsAt(0, 2)) {
        second = two(0);
        p += 2;
    }
    skipSpace();
    qint64 offsetMinutes = 0;
    if (end - p >= 5 && (unit(p[0]) == u'+' || unit(p[0]) == u'-') && digitsAt(1, 4))
        offsetMinutes = (unit(p[0]) == u'-' ? -1 : 1) * qint64(two(1) * 60 + two(3));

    const int month0 = month - 1;  // -1 .. 98
    const qint64 y = year + (month0 >= 0 ? month0 / 12 : -1);
    const int m = (month0 >= 0 ? month0 % 12 : 11) + 1;
    const qint64 days = daysFromCivil(y, m, 1) + day - 1;
    const qint64 seconds = days * 86400 + qint64(hour) * 3600 + qint64(minute) * 60 + second - offsetMinutes * 60;
    return seconds * 1000;
}

QDateTime utcMs(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

bool startsBefore(const Programme& a, const Programme& b)
{
    return a.start.toMSecsSinceEpoch() < b.start.toMSecsSinceEpoch();
}

// ---------------------------------------------------------------- expat's memory

// Expat buffers a whole tag, comment or declaration before reporting it, and keeps a table per open element;
// a hostile guide (one endless comment, millions of nested tags) would make it grow with the input. Its
// allocations are counted per parse and refused past kExpatMaxBytes, which fails the parse.
struct ExpatBudget {
    qint64 used = 0;
    qint64 peak = 0;  // what a reading in slices adds up to compare with the whole guide's budget
    bool exceeded = false;
};

thread_local ExpatBudget* t_budget = nullptr;

constexpr size_t kAllocHeader = alignof(std::max_align_t);

// Points the allocation hooks of this thread at one parse's budget while it runs (a stream's pieces may be
// read on different threads).
class BudgetScope {
public:
    explicit BudgetScope(ExpatBudget* budget) : m_outer(t_budget) { t_budget = budget; }
    ~BudgetScope() { t_budget = m_outer; }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

private:
    ExpatBudget* m_outer;
};

bool charge(qint64 delta)
{
    ExpatBudget* b = t_budget;
    if (!b)
        return true;
    if (delta > 0 && b->used + delta > kExpatMaxBytes) {
        b->exceeded = true;
        return false;
    }
    b->used += delta;
    b->peak = std::max(b->peak, b->used);
    return true;
}

void* budgetMalloc(size_t size)
{
    if (!charge(qint64(size)))
        return nullptr;
    auto* raw = static_cast<char*>(std::malloc(size + kAllocHeader));
    if (!raw) {
        charge(-qint64(size));
        return nullptr;
    }
    *reinterpret_cast<size_t*>(raw) = size;
    return raw + kAllocHeader;
}

void budgetFree(void* p)
{
    if (!p)
        return;
    char* raw = static_cast<char*>(p) - kAllocHeader;
    charge(-qint64(*reinterpret_cast<size_t*>(raw)));
    std::free(raw);
}

void* budgetRealloc(void* p, size_t size)
{
    if (!p)
        return budgetMalloc(size);
    char* raw = static_cast<char*>(p) - kAllocHeader;
    const size_t old = *reinterpret_cast<size_t*>(raw);
    if (!charge(qint64(size) - qint64(old)))
        return nullptr;
    auto* grown = static_cast<char*>(std::realloc(raw, size + kAllocHeader));
    if (!grown) {
        charge(qint64(old) - qint64(size));
        return nullptr;
    }
    *reinterpret_cast<size_t*>(grown) = size;
    return grown + kAllocHeader;
}

const XML_Memory_Handling_Suite kBudgetSuite = {&budgetMalloc, &budgetRealloc, &budgetFree};

// ---------------------------------------------------------------- reader

class Reader {
public:
    Reader(qint64 fromMs, qint64 toMs) : m_from(fromMs), m_to(toMs)
    {
        const BudgetScope scope(&m_budget);
        // Fixed encoding: guides are read as UTF-8 whatever they declare.
        m_parser = XML_ParserCreate_MM("UTF-8", &kBudgetSuite, nullptr);
        if (!m_parser)
            throw std::bad_alloc();
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &Reader::onStart, &Reader::onEnd);
        XML_SetCharacterDataHandler(m_parser, &Reader::onText);
        // Guides carry at most a DOCTYPE naming an external DTD, which is never read. A guide that declares
        // entities itself is refused, so no entity can expand (amplification) or point at a local file.
        XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetEntityDeclHandler(m_parser, &Reader::onEntityDecl);
        XML_SetExternalEntityRefHandler(m_parser, &Reader::onExternalEntity);
        XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_parser, 10.0f);
        XML_SetBillionLaughsAttackProtectionActivationThreshold(m_parser, 1024 * 1024);
    }
    ~Reader() { releaseParser(); }

    void releaseParser()
    {
        if (!m_parser)
            return;
        const BudgetScope scope(&m_budget);
        XML_ParserFree(m_parser);
        m_parser = nullptr;
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Hands expat one piece of the document; `n` ends on a character boundary unless `last`.
    void feed(const char* p, qsizetype n, bool last)
    {
        const BudgetScope scope(&m_budget);
        if (n > 0 && !simdjson::validate_utf8(p, size_t(n))) {
            // A slice's offsets must stay the guide's, which a repair would shift.
            if (m_slice)
                throw SliceGivesUp();
            repairUtf8(p, n, m_scratch);
            p = m_scratch.constData();
            n = m_scratch.size();
        }
        if (XML_Parse(m_parser, p, int(n), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK && m_proof == Proof::open)
            fail();
    }

    XmltvData finish() { return assemble(m_lists, std::move(m_names)); }

    // ------------------------------------------------------------ reading in slices

    // Thrown by a slice that cannot be read on its own; the guide is then read in one piece.
    struct SliceGivesUp {};

    // A slice's reader: refuses to repair bytes, and records the names it claims in order for the join.
    void beSlice() { m_slice = true; }

    // The bytes from `at` (an offset in what this reader is fed) belong to the next slice: the first event
    // there or later settles whether the cut is sound, and nothing from it on is read here.
    void watchCut(qint64 at)
    {
        m_cutAt = at;
        m_watching = true;
    }
    // Once a slice is read, only its lists, names and counts are needed: expat's buffer and the channel
    // lookups go at once rather than when all slices are joined.
    void doneReading()
    {
        releaseParser();
        m_byId = {};
        m_byRaw = {};
        m_scratch = {};
    }
    bool cutOpen() const { return m_proof == Proof::open; }
    bool cutProven() const { return m_proof == Proof::proven; }

    // The slices' results in file order, as the reading in one piece would have built them; none when a cap
    // or the parser's budget would be exceeded there, which only the reading in one piece reports rightly.
    static std::optional<XmltvData> join(std::vector<std::unique_ptr<Reader>>& slices)
    {
        qint64 kept = 0;
        qint64 budget = 0;
        for (const auto& r : slices) {
            kept += r->m_kept;
            budget += r->m_budget.peak;
        }
        // Summed peaks are never below the one-piece peak: its tables hold what each slice's held.
        if (kept > kMaxProgrammes || budget > kExpatMaxBytes)
            return std::nullopt;
        Reader& head = *slices.front();
        std::vector<ChannelList> lists = std::move(head.m_lists);
        QHash<QString, int> byId;
        byId.reserve(qsizetype(lists.size()));
        for (size_t i = 0; i < lists.size(); ++i)
            byId.insert(lists[i].id, int(i));
        QHash<QString, QString> names = std::move(head.m_names);
        for (size_t i = 1; i < slices.size(); ++i) {
            Reader& r = *slices[i];
            for (ChannelList& part : r.m_lists) {
                auto found = byId.constFind(part.id);
                int index;
                if (found != byId.constEnd()) {
                    index = *found;
                } else {
                    index = int(lists.size());
                    byId.insert(part.id, index);
                    lists.push_back(ChannelList{part.id, {}, 0, true});
                }
                ChannelList& list = lists[size_t(index)];
                if (part.items.isEmpty())
                    continue;
                if (!list.items.isEmpty() && part.items.front().start.toMSecsSinceEpoch() < list.lastStart)
                    list.sorted = false;
                list.sorted = list.sorted && part.sorted;
                list.lastStart = part.lastStart;
                list.items.append(std::move(part.items));
            }
            for (auto& [name, id] : r.m_claims) {
                if (names.contains(name))
                    continue;
                if (names.size() >= kMaxNames)
                    return std::nullopt;
                names.insert(std::move(name), std::move(id));
            }
        }
        return assemble(lists, std::move(names));
    }

private:
    struct ChannelList;

    static XmltvData assemble(std::vector<ChannelList>& lists, QHash<QString, QString>&& names)
    {
        XmltvData out;
        out.programmes.reserve(qsizetype(lists.size()));
        for (auto& list : lists) {
            if (!list.sorted)
                std::stable_sort(list.items.begin(), list.items.end(), startsBefore);
            out.programmes.insert(list.id, std::move(list.items));
        }
        // A name leads only to programmes: names of channels without any in the window are dropped once the
        // first claim of each name has been settled, which changes no lookup and keeps the table to the window.
        for (auto it = names.begin(); it != names.end();) {
            if (out.programmes.contains(it.value()))
                ++it;
            else
                it = names.erase(it);
        }
        out.channelIdByName = std::move(names);
        return out;
    }

    // Whether the event being reported lies past a slice's end (then it is not read). The first such event
    // decides about the cut: sound only when it is a <programme> start tag exactly at the cut, straight under
    // the root, with nothing open, which is where the next slice's reader starts.
    bool pastCut(const char* startName)
    {
        if (m_proof != Proof::open)
            return true;
        const XML_Index at = XML_GetCurrentByteIndex(m_parser);
        if (at < m_cutAt)
            return false;
        const bool sound = startName && at == m_cutAt && std::strcmp(startName, "programme") == 0 && m_depth == 1
            && m_programmes.empty() && m_channels.empty() && m_captures.empty() && m_pendingChannels.empty();
        m_proof = sound ? Proof::proven : Proof::refuted;
        XML_StopParser(m_parser, XML_FALSE);
        return true;
    }

    enum class Field : quint8 { title, desc, name };

    struct Capture {
        Field field;
        int depth;
        QByteArray bytes;
        bool started = false;  // desc: a non-space character was seen
        bool more = false;     // desc: non-space text beyond the kept bytes
    };

    struct ProgrammeFrame {
        int depth = 0;
        bool keep = false;
        bool sawTitle = false;
        bool sawDesc = false;
        int list = -1;
        qint64 start = 0;
        qint64 stop = 0;
        QString title;
        std::optional<QString> desc;
    };

    struct ChannelFrame {
        int depth;
        int pending;  // index into m_pendingChannels, -1 for a channel without id
    };

    struct PendingChannel {
        QString id;
        QStringList names;
    };

    struct ChannelList {
        QString id;
        QList<Programme> items;
        qint64 lastStart = 0;
        bool sorted = true;
    };

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    [[noreturn]] void fail()
    {
        if (!m_error.isEmpty())
            throw Error(m_error);
        const XML_Error code = XML_GetErrorCode(m_parser);
        if (code == XML_ERROR_NO_MEMORY && m_budget.exceeded)
            throw Error(QStringLiteral("The guide has a tag, comment or declaration too large to read."));
        throw Error(QStringLiteral("The guide is not valid XML: %1 (line %2, column %3).")
                        .arg(QString::fromUtf8(XML_ErrorString(code)))
                        .arg(XML_GetCurrentLineNumber(m_parser))
                        .arg(XML_GetCurrentColumnNumber(m_parser) + 1));
    }

    void stop(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
        XML_StopParser(m_parser, XML_FALSE);
    }

    int listFor(const char* rawId)
    {
        const std::string_view raw(rawId);
        if (m_lastList >= 0 && raw == m_lastRaw)
            return m_lastList;
        int index;
        if (const auto it = m_byRaw.find(raw); it != m_byRaw.end()) {
            index = it->second;
        } else {
            const QString id = lowerUtf8(rawId);
            const auto found = m_byId.constFind(id);
            if (found != m_byId.constEnd()) {
                index = *found;
            } else {
                index = int(m_lists.size());
                m_lists.push_back(ChannelList{id, {}, 0, true});
                m_byId.insert(id, index);
            }
            m_byRaw.emplace(std::string(raw), index);
        }
        m_lastRaw.assign(raw);
        m_lastList = index;
        return index;
    }

    void startProgramme(const char** atts)
    {
        const char* channel = nullptr;
        const char* startText = "";
        const char* stopText = "";
        for (const char** a = atts; *a; a += 2) {
            const char* name = a[0];
            if (std::strcmp(name, "channel") == 0)
                channel = a[1];
            else if (std::strcmp(name, "start") == 0)
                startText = a[1];
            else if (std::strcmp(name, "stop") == 0)
                stopText = a[1];
        }
        ProgrammeFrame f;
        f.depth = m_depth;
        if (channel) {
            const auto s = parseXmltvTimeMs(startText, startText + std::strlen(startText));
            const auto e = s ? parseXmltvTimeMs(stopText, stopText + std::strlen(stopText)) : std::nullopt;
            if (s && e && *e > m_from && *s < m_to) {
                f.keep = true;
                f.start = *s;
                f.stop = *e;
                f.list = listFor(channel);
            }
        }
        m_programmes.push_back(std::move(f));
    }

    void endProgramme()
    {
        ProgrammeFrame& f = m_programmes.back();
        if (f.keep) {
            if (++m_kept > kMaxProgrammes) {
                stop(QStringLiteral("The guide has more than %1 programmes in its time window, more than Velmora reads.")
                         .arg(QLocale(QLocale::English).toString(kMaxProgrammes)));
                m_programmes.pop_back();
                return;
            }
            ChannelList& list = m_lists[size_t(f.list)];
            if (!list.items.isEmpty() && f.start < list.lastStart)
                list.sorted = false;
            list.lastStart = f.start;
            list.items.append(Programme{f.title.isEmpty() ? QStringLiteral("Untitled") : std::move(f.title),
                                        utcMs(f.start), utcMs(f.stop), std::move(f.desc)});
        }
        m_programmes.pop_back();
    }

    void startChannel(const char** atts)
    {
        int pending = -1;
        for (const char** a = atts; *a; a += 2) {
            if (std::strcmp(a[0], "id") == 0) {
                pending = int(m_pendingChannels.size());
                m_pendingChannels.push_back(PendingChannel{lowerUtf8(a[1]), {}});
                break;
            }
        }
        m_channels.push_back(ChannelFrame{m_depth, pending});
    }

    void endChannel()
    {
        m_channels.pop_back();
        if (!m_channels.empty())
            return;
        // Names are claimed in the order the channels open, also when one channel sits inside another.
        for (const PendingChannel& c : m_pendingChannels) {
            for (const QString& name : c.names) {
                if (m_names.contains(name))
                    continue;
                if (m_names.size() >= kMaxNames) {
                    stop(QStringLiteral("The guide lists more than %1 channel names, more than Velmora reads.")
                             .arg(QLocale(QLocale::English).toString(kMaxNames)));
                    return;
                }
                m_names.insert(name, c.id);
                if (m_slice)
                    m_claims.emplace_back(name, c.id);
            }
        }
        m_pendingChannels.clear();
    }

    void endCapture()
    {
        Capture c = std::move(m_captures.back());
        m_captures.pop_back();
        switch (c.field) {
        case Field::title:
            // Cut like a description: no real title comes near it, and a hostile one stays small.
            m_programmes.back().title = finishDesc(c).value_or(QString());
            break;
        case Field::desc:
            m_programmes.back().desc = finishDesc(c);
            break;
        case Field::name: {
            // An empty name would give every nameless channel this channel's programmes; one longer than any
            // channel's name matches none.
            if (c.more)
                break;
            QString name = trimmedUtf8(c.bytes).toLower();
            if (!name.isEmpty())
                m_pendingChannels[size_t(m_channels.back().pending)].names.append(std::move(name));
            break;
        }
        }
    }

    static std::optional<QString> finishDesc(const Capture& c)
    {
        // The bytes start at the first non-space character; `more` means non-space text followed them.
        QString s = QString::fromUtf8(c.bytes);
        QStringView v = c.more ? QStringView(s) : trimView(s);
        if (v.isEmpty())
            return std::nullopt;
        if (v.size() <= kDescMax && !c.more)
            return v.size() == s.size() ? s : v.toString();
        qsizetype cut = std::min(kDescCut, v.size());
        if (cut > 0 && v[cut - 1].isHighSurrogate())
            --cut;  // never leave half a character before the ellipsis
        return v.first(cut) + QStringLiteral("...");
    }

    static void appendDesc(Capture& c, const char* s, qsizetype n)
    {
        if (!c.started) {
            const qsizetype skip = leadingSpaceBytes(s, n);
            s += skip;
            n -= skip;
            if (n == 0)
                return;
            c.started = true;
        }
        if (c.more)
            return;
        const qsizetype room = kDescKeepBytes - c.bytes.size();
        if (n <= room) {
            c.bytes.append(s, n);
            return;
        }
        const qsizetype take = room > 0 ? charBoundary(s, room) : 0;
        c.bytes.append(s, take);
        c.more = hasNonSpace(s + take, n - take);
    }

    // ------------------------------------------------------------ expat callbacks

    static void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** atts)
    {
        auto* r = static_cast<Reader*>(user);
        if (r->m_watching && r->pastCut(name))
            return;
        ++r->m_depth;
        switch (name[0]) {
        case 'p':
            if (std::strcmp(name, "programme") == 0)
                r->startProgramme(atts);
            break;
        case 'c':
            if (std::strcmp(name, "channel") == 0)
                r->startChannel(atts);
            break;
        case 't':
            if (std::strcmp(name, "title") == 0 && !r->m_programmes.empty()) {
                ProgrammeFrame& f = r->m_programmes.back();
                if (f.keep && !f.sawTitle && f.depth + 1 == r->m_depth) {
                    f.sawTitle = true;
                    r->m_captures.push_back(Capture{Field::title, r->m_depth, {}});
                }
            }
            break;
        case 'd':
            if (std::strcmp(name, "desc") == 0) {
                if (!r->m_programmes.empty()) {
                    ProgrammeFrame& f = r->m_programmes.back();
                    if (f.keep && !f.sawDesc && f.depth + 1 == r->m_depth) {
                        f.sawDesc = true;
                        r->m_captures.push_back(Capture{Field::desc, r->m_depth, {}});
                    }
                }
            } else if (std::strcmp(name, "display-name") == 0 && !r->m_channels.empty()) {
                const ChannelFrame& f = r->m_channels.back();
                if (f.pending >= 0 && f.depth + 1 == r->m_depth)
                    r->m_captures.push_back(Capture{Field::name, r->m_depth, {}});
            }
            break;
        default:
            break;
        }
    }

    static void XMLCALL onEnd(void* user, const XML_Char*)
    {
        auto* r = static_cast<Reader*>(user);
        if (r->m_watching && r->pastCut(nullptr))
            return;
        const int depth = r->m_depth--;
        if (!r->m_captures.empty() && r->m_captures.back().depth == depth)
            r->endCapture();
        else if (!r->m_programmes.empty() && r->m_programmes.back().depth == depth)
            r->endProgramme();
        else if (!r->m_channels.empty() && r->m_channels.back().depth == depth)
            r->endChannel();
    }

    static void XMLCALL onText(void* user, const XML_Char* s, int len)
    {
        auto* r = static_cast<Reader*>(user);
        if (r->m_watching && r->pastCut(nullptr))
            return;
        for (Capture& c : r->m_captures) {
            if (c.field != Field::name) {
                appendDesc(c, s, len);
            } else if (c.more) {
            } else if (c.bytes.size() + len <= kNameMaxBytes) {
                c.bytes.append(s, len);
            } else {
                c.more = true;  // too long to be any channel's name: dropped at its end
                c.bytes.clear();
            }
        }
    }

    static void XMLCALL onEntityDecl(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                     const XML_Char*, const XML_Char*, const XML_Char*)
    {
        static_cast<Reader*>(user)->stop(
            QStringLiteral("The guide declares its own XML entities, which Velmora does not read."));
    }

    static int XMLCALL onExternalEntity(XML_Parser parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                        const XML_Char*)
    {
        auto* r = static_cast<Reader*>(XML_GetUserData(parser));
        if (r->m_error.isEmpty())
            r->m_error = QStringLiteral("The guide refers to an outside XML entity, which Velmora does not read.");
        return XML_STATUS_ERROR;
    }

    XML_Parser m_parser = nullptr;
    const qint64 m_from;
    const qint64 m_to;
    ExpatBudget m_budget;
    QString m_error;
    QByteArray m_scratch;
    int m_depth = 0;
    std::vector<ProgrammeFrame> m_programmes;
    std::vector<ChannelFrame> m_channels;
    std::vector<Capture> m_captures;
    std::vector<PendingChannel> m_pendingChannels;
    QHash<QString, QString> m_names;
    std::vector<ChannelList> m_lists;
    QHash<QString, int> m_byId;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> m_byRaw;
    std::string m_lastRaw;
    int m_lastList = -1;
    qsizetype m_kept = 0;

    enum class Proof : quint8 { open, proven, refuted };
    bool m_slice = false;
    bool m_watching = false;
    Proof m_proof = Proof::open;
    qint64 m_cutAt = 0;
    std::vector<std::pair<QString, QString>> m_claims;  // a slice's names in the order it claimed them
};

// Hands expat [p, p+n) in pieces of at most `piece` bytes cut on character boundaries; n itself ends on one.
void feedPieces(Reader& reader, const char* p, qsizetype n, qsizetype piece = kSliceBytes)
{
    qsizetype off = 0;
    while (off < n) {
        qsizetype take = std::min(piece, n - off);
        if (off + take < n)
            take = charBoundary(p + off, take);
        reader.feed(p + off, take, false);
        off += take;
    }
}

void feedPlain(Reader& reader, const char* p, qsizetype n)
{
    feedPieces(reader, p, n);
    reader.feed(nullptr, 0, true);
}

// ---------------------------------------------------------------- reading in slices

constexpr int kMaxSlices = 64;
constexpr qsizetype kMinSliceBytes = 64 * 1024;
// What a slice hands expat per call: expat's buffer grows to twice this, once per busy thread.
constexpr qsizetype kSlicePieceBytes = 64 * 1024;
constexpr qsizetype kHeadProbeBytes = 1024 * 1024;  // where the root must have started for slices to be tried

// The length of what every slice after the first is read behind: the guide up to the end of the root's start
// tag, so that its parser stands where the whole guide's does (same declaration, same DOCTYPE). None when the
// guide is unusual enough that only a reading in one piece is sure to be right: an encoding declared other
// than UTF-8, a DOCTYPE with declarations of its own, a root other than <tv>, or no root early on.
std::optional<qsizetype> sliceHead(const char* p, qsizetype n)
{
    struct Probe {
        XML_Parser parser = nullptr;
        qsizetype rootEnd = -1;
        bool unusual = false;
    } probe;
    probe.parser = XML_ParserCreate("UTF-8");
    if (!probe.parser)
        return std::nullopt;
    XML_SetUserData(probe.parser, &probe);
    XML_SetParamEntityParsing(probe.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetXmlDeclHandler(probe.parser, [](void* user, const XML_Char*, const XML_Char* encoding, int) {
        if (encoding && qstricmp(encoding, "UTF-8") != 0)
            static_cast<Probe*>(user)->unusual = true;
    });
    XML_SetDoctypeDeclHandler(
        probe.parser,
        [](void* user, const XML_Char*, const XML_Char*, const XML_Char*, int hasInternalSubset) {
            // Stopped before the declarations are read: the probe expands nothing and holds little.
            if (hasInternalSubset) {
                auto* pr = static_cast<Probe*>(user);
                pr->unusual = true;
                XML_StopParser(pr->parser, XML_FALSE);
            }
        },
        nullptr);
    XML_SetStartElementHandler(probe.parser, [](void* user, const XML_Char* name, const XML_Char**) {
        auto* pr = static_cast<Probe*>(user);
        if (std::strcmp(name, "tv") == 0)
            pr->rootEnd = qsizetype(XML_GetCurrentByteIndex(pr->parser) + XML_GetCurrentByteCount(pr->parser));
        else
            pr->unusual = true;
        XML_StopParser(pr->parser, XML_FALSE);
    });
    const qsizetype limit = std::min(n, kHeadProbeBytes);
    for (qsizetype off = 0; off < limit && probe.rootEnd < 0 && !probe.unusual;) {
        const qsizetype take = std::min<qsizetype>(64 * 1024, limit - off);
        if (XML_Parse(probe.parser, p + off, int(take), XML_FALSE) != XML_STATUS_OK)
            break;
        off += take;
    }
    XML_ParserFree(probe.parser);
    if (probe.unusual || probe.rootEnd <= 0)
        return std::nullopt;
    return probe.rootEnd;
}

// Where the slices start: at most maxSlices, at "<programme" tags past the root's start tag, about evenly
// spread, none shorter than minSliceBytes. Whether each cut is sound is proven while reading.
std::vector<qsizetype> sliceCuts(const char* p, qsizetype n, qsizetype headEnd, int maxSlices, qsizetype minSliceBytes)
{
    std::vector<qsizetype> cuts{0};
    const qsizetype body = n - headEnd;
    const qsizetype slices = std::min<qsizetype>(maxSlices, body / std::max<qsizetype>(1, minSliceBytes));
    if (slices < 2)
        return cuts;
    static constexpr char kTag[] = "<programme";
    constexpr qsizetype kTagLen = sizeof(kTag) - 1;
    for (qsizetype k = 1; k < slices; ++k) {
        qsizetype at = std::max(headEnd + body / slices * k, cuts.back() + minSliceBytes);
        while (at < n) {
            const void* hit = memmem(p + at, size_t(n - at), kTag, kTagLen);
            if (!hit)
                return cuts;
            at = static_cast<const char*>(hit) - p;
            const char next = at + kTagLen < n ? p[at + kTagLen] : '\0';
            if (next == '>' || next == '/' || isAsciiSpace(static_cast<unsigned char>(next)))
                break;
            at += kTagLen;
        }
        if (at >= n || n - at < minSliceBytes)
            break;
        cuts.push_back(at);
    }
    return cuts;
}

struct Slice {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype nextEnd = 0;  // the end of the next slice: how far the cut's proof may read
    std::unique_ptr<Reader> reader;
    bool ok = false;
};

// Reads one slice behind the head, then reads on into the next slice only until its cut is proven sound.
void readSlice(Slice& s, const char* p, qsizetype n, qsizetype headEnd)
{
    try {
        Reader& r = *s.reader;
        r.beSlice();
        qint64 fed = 0;
        if (s.begin > 0) {
            feedPieces(r, p, headEnd);
            fed = headEnd;
        }
        feedPieces(r, p + s.begin, s.end - s.begin, kSlicePieceBytes);
        fed += s.end - s.begin;
        if (s.end == n) {
            r.feed(nullptr, 0, true);
            s.ok = true;
            return;
        }
        r.watchCut(fed);
        // The next tag is usually a few hundred bytes long: read on in growing steps.
        qsizetype at = s.end;
        qsizetype step = 512;
        while (r.cutOpen() && at < s.nextEnd) {
            qsizetype take = std::min(step, s.nextEnd - at);
            if (at + take < s.nextEnd)
                take = charBoundary(p + at, take);
            r.feed(p + at, take, false);
            at += take;
            step = std::min(step * 8, kSlicePieceBytes);
        }
        s.ok = r.cutProven();
    } catch (...) {
        s.ok = false;  // the reading in one piece gives the answer, and the error if there is one
    }
    s.reader->doneReading();
}

XmltvData readWhole(const QByteArray& bytes, qint64 fromMs, qint64 toMs, qint64 maxBytes)
{
    XmltvStream stream(fromMs, toMs, maxBytes);
    stream.push(bytes);
    return stream.finish();
}

}  // namespace

// ---------------------------------------------------------------- the stream

// Bytes as they arrive: gzip or plain (decided by the first three bytes), inflated piece by piece, cut on
// character boundaries and handed to expat, so nothing ever holds the whole guide.
struct XmltvStream::Impl {
    enum class Mode { undecided, plain, gzip, ended };

    Impl(qint64 fromMs, qint64 toMs, qint64 maxBytes) : reader(fromMs, toMs), maxBytes(maxBytes) {}
    ~Impl()
    {
        if (zInit)
            inflateEnd(&zs);
    }

    void push(const char* p, qsizetype n)
    {
        if (mode == Mode::undecided) {
            const qsizetype take = std::min<qsizetype>(n, 3 - head.size());
            head.append(p, take);
            p += take;
            n -= take;
            if (head.size() <= 2)
                return;
            decide();
            const QByteArray first = std::exchange(head, {});
            pushDecided(first.constData(), first.size());
        }
        if (n > 0)
            pushDecided(p, n);
    }

    XmltvData finish()
    {
        if (mode == Mode::undecided) {
            mode = Mode::plain;  // two bytes or fewer are never gzip
            const QByteArray first = std::exchange(head, {});
            plain(first.constData(), first.size());
        }
        if (mode == Mode::gzip && !afterMember)
            throw badGzip();  // the input ended inside the stream
        if (!carry.isEmpty())
            reader.feed(carry.constData(), carry.size(), false);
        reader.feed(nullptr, 0, true);
        return reader.finish();
    }

    void decide()
    {
        const auto* u = reinterpret_cast<const unsigned char*>(head.constData());
        if (u[0] == 31 && u[1] == 139) {
            mode = Mode::gzip;
            if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK)
                throw badGzip();
            zInit = true;
            out.resize(kFirstInflateBytes);
        } else {
            mode = Mode::plain;
        }
    }

    void pushDecided(const char* p, qsizetype n)
    {
        if (mode == Mode::plain)
            plain(p, n);
        else if (mode == Mode::gzip)
            gunzip(p, n);
        // Mode::ended: what follows the last gzip member is not guide data.
    }

    void gunzip(const char* p, qsizetype n)
    {
        while (n > 0 && mode == Mode::gzip) {
            if (afterMember) {
                // Another member may follow (gzip reads concatenated members as one stream); anything else
                // after a member (padding) is not guide data.
                const qsizetype take = std::min<qsizetype>(n, 2 - magic.size());
                magic.append(p, take);
                p += take;
                n -= take;
                if (magic.size() < 2)
                    return;
                if (uchar(magic[0]) != 0x1F || uchar(magic[1]) != 0x8B) {
                    mode = Mode::ended;
                    return;
                }
                if (inflateReset(&zs) != Z_OK)
                    throw badGzip();
                afterMember = false;
                const QByteArray m = std::exchange(magic, {});
                inflateSome(m.constData(), m.size());
                continue;
            }
            const qsizetype used = inflateSome(p, n);
            p += used;
            n -= used;
        }
    }

    // Inflates from p until the input is used or a member ends; returns the bytes used.
    qsizetype inflateSome(const char* p, qsizetype n)
    {
        const auto take = std::min<qsizetype>(n, qsizetype(1) << 30);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p));
        zs.avail_in = uInt(take);
        for (;;) {
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = uInt(out.size());
            const int ret = inflate(&zs, Z_NO_FLUSH);
            const qsizetype produced = out.size() - qsizetype(zs.avail_out);
            if (produced > 0)
                plain(out.constData(), produced);
            if (zs.avail_out == 0 && out.size() < kSliceBytes)
                out.resize(std::min(kSliceBytes, 2 * out.size()));
            if (ret == Z_STREAM_END) {
                afterMember = true;
                return take - qsizetype(zs.avail_in);
            }
            if (ret != Z_OK && ret != Z_BUF_ERROR)
                throw badGzip();  // corrupt data
            if (zs.avail_in == 0 && zs.avail_out != 0)
                return take;  // wants more input
            if (ret == Z_BUF_ERROR && zs.avail_out != 0)
                throw badGzip();  // no progress with input and room left
        }
    }

    // Plain guide bytes in order: cut on character boundaries into expat's slices, the split character of a
    // piece's end carried over to the next.
    void plain(const char* p, qsizetype n)
    {
        // What lies before the cap is read first, so a guide fails the same way however its pieces fall.
        if (total + n > maxBytes) {
            const qsizetype room = qsizetype(maxBytes - total);
            if (room > 0)
                plainWithin(p, room);
            throw tooLarge(maxBytes);
        }
        plainWithin(p, n);
    }

    void plainWithin(const char* p, qsizetype n)
    {
        total += n;
        if (!carry.isEmpty()) {
            while (n > 0 && carry.size() < 4 && charBoundary(carry.constData(), carry.size()) < carry.size()) {
                carry.append(*p);
                ++p;
                --n;
            }
            if (carry.size() < 4 && charBoundary(carry.constData(), carry.size()) < carry.size())
                return;  // still incomplete: the next piece completes it
            reader.feed(carry.constData(), carry.size(), false);
            carry.clear();
        }
        while (n > 0) {
            const qsizetype take = std::min(kSliceBytes, n);
            const qsizetype cut = charBoundary(p, take);
            if (cut < take && take == n) {
                if (cut > 0)
                    reader.feed(p, cut, false);
                carry.append(p + cut, n - cut);
                return;
            }
            reader.feed(p, cut, false);
            p += cut;
            n -= cut;
        }
    }

    Reader reader;
    const qint64 maxBytes;
    Mode mode = Mode::undecided;
    QByteArray head;   // the first bytes, until gzip or plain is decided
    QByteArray carry;  // the start of a character split between two pieces
    QByteArray magic;  // the first bytes after a gzip member
    QByteArray out;
    z_stream zs{};
    bool zInit = false;
    bool afterMember = false;
    qint64 total = 0;
};

XmltvStream::XmltvStream(qint64 fromMs, qint64 toMs, qint64 maxBytes)
    : d(std::make_unique<Impl>(fromMs, toMs, maxBytes))
{
}

XmltvStream::~XmltvStream() = default;
XmltvStream::XmltvStream(XmltvStream&&) noexcept = default;
XmltvStream& XmltvStream::operator=(XmltvStream&&) noexcept = default;

void XmltvStream::push(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        d->push(bytes.data(), bytes.size());
}

XmltvData XmltvStream::finish()
{
    return d->finish();
}

std::optional<QString> XmltvData::channelIdForName(QStringView name) const
{
    const QString key = trimView(name).toString().toLower();
    if (key.isEmpty())
        return std::nullopt;
    const auto it = channelIdByName.constFind(key);
    if (it == channelIdByName.constEnd())
        return std::nullopt;
    return *it;
}

const XmltvData& emptyXmltv()
{
    static const XmltvData empty;
    return empty;
}

bool isGzip(const QByteArray& bytes)
{
    return bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 31
        && static_cast<unsigned char>(bytes[1]) == 139;
}

XmltvData parseXmltvBytes(const QByteArray& bytes, qint64 fromMs, qint64 toMs, qint64 maxBytes)
{
    return parseXmltvSliced(bytes, fromMs, toMs, kMaxSlices, kMinSliceBytes, maxBytes);
}

XmltvData parseXmltvSliced(const QByteArray& bytes, qint64 fromMs, qint64 toMs, int maxSlices,
                           qsizetype minSliceBytes, qint64 maxBytes, int* slicesRead)
{
    if (slicesRead)
        *slicesRead = 1;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    // Compressed, oversized and small guides are read in one piece: the stream inflates and caps them.
    if (isGzip(bytes) || n > maxBytes || maxSlices < 2 || n / std::max<qsizetype>(1, minSliceBytes) < 2)
        return readWhole(bytes, fromMs, toMs, maxBytes);
    const std::optional<qsizetype> head = sliceHead(p, n);
    if (!head)
        return readWhole(bytes, fromMs, toMs, maxBytes);
    const std::vector<qsizetype> cuts = sliceCuts(p, n, *head, maxSlices, minSliceBytes);
    if (cuts.size() < 2)
        return readWhole(bytes, fromMs, toMs, maxBytes);

    std::vector<Slice> slices(cuts.size());
    for (size_t i = 0; i < cuts.size(); ++i) {
        slices[i].begin = cuts[i];
        slices[i].end = i + 1 < cuts.size() ? cuts[i + 1] : n;
        slices[i].nextEnd = i + 2 < cuts.size() ? cuts[i + 2] : n;
        slices[i].reader = std::make_unique<Reader>(fromMs, toMs);
    }
    // The calling thread reads slices too, so this never waits on a pool it is itself a worker of.
    QtConcurrent::blockingMap(slices, [&](Slice& s) { readSlice(s, p, n, *head); });

    std::optional<XmltvData> joined;
    if (std::all_of(slices.cbegin(), slices.cend(), [](const Slice& s) { return s.ok; })) {
        std::vector<std::unique_ptr<Reader>> readers;
        readers.reserve(slices.size());
        for (Slice& s : slices)
            readers.push_back(std::move(s.reader));
        slices.clear();
        joined = Reader::join(readers);
        if (joined && slicesRead)
            *slicesRead = int(readers.size());
    }
    if (joined)
        return std::move(*joined);
    slices.clear();
    return readWhole(bytes, fromMs, toMs, maxBytes);
}

XmltvData parseXmltvBytesJob(const QByteArray& bytes, qint64 fromMs, qint64 toMs)
{
    return parseXmltvBytes(bytes, fromMs, toMs, kXmltvMaxBytes);
}

QString decodeXmltvBytes(const QByteArray& bytes)
{
    if (!isGzip(bytes))
        return QString::fromUtf8(bytes);
    // Inflated the way the reader does, with the same failures and cap.
    z_stream zs{};
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK)
        throw badGzip();
    QByteArray out;
    QByteArray buf(kSliceBytes, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    int ret = Z_OK;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buf.data());
        zs.avail_out = uInt(buf.size());
        ret = inflate(&zs, Z_NO_FLUSH);
        out.append(buf.constData(), buf.size() - qsizetype(zs.avail_out));
        if (out.size() > kXmltvMaxBytes) {
            inflateEnd(&zs);
            throw tooLarge(kXmltvMaxBytes);
        }
        if (ret == Z_STREAM_END && zs.avail_in >= 2 && zs.next_in[0] == 0x1F && zs.next_in[1] == 0x8B) {
            inflateReset(&zs);
            ret = Z_OK;
        }
    } while (ret == Z_OK);
    inflateEnd(&zs);
    if (ret != Z_STREAM_END)
        throw badGzip();
    return QString::fromUtf8(out);
}

XmltvData parseXmltv(const QString& text, const QDateTime& from, const QDateTime& to)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > kXmltvMaxBytes)
        throw tooLarge(kXmltvMaxBytes);
    Reader reader(from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch());
    feedPlain(reader, bytes.constData(), bytes.size());
    return reader.finish();
}

std::optional<qint64> parseXmltvTimeMs(const char* begin, const char* end)
{
    return readTime(begin, end, [](const char* p, const char* e) { return spaceLength(p, e); });
}

std::optional<QDateTime> parseXmltvTime(QStringView text)
{
    const char16_t* b = text.utf16();
    const auto ms = readTime(b, b + text.size(),
                             [](const char16_t* p, const char16_t*) { return isEcmaSpace(*p) ? 1 : 0; });
    if (!ms)
        return std::nullopt;
    return utcMs(*ms);
}

XmltvData mergeXmltv(const QList<XmltvData>& guides)
{
    if (guides.isEmpty())
        return emptyXmltv();
    if (guides.size() == 1)
        return guides.front();
    XmltvData out;
    for (const XmltvData& g : guides) {
        for (auto it = g.programmes.cbegin(); it != g.programmes.cend(); ++it)
            out.programmes[it.key()].append(it.value());
        for (auto it = g.channelIdByName.cbegin(); it != g.channelIdByName.cend(); ++it) {
            if (!out.channelIdByName.contains(it.key()))
                out.channelIdByName.insert(it.key(), it.value());
        }
    }
    for (auto it = out.programmes.begin(); it != out.programmes.end(); ++it)
        std::stable_sort(it->begin(), it->end(), startsBefore);
    return out;
}

}  // namespace velmora
