import QtQuick
import Velmora

// The Overview tab of the film and series pages: the plot, the genres and who made the title.
Column {
    id: overview

    property string overview
    property var genres: []
    property string makersHeading
    property string makers

    topPadding: 8
    spacing: 12

    Text {
        objectName: "overviewText"
        width: overview.width
        text: overview.overview
        textFormat: Text.PlainText
        color: Theme.palette.text
        font.pixelSize: 15
        lineHeight: 1.25
        wrapMode: Text.Wrap
    }
    DetailsHeading {
        visible: overview.genres.length > 0
        text: qsTranslate("Velmora", "Genres")
    }
    MetaChips {
        width: overview.width
        texts: overview.genres
    }
    DetailsHeading {
        visible: overview.makers !== ""
        text: overview.makersHeading
    }
    Text {
        width: overview.width
        visible: overview.makers !== ""
        text: overview.makers
        textFormat: Text.PlainText
        color: Theme.palette.text
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }
}
