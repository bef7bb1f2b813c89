#include "platform/app_paths.h"
#include "platform/json.h"
#include "platform/model_builder.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "services/diagnostics/perf_log.h"
#include "services/provider/catalog_cache.h"
#include "services/provider/combine_sources.h"
#include "services/provider/demo_catalog.h"
#include "services/provider/m3u_parser.h"
#include "services/provider/xtream_client.h"
#include "services/sync/sync_policy.h"
#include "state/app_state.h"
#include "support/fake_xtream_panel.h"
#include "support/gzip_bytes.h"
#include "support/job_threads.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace std::chrono_literals;
using test::FakeXtreamPanel;
using test::LoopbackResponse;
using test::LoopbackServer;

namespace {

// Every password of these tests contains this text, so one search of the stored bytes finds any of them.
const QByteArray kMark = "K9xQ";

QByteArray playlist(const QString& tag, int channels, const QString& guide = {})
{
    QByteArray out = "#EXTM3U";
    if (!guide.isEmpty())
        out += " url-tvg=\"" + guide.toUtf8() + "\"";
    out += "\n";
    for (int i = 1; i <= channels; ++i) {
        out += "#EXTINF:-1 tvg-id=\"" + tag.toUtf8() + QByteArray::number(i) + "\" group-title=\"" + tag.toUtf8()
            + " news\"," + tag.toUtf8() + " " + QByteArray::number(i) + "\n";
        out += "http://streams.invalid/" + tag.toUtf8() + "/" + QByteArray::number(i) + ".ts\n";
    }
    out += "#EXTINF:-1 group-title=\"Films\"," + tag.toUtf8() + " film\nhttp://streams.invalid/movie/" + tag.toUtf8()
        + ".mp4\n";
    return out;
}

// A playlist of exactly `size` bytes.
QByteArray playlistOfSize(qsizetype size)
{
    QByteArray out = "#EXTM3U\n";
    int i = 0;
    for (;;) {
        const QByteArray entry = "#EXTINF:-1 group-title=\"G" + QByteArray::number(i % 7) + "\",Channel "
            + QByteArray::number(i) + "\nhttp://streams.invalid/c/" + QByteArray::number(i) + ".ts\n";
        if (out.size() + entry.size() + 64 > size)
            break;
        out += entry;
        ++i;
    }
    out += "#EXTINF:-1,Last\nhttp://streams.invalid/last.ts\n";
    out += "#" + QByteArray(size - out.size() - 2, 'x') + "\n";
    return out;
}

// Answers the path whatever the query (links carry logins in their query).
void servePlaylist(LoopbackServer& server, const QString& path, const QByteArray& body)
{
    server.route(path, [body](const test::LoopbackRequest&) { return LoopbackResponse::text(body); });
}

Source m3u(const QString& name, const QString& url) { return Source{name, SourceType::m3u, url, {}, {}}; }
Source xtreamSource(const QString& name, const QString& url, const QString& user, const QString& pass)
{
    return Source{name, SourceType::xtream, url, user, pass};
}

QString savedText(const Source& s)
{
    Source saved = s;
    saved.pass.clear();
    return toJsonText(saved.toJson());
}

Catalog xtreamFixtureCatalog(const QString& base)
{
    QList<QByteArray> lists;
    for (const auto action : XtreamClient::kListActions)
        lists << FakeXtreamPanel::fixture(QString::fromLatin1(action.data(), qsizetype(action.size())) + ".json");
    return XtreamClient::parseCatalog(base, "alice", "s3cret", lists);
}

bool sameItems(const QList<MediaItem>& a, const QList<MediaItem>& b) { return a == b; }

void compareCatalogs(const Catalog& got, const Catalog& want)
{
    QCOMPARE(got.liveCategories, want.liveCategories);
    QCOMPARE(got.movieCategories, want.movieCategories);
    QCOMPARE(got.seriesCategories, want.seriesCategories);
    QVERIFY(sameItems(got.live, want.live));
    QVERIFY(sameItems(got.movies, want.movies));
    QVERIFY(sameItems(got.series, want.series));
    QCOMPARE(got.epgUrl, want.epgUrl);
}

bool ownerOnly(const QString& path)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return QFileInfo::exists(path) && (QFile::permissions(path) & others) == 0;
}

QString cacheFileOf(const Source& s) { return AppPaths::cacheDir() + u'/' + CatalogCache::keyOf(s) + ".lib"; }

// What the root view reads, as it was at one notification.
struct Seen {
    bool loading = false;
    bool refreshing = false;
    bool hasCurrent = false;
    qsizetype items = 0;
    QString error;
    QString refreshError;
    qsizetype guideUris = 0;
};

// One application state over a real preference file and a secret store in memory; restart() makes a new
// state over the same files, as the next start of the program does.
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
        prefs = std::make_unique<SqlitePrefs>(prefsPath());
        app = std::make_unique<AppState>(*prefs, secrets);
        QObject::connect(app.get(), &AppState::changed, [this] {
            seen.append({app->loading(), app->refreshing(), app->hasCurrent(), app->catalog()->all().size(),
                         app->errorText(), app->refreshErrorText(), app->extraGuideUris().size()});
        });
        test::await(app->init());
    }
    void stop()
    {
        // Cache writes started by the last activation finish before the next start reads them.
        QThreadPool::globalInstance()->waitForDone();
        app.reset();
        prefs.reset();
    }
    void restart()
    {
        stop();
        seen.clear();
        start();
    }

    QString prefsPath() const { return root.path() + "/prefs.sqlite"; }
    // Everything the preference store wrote to disk: the database, its write-ahead log and journals.
    QByteArray storedBytes() const
    {
        QByteArray all;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            QFile f(prefsPath() + QLatin1String(suffix));
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }
    QStringList storedSources() const { return prefs->getStringList("sources").value_or(QStringList()); }
    void settle() const
    {
        QTRY_VERIFY_WITH_TIMEOUT(!app->loading() && !app->refreshing(), 20000);
    }
    const Source* saved(const QString& name) const
    {
        for (const Source& s : app->sources())
            if (s.name == name)
                return &s;
        return nullptr;
    }

    test::ScopedAppRoot root;
    MemorySecretStore secrets;
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<AppState> app;
    QList<Seen> seen;
};

