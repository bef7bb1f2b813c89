#include "platform/errors.h"
#include "platform/json.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "services/provider/xtream_client.h"
#include "state/app_state.h"
#include "support/fake_xtream_panel.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <map>
#include <memory>

using namespace velmora;
using namespace std::chrono_literals;

namespace velmora {

// Puts saved sources in place without activating them (no provider needed).
class AppStateTestAccess {
public:
    static void setSources(AppState& app, QList<Source> sources)
    {
        app.m_sources = std::move(sources);
        test::await(app.saveSources());
    }
};

}  // namespace velmora

namespace {

MediaItem item(MediaKind kind, const QString& id, const QString& url = {})
{
    MediaItem::Fields f;
    f.id = id;
    f.name = u"Title " + id;
    f.kind = kind;
    f.cat = QStringLiteral("c");
    f.url = url.isEmpty() ? QStringLiteral("http://127.0.0.1:9/") + id : url;
    return MediaItem(std::move(f));
}
MediaItem film(const QString& id) { return item(MediaKind::movie, id); }
MediaItem channel(const QString& id) { return item(MediaKind::live, id); }

QStringList keysOf(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& i : items)
        out << i.key();
    return out;
}

// Compares JSON values (QCOMPARE cannot print them).
#define COMPARE_JSON(actual, expected)                                                                           \
    do {                                                                                                       \
        const Json a_ = (actual), e_ = (expected);                                                             \
        QVERIFY2(a_ == e_, qPrintable(toJsonText(a_) + QStringLiteral(" instead of ") + toJsonText(e_)));      \
    } while (false)

Json parsed(const QString& text)
{
    std::optional<Json> j = parseJson(text);
    if (!j)
        qFatal("bad JSON in the test: %s", qPrintable(text));
    return *j;
}

class Env {
public:
    Env() { start(); }
    ~Env()
    {
        stop();
        QThreadPool::globalInstance()->waitForDone();
    }
    void start()
    {
        prefs = std::make_unique<SqlitePrefs>(root.path() + "/prefs.sqlite");
        app = std::make_unique<AppState>(*prefs, secrets);
        test::await(app->init());
        QThreadPool::globalInstance()->waitForDone();
    }
    void stop()
    {
        QThreadPool::globalInstance()->waitForDone();
        app.reset();
        prefs.reset();
    }
    void restart()
    {
        stop();
        start();
    }
    std::map<QString, PrefValue> storedValues() const
    {
        std::map<QString, PrefValue> out;
        for (const QString& key : prefs->keys())
            out.emplace(key, *prefs->value(key));
        return out;
    }
    void importText(const QString& text) { test::await(app->importData(parsed(text))); }

    test::ScopedAppRoot root;
    MemorySecretStore secrets;
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<AppState> app;
};

// Some of everything a backup carries.
void fill(AppState& app)
{
    AppStateTestAccess::setSources(app, {Source{"Films", SourceType::m3u, "http://127.0.0.1:9/films.m3u", {}, {}},
                                         Source{"Panel", SourceType::xtream, "http://127.0.0.1:9", "bob", {}}});
    app.toggleFavorite(film("1"));
    app.toggleFavorite(channel("5"));
    app.savePosition(film("1"), 120s, 600s);
    app.setWatched({film("2")}, true);
    app.markWatched(film("3"));
    app.markWatched(film("1"));
    app.createCollection("Later");
    app.toggleInCollection("Later", film("4"));
    app.renameChannel(channel("5"), "Mine");
    app.pinChannel(channel("6"));
}

}  // namespace

class TestAppStateBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportedObject();
    void noPasswordInTheExport();
    void importingTheSameStateDuplicatesNothing();
    void localSourceKeepsItsPassword();
    void importedPositionsReplaceLocalOnes();
    void recentsAreAppendedUntrimmed();
    void collectionNamesMatchExactly();
    void localChannelEditWinsButPinIsAdded();
    void withoutChannelEditsRevisionStays();
    void malformedBackupChangesNothing_data();
    void malformedBackupChangesNothing();
    void clearing_data();
    void clearing();
    void forgetProfileRemovesOnlyItsKeys();
    void remindersRoundTripAndPastOnesDrop();
};

