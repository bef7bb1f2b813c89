// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import Velmora

// The Home tab: the marquee and control shelves and the spotlight sections drawn here, every other layout's
// own home view by the layout table.
FocusScope {
    id: home
    objectName: "HomeScreen"

    readonly property int layout: Layouts.indexOf(SettingsState.layoutName)
    readonly property string view: NavTable.homeView(layout)

    readonly property bool ownView: view === "marquee" || view === "control" || view === "SpotlightView"

    Loader {
        anchors.fill: parent
        active: home.ownView
        focus: active
        // Hidden (another tab shown), a new layout's home is built in slices between frames; showing the
        // tab finishes it at once.
        asynchronous: !home.visible
        sourceComponent: home.view === "SpotlightView" ? spotlight : shelves
    }
    // The layout's own home view; switching the layout replaces it.
    Loader {
        anchors.fill: parent
        active: !home.ownView
        focus: active
        asynchronous: !home.visible
        source: active ? Views.url(home.view) : ""
    }

    Component {
        id: shelves
        ListView {
            id: list
            objectName: "homeShelves"
            readonly property bool dense: home.view === "control"
            topMargin: 12
            bottomMargin: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            // The featured card and the rows take their height as their data arrives: the focused row is kept
            // in view when they push it down. The focused item is read when the call runs, not when it is
            // queued: a key may move the focus in between, and the old item must not be scrolled back to.
            function revealFocus() { if (activeFocus) FormKit.revealItem(Window.activeFocusItem) }
            onOriginYChanged: Qt.callLater(list.revealFocus) // qmllint disable type
            onContentHeightChanged: Qt.callLater(list.revealFocus) // qmllint disable type
            model: HomeShelves { id: rows; mode: home.view }
            header: Loader {
                width: list.width
                active: !list.dense && rows.featured.valid
                height: active ? implicitHeight : 0
                sourceComponent: FeatureHero { item: rows.featured }
            }
            delegate: Shelf {
                required property var model
                width: list.width
                title: model.translated ? qsTranslate("Velmora", model.title) : model.title
                items: model.items
                dense: model.dense
            }
        }
    }

    Component {
        id: spotlight
        SpotlightView {
            home: true
            sections: HomeShelves { mode: "spotlight" }
        }
    }
}
