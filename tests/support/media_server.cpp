/*
 * Serves files from a folder over HTTP/1.1, with keep-alive, HEAD and single byte ranges, and
 * creates sample films and HLS streams with the ffmpeg program. Incoming bytes gather in one
 * buffer per socket; serve() cuts request heads out of it, records them and writes what respond()
 * builds from the file on disk. The server works on socket signals and needs a running event loop,
 * while the generators block until ffmpeg ends. They return an empty string on success and an
 * error text otherwise.
 */
#include "support/media_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

namespace velmora::test {

// Keeps repeated headers in the order received. Callers here take value(0), which is empty when
// the header is absent.
QList<QByteArray> MediaServer::Request::values(const QByteArray& name) const
{
    QList<QByteArray> out;
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            out.append(v);
    return out;
}

// Only prepares the server; no connection can arrive until listen() has succeeded.
MediaServer::MediaServer(QString root, QObject* parent) : QObject(parent), m_root(std::move(root))
{
    connect(&m_server, &QTcpServer::newConnection, this, &MediaServer::onConnection);
}

MediaServer::~MediaServer()
{
    // The connections are the server's children: silence them before this object's members go.
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>()) {
        // Deleting an open socket can emit disconnected, whose handler would use the buffers and
        // schedule a second deletion.
        disconnect(socket, nullptr, this, nullptr);
        delete socket;
    }
}

bool MediaServer::listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

// The path is given without a leading slash. It is inserted last, so a "%20" in it is not taken
// for a placeholder.
QString MediaServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port()).arg(path);
}

// Recorded paths keep their leading slash, so the prefix needs one, unlike the argument of url().
// It is a plain text prefix: "/hls/seg1" also finds "/hls/seg10.ts".
QList<MediaServer::Request> MediaServer::requestsFor(const QString& pathPrefix) const
{
    QList<Request> out;
    for (const Request& r : m_requests)
        if (r.path.startsWith(pathPrefix))
            out.append(r);
    return out;
}

void MediaServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Drops the buffer together with the socket, so that no entry stays behind under a
            // dead pointer.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void MediaServer::serve(QTcpSocket* socket)
{
    // Creates an empty buffer on the first read of a socket. The reference holds only while the
    // entry exists, and the disconnected handler removes it.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // The limit covers all bytes waiting, not one head: 65536 still pass, 65537 end the
    // connection. abort() can emit disconnected at once and so remove the buffer, which is why
    // nothing may touch it afterwards.
    if (buffer.size() > 65536) {
        socket->abort();
        return;
    }
    // One read may bring several requests, which are answered in order. An incomplete head stays
    // in the buffer for the next read.
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        // Leaves out the query and decodes the rest: "/my%20clip.mp4?x=1" becomes "/my clip.mp4".
        request.path = QUrl(QString::fromUtf8(first.value(1))).path();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        // Recorded before the answer is built, so requests that end in 404 or 416 are listed as
        // well.
        m_requests.append(request);
        bool close = false;
        socket->write(respond(request, close));
        if (close) {
            // Lets the written answer go out before closing. Requests still in the buffer are not
            // answered.
            socket->disconnectFromHost();
            return;
        }
    }
}

