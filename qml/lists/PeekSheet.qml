import QtQuick
import Velmora

// A quick look at a film or series from the item menu: poster, key facts and plot, then play (always in the
// full-screen player), the full page, My List and the watched mark. openFor(item) shows it.
BottomSheet {
    id: sheet
    objectName: "peekSheet"
    maxWidth: 760

    function openFor(item) {
        vm.show(item)
        open()
        if (vm.series)
            episodesButton.forceActiveFocus()
        else
            playButton.forceActiveFocus()
    }

    PeekModel {
        id: vm
        objectName: "peekModel"
        app: AppState
        settings: SettingsState
    }

    Row {
        width: parent.width
        spacing: 18

        Rectangle {
            id: posterBox
            visible: vm.poster !== ""
            width: 110
            height: 165
            radius: 8
            color: Theme.palette.surfaceHi
            clip: true
            NetImage {
                anchors.fill: parent
                url: vm.poster
                cacheWidth: 520
            }
        }
        Column {
            width: parent.width - (posterBox.visible ? posterBox.width + parent.spacing : 0)
            spacing: 8
            Text {
                objectName: "peekName"
                width: parent.width
                text: vm.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.palette.text
                font.pixelSize: 22
                font.weight: Font.ExtraBold
            }
            MetaChips {
                objectName: "peekChips"
                width: parent.width
                visible: vm.chips.length > 0
                texts: vm.chips
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: vm.genres
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.muted
                font.pixelSize: 14
            }
            Text {
                objectName: "peekPlot"
                width: parent.width
                text: vm.plot
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 6
                elide: Text.ElideRight
                color: vm.plotMissing ? Theme.palette.muted : Theme.palette.text
                font.pixelSize: 15
            }
            ProgressStripe {
                objectName: "peekProgress"
                width: parent.width
                visible: vm.progress >= 0
                fraction: Math.max(0, vm.progress)
            }
        }
    }

    Flow {
        width: parent.width
        spacing: 10
        DetailButton {
            id: playButton
            objectName: "peekPlay"
            visible: !vm.series
            filled: true
            icon: "play_arrow"
            text: vm.playLabel
            onClicked: if (vm.play()) sheet.close()
        }
        DetailButton {
            id: episodesButton
            objectName: "peekEpisodes"
            visible: vm.series
            filled: true
            icon: "list"
            text: qsTranslate("Velmora", "Episodes")
            onClicked: {
                sheet.close()
                vm.openFull()
            }
        }
        DetailButton {
            objectName: "peekFull"
            visible: !vm.series
            icon: "info_outline"
            text: qsTranslate("Velmora", "Full details")
            onClicked: {
                sheet.close()
                vm.openFull()
            }
        }
        DetailButton {
            objectName: "peekList"
            icon: vm.favorite ? "favorite" : "favorite_border"
            text: vm.favorite ? qsTranslate("Velmora", "In My list") : qsTranslate("Velmora", "My list")
            onClicked: vm.toggleFavorite()
        }
        DetailButton {
            objectName: "peekWatched"
            visible: !vm.series
            icon: vm.watched ? "visibility_off" : "check"
            text: vm.watched ? qsTranslate("Velmora", "Mark not watched") : qsTranslate("Velmora", "Mark watched")
            onClicked: vm.toggleWatched()
        }
    }
}
