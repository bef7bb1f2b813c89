#pragma once

#include <QJSEngine>
#include <QObject>
#include <QString>

namespace velmora {

// Hands an object that C++ owns to QML as a singleton instance: no engine may ever delete it.
template <typename T>
T* cppOwnedSingleton(T* object)
{
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

// Singletons whose instance the start-up code makes (the state objects, the root controller). A retry after a
// failed start makes new ones: each engine created afterwards gets the object provided last under the name.
void provideQmlSingleton(const QString& name, QObject* object);
QObject* providedQmlSingleton(const QString& name);

template <typename T>
T* providedSingleton(const char* name)
{
    return cppOwnedSingleton(qobject_cast<T*>(providedQmlSingleton(QString::fromLatin1(name))));
}

}  // namespace velmora
