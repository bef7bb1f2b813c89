import QtQuick
import Velmora

// The spotlight view's details panel for the focused title: its kind, name, rating and resume pills, plot,
// and the buttons that open it and put it on My list.
Item {
    id: panel
    objectName: "spotlightDetails"

    // A media item value (invalid: the panel stays empty).
    required property var item
    // Whole minutes of its saved position, -1 without one.
    property int resumeMinutes: -1

    readonly property bool valid: item && item.valid
    readonly property bool favorite: valid && ShellData.revision >= 0 && ShellData.isFavorite(item)

    Column {
        width: parent.width
        visible: panel.valid
        spacing: 14

        Eyebrow {
            text: !panel.valid ? "" : panel.item.kind === "series" ? "Series" : panel.item.kind === "movie" ? "Movie" : "Live"
        }
        Text {
            objectName: "detailsTitle"
            width: parent.width
            text: panel.valid ? panel.item.name : ""
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 36
            font.weight: Font.Black
            lineHeight: 0.95
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: {
                    const pills = []
                    if (panel.valid && panel.item.rating !== "" && panel.item.rating !== "0")
                        pills.push("★ " + panel.item.rating)
                    if (panel.resumeMinutes >= 0)
                        pills.push("Resume " + panel.resumeMinutes + " min")
                    return pills
                }
                delegate: Rectangle {
                    id: pill
                    required property string modelData
                    width: pillText.implicitWidth + 20
                    height: pillText.implicitHeight + 8
                    radius: height / 2
                    color: Theme.palette.wash(0.12)
                    Text {
                        id: pillText
                        anchors.centerIn: parent
                        text: pill.modelData
                        textFormat: Text.PlainText
                        color: Theme.palette.text
                        font.pixelSize: 13
                    }
                }
            }
        }
        Text {
            objectName: "detailsPlot"
            width: parent.width
            text: !panel.valid ? "" : panel.item.plot !== "" ? panel.item.plot : qsTranslate("Velmora", "Press OK to open details.")
            textFormat: Text.PlainText
            color: Qt.alpha(Theme.palette.text, 0.82)
            font.pixelSize: 15
            wrapMode: Text.Wrap
            maximumLineCount: 5
            elide: Text.ElideRight
        }
    }

    Row {
        anchors.bottom: parent.bottom
        visible: panel.valid
        spacing: 10
        ActionButton {
            objectName: "detailsOpen"
            primary: true
            text: panel.valid && panel.item.kind === "series" ? qsTranslate("Velmora", "Episodes") : qsTranslate("Velmora", "Play")
            onClicked: Router.open(panel.item)
        }
        ActionButton {
            objectName: "detailsMyList"
            text: panel.favorite ? qsTranslate("Velmora", "In My list") : qsTranslate("Velmora", "My list")
            onClicked: ShellData.toggleFavorite(panel.item)
        }
    }
}
