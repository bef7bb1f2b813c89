// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Velmora

// The Settings tab: the eleven sections, with the chosen section's page beside the list on a wide screen or
// pushed over it on a narrow one. A Kids profile meets a lock until the household PIN is entered; the PIN
// opens the settings for five minutes and a timer brings the lock back afterwards.
FocusScope {
    id: screen
    objectName: "SettingsScreen"
    focus: true

    // The section shown beside the list; kept while the tab lives.
    property int selected: 0
    // True while an arrow or Tab moves the focus: only a tile reached that way shows its section at once. Focus
    // arriving any other way (back from a dialog, a tab switch) never changes the section.
    property bool steering: false
    function endSteering() { screen.steering = false }
    // One second after the five-minute window, so that the reading finds the window closed.
    property alias relockMs: lockWatch.intervalMs

    readonly property bool locked: lockWatch.locked
    readonly property bool wide: width >= SettingsKit.wideWidth
    readonly property var sections: SettingsKit.sections
    readonly property var profile: {
        const list = ProfilesState.profiles
        for (let i = 0; i < list.length; ++i)
            if (list[i].id === ProfilesState.currentId)
                return list[i]
        return list.length > 0 ? list[0] : null
    }

    SettingsLockWatch {
        id: lockWatch
        objectName: "lockWatch"
        profiles: ProfilesState
    }
    onLockedChanged: Qt.callLater(screen.placeFocus) // qmllint disable type

    // Only while the tab is shown and no page lies over it.
    function placeFocus() {
        if (!screen.visible || Navigator.depth > 0)
            return
        if (screen.locked)
            lockView.item && (lockView.item as Item).forceActiveFocus()
        else
            screen.focusSelected()
    }
    // The focus arriving at the screen itself (a tab switch) goes on to a tile or the lock's button.
    onActiveFocusChanged: if (activeFocus) Qt.callLater(screen.placeFocusIfIdle) // qmllint disable type
    function placeFocusIfIdle() {
        const f = Window.activeFocusItem
        if (f === screen || f === stack || f === body || f === lockView || f === pane)
            placeFocus()
    }

    function focusSelected() {
        const tile = tiles.itemAt(screen.selected)
        if (tile)
            tile.forceActiveFocus()
    }

    function enterPage() {
        const page = paneBody.item as SettingsPage
        const row = page && page.settingsPage === true ? page.firstRow() : null
        if (row)
            row.forceActiveFocus()
        return row !== null
    }

    function open(index) {
        screen.selected = index
        if (!screen.wide)
            stack.push(sectionPage, { index: index })
    }

    onWideChanged: if (wide && stack.depth > 1) stack.pop(null)

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    // ---- the lock
    Loader {
        id: lockView
        anchors.fill: parent
        active: screen.locked
        visible: active
        focus: active
        sourceComponent: lockedComponent
    }

    // ---- the sections
    StackView {
        id: stack
        objectName: "settingsStack"
        anchors.fill: parent
        visible: !screen.locked
        enabled: !screen.locked
        focus: !screen.locked
        pushEnter: null
        pushExit: null
        popEnter: null
        popExit: null
        initialItem: body
        onCurrentItemChanged: {
            if (currentItem === body)
                Qt.callLater(screen.focusSelected) // qmllint disable type
            else if (currentItem)
                currentItem.forceActiveFocus()
        }
    }

    Item {
        id: body
        objectName: "settingsBody"

        Flickable {
            id: listFlick
            objectName: "sectionList"
            x: 0
            width: screen.wide ? 320 : body.width
            height: body.height
            contentWidth: width
            contentHeight: listColumn.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: listColumn
                x: 12
                y: 16
                width: listFlick.width - 24
                spacing: 2

                Text {
                    x: 12
                    text: qsTranslate("Velmora", "Settings")
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.pixelSize: 30
                    font.weight: Font.Bold
                    bottomPadding: 6
                }
                Text {
                    objectName: "profileNote"
                    x: 12
                    width: parent.width - 24
                    visible: screen.profile !== null && screen.profile.own === true
                    text: qsTranslate("Velmora", "Layout, text, language, subtitle and filter changes apply to {name} only.")
                          .replace("{name}", screen.profile ? screen.profile.name : "")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.palette.accent2
                    font.pixelSize: 13
                    bottomPadding: 8
                }
                Repeater {
                    id: tiles
                    model: screen.sections
                    delegate: SettingsTile {
                        required property int index
                        required property var modelData
                        objectName: "section-" + index
                        icon: modelData.icon
                        text: qsTranslate("Velmora", modelData.title)
                        sub: qsTranslate("Velmora", modelData.subtitle)
                        subLines: 2
                        selected: screen.wide && index === screen.selected
                        tint: selected ? Theme.palette.accent : Theme.palette.text
                        iconTint: selected ? Theme.palette.accent : Theme.palette.muted
                        onTapped: screen.open(index)
                        // Right goes to the top of the page shown beside the list.
                        Keys.onRightPressed: (event) => event.accepted = screen.wide && screen.enterPage()
                        onFocusedChanged: {
                            if (!focused)
                                return
                            if (screen.steering && screen.wide && screen.selected !== index)
                                screen.selected = index
                            const p = mapToItem(listColumn, 0, 0)
                            listFlick.contentY = FormKit.reveal(listFlick.contentY, listFlick.height,
                                                                listFlick.contentHeight, p.y + listColumn.y, height, 16)
                        }
                        Icon {
                            visible: !screen.wide
                            name: "chevron_right"
                            size: 22
                            color: Theme.palette.muted
                        }
                    }
                }
            }
        }

        Rectangle {
            visible: screen.wide
            x: 320
            width: 1
            height: body.height
            color: Theme.palette.line
        }

        // The page of the chosen section, built anew for each section.
        FocusScope {
            id: pane
            objectName: "sectionPane"
            visible: screen.wide
            x: 321
            width: Math.max(0, body.width - 321)
            height: body.height

            SectionBody {
                id: paneBody
                objectName: "sectionPage"
                anchors.fill: parent
                focus: true
                active: screen.wide
                page: screen.sections[screen.selected].page
                title: screen.sections[screen.selected].title
            }

            // Arrows move among the page's rows; Left past the page returns to the section being shown.
            Keys.onPressed: (event) => {
                if (!RemoteKeys.isArrow(event.key))
                    return
                const before = screen.Window.activeFocusItem
                FormKit.moveWithin(pane, before, event.key)
                if (screen.Window.activeFocusItem !== before) {
                    event.accepted = true
                    return
                }
                if (event.key === Qt.Key_Left)
                    screen.focusSelected()
                // Up and down stop at the ends of the page.
                event.accepted = true
            }
        }
    }

    Component {
        id: sectionPage
        SettingsSectionPage {
            onLeave: stack.pop()
        }
    }

    Component {
        id: lockedComponent
        SettingsLock {}
    }

    Keys.onPressed: (event) => {
        // The focus moves after this handler, within the same key press.
        if (RemoteKeys.isArrow(event.key) || event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            screen.steering = true
            Qt.callLater(screen.endSteering) // qmllint disable type
        }
        if (RemoteKeys.logical(event.key) === RemoteKeys.Back && stack.depth > 1) {
            stack.pop()
            event.accepted = true
        }
    }
}
