#include "services/library/shown_library.h"

#include "platform/text.h"
#include "services/library/catalog_pass.h"
#include "services/library/ecma_pattern.h"
#include "services/library/search_index.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace velmora {

namespace {

inline bool isAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

// A word of up to eight ASCII units packed in an integer (0 for longer words), so the mark tables below are
// integer comparisons.
constexpr quint64 packed(std::string_view w)
{
    quint64 v = 0;
    for (char c : w)
        v = (v << 8) | quint64(quint8(c));
    return v;
}

inline quint64 packedWord(QStringView w)
{
    if (w.size() > 8)
        return 0;
    quint64 v = 0;
    for (QChar c : w)
        v = (v << 8) | quint64(c.unicode() & 0xFF);  // words here are ASCII letters and digits
    return v;
}

// The quality rank a single word of a normalised name stands for, or -1. Words here are runs of ASCII letters
// and digits: exactly what \b delimits in a normalised name.
int rankOfWord(quint64 w)
{
    switch (w) {
    case packed("uhd"): case packed("4k"): case packed("8k"): case packed("2160"): case packed("2160p"):
        return 4;
    case packed("fhd"): case packed("1080"): case packed("1080p"): case packed("1080i"):
        return 3;
    case packed("hd"): case packed("720"): case packed("720p"):
        return 2;
    case packed("sd"): case packed("576"): case packed("576p"): case packed("480"): case packed("480p"):
        return 0;
    default:
        return -1;
    }
}

// Calls fn(start, length) for every run of ASCII letters and digits of a normalised name.
template <typename Fn>
void forEachWord(QStringView s, Fn&& fn)
{
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        if (!isAsciiAlnum(s[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && isAsciiAlnum(s[i]))
            ++i;
        fn(start, i - start);
    }
}

int qualityOfNormalized(QStringView s)
{
    bool seen[5] = {};
    forEachWord(s, [&](qsizetype start, qsizetype len) {
        if (len <= 5)
            if (int r = rankOfWord(packedWord(s.sliced(start, len))); r >= 0)
                seen[r] = true;
    });
    if (seen[4])
        return 4;
    if (seen[3])
        return 3;
    if (seen[2])
        return 2;
    if (seen[0])
        return 0;
    return 1;
}

// A quality or feed mark dropped from a name when copies are compared: the rank words and
// hevc|h264|h265|50fps|60fps|raw|backup|alt.
bool isMarkWord(quint64 w)
{
    switch (w) {
    case packed("hevc"): case packed("h264"): case packed("h265"): case packed("50fps"): case packed("60fps"):
    case packed("raw"): case packed("backup"): case packed("alt"):
        return true;
    default:
        return rankOfWord(w) >= 0;
    }
}

inline bool isSpaceUnit(char16_t c)
{
    return c < 0x80 ? (c == u' ' || (c >= 0x09 && c <= 0x0D)) : isEcmaSpace(c);
}

// Appends the duplicate key of a normalised name: every mark replaced by a space (also "h 264" and "50 fps"
// written with a space), white space runs made one space, trimmed. Nothing is appended when nothing is left.
void appendDuplicateKey(QStringView s, QString& out)
{
    struct Word {
        qsizetype start, len;
    };
    thread_local std::vector<Word> words;
    thread_local std::vector<std::pair<qsizetype, qsizetype>> marks;  // [start, end), left to right
    words.clear();
    marks.clear();
    forEachWord(s, [&](qsizetype start, qsizetype len) { words.push_back({start, len}); });
    for (size_t k = 0; k < words.size(); ++k) {
        const Word& a = words[k];
        const quint64 w = packedWord(s.sliced(a.start, a.len));
        if (isMarkWord(w)) {
            marks.push_back({a.start, a.start + a.len});
            continue;
        }
        // Two words with exactly one space between them.
        if (k + 1 < words.size() && words[k + 1].start == a.start + a.len + 1 && s[a.start + a.len] == u' ') {
            const Word& b = words[k + 1];
            const quint64 next = packedWord(s.sliced(b.start, b.len));
            if ((w == packed("h") && (next == packed("264") || next == packed("265")))
                || ((w == packed("50") || w == packed("60")) && next == packed("fps"))) {
                marks.push_back({a.start, b.start + b.len});
                ++k;
            }
        }
    }
    const qsizetype n = s.size();
    const qsizetype startSize = out.size();
    if (out.capacity() < startSize + n)
        out.reserve(std::max(startSize + n, out.capacity() * 2));
    out.resize(startSize + n);
    QChar* const base = out.data() + startSize;
    QChar* o = base;
    bool pendingSpace = false;
    size_t m = 0;
    for (qsizetype i = 0; i < n;) {
        if (m < marks.size() && i == marks[m].first) {
            i = marks[m].second;
            ++m;
            pendingSpace = true;
            continue;
        }
        const QChar c = s[i++];
        if (isSpaceUnit(c.unicode())) {
            pendingSpace = true;
            continue;
        }
        if (pendingSpace && o != base)
            *o++ = u' ';
        pendingSpace = false;
        *o++ = c;
    }
    out.resize(startSize + (o - base));
}

const QRegularExpression& kidsPattern()
{
    static const QRegularExpression re = compilePattern(
        QStringLiteral("(\\bKIDS?\\b|CHILD|CARTOON|ANIMAT|FAMIL|JUNIOR|TODDLER|DISNEY|NICK)"));
    return re;
}

const QRegularExpression& adultPattern()
{
    static const QRegularExpression re = compilePattern(QStringLiteral(
        "(\\bADULT\\b|\\bXXX\\b|\\bPORN|\\b18") + ecmaSpaceClass() + QStringLiteral("*\\+|\\bEROTIC|\\bSEX\\b)"));
    return re;
}

// Positions ordered by lower-cased name, by UTF-16 code unit. The lower-cased names sit back to back in one
// buffer; each record carries its first eight units packed in two integers, so most comparisons of names
// (which often share a country prefix such as "us: ") never touch the buffer.
class LowerNameOrder {
public:
    void reserve(qsizetype n) { m_recs.reserve(size_t(n)); }

    void add(QStringView name)
    {
        const qsizetype start = m_keys.size();
        appendLowerText(name, m_keys);
        const qsizetype len = m_keys.size() - start;
        const char16_t* k = reinterpret_cast<const char16_t*>(m_keys.constData()) + start;
        quint64 p[2] = {0, 0};
        for (int i = 0; i < 8; ++i)
            p[i / 4] = (p[i / 4] << 16) | (i < len ? k[i] : 0);
        m_recs.push_back({p[0], p[1], quint32(start), quint32(len), qint32(m_recs.size())});
    }

    // The positions in the order added, sorted.
    std::vector<qint32> sorted()
    {
        const char16_t* all = reinterpret_cast<const char16_t*>(m_keys.constData());
        std::sort(m_recs.begin(), m_recs.end(), [all](const Rec& a, const Rec& b) {
            if (a.p0 != b.p0)
                return a.p0 < b.p0;
            if (a.p1 != b.p1)
                return a.p1 < b.p1;
            // Equal first eight units (missing units count as 0, below every real one): compare the rest.
            const quint32 n = std::min(a.len, b.len);
            for (quint32 i = 8; i < n; ++i) {
                const char16_t x = all[a.start + i], y = all[b.start + i];
                if (x != y)
                    return x < y;
            }
            return a.len < b.len;
        });
        std::vector<qint32> out;
        out.reserve(m_recs.size());
        for (const Rec& r : m_recs)
            out.push_back(r.position);
        return out;
    }

private:
    struct Rec {
        quint64 p0, p1;
        quint32 start, len;
        qint32 position;
    };
    QString m_keys;
    std::vector<Rec> m_recs;
};

std::vector<qint32> identityOrder(size_t n)
{
    std::vector<qint32> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = qint32(i);
    return order;
}

// What the merge and the edits need of one channel, gathered in the one pass that reads the channel, so the
// later steps work on compact arrays instead of going back to 100,000 scattered records.
struct ChannelFacts {
    quint32 keyStart = 0, keyLength = 0;  // its duplicate key in ChannelReader::keys
    size_t keyHash = 0;                   // textHash of the duplicate key
    size_t itemKeyHash = 0;               // textHash of MediaItem::key
    qint8 quality = 1;
    bool dead = false;
    const ChannelEdit* edit = nullptr;
    qint32 pinSlot = -1;
};

class ChannelReader {
public:
    ChannelReader(const QSet<QString>& deadKeys, const ChannelEdits* edits, bool merge)
        : m_dead(deadKeys), m_edits(edits), m_merge(merge)
    {
        if (edits) {
            m_editOf.reserve(edits->editCount());
            for (const QString& key : edits->editKeys())
                m_editOf.insert(key, edits->edit(key));
            const QStringList& pins = edits->pins();
            m_slotOf.reserve(pins.size());
            for (qsizetype i = 0; i < pins.size(); ++i)
                m_slotOf.insert(pins[i], qint32(i));  // a key pinned twice takes its later slot
        }
    }

    void reserve(qsizetype n)
    {
        facts.reserve(size_t(n));
        if (m_merge)
            keys.reserve(n * 16);
    }

    // keyHash: textHash of channel.key().
    void read(const MediaItem& channel, size_t keyHash)
    {
        ChannelFacts f;
        f.itemKeyHash = keyHash;
        if (m_merge) {
            m_norm.resize(0);
            appendNormalizedSearch(channel.name(), m_norm);
            f.quality = qint8(qualityOfNormalized(m_norm));
            const qsizetype start = keys.size();
            appendDuplicateKey(m_norm, keys);
            if (keys.size() == start)
                keys += m_norm;  // a name made only of marks keys as itself
            f.keyStart = quint32(start);
            f.keyLength = quint32(keys.size() - start);
            f.keyHash = textHash(QStringView(keys).sliced(start, f.keyLength));
            f.dead = !m_dead.isEmpty() && m_dead.contains(channel.key(), keyHash);
        }
        if (m_edits) {
            if (const auto* e = m_editOf.find(channel.key(), keyHash))
                f.edit = *e;
            if (const qint32* slot = m_slotOf.find(channel.key(), keyHash))
                f.pinSlot = *slot;
        }
        facts.push_back(f);
    }

    std::vector<ChannelFacts> facts;
    QString keys;

private:
    TextSet m_dead;
    const ChannelEdits* m_edits;
    bool m_merge;
    QString m_norm;
    TextTable<const ChannelEdit*> m_editOf;
    TextTable<qint32> m_slotOf;
};

// One channel of the merged list: the position of its kept copy, and the new record when the kept copy
// borrowed a logo or guide id.
struct MergedEntry {
    qint32 position;
    std::optional<MediaItem> replaced;
};

// The merge over the channels at `order` (positions into facts; itemAt gives a position's record).
template <typename ItemAt>
std::vector<MergedEntry> mergeOrdered(const std::vector<qint32>& order, const ChannelReader& reader, ItemAt&& itemAt,
                                      ChannelAlternates& alternates)
{
    const qsizetype n = qsizetype(order.size());
    const QStringView all(reader.keys);

    // Groups in order of first occurrence; members chained in list order. The group table is open addressing
    // on the precomputed key hashes.
    std::vector<qint32> head, tail, size;
    std::vector<qint32> next(static_cast<size_t>(n), -1);
    size_t tableSize = 16;
    while (tableSize < size_t(n) * 2)
        tableSize *= 2;
    std::vector<qint32> table(tableSize, -1);  // group index
    const size_t mask = tableSize - 1;
    for (qsizetype j = 0; j < n; ++j) {
        const ChannelFacts& f = reader.facts[size_t(order[size_t(j)])];
        const QStringView key = all.sliced(f.keyStart, f.keyLength);
        size_t i = f.keyHash & mask;
        while (table[i] >= 0) {
            const ChannelFacts& g = reader.facts[size_t(order[size_t(head[size_t(table[i])])])];
            if (g.keyHash == f.keyHash && all.sliced(g.keyStart, g.keyLength) == key)
                break;
            i = (i + 1) & mask;
        }
        if (table[i] < 0) {
            table[i] = qint32(head.size());
            head.push_back(qint32(j));
            tail.push_back(qint32(j));
            size.push_back(1);
        } else {
            const qint32 g = table[i];
            next[size_t(tail[size_t(g)])] = qint32(j);
            tail[size_t(g)] = qint32(j);
            ++size[size_t(g)];
        }
    }

    std::vector<MergedEntry> out;
    out.reserve(head.size());
    qsizetype groupsOfCopies = 0;
    for (qint32 count : size)
        groupsOfCopies += count > 1;
    alternates.reserve(alternates.size() + groupsOfCopies);

    // Members of every group, flat, in group order (positions into facts).
    std::vector<qint32> firstMember(head.size() + 1);
    std::vector<qint32> flat;
    flat.reserve(size_t(n));
    for (size_t g = 0; g < head.size(); ++g) {
        firstMember[g] = qint32(flat.size());
        for (qint32 j = head[g]; j >= 0; j = next[size_t(j)])
            flat.push_back(order[size_t(j)]);
    }
    firstMember[head.size()] = qint32(flat.size());

    struct Ranked {
        qint32 position;  // into facts
        qint32 rank;      // position in the group
        bool dead;
        qint8 quality;
    };
    std::vector<Ranked> ranked;
    constexpr size_t ahead = 6;
    for (size_t g = 0; g < head.size(); ++g) {
        if (g + ahead < head.size() && size[g + ahead] > 1)
            for (qint32 m = firstMember[g + ahead]; m < firstMember[g + ahead + 1]; ++m)
                prefetchRecord(itemAt(flat[size_t(m)]));
        const qint32* members = flat.data() + firstMember[g];
        const size_t count = size_t(firstMember[g + 1] - firstMember[g]);
        if (count == 1) {
            out.push_back({members[0], std::nullopt});
            continue;
        }
        ranked.clear();
        // Position in the group; an item key met twice counts with its later position. Groups are small, so
        // later members are scanned; a large one (a provider listing hundreds of "HD" channels) uses a table.
        TextTable<qint32> lastRank;
        if (count > 32) {
            lastRank.reserve(qsizetype(count));
            for (size_t r = 0; r < count; ++r)
                lastRank.insert(itemAt(members[r]).key(), reader.facts[size_t(members[r])].itemKeyHash, qint32(r));
        }
        for (size_t r = 0; r < count; ++r) {
            const qint32 pos = members[r];
            const ChannelFacts& f = reader.facts[size_t(pos)];
            qint32 rank = qint32(r);
            if (!lastRank.isEmpty()) {
                rank = *lastRank.find(itemAt(pos).key(), f.itemKeyHash);
            } else {
                for (size_t later = count - 1; later > r; --later) {
                    const ChannelFacts& o = reader.facts[size_t(members[later])];
                    if (o.itemKeyHash == f.itemKeyHash && itemAt(members[later]).key() == itemAt(pos).key()) {
                        rank = qint32(later);
                        break;
                    }
                }
            }
            ranked.push_back({pos, rank, f.dead, f.quality});
        }
        // Stable insertion sort: groups are small, and a library sort would allocate per group.
        auto before = [](const Ranked& a, const Ranked& b) {
            if (a.dead != b.dead)
                return b.dead;
            if (a.quality != b.quality)
                return a.quality > b.quality;
            return a.rank < b.rank;
        };
        if (ranked.size() > 32) {
            std::stable_sort(ranked.begin(), ranked.end(), before);
        } else {
            for (size_t i = 1; i < ranked.size(); ++i) {
                const Ranked x = ranked[i];
                size_t j = i;
                for (; j > 0 && before(x, ranked[j - 1]); --j)
                    ranked[j] = ranked[j - 1];
                ranked[j] = x;
            }
        }

        const MediaItem& first = itemAt(ranked.front().position);
        QList<MediaItem> rest;
        rest.reserve(qsizetype(ranked.size() - 1));
        for (size_t k = 1; k < ranked.size(); ++k)
            rest.append(itemAt(ranked[k].position));
        std::optional<QString> poster = first.poster(), epg = first.epg();
        bool borrowed = false;
        for (const MediaItem& other : rest) {
            if (!poster && other.poster()) {
                poster = other.poster();
                borrowed = true;
            }
            if (!epg && other.epg()) {
                epg = other.epg();
                borrowed = true;
            }
        }
        MergedEntry entry{ranked.front().position, std::nullopt};
        if (borrowed)
            entry.replaced = first.copyWith([&](MediaItem::Fields& f) {
                f.poster = poster;
                f.epg = epg;
            });
        alternates.insert(first.key(), std::move(rest));
        out.push_back(std::move(entry));
    }
    return out;
}

// The final live list from the merged entries, with the user's edits when `applyEdits`: hidden channels left
// out, new names applied, pinned channels first in pin order.
template <typename ItemAt>
QList<MediaItem> assembleChannels(const std::vector<MergedEntry>& entries, const ChannelReader& reader,
                                  const ChannelEdits* edits, ItemAt&& itemAt)
{
    QList<MediaItem> rest;
    rest.reserve(qsizetype(entries.size()));
    constexpr size_t ahead = 16;
    if (!edits) {
        for (size_t k = 0; k < entries.size(); ++k) {
            if (k + ahead < entries.size())
                prefetchRecord(itemAt(entries[k + ahead].position));
            const MergedEntry& e = entries[k];
            rest.append(e.replaced ? *e.replaced : itemAt(e.position));
        }
        return rest;
    }
    QList<std::optional<MediaItem>> pinned(edits->pins().size());
    for (size_t k = 0; k < entries.size(); ++k) {
        if (k + ahead < entries.size())
            prefetchRecord(itemAt(entries[k + ahead].position));
        const MergedEntry& e = entries[k];
        const ChannelFacts& f = reader.facts[size_t(e.position)];
        if (f.edit && f.edit->hidden())
            continue;
        MediaItem shown = e.replaced ? *e.replaced : itemAt(e.position);
        if (f.edit && f.edit->name()) {
            const QString name = *f.edit->name();
            shown = shown.copyWith([&](MediaItem::Fields& x) { x.name = name; });
        }
        if (f.pinSlot >= 0)
            pinned[f.pinSlot] = std::move(shown);
        else
            rest.append(std::move(shown));
    }
    QList<MediaItem> out;
    out.reserve(rest.size() + pinned.size());
    for (const auto& p : pinned)
        if (p)
            out.append(*p);
    out.append(rest);
    return out;
}

QSet<QString> blockedIds(const QList<Category>& categories, const ViewFlags& flags)
{
    QSet<QString> blocked;
    if (!flags.hideAdult && !flags.kids)
        return blocked;
    for (const Category& c : categories) {
        const bool adult = isAdultCategory(c.name);
        if (adult || (flags.kids && !isKidsCategory(c.name)))
            blocked.insert(c.id);
    }
    return blocked;
}

QList<Category> shownCategories(const QList<Category>& categories, const QSet<QString>& blocked, bool sortAz)
{
    QList<Category> kept;
    if (blocked.isEmpty()) {
        kept = categories;
    } else {
        for (const Category& c : categories)
            if (!blocked.contains(c.id))
                kept.append(c);
    }
    if (!sortAz)
        return kept;
    LowerNameOrder az;
    az.reserve(kept.size());
    for (const Category& c : kept)
        az.add(c.name);
    QList<Category> out;
    out.reserve(kept.size());
    for (qint32 pos : az.sorted())
        out.append(kept[pos]);
    return out;
}

// Membership of category ids, asked for every item: neighbouring items usually share their id text, so the
// answer for the last text object is kept.
class CategoryIds {
public:
    explicit CategoryIds(const QSet<QString>& ids) : m_set(ids) {}
    bool isEmpty() const { return m_set.isEmpty(); }
    bool contains(const QString& id)
    {
        if (id.constData() != m_lastData || id.size() != m_lastSize) {
            m_lastData = id.constData();
            m_lastSize = id.size();
            m_last = m_set.contains(id);
        }
        return m_last;
    }

private:
    TextSet m_set;
    const QChar* m_lastData = nullptr;
    qsizetype m_lastSize = -1;
    bool m_last = false;
};

// One pass over a kind's items: the kids rule, blocked categories and hidden keys, with onKept(item, keyHash)
// called for every kept item while its record is at hand (keyHash is textHash of its key when `needKeyHash`
// or hidden keys are given, else 0). Returns the input indices of the kept items.
template <typename OnKept>
std::vector<qint32> keptItems(const QList<MediaItem>& items, const QList<Category>& categories,
                              const QSet<QString>& blocked, const QSet<QString>& hiddenKeys, const ViewFlags& flags,
                              bool needKeyHash, OnKept&& onKept)
{
    QSet<QString> listedIds;  // a children's profile keeps only items of a listed category
    if (flags.kids)
        for (const Category& c : categories)
            listedIds.insert(c.id);
    CategoryIds listed(listedIds);
    CategoryIds blockedIds(blocked);
    // Item keys begin with their kind's name: hidden keys are split by kind, so a list whose kind has none
    // (films, when only dead channels are hidden) looks no key up.
    TextSet hidden[3];
    for (const QString& key : hiddenKeys)
        for (MediaKind kind : {MediaKind::live, MediaKind::movie, MediaKind::series})
            if (key.startsWith(mediaKindName(kind) + u':'))
                hidden[static_cast<int>(kind)].insert(key);
    std::vector<qint32> kept;
    kept.reserve(size_t(items.size()));
    const qsizetype n = items.size();
    for (qsizetype i = 0; i < n; ++i) {
        prefetchAhead(items, i);
        const MediaItem& item = items[i];
        if (flags.kids && !listed.contains(item.cat()))
            continue;
        if (!blockedIds.isEmpty() && blockedIds.contains(item.cat()))
            continue;
        const TextSet& hiddenOfKind = hidden[static_cast<int>(item.kind())];
        const size_t keyHash = (needKeyHash || !hiddenOfKind.isEmpty()) ? textHash(item.key()) : 0;
        if (!hiddenOfKind.isEmpty() && hiddenOfKind.contains(item.key(), keyHash))
            continue;
        kept.push_back(qint32(i));
        onKept(item, keyHash);
    }
    return kept;
}

QList<MediaItem> shownItems(const QList<MediaItem>& items, const QList<Category>& categories,
                            const QSet<QString>& blocked, const QSet<QString>& hiddenKeys, const ViewFlags& flags)
{
    if (!flags.kids && blocked.isEmpty() && hiddenKeys.isEmpty() && !flags.sortAz)
        return items;  // nothing to change: the list itself
    LowerNameOrder az;
    if (flags.sortAz)
        az.reserve(items.size());
    const std::vector<qint32> kept =
        keptItems(items, categories, blocked, hiddenKeys, flags, false, [&](const MediaItem& m, size_t) {
            if (flags.sortAz)
                az.add(m.name());
        });
    const std::vector<qint32> order = flags.sortAz ? az.sorted() : identityOrder(kept.size());
    QList<MediaItem> out;
    out.reserve(qsizetype(order.size()));
    constexpr size_t ahead = 16;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k + ahead < order.size())
            prefetchRecord(items[kept[size_t(order[k + ahead])]]);
        out.append(items[kept[size_t(order[k])]]);
    }
    return out;
}

