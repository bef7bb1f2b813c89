import QtQuick
import Velmora

// One section pushed over the list on a narrow screen: a title bar with the translated section title and a
// back action, and the section's page below it.
FocusScope {
    id: sectionPage

    property int index: 0
    readonly property var section: SettingsKit.sections[index]

    // The back action was chosen.
    signal leave()

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    Item {
        id: bar
        width: parent.width
        height: 60
        FocusSurface {
            id: back
            objectName: "sectionBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: 24
            label: qsTranslate("Velmora", "Back")
            onTapped: sectionPage.leave()
            Icon {
                anchors.centerIn: parent
                name: "arrow_back"
                size: 24
                color: Theme.palette.text
            }
        }
        Text {
            objectName: "sectionTitle"
            anchors.left: back.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", sectionPage.section.title)
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 22
            font.weight: Font.Bold
        }
    }

    SectionBody {
        objectName: "sectionPage"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focus: true
        page: sectionPage.section.page
        title: sectionPage.section.title
    }
}
