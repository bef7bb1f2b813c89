/*
 * Declares a preference store whose state belongs to the object alone, so each new instance starts
 * empty.
 */
#pragma once

#include "platform/prefs.h"

#include <map>

namespace velmora {

// Preferences held in memory only, for tests.
class MemoryPrefs final : public Prefs {
public:
    std::optional<PrefValue> value(const QString& key) const override;
    bool setValue(const QString& key, const PrefValue& value) override;
    bool remove(const QString& key) override;
    bool clear() override;
    QStringList keys() const override;
    void reload() override {}

private:
    // Sorted by key, which also fixes the order of keys().
    std::map<QString, PrefValue> m_values;
};

}  // namespace velmora
