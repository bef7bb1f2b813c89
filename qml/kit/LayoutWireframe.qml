// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import QtQuick.Shapes
import Velmora

// A schematic miniature of a layout's Home page in the layout's own base palette: plain boxes and a few
// texts placed by fixed shares of the area, no interaction.
Rectangle {
    id: frame

    // Position of the layout in the layout list.
    property int layout: 0
    // The layout's base palette.
    property var palette: Layouts.palette(layout)
    // The neutral placeholder colour.
    readonly property color faint: Qt.rgba(1, 1, 1, 0.14)

    // The colour around the preview: painted over the corners of the content to round them like the frame
    // (Qt Quick clips to rectangles only).
    property color cornerColor: "transparent"

    color: palette.bg
    radius: 8
    clip: true
    implicitWidth: 320
    implicitHeight: 180

    // A box placed by shares of the preview: fx, fy, fw, fh run from 0 to 1.
    component B: Rectangle {
        property real fx
        property real fy
        property real fw
        property real fh
        x: parent.width * fx
        y: parent.height * fy
        width: parent.width * fw
        height: parent.height * fh
        radius: 3
    }
    // A box with a left-to-right gradient.
    component G: B {
        id: g
        property color from
        property color to
        radius: 5
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: g.from }
            GradientStop { position: 1; color: g.to }
        }
    }
    // A dot of diameter d, centred at shares cx, cy.
    component Dot: Rectangle {
        property real cx
        property real cy
        property real d: 6
        x: parent.width * cx - d / 2
        y: parent.height * cy - d / 2
        width: d
        height: d
        radius: d / 2
    }

    Loader {
        id: preview
        anchors.fill: parent
        sourceComponent: [marquee, control, spotlight, prime, hub, daylight, cable, indexList, glass, bento,
                          mosaic, tonight, globe, playground, consoleShape, deck, lounge, madlib, matchday, easy,
                          wall][Math.max(0, Math.min(20, frame.layout))]
    }

    // The rounded corners, over the content: a frame whose inner edge has the preview's radius.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -8
        radius: 16
        color: "transparent"
        border.width: 8
        border.color: frame.cornerColor
    }

    Component {
        id: marquee
        Item {
            B { fx: 0; fy: 0; width: 16; fh: 1; radius: 0; color: Qt.rgba(1, 1, 1, 0.10) }
            Repeater {
                model: 4
                Rectangle {
                    required property int index
                    x: 4; y: 10 + index * 14; width: 8; height: 8; radius: 2
                    color: index === 0 ? frame.palette.accent : frame.faint
                }
            }
            Item {
                x: 22; y: 6; width: parent.width - 28; height: parent.height * 0.58
                G { fx: 0; fy: 0; fw: 1; fh: 1; from: Qt.alpha(frame.palette.accent, 0.7); to: "#3B1055" }
                B { fx: 0.06; fy: 0.22; fw: 0.34; fh: 0.1; color: Qt.rgba(1, 1, 1, 0.85) }
                B { fx: 0.06; fy: 0.4; fw: 0.46; fh: 0.06; color: frame.faint }
                B { fx: 0.06; fy: 0.72; fw: 0.18; fh: 0.14; color: frame.palette.accent }
            }
            Repeater {
                model: 4
                B {
                    required property int index
                    x: 22 + index * (parent.width - 28 + 6) / 4
                    y: parent.height * 0.68
                    width: (parent.width - 28 + 6) / 4 - 6
                    fh: 0.28
                    color: frame.faint
                }
            }
        }
    }

    Component {
        id: control
        Item {
            B { fx: 0; fy: 0; fw: 1; fh: 0.1; radius: 0; color: frame.palette.surface }
            B { fx: 0.03; fy: 0.035; fw: 0.08; fh: 0.03; color: frame.palette.accent }
            Repeater {
                model: 4
                B {
                    required property int index
                    fx: 0.03; fy: 0.16 + index * 0.12; fw: 0.2; fh: 0.09
                    color: index === 1 ? frame.palette.surfaceHi : frame.faint
                }
            }
            Repeater {
                model: 4
                Item {
                    id: block
                    required property int index
                    x: parent.width * 0.26; y: parent.height * (0.16 + index * 0.19)
                    width: parent.width * 0.38; height: parent.height * 0.16
                    B { fx: 0; fy: 0; fw: 1; fh: 1; color: block.index === 1 ? frame.palette.surfaceHi : frame.palette.surface }
                    B { fx: 0.05; fy: 0.3; fw: 0.1; fh: 0.4; color: frame.faint }
                    B { fx: 0.2; fy: 0.25; fw: 0.5; fh: 0.2; color: Qt.rgba(1, 1, 1, 0.5) }
                    B { fx: 0.2; fy: 0.6; fw: 0.35; fh: 0.15; color: frame.faint }
                }
            }
            Item {
                x: parent.width * 0.67; y: parent.height * 0.16
                width: parent.width * 0.3; height: parent.height * 0.76
                B { fx: 0; fy: 0; fw: 1; fh: 1; color: frame.palette.surface }
                B { fx: 0.08; fy: 0.06; fw: 0.84; fh: 0.46; color: frame.faint }
                B { fx: 0.08; fy: 0.62; fw: 0.7; fh: 0.07; color: Qt.rgba(1, 1, 1, 0.5) }
                B { fx: 0.08; fy: 0.76; fw: 0.5; fh: 0.06; color: frame.faint }
            }
        }
    }

    Component {
        id: spotlight
        Item {
            B { fx: 0.3; fy: 0.05; fw: 0.4; fh: 0.09; radius: height / 2; color: Qt.rgba(1, 1, 1, 0.24) }
            B { fx: 0.05; fy: 0.3; fw: 0.3; fh: 0.08; color: "white" }
            B { fx: 0.05; fy: 0.44; fw: 0.32; fh: 0.04; color: frame.faint }
            B { fx: 0.05; fy: 0.52; fw: 0.24; fh: 0.04; color: frame.faint }
            B { fx: 0.05; fy: 0.64; fw: 0.15; fh: 0.09; radius: height / 2; color: "white" }
            Repeater {
                model: 6
                B {
                    required property int index
                    fx: 0.45 + (index % 3) * 0.175; fy: 0.22 + Math.floor(index / 3) * 0.38
                    fw: 0.155; fh: 0.34
                    color: index === 1 ? frame.palette.accent : frame.faint
                    border.width: index === 1 ? 1.5 : 0
                    border.color: "white"
                }
            }
        }
    }

    Component {
        id: prime
        Item {
            B { fx: 0.04; fy: 0.06; fw: 0.24; fh: 0.3; color: frame.palette.surfaceHi }
            B { fx: 0.32; fy: 0.08; fw: 0.12; fh: 0.04; color: frame.palette.accent2 }
            B { fx: 0.32; fy: 0.16; fw: 0.36; fh: 0.08; color: "white" }
            B { fx: 0.32; fy: 0.28; fw: 0.44; fh: 0.04; color: frame.faint }
            Repeater {
                model: [[0.3, 0.22, 0.4], [0.18, 0.35, 0.39], [0.42, 0.26, 0.24], [0.25, 0.3, 0.37]]
                Row {
                    id: bars
                    required property int index
                    required property var modelData
                    x: parent.width * 0.04; y: parent.height * (0.44 + index * 0.135)
                    spacing: 3
                    Repeater {
                        model: bars.modelData
                        Rectangle {
                            required property real modelData
                            width: (frame.width * 0.92 - 6) * modelData
                            height: frame.height * 0.11
                            radius: 3
                            color: bars.index === 1 ? frame.palette.surfaceHi : frame.palette.surface
                        }
                    }
                }
            }
        }
    }

    Component {
        id: hub
        Item {
            B { fx: 0.05; fy: 0.07; fw: 0.18; fh: 0.05; color: "white" }
            G { fx: 0.05; fy: 0.17; fw: 0.36; fh: 0.55; from: "#1FC4AF"; to: "#0B5F78" }
            G { fx: 0.43; fy: 0.17; fw: 0.25; fh: 0.265; from: "#FF5D8F"; to: "#A3214F" }
            G { fx: 0.43; fy: 0.455; fw: 0.25; fh: 0.265; from: "#8C6BFF"; to: "#43228F" }
            G { fx: 0.70; fy: 0.17; fw: 0.25; fh: 0.265; from: "#4C8DFF"; to: "#1C3F96" }
            G { fx: 0.70; fy: 0.455; fw: 0.25; fh: 0.265; from: "#FFB02E"; to: "#B25A0A" }
            Repeater {
                model: 3
                B {
                    required property int index
                    fx: 0.05 + index * 0.305; fy: 0.78; fw: 0.29; fh: 0.16
                    color: frame.faint
                }
            }
        }
    }

    Component {
        id: daylight
        Item {
            B { fx: 0; fy: 0; fw: 1; fh: 0.12; radius: 0; color: "white" }
            Dot { cx: 0.05; cy: 0.06; d: 7; color: frame.palette.accent }
            B { fx: 0.1; fy: 0.035; fw: 0.12; fh: 0.05; radius: height / 2; color: "#111827" }
            B { fx: 0.24; fy: 0.035; fw: 0.1; fh: 0.05; radius: height / 2; color: "#CBD2DC" }
            B { fx: 0.36; fy: 0.035; fw: 0.1; fh: 0.05; radius: height / 2; color: "#CBD2DC" }
            Item {
                x: parent.width * 0.04; y: parent.height * 0.18
                width: parent.width * 0.92; height: parent.height * 0.45
                B { fx: 0; fy: 0; fw: 1; fh: 1; radius: 6; color: "white" }
                B { fx: 0.04; fy: 0.2; fw: 0.3; fh: 0.13; color: "#111827" }
                B { fx: 0.04; fy: 0.43; fw: 0.38; fh: 0.08; color: "#CBD2DC" }
                B { fx: 0.04; fy: 0.64; fw: 0.15; fh: 0.16; radius: height / 2; color: frame.palette.accent }
                G { fx: 0.55; fy: 0.08; fw: 0.42; fh: 0.84; from: "#2B6CFF"; to: "#0D1B5C" }
            }
            Repeater {
                model: 4
                Item {
                    required property int index
                    x: parent.width * (0.04 + index * 0.235); y: parent.height * 0.69
                    width: parent.width * 0.215; height: parent.height * 0.25
                    B { fx: 0; fy: 0; fw: 1; fh: 1; radius: 4; color: "white" }
                    B { fx: 0.1; fy: 0.76; fw: 0.4; fh: 0.08; radius: 1; color: frame.palette.accent }
                }
            }
        }
    }

    Component {
        id: cable
        Item {
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeWidth: -1
                    fillGradient: RadialGradient {
                        centerX: frame.width * 0.4; centerY: frame.height * 0.4
                        centerRadius: frame.width * 0.6
                        focalX: centerX; focalY: centerY
                        GradientStop { position: 0; color: "#1F7C86" }
                        GradientStop { position: 1; color: "#05070A" }
                    }
                    startX: 0; startY: 0
                    PathLine { x: frame.width; y: 0 }
                    PathLine { x: frame.width; y: frame.height }
                    PathLine { x: 0; y: frame.height }
                    PathLine { x: 0; y: 0 }
                }
            }
            Repeater {
                model: 14
                Rectangle {
                    required property int index
                    y: 4 + index * 8; width: parent.width; height: 2
                    color: "#30000000"
                }
            }
            Text {
                x: parent.width * 0.06; y: parent.height * 0.07
                text: "207"
                font.family: "monospace"
                font.pixelSize: 26
                color: frame.palette.accent
            }
            B { fx: 0.06; fy: 0.3; width: 22; height: 3; color: frame.palette.accent2 }
            Repeater {
                model: 4
                B {
                    required property int index
                    fx: 0.7; fy: 0.07 + index * 0.15; fw: 0.26; fh: 0.12
                    color: index === 2 ? frame.palette.accent : "transparent"
                    border.width: 1
                    border.color: frame.palette.line
                }
            }
            Item {
                y: parent.height * 0.72; width: parent.width; height: parent.height * 0.28
                Rectangle { anchors.fill: parent; color: "#CC05070A" }
                B { fx: 0.04; fy: 0.22; fw: 0.92; fh: 0.06; color: frame.faint }
                B { fx: 0.04; fy: 0.22; fw: 0.4; fh: 0.06; color: frame.palette.text }
                Repeater {
                    model: 5
                    B {
                        required property int index
                        fx: 0.04 + index * 0.186; fy: 0.5; fw: 0.17; fh: 0.3
                        color: index === 2 ? frame.palette.accent : frame.faint
                    }
                }
            }
        }
    }

    Component {
        id: indexList
        Item {
            B { fx: 0.03; fy: 0.3; fw: 0.44; fh: 0.14; radius: 2; color: frame.palette.accent }
            Repeater {
                model: [44, 50, 38, 34, 46]
                Rectangle {
                    required property int index
                    required property int modelData
                    x: parent.width * 0.06; y: parent.height * (0.14 + index * 0.18)
                    width: modelData; height: parent.height * 0.06; radius: 2
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }
            Item {
                x: parent.width * 0.52; y: parent.height * 0.1
                width: parent.width * 0.43; height: parent.height * 0.8
                B { fx: 0; fy: 0; fw: 1; fh: 0.45; color: frame.palette.surfaceHi }
                B { fx: 0; fy: 0.53; fw: 0.2; fh: 0.05; color: frame.palette.accent }
                B { fx: 0; fy: 0.66; fw: 0.9; fh: 0.05; color: frame.faint }
                B { fx: 0; fy: 0.77; fw: 0.75; fh: 0.05; color: frame.faint }
                B { fx: 0; fy: 0.88; fw: 0.55; fh: 0.05; color: frame.faint }
            }
        }
    }

    Component {
        id: glass
        Item {
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeWidth: -1
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0; x2: frame.width; y2: frame.height
                        GradientStop { position: 0; color: "#0A4A5A" }
                        GradientStop { position: 0.5; color: "#1B3A8A" }
                        GradientStop { position: 1; color: "#2D1F6B" }
                    }
                    startX: 0; startY: 0
                    PathLine { x: frame.width; y: 0 }
                    PathLine { x: frame.width; y: frame.height }
                    PathLine { x: 0; y: frame.height }
                    PathLine { x: 0; y: 0 }
                }
            }
            component Frost: B {
                color: Qt.rgba(1, 1, 1, 0.14)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.22)
                radius: 6
            }
            Frost { fx: 0.05; fy: 0.08; fw: 0.55; fh: 0.5 }
            B { fx: 0.09; fy: 0.18; fw: 0.3; fh: 0.08; color: "white" }
            B { fx: 0.09; fy: 0.31; fw: 0.4; fh: 0.04; color: frame.faint }
            B { fx: 0.09; fy: 0.42; fw: 0.13; fh: 0.08; radius: height / 2; color: frame.palette.accent }
            Frost { fx: 0.05; fy: 0.64; fw: 0.9; fh: 0.14 }
            Repeater {
                model: 3
                B {
                    required property int index
                    fx: 0.08 + index * 0.14; fy: 0.675; fw: 0.12; fh: 0.07
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.3)
                }
            }
            Frost { fx: 0.35; fy: 0.84; fw: 0.3; fh: 0.1; radius: height / 2 }
        }
    }

    Component {
        id: bento
        Item {
            B { fx: 0.04; fy: 0.06; fw: 0.44; fh: 0.62; radius: 5; color: frame.palette.accent }
            B { fx: 0.5; fy: 0.06; fw: 0.22; fh: 0.3; radius: 5; color: frame.palette.accent2 }
            B { fx: 0.5; fy: 0.38; fw: 0.22; fh: 0.3; radius: 5; color: "#F6F4F1" }
            B { fx: 0.74; fy: 0.06; fw: 0.22; fh: 0.3; radius: 5; color: "#5FD36F" }
            B { fx: 0.74; fy: 0.38; fw: 0.22; fh: 0.3; radius: 5; color: "#FFA3D1" }
            B { fx: 0.04; fy: 0.72; fw: 0.92; fh: 0.22; radius: 5; color: "#62B6FF" }
        }
    }

    Component {
        id: mosaic
        Item {
            B { fx: 0.04; fy: 0.06; fw: 0.92; fh: 0.68; radius: 4; color: "#14693A" }
            Repeater {
                model: 4
                B {
                    required property int index
                    fx: 0.06 + (index % 2) * 0.45; fy: 0.09 + Math.floor(index / 2) * 0.32
                    fw: 0.43; fh: 0.29
                    color: "#0B3A20"
                    border.width: index === 0 ? 2 : 0
                    border.color: frame.palette.accent
                }
            }
            Repeater {
                model: 5
                B {
                    required property int index
                    fx: 0.04 + index * 0.188; fy: 0.8; fw: 0.168; fh: 0.1
                    color: index === 1 ? frame.palette.accent : frame.faint
                }
            }
        }
    }

    Component {
        id: tonight
        Item {
            B { fx: 0.04; fy: 0.06; fw: 0.3; fh: 0.07; color: frame.palette.text }
            B { fx: 0.04; fy: 0.17; fw: 0.56; fh: 0.015; color: frame.palette.accent }
            Repeater {
                model: 4
                Item {
                    id: slot
                    required property int index
                    x: parent.width * 0.04; y: parent.height * (0.24 + index * 0.18)
                    width: parent.width * 0.56; height: parent.height * 0.14
                    B { fx: 0; fy: 0.4; fw: 0.12; fh: 0.2; color: frame.palette.muted }
                    Dot {
                        cx: 0.2; cy: 0.5; d: 7
                        color: slot.index === 0 ? frame.palette.accent : "transparent"
                        border.width: slot.index === 0 ? 0 : 1
                        border.color: frame.palette.muted
                    }
                    B {
                        fx: 0.28; fy: 0; fw: 0.72; fh: 1
                        color: frame.palette.surface
                        border.width: 1
                        border.color: slot.index === 0 ? frame.palette.accent : frame.palette.line
                    }
                }
            }
            Item {
                x: parent.width * 0.65; y: parent.height * 0.08
                width: parent.width * 0.31; height: parent.height * 0.84
                B { fx: 0; fy: 0; fw: 1; fh: 1; radius: 6; color: frame.palette.text }
                B { fx: 0.08; fy: 0.06; fw: 0.84; fh: 0.42; color: frame.palette.accent2 }
                B { fx: 0.08; fy: 0.56; fw: 0.7; fh: 0.06; color: Qt.alpha(frame.palette.bg, 0.8) }
                B { fx: 0.08; fy: 0.68; fw: 0.5; fh: 0.05; color: Qt.alpha(frame.palette.bg, 0.5) }
                B { fx: 0.08; fy: 0.8; fw: 0.4; fh: 0.1; radius: height / 2; color: frame.palette.accent }
            }
        }
    }

    Component {
        id: globe
        Item {
            readonly property color land: Qt.alpha(frame.palette.accent2, 0.55)
            B { fx: 0.06; fy: 0.12; fw: 0.16; fh: 0.2; radius: 10; color: parent.land }
            B { fx: 0.14; fy: 0.36; fw: 0.09; fh: 0.24; radius: 8; color: parent.land }
            B { fx: 0.28; fy: 0.1; fw: 0.12; fh: 0.38; radius: 9; color: parent.land }
            B { fx: 0.42; fy: 0.12; fw: 0.16; fh: 0.2; radius: 10; color: parent.land }
            Dot { cx: 0.34; cy: 0.2; d: 7; color: frame.palette.accent; border.width: 1.5; border.color: "white" }
            B { fx: 0.06; fy: 0.66; fw: 0.26; fh: 0.07; color: "white" }
            Repeater {
                model: 3
                B {
                    required property int index
                    fx: 0.06 + index * 0.17; fy: 0.8; fw: 0.15; fh: 0.09
                    radius: height / 2
                    color: index === 0 ? frame.palette.accent : frame.faint
                }
            }
            Item {
                x: parent.width * 0.64; y: parent.height * 0.08
                width: parent.width * 0.32; height: parent.height * 0.84
                B { fx: 0; fy: 0; fw: 1; fh: 1; radius: 5; color: frame.palette.surface }
                Repeater {
                    model: 4
                    B {
                        required property int index
                        fx: 0.06; fy: 0.06 + index * 0.23; fw: 0.88; fh: 0.19
                        color: index === 0 ? frame.palette.surfaceHi : "transparent"
                        B { fx: 0.06; fy: 0.38; fw: 0.6; fh: 0.24; color: frame.faint }
                    }
                }
            }
        }
    }

    Component {
        id: playground
        Item {
            Dot { cx: 0.06; cy: 0.09; d: 9; color: frame.palette.accent }
            B { fx: 0.1; fy: 0.065; fw: 0.22; fh: 0.05; color: frame.palette.text }
            B { fx: 0.04; fy: 0.2; fw: 0.36; fh: 0.72; radius: 8; color: frame.palette.accent2 }
            Repeater {
                model: ["#FF5A5F", "#7C5CFF", "#2FB8CC", "#3FC46A", "#FFD23F", "#FF9F45"]
                B {
                    required property int index
                    required property color modelData
                    fx: 0.43 + (index % 3) * 0.18; fy: 0.2 + Math.floor(index / 3) * 0.37
                    fw: 0.16; fh: 0.35
                    radius: 6
                    color: modelData
                }
            }
        }
    }

    Component {
        id: consoleShape
        Item {
            B {
                fx: 0.04; fy: 0.08; fw: 0.92; fh: 0.16; radius: 4
                color: frame.palette.surface
                border.width: 1.5
                border.color: frame.palette.accent
                B { fx: 0.03; fy: 0.3; width: 6; fh: 0.4; radius: 1; color: frame.palette.accent }
                B { fx: 0.07; fy: 0.4; fw: 0.3; fh: 0.2; color: frame.faint }
                B { fx: 0.38; fy: 0.25; width: 2; fh: 0.5; radius: 0; color: frame.palette.text }
            }
            Repeater {
                model: 3
                B {
                    required property int index
                    fx: 0.04 + index * 0.16; fy: 0.3; fw: 0.14; fh: 0.08
                    radius: height / 2
                    color: index === 0 ? frame.palette.accent : frame.faint
                }
            }
            Repeater {
                model: 5
                Item {
                    id: line
                    required property int index
                    x: parent.width * 0.04; y: parent.height * (0.44 + index * 0.105)
                    width: parent.width * 0.92; height: parent.height * 0.085
                    B { fx: 0; fy: 0; fw: 1; fh: 1; radius: 2; color: line.index === 2 ? frame.palette.accent : "transparent" }
                    B {
                        fx: 0.02; fy: 0.3; fw: [0.5, 0.42, 0.56, 0.36, 0.46][line.index]; fh: 0.4
                        color: line.index === 2 ? Qt.rgba(0, 0, 0, 0.5) : frame.faint
                    }
                }
            }
        }
    }

    Component {
        id: deck
        Item {
            B { fx: 0.05; fy: 0.3; fw: 0.14; fh: 0.04; color: frame.palette.accent2 }
            B { fx: 0.05; fy: 0.4; fw: 0.34; fh: 0.09; color: frame.palette.text }
            B { fx: 0.05; fy: 0.55; fw: 0.28; fh: 0.045; color: frame.faint }
            Repeater {
                model: [[0.2, 0.7], [0.1, 0.85]]
                B {
                    required property var modelData
                    fx: 0.58; fy: 0.14; fw: 0.24; fh: 0.72; radius: 6
                    rotation: modelData[0] * 180 / Math.PI
                    transformOrigin: Item.Bottom
                    color: Qt.alpha(frame.palette.text, modelData[1])
                }
            }
            B {
                fx: 0.58; fy: 0.14; fw: 0.24; fh: 0.72; radius: 6
                color: frame.palette.text
                border.width: 2
                border.color: frame.palette.accent
            }
        }
    }

    Component {
        id: lounge
        Item {
            B { fx: 0.04; fy: 0.06; fw: 0.92; fh: 0.58; radius: 5; color: frame.palette.surfaceHi }
            B { fx: 0.08; fy: 0.52; fw: 0.16; fh: 0.04; color: frame.palette.accent }
            Repeater {
                model: 5
                B {
                    required property int index
                    fx: 0.04 + index * 0.188; fy: 0.7; fw: 0.168; fh: 0.24
                    radius: 4
                    color: index === 1 ? frame.palette.accent : frame.faint
                }
            }
        }
    }

    Component {
        id: madlib
        Item {
            component Word: Rectangle {
                height: frame.height * 0.05
                radius: 2
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                color: frame.palette.text
            }
            component Blank: Rectangle {
                height: frame.height * 0.11
                radius: height / 2
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                color: frame.palette.surfaceHi
            }
            Row {
                x: parent.width * 0.05; y: parent.height * 0.1; height: parent.height * 0.12
                spacing: 6
                Word { width: frame.width * 0.14 }
                Blank { width: frame.width * 0.18; color: frame.palette.accent }
                Word { width: frame.width * 0.1 }
                Word { width: frame.width * 0.12 }
            }
            Row {
                x: parent.width * 0.05; y: parent.height * 0.27; height: parent.height * 0.12
                spacing: 6
                Word { width: frame.width * 0.08 }
                Blank { width: frame.width * 0.16 }
                Word { width: frame.width * 0.12 }
                Blank { width: frame.width * 0.14 }
            }
            Repeater {
                model: 5
                B {
                    required property int index
                    fx: 0.05 + index * 0.184; fy: 0.5; fw: 0.164; fh: 0.44
                    radius: 4
                    // A light page: the white placeholder colour would vanish on it.
                    color: index === 0 ? frame.palette.accent : frame.palette.surfaceHi
                }
            }
        }
    }

    Component {
        id: matchday
        Item {
            Repeater {
                model: 4
                B {
                    id: card
                    required property int index
                    fx: 0.04; fy: 0.08 + index * 0.215; fw: 0.56; fh: 0.18
                    radius: 4
                    color: frame.palette.surface
                    border.width: index === 0 ? 1.5 : 0
                    border.color: frame.palette.accent
                    B { visible: card.index === 0; fx: 0.03; fy: 0.2; width: 3; fh: 0.6; radius: 1; color: frame.palette.accent2 }
                    B { fx: 0.08; fy: 0.3; fw: 0.24; fh: 0.15; color: frame.faint }
                    B { fx: 0.08; fy: 0.58; fw: 0.4; fh: 0.12; color: frame.faint }
                    B { fx: 0.76; fy: 0.32; fw: 0.16; fh: 0.36; color: frame.faint }
                }
            }
            Item {
                x: parent.width * 0.64; y: parent.height * 0.08
                width: parent.width * 0.32; height: parent.height * 0.84
                B { fx: 0; fy: 0; fw: 1; fh: 1; radius: 5; color: frame.palette.surface }
                B { fx: 0.1; fy: 0.12; fw: 0.7; fh: 0.06; color: frame.faint }
                B { fx: 0.1; fy: 0.6; fw: 0.8; fh: 0.12; radius: height / 2; color: frame.palette.accent }
                B { fx: 0.1; fy: 0.78; fw: 0.8; fh: 0.12; radius: height / 2; color: frame.palette.surfaceHi }
            }
        }
    }

    Component {
        id: easy
        Item {
            Repeater {
                model: 3
                B {
                    required property int index
                    fx: 0.05 + index * 0.31; fy: 0.2; fw: 0.28; fh: 0.6
                    radius: 8
                    color: [frame.palette.accent, frame.palette.text, frame.palette.bg][index]
                    border.width: [2, 0, 1][index]
                    border.color: index === 0 ? frame.palette.accent2 : frame.palette.text
                    B {
                        fx: 0.25; fy: 0.46; fw: 0.5; fh: 0.08
                        color: [frame.palette.onAccent, frame.palette.bg, frame.palette.text][index]
                    }
                }
            }
        }
    }

    Component {
        id: wall
        Item {
            Repeater {
                model: 21
                B {
                    required property int index
                    fx: 0.03 + (index % 7) * 0.136; fy: 0.05 + Math.floor(index / 7) * 0.31
                    fw: 0.12; fh: 0.28
                    color: Qt.alpha(frame.palette.surfaceHi, 0.7)
                }
            }
            B {
                fx: 0.03 + 3 * 0.136 - 0.03; fy: 0.3; fw: 0.18; fh: 0.42
                color: frame.palette.accent2
                border.width: 2
                border.color: frame.palette.accent
            }
        }
    }
}
