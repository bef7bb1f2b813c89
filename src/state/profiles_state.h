#pragma once

#include "models/profile.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <optional>

namespace velmora {

class Prefs;

// The household: viewer profiles, the current profile, the household PIN (kept as a salted hash) with its
// lock-out after wrong entries, and the short window in which a Kids profile may open the settings.
class ProfilesState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList profiles READ profileList NOTIFY changed)
    Q_PROPERTY(QString currentId READ currentProfileId NOTIFY changed)
    Q_PROPERTY(QString currentName READ currentName NOTIFY changed)
    Q_PROPERTY(bool currentKids READ currentKids NOTIFY changed)
    Q_PROPERTY(bool needsPick READ needsPick NOTIFY changed)
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY changed)
    // Time-dependent: views reread these when they rebuild.
    Q_PROPERTY(bool settingsLocked READ settingsLocked NOTIFY changed)
    Q_PROPERTY(int lockedSeconds READ lockedSeconds NOTIFY changed)
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class PinResult { ok, wrong, lockedOut };
    Q_ENUM(PinResult)

    static constexpr int maxFailures = 5;
    static constexpr qint64 lockOutMs = 30'000;
    static constexpr qint64 settingsWindowMs = 300'000;

    explicit ProfilesState(Prefs& prefs, QObject* parent = nullptr);

    // Loads the stored profiles and PIN. Called once at start-up.
    QCoro::Task<> init();

    const QList<Profile>& profiles() const { return m_profiles; }
    QString currentId() const { return m_currentId; }
    // The profile named by currentId, else the first.
    const Profile& current() const;
    // The id of current(): currentId may name a profile that no longer exists.
    QString currentProfileId() const { return current().id; }
    QString currentName() const { return current().name; }
    bool currentKids() const { return current().kids; }
    // At least two profiles and none chosen in this run.
    bool needsPick() const;
    bool hasPin() const { return m_pinHash.has_value(); }
    std::optional<QString> pinHash() const { return m_pinHash; }
    std::optional<QString> pinSalt() const { return m_pinSalt; }

    Q_INVOKABLE void select(const QString& id);
    Profile add(const QString& name, bool kids);
    void update(const Profile& profile);
    // False, changing nothing, when it is the last profile.
    Q_INVOKABLE bool remove(const QString& id);

    Q_INVOKABLE void setPin(const QString& pin);
    Q_INVOKABLE void clearPin();
    Q_INVOKABLE PinResult checkPin(const QString& pin);
    // SHA-256 of the UTF-8 text "salt:pin", lowercase hexadecimal.
    static QString hashPin(const QString& pin, const QString& salt);

    // Seconds left of the lock-out, 0 when none.
    int lockedSeconds() const;
    bool needsPinToEnter(const Profile& target) const;
    Q_INVOKABLE bool needsPinToEnter(const QString& id) const;
    // Whether the settings are closed to the current profile.
    bool settingsLocked() const;
    // Opens the settings to a Kids profile for five minutes.
    Q_INVOKABLE void openSettings();

    // Rereads the stored profiles and PIN (after a sync wrote them).
    void reload();

    // For views: the profiles as maps with "id", "name", "kids", "locked" and "own".
    QVariantList profileList() const;

Q_SIGNALS:
    void changed();

private:
    std::optional<QList<Profile>> readStoredProfiles() const;
    void readPin();
    void save();
    QString uniqueNewId() const;

    Prefs& m_store;
    Prefs* m_prefs = nullptr;  // set by init: nothing is saved before
    QList<Profile> m_profiles;
    QString m_currentId;
    std::optional<QString> m_pinHash;
    std::optional<QString> m_pinSalt;
    bool m_picked = false;
    std::optional<qint64> m_settingsUntilMs;
    int m_failures = 0;
    std::optional<qint64> m_lockUntilMs;
};

using PinResult = ProfilesState::PinResult;

}  // namespace velmora
