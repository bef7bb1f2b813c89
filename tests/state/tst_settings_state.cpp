/*
 * Checks how settings are typed, stored, layered and exchanged. A value passed to set() is coerced
 * to its key's type, then goes to one of three places: the preference store, the secret store for
 * credentials, or the overlay of a current profile with own settings. Reads prefer the overlay
 * over the global value. Most tests use a Fixture, which owns memory stores and both states: seed
 * the stores, call load(), then act and compare getters, stored entries and signal counts. The
 * user agent and the TV flag are process-wide, so they are put back after each test.
 */
#include "platform/device_info.h"
#include "platform/errors.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "services/provider/net_config.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace velmora;

namespace {

// Parses JSON written in a test. Bad text ends the whole run through qFatal, since it means a
// typing error in the test and not a result to report, so it does not suit input that is meant to
// be broken.
Json js(const char* text)
{
    auto j = parseJson(QByteArray(text));
    if (!j)
        qFatal("bad test JSON: %s", text);
    return *j;
}

// Reduces shader definitions to their ids, so that the order of a list can be compared in one
// line.
QStringList ids(const QList<ShaderDef>& list)
{
    QStringList out;
    for (const ShaderDef& s : list)
        out << s.id;
    return out;
}

// The typed getter of each key, as a variant (the three keys without a getter read through value()).
QVariant typedGetter(const SettingsState& s, const QString& key)
{
    // Built once, on the first call. Names differ in places: "subBg" is read by subBackground(),
    // "accentColor" by the raw accentColorValue() and "layout" by the name of the layout, so that
    // the result can be compared with the stored value.
    static const QHash<QString, std::function<QVariant(const SettingsState&)>> getters{
        {"decoder", [](auto& s) { return QVariant(s.decoder()); }},
        {"reminderLead", [](auto& s) { return QVariant(s.reminderLead()); }},
        {"fastStart", [](auto& s) { return QVariant(s.fastStart()); }},
        {"bufferSecs", [](auto& s) { return QVariant(s.bufferSecs()); }},
        {"speed", [](auto& s) { return QVariant(s.speed()); }},
        {"autoResume", [](auto& s) { return QVariant(s.autoResume()); }},
        {"pauseOnLeave", [](auto& s) { return QVariant(s.pauseOnLeave()); }},
        {"lumbraTab", [](auto& s) { return QVariant(s.lumbraTab()); }},
        {"lumbraUrl", [](auto& s) { return QVariant(s.lumbraUrl()); }},
        {"watchPage", [](auto& s) { return QVariant(s.watchPage()); }},
        {"autoplayNext", [](auto& s) { return QVariant(s.autoplayNext()); }},
        {"creditsNext", [](auto& s) { return QVariant(s.creditsNext()); }},
        {"aspect", [](auto& s) { return QVariant(s.aspect()); }},
        {"seekSecs", [](auto& s) { return QVariant(s.seekSecs()); }},
        {"skipSecs", [](auto& s) { return QVariant(s.skipSecs()); }},
        {"controlsHideSecs", [](auto& s) { return QVariant(s.controlsHideSecs()); }},
        {"audioLang", [](auto& s) { return QVariant(s.audioLang()); }},
        {"subLang", [](auto& s) { return QVariant(s.subLang()); }},
        {"subsOn", [](auto& s) { return QVariant(s.subsOn()); }},
        {"subSize", [](auto& s) { return QVariant(s.subSize()); }},
        {"subColor", [](auto& s) { return QVariant(s.subColor()); }},
        {"subBg", [](auto& s) { return QVariant(s.subBackground()); }},
        {"subBold", [](auto& s) { return QVariant(s.subBold()); }},
        {"subBottom", [](auto& s) { return QVariant(s.subBottom()); }},
        {"uiScale", [](auto& s) { return QVariant(s.uiScale()); }},
        {"posterSize", [](auto& s) { return QVariant(s.posterSize()); }},
        {"startTab", [](auto& s) { return QVariant(s.startTab()); }},
        {"lastTab", [](auto& s) { return QVariant(s.lastTab()); }},
        {"lastLive", [](auto& s) { return QVariant(s.lastLive()); }},
        {"lastLiveOpen", [](auto& s) { return QVariant(s.lastLiveOpen()); }},
        {"language", [](auto& s) { return QVariant(s.language()); }},
        {"watchNextRow", [](auto& s) { return QVariant(s.watchNextRow()); }},
        {"animePage", [](auto& s) { return QVariant(s.animePage()); }},
        {"tvMode", [](auto& s) { return QVariant(s.tvMode()); }},
        {"tvWidth", [](auto& s) { return QVariant(s.tvWidth()); }},
        {"onboarded", [](auto& s) { return QVariant(s.onboarded()); }},
        {"layout", [](auto& s) { return QVariant(s.layout().name()); }},
        {"bedtime", [](auto& s) { return QVariant(s.bedtime()); }},
        {"screensaver", [](auto& s) { return QVariant(s.screensaver()); }},
        {"accentColor", [](auto& s) { return QVariant(s.accentColorValue()); }},
        {"background", [](auto& s) { return QVariant(s.background()); }},
        {"appIcon", [](auto& s) { return QVariant(s.appIcon()); }},
        {"hideAdult", [](auto& s) { return QVariant(s.hideAdult()); }},
        {"sortAz", [](auto& s) { return QVariant(s.sortAz()); }},
        {"mergeDuplicates", [](auto& s) { return QVariant(s.mergeDuplicates()); }},
        {"hideDead", [](auto& s) { return QVariant(s.hideDead()); }},
        {"livePreview", [](auto& s) { return QVariant(s.livePreview()); }},
        {"use24h", [](auto& s) { return QVariant(s.use24h()); }},
        {"guideView", [](auto& s) { return QVariant(s.guideView()); }},
        {"userAgent", [](auto& s) { return QVariant(s.userAgent()); }},
        {"tmdbKey", [](auto& s) { return QVariant(s.tmdbKey()); }},
        {"osKey", [](auto& s) { return QVariant(s.osKey()); }},
        {"osUser", [](auto& s) { return QVariant(s.osUser()); }},
        {"osPass", [](auto& s) { return QVariant(s.osPass()); }},
        {"realPosters", [](auto& s) { return QVariant(s.realPosters()); }},
    };
    // A key missing from the map falls back to value(). A new setting therefore needs an entry
    // above before its typed getter is exercised.
    auto it = getters.constFind(key);
    return it == getters.constEnd() ? s.value(key) : (*it)(s);
}

// A loaded settings state and profiles state over memory stores, bound together.
struct Fixture {
    // The stores are declared before the two states that refer to them, so they are built first
    // and destroyed last. Both states share one preference store.
    MemoryPrefs prefs;
    MemorySecretStore secrets;
    SettingsState settings{prefs, secrets};
    ProfilesState profiles{prefs};

    // Stores must be seeded before this call. Both states are initialised before they are bound,
    // because binding applies the overlay of the current profile at once. With bind set to false a
    // test can attach a spy first and bind by itself.
    void load(bool bind = true)
    {
        test::await(settings.init());
        test::await(profiles.init());
        if (bind)
            settings.bindProfiles(profiles);
    }
    // Adds a profile with its own settings and makes it current.
    Profile addOwn(const QString& name)
    {
        // add() creates a profile without own settings, so the flag is set on a copy and saved
        // through update(). Selecting comes last: by then the flag is on, and the overlay starts
        // with the selection.
        Profile p = profiles.add(name, false).copyWith(std::nullopt, std::nullopt, std::nullopt, true);
        profiles.update(p);
        profiles.select(p.id);
        return p;
    }
    std::optional<Json> storedOverlay(const QString& id) const
    {
        // Returns nullopt for an absent entry and for text that does not parse. Tests that expect
        // an entry therefore check the result before they look inside.
        auto text = prefs.getString("profileSettings:" + id);
        return text ? parseJson(*text) : std::nullopt;
    }
};

}  // namespace

