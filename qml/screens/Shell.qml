import QtQuick
import Velmora

// Stand-in for the shell until its tabs exist: the name of the source and what its catalogue holds.
Rectangle {
    color: Theme.palette.bg
    focus: true

    Column {
        anchors.centerIn: parent
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: AppState.currentName
            color: Theme.palette.text
            font.pixelSize: 34
            font.weight: Font.ExtraBold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Velmora", "{live} channels · {movies} movies · {series} series")
                      .replace("{live}", AppState.liveCount)
                      .replace("{movies}", AppState.movieCount)
                      .replace("{series}", AppState.seriesCount)
            color: Theme.palette.muted
            font.pixelSize: 18
        }
    }
}
