/*
 * Keeps the program's settings in one fixed table of typed values and stores changes as they are
 * made. A change passes from set() or setValue() through coerce(), which checks its type, to
 * store(), which writes either the shared values or the overlay of a profile that has its own
 * settings. Reads look in the overlay first and fall back to the shared values. Three credentials
 * go to the secret store, the other settings to the preferences. Nothing is saved until load() has
 * set m_prefs, so load() has to run before bindProfiles(). Shader lists are kept beside the table
 * and saved together.
 */
#include "state/settings_state.h"

#include "platform/async.h"
#include "platform/device_info.h"
#include "platform/errors.h"
#include "platform/prefs.h"
#include "platform/secret_store.h"
#include "services/provider/net_config.h"
#include "state/profiles_state.h"

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QMetaType>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcSettings, "velmora.settings")

namespace velmora {

namespace {

// Positions in the key table, for the typed getters.
enum class K : int {
    // The order must be that of the rows in settingsTable(), since each enumerator is used as an
    // index into it. A new setting needs its name here and its row at the same position there.
    decoder, videoOutput, reminderLead, fastStart, bufferSecs, speed, autoResume, pauseOnLeave, lumbraTab,
    lumbraUrl, watchPage, autoplayNext, creditsNext, aspect, seekSecs, skipSecs, controlsHideSecs, audioLang,
    subLang, subsOn, subSize, subColor, subBg, subBold, subBottom, uiScale, posterSize, startTab, lastTab,
    lastLive, lastLiveOpen, language, watchNextRow, startOnBoot, updating, animePage, tvMode, tvWidth,
    onboarded, layout, bedtime, screensaver, accentColor, background, appIcon, hideAdult, sortAz,
    mergeDuplicates, hideDead, livePreview, use24h, guideView, userAgent, tmdbKey, osKey, osUser, osPass,
    realPosters, count
};
// Checks the number of entries only. Two swapped names still compile, and their getters would then
// read each other's row.
static_assert(int(K::count) == SettingsState::keyCount);

constexpr int at(K k) { return int(k); }

SettingKey entry(const char* key, SettingValue def, bool perProfile = false)
{
    // The type is taken from the variant alternative the default holds, so SettingType must list
    // its values in the order of SettingValue's alternatives. It is read before def is moved from.
    const auto type = SettingType(def.index());
    return SettingKey{QString::fromLatin1(key), type, std::move(def), perProfile};
}
SettingValue textValue(const char* s) { return QString::fromLatin1(s); }
// These small wrappers fix which alternative a default gets: intValue(20) is a 64-bit integer and
// realValue(1.0) a double, and that choice decides what coerce() later accepts for the key.
SettingValue intValue(qint64 v) { return v; }
SettingValue realValue(double v) { return v; }
SettingValue flagValue(bool v) { return v; }

constexpr bool kPerProfile = true;

// The profile id is appended to this prefix, so each profile's overlay is one preference entry,
// for example "profileSettings:abc" for the id "abc".
const QString kOverlayPrefix = QStringLiteral("profileSettings:");
const QString kShaderCustom = QStringLiteral("shaderCustom");
const QString kShaderOrder = QStringLiteral("shaderOrder");
const QString kShaderEnabled = QStringLiteral("shaderEnabled");

const QHash<QString, int>& indexByKey()
{
    // Built from the table on the first call and kept, so a lookup by name need not scan the rows.
    static const QHash<QString, int> map = [] {
        QHash<QString, int> m;
        const auto& table = settingsTable();
        for (int i = 0; i < int(table.size()); ++i)
            m.insert(table[size_t(i)].key, i);
        return m;
    }();
    return map;
}

bool isSecret(int index)
{
    // Must name the same keys as secretSettingKeys(). This test keeps a key out of the ordinary
    // preference reads and writes, while that list drives the reads from the secret store; a key
    // in only one of them would be saved in one place and looked for in another.
    return index == at(K::tmdbKey) || index == at(K::osKey) || index == at(K::osPass);
}

std::optional<Json> prefToJson(const PrefValue& v)
{
    return std::visit([](const auto& x) -> std::optional<Json> {
        using T = std::decay_t<decltype(x)>;
        // A string list is no valid value for a setting in the table. It yields nullopt, which
        // readTableFromPrefs() reports as a value of another type.
        if constexpr (std::is_same_v<T, QString>)
            return toJson(x);
        else if constexpr (std::is_same_v<T, QStringList>)
            return std::nullopt;
        else
            return Json(x);
    }, v);
}

PrefValue toPref(const SettingValue& v)
{
    // Compiles only while each alternative of SettingValue converts to PrefValue, so a new setting
    // type has to be storable as a preference too.
    return std::visit([](const auto& x) -> PrefValue { return x; }, v);
}

QStringList uniqueList(const QStringList& list)
{
    // Keeps the first occurrence of each string and its place: a, b, a, c becomes a, b, c.
    QStringList out;
    QSet<QString> seen;
    for (const QString& s : list)
        if (!seen.contains(s)) {
            seen.insert(s);
            out << s;
        }
    return out;
}

Json jsonFromVariant(const QVariant& v)
{
    // The variant's own type decides the JSON type, so the text "5" stays text and is refused for
    // an integer setting. Unsigned values stay unsigned here, which lets coerce() see one that is
    // too large for qint64. Types not listed become null, which coerce() accepts for no setting.
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong: return qint64(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return quint64(v.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QString: return toJson(v.toString());
    default: return Json();  // never coerces
    }
}

}  // namespace

const std::array<SettingKey, 58>& settingsTable()
{
    // The row number is the setting's index everywhere: in m_values, in the overlay and in K.
    // Stored data goes by the key text instead, so rows may move if K moves with them, but a
    // renamed key no longer finds its stored value. The default also fixes the type, so changing a
    // default from 5 to 5.0 through realValue() would change what is accepted.
    static const std::array<SettingKey, 58> table{
        entry("decoder", textValue("auto")),
        entry("videoOutput", textValue("auto")),
        entry("reminderLead", intValue(5)),
        entry("fastStart", flagValue(true)),
        entry("bufferSecs", intValue(20)),
        entry("speed", realValue(1.0)),
        entry("autoResume", flagValue(true)),
        entry("pauseOnLeave", flagValue(false)),
        entry("lumbraTab", flagValue(true)),
        entry("lumbraUrl", textValue("")),
        entry("watchPage", flagValue(true)),
        entry("autoplayNext", flagValue(true)),
        entry("creditsNext", flagValue(true)),
        entry("aspect", textValue("auto")),
        entry("seekSecs", intValue(10)),
        entry("skipSecs", intValue(90)),
        entry("controlsHideSecs", intValue(5)),
        entry("audioLang", textValue(""), kPerProfile),
        entry("subLang", textValue(""), kPerProfile),
        entry("subsOn", flagValue(true), kPerProfile),
        entry("subSize", realValue(36.0), kPerProfile),
        entry("subColor", intValue(4294967295LL), kPerProfile),
        entry("subBg", flagValue(true), kPerProfile),
        entry("subBold", flagValue(false), kPerProfile),
        entry("subBottom", realValue(48.0), kPerProfile),
        entry("uiScale", realValue(1.0), kPerProfile),
        entry("posterSize", realValue(1.0), kPerProfile),
        entry("startTab", intValue(0), kPerProfile),
        entry("lastTab", intValue(0)),
        entry("lastLive", textValue("")),
        entry("lastLiveOpen", flagValue(false)),
        entry("language", textValue("system")),
        entry("watchNextRow", flagValue(true)),
        entry("startOnBoot", flagValue(false)),
        entry("updating", flagValue(false)),
        entry("animePage", textValue("auto")),
        entry("tvMode", textValue("auto")),
        entry("tvWidth", intValue(1280)),
        entry("onboarded", flagValue(false)),
        entry("layout", textValue("marquee"), kPerProfile),
        entry("bedtime", textValue("off"), kPerProfile),
        entry("screensaver", textValue("auto")),
        entry("accentColor", intValue(0), kPerProfile),
        entry("background", textValue("layout"), kPerProfile),
        entry("appIcon", textValue("crown")),
        entry("hideAdult", flagValue(false), kPerProfile),
        entry("sortAz", flagValue(false), kPerProfile),
        entry("mergeDuplicates", flagValue(true), kPerProfile),
        entry("hideDead", flagValue(false)),
        entry("livePreview", flagValue(true), kPerProfile),
        entry("use24h", flagValue(true), kPerProfile),
        entry("guideView", textValue("compact")),
        entry("userAgent", textValue("")),
        entry("tmdbKey", textValue("")),
        entry("osKey", textValue("")),
        entry("osUser", textValue("")),
        entry("osPass", textValue("")),
        entry("realPosters", flagValue(true)),
    };
    return table;
}

std::optional<int> settingIndex(QStringView key)
{
    // The match is exact and case-sensitive. Callers that pass names from outside test for
    // nullopt; those that pass names from the key lists below dereference at once, so each name in
    // these lists must have a row in the table.
    const auto& map = indexByKey();
    auto it = map.constFind(key.toString());
    if (it == map.constEnd())
        return std::nullopt;
    return *it;
}

const QStringList& perProfileSettingKeys()
{
    // These must be the rows marked kPerProfile. syncProfile() and resetAll() fill an overlay from
    // this list, while store() and the overlay reader go by the mark. A row marked but left out
    // here would not be copied into a new overlay and would keep following the shared value.
    static const QStringList keys{
        QStringLiteral("layout"),   QStringLiteral("accentColor"), QStringLiteral("background"),
        QStringLiteral("uiScale"),  QStringLiteral("posterSize"),  QStringLiteral("startTab"),
        QStringLiteral("audioLang"), QStringLiteral("subLang"),    QStringLiteral("subsOn"),
        QStringLiteral("subSize"),  QStringLiteral("subColor"),    QStringLiteral("subBg"),
        QStringLiteral("subBold"),  QStringLiteral("subBottom"),   QStringLiteral("hideAdult"),
        QStringLiteral("sortAz"),   QStringLiteral("use24h"),      QStringLiteral("mergeDuplicates"),
        QStringLiteral("livePreview"), QStringLiteral("bedtime"),
    };
    return keys;
}

const QStringList& accountSettingKeys()
{
    // Left out of toMap() and skipped by applyMap(), so a backup neither carries nor changes them.
    // osUser belongs here but not to the secret keys: it is kept in the ordinary preferences.
    static const QStringList keys{QStringLiteral("tmdbKey"), QStringLiteral("osKey"), QStringLiteral("osUser"),
                                  QStringLiteral("osPass")};
    return keys;
}

const QStringList& deviceSettingKeys()
{
    // applyMap() skips these, so a map from another device cannot change them here. toMap() still
    // writes them. layout is also a per-profile setting, and the skip applies to it in either
    // role.
    static const QStringList keys{QStringLiteral("tvMode"),      QStringLiteral("tvWidth"),
                                  QStringLiteral("layout"),      QStringLiteral("videoOutput"),
                                  QStringLiteral("onboarded"),   QStringLiteral("appIcon")};
    return keys;
}

const QStringList& secretSettingKeys()
{
    // Has to agree with isSecret(). load() and readCredentials() walk this list and expect each of
    // these settings to hold text.
    static const QStringList keys{QStringLiteral("tmdbKey"), QStringLiteral("osKey"), QStringLiteral("osPass")};
    return keys;
}

Json settingToJson(const SettingValue& value)
{
    return std::visit([](const auto& x) -> Json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, QString>)
            return toJson(x);
        else
            return Json(x);
    }, value);
}