// The first notification that showed a cached copy while its refresh ran.
std::optional<Seen> shownFromCopy(const QList<Seen>& seen)
{
    for (const Seen& s : seen)
        if (s.refreshing && !s.loading)
            return s;
    return std::nullopt;
}

#define VERIFY_NO_PASSWORD_STORED(env)                                                                   \
    QVERIFY2(!(env).storedBytes().contains(kMark), "a password reached the preference file")

}  // namespace

class TestAppStateSources : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void playlistSourceActivates();
    void getPhpLink_data();
    void getPhpLink();
    void xtreamSourceActivates();
    void multiLinkSource();
    void demoCatalogue();
    void combinedSources();
    void combinedSourcesLoadInParallel();
    void passwordsLiveInTheSecretStoreOnly();
    void passwordGoesBackOnlyToTheSameSource_data();
    void passwordGoesBackOnlyToTheSameSource();
    void changingALinkPasswordReplacesIt();
    void failingSecretStore();
    void restartWithProviderOffline();
    void refreshFailureEndsWithTheNextLoad();
    void cachedXtreamCopyKeepsTheClockOffset();
    void savedCopyIsReadBeforeThePasswordsCome_data();
    void savedCopyIsReadBeforeThePasswordsCome();
    void overlappingActivations();
    void signOutOrRemovalDuringRefresh_data();
    void signOutOrRemovalDuringRefresh();
    void workerThresholdGivesTheSameCatalogue_data();
    void workerThresholdGivesTheSameCatalogue();
    void unreadableEntryIsSkippedAndKept();
    void addAndRemoveSources();
    void reloadAfterSyncActivatesRememberedSource();
    void syncedMainSourceAppliesAtOnce();
    void passwordForAnotherSourceKeepsTheMainSource();
    void providerDetails();
    void brokenAnswerKeepsTheSavedCopy_data();
    void brokenAnswerKeepsTheSavedCopy();
    void largeLibraryComesWithItsViews();
};

void TestAppStateSources::playlistSourceActivates()
{
    Env env;
    LoopbackServer server;
    const QByteArray body = playlist("A", 3, "http://guide.invalid/a.xml");
    server.serve("/list.m3u", LoopbackResponse::text(body));
    const Source home = m3u("Home", server.url("/list.m3u").toString());

    env.seen.clear();
    test::await(env.app->addSource(home));

    QVERIFY(!env.app->loading());
    QVERIFY(!env.app->error());
    QCOMPARE(env.app->currentName(), QStringLiteral("Home"));
    compareCatalogs(*env.app->catalog(), ownedBy(parseM3u(body), env.app->currentName()));
    QCOMPARE(env.app->liveCount(), 3);
    QCOMPARE(env.app->movieCount(), 1);
    QVERIFY(!env.app->client());
    QVERIFY(!env.app->savedAt());
    QCOMPARE(env.prefs->getString("active"), QStringLiteral("Home"));
    QCOMPARE(env.storedSources(), QStringList{savedText(home)});
    // The first notification shows the loading state, the last the catalogue.
    QVERIFY(env.seen.first().loading);
    QVERIFY(!env.seen.last().loading && env.seen.last().items == 4);

    // The raw playlist is cached, readable by the user only.
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(QFile::exists(cacheFileOf(home)));
    QVERIFY(ownerOnly(cacheFileOf(home)));
    QVERIFY(ownerOnly(AppPaths::cacheDir()));
    const auto copy = test::await(CatalogCache::load(home));
    QVERIFY(copy);
    QCOMPARE(copy->kind, QStringLiteral("m"));
    QCOMPARE(copy->parts, QList<QByteArray>{body});
}

void TestAppStateSources::getPhpLink_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("asXtream");
    QTest::newRow("xtream login") << "/get.php" << "s3cret" << true;
    QTest::newRow("login refused: playlist") << "/get.php" << "wrong" << false;
    QTest::newRow("other letter case: playlist") << "/GET.PHP" << "s3cret" << false;
}

void TestAppStateSources::getPhpLink()
{
    QFETCH(QString, path);
    QFETCH(QString, password);
    QFETCH(bool, asXtream);
    Env env;
    FakeXtreamPanel panel;
    const QByteArray body = playlist("P", 2);
    panel.server().route(path, [body](const test::LoopbackRequest&) { return LoopbackResponse::text(body); });
    const QString link = panel.base() + path + "?username=alice&password=" + password + "&type=m3u_plus";
    const Source source = m3u("Panel", link);

    test::await(env.app->addSource(source));
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));
    QThreadPool::globalInstance()->waitForDone();
    const auto copy = test::await(CatalogCache::load(source));
    QVERIFY(copy);
    if (asXtream) {
        compareCatalogs(*env.app->catalog(), ownedBy(xtreamFixtureCatalog(panel.base()), env.app->currentName()));
        QVERIFY(env.app->client());
        QCOMPARE(env.app->client()->base(), panel.base());
        QCOMPARE(env.app->client()->username(), QStringLiteral("alice"));
        QCOMPARE(copy->kind, QStringLiteral("x"));
        QVERIFY(panel.server().requests().size() == 7);  // sign-in and six lists; no download of the playlist
    } else {
        compareCatalogs(*env.app->catalog(), ownedBy(parseM3u(body), env.app->currentName()));
        QVERIFY(!env.app->client());
        QCOMPARE(copy->kind, QStringLiteral("m"));
        QCOMPARE(panel.requestsFor("").size(), path == u"/get.php" ? 1 : 0);
    }
}

void TestAppStateSources::xtreamSourceActivates()
{
    Env env;
    FakeXtreamPanel panel;
    const Source source = xtreamSource("Provider", panel.base() + "/", "alice", "s3cret");

    test::await(env.app->addSource(source));
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));
    compareCatalogs(*env.app->catalog(), ownedBy(xtreamFixtureCatalog(panel.base()), env.app->currentName()));
    QVERIFY(env.app->client());
    QCOMPARE(env.app->client()->base(), panel.base());
    QCOMPARE(env.app->client()->clockOffset(), 7200s);
    QVERIFY(PerfLog::report().contains(QStringLiteral("library from: provider")));
}

