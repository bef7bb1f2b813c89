pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// "Who's watching?": one tile per profile, the current one focused first. A locked profile, or leaving a
// Kids profile for a grown-up one, asks for the household PIN. Shown by the root frame at start when a
// profile must be picked, or pushed as a page (from the profiles page and the Kids lock), which then closes.
FocusScope {
    id: picker
    objectName: "ProfilePickerScreen"
    focus: true

    readonly property bool tv: TvScope.tv
    // The root frame shows the picker as its screen; anywhere else it is a pushed page.
    readonly property bool pushed: Root.screen !== "profilePicker"

    ProfilesPageModel {
        id: model
        profiles: ProfilesState
        app: AppState
    }

    function choose(profile) {
        const id = profile.id
        const enter = function() {
            ProfilesState.select(id)
            if (picker.pushed)
                Navigator.pop()
        }
        if (!model.needsPin(id)) {
            enter()
            return
        }
        PinDialogs.askPin(picker, ProfilesState, qsTranslate("Velmora", "Enter PIN"), model.pinHint(id),
                          function(ok) {
                              if (ok)
                                  enter()
                              else
                                  picker.focusCurrent()
                          })
    }

    function focusCurrent() {
        for (let i = 0; i < tiles.count; ++i) {
            const tile = tiles.itemAt(i)
            if (tile && tile.objectName === "profile-" + ProfilesState.currentId) {
                tile.forceActiveFocus()
                return
            }
        }
        if (tiles.count > 0)
            tiles.itemAt(0).forceActiveFocus()
    }
    Component.onCompleted: Qt.callLater(picker.focusCurrent) // qmllint disable type
    onActiveFocusChanged: if (activeFocus && !tiles.anyFocused()) Qt.callLater(picker.focusCurrent) // qmllint disable type

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: 24
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width
            y: Math.max(0, (flick.height - implicitHeight) / 2)
            spacing: 40

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Velmora", "Who's watching?")
                color: Theme.palette.text
                font.pixelSize: picker.tv ? 44 : 30
                font.weight: 800
            }
            Flow {
                id: flow
                width: parent.width
                spacing: 28
                // Centred: the free space of a single line goes to both sides.
                leftPadding: Math.max(0, (width - flow.rowWidth) / 2)
                readonly property real tileWidth: (picker.tv ? 150 : 110) + 16
                readonly property real rowWidth: {
                    const n = Math.max(1, Math.min(tiles.count, Math.floor((width + spacing) / (tileWidth + spacing))))
                    return n * tileWidth + (n - 1) * spacing
                }

                Repeater {
                    id: tiles
                    model: ProfilesState.profiles
                    function anyFocused() {
                        for (let i = 0; i < count; ++i)
                            if (itemAt(i) && itemAt(i).activeFocus)
                                return true
                        return false
                    }
                    delegate: FocusSurface {
                        id: tile
                        required property var modelData
                        required property int index
                        readonly property var profile: modelData
                        readonly property bool hasPin: ProfilesState.hasPin
                        objectName: "profile-" + tile.profile.id
                        // The current profile's tile has the focus from the first frame on.
                        focus: tile.profile.id === ProfilesState.currentId
                        radius: 18
                        label: tile.profile.name
                        onTapped: picker.choose(tile.profile)

                        Column {
                            width: tile.tv ? 150 : 110
                            padding: 8
                            spacing: 10
                            Item {
                                width: parent.width - 16
                                height: avatar.height
                                ProfileAvatar {
                                    id: avatar
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    profileId: tile.profile.id
                                    name: tile.profile.name
                                    size: tile.tv ? 120 : 88
                                }
                                Rectangle {
                                    objectName: "lockBadge"
                                    visible: tile.profile.locked && tile.hasPin
                                    width: 28
                                    height: 28
                                    radius: 14
                                    x: avatar.x + avatar.width - 22
                                    y: avatar.y + avatar.height - 22
                                    color: Theme.palette.bg
                                    Icon {
                                        anchors.centerIn: parent
                                        name: "lock"
                                        size: 16
                                        color: Theme.palette.text
                                    }
                                }
                            }
                            Text {
                                width: parent.width - 16
                                horizontalAlignment: Text.AlignHCenter
                                text: tile.profile.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Theme.palette.text
                                font.pixelSize: tile.tv ? 22 : 17
                            }
                            Text {
                                width: parent.width - 16
                                visible: tile.profile.kids
                                horizontalAlignment: Text.AlignHCenter
                                text: qsTranslate("Velmora", "Kids")
                                color: Theme.palette.accent2
                                font.pixelSize: 14
                            }
                        }
                    }
                }
            }
        }
    }
}
