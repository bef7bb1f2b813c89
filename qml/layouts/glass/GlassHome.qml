pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The home of the glass layout: frosted panels over the layout's backdrop: a hero for one title, strips of
// name pills (channels, what the user was watching) and the poster shelves.
FocusScope {
    id: home
    objectName: "GlassHome"

    readonly property bool wide: TvScope.tv || width >= 800

    LayoutHomeData {
        id: homeData
        wide: home.wide
    }
    HomeShelves {
        id: personal
        mode: "personal"
    }

    Flickable {
        id: flick
        objectName: "glassPage"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.implicitHeight + 12 + 16

        Column {
            id: column
            y: 12
            width: flick.width
            spacing: 16

            GlassHero {
                objectName: "glassHero"
                visible: homeData.feature.valid
                width: parent.width
                height: homeData.feature.valid ? implicitHeight : 0
                item: homeData.feature
                resumed: homeData.featureResumed
                wide: home.wide
                facts: homeData.feature.valid ? homeData.facts(homeData.feature) : ""
            }
            GlassStrip {
                objectName: "glassLive"
                width: parent.width
                title: qsTranslate("Velmora", "Live now")
                items: homeData.live12
                queue: homeData.live
            }
            GlassStrip {
                objectName: "glassContinue"
                width: parent.width
                title: qsTranslate("Velmora", "Continue watching")
                items: homeData.recents12
            }
            Shelf {
                title: qsTranslate("Velmora", "My list")
                items: homeData.favorites
            }
            Repeater {
                model: personal
                delegate: Shelf {
                    required property var model
                    width: column.width
                    title: model.translated ? qsTranslate("Velmora", model.title) : model.title
                    items: model.items
                }
            }
            Shelf {
                title: qsTranslate("Velmora", "Movies")
                items: homeData.movies30
            }
            Shelf {
                title: qsTranslate("Velmora", "Series")
                items: homeData.series30
            }
        }
    }
}