// Each test function builds its own stores and states, and the _data slots supply rows to the slot
// of the same name. What outlives a test is static state, which cleanup() resets.
class TestSettingsState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void keyTable_data();
    void keyTable();
    void coercion_data();
    void coercion();
    void nonFiniteNumbersRefused();
    void typedPreferencesAcrossRuns();
    void foreignStoredTypes();
    void writesBeforeInitStayInMemory();
    void secretKeysOnlyInSecretStore();
    void oldPreferenceSecretMoves_data();
    void oldPreferenceSecretMoves();
    void userAgentFollowsSetting();
    void derivedGetters_data();
    void derivedGetters();
    void accentBits();
    void overlayFollowsProfiles();
    void overlayStoredEntries();
    void overlayBrokenText();
    void toMapExport();
    void applyMapImport();
    void applyMapRoundTrip();
    void shaderListOrder();
    void builtInShaderSources();
    void setShadersPersists();
    void applyShaderMap();
    void applyShaderMapFailsWhole_data();
    void applyShaderMapFailsWhole();
    void brokenStoredShaderSkipped();
    void resetAll();
    void reloadFromPrefs();
    void viewAccess();
};

// Qt Test calls this after each test function and after each data row, also when a check failed.
// Without it a user agent or a TV flag set by one row would change what the next one sees.
void TestSettingsState::cleanup()
{
    NetConfig::setUserAgent(QString());
    DeviceInfo::setTv(false);
}

void TestSettingsState::keyTable_data()
{
    // One row per setting, written out by hand as a second copy of the table in the code. A
    // changed default, type, position or per-profile flag then shows up as a failing row with the
    // key as its name.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("def");
    QTest::addColumn<bool>("perProfile");
    QTest::addColumn<QString>("other");  // a value of the key's type that is not the default, as JSON

    // Types are held as ints so they can go through a plain int column and be compared later with
    // the index of the stored variant.
    const int B = int(SettingType::boolean), I = int(SettingType::integer), D = int(SettingType::real),
              S = int(SettingType::text);
    struct Row {
        const char* key;
        int type;
        QVariant def;
        bool perProfile;
        const char* other;
    };
    // The order matters: a row's index is the position expected in settingsTable(). Colours such
    // as 4294901760, which is 0xFFFF0000, do not fit in a signed 32-bit int, so integer settings
    // are 64-bit throughout.
    const Row rows[] = {
        {"decoder", S, QString("auto"), false, R"("software")"},
        {"videoOutput", S, QString("auto"), false, R"("compat")"},
        {"reminderLead", I, qint64(5), false, "15"},
        {"fastStart", B, true, false, "false"},
        {"bufferSecs", I, qint64(20), false, "60"},
        {"speed", D, 1.0, false, "1.25"},
        {"autoResume", B, true, false, "false"},
        {"pauseOnLeave", B, false, false, "true"},
        {"lumbraTab", B, true, false, "false"},
        {"lumbraUrl", S, QString(""), false, "\"companion.example\""},
        {"watchPage", B, true, false, "false"},
        {"autoplayNext", B, true, false, "false"},
        {"creditsNext", B, true, false, "false"},
        {"aspect", S, QString("auto"), false, R"("16:9")"},
        {"seekSecs", I, qint64(10), false, "30"},
        {"skipSecs", I, qint64(90), false, "180"},
        {"controlsHideSecs", I, qint64(5), false, "0"},
        {"audioLang", S, QString(""), true, R"("en,eng")"},
        {"subLang", S, QString(""), true, R"("es")"},
        {"subsOn", B, true, true, "false"},
        {"subSize", D, 36.0, true, "40.5"},
        {"subColor", I, qint64(4294967295LL), true, "4294901760"},
        {"subBg", B, true, true, "false"},
        {"subBold", B, false, true, "true"},
        {"subBottom", D, 48.0, true, "60.0"},
        {"uiScale", D, 1.0, true, "1.3"},
        {"posterSize", D, 1.0, true, "0.85"},
        {"startTab", I, qint64(0), true, "-1"},
        {"lastTab", I, qint64(0), false, "4"},
        {"lastLive", S, QString(""), false, R"("live:42")"},
        {"lastLiveOpen", B, false, false, "true"},
        {"language", S, QString("system"), false, R"("it")"},
        {"watchNextRow", B, true, false, "false"},
        {"startOnBoot", B, false, false, "true"},
        {"updating", B, false, false, "true"},
        {"animePage", S, QString("auto"), false, R"("on")"},
        {"tvMode", S, QString("auto"), false, R"("on")"},
        {"tvWidth", I, qint64(1280), false, "1600"},
        {"onboarded", B, false, false, "true"},
        {"layout", S, QString("marquee"), true, R"("indexList")"},
        {"bedtime", S, QString("off"), true, R"("20:00")"},
        {"screensaver", S, QString("auto"), false, R"("20")"},
        {"accentColor", I, qint64(0), true, "4294901760"},
        {"background", S, QString("layout"), true, R"("paper")"},
        {"appIcon", S, QString("crown"), false, R"("signal")"},
        {"hideAdult", B, false, true, "true"},
        {"sortAz", B, false, true, "true"},
        {"mergeDuplicates", B, true, true, "false"},
        {"hideDead", B, false, false, "true"},
        {"livePreview", B, true, true, "false"},
        {"use24h", B, true, true, "false"},
        {"guideView", S, QString("compact"), false, R"("theater")"},
        {"userAgent", S, QString(""), false, R"("Agent/1.0")"},
        {"tmdbKey", S, QString(""), false, R"("tmdb-123")"},
        {"osKey", S, QString(""), false, R"("os-456")"},
        {"osUser", S, QString(""), false, R"("someone")"},
        {"osPass", S, QString(""), false, R"("hunter2")"},
        {"realPosters", B, true, false, "false"},
    };
    // Catches a row lost or added here by mistake. A new setting needs a new row at the right
    // place and a new count.
    QCOMPARE(int(std::size(rows)), 58);
    int position = 0;
    for (const Row& r : rows) {
        QTest::newRow(r.key) << position << QString(r.key) << r.type << r.def << r.perProfile << QString(r.other);
        ++position;
    }
}

