// Fuzzes the update archive reader, which checks every entry of a downloaded release and writes it into the
// staging folder. The first byte picks the form of the rest: lines that each make one tar entry ("<type><name>"
// and, after a tab, its link or data: the names, links and kinds reach the checks at once), a tar that is
// gzip-compressed here (its header checksums made right first, so that mutations reach the fields behind
// them), a gzip stream as it is, or a zip. Any outcome but staging or a clean refusal is a bug, and nothing may
// ever land outside the staging folder or point out of it.
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF
//   cmake --build build-fuzz --target fuzz_update_archive
//   build-fuzz/fuzz/fuzz_update_archive -dict=fuzz/fuzz_update_archive.dict CORPUS_DIR
#include "platform/errors.h"
#include "services/update/self_update.h"

#include "../tests/support/gzip_bytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace velmora;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Walks the tar's headers as a reader would and gives each the checksum it needs.
void sealTarHeaders(QByteArray& tar)
{
    qsizetype at = 0;
    while (at + 512 <= tar.size()) {
        char* h = tar.data() + at;
        if (std::all_of(h, h + 512, [](char c) { return c == '\0'; })) {
            at += 512;
            continue;
        }
        std::memset(h + 148, ' ', 8);
        unsigned sum = 0;
        for (int i = 0; i < 512; ++i)
            sum += uchar(h[i]);
        std::snprintf(h + 148, 8, "%06o", sum & 0777777);
        h[155] = ' ';
        qint64 size = 0;
        for (int i = 124; i < 136 && h[i] >= '0' && h[i] <= '7'; ++i)
            size = size * 8 + (h[i] - '0');
        at += 512 + (std::min<qint64>(size, tar.size()) + 511) / 512 * 512;
    }
}

// One ustar entry per line: its type, its name, and after a tab the link (for a link) or the data.
QByteArray tarOfLines(const QByteArray& lines)
{
    QByteArray tar;
    for (const QByteArray& line : lines.split('\n')) {
        if (line.isEmpty())
            continue;
        const char type = line.at(0);
        const qsizetype tab = line.indexOf('\t');
        const QByteArray name = line.mid(1, tab < 0 ? -1 : tab - 1).left(100);
        const QByteArray rest = tab < 0 ? QByteArray() : line.mid(tab + 1);
        const bool link = type == '1' || type == '2';
        const QByteArray data = link ? QByteArray() : rest;
        QByteArray h(512, '\0');
        std::memcpy(h.data(), name.constData(), size_t(name.size()));
        std::memcpy(h.data() + 100, "0000755", 7);
        std::snprintf(h.data() + 124, 12, "%011llo", static_cast<unsigned long long>(data.size()));
        h[156] = type;
        if (link)
            std::memcpy(h.data() + 157, rest.constData(), size_t(std::min<qsizetype>(rest.size(), 100)));
        std::memcpy(h.data() + 257, "ustar\0" "00", 8);
        tar += h + data + QByteArray((512 - data.size() % 512) % 512, '\0');
    }
    return tar + QByteArray(1024, '\0');
}

bool inside(const QString& path, const QString& root) { return path == root || path.startsWith(root + u'/'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryDir dir;
    check(dir.isValid());
    const int form = data[0] % 4;
    QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (form <= 1) {
        if (form == 0)
            body = tarOfLines(body);
        sealTarHeaders(body);
        body = test::gzipBytes(body);
    }
    const QString archive = dir.filePath(QStringLiteral("release"));
    const QString stage = QDir(dir.path()).canonicalPath() + QStringLiteral("/stage");
    QFile out(archive);
    check(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(body) == body.size());
    out.close();
    QDir(stage).removeRecursively();
    check(QDir().mkpath(stage));
    try {
        stageUpdateArchive(archive, form == 3 ? UpdateTarget::windows : UpdateTarget::linux, stage);
    } catch (const Error&) {
        // A clean refusal.
    }
    // Beside the stage only the archive, and every link in it resolves inside it.
    QStringList beside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    beside.sort();
    check(beside == (QStringList{QStringLiteral("release"), QStringLiteral("stage")}));
    QDirIterator it(stage, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        check(entry.isDir() || entry.isFile() || entry.isSymLink());
        if (!entry.isSymLink())
            continue;
        const QString target = entry.canonicalFilePath();
        check(target.isEmpty() ? inside(QDir::cleanPath(entry.symLinkTarget()), stage) : inside(target, stage));
    }
    return 0;
}