void TestAppStateSources::multiLinkSource()
{
    Env env;
    LoopbackServer server;
    server.serve("/a.m3u", LoopbackResponse::text("gone", 404));
    server.serve("/b.m3u", LoopbackResponse::text(playlist("B", 2)));
    server.serve("/c.m3u", LoopbackResponse::text(playlist("C", 1)));
    const QString links = server.url("/a.m3u").toString() + "\n  " + server.url("/b.m3u").toString() + "\r\n\n"
        + server.url("/c.m3u").toString() + "  ";
    const Source free = m3u("Free channels (3 lists)", links);

    test::await(env.app->addSource(free));
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));
    QStringList lists;
    QSet<QString> ids;
    for (const MediaItem& i : env.app->catalog()->live) {
        lists << i.id().section(u'-', 0, 0);
        ids.insert(i.id());
    }
    QCOMPARE(lists, QStringList({"1", "1", "2"}));
    QCOMPARE(ids.size(), 3);
    QCOMPARE(env.app->movieCount(), 2);
    QVERIFY(!env.app->client());
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(!QFile::exists(cacheFileOf(free)));

    // When none loads, the source fails with the first failure.
    const Source dead = m3u("Dead", server.url("/a.m3u").toString() + "\n" + server.url("/a.m3u").toString());
    test::await(env.app->addSource(dead));
    QCOMPARE(env.app->errorText(), QStringLiteral("None of the 2 playlists could be loaded. Playlist returned 404"));
    QCOMPARE(env.app->catalog()->all().size(), 0);
    QCOMPARE(env.prefs->getString("active"), QStringLiteral("Free channels (3 lists)"));
}

void TestAppStateSources::demoCatalogue()
{
    Env env;
    env.app->openDemo();
    env.settle();
    compareCatalogs(*env.app->catalog(), ownedBy(*demoCatalog(), env.app->currentName()));
    QCOMPARE(env.prefs->getString("active"), QStringLiteral("Demo"));
    QVERIFY(env.app->sources().isEmpty());

    // "Demo" without a saved source of that name opens the built-in catalogue at once, then refreshes it.
    PerfLog::start();
    env.restart();
    env.settle();
    const auto shown = shownFromCopy(env.seen);
    QVERIFY(shown);
    QCOMPARE(shown->items, 6);
    QVERIFY(!env.app->refreshError());
    compareCatalogs(*env.app->catalog(), ownedBy(*demoCatalog(), env.app->currentName()));
    QVERIFY(PerfLog::report().contains(QStringLiteral("library shown from: saved copy (demo)")));
}

void TestAppStateSources::combinedSources()
{
    Env env;
    LoopbackServer a, b, c;
    a.serve("/a.m3u", LoopbackResponse::text(playlist("A", 2)));
    b.serve("/b.m3u", LoopbackResponse::text(playlist("B", 3, "http://guide.invalid/b.xml")));
    c.serve("/c.m3u", LoopbackResponse::text("broken", 500));
    const Source sa = m3u("A", a.url("/a.m3u").toString());
    const Source sb = m3u("B", b.url("/b.m3u").toString());
    const Source sc = m3u("C", c.url("/c.m3u").toString());

    test::await(env.app->addSource(sb));
    test::await(env.app->addSource(sc));
    test::await(env.app->addSource(sa));
    test::await(env.app->setExtraSource("B", true));
    test::await(env.app->setExtraSource("C", true));
    test::await(env.app->setExtraSource("Ghost", true));  // no saved source of that name
    test::await(env.app->setExtraSource("A", true));      // the active source itself

    QVERIFY(!env.app->error());
    QCOMPARE(env.app->sourceCount(), 3);
    QCOMPARE(env.app->extraErrors().size(), 1);
    QCOMPARE(env.app->extraErrors().value("C"), QStringLiteral("Playlist returned 500"));
    QCOMPARE(env.app->liveCount(), 5);
    QCOMPARE(env.app->catalog()->live[2].src(), std::optional<QString>("B"));
    QVERIFY(env.app->catalog()->live[2].key().startsWith(QStringLiteral("live:B:")));
    QCOMPARE(env.app->extraGuideUris(), QStringList{"http://guide.invalid/b.xml"});
    QCOMPARE(env.prefs->getStringList("extraSources"), QStringList({"B", "C", "Ghost", "A"}));

    // At the next start the combined copies are shown with the active one.
    env.restart();
    env.settle();
    const auto shown = shownFromCopy(env.seen);
    QVERIFY(shown);
    QCOMPARE(shown->items, 7);
    QCOMPARE(shown->guideUris, 1);  // the copy names its guide, as the refresh will
    QCOMPARE(env.app->extraGuideUris().size(), 1);
    QCOMPARE(env.app->liveCount(), 5);
    QCOMPARE(env.app->extraErrors().keys(), QStringList{"C"});
}

void TestAppStateSources::combinedSourcesLoadInParallel()
{
    Env env;
    LoopbackServer a;
    auto b = std::make_unique<LoopbackServer>();
    auto c = std::make_unique<LoopbackServer>();
    a.serve("/a.m3u", LoopbackResponse::text(playlist("A", 2)));
    b->serve("/b.m3u", LoopbackResponse::stall());
    c->serve("/c.m3u", LoopbackResponse::stall());
    const Source sa = m3u("A", a.url("/a.m3u").toString());
    env.prefs->setStringList("sources", {savedText(sa), savedText(m3u("B", b->url("/b.m3u").toString())),
                                         savedText(m3u("C", c->url("/c.m3u").toString()))});
    env.prefs->setStringList("extraSources", {"B", "C"});
    test::await(env.app->reloadFromPrefs());

    auto activation = env.app->activate(sa);
    // Both combined downloads are asked for while neither has an answer.
    QTRY_VERIFY(b->requests().size() == 1 && c->requests().size() == 1);
    QVERIFY(env.app->loading());
    b.reset();
    c.reset();
    test::await(std::move(activation));
    QVERIFY(!env.app->loading());
    QVERIFY(!env.app->error());
    QCOMPARE(env.app->liveCount(), 2);
    QCOMPARE(env.app->extraErrors().size(), 2);
    QCOMPARE(env.app->sourceCount(), 3);
}

