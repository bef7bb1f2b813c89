/*
 * Lets QML show and change profiles by id, looking them up in ProfilesState on each call and
 * keeping no copy. Changes go back through its add(), update() and remove(), and its changed
 * signal is passed on as this model's own, so that bindings refresh. While no ProfilesState is
 * set, lookups return empty values and changes do nothing. AppState is needed just for deleting
 * the personal data of a removed profile.
 */
#include "ui/settings/profiles_page_model.h"

#include "l10n/l10n.h"
#include "platform/text.h"
#include "state/app_state.h"
#include "state/profiles_state.h"

#include <QTextBoundaryFinder>

namespace velmora {

namespace {

// The caller does not wait for this task, so failures have to end here. The arguments are copies
// because they must outlive the call that started it.
QCoro::Task<> forgetQuietly(QPointer<AppState> app, QString id)
{
    try {
        if (app)
            co_await app->forgetProfile(id);
    } catch (...) {
        // What cannot be deleted now stays unreachable: no profile has that id any more.
    }
}

}  // namespace

// For the id "ab" the sum is 97 + 98 = 195, and 195 % 6 = 3 picks the fourth colour. Reordering or
// extending the table would recolour existing profiles, and the divisor has to match its length.
QColor avatarColor(const QString& profileId)
{
    static constexpr QRgb colors[] = {0xFFFF3D71, 0xFFFFB02E, 0xFF2FBF8F, 0xFF5B8CFF, 0xFF9D4EDD, 0xFFFF7B00};
    quint64 sum = 0;
    for (const QChar c : profileId)
        sum += c.unicode();
    return QColor::fromRgba(colors[sum % 6]);
}

QString avatarLetter(const QString& name)
{
    const QString trimmed = trimText(name);
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    // Cutting at a grapheme boundary keeps an emoji or a letter with a combining accent whole,
    // where one code unit could be half a character. The upper case can be longer than the letter:
    // "ß" gives "SS".
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = finder.toNextBoundary();
    return trimmed.left(end > 0 ? end : 1).toUpper();
}

// A locked profile gets its PIN tag only while a PIN exists. A Kids profile with its own settings
// reads "Kids · Own settings"; the sentence about the list and history stands in when no tag
// applies.
QString profileTags(const Profile& profile, bool hasPin)
{
    QStringList tags;
    if (profile.kids)
        tags << QStringLiteral("Kids");
    if (profile.locked && hasPin)
        tags << QStringLiteral("PIN to open");
    if (profile.ownSettings)
        tags << QStringLiteral("Own settings");
    if (tags.isEmpty())
        return velmora::tr(QStringLiteral("Own My List, history and resume positions"));
    return tags.join(QStringLiteral(" · "));
}

ProfilesPageModel::ProfilesPageModel(QObject* parent) : QObject(parent) {}

QObject* ProfilesPageModel::profilesObject() const { return m_profiles; }

void ProfilesPageModel::setProfilesObject(QObject* profiles)
{
    // Without this the previous object would go on triggering changed(), and setting the same
    // object twice would signal each change twice.
    if (m_profiles)
        disconnect(m_profiles, nullptr, this, nullptr);
    m_profiles = qobject_cast<ProfilesState*>(profiles);
    if (m_profiles)
        connect(m_profiles, &ProfilesState::changed, this, &ProfilesPageModel::changed);
    Q_EMIT changed();
}

QObject* ProfilesPageModel::appObject() const { return m_app; }

void ProfilesPageModel::setAppObject(QObject* app)
{
    m_app = qobject_cast<AppState*>(app);
    Q_EMIT changed();
}

bool ProfilesPageModel::canAdd() const { return m_profiles && m_profiles->profiles().size() < maxProfiles; }

QString ProfilesPageModel::tags(const QString& id) const
{
    if (!m_profiles)
        return {};
    for (const Profile& p : m_profiles->profiles())
        if (p.id == id)
            return profileTags(p, m_profiles->hasPin());
    return {};
}

QVariantMap ProfilesPageModel::profile(const QString& id) const
{
    if (!m_profiles)
        return {};
    for (const QVariant& v : m_profiles->profileList()) {
        const QVariantMap map = v.toMap();
        if (map.value(QStringLiteral("id")).toString() == id)
            return map;
    }
    return {};
}

// False is also the answer when nothing was added, because the limit is reached or no
// ProfilesState is set, so it does not tell whether the profile exists.
bool ProfilesPageModel::add(const QString& name, bool kids)
{
    if (!canAdd())
        return false;
    // The field takes at most 20 characters; a longer text from elsewhere is cut the same way.
    const Profile added = m_profiles->add(name.left(20), kids);
    return added.kids && !m_profiles->hasPin();
}

// copyWith() takes name, kids, locked and own in that order, and nullopt keeps the present value.
// An unknown id or flag name changes nothing.
void ProfilesPageModel::setFlag(const QString& id, const QString& flag, bool value)
{
    if (!m_profiles)
        return;
    for (const Profile& p : m_profiles->profiles()) {
        if (p.id != id)
            continue;
        if (flag == QLatin1String("kids"))
            m_profiles->update(p.copyWith(std::nullopt, value));
        else if (flag == QLatin1String("locked"))
            // A profile can only be marked as needing the PIN while there is one.
            m_profiles->update(p.copyWith(std::nullopt, std::nullopt, value && m_profiles->hasPin()));
        else if (flag == QLatin1String("own"))
            m_profiles->update(p.copyWith(std::nullopt, std::nullopt, std::nullopt, value));
        return;
    }
}

void ProfilesPageModel::rename(const QString& id, const QString& name)
{
    // Trimmed before the cut, so that leading spaces do not use up the 20 characters.
    const QString trimmed = trimText(name).left(20);
    if (!m_profiles || trimmed.isEmpty())
        return;
    for (const Profile& p : m_profiles->profiles())
        if (p.id == id) {
            m_profiles->update(p.copyWith(trimmed));
            return;
        }
}

bool ProfilesPageModel::remove(const QString& id)
{
    // The profile goes first and its data after: when the removal is refused, the data must stay.
    // True is returned without waiting for the data to be deleted.
    if (!m_profiles || !m_profiles->remove(id))
        return false;
    forgetQuietly(m_app, id);
    return true;
}

bool ProfilesPageModel::needsPin(const QString& id) const { return m_profiles && m_profiles->needsPinToEnter(id); }

// Assumes that needsPin() was true. A profile that is not locked, or an unknown id, gets the
// sentence about leaving a Kids profile.
QString ProfilesPageModel::pinHint(const QString& id) const
{
    if (!m_profiles)
        return {};
    for (const Profile& p : m_profiles->profiles())
        if (p.id == id && p.locked)
            return p.name + QStringLiteral(" is locked.");
    return velmora::tr(QStringLiteral("Leaving a Kids profile needs the PIN."));
}

}  // namespace velmora
