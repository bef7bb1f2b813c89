/*
 * Finds QML views by type name among the program's resources and builds them. The createView()
 * that takes a name looks up its address and hands over to the one that takes an address, which
 * loads the component, checks its state and creates the object.
 */
#include "ui/frame/views.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QQmlComponent>

namespace velmora {

namespace {

QHash<QString, QUrl> scanModule()
{
    QHash<QString, QUrl> urls;
    QDirIterator it(QStringLiteral(":/Velmora/qml"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // ":/Velmora/qml/a/B.qml" is stored under "B" as "qrc:/Velmora/qml/a/B.qml". The folder is
        // not part of the key, so of two files with the same name the one found later replaces the
        // other.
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

QObject* createView(QQmlEngine& engine, const QString& typeName, const QVariantMap& properties,
                    QQmlContext* context, QString* error)
{
    const QUrl url = viewUrl(typeName);
    if (url.isEmpty()) {
        if (error)
            *error = QStringLiteral("There is no view named ") + typeName;
        return nullptr;
    }
    return createView(engine, url, typeName, properties, context, error);
}

QObject* createView(QQmlEngine& engine, const QUrl& url, const QString& typeName, const QVariantMap& properties,
                    QQmlContext* context, QString* error)
{
    QString reason;
    QObject* view = nullptr;
    QQmlComponent component(&engine, url);
    if (component.isLoading())
        reason = typeName + QStringLiteral(" is still loading");
    else if (!component.isReady())
        reason = component.errorString();
    else if (!(view = component.createWithInitialProperties(properties, context)))
        reason = component.errorString();
    // On success the reason is empty, which clears any text the caller's string held before.
    if (error)
        *error = reason.trimmed();
    return view;
}

Views* Views::instance()
{
    static Views views;
    return &views;
}

}  // namespace velmora
