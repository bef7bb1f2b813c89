import QtQuick
import Velmora

// The tab strip of the detail pages: label chips, the selected one filled. The owner keeps the index.
ChipRow {
    id: tabs
    objectName: "detailTabs"
    horizontalPadding: 20
}