QVariant settingToVariant(const SettingValue& value)
{
    return std::visit([](const auto& x) { return QVariant::fromValue(x); }, value);
}

// ------------------------------------------------------------------ built-in shaders

const QList<ShaderDef>& SettingsState::builtInShaders()
{
    // The ids are what m_enabled and m_order store, so a changed id would lose a user's choice and
    // position. A custom shader with the same id replaces the built-in one in shaders(). In the
    // sharpen source, a pixel of luma 0.5 whose four neighbours average 0.4 becomes 0.5 + 0.1 *
    // 0.6 = 0.56, and the clamp keeps the result within 0 to 1.
    static const QList<ShaderDef> shaders{
        ShaderDef{QStringLiteral("sharpen"), QStringLiteral("Sharpen"),
                  QStringLiteral("Mild luma unsharp mask for soft streams"),
                  QStringLiteral("//!DESC Velmora Sharpen\n"
                                 "//!HOOK LUMA\n"
                                 "//!BIND HOOKED\n"
                                 "\n"
                                 "#define STRENGTH 0.6\n"
                                 "\n"
                                 "vec4 hook()\n"
                                 "{\n"
                                 "    vec4 c = HOOKED_tex(HOOKED_pos);\n"
                                 "    float blur = (HOOKED_texOff(vec2(0.0, -1.0)).x + HOOKED_texOff(vec2(0.0, 1.0)).x\n"
                                 "                + HOOKED_texOff(vec2(1.0, 0.0)).x + HOOKED_texOff(vec2(-1.0, 0.0)).x) * 0.25;\n"
                                 "    c.x = clamp(c.x + (c.x - blur) * STRENGTH, 0.0, 1.0);\n"
                                 "    return c;\n"
                                 "}\n"),
                  true},
        ShaderDef{QStringLiteral("vibrance"), QStringLiteral("Vibrance"),
                  QStringLiteral("Boost color saturation a little"),
                  QStringLiteral("//!DESC Velmora Vibrance\n"
                                 "//!HOOK OUTPUT\n"
                                 "//!BIND HOOKED\n"
                                 "\n"
                                 "vec4 hook()\n"
                                 "{\n"
                                 "    vec4 c = HOOKED_tex(HOOKED_pos);\n"
                                 "    float l = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));\n"
                                 "    c.rgb = vec3(l) + (c.rgb - vec3(l)) * 1.25;\n"
                                 "    return c;\n"
                                 "}\n"),
                  true},
        ShaderDef{QStringLiteral("warm"), QStringLiteral("Night warm"),
                  QStringLiteral("Warmer color temperature for late viewing"),
                  QStringLiteral("//!DESC Velmora Night warm\n"
                                 "//!HOOK OUTPUT\n"
                                 "//!BIND HOOKED\n"
                                 "\n"
                                 "vec4 hook()\n"
                                 "{\n"
                                 "    vec4 c = HOOKED_tex(HOOKED_pos);\n"
                                 "    c.rgb *= vec3(1.0, 0.92, 0.78);\n"
                                 "    return c;\n"
                                 "}\n"),
                  true},
        ShaderDef{QStringLiteral("grain"), QStringLiteral("Film grain"),
                  QStringLiteral("Subtle animated grain that hides banding"),
                  QStringLiteral("//!DESC Velmora Film grain\n"
                                 "//!HOOK OUTPUT\n"
                                 "//!BIND HOOKED\n"
                                 "\n"
                                 "vec4 hook()\n"
                                 "{\n"
                                 "    vec4 c = HOOKED_tex(HOOKED_pos);\n"
                                 "    vec2 p = HOOKED_pos * HOOKED_size + vec2(float(frame));\n"
                                 "    float g = fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;\n"
                                 "    c.rgb += vec3(g * 0.04);\n"
                                 "    return c;\n"
                                 "}\n"),
                  true},
    };
    return shaders;
}

