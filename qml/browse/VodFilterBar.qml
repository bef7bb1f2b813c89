import QtQuick
import Velmora

// The one-line bar above the film, series and anime grids: the channel filter bar's field, Filters chip,
// count and clear button, working on the page's own film and series filter.
ChannelFilterBar {
    id: bar
    objectName: "vodFilterBar"

    // "movie", "series" or "anime".
    required property string pageKey
    // The English plural of the hint: "movies", "series" or "anime".
    required property string noun

    filterPage: pageKey
    hint: qsTranslate("Velmora", "Filter {noun}").replace("{noun}", qsTranslate("Velmora", noun))
    onFiltersChosen: vodSheet.open()

    // Built the first time it is asked for, as the channel filter's sheet.
    Loader {
        id: vodSheet
        function open() {
            if (!item)
                setSource(Qt.resolvedUrl("VodFilterSheet.qml"), { pageKey: bar.pageKey, noun: bar.noun })
            const loaded = item as BottomSheet
            loaded.open()
        }
    }
}
