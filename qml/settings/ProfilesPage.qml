pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// "Profiles & PIN": the household's profiles with their menus, adding one, the picker, and the household
// PIN (set, change, remove).
SettingsPage {
    id: page
    objectName: "ProfilesPage"

    ProfilesPageModel {
        id: pageModel
        objectName: "profilesPageModel"
        profiles: ProfilesState
        app: AppState
    }

    readonly property bool shown: page.visible

    // Makes the profile current, asking for the PIN where the household's rules want it.
    function switchTo(id) {
        if (!pageModel.needsPin(id)) {
            ProfilesState.select(id)
            return
        }
        PinDialogs.askPin(page, ProfilesState, qsTranslate("Velmora", "Enter PIN"), pageModel.pinHint(id),
                          function(ok) {
                              if (ok)
                                  ProfilesState.select(id)
                              page.refocus()
                          })
    }
    // A closed PIN dialog leaves the focus nowhere: it goes back to the page.
    function refocus() {
        if (!page.visible)
            return
        const first = page.firstRow()
        if (first && !page.activeFocus)
            first.forceActiveFocus()
    }

    function setPin() {
        PinDialogs.askNewPin(page, "", function(pin) {
            page.refocus()
            if (pin === null || pin === undefined)
                return
            ProfilesState.setPin(pin)
            page.toast("PIN set")
        })
    }
    function changePin() {
        PinDialogs.askPin(page, ProfilesState, qsTranslate("Velmora", "Current PIN"), "", function(ok) {
            if (!ok || !page.visible) {
                page.refocus()
                return
            }
            PinDialogs.askNewPin(page, qsTranslate("Velmora", "Choose a new PIN"), function(pin) {
                page.refocus()
                if (pin === null || pin === undefined)
                    return
                ProfilesState.setPin(pin)
                page.toast("PIN changed")
            })
        })
    }
    function removePin() {
        PinDialogs.askPin(page, ProfilesState, qsTranslate("Velmora", "Current PIN"), "", function(ok) {
            page.refocus()
            if (!ok)
                return
            ProfilesState.clearPin()
            page.toast("PIN removed")
        })
    }

    SettingsHeader { key: "Profiles" }
    Repeater {
        // By count, so that a changed profile redraws its row instead of making a new one (the focus stays).
        model: ProfilesState.profiles.length
        delegate: SettingsTile {
            id: profileRow
            required property int index
            readonly property var profile: ProfilesState.profiles[profileRow.index] || ({})
            objectName: "row-profile-" + profileRow.index
            avatarId: profileRow.profile.id || ""
            avatarName: profileRow.profile.name || ""
            text: (profileRow.profile.name || "")
                  + (profileRow.profile.id === ProfilesState.currentId ? qsTranslate("Velmora", "  ·  in use") : "")
            sub: {
                void ProfilesState.profiles
                return pageModel.tags(profileRow.profile.id || "")
            }
            onTapped: menu.openFor(profileRow.profile.id)
            Icon {
                name: "keyboard_control"
                size: 22
                color: Theme.palette.muted
            }
        }
    }
    ActionRow {
        objectName: "row-addProfile"
        icon: "person"
        text: qsTranslate("Velmora", "Add a profile")
        sub: pageModel.canAdd ? qsTranslate("Velmora", "Each profile keeps its own My List, history and resume positions")
                              : "The limit is eight profiles"
        actionable: pageModel.canAdd
        onTapped: addDialog.ask()
    }
    ActionRow {
        objectName: "row-whoIsWatching"
        visible: ProfilesState.profiles.length > 1
        icon: "swap_horiz"
        text: qsTranslate("Velmora", "Who's watching?")
        sub: qsTranslate("Velmora", "Switch to another profile")
        onTapped: Navigator.open("ProfilePickerScreen", {})
    }
    SettingsHeader { key: "PIN lock" }
    ActionRow {
        objectName: "row-setPin"
        visible: !ProfilesState.hasPin
        icon: "dialpad"
        text: qsTranslate("Velmora", "Set a PIN")
        sub: qsTranslate("Velmora", "Four digits. Locks Settings while a Kids profile is in use")
        onTapped: page.setPin()
    }
    ActionRow {
        objectName: "row-changePin"
        visible: ProfilesState.hasPin
        icon: "dialpad"
        text: qsTranslate("Velmora", "Change PIN")
        onTapped: page.changePin()
    }
    ActionRow {
        objectName: "row-removePin"
        visible: ProfilesState.hasPin
        icon: "lock"
        danger: true
        text: qsTranslate("Velmora", "Remove PIN")
        sub: qsTranslate("Velmora", "Kids profiles stay, but nothing is locked any more")
        onTapped: page.removePin()
    }
    Text {
        width: parent.width
        leftPadding: 14
        rightPadding: 14
        topPadding: 12
        text: qsTranslate("Velmora", "With a PIN set: Settings are locked while a Kids profile is in use, leaving a Kids profile asks for the PIN, and a profile marked \"Needs PIN\" asks for it too. A Kids profile shows only categories that look made for children, judged by their names. This is a family lock for a shared screen, not high security.")
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 13
        lineHeight: 1.3
    }

    // ---- "New profile"
    ModalDialog {
        id: addDialog
        objectName: "addProfileDialog"
        parent: page.dialogHost
        title: qsTranslate("Velmora", "New profile")
        initialFocus: nameField
        property bool kids: false

        function ask() {
            addDialog.kids = false
            nameField.value = ""
            nameField.input.text = ""
            addDialog.open()
        }
        function accept() {
            const name = nameField.input.text
            const kids = addDialog.kids
            addDialog.close()
            if (pageModel.add(name, kids) && page.visible)
                page.toast(qsTranslate("Velmora", "Set a PIN below so children cannot leave this profile"))
        }

        SetupField {
            id: nameField
            objectName: "profileName"
            label: qsTranslate("Velmora", "Name")
            Component.onCompleted: nameField.input.maxLength = 20
            onSubmitted: addDialog.accept()
        }
        SwitchRow {
            objectName: "profileKids"
            icon: "child_care"
            text: qsTranslate("Velmora", "Kids profile")
            sub: qsTranslate("Velmora", "Only child-friendly categories")
            value: addDialog.kids
            onToggled: (v) => addDialog.kids = v
        }
        actions: [
            FlatButton {
                objectName: "addProfileCancel"
                text: qsTranslate("Velmora", "Cancel")
                onClicked: addDialog.close()
            },
            ActionButton {
                objectName: "addProfileAdd"
                primary: true
                text: qsTranslate("Velmora", "Add")
                onClicked: addDialog.accept()
            }
        ]
    }

    // ---- the profile menu; it reads the profile afresh at every change, so its switches show what is stored
    ModalDialog {
        id: menu
        objectName: "profileMenu"
        parent: page.dialogHost
        property string profileId
        // Read from the stored list itself, so that every change of it (a switch pressed here) shows at once.
        readonly property var profile: {
            const list = ProfilesState.profiles
            for (let i = 0; i < list.length; ++i)
                if (list[i].id === menu.profileId)
                    return list[i]
            return ({})
        }
        title: menu.profile.name || ""
        initialFocus: menuFirst()

        function openFor(id) {
            menu.profileId = id
            menu.open()
            const first = menuFirst()
            if (first)
                first.forceActiveFocus()
        }
        function menuFirst() { return useRow.visible ? useRow : renameRow }

        ActionRow {
            id: useRow
            objectName: "menu-use"
            visible: menu.profileId !== ProfilesState.currentId
            icon: "person"
            text: qsTranslate("Velmora", "Use this profile")
            onTapped: {
                const id = menu.profileId
                menu.close()
                page.switchTo(id)
            }
        }
        ActionRow {
            id: renameRow
            objectName: "menu-rename"
            icon: "edit_note"
            text: qsTranslate("Velmora", "Rename")
            onTapped: {
                const id = menu.profileId
                const name = menu.profile.name || ""
                menu.close()
                renameDialog.ask(id, name)
            }
        }
        SwitchRow {
            objectName: "menu-kids"
            icon: "child_care"
            text: qsTranslate("Velmora", "Kids profile")
            sub: qsTranslate("Velmora", "Only child-friendly categories")
            value: menu.profile.kids === true
            onToggled: (v) => pageModel.setFlag(menu.profileId, "kids", v)
        }
        SwitchRow {
            objectName: "menu-own"
            icon: "tune"
            text: qsTranslate("Velmora", "Own settings")
            sub: qsTranslate("Velmora", "Its own layout, text size, languages, subtitles and filters")
            value: menu.profile.own === true
            onToggled: (v) => pageModel.setFlag(menu.profileId, "own", v)
        }
        SwitchRow {
            objectName: "menu-locked"
            visible: ProfilesState.hasPin
            icon: "lock"
            text: qsTranslate("Velmora", "Needs PIN to open")
            value: menu.profile.locked === true
            onToggled: (v) => pageModel.setFlag(menu.profileId, "locked", v)
        }
        ActionRow {
            objectName: "menu-delete"
            visible: ProfilesState.profiles.length > 1
            icon: "delete"
            danger: true
            text: qsTranslate("Velmora", "Delete")
            onTapped: {
                const id = menu.profileId
                const name = menu.profile.name || ""
                menu.close()
                page.confirm(qsTranslate("Velmora", "Delete \"{name}\"?").replace("{name}", name),
                             qsTranslate("Velmora", "Its My List, history and resume positions are deleted from this device."),
                             "Delete",
                             function(ok) {
                                 if (!ok)
                                     return
                                 const first = page.firstRow()
                                 if (first)
                                     first.forceActiveFocus()
                                 pageModel.remove(id)
                             })
            }
        }
    }

    // ---- "Rename profile" (English title and Save)
    ModalDialog {
        id: renameDialog
        objectName: "renameDialog"
        parent: page.dialogHost
        title: "Rename profile"
        initialFocus: renameField
        property string profileId

        function ask(id, name) {
            renameDialog.profileId = id
            renameField.value = name
            renameField.input.text = name
            renameDialog.open()
        }
        function accept() {
            const text = renameField.input.text
            renameDialog.close()
            pageModel.rename(renameDialog.profileId, text)
        }

        SetupField {
            id: renameField
            objectName: "renameField"
            label: ""
            Component.onCompleted: renameField.input.maxLength = 20
            onSubmitted: renameDialog.accept()
        }
        actions: [
            FlatButton {
                objectName: "renameCancel"
                text: qsTranslate("Velmora", "Cancel")
                onClicked: renameDialog.close()
            },
            ActionButton {
                objectName: "renameSave"
                primary: true
                text: "Save"
                onClicked: renameDialog.accept()
            }
        ]
    }
}
