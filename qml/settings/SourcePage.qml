pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The active source and its library, the account, the saved copy, the channel check, the saved sources and
// the ways to add one.
SettingsPage {
    id: page
    objectName: "SourcePage"

    SourcePageModel {
        id: pageModel
        objectName: "sourcePageModel"
        app: AppState
        settings: SettingsState
        onMessage: (text) => page.toast(text)
    }

    function removeSource(name) {
        page.confirm(qsTranslate("Velmora", "Remove \"{name}\"?").replace("{name}", name),
                     qsTranslate("Velmora", "The saved login is deleted from this device."),
                     "Remove",
                     function(ok) {
                         if (!ok)
                             return
                         // The row goes with the source: the focus moves to a row that stays.
                         const first = page.firstRow()
                         if (first)
                             first.forceActiveFocus()
                         pageModel.remove(name)
                     })
    }

    SettingsHeader { key: "Current source" }
    SettingsTile {
        objectName: "currentSource"
        icon: "dns"
        text: pageModel.currentTitle
        sub: pageModel.currentLines
        activeFocusOnTab: false
    }
    SettingsTile {
        objectName: "account"
        visible: pageModel.hasAccount
        icon: "verified_user"
        iconTint: pageModel.accountWarning ? Theme.palette.accent2 : Theme.palette.muted
        text: qsTranslate("Velmora", "Account")
        sub: pageModel.accountLines
        subLines: 6
        activeFocusOnTab: false
    }
    ActionRow {
        objectName: "row-reload"
        icon: "refresh"
        text: qsTranslate("Velmora", "Reload library")
        sub: qsTranslate("Velmora", "Fetch channels, movies and series again")
        actionable: pageModel.hasCurrent
        onTapped: pageModel.reload()
    }
    ActionRow {
        objectName: "row-clearSaved"
        icon: "bolt"
        text: qsTranslate("Velmora", "Clear saved library")
        sub: pageModel.savedLine
        onTapped: pageModel.clearSaved()
    }
    ActionRow {
        objectName: "row-reloadGuide"
        icon: "event_note"
        text: qsTranslate("Velmora", "Reload TV guide")
        sub: pageModel.hasGuide ? "Download the programme guide again" : "This source has no guide"
        actionable: pageModel.hasGuide
        onTapped: pageModel.reloadGuide()
    }

    SettingsHeader { key: "Channel check" }
    SettingsTile {
        objectName: "checkProgress"
        visible: AppState.checking
        activeFocusOnTab: false
        icon: "live_tv"
        text: qsTranslate("Velmora", "Checking… {done} of {total}").replace("{done}", AppState.checkDone)
                                                                     .replace("{total}", AppState.checkTotal)
        sub: AppState.checkDead + " offline so far"
        FlatButton {
            objectName: "checkStop"
            text: qsTranslate("Velmora", "Stop")
            onClicked: AppState.cancelCheck()
        }
    }
    CheckProgress {
        objectName: "checkProgress"
        visible: AppState.checking
        width: parent.width
        indeterminate: AppState.checkTotal === 0
        value: AppState.checkTotal > 0 ? AppState.checkDone / AppState.checkTotal : 0
    }
    ActionRow {
        objectName: "row-check"
        visible: !AppState.checking
        icon: "live_tv"
        text: pageModel.checkLabel
        sub: pageModel.checkLine
        actionable: AppState.canCheck
        onTapped: pageModel.checkLive()
    }
    SwitchRow {
        objectName: "row-hideDead"
        icon: "tune"
        text: qsTranslate("Velmora", "Hide offline channels")
        sub: pageModel.hideDeadLine
        value: pageModel.hideDead
        onToggled: (v) => pageModel.setHideDead(v)
    }
    ActionRow {
        objectName: "row-forgetCheck"
        visible: AppState.checkedCount > 0 && !AppState.checking
        icon: "undo"
        text: qsTranslate("Velmora", "Forget check results")
        sub: qsTranslate("Velmora", "Shows every channel again")
        onTapped: AppState.forgetCheck()
    }

    SettingsHeader { key: "Saved sources" }
    Text {
        visible: pageModel.sources.length === 0
        leftPadding: 14
        text: qsTranslate("Velmora", "No saved sources")
        textFormat: Text.PlainText
        color: Theme.palette.muted
        font.pixelSize: 14
    }
    Repeater {
        // By count, so that a notification restyles the rows instead of making new ones.
        model: pageModel.sources.length
        delegate: Item {
            id: saved
            required property int index
            readonly property var source: pageModel.sources[index] || ({})
            width: parent ? parent.width : 0
            height: tile.height

            SettingsTile {
                id: tile
                objectName: "saved-" + (saved.source.name || "")
                width: parent.width - remove.width - (extra.visible ? extra.width + 4 : 0) - 4
                icon: saved.source.active ? "radio_checked" : "radio_unchecked"
                iconTint: saved.source.active ? Theme.palette.accent : Theme.palette.muted
                text: saved.source.name || ""
                sub: saved.source.line || ""
                onTapped: {
                    if (pageModel.choose(saved.source.name))
                        passwordDialog.ask(saved.source.name)
                }
            }
            FocusSurface {
                id: extra
                objectName: "extra-" + (saved.source.name || "")
                visible: saved.source.showSwitch === true
                anchors.right: remove.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                height: 44
                radius: 22
                label: qsTranslate("Velmora", "Also show this source in the library")
                onTapped: pageModel.setExtra(saved.source.name, !saved.source.extra)
                SwitchMark {
                    anchors.centerIn: parent
                    on: saved.source.extra === true
                }
            }
            FocusSurface {
                id: remove
                objectName: "remove-" + (saved.source.name || "")
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                radius: 24
                label: qsTranslate("Velmora", "Remove")
                onTapped: page.removeSource(saved.source.name)
                Icon {
                    anchors.centerIn: parent
                    name: "delete"
                    size: 22
                    color: Theme.palette.muted
                }
            }
        }
    }
    Text {
        visible: pageModel.sources.length >= 2
        width: parent.width
        leftPadding: 14
        rightPadding: 14
        topPadding: 6
        bottomPadding: 6
        text: qsTranslate("Velmora", "Tap a source to make it the main one. The switch on the others adds them to the same library, so channels, movies and guides from all of them are listed together. My List and history stay with the main source.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 13
    }
    ActionRow {
        objectName: "row-addFree"
        icon: "public"
        chevron: true
        text: qsTranslate("Velmora", "Add free public channels")
        sub: qsTranslate("Velmora", "Browse public lists by category, country or language and add as many as you like")
        onTapped: page.openPage("FreePlaylistsScreen")
    }
    ActionRow {
        objectName: "row-addAnother"
        icon: "add"
        text: qsTranslate("Velmora", "Add another source")
        sub: qsTranslate("Velmora", "Opens the connect screen; your saved sources stay")
        onTapped: pageModel.signOut()
    }

    SourcePasswordDialog {
        id: passwordDialog
        objectName: "sourcePasswordDialog"
        parent: page.dialogHost
        onSaved: (name, password) => pageModel.setPassword(name, password)
    }
}
