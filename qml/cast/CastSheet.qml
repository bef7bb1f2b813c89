pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The sheet that sends the playing stream to a cast device: it searches the network, lists the devices
// found, connects to the one picked, and while casting offers pause, resume and stop. Everything shown comes
// from the casting controller, which outlives the sheet: closing it stops neither casting nor a search.
PlayerSheet {
    id: sheet

    // {url, title, poster, live} of what is to be cast.
    property var request: ({})
    property bool waiting: false
    readonly property var controller: CastController

    // Casting started from this sheet.
    signal casting()

    maxWidth: 620
    heightShare: 0.8
    contentHeight: rows.implicitHeight
    initialFocus: search

    function openFor(request) {
        sheet.request = request
        CastController.startScan()
        sheet.open()
    }

    Connections {
        target: CastController
        function onPlayed(ok) {
            if (sheet.waiting && ok)
                sheet.casting()
            sheet.waiting = false
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -20
        radius: 18
        color: "#15151F"
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: rows.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rows
            width: flick.width
            spacing: 10

            Row {
                spacing: 12
                Text {
                    text: qsTranslate("Velmora", "Cast to TV")
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.pixelSize: 20
                    font.weight: 800
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: badge.implicitWidth + 12
                    height: badge.implicitHeight + 6
                    radius: 6
                    color: "transparent"
                    border.width: 1
                    border.color: "#FF3D71"
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        text: qsTranslate("Velmora", "EXPERIMENTAL")
                        textFormat: Text.PlainText
                        color: "#FF3D71"
                        font.pixelSize: 11
                        font.weight: 800
                    }
                }
            }

            // While casting: what plays where, with pause or resume and stop.
            Row {
                objectName: "castingRow"
                visible: CastController.casting
                width: parent.width
                spacing: 12
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "cast_connected"; color: Theme.palette.accent }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24 - 2 * 52 - 4 * 12
                    Text {
                        objectName: "castingTitle"
                        width: parent.width
                        text: qsTranslate("Velmora", "Casting to {name}").replace("{name}", CastController.deviceName)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.palette.text
                        font.pixelSize: 16
                    }
                    Text {
                        width: parent.width
                        text: CastController.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.palette.muted
                        font.pixelSize: 13
                    }
                }
                PlayerButton {
                    objectName: "castPause"
                    icon: CastController.paused ? "play_arrow" : "pause"
                    label: CastController.paused ? qsTranslate("Velmora", "Resume") : qsTranslate("Velmora", "Pause")
                    onPressed: CastController.togglePause()
                }
                PlayerButton {
                    objectName: "castStop"
                    icon: "stop"
                    label: qsTranslate("Velmora", "Stop casting")
                    onPressed: CastController.stop()
                }
            }

            Text {
                objectName: "castError"
                visible: CastController.error !== ""
                width: parent.width
                text: CastController.error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#FF5252"
                font.pixelSize: 14
            }

            Row {
                objectName: "castSearching"
                visible: CastController.scanning || CastController.busy
                spacing: 12
                Spinner { size: 22; stroke: 2.5; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "castSearchingText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: CastController.busy ? "Connecting..." : qsTranslate("Velmora", "Looking for devices...")
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.pixelSize: 15
                }
            }

            Repeater {
                objectName: "castDevices"
                model: CastController.devices
                FocusSurface {
                    id: device
                    required property int index
                    required property var modelData
                    objectName: "castDevice" + index
                    width: rows.width
                    height: 56
                    radius: 10
                    enabled: !CastController.busy
                    label: device.modelData.name
                    onTapped: {
                        sheet.waiting = true
                        CastController.playAt(device.index, sheet.request.live ?? false, sheet.request.poster ?? "",
                                              sheet.request.title ?? "", sheet.request.url ?? "")
                    }
                    Rectangle {
                        width: device.width
                        height: device.height
                        radius: 10
                        color: CastController.casting && CastController.deviceName === device.modelData.name
                               ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
                        opacity: device.enabled ? 1 : 0.5
                        Icon { x: 12; anchors.verticalCenter: parent.verticalCenter; name: "cast"; color: Theme.palette.text }
                        Column {
                            x: 48
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 60
                            Text {
                                width: parent.width
                                text: device.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.palette.text
                                font.pixelSize: 16
                            }
                            Text {
                                width: parent.width
                                text: device.modelData.host
                                textFormat: Text.PlainText
                                color: Theme.palette.muted
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }

            Column {
                objectName: "castNone"
                visible: !CastController.scanning && CastController.devices.length === 0 && CastController.error === ""
                width: parent.width
                spacing: 4
                Text {
                    text: qsTranslate("Velmora", "No devices found")
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.pixelSize: 16
                }
                Text {
                    width: parent.width
                    text: qsTranslate("Velmora", "Put this device and the TV on the same Wi-Fi, then search again.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.palette.muted
                    font.pixelSize: 13
                }
            }

            FocusSurface {
                id: search
                objectName: "castSearchAgain"
                width: rows.width
                height: 48
                radius: 10
                enabled: !CastController.scanning
                label: qsTranslate("Velmora", "Search again")
                onTapped: CastController.startScan()
                Row {
                    x: 12
                    height: 48
                    spacing: 12
                    opacity: search.enabled ? 1 : 0.5
                    Icon { anchors.verticalCenter: parent.verticalCenter; name: "refresh"; color: Theme.palette.text }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Velmora", "Search again")
                        textFormat: Text.PlainText
                        color: Theme.palette.text
                        font.pixelSize: 16
                    }
                }
            }

            Text {
                width: parent.width
                text: qsTranslate("Velmora", "Works with Chromecast and TVs with Chromecast built in. The TV opens the stream itself, so a provider that allows one connection at a time will count two. Streams a Chromecast cannot play (some codecs, or a provider that checks the device) will fail. The stream's address, with any login in it, is handed to the device.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 13
            }
        }
    }
}
