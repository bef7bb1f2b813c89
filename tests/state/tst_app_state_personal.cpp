/*
 * Checks the personal side of the application state: resume positions, durations, watched marks,
 * favourites, searches, collections, channel edits and the watch-next row. A test usually acts on
 * AppState through Env, compares the state in memory with the raw entries in the preference file,
 * then calls restart() to see what the next start reads back. Many tests also count the changed()
 * signal, because a call that alters nothing must stay silent and write nothing. Where time
 * matters, a fake clock is set up before Env and moved by hand. Each test builds its own store in
 * its own folder, so they can run in any order.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/json.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "services/provider/xtream_client.h"
#include "state/app_state.h"
#include "state/profiles_state.h"
#include "support/fake_xtream_panel.h"
#include "support/test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace std::chrono_literals;

namespace velmora {

// Puts a catalogue in place as an activation would, without a provider.
class AppStateTestAccess {
public:
    // The catalogue is in place before the signal goes out, so a slot that runs at once already
    // reads the new one.
    static void setCatalog(AppState& app, CatalogPtr catalog)
    {
        app.m_catalog = std::move(catalog);
        Q_EMIT app.changed();
    }
};

}  // namespace velmora

namespace {

// Builds an item from its arguments alone: an empty name becomes "Title " and the id, and the
// address follows from the id. Two calls with the same arguments therefore give equal items, which
// the tests use to compare with items read back from the store.
MediaItem item(MediaKind kind, const QString& id, const QString& name = {}, const QString& cat = QStringLiteral("c"))
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name.isEmpty() ? u"Title " + id : name;
    f.kind = kind;
    f.cat = cat;
    f.url = QStringLiteral("http://streams.invalid/") + id;
    return MediaItem(std::move(f));
}
MediaItem film(const QString& id, const QString& name = {}) { return item(MediaKind::movie, id, name); }
MediaItem channel(const QString& id, const QString& name = {}) { return item(MediaKind::live, id, name); }

// The cast cuts the fraction off and does not round: 11.0009999 s becomes 11000999 microseconds.
std::chrono::microseconds secs(double s) { return std::chrono::microseconds(qint64(s * 1'000'000)); }

QStringList keysOf(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& i : items)
        out << i.key();
    return out;
}

// A missing entry and one that is not JSON both give null, which differs from an empty object.
// Tests that expect Json::object() therefore also prove that the entry exists.
Json jsonOf(const std::optional<QString>& text)
{
    if (!text)
        return Json();
    return parseJson(*text).value_or(Json());
}

// Names come in the order the object holds them, and the tests on order depend on that. Anything
// but an object gives an empty list.
QStringList memberNames(const Json& object)
{
    QStringList out;
    if (object.is_object()) {
        for (auto it = object.begin(); it != object.end(); ++it)
            out << QString::fromStdString(it.key());
    }
    return out;
}

// One application state over a real preference file; restart() makes a new one over the same file, as the
// next start of the program does.
class Env {
public:
    explicit Env(bool withProfiles = false) : m_withProfiles(withProfiles) { start(); }
    // The pool is drained once more after stop(), so no background work is left when the folder
    // and the secrets are destroyed with the members.
    ~Env()
    {
        stop();
        QThreadPool::globalInstance()->waitForDone();
    }

    // The order matters: AppState is given the open preferences, and the profiles are read and
    // bound before init(), so that it loads the entries of the selected profile. The final wait
    // lets background work finish before a test looks at the result.
    void start()
    {
        prefs = std::make_unique<SqlitePrefs>(root.path() + "/prefs.sqlite");
        if (m_withProfiles) {
            profiles = std::make_unique<ProfilesState>(*prefs);
            test::await(profiles->init());
        }
        app = std::make_unique<AppState>(*prefs, secrets);
        if (profiles)
            app->bindProfiles(*profiles);
        test::await(app->init());
        QThreadPool::globalInstance()->waitForDone();
    }
    // Takes the objects down in the reverse order of start(), since the later ones hold references
    // to the earlier ones. Waiting first lets pool work end while they still exist.
    void stop()
    {
        QThreadPool::globalInstance()->waitForDone();
        app.reset();
        profiles.reset();
        prefs.reset();
    }
    void restart()
    {
        stop();
        start();
    }
    // Reads the side files as well as the database: SQLite can leave a fresh write in the "-wal"
    // file until a checkpoint, so a search of the main file alone could miss it. Files that do not
    // exist are skipped.
    QByteArray storedBytes() const
    {
        QByteArray all;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            QFile f(root.path() + "/prefs.sqlite" + QLatin1String(suffix));
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }
    Json stored(const QString& key) const { return jsonOf(prefs->getString(key)); }
    void setCatalog(CatalogPtr c) { AppStateTestAccess::setCatalog(*app, std::move(c)); }

    // Declared first and so destroyed last, after the database in this folder is closed. The
    // folder and the secrets outlive stop(), which is what lets a restart find the earlier data
    // and logins.
    test::ScopedAppRoot root;
    MemorySecretStore secrets;
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<ProfilesState> profiles;
    std::unique_ptr<AppState> app;

private:
    bool m_withProfiles;
};

// A sink that is there and records what it was given.
class RecordingSink final : public WatchNextSink {
public:
    bool available() const override { return true; }
    // Finishes without suspending, so a publication is on record as soon as the call returns. Each
    // call adds one whole row, which makes the size of the outer list the number of publications.
    QCoro::Task<> publish(QList<ContinueEntry> entries) override
    {
        published.append(entries);
        co_return;
    }
    QList<QList<ContinueEntry>> published;
};

}  // namespace

class TestAppStatePersonal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resumeRules_data();
    void resumeRules();
    void progressAndStarted();
    void notifyOnlyWhenAsked();
    void durationsKeepTheLatest3000AcrossARestart();
    void watchedMarks();
    void startOverForgetsThePosition();
    void recentlyPlayed();
    void recentSearches();
    void favouritesAndTheirOrder();
    void deckSkipsAreForgottenAfter30Days();
    void introWindows();
    void profilesKeepTheirOwnData_data();
    void profilesKeepTheirOwnData();
    void damagedEntriesLoseOnlyThemselves_data();
    void damagedEntriesLoseOnlyThemselves();
    void watchNextPublishesOnceAfterABurst();
    void noProviderPasswordInTheStore();
    void collections();
    void moveInCollectionCountsShownItems();
    void channelEdits();
    void changesWithoutAStoreStayInMemory();
};

// ------------------------------------------------------------------ resume rules

void TestAppStatePersonal::resumeRules_data()
{
    // Each row is one save, optionally after an earlier one, and what must be left of it after a
    // restart. The rows sit in pairs on either side of a limit: 60 s of length, 11 s of position
    // and 97 % of the length.
    QTest::addColumn<bool>("live");
    QTest::addColumn<double>("earlier");   // an earlier saved position in seconds; 0: none
    QTest::addColumn<double>("position");  // seconds
    QTest::addColumn<double>("duration");  // seconds
    QTest::addColumn<qint64>("wantPosition");  // ms; -1: none
    QTest::addColumn<qint64>("wantDuration");  // ms; -1: none
    QTest::addColumn<bool>("wantWatched");

    QTest::newRow("59.9 s long: ignored") << false << 0.0 << 30.0 << 59.9 << qint64(-1) << qint64(-1) << false;
    QTest::newRow("60 s long: handled") << false << 0.0 << 30.0 << 60.0 << qint64(30000) << qint64(60000) << false;
    QTest::newRow("live channel: ignored") << true << 0.0 << 300.0 << 3600.0 << qint64(-1) << qint64(-1) << false;
    // Below 11 s the new position is dropped and the earlier 50 s stays, so a short look at the
    // start does not lose the place.
    QTest::newRow("10.9 s keeps the earlier position") << false << 50.0 << 10.9 << 600.0 << qint64(50000) << qint64(600000) << false;
    QTest::newRow("11 s replaces it") << false << 50.0 << 11.0 << 600.0 << qint64(11000) << qint64(600000) << false;
    // The duration is stored even though the position is too early to keep.
    QTest::newRow("10.9 s without an earlier one") << false << 0.0 << 10.9 << 600.0 << qint64(-1) << qint64(600000) << false;
    QTest::newRow("97 % is a position") << false << 0.0 << 97.0 << 100.0 << qint64(97000) << qint64(100000) << false;
    // 97.1 of 100 s is past 97 %, so the film is marked watched and the earlier 50 s is removed.
    // Exactly 97 s, in the row above, is still a position.
    QTest::newRow("97.1 % is watched") << false << 50.0 << 97.1 << 100.0 << qint64(-1) << qint64(100000) << true;
    // 120.0009 s is 120000900 microseconds and is stored as 120000 ms; the position is cut in the
    // same way to 11000 ms.
    QTest::newRow("microseconds are cut to whole ms") << false << 0.0 << 11.0009999 << 120.0009 << qint64(11000) << qint64(120000) << false;
}

void TestAppStatePersonal::resumeRules()
{
    QFETCH(bool, live);
    QFETCH(double, earlier);
    QFETCH(double, position);
    QFETCH(double, duration);
    QFETCH(qint64, wantPosition);
    QFETCH(qint64, wantDuration);
    QFETCH(bool, wantWatched);

    Env env;
    const MediaItem m = live ? channel("1") : film("1");
    // The earlier save uses the same duration, so only the position differs between the two saves.
    if (earlier > 0) {
        env.app->savePosition(m, secs(earlier), secs(duration));
        QCOMPARE(env.app->positions().values().value(m.key()), qint64(earlier * 1000));
    }
    // Created after the earlier save, so it counts signals of the save under test alone.
    QSignalSpy spy(env.app.get(), &AppState::changed);
    env.app->savePosition(m, secs(position), secs(duration));
    // A requested notification comes on a later turn of the event loop. Without this turn, one
    // sent by mistake would go unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(spy.size(), 0);

    // As the next start reads it back.
    env.restart();
    const auto resume = env.app->resumeFor(m);
    QCOMPARE(resume ? qint64(resume->count()) : qint64(-1), wantPosition);
    // find() gives a null pointer for a missing key, which is turned into the -1 of the data rows.
    const qint64* dur = env.app->durations().find(m.key());
    QCOMPARE(dur ? *dur : qint64(-1), wantDuration);
    QCOMPARE(env.app->isWatched(m), wantWatched);
    QCOMPARE(env.prefs->getStringList("watched").value_or(QStringList()).contains(m.key()), wantWatched);
    // The rows that expect no duration have no earlier save either, so neither entry may exist.
    if (wantDuration < 0) {
        // Nothing was stored at all.
        QVERIFY(!env.prefs->contains("positions"));
        QVERIFY(!env.prefs->contains("durations"));
    }
}

void TestAppStatePersonal::progressAndStarted()
{
    Env env;
    const MediaItem a = film("a"), b = film("b"), c = film("c");
    QVERIFY(!env.app->progressOf(a));
    env.app->savePosition(a, 30s, 120s);
    // 30 s of 120 s is a quarter.
    QCOMPARE(env.app->progressOf(a), std::optional(0.25));
    QVERIFY(env.app->isStarted(a));
    // A duration alone gives no progress; a recently played item counts as started.
    env.app->savePosition(b, 5s, 120s);
    QVERIFY(!env.app->progressOf(b));
    QVERIFY(!env.app->isStarted(b));
    env.app->markWatched(b);
    QVERIFY(env.app->isStarted(b));
    QVERIFY(!env.app->isStarted(c));
    QCOMPARE(env.app->positionMs(a.key()), QVariant(qint64(30000)));
    // Without a position the result is an invalid QVariant and not 0, so the two cases can be told
    // apart.
    QVERIFY(!env.app->positionMs(b.key()).isValid());
    QCOMPARE(env.app->progressOfKey(a.key()).toDouble(), 0.25);
}

void TestAppStatePersonal::notifyOnlyWhenAsked()
{
    Env env;
    QSignalSpy spy(env.app.get(), &AppState::changed);
    // The fourth argument asks for the notification; the saves in the other tests leave it out and
    // stay silent.
    env.app->savePosition(film("1"), 30s, 600s, true);
    // Not at once: on the next turn of the event loop.
    QCOMPARE(spy.size(), 0);
    QTRY_COMPARE(spy.size(), 1);
}

void TestAppStatePersonal::durationsKeepTheLatest3000AcrossARestart()
{
    Env env;
    Json full = Json::object();
    // Fills the entry to the limit with "movie:0" to "movie:2999" and a different duration for
    // each, so that a later save can match one exactly.
    for (int i = 0; i < AppState::maxDurations; ++i)
        full["movie:" + std::to_string(i)] = 100000 + i;
    // Written to the store behind the application's back; the restart is what makes it read the
    // entry.
    env.prefs->setString("durations", toJsonText(full));
    env.restart();
    QCOMPARE(env.app->durations().size(), 3000);

    // An unchanged duration keeps its place and writes nothing.
    env.app->savePosition(film("5"), 0s, std::chrono::milliseconds(100005));
    QCOMPARE(env.stored("durations"), full);

    // A changed one moves to the end; a new one pushes out the oldest.
    env.app->savePosition(film("7"), 0s, 200s);
    env.app->savePosition(film("new"), 0s, 300s);
    QStringList want;
    for (int i = 1; i < AppState::maxDurations; ++i) {
        if (i != 7)
            want << QStringLiteral("movie:%1").arg(i);
    }
    want << "movie:7" << "movie:new";
    QCOMPARE(memberNames(env.stored("durations")), want);

    // The order survives a restart: the next new one pushes out "movie:1".
    env.restart();
    QCOMPARE(env.app->durations().keys(), want);
    // The list is full after the restart, so this save drops its first key, and "movie:2" becomes
    // the oldest.
    env.app->savePosition(film("newer"), 0s, 300s);
    const QStringList after = memberNames(env.stored("durations"));
    QCOMPARE(after.size(), 3000);
    QCOMPARE(after.first(), QStringLiteral("movie:2"));
    QCOMPARE(after.last(), QStringLiteral("movie:newer"));
}

void TestAppStatePersonal::watchedMarks()
{
    Env env;
    const MediaItem a = film("a"), b = film("b");
    env.app->savePosition(a, 30s, 600s);
    env.app->savePosition(b, 30s, 600s);
    QSignalSpy spy(env.app.get(), &AppState::changed);
    // Two films marked in one call give one signal, not one for each film.
    env.app->setWatched({a, b}, true);
    QCOMPARE(spy.size(), 1);
    QVERIFY(env.app->isWatched(a) && env.app->isWatched(b));
    QVERIFY(!env.app->resumeFor(a));
    QCOMPARE(env.prefs->getStringList("watched"), QStringList({"movie:a", "movie:b"}));
    // With both positions gone, the entry stays as an empty object and is not removed.
    QCOMPARE(env.stored("positions"), Json::object());

    // A later position below the threshold is stored while the mark stays.
    env.app->savePosition(a, 40s, 600s);
    QVERIFY(env.app->isWatched(a));
    QCOMPARE(env.app->resumeFor(a), std::optional(std::chrono::milliseconds(40000)));

    // Unmarking restores no position.
    env.app->setWatched({b}, false);
    QVERIFY(!env.app->isWatched(b));
    QVERIFY(!env.app->resumeFor(b));
    QCOMPARE(env.prefs->getStringList("watched"), QStringList({"movie:a"}));
}

void TestAppStatePersonal::startOverForgetsThePosition()
{
    Env env;
    const MediaItem a = film("a");
    env.app->savePosition(a, 30s, 600s);
    QSignalSpy spy(env.app.get(), &AppState::changed);
    env.app->forgetPosition(a.key());
    QCOMPARE(spy.size(), 1);
    QVERIFY(!env.app->resumeFor(a));
    // The second call finds no position, so the signal count stays at one.
    env.app->forgetPosition(a.key());  // nothing left to forget
    QCOMPARE(spy.size(), 1);
    env.restart();
    QVERIFY(!env.app->resumeFor(a));
    // Only the place is forgotten; the duration is still valid and stays.
    QVERIFY(env.app->durations().contains(a.key()));
}

void TestAppStatePersonal::recentlyPlayed()
{
    Env env;
    // Twenty items just fill the list, with the latest in front: 19 down to 0.
    for (int i = 0; i < 20; ++i)
        env.app->markWatched(film(QString::number(i)));
    QCOMPARE(env.app->recents().size(), 20);
    QCOMPARE(env.app->recents().first().id(), QStringLiteral("19"));

    // Again: to the front, the list does not grow.
    QSignalSpy spy(env.app.get(), &AppState::changed);
    // "5" is taken out of the middle and put in front, so the order is 5, 19, 18 and so on, still
    // ending with 0.
    env.app->markWatched(film("5"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(env.app->recents().size(), 20);
    QCOMPARE(env.app->recents().first().id(), QStringLiteral("5"));
    QCOMPARE(env.app->recents().last().id(), QStringLiteral("0"));

    // A new one pushes out the last.
    env.app->markWatched(channel("x"));
    QCOMPARE(env.app->recents().size(), 20);
    QCOMPARE(env.app->recents().last().id(), QStringLiteral("1"));

    env.restart();
    const QList<MediaItem> back = env.app->recents();
    QCOMPARE(back.size(), 20);
    // Compares whole items and not keys alone, so the stored form must bring back more than the
    // id.
    QCOMPARE(back[0], channel("x"));
    QCOMPARE(back[1], film("5"));
}

void TestAppStatePersonal::recentSearches()
{
    Env env;
    QSignalSpy spy(env.app.get(), &AppState::changed);
    // After trimming, a single letter is left, which is too short to keep: no signal and no entry
    // in the store.
    env.app->rememberSearch("  a ");
    QCOMPARE(spy.size(), 0);
    QVERIFY(!env.prefs->contains("searches"));

    // Searches are trimmed and compared without regard to case. "NEWS" therefore replaces "News",
    // moves ahead of "sport" and shows the latest spelling.
    env.app->rememberSearch(" News ");
    env.app->rememberSearch("sport");
    env.app->rememberSearch("NEWS");
    QCOMPARE(env.app->searches(), QStringList({"NEWS", "sport"}));
    // Ten more searches against a limit of 8 leave q9 down to q2; the two older ones are pushed
    // out.
    for (int i = 0; i < 10; ++i)
        env.app->rememberSearch(QStringLiteral("q%1").arg(i));
    QCOMPARE(env.app->searches().size(), 8);
    QCOMPARE(env.app->searches().first(), QStringLiteral("q9"));
    QCOMPARE(env.prefs->getStringList("searches"), env.app->searches());

    env.app->clearSearches();
    QVERIFY(env.app->searches().isEmpty());
    // Clearing removes the entry itself and does not leave an empty list behind.
    QVERIFY(!env.prefs->contains("searches"));
}

void TestAppStatePersonal::favouritesAndTheirOrder()
{
    Env env;
    auto c = std::make_shared<Catalog>();
    c->movies = {film("1"), film("2"), film("4")};  // "3" is no longer in the catalogue
    env.setCatalog(c);
    // A favourite that the catalogue lacks stays stored and is left out of the shown items alone,
    // so it can come back with the catalogue.
    for (const char* id : {"1", "2", "3", "4"})
        env.app->toggleFavorite(film(id));
    QCOMPARE(env.prefs->getStringList("favorites"), QStringList({"movie:1", "movie:2", "movie:3", "movie:4"}));
    QCOMPARE(keysOf(env.app->favoriteItems()), QStringList({"movie:1", "movie:2", "movie:4"}));

    // One step forward passes over the missing favourite.
    env.app->moveFavorite("movie:2", 1);
    QCOMPARE(env.prefs->getStringList("favorites"), QStringList({"movie:1", "movie:3", "movie:4", "movie:2"}));
    // With the third argument true the favourite goes to the front, although the step is 0. A step
    // of 0 without it does nothing, as checked below.
    env.app->moveFavorite("movie:4", 0, true);
    QCOMPARE(env.app->favorites().keys(), QStringList({"movie:4", "movie:1", "movie:3", "movie:2"}));

    // Moving the first back, or a key that is not a favourite, changes, writes and notifies nothing.
    QSignalSpy spy(env.app.get(), &AppState::changed);
    // The entry is deleted by hand so that any write would bring it back; its absence after the
    // three calls proves that nothing was written.
    env.prefs->remove("favorites");
    env.app->moveFavorite("movie:4", -1);
    env.app->moveFavorite("movie:9", 1);
    env.app->moveFavorite("movie:1", 0);
    QCOMPARE(spy.size(), 0);
    QVERIFY(!env.prefs->contains("favorites"));

    // A real change writes the whole list from memory, so the entry deleted above is complete
    // again and the restart finds all three keys.
    env.app->toggleFavorite(film("1"));
    QCOMPARE(env.app->favorites().keys(), QStringList({"movie:4", "movie:3", "movie:2"}));
    QVERIFY(!env.app->isFavorite(film("1")));
    QVERIFY(env.app->isFavoriteKey("movie:3"));
    env.restart();
    QCOMPARE(env.app->favoriteKeys(), QStringList({"movie:4", "movie:3", "movie:2"}));
}

void TestAppStatePersonal::deckSkipsAreForgottenAfter30Days()
{
    // Must come before Env, so that the application takes its time from this clock from the start.
    FakeClockScope clock;
    Env env;
    // At the first check "old" is 31 + 29 = 60 days old and "new" is 29, so only "new" is still
    // within 30 days.
    env.app->skipForDeck(film("old"));
    clock->advance(qint64(31) * 86'400'000);
    env.app->skipForDeck(film("new"));
    clock->advance(qint64(29) * 86'400'000);
    QCOMPARE(env.app->deckSkippedKeys(), QSet<QString>{"movie:new"});
    // The expired skip is filtered out when the keys are asked for; it remains in the store, even
    // after the write made for "new".
    QCOMPARE(memberNames(env.stored("deckSkips")), QStringList({"movie:old", "movie:new"}));
    env.restart();
    QCOMPARE(env.app->deckSkippedKeys(), QSet<QString>{"movie:new"});
    QSignalSpy spy(env.app.get(), &AppState::changed);
    env.app->clearDeckSkips();
    QCOMPARE(spy.size(), 1);
    QVERIFY(!env.prefs->contains("deckSkips"));
}

void TestAppStatePersonal::introWindows()
{
    Env env;
    QSignalSpy spy(env.app.get(), &AppState::changed);
    env.app->rememberIntro("series:7", IntroWindow{12000ms, 80500ms});
    env.app->rememberIntro("series:3", IntroWindow{0ms, 60000ms});
    // Saving "series:7" again replaces its window but keeps its first place, unlike a changed
    // duration, which moves to the end.
    env.app->rememberIntro("series:7", IntroWindow{15000ms, 81000ms});
    QCOMPARE(spy.size(), 0);
    env.restart();
    QCOMPARE(env.app->introWindows().keys(), QStringList({"series:7", "series:3"}));
    QCOMPARE(*env.app->introWindows().find("series:7"), (IntroWindow{15000ms, 81000ms}));
}

// ------------------------------------------------------------------ keys per profile

void TestAppStatePersonal::profilesKeepTheirOwnData_data()
{
    QTest::addColumn<bool>("otherProfile");
    QTest::newRow("main profile: bare names") << false;
    QTest::newRow("another profile: names with its id") << true;
}

void TestAppStatePersonal::profilesKeepTheirOwnData()
{
    QFETCH(bool, otherProfile);
    FakeClockScope clock;
    Env env(true);
    QString suffix;
    // The main profile keeps an empty suffix. For another one, a colon and its id follow the entry
    // name, as in "favorites:" and the id.
    if (otherProfile) {
        const Profile kid = env.profiles->add("Kid", false);
        env.profiles->select(kid.id);
        QCOMPARE(env.app->profileId(), kid.id);
        suffix = u':' + kid.id;
    }
    // Taken after the profile is added and selected, so what the profiles store for themselves is
    // not counted below.
    const QStringList before = env.prefs->keys();
    const MediaItem m = film("1");
    // Together these calls touch each kind of personal data once. savePosition() accounts for two
    // entries, the position and the duration.
    env.app->toggleFavorite(m);
    env.app->savePosition(m, 30s, 600s);
    env.app->setWatched({film("2")}, true);
    env.app->markWatched(m);
    env.app->rememberSearch("news");
    env.app->createCollection("Later");
    env.app->pinChannel(channel("9"));
    env.app->rememberIntro("series:1", IntroWindow{1000ms, 2000ms});
    env.app->skipForDeck(m);

    // Keeps the names that are new since the snapshot. An entry written under the wrong profile
    // would show up as an extra name, and a forgotten one as a gap. Both lists are sorted because
    // the order of the keys does not matter.
    QStringList written;
    for (const QString& key : env.prefs->keys())
        if (!before.contains(key))
            written << key;
    QStringList want;
    for (const char* name : {"favorites", "positions", "durations", "watched", "recents", "searches", "collections",
                             "channelEdits", "introSkips", "deckSkips"})
        want << QLatin1String(name) + suffix;
    written.sort();
    want.sort();
    QCOMPARE(written, want);

    // Each profile sees only its own data; switching back reloads the other's.
    if (otherProfile) {
        env.profiles->select("main");
        QCOMPARE(env.app->profileId(), QStringLiteral("main"));
        QVERIFY(env.app->favorites().isEmpty());
        QVERIFY(env.app->recents().isEmpty());
        QVERIFY(!env.app->resumeFor(m));
        QVERIFY(env.app->collections().isEmpty());
        QVERIFY(env.app->channelEdits().isEmpty());
        // Gives the main profile a favourite of its own, which must not appear after the switch
        // back.
        env.app->toggleFavorite(film("main-only"));
        // Dropping the leading colon from the suffix gives the profile id again.
        env.profiles->select(suffix.mid(1));
        QCOMPARE(env.app->favoriteKeys(), QStringList{"movie:1"});
        QCOMPARE(env.app->searches(), QStringList{"news"});
        QVERIFY(env.app->resumeFor(m));
    }
}

// ------------------------------------------------------------------ damaged entries

void TestAppStatePersonal::damagedEntriesLoseOnlyThemselves_data()
{
    QTest::addColumn<QString>("key");
    // The type of the value picks the call that stores it, so a row can put a text where the
    // application expects a list.
    QTest::addColumn<QVariant>("value");  // a text, or a string list
    const QVariant notJson = QStringLiteral("{not json");
    QTest::newRow("positions not JSON") << "positions" << notJson;
    // 1.5 spoils the whole entry: the good value of "movie:1" is lost with it, as the check below
    // wants no positions at all.
    QTest::newRow("positions not whole numbers") << "positions" << QVariant(QString::fromUtf8(R"({"movie:1":5,"movie:2":1.5})"));
    QTest::newRow("durations a list") << "durations" << QVariant(QStringLiteral("[1,2]"));
    QTest::newRow("favorites of another type") << "favorites" << QVariant(QStringLiteral("movie:1"));
    QTest::newRow("watched of another type") << "watched" << QVariant(QStringLiteral("[]"));
    QTest::newRow("searches of another type") << "searches" << QVariant(QStringLiteral("news"));
    // Elements are read one by one: the text that does not parse and the unknown kind are dropped,
    // and r1 and r3 stay in order.
    QTest::newRow("recents with a broken element")
        << "recents" << QVariant(QStringList{R"({"id":"r1","name":"R1","kind":"movie"})", "{broken",
                                             R"({"id":"r2","name":"R2","kind":"nonsense"})",
                                             R"({"id":"r3","name":"R3","kind":"series"})"});
    // The number 7 inside "A" is taken as the text "7". "B" is not a list and ends the read, so
    // "C" is lost although it is good.
    QTest::newRow("collections: a bad entry ends the read")
        << "collections" << QVariant(QString::fromUtf8(R"({"A":["movie:1",7],"B":"x","C":["movie:2"]})"));
    // "movie:1" is read before the fault and stays; "movie:3" comes after it and is lost.
    QTest::newRow("deckSkips: a bad entry ends the read")
        << "deckSkips" << QVariant(QString::fromUtf8(R"({"movie:1":1700000000000,"movie:2":"x","movie:3":1})"));
    // The second window lacks a field that the first one has. The read stops there, so the
    // complete third one is not reached either.
    QTest::newRow("introSkips: a bad entry ends the read")
        << "introSkips" << QVariant(QString::fromUtf8(R"({"series:1":{"f":1,"t":2},"series:2":{"f":1},"series:3":{"f":1,"t":2}})"));
    // The number in the edit of "live:2" ends the read. The edit of "live:1" stays, and the pins,
    // which would be read afterwards, are lost as well.
    QTest::newRow("channelEdits: edits read before the fault stay")
        << "channelEdits" << QVariant(QString::fromUtf8(R"({"edits":{"live:1":{"o":"A","n":"B"},"live:2":{"n":3}},"pins":["live:1"]})"));
}

void TestAppStatePersonal::damagedEntriesLoseOnlyThemselves()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    Env env;
    // Good data under every key first.
    env.app->toggleFavorite(film("f"));
    env.app->savePosition(film("p"), 30s, 600s);
    env.app->setWatched({film("w")}, true);
    env.app->markWatched(film("r"));
    env.app->rememberSearch("news");
    env.app->createCollection("Mine");
    env.app->skipForDeck(film("d"));
    env.app->rememberIntro("series:i", IntroWindow{1ms, 2ms});
    env.app->hideChannel(channel("h"));

    // Overwrites the one entry under test in the open store; the running application does not
    // notice and reads it at the restart.
    if (value.typeId() == QMetaType::QStringList)
        env.prefs->setStringList(key, value.toStringList());
    else
        env.prefs->setString(key, value.toString());
    env.restart();
    const AppState& app = *env.app;

    // True for the entries that the row did not damage. Those must come back just as they were
    // saved, whatever happened to the other one.
    const auto intact = [&key](const char* name) { return key != QLatin1String(name); };
    if (intact("favorites"))
        QCOMPARE(app.favorites().keys(), QStringList{"movie:f"});
    if (intact("positions"))
        QCOMPARE(app.positions().keys(), QStringList{"movie:p"});
    if (intact("watched"))
        QCOMPARE(app.watched().keys(), QStringList{"movie:w"});
    if (intact("recents"))
        QCOMPARE(keysOf(app.recents()), QStringList{"movie:r"});
    if (intact("searches"))
        QCOMPARE(app.searches(), QStringList{"news"});
    if (intact("collections"))
        QCOMPARE(app.collectionNames(), QStringList{"Mine"});
    if (intact("deckSkips"))
        QCOMPARE(app.deckSkips().keys(), QStringList{"movie:d"});
    if (intact("introSkips"))
        QCOMPARE(app.introWindows().keys(), QStringList{"series:i"});
    if (intact("channelEdits"))
        QCOMPARE(app.channelEdits().editKeys(), QStringList{"live:h"});

    // What the damaged entry still gives.
    if (key == u"positions" || key == u"durations" || key == u"favorites" || key == u"watched" || key == u"searches") {
        // Each line holds at once when the row damages another key, so just one of the five really
        // checks that the result is empty.
        QVERIFY(key != u"positions" || app.positions().isEmpty());
        QVERIFY(key != u"durations" || app.durations().isEmpty());
        QVERIFY(key != u"favorites" || app.favorites().isEmpty());
        QVERIFY(key != u"watched" || app.watched().isEmpty());
        QVERIFY(key != u"searches" || app.searches().isEmpty());
    } else if (key == u"recents") {
        QCOMPARE(keysOf(app.recents()), QStringList({"movie:r1", "series:r3"}));
    } else if (key == u"collections") {
        QCOMPARE(app.collectionNames(), QStringList{"A"});
        QCOMPARE(*app.collections().find("A"), QStringList({"movie:1", "7"}));
    } else if (key == u"deckSkips") {
        QCOMPARE(app.deckSkips().keys(), QStringList{"movie:1"});
    } else if (key == u"introSkips") {
        QCOMPARE(app.introWindows().keys(), QStringList{"series:1"});
    } else if (key == u"channelEdits") {
        QCOMPARE(app.channelEdits().editKeys(), QStringList{"live:1"});
        QVERIFY(app.channelEdits().pins().isEmpty());
    }
}

// ------------------------------------------------------------------ watch-next row

void TestAppStatePersonal::watchNextPublishesOnceAfterABurst()
{
    // The delay before a publication runs on this clock too, so the test steps to the exact
    // millisecond without waiting.
    FakeClockScope clock;
    Env env;
    auto sink = std::make_shared<RecordingSink>();
    env.app->setWatchNextSink(sink);
    const MediaItem a = film("a"), b = film("b");

    // The changes come at 0 and 2000 ms. The later ones restart the wait of 3000 ms, so the row is
    // due at 5000: still nothing at 4999, and one publication a millisecond later.
    env.app->markWatched(a);
    env.app->savePosition(a, 30s, 600s);
    clock->advance(2000);
    env.app->markWatched(b);
    env.app->savePosition(b, 60s, 600s);
    clock->advance(2999);
    QCOMPARE(sink->published.size(), 0);
    clock->advance(1);
    QCOMPARE(sink->published.size(), 1);
    const QList<ContinueEntry>& row = sink->published.first();
    QCOMPARE(row.size(), 2);
    // The film played last comes first. Positions are in milliseconds, so 60 s is 60000.
    QCOMPARE(row[0].item.key(), b.key());
    QCOMPARE(row[0].position, 60000);
    QCOMPARE(row[1].item.key(), a.key());

    // Each kind of change schedules one more publication; a watched film leaves the row.
    env.app->setWatched({a}, true);
    clock->advance(3000);
    QCOMPARE(sink->published.size(), 2);
    QCOMPARE(sink->published.last().size(), 1);
    // With the last position gone an empty row is published; staying silent would leave the old
    // entry in the sink.
    env.app->forgetPosition(b.key());
    clock->advance(3000);
    QCOMPARE(sink->published.size(), 3);
    QVERIFY(sink->published.last().isEmpty());

    // The no-op sink of this build is not there: nothing is scheduled.
    env.app->setWatchNextSink(nullptr);
    env.app->savePosition(b, 90s, 600s);
    // Well past the 3 seconds after which the earlier changes were published.
    clock->advance(10000);
    QCOMPARE(sink->published.size(), 3);
}

// ------------------------------------------------------------------ provider logins

void TestAppStatePersonal::noProviderPasswordInTheStore()
{
    // The mark is part of the password only, so one search of the stored bytes finds it.
    const QString password = QStringLiteral("K9xQ/p w");
    const QByteArray mark = "K9xQ";
    test::FakeXtreamPanel panel("alice", password);
    Env env;
    const Source source{QStringLiteral("Provider"), SourceType::xtream, panel.base(), QStringLiteral("alice"), password};
    test::await(env.app->addSource(source));
    // A failed load is reported through error(), so it is checked before the first film and
    // channel are taken from the catalogue.
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));
    QVERIFY(!env.app->catalog()->movies.isEmpty());

    const MediaItem movie = env.app->catalog()->movies.first();
    // Makes sure that the address really carries the password; otherwise the search of the store
    // would pass without proving anything.
    QVERIFY(movie.url()->contains(xtream::pathSegment(password)));
    // A second form of address that is built with the login: a recording of one hour from a live
    // channel. Stripping has to work for it as well as for films.
    const MediaItem catchUp = env.app->catalog()->live.first().copyWith([&env](MediaItem::Fields& f) {
        f.url = env.app->client()->timeshiftUrl(f.id, QDateTime(QDate(2024, 1, 2), QTime(20, 0), Qt::UTC), 3600s);
    });
    env.app->markWatched(catchUp);
    env.app->markWatched(movie);
    env.app->savePosition(movie, 120s, 5400s);
    env.app->toggleFavorite(movie);
    // Lets background work finish, so the search below sees the final bytes.
    QThreadPool::globalInstance()->waitForDone();

    QVERIFY2(!env.storedBytes().contains(mark), "a provider password reached the preference file");
    const QStringList stored = env.prefs->getStringList("recents").value_or(QStringList());
    QCOMPARE(stored.size(), 2);
    // The user name has to stay out of the stored items as well, not the password alone.
    QVERIFY(!stored.join('\n').contains(QStringLiteral("alice")));
    // In memory and after a restart, the items play with the saved source's login.
    QCOMPARE(env.app->recents(), QList<MediaItem>({movie, catchUp}));
    env.restart();
    // The restart loads the saved source again; the checks wait until loading and refreshing have
    // ended.
    QTRY_VERIFY_WITH_TIMEOUT(!env.app->loading() && !env.app->refreshing(), 20000);
    QVERIFY2(!env.storedBytes().contains(mark), "a provider password reached the preference file");
    QCOMPARE(env.app->recents(), QList<MediaItem>({movie, catchUp}));
    // Two items were played, but only the film has a saved position, so it alone can be continued.
    QCOMPARE(env.app->continueWatching().size(), 1);
    QCOMPARE(env.app->continueWatching().first().item.url(), movie.url());

    // Removing the source removes what was played from it.
    test::await(env.app->removeSource(*env.app->current()));
    QVERIFY(env.app->recents().isEmpty());
    // An entry that is missing and one that is empty are both accepted here.
    QVERIFY(env.prefs->getStringList("recents").value_or(QStringList()).isEmpty());
}

// ------------------------------------------------------------------ collections

void TestAppStatePersonal::collections()
{
    Env env;
    QSignalSpy spy(env.app.get(), &AppState::changed);
    // Names are trimmed, and a new one is refused if it is blank or differs from an existing one
    // in case alone. Three of the five calls succeed, hence three signals.
    QVERIFY(env.app->createCollection("  Weekend "));
    QVERIFY(env.app->createCollection("Kids"));
    QVERIFY(env.app->createCollection("Later"));
    QVERIFY(!env.app->createCollection("weekend"));
    QVERIFY(!env.app->createCollection("   "));
    QCOMPARE(spy.size(), 3);
    QCOMPARE(env.app->collectionNames(), QStringList({"Weekend", "Kids", "Later"}));

    // Renames: to a blank name, from a name that does not exist, onto another name: refused.
    QVERIFY(!env.app->renameCollection("Kids", "  "));
    // The collection to rename is looked up by its exact spelling, while the clash with an
    // existing name, in the next line, ignores case.
    QVERIFY(!env.app->renameCollection("kids", "Children"));
    QVERIFY(!env.app->renameCollection("Kids", "LATER"));
    QCOMPARE(spy.size(), 3);
    // A change of case only is fine, and moves the collection to the end.
    QVERIFY(env.app->renameCollection("Weekend", "WEEKEND"));
    QCOMPARE(env.app->collectionNames(), QStringList({"Kids", "Later", "WEEKEND"}));

    // "movie:1" goes in, comes out on the third call and goes in again on the fourth, now behind
    // "movie:2".
    env.app->toggleInCollection("Kids", film("1"));
    env.app->toggleInCollection("Kids", film("2"));
    env.app->toggleInCollection("Kids", film("1"));
    env.app->toggleInCollection("Kids", film("1"));
    // An unknown collection is not created by adding to it.
    env.app->toggleInCollection("Nope", film("1"));
    QCOMPARE(*env.app->collections().find("Kids"), QStringList({"movie:2", "movie:1"}));
    const qsizetype before = spy.size();
    // Deleting what does not exist gives no signal; deleting "Later" gives one.
    env.app->deleteCollection("Nope");
    QCOMPARE(spy.size(), before);
    env.app->deleteCollection("Later");
    QCOMPARE(spy.size(), before + 1);

    env.restart();
    QCOMPARE(env.app->collectionNames(), QStringList({"Kids", "WEEKEND"}));
    QCOMPARE(memberNames(env.stored("collections")), QStringList({"Kids", "WEEKEND"}));
    QCOMPARE(*env.app->collections().find("Kids"), QStringList({"movie:2", "movie:1"}));
    QVERIFY(env.app->collectionItems("Nope").isEmpty());
}

void TestAppStatePersonal::moveInCollectionCountsShownItems()
{
    Env env;
    auto c = std::make_shared<Catalog>();
    // "b" is left out of the catalogue, so it is in the collection but not among the shown items.
    c->movies = {film("a"), film("c"), film("d")};
    env.setCatalog(c);
    env.app->createCollection("L");
    for (const char* id : {"a", "b", "c", "d"})
        env.app->toggleInCollection("L", film(id));
    QCOMPARE(keysOf(env.app->collectionItems("L")), QStringList({"movie:a", "movie:c", "movie:d"}));
    // One step past the next shown item, "c", also carries "a" past the missing "b": a, b, c, d
    // becomes b, c, a, d.
    env.app->moveInCollection("L", "movie:a", 1);
    QCOMPARE(*env.app->collections().find("L"), QStringList({"movie:b", "movie:c", "movie:a", "movie:d"}));
    // Two shown steps back take "d" over "a" and "c", so it lands right behind the missing "b".
    env.app->moveInCollection("L", "movie:d", -2);
    QCOMPARE(*env.app->collections().find("L"), QStringList({"movie:b", "movie:d", "movie:c", "movie:a"}));
    QSignalSpy spy(env.app.get(), &AppState::changed);
    // "a" is already the last item, so a step of 5 has nowhere to go and counts as no change.
    env.app->moveInCollection("L", "movie:a", 5);
    env.app->moveInCollection("Nope", "movie:a", 1);
    QCOMPARE(spy.size(), 0);
}

// ------------------------------------------------------------------ channel edits

void TestAppStatePersonal::channelEdits()
{
    Env env;
    const MediaItem one = channel("1", "One HD"), two = channel("2", "Two"), three = channel("3", "Three");
    QSignalSpy spy(env.app.get(), &AppState::changed);
    // A counter that grows when the channel edits change. It is compared together with the signals
    // to tell a real change from a call without effect.
    int revision = env.app->revision();

    // A rename to the provider's own name, or to blank, leaves no edit.
    env.app->renameChannel(one, "  My One ");
    QCOMPARE(env.app->channelEdits().edit(one.key())->name(), std::optional<QString>("My One"));
    QCOMPARE(env.app->revision(), ++revision);
    // The item passed in carries the name the user gave it, as a shown channel would. The
    // provider's name must therefore come from the stored edit; matching it removes the edit.
    env.app->renameChannel(one.copyWith([](MediaItem::Fields& f) { f.name = "My One"; }), "One HD");
    QVERIFY(!env.app->channelEdits().edit(one.key()));
    env.app->renameChannel(one, "   ");
    QVERIFY(!env.app->channelEdits().edit(one.key()));

    // Hidden stays hidden through a rename that clears the name.
    env.app->hideChannel(two);
    // Hiding and naming share one edit, so clearing the name must not drop the edit while the
    // channel is hidden.
    env.app->renameChannel(two, "Deux");
    env.app->renameChannel(two, "");
    QVERIFY(env.app->channelEdits().edit(two.key())->hidden());
    QVERIFY(!env.app->channelEdits().edit(two.key())->name());

    // Hiding unpins; a reset shows the channel again without pinning it again.
    env.app->pinChannel(three);
    env.app->pinChannel(one);
    env.app->hideChannel(three);
    QCOMPARE(env.app->pinnedKeys(), QStringList{"live:1"});
    // The edit held nothing but the hiding, so a reset removes it completely. The pin was given up
    // at that time and does not return.
    env.app->resetChannel(three.key());
    QVERIFY(!env.app->channelEdits().edit(three.key()));
    QVERIFY(!env.app->isPinned(three.key()));

    // Pinned again, "three" goes behind "one"; one step back puts it in front.
    env.app->pinChannel(three);
    env.app->movePinned(three.key(), -1);
    QCOMPARE(env.app->pinnedKeys(), QStringList({"live:3", "live:1"}));
    revision = env.app->revision();
    const qsizetype notified = spy.size();
    // Nothing to do: no write, no notification, no new revision.
    env.app->movePinned(three.key(), -1);
    env.app->pinChannel(one);
    env.app->unpinChannel("live:9");
    env.app->resetChannel("live:9");
    QCOMPARE(spy.size(), notified);
    QCOMPARE(env.app->revision(), revision);

    env.restart();
    QCOMPARE(env.app->pinnedKeys(), QStringList({"live:3", "live:1"}));
    // Of all the edits above, the hidden second channel is the only one left.
    QCOMPARE(env.app->channelEdits().editKeys(), QStringList{"live:2"});
    env.app->resetAllChannelEdits();
    QVERIFY(env.app->channelEdits().isEmpty());
    // A full reset writes both parts empty and keeps the entry, unlike clearing the searches,
    // which removes theirs.
    const Json empty = {{"edits", Json::object()}, {"pins", Json::array()}};
    QCOMPARE(env.stored("channelEdits"), empty);
}

void TestAppStatePersonal::changesWithoutAStoreStayInMemory()
{
    // Built by hand because Env would call init(). The preferences and secrets are declared before
    // the application, which refers to them, so they are destroyed after it.
    test::ScopedAppRoot root;
    MemorySecretStore secrets;
    SqlitePrefs prefs(root.path() + "/prefs.sqlite");
    AppState app(prefs, secrets);  // never started: no store open
    QSignalSpy spy(&app, &AppState::changed);
    app.toggleFavorite(film("1"));
    app.hideChannel(channel("2"));
    app.savePosition(film("3"), 30s, 600s);
    // The favourite and the hidden channel each give a signal; saving a position is silent unless
    // asked. Hiding alone raises the revision, as a favourite is no channel edit.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(app.revision(), 1);
    QVERIFY(app.isFavorite(film("1")));
    QVERIFY(app.resumeFor(film("3")));
    // The changes are visible in memory, yet no key was written to the preferences.
    QVERIFY(prefs.keys().isEmpty());
}

QTEST_GUILESS_MAIN(TestAppStatePersonal)
#include "tst_app_state_personal.moc"