void TestAppStateSources::passwordsLiveInTheSecretStoreOnly()
{
    Env env;
    FakeXtreamPanel panel("alice", "K9xQ-xt");
    LoopbackServer server;
    servePlaylist(server, "/list.m3u", playlist("L", 2));
    servePlaylist(server, "/user.m3u", playlist("U", 1));
    // Passwords written as people paste them: encoded characters stay exactly as they are.
    const QString paramLink = server.url("/list.m3u").toString() + "?username=bob&password=K9xQ%21p%2Bl*&output=ts";
    const QString userLink = "http://bob:K9xQ%40u@127.0.0.1:" + QString::number(server.port()) + "/user.m3u";
    const Source x = xtreamSource("Xtream", panel.base(), "alice", "K9xQ-xt");
    const Source p = m3u("Param", paramLink);
    const Source u = m3u("UserInfo", userLink);

    test::await(env.app->addSource(x));
    VERIFY_NO_PASSWORD_STORED(env);
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));
    test::await(env.app->addSource(p));
    VERIFY_NO_PASSWORD_STORED(env);
    test::await(env.app->addSource(u));
    VERIFY_NO_PASSWORD_STORED(env);
    QVERIFY(!env.app->error());
    test::await(env.app->setExtraSource("Param", true));
    VERIFY_NO_PASSWORD_STORED(env);
    QCOMPARE(env.app->liveCount(), 3);
    test::await(env.app->setSourcePassword(x, "K9xQ-xt"));
    VERIFY_NO_PASSWORD_STORED(env);
    QVERIFY(env.storedSources().join('\n').contains("password=&output=ts"));
    QVERIFY(env.storedSources().join('\n').contains("http://bob@127.0.0.1"));
    for (const QString& key : env.secrets.values.keys())
        QVERIFY(key.startsWith("pass:"));
    QCOMPARE(env.secrets.values.size(), 3);

    // After a restart every source has its password again, the links exactly as written, and the cached
    // copies are found under the same keys (the provider is gone: only the copy can show the catalogue).
    env.restart();
    VERIFY_NO_PASSWORD_STORED(env);
    QCOMPARE(env.saved("Xtream")->pass, QStringLiteral("K9xQ-xt"));
    QCOMPARE(env.saved("Param")->url, paramLink);
    QCOMPARE(env.saved("UserInfo")->url, userLink);
    for (const Source& s : env.app->sources())
        QVERIFY(!env.app->sourceNeedsPassword(s));
    env.settle();
    QVERIFY(!env.app->error());
    QCOMPARE(env.app->currentName(), QStringLiteral("UserInfo"));
    QCOMPARE(env.app->liveCount(), 3);

    test::await(env.app->activate(*env.saved("Xtream")));
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));
    QCOMPARE(env.app->liveCount(), xtreamFixtureCatalog(panel.base()).live.size() + 2);
    VERIFY_NO_PASSWORD_STORED(env);

    test::await(env.app->removeSource(p));
    VERIFY_NO_PASSWORD_STORED(env);
    QVERIFY(!env.secrets.values.contains("pass:Param"));
}

void TestAppStateSources::passwordGoesBackOnlyToTheSameSource_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("changedUrl");   // "" keeps the address
    QTest::addColumn<QString>("changedUser");  // "" keeps the user
    QTest::addColumn<bool>("reused");
    QTest::newRow("xtream, same") << "xtream" << "" << "" << true;
    QTest::newRow("xtream, other server") << "xtream" << "http://127.0.0.2:1" << "" << false;
    QTest::newRow("xtream, other user") << "xtream" << "" << "mallory" << false;
    QTest::newRow("link, same") << "m3u" << "" << "" << true;
    QTest::newRow("link, other server") << "m3u" << "http://127.0.0.2:1/list.m3u?username=bob&password=" << ""
                                        << false;
}

void TestAppStateSources::passwordGoesBackOnlyToTheSameSource()
{
    QFETCH(QString, type);
    QFETCH(QString, changedUrl);
    QFETCH(QString, changedUser);
    QFETCH(bool, reused);
    Env env;
    FakeXtreamPanel panel("alice", "K9xQ-pw");
    LoopbackServer server;
    servePlaylist(server, "/list.m3u", playlist("L", 2));
    const Source source = type == u"xtream"
        ? xtreamSource("Home", panel.base(), "alice", "K9xQ-pw")
        : m3u("Home", server.url("/list.m3u").toString() + "?username=bob&password=K9xQ-pw");
    test::await(env.app->addSource(source));
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));

    // Another device's list (a sync or a restored backup) names "Home" with its own address or user.
    Source theirs = source;
    theirs.pass.clear();
    theirs.url = changedUrl.isEmpty() ? SyncPolicy::stripUrlPassword(source.url) : changedUrl;
    if (!changedUser.isEmpty())
        theirs.user = changedUser;
    env.prefs->setStringList("sources", {savedText(theirs)});

    const auto check = [&](const char* when) {
        const Source* home = env.saved("Home");
        QVERIFY2(home, when);
        QVERIFY2(env.app->sourceNeedsPassword(*home) == !reused, when);
        if (reused)
            QVERIFY2(*home == source, when);
        else
            QVERIFY2(!home->url.contains(kMark) && !home->pass.contains(kMark), when);
    };
    test::await(env.app->reloadFromPrefs());
    QTest::qWait(50);  // the secret entries are read without waiting: none may come late
    check("after a sync");
    env.restart();
    check("after a restart");
}

void TestAppStateSources::changingALinkPasswordReplacesIt()
{
    Env env;
    LoopbackServer server;
    servePlaylist(server, "/list.m3u", playlist("L", 2));
    const QString base = server.url("/list.m3u").toString();
    test::await(env.app->addSource(m3u("Home", base + "?username=bob&password=K9xQold")));
    test::await(env.app->setSourcePassword(m3u("Home", {}), "K9xQ new"));
    QCOMPARE(env.saved("Home")->url, base + "?username=bob&password=K9xQ+new");
    QCOMPARE(server.requests().last().param("password"), QStringLiteral("K9xQ new"));
    VERIFY_NO_PASSWORD_STORED(env);
    env.restart();
    QCOMPARE(env.saved("Home")->url, base + "?username=bob&password=K9xQ+new");
}