QByteArray MediaServer::respond(const Request& request, bool& close)
{
    // HTTP/1.1 keeps a connection open unless told otherwise, so a missing header means
    // keep-alive. This must be set before answer() runs, which reads it by reference for its own
    // Connection line.
    close = request.values("Connection").value(0).compare("close", Qt::CaseInsensitive) == 0;
    const auto answer = [&](const QByteArray& status, const QList<QByteArray>& headers, const QByteArray& body) {
        QByteArray out = "HTTP/1.1 " + status + "\r\n";
        for (const QByteArray& h : headers)
            out += h + "\r\n";
        // A HEAD request gets the same length as a GET would, only without the body.
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
        out += "\r\n";
        if (request.method != "HEAD")
            out += body;
        return out;
    };

    const QString relative = request.path.mid(1);
    const QString file = QDir(m_root).filePath(relative);
    // Only a whole ".." segment counts, so a name such as "a..b.mp4" can still be served. The path
    // is already decoded here, so an encoded ".." is recognised too.
    const bool escapes = relative.split(u'/').contains(QStringLiteral(".."));
    // Entries of m_missing carry no leading slash. They get a 404 even when the file exists, which
    // lets a test play a lost segment.
    if (escapes || m_missing.contains(relative) || !QFileInfo(file).isFile())
        return answer("404 Not Found", {"Content-Type: text/plain"}, "not found");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return answer("404 Not Found", {"Content-Type: text/plain"}, "not found");
    const QByteArray data = f.readAll();

    QByteArray type = "application/octet-stream";
    if (relative.endsWith(u".mp4"))
        type = "video/mp4";
    else if (relative.endsWith(u".m3u8"))
        type = "application/vnd.apple.mpegurl";
    else if (relative.endsWith(u".ts"))
        type = "video/mp2t";

    const QByteArray range = request.values("Range").value(0);
    // Takes one range with a start. A suffix range such as "bytes=-500" or a list of ranges does
    // not match and gets the whole file with 200.
    static const QRegularExpression bytes(QStringLiteral(R"(^bytes=(\d+)-(\d*)$)"));
    const auto m = bytes.match(QString::fromLatin1(range));
    if (m.hasMatch()) {
        const qint64 from = m.captured(1).toLongLong();
        // Both ends are inclusive. For a file of 1000 bytes, "bytes=200-" runs from 200 to 999,
        // and "bytes=900-2000" is cut back to 900-999.
        qint64 to = m.captured(2).isEmpty() ? data.size() - 1 : m.captured(2).toLongLong();
        to = std::min<qint64>(to, data.size() - 1);
        // Catches a start at or past the end, such as 1000 in a 1000-byte file, and a reversed
        // range such as 5-2. An empty file ends here for any range.
        if (from >= data.size() || from > to)
            return answer("416 Range Not Satisfiable", {"Content-Range: bytes */" + QByteArray::number(data.size())}, {});
        return answer("206 Partial Content",
                      {"Content-Type: " + type, "Accept-Ranges: bytes",
                       "Content-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(to) + '/'
                           + QByteArray::number(data.size())},
                      data.mid(from, to - from + 1));
    }
    return answer("200 OK", {"Content-Type: " + type, "Accept-Ranges: bytes"}, data);
}

namespace {

// Existing output is overwritten without asking, since a prompt would block the run. Only errors
// are printed, so standard error can serve as the message.
QString runFfmpeg(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                                        QStringLiteral("error"), QStringLiteral("-y")}
                                                + args);
    // An ffmpeg that cannot be started also fails the wait, leaving the message without details.
    // The exit code means something only after a normal exit, so that is checked first.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}

// A moving test picture and a 440 Hz tone, both 6 seconds long: 150 frames at 25 a second. The
// chapters written in generateTestMedia() rely on this length.
QStringList sourceArgs()
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc=size=320x240:rate=25:duration=6"), QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=6")};
}

// A key frame at least every 25 frames is one a second at this rate, which gives the later HLS
// cut, made without re-encoding, places to split.
QStringList codecArgs()
{
    return {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-g"), QStringLiteral("25"),
            QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest")};
}

}  // namespace

// Both sources get the same duration. The wait is twice that of runFfmpeg(), as the caller chooses
// the length. With faststart the index sits at the front of the file, so a player can begin before
// it has everything.
QString generateFilm(const QString& file, int seconds)
{
    const QString d = QStringLiteral(":duration=") + QString::number(seconds);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("testsrc=size=320x240:rate=25") + d, QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("sine=frequency=440") + d, QStringLiteral("-c:v"),
                  QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"),
                  QStringLiteral("yuv420p"), QStringLiteral("-g"), QStringLiteral("25"), QStringLiteral("-c:a"),
                  QStringLiteral("aac"), QStringLiteral("-shortest"), QStringLiteral("-movflags"),
                  QStringLiteral("+faststart"), file});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(ffmpeg.readAllStandardError());
    return {};
}

