/*
 * Drives the profiles state through its public calls over a preference store the test holds, and
 * checks the results in memory, in the stored entries and in the count of changed signals. A test
 * seeds the store, then builds a Household, which loads the state at once. A second Household over
 * the same store stands for the next run, which shows what is saved (list, current id, PIN) and
 * what belongs to one run (the pick made in the picker). Lock-out and settings-window tests
 * replace the clock, so time moves when they advance it. Seeding must come before the Household,
 * or reload() must follow.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/sqlite_prefs.h"
#include "state/profiles_state.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

namespace {

// A loaded state over a given store.
struct Household {
    // Waits for init() to finish, so a test can read the profiles right after construction. The
    // store is passed in by reference and stays with the test, which can seed it before this
    // point, inspect it afterwards and hand it to a second Household.
    explicit Household(Prefs& prefs) : state(prefs) { test::await(state.init()); }
    ProfilesState state;
};

}  // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the one of the same name. Stores and states are locals of the test functions, so no
// test depends on what an earlier one left behind.
class TestProfilesState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStart();
    void needsPickUntilSelected();
    void addNamesAndIds();
    void updateKeepsPosition();
    void removeRules();
    void pinIsSaltedHash();
    void hashPinKnownValue();
    void lockOutAfterFiveWrongPins();
    void rightPinResetsCount();
    void needsPinToEnter_data();
    void needsPinToEnter();
    void lockedCurrentAtStart();
    void addingASecondProfileNeedsNoPick();
    void clearPinUnlocksEveryone();
    void settingsWindowForKids();
    void storedList_data();
    void storedList();
    void incompletePinIsNoPin_data();
    void incompletePinIsNoPin();
    void reloadAfterSync();
    void persistsAcrossRuns();
};

void TestProfilesState::firstStart()
{
    MemoryPrefs prefs;
    Household h(prefs);
    ProfilesState& s = h.state;
    QCOMPARE(s.profiles().size(), 1);
    // An empty store yields one built-in profile. The three flags are kids, locked and own
    // settings, in that order.
    QCOMPARE(s.current(), (Profile{"main", "Main", false, false, false}));
    QVERIFY(!s.needsPick());
    QVERIFY(!s.hasPin());
    QVERIFY(!s.settingsLocked());
    // With no PIN set there is nothing to compare with, so whatever is entered passes. Callers can
    // ask for a check without testing hasPin() first.
    QCOMPARE(s.checkPin("anything"), PinResult::ok);
    QCOMPARE(s.lockedSeconds(), 0);
    QVERIFY(prefs.keys().isEmpty());  // loading writes nothing
}

void TestProfilesState::needsPickUntilSelected()
{
    MemoryPrefs prefs;
    // Flags may be left out of stored profiles: "main" has no "kids" here and loads as a grown-up
    // profile. Two profiles in the store at loading are what makes the state ask for a pick.
    prefs.setString("profiles", R"([{"id":"main","name":"Main"},{"id":"p1","name":"Ann","kids":true}])");
    Household h(prefs);
    QVERIFY(h.state.needsPick());
    QSignalSpy spy(&h.state, &ProfilesState::changed);
    // An unknown id is ignored completely: it does not count as a pick and sends no signal, so the
    // picker stays up.
    h.state.select("nobody");
    QVERIFY(h.state.needsPick());
    QCOMPARE(spy.count(), 0);
    h.state.select("main");  // already current: still counts as the pick of this run
    QVERIFY(!h.state.needsPick());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(*prefs.getString("profileCurrent"), QString("main"));

    // The stored current id is "main" by now, yet the new state asks again. The pick is kept in
    // memory, not in the store.
    Household next(prefs);  // every run asks again
    QVERIFY(next.state.needsPick());
}

void TestProfilesState::addNamesAndIds()
{
    // Stops the clock at a known millisecond, so the generated id can be computed below instead of
    // matched loosely.
    FakeClockScope clock(1'700'000'000'123);
    MemoryPrefs prefs;
    Household h(prefs);
    ProfilesState& s = h.state;
    const Profile ann = s.add("  Ann \t", true);
    QCOMPARE(ann.name, QString("Ann"));
    QVERIFY(ann.kids && !ann.locked && !ann.ownSettings);
    // An id is the letter p followed by the time in microseconds in base 36. The clock gives
    // milliseconds, hence the factor 1000; the LL suffix keeps the product in 64 bits.
    QCOMPARE(ann.id, "p" + QString::number(1'700'000'000'123LL * 1000, 36));

    // Same clock reading: the second id must still be new.
    const Profile blank = s.add(QString::fromUtf8(" \xC2\xA0 "), false);
    // The no-break space counts as white space too, so nothing is left after trimming and a name
    // is made up. Its number is the profile's place in the list: main, Ann, then this one, so 3.
    QCOMPARE(blank.name, QString("Profile 3"));
    QVERIFY(blank.id != ann.id);
    QVERIFY(QRegularExpression("^p[0-9a-z]+$").match(blank.id).hasMatch());
    QCOMPARE(s.profiles().last(), blank);

    // Element 0 is the "main" profile, which was not stored until the first add() saved the whole
    // list.
    auto stored = parseJson(*prefs.getString("profiles"));
    QVERIFY(stored && stored->size() == 3);
    // Compares the text, not just the values, so this fixes the key names and their order in the
    // stored form, including the short "own" for the own-settings flag.
    QCOMPARE(toJsonText((*stored)[1]),
             QString(R"({"id":"%1","name":"Ann","kids":true,"locked":false,"own":false})").arg(ann.id));
}

void TestProfilesState::updateKeepsPosition()
{
    MemoryPrefs prefs;
    Household h(prefs);
    const Profile a = h.state.add("A", false);
    h.state.add("B", false);
    QSignalSpy spy(&h.state, &ProfilesState::changed);
    // copyWith takes name, kids, locked and own settings in that order. A nullopt or an omitted
    // argument keeps the old value, and the id cannot change, which is how update() finds the
    // profile to replace.
    h.state.update(a.copyWith("Renamed", std::nullopt, true));
    QCOMPARE(h.state.profiles()[1].name, QString("Renamed"));
    QVERIFY(h.state.profiles()[1].locked);
    QCOMPARE(h.state.profiles()[1].id, a.id);
    h.state.update(Profile{"ghost", "Ghost"});  // matches nothing: list unchanged, still saved and notified
    QCOMPARE(h.state.profiles().size(), 3);
    // The spy was created after both add() calls, so the count covers the two update() calls
    // alone.
    QCOMPARE(spy.count(), 2);
}

void TestProfilesState::removeRules()
{
    MemoryPrefs prefs;
    Household h(prefs);
    ProfilesState& s = h.state;
    QVERIFY(!s.remove("main"));  // the last profile stays
    const Profile b = s.add("B", false);
    const Profile c = s.add("C", false);
    // Makes C current before removing it, so the removal also has to choose a new current profile.
    s.select(c.id);
    QVERIFY(s.remove(c.id));
    QCOMPARE(s.currentId(), QString("main"));  // the first remaining
    QVERIFY(s.remove("main"));  // "main" too, while another remains
    QCOMPARE(s.currentId(), b.id);
    // The replacement current id must be saved as well, or the next run would start from an id
    // that is no longer in the list.
    QCOMPARE(*prefs.getString("profileCurrent"), b.id);
    QVERIFY(!s.remove(b.id));

    // Two stored profiles sharing one id: removing it would empty the household.
    MemoryPrefs twins;
    twins.setString("profiles", R"([{"id":"x","name":"One"},{"id":"x","name":"Two"}])");
    Household t(twins);
    // Counting entries before the removal is not enough here: the list holds two, but both match
    // "x" and none would remain. The call must refuse and leave both in place.
    QVERIFY(!t.state.remove("x"));
    QCOMPARE(t.state.profiles().size(), 2);
}

void TestProfilesState::pinIsSaltedHash()
{
    MemoryPrefs prefs;
    Household h(prefs);
    h.state.setPin("1234");
    const QString salt = *prefs.getString("pinSalt");
    const QString hash = *prefs.getString("pinHash");
    // Sixteen characters of the URL-safe base64 alphabet carry 96 bits, as many as 12 bytes.
    QVERIFY2(QRegularExpression("^[A-Za-z0-9_-]{16}$").match(salt).hasMatch(), qPrintable(salt));
    // A SHA-256 digest has 256 bits, so its lower-case hex form is 64 digits long.
    QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(hash).hasMatch());
    QCOMPARE(hash, ProfilesState::hashPin("1234", salt));
    QVERIFY(!hash.contains("1234"));

    h.state.setPin("1234");  // a new salt every time
    QVERIFY(*prefs.getString("pinSalt") != salt);
    QVERIFY(*prefs.getString("pinHash") != hash);
    QCOMPARE(h.state.checkPin("1234"), PinResult::ok);
    QCOMPARE(h.state.checkPin("4321"), PinResult::wrong);
}

// Fixed digests pin down the hashed text: salt, a colon, then the PIN. Changing that layout would
// still pass a test that sets and checks a PIN in one run, but PINs already stored would stop
// matching.
void TestProfilesState::hashPinKnownValue()
{
    // sha256("abc:1234")
    QCOMPARE(ProfilesState::hashPin("1234", "abc"),
             QString("1755a2d5b309d75bede226f2b6cf858bb14287b917e76ad3b943de0dda4683fb"));
    // sha256("Zm9vYmFyYmF6cXV4:0000")
    QCOMPARE(ProfilesState::hashPin("0000", "Zm9vYmFyYmF6cXV4"),
             QString("afab910e959af1782366154a9f2d51c9ef3595f93ce71e0c8d5522903f19c912"));
}

void TestProfilesState::lockOutAfterFiveWrongPins()
{
    FakeClockScope clock;
    MemoryPrefs prefs;
    Household h(prefs);
    ProfilesState& s = h.state;
    s.setPin("2468");
    QSignalSpy spy(&s, &ProfilesState::changed);
    // Four wrong entries are tolerated, and they leave the state silent. The fifth starts the lock
    // and is itself answered with lockedOut, not wrong.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(s.checkPin("0000"), PinResult::wrong);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(s.checkPin("0000"), PinResult::lockedOut);
    QCOMPARE(spy.count(), 1);  // only the start of a lock-out notifies
    QCOMPARE(s.lockedSeconds(), 30);
    QCOMPARE(s.checkPin("2468"), PinResult::lockedOut);  // not even checked
    // The clock stops at 29 s, then 30.5 s, then 31 s after the lock began, with readings of 1, 1
    // and 0. The lock still holds at 30.5 s, so code that waits exactly 30 s would come too early.
    clock->advance(29'000);
    QCOMPARE(s.lockedSeconds(), 1);
    clock->advance(1'500);
    QCOMPARE(s.lockedSeconds(), 1);
    QCOMPARE(s.checkPin("2468"), PinResult::lockedOut);
    clock->advance(500);  // 31 s after the lock began
    QCOMPARE(s.lockedSeconds(), 0);
    // The count starts again from zero.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(s.checkPin("1111"), PinResult::wrong);
    QCOMPARE(s.checkPin("1111"), PinResult::lockedOut);
    // The second lock has to run out first. Without this step even the right PIN would be answered
    // with lockedOut.
    clock->advance(31'000);
    QCOMPARE(s.checkPin("2468"), PinResult::ok);
}

void TestProfilesState::rightPinResetsCount()
{
    FakeClockScope clock;
    MemoryPrefs prefs;
    Household h(prefs);
    h.state.setPin("9");
    // Three failures, a success, then four more failures. Without the reset the count would reach
    // 5 at the second failure of the last loop, and that entry would already be locked out.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(h.state.checkPin("8"), PinResult::wrong);
    QCOMPARE(h.state.checkPin("9"), PinResult::ok);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(h.state.checkPin("8"), PinResult::wrong);
    QCOMPARE(h.state.checkPin("8"), PinResult::lockedOut);
}

void TestProfilesState::needsPinToEnter_data()
{
    // Once a PIN is set, two things ask for it: a locked target, and a step from a kids profile to
    // a grown-up one. The rows combine both conditions with the cases that switch them off, namely
    // no PIN and a target that is already current.
    QTest::addColumn<bool>("pinSet");
    QTest::addColumn<bool>("currentKids");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("expected");
    // Profiles: main (current), kid (kids), lockedKid (kids, locked), adult, lockedAdult (locked).
    QTest::newRow("no pin, locked target") << false << false << "lockedAdult" << false;
    QTest::newRow("current profile") << true << true << "main" << false;
    QTest::newRow("grown-up to grown-up") << true << false << "adult" << false;
    QTest::newRow("grown-up to kids") << true << false << "kid" << false;
    QTest::newRow("grown-up to locked") << true << false << "lockedAdult" << true;
    QTest::newRow("kids to kids") << true << true << "kid" << false;
    QTest::newRow("kids to grown-up") << true << true << "adult" << true;
    QTest::newRow("kids to locked kids") << true << true << "lockedKid" << true;
    QTest::newRow("kids, no pin") << false << true << "adult" << false;
}

void TestProfilesState::needsPinToEnter()
{
    QFETCH(bool, pinSet);
    QFETCH(bool, currentKids);
    QFETCH(QString, target);
    QFETCH(bool, expected);
    MemoryPrefs prefs;
    // The placeholder sets the kids flag of "main", which is current because no profileCurrent is
    // stored. Flags that are not written count as false.
    prefs.setString("profiles", QString(R"([{"id":"main","name":"Main","kids":%1},
        {"id":"kid","name":"Kid","kids":true},{"id":"lockedKid","name":"LK","kids":true,"locked":true},
        {"id":"adult","name":"Adult"},{"id":"lockedAdult","name":"LA","locked":true}])")
                                    .arg(currentKids ? "true" : "false"));
    Household h(prefs);
    if (pinSet)
        h.state.setPin("1");
    QCOMPARE(h.state.needsPinToEnter(target), expected);
}

void TestProfilesState::lockedCurrentAtStart()
{
    // The profile in use when the program last closed is locked: at the next start's picker it asks for
    // the PIN like any other locked profile; once picked in this run, choosing it again does not.
    MemoryPrefs prefs;
    prefs.setString("profiles", R"([{"id":"main","name":"Main"},{"id":"a","name":"A","locked":true}])");
    prefs.setString("profileCurrent", "a");
    Household h(prefs);
    h.state.setPin("1234");
    QCOMPARE(h.state.currentProfileId(), QStringLiteral("a"));
    QVERIFY(h.state.needsPick());
    QVERIFY(h.state.needsPinToEnter("a"));
    QVERIFY(!h.state.needsPinToEnter("main"));
    // Selecting is what marks the profile as picked for this run. From here "a" is treated as
    // already entered, although it is still locked.
    h.state.select("a");
    QVERIFY(!h.state.needsPinToEnter("a"));
}

void TestProfilesState::addingASecondProfileNeedsNoPick()
{
    MemoryPrefs prefs;
    Household h(prefs);
    QVERIFY(!h.state.needsPick());
    // A one-profile start has nothing to choose, and that answer holds for the rest of the run.
    // Otherwise the picker would appear in the middle of the session as soon as a second profile
    // is made.
    h.state.add(QStringLiteral("Second"), false);
    QVERIFY(!h.state.needsPick());
    // At the next start the picker is shown.
    Household next(prefs);
    QVERIFY(next.state.needsPick());
}

void TestProfilesState::clearPinUnlocksEveryone()
{
    MemoryPrefs prefs;
    prefs.setString("profiles", R"([{"id":"main","name":"Main","kids":true},{"id":"a","name":"A","locked":true},
        {"id":"b","name":"B","kids":true,"locked":true}])");
    Household h(prefs);
    h.state.setPin("77");
    QVERIFY(h.state.needsPinToEnter("a"));
    h.state.clearPin();
    QVERIFY(!h.state.hasPin());
    // Clearing the PIN also drops the locked flags, not just the hash. "main" is a kids profile
    // here, so this also shows that leaving it for "a" is free again.
    for (const Profile& p : h.state.profiles()) {
        QVERIFY(!p.locked);
        QVERIFY(!h.state.needsPinToEnter(p));
    }
    QVERIFY(!prefs.contains("pinHash"));
    QVERIFY(!prefs.contains("pinSalt"));
    // The unlocked list must reach the store, or the old flags would come back with the next load.
    QVERIFY(!prefs.getString("profiles")->contains(R"("locked":true)"));
}

void TestProfilesState::settingsWindowForKids()
{
    FakeClockScope clock;
    MemoryPrefs prefs;
    prefs.setString("profiles", R"([{"id":"main","name":"Main"},{"id":"k","name":"Kid","kids":true}])");
    Household h(prefs);
    ProfilesState& s = h.state;
    s.select("k");
    QVERIFY(!s.settingsLocked());  // no PIN: nothing is closed
    s.setPin("5");
    // Settings are closed when a PIN exists and the current profile is a kids one. The check
    // before setPin() and the last one, on "main", each take one of these conditions away.
    QVERIFY(s.settingsLocked());
    QSignalSpy spy(&s, &ProfilesState::changed);
    s.openSettings();
    QCOMPARE(spy.count(), 1);
    QVERIFY(!s.settingsLocked());
    // openSettings() opens a window of five minutes, 300,000 ms. It is still open at 299,999 ms
    // and closed at exactly 300,000.
    clock->advance(299'999);
    QVERIFY(!s.settingsLocked());
    clock->advance(1);
    QVERIFY(s.settingsLocked());  // the window must lie after now
    s.openSettings();
    s.select("k");  // any selection closes the window
    QVERIFY(s.settingsLocked());
    s.select("main");
    QVERIFY(!s.settingsLocked());
}

void TestProfilesState::storedList_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("currentId");
    // A null flag reads as false, but a flag of another type makes the list unusable. One bad
    // element discards the whole list and the built-in "main" takes over, so a partly readable
    // household is not loaded.
    QTest::newRow("valid") << R"([{"id":"a","name":"A","kids":null},{"id":"b","name":"B","own":true}])" << "b"
                           << QStringList{"a", "b"} << "b";
    QTest::newRow("unknown current") << R"([{"id":"a","name":"A"}])" << "zz" << QStringList{"a"} << "a";
    QTest::newRow("one element without name") << R"([{"id":"a","name":"A"},{"id":"b"}])" << "a"
                                              << QStringList{"main"} << "main";
    QTest::newRow("flag of another type") << R"([{"id":"a","name":"A","kids":"yes"}])" << "a"
                                          << QStringList{"main"} << "main";
    QTest::newRow("empty array") << "[]" << "" << QStringList{"main"} << "main";
    QTest::newRow("not json") << "[{" << "" << QStringList{"main"} << "main";
    QTest::newRow("object") << R"({"id":"a","name":"A"})" << "" << QStringList{"main"} << "main";
}

void TestProfilesState::storedList()
{
    QFETCH(QString, stored);
    QFETCH(QString, current);
    QFETCH(QStringList, ids);
    QFETCH(QString, currentId);
    MemoryPrefs prefs;
    prefs.setString("profiles", stored);
    // An empty column means that no current id is stored at all, which differs from storing an
    // empty text.
    if (!current.isEmpty())
        prefs.setString("profileCurrent", current);
    Household h(prefs);
    QStringList got;
    for (const Profile& p : h.state.profiles())
        got << p.id;
    QCOMPARE(got, ids);
    QCOMPARE(h.state.current().id, currentId);
}

void TestProfilesState::incompletePinIsNoPin_data()
{
    QTest::addColumn<QString>("presentKey");
    QTest::newRow("hash without salt") << "pinHash";
    QTest::newRow("salt without hash") << "pinSalt";
}

void TestProfilesState::incompletePinIsNoPin()
{
    QFETCH(QString, presentKey);
    MemoryPrefs prefs;
    prefs.setString("profiles", R"([{"id":"main","name":"Main","kids":true},{"id":"a","name":"A","locked":true}])");
    // What counts is which key is present, so one text can serve as hash or as salt.
    prefs.setString(presentKey, "1755a2d5b309d75bede226f2b6cf858bb14287b917e76ad3b943de0dda4683fb");
    // Must come before the load, which logs the warning. An expected message that does not arrive
    // fails the test, so the warning itself is checked too.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("incomplete"));
    Household h(prefs);
    QVERIFY(!h.state.hasPin());
    QCOMPARE(h.state.checkPin("wrong"), PinResult::ok);
    QVERIFY(!h.state.needsPinToEnter("a"));
    QVERIFY(!h.state.settingsLocked());
}

void TestProfilesState::reloadAfterSync()
{
    MemoryPrefs prefs;
    Household h(prefs);
    const Profile b = h.state.add("B", false);
    // Makes the added profile current, so the sync below removes the very profile in use.
    h.state.select(b.id);
    // A sync writes another household and a PIN.
    prefs.setString("profiles", R"([{"id":"x","name":"X"},{"id":"y","name":"Y"}])");
    prefs.setString("profileCurrent", "y");
    prefs.setString("pinSalt", "abc");
    prefs.setString("pinHash", ProfilesState::hashPin("1234", "abc"));
    QSignalSpy spy(&h.state, &ProfilesState::changed);
    h.state.reload();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(h.state.profiles().size(), 2);
    // The synced profileCurrent says "y", but reload() looks for the id current in this run, B's,
    // and takes the first profile when it is gone.
    QCOMPARE(h.state.currentId(), QString("x"));  // the vanished current falls back to the first
    QCOMPARE(h.state.checkPin("1234"), PinResult::ok);
    QCOMPARE(h.state.checkPin("9999"), PinResult::wrong);

    prefs.remove("profiles");  // absent keeps the list in memory
    h.state.reload();
    QCOMPARE(h.state.profiles().size(), 2);
}

void TestProfilesState::persistsAcrossRuns()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("prefs.sqlite");
    QString kidId;
    {
        // The block closes the first store before the file is opened again below, so what the
        // second state sees has come from disk.
        SqlitePrefs prefs(file);
        Household h(prefs);
        kidId = h.state.add("Kid", true).id;
        // Leaves name and kids as they are and turns on locked and own settings for "main".
        h.state.update(h.state.profiles()[0].copyWith(std::nullopt, std::nullopt, true, true));
        h.state.setPin("4242");
        h.state.select(kidId);
    }
    SqlitePrefs prefs(file);
    Household h(prefs);
    QCOMPARE(h.state.profiles().size(), 2);
    QCOMPARE(h.state.profiles()[0], (Profile{"main", "Main", false, true, true}));
    QCOMPARE(h.state.currentId(), kidId);
    QVERIFY(h.state.current().kids);
    QVERIFY(h.state.needsPick());
    QCOMPARE(h.state.checkPin("4242"), PinResult::ok);
    // Two reasons apply at once: "main" is locked, and the current profile is a kids one.
    QVERIFY(h.state.needsPinToEnter("main"));
}

// Needs no GUI, so it runs without a display. The .moc include below is required because a class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestProfilesState)
#include "tst_profiles_state.moc"