void TestAppStateSources::failingSecretStore()
{
    Env env;
    env.secrets.failAll = true;
    FakeXtreamPanel panel("alice", "K9xQ-pw");
    LoopbackServer server;
    servePlaylist(server, "/list.m3u", playlist("L", 2));
    const Source link = m3u("Link", server.url("/list.m3u").toString() + "?username=bob&password=K9xQ-pw");
    test::await(env.app->addSource(link));
    test::await(env.app->addSource(xtreamSource("Xtream", panel.base(), "alice", "K9xQ-pw")));
    // The passwords work for this run, and never fall back to the preference file.
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));
    VERIFY_NO_PASSWORD_STORED(env);

    env.restart();
    for (const Source& s : env.app->sources())
        QVERIFY(env.app->sourceNeedsPassword(s));
    VERIFY_NO_PASSWORD_STORED(env);
}

void TestAppStateSources::restartWithProviderOffline()
{
    Env env;
    auto server = std::make_unique<LoopbackServer>();
    server->serve("/list.m3u", LoopbackResponse::text(playlist("A", 3)));
    const Source home = m3u("Home", server->url("/list.m3u").toString());
    test::await(env.app->addSource(home));
    const CatalogPtr before = env.app->catalog();
    server.reset();

    env.restart();
    // Until the copy is read the state is loading, with the source already current.
    QVERIFY(env.app->loading());
    QCOMPARE(env.app->currentName(), QStringLiteral("Home"));
    env.settle();
    const auto shown = shownFromCopy(env.seen);
    QVERIFY(shown);
    QVERIFY(shown->items == 4 && shown->error.isEmpty() && shown->refreshError.isEmpty());
    compareCatalogs(*env.app->catalog(), ownedBy(*before, env.app->currentName()));
    QVERIFY(env.app->savedAt());
    QCOMPARE(env.app->refreshErrorText(),
             QStringLiteral("The server didn't answer. Check the address, port and your connection."));
    QVERIFY(!env.app->error());
    QCOMPARE(env.prefs->getString("active"), QStringLiteral("Home"));
}

// The failure of a refresh speaks of the saved copy it could not update: a later load that succeeds, or a
// switch to another main source, ends it.
void TestAppStateSources::refreshFailureEndsWithTheNextLoad()
{
    Env env;
    LoopbackServer server;
    servePlaylist(server, "/list.m3u", playlist("A", 3));
    servePlaylist(server, "/other.m3u", playlist("B", 2));
    const Source home = m3u("Home", server.url("/list.m3u").toString());
    const Source other = m3u("Other", server.url("/other.m3u").toString());
    test::await(env.app->addSource(other));
    test::await(env.app->addSource(home));

    const auto restartFailing = [&] {
        server.route("/list.m3u", [](const test::LoopbackRequest&) { return LoopbackResponse::text("down", 503); });
        env.restart();
        env.settle();
        QCOMPARE(env.app->refreshErrorText(), QStringLiteral("Playlist returned 503"));
        servePlaylist(server, "/list.m3u", playlist("A", 3));
    };

    // "Reload library" once the provider answers again.
    restartFailing();
    test::await(env.app->activate(home));
    QVERIFY(!env.app->error());
    QCOMPARE(env.app->refreshErrorText(), QString());

    // Another main source: the failure was the old one's.
    restartFailing();
    env.seen.clear();
    test::await(env.app->activate(other));
    QCOMPARE(env.app->currentName(), other.name);
    QVERIFY(!env.seen.isEmpty());
    QCOMPARE(env.seen.first().refreshError, QString());  // gone as the switch starts
    QCOMPARE(env.app->refreshErrorText(), QString());
}

void TestAppStateSources::cachedXtreamCopyKeepsTheClockOffset()
{
    Env env;
    auto panel = std::make_unique<FakeXtreamPanel>();
    const Source source = xtreamSource("Provider", panel->base(), "alice", "s3cret");
    test::await(env.app->addSource(source));
    QCOMPARE(env.app->client()->clockOffset(), 7200s);
    const QString base = panel->base();
    panel.reset();

    env.restart();
    env.settle();
    QVERIFY(shownFromCopy(env.seen));
    // The refresh failed: what is shown is the copy, with the client rebuilt from it.
    QVERIFY(env.app->refreshError());
    QVERIFY(env.app->savedAt());
    compareCatalogs(*env.app->catalog(), ownedBy(xtreamFixtureCatalog(base), env.app->currentName()));
    QVERIFY(env.app->client());
    QCOMPARE(env.app->client()->base(), base);
    QCOMPARE(env.app->client()->clockOffset(), 7200s);
}

void TestAppStateSources::savedCopyIsReadBeforeThePasswordsCome_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("copyGoneBeforeThePasswords");
    // Read at once: the copy shows even though it is gone by the time the passwords came.
    QTest::newRow("link without a password") << QString() << true;
    // The link's password is part of the copy's key: the copy is read under the key the password completes.
    QTest::newRow("link with its password in the secret store") << QString("?username=bob&password=K9xQ-pw") << false;
}

void TestAppStateSources::savedCopyIsReadBeforeThePasswordsCome()
{
    QFETCH(QString, query);
    QFETCH(bool, copyGoneBeforeThePasswords);
    Env env;
    auto server = std::make_unique<LoopbackServer>();
    servePlaylist(*server, "/list.m3u", playlist("A", 3));
    test::await(env.app->addSource(m3u("Home", server->url("/list.m3u").toString() + query)));
    QCOMPARE(env.app->liveCount(), 3);
    const CatalogPtr before = env.app->catalog();
    server.reset();  // the provider is offline: only the saved copy can show the library

    // A start whose secret store has not answered yet.
    env.stop();
    env.secrets.hangReads = true;
    env.prefs = std::make_unique<SqlitePrefs>(env.prefsPath());
    env.app = std::make_unique<AppState>(*env.prefs, env.secrets);
    QObject::connect(env.app.get(), &AppState::changed, [&env] {
        env.seen.append({env.app->loading(), env.app->refreshing(), env.app->hasCurrent(),
                         env.app->catalog()->all().size(), env.app->errorText(), env.app->refreshErrorText(), 0});
    });
    env.app->load();
    auto passwords = env.app->readPasswords();
    QThreadPool::globalInstance()->waitForDone();  // whatever the start gave the workers is done
    if (copyGoneBeforeThePasswords)
        test::await(CatalogCache::clear());
    QTRY_VERIFY(env.secrets.heldReads() > 0);
    env.secrets.releaseReads();
    test::await(std::move(passwords));
    env.settle();
    QVERIFY(shownFromCopy(env.seen));
    compareCatalogs(*env.app->catalog(), ownedBy(*before, "Home"));
    QVERIFY(env.app->savedAt());
}

