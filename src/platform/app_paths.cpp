#include "platform/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace velmora {

namespace {
QString g_root;

// Made when missing; ours, so private either way (a folder from an older run is tightened too).
QString ensured(const QString& path)
{
    QDir().mkpath(path);
    AppPaths::makePrivate(path);
    return path;
}

// The chosen data folder, empty for the default one.
QString chosenRoot()
{
    if (!g_root.isEmpty())
        return g_root;
    return qEnvironmentVariable("VELMORA_HOME");
}
}  // namespace

void AppPaths::setRoot(const QString& root) { g_root = root; }

QString AppPaths::supportDir()
{
    const QString root = chosenRoot();
    if (!root.isEmpty()) {
        if (!QFileInfo::exists(root))
            ensured(root);
        return ensured(root + QStringLiteral("/support"));
    }
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

QString AppPaths::tempDir()
{
    if (!g_root.isEmpty())
        return ensured(g_root + QStringLiteral("/tmp"));
    // Our own folder rather than the shared one: files the player reads from here (shaders, subtitles)
    // must not be placed or swapped by another user of the machine.
    return ensured(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tmp"));
}

QString AppPaths::secretService()
{
    const QString root = chosenRoot();
    if (root.isEmpty())
        return QStringLiteral("Velmora");
    // The absolute, cleaned path: "a/b/" and "./a/b" are the same folder.
    return QStringLiteral("Velmora ") + QDir::cleanPath(QDir(root).absolutePath());
}

void AppPaths::makePrivate(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return;
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (info.isDir())
        p |= QFile::ExeOwner;
    QFile::setPermissions(path, p);
}

QString AppPaths::prefsFile() { return supportDir() + QStringLiteral("/preferences.sqlite"); }
QString AppPaths::cacheDir() { return supportDir() + QStringLiteral("/library"); }

}  // namespace velmora