void TestAppStateBackup::exportedObject()
{
    Env env;
    fill(*env.app);
    const Json out = env.app->exportData();
    QStringList members;
    for (auto it = out.begin(); it != out.end(); ++it)
        members << QString::fromStdString(it.key());
    QCOMPARE(members, QStringList({"sources", "favorites", "positions", "watched", "reminders", "recents",
                                   "collections", "channelEdits"}));
    QCOMPARE(int(out["sources"].size()), 2);
    QCOMPARE(jsonString(out["sources"][1]["type"]), QStringLiteral("xtream"));
    QCOMPARE(jsonString(out["sources"][1]["pass"]), QString());
    const Json favorites = parsed(QString::fromUtf8(R"(["movie:1", "live:5"])"));
    const Json positions = parsed(QString::fromUtf8(R"({"movie:1": 120000})"));
    const Json watched = parsed(QString::fromUtf8(R"(["movie:2"])"));
    const Json collections = parsed(QString::fromUtf8(R"({"Later": ["movie:4"]})"));
    COMPARE_JSON(out["favorites"], favorites);
    COMPARE_JSON(out["positions"], positions);
    COMPARE_JSON(out["watched"], watched);
    COMPARE_JSON(out["reminders"], Json::array());
    QCOMPARE(int(out["recents"].size()), 2);
    QCOMPARE(MediaItem::fromJson(out["recents"][0]), film("1"));  // newest first
    COMPARE_JSON(out["collections"], collections);
    COMPARE_JSON(out["channelEdits"], env.app->channelEdits().toJson());
    // Durations are not part of a backup.
    QVERIFY(!toJsonText(out).contains(QStringLiteral("600000")));
}

void TestAppStateBackup::noPasswordInTheExport()
{
    // The marks are parts of the passwords only, so one search of the text finds them.
    const QString password = QStringLiteral("K9xQ/p w");
    test::FakeXtreamPanel panel("alice", password);
    Env env;
    const Source xtream{QStringLiteral("Provider"), SourceType::xtream, panel.base(), QStringLiteral("alice"), password};
    test::await(env.app->addSource(xtream));
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));
    const Source playlist{"Playlist", SourceType::m3u, "http://bob:Zq7Vw@127.0.0.1:9/get.php?username=bob&password=Zq7Vw", {}, {}};
    AppStateTestAccess::setSources(*env.app, {*env.app->current(), playlist});

    const MediaItem movie = env.app->catalog()->movies.first();
    QVERIFY(movie.url()->contains(xtream::pathSegment(password)));
    env.app->markWatched(movie);
    env.app->savePosition(movie, 120s, 5400s);

    const QString text = toJsonText(env.app->exportData());
    QVERIFY2(!text.contains(QStringLiteral("K9xQ")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Zq7Vw")), qPrintable(text));
    // The played item still plays here with the saved login.
    QCOMPARE(env.app->recents().first(), movie);

    // A backup item that carries a login is kept (and exported again) without it.
    const MediaItem other = env.app->catalog()->movies.last();
    QVERIFY(other.key() != movie.key() && other.url()->contains(xtream::pathSegment(password)));
    Json backup = Json::object();
    backup["recents"] = Json::array({other.toJson()});
    test::await(env.app->importData(backup));
    QCOMPARE(env.app->recents().last(), other);
    const QString again = toJsonText(env.app->exportData());
    QVERIFY2(!again.contains(QStringLiteral("K9xQ")), qPrintable(again));
    QVERIFY(!env.prefs->getStringList("recents")->join(' ').contains(QStringLiteral("K9xQ")));
}

void TestAppStateBackup::importingTheSameStateDuplicatesNothing()
{
    Env env;
    fill(*env.app);
    const Json before = env.app->exportData();
    const int revision = env.app->revision();
    QSignalSpy spy(env.app.get(), &AppState::changed);

    test::await(env.app->importData(before));
    COMPARE_JSON(env.app->exportData(), before);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(env.app->revision(), revision + 1);  // the backup has channel edits

    // What was written reads back the same.
    env.restart();
    COMPARE_JSON(env.app->exportData(), before);
}

void TestAppStateBackup::localSourceKeepsItsPassword()
{
    test::FakeXtreamPanel panel("alice", "s3cret");
    Env env;
    const Source local{QStringLiteral("Provider"), SourceType::xtream, panel.base(), QStringLiteral("alice"), "s3cret"};
    test::await(env.app->addSource(local));
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));

    env.importText(QString::fromUtf8(R"({"sources": [
        {"name": "Provider", "type": "m3u", "url": "http://127.0.0.1:9/other.m3u", "user": "", "pass": ""},
        {"name": "New", "type": "xtream", "url": "http://127.0.0.1:9", "user": "carol", "pass": "given"},
        {"name": "New", "type": "m3u", "url": "http://127.0.0.1:9/second.m3u", "user": "", "pass": ""}]})"));
    const Source added{QStringLiteral("New"), SourceType::xtream, "http://127.0.0.1:9", "carol", {}};
    QCOMPARE(env.app->sources(), QList<Source>({local, added}));

    env.restart();
    QTRY_VERIFY_WITH_TIMEOUT(!env.app->loading() && !env.app->refreshing(), 20000);
    QCOMPARE(env.app->sources(), QList<Source>({local, added}));
    QVERIFY(env.app->sourceNeedsPassword(added));
}

