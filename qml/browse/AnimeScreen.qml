import QtQuick
import Velmora

// The anime tab: the catalogue's anime by kind and anime category in a tile grid, through the anime page's
// own film and series filter. Without any anime it says why and leads to the series tab.
FocusScope {
    id: page
    objectName: "AnimeScreen"

    AnimeModel {
        id: vm
        objectName: "animeModel"
        app: AppState
    }

    Column {
        id: head
        x: 20
        width: parent.width - 40
        topPadding: 12
        spacing: 10
        visible: !vm.empty

        ChipRow {
            objectName: "animeKinds"
            width: parent.width
            visible: vm.kindChips.length > 0
            labels: vm.kindChips
            selected: vm.kindIndex
            onSelect: (index) => vm.chooseKind(index)
        }
        ChipRow {
            objectName: "animeCategories"
            width: parent.width
            visible: vm.categoryChips.length > 0
            labels: vm.categoryChips
            selected: vm.categoryIndex
            onSelect: (index) => vm.chooseCategory(index)
        }
        VodFilterBar {
            width: parent.width
            pageKey: "anime"
            noun: "anime"
            shownCount: vm.titles.count
        }
    }

    Text {
        objectName: "animeNoMatch"
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !vm.empty && vm.titles.count === 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: qsTranslate("Velmora", "No anime matches the filters.")
        textFormat: Text.PlainText
        color: Theme.palette.muted
        font.pixelSize: 16
    }
    TitleGrid {
        objectName: "animeGrid"
        anchors.top: head.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        x: 20
        width: parent.width - 40
        visible: !vm.empty && vm.titles.count > 0
        model: vm.titles
        maxTileWidth: (vm.kind === "live" ? 220 : 160) * SettingsState.posterSize
        aspect: vm.kind === "live" ? 1.6 : 2 / 3
        showOffline: vm.kind === "live"
        onOpen: (row) => Router.open(vm.titles.at(row), vm.titles)
        onMenu: (row) => Router.menu(vm.titles.at(row))
    }

    // No anime at all.
    Column {
        objectName: "animeEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 560)
        spacing: 14
        visible: vm.empty
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "auto_awesome_outlined"
            size: 64
            color: Theme.palette.muted
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTranslate("Velmora", "No anime found")
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 24
            font.weight: Font.Black
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTranslate("Velmora", "This page lists the categories whose names say anime, manga, donghua, shonen and similar, and titles marked (Anime). Your library has none. Anime in a category named something else is still under Series and Movies.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.4
            color: Theme.palette.muted
            font.pixelSize: 15
        }
        ActionButton {
            objectName: "browseSeries"
            anchors.horizontalCenter: parent.horizontalCenter
            primary: true
            text: qsTranslate("Velmora", "Browse series")
            onClicked: {
                const nav = ShellNav.maybeOf(page) as ShellState
                if (nav)
                    nav.select(4)
            }
        }
    }
}
