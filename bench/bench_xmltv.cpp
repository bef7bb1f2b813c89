// velmora-bench xmltv FILE [FROM_MS TO_MS]
// Reads a guide (plain or gzip) once into memory, parses it three times with the window (by default the
// program's: 24 hours back to 8 hours ahead of now) and prints the channels and programmes kept and the best
// parse time as one JSON line.
#include "platform/errors.h"
#include "platform/json.h"
#include "services/guide/xmltv.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <iostream>
#include <limits>

namespace velmora {

// `args`: the words after the subcommand name.
int benchXmltv(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.size() != 1 && args.size() != 3) {
        err << "usage: velmora-bench xmltv FILE [FROM_MS TO_MS]\n";
        return 2;
    }
    QFile file(args[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args[0] << ": " << file.errorString() << '\n';
        return 1;
    }
    const QByteArray bytes = file.readAll();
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
        for (int run = 0; run < 3; ++run) {
            guide = XmltvData();
            QElapsedTimer timer;
            timer.start();
            guide = parseXmltvBytesJob(bytes, from, to);
            bestNs = std::min(bestNs, timer.nsecsElapsed());
        }
    } catch (const Error& e) {
        err << e.message() << '\n';
        return 1;
    }
    qint64 kept = 0;
    for (const auto& list : guide.programmes)
        kept += list.size();
    Json line = Json::object();
    line["channels"] = guide.programmes.size();
    line["programmes"] = kept;
    line["parseMs"] = double(bestNs / 100000) / 10.0;
    std::cout << line.dump() << std::endl;
    return 0;
}

}  // namespace velmora
