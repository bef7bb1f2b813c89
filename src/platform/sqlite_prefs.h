#pragma once

#include "platform/prefs.h"

#include <QString>

namespace velmora {

// The preference store of the running program: one SQLite file, every write its own committed transaction.
// Values are cached in memory after the first read, so getters never touch the disk.
class SqlitePrefs final : public Prefs {
public:
    // Opens (creating when missing) the file; throws Error when it cannot.
    explicit SqlitePrefs(const QString& filePath);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::optional<PrefValue> value(const QString& key) const override;
    bool setValue(const QString& key, const PrefValue& value) override;
    bool remove(const QString& key) override;
    bool clear() override;
    QStringList keys() const override;
    void reload() override;

    QString filePath() const { return m_path; }

private:
    bool exec(const QString& sql, const QVariantList& binds = {});

    QString m_path;
    QString m_connection;
    std::map<QString, PrefValue> m_cache;
};

}  // namespace velmora
