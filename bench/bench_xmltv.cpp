// velmora-bench xmltv [--dump] [--stream] FILE [FROM_MS TO_MS]
// Reads a guide (plain or gzip) once into memory (or, with --stream, in pieces from the file), parses it three
// times with the window (by default the program's: 24 hours back to 8 hours ahead of now) and prints the
// channels, programmes and names kept, the best parse time and the peak memory as one JSON line. A plain guide
// in memory is read in slices on the thread pool (pin the run to a set of cores, not one); gzip and --stream
// are read in one piece.
#include "bench.h"
#include "platform/errors.h"
#include "platform/json.h"
#include "services/guide/xmltv.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <iostream>
#include <limits>

namespace velmora {

namespace {

void dumpGuide(const XmltvData& guide)
{
    QStringList channels = guide.programmes.keys();
    channels.sort();
    for (const QString& channel : std::as_const(channels)) {
        for (const Programme& p : guide.programmes.value(channel)) {
            Json line = Json::object();
            line["channel"] = toJson(channel);
            line["title"] = toJson(p.title);
            line["start"] = p.start.toMSecsSinceEpoch();
            line["stop"] = p.stop.toMSecsSinceEpoch();
            line["desc"] = p.desc ? toJson(*p.desc) : Json(nullptr);
            std::cout << line.dump() << '\n';
        }
    }
    QStringList names = guide.channelIdByName.keys();
    names.sort();
    for (const QString& name : std::as_const(names)) {
        Json line = Json::object();
        line["name"] = toJson(name);
        line["channel"] = toJson(guide.channelIdByName.value(name));
        std::cout << line.dump() << '\n';
    }
    std::cout.flush();
}

// The guide read from the file in pieces, as a download delivers it: the file is never held whole.
XmltvData streamFile(QFile& file, qint64 from, qint64 to)
{
    file.seek(0);
    XmltvStream stream(from, to);
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(piece.data(), piece.size());
        if (n <= 0)
            break;
        stream.push(QByteArrayView(piece.constData(), n));
    }
    return stream.finish();
}

}  // namespace

// velmora-bench xmltv [--dump] [--stream] FILE [FROM_MS TO_MS]. --stream reads the file in pieces instead of
// from memory (peak memory then leaves the file out); --dump prints one JSON line per programme and name.
int benchXmltv(const QStringList& arguments)
{
    QTextStream err(stderr);
    QStringList args = arguments;
    const bool dump = bench::takeDumpFlag(args);
    const bool streamed = args.removeAll(QStringLiteral("--stream")) > 0;
    if (args.size() != 1 && args.size() != 3) {
        err << "usage: velmora-bench xmltv [--dump] [--stream] FILE [FROM_MS TO_MS]\n";
        return 2;
    }
    QFile file(args[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args[0] << ": " << file.errorString() << '\n';
        return 1;
    }
    const QByteArray bytes = streamed ? QByteArray() : file.readAll();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 from = now - 24 * 3600 * 1000LL;
    qint64 to = now + 8 * 3600 * 1000LL;
    if (args.size() == 3) {
        bool okFrom = false, okTo = false;
        from = args[1].toLongLong(&okFrom);
        to = args[2].toLongLong(&okTo);
        if (!okFrom || !okTo) {
            err << "FROM_MS and TO_MS are milliseconds since the epoch\n";
            return 2;
        }
    }

    qint64 bestNs = std::numeric_limits<qint64>::max();
    XmltvData guide;
    try {
        for (int run = 0; run < (dump ? 1 : 3); ++run) {
            guide = XmltvData();
            QElapsedTimer timer;
            timer.start();
            guide = streamed ? streamFile(file, from, to) : parseXmltvBytesJob(bytes, from, to);
            bestNs = std::min(bestNs, timer.nsecsElapsed());
        }
    } catch (const Error& e) {
        err << e.message() << '\n';
        return 1;
    }
    if (dump) {
        dumpGuide(guide);
        return 0;
    }
    qint64 kept = 0;
    for (const auto& list : guide.programmes)
        kept += list.size();
    Json line = Json::object();
    line["channels"] = guide.programmes.size();
    line["programmes"] = kept;
    line["names"] = guide.channelIdByName.size();
    line["parseMs"] = double(bestNs / 100000) / 10.0;
    line["streamed"] = streamed;
    line["peakRssMB"] = std::round(bench::peakRssMB() * 10) / 10;
    std::cout << line.dump() << std::endl;
    return 0;
}

}  // namespace velmora
