pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Velmora

// The settings page of the sync account. Signed out it offers to sign in to, or create, an account on the
// user's own server; signed in it shows the account, the last run and its error, runs a sync, switches
// "Sync by itself", changes the password, signs out and deletes the account. Everything follows the sync
// state as it notifies, also when a quiet run in the background changes it.
SettingsPage {
    id: page
    objectName: "SyncPage"

    readonly property bool signedIn: SyncState.signedIn
    readonly property bool busy: SyncState.busy
    // Moves on every half minute so that "Last synced …" stays true while the page is open.
    property int tick: 0

    function stripScheme(address) {
        for (const scheme of ["http://", "https://"]) {
            if (address.startsWith(scheme))
                return address.substring(scheme.length)
        }
        return address
    }
    function syncLine() {
        void page.tick
        if (SyncState.error !== "")
            return SyncState.error
        if (SyncState.lastSync === undefined || SyncState.lastSync === null)
            return qsTranslate("Velmora", "Not synced yet")
        return qsTranslate("Velmora", "Last synced {when}").replace("{when}", SyncState.lastSyncAgo())
    }

    // A row that goes away or turns inactive under the focus (a sign-in, a sign-out, a run that lost the
    // account) would leave the page without a focused row: the first row of the list takes the focus then.
    function keepFocus() {
        const f = page.Window.activeFocusItem
        if (!page.visible || (f && f !== page && page.inside(f) && f.visible && f.enabled))
            return
        if (f && f !== page && !page.inside(f) && !page.activeFocus)
            return
        const first = page.firstRow()
        if (first)
            first.forceActiveFocus()
    }
    Connections {
        target: SyncState
        function onChangedSignal() { Qt.callLater(page.keepFocus) } // qmllint disable type
    }
    Timer {
        interval: 30000
        repeat: true
        running: page.visible && page.signedIn
        onTriggered: page.tick++
    }

    Text {
        objectName: "syncIntro"
        width: parent.width
        leftPadding: 14
        rightPadding: 14
        topPadding: 8
        text: qsTranslate("Velmora", "Keep your settings, My List, resume positions, profiles and saved sources the same on all your devices. This needs a Velmora sync server of your own (the server folder of the project has one that runs with Docker). Provider passwords and the playlist links that carry one never leave this device: enter them once on each device.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 13
        lineHeight: 1.4
    }

    // ---- signed out

    Column {
        objectName: "syncSignedOut"
        width: parent.width
        visible: !page.signedIn
        spacing: 2

        SettingsHeader { key: "Account" }
        Text {
            objectName: "syncError"
            width: parent.width
            leftPadding: 14
            rightPadding: 14
            visible: SyncState.error !== ""
            text: SyncState.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.accent
            font.pixelSize: 14
        }
        ActionRow {
            objectName: "row-syncSignIn"
            icon: "login"
            text: qsTranslate("Velmora", "Sign in")
            sub: qsTranslate("Velmora", "To an account you already have on your sync server")
            actionable: !page.busy
            onTapped: account.show(false)
        }
        ActionRow {
            objectName: "row-syncCreate"
            icon: "person_add"
            text: qsTranslate("Velmora", "Create an account")
            sub: qsTranslate("Velmora", "On your own sync server; the first account is the owner")
            actionable: !page.busy
            onTapped: account.show(true)
        }
    }

    // ---- signed in

    Column {
        objectName: "syncSignedIn"
        width: parent.width
        visible: page.signedIn
        spacing: 2

        SettingsHeader { key: "Account" }
        InfoRow {
            objectName: "syncEmail"
            key: "E-mail"
            value: SyncState.email
        }
        InfoRow {
            objectName: "syncServer"
            key: "Server"
            value: page.stripScheme(SyncState.server)
        }

        SettingsHeader { key: "Sync" }
        // While a run is under way the row keeps the focus but does nothing: the focus does not jump away
        // from under the user's finger, and comes back to a working button when the run ends.
        ActionRow {
            objectName: "row-syncNow"
            icon: page.busy ? "autorenew" : "sync"
            text: page.busy ? qsTranslate("Velmora", "Syncing…") : qsTranslate("Velmora", "Sync now")
            sub: page.syncLine()
            opacity: page.busy ? 0.45 : 1
            onTapped: if (!page.busy) SyncState.startSync()
        }
        Text {
            objectName: "syncKeptFavorites"
            width: parent.width
            leftPadding: 14
            rightPadding: 14
            visible: SyncState.keptFavorites
            text: qsTranslate("Velmora", "Another device emptied My List, so this one kept it.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.accent
            font.pixelSize: 14
        }
        Text {
            objectName: "syncKeptForgotten"
            width: parent.width
            leftPadding: 14
            rightPadding: 14
            visible: SyncState.keptForgotten
            text: qsTranslate("Velmora", "The sync server no longer held what this device had synced, so this device kept its data and sent it back.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.accent
            font.pixelSize: 14
        }
        Text {
            objectName: "syncKeptSources"
            width: parent.width
            leftPadding: 14
            rightPadding: 14
            visible: SyncState.keptSources || SyncState.keptProfiles
            text: SyncState.keptSources && SyncState.keptProfiles
                  ? qsTranslate("Velmora", "The sync server's answer would have removed all your sources and profiles, so this device kept them.")
                  : SyncState.keptSources
                    ? qsTranslate("Velmora", "The sync server's answer would have removed all your sources, so this device kept them.")
                    : qsTranslate("Velmora", "The sync server's answer would have removed all your profiles, so this device kept them.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.accent
            font.pixelSize: 14
        }
        SwitchRow {
            objectName: "row-syncAuto"
            icon: "autorenew"
            text: qsTranslate("Velmora", "Sync by itself")
            sub: qsTranslate("Velmora", "When Velmora opens and closes, a little after you change something, and every few minutes")
            value: SyncState.autoSync
            onToggled: (value) => SyncState.setAutoSync(value)
        }

        SettingsHeader { key: "Account" }
        ActionRow {
            objectName: "row-syncPassword"
            icon: "password"
            text: qsTranslate("Velmora", "Change password")
            sub: qsTranslate("Velmora", "The other devices have to sign in again")
            onTapped: passwordDialog.show()
        }
        ActionRow {
            objectName: "row-syncSignOut"
            icon: "logout"
            text: qsTranslate("Velmora", "Sign out")
            sub: qsTranslate("Velmora", "This device keeps its data and stops syncing")
            onTapped: page.confirm(qsTranslate("Velmora", "Sign out?"),
                                   qsTranslate("Velmora", "This device keeps everything it has and stops syncing. Other devices are not affected."),
                                   qsTranslate("Velmora", "Sign out"),
                                   function(yes) { if (yes) SyncState.startSignOut() })
        }
        ActionRow {
            objectName: "row-syncDelete"
            icon: "delete_forever"
            danger: true
            text: qsTranslate("Velmora", "Delete the account")
            sub: qsTranslate("Velmora", "Removes your account and what the server holds. Your devices keep their data")
            onTapped: deleteDialog.show()
        }
    }

    SettingsHeader { key: "What is synced" }
    Text {
        objectName: "syncWhat"
        width: parent.width
        leftPadding: 14
        rightPadding: 14
        text: qsTranslate("Velmora", "Synced: settings (not the ones that depend on the device, such as the screen size, the decoder and the layout), saved sources without their passwords, profiles and their PIN, My List, collections, watched marks, resume positions, edited channels and reminders. Not synced: passwords, the recently watched list, downloaded libraries and pictures.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 13
        lineHeight: 1.4
    }

    SyncAccountDialog {
        id: account
        objectName: "syncAccountDialog"
        parent: page.dialogHost
    }
    SyncPasswordDialog {
        id: passwordDialog
        objectName: "syncPasswordDialog"
        parent: page.dialogHost
        onChanged: page.toast(qsTranslate("Velmora", "Password changed"))
    }
    SyncDeleteDialog {
        id: deleteDialog
        objectName: "syncDeleteDialog"
        parent: page.dialogHost
    }
}
