#include "state/profiles_state.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/prefs.h"
#include "platform/text.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <algorithm>
#include <array>

Q_LOGGING_CATEGORY(lcProfiles, "velmora.profiles")

namespace velmora {

namespace {

const QString kProfilesKey = QStringLiteral("profiles");
const QString kCurrentKey = QStringLiteral("profileCurrent");
const QString kPinHashKey = QStringLiteral("pinHash");
const QString kPinSaltKey = QStringLiteral("pinSalt");

Profile builtInProfile()
{
    return Profile{QStringLiteral("main"), QStringLiteral("Main"), false, false, false};
}

qint64 nowMs()
{
    return Clock::current().nowMs();
}

// 12 bytes from the secure random source as URL-safe base64: 16 characters, no padding.
QString newSalt()
{
    std::array<quint32, 3> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof(words)));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace

ProfilesState::ProfilesState(Prefs& prefs, QObject* parent)
    : QObject(parent), m_store(prefs), m_profiles{builtInProfile()}, m_currentId(QStringLiteral("main"))
{
}

QCoro::Task<> ProfilesState::init()
{
    m_prefs = &m_store;
    if (auto stored = readStoredProfiles())
        m_profiles = std::move(*stored);
    if (auto id = m_prefs->getString(kCurrentKey)) {
        if (std::any_of(m_profiles.cbegin(), m_profiles.cend(), [&](const Profile& p) { return p.id == *id; }))
            m_currentId = *id;
    }
    readPin();
    co_return;
}

std::optional<QList<Profile>> ProfilesState::readStoredProfiles() const
{
    const auto text = m_prefs->getString(kProfilesKey);
    if (!text)
        return std::nullopt;
    const auto json = parseJson(*text);
    if (!json || !json->is_array() || json->empty())
        return std::nullopt;
    QList<Profile> list;
    try {
        for (const Json& element : *json)
            list << Profile::fromJson(element);
    } catch (const Error&) {
        // One bad element voids the whole list: a half-read household is worse than the old one.
        return std::nullopt;
    }
    return list;
}

void ProfilesState::readPin()
{
    m_pinHash = m_prefs->getString(kPinHashKey);
    m_pinSalt = m_prefs->getString(kPinSaltKey);
    if (m_pinHash.has_value() != m_pinSalt.has_value()) {
        // Half a PIN can never be checked; treating it as set would lock everyone out for good.
        qCWarning(lcProfiles) << "stored PIN is incomplete (hash or salt missing); no PIN is in force";
        m_pinHash.reset();
        m_pinSalt.reset();
    }
}

void ProfilesState::save()
{
    if (!m_prefs)
        return;
    Json list = Json::array();
    for (const Profile& p : std::as_const(m_profiles))
        list.push_back(p.toJson());
    m_prefs->setString(kProfilesKey, toJsonText(list));
    m_prefs->setString(kCurrentKey, m_currentId);
    if (m_pinHash && m_pinSalt) {
        m_prefs->setString(kPinHashKey, *m_pinHash);
        m_prefs->setString(kPinSaltKey, *m_pinSalt);
    } else {
        m_prefs->remove(kPinHashKey);
        m_prefs->remove(kPinSaltKey);
    }
}

const Profile& ProfilesState::current() const
{
    for (const Profile& p : m_profiles)
        if (p.id == m_currentId)
            return p;
    return m_profiles.first();
}

bool ProfilesState::needsPick() const
{
    return m_profiles.size() >= 2 && !m_picked;
}

void ProfilesState::select(const QString& id)
{
    if (std::none_of(m_profiles.cbegin(), m_profiles.cend(), [&](const Profile& p) { return p.id == id; }))
        return;
    m_currentId = id;
    m_picked = true;
    m_settingsUntilMs.reset();
    save();
    Q_EMIT changed();
}

QString ProfilesState::uniqueNewId() const
{
    // Microseconds since the epoch in base 36; two profiles added within the clock's resolution would
    // share one, so a taken id moves on to the next free value.
    qint64 stamp = nowMs() * 1000;
    auto taken = [this](const QString& id) {
        return std::any_of(m_profiles.cbegin(), m_profiles.cend(), [&](const Profile& p) { return p.id == id; });
    };
    QString id = QStringLiteral("p") + QString::number(stamp, 36);
    while (taken(id))
        id = QStringLiteral("p") + QString::number(++stamp, 36);
    return id;
}

Profile ProfilesState::add(const QString& name, bool kids)
{
    Profile p;
    p.id = uniqueNewId();
    p.name = trimText(name);
    if (p.name.isEmpty())
        p.name = QStringLiteral("Profile %1").arg(m_profiles.size() + 1);
    p.kids = kids;
    // Adding a second profile while the only one is in use must not send the user to the picker: the
    // profile in use counts as picked for this run.
    if (!needsPick())
        m_picked = true;
    m_profiles << p;
    save();
    Q_EMIT changed();
    return p;
}

void ProfilesState::update(const Profile& profile)
{
    for (Profile& p : m_profiles)
        if (p.id == profile.id)
            p = profile;
    save();
    Q_EMIT changed();
}

bool ProfilesState::remove(const QString& id)
{
    if (m_profiles.size() < 2)
        return false;
    QList<Profile> kept;
    for (const Profile& p : std::as_const(m_profiles))
        if (p.id != id)
            kept << p;
    // Profiles sharing one id (a hand-edited store) must not leave the household empty.
    if (kept.isEmpty())
        return false;
    m_profiles = std::move(kept);
    if (m_currentId == id)
        m_currentId = m_profiles.first().id;
    save();
    Q_EMIT changed();
    return true;
}

void ProfilesState::setPin(const QString& pin)
{
    const QString salt = newSalt();
    m_pinSalt = salt;
    m_pinHash = hashPin(pin, salt);
    m_failures = 0;
    m_lockUntilMs.reset();
    save();
    Q_EMIT changed();
}

void ProfilesState::clearPin()
{
    m_pinSalt.reset();
    m_pinHash.reset();
    for (Profile& p : m_profiles)
        if (p.locked)
            p = p.copyWith(std::nullopt, std::nullopt, false);
    m_settingsUntilMs.reset();
    save();
    Q_EMIT changed();
}

PinResult ProfilesState::checkPin(const QString& pin)
{
    if (!hasPin())
        return PinResult::ok;
    if (lockedSeconds() >= 1)
        return PinResult::lockedOut;
    if (hashPin(pin, *m_pinSalt) == *m_pinHash) {
        m_failures = 0;
        m_lockUntilMs.reset();
        return PinResult::ok;
    }
    if (++m_failures < maxFailures)
        return PinResult::wrong;
    m_failures = 0;
    m_lockUntilMs = nowMs() + lockOutMs;
    Q_EMIT changed();
    return PinResult::lockedOut;
}

QString ProfilesState::hashPin(const QString& pin, const QString& salt)
{
    const QByteArray text = (salt + u':' + pin).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

int ProfilesState::lockedSeconds() const
{
    if (!m_lockUntilMs)
        return 0;
    // Whole seconds left, truncated toward zero, plus one while that is not negative. The clock counts
    // milliseconds and a reading is taken as made just after the instant it names, so a fresh lock reads
    // 30 and the lock lifts 31 seconds after it began.
    const qint64 leftUs = (*m_lockUntilMs - nowMs()) * 1000 - 1;
    const qint64 seconds = leftUs / 1'000'000;
    return seconds >= 0 ? int(seconds + 1) : 0;
}

bool ProfilesState::needsPinToEnter(const Profile& target) const
{
    if (!hasPin())
        return false;
    const Profile& cur = current();
    // Until someone picked a profile in this run, the stored current one was not entered by anyone here:
    // a locked profile asks for the PIN even when it was the one in use last time.
    if (target.id == cur.id)
        return !m_picked && target.locked;
    if (target.locked)
        return true;
    if (cur.kids)
        return !target.kids;
    return false;
}

bool ProfilesState::needsPinToEnter(const QString& id) const
{
    for (const Profile& p : m_profiles)
        if (p.id == id)
            return needsPinToEnter(p);
    return false;
}

bool ProfilesState::settingsLocked() const
{
    if (!hasPin() || !current().kids)
        return false;
    return !(m_settingsUntilMs && *m_settingsUntilMs > nowMs());
}

void ProfilesState::openSettings()
{
    m_settingsUntilMs = nowMs() + settingsWindowMs;
    Q_EMIT changed();
}

void ProfilesState::reload()
{
    if (!m_prefs)
        return;
    if (auto stored = readStoredProfiles())
        m_profiles = std::move(*stored);
    if (std::none_of(m_profiles.cbegin(), m_profiles.cend(), [&](const Profile& p) { return p.id == m_currentId; }))
        m_currentId = m_profiles.first().id;
    readPin();
    Q_EMIT changed();
}

QVariantList ProfilesState::profileList() const
{
    QVariantList out;
    out.reserve(m_profiles.size());
    for (const Profile& p : m_profiles)
        out << QVariantMap{{QStringLiteral("id"), p.id},
                           {QStringLiteral("name"), p.name},
                           {QStringLiteral("kids"), p.kids},
                           {QStringLiteral("locked"), p.locked},
                           {QStringLiteral("own"), p.ownSettings}};
    return out;
}

}  // namespace velmora