void TestAppStateSources::overlappingActivations()
{
    Env env;
    LoopbackServer slow;
    auto stalled = std::make_unique<LoopbackServer>();
    slow.serve("/s.m3u", LoopbackResponse::trickle(playlist("S", 2), 64, 40, "audio/x-mpegurl"));
    stalled->serve("/t.m3u", LoopbackResponse::stall());
    const Source first = m3u("First", slow.url("/s.m3u").toString());
    const Source second = m3u("Second", stalled->url("/t.m3u").toString());

    auto one = env.app->activate(first);
    auto two = env.app->activate(second);
    test::await(std::move(one));
    // The first load ended, but only the latest activation may show its result or end the loading.
    QVERIFY(env.app->loading());
    QCOMPARE(env.app->currentName(), QStringLiteral("Second"));
    QCOMPARE(env.app->catalog()->all().size(), 0);
    QVERIFY(!env.prefs->getString("active"));

    stalled.reset();
    test::await(std::move(two));
    QVERIFY(!env.app->loading());
    QVERIFY(env.app->error());
    QCOMPARE(env.app->currentName(), QStringLiteral("Second"));
    QVERIFY(!env.prefs->getString("active"));

    // A later activation wins over an earlier, slower one.
    auto three = env.app->activate(first);
    LoopbackServer fast;
    fast.serve("/f.m3u", LoopbackResponse::text(playlist("F", 1)));
    test::await(env.app->activate(m3u("Fast", fast.url("/f.m3u").toString())));
    test::await(std::move(three));
    QCOMPARE(env.app->currentName(), QStringLiteral("Fast"));
    QCOMPARE(env.app->liveCount(), 1);
    QVERIFY(!env.app->error());
    QCOMPARE(env.prefs->getString("active"), QStringLiteral("Fast"));
}

void TestAppStateSources::signOutOrRemovalDuringRefresh_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("sign out") << false;
    QTest::newRow("remove") << true;
}

void TestAppStateSources::signOutOrRemovalDuringRefresh()
{
    QFETCH(bool, remove);
    Env env;
    auto server = std::make_unique<LoopbackServer>();
    bool stall = false;
    server->route("/list.m3u", [&stall](const test::LoopbackRequest&) {
        return stall ? LoopbackResponse::stall() : LoopbackResponse::text(playlist("A", 3));
    });
    const Source home = m3u("Home", server->url("/list.m3u").toString());
    test::await(env.app->addSource(home));
    stall = true;
    server->clearRequests();

    env.restart();
    QTRY_VERIFY(env.app->refreshing() && server->requests().size() == 1);
    if (remove)
        test::await(env.app->removeSource(home));
    else
        env.app->signOut();
    QVERIFY(!env.app->refreshing());
    QVERIFY(!env.app->loading());
    QVERIFY(!env.app->hasCurrent());
    QCOMPARE(env.app->catalog()->all().size(), 0);

    // The refresh ends later: its result is dropped.
    const auto notified = env.seen.size();
    // The timing log records the fetch when it ends, failed too: then the refresh has run to its end.
    PerfLog::start();
    server.reset();
    QTRY_VERIFY(PerfLog::report().join(u'\n').contains(QStringLiteral("fetch library: ")));
    QCOMPARE(env.seen.size(), notified);
    QVERIFY(!env.app->hasCurrent());
    QVERIFY(!env.app->refreshError());
    QVERIFY(!env.prefs->getString("active"));
}

void TestAppStateSources::workerThresholdGivesTheSameCatalogue_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("on the event loop") << 204799;
    QTest::newRow("on a worker") << 204800;
}

void TestAppStateSources::workerThresholdGivesTheSameCatalogue()
{
    QFETCH(int, size);
    Env env;
    auto server = std::make_unique<LoopbackServer>();
    const QByteArray body = playlistOfSize(size);
    QCOMPARE(body.size(), size);
    server->serve("/big.m3u", LoopbackResponse::text(body));
    const Source big = m3u("Big", server->url("/big.m3u").toString());
    test::await(env.app->addSource(big));
    const Catalog want = parseM3u(body);
    QVERIFY(want.live.size() > 1000);
    compareCatalogs(*env.app->catalog(), ownedBy(want, env.app->currentName()));

    server.reset();
    env.restart();
    env.settle();
    QVERIFY(shownFromCopy(env.seen));
    QVERIFY(env.app->savedAt());
    compareCatalogs(*env.app->catalog(), ownedBy(want, env.app->currentName()));
}

void TestAppStateSources::unreadableEntryIsSkippedAndKept()
{
    Env env;
    LoopbackServer server;
    server.serve("/a.m3u", LoopbackResponse::text(playlist("A", 2)));
    const Source a = m3u("A", server.url("/a.m3u").toString());
    const QString broken = "{not json";
    const QString unknownType = R"({"name":"Odd","type":"ftp","url":"ftp://x","user":"","pass":""})";
    env.prefs->setStringList("sources", {broken, savedText(a), unknownType});
    env.prefs->setString("active", "A");

    env.restart();
    QCOMPARE(env.app->sources(), QList<Source>{a});
    env.settle();
    QVERIFY(!env.app->error());
    QCOMPARE(env.app->liveCount(), 2);

    const Source b = m3u("B", server.url("/a.m3u").toString());
    test::await(env.app->addSource(b));
    QCOMPARE(env.storedSources(), QStringList({broken, savedText(a), unknownType, savedText(b)}));

    // A source of the same name as an entry that names itself is saved under a name of its own.
    const Source odd = m3u("Odd", server.url("/a.m3u").toString());
    test::await(env.app->addSource(odd));
    QCOMPARE(env.storedSources(),
             QStringList({broken, savedText(a), unknownType, savedText(b), savedText(m3u("Odd (2)", odd.url))}));
}

