#pragma once

// Two playlists on loopback servers whose entries share their ids, and the check that what the user did on
// the first one's channels stays on them.
#include "platform/json.h"
#include "services/provider/m3u_parser.h"
#include "state/app_state.h"
#include "support/loopback_server.h"

#include <QtTest>

namespace velmora::test {

// Two playlists whose entries share their positions but not their channels.
inline const QString kM3u = QStringLiteral("M3U list");
inline const QString kPanel = QStringLiteral("Xtream panel");
inline const QStringList kM3uNames{"Sport Arena", "News One", "Kids Planet", "Dead Channel"};
inline const QStringList kPanelNames{"News One", "Movie Classics", "Sport Arena", "Kids Planet"};

inline QByteArray playlist(const QString& tag, const QStringList& names)
{
    QByteArray out = "#EXTM3U\n";
    for (int i = 0; i < names.size(); ++i) {
        out += "#EXTINF:-1 group-title=\"" + tag.toUtf8() + " tv\"," + names[i].toUtf8() + "\n";
        out += "http://streams.invalid/" + tag.toUtf8() + "/" + QByteArray::number(i) + ".ts\n";
    }
    out += "#EXTINF:-1 group-title=\"Films\"," + tag.toUtf8() + " film\nhttp://streams.invalid/movie/" + tag.toUtf8()
        + ".mp4\n";
    return out;
}

// The key of the entry at that position of the source's playlist, as the playlist's reading names it; for
// a source that is neither of the two, the position stands for the id.
inline QString key(const QString& kind, const QString& source, int position)
{
    const QStringList* names = source == kM3u ? &kM3uNames : source == kPanel ? &kPanelNames : nullptr;
    if (!names)
        return kind + u':' + source + u':' + QString::number(position);
    const Catalog c = parseM3u(playlist(source == kM3u ? "A" : "B", *names), source);
    qsizetype lives = 0, films = 0;
    for (qsizetype i = 0; i < c.playlistFilms.size(); ++i) {
        const bool film = c.playlistFilms.testBit(i);
        if (i == position)
            return film ? c.movies[films].key() : c.live[lives].key();
        ++(film ? films : lives);
    }
    return QString();
}

// The two playlists on loopback servers, as saved sources.
struct Sources {
    LoopbackServer a, b;
    Sources()
    {
        a.serve("/a.m3u", LoopbackResponse::text(playlist("A", kM3uNames)));
        b.serve("/b.m3u", LoopbackResponse::text(playlist("B", kPanelNames)));
    }
    Source m3u() { return Source{kM3u, SourceType::m3u, a.url("/a.m3u").toString(), {}, {}}; }
    Source panel() { return Source{kPanel, SourceType::m3u, b.url("/b.m3u").toString(), {}, {}}; }
    QStringList stored() { return {toJsonText(panel().toJson()), toJsonText(m3u().toJson())}; }
};

inline const MediaItem* findItem(const QList<MediaItem>& items, const QString& k)
{
    for (const MediaItem& i : items)
        if (i.key() == k)
            return &i;
    return nullptr;
}

inline QStringList keysOf(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& i : items)
        out << i.key();
    return out;
}

// What the user did on the playlist's channels, checked as every screen sees it: on that source's items only,
// none on the panel's items with the same ids, whichever of the two sources is the active one.
inline void checkOnPlaylistOnly(const AppState& app)
{
    const QList<MediaItem> live = app.shown()->live;
    // Pinned first, in pin order; the hidden one is gone; the renamed one keeps its place among the rest.
    QCOMPARE(keysOf(live.mid(0, 2)), QStringList({key("live", kM3u, 1), key("live", kM3u, 2)}));
    QVERIFY(!findItem(live, key("live", kM3u, 3)));
    QVERIFY(findItem(live, key("live", kM3u, 0)));
    QCOMPARE(findItem(live, key("live", kM3u, 0))->name(), QStringLiteral("Sports HQ"));
    for (int i = 0; i < kPanelNames.size(); ++i) {
        const MediaItem* other = findItem(live, key("live", kPanel, i));
        QVERIFY2(other, qPrintable(key("live", kPanel, i)));
        QCOMPARE(other->name(), kPanelNames[i]);
        QVERIFY(!app.isFavorite(*other));
        QVERIFY(!app.isPinned(other->key()));
        QVERIFY(!app.channelEdits().edit(other->key()));
    }
    QCOMPARE(app.favoriteKeys(), QStringList({key("live", kM3u, 1), key("movie", kM3u, 4)}));
    QCOMPARE(app.collections().keys(), QStringList{"Friday"});
    QCOMPARE(*app.collections().find("Friday"), QStringList({key("movie", kM3u, 4), key("live", kM3u, 2)}));
    QCOMPARE(app.reminders().size(), 1);
    QCOMPARE(app.reminders().first().ch, key("live", kM3u, 2));
    QCOMPARE(app.positions().keys(), QStringList{key("movie", kM3u, 4)});
    const MediaItem* otherFilm = findItem(app.catalog()->movies, key("movie", kPanel, 4));
    QVERIFY(otherFilm);
    QVERIFY(!app.resumeFor(*otherFilm));
    QVERIFY(!app.isFavorite(*otherFilm));
    QVERIFY(app.resumeFor(*findItem(app.catalog()->movies, key("movie", kM3u, 4))));
}

}  // namespace velmora::test
