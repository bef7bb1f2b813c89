/*
 * Backs every preference operation with one in-memory map, so a write shows in the next read and
 * nothing outlives the object.
 */
#include "support/memory_prefs.h"

namespace velmora {

std::optional<PrefValue> MemoryPrefs::value(const QString& key) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

bool MemoryPrefs::setValue(const QString& key, const PrefValue& value)
{
    // Replaces the value of a key already there, which a plain insert would leave unchanged.
    m_values.insert_or_assign(key, value);
    return true;
}

bool MemoryPrefs::remove(const QString& key)
{
    m_values.erase(key);
    return true;
}

bool MemoryPrefs::clear()
{
    m_values.clear();
    return true;
}

QStringList MemoryPrefs::keys() const
{
    QStringList out;
    out.reserve(qsizetype(m_values.size()));
    for (const auto& [k, v] : m_values)
        out << k;
    return out;
}

}  // namespace velmora
