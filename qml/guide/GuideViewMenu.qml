pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora

// The guide preview's view menu: compact, large, theater or no player, in a pop-up menu placed just under
// the button that opens it, aligned to its left edge. Choosing one stores it in the "guideView" setting;
// closing the menu without a choice (Back, Escape, a click outside) changes nothing.
Popup {
    id: menu

    // The button the menu opens under.
    property Item opener
    // The current view's name.
    property string current: "compact"
    signal chosen(string view)

    parent: opener
    x: 0
    y: opener ? opener.height + 4 : 0
    width: 260
    padding: 6
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 12
        color: Theme.palette.surface
        border.width: 1
        border.color: Theme.palette.line
    }

    onOpened: {
        for (let i = 0; i < entries.count; ++i) {
            const entry = entries.itemAt(i) as GuideViewEntry
            if (entry && entry.view === menu.current)
                entry.forceActiveFocus()
        }
    }
    // Back to the button it opened from, or, when the choice hid it ("Hide player"), to the control that
    // took its place.
    onAboutToShow: FocusKeeper.remember(menu.contentItem)
    onClosed: FocusKeeper.restore(menu.contentItem)

    contentItem: Column {
        objectName: "guideViewMenu"
        focus: true
        Keys.onPressed: (event) => {
            if (RemoteKeys.logical(event.key) === RemoteKeys.Back) {
                event.accepted = true
                menu.close()
            }
        }

        Repeater {
            id: entries
            model: [
                {view: "compact", label: qsTranslate("Velmora", "Compact"), icon: "crop_5_4"},
                {view: "large", label: qsTranslate("Velmora", "Large"), icon: "crop_landscape"},
                {view: "theater", label: qsTranslate("Velmora", "Theater"), icon: "crop_16_9"},
                {view: "off", label: qsTranslate("Velmora", "Hide player"), icon: "visibility_off"}
            ]
            GuideViewEntry {
                required property var modelData
                required property int index
                width: menu.availableWidth
                view: modelData.view
                text: modelData.label
                icon: modelData.icon
                checked: modelData.view === menu.current
                KeyNavigation.up: index > 0 ? entries.itemAt(index - 1) : null
                KeyNavigation.down: index < entries.count - 1 ? entries.itemAt(index + 1) : null
                onTapped: {
                    menu.close()
                    menu.chosen(view)
                }
            }
        }
    }
}
