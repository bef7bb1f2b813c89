import QtQuick
import Velmora

// The More like this tab of the film and series pages: titles of the same category, best rated first.
Column {
    id: similar
    property var items: []

    // onOpen: the index of the chosen title.
    signal open(int index)

    topPadding: 8

    TitleShelf {
        width: similar.width
        items: similar.items
        onOpen: (index) => similar.open(index)
    }
    Text {
        width: similar.width
        visible: similar.items.length === 0
        text: qsTranslate("Velmora", "Nothing else in this category.")
        color: Theme.palette.muted
        font.pixelSize: 14
    }
}
