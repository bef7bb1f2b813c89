import QtQuick
import Velmora

// A setting that is on or off. Selecting the row reports the opposite of `value`; the page writes it.
SettingsTile {
    id: row

    property bool value

    signal toggled(bool value)

    onTapped: toggled(!value)

    SwitchMark {
        on: row.value
    }
}
