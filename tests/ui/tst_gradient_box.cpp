#include "support/qml_view.h"
#include "ui/frame/gradient_box.h"

#include <QImage>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace velmora;

namespace {

// Boxes drawn as the views draw them: a rounded red-to-blue box, the same from the top-right corner, a
// bare black border, and a half-transparent white box over black.
const char* const kBoxesQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 460
    height: 200
    color: "white"
    GradientBox {
        x: 0; y: 0; width: 100; height: 60
        radius: 20; from: "#ff0000"; to: "#0000ff"
    }
    GradientBox {
        x: 120; y: 0; width: 100; height: 60
        radius: 20; from: "#ff0000"; to: "#0000ff"; fromTopRight: true
    }
    GradientBox {
        x: 240; y: 0; width: 100; height: 60
        from: "transparent"; to: "transparent"; borderWidth: 1; borderColor: "black"
    }
    Rectangle {
        x: 360; y: 0; width: 100; height: 60
        color: "black"
        GradientBox {
            anchors.fill: parent
            radius: 8; from: Qt.rgba(1, 1, 1, 0.5); to: Qt.rgba(1, 1, 1, 0.5)
        }
    }
}
)QML";

bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

class TestGradientBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsTheBoxSmoothly();
    void meshFadesAtTheOutline();
    void emptyAndOddSizes();
};

void TestGradientBox::drawsTheBoxSmoothly()
{
    QTemporaryDir dir;
    auto view = test::showQmlSource(QDir(dir.path()), kBoxesQml, QStringLiteral("Boxes"));
    QVERIFY(view);
    const QImage frame = view->grabWindow();
    const auto at = [&](int x, int y) { return frame.pixelColor(x, y); };

    // Beyond the rounded corner the background shows; the middle is halfway along the gradient.
    QCOMPARE(at(1, 1), QColor(Qt::white));
    QVERIFY2(near(at(50, 30), QColor(128, 0, 128)), qPrintable(at(50, 30).name()));
    // Red towards the top left, blue towards the bottom right; mirrored from the top-right corner.
    QVERIFY(at(15, 15).red() > at(15, 15).blue() && at(85, 45).blue() > at(85, 45).red());
    QVERIFY(at(205, 15).red() > at(205, 15).blue() && at(135, 45).blue() > at(135, 45).red());
    // The rounded edge fades over a pixel or so instead of stepping from white to the fill.
    bool soft = false;
    for (int x = 0; x < 20; ++x)
        soft = soft || (at(x, 3).green() > 30 && at(x, 3).green() < 225);
    QVERIFY2(soft, "no pixel between background and fill across the corner's arc");

    // A one-pixel border along a square outline, nothing inside it.
    QVERIFY2(at(290, 0).lightness() < 60, qPrintable(at(290, 0).name()));
    QVERIFY2(at(240, 30).lightness() < 60, qPrintable(at(240, 30).name()));
    QVERIFY2(at(339, 59).lightness() < 60, qPrintable(at(339, 59).name()));
    QCOMPARE(at(290, 3), QColor(Qt::white));
    QCOMPARE(at(290, 30), QColor(Qt::white));

    // A translucent fill blends over what lies behind it, as half-transparent white over black does.
    QVERIFY2(near(at(410, 30), QColor(128, 128, 128)), qPrintable(at(410, 30).name()));
}

// What the hardware renderers draw (the window above shows whichever renderer the run has): a ring that fades
// from nothing half a pixel outside the outline to the full fill half a pixel inside it, colours premultiplied.
void TestGradientBox::meshFadesAtTheOutline()
{
    const auto check = [](const GradientBoxLook& look, QColor middle) {
        const GradientBoxMesh mesh = gradientBoxMesh(look);
        const size_t perRing = (mesh.vertices.size() - 1) / 2;
        QCOMPARE(perRing * 2 + 1, mesh.vertices.size());
        // How far a point lies outside the rounded outline (negative inside).
        const auto outside = [&look](float x, float y) {
            const qreal r = look.radius;
            const qreal qx = std::abs(x - look.size.width() / 2) - (look.size.width() / 2 - r);
            const qreal qy = std::abs(y - look.size.height() / 2) - (look.size.height() / 2 - r);
            return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
        };
        for (size_t i = 0; i < perRing; ++i) {
            const auto& outer = mesh.vertices[i];
            QCOMPARE(outer.a, uchar(0));
            QVERIFY2(std::abs(outside(outer.x, outer.y) - 0.5) < 0.01, qPrintable(QString::number(outside(outer.x, outer.y))));
            const auto& inner = mesh.vertices[perRing + i];
            QCOMPARE(inner.a, uchar(middle.alpha()));
            QVERIFY2(std::abs(outside(inner.x, inner.y) + 0.5) < 0.01, qPrintable(QString::number(outside(inner.x, inner.y))));
        }
        const auto& centre = mesh.vertices.back();
        QCOMPARE(QColor(centre.r, centre.g, centre.b, centre.a), middle);
    };
    check({QSizeF(100, 60), 20, QColor(255, 0, 0), QColor(0, 0, 255)}, QColor(128, 0, 128));
    // Half-transparent white, premultiplied.
    check({QSizeF(100, 60), 8, QColor(255, 255, 255, 128), QColor(255, 255, 255, 128)}, QColor(128, 128, 128, 128));
}

void TestGradientBox::emptyAndOddSizes()
{
    // No size draws nothing; a radius beyond half the box and a border wider than it stay inside the box.
    QCOMPARE(gradientBoxMesh({QSizeF(0, 40), 10, Qt::red, Qt::blue}).vertices.size(), size_t(0));
    for (const GradientBoxLook& look : {GradientBoxLook{QSizeF(10, 4), 50, Qt::red, Qt::blue},
                                        GradientBoxLook{QSizeF(3, 3), 0, Qt::red, Qt::blue, false, Qt::black, 9}}) {
        const GradientBoxMesh mesh = gradientBoxMesh(look);
        QVERIFY(!mesh.vertices.empty());
        QCOMPARE(mesh.indices.size() % 3, size_t(0));
        for (const auto& v : mesh.vertices) {
            QVERIFY(v.x >= -0.5f - 1e-3f && v.x <= float(look.size.width()) + 0.5f + 1e-3f);
            QVERIFY(v.y >= -0.5f - 1e-3f && v.y <= float(look.size.height()) + 0.5f + 1e-3f);
        }
        for (quint16 i : mesh.indices)
            QVERIFY(i < mesh.vertices.size());
    }
}

QTEST_MAIN(TestGradientBox)
#include "tst_gradient_box.moc"
