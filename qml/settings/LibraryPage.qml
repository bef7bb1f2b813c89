pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// "Library & guide": the switches that shape the shown library, the ways into edited channels and
// collections, and the clock format of every time shown.
SettingsPage {
    id: page
    objectName: "LibraryPage"

    SettingsHeader { key: "Browsing" }
    SwitchRow {
        objectName: "row-hideAdult"
        icon: "visibility_off"
        text: qsTranslate("Velmora", "Hide adult categories")
        sub: qsTranslate("Velmora", "Hides categories named adult, XXX or 18+ everywhere. A convenience filter, not a parental lock.")
        value: page.setting("hideAdult") === true
        onToggled: (v) => page.write("hideAdult", v)
    }
    SwitchRow {
        objectName: "row-mergeDuplicates"
        icon: "filter_list"
        text: qsTranslate("Velmora", "Merge duplicate channels")
        sub: qsTranslate("Velmora", "Shows one entry when a channel is listed several times (HD, SD, a backup). The best copy plays, and the others take over if it fails.")
        value: page.setting("mergeDuplicates") === true
        onToggled: (v) => page.write("mergeDuplicates", v)
    }
    SwitchRow {
        objectName: "row-sortAz"
        icon: "format_list_bulleted"
        text: qsTranslate("Velmora", "Sort A–Z")
        sub: qsTranslate("Velmora", "Alphabetical channels, movies, series and categories instead of the provider's order")
        value: page.setting("sortAz") === true
        onToggled: (v) => page.write("sortAz", v)
    }
    ActionRow {
        objectName: "row-editedChannels"
        icon: "edit_note"
        chevron: true
        text: qsTranslate("Velmora", "Edited channels")
        sub: qsTranslate("Velmora", "Channels you renamed, hid or pinned to the top. Undo any of them here.")
        onTapped: page.openPage("EditedChannelsScreen")
    }
    ActionRow {
        objectName: "row-collections"
        icon: "video_library"
        chevron: true
        text: qsTranslate("Velmora", "Collections")
        sub: qsTranslate("Velmora", "Lists you name, like \"Friday movie night\". Add to one from a movie or series page.")
        onTapped: page.openPage("CollectionsScreen")
    }
    SettingsHeader { key: "TV guide" }
    SwitchRow {
        objectName: "row-use24h"
        icon: "event_note"
        text: qsTranslate("Velmora", "24-hour clock")
        sub: page.setting("use24h") === true ? "Times like 18:30" : "Times like 6:30 PM"
        value: page.setting("use24h") === true
        onToggled: (v) => page.write("use24h", v)
    }
}