void TestAppStateBackup::importedPositionsReplaceLocalOnes()
{
    Env env;
    env.app->savePosition(film("1"), 120s, 600s);
    env.app->savePosition(film("3"), 60s, 600s);
    env.importText(QString::fromUtf8(R"({"positions": {"movie:1": 30000.9, "movie:2": 5000}})"));
    QCOMPARE(env.app->positions().keys(), QStringList({"movie:1", "movie:3", "movie:2"}));
    QCOMPARE(*env.app->positions().find("movie:1"), qint64(30000));
    QCOMPARE(*env.app->positions().find("movie:2"), qint64(5000));
    QCOMPARE(*env.app->positions().find("movie:3"), qint64(60000));
    env.restart();
    QCOMPARE(*env.app->positions().find("movie:1"), qint64(30000));
}

void TestAppStateBackup::recentsAreAppendedUntrimmed()
{
    Env env;
    QList<MediaItem> local, imported;
    Json backup = Json::object();
    backup["recents"] = Json::array();
    for (int i = 0; i < 20; ++i) {
        local.prepend(film(QStringLiteral("a%1").arg(i)));
        env.app->markWatched(local.first());
        imported.append(film(QStringLiteral("b%1").arg(i)));
        backup["recents"].push_back(imported.last().toJson());
    }
    // One the list has already is not added twice.
    backup["recents"].push_back(local[5].toJson());

    test::await(env.app->importData(backup));
    QCOMPARE(keysOf(env.app->recents()), keysOf(local + imported));

    // The next play drops only the last entry.
    env.app->markWatched(film("c"));
    QCOMPARE(keysOf(env.app->recents()), keysOf(QList<MediaItem>{film("c")} + local + imported.mid(0, 19)));
}

void TestAppStateBackup::collectionNamesMatchExactly()
{
    Env env;
    env.app->createCollection("Later");
    env.app->toggleInCollection("Later", film("1"));
    env.importText(QString::fromUtf8(R"({"collections": {"later": ["movie:2"], "Later": ["movie:1", 3]}})"));
    QCOMPARE(env.app->collectionNames(), QStringList({"Later", "later"}));
    QCOMPARE(*env.app->collections().find("Later"), QStringList({"movie:1", "3"}));
    QCOMPARE(*env.app->collections().find("later"), QStringList({"movie:2"}));
    env.restart();
    QCOMPARE(env.app->collectionNames(), QStringList({"Later", "later"}));
}

void TestAppStateBackup::localChannelEditWinsButPinIsAdded()
{
    Env env;
    env.app->renameChannel(channel("1"), "Mine");
    env.app->pinChannel(channel("3"));
    const int revision = env.app->revision();
    env.importText(QString::fromUtf8(R"({"channelEdits": {
        "edits": {"live:1": {"o": "Title 1", "n": "Theirs"}, "live:2": {"o": "Title 2", "h": 1}},
        "pins": ["live:1", "live:3"]}})"));
    QCOMPARE(env.app->channelEdits().edit("live:1")->name().value_or(QString()), QStringLiteral("Mine"));
    QVERIFY(env.app->channelEdits().edit("live:2")->hidden());
    QCOMPARE(env.app->pinnedKeys(), QStringList({"live:3", "live:1"}));
    QCOMPARE(env.app->revision(), revision + 1);
    env.restart();
    QCOMPARE(env.app->pinnedKeys(), QStringList({"live:3", "live:1"}));
    QVERIFY(env.app->channelEdits().edit("live:2"));
}

