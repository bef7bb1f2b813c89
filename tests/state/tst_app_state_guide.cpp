/*
 * Exercises the programme guide and the reminders of AppState. The guide tests serve playlists and
 * XMLTV text from local servers, add them as sources, await loadGuide() and ask programmesFor()
 * which programmes a channel got. Most reminder tests run on a fake clock, because accepting,
 * pruning, raising the banner and scheduling all depend on the current time, and several compare
 * the stored "reminders" list as well. AppStateTestAccess plants channel edits and a notifier that
 * writes down its calls. Env can restart the state over the same preference file to show what was
 * kept.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/json.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "services/provider/net_config.h"
#include "services/provider/xtream_client.h"
#include "state/app_state.h"
#include "state/profiles_state.h"
#include "support/fake_xtream_panel.h"
#include "support/gzip_bytes.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <zlib.h>

#include <memory>

using namespace velmora;
using test::FakeXtreamPanel;
using test::LoopbackResponse;
using test::LoopbackServer;

// These two types are used as columns of test tables, which store their values in QVariant. The
// declarations must stand at global scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(velmora::MediaItem)

namespace velmora {

// Reaches the fields another part of the state fills (channel edits) or swaps (the notifier).
class AppStateTestAccess {
public:
    // The key has to be the item's own key(), as the guide join looks up the edit of the channel
    // it is asked about.
    static void setChannelEdit(AppState& app, const QString& key, const ChannelEdit& edit)
    {
        app.m_channelEdits.setEdit(key, edit);
    }
    // The state takes ownership, and the notifier it had before is destroyed here.
    static void setNotifier(AppState& app, std::unique_ptr<ReminderNotifier> notifier)
    {
        app.m_notifier = std::move(notifier);
    }
};

}  // namespace velmora

namespace {

constexpr qint64 kNow = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;

// XMLTV writes times as digits followed by an offset: kNow becomes "20231114221320 +0000".
// Converting in UTC keeps the result independent of the time zone of the machine.
QByteArray xmltvTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString("yyyyMMddhhmmss").toLatin1() + " +0000";
}

// Channel and title go in without escaping, so callers must pass text that is valid XML as it
// stands; a title with "&" or "<" would break the guide.
QByteArray programme(const QByteArray& channel, qint64 start, qint64 stop, const QByteArray& title)
{
    return "<programme start=\"" + xmltvTime(start) + "\" stop=\"" + xmltvTime(stop) + "\" channel=\"" + channel
        + "\"><title>" + title + "</title></programme>\n";
}

// A guide around `now`: two programmes of news1.test fall outside the window of 24 hours back and, ahead, the
// end of tomorrow's evening plan (at most 52 hours).
QByteArray guideXml(qint64 now, const QByteArray& tag = "")
{
    // The declared id "News1.test" differs in case from the "news1.test" of its programmes, and
    // the name of the sport channel has blanks around it. Both must still join. The third channel
    // has a name of blanks only.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n"
                     "<channel id=\"News1.test\"><display-name>News One</display-name></channel>\n"
                     "<channel id=\"sport.test\"><display-name> Sport Extra </display-name></channel>\n"
                     "<channel id=\"blank.test\"><display-name>  </display-name></channel>\n";
    // Ended 24 and a half hours ago, which is just past the 24 hours the window reaches back.
    xml += programme("news1.test", now - 25 * kHour, now - 24 * kHour - 30 * kMinute, "Too old");
    // The tag goes into the title, so a test can tell which server or which load a programme came
    // from.
    xml += programme("news1.test", now - kHour, now + kHour, "Morning News" + tag);
    xml += programme("news1.test", now + 7 * kHour, now + 7 * kHour + 30 * kMinute, "Late News");
    // Starts 60 hours ahead, beyond the 52 hours that the window reaches at most.
    xml += programme("news1.test", now + 60 * kHour, now + 61 * kHour, "Too far");
    xml += programme("sport.test", now - 30 * kMinute, now + 30 * kMinute, "Match");
    // Runs right now under the channel with the blank name. If blank names were joined, this title
    // would turn up in the rows of joinsChannels that expect nothing.
    xml += programme("blank.test", now - 30 * kMinute, now + 30 * kMinute, "Nobody's");
    return xml + "</tv>\n";
}

// The guide address stands in the header line of the playlist; without it the source has no guide.
// The first channel carries a guide id and the second can be joined by name alone.
QByteArray playlist(const QString& guideUrl = {})
{
    QByteArray out = "#EXTM3U";
    if (!guideUrl.isEmpty())
        out += " url-tvg=\"" + guideUrl.toUtf8() + "\"";
    out += "\n#EXTINF:-1 tvg-id=\"news1.test\",News One\nhttp://streams.invalid/1.ts\n"
           "#EXTINF:-1,Sport Extra\nhttp://streams.invalid/2.ts\n";
    return out;
}

// No source name is set, so the key is "live:" and the id. `epg` is the channel's guide id and
// `arch` the days its provider keeps for replay.
MediaItem live(const QString& id, const QString& name, std::optional<QString> epg = std::nullopt, int arch = 0)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = MediaKind::live;
    f.epg = std::move(epg);
    f.arch = arch;
    return MediaItem(std::move(f));
}

Programme show(const QString& title, qint64 start, qint64 stop)
{
    return Programme{title, QDateTime::fromMSecsSinceEpoch(start, Qt::UTC), QDateTime::fromMSecsSinceEpoch(stop, Qt::UTC),
                     std::nullopt};
}

QStringList titles(const QList<Programme>& list)
{
    QStringList out;
    for (const Programme& p : list)
        out << p.title;
    return out;
}

Source m3u(const QString& name, const QString& url) { return Source{name, SourceType::m3u, url, {}, {}}; }

// One application state over a real preference file.
class Env {
public:
    Env() { start(); }
    ~Env()
    {
        QThreadPool::globalInstance()->waitForDone();
        app.reset();
        prefs.reset();
    }
    void start()
    {
        // Also used as a restart. Pool jobs end first, then the old state goes before the
        // preferences it refers to are replaced. The folder and the secret store are members and
        // carry over.
        QThreadPool::globalInstance()->waitForDone();
        app.reset();
        prefs = std::make_unique<SqlitePrefs>(root.path() + "/prefs.sqlite");
        app = std::make_unique<AppState>(*prefs, secrets);
        test::await(app->init());
    }
    // Returns when the source is loaded. The source added last is the current one, which tests
    // with two sources rely on.
    void add(const Source& s) { test::await(app->addSource(s)); }

    test::ScopedAppRoot root;
    MemorySecretStore secrets;
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<AppState> app;
};

// Compares the path alone. Query parameters are kept apart from it in the recorded request, so a
// login in the address does not matter here.
int requestsTo(const LoopbackServer& server, const QString& path)
{
    int n = 0;
    for (const auto& r : server.requests())
        n += r.path == path ? 1 : 0;
    return n;
}

// Records what the state asks of its notifier.
class RecordingNotifier final : public ReminderNotifier {
public:
    // The log is not owned and must stay valid as long as the state may call the notifier. `grant`
    // answers both the permission request and the question whether system notifications exist.
    explicit RecordingNotifier(QStringList* log, bool grant) : m_log(log), m_grant(grant) {}
    QCoro::Task<bool> ensurePermission() override
    {
        m_log->append("permission");
        // None of these coroutines waits for something, so the log shows the calls in the order in
        // which the state made them.
        co_return m_grant;
    }
    QCoro::Task<> schedule(Reminder r, QDateTime at) override
    {
        m_log->append("schedule " + r.title + " " + QString::number(at.toMSecsSinceEpoch()));
        co_return;
    }
    QCoro::Task<> cancel(int id) override
    {
        m_log->append("cancel " + QString::number(id));
        co_return;
    }
    QCoro::Task<> cancelAll() override
    {
        m_log->append("cancelAll");
        co_return;
    }
    bool systemNotifications() const override { return m_grant; }

private:
    QStringList* m_log;
    bool m_grant;
};

}  // namespace

// The slots run in the order declared, first the guide and then the reminders. They build their
// own servers and Env, so one test does not see the data of another.
class TestAppStateGuide : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsGuide_data();
    void loadsGuide();
    void joinsChannels_data();
    void joinsChannels();
    void withoutGuideAddress();
    void loadsOnceUnlessForced();
    void firstFailureReported_data();
    void firstFailureReported();
    void activationDropsGuide();
    void switchWhileLoadingDropsTheOldGuide();
    void xtreamGuideAndCatchUp();
    void shortGuidesWaitTheirTurn();

    void reminderRecord_data();
    void reminderRecord();
    void reminderTexts();
    void addAndRemoveReminders();
    void remindersLoadPruned();
    void remindersPerProfile();
    void bannerTiming();
    void lateBannersStayUpForATick();
    void notifierCalls();
    void pendingRequests();
};

// ------------------------------------------------------------------ guide

void TestAppStateGuide::loadsGuide_data()
{
    QTest::addColumn<bool>("zipped");
    QTest::newRow("plain") << false;
    QTest::newRow("gzip") << true;
}

// Follows one load from the playlist to the joined programmes, for a plain and for a compressed
// guide.
void TestAppStateGuide::loadsGuide()
{
    QFETCH(bool, zipped);
    FakeClockScope clock(kNow);
    LoopbackServer server;
    const QByteArray xml = guideXml(kNow);
    // Address and content type are the same in both rows, so just the bytes can tell a gzip guide
    // from a plain one.
    server.serve("/guide.xml", LoopbackResponse::text(zipped ? test::gzipBytes(xml) : xml, 200, "application/octet-stream"));
    server.serve("/list.m3u", LoopbackResponse::text(playlist(server.base() + "/guide.xml")));
    NetConfig::setUserAgent("GuideAgent/2");
    // The user agent is shared by the whole process. The guard resets it even when a failing
    // QCOMPARE leaves the function early, so the tests that follow do not inherit it.
    const auto restore = qScopeGuard([] { NetConfig::setUserAgent(QString()); });

    Env env;
    env.add(m3u("List", server.base() + "/list.m3u"));
    // Reading the playlist is enough to know that there is a guide; the guide itself is fetched by
    // loadGuide().
    QVERIFY(env.app->hasGuideSource());
    QVERIFY(!env.app->guideLoaded());

    QList<bool> loadingSeen;
    QObject::connect(env.app.get(), &AppState::changed, [&] { loadingSeen << env.app->guideLoading(); });
    test::await(env.app->loadGuide());

    QCOMPARE(loadingSeen, QList<bool>({true, false}));
    QVERIFY(env.app->guideLoaded());
    QCOMPARE(env.app->guideError(), std::nullopt);
    // Two of the four programmes of this channel are left, in order of their start. The one from
    // yesterday and the one 60 hours ahead were cut off by the window.
    QCOMPARE(titles(env.app->programmesFor(live("1", "News One", "news1.test"))),
             QStringList({"Morning News", "Late News"}));
    QCOMPARE(server.requests().last().path, QStringLiteral("/guide.xml"));
    QCOMPARE(server.requests().last().header("User-Agent"), QByteArray("GuideAgent/2"));
}

// The rows give the order of the join: first the guide id without regard to case, then the name,
// trimmed and in lower case. For an edited channel the provider's name is used for the second
// step, not the name shown.
void TestAppStateGuide::joinsChannels_data()
{
    QTest::addColumn<MediaItem>("item");
    QTest::addColumn<QString>("providerName");  // null: the channel was not edited
    QTest::addColumn<QStringList>("expected");

    const QStringList news{"Morning News", "Late News"};
    QTest::newRow("guide id in another case") << live("1", "Whatever", "NEWS1.Test") << QString() << news;
    QTest::newRow("unknown id, name after trim and lower case")
        << live("2", "  SPORT extra ", "missing.test") << QString() << QStringList{"Match"};
    QTest::newRow("no id, name") << live("3", "news one") << QString() << news;
    QTest::newRow("renamed channel keeps its provider name")
        << live("4", "My Sports") << "Sport Extra" << QStringList{"Match"};
    // The shown name alone would give the news programmes. The result "Match" proves that the
    // provider's name was used in its place.
    QTest::newRow("provider name wins over the shown name")
        << live("5", "News One") << " sport extra" << QStringList{"Match"};
    QTest::newRow("blank name borrows nothing") << live("6", "   ") << QString() << QStringList();
    QTest::newRow("empty name borrows nothing") << live("7", "") << QString() << QStringList();
    QTest::newRow("no match") << live("8", "Other") << QString() << QStringList();
}

void TestAppStateGuide::joinsChannels()
{
    QFETCH(MediaItem, item);
    QFETCH(QString, providerName);
    QFETCH(QStringList, expected);
    LoopbackServer server;
    // No fake clock is set in this test, so the guide has to be built around the real time to fall
    // inside the window.
    server.serve("/guide.xml", LoopbackResponse::text(guideXml(QDateTime::currentMSecsSinceEpoch())));
    server.serve("/list.m3u", LoopbackResponse::text(playlist(server.base() + "/guide.xml")));
    Env env;
    env.add(m3u("List", server.base() + "/list.m3u"));
    test::await(env.app->loadGuide());
    QVERIFY(env.app->guideLoaded());
    // A null QString, not an empty one, means that the channel was not edited. The edit holds the
    // provider's name first and the shown name second.
    if (!providerName.isNull())
        AppStateTestAccess::setChannelEdit(*env.app, item.key(), ChannelEdit(providerName, item.name()));
    QCOMPARE(titles(env.app->programmesFor(item)), expected);
}

void TestAppStateGuide::withoutGuideAddress()
{
    LoopbackServer server;
    server.serve("/list.m3u", LoopbackResponse::text(playlist()));
    Env env;
    env.add(m3u("List", server.base() + "/list.m3u"));
    QVERIFY(!env.app->hasGuideSource());
    QSignalSpy spy(env.app.get(), &AppState::changed);
    // Even a forced load has nowhere to go. It ends without a notice and without an error, since a
    // source without a guide is not a failure.
    test::await(env.app->loadGuide(true));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!env.app->guideLoading());
    QVERIFY(!env.app->guideLoaded());
    QCOMPARE(env.app->guideError(), std::nullopt);
}

void TestAppStateGuide::loadsOnceUnlessForced()
{
    LoopbackServer server;
    int status = 500;
    QByteArray tag = "";
    // The route reads `status` and `tag` by reference at the time of the request, so the test
    // changes the server's answer by setting the two variables between loads.
    server.route("/guide.xml", [&](const test::LoopbackRequest&) {
        return status == 200 ? LoopbackResponse::text(guideXml(QDateTime::currentMSecsSinceEpoch(), tag))
                             : LoopbackResponse::text("down", status);
    });
    server.serve("/list.m3u", LoopbackResponse::text(playlist(server.base() + "/guide.xml")));
    Env env;
    env.add(m3u("List", server.base() + "/list.m3u"));
    const MediaItem news = live("1", "News One", "news1.test");

    // A load that produced nothing is tried again without force.
    test::await(env.app->loadGuide());
    QCOMPARE(env.app->guideError(), std::optional<QString>("Guide returned 500"));
    QVERIFY(!env.app->guideLoaded());
    status = 200;
    // A second load while one runs does nothing.
    auto first = env.app->loadGuide();
    QVERIFY(env.app->guideLoading());
    // Force does not help while a load is running: the call returns and no request goes out.
    test::await(env.app->loadGuide(true));
    test::await(std::move(first));
    // One request from the failed load and one from the load that ran; the second call added none.
    QCOMPARE(requestsTo(server, "/guide.xml"), 2);
    QVERIFY(env.app->guideLoaded());
    // A load that succeeds also clears the error of the one before.
    QCOMPARE(env.app->guideError(), std::nullopt);

    // Loaded: only a forced load asks again.
    test::await(env.app->loadGuide());
    QCOMPARE(requestsTo(server, "/guide.xml"), 2);
    tag = " (new)";
    test::await(env.app->loadGuide(true));
    QCOMPARE(requestsTo(server, "/guide.xml"), 3);
    QCOMPARE(titles(env.app->programmesFor(news)).first(), QStringLiteral("Morning News (new)"));

    // A forced load that fails keeps the guide it had.
    status = 404;
    test::await(env.app->loadGuide(true));
    QCOMPARE(env.app->guideError(), std::optional<QString>("Guide returned 404"));
    // A loaded guide and an error can stand side by side, so an error does not mean that there are
    // no programmes to show.
    QVERIFY(env.app->guideLoaded());
    QCOMPARE(titles(env.app->programmesFor(news)).first(), QStringLiteral("Morning News (new)"));
}

// "first" is the answer for the guide of the current source, "second" the one for the guide of the
// source combined with it.
void TestAppStateGuide::firstFailureReported_data()
{
    QTest::addColumn<QByteArray>("first");   // status or "broken"
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<std::optional<QString>>("error");
    QTest::addColumn<QStringList>("news");

    // The merged list is in order of start. Both guides have a "Late News" at the same time, and
    // it appears twice: equal programmes of two guides are not folded into one.
    const QStringList both{"Morning News A", "Morning News B", "Late News", "Late News"};
    QTest::newRow("both answer: merged") << QByteArray("200") << QByteArray("200") << std::optional<QString>() << both;
    QTest::newRow("first 404, second answers")
        << QByteArray("404") << QByteArray("200") << std::optional<QString>() << QStringList{"Morning News B", "Late News"};
    QTest::newRow("first broken, second answers")
        << QByteArray("broken") << QByteArray("200") << std::optional<QString>()
        << QStringList{"Morning News B", "Late News"};
    QTest::newRow("both fail: the first failure")
        << QByteArray("404") << QByteArray("500") << std::optional<QString>("Guide returned 404") << QStringList();
}

void TestAppStateGuide::firstFailureReported()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(std::optional<QString>, error);
    QFETCH(QStringList, news);
    LoopbackServer server;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // "broken" is sent with status 200 and cut off inside a tag, so this load fails on reading the
    // XML and not on the status.
    const auto answer = [now](const QByteArray& how, const QByteArray& tag) {
        if (how == "broken")
            return LoopbackResponse::text("<tv><programme", 200, "text/xml");
        if (how != "200")
            return LoopbackResponse::text("no", how.toInt());
        return LoopbackResponse::text(guideXml(now, tag), 200, "text/xml");
    };
    server.serve("/a.xml", answer(first, " A"));
    server.serve("/b.xml", answer(second, " B"));
    server.serve("/a.m3u", LoopbackResponse::text(playlist(server.base() + "/a.xml")));
    server.serve("/b.m3u", LoopbackResponse::text(playlist(server.base() + "/b.xml")));

    Env env;
    // B is added first, so that A, added last, is the current source and B can be joined as an
    // extra. That makes "/a.xml" the first guide and "/b.xml" the second.
    env.add(m3u("B", server.base() + "/b.m3u"));
    env.add(m3u("A", server.base() + "/a.m3u"));
    test::await(env.app->setExtraSource("B", true));
    QCOMPARE(env.app->extraGuideUris(), QStringList{server.base() + "/b.xml"});

    test::await(env.app->loadGuide());
    QCOMPARE(requestsTo(server, "/a.xml"), 1);
    QCOMPARE(requestsTo(server, "/b.xml"), 1);
    QCOMPARE(env.app->guideError(), error);
    // One guide that could be read is enough: the state counts as loaded and the failure of the
    // other is not reported. Just when both fail does the first error show.
    QCOMPARE(env.app->guideLoaded(), !error.has_value());
    QCOMPARE(titles(env.app->programmesFor(live("1", "News One", "news1.test"))), news);
}

void TestAppStateGuide::activationDropsGuide()
{
    LoopbackServer server;
    server.serve("/guide.xml", LoopbackResponse::text(guideXml(QDateTime::currentMSecsSinceEpoch())));
    server.serve("/list.m3u", LoopbackResponse::text(playlist(server.base() + "/guide.xml")));
    Env env;
    const Source list = m3u("List", server.base() + "/list.m3u");
    env.add(list);
    test::await(env.app->loadGuide());
    QVERIFY(env.app->guideLoaded());

    // The old guide goes with the old catalogue; the new one is fetched at once, as a view asked for one.
    test::await(env.app->activate(list));
    QVERIFY(!env.app->guideLoaded());
    QVERIFY(env.app->guideLoading());
    QVERIFY(env.app->guide().isEmpty());
    QVERIFY(env.app->programmesFor(live("1", "News One", "news1.test")).isEmpty());
    // activate() returns while the new guide is still on its way, so the test has to poll for it.
    QTRY_VERIFY(env.app->guideLoaded());
    // One request from loadGuide() and one that activate() set off by itself.
    QCOMPARE(requestsTo(server, "/guide.xml"), 2);
    QCOMPARE(titles(env.app->programmesFor(live("1", "News One", "news1.test"))),
             QStringList({"Morning News", "Late News"}));
}

void TestAppStateGuide::switchWhileLoadingDropsTheOldGuide()
{
    LoopbackServer server;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The guide of A is sent in small pieces, which keeps the load running long enough for the
    // switch to happen in the middle of it.
    server.serve("/a.xml", LoopbackResponse::trickle(guideXml(now, " A"), 64, 10, "text/xml"));
    server.serve("/b.xml", LoopbackResponse::text(guideXml(now, " B"), 200, "text/xml"));
    server.serve("/a.m3u", LoopbackResponse::text(playlist(server.base() + "/a.xml")));
    server.serve("/b.m3u", LoopbackResponse::text(playlist(server.base() + "/b.xml")));
    Env env;
    env.add(m3u("A", server.base() + "/a.m3u"));
    const MediaItem news = live("1", "News One", "news1.test");

    auto loading = env.app->loadGuide();
    QVERIFY(env.app->guideLoading());
    env.add(m3u("B", server.base() + "/b.m3u"));  // the user switches while A's guide arrives
    // A's guide is not B's: the running load goes on with B's guide.
    test::await(std::move(loading));
    // The task that was started for A ends only after the guide of B is in, so a caller waiting
    // for it finds the state complete.
    QVERIFY(!env.app->guideLoading());
    QVERIFY(env.app->guideLoaded());
    // No title of A is left, although its load had begun first: what arrived for the old source
    // must not mix with the new one.
    QCOMPARE(titles(env.app->programmesFor(news)), QStringList({"Morning News B", "Late News"}));
    // The load that was running took over B's guide, and the switch did not start another one
    // beside it.
    QCOMPARE(requestsTo(server, "/b.xml"), 1);
}

// Takes one panel through three things that need its login: the full guide, replay of past
// programmes and the short guide of a channel.
void TestAppStateGuide::xtreamGuideAndCatchUp()
{
    FakeXtreamPanel panel;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QByteArray xml = "<tv><channel id=\"bbc1.uk\"><display-name>BBC One</display-name></channel>";
    xml += programme("bbc1.uk", now - kHour, now + kHour, "Panel News");
    xml += "</tv>";
    panel.server().route("/xmltv.php", [xml](const test::LoopbackRequest&) { return LoopbackResponse::text(xml); });
    LoopbackServer other;
    other.serve("/list.m3u", LoopbackResponse::text(playlist()));

    Env env;
    // The plain playlist comes first, so that the panel, added after it, is the current source and
    // client() is its login.
    env.add(m3u("Plain", other.base() + "/list.m3u"));
    env.add(Source{"Panel", SourceType::xtream, panel.base(), "alice", "s3cret"});
    QVERIFY(env.app->client());

    // The provider's own guide address, with its login.
    test::await(env.app->loadGuide());
    const auto guideRequest = panel.server().requests().last();
    QCOMPARE(guideRequest.path, QStringLiteral("/xmltv.php"));
    QCOMPARE(guideRequest.param("username"), std::optional<QString>("alice"));
    QCOMPARE(guideRequest.param("password"), std::optional<QString>("s3cret"));

    const CatalogPtr catalog = env.app->catalog();
    // Keys of panel channels contain the source name, as in "live:Panel:101". An unknown key ends
    // the program through qFatal, so no return is needed after the loop.
    const auto find = [&](const QString& key) {
        for (const MediaItem& i : catalog->all())
            if (i.key() == key)
                return i;
        qFatal("no item %s", qPrintable(key));
    };
    const MediaItem bbc = find("live:Panel:101");  // archive of 7 days
    const MediaItem noArchive = find("live:Panel:104");  // archive off
    QCOMPARE(bbc.arch(), 7);
    QCOMPARE(titles(env.app->programmesFor(bbc)), QStringList{"Panel News"});

    QVERIFY(env.app->canCatchUp(bbc));
    QVERIFY(!env.app->canCatchUp(noArchive));
    QVERIFY(!env.app->canCatchUp(catalog->movies.first()));
    // A channel of a source without a provider login cannot replay, whatever its archive says.
    const MediaItem plain = live("9", "Plain channel", std::nullopt, 7).copyWith([](auto& f) { f.src = "Plain"; });
    QVERIFY(!env.app->canCatchUp(plain));

    const QDateTime at = QDateTime::fromMSecsSinceEpoch(now);
    const qint64 week = 7 * 86'400'000LL;
    // A start exactly seven days ago is already too old, while one second later is inside. At the
    // other end a start at this very moment is accepted and one a second ahead is not.
    QVERIFY(!env.app->catchUpFor(bbc, show("Edge", now - week, now - week + kHour), at));
    QVERIFY(env.app->catchUpFor(bbc, show("Inside", now - week + 1000, now - week + kHour), at));
    QVERIFY(env.app->catchUpFor(bbc, show("Now", now, now + kHour), at));
    QVERIFY(!env.app->catchUpFor(bbc, show("Later", now + 1000, now + kHour), at));
    // The programme itself lies within the last hours; it is refused because the channel keeps no
    // archive.
    QVERIFY(!env.app->catchUpFor(noArchive, show("Now", now - kHour, now), at));

    const Programme past = show("Past", now - 3 * kHour, now - 3 * kHour + 45 * kMinute);
    const std::optional<QString> url = env.app->catchUpUrl(bbc, past);
    QVERIFY(url);
    // The panel is asked with its own number "101", not with the key of the item. The length comes
    // from the programme: from start to stop are 45 minutes, which appear as "/45/" in the
    // address.
    QCOMPARE(*url, env.app->client()->timeshiftUrl("101", past.start, std::chrono::minutes(45)));
    QVERIFY(url->startsWith(panel.base() + "/timeshift/alice/s3cret/45/"));
    QCOMPARE(env.app->catchUpUrl(noArchive, past), std::nullopt);

    // The provider's short guide through the channel's client; nothing for a channel without one.
    const QList<EpgEntry> entries = test::await(env.app->epg(bbc));
    QVERIFY(!entries.isEmpty());
    QCOMPARE(panel.requestsFor("get_short_epg").last().param("stream_id"), std::optional<QString>("101"));
    // Without a client the answer is an empty list and not an error.
    QVERIFY(test::await(env.app->epg(plain)).isEmpty());
}

void TestAppStateGuide::shortGuidesWaitTheirTurn()
{
    // Every answer comes slowly, so that the requests of a page full of rows would overlap.
    FakeXtreamPanel panel;
    int served = 0;
    // The title is the requested stream id in base64, the form in which a panel sends titles.
    // Decoded, it tells below whether a caller got the answer to its own request.
    panel.setHandler("get_short_epg", [&](const test::LoopbackRequest& request) {
        ++served;
        const QString id = request.param("stream_id").value_or(QString());
        const QByteArray body = QStringLiteral(R"({"epg_listings":[{"title":"%1","start_timestamp":"100","stop_timestamp":"200"}]})")
                                    .arg(QString::fromLatin1(id.toUtf8().toBase64()))
                                    .toUtf8();
        return LoopbackResponse::trickle(body, 32, 15);
    });
    Env env;
    env.add(Source{"Panel", SourceType::xtream, panel.base(), "alice", "s3cret"});
    QVERIFY(env.app->client());
    // A reference into the state, so it is valid just as long as this Env is not restarted.
    const RequestGate& gate = env.app->shortGuideGate();
    QCOMPARE(gate.limit(), AppState::kShortGuideRequests);

    QList<MediaItem> channels;
    for (int i = 0; i < 12; ++i)
        channels << live(QString::number(200 + i), QStringLiteral("Channel %1").arg(i));
    // The tasks start when they are created. The requests are therefore under way before the first
    // await, and the numbers of the gate can be read at once.
    std::vector<QCoro::Task<QList<EpgEntry>>> asking;
    for (const MediaItem& c : channels)
        asking.push_back(env.app->epg(c));
    // Four ask the provider; the other eight wait for a place.
    QCOMPARE(gate.running(), 4);
    QCOMPARE(gate.waiting(), 8);

    // While one answer is awaited the event loop serves the other requests too, and each place
    // that comes free goes to one that waits.
    for (int i = 0; i < 12; ++i) {
        const QList<EpgEntry> entries = test::await(std::move(asking[i]));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().title, QString::number(200 + i));  // each answer reaches its own caller
    }
    QCOMPARE(served, 12);
    // The highest number over the whole run, which shows that the limit held while places changed
    // hands and not just at the start.
    QCOMPARE(gate.peak(), 4);
    QCOMPARE(gate.running(), 0);
    QCOMPARE(gate.waiting(), 0);

    // A failed request frees its place too.
    panel.setAnswer("get_short_epg", LoopbackResponse::text("broken", 500));
    // Six rounds are more than the four places. If a failed request kept its place, the gate would
    // be full after the fourth and the fifth round would wait without end.
    for (int round = 0; round < 6; ++round) {
        // An empty list and an exception are both accepted here; what counts is that the place is
        // free again afterwards.
        try {
            QVERIFY(test::await(env.app->epg(channels.first())).isEmpty());
        } catch (const std::exception&) {
        }
    }
    QCOMPARE(gate.running(), 0);
}

// ------------------------------------------------------------------ reminders

void TestAppStateGuide::reminderRecord_data()
{
    // A record needs a text in "ch" and "title" and a number in "at"; without one of them it is
    // not read. The name may be absent or of the wrong type, and then the channel key stands in
    // for it.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("expected");  // toJson of the read reminder; empty: none
    QTest::newRow("full") << QByteArray(R"({"ch":"live:101","name":"BBC","title":"News","at":1700000000000})")
                          << QByteArray(R"({"ch":"live:101","name":"BBC","title":"News","at":1700000000000})");
    // Reading accepts the members in another order, while writing puts them in a fixed one: ch,
    // name, title, at.
    QTest::newRow("members in another order")
        << QByteArray(R"({"at":5,"title":"T","ch":"live:1","name":"N"})")
        << QByteArray(R"({"ch":"live:1","name":"N","title":"T","at":5})");
    QTest::newRow("fraction cut off") << QByteArray(R"({"ch":"live:1","title":"T","at":99.9})")
                                      << QByteArray(R"({"ch":"live:1","name":"live:1","title":"T","at":99})");
    QTest::newRow("name not a text") << QByteArray(R"({"ch":"live:1","name":7,"title":"T","at":1})")
                                     << QByteArray(R"({"ch":"live:1","name":"live:1","title":"T","at":1})");
    QTest::newRow("at as text") << QByteArray(R"({"ch":"live:1","title":"T","at":"1"})") << QByteArray();
    QTest::newRow("no title") << QByteArray(R"({"ch":"live:1","at":1})") << QByteArray();
    QTest::newRow("ch not a text") << QByteArray(R"({"ch":1,"title":"T","at":1})") << QByteArray();
    // This number is far beyond what a 64-bit count of milliseconds can hold, so the record is
    // refused instead of being converted.
    QTest::newRow("huge start") << QByteArray(R"({"ch":"live:1","title":"T","at":1e300})") << QByteArray();
    QTest::newRow("a list") << QByteArray(R"([1,2])") << QByteArray();
}

void TestAppStateGuide::reminderRecord()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, expected);
    // The texts in the table are all valid JSON, so the parsed value may be used without a check.
    // What is tested is how a record with wrong members is read.
    const std::optional<Reminder> r = Reminder::fromJson(*parseJson(json));
    QCOMPARE(r.has_value(), !expected.isEmpty());
    if (r)
        QCOMPARE(toJsonBytes(r->toJson()), expected);
}

void TestAppStateGuide::reminderTexts()
{
    // The id is FNV-1a of "ch|at" (UTF-8), low 31 bits: the same on every device.
    QCOMPARE((Reminder{"live:101", "BBC", "News", 1'700'000'000'000}.id()), 724718993);
    // The extra parentheses are needed because the preprocessor would take the commas between the
    // braces as ends of macro arguments. Removing a reminder passes this number to the notifier,
    // so it has to come out the same as when the reminder was scheduled.
    QCOMPARE((Reminder{"live:Zweite Liste:7", "x", "y", 1'700'000'600'000}.id()), 1885707779);
    // Name and title do not go into the id, so renaming a channel does not change it. The letter
    // outside ASCII shows that the bytes of the UTF-8 text are hashed.
    QCOMPARE((Reminder{"live:Ñ", "other name", "other title", 0}.id()), 1209987995);

    FakeClockScope clock(kNow);
    const auto at = [](qint64 offsetMs) { return Reminder{"live:1", "One", "Show", kNow + offsetMs}; };
    // Before the start the time is rounded to the nearest minute: 90 s reads as 2, while 80 s
    // gives 1 and is shown as "Starting now". That text stays until a full minute has passed, so
    // 59 s late is still "now"; after that 90 s rounds up to 2.
    QCOMPARE(reminders::startsIn(at(10 * kMinute)), QStringLiteral("Starts in 10 min"));
    QCOMPARE(reminders::startsIn(at(90'000)), QStringLiteral("Starts in 2 min"));
    QCOMPARE(reminders::startsIn(at(80'000)), QStringLiteral("Starting now"));
    QCOMPARE(reminders::startsIn(at(-59'000)), QStringLiteral("Starting now"));
    QCOMPARE(reminders::startsIn(at(-60'000)), QStringLiteral("Started 1 min ago"));
    QCOMPARE(reminders::startsIn(at(-90'000)), QStringLiteral("Started 2 min ago"));

    // Normally the lead is taken off the start: 30 minutes less 5 leaves 25. Three minutes less 5
    // would lie in the past, so the second case fires two seconds from now.
    QCOMPARE(reminders::reminderFireTime(at(30 * kMinute), 5).toMSecsSinceEpoch(), kNow + 25 * kMinute);
    QCOMPARE(reminders::reminderFireTime(at(3 * kMinute), 5).toMSecsSinceEpoch(), kNow + 2000);
}

void TestAppStateGuide::addAndRemoveReminders()
{
    FakeClockScope clock(kNow);
    Env env;
    const MediaItem one = live("1", "One");
    const Programme later = show("Later", kNow + 2 * kHour, kNow + 3 * kHour);
    const Programme sooner = show("Sooner", kNow + kHour, kNow + 2 * kHour);

    // The start equals the current time, and that is already too late: a reminder is taken only
    // for a programme that still lies ahead.
    auto added = test::await(env.app->addReminder(one, show("Past", kNow, kNow + kHour)));
    QVERIFY(!added.added);
    QVERIFY(!added.system);
    QVERIFY(env.app->reminders().isEmpty());

    added = test::await(env.app->addReminder(one, later));
    QVERIFY(added.added);
    QVERIFY(!added.system);  // this build only has the in-program banner
    // Setting the same reminder again reports success but does not add a second entry, as the size
    // of 2 after the next channel shows.
    added = test::await(env.app->addReminder(one, later));
    QVERIFY(added.added);
    test::await(env.app->addReminder(live("2", "Two"), sooner));
    QCOMPARE(env.app->reminders().size(), 2);
    QCOMPARE(env.app->reminders().first().title, QStringLiteral("Sooner"));  // by start
    QVERIFY(env.app->hasReminder(one, later));
    // Channel 1 has no reminder at this time, although channel 2 has one: channel and start must
    // both match.
    QVERIFY(!env.app->hasReminder(one, sooner));

    const QStringList stored = env.prefs->getStringList("reminders").value_or(QStringList());
    QCOMPARE(stored.size(), 2);
    const QString laterText = QString::fromUtf8(R"({"ch":"live:1","name":"One","title":"Later","at":)")
        + QString::number(kNow + 2 * kHour) + u'}';
    QCOMPARE(stored.last(), laterText);

    // Removing goes by id: a copy with other texts removes it too.
    test::await(env.app->removeReminder(Reminder{"live:1", "renamed", "other", kNow + 2 * kHour}));
    QCOMPARE(env.app->reminders().size(), 1);
    QVERIFY(!env.app->hasReminder(one, later));
    // The stored list shrinks together with the one in memory.
    QCOMPARE(env.prefs->getStringList("reminders").value_or(QStringList()).size(), 1);

    // They survive a restart.
    env.start();
    QCOMPARE(env.app->reminders().size(), 1);
    QCOMPARE(env.app->reminders().first().title, QStringLiteral("Sooner"));
}

void TestAppStateGuide::remindersLoadPruned()
{
    FakeClockScope clock(kNow);
    Env env;
    // Two of the five entries survive. One is not JSON, one started more than ten minutes ago and
    // one has a number as its title. The entry that started nine minutes ago is kept and takes its
    // channel key as the name.
    const QStringList stored{
        QString::fromUtf8(R"({"ch":"live:3","name":"Three","title":"Soon","at":)") + QString::number(kNow + kHour) + u'}',
        QStringLiteral("not json"),
        QString::fromUtf8(R"({"ch":"live:1","name":"One","title":"Over","at":)") + QString::number(kNow - 11 * kMinute) + u'}',
        QString::fromUtf8(R"({"ch":"live:2","title":"Just started","at":)") + QString::number(kNow - 9 * kMinute) + u'}',
        QString::fromUtf8(R"({"ch":"live:4","title":5,"at":1})"),
    };
    env.prefs->setStringList("reminders", stored);
    env.start();
    QCOMPARE(env.app->reminders().size(), 2);
    // The list is sorted by start after reading, so this entry comes first although it was stored
    // behind "Soon".
    QCOMPARE(env.app->reminders()[0].title, QStringLiteral("Just started"));
    QCOMPARE(env.app->reminders()[0].name, QStringLiteral("live:2"));
    QCOMPARE(env.app->reminders()[1].title, QStringLiteral("Soon"));
    // Reading does not write back.
    QCOMPARE(env.prefs->getStringList("reminders"), std::optional<QStringList>(stored));
}

void TestAppStateGuide::remindersPerProfile()
{
    FakeClockScope clock(kNow);
    Env env;
    // The profiles are written before ProfilesState reads them in init(). "main" uses the plain
    // key "reminders", and another profile gets its id added, as in "reminders:p1".
    env.prefs->setString("profiles", QString::fromUtf8(R"([{"id":"main","name":"Main"},{"id":"p1","name":"Kid"}])"));
    ProfilesState profiles(*env.prefs);
    test::await(profiles.init());
    // From here on the state follows the selected profile: select() exchanges the list of
    // reminders at once, without a reload by the test.
    env.app->bindProfiles(profiles);
    const Programme later = show("Later", kNow + kHour, kNow + 2 * kHour);

    test::await(env.app->addReminder(live("1", "One"), later));
    profiles.select("p1");
    QVERIFY(env.app->reminders().isEmpty());
    test::await(env.app->addReminder(live("2", "Two"), later));
    QCOMPARE(env.prefs->getStringList("reminders:p1").value_or(QStringList()).size(), 1);
    // The reminder set under the second profile has not touched the list of the first.
    QCOMPARE(env.prefs->getStringList("reminders").value_or(QStringList()).size(), 1);

    profiles.select("main");
    QCOMPARE(env.app->reminders().size(), 1);
    QCOMPARE(env.app->reminders().first().ch, QStringLiteral("live:1"));
}

void TestAppStateGuide::bannerTiming()
{
    // 19:50 local time (the clock runs in whole seconds of the fake clock).
    const QDateTime evening(QDate(2024, 3, 5), QTime(19, 50, 7));
    // The seven seconds matter: with ticks of 20 s the clock reads :07, :27 or :47 and does not
    // land on a full minute. The events are therefore due at 19:55:07, 20:01:07 and 20:10:07.
    const qint64 t0 = evening.toMSecsSinceEpoch();
    const qint64 start = QDateTime(QDate(2024, 3, 5), QTime(20, 0)).toMSecsSinceEpoch();
    FakeClockScope clock(t0);
    Env env;
    test::await(env.app->addReminder(live("1", "One"), show("Eight o'clock", start, start + kHour)));
    env.app->startReminderWatch();

    std::optional<qint64> rose, fell, dropped;
    int rises = 0;
    bool wasUp = false;
    // 70 ticks of 20 s are 1400 s and reach 20:13:27, past the last event. The loop compares with
    // the tick before to find when the banner changes, and keeps the first time of each event.
    for (int tick = 0; tick < 70; ++tick) {
        // Moving the fake clock runs the ticks that come due, so the state can be read on the next
        // line without an event loop.
        clock->advance(20'000);
        const bool up = env.app->bannerUp();
        if (up && !wasUp) {
            ++rises;
            rose = rose.value_or(clock->nowMs());
        }
        if (!up && wasUp && !fell)
            fell = clock->nowMs();
        if (!dropped && env.app->reminders().isEmpty())
            dropped = clock->nowMs();
        wasUp = up;
    }
    const qint64 lead = 5 * kMinute;
    // At the first tick at or after 19:55 ...
    QVERIFY(rose && *rose >= start - lead && *rose < start - lead + 20'000);
    // ... down at the first tick after 20:01, raised once only ...
    QVERIFY(fell && *fell > start + kMinute && *fell <= start + kMinute + 20'000);
    QCOMPARE(rises, 1);
    // ... and dropped from storage at the first tick after 20:10.
    QVERIFY(dropped && *dropped > start + 10 * kMinute && *dropped <= start + 10 * kMinute + 20'000);
    // An empty list is stored; the key itself stays.
    QCOMPARE(env.prefs->getStringList("reminders"), std::optional<QStringList>(QStringList()));

    // The banner shows what the host reads.
    QVERIFY(!env.app->bannerUp());
    // With no banner up, the host gets an empty map and an empty text instead of the last values.
    QCOMPARE(env.app->bannerMap(), QVariantMap());
    QCOMPARE(env.app->bannerStartsIn(), QString());
}

void TestAppStateGuide::lateBannersStayUpForATick()
{
    FakeClockScope clock(kNow);
    Env env;
    const qint64 start = kNow + 10 * kMinute;
    test::await(env.app->addReminder(live("1", "One"), show("First", start, start + kHour)));
    test::await(env.app->addReminder(live("2", "Two"), show("Second", start, start + kHour)));
    test::await(env.app->addReminder(live("3", "Three"), show("Third", start + kHour, start + 2 * kHour)));

    const auto bannerTitle = [&env] { return env.app->banner() ? env.app->banner()->title : QString(); };

    // The program comes up three minutes after both started.
    clock->set(start + 3 * kMinute);
    // The clock was moved before the watch starts, so the first tick finds two reminders that are
    // already past the minute after which a banner normally goes down.
    env.app->startReminderWatch();
    QSignalSpy spy(env.app.get(), &AppState::changed);
    clock->advance(20'000);
    // One banner is shown at a time, in the order of the list, and "Second" has to wait. At this
    // tick 3 minutes and 20 seconds have passed, which rounds to the 3 in the text.
    QCOMPARE(bannerTitle(), QStringLiteral("First"));
    QCOMPARE(env.app->bannerMap().value("name").toString(), QStringLiteral("One"));
    QCOMPARE(env.app->bannerStartsIn(), QStringLiteral("Started 3 min ago"));
    QCOMPARE(spy.count(), 1);

    clock->advance(20'000);  // down, after being seen for a tick
    QVERIFY(!env.app->bannerUp());
    clock->advance(20'000);
    // The tick that took the first banner down did not raise the next one; that happens one tick
    // later.
    QCOMPARE(bannerTitle(), QStringLiteral("Second"));
    env.app->dismissBanner();
    QVERIFY(!env.app->bannerUp());
    clock->advance(20'000);
    QVERIFY(!env.app->bannerUp());  // each raised once

    // Removing a reminder takes its banner down and forgets that it was raised: set again, it rises again.
    clock->set(start + kHour - 2 * kMinute);
    // "Third" starts in two minutes, which is inside the lead of five, so this tick raises it.
    clock->advance(20'000);
    QCOMPARE(bannerTitle(), QStringLiteral("Third"));
    QVERIFY(env.app->bannerUp());
    // A copy is taken because removing the reminder also clears the banner that it is read from.
    const Reminder third = *env.app->banner();
    test::await(env.app->removeReminder(third));
    QVERIFY(!env.app->bannerUp());
    // If the id stayed in this set, the reminder set again below would count as already raised and
    // would not come up.
    QVERIFY(!env.app->firedReminders().contains(third.id()));
    test::await(env.app->addReminder(live("3", "Three"), show("Third", start + kHour, start + 2 * kHour)));
    clock->advance(20'000);
    QCOMPARE(bannerTitle(), QStringLiteral("Third"));
}

void TestAppStateGuide::notifierCalls()
{
    FakeClockScope clock(kNow);
    Env env;
    QStringList log;
    AppStateTestAccess::setNotifier(*env.app, std::make_unique<RecordingNotifier>(&log, true));
    const Programme show1 = show("One", kNow + kHour, kNow + 2 * kHour);
    const Programme show2 = show("Two", kNow + 2 * kMinute, kNow + kHour);

    // The permission is asked for before each new reminder is scheduled. "One" starts in an hour
    // and is scheduled 5 minutes earlier, at 55; "Two" starts in 2 minutes, less than the lead,
    // and gets the two-second minimum.
    auto added = test::await(env.app->addReminder(live("1", "A"), show1));
    QVERIFY(added.added && added.system);
    test::await(env.app->addReminder(live("2", "B"), show2));
    QCOMPARE(log, QStringList({"permission", "schedule One " + QString::number(kNow + 55 * kMinute), "permission",
                               "schedule Two " + QString::number(kNow + 2000)}));

    log.clear();
    // Rescheduling clears what the notifier holds, asks for permission once and then goes through
    // the list by start, which puts "Two" before "One" although it was added later.
    test::await(env.app->rescheduleReminders());
    QCOMPARE(log, QStringList({"cancelAll", "permission", "schedule Two " + QString::number(kNow + 2000),
                               "schedule One " + QString::number(kNow + 55 * kMinute)}));

    log.clear();
    // The last entry is "One", as the list is sorted by start. The copy keeps its id readable
    // after the entry is gone.
    const Reminder one = env.app->reminders().last();
    test::await(env.app->removeReminder(one));
    QCOMPARE(log, QStringList{"cancel " + QString::number(one.id())});

    // A notifier that is refused leaves the reminder in place for the banner.
    log.clear();
    AppStateTestAccess::setNotifier(*env.app, std::make_unique<RecordingNotifier>(&log, false));
    added = test::await(env.app->addReminder(live("1", "A"), show1));
    QVERIFY(added.added && !added.system);
    // After the refusal no "schedule" follows, yet the reminder is in the list: "Two" from before
    // and "One" again make 2.
    QCOMPARE(log, QStringList{"permission"});
    QCOMPARE(env.app->reminders().size(), 2);
}

void TestAppStateGuide::pendingRequests()
{
    Env env;
    QSignalSpy spy(env.app.get(), &AppState::changed);
    env.app->requestOpenChannel("live:7");
    env.app->requestResume("movie:9");
    // The requests are kept until they are cleared, so a view that comes up later can still read
    // them. They are checked as properties, the way QML sees them.
    QCOMPARE(env.app->property("pendingOpenChannel").toString(), QStringLiteral("live:7"));
    QCOMPARE(env.app->property("pendingResume").toString(), QStringLiteral("movie:9"));
    QVERIFY(QMetaObject::invokeMethod(env.app.get(), "clearPendingOpenChannel"));
    QVERIFY(QMetaObject::invokeMethod(env.app.get(), "clearPendingResume"));
    QCOMPARE(env.app->pendingOpenChannel(), std::nullopt);
    QCOMPARE(env.app->pendingResume(), std::nullopt);
    // Two requests and two clears, with one notice for each.
    QCOMPARE(spy.count(), 4);
    env.app->clearPendingResume();  // nothing pending: nothing to tell
    QCOMPARE(spy.count(), 4);
}

// The state needs an event loop for its network requests but no window, so the tests run without a
// GUI.
QTEST_GUILESS_MAIN(TestAppStateGuide)
#include "tst_app_state_guide.moc"
