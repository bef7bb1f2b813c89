#pragma once

// Every kind of personal entry, made on named channels and films of one playlist source and looked for on
// the same ones later, whatever their keys have become.
#include "services/guide/xmltv.h"
#include "platform/json.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "support/app_env.h"

#include <QtTest>

namespace velmora::test {

inline const QString kMarked = QStringLiteral("M3U list");
inline const QString kOther = QStringLiteral("Xtream panel");

inline const MediaItem* findNamed(const QList<MediaItem>& items, const QString& source, const QString& name)
{
    for (const MediaItem& i : items)
        if (i.name() == name && i.src() == source)
            return &i;
    return nullptr;
}

// The key of the marked source's channel or film of that name in the loaded catalogue ("" when missing).
inline QString markedKey(const AppState& app, const QString& name)
{
    for (const QList<MediaItem>* items : {&app.catalog()->live, &app.catalog()->movies})
        if (const MediaItem* found = findNamed(*items, kMarked, name))
            return found->key();
    return QString();
}

inline Programme markedShow()
{
    const qint64 start = 4'102'444'800'000;
    return Programme{"Cartoon hour", QDateTime::fromMSecsSinceEpoch(start, Qt::UTC),
                     QDateTime::fromMSecsSinceEpoch(start + 3'600'000, Qt::UTC), std::nullopt};
}

// The entries the stored fixtures hold, made through the state as a user makes them.
inline void makeMarks(AppEnv& env)
{
    AppState& app = *env.app;
    const auto item = [&app](const QString& name) {
        for (const QList<MediaItem>* items : {&app.catalog()->live, &app.catalog()->movies})
            if (const MediaItem* found = findNamed(*items, kMarked, name))
                return *found;
        qFatal("no %s", qPrintable(name));
    };
    const MediaItem sport = item("Sport Arena"), news = item("News One"), film = item("A film"),
                    kids = item("Kids Planet"), kidsHd = item("Kids Planet HD"), dead = item("Dead Channel"),
                    film2 = item("A second film");
    app.renameChannel(sport, "Sports HQ");
    app.pinChannel(news);
    app.pinChannel(kidsHd);
    app.hideChannel(dead);
    app.toggleFavorite(news);
    app.toggleFavorite(film);
    QVERIFY(app.createCollection("Friday"));
    app.toggleInCollection("Friday", film2);
    app.toggleInCollection("Friday", kids);
    QVERIFY(test::await(app.addReminder(kidsHd, markedShow())).added);
    app.markWatched(sport);
    app.savePosition(film, std::chrono::seconds(600), std::chrono::seconds(5400));
    app.setWatched({film2}, true);
    app.rememberIntro(film.key(), IntroWindow{std::chrono::milliseconds(5000), std::chrono::milliseconds(65000)});
    app.skipForDeck(film);
    env.settings->set(QStringLiteral("lastLive"), toJson(news.key()), false);
    Json dead_ = Json::object();
    dead_[kMarked.toStdString()] = Json::object({{"dead", Json::array({dead.key().toStdString()})}, {"n", 7}});
    env.prefs->setString("deadStreams", toJsonText(dead_));
    env.restart();
    env.settle();
}

// What a backup holds (no durations, intro windows, deck skips, last channel or dead marks) and what the
// account holds (no recently played, last channel or dead marks).
enum class Marks { all, inBackup, inSync };

// Every entry on its channel or film, none elsewhere; as every screen sees them.
inline void checkMarks(AppEnv& env, Marks which = Marks::all)
{
    const AppState& app = *env.app;
    QTRY_VERIFY(!markedKey(app, "Sport Arena").isEmpty());
    const QString sport = markedKey(app, "Sport Arena"), news = markedKey(app, "News One"),
                  film = markedKey(app, "A film"), kids = markedKey(app, "Kids Planet"),
                  kidsHd = markedKey(app, "Kids Planet HD"), dead = markedKey(app, "Dead Channel"),
                  film2 = markedKey(app, "A second film");
    for (const QString& k : {news, film, kids, kidsHd, dead, film2})
        QVERIFY(!k.isEmpty());
    QCOMPARE(app.channelEdits().pins(), QStringList({news, kidsHd}));
    QVERIFY(app.channelEdits().edit(sport));
    QCOMPARE(app.channelEdits().edit(sport)->name(), std::optional<QString>("Sports HQ"));
    QVERIFY(app.channelEdits().edit(dead) && app.channelEdits().edit(dead)->hidden());
    QCOMPARE(app.channelEdits().editCount(), 2);
    QCOMPARE(app.favoriteKeys(), QStringList({news, film}));
    QCOMPARE(app.collections().keys(), QStringList{"Friday"});
    QCOMPARE(*app.collections().find("Friday"), QStringList({film2, kids}));
    QCOMPARE(app.reminders().size(), 1);
    QCOMPARE(app.reminders().first().ch, kidsHd);
    QCOMPARE(app.positions().keys(), QStringList{film});
    QCOMPARE(app.watched().keys(), QStringList{film2});
    if (which != Marks::inSync) {
        QVERIFY(!app.recents().isEmpty());
        QCOMPARE(app.recents().first().key(), sport);
    }
    // The shown list: pinned first, the hidden one gone, the renamed one under its new name.
    QTRY_VERIFY(findNamed(app.shown()->live, kMarked, "Sports HQ"));
    QCOMPARE(app.shown()->live.first().key(), news);
    QVERIFY(!findNamed(app.shown()->live, kMarked, "Dead Channel"));
    if (which == Marks::inBackup)
        return;
    QCOMPARE(app.durations().keys(), QStringList{film});
    QCOMPARE(app.introWindows().keys(), QStringList{film});
    QCOMPARE(app.deckSkips().keys(), QStringList{film});
    if (which == Marks::inSync)
        return;
    QCOMPARE(env.settings->lastLive(), news);
    QCOMPARE(QStringList(app.deadKeys().cbegin(), app.deadKeys().cend()), QStringList{dead});
}

}  // namespace velmora::test
