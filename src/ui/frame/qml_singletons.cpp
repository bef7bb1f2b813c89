/*
 * Keeps a table of weak pointers by name: a later object replaces an earlier one, and a deleted or
 * unknown one reads as null.
 */
#include "ui/frame/qml_singletons.h"

#include <QHash>
#include <QPointer>

namespace velmora {

namespace {
QHash<QString, QPointer<QObject>>& provided()
{
    static QHash<QString, QPointer<QObject>> instances;
    return instances;
}
}  // namespace

void provideQmlSingleton(const QString& name, QObject* object)
{
    provided().insert(name, object);
}

QObject* providedQmlSingleton(const QString& name)
{
    return provided().value(name);
}

}  // namespace velmora
