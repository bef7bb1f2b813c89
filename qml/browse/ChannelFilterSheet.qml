import QtQuick
import Velmora

// The filter sheet of the channel lists: quality, countries, languages, favourites and guide only, and the
// order. Every choice changes the shared channel filter at once; "Done" closes the sheet.
BottomSheet {
    id: sheet
    objectName: "channelFilterSheet"
    maxWidth: 680
    onShown: qualityChips.focusSelected()

    ChannelFilterSheetModel {
        id: model
        app: AppState
        open: sheet.opened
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
            text: qsTranslate("Velmora", "Filter channels")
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

    Heading { text: qsTranslate("Velmora", "QUALITY") }
    FilterChips {
        id: qualityChips
        objectName: "qualityChips"
        width: parent.width
        options: model.qualities
        onPicked: (index) => model.chooseQuality(index)
    }

    Heading {
        visible: model.countries.length > 0
        text: qsTranslate("Velmora", "COUNTRY (PICK AS MANY AS YOU LIKE)")
    }
    FilterChips {
        objectName: "countryChips"
        visible: model.countries.length > 0
        width: parent.width
        options: model.countries
        onPicked: (index) => model.chooseCountry(model.countries[index].code)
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
