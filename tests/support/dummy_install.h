#pragma once

#include "services/update/self_update.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace velmora::test {

// An installation whose old program is a script that marks itself ("old" in `marker`) and runs until `stop`
// exists, and a release for it in the update folder: by default a new script that marks itself "new" and ends,
// with its data beside it, packed with tar; or a given archive.
struct DummyInstall {
    QTemporaryDir root;
    QString dir;
    QString prog;
    QString marker;
    QString stop;
    QProcess old;
    QString archive;
    QString digest;

    static bool write(const QString& path, const QByteArray& bytes, bool executable = false)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
        f.close();
        return !executable || f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Packs a folder's contents the way a release is packed (its entries at the top).
    static bool pack(const QString& folder, const QString& archive)
    {
        QProcess tar;
        tar.start(QStringLiteral("tar"), {QStringLiteral("-czf"), archive, QStringLiteral("-C"), folder, QStringLiteral(".")});
        return tar.waitForFinished(30000) && tar.exitStatus() == QProcess::NormalExit && tar.exitCode() == 0;
    }

    bool setUp(const QString& release = {})
    {
        dir = root.filePath(QStringLiteral("Velmora O'Brien $(true) app"));
        prog = dir + QStringLiteral("/velmora");
        marker = root.filePath(QStringLiteral("marker"));
        stop = root.filePath(QStringLiteral("stop"));
        if (!QDir().mkpath(dir + QStringLiteral("/lib")))
            return false;
        const QByteArray oldProg = "#!/bin/sh\nd=$(dirname \"$0\")\necho old > \"$d/../marker\"\n"
                                   "while [ ! -e \"$d/../stop\" ]; do sleep 0.05; done\n";
        if (!write(prog, oldProg, true) || !write(dir + QStringLiteral("/lib/data.txt"), "v1")
            || !write(dir + QStringLiteral("/settings.local"), "kept"))
            return false;
        archive = makeUpdateFolder() + QStringLiteral("/velmora-2.0-linux-x64.tar.gz");
        if (!release.isEmpty()) {
            if (!QFile::copy(release, archive))
                return false;
        } else {
            // The new program and its data, at the archive's top level, with a link among them.
            const QString stage = root.filePath(QStringLiteral("release"));
            QDir().mkpath(stage + QStringLiteral("/lib"));
            if (!write(stage + QStringLiteral("/velmora"), "#!/bin/sh\nd=$(dirname \"$0\")\necho new > \"$d/../marker\"\n",
                       true)
                || !write(stage + QStringLiteral("/lib/data.txt"), "v2")
                || !QFile::link(QStringLiteral("data.txt"), stage + QStringLiteral("/lib/current.txt"))
                || !pack(stage, archive))
                return false;
        }
        digest = QString::fromLatin1(QCryptographicHash::hash(read(archive), QCryptographicHash::Sha256).toHex());
        old.start(prog, {});
        return old.waitForStarted();
    }

    InstallPlan plan() const
    {
        return InstallPlan{archive, digest, dir, prog, old.processId(), root.filePath(QStringLiteral("update-result"))};
    }

    // Lets the old program end, as the program does once the script has started.
    bool endOld()
    {
        QFile::remove(marker);
        return write(stop, "stop");
    }
};

}  // namespace velmora::test
