import QtQuick
import Velmora

// The page of one settings section, found by its type name; a section whose page does not exist yet shows a
// stand-in that names it. A new page is built whenever the section changes.
Loader {
    id: body

    property string page
    property string title

    readonly property url pageUrl: Views.url(page)

    focus: true
    source: !active ? "" : (pageUrl.toString() !== "" ? pageUrl : Views.url("SettingsMissingPage"))
    onLoaded: {
        item.focus = true
        if (item.objectName === "missingPage") {
            item.name = Qt.binding(() => body.page)
            item.detail = Qt.binding(() => qsTranslate("Velmora", body.title))
        }
    }
}
