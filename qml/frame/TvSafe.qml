import QtQuick
import Velmora

// The TV safe area: in TV mode its content keeps 44 units from the sides and 28 from the top and bottom.
Item {
    default property alias content: inner.data

    Item {
        id: inner
        anchors.fill: parent
        anchors.leftMargin: TvMetrics.safeHorizontal
        anchors.rightMargin: TvMetrics.safeHorizontal
        anchors.topMargin: TvMetrics.safeVertical
        anchors.bottomMargin: TvMetrics.safeVertical
    }
}
