pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The now/next list: one line per channel with what is on now and next from the provider's short guide,
// asked for once per channel while this list lives, as its rows first come into view.
ListView {
    id: list
    objectName: "nowNextList"

    required property GuideScreenModel screen

    clip: true
    spacing: 6
    keyNavigationEnabled: false
    boundsBehavior: Flickable.StopAtBounds

    model: NowNextModel {
        objectName: "nowNextModel"
        app: AppState
        channels: list.screen.channels
        use24h: SettingsState.use24h
    }

    delegate: FocusSurface {
        id: tile
        objectName: "nowNextTile"
        required property int index
        required property var item
        required property string name
        required property string subtitle
        required property bool pending

        width: ListView.view.width
        height: 72
        radius: 12
        label: name
        onTapped: {
            if (!list.screen.pick(tile.item, undefined))
                Router.open(tile.item, list.screen.channels)
        }
        onFocusedChanged: if (focused) list.positionViewAtIndex(index, ListView.Contain)

        Rectangle {
            anchors.fill: parent
            radius: ViewKit.surfaceClipRadius(tile.radius)
            color: Theme.palette.wash(0.05)
            Icon {
                id: glyph
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                name: "live_tv"
                size: 24
                color: Theme.palette.muted
            }
            Column {
                anchors.left: glyph.right
                anchors.leftMargin: 14
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width
                    text: tile.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.palette.text
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "nowNextSubtitle"
                    width: parent.width
                    text: tile.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.palette.muted
                    font.pixelSize: 13
                }
            }
        }
    }
}
