pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The guide preview's view menu: compact, large, theater or no player. Choosing one stores it in the
// "guideView" setting; closing the menu without a choice changes nothing.
BottomSheet {
    id: menu
    objectName: "guideViewMenu"
    maxWidth: 420

    // The current view's name.
    property string current: "compact"
    signal chosen(string view)

    onShown: {
        for (let i = 0; i < entries.count; ++i) {
            const entry = entries.itemAt(i) as GuideViewEntry
            if (entry && entry.view === menu.current)
                entry.forceActiveFocus()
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
            width: parent ? parent.width : 0
            view: modelData.view
            text: modelData.label
            icon: modelData.icon
            checked: modelData.view === menu.current
            onTapped: {
                menu.close()
                menu.chosen(view)
            }
        }
    }
}