void TestSettingsState::keyTable()
{
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(int, type);
    QFETCH(QVariant, def);
    QFETCH(bool, perProfile);
    QFETCH(QString, other);

    // Looks the entry up by position first, then checks with settingIndex() that searching by key
    // leads back to the same place.
    const SettingKey& entry = settingsTable()[size_t(position)];
    QCOMPARE(entry.key, key);
    QCOMPARE(int(entry.type), type);
    QCOMPARE(settingToVariant(entry.def), def);
    QCOMPARE(entry.perProfile, perProfile);
    QCOMPARE(perProfileSettingKeys().contains(key), perProfile);
    QCOMPARE(*settingIndex(key), position);

    Fixture f;
    f.load();
    QCOMPARE(f.settings.value(key), def);
    // The generic value() and the typed getter must agree before the write as well as after it.
    QCOMPARE(typedGetter(f.settings, key), def);

    // A write reaches exactly this key's getter and its own preference entry, in the key's type.
    const Json value = *parseJson(other);
    QSignalSpy spy(&f.settings, &SettingsState::changed);
    f.settings.set(key, value);
    QCOMPARE(spy.count(), 1);
    // Reads the JSON as the type in the row, independently of the coercion in the state, and turns
    // it into the variant the getter should return. The lambda is called on the spot.
    const QVariant expected = settingToVariant(*[&]() -> std::optional<SettingValue> {
        switch (SettingType(type)) {
        case SettingType::boolean: return value.get<bool>();
        case SettingType::integer: return value.get<qint64>();
        case SettingType::real: return value.get<double>();
        case SettingType::text: return jsonString(value);
        }
        return std::nullopt;
    }());
    QCOMPARE(typedGetter(f.settings, key), expected);
    // Looks at the other settings too, so a write that lands in a neighbouring slot is found even
    // when the written key reads correctly.
    for (const SettingKey& k : settingsTable())
        if (k.key != key)
            QCOMPARE(f.settings.value(k.key), settingToVariant(k.def));

    // A credential must appear in the secret store and not in the preferences, and for the rest it
    // is the other way round. Both sides are checked, so a value saved in two places fails.
    if (secretSettingKeys().contains(key)) {
        QVERIFY(!f.prefs.contains(key));
        QCOMPARE(f.secrets.values.value(key), expected.toString());
    } else {
        const auto stored = f.prefs.value(key);
        QVERIFY(stored);
        QCOMPARE(int(stored->index()), type);  // bool, int, double, string: the same order
        QVERIFY(!f.secrets.values.contains(key));
    }
}

void TestSettingsState::coercion_data()
{
    // A row either names the value a write produces or, with an invalid QVariant, says that the
    // write is refused and with which message.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");     // JSON
    QTest::addColumn<QVariant>("expected");  // invalid: the write fails
    QTest::addColumn<QString>("error");

    QTest::newRow("int to double") << "speed" << "2" << QVariant(2.0) << "";
    QTest::newRow("double stays") << "speed" << "0.75" << QVariant(0.75) << "";
    QTest::newRow("round up") << "seekSecs" << "12.6" << QVariant(qint64(13)) << "";
    // Halves are rounded away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding to even would
    // give 2 and -2, so these two rows tell the methods apart.
    QTest::newRow("half away from zero") << "seekSecs" << "2.5" << QVariant(qint64(3)) << "";
    QTest::newRow("negative half") << "seekSecs" << "-2.5" << QVariant(qint64(-3)) << "";
    // 4278190080 is 0xFF000000. A colour that arrives as a floating-point number must come out
    // exact, and it does not fit in a signed 32-bit int.
    QTest::newRow("colour as double") << "subColor" << "4278190080.0" << QVariant(qint64(4278190080LL)) << "";
    // This is 2^63 - 1. A detour through double would round it to 2^63, which is out of range, so
    // integers have to be taken over as integers.
    QTest::newRow("largest int") << "tvWidth" << "9223372036854775807" << QVariant(qint64(9223372036854775807LL)) << "";
    // No conversion from text or bool is attempted, even where the meaning seems obvious. Text is
    // quoted in the message without its quotation marks, other values as JSON.
    QTest::newRow("text bool") << "subsOn" << R"("true")" << QVariant() << "Bad setting subsOn=true";
    QTest::newRow("number for text") << "layout" << "5" << QVariant() << "Bad setting layout=5";
    QTest::newRow("text for number") << "speed" << R"("1.0")" << QVariant() << "Bad setting speed=1.0";
    QTest::newRow("bool for int") << "tvWidth" << "true" << QVariant() << "Bad setting tvWidth=true";
    QTest::newRow("null") << "language" << "null" << QVariant() << "Bad setting language=null";
    QTest::newRow("list") << "aspect" << R"(["a"])" << QVariant() << R"(Bad setting aspect=["a"])";
    QTest::newRow("unknown key") << "nope" << "1" << QVariant() << "Bad setting nope=1";
    QTest::newRow("shader list is no setting") << "shaderOrder" << "[]" << QVariant() << "Bad setting shaderOrder=[]";
    // 2^64 - 1 is a valid unsigned JSON number but lies above the int64 range. It must be refused
    // and not wrap round to -1.
    QTest::newRow("beyond int64") << "tvWidth" << "18446744073709551615" << QVariant()
                                  << "Bad setting tvWidth=18446744073709551615";
    // Rounding is not enough for a double of this size; the range has to be checked before the
    // conversion to an integer. The message shows the number as the JSON writer prints it, hence
    // 1e+300.
    QTest::newRow("huge double for int") << "seekSecs" << "1e300" << QVariant() << "Bad setting seekSecs=1e+300";
}

void TestSettingsState::coercion()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QVariant, expected);
    QFETCH(QString, error);
    Fixture f;
    f.load();
    const auto json = parseJson(value);
    QVERIFY(json);
    QSignalSpy spy(&f.settings, &SettingsState::changed);
    if (expected.isValid()) {
        f.settings.set(key, *json);
        QCOMPARE(f.settings.value(key), expected);
        // The type is compared separately, because QVariant can treat numbers of different types
        // as equal: an int 2 would otherwise pass for the double 2.0.
        QCOMPARE(f.settings.value(key).typeId(), expected.typeId());
        QCOMPARE(spy.count(), 1);
        return;
    }
    // Taken before the attempt, so the checks after it can show that a refused write changes
    // neither memory nor stored keys and sends no signal. For an unknown key the value is simply
    // invalid both times.
    const QVariant before = f.settings.value(key);
    const QStringList storedBefore = f.prefs.keys();
    try {
        f.settings.set(key, *json);
        QFAIL("the write was accepted");
    } catch (const ArgumentError& e) {
        QCOMPARE(e.message(), error);
    }
    QCOMPARE(f.settings.value(key), before);
    QCOMPARE(f.prefs.keys(), storedBefore);
    QCOMPARE(spy.count(), 0);
}

void TestSettingsState::nonFiniteNumbersRefused()
{
    Fixture f;
    f.load();
    // One real and one integer key, since they take different conversions. Json can hold NaN and
    // infinity in memory although JSON text has no form for them, so parsing does not filter them
    // out.
    for (const char* key : {"speed", "seekSecs"}) {
        for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL})
            QVERIFY_THROWS_EXCEPTION(ArgumentError, f.settings.set(key, Json(v)));
    }
    QCOMPARE(f.settings.speed(), 1.0);
    QCOMPARE(f.settings.seekSecs(), 10);
}

void TestSettingsState::typedPreferencesAcrossRuns()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("prefs.sqlite");
    // Lives outside the block, so it lasts through both runs as a system keyring would, while the
    // preferences are closed and read again from the file.
    MemorySecretStore secrets;
    {
        SqlitePrefs prefs(file);
        SettingsState s(prefs, secrets);
        test::await(s.init());
        // The numbers are given in another type on purpose: the whole number 2 for a real setting
        // and 1440.4 for an integer one. The typed reads below show that the converted value is
        // what gets stored.
        s.set("speed", 2);
        s.set("accentColor", 4294967295LL);
        s.set("tvWidth", 1440.4);
        s.set("onboarded", true);
        s.set("layout", "glass");
        s.set("osPass", "pw");
        QCOMPARE(prefs.getDouble("speed"), std::optional<double>(2.0));
        QCOMPARE(prefs.getInt("accentColor"), std::optional<qint64>(4294967295LL));
        QCOMPARE(prefs.getInt("tvWidth"), std::optional<qint64>(1440));
        // Checked while the first run is still open. The password can reach the second run only
        // through the shared secret store.
        QVERIFY(!prefs.contains("osPass"));
    }
    SqlitePrefs prefs(file);
    SettingsState s(prefs, secrets);
    test::await(s.init());
    QCOMPARE(s.speed(), 2.0);
    QCOMPARE(s.accent(), std::optional<quint32>(0xFFFFFFFFu));
    QCOMPARE(s.tvWidth(), 1440);
    QVERIFY(s.onboarded());
    QCOMPARE(s.layout(), UiLayout(UiLayout::glass));
    QCOMPARE(s.osPass(), QString("pw"));
}

