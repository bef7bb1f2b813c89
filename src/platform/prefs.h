#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

namespace velmora {

// One stored preference value, typed as it was written.
using PrefValue = std::variant<bool, qint64, double, QString, QStringList>;

// The persistent key-value preference store. A write is durable when the call returns, so a crash or a kill
// loses nothing that was saved. Getters return nullopt when the key is absent or holds another type.
class Prefs {
public:
    virtual ~Prefs() = default;

    virtual std::optional<PrefValue> value(const QString& key) const = 0;
    virtual bool setValue(const QString& key, const PrefValue& value) = 0;
    virtual bool remove(const QString& key) = 0;
    virtual bool clear() = 0;
    virtual QStringList keys() const = 0;
    // Rereads the backing store (another writer may have changed it).
    virtual void reload() = 0;
    // Writes everything the store holds through to its file (before the program ends abruptly).
    virtual bool flush() { return true; }

    bool contains(const QString& key) const { return value(key).has_value(); }
    std::optional<bool> getBool(const QString& key) const { return get<bool>(key); }
    std::optional<qint64> getInt(const QString& key) const { return get<qint64>(key); }
    std::optional<double> getDouble(const QString& key) const { return get<double>(key); }
    std::optional<QString> getString(const QString& key) const { return get<QString>(key); }
    std::optional<QStringList> getStringList(const QString& key) const { return get<QStringList>(key); }

    bool setBool(const QString& key, bool v) { return setValue(key, v); }
    bool setInt(const QString& key, qint64 v) { return setValue(key, v); }
    bool setDouble(const QString& key, double v) { return setValue(key, v); }
    bool setString(const QString& key, const QString& v) { return setValue(key, v); }
    bool setStringList(const QString& key, const QStringList& v) { return setValue(key, v); }

private:
    template <typename T>
    std::optional<T> get(const QString& key) const
    {
        auto v = value(key);
        if (!v)
            return std::nullopt;
        if (auto* p = std::get_if<T>(&*v))
            return *p;
        return std::nullopt;
    }
};

}  // namespace velmora
