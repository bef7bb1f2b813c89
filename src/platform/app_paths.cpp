#include "platform/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace velmora {

namespace {
QString g_root;

QString ensured(const QString& path)
{
    QDir().mkpath(path);
    return path;
}
}  // namespace

void AppPaths::setRoot(const QString& root) { g_root = root; }

QString AppPaths::supportDir()
{
    if (!g_root.isEmpty())
        return ensured(g_root + QStringLiteral("/support"));
    const QString env = qEnvironmentVariable("VELMORA_HOME");
    if (!env.isEmpty())
        return ensured(env + QStringLiteral("/support"));
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

QString AppPaths::tempDir()
{
    if (!g_root.isEmpty())
        return ensured(g_root + QStringLiteral("/tmp"));
    return QDir::tempPath();
}

QString AppPaths::prefsFile() { return supportDir() + QStringLiteral("/preferences.sqlite"); }
QString AppPaths::cacheDir() { return supportDir() + QStringLiteral("/library"); }

}  // namespace velmora
