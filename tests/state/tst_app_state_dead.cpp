/*
 * Checks how AppState probes live channels, marks the ones that fail and keeps those marks under
 * the name of their source. The tests load a playlist through local servers or plant a catalogue
 * with AppStateTestAccess, then await checkLive() and compare deadKeys(), the counters and the
 * JSON stored under "deadStreams". Env keeps one preference file, so calling its start() again
 * acts as a restart that reads back what the earlier state stored. Tests that record notices
 * connect to changed() before the check, since the first notice comes when the check begins.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/json.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "services/provider/xtream_client.h"
#include "state/app_state.h"
#include "support/fake_xtream_panel.h"
#include "support/loopback_server.h"
#include "support/stream_probe_server.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <memory>

// Lets a SourceType travel in a QVariant, which the test table of poolFollowsTheSources needs for
// its "type" column.
Q_DECLARE_METATYPE(velmora::SourceType)

using namespace velmora;
using test::FakeXtreamPanel;
using test::LoopbackResponse;
using test::LoopbackServer;
using test::StreamProbeServer;

namespace velmora {

// Puts a catalogue and its clients in place without a provider, and swaps the probe.
class AppStateTestAccess {
public:
    // Assigns the fields directly, so no source is loaded and no login happens. The clients are
    // there for their presence alone: whether one exists is what decides how many probes run at a
    // time.
    static void show(AppState& app, const Source& current, const QList<MediaItem>& live, bool mainClient,
                     bool extraClient)
    {
        auto catalog = std::make_shared<Catalog>();
        catalog->live = live;
        app.m_catalog = catalog;
        app.m_current = current;
        app.m_client = mainClient ? std::make_shared<XtreamClient>("http://127.0.0.1:9", "u", "p") : nullptr;
        // Without this, a second show() in the same test would inherit the extra login of the
        // first and slow the check from ten probes to two.
        app.m_extraClients.clear();
        if (extraClient)
            app.m_extraClients.insert("Other", std::make_shared<XtreamClient>("http://127.0.0.1:9", "u", "p"));
    }
    // Changes the source but leaves the catalogue alone. Marks are looked up by source name, so
    // the same channels then show another source's marks.
    static void setCurrent(AppState& app, const Source& current) { app.m_current = current; }
    static void setProbe(AppState& app, StreamProbe probe) { app.m_streamProbe = std::move(probe); }
};

}  // namespace velmora

namespace {

// No source name is set on the item, so its key is plainly "live:" and the id, for example
// "live:3". keys() builds its expected values on that form.
MediaItem channel(const QString& id, const QString& url)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = u"Channel " + id;
    f.kind = MediaKind::live;
    f.url = url;
    return MediaItem(std::move(f));
}

// Channels at the probe server: those whose number is in `dead` answer 404.
QList<MediaItem> channelsAt(const StreamProbeServer& server, int count)
{
    QList<MediaItem> list;
    for (int i = 1; i <= count; ++i)
        list.append(channel(QString::number(i), server.base() + u"/ch/" + QString::number(i) + u".ts"));
    return list;
}

// The handler copies the set and the status, so it stays valid after the caller's arguments are
// gone. A later setHandler() lets one test change which channels are down between two checks.
void answerDead(StreamProbeServer& server, QSet<int> dead, int status = 404)
{
    server.setHandler([dead, status](const QString& path) {
        StreamProbeServer::Answer a;
        // Takes the number out of the path: "/ch/12.ts" gives "12.ts", then "12", then 12. A path
        // without a number gives 0, which is in none of the sets used here, so it gets the default
        // answer.
        const int n = path.section(u'/', -1).section(u'.', 0, 0).toInt();
        if (dead.contains(n))
            a.status = status;
        return a;
    });
}

QByteArray playlistAt(const StreamProbeServer& server, int count)
{
    QByteArray out = "#EXTM3U\n";
    for (int i = 1; i <= count; ++i)
        out += "#EXTINF:-1,Channel " + QByteArray::number(i) + "\n" + server.base().toUtf8() + "/ch/"
            + QByteArray::number(i) + ".ts\n";
    // A film after the channels shows that the check counts live entries alone: with count 24 the
    // playlist has 25 entries, and loneMarksPlaylist expects 24 probes.
    out += "#EXTINF:-1 group-title=\"Films\",A film\nhttp://127.0.0.1:9/movie/1.mp4\n";
    return out;
}

Source m3u(const QString& name, const QString& url) { return Source{name, SourceType::m3u, url, {}, {}}; }

QSet<QString> keys(std::initializer_list<int> ids)
{
    QSet<QString> out;
    for (int i : ids)
        out.insert(u"live:" + QString::number(i));
    return out;
}

// The state is built over a reference to the preferences, so it has to go before them. The root
// folder is declared first and so destroyed last, after the database inside it is closed. The
// secret store sits outside start() and keeps its content over a restart.
class Env {
public:
    Env() { start(); }
    ~Env()
    {
        // Jobs still running in the global pool finish first, so none of them is at work while the
        // state and the preferences are taken down.
        QThreadPool::globalInstance()->waitForDone();
        app.reset();
        prefs.reset();
    }
    void start()
    {
        QThreadPool::globalInstance()->waitForDone();
        app.reset();
        prefs = std::make_unique<SqlitePrefs>(root.path() + "/prefs.sqlite");
        app = std::make_unique<AppState>(*prefs, secrets);
        test::await(app->init());
    }
    // Waits for a source that goes on loading after init() has returned. When the 20 seconds run
    // out the test is marked as failed, but the macro returns from this function, not from the
    // calling test.
    void settle() const { QTRY_VERIFY_WITH_TIMEOUT(!app->loading() && !app->refreshing(), 20000); }
    // Gives nullopt when the key was not written, and also when its text does not parse as JSON.
    std::optional<Json> stored() const
    {
        const auto text = prefs->getString("deadStreams");
        return text ? parseJson(*text) : std::nullopt;
    }

    test::ScopedAppRoot root;
    MemorySecretStore secrets;
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<AppState> app;
};

}  // namespace

// Qt Test runs the private slots in the order declared and feeds a test from the slot of the same
// name ending in _data. The test functions build their own servers and Env, so no state passes
// from one to the next.
class TestAppStateDead : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loneMarksPlaylist();
    void combinedLoginSlowsTheCheck();
    void poolFollowsTheSources_data();
    void poolFollowsTheSources();
    void completedCheckReplacesMarks();
    void cancelledCheckAddsMarks();
    void forgetLeavesOtherSources();
    void resultsGoToTheSourceThatStarted();
    void nothingToCheck();
    void failingCheckClearsChecking();
    void progressIsThrottled();
    void storedMarksReadLeniently();
};

void TestAppStateDead::loneMarksPlaylist()
{
    StreamProbeServer streams(250);
    answerDead(streams, {2, 5});
    LoopbackServer lists;
    lists.serve("/list.m3u", LoopbackResponse::text(playlistAt(streams, 24)));
    Env env;
    test::await(env.app->addSource(m3u("List", lists.base() + "/list.m3u")));
    QCOMPARE(env.app->liveCount(), 24);
    QVERIFY(env.app->canCheck());
    // Taken after the playlist has loaded, so the later comparison counts just what the check
    // adds.
    const int revision = env.app->revision();
    // Playlist entries are numbered from 0: channel 2 and channel 5 are the dead ones.
    const QSet<QString> dead{env.app->catalog()->live[1].key(), env.app->catalog()->live[4].key()};
    QCOMPARE(dead.size(), 2);

    QList<bool> checkingSeen;
    QObject::connect(env.app.get(), &AppState::changed, [&] { checkingSeen << env.app->checking(); });
    test::await(env.app->checkLive());

    // A plain playlist alone: ten probes at a time.
    QCOMPARE(streams.maxInFlight(), 10);
    // 24 requests for 24 channels: no channel is probed twice, and the film is not asked for. As
    // 24 is more than the pool of ten, the peak above shows the limit and not a lack of channels.
    QCOMPARE(streams.paths().size(), 24);
    QCOMPARE(checkingSeen.first(), true);
    QCOMPARE(checkingSeen.last(), false);
    QVERIFY(!env.app->checking());
    QCOMPARE(env.app->checkDone(), 24);
    QCOMPARE(env.app->checkTotal(), 24);
    QCOMPARE(env.app->checkDead(), 2);
    // The revision moves once for the whole check, however many channels were probed.
    QCOMPARE(env.app->revision(), revision + 1);
    QCOMPARE(env.app->checkedCount(), 24);
    QCOMPARE(env.app->deadKeys(), dead);
    QVERIFY(env.app->isDead(env.app->catalog()->live[1]));
    QVERIFY(!env.app->isDead(env.app->catalog()->live[0]));

    // Kept for the next start, for all profiles.
    const std::optional<Json> stored = env.stored();
    QVERIFY(stored);
    // A QSet has no fixed order, while the stored list is sorted by key. The expected text has to
    // be sorted the same way to match byte for byte.
    QStringList deadSorted(dead.cbegin(), dead.cend());
    deadSorted.sort();
    // With keys a and b this builds {"List":{"dead":["a","b"],"n":24}}: the source name, its dead
    // keys and the number of channels checked.
    const QByteArray expected = R"({"List":{"dead":[")" + deadSorted.join(R"(",")").toUtf8() + R"("],"n":24}})";
    QCOMPARE(toJsonBytes(*stored), expected);
    env.start();
    // The marks belong to the current source, so the comparison waits until the restarted state
    // has loaded it again.
    env.settle();
    QCOMPARE(env.app->deadKeys(), dead);
    QCOMPARE(env.app->checkedCount(), 24);
}

void TestAppStateDead::combinedLoginSlowsTheCheck()
{
    StreamProbeServer streams(250);
    LoopbackServer lists;
    lists.serve("/list.m3u", LoopbackResponse::text(playlistAt(streams, 8)));
    FakeXtreamPanel panel;
    Env env;
    // The order matters: the source added last becomes the current one. Panel comes first and is
    // then joined as an extra, so client() is null and the login is found among the extra clients.
    test::await(env.app->addSource(Source{"Panel", SourceType::xtream, panel.base(), "alice", "s3cret"}));
    test::await(env.app->addSource(m3u("List", lists.base() + "/list.m3u")));
    test::await(env.app->setExtraSource("Panel", true));
    QVERIFY(!env.app->client());
    QCOMPARE(env.app->extraClients().size(), 1);

    test::await(env.app->checkLive());
    // A provider login is involved: two probes at a time, also on the plain playlist's server.
    QCOMPARE(streams.maxInFlight(), 2);
    QCOMPARE(streams.paths().size(), 8);
    // The total covers the panel's channels too, although the probe server saw just the eight of
    // the playlist.
    QCOMPARE(env.app->checkTotal(), env.app->liveCount());
    QCOMPARE(env.app->checkDone(), env.app->liveCount());
    // The panel serves no streams: its channels are dead, and keyed by their source.
    for (const MediaItem& item : env.app->catalog()->live)
        QCOMPARE(env.app->isDead(item), item.src() == QStringLiteral("Panel"));
}

// Starting from the first row, a client of the source itself, a client of an added source or the
// Xtream type is enough alone to bring the limit from ten down to two. The type counts even before
// a client exists.
void TestAppStateDead::poolFollowsTheSources_data()
{
    QTest::addColumn<SourceType>("type");
    QTest::addColumn<bool>("mainClient");
    QTest::addColumn<bool>("extraClient");
    QTest::addColumn<int>("open");
    QTest::newRow("plain playlist") << SourceType::m3u << false << false << 10;
    QTest::newRow("playlist that signed in") << SourceType::m3u << true << false << 2;
    QTest::newRow("combined login") << SourceType::m3u << false << true << 2;
    QTest::newRow("Xtream source before its sign-in") << SourceType::xtream << false << false << 2;
    QTest::newRow("Xtream source") << SourceType::xtream << true << false << 2;
}

void TestAppStateDead::poolFollowsTheSources()
{
    QFETCH(SourceType, type);
    QFETCH(bool, mainClient);
    QFETCH(bool, extraClient);
    QFETCH(int, open);
    StreamProbeServer streams(250);
    Env env;
    // 14 channels are more than the larger limit of ten, so the measured peak equals the limit in
    // the rows of both kinds.
    AppStateTestAccess::show(*env.app, Source{"S", type, "http://127.0.0.1:9", "u", "p"}, channelsAt(streams, 14),
                             mainClient, extraClient);
    test::await(env.app->checkLive());
    QCOMPARE(streams.maxInFlight(), open);
    QCOMPARE(env.app->checkedCount(), 14);
}

void TestAppStateDead::completedCheckReplacesMarks()
{
    StreamProbeServer streams(5);
    Env env;
    // The catalogue is planted, so the address of the source is not fetched; its name "S" is what
    // the marks are stored under.
    AppStateTestAccess::show(*env.app, m3u("S", "http://x.test/l.m3u"), channelsAt(streams, 6), false, false);
    answerDead(streams, {1, 2});
    test::await(env.app->checkLive());
    QCOMPARE(env.app->deadKeys(), keys({1, 2}));

    // Channel 1 answers again, 3 went down, 4 is only busy.
    streams.setHandler([](const QString& path) {
        StreamProbeServer::Answer a;
        if (path.endsWith(u"/2.ts") || path.endsWith(u"/3.ts"))
            a.status = 404;
        if (path.endsWith(u"/4.ts"))
            a.status = 429;
        return a;
    });
    test::await(env.app->checkLive());
    // A check that runs to its end replaces the earlier marks: 1 loses its mark, 2 keeps it and 3
    // gains one. Status 429 does not count as dead, so 4 stays unmarked.
    QCOMPARE(env.app->deadKeys(), keys({2, 3}));
    QCOMPARE(env.app->checkDead(), 2);
    QCOMPARE(env.app->checkedCount(), 6);
}

void TestAppStateDead::cancelledCheckAddsMarks()
{
    StreamProbeServer streams(5);
    Env env;
    // 30 channels against a pool of ten, so the cancel comes while some probes are running and
    // other channels are still waiting.
    AppStateTestAccess::show(*env.app, m3u("S", "http://x.test/l.m3u"), channelsAt(streams, 30), false, false);
    answerDead(streams, {1});
    test::await(env.app->checkLive());
    QCOMPARE(env.app->deadKeys(), keys({1}));

    // Everything is down now, and the user stops as the fifth probe ends: four results are in.
    QSet<int> all;
    for (int i = 1; i <= 30; ++i)
        all.insert(i);
    answerDead(streams, all);
    QStringList finished;
    // A coroutine lambda reads its captures through the closure object, so the closure must live
    // until the last running probe has ended. Here the state holds it as its probe.
    AppStateTestAccess::setProbe(*env.app, [&env, &finished](MediaItem item) -> QCoro::Task<std::optional<QString>> {
        auto probing = streamProblem(item);
        std::optional<QString> reason = co_await probing;
        finished.append(item.key());
        // The cancel comes before the fifth probe hands back its result, so that result arrives
        // too late and is not counted. Testing for exactly 5 keeps probes that end later from
        // cancelling again.
        if (finished.size() == 5)
            env.app->cancelCheck();
        co_return reason;
    });
    test::await(env.app->checkLive());
    QVERIFY(!env.app->checking());
    QVERIFY(env.app->checkCancelled());
    QCOMPARE(env.app->checkDone(), 4);
    QCOMPARE(env.app->checkDead(), 4);
    // The count is replaced, not added up: it was 30 after the first check and is 4 after the
    // cancelled one.
    QCOMPARE(env.app->checkedCount(), 4);
    // The earlier mark stays; the four new ones join it.
    QSet<QString> expected(finished.cbegin(), finished.cbegin() + 4);
    // If channel 1 is among the first four the insert changes nothing, so the expected set holds
    // four or five keys.
    expected.insert("live:1");
    QCOMPARE(env.app->deadKeys(), expected);
}

void TestAppStateDead::forgetLeavesOtherSources()
{
    StreamProbeServer streams(5);
    answerDead(streams, {1});
    Env env;
    // Both sources show the same channels with the same keys, so the source name is the one thing
    // that keeps their marks apart.
    const QList<MediaItem> channels = channelsAt(streams, 3);
    AppStateTestAccess::show(*env.app, m3u("A", "http://a.test/l.m3u"), channels, false, false);
    test::await(env.app->checkLive());
    AppStateTestAccess::show(*env.app, m3u("B", "http://b.test/l.m3u"), channels, false, false);
    test::await(env.app->checkLive());
    QCOMPARE(env.app->deadKeys(), keys({1}));

    const int revision = env.app->revision();
    QSignalSpy spy(env.app.get(), &AppState::changed);
    // Called by name, as QML would do it; this also fails if the method cannot be reached through
    // the meta-object.
    QVERIFY(QMetaObject::invokeMethod(env.app.get(), "forgetCheck"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(env.app->revision(), revision + 1);
    QVERIFY(env.app->deadKeys().isEmpty());
    QCOMPARE(env.app->checkedCount(), 0);
    for (const MediaItem& item : channels)
        QVERIFY(!env.app->isDead(item));
    // B's entry is gone altogether instead of staying with an empty list, and A's is untouched.
    const QByteArray onlyA = R"({"A":{"dead":["live:1"],"n":3}})";
    QCOMPARE(toJsonBytes(*env.stored()), onlyA);

    AppStateTestAccess::setCurrent(*env.app, m3u("A", "http://a.test/l.m3u"));
    QCOMPARE(env.app->deadKeys(), keys({1}));
}

void TestAppStateDead::resultsGoToTheSourceThatStarted()
{
    StreamProbeServer streams(100);
    answerDead(streams, {3});
    Env env;
    AppStateTestAccess::show(*env.app, m3u("A", "http://a.test/l.m3u"), channelsAt(streams, 4), false, false);
    // Not awaited yet: the check has begun and set checking() by the time the call returns, with
    // its probes still open.
    auto checking = env.app->checkLive();
    QVERIFY(env.app->checking());
    // Started twice: the second does nothing.
    test::await(env.app->checkLive());
    AppStateTestAccess::setCurrent(*env.app, m3u("B", "http://b.test/l.m3u"));
    test::await(std::move(checking));
    QVERIFY(env.app->deadKeys().isEmpty());
    // Four requests for four channels show that the second call sent none.
    QCOMPARE(streams.paths().size(), 4);
    AppStateTestAccess::setCurrent(*env.app, m3u("A", "http://a.test/l.m3u"));
    QCOMPARE(env.app->deadKeys(), keys({3}));
}

void TestAppStateDead::nothingToCheck()
{
    Env env;
    QSignalSpy spy(env.app.get(), &AppState::changed);
    test::await(env.app->checkLive());  // no source
    AppStateTestAccess::show(*env.app, m3u("A", "http://a.test/l.m3u"), {}, false, false);
    QVERIFY(!env.app->canCheck());
    test::await(env.app->checkLive());
    // Neither call, without a source or with a source that has no channels, sends a notice or
    // stores an entry.
    QCOMPARE(spy.count(), 0);
    QVERIFY(!env.app->checking());
    QCOMPARE(env.stored(), std::nullopt);
}

void TestAppStateDead::failingCheckClearsChecking()
{
    StreamProbeServer streams(5);
    answerDead(streams, {1});
    Env env;
    AppStateTestAccess::show(*env.app, m3u("A", "http://a.test/l.m3u"), channelsAt(streams, 5), false, false);
    test::await(env.app->checkLive());
    const int revision = env.app->revision();
    const std::optional<Json> before = env.stored();

    AppStateTestAccess::setProbe(*env.app, [](MediaItem) -> QCoro::Task<std::optional<QString>> {
        throw ProbeUnsupportedError(QStringLiteral("Stream probes are not supported on this device"));
        // Not reached, but a function is a coroutine only if its body has such a keyword. With it,
        // the exception is kept in the task and rises where the check awaits it.
        co_return std::nullopt;
    });
    QList<bool> checkingSeen;
    QObject::connect(env.app.get(), &AppState::changed, [&] { checkingSeen << env.app->checking(); });
    test::await(env.app->checkLive());
    QCOMPARE(checkingSeen, QList<bool>({true, false}));
    QVERIFY(!env.app->checking());
    QCOMPARE(env.app->checkError(), std::optional<QString>("Stream probes are not supported on this device"));
    // QML reads the error as a property, so the optional has to come through there as the same
    // text.
    QCOMPARE(env.app->property("checkError").toString(), *env.app->checkError());
    // No verdicts: the marks stay as they were.
    QCOMPARE(env.app->deadKeys(), keys({1}));
    QCOMPARE(env.stored(), before);
    QCOMPARE(env.app->revision(), revision);

    // The next check that runs clears the error.
    AppStateTestAccess::setProbe(*env.app, {});
    // With an empty probe set, the check works again: it runs through and leaves no error.
    test::await(env.app->checkLive());
    QCOMPARE(env.app->checkError(), std::nullopt);
}

void TestAppStateDead::progressIsThrottled()
{
    FakeClockScope clock;
    Env env;
    QList<MediaItem> channels;
    for (int i = 1; i <= 20; ++i)
        channels.append(channel(QString::number(i), "http://127.0.0.1:9/" + QString::number(i)));
    AppStateTestAccess::show(*env.app, m3u("A", "http://a.test/l.m3u"), channels, false, false);
    // Each probe takes 100 ms of the test clock.
    AppStateTestAccess::setProbe(*env.app, [&clock](MediaItem) -> QCoro::Task<std::optional<QString>> {
        // From the start at 0 ms, four probes make 400 ms, which is not more than 400; the fifth
        // makes 500 and sends a notice. The same goes for 10, 15 and 20, and the end adds a second
        // 20.
        clock->advance(100);
        co_return std::nullopt;
    });
    QList<int> doneSeen;
    QObject::connect(env.app.get(), &AppState::changed, [&] { doneSeen << env.app->checkDone(); });
    test::await(env.app->checkLive());
    // The start, a progress notice whenever more than 400 ms passed since the last one, and the end.
    QCOMPARE(doneSeen, QList<int>({0, 5, 10, 15, 20, 20}));
}

void TestAppStateDead::storedMarksReadLeniently()
{
    Env env;
    env.prefs->setString("deadStreams", QString::fromUtf8(R"({"A":{"dead":["live:1",7],"n":3.9},)"
                                                          R"("B":{"dead":["live:2"]},)"
                                                          R"("C":{"dead":"live:3","n":1},)"
                                                          R"("D":{"dead":["live:4"],"n":1}})"));
    // The text was written past the running state, so a restart is needed to have it read.
    env.start();
    AppStateTestAccess::show(*env.app, m3u("A", "http://a.test/l.m3u"), {}, false, false);
    // In A the number 7 is read as the text "7" and 3.9 is cut to 3. B has no "n", which reads as
    // 0 checked while its marks still count.
    QCOMPARE(env.app->deadKeys(), QSet<QString>({"live:1", "7"}));
    QCOMPARE(env.app->checkedCount(), 3);
    AppStateTestAccess::setCurrent(*env.app, m3u("B", "http://b.test/l.m3u"));
    QCOMPARE(env.app->deadKeys(), keys({2}));
    QCOMPARE(env.app->checkedCount(), 0);
    // C does not read: it and everything after it are left out.
    AppStateTestAccess::setCurrent(*env.app, m3u("D", "http://d.test/l.m3u"));
    QVERIFY(env.app->deadKeys().isEmpty());

    env.prefs->setString("deadStreams", "not json");
    // Text that is not JSON does not stop the start; it gives no marks.
    env.start();
    AppStateTestAccess::setCurrent(*env.app, m3u("A", "http://a.test/l.m3u"));
    QVERIFY(env.app->deadKeys().isEmpty());
}

// Runs the tests with an event loop but without a GUI. The class with Q_OBJECT is defined in a
// .cpp, so the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestAppStateDead)
#include "tst_app_state_dead.moc"
