/*
 * Opens items through openItem, playMedia and openCatchUp, then checks which page lands on the
 * shared Navigator and which arguments it carries. The calls get a RouteContext built from
 * in-memory preferences, secrets and playback store, a fake engine and a message list. The
 * Navigator outlives each test, so its pages are cleared afterwards, before the state they were
 * built from goes away. Opens are timed with a fake clock, because a guard refuses one that
 * follows another too closely. The last test puts a real QML page stack on top and checks that it
 * keeps step with the Navigator.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "support/player/fake_engine.h"
#include "player/playback_store.h"
#include "support/player/memory_playback_store.h"
#include "services/routing/nav_guard.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "support/test_support.h"
#include "ui/frame/qml_module.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"
#include "ui/watch/watch_screen_model.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;

// Lets a MediaKind travel in a QVariant, as the test data columns need. The macro has to stand at
// global scope, outside any namespace.
Q_DECLARE_METATYPE(velmora::MediaKind)

namespace {

// Leaving out the url gives a film or channel a loopback address ending in its id, while a series
// stays without one. An explicit empty QString counts as given and is kept, which is how a channel
// without an address is made.
MediaItem item(MediaKind kind, const QString& id, std::optional<QString> url = std::nullopt)
{
    if (!url && kind != MediaKind::series)
        url = "http://127.0.0.1:9/" + id;
    MediaItem::Fields f;
    f.id = id;
    f.name = "Name " + id;
    f.kind = kind;
    f.url = url;
    return MediaItem(std::move(f));
}

// The number feeds both ids: episode(1) has episode id "11" and wraps a film with id "ep11", so
// its key is "movie:ep11".
WatchEpisode episode(int number)
{
    Episode e;
    e.id = QString::number(10 + number);
    e.season = 1;
    e.number = number;
    return {e, item(MediaKind::movie, "ep" + e.id)};
}

// Keys read "kind:id", as in "live:q0", so comparing two of these lists checks kind, identity and
// order together.
QStringList keys(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& m : items)
        out << m.key();
    return out;
}

}  // namespace

// Which page an opened item gets and with what, through the navigator and the page stack view.
class TestRouting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init and cleanup around each data row as well as each plain test, so rows share
    // no pages, settings or messages.
    void init();
    void cleanup();
    void openItemPicksThePage_data();
    void openItemPicksThePage();
    void guardLetsOneOfQuickOpensThrough();
    void playMediaHandsTheEpisodes_data();
    void playMediaHandsTheEpisodes();
    void catchUpPlaysASyntheticFilm();
    void channelWithoutCatchUpGetsAMessage();
    void pageStackFollowsTheNavigator();

private:
    // The result holds plain pointers to this object's state and a callback on this object, so it
    // must not be used after cleanup.
    RouteContext context();
    // Each open happens well after the last one, so that the guard lets it through.
    template <typename Fn>
    void later(Fn&& open)
    {
        // The step of 10'000 ms is far above the guard's 700 ms.
        FakeClockScope clock(m_now += 10'000);
        open();
    }

    std::unique_ptr<MemoryPrefs> m_prefs;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<SettingsState> m_settings;
    std::unique_ptr<AppState> m_app;
    MemoryPlaybackStore m_store;
    QStringList m_messages;
    // Not reset by init: one object runs all the tests, so every open is also later than the opens
    // of earlier tests.
    qint64 m_now = 2'000'000'000'000;
    test::ScopedAppRoot m_root;
};

void TestRouting::init()
{
    m_prefs = std::make_unique<MemoryPrefs>();
    m_secrets = std::make_unique<MemorySecretStore>();
    m_settings = std::make_unique<SettingsState>(*m_prefs, *m_secrets);
    // Waits for the settings to finish loading before the app state is bound to them.
    test::await(m_settings->init());
    m_app = std::make_unique<AppState>(*m_prefs, *m_secrets);
    m_app->bindSettings(*m_settings);
    // A fresh store also drops the archive function that the catch-up test installs.
    m_store = MemoryPlaybackStore{};
    m_messages.clear();
}

// Tears down from the outside in: first the pages, whose models were given the settings and the
// store, then the app state, then the settings bound to it. Only after that can init replace the
// preferences and secrets that both refer to.
void TestRouting::cleanup()
{
    Navigator::instance()->clear();
    m_app.reset();
    m_settings.reset();
}

RouteContext TestRouting::context()
{
    RouteContext c;
    c.navigator = Navigator::instance();
    c.app = m_app.get();
    c.player.settings = m_settings.get();
    c.player.store = &m_store;
    // Ignores the recipe, so no real playback engine is started.
    c.player.makeEngine = [](const EngineRecipe&) -> std::unique_ptr<Engine> { return std::make_unique<FakeEngine>(); };
    c.showMessage = [this](const QString& text) { m_messages << text; };
    return c;
}

void TestRouting::openItemPicksThePage_data()
{
    QTest::addColumn<MediaKind>("kind");
    QTest::addColumn<QString>("queueKinds");  // the list the item was picked from, "-" for none
    QTest::addColumn<bool>("watchPage");
    QTest::addColumn<QString>("tvMode");
    QTest::addColumn<QString>("screen");     // "" for nothing opened
    QTest::addColumn<QStringList>("channels");  // the zapping list handed on; empty for none

    const auto L = MediaKind::live;
    QTest::newRow("series") << MediaKind::series << "-" << true << "off" << "SeriesScreen" << QStringList{};
    QTest::newRow("film") << MediaKind::movie << "-" << false << "on" << "DetailScreen" << QStringList{};
    QTest::newRow("channel, no list, watch page off") << L << "-" << false << "off" << "PlayerScreen" << QStringList{};
    // A list with just one channel gives nothing to zap to, so no list is handed on.
    QTest::newRow("channel alone in its list") << L << "self,movie,series" << false << "off" << "PlayerScreen"
                                               << QStringList{};
    // "self" stands for the picked item and any other word for an item of that kind, with its
    // position in the id. This row builds live:q0, movie:q1, live:self, series:q3, live:q4, and
    // the film and the series are dropped.
    QTest::newRow("only the channels of a mixed list, in order")
        << L << "live,movie,self,series,live" << false << "off" << "PlayerScreen"
        << QStringList{"live:q0", "live:self", "live:q4"};
    QTest::newRow("watch page on, TV mode off") << L << "self,live" << true << "off" << "WatchScreen"
                                                << QStringList{"live:self", "live:q1"};
    // TV mode wins over the watch page setting: the same channel and list as in the row above go
    // to the full player.
    QTest::newRow("watch page on, TV mode on") << L << "self,live" << true << "on" << "PlayerScreen"
                                               << QStringList{"live:self", "live:q1"};
    QTest::newRow("channel without an address") << L << "-" << false << "off" << "" << QStringList{};
}

void TestRouting::openItemPicksThePage()
{
    QFETCH(MediaKind, kind);
    QFETCH(QString, queueKinds);
    QFETCH(bool, watchPage);
    QFETCH(QString, tvMode);
    QFETCH(QString, screen);
    QFETCH(QStringList, channels);
    m_settings->set("watchPage", Json(watchPage));
    m_settings->set("tvMode", Json(tvMode.toStdString()));
    // The row is recognised by its name, so renaming it must keep these words.
    const bool noAddress = QString(QTest::currentDataTag()).contains("without an address");
    const MediaItem picked = noAddress ? item(kind, "self", QString()) : item(kind, "self");
    // Stays unset for "-", so that "no list" is passed as such and not as an empty list.
    std::optional<QList<MediaItem>> queue;
    if (queueKinds != "-") {
        queue.emplace();
        const QStringList kinds = queueKinds.split(',');
        // Words other than "self" must be names that mediaKindFromName knows, since its result is
        // dereferenced unchecked.
        for (int i = 0; i < kinds.size(); ++i)
            queue->append(kinds[i] == "self" ? picked : item(*mediaKindFromName(kinds[i]), "q" + QString::number(i)));
    }
    later([&] { openItem(context(), picked, queue); });

    Navigator* nav = Navigator::instance();
    // Returns before top() is dereferenced, as there is no page here.
    if (screen.isEmpty()) {
        QCOMPARE(nav->depth(), 0);
        return;
    }
    QCOMPARE(nav->depth(), 1);
    const Navigator::Page& page = *nav->top();
    QCOMPARE(page.screen, screen);
    if (screen == "SeriesScreen") {
        QCOMPARE(page.args.value<SeriesArgs>().item, picked);
    } else if (screen == "DetailScreen") {
        QCOMPARE(page.args.value<DetailArgs>().item, picked);
    } else if (screen == "WatchScreen") {
        const auto args = page.args.value<WatchArgs>();
        QCOMPARE(args.item, picked);
        // An absent list compares as an empty one here, which is how the data rows write "none".
        QCOMPARE(keys(args.channels.value_or(QList<MediaItem>{})), channels);
        QVERIFY(!args.at && !args.choices && !args.series && !args.episodes);
        auto* watch = qobject_cast<WatchScreenModel*>(page.model);
        QVERIFY(watch);
        QCOMPARE(watch->current(), picked);
        QVERIFY(!watch->engine());  // nothing plays before the page is up
    } else {
        // The player's arguments are read from its model, unlike those of the other pages, which
        // come from the page itself.
        auto* player = qobject_cast<PlayerScreenModel*>(page.model);
        QVERIFY(player);
        const PlayerArgs& args = player->args();
        QCOMPARE(args.title, picked.name());
        QCOMPARE(args.url, *picked.url());
        QCOMPARE(args.item, picked);
        // Tells an absent queue from an empty one, which the key comparison below cannot do.
        QCOMPARE(args.queue.has_value(), !channels.isEmpty());
        QCOMPARE(keys(args.queue.value_or(QList<MediaItem>{})), channels);
        QVERIFY(!args.at && !args.episodes && !args.choices && !args.catchUp && !args.keepPlayer);
        QVERIFY(!player->engine());  // nothing plays before the page is up
    }
}

void TestRouting::guardLetsOneOfQuickOpensThrough()
{
    // Holds one clock for the whole test and moves it by hand, because later() would step past the
    // interval being measured.
    FakeClockScope clock(m_now += 10'000);
    const MediaItem film = item(MediaKind::movie, "f");
    openItem(context(), film);
    clock->advance(699);
    openItem(context(), film);
    // Shares the guard with openItem and is refused before the missing catch-up is reported, hence
    // no message below.
    openCatchUp(context(), item(MediaKind::live, "c"), Programme{"P", QDateTime::currentDateTime(), {}, {}});
    QCOMPARE(Navigator::instance()->depth(), 1);
    QVERIFY(m_messages.isEmpty());  // a refused navigation is silent
    // Refused tries do not restart the wait. Had the ones at 699 ms counted, this open at 700 ms
    // would be refused too.
    clock->advance(1);  // 700 ms after the one that went through
    openItem(context(), film);
    QCOMPARE(Navigator::instance()->depth(), 2);
}

void TestRouting::playMediaHandsTheEpisodes_data()
{
    QTest::addColumn<bool>("watchPage");
    QTest::newRow("player") << false;
    QTest::newRow("watch page") << true;
}

void TestRouting::playMediaHandsTheEpisodes()
{
    QFETCH(bool, watchPage);
    m_settings->set("watchPage", Json(watchPage));
    const MediaItem series = item(MediaKind::series, "s");
    const QList<WatchEpisode> episodes{episode(1), episode(2)};
    PlayChoices choices;
    choices.audioLang = "en,eng";
    choices.speed = 1.25;
    // Plays the second episode from 25 s, which the pages receive as 25000 ms.
    later([&] { playMedia(context(), episodes[1].item, 25s, choices, episodes, series); });

    const Navigator::Page& page = *Navigator::instance()->top();
    if (watchPage) {
        QCOMPARE(page.screen, "WatchScreen");
        const auto args = page.args.value<WatchArgs>();
        QCOMPARE(args.item, episodes[1].item);
        QCOMPARE(args.at, std::optional(25000ms));
        QCOMPARE(args.choices, std::optional(choices));
        QCOMPARE(args.series, std::optional(series));
        QCOMPARE(args.episodes->size(), 2);
        // The watch page gets the full episode records, while the player below gets just their
        // media items.
        QCOMPARE(args.episodes->at(0).episode, episodes[0].episode);
        QVERIFY(!args.channels);
    } else {
        QCOMPARE(page.screen, "PlayerScreen");
        const PlayerArgs& args = qobject_cast<PlayerScreenModel*>(page.model)->args();
        QCOMPARE(args.item, episodes[1].item);
        QCOMPARE(args.title, episodes[1].item.name());
        QCOMPARE(args.at, std::optional(25000ms));
        QCOMPARE(args.choices, std::optional(choices));
        QCOMPARE(keys(*args.episodes), (QStringList{"movie:ep11", "movie:ep12"}));
        QVERIFY(!args.queue && !args.catchUp && !args.keepPlayer);
    }
}

// The channel has its optional fields filled in so that the checks show which reach the film: the
// headers do, while category, guide id and archive days do not.
void TestRouting::catchUpPlaysASyntheticFilm()
{
    MediaItem::Fields f;
    f.id = "42";
    f.name = "News 24";
    f.url = "http://127.0.0.1:9/live/42.ts";
    f.cat = "7";
    f.epg = "news.24";
    f.hdr = Headers{{"Referer", "http://127.0.0.1:9/"}};
    f.arch = 3;
    const MediaItem channel(f);
    const QDateTime start(QDate(2024, 3, 5), QTime(20, 0));  // local time
    const Programme programme{"Evening news", start, start.addSecs(1800), {}};
    // Puts the channel id and the start time in the address, so the url check proves that both
    // were passed on.
    m_store.archive = [](const MediaItem& c, const Programme& p) -> std::optional<QString> {
        return "http://127.0.0.1:9/timeshift/" + c.id() + "/" + QString::number(p.start.toSecsSinceEpoch());
    };
    later([&] { openItem(context(), channel); });  // the live player, replaced below
    // The last argument asks for replacement, so the depth stays at 1 after two opens.
    later([&] { openCatchUp(context(), channel, programme, true); });

    QCOMPARE(Navigator::instance()->depth(), 1);
    const Navigator::Page& page = *Navigator::instance()->top();
    QCOMPARE(page.screen, "PlayerScreen");
    const PlayerArgs& args = qobject_cast<PlayerScreenModel*>(page.model)->args();
    QCOMPARE(args.title, "Evening news");
    QCOMPARE(args.url, "http://127.0.0.1:9/timeshift/42/" + QString::number(start.toSecsSinceEpoch()));
    QVERIFY(args.catchUp);
    QVERIFY(!args.keepPlayer && !args.queue && !args.at && !args.episodes && !args.choices);
    const MediaItem& film = args.item;
    // The address counts the start in seconds, but the id counts it in milliseconds.
    QCOMPARE(film.id(), "catchup_42_" + QString::number(start.toMSecsSinceEpoch()));
    QCOMPARE(film.name(), "News 24: Evening news");
    QCOMPARE(film.kind(), MediaKind::movie);
    QCOMPARE(film.url(), std::optional(args.url));
    QCOMPARE(film.hdr(), channel.hdr());
    QCOMPARE(film.cat(), QString());
    QCOMPARE(film.arch(), 0);
    QVERIFY(!film.poster() && !film.epg() && !film.src() && !film.rating() && !film.plot());

    later([&] { openCatchUp(context(), channel, programme); });  // pushed without replace
    QCOMPARE(Navigator::instance()->depth(), 2);
}

void TestRouting::channelWithoutCatchUpGetsAMessage()
{
    // Neither this item nor the fresh store offers an archive, so the user gets a text and no page
    // opens.
    const MediaItem channel = item(MediaKind::live, "m3u");
    later([&] { openCatchUp(context(), channel, Programme{"P", QDateTime::currentDateTime(), {}, {}}); });
    QCOMPARE(m_messages, QStringList{"This channel has no catch-up."});
    QCOMPARE(Navigator::instance()->depth(), 0);
}

void TestRouting::pageStackFollowsTheNavigator()
{
    QQmlApplicationEngine qml;
    prepareQmlEngine(qml);
    // The plain item behind the stack holds the focus at first and takes it back when the stack
    // reports that it is empty.
    qml.loadData("import QtQuick\nimport Velmora\n"
                 "Window { width: 480; height: 270; visible: true\n"
                 "  Item { id: screen; objectName: \"screen\"; focus: true; anchors.fill: parent }\n"
                 "  PageStack { objectName: \"stack\"; anchors.fill: parent; onEmptied: screen.forceActiveFocus() } }");
    auto* window = qobject_cast<QQuickWindow*>(qml.rootObjects().value(0));
    QVERIFY(window);
    // Key presses and active focus need a window that is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* stack = window->findChild<QQuickItem*>("stack");
    // Read again on each call, because the current page changes with every push and pop.
    const auto current = [&] { return stack->property("currentItem").value<QQuickItem*>(); };

    later([&] { openItem(context(), item(MediaKind::series, "s")); });
    later([&] { openItem(context(), item(MediaKind::movie, "f")); });
    QCOMPARE(stack->property("depth").toInt(), 2);
    QCOMPARE(current()->objectName(), "detailScreen");
    QCOMPARE(current()->property("details").value<QObject*>()->property("title").toString(), "Name f");
    QVERIFY(current()->hasActiveFocus());

    QTest::keyClick(window, Qt::Key_Escape);  // back leaves the page
    QCOMPARE(Navigator::instance()->depth(), 1);
    QCOMPARE(stack->property("depth").toInt(), 1);
    QCOMPARE(current()->objectName(), "seriesScreen");
    // Leaves the second page by calling the Navigator directly, so both ways back, key and code,
    // are covered.
    Navigator::instance()->pop();
    QCOMPARE(stack->property("depth").toInt(), 0);
    // Polled, because the focus may come back a little after the stack has emptied.
    QTRY_VERIFY(window->findChild<QQuickItem*>("screen")->hasActiveFocus());
}

// The include after this is needed because a Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(TestRouting)
#include "tst_routing.moc"
