pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The prime layout's home: the programme guide under a header that shows what the focus rests on in the
// grid: the channel, the programme and its times, and while the programme is on now a muted live preview
// of the channel with a "LIVE" badge (and, on a wide page, a button that opens the channel).
FocusScope {
    id: home
    objectName: "PrimeHome"

    readonly property bool wide: TvScope.tv || width >= 800
    readonly property var palette: Theme.palette

    // What the guide last reported.
    property var channel: undefined
    property var programme: undefined
    readonly property bool focusedSomething: home.channel !== undefined && home.programme !== undefined

    LiveChannels {
        id: live
        objectName: "primeChannels"
    }

    function focusReport(channel, programme) {
        if (home.channel !== undefined && home.programme !== undefined && channel.key === home.channel.key
                && programme.title === home.programme.title && programme.start.getTime() === home.programme.start.getTime())
            return
        home.channel = channel
        home.programme = programme
    }

    Rectangle {
        id: header
        objectName: "primeHeader"
        width: parent.width
        height: live.headerHeight(home.focusedSomething, home.wide)
        color: "transparent"

        Text {
            objectName: "primeHint"
            visible: !home.focusedSomething
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", "Move over the grid to see what is on.")
            color: home.palette.muted
            font.pixelSize: home.wide ? 18 : 14
        }

        Row {
            visible: home.focusedSomething
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.topMargin: 10
            anchors.bottomMargin: 4
            spacing: 18

            Rectangle {
                id: pictureBox
                objectName: "primePicture"
                readonly property bool onAir: home.focusedSomething && live.onAir(home.programme.start, home.programme.stop)
                readonly property string logo: home.focusedSomething && home.channel.hasPoster ? home.channel.poster : ""
                height: parent.height
                width: height * 16 / 9
                radius: 10
                clip: true
                color: home.palette.bg
                Rectangle {
                    anchors.centerIn: parent
                    width: Math.hypot(parent.width, parent.height)
                    height: width
                    rotation: -45
                    gradient: Gradient {
                        GradientStop { position: 0; color: home.palette.surfaceHi }
                        GradientStop { position: 1; color: home.palette.bg }
                    }
                }
                NetImage {
                    anchors.fill: parent
                    anchors.margins: 8
                    visible: pictureBox.logo !== ""
                    url: pictureBox.logo
                    fit: Image.PreserveAspectFit
                    cacheWidth: 520
                }
                LivePreview {
                    objectName: "primePreview"
                    anchors.fill: parent
                    visible: pictureBox.onAir
                    item: pictureBox.onAir ? home.channel : null
                    audible: false
                    fit: "cover"
                    delay: 600
                }
                Rectangle {
                    objectName: "primeLiveBadge"
                    visible: pictureBox.onAir
                    x: 8
                    y: 8
                    width: badge.implicitWidth + 12
                    height: badge.implicitHeight + 4
                    radius: 4
                    color: "#e5484d"
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        text: qsTranslate("Velmora", "LIVE")
                        color: "white"
                        font.pixelSize: 11
                        font.weight: Font.ExtraBold
                    }
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - pictureBox.width - parent.spacing
                spacing: 4
                Eyebrow {
                    text: home.focusedSomething ? home.channel.name : ""
                    color: home.palette.accent2
                }
                Text {
                    objectName: "primeTitle"
                    width: parent.width
                    text: home.focusedSomething ? home.programme.title : ""
                    textFormat: Text.PlainText
                    color: home.palette.text
                    font.pixelSize: home.wide ? 30 : 20
                    font.weight: Font.ExtraBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "primeWhen"
                    text: home.focusedSomething ? live.when(home.programme.start, home.programme.stop, live.use24h) : ""
                    color: Qt.alpha(home.palette.text, 0.8)
                    font.pixelSize: home.wide ? 16 : 13
                }
                ActionButton {
                    objectName: "primeWatch"
                    visible: home.wide
                    primary: true
                    text: qsTranslate("Velmora", "Watch channel")
                    onClicked: Router.open(home.channel, live.channels)
                }
            }
        }
    }

    GuideScreen {
        objectName: "primeGuide"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        focus: true
        focusHandler: home.focusReport
    }
}
