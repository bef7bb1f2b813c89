#pragma once

#include "ui/frame/qml_singletons.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

namespace velmora {

// The address of a view of the module by its type name (its file name without ".qml"), wherever its feature
// folder puts it; an empty address for a name the module does not have. Pages, home layouts and backdrops are
// chosen by name at run time, so their files can move between folders without breaking the choice.
QUrl viewUrl(const QString& typeName);

// Builds the view of that type name with these initial properties in the context given (the engine's root
// context when null). A view is created only from a component that is ready: for no such view, a file that
// does not compile or one still loading, the result is null and *error says why. (Creating with initial
// properties from a component that is not ready warns and then crashes in Qt 6.4.)
QObject* createView(QQmlEngine& engine, const QString& typeName, const QVariantMap& properties,
                    QQmlContext* context = nullptr, QString* error = nullptr);
// The same for the view at that address, called typeName in the reasons.
QObject* createView(QQmlEngine& engine, const QUrl& url, const QString& typeName, const QVariantMap& properties,
                    QQmlContext* context = nullptr, QString* error = nullptr);

// The same for views: QML singleton Views.
class Views : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Views* instance();
    static Views* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    Q_INVOKABLE QUrl url(const QString& typeName) const { return viewUrl(typeName); }

private:
    Views() = default;  // one instance, made by instance()
};

}  // namespace velmora
