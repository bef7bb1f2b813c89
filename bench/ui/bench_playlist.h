/*
 * Builds the input of a playlist bench and serves it over local HTTP. A body of synthetic entries
 * is handed both to the server, which sends it for each complete request, and to the helper that
 * stores it in the catalogue cache under a source pointing at that server. A request passes
 * through two stages, bytes gathered per socket and then a queue of sockets to answer, and holding
 * stops only the second. The server works through signals, so the thread's event loop must run for
 * it to answer.
 */
#pragma once

// The playlist source of the UI benches: a loopback server that answers every GET with one playlist (and can
// hold its answers), a synthetic playlist with the mix of tools/gen-playlist.py, and the source with its saved copy.

#include "models/source.h"
#include "services/provider/catalog_cache.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRandomGenerator>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <iterator>
#include <utility>

namespace velmora::bench {

// Answers every GET with the playlist; while held, answers wait until release().
class PlaylistServer : public QObject {
public:
    explicit PlaylistServer(QByteArray body) : m_body(std::move(body))
    {
        // No port is given, so the system picks a free one; url() reads it back and is valid only
        // after this call.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, hence the loop.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // A request may arrive in pieces, so the bytes are gathered until the blank
                    // line that ends the header.
                    m_pending[socket].append(socket->readAll());
                    if (m_pending[socket].contains("\r\n\r\n"))
                        m_ready.append(QPointer<QTcpSocket>(socket));
                    flush();
                });
            }
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/list.m3u").arg(m_server.serverPort()); }
    void hold() { m_held = true; }
    void release()
    {
        m_held = false;
        flush();
    }
    int served() const { return m_served; }

private:
    void flush()
    {
        if (m_held)
            return;
        // Taking the whole queue out leaves m_ready empty, so no queued entry is answered twice.
        for (const QPointer<QTcpSocket>& socket : std::exchange(m_ready, {})) {
            // A client that hung up during a hold has had its socket deleted, which leaves the
            // QPointer null.
            if (!socket)
                continue;
            m_pending.remove(socket.data());
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: audio/x-mpegurl\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(m_body.size()) + "\r\n\r\n");
            socket->write(m_body);
            // The socket closes only after the written bytes have gone out; its disconnected
            // signal then deletes it.
            socket->disconnectFromHost();
            ++m_served;
        }
    }

    QTcpServer m_server;
    QByteArray m_body;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<QPointer<QTcpSocket>> m_ready;
    bool m_held = false;
    int m_served = 0;
};

// Runs of one group: about 40% live channels, 45% films, 15% series episodes.
inline QByteArray syntheticPlaylist(int entries)
{
    static const char* countries[] = {"UK", "US", "DE", "FR", "ES", "IT", "PT", "NL", "PL", "TR", "AR", "IN", "BR", "CA"};
    static const char* genres[] = {"Entertainment", "News", "Sports", "Movies", "Kids", "Documentary", "Music"};
    static const char* vodGenres[] = {"Action", "Comedy", "Drama", "Horror", "Thriller", "Animation", "Family"};
    static const char* words[] = {"Star", "Prime", "Nova", "City", "One", "Max", "Cinema", "World", "Gold", "Plus",
                                  "Sport", "Arena", "Zeit", "Télé", "Música", "Noticias", "Café", "Kanal", "Night"};
    static const char* titles[] = {"The", "Last", "Night", "Return", "Dark", "River", "Code", "Empire", "Secret",
                                   "Silent", "Storm", "Lost", "Kingdom", "Winter", "Road", "Fire", "Blue", "Été"};
    // The fixed seed repeats the same draws in each run, which keeps figures comparable.
    QRandomGenerator rng(1);
    const auto pick = [&rng](const auto& list) { return list[rng.bounded(int(std::size(list)))]; };
    QByteArray out;
    // A size estimate to avoid regrowth, 34.5 MB for 150,000 entries; the cast keeps the product
    // out of int range limits.
    out.reserve(qsizetype(entries) * 230);
    out += "#EXTM3U url-tvg=\"http://epg.example.net/guide.xml.gz\"\n";
    int i = 0;
    while (i < entries) {
        // Drawn once per group: 0 to 39 is live, 40 to 84 films, 85 to 99 series, so the shares
        // hold only roughly for entries.
        const int kind = rng.bounded(100);
        const char* country = pick(countries);
        QByteArray group;
        if (kind < 40)
            group = QByteArray(country) + " | " + pick(genres);
        else
            group = QByteArray(kind < 85 ? "VOD | " : "SERIES | ") + pick(vodGenres) + ' ' + country;
        // A run has 20 to 599 entries, cut to what is left: with 1000 wanted and 900 written, a
        // draw of 300 becomes 100.
        for (int run = std::min(20 + rng.bounded(580), entries - i); run > 0; --run, ++i) {
            if (kind < 40) {
                // The index makes each channel name unique: "Star Nova 7" in UK gets the id
                // "starnova7.uk".
                const QByteArray name = QByteArray(pick(words)) + ' ' + pick(words) + ' ' + QByteArray::number(i);
                out += "#EXTINF:-1 tvg-id=\"" + name.toLower().replace(' ', "") + '.' + QByteArray(country).toLower()
                    + "\" tvg-name=\"" + country + ": " + name + "\" tvg-logo=\"http://logo.example.net/p/"
                    + QByteArray::number(i) + ".png\" group-title=\"" + group + "\"";
                if (rng.bounded(10) < 3)
                    out += " catchup=\"xc\" catchup-days=\"7\"";
                out += "," + QByteArray(country) + ": " + name + "\nhttp://tv.example.net/live/u1234/p5678/"
                    + QByteArray::number(100000 + i) + ".ts\n";
                continue;
            }
            QByteArray title;
            for (int w = 1 + rng.bounded(kind < 85 ? 4 : 3); w > 0; --w)
                title += QByteArray(pick(titles)) + (w > 1 ? " " : "");
            // Years run from 1960 to 2024, episodes from S01 E10 to S09 E23.
            if (kind < 85)
                title += " (" + QByteArray::number(1960 + rng.bounded(65)) + ')';
            else
                title += " S0" + QByteArray::number(1 + rng.bounded(9)) + " E" + QByteArray::number(10 + rng.bounded(14));
            out += "#EXTINF:-1 tvg-id=\"\" tvg-name=\"" + title + "\" tvg-logo=\"https://img.example.org/t/p/w500/"
                + QByteArray::number(rng.generate64(), 16) + ".jpg\" group-title=\"" + group + "\"," + title + '\n';
            // Films and series number from different bases; from index 100000 the ranges meet, and
            // the path still tells them apart.
            out += QByteArray(kind < 85 ? "http://tv.example.net/movie/u1234/p5678/" : "http://tv.example.net/series/u1234/p5678/")
                + QByteArray::number((kind < 85 ? 200000 : 300000) + i) + ".mkv\n";
        }
    }
    return out;
}

// The playlist source "Bench" that `server` serves, with its saved copy in the library cache as a previous run
// left it (the library root must be set first).
inline Source savedPlaylistSource(const PlaylistServer& server, const QByteArray& body)
{
    Source source;
    source.name = QStringLiteral("Bench");
    source.type = SourceType::m3u;
    source.url = server.url();
    // Blocks until the save has finished, so the copy is in place before the caller starts the
    // program.
    QCoro::waitFor(CatalogCache::save(source, CatalogCache::kPlaylistKind, {body}));
    return source;
}

}  // namespace velmora::bench
