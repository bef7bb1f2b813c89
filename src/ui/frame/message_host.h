#pragma once

#include "ui/frame/qml_singletons.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace velmora {

// Brief messages of the program's services (routing's "This channel has no catch-up.") for the bottom of
// the current screen (QML singleton Messages; the root view shows them).
class MessageHost : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Messages)
    QML_SINGLETON

public:
    static MessageHost* instance();
    static MessageHost* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    void show(const QString& text) { Q_EMIT shown(text); }

Q_SIGNALS:
    void shown(const QString& text);

private:
    MessageHost() = default;
};

}  // namespace velmora
