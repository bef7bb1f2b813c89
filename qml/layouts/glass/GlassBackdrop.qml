import QtQuick
import QtQuick.Shapes
import Velmora

// The glass layout's page background: a teal-to-violet diagonal with three soft glows, under a transparent
// page.
Shape {
    id: backdrop
    objectName: "GlassBackdrop"
    readonly property real side: Math.min(width, height)

    // Glow centres are given relative to the box, radii as fractions of its shorter side.
    function at(rx: real, ry: real): point { return ShellBars.point(rx, ry, width, height) }

    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: 0; y1: 0
            x2: backdrop.width; y2: backdrop.height
            GradientStop { position: 0; color: "#FF0A4A5A" }
            GradientStop { position: 0.55; color: "#FF1B3A8A" }
            GradientStop { position: 1; color: "#FF2D1F6B" }
        }
        startX: 0; startY: 0
        PathLine { x: backdrop.width; y: 0 }
        PathLine { x: backdrop.width; y: backdrop.height }
        PathLine { x: 0; y: backdrop.height }
        PathLine { x: 0; y: 0 }
    }
    ShapePath {
        strokeWidth: -1
        fillGradient: RadialGradient {
            readonly property point c: backdrop.at(-0.9, -0.8)
            centerX: c.x; centerY: c.y; focalX: c.x; focalY: c.y
            centerRadius: 0.9 * backdrop.side
            GradientStop { position: 0; color: "#B31EC8C4" }
            GradientStop { position: 1; color: "#001EC8C4" }
        }
        startX: 0; startY: 0
        PathLine { x: backdrop.width; y: 0 }
        PathLine { x: backdrop.width; y: backdrop.height }
        PathLine { x: 0; y: backdrop.height }
        PathLine { x: 0; y: 0 }
    }
    ShapePath {
        strokeWidth: -1
        fillGradient: RadialGradient {
            readonly property point c: backdrop.at(0.95, 0.95)
            centerX: c.x; centerY: c.y; focalX: c.x; focalY: c.y
            centerRadius: 0.9 * backdrop.side
            GradientStop { position: 0; color: "#73FF786E" }
            GradientStop { position: 1; color: "#00FF786E" }
        }
        startX: 0; startY: 0
        PathLine { x: backdrop.width; y: 0 }
        PathLine { x: backdrop.width; y: backdrop.height }
        PathLine { x: 0; y: backdrop.height }
        PathLine { x: 0; y: 0 }
    }
    ShapePath {
        strokeWidth: -1
        fillGradient: RadialGradient {
            readonly property point c: backdrop.at(0.1, 0.0)
            centerX: c.x; centerY: c.y; focalX: c.x; focalY: c.y
            centerRadius: 0.45 * backdrop.side
            GradientStop { position: 0; color: "#40FFAA78" }
            GradientStop { position: 1; color: "#00FFAA78" }
        }
        startX: 0; startY: 0
        PathLine { x: backdrop.width; y: 0 }
        PathLine { x: backdrop.width; y: backdrop.height }
        PathLine { x: 0; y: backdrop.height }
        PathLine { x: 0; y: 0 }
    }
}
