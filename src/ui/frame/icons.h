#pragma once

#include "ui/frame/qml_singletons.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace velmora {

// The program's icons are small SVG files in qml/frame/icons/ (24 by 24); views draw their path data with Qt Quick
// Shapes (QML singleton Icons, used by the Icon widget), so no image plugin is needed.
class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Icons* instance();
    static Icons* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // The path data of the named icon's <path> elements, joined; empty for an unknown name.
    Q_INVOKABLE QString path(const QString& name);
    // The same, read from SVG text.
    static QString pathData(const QByteArray& svg);
    // Whether the named icon asks for the even-odd fill rule; SVG's default (and Material's) is non-zero.
    Q_INVOKABLE bool evenOdd(const QString& name);
    static bool evenOddRule(const QByteArray& svg);

private:
    Icons() = default;  // one instance, made by instance()
    struct Entry {
        QString path;
        bool evenOdd = false;
    };
    const Entry& entry(const QString& name);
    QHash<QString, Entry> m_cache;
};

}  // namespace velmora
