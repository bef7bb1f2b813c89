// qmllint disable unqualified
// (the body is a Loader: with Qt 6.4 its components cannot be bound to this file's ids.)
import QtQuick
import Velmora

// The programme guide page: the preview card of the chosen channel, the channel filter bar, the category
// chips with the grid/list toggle, and the eight-hour grid or the now/next list (or the guide's loading or
// error state). It asks for the guide once, after its first frame. Embedded in a home layout (focusHandler
// given) it has no preview and every pick opens at once.
FocusScope {
    id: page
    objectName: "GuideScreen"

    // Called with (channel, programme) whenever a grid cell takes the focus; given only when embedded.
    property var focusHandler: null
    readonly property bool embedded: focusHandler !== null
    readonly property alias model: screen

    GuideScreenModel {
        id: screen
        objectName: "guideScreenModel"
        app: AppState
        embedded: page.embedded
    }

    // After the first frame: the page shows before the guide's download starts.
    Component.onCompleted: Qt.callLater(screen.requestGuide) // qmllint disable type

    Text {
        objectName: "noLiveChannels"
        anchors.centerIn: parent
        visible: !screen.hasChannels
        text: qsTranslate("Velmora", "No live channels.")
        color: Theme.palette.muted
        font.pixelSize: 16
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 16
        visible: screen.hasChannels

        GuidePreviewCard {
            id: preview
            objectName: "guidePreview"
            width: parent.width
            visible: !page.embedded && screen.previewChannel !== undefined
            height: visible ? implicitHeight : 0
            channel: screen.previewChannel
            programme: screen.previewProgramme
            queue: screen.channels
            windowWidth: page.Window.window ? page.Window.window.width : page.width
            windowHeight: page.Window.window ? page.Window.window.height : page.height
        }

        ChannelFilterBar {
            id: filterBar
            anchors.top: preview.bottom
            anchors.topMargin: preview.visible ? 16 : 0
            width: parent.width
            shownCount: screen.shownCount
            focus: true
        }

        Item {
            id: chipsRow
            anchors.top: filterBar.bottom
            anchors.topMargin: 4
            width: parent.width
            height: 56

            ChipRow {
                id: chips
                objectName: "guideCategories"
                anchors.left: parent.left
                anchors.right: toggle.visible ? toggle.left : parent.right
                anchors.rightMargin: 8
                horizontalPadding: 0
                labels: screen.categoryLabels
                selected: screen.categoryIndex
                onSelect: (index) => screen.selectCategoryAt(index)
            }

            Row {
                id: toggle
                objectName: "guideModeToggle"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: screen.hasGuideSource
                spacing: 4
                Repeater {
                    model: [{mode: "grid", icon: "grid_view"}, {mode: "list", icon: "view_list"}]
                    FocusSurface {
                        id: segment
                        required property var modelData
                        readonly property bool chosen: screen.mode === modelData.mode
                        objectName: "guideMode_" + modelData.mode
                        radius: 10
                        onTapped: screen.setMode(modelData.mode)
                        Rectangle {
                            implicitWidth: 48
                            implicitHeight: 40
                            radius: 8
                            color: ViewKit.chipFill(Theme.palette, segment.chosen)
                            Icon {
                                anchors.centerIn: parent
                                name: segment.modelData.icon
                                size: 22
                                color: ViewKit.chipLabel(Theme.palette, segment.chosen)
                            }
                        }
                    }
                }
            }
        }

        Loader {
            id: body
            objectName: "guideBody"
            anchors.top: chipsRow.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            // A new grid or list each time the body changes: the list's requests and the grid's window
            // belong to the one shown.
            sourceComponent: screen.shownCount === 0 ? emptyBody
                             : !screen.gridUsed ? listBody
                             : screen.guideLoading ? loadingBody
                             : screen.guideError !== "" ? errorBody : gridBody
        }
    }

    Component {
        id: listBody
        GuideNowNextList {
            screen: page.model
        }
    }
    Component {
        id: gridBody
        GuideGrid {
            screen: page.model
            sheet: programmeSheet
            focusHandler: page.focusHandler
        }
    }
    // A category or a filter that leaves no channel says so, as the channel lists do.
    Component {
        id: emptyBody
        Item {
            Text {
                objectName: "guideNoChannels"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 560)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTranslate("Velmora", "No channels match the filters.")
                color: Theme.palette.muted
                font.pixelSize: 16
            }
        }
    }
    Component {
        id: loadingBody
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 14
                Spinner { anchors.horizontalCenter: parent.horizontalCenter }
                Text {
                    text: qsTranslate("Velmora", "Loading guide…")
                    color: Theme.palette.muted
                    font.pixelSize: 15
                }
            }
        }
    }
    Component {
        id: errorBody
        Item {
            Column {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 560)
                spacing: 16
                Text {
                    objectName: "guideError"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTranslate("Velmora", "Guide failed: {error}").replace("{error}", screen.guideError)
                    textFormat: Text.PlainText
                    color: Theme.palette.accent
                    font.pixelSize: 16
                }
                GuideAction {
                    objectName: "guideRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "refresh"
                    label: qsTranslate("Velmora", "Retry")
                    onTapped: screen.retry()
                }
            }
        }
    }

    ProgrammeSheet {
        id: programmeSheet
        messages: toast
    }
    Toast {
        id: toast
    }
}
