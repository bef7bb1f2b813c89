#include "ui/frame/views.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

namespace velmora {

namespace {

QHash<QString, QUrl> scanModule()
{
    QHash<QString, QUrl> urls;
    QDirIterator it(QStringLiteral(":/Velmora/qml"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        urls.insert(QFileInfo(path).completeBaseName(), QUrl(QStringLiteral("qrc") + path));
    }
    return urls;
}

}  // namespace

QUrl viewUrl(const QString& typeName)
{
    // The resources never change while the program runs: one scan serves every look-up.
    static const QHash<QString, QUrl> urls = scanModule();
    return urls.value(typeName);
}

Views* Views::instance()
{
    static Views views;
    return &views;
}

}  // namespace velmora
