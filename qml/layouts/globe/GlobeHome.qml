// This file's Loader instantiates components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import Velmora

// The home of the globe layout: the shown catalogue's channels by country on a dotted world map, the chosen
// country's category chips and its numbered channel list with what is on now. Without two countries to
// show, a short notice over the live channel list.
FocusScope {
    id: page
    objectName: "GlobeHome"

    readonly property bool wide: TvScope.tv || width >= 800

    GlobeModel {
        id: globeModel
        objectName: "globeModel"
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.bg
    }

    Loader {
        id: form
        anchors.fill: parent
        focus: true
        sourceComponent: !globeModel.hasMap ? fallback : page.wide ? wideForm : narrowForm
    }

    Component {
        id: fallback
        FocusScope {
            objectName: "globeFallback"
            Rectangle {
                id: notice
                width: parent.width
                height: noticeText.implicitHeight + 24
                color: Theme.palette.surface
                Text {
                    id: noticeText
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32
                    wrapMode: Text.Wrap
                    text: qsTranslate("Velmora", "These channels do not name their countries, so there is no map to show. Here is the channel list instead.")
                    color: Theme.palette.muted
                    font.pixelSize: page.wide ? 16 : 13
                }
            }
            BrowseScreen {
                anchors.top: notice.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                focus: true
                kind: "live"
                catalog: ShellData.shown
            }
        }
    }

    Component {
        id: wideForm
        FocusScope {
            id: wideRoot
            objectName: "globeWide"
            readonly property real paneGap: 24
            readonly property real leftWidth: (width - 48 - paneGap) * 62 / 98
            readonly property real rightWidth: (width - 48 - paneGap) * 36 / 98

            Column {
                id: left
                x: 24
                y: 16
                width: wideRoot.leftWidth
                spacing: 12
                GlobeMapView {
                    width: parent.width
                    height: Math.max(120, Math.min(parent.width / 2, wideRoot.height - 32 - 140))
                    model: globeModel
                    onToList: wideList.forceActiveFocus()
                }
                Column {
                    Text {
                        objectName: "globeCountry"
                        text: globeModel.shownName
                        color: Theme.palette.text
                        font.pixelSize: 44
                        font.weight: Font.ExtraBold
                    }
                    Text {
                        objectName: "globeCount"
                        text: globeModel.countText
                        color: Theme.palette.muted
                        font.pixelSize: 17
                    }
                }
                GlobeChips {
                    width: parent.width
                    model: globeModel
                }
            }

            Rectangle {
                x: left.x + left.width + wideRoot.paneGap
                y: 16
                width: wideRoot.rightWidth
                height: wideRoot.height - 32
                radius: 16
                color: Theme.palette.surface
                Text {
                    id: paneTitle
                    x: 16
                    y: 14
                    width: parent.width - 32
                    text: globeModel.shownName
                    color: Theme.palette.text
                    font.pixelSize: 22
                    font.weight: Font.ExtraBold
                    elide: Text.ElideRight
                }
                Text {
                    id: paneSub
                    x: 16
                    anchors.top: paneTitle.bottom
                    text: qsTranslate("Velmora", "What is on now")
                    color: Theme.palette.muted
                    font.pixelSize: 14
                }
                GlobeChannelList {
                    id: wideList
                    anchors.top: paneSub.bottom
                    anchors.topMargin: 10
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    x: 8
                    width: parent.width - 16
                    globe: globeModel
                    onBackToMap: DirectionalFocus.focusFirst(left)
                }
            }
        }
    }

    Component {
        id: narrowForm
        FocusScope {
            objectName: "globeNarrow"
            GlobeChannelList {
                id: narrowList
                anchors.fill: parent
                anchors.margins: 12
                globe: globeModel
                wide: false
                onBackToMap: DirectionalFocus.focusFirst(narrowList.headerItem)
                header: Column {
                    width: narrowList.width
                    spacing: 10
                    bottomPadding: 10
                    GlobeMapView {
                        width: parent.width
                        height: 170
                        narrow: true
                        model: globeModel
                        onToList: narrowList.forceActiveFocus()
                    }
                    Column {
                        Text {
                            objectName: "globeCountry"
                            text: globeModel.shownName
                            color: Theme.palette.text
                            font.pixelSize: 32
                            font.weight: Font.ExtraBold
                        }
                        Text {
                            objectName: "globeCount"
                            text: globeModel.countText
                            color: Theme.palette.muted
                            font.pixelSize: 14
                        }
                    }
                    GlobeChips {
                        width: parent.width
                        model: globeModel
                    }
                }
            }
        }
    }
}