void TestSettingsState::foreignStoredTypes()
{
    // Values written by some other writer with another type: numbers coerce, the rest is ignored.
    MemoryPrefs prefs;
    MemorySecretStore secrets;
    // A whole number for a real key and a real number for an integer key can be converted, so they
    // load without a warning. The three entries after them cannot.
    prefs.setInt("uiScale", 2);
    prefs.setDouble("tvWidth", 1600.0);
    prefs.setString("speed", "fast");
    prefs.setStringList("layout", {"deck"});
    prefs.setInt("subsOn", 1);
    SettingsState s(prefs, secrets);
    // These must be announced before init(), which logs them, and a missing one fails the test.
    // For subsOn the warning is the telling part: its default is true, so the value alone would
    // not show that the stored 1 was refused.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("speed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("layout"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("subsOn"));
    test::await(s.init());
    QCOMPARE(s.value("uiScale"), QVariant(2.0));
    QCOMPARE(s.value("tvWidth"), QVariant(qint64(1600)));
    QCOMPARE(s.speed(), 1.0);
    QCOMPARE(s.layout(), UiLayout(UiLayout::marquee));
    QVERIFY(s.subsOn());
}

void TestSettingsState::writesBeforeInitStayInMemory()
{
    MemoryPrefs prefs;
    MemorySecretStore secrets;
    SettingsState s(prefs, secrets);
    // Neither store has been read yet. Writing now could replace a stored value the state has not
    // seen, so the change stays in memory, for an ordinary key and a credential alike.
    s.set("language", "pt");
    s.set("tmdbKey", "early");
    QVERIFY(prefs.keys().isEmpty());
    QVERIFY(secrets.values.isEmpty());
    QCOMPARE(s.language(), QString("pt"));
    test::await(s.init());  // nothing stored: the value in memory stays
    QCOMPARE(s.language(), QString("pt"));
    // After init() the same call does reach the store.
    s.set("language", "es");
    QCOMPARE(*prefs.getString("language"), QString("es"));
}

void TestSettingsState::secretKeysOnlyInSecretStore()
{
    Fixture f;
    // Put straight into the store before loading, as if a former run had saved it.
    f.secrets.values.insert("osKey", "stored-os-key");
    f.load();
    QCOMPARE(f.settings.osKey(), QString("stored-os-key"));
    for (const char* key : {"tmdbKey", "osKey", "osPass"}) {
        f.settings.set(key, "s3cret");
        QCOMPARE(f.secrets.values.value(key), QString("s3cret"));
        // Searches the other entries as well, so a credential copied under a different key would
        // be found. Entries that have no string value pass.
        for (const QString& k : f.prefs.keys()) {
            const auto stored = f.prefs.getString(k);
            QVERIFY2(!stored || !stored->contains("s3cret"), qPrintable(k));
        }
        f.settings.set(key, "");  // empty deletes the entry
        QVERIFY(!f.secrets.values.contains(key));
        QVERIFY(!f.prefs.contains(key));
    }
    f.settings.set("osUser", "me");  // the user name is an ordinary preference
    QCOMPARE(*f.prefs.getString("osUser"), QString("me"));
    QVERIFY(!f.secrets.values.contains("osUser"));

    // A failing secret store: reads count as empty, writes change memory only.
    Fixture broken;
    broken.secrets.values.insert("tmdbKey", "unreachable");
    // From here on the secret store fails. The value placed in it above is still there but cannot
    // be read, so the setting loads as empty and the start goes on.
    broken.secrets.failAll = true;
    broken.load();
    QCOMPARE(broken.settings.tmdbKey(), QString());
    // The new value works for this run. It must not fall back to the preferences, where it would
    // lie in clear text.
    broken.settings.set("tmdbKey", "new");
    QCOMPARE(broken.settings.tmdbKey(), QString("new"));
    QVERIFY(!broken.prefs.contains("tmdbKey"));
}

void TestSettingsState::oldPreferenceSecretMoves_data()
{
    // The rows cover a credential still lying in the preferences at start. prefLeft tells whether
    // that entry remains afterwards, storeAfter what the secret store then holds.
    QTest::addColumn<QString>("inStore");  // empty: none
    QTest::addColumn<bool>("storeFails");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("prefLeft");
    QTest::addColumn<QString>("storeAfter");
    // The clear copy is deleted once the secret store holds a value for the key, its own or the
    // moved one. When the store refuses, the entry stays, because deleting it would lose the
    // credential.
    QTest::newRow("moved") << "" << false << "old-key" << false << "old-key";
    QTest::newRow("store wins, clear copy dropped") << "new-key" << false << "new-key" << false << "new-key";
    QTest::newRow("store refuses: kept for next start") << "" << true << "old-key" << true << "";
}

void TestSettingsState::oldPreferenceSecretMoves()
{
    QFETCH(QString, inStore);
    QFETCH(bool, storeFails);
    QFETCH(QString, expected);
    QFETCH(bool, prefLeft);
    QFETCH(QString, storeAfter);
    Fixture f;
    f.prefs.setString("tmdbKey", "old-key");
    // Writes directly into the fake's map, and the failure is switched on afterwards. Both must be
    // in place before load(), since the move happens during init().
    if (!inStore.isEmpty())
        f.secrets.values.insert("tmdbKey", inStore);
    f.secrets.failAll = storeFails;
    if (storeFails)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not move tmdbKey"));
    f.load();
    QCOMPARE(f.settings.tmdbKey(), expected);
    QCOMPARE(f.prefs.contains("tmdbKey"), prefLeft);
    // A missing entry reads as a null string, which compares equal to the empty text in the last
    // row.
    QCOMPARE(f.secrets.values.value("tmdbKey"), storeAfter);
}

void TestSettingsState::userAgentFollowsSetting()
{
    MemoryPrefs prefs;
    MemorySecretStore secrets;
    prefs.setString("userAgent", "Stored/2");
    SettingsState s(prefs, secrets);
    test::await(s.init());
    // Loading alone passes the stored agent on to the network configuration, without any set()
    // call.
    QCOMPARE(NetConfig::userAgent(), QString("Stored/2"));
    QCOMPARE(NetConfig::headers(), (Headers{{"User-Agent", "Stored/2"}}));
    s.set("userAgent", "", false);
    // An empty agent means that no User-Agent header is set here at all, not one with an empty
    // value.
    QVERIFY(NetConfig::headers().isEmpty());
    s.set("userAgent", "Mine/1");
    QCOMPARE(NetConfig::headers(), (Headers{{"User-Agent", "Mine/1"}}));
}

