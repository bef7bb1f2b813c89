import QtQuick
import Velmora

// The filter sheet of the film, series and anime pages: minimum rating, decade, languages, favourites and
// not watched yet, and the order. Every choice changes the page's filter at once; "Done" closes the sheet.
BottomSheet {
    id: sheet
    objectName: "vodFilterSheet"
    maxWidth: 680
    onShown: ratingChips.focusSelected()

    required property string pageKey
    required property string noun

    VodFilterSheetModel {
        id: model
        app: AppState
        pageKey: sheet.pageKey
    }

    component Heading: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        color: Theme.palette.muted
        font.pixelSize: 13
        font.weight: Font.Black
        font.letterSpacing: 1.0
    }

    Item {
        width: parent.width
        height: Math.max(title.implicitHeight, clearAll.implicitHeight)
        Text {
            id: title
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", "Filter {noun}").replace("{noun}", qsTranslate("Velmora", sheet.noun))
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 22
            font.weight: Font.Black
        }
        FlatButton {
            id: clearAll
            objectName: "clearAll"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", "Clear all")
            enabled: model.active
            opacity: enabled ? 1 : 0.4
            onClicked: model.clearAll()
        }
    }

    Heading { text: qsTranslate("Velmora", "RATING") }
    FilterChips {
        id: ratingChips
        objectName: "ratingChips"
        width: parent.width
        options: model.ratings
        onPicked: (index) => model.chooseRating(index)
    }

    // This heading stays English in every language.
    Heading { text: "YEAR (READ FROM THE TITLE)" }
    FilterChips {
        objectName: "eraChips"
        width: parent.width
        options: model.eras
        onPicked: (index) => model.chooseEra(index)
    }

    Heading {
        visible: model.languages.length > 0
        text: qsTranslate("Velmora", "LANGUAGE (PICK AS MANY AS YOU LIKE)")
    }
    FilterChips {
        objectName: "languageChips"
        visible: model.languages.length > 0
        width: parent.width
        options: model.languages
        onPicked: (index) => model.chooseLanguage(model.languages[index].code)
    }

    Heading { text: qsTranslate("Velmora", "SHOW ONLY") }
    FilterChips {
        objectName: "showOnlyChips"
        width: parent.width
        options: model.showOnly
        onPicked: (index) => model.chooseShowOnly(index)
    }

    Heading { text: qsTranslate("Velmora", "ORDER") }
    FilterChips {
        objectName: "orderChips"
        width: parent.width
        options: model.orders
        onPicked: (index) => model.chooseOrder(index)
    }

    ActionButton {
        objectName: "done"
        primary: true
        text: qsTranslate("Velmora", "Done")
        onClicked: sheet.close()
    }
}
