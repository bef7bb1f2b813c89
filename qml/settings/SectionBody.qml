// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import Velmora

// The page of one settings section, found by its type name (every section's page is built, a test checks
// it). A new page is built whenever the section changes.
Loader {
    id: body

    property string page
    property string title

    focus: true
    source: !active ? "" : Views.url(page)
    onLoaded: item.focus = true
}
