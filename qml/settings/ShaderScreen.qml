pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Velmora

// The video shaders: every shader in the order they run, each with its switch; custom ones can be deleted
// and added. A row is moved by its handle: dragged with the pointer, or with the remote by selecting the
// handle, moving it up or down, and selecting it again (Back also puts it down). Pushed as a page by the
// playback settings.
FocusScope {
    id: screen
    objectName: "ShaderScreen"

    readonly property alias model: shaders
    // The row whose handle is lifted for moving with the keys, -1 when none.
    property int lifted: -1
    readonly property color pink: "#FF3D71"

    ShaderScreenModel {
        id: shaders
        objectName: "shaderScreenModel"
        settings: SettingsState
    }

    function close() { Navigator.pop() }

    function rowAt(index) { return repeater.itemAt(index) as ShaderRow }

    // Moves the lifted row one place; its handle keeps the focus at the new place.
    function moveLifted(by) {
        const to = screen.lifted + by
        if (screen.lifted < 0 || to < 0 || to >= repeater.count)
            return
        shaders.move(screen.lifted, to)
        screen.lifted = to
        const row = screen.rowAt(to)
        if (row)
            row.handle.forceActiveFocus()
    }

    Component.onCompleted: Qt.callLater(() => back.forceActiveFocus()) // qmllint disable type

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    TvSafe {
        anchors.fill: parent

        Item {
            id: bar
            width: parent.width
            height: 60
            FocusSurface {
                id: back
                objectName: "shaderBack"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                radius: 24
                label: qsTranslate("Velmora", "Back")
                onTapped: screen.close()
                Icon {
                    anchors.centerIn: parent
                    name: "arrow_back"
                    size: 24
                    color: Theme.palette.text
                }
            }
            Text {
                anchors.left: back.right
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Velmora", "Shaders")
                color: Theme.palette.text
                font.pixelSize: 22
                font.weight: Font.Bold
            }
        }

        Text {
            id: hint
            objectName: "shaderHint"
            anchors.top: bar.bottom
            x: 16
            width: parent.width - 32
            text: qsTranslate("Velmora", "Enabled shaders run top to bottom. Drag to change the order. Changes apply to the next video and live in the player's Shaders menu.")
            wrapMode: Text.Wrap
            color: "#8C8CA1"
            font.pixelSize: 14
            lineHeight: 1.3
        }

        Flickable {
            id: flick
            anchors.top: hint.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            x: 16
            width: parent.width - 32
            contentWidth: width
            contentHeight: rows.implicitHeight + 96
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                objectName: "shaderRows"
                width: flick.width
                spacing: 6

                Repeater {
                    id: repeater
                    // By count, so that a switch or a move restyles the rows instead of making new ones.
                    model: shaders.rows.length
                    delegate: ShaderRow {
                        required property int index
                        width: rows.width
                        row: shaders.rows[index] || ({})
                        position: index
                        lifted: screen.lifted === index
                        accent: screen.pink
                        onToggled: (id, on) => shaders.setOn(id, on)
                        onRemoved: (id) => shaders.remove(id)
                        onLift: screen.lifted = screen.lifted === index ? -1 : index
                        onDropped: (from, to) => shaders.move(from, to)
                    }
                }
            }
        }

        // The extended floating button.
        FocusSurface {
            id: addButton
            objectName: "addShader"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 24
            width: addRow.implicitWidth + 40
            height: 56
            radius: 28
            label: qsTranslate("Velmora", "Add custom")
            onTapped: addDialog.ask()
            Rectangle {
                anchors.fill: parent
                radius: 28
                color: screen.pink
                Row {
                    id: addRow
                    anchors.centerIn: parent
                    spacing: 8
                    Icon { name: "add"; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Velmora", "Add custom")
                        color: "white"
                        font.pixelSize: 16
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }

    ModalDialog {
        id: addDialog
        objectName: "addShaderDialog"
        title: qsTranslate("Velmora", "Add custom shader")
        panelWidth: 520
        initialFocus: nameField
        function ask() {
            nameField.text = ""
            sourceField.text = ""
            addDialog.open()
        }
        function accept() {
            const message = shaders.add(nameField.text, sourceField.text)
            addDialog.close()
            if (message !== "" && screen.visible)
                toast.show(message)
        }
        TvTextField {
            id: nameField
            objectName: "shaderName"
            width: 472
            label: qsTranslate("Velmora", "Name")
        }
        TvTextField {
            id: sourceField
            objectName: "shaderSource"
            width: 472
            label: qsTranslate("Velmora", "mpv GLSL hook source")
            hint: "//!HOOK LUMA\n//!BIND HOOKED\nvec4 hook() { ... }"
            minLines: 6
            maxLines: 12
            font: Qt.font({ family: "monospace", pixelSize: 14 })
        }
        actions: [
            FlatButton { objectName: "shaderCancel"; text: qsTranslate("Velmora", "Cancel"); onClicked: addDialog.close() },
            ActionButton { objectName: "shaderAdd"; primary: true; text: qsTranslate("Velmora", "Add"); onClicked: addDialog.accept() }
        ]
    }

    Toast { id: toast; objectName: "shaderToast" }

    Keys.onPressed: (event) => {
        const key = RemoteKeys.logical(event.key)
        if (screen.lifted >= 0) {
            // A lifted row goes up and down with the arrows; select or Back puts it down.
            if (key === RemoteKeys.Up)
                screen.moveLifted(-1)
            else if (key === RemoteKeys.Down)
                screen.moveLifted(1)
            else if (key === RemoteKeys.Back)
                screen.lifted = -1
            event.accepted = true
            return
        }
        if (key === RemoteKeys.Back) {
            screen.close()
            event.accepted = true
        } else if (FormKit.moveWithin(screen, screen.Window.activeFocusItem, event.key)) {
            FormKit.revealItem(screen.Window.activeFocusItem)
            event.accepted = true
        }
    }
}
