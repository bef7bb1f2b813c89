#pragma once

#include "models/shader_def.h"
#include "models/ui_layout.h"
#include "platform/json.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace velmora {

class Prefs;
class ProfilesState;
class SecretStore;

// A setting's value; its alternative is always the type of the key's default.
using SettingValue = std::variant<bool, qint64, double, QString>;

enum class SettingType { boolean, integer, real, text };  // the order of SettingValue's alternatives

// One key of the settings table.
struct SettingKey {
    QString key;
    SettingType type;
    SettingValue def;
    bool perProfile;
};

// The whole configuration: 58 typed keys in their fixed order (also the order of exports).
const std::array<SettingKey, 58>& settingsTable();
// The position of a key in the table.
std::optional<int> settingIndex(QStringView key);
// The keys a profile with its own settings overrides, in their own order.
const QStringList& perProfileSettingKeys();
// Never exported into a backup, never imported from one.
const QStringList& accountSettingKeys();
// Exported, but never imported from a backup.
const QStringList& deviceSettingKeys();
// Kept in the secret store, never in the preference store.
const QStringList& secretSettingKeys();

Json settingToJson(const SettingValue& value);
QVariant settingToVariant(const SettingValue& value);

// Every setting of the program, with the overlay of the current profile's own settings and the lists of
// video shaders. Getters answer from memory; writes persist at once and notify unless told not to.
class SettingsState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString layoutName READ layoutName NOTIFY changed)
    Q_PROPERTY(QString tvMode READ tvMode NOTIFY changed)
    Q_PROPERTY(bool isTv READ isTv NOTIFY changed)
    Q_PROPERTY(int tvWidth READ tvWidth NOTIFY changed)
    Q_PROPERTY(double uiScale READ uiScale NOTIFY changed)
    Q_PROPERTY(double posterSize READ posterSize NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(qint64 accentColor READ accentColorValue NOTIFY changed)
    Q_PROPERTY(QString background READ background NOTIFY changed)
    Q_PROPERTY(bool use24h READ use24h NOTIFY changed)
    Q_PROPERTY(bool onboarded READ onboarded NOTIFY changed)
    Q_PROPERTY(int screensaverMinutes READ screensaverMinutes NOTIFY changed)
    // How many shaders the player applies (the playback page's shader row counts them).
    Q_PROPERTY(int activeShaderCount READ activeShaderCount NOTIFY changed)

public:
    static constexpr int keyCount = 58;
    // How long start-up waits for the secret store's answers.
    static constexpr int secretWaitMs = 2000;

    SettingsState(Prefs& prefs, SecretStore& secrets, QObject* parent = nullptr);

    // Loads every setting, the three credentials and the shader lists. Called once at start-up: load(), then
    // readCredentials() for at most secretWaitMs.
    QCoro::Task<> init();
    // Loads every setting and the shader lists; the three credentials are those a clear-text copy of an earlier
    // version holds, until readCredentials() brings them in.
    void load();
    // Reads the three credentials from the secret store and notifies when they changed what load() gave; one
    // written meanwhile stands. Moves a clear-text copy into the store.
    QCoro::Task<> readCredentials();
    // Follows the current profile's own settings from now on. Called once, after both states are loaded.
    void bindProfiles(ProfilesState& profiles);

    // Coerces, stores, persists and (unless told not to) notifies. Throws ArgumentError
    // "Bad setting key=value" for a key outside the table or a value that does not coerce.
    void set(const QString& key, const Json& value, bool notify = true);

    // For views: the value of any key (invalid for an unknown one), and a write that logs a bad value.
    Q_INVOKABLE QVariant value(const QString& key) const;
    Q_INVOKABLE void setValue(const QString& key, const QVariant& value);
    // Writes the preference store through to its file (the program is about to end for an update).
    bool flushPreferences();

    // ---- typed getters, named after their keys
    QString decoder() const;
    qint64 reminderLead() const;
    bool fastStart() const;
    qint64 bufferSecs() const;
    double speed() const;
    bool autoResume() const;
    bool pauseOnLeave() const;
    bool lumbraTab() const;
    QString lumbraUrl() const;
    bool watchPage() const;
    bool autoplayNext() const;
    bool creditsNext() const;
    QString aspect() const;
    qint64 seekSecs() const;
    qint64 skipSecs() const;
    qint64 controlsHideSecs() const;
    QString audioLang() const;
    QString subLang() const;
    bool subsOn() const;
    double subSize() const;
    qint64 subColor() const;
    bool subBackground() const;  // "subBg"
    bool subBold() const;
    double subBottom() const;
    double uiScale() const;
    double posterSize() const;
    qint64 startTab() const;
    qint64 lastTab() const;
    QString lastLive() const;
    bool lastLiveOpen() const;
    QString language() const;
    bool watchNextRow() const;
    QString animePage() const;
    QString tvMode() const;
    qint64 tvWidth() const;
    bool onboarded() const;
    UiLayout layout() const;
    QString bedtime() const;
    QString screensaver() const;
    // The accent colour as 0xAARRGGBB; none while "accentColor" is 0 (the layout's own accent applies).
    std::optional<quint32> accent() const;
    QString background() const;
    QString appIcon() const;
    bool hideAdult() const;
    bool sortAz() const;
    bool mergeDuplicates() const;
    bool hideDead() const;
    bool livePreview() const;
    bool use24h() const;
    QString guideView() const;
    QString userAgent() const;
    QString tmdbKey() const;
    QString osKey() const;
    QString osUser() const;
    QString osPass() const;
    bool realPosters() const;

    // ---- derived getters
    // "on": true; "auto": the device's TV flag (false on a desktop); anything else: false.
    bool isTv() const;
    double posterScale() const { return posterSize(); }
    // "auto": 10 on a TV, else 0; otherwise the text as whole minutes, 0 when it is not a number ("off").
    qint64 screensaverMinutes() const;
    QString layoutName() const { return layout().name(); }
    qint64 accentColorValue() const;

    // ---- shaders
    // The four built-in shaders, in their order.
    static const QList<ShaderDef>& builtInShaders();
    // Built-in and custom shaders in display order; a custom shader with a built-in's id takes its place.
    QList<ShaderDef> shaders() const;
    // The enabled ones among shaders(), in the same order.
    QList<ShaderDef> activeShaders() const;
    int activeShaderCount() const { return int(activeShaders().size()); }
    // Replaces the parts given, persists all three lists and notifies.
    void setShaders(std::optional<QList<ShaderDef>> custom, std::optional<QStringList> enabled,
                    std::optional<QStringList> order);
    const QList<ShaderDef>& customShaders() const { return m_custom; }
    const QStringList& shaderOrder() const { return m_order; }
    const QStringList& enabledShaders() const { return m_enabled; }

    // ---- backup halves
    // Every key except the account keys with its global value, in table order, then the shader lists.
    Json toMap() const;
    // Sets every usable entry without notifying (per-profile keys go to an active overlay), then
    // notifies once. Null values, account and device keys, unknown keys and bad values are skipped.
    void applyMap(const Json& map);
    // Replaces the three shader lists; throws Error, changing nothing, when a custom entry is bad.
    void applyShaderMap(const Json& map);

    // Every setting back to its default; custom shaders stay, their order and enabled set go.
    void resetAll();
    // Drops the store handle: a retired state (after a failed start-up, or at the end) writes nothing more, and
    // credentials that come late are not taken.
    void retire() { m_prefs = nullptr; }
    // Rereads every setting but the credentials, and the shader lists, after a sync wrote the store.
    void reloadFromPrefs();

    // The profile whose own settings overlay the global ones, if any.
    std::optional<QString> overlayProfileId() const;

Q_SIGNALS:
    void changed();

private:
    struct Overlay {
        QString profileId;
        std::array<std::optional<SettingValue>, keyCount> values;
        std::vector<int> order;  // insertion order, kept in the stored JSON
        void put(int index, SettingValue v);
    };

    const SettingValue& g(int index) const;
    bool flag(int index) const;
    qint64 integer(int index) const;
    double real(int index) const;
    QString text(int index) const;

    static std::optional<SettingValue> coerce(int index, const Json& value);
    void store(int index, SettingValue value);
    void persist(int index);
    void readTableFromPrefs(bool keepDefaultsWhenAbsent);
    void readShaders();
    void saveOverlay();
    void saveShaders();
    void syncProfile(bool notify);

    Prefs& m_store;
    SecretStore& m_secrets;
    Prefs* m_prefs = nullptr;  // set by init: nothing is persisted before
    std::array<SettingValue, keyCount> m_values;
    // Credentials written or reset since load(): a late answer of the secret store leaves them as they are.
    QSet<int> m_credentialsWritten;
    QList<ShaderDef> m_custom;
    QStringList m_order;
    QStringList m_enabled;  // a set that keeps its insertion order
    std::optional<Overlay> m_overlay;
    ProfilesState* m_profiles = nullptr;
};

}  // namespace velmora