// ------------------------------------------------------------------ state

SettingsState::SettingsState(Prefs& prefs, SecretStore& secrets, QObject* parent)
    : QObject(parent), m_store(prefs), m_secrets(secrets)
{
    // Each slot gets its default here, so the typed getters find the right alternative even before
    // load() has run.
    const auto& table = settingsTable();
    for (int i = 0; i < keyCount; ++i)
        m_values[size_t(i)] = table[size_t(i)].def;
}

void SettingsState::Overlay::put(int index, SettingValue v)
{
    // An index enters order only when its slot was empty, so it is listed once however often the
    // value changes. saveOverlay() relies on this: each index in order has a filled slot.
    if (!values[size_t(index)])
        order.push_back(index);
    values[size_t(index)] = std::move(v);
}

const SettingValue& SettingsState::g(int index) const
{
    // An empty overlay slot means the profile has no value of its own for that setting, and the
    // shared one shows through. The result is a reference into the overlay or m_values, so it must
    // not be kept across a change.
    if (m_overlay)
        if (const auto& v = m_overlay->values[size_t(index)])
            return *v;
    return m_values[size_t(index)];
}

// std::get throws when the slot holds another alternative. That does not happen as long as the
// index fits the getter, because values reach the slots as table defaults, through coerce(), or as
// text for the credentials.
bool SettingsState::flag(int index) const { return std::get<bool>(g(index)); }
qint64 SettingsState::integer(int index) const { return std::get<qint64>(g(index)); }
double SettingsState::real(int index) const { return std::get<double>(g(index)); }
QString SettingsState::text(int index) const { return std::get<QString>(g(index)); }

