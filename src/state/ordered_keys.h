#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velmora {

// Item keys in the order they were added, with quick membership: My List, watched marks.
class OrderedKeySet {
public:
    bool contains(const QString& key) const { return m_set.contains(key); }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }
    const QStringList& keys() const { return m_order; }
    const QSet<QString>& set() const { return m_set; }

    // False when the key was there already (it keeps its place).
    bool append(const QString& key)
    {
        if (m_set.contains(key))
            return false;
        m_set.insert(key);
        m_order.append(key);
        return true;
    }
    bool remove(const QString& key)
    {
        if (!m_set.remove(key))
            return false;
        m_order.removeOne(key);
        return true;
    }
    void clear()
    {
        m_order.clear();
        m_set.clear();
    }
    // The keys in this order, a repeated key kept at its first place.
    void assign(const QStringList& keys)
    {
        clear();
        for (const QString& k : keys)
            append(k);
    }

private:
    QStringList m_order;
    QSet<QString> m_set;
};

// A map from item key to value that remembers the order in which keys were added: the stored JSON objects
// keep that order, and the capped ones drop their oldest entries first.
template <typename V>
class OrderedMap {
public:
    bool contains(const QString& key) const { return m_values.contains(key); }
    const V* find(const QString& key) const
    {
        const auto it = m_values.constFind(key);
        return it == m_values.cend() ? nullptr : &*it;
    }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }
    const QStringList& keys() const { return m_order; }
    const QHash<QString, V>& values() const { return m_values; }

    // A key already present keeps its place; a new one goes to the end.
    void set(const QString& key, V value)
    {
        auto it = m_values.find(key);
        if (it != m_values.end()) {
            *it = std::move(value);
            return;
        }
        m_values.insert(key, std::move(value));
        m_order.append(key);
    }
    // The key goes to the end whether or not it was present.
    void setLast(const QString& key, V value)
    {
        remove(key);
        set(key, std::move(value));
    }
    bool remove(const QString& key)
    {
        if (!m_values.remove(key))
            return false;
        m_order.removeOne(key);
        return true;
    }
    void removeFirst()
    {
        if (m_order.isEmpty())
            return;
        m_values.remove(m_order.takeFirst());
    }
    void clear()
    {
        m_order.clear();
        m_values.clear();
    }

private:
    QStringList m_order;
    QHash<QString, V> m_values;
};

}  // namespace velmora
