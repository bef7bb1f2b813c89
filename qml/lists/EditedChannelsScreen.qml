pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Every channel the user renamed, hid or pinned: pinned ones first in their order, each with its undo, and
// the pinned ones with moves up and down. The only way back to a hidden channel.
ListsPage {
    id: page
    objectName: "EditedChannelsScreen"
    title: qsTranslate("Velmora", "Edited channels")

    EditedChannelsModel {
        id: vm
        objectName: "editedChannelsModel"
        app: AppState
    }

    // The first row's first button has the focus; without rows the back action.
    Component.onCompleted: Qt.callLater(page.focusStart) // qmllint disable type
    function focusStart() {
        list.forceLayout()
        const row = list.count > 0 ? list.itemAtIndex(0) : null
        if (row)
            DirectionalFocus.focusFirst(row)
        else
            page.backButton.forceActiveFocus()
    }

    actions: [
        DetailButton {
            objectName: "undoAll"
            visible: vm.rows.length > 0
            flat: true
            icon: "undo"
            text: qsTranslate("Velmora", "Undo all")
            onClicked: confirm.ask(qsTranslate("Velmora", "Undo every change?"),
                                   qsTranslate("Velmora", "Renamed, hidden and pinned channels go back to how the provider lists them."),
                                   qsTranslate("Velmora", "Undo all"), (yes) => { if (yes) vm.undoAll() })
        }
    ]

    ConfirmDialog { id: confirm }

    // After a move or an undo the rows are rebuilt: the focus goes back to the same channel's button (or
    // its undo), else to the first thing on the page.
    property string focusKey
    property string focusButton
    function act(key, button, action) {
        page.focusKey = key
        page.focusButton = button
        action()
        Qt.callLater(page.refocus) // qmllint disable type
    }
    function refocus() {
        list.forceLayout()
        for (let i = 0; i < list.count; ++i) {
            const row = list.itemAtIndex(i)
            if (!row || row.modelData.key !== page.focusKey)
                continue
            list.positionViewAtIndex(i, ListView.Contain)
            const wanted = row.button(page.focusButton)
            // A move to either end hides its own button: the other move takes the focus, never Undo,
            // which a second press would hit by mistake.
            const other = page.focusButton === "editedDown" ? row.button("editedUp")
                        : page.focusButton === "editedUp" ? row.button("editedDown") : null
            for (const b of [wanted, other, row.button("editedUndo")]) {
                if (b && b.visible) {
                    b.forceActiveFocus()
                    return
                }
            }
            return
        }
        page.focusStart()
    }

    Text {
        objectName: "editedEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width, 560)
        visible: vm.rows.length === 0
        horizontalAlignment: Text.AlignHCenter
        text: qsTranslate("Velmora", "No channel has been changed. Press and hold a channel to rename it, hide it or pin it to the top.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 16
    }

    ListView {
        id: list
        objectName: "editedList"
        anchors.fill: parent
        visible: vm.rows.length > 0
        model: vm.rows
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        delegate: Rectangle {
            id: row
            required property var modelData
            objectName: "editedRow"
            width: Math.min(list.width, 860)
            height: Math.max(60, texts.implicitHeight + 20)
            radius: 12
            color: Theme.palette.wash(0.04)

            function button(name) {
                return name === "editedUp" ? up : name === "editedDown" ? down : undo
            }

            Icon {
                id: glyph
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                name: row.modelData.icon
                size: 24
                color: Theme.palette.accent
            }
            Column {
                id: texts
                anchors.left: glyph.right
                anchors.leftMargin: 14
                anchors.right: buttons.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "editedTitle"
                    width: parent.width
                    text: row.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.text
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "editedStatus"
                    width: parent.width
                    visible: text !== ""
                    text: row.modelData.status
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.muted
                    font.pixelSize: 13
                }
            }
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                IconAction {
                    id: up
                    objectName: "editedUp"
                    visible: row.modelData.up
                    icon: "arrow_upward"
                    label: qsTranslate("Velmora", "Move up")
                    onTapped: page.act(row.modelData.key, "editedUp", () => vm.move(row.modelData.key, -1))
                }
                IconAction {
                    id: down
                    objectName: "editedDown"
                    visible: row.modelData.down
                    icon: "arrow_downward"
                    label: qsTranslate("Velmora", "Move down")
                    onTapped: page.act(row.modelData.key, "editedDown", () => vm.move(row.modelData.key, 1))
                }
                DetailButton {
                    id: undo
                    objectName: "editedUndo"
                    flat: true
                    text: qsTranslate("Velmora", "Undo")
                    onClicked: page.act(row.modelData.key, "editedUndo", () => vm.undo(row.modelData.key))
                }
            }
        }
    }
}
