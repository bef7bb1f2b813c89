pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The menu sheet of the full-screen player: the title and the rows its menus describe. A list row carries a
// check mark while current, a chapter row its number and start (the current one highlighted), a shader row
// a switch, a subtitle hit its details below. Choosing a row closes the sheet first; a switch row toggles
// and the sheet stays.
PlayerSheet {
    id: sheet

    required property PlayerMenus menus
    readonly property var rows: sheet.menus?.rows ?? []
    readonly property string kind: sheet.menus?.kind ?? "list"
    readonly property int rowHeight: kind === "hits" ? 76 : 60

    title: sheet.menus?.title ?? ""
    maxWidth: 640
    heightShare: 0.8
    initialFocus: list
    contentHeight: rows.length * rowHeight

    onClosed: sheet.menus.sheetClosed()

    function show() {
        list.currentIndex = 0
        for (let i = 0; i < sheet.rows.length; ++i) {
            if (sheet.rows[i].current) {
                list.currentIndex = i
                break
            }
        }
        sheet.open()
        list.positionViewAtIndex(list.currentIndex, ListView.Contain)
    }

    function choose(row) {
        if (row < 0 || row >= sheet.rows.length)
            return
        if (sheet.kind === "shaders") {
            // The rows are rebuilt from the settings at once; the focus stays on the switch.
            sheet.menus.setShaderOn(row, !sheet.rows[row].on)
            list.currentIndex = row
            return
        }
        sheet.close()
        sheet.menus.choose(row)
    }

    ListView {
        id: list
        objectName: "menuList"
        anchors.fill: parent
        clip: true
        model: sheet.rows
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        boundsBehavior: Flickable.StopAtBounds

        delegate: Rectangle {
            id: row
            required property int index
            required property var modelData

            objectName: "menuRow" + index
            width: ListView.view.width
            height: sheet.rowHeight
            radius: 8
            color: sheet.kind === "chapters" && row.modelData.current ? Theme.palette.wash(0.14) : "transparent"
            border.width: row.ListView.isCurrentItem && row.ListView.view.activeFocus ? 2 : 0
            border.color: Theme.palette.accent

            Text {
                id: number
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: row.modelData.number > 0
                width: visible ? 32 : 0
                text: String(row.modelData.number)
                color: Theme.palette.text
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            Icon {
                id: leading
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: row.modelData.icon !== ""
                name: row.modelData.icon
                color: Theme.palette.text
            }
            Column {
                x: number.visible ? 52 : (leading.visible ? 48 : 12)
                width: parent.width - x - trailingBox.width - 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: sheet.kind === "hits" ? 2 : 1
                    elide: Text.ElideRight
                    color: Theme.palette.text
                    font.pixelSize: 16
                }
                Text {
                    width: parent.width
                    visible: text !== ""
                    text: row.modelData.sub
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.muted
                    font.pixelSize: 13
                }
            }
            Item {
                id: trailingBox
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(check.visible ? check.width : 0, toggle.visible ? toggle.width : 0,
                                time.visible ? time.implicitWidth : 0)
                height: parent.height

                Icon {
                    id: check
                    objectName: "check"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sheet.kind === "list" && row.modelData.current
                    name: "check"
                    color: Theme.palette.accent
                }
                SwitchMark {
                    id: toggle
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sheet.kind === "shaders"
                    on: row.modelData.on
                }
                Text {
                    id: time
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sheet.kind === "chapters"
                    text: row.modelData.trailing
                    color: Theme.palette.muted
                    font.pixelSize: 14
                }
            }
        }

        Keys.onPressed: (event) => {
            if (RemoteKeys.isActivation(event.key)) {
                if (!event.isAutoRepeat)
                    sheet.choose(list.currentIndex)
                event.accepted = true
            }
        }
    }

    // A click chooses the row under it.
    MouseArea {
        anchors.fill: list
        onClicked: (mouse) => {
            const row = list.indexAt(mouse.x + list.contentX, mouse.y + list.contentY)
            if (row >= 0) {
                list.currentIndex = row
                sheet.choose(row)
            }
        }
    }
}