QList<MediaItem> shownChannels(const QList<MediaItem>& items, const QList<Category>& categories,
                               const QSet<QString>& blocked, const QSet<QString>& hiddenKeys, const ViewFlags& flags,
                               const QSet<QString>& deadKeys, const ChannelEdits& edits, ChannelAlternates& alternates)
{
    const ChannelEdits* applied = edits.isEmpty() ? nullptr : &edits;
    if (!flags.merge && !applied)
        return shownItems(items, categories, blocked, hiddenKeys, flags);
    LowerNameOrder az;
    ChannelReader reader(deadKeys, applied, flags.merge);
    if (flags.sortAz)
        az.reserve(items.size());
    reader.reserve(items.size());
    const std::vector<qint32> kept =
        keptItems(items, categories, blocked, hiddenKeys, flags, true, [&](const MediaItem& m, size_t keyHash) {
            if (flags.sortAz)
                az.add(m.name());
            reader.read(m, keyHash);
        });
    const std::vector<qint32> order = flags.sortAz ? az.sorted() : identityOrder(kept.size());
    auto itemAt = [&](qint32 pos) -> const MediaItem& { return items[kept[size_t(pos)]]; };
    std::vector<MergedEntry> entries;
    if (flags.merge) {
        entries = mergeOrdered(order, reader, itemAt, alternates);
    } else {
        entries.reserve(order.size());
        for (qint32 pos : order)
            entries.push_back({pos, std::nullopt});
    }
    return assembleChannels(entries, reader, applied, itemAt);
}

}  // namespace

