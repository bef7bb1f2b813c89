import QtQuick
import Velmora

// Language, layout and colours, the screensaver, sizes, TV mode, the start screen and the companion tab.
SettingsPage {
    id: page
    objectName: "AppearancePage"

    SettingsHeader { key: "Language" }
    ChoiceRow {
        objectName: "row-language"
        icon: "public"
        text: qsTranslate("Velmora", "App language")
        sub: qsTranslate("Velmora", "The language of menus and messages. Channel names, titles and guides stay as your provider sends them.")
        value: page.setting("language")
        options: [{ value: "system", label: "Device language" }, { value: "en", label: "English" },
                  { value: "es", label: "Español" }, { value: "it", label: "Italiano" }, { value: "pt", label: "Português" }]
        onChosen: (v) => page.write("language", v)
    }

    SettingsHeader { key: "Layout" }
    LayoutPicker {
        objectName: "layoutPicker"
        width: parent.width
    }

    SettingsHeader { key: "Colors" }
    ThemePicker {
        objectName: "themePicker"
        width: parent.width
    }
    SwitchRow {
        objectName: "row-livePreview"
        icon: "live_tv"
        text: qsTranslate("Velmora", "Live pictures")
        sub: qsTranslate("Velmora", "Cable Box and Mosaic play their channels right on the home screen. Turn this off if your device stutters.")
        value: page.setting("livePreview")
        onToggled: (v) => page.write("livePreview", v)
    }
    ChoiceRow {
        objectName: "row-screensaver"
        icon: "weekend"
        text: qsTranslate("Velmora", "Screensaver")
        sub: qsTranslate("Velmora", "Drifting posters when nothing has been pressed for a while and nothing is playing. Auto is 10 minutes on a TV and off elsewhere.")
        value: page.setting("screensaver")
        options: [{ value: "auto", label: "Auto" }, { value: "off", label: "Off" }, { value: "2", label: "2 min" },
                  { value: "5", label: "5 min" }, { value: "10", label: "10 min" }, { value: "20", label: "20 min" },
                  { value: "30", label: "30 min" }]
        onChosen: (v) => page.write("screensaver", v)
    }
    ActionRow {
        objectName: "row-screensaverPreview"
        icon: "play_arrow"
        text: qsTranslate("Velmora", "Preview the screensaver")
        sub: qsTranslate("Velmora", "Press any key or touch the screen to come back")
        onTapped: Screensaver.addPreview(1)
    }
    ChoiceRow {
        objectName: "row-bedtime"
        icon: "child_care"
        text: qsTranslate("Velmora", "Playground bedtime")
        sub: qsTranslate("Velmora", "The Playground layout shows \"All done for today\" from this time until 5 in the morning.")
        value: page.setting("bedtime")
        // The hours are written as the clock setting writes times.
        readonly property bool clock24: page.setting("use24h") === true
        options: [{ value: "off", label: "Off" },
                  { value: "18:00", label: clock24 ? "18:00" : "6 PM" }, { value: "19:00", label: clock24 ? "19:00" : "7 PM" },
                  { value: "20:00", label: clock24 ? "20:00" : "8 PM" }, { value: "21:00", label: clock24 ? "21:00" : "9 PM" }]
        onChosen: (v) => page.write("bedtime", v)
    }

    SettingsHeader { key: "Size" }
    ChoiceRow {
        objectName: "row-uiScale"
        icon: "format_list_bulleted"
        text: qsTranslate("Velmora", "Text size")
        sub: qsTranslate("Velmora", "Larger text is easier to read from the couch")
        value: page.setting("uiScale")
        options: [{ value: 0.85, label: "Small" }, { value: 1.0, label: "Normal" }, { value: 1.15, label: "Large" },
                  { value: 1.3, label: "Extra large" }]
        onChosen: (v) => page.write("uiScale", v)
    }
    ChoiceRow {
        objectName: "row-posterSize"
        icon: "grid_view"
        text: qsTranslate("Velmora", "Poster size")
        sub: qsTranslate("Velmora", "Bigger posters show fewer per row")
        value: page.setting("posterSize")
        options: [{ value: 0.85, label: "Compact" }, { value: 1.0, label: "Normal" }, { value: 1.25, label: "Large" }]
        onChosen: (v) => page.write("posterSize", v)
    }

    SettingsHeader { key: "TV" }
    ChoiceRow {
        objectName: "row-tvMode"
        icon: "tv"
        text: qsTranslate("Velmora", "TV mode")
        sub: SettingsKit.tvModeText()
        value: page.setting("tvMode")
        options: [{ value: "auto", label: "Auto" }, { value: "on", label: "On" }, { value: "off", label: "Off" }]
        onChosen: (v) => page.write("tvMode", v)
    }
    ChoiceRow {
        objectName: "row-tvWidth"
        icon: "tv_outlined"
        text: qsTranslate("Velmora", "TV zoom")
        sub: qsTranslate("Velmora", "How much fits on the TV screen. Smaller sizes show more; use Larger if text is hard to read from the couch. Applies in TV mode")
        value: page.setting("tvWidth")
        options: [{ value: 1120, label: "Larger" }, { value: 1280, label: "Standard" }, { value: 1440, label: "Smaller" },
                  { value: 1600, label: "Smallest" }]
        onChosen: (v) => page.write("tvWidth", v)
    }

    SettingsHeader { key: "Startup" }
    ChoiceRow {
        objectName: "row-startTab"
        icon: "home"
        text: qsTranslate("Velmora", "Open on")
        sub: qsTranslate("Velmora", "The screen shown when the app starts. Where I left off reopens the last screen, and the last live channel if you were watching one")
        value: page.setting("startTab")
        options: [{ value: -1, label: "Where I left off" }, { value: 0, label: "Home" }, { value: 1, label: "Live TV" },
                  { value: 2, label: "Guide" }, { value: 3, label: "Movies" }, { value: 4, label: "Series" },
                  { value: 7, label: "Anime" }, { value: 5, label: "Search" }]
        onChosen: (v) => page.write("startTab", v)
    }
    ChoiceRow {
        objectName: "row-animePage"
        icon: "sparkle"
        text: qsTranslate("Velmora", "Anime page")
        sub: qsTranslate("Velmora", "Auto shows it in the menus when your library has anime. On always shows it, Off hides it.")
        value: page.setting("animePage")
        options: [{ value: "auto", label: "Auto" }, { value: "on", label: "Always" }, { value: "off", label: "Hidden" }]
        onChosen: (v) => page.write("animePage", v)
    }
    SwitchRow {
        objectName: "row-lumbraTab"
        icon: "explore"
        text: qsTranslate("Velmora", "Lumbra tab")
        sub: qsTranslate("Velmora", "Lumbra, for finding movies and shows to watch, in the menus. Not shown on a TV.")
        value: page.setting("lumbraTab")
        onToggled: (v) => page.write("lumbraTab", v)
    }
    ActionRow {
        objectName: "row-lumbraUrl"
        visible: page.setting("lumbraTab") === true
        icon: "link"
        text: qsTranslate("Velmora", "Lumbra address")
        sub: {
            const url = page.setting("lumbraUrl")
            return url !== "" ? url : qsTranslate("Velmora", "The project's own Lumbra")
        }
        onTapped: address.ask()
    }

    // The companion address: empty for the project's own; anything else must pass the address check.
    ModalDialog {
        id: address
        objectName: "lumbraDialog"
        parent: page.dialogHost
        title: qsTranslate("Velmora", "Lumbra address")
        initialFocus: addressField

        function ask() {
            addressField.text = page.setting("lumbraUrl")
            open()
        }
        function save() {
            const text = addressField.text.trim()
            close()
            if (text === "") {
                page.write("lumbraUrl", "")
            } else if (SettingsKit.companionAddressUsable(text)) {
                page.write("lumbraUrl", text)
            } else if (page.visible) {
                page.toast(qsTranslate("Velmora", "That is not a usable address. Use https://..."))
            }
        }

        TvTextField {
            id: addressField
            objectName: "lumbraField"
            width: parent.width
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhUrlCharactersOnly
        }
        Text {
            width: parent.width
            text: qsTranslate("Velmora", "Leave empty for the project's own. It must start with https://.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.muted
            font.pixelSize: 13
        }
        actions: [
            FlatButton {
                objectName: "lumbraCancel"
                text: qsTranslate("Velmora", "Cancel")
                onClicked: address.close()
            },
            ActionButton {
                objectName: "lumbraSave"
                primary: true
                text: qsTranslate("Velmora", "Save")
                onClicked: address.save()
            }
        ]
    }
}