void TestSettingsState::derivedGetters_data()
{
    QTest::addColumn<QString>("tvMode");
    QTest::addColumn<bool>("deviceIsTv");
    QTest::addColumn<QString>("screensaver");
    QTest::addColumn<bool>("isTv");
    QTest::addColumn<qint64>("minutes");
    // "auto" follows the device, while "on" and "off" override it. The automatic screensaver gives
    // 10 minutes on a TV and 0 elsewhere.
    QTest::newRow("desktop auto") << "auto" << false << "auto" << false << qint64(0);
    QTest::newRow("tv device auto") << "auto" << true << "auto" << true << qint64(10);
    QTest::newRow("tv mode on") << "on" << false << "auto" << true << qint64(10);
    QTest::newRow("tv mode off on a tv") << "off" << true << "auto" << false << qint64(0);
    // Modes are case-sensitive. "ON" matches none of them and counts as not a TV, even on a TV
    // device.
    QTest::newRow("unknown mode") << "ON" << true << "off" << false << qint64(0);
    QTest::newRow("minutes") << "on" << false << "20" << true << qint64(20);
    // The whole text has to be a number: "5 min" gives 0, not 5.
    QTest::newRow("not a number") << "off" << false << "5 min" << false << qint64(0);
}

void TestSettingsState::derivedGetters()
{
    QFETCH(QString, tvMode);
    QFETCH(bool, deviceIsTv);
    QFETCH(QString, screensaver);
    QFETCH(bool, isTv);
    QFETCH(qint64, minutes);
    // Set before the fixture is created, so the device kind is known from the start of loading.
    // cleanup() switches it back after the row.
    DeviceInfo::setTv(deviceIsTv);
    Fixture f;
    f.load();
    f.settings.set("tvMode", toJson(tvMode));
    f.settings.set("screensaver", toJson(screensaver));
    QCOMPARE(f.settings.isTv(), isTv);
    QCOMPARE(f.settings.screensaverMinutes(), minutes);
}

void TestSettingsState::accentBits()
{
    Fixture f;
    f.load();
    // The default 0 stands for no chosen accent, which is why the getter returns an empty optional
    // and not a colour.
    QCOMPARE(f.settings.accent(), std::optional<quint32>());
    // The top bit is set, so the value does not fit a signed 32-bit int. It has to come back with
    // the same 32 bits.
    f.settings.set("accentColor", 0x80FF3D71LL);
    QCOMPARE(f.settings.accent(), std::optional<quint32>(0x80FF3D71u));  // alpha included
    f.settings.set("posterSize", 1.25);
    QCOMPARE(f.settings.posterScale(), 1.25);
    // Layout names are case-sensitive. The write succeeds, because to the table this is just text,
    // and the getter answers with marquee for a name it does not know.
    f.settings.set("layout", "indexlist");
    QCOMPARE(f.settings.layout(), UiLayout(UiLayout::marquee));
    f.settings.set("layout", "indexList");
    QCOMPARE(f.settings.layout(), UiLayout(UiLayout::indexList));
}

void TestSettingsState::overlayFollowsProfiles()
{
    Fixture f;
    f.load();
    // Set before there is an overlay, so these become global values that differ from the defaults.
    // That way the copy made below can be told from an overlay filled with defaults.
    f.settings.set("layout", "bento");
    f.settings.set("uiScale", 1.15);
    QVERIFY(!f.settings.overlayProfileId());

    QSignalSpy spy(&f.settings, &SettingsState::changed);
    const Profile own = f.addOwn("Own");
    QCOMPARE(f.settings.overlayProfileId(), std::optional<QString>(own.id));
    // addOwn() makes several profile changes in a row, so the test asks for at least one signal
    // and leaves the exact number open.
    QVERIFY(spy.count() >= 1);
    // Starts as a copy of the global values of the 20 keys, in their order, saved at once.
    auto stored = f.storedOverlay(own.id);
    QVERIFY(stored && stored->is_object());
    // Json keeps the order in which keys were inserted, so the order of the stored entry can be
    // compared with the key list.
    QStringList keys;
    for (auto it = stored->begin(); it != stored->end(); ++it)
        keys << QString::fromStdString(it.key());
    QCOMPARE(keys, perProfileSettingKeys());
    QCOMPARE(jsonString((*stored)["layout"]), QString("bento"));
    QCOMPARE((*stored)["uiScale"].get<double>(), 1.15);

    // Writes of per-profile keys go to the overlay only; other keys stay global.
    f.settings.set("layout", "deck");
    f.settings.set("language", "es");
    QCOMPARE(f.settings.layout(), UiLayout(UiLayout::deck));
    // The global value must stay as it was, or profiles without own settings would change along
    // with this one.
    QCOMPARE(*f.prefs.getString("layout"), QString("bento"));
    QCOMPARE(jsonString((*f.storedOverlay(own.id))["layout"]), QString("deck"));
    // toMap() exports the global values, so an active overlay does not show in the result.
    QCOMPARE(jsonString(f.settings.toMap()["layout"]), QString("bento"));
    QCOMPARE(*f.prefs.getString("language"), QString("es"));

    // Another profile without own settings reads the global values; the stored overlay stays.
    spy.clear();
    // "main" has no own settings, so this suspends the overlay. One selection gives one signal,
    // although 20 keys may now read differently.
    f.profiles.select("main");
    QCOMPARE(spy.count(), 1);
    QVERIFY(!f.settings.overlayProfileId());
    QCOMPARE(f.settings.layout(), UiLayout(UiLayout::bento));
    QVERIFY(f.storedOverlay(own.id));

    // The next visit reads the profile's own value again.
    f.profiles.select(own.id);
    QCOMPARE(f.settings.layout(), UiLayout(UiLayout::deck));

    // Switching own settings off drops the overlay and its stored entry.
    f.profiles.update(f.profiles.current().copyWith(std::nullopt, std::nullopt, std::nullopt, false));
    QVERIFY(!f.settings.overlayProfileId());
    QVERIFY(!f.storedOverlay(own.id));
    QCOMPARE(f.settings.layout(), UiLayout(UiLayout::bento));

    // A profile change that leaves the overlay as it is does not notify the settings.
    spy.clear();
    f.profiles.openSettings();
    QCOMPARE(spy.count(), 0);
}

void TestSettingsState::overlayStoredEntries()
{
    Fixture f;
    f.prefs.setString("profiles", R"([{"id":"main","name":"Main","own":true}])");
    // Mixes usable and unusable entries: a good layout, a text for a number, a key that is not
    // per-profile, an unknown key, a whole number for a real setting and a null. Bad ones are
    // skipped singly and do not spoil the rest.
    f.prefs.setString("profileSettings:main",
                      R"({"layout":"glass","uiScale":"big","decoder":"software","nope":1,"subSize":30,"bedtime":null})");
    f.prefs.setDouble("uiScale", 1.3);
    // Loads without binding, so the spy can be attached before bindProfiles() runs.
    f.load(false);
    QSignalSpy spy(&f.settings, &SettingsState::changed);
    f.settings.bindProfiles(f.profiles);
    QCOMPARE(spy.count(), 0);  // binding applies the overlay silently
    QCOMPARE(f.settings.overlayProfileId(), std::optional<QString>("main"));
    QCOMPARE(f.settings.layout(), UiLayout(UiLayout::glass));
    QCOMPARE(f.settings.uiScale(), 1.3);  // a wrong type falls back to the global value
    QCOMPARE(f.settings.decoder(), QString("auto"));  // not a per-profile key
    QCOMPARE(f.settings.value("subSize"), QVariant(30.0));
    QCOMPARE(f.settings.bedtime(), QString("off"));
    // A write keeps the loaded entries and adds the new one.
    f.settings.set("sortAz", true);
    // The skipped entries disappear from the store with this write, and 30 has become 30.0. Keys
    // missing from a stored overlay are not filled in: it holds 3 entries here, not 20, and the
    // others still follow the global values.
    QCOMPARE(toJsonText(*f.storedOverlay("main")), QString(R"({"layout":"glass","subSize":30.0,"sortAz":true})"));
}

