import QtQuick
import Velmora

// "Play" and "My list" under a featured title: Play opens the item (and takes the first focus in TV mode),
// My list adds or removes it and says which.
Flow {
    id: buttons

    property var item
    // The second button's face.
    property color tonal: Theme.palette.surfaceHi
    property color tonalInk: Theme.palette.text

    readonly property bool favorite: ShellData.revision >= 0 && buttons.item !== undefined && ShellData.isFavorite(buttons.item)

    spacing: 10

    HomeButton {
        objectName: "heroPlay"
        iconName: "play_arrow"
        text: qsTranslate("Velmora", "Play")
        autofocus: TvScope.tv
        onTapped: Router.open(buttons.item, null)
    }
    HomeButton {
        objectName: "heroList"
        iconName: buttons.favorite ? "check" : "add"
        text: buttons.favorite ? qsTranslate("Velmora", "In My list") : qsTranslate("Velmora", "My list")
        fill: buttons.tonal
        ink: buttons.tonalInk
        onTapped: ShellData.toggleFavorite(buttons.item)
    }
}
