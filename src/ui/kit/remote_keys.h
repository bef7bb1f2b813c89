#pragma once

#include "ui/frame/qml_singletons.h"

#include <QObject>
#include <QQmlEngine>

namespace velmora {

// The one table that turns the keys of keyboards and TV remotes (Qt::Key values) into the logical keys the
// views act on (QML singleton RemoteKeys: RemoteKeys.logical(event.key)).
class RemoteKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Logical {
        None,
        Up,
        Down,
        Left,
        Right,
        Select,
        Back,
        ContextMenu,
        Info,
        Red,
        Green,
        Yellow,
        Blue,
        Digit0,
        Digit1,
        Digit2,
        Digit3,
        Digit4,
        Digit5,
        Digit6,
        Digit7,
        Digit8,
        Digit9,
        PlayPause,
        Play,
        Pause,
        Stop,
        NextTrack,
        PreviousTrack,
        FastForward,
        Rewind,
        ChannelUp,
        ChannelDown,
    };
    Q_ENUM(Logical)

    static RemoteKeys* instance();
    static RemoteKeys* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // The logical key of a Qt key code; None for keys that are not in the table.
    Q_INVOKABLE static Logical logical(int qtKey);
    // 0 to 9 for a digit key, -1 otherwise.
    Q_INVOKABLE static int digit(int qtKey);
    // The context-menu, info and yellow keys stand in for a long press on a remote.
    Q_INVOKABLE static bool isLongPress(int qtKey);
    // The keys that activate a focused control: select, Enter, numpad Enter and space.
    Q_INVOKABLE static bool isActivation(int qtKey);
    // Up, Down, Left or Right.
    Q_INVOKABLE static bool isArrow(int qtKey);

private:
    RemoteKeys() = default;  // one instance, made by instance()
};

}  // namespace velmora