void TestSettingsState::overlayBrokenText()
{
    Fixture f;
    f.prefs.setString("profiles", R"([{"id":"main","name":"Main","own":true}])");
    // Text that cannot be parsed is handled as if there were no overlay: a full copy of the global
    // values is made. A readable object with bad entries is treated differently and keeps what it
    // can.
    f.prefs.setString("profileSettings:main", "{not json");
    f.prefs.setString("background", "paper");
    f.load();
    QCOMPARE(f.settings.background(), QString("paper"));
    const auto stored = f.storedOverlay("main");
    QVERIFY(stored && stored->is_object());  // rebuilt from the global values and saved over the text
    // The number of keys marked per-profile in the table above.
    QCOMPARE(stored->size(), size_t(20));
    QCOMPARE(jsonString((*stored)["background"]), QString("paper"));
}

void TestSettingsState::toMapExport()
{
    Fixture f;
    f.load();
    // Gives account keys a value first, so that their absence from the export means they were left
    // out and not merely empty.
    f.settings.set("tmdbKey", "secret");
    f.settings.set("osUser", "user");
    f.settings.set("tvMode", "on");
    // The arguments are the custom shaders, the enabled ids and the order, in that sequence. The
    // two lists of ids are easy to swap, so they differ here.
    f.settings.setShaders(QList<ShaderDef>{{"mine", "Mine", "", "//!HOOK OUTPUT", false}}, QStringList{"warm"},
                          QStringList{"grain", "sharpen"});
    const Json map = f.settings.toMap();
    QStringList keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys << QString::fromStdString(it.key());
    QStringList expected;
    // Derives the expected keys from the settings table: its order, without the account keys,
    // followed by the three shader lists. A new setting is thus expected in the export unless it
    // is marked as an account key.
    for (const SettingKey& k : settingsTable())
        if (!accountSettingKeys().contains(k.key))
            expected << k.key;
    expected << "shaderOrder" << "shaderEnabled" << "shaderCustom";
    QCOMPARE(keys, expected);
    QVERIFY(!toJsonText(map).contains("secret"));
    QCOMPARE(jsonString(map["tvMode"]), QString("on"));  // device keys are exported
    // Whole-valued reals must stay floating point in the export. The default speed is 1.0 and must
    // not become the integer 1.
    QVERIFY(map["speed"].is_number_float());
    QVERIFY(map["seekSecs"].is_number_integer());
    QCOMPARE(toJsonText(map["shaderOrder"]), QString(R"(["grain","sharpen"])"));
    QCOMPARE(toJsonText(map["shaderEnabled"]), QString(R"(["warm"])"));
    // The stored form of a shader has no field for the built-in flag.
    QCOMPARE(toJsonText(map["shaderCustom"]), QString("[{\"id\":\"mine\",\"name\":\"Mine\",\"desc\":\"\",\"src\":\"//!HOOK OUTPUT\"}]"));
}

void TestSettingsState::applyMapImport()
{
    Fixture f;
    f.load();
    // Makes a profile with own settings current, so the import has to decide between overlay and
    // global value.
    const Profile own = f.addOwn("Own");
    QSignalSpy spy(&f.settings, &SettingsState::changed);
    // The first group belongs to the device and the second to accounts, and import leaves both
    // alone. Then come values of a wrong type, an unknown key and a shader list, which are passed
    // over without an error. speed, seekSecs, uiScale and hideDead are what is applied, with the
    // usual coercion: 12.6 becomes 13.
    f.settings.applyMap(js(R"({"tvMode":"on","tvWidth":1600,"layout":"deck","videoOutput":"compat","onboarded":true,)"
                           R"("appIcon":"bold","tmdbKey":"k","osKey":"k","osUser":"u","osPass":"p",)"
                           R"("speed":2,"seekSecs":12.6,"subsOn":"true","language":null,"unknown":1,"shaderOrder":["x"],)"
                           R"("uiScale":1.15,"hideDead":true})"));
    // One signal for the whole import, not one per key.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(f.settings.tvMode(), QString("auto"));
    QCOMPARE(f.settings.tvWidth(), 1280);
    QCOMPARE(f.settings.layout(), UiLayout(UiLayout::marquee));
    QCOMPARE(f.settings.value("videoOutput"), QVariant(QString("auto")));
    QVERIFY(!f.settings.onboarded());
    QCOMPARE(f.settings.appIcon(), QString("crown"));
    QCOMPARE(f.settings.tmdbKey(), QString());
    QCOMPARE(f.settings.osUser(), QString());
    QVERIFY(f.secrets.values.isEmpty());
    QCOMPARE(f.settings.speed(), 2.0);
    QCOMPARE(f.settings.seekSecs(), 13);
    QVERIFY(f.settings.subsOn());
    QCOMPARE(f.settings.language(), QString("system"));
    QVERIFY(f.settings.shaderOrder().isEmpty());
    QVERIFY(f.settings.hideDead());
    // A per-profile key goes to the active overlay, not to the global value.
    QCOMPARE(f.settings.uiScale(), 1.15);
    QCOMPARE(f.settings.toMap()["uiScale"].get<double>(), 1.0);
    QCOMPARE((*f.storedOverlay(own.id))["uiScale"].get<double>(), 1.15);

    spy.clear();
    // Unlike applyShaderMap(), which throws when it gets something other than a map, this call
    // accepts the array and changes nothing.
    f.settings.applyMap(js("[1,2]"));  // not a map: nothing to use
    QCOMPARE(f.settings.speed(), 2.0);
}

void TestSettingsState::applyMapRoundTrip()
{
    Fixture a;
    a.load();
    // Picks one key of each type, none of them tied to device or account, since those would not
    // arrive on the other side.
    a.settings.set("speed", 1.5);
    a.settings.set("subColor", 4278255360LL);
    a.settings.set("bedtime", "21:00");
    a.settings.set("realPosters", false);
    Fixture b;
    b.load();
    b.settings.applyMap(a.settings.toMap());
    // Compares the JSON text, which also covers key order and the difference between whole and
    // real numbers.
    QCOMPARE(toJsonText(b.settings.toMap()), toJsonText(a.settings.toMap()));
    QCOMPARE(b.settings.subColor(), 4278255360LL);
}

void TestSettingsState::shaderListOrder()
{
    Fixture f;
    f.load();
    // With nothing stored the list is the four built-in shaders in their own order.
    QCOMPARE(ids(f.settings.shaders()), (QStringList{"sharpen", "vibrance", "warm", "grain"}));
    const ShaderDef myWarm{"warm", "My warm", "", "//!HOOK OUTPUT\n", false};
    const ShaderDef extra{"extra", "Extra", "d", "//!HOOK LUMA\n", false};
    // A nullopt leaves that part alone, so this call changes the custom shaders and nothing else.
    f.settings.setShaders(QList<ShaderDef>{extra, myWarm}, std::nullopt, std::nullopt);
    auto list = f.settings.shaders();
    // A custom shader under a built-in id replaces it where it stands, while one with a new id
    // goes to the end. "extra" was given first and still comes last.
    QCOMPARE(ids(list), (QStringList{"sharpen", "vibrance", "warm", "grain", "extra"}));
    QCOMPARE(list[2], myWarm);  // the custom one takes the built-in's place, once
    QVERIFY(!list[2].builtIn && list[0].builtIn);

    // Stored order first (unknown and repeated ids dropped), then the rest in list order.
    f.settings.setShaders(std::nullopt, QStringList{"extra", "sharpen", "gone"},
                          QStringList{"extra", "gone", "warm", "extra"});
    // "extra" and "warm" lead as stored; "gone" has no shader and the second "extra" is a repeat.
    // The remaining three follow in their usual order.
    QCOMPARE(ids(f.settings.shaders()), (QStringList{"extra", "warm", "sharpen", "vibrance", "grain"}));
    // An enabled id without a shader is left out, so "gone" does not reach the active list.
    QCOMPARE(ids(f.settings.activeShaders()), (QStringList{"extra", "sharpen"}));
}