std::optional<SettingValue> SettingsState::coerce(int index, const Json& value)
{
    // Conversions are narrow on purpose of keeping types apart: 1 is no boolean and "10" is no
    // number. Only numbers cross over, so 1 is accepted for a real setting as 1.0, and 2.5 for an
    // integer setting as 3.
    switch (settingsTable()[size_t(index)].type) {
    case SettingType::boolean:
        if (value.is_boolean())
            return value.get<bool>();
        return std::nullopt;
    case SettingType::text:
        if (value.is_string())
            return jsonString(value);
        return std::nullopt;
    case SettingType::real:
        if (value.is_number()) {
            // A variant can bring in infinity or NaN through setValue(); both are refused, so a
            // real setting always holds a finite number.
            const double d = value.get<double>();
            if (std::isfinite(d))
                return d;
        }
        return std::nullopt;
    case SettingType::integer:
        // This test has to come before is_number_integer(), which is true for unsigned numbers as
        // well. Without it, 9223372036854775808 would be read as a signed value and turn negative.
        if (value.is_number_unsigned()) {
            const auto u = value.get<quint64>();
            if (u > quint64(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            return qint64(u);
        }
        if (value.is_number_integer())
            return value.get<qint64>();
        if (value.is_number_float()) {
            // Halves round away from zero. A value no 64-bit integer can hold is refused rather than
            // clamped or wrapped into some other setting.
            const double r = std::round(value.get<double>());
            // The largest qint64, 2^63 - 1, has no exact double, so the upper limit is 2^63 itself
            // and is excluded. The lower limit, -2^63, is exact and allowed. Infinity and NaN fail
            // the first test.
            if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0)
                return std::nullopt;
            return qint64(r);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void SettingsState::set(const QString& key, const Json& value, bool notify)
{
    const auto index = settingIndex(key);
    // An unknown key and a value of the wrong type end in the same exception, thrown before
    // anything is changed. Its text contains the value, so a caller that logs it may write out a
    // credential.
    auto coerced = index ? coerce(*index, value) : std::nullopt;
    if (!coerced)
        throw ArgumentError(QStringLiteral("Bad setting ") + key + u'=' + jsonTextForm(value));
    store(*index, std::move(*coerced));
    if (notify)
        Q_EMIT changed();
}

void SettingsState::store(int index, SettingValue value)
{
    const SettingKey& key = settingsTable()[size_t(index)];
    // A per-profile setting goes to the overlay while one is active, and the shared value stays as
    // it was; everything else goes to m_values. No signal is sent here: set() and applyMap() do
    // that, the latter once for many values.
    if (!m_overlay || !key.perProfile) {
        m_values[size_t(index)] = std::move(value);
        persist(index);
    } else {
        m_overlay->put(index, std::move(value));
        saveOverlay();
    }
    // userAgent is not a per-profile setting, so the new text is in m_values whichever profile is
    // active.
    if (index == at(K::userAgent))
        NetConfig::setUserAgent(std::get<QString>(m_values[size_t(index)]));
}

void SettingsState::persist(int index)
{
    // Before load() a change lives in memory only.
    if (!m_prefs)
        return;
    const SettingKey& key = settingsTable()[size_t(index)];
    const SettingValue& value = m_values[size_t(index)];
    if (isSecret(index)) {
        // Recorded before the write starts, so that a readCredentials() still waiting for its
        // answer does not put the older stored secret over the value just set.
        m_credentialsWritten.insert(index);
        const QString& secret = std::get<QString>(value);
        // Empty text deletes the entry instead of storing an empty one. Both calls run detached,
        // so their outcome is not seen here.
        if (secret.isEmpty())
            startDetached(m_secrets.remove(key.key));
        else
            startDetached(m_secrets.write(key.key, secret));
        return;
    }
    m_prefs->setValue(key.key, toPref(value));
}

// Covers the preferences only; secret writes started by persist() run on their own. It goes
// through m_store and so works before load() too.
bool SettingsState::flushPreferences() { return m_store.flush(); }

QVariant SettingsState::value(const QString& key) const
{
    // An unknown key gives an invalid QVariant. A known one is read through g(), so the caller
    // sees the value in force for the current profile.
    const auto index = settingIndex(key);
    if (!index)
        return {};
    return settingToVariant(g(*index));
}

void SettingsState::setValue(const QString& key, const QVariant& value)
{
    try {
        set(key, jsonFromVariant(value));
    } catch (const ArgumentError&) {
        // The value is not logged: it may be a credential.
        qCWarning(lcSettings).noquote() << "ignored a bad value for the setting" << key;
    }
}

// ------------------------------------------------------------------ load, reload

QCoro::Task<> SettingsState::init()
{
    // Runs before the first wait, so all settings kept in the preferences are in place even if the
    // credentials come late or not at all.
    load();
    // A keyring that never answers (locked, or its service hung) must not keep the program from starting; one
    // that answers later still fills the credentials in.
    auto reading = waitAtMost(readCredentials(), std::chrono::milliseconds(secretWaitMs));
    co_await reading;
}

void SettingsState::load()
{
    // Has to come first: the reading methods below use m_prefs without testing it.
    m_prefs = &m_store;
    // With false, a key that is not stored keeps what it holds, which is the constructor's default
    // or a value set before loading.
    readTableFromPrefs(false);
    // A credential still lying in the preferences is usable from here on. readCredentials() later
    // moves it to the secret store or replaces it with the value found there.
    for (const QString& key : secretSettingKeys())
        if (const std::optional<QString> leftover = m_prefs->getString(key); leftover && !leftover->isEmpty())
            m_values[size_t(*settingIndex(key))] = *leftover;
    readShaders();
    NetConfig::setUserAgent(userAgent());
}

QCoro::Task<> SettingsState::readCredentials()
{
    // The object may be destroyed while the coroutine is suspended. After each wait the guard is
    // tested before any member is touched; keys stays valid because it refers to a static list.
    QPointer<SettingsState> guard(this);
    // The reads run together.
    const QStringList& keys = secretSettingKeys();
    // The tasks are collected first and awaited one by one in the order of keys, so reads[i]
    // belongs to keys[i].
    std::vector<QCoro::Task<std::optional<QString>>> reads;
    for (const QString& key : keys)
        reads.push_back(m_secrets.read(key));
    bool filled = false;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        const int index = *settingIndex(key);
        std::optional<QString> secret;
        try {
            secret = co_await std::move(reads[size_t(i)]);
        } catch (...) {
            // A failed read reads as empty.
        }
        if (!guard || !m_prefs)
            co_return;
        // The user set or cleared this credential while the read was under way, and that newer
        // value stands.
        if (m_credentialsWritten.contains(index))
            continue;
        const std::optional<QString> leftover = m_prefs->getString(key);
        if (secret && !secret->isEmpty()) {
            // Only a real difference counts as a change, so a start at which the store returns
            // what is already held sends no signal.
            if (std::get<QString>(m_values[size_t(index)]) != *secret) {
                m_values[size_t(index)] = *secret;
                filled = true;
            }
            if (m_prefs->contains(key))
                m_prefs->remove(key);  // a clear-text copy of an earlier version has no use any more
        } else if (leftover && !leftover->isEmpty()) {
            // The clear-text entry goes only once the secret store holds the value: otherwise it would be lost.
            auto writing = waitAtMost(m_secrets.write(key, *leftover), std::chrono::milliseconds(secretWaitMs));
            // The wait is bounded. No answer in time counts as a failure in the same way as false
            // does, and the clear-text entry stays for another attempt. m_values needs no update,
            // since load() has already put this text there.
            const Bounded<bool> moved = co_await writing;
            if (!guard || !m_prefs)
                co_return;
            if (moved.value.value_or(false))
                m_prefs->remove(key);
            else
                qCWarning(lcSettings).noquote() << "could not move" << key << "into the secret store; retried at next start";
        }
    }
    // One signal for all credentials together, after the last one has been dealt with.
    if (filled)
        Q_EMIT changed();
}

void SettingsState::readTableFromPrefs(bool resetAbsent)
{
    // A stored value that coerce() refuses is treated like a missing one. With resetAbsent true it
    // falls back to the default; with false the current value stays. Credentials are skipped,
    // because the preferences are not their home and a reset would wipe what the secret store
    // delivered.
    const auto& table = settingsTable();
    for (int i = 0; i < keyCount; ++i) {
        if (isSecret(i))
            continue;
        const SettingKey& key = table[size_t(i)];
        const auto stored = m_prefs->value(key.key);
        std::optional<SettingValue> v;
        if (stored) {
            if (auto j = prefToJson(*stored))
                v = coerce(i, *j);
            if (!v)
                qCWarning(lcSettings).noquote() << "the stored setting" << key.key << "has a value of another type; ignored";
        }
        if (v)
            m_values[size_t(i)] = std::move(*v);
        else if (resetAbsent)
            m_values[size_t(i)] = key.def;
    }
}

void SettingsState::readShaders()
{
    m_custom.clear();
    // Each entry is the JSON text of one shader. A failing entry is skipped alone, so one damaged
    // text does not cost the user the others.
    for (const QString& text : m_prefs->getStringList(kShaderCustom).value_or(QStringList())) {
        try {
            const auto json = parseJson(text);
            m_custom << ShaderDef::fromJson(json ? *json : Json());
        } catch (const Error& e) {
            qCWarning(lcSettings).noquote() << "skipped a stored custom shader:" << e.message();
        }
    }
    // The order is kept as stored and is matched with the existing shaders only in shaders(). The
    // enabled ids lose their duplicates here.
    m_order = m_prefs->getStringList(kShaderOrder).value_or(QStringList());
    m_enabled = uniqueList(m_prefs->getStringList(kShaderEnabled).value_or(QStringList()));
}

void SettingsState::reloadFromPrefs()
{
    if (!m_prefs)
        return;
    // Unlike at start-up, a key that has vanished from the preferences must go back to its
    // default, otherwise the old value would survive in memory.
    readTableFromPrefs(true);
    readShaders();
    NetConfig::setUserAgent(userAgent());
    // Without this, syncProfile() would see an overlay for the same profile and return early, and
    // the newly stored overlay would not be read. It is told not to signal because a single signal
    // follows at the end.
    m_overlay.reset();
    if (m_profiles)
        syncProfile(false);
    Q_EMIT changed();
}

// ------------------------------------------------------------------ profiles overlay

void SettingsState::bindProfiles(ProfilesState& profiles)
{
    // Only the address is kept, so profiles must stay alive while this object uses it. Bind after
    // load(): with m_prefs still unset, an overlay would be filled from the shared values instead
    // of the stored text, and later syncs for the same profile would leave it so.
    m_profiles = &profiles;
    syncProfile(false);
    connect(&profiles, &ProfilesState::changed, this, [this] { syncProfile(true); });
}

std::optional<QString> SettingsState::overlayProfileId() const
{
    // nullopt means that the shared values are in force, not that there is no current profile.
    if (!m_overlay)
        return std::nullopt;
    return m_overlay->profileId;
}

void SettingsState::saveOverlay()
{
    if (!m_prefs || !m_overlay)
        return;
    const auto& table = settingsTable();
    Json j = Json::object();
    // The whole overlay is rewritten on each change, under the id it was made for and not the id
    // of the profile that is current now.
    for (int index : m_overlay->order)
        j[table[size_t(index)].key.toStdString()] = settingToJson(*m_overlay->values[size_t(index)]);
    m_prefs->setString(kOverlayPrefix + m_overlay->profileId, toJsonText(j));
}

void SettingsState::syncProfile(bool notify)
{
    const Profile& profile = m_profiles->current();
    if (profile.ownSettings) {
        // The profiles signal also reports changes that do not concern settings, such as a new
        // PIN. Returning here keeps the overlay in memory and avoids a needless signal.
        if (m_overlay && m_overlay->profileId == profile.id)
            return;
        Overlay overlay;
        overlay.profileId = profile.id;
        bool stored = false;
        if (m_prefs) {
            if (auto textValue = m_prefs->getString(kOverlayPrefix + profile.id)) {
                if (auto json = parseJson(*textValue); json && json->is_object()) {
                    // Any JSON object counts as stored, even an empty one or one with refused
                    // entries. Settings it lacks then follow the shared values through g(). Text
                    // that is no object leaves this false and is replaced below.
                    stored = true;
                    const auto& table = settingsTable();
                    for (auto it = json->begin(); it != json->end(); ++it) {
                        const auto index = settingIndex(QString::fromStdString(it.key()));
                        // Guards against a stored entry overriding a setting that is meant to be
                        // common to all profiles, and against keys the table does not know.
                        if (!index || !table[size_t(*index)].perProfile)
                            continue;
                        if (auto v = coerce(*index, it.value()))
                            overlay.put(*index, std::move(*v));
                    }
                }
            }
        }
        m_overlay = std::move(overlay);
        // The first time a profile uses its own settings it gets a copy of the shared values.
        // Nothing changes on screen at that moment, but later changes to the shared values no
        // longer reach this profile.
        if (!stored) {
            for (const QString& key : perProfileSettingKeys()) {
                const int index = *settingIndex(key);
                m_overlay->put(index, m_values[size_t(index)]);
            }
            saveOverlay();
        }
        if (notify)
            Q_EMIT changed();
        return;
    }
    // From here on the current profile uses the shared values. If the overlay belonged to another
    // profile, only the copy in memory goes and the stored one waits for that profile's return.
    // The signal is sent only if an overlay was really dropped.
    const bool had = m_overlay.has_value();
    // The profile switched its own settings off: its stored overlay goes too.
    if (m_overlay && m_overlay->profileId == profile.id && m_prefs)
        m_prefs->remove(kOverlayPrefix + profile.id);
    m_overlay.reset();
    if (had && notify)
        Q_EMIT changed();
}

// ------------------------------------------------------------------ shaders

QList<ShaderDef> SettingsState::shaders() const
{
    QList<ShaderDef> combined;
    QHash<QString, qsizetype> position;
    auto add = [&](const ShaderDef& s) {
        // A later shader with a known id takes the place of the earlier one and keeps its
        // position. The built-in ones are added first, so a custom "warm" replaces the built-in at
        // position 2 and the list does not grow.
        if (auto it = position.constFind(s.id); it != position.constEnd()) {
            combined[*it] = s;
        } else {
            position.insert(s.id, combined.size());
            combined << s;
        }
    };
    for (const ShaderDef& s : builtInShaders())
        add(s);
    for (const ShaderDef& s : m_custom)
        add(s);
    QList<ShaderDef> out;
    out.reserve(combined.size());
    // position.value() gives 0 for an unknown id, so this loop relies on reconcileOrder()
    // returning only ids found in combined.
    for (const QString& id : reconcileOrder(m_order, combined))
        out << combined[position.value(id)];
    return out;
}

QList<ShaderDef> SettingsState::activeShaders() const
{
    // The sequence comes from shaders(), not from m_enabled, which only says what is switched on.
    // An enabled id without a shader has no effect.
    const QSet<QString> enabled(m_enabled.cbegin(), m_enabled.cend());
    QList<ShaderDef> out;
    for (const ShaderDef& s : shaders())
        if (enabled.contains(s.id))
            out << s;
    return out;
}

void SettingsState::setShaders(std::optional<QList<ShaderDef>> custom, std::optional<QStringList> enabled,
                               std::optional<QStringList> order)
{
    // An argument left as nullopt keeps that part, whereas an empty list clears it. All three
    // parts are saved either way.
    if (custom) {
        m_custom = std::move(*custom);
        // Whatever the caller passes in counts as custom, even a copy of a built-in shader.
        for (ShaderDef& s : m_custom)
            s.builtIn = false;
    }
    if (enabled)
        m_enabled = uniqueList(*enabled);
    if (order)
        m_order = std::move(*order);
    saveShaders();
    Q_EMIT changed();
}

void SettingsState::saveShaders()
{
    if (!m_prefs)
        return;
    QStringList custom;
    for (const ShaderDef& s : std::as_const(m_custom))
        custom << toJsonText(s.toJson());
    m_prefs->setStringList(kShaderOrder, m_order);
    m_prefs->setStringList(kShaderEnabled, m_enabled);
    m_prefs->setStringList(kShaderCustom, custom);
}

// ------------------------------------------------------------------ backup, reset

Json SettingsState::toMap() const
{
    // Takes the shared values from m_values, not from the active overlay, so the result does not
    // depend on which profile is current.
    const auto& table = settingsTable();
    const auto& account = accountSettingKeys();
    Json map = Json::object();
    for (int i = 0; i < keyCount; ++i) {
        const SettingKey& key = table[size_t(i)];
        if (account.contains(key.key))
            continue;
        map[key.key.toStdString()] = settingToJson(m_values[size_t(i)]);
    }
    map["shaderOrder"] = toJson(m_order);
    map["shaderEnabled"] = toJson(m_enabled);
    Json custom = Json::array();
    for (const ShaderDef& s : m_custom)
        custom.push_back(s.toJson());
    map["shaderCustom"] = std::move(custom);
    return map;
}

void SettingsState::applyMap(const Json& map)
{
    if (!map.is_object())
        return;
    const auto& account = accountSettingKeys();
    const auto& device = deviceSettingKeys();
    // Entries that are null, unknown, excluded or of the wrong type are skipped without an error,
    // and the rest still apply. With {"seekSecs": 15, "tvWidth": 1920, "speed": null} only
    // seekSecs changes. The shader keys written by toMap() have no row in the table, so they pass
    // by here and are left to applyShaderMap().
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.value().is_null())
            continue;
        const QString key = QString::fromStdString(it.key());
        if (account.contains(key) || device.contains(key))
            continue;
        const auto index = settingIndex(key);
        if (!index)
            continue;
        // While an overlay is active, per-profile settings from the map land in the current
        // profile's overlay and not in the shared values.
        if (auto v = coerce(*index, it.value()))
            store(*index, std::move(*v));
    }
    Q_EMIT changed();
}

void SettingsState::applyShaderMap(const Json& map)
{
    if (!map.is_object())
        throw Error(QStringLiteral("Invalid shader settings: not an object"));
    // A missing or null list is read as empty, and setShaders() below then clears that part. Any
    // other type than an array throws, before a member has been changed.
    auto list = [&map](const char* name) {
        auto it = map.find(name);
        if (it == map.end() || it->is_null())
            return Json::array();
        if (!it->is_array())
            throw Error(QStringLiteral("Invalid shader settings: bad \"%1\"").arg(QLatin1String(name)));
        return *it;
    };
    QStringList order;
    for (const Json& e : list("shaderOrder"))
        order << jsonTextForm(e);
    QStringList enabled;
    for (const Json& e : list("shaderEnabled"))
        enabled << jsonTextForm(e);
    QList<ShaderDef> custom;
    for (const Json& e : list("shaderCustom"))
        custom << ShaderDef::fromJson(e);  // one bad entry fails the whole import before anything changes
    // A shader's code runs in the player: a custom one that arrives from a backup starts switched off,
    // unless this device already has that very shader.
    QSet<QString> trusted;
    for (const ShaderDef& s : builtInShaders())
        trusted.insert(s.id);
    for (const ShaderDef& s : std::as_const(custom)) {
        // Compares with the shaders held before the import, so it must run ahead of setShaders().
        // The id alone is not enough: the same id with a different source counts as new and starts
        // switched off.
        const bool known = std::any_of(m_custom.cbegin(), m_custom.cend(),
                                       [&s](const ShaderDef& mine) { return mine.id == s.id && mine.src == s.src; });
        // If an id occurs twice in the import, the last entry decides, which matches shaders(),
        // where the last one with an id is the one used.
        if (known)
            trusted.insert(s.id);
        else
            trusted.remove(s.id);  // a custom shader may not pass for a built-in one
    }
    enabled.removeIf([&trusted](const QString& id) { return !trusted.contains(id); });
    setShaders(std::move(custom), std::move(enabled), std::move(order));
}

void SettingsState::resetAll()
{
    const auto& table = settingsTable();
    if (m_prefs) {
        for (int i = 0; i < keyCount; ++i) {
            const QString& key = table[size_t(i)].key;
            if (isSecret(i)) {
                // Keeps a readCredentials() that is still waiting from bringing back a credential
                // deleted here.
                m_credentialsWritten.insert(i);
                startDetached(m_secrets.remove(key));
            }
            // Applies to credentials as well, whose clear-text copy may still lie in the
            // preferences.
            if (m_prefs->contains(key))
                m_prefs->remove(key);
        }
    }
    // The current profile keeps an overlay of its own, now filled with defaults and saved. Stored
    // overlays of other profiles are not touched.
    if (m_overlay) {
        Overlay fresh;
        fresh.profileId = m_overlay->profileId;
        for (const QString& key : perProfileSettingKeys()) {
            const int index = *settingIndex(key);
            fresh.put(index, table[size_t(index)].def);
        }
        m_overlay = std::move(fresh);
        saveOverlay();
    }
    for (int i = 0; i < keyCount; ++i)
        m_values[size_t(i)] = table[size_t(i)].def;
    NetConfig::setUserAgent(QString());
    // Only the selection and the order are cleared. The custom shaders themselves remain, in
    // memory and in the preferences.
    m_enabled.clear();
    m_order.clear();
    if (m_prefs) {
        m_prefs->remove(kShaderEnabled);
        m_prefs->remove(kShaderOrder);
    }
    Q_EMIT changed();
}

// ------------------------------------------------------------------ typed getters

QString SettingsState::decoder() const { return text(at(K::decoder)); }
// The getters go through g(), so a per-profile setting gives the current profile's own value if it
// has one. Each must use the reader that fits its row's type, as the compiler cannot check this.
qint64 SettingsState::reminderLead() const { return integer(at(K::reminderLead)); }
bool SettingsState::fastStart() const { return flag(at(K::fastStart)); }
qint64 SettingsState::bufferSecs() const { return integer(at(K::bufferSecs)); }
double SettingsState::speed() const { return real(at(K::speed)); }
bool SettingsState::autoResume() const { return flag(at(K::autoResume)); }
bool SettingsState::pauseOnLeave() const { return flag(at(K::pauseOnLeave)); }
bool SettingsState::lumbraTab() const { return flag(at(K::lumbraTab)); }
QString SettingsState::lumbraUrl() const { return text(at(K::lumbraUrl)); }
bool SettingsState::watchPage() const { return flag(at(K::watchPage)); }
bool SettingsState::autoplayNext() const { return flag(at(K::autoplayNext)); }
bool SettingsState::creditsNext() const { return flag(at(K::creditsNext)); }
QString SettingsState::aspect() const { return text(at(K::aspect)); }
qint64 SettingsState::seekSecs() const { return integer(at(K::seekSecs)); }
qint64 SettingsState::skipSecs() const { return integer(at(K::skipSecs)); }
qint64 SettingsState::controlsHideSecs() const { return integer(at(K::controlsHideSecs)); }
QString SettingsState::audioLang() const { return text(at(K::audioLang)); }
QString SettingsState::subLang() const { return text(at(K::subLang)); }
bool SettingsState::subsOn() const { return flag(at(K::subsOn)); }
double SettingsState::subSize() const { return real(at(K::subSize)); }
qint64 SettingsState::subColor() const { return integer(at(K::subColor)); }
bool SettingsState::subBackground() const { return flag(at(K::subBg)); }
bool SettingsState::subBold() const { return flag(at(K::subBold)); }
double SettingsState::subBottom() const { return real(at(K::subBottom)); }
double SettingsState::uiScale() const { return real(at(K::uiScale)); }
double SettingsState::posterSize() const { return real(at(K::posterSize)); }
qint64 SettingsState::startTab() const { return integer(at(K::startTab)); }
qint64 SettingsState::lastTab() const { return integer(at(K::lastTab)); }
QString SettingsState::lastLive() const { return text(at(K::lastLive)); }
bool SettingsState::lastLiveOpen() const { return flag(at(K::lastLiveOpen)); }
QString SettingsState::language() const { return text(at(K::language)); }
bool SettingsState::watchNextRow() const { return flag(at(K::watchNextRow)); }
QString SettingsState::animePage() const { return text(at(K::animePage)); }
QString SettingsState::tvMode() const { return text(at(K::tvMode)); }
qint64 SettingsState::tvWidth() const { return integer(at(K::tvWidth)); }
bool SettingsState::onboarded() const { return flag(at(K::onboarded)); }
UiLayout SettingsState::layout() const { return UiLayout::fromKey(text(at(K::layout))); }
QString SettingsState::bedtime() const { return text(at(K::bedtime)); }
QString SettingsState::screensaver() const { return text(at(K::screensaver)); }
QString SettingsState::background() const { return text(at(K::background)); }
QString SettingsState::appIcon() const { return text(at(K::appIcon)); }
bool SettingsState::hideAdult() const { return flag(at(K::hideAdult)); }
bool SettingsState::sortAz() const { return flag(at(K::sortAz)); }
bool SettingsState::mergeDuplicates() const { return flag(at(K::mergeDuplicates)); }
bool SettingsState::hideDead() const { return flag(at(K::hideDead)); }
bool SettingsState::livePreview() const { return flag(at(K::livePreview)); }
bool SettingsState::use24h() const { return flag(at(K::use24h)); }
QString SettingsState::guideView() const { return text(at(K::guideView)); }
QString SettingsState::userAgent() const { return text(at(K::userAgent)); }
QString SettingsState::tmdbKey() const { return text(at(K::tmdbKey)); }
QString SettingsState::osKey() const { return text(at(K::osKey)); }
QString SettingsState::osUser() const { return text(at(K::osUser)); }
QString SettingsState::osPass() const { return text(at(K::osPass)); }
bool SettingsState::realPosters() const { return flag(at(K::realPosters)); }

qint64 SettingsState::accentColorValue() const { return integer(at(K::accentColor)); }

std::optional<quint32> SettingsState::accent() const
{
    const qint64 v = accentColorValue();
    // 0 stands for no accent of the user's own, which makes it the one value that cannot be used
    // as a colour.
    if (v == 0)
        return std::nullopt;
    // Keeps the low 32 bits, so a colour stored as a negative number still works: -1 gives
    // 0xFFFFFFFF.
    return quint32(quint64(v) & 0xFFFFFFFFu);
}

bool SettingsState::isTv() const
{
    // "on" overrules the device and "auto" asks it. Any other text, including an unknown one,
    // means no TV.
    const QString mode = tvMode();
    if (mode == u"on")
        return true;
    if (mode == u"auto")
        return DeviceInfo::isTv();
    return false;
}

qint64 SettingsState::screensaverMinutes() const
{
    const QString value = screensaver();
    // Follows isTv(), so tvMode set to "on" gives 10 minutes on any device.
    if (value == u"auto")
        return isTv() ? 10 : 0;
    bool ok = false;
    const qint64 minutes = value.toLongLong(&ok, 10);
    // Text that is no whole decimal number gives 0, while "15" gives 15. The number is returned as
    // parsed, without a range check.
    return ok ? minutes : 0;
}

}  // namespace velmora
