pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The console layout's home: a terminal-like page. One prompt line that finds channels, films and series or
// takes slash commands, kind filters, the suggestions and grouped rows, a preview pane on wide pages and a
// status line. Every text is monospace.
FocusScope {
    id: home
    objectName: "ConsoleHome"

    readonly property bool wide: TvScope.tv || width >= 800
    readonly property real scale: wide ? 1.0 : 0.85
    readonly property var palette: Theme.palette
    readonly property string mono: "monospace"

    function applyPrompt(value) {
        if (value !== undefined && value !== null)
            prompt.text = value
    }
    function runCommand(word) {
        prompt.text = word
        home.applyPrompt(terminal.chooseCommand(word))
    }

    ConsoleHomeModel {
        id: terminal
        objectName: "consoleModel"
        profiles: ProfilesState
        onSwitchTab: (tab) => {
            const nav = ShellNav.maybeOf(home)
            if (nav)
                nav.select(tab)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: home.palette.bg
    }

    Column {
        id: top
        x: 16
        y: 16
        width: home.width - 32
        spacing: 10

        // ---- prompt
        Rectangle {
            width: parent.width
            height: promptRow.height + 20
            radius: 6
            color: "transparent"
            border.width: 2
            border.color: home.palette.accent
            Rectangle {
                anchors.fill: parent
                anchors.margins: -4
                radius: 10
                color: "transparent"
                border.width: 4
                border.color: Qt.alpha(home.palette.accent, 0.18)
            }
            Row {
                id: promptRow
                x: 14
                y: 10
                width: parent.width - 28
                spacing: 10
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "›"
                    color: home.palette.accent
                    font.family: home.mono
                    font.pixelSize: 26 * home.scale
                    font.bold: true
                }
                TvTextField {
                    id: prompt
                    objectName: "consolePrompt"
                    focus: true
                    autofocus: !TvScope.tv
                    width: promptRow.width - 40 - count.width
                    height: (home.wide ? 46 : 38)
                    hint: qsTranslate("Velmora", "find something, or type /")
                    font: Qt.font({ family: home.mono, pixelSize: (home.wide ? 26 : 20) * home.scale })
                    cursorColor: home.palette.accent
                    cursorWidth: 10
                    fill: "transparent"
                    radius: 0
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    onChanged: (text) => terminal.setQuery(text)
                    onSubmitted: (text) => home.applyPrompt(terminal.submit(text))
                }
                Text {
                    id: count
                    objectName: "consoleResultCount"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: terminal.searching
                    width: visible ? implicitWidth : 0
                    text: terminal.resultCount
                    color: home.palette.muted
                    font.family: home.mono
                    font.pixelSize: 13 * home.scale
                }
            }
        }

        // ---- kind chips
        Flickable {
            width: parent.width
            height: chips.height
            contentWidth: chips.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Row {
                id: chips
                spacing: 8
                Repeater {
                    model: terminal.chipLabels
                    delegate: FocusSurface {
                        id: chip
                        required property int index
                        required property string modelData
                        readonly property bool chosen: terminal.kindIndex === chip.index
                        objectName: "consoleKind_" + chip.index
                        radius: 4
                        label: ["all", "channels", "movies", "series"][chip.index]
                        onTapped: terminal.setKind(chip.index)
                        Rectangle {
                            implicitWidth: chipText.implicitWidth + 24
                            implicitHeight: chipText.implicitHeight + 12
                            anchors.fill: parent
                            radius: 4
                            color: chip.chosen ? home.palette.accent : "transparent"
                            border.width: chip.chosen ? 0 : 1
                            border.color: home.palette.line
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.modelData
                                color: chip.chosen ? home.palette.bg : home.palette.text
                                font.family: home.mono
                                font.bold: chip.chosen
                                font.pixelSize: 14 * home.scale
                            }
                        }
                    }
                }
            }
        }
    }

    // ---- results and preview
    Item {
        id: content
        anchors.top: top.bottom
        anchors.topMargin: 10
        anchors.bottom: statusLine.top
        x: 16
        width: home.width - 32

        ListView {
            id: results
            objectName: "consoleResults"
            width: home.wide ? Math.round(content.width * 58 / 94) : content.width
            height: parent.height
            clip: true
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            model: terminal.entries
            delegate: Item {
                id: entry
                required property int index
                required property string type
                required property string word
                required property string description
                required property string title
                required property int count
                required property string number
                required property string name
                required property bool favorite
                required property string side
                required property int row

                width: results.width
                height: entry.type === "header" ? header.height : surface.height + 2

                function reveal() { results.positionViewAtIndex(entry.index, ListView.Contain) }

                Column {
                    id: header
                    visible: entry.type === "header"
                    width: parent.width
                    topPadding: 12
                    bottomPadding: 4
                    spacing: 4
                    Row {
                        spacing: 10
                        Text {
                            text: entry.title
                            color: home.palette.accent
                            font.family: home.mono
                            font.bold: true
                            font.letterSpacing: 2
                            font.pixelSize: 12 * home.scale
                        }
                        Text {
                            text: entry.count
                            color: home.palette.muted
                            font.family: home.mono
                            font.pixelSize: 12 * home.scale
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: home.palette.line
                    }
                }

                FocusSurface {
                    id: surface
                    objectName: entry.type === "command" ? "consoleCommand" : "consoleRow"
                    visible: entry.type !== "header"
                    enabled: visible
                    width: parent.width
                    height: visible ? 40 * home.scale + 2 * ringWidth : 0
                    radius: 4
                    label: entry.type === "command" ? entry.word : entry.name
                    longPress: entry.type === "row" ? function() { terminal.menuRow(entry.row) } : null
                    onTapped: {
                        if (entry.type === "command")
                            home.runCommand(entry.word)
                        else
                            terminal.tapRow(entry.row)
                    }
                    onFocusedChanged: {
                        if (!surface.focused)
                            return
                        if (entry.type === "row")
                            terminal.focusRow(entry.row)
                        entry.reveal()
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        color: surface.focused ? home.palette.accent : "transparent"
                        // A command: its word in a fixed column, then what it does.
                        Row {
                            visible: entry.type === "command"
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                width: home.wide ? 120 : 90
                                text: entry.word
                                color: surface.focused ? home.palette.bg : home.palette.accent
                                font.family: home.mono
                                font.bold: true
                                font.pixelSize: 16 * home.scale
                            }
                            Text {
                                text: entry.description
                                color: surface.focused ? home.palette.bg : home.palette.muted
                                font.family: home.mono
                                font.pixelSize: 14 * home.scale
                            }
                        }
                        // An item: number, name, heart and side text.
                        Item {
                            visible: entry.type === "row"
                            anchors.fill: parent
                            anchors.leftMargin: 4
                            anchors.rightMargin: 8
                            Text {
                                id: numberText
                                width: home.wide ? 44 : 30
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.number
                                color: surface.focused ? home.palette.bg : home.palette.muted
                                font.family: home.mono
                                font.pixelSize: 15 * home.scale
                            }
                            Text {
                                anchors.left: numberText.right
                                anchors.right: heart.left
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.name
                                textFormat: Text.PlainText
                                color: surface.focused ? home.palette.bg : home.palette.text
                                font.family: home.mono
                                font.bold: surface.focused
                                font.pixelSize: 16 * home.scale
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Text {
                                id: heart
                                anchors.right: sideText.left
                                anchors.rightMargin: 6
                                anchors.verticalCenter: parent.verticalCenter
                                visible: entry.favorite
                                width: visible ? implicitWidth : 0
                                text: "♥ "
                                color: surface.focused ? home.palette.bg : home.palette.accent
                                font.family: home.mono
                                font.pixelSize: 14 * home.scale
                            }
                            Text {
                                id: sideText
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, home.wide ? 220 : 110)
                                text: entry.side
                                textFormat: Text.PlainText
                                color: surface.focused ? home.palette.bg : home.palette.muted
                                font.family: home.mono
                                font.pixelSize: 13 * home.scale
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                    }
                }
            }
        }

        // The hint, "No match for …" and the recent searches stand in for the list when it has no rows: a
        // ListView footer keeps the place it had below the last rows when they all go, out of sight.
        Column {
            objectName: "consoleEmpty"
            visible: terminal.emptyText !== ""
            width: results.width
            topPadding: 12
            spacing: 12
            Text {
                objectName: "consoleHint"
                width: parent.width
                text: terminal.emptyText
                textFormat: Text.PlainText
                color: home.palette.muted
                font.family: home.mono
                font.pixelSize: 15 * home.scale
                lineHeight: 1.6
                wrapMode: Text.WordWrap
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: terminal.recentSearches
                    delegate: FocusSurface {
                        id: recent
                        required property string modelData
                        objectName: "consoleRecentSearch"
                        radius: 4
                        label: "Search " + recent.modelData
                        onTapped: {
                            prompt.text = recent.modelData
                            terminal.useSearch(recent.modelData)
                        }
                        Rectangle {
                            implicitWidth: recentText.implicitWidth + 20
                            implicitHeight: recentText.implicitHeight + 10
                            anchors.fill: parent
                            radius: 4
                            color: "transparent"
                            border.width: 1
                            border.color: home.palette.line
                            Text {
                                id: recentText
                                anchors.centerIn: parent
                                text: recent.modelData
                                textFormat: Text.PlainText
                                color: home.palette.text
                                font.family: home.mono
                                font.pixelSize: 14 * home.scale
                            }
                        }
                    }
                }
            }
        }

        // ---- preview (wide pages)
        Rectangle {
            id: previewPane
            objectName: "consolePreview"
            readonly property var item: terminal.preview
            visible: home.wide && terminal.preview !== undefined
            x: results.width + Math.round(content.width * 0.03)
            width: content.width - x
            height: parent.height
            color: "transparent"
            border.width: 1
            border.color: home.palette.line
            radius: 4

            Column {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                Rectangle {
                    width: parent.width
                    height: width * 9 / 16
                    color: home.palette.surfaceHi
                    clip: true
                    LivePreview {
                        anchors.fill: parent
                        visible: terminal.previewLive
                        item: terminal.previewLive ? previewPane.item : undefined
                        audible: false
                        // The channel's logo until its picture plays.
                        NetImage {
                            anchors.fill: parent
                            visible: previewPane.item !== undefined && previewPane.item.poster !== ""
                            url: previewPane.item !== undefined ? previewPane.item.poster : ""
                            fit: Image.PreserveAspectFit
                            cacheWidth: 520
                        }
                    }
                    NetImage {
                        anchors.fill: parent
                        visible: !terminal.previewLive && previewPane.item !== undefined && previewPane.item.poster !== ""
                        url: previewPane.item !== undefined ? previewPane.item.poster : ""
                        cacheWidth: 520
                    }
                }
                Text {
                    objectName: "consolePreviewName"
                    width: parent.width
                    text: previewPane.item !== undefined ? previewPane.item.name : ""
                    textFormat: Text.PlainText
                    color: home.palette.text
                    font.family: home.mono
                    font.bold: true
                    font.pixelSize: 20 * home.scale
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    text: terminal.previewMeta
                    textFormat: Text.PlainText
                    color: home.palette.muted
                    font.family: home.mono
                    font.pixelSize: 13 * home.scale
                }
                Text {
                    visible: text !== ""
                    width: parent.width
                    text: terminal.previewText
                    textFormat: Text.PlainText
                    color: home.palette.text
                    font.family: home.mono
                    font.pixelSize: 13 * home.scale
                    lineHeight: 1.4
                    wrapMode: Text.WordWrap
                    maximumLineCount: 6
                    elide: Text.ElideRight
                }
            }
        }
    }

    // ---- status line
    Rectangle {
        id: statusLine
        anchors.bottom: parent.bottom
        width: home.width
        height: 28
        color: home.palette.surface
        Text {
            objectName: "consoleStatus"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32 - (keyHint.visible ? keyHint.width + 16 : 0)
            text: terminal.status
            textFormat: Text.PlainText
            color: home.palette.muted
            font.family: home.mono
            font.pixelSize: 12 * home.scale
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            id: keyHint
            visible: home.wide
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", "↑↓ move   OK open   hold OK save")
            color: home.palette.muted
            font.family: home.mono
            font.pixelSize: 12 * home.scale
        }
    }
}