void TestSettingsState::builtInShaderSources()
{
    const auto& builtIns = SettingsState::builtInShaders();
    QCOMPARE(builtIns.size(), 4);
    const QStringList names{"Sharpen", "Vibrance", "Night warm", "Film grain"};
    // Runs parallel to the names above: index i describes the same shader in both lists and in
    // builtIns.
    const QStringList hooks{"LUMA", "OUTPUT", "OUTPUT", "OUTPUT"};
    for (int i = 0; i < 4; ++i) {
        const ShaderDef& s = builtIns[i];
        QVERIFY(s.builtIn);
        QCOMPARE(s.name, names[i]);
        // The directives must be the first three lines, in this order. The sources therefore may
        // not begin with a blank line or a comment of another kind.
        const QStringList lines = s.src.split('\n');
        QCOMPARE(lines[0], "//!DESC Velmora " + names[i]);
        QCOMPARE(lines[1], "//!HOOK " + hooks[i]);
        QCOMPARE(lines[2], QString("//!BIND HOOKED"));
        QVERIFY(s.src.contains("vec4 hook()"));
    }
    QCOMPARE(builtIns[0].desc, QString("Mild luma unsharp mask for soft streams"));
    // The constants that set how strong an effect is. Changing one alters the picture for those
    // who have the shader switched on, so such a change has to be made here too.
    QVERIFY(builtIns[0].src.contains("#define STRENGTH 0.6"));
    QVERIFY(builtIns[1].src.contains("1.25"));
    QVERIFY(builtIns[2].src.contains("vec3(1.0, 0.92, 0.78)"));
    QVERIFY(builtIns[3].src.contains("43758.5453"));
}

void TestSettingsState::setShadersPersists()
{
    Fixture f;
    f.load();
    // The built-in flag is set to true on purpose. A shader passed in as custom must not keep it,
    // as the check further down shows.
    const ShaderDef custom{"c1", "Custom", "", "//!HOOK OUTPUT\nvec4 hook() { return HOOKED_tex(HOOKED_pos); }", true};
    QSignalSpy spy(&f.settings, &SettingsState::changed);
    // The enabled list names "c1" twice. The repeat is dropped before saving, and the first
    // position counts.
    f.settings.setShaders(QList<ShaderDef>{custom}, QStringList{"c1", "warm", "c1"}, QStringList{"c1"});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(*f.prefs.getStringList("shaderOrder"), QStringList{"c1"});
    QCOMPARE(*f.prefs.getStringList("shaderEnabled"), (QStringList{"c1", "warm"}));
    // Custom shaders are saved as a list of strings, each the JSON text of one shader.
    QCOMPARE(*f.prefs.getStringList("shaderCustom"),
             QStringList{toJsonText(custom.toJson())});
    // An empty list and nullopt differ: the first clears the enabled set, the second leaves order
    // and custom shaders as they are.
    f.settings.setShaders(std::nullopt, QStringList{}, std::nullopt);  // only the part given changes
    QCOMPARE(f.settings.customShaders().size(), 1);
    QVERIFY(!f.settings.customShaders()[0].builtIn);
    QCOMPARE(*f.prefs.getStringList("shaderEnabled"), QStringList{});

    // A second state over the same stores stands for the next run and shows that the shader lists
    // are read back. "c1" comes first because of the stored order.
    SettingsState again(f.prefs, f.secrets);
    test::await(again.init());
    QCOMPARE(ids(again.shaders()), (QStringList{"c1", "sharpen", "vibrance", "warm", "grain"}));
    QCOMPARE(again.customShaders()[0].src, custom.src);
}

void TestSettingsState::applyShaderMap()
{
    Fixture f;
    f.load();
    // Something to be replaced: the map below takes the place of the three lists and is not merged
    // into them.
    f.settings.setShaders(QList<ShaderDef>{{"old", "Old", "", "x", false}}, QStringList{"old"}, QStringList{"old"});
    // List elements that are not text are converted, so 3 becomes "3", and a null description
    // becomes empty.
    f.settings.applyShaderMap(js(R"({"shaderOrder":["n",3],"shaderEnabled":["n"],)"
                                 R"("shaderCustom":[{"id":"n","name":"New","src":"y","desc":null}]})"));
    QCOMPARE(f.settings.shaderOrder(), (QStringList{"n", "3"}));
    // A custom shader that arrives from a backup starts switched off.
    QCOMPARE(f.settings.enabledShaders(), QStringList{});
    QCOMPARE(f.settings.customShaders(), (QList<ShaderDef>{{"n", "New", "", "y", false}}));
    // One this device already has, with the same code, keeps its switch; so do built-in ones. A custom
    // shader under a built-in id with other code does not.
    f.settings.applyShaderMap(js(R"({"shaderEnabled":["n","sharpen","warm","m"],"shaderCustom":[)"
                                 R"({"id":"n","name":"New","src":"y"},{"id":"m","name":"M","src":"z"},)"
                                 R"({"id":"warm","name":"Mine","src":"evil"}]})"));
    // "n" is already on this device with source "y", so its switch is kept. "sharpen" is built in.
    // "warm" arrives as a custom shader with foreign code and "m" is new here, so both stay off.
    QCOMPARE(f.settings.enabledShaders(), (QStringList{"n", "sharpen"}));
    // With the custom list gone, "warm" means the built-in shader again, and this time its switch
    // is accepted.
    f.settings.applyShaderMap(js(R"({"shaderEnabled":["warm"]})"));  // missing lists count as empty
    QVERIFY(f.settings.customShaders().isEmpty());
    QVERIFY(f.settings.shaderOrder().isEmpty());
    QCOMPARE(ids(f.settings.activeShaders()), QStringList{"warm"});
}

void TestSettingsState::applyShaderMapFailsWhole_data()
{
    // In the first row the order and the first shader are fine and the fault comes in the second
    // shader. An implementation that applied the parts as it read them would fail on that row.
    QTest::addColumn<QString>("map");
    QTest::newRow("entry without src") << R"({"shaderOrder":["a"],"shaderCustom":[{"id":"a","name":"A","src":"s"},{"id":"b","name":"B"}]})";
    QTest::newRow("entry not an object") << R"({"shaderCustom":["text"]})";
    QTest::newRow("id not a string") << R"({"shaderCustom":[{"id":1,"name":"A","src":"s"}]})";
    QTest::newRow("list not a list") << R"({"shaderCustom":{"id":"a","name":"A","src":"s"}})";
    QTest::newRow("not a map") << R"(["shaderCustom"])";
}