int channelQuality(QStringView name)
{
    thread_local QString norm;
    norm.resize(0);
    appendNormalizedSearch(name, norm);
    return qualityOfNormalized(norm);
}

bool isKidsCategory(QStringView name)
{
    return kidsPattern().match(ecmaCaseFold(name)).hasMatch();
}

bool isAdultCategory(QStringView name)
{
    return adultPattern().match(ecmaCaseFold(name)).hasMatch();
}

MergedChannels mergeDuplicateChannels(const QList<MediaItem>& channels, const QSet<QString>& deadKeys)
{
    MergedChannels out;
    ChannelReader reader(deadKeys, nullptr, true);
    reader.reserve(channels.size());
    for (const MediaItem& c : channels)
        reader.read(c, textHash(c.key()));
    auto itemAt = [&](qint32 pos) -> const MediaItem& { return channels[pos]; };
    const std::vector<MergedEntry> entries =
        mergeOrdered(identityOrder(size_t(channels.size())), reader, itemAt, out.alternates);
    out.channels = assembleChannels(entries, reader, nullptr, itemAt);
    return out;
}

CatalogPtr buildView(const CatalogPtr& combined, ChannelAlternates& alternates, const ChannelEdits& edits,
                     const QSet<QString>& deadKeys, const QSet<QString>& hiddenKeys, const ViewFlags& flags)
{
    if (!flags.hideAdult && !flags.kids && !flags.merge && !flags.sortAz && hiddenKeys.isEmpty()
        && edits.isEmpty())
        return combined;
    const Catalog& c = *combined;
    auto view = std::make_shared<Catalog>();

    const QSet<QString> blockedLive = blockedIds(c.liveCategories, flags);
    const QSet<QString> blockedMovies = blockedIds(c.movieCategories, flags);
    const QSet<QString> blockedSeries = blockedIds(c.seriesCategories, flags);
    view->liveCategories = shownCategories(c.liveCategories, blockedLive, flags.sortAz);
    view->movieCategories = shownCategories(c.movieCategories, blockedMovies, flags.sortAz);
    view->seriesCategories = shownCategories(c.seriesCategories, blockedSeries, flags.sortAz);

    // Filter and A-Z first, then the merge (each merged channel stands where its group's first member stood),
    // then the edits (a renamed channel keeps its place; pins come from the merged list).
    view->live = shownChannels(c.live, c.liveCategories, blockedLive, hiddenKeys, flags, deadKeys, edits, alternates);
    view->movies = shownItems(c.movies, c.movieCategories, blockedMovies, hiddenKeys, flags);
    view->series = shownItems(c.series, c.seriesCategories, blockedSeries, hiddenKeys, flags);
    view->epgUrl = c.epgUrl;
    return view;
}

}  // namespace velmora
