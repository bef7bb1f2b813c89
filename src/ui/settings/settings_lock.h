#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <memory>

namespace velmora {

class ProfilesState;
class Timer;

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
    ~SettingsLockWatch() override;

    QObject* profilesObject() const;
    void setProfilesObject(QObject* profiles);
    int intervalMs() const { return m_intervalMs; }
    void setIntervalMs(int ms);
    bool locked() const { return m_locked; }
    bool watching() const;

Q_SIGNALS:
    void profilesChanged();
    void intervalChanged();
    void lockedChanged();

private:
    void reread();

    QPointer<ProfilesState> m_profiles;
    // From the timer source, so that tests move its time.
    std::unique_ptr<Timer> m_timer;
    int m_intervalMs = defaultIntervalMs;
    bool m_locked = false;
};

}  // namespace velmora
