// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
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
    source: !active ? "" : (String(pageUrl) !== "" ? pageUrl : Views.url("SettingsMissingPage"))
    onLoaded: {
        item.focus = true
        if (item.objectName === "missingPage") {
            item.name = Qt.binding(() => body.page)
            item.detail = Qt.binding(() => qsTranslate("Velmora", body.title))
        }
    }
}
