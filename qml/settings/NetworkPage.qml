pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Velmora

// "Network & metadata": the User-Agent, the connection test, and the user's own keys for TMDB and
// OpenSubtitles. A stored key is never shown: its field starts empty and, left empty, keeps the key.
SettingsPage {
    id: page
    objectName: "NetworkPage"

    NetworkPageModel {
        id: pageModel
        objectName: "networkPageModel"
        app: AppState
        settings: SettingsState
    }

    SettingsHeader { key: "Requests" }
    ChoiceRow {
        objectName: "row-userAgent"
        icon: "badge"
        text: qsTranslate("Velmora", "User-Agent")
        // The User-Agent in use is part of the row, under its description.
        sub: qsTranslate("Velmora", "Some providers only answer familiar players. Try VLC if a source refuses to connect.")
             + (pageModel.userAgent !== "" ? "\n" + pageModel.userAgent : "")
        subLines: 6
        value: pageModel.uaChoice
        options: [
            { value: "", label: "Default" },
            { value: "VLC", label: "VLC" },
            { value: "Chrome", label: "Chrome" },
            { value: "custom", label: pageModel.uaChoice === "custom" ? "Custom" : "Custom…" }
        ]
        onChosen: (v) => {
            if (v === "custom")
                uaDialog.ask()
            else
                pageModel.choosePreset(v)
        }
    }
    ActionRow {
        objectName: "row-testConnection"
        icon: "public"
        text: qsTranslate("Velmora", "Test connection")
        sub: qsTranslate("Velmora", "Checks DNS, IPv4 and IPv6 and an HTTP request to your provider. No logins are shown.")
        onTapped: {
            if (pageModel.startTest())
                testDialog.open()
            else
                page.toast("Add a source first")
        }
    }
    SettingsHeader { key: "Movie & series details" }
    SettingsTile {
        id: tmdbRow
        objectName: "row-tmdbKey"
        // Right reaches the remove button inside the row; Left comes back.
        Keys.onRightPressed: (event) => {
            event.accepted = tmdbRemove.visible
            if (event.accepted)
                tmdbRemove.forceActiveFocus()
        }
        icon: "movie"
        text: qsTranslate("Velmora", "TMDB API key")
        sub: pageModel.hasTmdbKey
             ? qsTranslate("Velmora", "Key saved on this device. Not included in backups.")
             : qsTranslate("Velmora", "Optional. Adds posters, cast and trailers when your provider has none. Not included in backups.")
        onTapped: tmdbDialog.ask()
        FlatButton {
            id: tmdbRemove
            objectName: "removeTmdbKey"
            Keys.onLeftPressed: tmdbRow.forceActiveFocus()
            visible: pageModel.hasTmdbKey
            text: "✕"
            Basic.ToolTip.visible: tmdbHover.hovered
            Basic.ToolTip.text: qsTranslate("Velmora", "Remove key")
            HoverHandler { id: tmdbHover }
            // The button goes with the key: the focus stays on its row.
            onClicked: {
                tmdbRow.forceActiveFocus()
                pageModel.removeTmdbKey()
            }
        }
    }
    SettingsTile {
        id: osRow
        objectName: "row-openSubtitles"
        // Right reaches the remove button inside the row; Left comes back.
        Keys.onRightPressed: (event) => {
            event.accepted = osRemove.visible
            if (event.accepted)
                osRemove.forceActiveFocus()
        }
        icon: "subtitles"
        text: qsTranslate("Velmora", "OpenSubtitles")
        sub: pageModel.hasOsKey
             ? qsTranslate("Velmora", "Saved on this device. Not included in backups.")
             : qsTranslate("Velmora", "Optional. Lets you search for subtitles from the player. Needs your own free API key; downloading also needs your account. Not included in backups.")
        onTapped: osDialog.ask()
        FlatButton {
            id: osRemove
            objectName: "removeOpenSubtitles"
            Keys.onLeftPressed: osRow.forceActiveFocus()
            visible: pageModel.hasOsKey
            text: "✕"
            Basic.ToolTip.visible: osHover.hovered
            Basic.ToolTip.text: qsTranslate("Velmora", "Remove")
            HoverHandler { id: osHover }
            // The button goes with the key: the focus stays on its row.
            onClicked: {
                osRow.forceActiveFocus()
                pageModel.removeOpenSubtitles()
            }
        }
    }
    SwitchRow {
        objectName: "row-realPosters"
        icon: "style"
        text: qsTranslate("Velmora", "Fill in missing posters")
        sub: pageModel.hasTmdbKey
             ? qsTranslate("Velmora", "Looks up a poster for movies and series your provider has none for, and remembers it.")
             : qsTranslate("Velmora", "Needs the TMDB key above. Looks up a poster for movies and series your provider has none for.")
        value: page.setting("realPosters") === true
        onToggled: (v) => page.write("realPosters", v)
    }
    ActionRow {
        objectName: "row-tmdbSite"
        icon: "link"
        text: qsTranslate("Velmora", "Get a free TMDB key")
        sub: "themoviedb.org > Settings > API"
        onTapped: pageModel.openTmdbKeyPage()
    }

    // ---- "Custom User-Agent"
    ModalDialog {
        id: uaDialog
        objectName: "userAgentDialog"
        parent: page.dialogHost
        title: qsTranslate("Velmora", "Custom User-Agent")
        initialFocus: uaField
        function ask() {
            const start = pageModel.customStart()
            uaField.value = start
            uaField.input.text = start
            uaDialog.open()
        }
        function accept() {
            const text = uaField.input.text
            uaDialog.close()
            pageModel.setCustomUserAgent(text)
        }
        SetupField {
            id: uaField
            objectName: "userAgentField"
            label: qsTranslate("Velmora", "User-Agent")
            hint: qsTranslate("Velmora", "e.g. MyPlayer/1.0")
            onSubmitted: uaDialog.accept()
        }
        actions: [
            FlatButton { text: qsTranslate("Velmora", "Cancel"); onClicked: uaDialog.close() },
            ActionButton { objectName: "userAgentSave"; primary: true; text: qsTranslate("Velmora", "Save"); onClicked: uaDialog.accept() }
        ]
    }

    // ---- "TMDB API key (v3)": obscured; left empty it keeps the stored key
    ModalDialog {
        id: tmdbDialog
        objectName: "tmdbDialog"
        parent: page.dialogHost
        title: qsTranslate("Velmora", "TMDB API key (v3)")
        initialFocus: tmdbField
        function ask() {
            tmdbField.value = ""
            tmdbField.input.text = ""
            tmdbDialog.open()
        }
        function accept() {
            const text = tmdbField.input.text
            tmdbDialog.close()
            pageModel.setTmdbKey(text, true)
        }
        SetupField {
            id: tmdbField
            objectName: "tmdbField"
            label: qsTranslate("Velmora", "TMDB API key")
            secret: true
            onSubmitted: tmdbDialog.accept()
        }
        actions: [
            FlatButton { text: qsTranslate("Velmora", "Cancel"); onClicked: tmdbDialog.close() },
            ActionButton { objectName: "tmdbSave"; primary: true; text: qsTranslate("Velmora", "Save"); onClicked: tmdbDialog.accept() }
        ]
    }

    // ---- "OpenSubtitles": key and password obscured and kept when left empty
    ModalDialog {
        id: osDialog
        objectName: "osDialog"
        parent: page.dialogHost
        title: qsTranslate("Velmora", "OpenSubtitles")
        initialFocus: osKeyField
        function ask() {
            osKeyField.value = ""
            osKeyField.input.text = ""
            osUserField.value = pageModel.osUser
            osUserField.input.text = pageModel.osUser
            osPassField.value = ""
            osPassField.input.text = ""
            osDialog.open()
        }
        function accept() {
            const key = osKeyField.input.text
            const user = osUserField.input.text
            const pass = osPassField.input.text
            osDialog.close()
            pageModel.setOpenSubtitles(key, user, pass)
        }
        SetupField { id: osKeyField; objectName: "osKeyField"; label: qsTranslate("Velmora", "API key"); secret: true }
        SetupField { id: osUserField; objectName: "osUserField"; label: qsTranslate("Velmora", "Username (needed to download)") }
        SetupField { id: osPassField; objectName: "osPassField"; label: qsTranslate("Velmora", "Password"); secret: true }
        actions: [
            FlatButton { text: qsTranslate("Velmora", "Cancel"); onClicked: osDialog.close() },
            ActionButton { objectName: "osSave"; primary: true; text: qsTranslate("Velmora", "Save"); onClicked: osDialog.accept() }
        ]
    }

    // ---- "Connection test"
    ModalDialog {
        id: testDialog
        objectName: "testDialog"
        parent: page.dialogHost
        title: qsTranslate("Velmora", "Connection test")
        panelWidth: 520
        initialFocus: closeButton
        Row {
            visible: pageModel.testing
            spacing: 10
            Spinner { size: 20; stroke: 2 }
            Text { text: qsTranslate("Velmora", "Testing…"); color: Theme.palette.muted; font.pixelSize: 14 }
        }
        Basic.ScrollView {
            visible: !pageModel.testing
            width: parent.width
            height: Math.min(360, report.implicitHeight)
            TextEdit {
                id: report
                objectName: "testReport"
                width: testDialog.panelWidth - 48
                readOnly: true
                selectByMouse: true
                text: pageModel.report
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                color: Theme.palette.text
                font.family: "DejaVu Sans Mono"
                font.pixelSize: 12
            }
        }
        actions: [
            FlatButton {
                text: "Copy"
                enabled: !pageModel.testing
                onClicked: {
                    SettingsKit.copyText(pageModel.report)
                    page.toast("Copied")
                }
            },
            ActionButton { id: closeButton; primary: true; text: qsTranslate("Velmora", "Close"); onClicked: testDialog.close() }
        ]
    }
}
