pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The topmost layer of the root view: the mini player's floating window while it holds a session. A new
// engine gets a new window (its own corner and mute state).
Item {
    id: overlay

    Repeater {
        model: MiniPlayer.window ? [MiniPlayer.window] : []
        MiniPlayerWindow {
            required property MiniWindow modelData
            state: modelData
        }
    }
}
