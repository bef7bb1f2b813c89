#pragma once

#include "models/media_item.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace velmora {

// Tools for passes over whole catalogues (200,000 items), where memory, not arithmetic, sets the pace.
//
// Look-ups: a pass asks several sets (hidden keys, dead keys, edits, pins, blocked categories) about every
// item; hashing the item's key once and probing small open-addressing tables costs a fraction of one QHash
// look-up per set (Qt's string hash is several times slower than this multiply-xor hash on short keys, and each
// look-up rehashes).
//
// Prefetching: item records and their texts lie scattered on the heap, and a sorted catalogue visits them out
// of allocation order; asking for a record some items ahead, and for its texts once the record has arrived,
// hides most of the wait.

inline void prefetchRecord(const MediaItem& item)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(&item.key());  // the key is the start of the record
#else
    (void)item;
#endif
}

inline void prefetchTexts(const MediaItem& item)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(item.name().constData());
    __builtin_prefetch(item.key().constData());
    __builtin_prefetch(item.cat().constData());
#else
    (void)item;
#endif
}

// In a pass over a list: the records 16 items ahead and their texts 8 ahead, so they are in cache in time.
inline void prefetchAhead(const QList<MediaItem>& items, qsizetype i)
{
    const qsizetype n = items.size();
    if (i + 16 < n)
        prefetchRecord(items[i + 16]);
    if (i + 8 < n)
        prefetchTexts(items[i + 8]);
}

// A quick, unseeded hash of a text; only for these in-memory tables.
inline size_t textHash(QStringView s) noexcept
{
    const char* p = reinterpret_cast<const char*>(s.utf16());
    size_t n = size_t(s.size()) * 2;
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
        p += 8;
        n -= 8;
    }
    if (n) {
        std::uint64_t v = 0;
        std::memcpy(&v, p, n);
        h = (h ^ v) * 0xc4ceb9fe1a85ec53ull;
    }
    h ^= h >> 29;
    return size_t(h);
}

// A map from texts to values, filled once and then probed; inserting a text again replaces its value.
template <typename V>
class TextTable {
public:
    TextTable() = default;

    bool isEmpty() const { return m_count == 0; }
    qsizetype size() const { return m_count; }

    void reserve(qsizetype n)
    {
        size_t want = 16;
        while (want < size_t(n) * 2)
            want *= 2;
        if (want > m_slots.size())
            rehash(want);
    }

    void insert(const QString& text, const V& value) { insert(text, textHash(text), value); }

    void insert(const QString& text, size_t hash, const V& value)
    {
        if (size_t(m_count + 1) * 2 > m_slots.size())
            rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
        Slot& s = probe(text, hash);
        if (!s.used) {
            s.used = true;
            s.hash = hash;
            s.text = text;
            ++m_count;
        }
        s.value = value;
    }

    V* find(QStringView text, size_t hash)
    {
        return const_cast<V*>(static_cast<const TextTable*>(this)->find(text, hash));
    }

    // The value of a text whose textHash is `hash`, or nullptr.
    const V* find(QStringView text, size_t hash) const
    {
        if (m_count == 0)
            return nullptr;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (!s.used)
                return nullptr;
            if (s.hash == hash && QStringView(s.text) == text)
                return &s.value;
        }
    }
    const V* find(QStringView text) const { return find(text, textHash(text)); }
    bool contains(QStringView text, size_t hash) const { return find(text, hash) != nullptr; }

private:
    struct Slot {
        size_t hash = 0;
        QString text;
        V value{};
        bool used = false;
    };

    Slot& probe(QStringView text, size_t hash)
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (!s.used || (s.hash == hash && QStringView(s.text) == text))
                return s;
        }
    }

    void rehash(size_t size)
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(size, Slot{});
        m_count = 0;
        for (Slot& s : old) {
            if (!s.used)
                continue;
            Slot& t = probe(s.text, s.hash);
            t = std::move(s);
            ++m_count;
        }
    }

    std::vector<Slot> m_slots;
    qsizetype m_count = 0;
};

// A set of texts in the same form.
class TextSet {
public:
    TextSet() = default;
    explicit TextSet(const QSet<QString>& texts)
    {
        m_table.reserve(texts.size());
        for (const QString& t : texts)
            m_table.insert(t, true);
    }
    void insert(const QString& text) { m_table.insert(text, true); }
    bool isEmpty() const { return m_table.isEmpty(); }
    bool contains(QStringView text, size_t hash) const { return m_table.contains(text, hash); }
    bool contains(QStringView text) const { return m_table.find(text) != nullptr; }

private:
    TextTable<bool> m_table;
};

// Facts about categories gathered in one pass, by the kind and category id of items: `get` makes an entry
// the first time a kind and id are met. Neighbouring items usually share their id text, so the last entry is
// kept at hand. A reference from `get` is valid until the next call.
template <typename V>
class PerCategory {
public:
    template <typename Make>
    V& get(const MediaItem& item, Make&& make)
    {
        const QString& cat = item.cat();
        const int kind = static_cast<int>(item.kind());
        if (m_last && cat.constData() == m_lastData && cat.size() == m_lastSize && kind == m_lastKind)
            return *m_last;
        const size_t hash = textHash(cat);
        TextTable<V>& table = m_tables[kind];
        V* v = table.find(cat, hash);
        if (!v) {
            table.insert(cat, hash, std::forward<Make>(make)());
            v = table.find(cat, hash);
        }
        m_last = v;
        m_lastData = cat.constData();
        m_lastSize = cat.size();
        m_lastKind = kind;
        return *v;
    }

private:
    TextTable<V> m_tables[3];
    V* m_last = nullptr;
    const QChar* m_lastData = nullptr;
    qsizetype m_lastSize = -1;
    int m_lastKind = -1;
};

}  // namespace velmora
