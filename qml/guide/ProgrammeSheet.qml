import QtQuick
import Velmora

// The sheet of one programme of the guide: what it is and when it runs, and the ways to watch it: live, from
// the provider's archive, or later through a reminder. openFor(channel, programme, channels) shows it.
BottomSheet {
    id: sheet
    objectName: "programmeSheet"
    maxWidth: 640

    // The message host of the view that opened the sheet (anything with show(text)); messages are dropped
    // without one.
    property var messages: null

    function openFor(channel, programme, channels) {
        if (model.show(channel, programme, channels, SettingsState.use24h))
            open()
    }

    onShown: {
        const tile = model.initialTile === "reminder" ? reminderTile
                     : model.initialTile === "archive" ? archiveTile : liveTile
        tile.forceActiveFocus()
    }

    ProgrammeSheetModel {
        id: model
        objectName: "programmeSheetModel"
        app: AppState
        onMessage: (text) => { if (sheet.messages) sheet.messages.show(text) }
    }

    component Tile: FocusSurface {
        id: tile
        property string icon
        property color iconColor: Theme.palette.text
        property string title
        property string subtitle
        width: parent ? parent.width : 0
        radius: 14
        label: title

        Rectangle {
            anchors.fill: parent
            implicitHeight: Math.max(64, texts.implicitHeight + 24)
            radius: ViewKit.surfaceClipRadius(tile.radius)
            color: Theme.palette.wash(0.06)
            Icon {
                id: glyph
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                name: tile.icon
                size: 26
                color: tile.iconColor
            }
            Column {
                id: texts
                anchors.left: glyph.right
                anchors.leftMargin: 14
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width
                    text: tile.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.text
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                Text {
                    width: parent.width
                    visible: text !== ""
                    text: tile.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.palette.muted
                    font.pixelSize: 14
                }
            }
        }
    }

    Text {
        objectName: "programmeTitle"
        width: parent.width
        text: model.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.text
        font.pixelSize: 24
        font.weight: Font.ExtraBold
    }
    Text {
        objectName: "programmeInfo"
        width: parent.width
        text: model.infoLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.accent2
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }
    Text {
        objectName: "programmeDescription"
        width: parent.width
        text: model.description !== "" ? model.description
                                         : qsTranslate("Velmora", "The guide has no description for this programme.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: model.description !== "" ? Theme.palette.text : Theme.palette.muted
        font.pixelSize: 15
    }

    Tile {
        id: reminderTile
        objectName: "reminderTile"
        visible: model.reminderTile
        icon: model.reminderSet ? "notifications_active" : "notifications_none"
        iconColor: model.reminderSet ? Theme.palette.accent : Theme.palette.text
        title: model.reminderTitle
        subtitle: model.reminderSubtitle
        onTapped: {
            sheet.close()
            model.toggleReminder()
        }
    }
    Tile {
        id: archiveTile
        objectName: "archiveTile"
        visible: model.archiveTile
        icon: "restore"
        title: model.archiveTitle
        subtitle: model.archiveSubtitle
        onTapped: {
            sheet.close()
            model.watchArchive()
        }
    }
    Tile {
        id: liveTile
        objectName: "liveTile"
        visible: model.liveTile
        icon: "live_tv"
        title: model.liveTitle
        subtitle: model.liveSubtitle
        onTapped: {
            sheet.close()
            model.watchLive()
        }
    }
}
