import QtQuick
import Velmora

// The Cast tab of the film and series pages.
Column {
    id: cast
    property var people: []

    topPadding: 12

    PeopleWrap {
        width: cast.width
        people: cast.people
    }
    Text {
        width: cast.width
        visible: cast.people.length === 0
        text: qsTranslate("Velmora", "No cast listed. Add a TMDB key in Settings for photos and roles.")
        color: Theme.palette.muted
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
}
