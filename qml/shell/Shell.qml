// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Velmora

// The main screen: nine tabs whose pages are built on first visit and kept, the navigation bar and page
// background the layout and the width call for, Back going Home first where the layout asks for it, and
// the start actions after the first frame (the last live channel, the crash notice).
FocusScope {
    id: shell
    objectName: "shell"
    focus: true

    // The navigation scope pages reach through ShellNav.maybeOf(item).
    readonly property QtObject shellNav: shellState

    ShellState {
        id: shellState
        objectName: "shellState"
        width: shell.width
    }

    StackView {
        id: stack
        objectName: "shellStack"
        anchors.fill: parent
        focus: true
        pushEnter: null
        pushExit: null
        popEnter: null
        popExit: null
        initialItem: body
    }

    Item {
        id: body
        objectName: "shellBody"

        // The layout's own full-screen backdrop (glass, mosaic) behind a transparent scaffold.
        Loader {
            anchors.fill: parent
            active: shellState.backdrop !== ""
            source: active ? Views.url(shellState.backdrop) : ""
        }

        Rectangle {
            id: scaffold
            objectName: "scaffold"
            anchors.fill: parent
            color: shellState.transparentScaffold ? "transparent" : Theme.palette.bg

            // The spotlight layout's two glows.
            Shape {
                anchors.fill: parent
                visible: shellState.spotlight
                readonly property real side: Math.min(width, height)
                ShapePath {
                    strokeWidth: -1
                    fillGradient: RadialGradient {
                        centerX: scaffold.width * 0.15; centerY: scaffold.height * 0.2
                        focalX: centerX; focalY: centerY
                        centerRadius: 1.1 * Math.min(scaffold.width, scaffold.height)
                        GradientStop { position: 0; color: "#557D6DFF" }
                        GradientStop { position: 1; color: "#00140C1D" }
                    }
                    startX: 0; startY: 0
                    PathLine { x: scaffold.width; y: 0 }
                    PathLine { x: scaffold.width; y: scaffold.height }
                    PathLine { x: 0; y: scaffold.height }
                    PathLine { x: 0; y: 0 }
                }
                ShapePath {
                    strokeWidth: -1
                    fillGradient: RadialGradient {
                        centerX: scaffold.width; centerY: scaffold.height
                        focalX: centerX; focalY: centerY
                        centerRadius: 0.9 * Math.min(scaffold.width, scaffold.height)
                        GradientStop { position: 0; color: "#40FF3D71" }
                        GradientStop { position: 1; color: "#00140C1D" }
                    }
                    startX: 0; startY: 0
                    PathLine { x: scaffold.width; y: 0 }
                    PathLine { x: scaffold.width; y: scaffold.height }
                    PathLine { x: 0; y: scaffold.height }
                    PathLine { x: 0; y: 0 }
                }
            }

            // The safe area (TV mode only) around bar and pages.
            TvSafe {
                anchors.fill: parent

                Loader {
                    id: leftBar
                    objectName: "leftBar"
                    active: shellState.bar === "sideRail"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    width: item ? (item as Item).implicitWidth : 0
                    sourceComponent: SideRail {
                        objectName: "sideRail"
                        index: shellState.index
                        onSelect: (tab) => shellState.select(tab)
                    }
                }

                Loader {
                    id: topBar
                    objectName: "topBar"
                    active: shellState.bar === "topNav" || shellState.bar === "hubBar"
                    anchors.left: leftBar.right
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: item ? (item as Item).implicitHeight : 0
                    sourceComponent: shellState.bar === "hubBar" ? hubBar : topNav
                }

                Loader {
                    id: bottomBar
                    objectName: "bottomBar"
                    active: shellState.bar === "glassDock" || shellState.bar === "phoneNav" || shellState.bar === "glassPhoneNav"
                            || shellState.bar === "indexBackBar"
                    anchors.left: leftBar.right
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: item ? (item as Item).implicitHeight : 0
                    sourceComponent: shellState.bar === "glassDock" ? glassDock
                                     : shellState.bar === "glassPhoneNav" ? glassPhone
                                     : shellState.bar === "indexBackBar" ? indexBack : phoneNav
                }

                // The pages: child i is page i once visited, an empty box before.
                Item {
                    id: pages
                    objectName: "pages"
                    anchors.left: leftBar.right
                    anchors.right: parent.right
                    anchors.top: topBar.bottom
                    anchors.bottom: bottomBar.top

                    Repeater {
                        id: pagesRepeater
                        model: 9
                        delegate: Loader {
                            id: page
                            required property int index
                            objectName: "page" + index
                            anchors.fill: parent
                            active: (shellState.visitedMask >> index) & 1
                            visible: shellState.index === index
                            focus: shellState.index === index
                            sourceComponent: [homePage, livePage, guidePage, moviesPage, seriesPage, searchPage,
                                              settingsPage, animePage, lumbraPage][index]
                        }
                    }
                }
            }
        }
    }

    // ---- bars
    Component {
        id: topNav
        TopNav {
            objectName: "topNav"
            layout: shellState.layout
            index: shellState.index
            onSelect: (tab) => shellState.select(tab)
        }
    }
    Component {
        id: hubBar
        HubBar {
            layout: shellState.layout
            index: shellState.index
            onSelect: (tab) => shellState.select(tab)
        }
    }
    Component {
        id: glassDock
        GlassDock {
            layout: shellState.layout
            index: shellState.index
            onSelect: (tab) => shellState.select(tab)
        }
    }
    Component {
        id: phoneNav
        PhoneNav {
            objectName: "phoneNav"
            layout: shellState.layout
            index: shellState.index
            onSelect: (tab) => shellState.select(tab)
        }
    }
    Component {
        id: glassPhone
        Item {
            objectName: "glassPhoneNav"
            implicitHeight: panel.height + 8
            GlassPanel {
                id: panel
                x: 12
                width: parent.width - 24
                height: phone.implicitHeight
                padding: 0
                radius: 30
                PhoneNav {
                    id: phone
                    objectName: "phoneNav"
                    color: "transparent"
                    layout: shellState.layout
                    index: shellState.index
                    onSelect: (tab) => shellState.select(tab)
                }
            }
        }
    }
    Component {
        id: indexBack
        IndexBackBar {
            layout: shellState.layout
            index: shellState.index
            onSelect: (tab) => shellState.select(tab)
        }
    }

    // ---- pages
    Component { id: homePage; HomeScreen {} }
    Component { id: livePage; BrowseScreen { kind: "live"; catalog: ShellData.shown } }
    Component { id: guidePage; GuideScreen {} }
    Component { id: moviesPage; BrowseScreen { kind: "movie"; catalog: ShellData.shown } }
    Component { id: seriesPage; BrowseScreen { kind: "series"; catalog: ShellData.shown } }
    Component { id: searchPage; SearchScreen {} }
    Component { id: settingsPage; SettingsScreen {} }
    Component { id: animePage; AnimeScreen {} }
    Component { id: lumbraPage; LumbraScreen {} }

    // On arrival and after every tab switch the focus goes to the first item of the page shown.
    Connections {
        target: shellState
        // Qt.callLater is a method; the qmllint of Qt 6.4 takes it for a property.
        function onIndexChanged() { Qt.callLater(shell.refocus) } // qmllint disable type
    }

    function refocus() {
        shellState.focusPage(pagesRepeater.itemAt(shellState.index), [leftBar, topBar, bottomBar], shell)
    }

    Keys.onPressed: (event) => {
        if (RemoteKeys.logical(event.key) !== RemoteKeys.Back)
            return
        if (stack.depth > 1) {
            stack.pop()
            event.accepted = true
            return
        }
        // Back leaves the page for the tab bar before it leaves the tab.
        event.accepted = shellState.back() || shellState.focusBar([leftBar, topBar, bottomBar])
    }

    Component.onCompleted: {
        shellState.runAfterFirstFrame(shell)
        Qt.callLater(shell.refocus) // qmllint disable type
    }
}
