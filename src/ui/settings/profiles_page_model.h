#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

namespace velmora {

class AppState;
class ProfilesState;
struct Profile;

// A profile's avatar colour: one of six, chosen by the sum of the UTF-16 code units of its id, so that a
// rename never changes it.
QColor avatarColor(const QString& profileId);
// The first character (a whole grapheme) of the trimmed name in upper case, "?" for a blank name.
QString avatarLetter(const QString& name);
// The second line of a profile on the profiles page (English tags).
QString profileTags(const Profile& profile, bool hasPin);

// What the picker and the profiles page do with the household's profiles (QML type ProfilesPageModel).
class ProfilesPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* profiles READ profilesObject WRITE setProfilesObject NOTIFY changed)
    Q_PROPERTY(QObject* app READ appObject WRITE setAppObject NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)

public:
    static constexpr int maxProfiles = 8;

    explicit ProfilesPageModel(QObject* parent = nullptr);

    QObject* profilesObject() const;
    void setProfilesObject(QObject* profiles);
    QObject* appObject() const;
    void setAppObject(QObject* app);
    bool canAdd() const;

    // The profile's second line on the profiles page.
    Q_INVOKABLE QString tags(const QString& id) const;
    // The profile as a map ("id", "name", "kids", "locked", "own"); empty when it does not exist.
    Q_INVOKABLE QVariantMap profile(const QString& id) const;
    // Adds a profile; true when it is a Kids profile while no PIN is set (the page then suggests one).
    Q_INVOKABLE bool add(const QString& name, bool kids);
    // Sets one flag ("kids", "locked", "own") of a profile.
    Q_INVOKABLE void setFlag(const QString& id, const QString& flag, bool value);
    // A non-empty trimmed name replaces the profile's; anything else changes nothing.
    Q_INVOKABLE void rename(const QString& id, const QString& name);
    // Removes the profile and its stored personal data; false when it was not removed (the last one).
    Q_INVOKABLE bool remove(const QString& id);
    // Whether choosing the profile needs the PIN, and the hint the PIN dialog then shows.
    Q_INVOKABLE bool needsPin(const QString& id) const;
    Q_INVOKABLE QString pinHint(const QString& id) const;

Q_SIGNALS:
    void changed();

private:
    QPointer<ProfilesState> m_profiles;
    QPointer<AppState> m_app;
};

}  // namespace velmora
