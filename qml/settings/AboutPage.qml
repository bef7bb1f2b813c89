pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Velmora

// "About": the version, updates and the web site, the first-run steps again, and the aids for support: the
// playback log, a diagnostics text without logins, addresses or keys, and the libraries' licences.
SettingsPage {
    id: page
    objectName: "AboutPage"

    AboutPageModel {
        id: pageModel
        objectName: "aboutPageModel"
        app: AppState
        settings: SettingsState
    }

    UpdateChecker {
        id: updateChecker
        objectName: "updateChecker"
        onAnswered: (text) => {
            if (page.visible)
                page.toast(text)
        }
        onNewerFound: {
            if (page.visible)
                updateDialog.show(updateChecker)
        }
    }

    SettingsHeader { key: "Velmora" }
    InfoRow {
        objectName: "versionRow"
        key: "Version"
        value: pageModel.versionText
    }
    ActionRow {
        objectName: "row-checkUpdates"
        icon: "refresh"
        text: qsTranslate("Velmora", "Check for updates")
        sub: qsTranslate("Velmora", "Looks for a newer release on the Velmora website")
        onTapped: updateChecker.check()
    }
    ActionRow {
        objectName: "row-releaseNotes"
        icon: "link"
        text: qsTranslate("Velmora", "Release notes & downloads")
        onTapped: pageModel.openSite("downloads")
    }
    ActionRow {
        objectName: "row-runSetup"
        icon: "auto_awesome"
        text: qsTranslate("Velmora", "Run setup again")
        sub: qsTranslate("Velmora", "The first-run steps: screen, look and playback defaults")
        onTapped: Navigator.open("OnboardingScreen", { rerun: true, doneAction: function() { Navigator.pop() } })
    }
    SettingsHeader { key: "Support" }
    ActionRow {
        objectName: "row-reportProblem"
        icon: "public"
        text: qsTranslate("Velmora", "Report a problem")
        sub: qsTranslate("Velmora", "Opens the Velmora website. Tip: copy diagnostics first and paste them in.")
        onTapped: pageModel.openSite("home")
    }
    ActionRow {
        objectName: "row-playbackLog"
        icon: "terminal"
        text: qsTranslate("Velmora", "Playback log")
        sub: qsTranslate("Velmora", "What the player did last time, to find out why a video would not play")
        onTapped: logDialog.show()
    }
    ActionRow {
        objectName: "row-copyDiagnostics"
        icon: "check"
        text: qsTranslate("Velmora", "Copy diagnostics")
        sub: qsTranslate("Velmora", "Version, platform and settings. No logins, addresses or keys.")
        onTapped: {
            SettingsKit.copyText(pageModel.diagnostics())
            if (page.visible)
                page.toast("Diagnostics copied")
        }
    }
    ActionRow {
        objectName: "row-licenses"
        icon: "info_outline"
        text: qsTranslate("Velmora", "Open-source licenses")
        onTapped: licenseDialog.show()
    }
    SettingsTile {
        activeFocusOnTab: false
        icon: "info_outline"
        text: qsTranslate("Velmora", "Velmora is a player only")
        sub: qsTranslate("Velmora", "No content is included. Use services you are licensed to watch.")
    }

    // ---- "Playback log"
    ModalDialog {
        id: logDialog
        objectName: "playbackLogDialog"
        parent: page.dialogHost
        title: qsTranslate("Velmora", "Playback log")
        panelWidth: 640
        initialFocus: logClose
        property string log: ""
        function show() {
            logDialog.log = pageModel.playbackLog()
            logDialog.open()
        }
        Text {
            visible: logDialog.log === ""
            text: qsTranslate("Velmora", "Nothing has been played yet.")
            color: Theme.palette.muted
            font.pixelSize: 15
        }
        Basic.ScrollView {
            visible: logDialog.log !== ""
            width: parent.width
            height: Math.min(420, logText.implicitHeight)
            TextEdit {
                id: logText
                objectName: "playbackLogText"
                width: logDialog.panelWidth - 48
                readOnly: true
                selectByMouse: true
                text: logDialog.log
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                color: Theme.palette.text
                font.family: "DejaVu Sans Mono"
                font.pixelSize: 12
            }
        }
        actions: [
            FlatButton {
                id: logCopy
                objectName: "playbackLogCopy"
                visible: logDialog.log !== ""
                KeyNavigation.right: logClose
                text: qsTranslate("Velmora", "Copy")
                onClicked: {
                    SettingsKit.copyText(logDialog.log)
                    if (logDialog.opened)
                        page.toast("Copied")
                }
            },
            ActionButton { id: logClose; objectName: "playbackLogClose"; KeyNavigation.left: logCopy; primary: true; text: qsTranslate("Velmora", "Close"); onClicked: logDialog.close() }
        ]
    }

    // ---- a newer release
    UpdateDialog {
        id: updateDialog
        objectName: "updateDialog"
        parent: page.dialogHost
    }

    // ---- the libraries in the program and their licences
    ModalDialog {
        id: licenseDialog
        objectName: "licenseDialog"
        parent: page.dialogHost
        title: qsTranslate("Velmora", "Open-source licenses")
        panelWidth: 640
        initialFocus: licenseClose
        // Read when the page opens: the texts are long and most visits never show them.
        property var entries: []
        function show() {
            licenseDialog.entries = pageModel.licences()
            licenseDialog.open()
        }
        Text {
            width: parent.width
            text: "Velmora " + pageModel.versionText
            textFormat: Text.PlainText
            color: Theme.palette.muted
            font.pixelSize: 14
        }
        ListView {
            id: licenseList
            objectName: "licenseList"
            width: parent.width
            height: Math.min(480, page.height * 0.6)
            clip: true
            spacing: 24
            activeFocusOnTab: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            model: licenseDialog.opened ? licenseDialog.entries : []
            delegate: Column {
                id: licence
                required property var modelData
                objectName: "licenseEntry"
                width: ListView.view.width
                spacing: 6
                Text {
                    objectName: "licenseNames"
                    width: parent.width
                    text: licence.modelData.names
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.palette.text
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                Text {
                    width: parent.width
                    text: licence.modelData.packages.join(", ")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.palette.muted
                    font.pixelSize: 12
                }
                Text {
                    width: parent.width
                    text: licence.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.palette.text
                    font.family: "monospace"
                    font.pixelSize: 12
                }
            }
        }
        actions: [
            ActionButton { id: licenseClose; primary: true; text: qsTranslate("Velmora", "Close"); onClicked: licenseDialog.close() }
        ]
    }
}