void TestAppStateSources::addAndRemoveSources()
{
    Env env;
    LoopbackServer server;
    server.serve("/a.m3u", LoopbackResponse::text(playlist("A", 2)));
    server.serve("/b.m3u", LoopbackResponse::text(playlist("B", 3)));
    const Source a = m3u("A", server.url("/a.m3u").toString());
    const Source b = m3u("B", server.url("/b.m3u").toString());
    test::await(env.app->addSource(a));
    test::await(env.app->addSource(b));
    test::await(env.app->setExtraSource("A", true));
    QCOMPARE(env.app->sourceCount(), 2);

    // The same source again: replaced and moved to the end. Another one of that name: saved under its own.
    test::await(env.app->addSource(a));
    QCOMPARE(env.app->sources(), (QList<Source>{b, a}));
    const Source a2 = m3u("A (2)", server.url("/b.m3u").toString());
    test::await(env.app->addSource(m3u("A", server.url("/b.m3u").toString())));
    QCOMPARE(env.app->sources(), (QList<Source>{b, a, a2}));
    QCOMPARE(env.app->currentName(), QStringLiteral("A (2)"));

    // Removing another source keeps the catalogue until the next activation.
    test::await(env.app->removeSource(b));
    test::await(env.app->removeSource(a));
    QCOMPARE(env.app->liveCount(), 5);  // A (2) with A added to it
    QCOMPARE(env.app->sources(), QList<Source>{a2});

    test::await(env.app->removeSource(a2));
    QVERIFY(!env.app->hasCurrent());
    QCOMPARE(env.app->catalog()->all().size(), 0);
    QVERIFY(!env.prefs->getString("active"));
    QCOMPARE(env.prefs->getStringList("extraSources"), QStringList());
    QCOMPARE(env.app->sourceCount(), 0);

    // A source whose load failed takes its error with it when it is removed.
    const Source broken = m3u("Broken", server.url("/missing.m3u").toString());
    test::await(env.app->addSource(broken));
    QVERIFY(env.app->error());
    QCOMPARE(env.app->currentName(), QStringLiteral("Broken"));
    test::await(env.app->removeSource(broken));
    QVERIFY(!env.app->hasCurrent());
    QVERIFY2(!env.app->error(), qPrintable(env.app->error().value_or(QString())));
}

void TestAppStateSources::reloadAfterSyncActivatesRememberedSource()
{
    Env env;
    LoopbackServer server;
    server.serve("/a.m3u", LoopbackResponse::text(playlist("A", 2)));
    server.serve("/b.m3u", LoopbackResponse::text(playlist("B", 1)));
    const Source locked = xtreamSource("Locked", server.base(), "bob", {});
    const Source a = m3u("A", server.url("/a.m3u").toString());
    const Source b = m3u("B", server.url("/b.m3u").toString());

    // The remembered source needs a password: nothing starts.
    env.prefs->setStringList("sources", {savedText(a), savedText(locked)});
    env.prefs->setString("active", "Locked");
    test::await(env.app->reloadFromPrefs());
    QTest::qWait(50);  // nothing starts: a start would show within this time (no event tells it did not)
    QVERIFY(!env.app->hasCurrent());

    env.prefs->setStringList("sources", {savedText(a), savedText(b)});
    env.prefs->setString("active", "B");
    test::await(env.app->reloadFromPrefs());
    QCOMPARE(env.app->currentName(), QStringLiteral("B"));
    env.settle();
    QCOMPARE(env.app->liveCount(), 1);
}

void TestAppStateSources::syncedMainSourceAppliesAtOnce()
{
    Env env;
    LoopbackServer server;
    server.serve("/a.m3u", LoopbackResponse::text(playlist("A", 2)));
    server.serve("/b.m3u", LoopbackResponse::text(playlist("B", 1)));
    const Source a = m3u("A", server.url("/a.m3u").toString());
    const Source b = m3u("B", server.url("/b.m3u").toString());
    const Source broken = m3u("Broken", server.url("/missing.m3u").toString());
    test::await(env.app->addSource(a));
    test::await(env.app->addSource(b));
    test::await(env.app->activate(a));
    QCOMPARE(env.app->currentName(), QStringLiteral("A"));

    // Another device made B the main source: a sync brings it, and it is shown without a restart.
    env.prefs->setString("active", "B");
    test::await(env.app->reloadFromPrefs());
    QCOMPARE(env.app->currentName(), QStringLiteral("B"));
    env.settle();
    QVERIFY(!env.app->error());
    QCOMPARE(env.app->liveCount(), 1);

    // A sync that leaves the main source alone does not undo a choice made here, even one whose load failed
    // (the failed one never became the remembered main source).
    test::await(env.app->addSource(broken));
    QCOMPARE(env.app->currentName(), QStringLiteral("Broken"));
    QVERIFY(env.app->error());
    QCOMPARE(env.prefs->getString("active"), QStringLiteral("B"));
    test::await(env.app->reloadFromPrefs());
    QCOMPARE(env.app->currentName(), QStringLiteral("Broken"));
}

void TestAppStateSources::passwordForAnotherSourceKeepsTheMainSource()
{
    Env env;
    LoopbackServer server;
    servePlaylist(server, "/one.m3u", playlist("O", 2));
    servePlaylist(server, "/two.m3u", playlist("T", 1));
    // Synced from another device: both links lack their passwords, and "One" is the main source.
    const Source one = m3u("One", server.url("/one.m3u").toString() + "?username=u&password=");
    const Source two = m3u("Two", server.url("/two.m3u").toString() + "?username=u&password=");
    env.prefs->setStringList("sources", {savedText(one), savedText(two)});
    env.prefs->setString("active", "One");
    test::await(env.app->reloadFromPrefs());
    QVERIFY(!env.app->hasCurrent());

    // A password for "Two" is kept, but "Two" does not take the main source from "One".
    test::await(env.app->setSourcePassword(*env.saved("Two"), "K9xQ-two"));
    QVERIFY(!env.app->sourceNeedsPassword(*env.saved("Two")));
    QVERIFY(!env.app->hasCurrent());
    QCOMPARE(env.prefs->getString("active"), QStringLiteral("One"));

    // The main source's own password shows it.
    test::await(env.app->setSourcePassword(*env.saved("One"), "K9xQ-one"));
    QCOMPARE(env.app->currentName(), QStringLiteral("One"));
    env.settle();
    QCOMPARE(env.app->liveCount(), 2);

    // Picking "Two" to watch it (its password entered on the way) does make it current.
    test::await(env.app->setSourcePassword(*env.saved("Two"), "K9xQ-two", true));
    QCOMPARE(env.app->currentName(), QStringLiteral("Two"));
}