void TestAppStateBackup::withoutChannelEditsRevisionStays()
{
    Env env;
    const int revision = env.app->revision();
    env.importText(QString::fromUtf8(R"({"favorites": ["movie:1", 7]})"));
    QCOMPARE(env.app->favoriteKeys(), QStringList({"movie:1", "7"}));
    QCOMPARE(env.app->revision(), revision);
}

// ------------------------------------------------------------------ all or nothing

void TestAppStateBackup::malformedBackupChangesNothing_data()
{
    QTest::addColumn<QString>("member");  // empty: the whole backup
    QTest::addColumn<QString>("value");

    QTest::newRow("not an object") << QString() << "[]";
    QTest::newRow("sources not a list") << "sources" << "{}";
    QTest::newRow("source not an object") << "sources" << R"([{"name": "B", "type": "m3u"}, 1])";
    QTest::newRow("source unreadable") << "sources" << R"([{"name": "B", "type": "ftp"}])";
    QTest::newRow("favorites not a list") << "favorites" << R"("movie:9")";
    QTest::newRow("positions not an object") << "positions" << "[]";
    QTest::newRow("position not a number") << "positions" << R"({"movie:9": 1, "movie:8": "5"})";
    QTest::newRow("position out of range") << "positions" << R"({"movie:9": 1e300})";
    QTest::newRow("watched not a list") << "watched" << "{}";
    QTest::newRow("reminders not a list") << "reminders" << "{}";
    QTest::newRow("recents not a list") << "recents" << "null";
    QTest::newRow("recent not an object") << "recents" << R"(["movie:9"])";
    QTest::newRow("recent unreadable") << "recents" << R"([{"id": "9", "kind": "movie"}])";
    QTest::newRow("collections not an object") << "collections" << "[]";
    QTest::newRow("collection not a list") << "collections" << R"({"Z": "movie:9"})";
    QTest::newRow("channel edits not an object") << "channelEdits" << "[]";
    QTest::newRow("channel edit unreadable") << "channelEdits" << R"({"edits": {"live:9": 5}, "pins": []})";
    QTest::newRow("pins not a list") << "channelEdits" << R"({"edits": {}, "pins": "live:9"})";
}

void TestAppStateBackup::malformedBackupChangesNothing()
{
    QFETCH(QString, member);
    QFETCH(QString, value);
    // Every member of this backup changes something, so a half-applied import would show.
    const Json good = parsed(QString::fromUtf8(R"({
        "sources": [{"name": "B", "type": "m3u", "url": "http://127.0.0.1:9/b.m3u", "user": "", "pass": ""}],
        "favorites": ["movie:9"], "positions": {"movie:1": 1000, "movie:9": 2000}, "watched": ["movie:9"],
        "reminders": [], "recents": [{"id": "9", "name": "Nine", "kind": "movie"}],
        "collections": {"Z": ["movie:9"], "Later": ["movie:9"]},
        "channelEdits": {"edits": {"live:9": {"o": "Nine", "h": 1}}, "pins": ["live:9"]}})"));
    Json bad = good;
    if (member.isEmpty())
        bad = parsed(value);
    else
        bad[member.toStdString()] = parsed(value);

    Env env;
    fill(*env.app);
    QCoreApplication::processEvents();
    const Json before = env.app->exportData();
    const auto stored = env.storedValues();
    const int revision = env.app->revision();
    QSignalSpy spy(env.app.get(), &AppState::changed);

    try {
        test::await(env.app->importData(bad));
        QFAIL("the import did not fail");
    } catch (const Error& e) {
        QVERIFY(!e.message().isEmpty());
    }
    COMPARE_JSON(env.app->exportData(), before);
    QVERIFY(env.storedValues() == stored);
    QCOMPARE(env.app->revision(), revision);
    QCOMPARE(spy.size(), 0);

    // The good backup does change each of them.
    test::await(env.app->importData(good));
    const Json after = env.app->exportData();
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it.key() != "reminders")
            QVERIFY2(after[it.key()] != it.value(), it.key().c_str());
    }
}

// ------------------------------------------------------------------ clearing