QString generateVariantStream(const QString& folder, int seconds)
{
    QDir dir(folder);
    // mkpath() also succeeds for folders that already exist, so the call can be repeated.
    if (!dir.mkpath(QStringLiteral("variants/v0")) || !dir.mkpath(QStringLiteral("variants/v1")))
        return QStringLiteral("cannot create ") + folder;
    const QString d = QStringLiteral(":duration=") + QString::number(seconds);
    const QString out = dir.filePath(QStringLiteral("variants"));
    // The 720p picture is split and one copy scaled to 360p; the tone is mapped twice because each
    // variant needs its own audio. Pair 0 gets 1500k of video and pair 1 gets 300k, and %v becomes
    // the pair's number, as in variants/v0/seg0.ts. A list size of 0 keeps all segments in the
    // playlists.
    return runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc=size=1280x720:rate=25") + d, QStringLiteral("-f"), QStringLiteral("lavfi"),
                      QStringLiteral("-i"), QStringLiteral("sine=frequency=440") + d, QStringLiteral("-filter_complex"),
                      QStringLiteral("[0:v]split=2[high][low0];[low0]scale=640:360[low]"), QStringLiteral("-map"),
                      QStringLiteral("[high]"), QStringLiteral("-map"), QStringLiteral("[low]"), QStringLiteral("-map"),
                      QStringLiteral("1:a"), QStringLiteral("-map"), QStringLiteral("1:a"), QStringLiteral("-c:v"),
                      QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                      QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-g"), QStringLiteral("25"),
                      QStringLiteral("-b:v:0"), QStringLiteral("1500k"), QStringLiteral("-b:v:1"), QStringLiteral("300k"),
                      QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-f"), QStringLiteral("hls"),
                      QStringLiteral("-hls_time"), QStringLiteral("2"), QStringLiteral("-hls_list_size"), QStringLiteral("0"),
                      QStringLiteral("-var_stream_map"), QStringLiteral("v:0,a:0 v:1,a:1"), QStringLiteral("-master_pl_name"),
                      QStringLiteral("master.m3u8"), QStringLiteral("-hls_segment_filename"), out + QStringLiteral("/v%v/seg%d.ts"),
                      out + QStringLiteral("/v%v/index.m3u8")});
}

QString generateTestMedia(const QString& folder)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("hls")))
        return QStringLiteral("cannot create ") + folder;

    // Comes first because the stream and the film with chapters are both made from this clip.
    QString error = runFfmpeg(sourceArgs() + codecArgs()
                              + QStringList{QStringLiteral("-movflags"), QStringLiteral("+faststart"),
                                            dir.filePath(QStringLiteral("clip.mp4"))});
    if (!error.isEmpty())
        return error;

    // Copies the streams instead of encoding again. The bitstream filter changes H.264 from the
    // length-prefixed form used in MP4 to the start codes MPEG-TS needs. Six seconds cut at 2 give
    // about three segments.
    error = runFfmpeg({QStringLiteral("-i"), dir.filePath(QStringLiteral("clip.mp4")), QStringLiteral("-c"),
                       QStringLiteral("copy"), QStringLiteral("-bsf:v"), QStringLiteral("h264_mp4toannexb"),
                       QStringLiteral("-f"), QStringLiteral("hls"), QStringLiteral("-hls_time"), QStringLiteral("2"),
                       QStringLiteral("-hls_list_size"), QStringLiteral("0"), QStringLiteral("-hls_segment_filename"),
                       dir.filePath(QStringLiteral("hls/seg%d.ts")), dir.filePath(QStringLiteral("hls/index.m3u8"))});
    if (!error.isEmpty())
        return error;

    QFile meta(dir.filePath(QStringLiteral("chapters.txt")));
    if (!meta.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write chapters.txt");
    // With a time base of 1/1000 the marks are milliseconds: 0-2 s, 2-5 s and 5-6 s, without gaps
    // and ending with the clip.
    meta.write(";FFMETADATA1\n"
               "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=2000\ntitle=Intro\n"
               "[CHAPTER]\nTIMEBASE=1/1000\nSTART=2000\nEND=5000\ntitle=Episode\n"
               "[CHAPTER]\nTIMEBASE=1/1000\nSTART=5000\nEND=6000\ntitle=End Credits\n");
    // Closing flushes the text to disk, where ffmpeg is about to read it.
    meta.close();
    // Streams come from input 0, the clip, and chapters from input 1, the text file.
    return runFfmpeg({QStringLiteral("-i"), dir.filePath(QStringLiteral("clip.mp4")), QStringLiteral("-i"),
                      meta.fileName(), QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-map_chapters"),
                      QStringLiteral("1"), QStringLiteral("-c"), QStringLiteral("copy"),
                      dir.filePath(QStringLiteral("chapters.mp4"))});
}

}  // namespace velmora::test
