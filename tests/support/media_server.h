#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <utility>

namespace velmora::test {

// A small HTTP/1.1 file server on 127.0.0.1 for playback tests: serves the files below its folder with
// byte ranges and keep-alive, answers 404 for missing (or marked) paths, and records every request with
// its headers exactly as they arrived.
class MediaServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QString path;  // without the query
        QList<std::pair<QByteArray, QByteArray>> headers;

        // The values of every header of this name (case-insensitive), in order.
        QList<QByteArray> values(const QByteArray& name) const;
    };

    explicit MediaServer(QString root, QObject* parent = nullptr);
    ~MediaServer() override;

    // Listens on 127.0.0.1 at a free port.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>/<path>".
    QString url(const QString& path) const;

    // The path answers 404 even when the file exists.
    void setMissing(const QString& path) { m_missing.insert(path); }

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requestsFor(const QString& pathPrefix) const;
    void clearRequests() { m_requests.clear(); }

private:
    void onConnection();
    void serve(class QTcpSocket* socket);
    QByteArray respond(const Request& request, bool& close);

    QString m_root;
    QTcpServer m_server;
    QSet<QString> m_missing;
    QList<Request> m_requests;
    QHash<class QTcpSocket*, QByteArray> m_buffers;
};

// Short test streams made with ffmpeg: "clip.mp4" (6 s of testsrc at 320x240 with a sine tone),
// "hls/index.m3u8" (the same clip in 2-second segments) and "chapters.mp4" (chapters "Intro" at 0 s,
// "Episode" at 2 s, "End Credits" at 5 s). Returns an error text, empty on success.
QString generateTestMedia(const QString& folder);

// One stream in two variants behind "variants/master.m3u8": 720 lines ("variants/v0/") and 360 lines
// ("variants/v1/"), each with its own audio, in 2-second segments, `seconds` long. Returns an error text,
// empty on success.
QString generateVariantStream(const QString& folder, int seconds);

// A film of that many seconds (testsrc at 320x240 with a sine tone, one key frame a second) written as an
// MP4 to `file`. Returns an error text, empty on success.
QString generateFilm(const QString& file, int seconds);

}  // namespace velmora::test
