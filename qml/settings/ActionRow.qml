import QtQuick
import Velmora

// A row that does something when selected; without an action it is drawn disabled and takes no focus.
// A dangerous action draws its icon and label in the accent colour.
SettingsTile {
    id: row

    property bool actionable: true
    property bool danger: false
    property bool chevron: false

    enabled: actionable
    tint: danger ? Theme.palette.accent : Theme.palette.text
    iconTint: danger ? Theme.palette.accent : Theme.palette.muted

    Icon {
        visible: row.chevron
        name: "chevron_right"
        size: 22
        color: Theme.palette.muted
    }
}
