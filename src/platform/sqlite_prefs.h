#pragma once

#include "platform/errors.h"
#include "platform/prefs.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace velmora {

// A preference file that exists but is not a readable database (not SQLite, truncated, corrupted).
class DamagedStoreError : public Error {
public:
    using Error::Error;
};

// The preference store of the running program: one SQLite file, every write its own committed transaction.
// Values are cached in memory after the first read, so getters never touch the disk.
class SqlitePrefs final : public Prefs {
public:
    // Opens (creating when missing) the file; throws DamagedStoreError for a damaged file and Error when it
    // cannot open it for another reason (a folder that cannot be made, a file held by another program).
    explicit SqlitePrefs(const QString& filePath);

    // Opens the file; a damaged one is moved aside (kept for the user, with its journals) under a name that
    // says so, `setAside` gets that path, and a fresh store takes its place. Throws Error like the constructor
    // for anything else.
    static std::unique_ptr<SqlitePrefs> openRecovering(const QString& filePath, std::optional<QString>* setAside = nullptr);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::optional<PrefValue> value(const QString& key) const override;
    bool setValue(const QString& key, const PrefValue& value) override;
    bool remove(const QString& key) override;
    bool clear() override;
    QStringList keys() const override;
    void reload() override;
    bool flush() override;

    QString filePath() const { return m_path; }

private:
    bool exec(const QString& sql, const QVariantList& binds = {});

    QString m_path;
    QString m_connection;
    std::map<QString, PrefValue> m_cache;
};

}  // namespace velmora
