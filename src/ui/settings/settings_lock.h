#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

namespace velmora {

class ProfilesState;

// Whether the settings tab shows its Kids lock (QML type SettingsLockWatch). The lock depends on time: while a
// Kids profile with a household PIN has the settings open, the lock is read again every `intervalMs` (one
// second past the five-minute window), so the first reading after the window has ended brings it back.
class SettingsLockWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* profiles READ profilesObject WRITE setProfilesObject NOTIFY profilesChanged)
    Q_PROPERTY(int intervalMs READ intervalMs WRITE setIntervalMs NOTIFY intervalChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(bool watching READ watching NOTIFY lockedChanged)

public:
    static constexpr int defaultIntervalMs = 301'000;

    explicit SettingsLockWatch(QObject* parent = nullptr);

    QObject* profilesObject() const;
    void setProfilesObject(QObject* profiles);
    int intervalMs() const { return m_timer.interval(); }
    void setIntervalMs(int ms);
    bool locked() const { return m_locked; }
    bool watching() const { return m_timer.isActive(); }

Q_SIGNALS:
    void profilesChanged();
    void intervalChanged();
    void lockedChanged();

private:
    void reread();

    QPointer<ProfilesState> m_profiles;
    QTimer m_timer;
    bool m_locked = false;
};

}  // namespace velmora
