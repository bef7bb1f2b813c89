import QtQuick
import Velmora

// The header of the film and series pages: the backdrop (or the poster, blurred) under a gradient into the
// page colour, a back button, and at the bottom the title, the tagline and the fact chips.
Item {
    id: hero
    objectName: "detailsHero"

    property string title
    property string backdrop
    property string poster
    property string tagline
    property var chips: []

    signal back()

    readonly property bool wide: DetailsKit.heroWide(TvScope.tv, width)
    height: DetailsKit.heroHeight(TvScope.tv, width)
    clip: true

    Rectangle { anchors.fill: parent; color: Theme.palette.surfaceHi }

    NetImage {
        anchors.fill: parent
        visible: hero.backdrop !== ""
        url: hero.backdrop
        cacheWidth: 1280
    }
    // Without a backdrop the poster fills in, soft and enlarged: decoded tiny and scaled up, it blurs.
    NetImage {
        anchors.fill: parent
        visible: hero.backdrop === "" && hero.poster !== ""
        url: hero.backdrop === "" ? hero.poster : ""
        cacheWidth: 24
        scale: 1.4
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: DetailsKit.fade(Theme.palette.bg, 0.15) }
            GradientStop { position: 0.55; color: DetailsKit.fade(Theme.palette.bg, 0.55) }
            GradientStop { position: 1; color: Theme.palette.bg }
        }
    }

    FocusSurface {
        id: backButton
        objectName: "heroBack"
        x: 12
        y: 12
        width: 48
        height: 48
        radius: 24
        label: qsTranslate("Velmora", "Back")
        onTapped: hero.back()
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: DetailsKit.fade(Theme.palette.bg, 0.45)
            Icon {
                anchors.centerIn: parent
                name: "arrow_back"
                color: Theme.palette.text
            }
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 14
        spacing: 8

        Text {
            objectName: "heroTitle"
            width: parent.width
            text: hero.title
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: DetailsKit.heroTitleSize(TvScope.tv, hero.width)
            font.weight: Font.Bold
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: hero.tagline !== ""
            text: hero.tagline
            textFormat: Text.PlainText
            color: Theme.palette.muted
            font.italic: true
            font.pixelSize: 15
            wrapMode: Text.Wrap
        }
        MetaChips {
            objectName: "heroChips"
            width: parent.width
            texts: hero.chips
        }
    }
}