void TestAppStateBackup::clearing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("key");  // the stored entry it removes

    QTest::newRow("My List") << "clearFavorites" << "favorites";
    QTest::newRow("positions") << "clearPositions" << "positions";
    QTest::newRow("recently played") << "clearRecents" << "recents";
}

void TestAppStateBackup::clearing()
{
    QFETCH(QString, operation);
    QFETCH(QString, key);
    Env env;
    fill(*env.app);
    const auto positions = env.app->positions().keys();
    const auto durations = env.app->durations().keys();
    const auto watched = env.app->watched().keys();
    const auto favorites = env.app->favoriteKeys();
    const auto recents = keysOf(env.app->recents());
    QVERIFY(env.prefs->contains(key));
    QSignalSpy spy(env.app.get(), &AppState::changed);

    QVERIFY(QMetaObject::invokeMethod(env.app.get(), operation.toLatin1().constData()));
    QCOMPARE(spy.size(), 1);
    QVERIFY(!env.prefs->contains(key));
    QCOMPARE(env.app->favoriteKeys(), key == "favorites" ? QStringList() : favorites);
    QCOMPARE(env.app->positions().keys(), key == "positions" ? QStringList() : positions);
    QCOMPARE(keysOf(env.app->recents()), key == "recents" ? QStringList() : recents);
    // Durations and watched marks always stay.
    QCOMPARE(env.app->durations().keys(), durations);
    QCOMPARE(env.app->watched().keys(), watched);
    QVERIFY(env.app->progressOf(film("1")).has_value() == (key != "positions"));

    env.restart();
    QCOMPARE(env.app->durations().keys(), durations);
    QCOMPARE(env.app->positions().keys(), key == "positions" ? QStringList() : positions);
    QCOMPARE(keysOf(env.app->recents()), key == "recents" ? QStringList() : recents);
}

void TestAppStateBackup::forgetProfileRemovesOnlyItsKeys()
{
    Env env;
    env.app->toggleFavorite(film("1"));  // the default profile's, under the bare name
    const QStringList names{"favorites", "positions", "recents", "searches", "collections", "profileSettings",
                            "deckSkips", "channelEdits", "introSkips", "watched", "durations", "reminders"};
    for (const QString& name : names) {
        env.prefs->setString(name + ":kid", "x");
        env.prefs->setString(name + ":kid2", "x");
    }
    env.prefs->setString("searches", "x");
    env.prefs->setString("active", "x");
    const QStringList all = env.prefs->keys();

    test::await(env.app->forgetProfile("kid"));
    QStringList want;
    for (const QString& k : all)
        if (!k.endsWith(":kid"))
            want << k;
    QCOMPARE(env.prefs->keys(), want);
    QCOMPARE(want.size(), all.size() - names.size());
    // Memory is not touched, and "main" has no ":main" keys to lose.
    test::await(env.app->forgetProfile("main"));
    QCOMPARE(env.prefs->keys(), want);
    QCOMPARE(env.app->favoriteKeys(), QStringList({"movie:1"}));
    // An id without stored keys changes nothing.
    test::await(env.app->forgetProfile("nobody"));
    QCOMPARE(env.prefs->keys(), want);
}


void TestAppStateBackup::remindersRoundTripAndPastOnesDrop()
{
    Env env;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString soon = QString::number(now + 3'600'000);
    const QString past = QString::number(now - 11 * 60'000);
    // One programme later today, one that started more than ten minutes ago.
    env.importText(QStringLiteral(R"({"reminders":[{"ch":"live:5","name":"Five","title":"News","at":%1},)"
                                  R"({"ch":"live:6","name":"Six","title":"Old","at":%2},{"ch":5}]})")
                       .arg(soon, past));
    QCOMPARE(env.app->reminders().size(), 1);
    QCOMPARE(env.app->reminders().first().title, QString("News"));

    const Json before = env.app->exportData();
    QCOMPARE(before.at("reminders").size(), size_t(1));
    test::await(env.app->importData(before));
    QCOMPARE(env.app->reminders().size(), 1);  // the same reminder is not added twice
    env.restart();
    QCOMPARE(env.app->reminders().size(), 1);
}

QTEST_GUILESS_MAIN(TestAppStateBackup)
#include "tst_app_state_backup.moc"