void TestSettingsState::applyShaderMapFailsWhole()
{
    QFETCH(QString, map);
    Fixture f;
    f.load();
    const ShaderDef keep{"keep", "Keep", "", "k", false};
    f.settings.setShaders(QList<ShaderDef>{keep}, QStringList{"keep"}, QStringList{"keep", "warm"});
    const auto storedBefore = f.prefs.getStringList("shaderCustom");
    QSignalSpy spy(&f.settings, &SettingsState::changed);
    // The whole map has to be checked before anything is changed. The checks that follow cover
    // memory, the stored list and the signal.
    QVERIFY_THROWS_EXCEPTION(Error, f.settings.applyShaderMap(*parseJson(map)));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(f.settings.customShaders(), QList<ShaderDef>{keep});
    QCOMPARE(f.settings.shaderOrder(), (QStringList{"keep", "warm"}));
    QCOMPARE(f.settings.enabledShaders(), QStringList{"keep"});
    QCOMPARE(f.prefs.getStringList("shaderCustom"), storedBefore);
}

void TestSettingsState::brokenStoredShaderSkipped()
{
    MemoryPrefs prefs;
    MemorySecretStore secrets;
    // One good entry, one that is no JSON and one without name and source. The two bad ones must
    // not take the good one with them.
    prefs.setStringList("shaderCustom", {R"({"id":"ok","name":"Ok","src":"s"})", "{broken", R"({"id":"x"})"});
    SettingsState s(prefs, secrets);
    // Expected twice, because each of the two unusable entries logs its own warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipped a stored custom shader"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipped a stored custom shader"));
    test::await(s.init());
    QCOMPARE(ids(s.customShaders()), QStringList{"ok"});
}

void TestSettingsState::resetAll()
{
    Fixture f;
    // Both profiles have own settings, but "main" is current. That lets the test separate the
    // overlay in use from one that is merely stored.
    f.prefs.setString("profiles", R"([{"id":"main","name":"Main","own":true},{"id":"other","name":"O","own":true}])");
    f.prefs.setString("profileSettings:other", R"({"layout":"wall"})");
    f.load();
    // One change for each kind of storage: an ordinary preference, the user agent with its effect
    // outside the state, a credential, an overlay entry and the shader lists.
    f.settings.set("onboarded", true);
    f.settings.set("userAgent", "UA/1");
    f.settings.set("tmdbKey", "key");
    f.settings.set("layout", "deck");  // into main's overlay
    f.settings.setShaders(QList<ShaderDef>{{"c", "C", "", "s", false}}, QStringList{"c"}, QStringList{"c"});
    QSignalSpy spy(&f.settings, &SettingsState::changed);
    f.settings.resetAll();
    QCOMPARE(spy.count(), 1);
    for (const SettingKey& k : settingsTable()) {
        QCOMPARE(f.settings.value(k.key), k.key == "layout" ? QVariant(QString("marquee")) : settingToVariant(k.def));
        // Entries are removed, not overwritten with the defaults.
        QVERIFY2(!f.prefs.contains(k.key), qPrintable(k.key));
    }
    QVERIFY(!f.settings.onboarded());
    QVERIFY(f.secrets.values.isEmpty());
    // The reset also has to reach the network configuration, or requests would go on with the old
    // agent.
    QCOMPARE(NetConfig::userAgent(), QString());
    // The overlay of the current profile becomes the defaults; other stored overlays stay.
    QCOMPARE(jsonString((*f.storedOverlay("main"))["layout"]), QString("marquee"));
    // The overlay is not deleted, since the profile still has own settings; it is filled again
    // with the full set of keys.
    QCOMPARE(f.storedOverlay("main")->size(), size_t(20));
    QCOMPARE(toJsonText(*f.storedOverlay("other")), QString(R"({"layout":"wall"})"));
    // Custom shaders stay, their order and enabled set go.
    QCOMPARE(ids(f.settings.customShaders()), QStringList{"c"});
    QVERIFY(f.settings.shaderOrder().isEmpty() && f.settings.enabledShaders().isEmpty());
    QVERIFY(!f.prefs.contains("shaderOrder") && !f.prefs.contains("shaderEnabled"));
    // The custom shaders were written by the user and cannot be restored from defaults, so their
    // entry survives.
    QVERIFY(f.prefs.contains("shaderCustom"));
}

void TestSettingsState::reloadFromPrefs()
{
    Fixture f;
    f.prefs.setString("profiles", R"([{"id":"main","name":"Main","own":true}])");
    f.load();
    // Four values with different fates: the first loses its stored entry below, the second keeps
    // it, the third is a credential and the fourth lies in the overlay.
    f.settings.set("language", "it");
    f.settings.set("hideDead", true);
    f.settings.set("osPass", "pw");
    f.settings.set("layout", "wall");  // main's overlay
    // A sync writes the store behind the state's back.
    f.prefs.remove("language");
    f.prefs.setDouble("speed", 0.5);
    f.prefs.setString("userAgent", "Synced/1");
    f.prefs.setString("profileSettings:main", R"({"layout":"lounge"})");
    f.prefs.setStringList("shaderOrder", {"grain"});
    QSignalSpy spy(&f.settings, &SettingsState::changed);
    f.settings.reloadFromPrefs();
    // The reload covers several settings, the shaders and the overlay, and still sends a single
    // signal.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(f.settings.language(), QString("system"));  // removed entry: default
    // Its entry was not touched by the sync, so reading the store again gives the same value.
    QVERIFY(f.settings.hideDead());
    QCOMPARE(f.settings.speed(), 0.5);
    QCOMPARE(f.settings.osPass(), QString("pw"));  // credentials stay in memory
    QCOMPARE(NetConfig::userAgent(), QString("Synced/1"));
    QCOMPARE(f.settings.layout(), UiLayout(UiLayout::lounge));  // the stored overlay, reread
    QCOMPARE(ids(f.settings.shaders()).first(), QString("grain"));
}

void TestSettingsState::viewAccess()
{
    Fixture f;
    f.load();
    QSignalSpy spy(&f.settings, &SettingsState::changed);
    // setValue() is the entrance for views and takes a QVariant where set() takes Json. It applies
    // the same coercion to the key's type.
    f.settings.setValue("speed", QVariant(2));  // a whole number from a view still stores a double
    QCOMPARE(f.settings.value("speed"), QVariant(2.0));
    // An unsigned int from a view has to become a qint64. Passing it through a signed 32-bit int
    // would turn 4294901760 into a negative number.
    f.settings.setValue("accentColor", QVariant(4294901760u));
    QCOMPARE(f.settings.property("accentColor"), QVariant(qint64(4294901760LL)));
    f.settings.setValue("layout", QVariant(QString("hub")));
    // The layout is offered to views as a name, under "layoutName", while the setting's key is
    // "layout".
    QCOMPARE(f.settings.property("layoutName"), QVariant(QString("hub")));
    QCOMPARE(spy.count(), 3);
    // Where set() throws, setValue() logs a warning and drops the value. The signal count below
    // stays at 3 after both bad calls.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bad value for the setting subsOn"));
    f.settings.setValue("subsOn", QVariant(QString("yes")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bad value for the setting nope"));
    f.settings.setValue("nope", QVariant(1));
    QCOMPARE(spy.count(), 3);
    QVERIFY(!f.settings.value("nope").isValid());
    // property() returns an invalid QVariant for a name that is not declared, so these comparisons
    // also show that the properties exist.
    QCOMPARE(f.settings.property("isTv"), QVariant(false));
    QCOMPARE(f.settings.property("uiScale"), QVariant(1.0));
}

// Runs without a GUI, hence without a display. The .moc include after it supplies the meta-object
// code for the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestSettingsState)
#include "tst_settings_state.moc"
