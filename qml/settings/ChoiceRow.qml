import QtQuick
import Velmora

// A setting with a few values: the current choice's label (or "Custom") on the right; selecting the row
// opens the list and a different choice is reported through `chosen`.
SettingsTile {
    id: row

    property var value
    // { value, label } with key labels.
    property var options: []
    readonly property int index: SettingsKit.indexOf(options, value)
    readonly property string choiceText: index >= 0 ? qsTranslate("Velmora", options[index].label)
                                                    : qsTranslate("Velmora", "Custom")

    signal chosen(var value)

    function page() {
        for (let p = row.parent; p; p = p.parent)
            if (p.settingsPage === true)
                return p
        return null
    }

    onTapped: {
        const host = page()
        if (!host)
            return
        const before = row.index
        host.pick(row.text, row.options, row.value, function(v) {
            if (SettingsKit.indexOf(row.options, v) !== before || before < 0)
                row.chosen(v)
        })
    }

    Text {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        text: row.choiceText
        textFormat: Text.PlainText
        color: Theme.palette.muted
        font.pixelSize: 15
    }
    Icon {
        name: "chevron_right"
        size: 22
        color: Theme.palette.muted
    }
}