void TestAppStateSources::brokenAnswerKeepsTheSavedCopy_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("Xtream list nested 50,000 deep") << "nested" << QString();
    QTest::newRow("playlist whose compression fails half-way") << "damaged" << QString();
    QTest::newRow("playlist cut half-way at its length") << "cut" << QString();
    QTest::newRow("gzip transfer coding cut half-way") << "coding" << QString();
    const QString notAPlaylist = QStringLiteral("The provider's answer was not a playlist.");
    QTest::newRow("web page with a 200") << "page" << notAPlaylist;
    QTest::newRow("empty body with a 200") << "empty" << notAPlaylist;
}

void TestAppStateSources::brokenAnswerKeepsTheSavedCopy()
{
    // A refresh that got a broken answer must neither replace the saved copy nor leave one that breaks
    // every later start.
    QFETCH(QString, fault);
    const bool xtream = fault == u"nested";
    Env env;
    FakeXtreamPanel panel;
    LoopbackServer server;
    auto broken = std::make_shared<bool>(false);
    const QByteArray body = playlist("A", 3000);
    const qsizetype half = test::gzipBytes(body).size() / 2;
    QFETCH(QString, message);
    const QByteArray page = "<!DOCTYPE html>\n<html><body>\nhttp://p.example/login\n</body></html>\n";
    const LoopbackResponse brokenAnswer
        = fault == u"cut"     ? LoopbackResponse::raw(test::cutCompressedAnswer(body, half))
          : fault == u"page"  ? LoopbackResponse::text(page, 200, "text/html")
          : fault == u"empty" ? LoopbackResponse::text(QByteArray())
          : fault == u"coding"
              ? LoopbackResponse::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\nConnection: close\r\n\r\n"
                                      + QByteArray::number(half, 16) + "\r\n" + test::gzipBytes(body).left(half)
                                      + "\r\n0\r\n\r\n")
                              : LoopbackResponse::raw(test::damagedCompressedAnswer(body, half));
    server.route("/list.m3u", [broken, body, brokenAnswer](const test::LoopbackRequest&) {
        return *broken ? brokenAnswer : LoopbackResponse::text(body);
    });
    const QByteArray deep = QByteArray("[").repeated(50000) + QByteArray("]").repeated(50000);
    panel.setHandler("get_live_streams", [broken, deep](const test::LoopbackRequest&) {
        return LoopbackResponse::json(*broken ? R"([{"stream_id":1,"name":)" + deep + "}]"
                                              : FakeXtreamPanel::fixture("get_live_streams.json"));
    });
    const Source source = xtream ? xtreamSource("P", panel.base(), "alice", "s3cret")
                                 : m3u("P", server.url("/list.m3u").toString());
    test::await(env.app->addSource(source));
    QVERIFY2(!env.app->error(), qPrintable(env.app->errorText()));
    const CatalogPtr good = env.app->catalog();
    QThreadPool::globalInstance()->waitForDone();
    const auto before = test::await(CatalogCache::load(source));
    QVERIFY(before);

    *broken = true;
    for (int start = 0; start < 2; ++start) {
        env.restart();
        env.settle();
        QVERIFY(shownFromCopy(env.seen));
        QVERIFY(env.app->refreshError());
        if (!message.isEmpty())
            QCOMPARE(env.app->refreshErrorText(), message);
        compareCatalogs(*env.app->catalog(), ownedBy(*good, env.app->currentName()));
        QThreadPool::globalInstance()->waitForDone();
        const auto after = test::await(CatalogCache::load(source));
        QVERIFY(after);
        QCOMPARE(after->parts, before->parts);
    }
}

void TestAppStateSources::providerDetails()
{
    Env env;
    FakeXtreamPanel panel;
    test::await(env.app->addSource(xtreamSource("Provider", panel.base(), "alice", "s3cret")));
    const CatalogPtr catalog = env.app->catalog();
    QVERIFY(!catalog->movies.isEmpty() && !catalog->series.isEmpty());

    QVERIFY(test::await(env.app->providerInfo(catalog->movies.first())));
    QVERIFY(test::await(env.app->providerInfo(catalog->series.first())));
    QVERIFY(!test::await(env.app->providerInfo(catalog->live.first())));
    QVERIFY(!test::await(env.app->episodes(catalog->series.first())).isEmpty());

    // An item of a combined source without a client has no provider details.
    const MediaItem foreign = catalog->movies.first().copyWith([](MediaItem::Fields& f) { f.src = "Other"; });
    QVERIFY(!test::await(env.app->providerInfo(foreign)));
    QVERIFY(test::await(env.app->episodes(foreign)).isEmpty());
}

QTEST_GUILESS_MAIN(TestAppStateSources)
void TestAppStateSources::largeLibraryComesWithItsViews()
{
    // A library large enough for a worker comes in with its shown views, shaped on a worker before the swap:
    // what reads them at the notification (the screens) finds them made, from the provider and from the copy.
    ModelBuilder::setWorkerThreshold(5);
    const auto threshold = qScopeGuard([] { ModelBuilder::setWorkerThreshold(0); });
    test::JobThreads threads;

    Env env;
    LoopbackServer server;
    servePlaylist(server, "/list.m3u", playlist("A", 12));
    QList<qsizetype> shownAtNotice;
    auto watch = [&] {
        QObject::connect(env.app.get(), &AppState::changed, env.app.get(), [&] {
            if (env.app->catalog()->all().size() > 0)
                shownAtNotice << env.app->shown()->all().size();
        });
    };
    watch();
    test::await(env.app->addSource(m3u("Home", server.url("/list.m3u").toString())));
    QVERIFY(!shownAtNotice.isEmpty());
    QCOMPARE(shownAtNotice.first(), 13);
    QVERIFY(test::onlyWorkers(threads.of(env.app.get())));

    // The next start shows the saved copy, then the provider's answer: both come with their views.
    env.restart();
    shownAtNotice.clear();
    watch();
    env.settle();
    QVERIFY(shownFromCopy(env.seen));
    QVERIFY(!shownAtNotice.isEmpty());
    QCOMPARE(shownAtNotice, QList<qsizetype>(shownAtNotice.size(), 13));
    QVERIFY(threads.of(env.app.get()).size() >= 2);
    QVERIFY(test::onlyWorkers(threads.of(env.app.get())));
}

#include "tst_app_state_sources.moc"
