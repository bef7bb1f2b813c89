pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velmora

// Slowly scrolling columns of posters behind a dark veil, with a large clock that drifts across the screen.
Rectangle {
    id: view

    // Poster addresses; only http and https ones load.
    property var images: []
    // Gives the clock's text.
    property var clock: function() { return "" }

    // Runs from 0 to 1 in four minutes and starts again; it starts from 0 each time the view is made.
    property real t
    readonly property var wall: ScreensaverWall.metrics(width, height)
    readonly property int imageCount: images ? images.length : 0

    color: "#05050A"
    clip: true

    NumberAnimation on t {
        from: 0
        to: 1
        duration: ScreensaverWall.cycleMs
        loops: Animation.Infinite
        running: true
    }

    Repeater {
        model: view.imageCount > 0 ? view.wall.columns : 0
        delegate: Item {
            id: column
            required property int index
            x: index * view.wall.columnWidth + (view.wall.columnWidth - view.wall.tileWidth) / 2
            width: view.wall.tileWidth
            height: view.height
            clip: true

            Column {
                y: ScreensaverWall.shift(column.index, view.t, view.wall.loopLength)
                width: parent.width
                spacing: 14
                // Only the shift changes per frame: the scene graph moves the column's node and keeps its
                // tiles as they are.

                Repeater {
                    model: 2 * view.wall.perLoop
                    delegate: Rectangle {
                        required property int index
                        readonly property int image: ScreensaverWall.imageIndex(index, column.index,
                                                                               view.wall.perLoop, view.imageCount)
                        width: view.wall.tileWidth
                        height: view.wall.tileHeight
                        radius: 12
                        color: "#15151F"

                        Image {
                            anchors.fill: parent
                            source: parent.image >= 0 ? ScreensaverWall.posterSource(view.images[parent.image]) : ""
                            sourceSize.width: 520
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                        // Rounds the poster's corners: a frame in the background colour around the tile, whose
                        // inner edge has the tile's radius. It stays inside the gap between tiles.
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -6
                            radius: 12 + 6
                            color: "transparent"
                            border.width: 6
                            border.color: view.color
                        }
                    }
                }
            }
        }
    }

    // The veil: 40 % black at the centre, 80 % at 1.1 times the shorter side from it.
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: view.width / 2
                centerY: view.height / 2
                centerRadius: 1.1 * Math.min(view.width, view.height)
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: "#66000000" }
                GradientStop { position: 1; color: "#CC000000" }
            }
            startX: 0; startY: 0
            PathLine { x: view.width; y: 0 }
            PathLine { x: view.width; y: view.height }
            PathLine { x: 0; y: view.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Column {
        id: clockBlock
        readonly property point at: ScreensaverWall.clockPosition(view.t)
        x: (view.width - width) / 2 * (1 + at.x)
        y: (view.height - height) / 2 * (1 + at.y)
        spacing: 0

        Text {
            objectName: "clock"
            anchors.horizontalCenter: parent.horizontalCenter
            text: { view.t; return view.clock.call(view) }
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 72
            font.weight: 200
            font.letterSpacing: 2
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Velmora", "Velmora")
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.54)
            font.pixelSize: 14
            font.letterSpacing: 6
        }
    }
}
