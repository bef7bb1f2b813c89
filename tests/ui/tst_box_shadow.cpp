#include "support/qml_view.h"
#include "ui/frame/box_shadow.h"

#include <QImage>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// Two shadows of one shape side by side on white; the first is shown while `glow` is on.
const char* const kShadowsQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 300
    height: 140
    color: "white"
    property bool glow: true
    BoxShadow {
        objectName: "first"
        x: 10; y: 10; width: 120; height: 120
        boxRadius: 8; blur: 12; color: "#ff0000"
        visible: glow
    }
    BoxShadow {
        objectName: "second"
        x: 160; y: 10; width: 120; height: 120
        boxRadius: 8; blur: 12; color: "#ff0000"
    }
}
)QML";

}  // namespace

class TestBoxShadow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hiddenHoldsNothingAndShowsAgain();
};

void TestBoxShadow::hiddenHoldsNothingAndShowsAgain()
{
    QTemporaryDir dir;
    auto view = test::showQmlSource(QDir(dir.path()), kShadowsQml, QStringLiteral("Shadows"));
    QVERIFY(view);
    auto* first = qobject_cast<BoxShadow*>(test::findItem(view->rootObject(), QStringLiteral("first")));
    auto* second = qobject_cast<BoxShadow*>(test::findItem(view->rootObject(), QStringLiteral("second")));
    QVERIFY(first && second);
    const auto centre = [](const QImage& frame, int x) { return frame.pixelColor(x, 70); };

    QImage frame = view->grabWindow();
    QCOMPARE(centre(frame, 70), QColor(Qt::red));
    QCOMPARE(centre(frame, 70), centre(frame, 220));
    // The soft edge: between the box and the item's border, neither white nor the full colour.
    const QColor edge = frame.pixelColor(28, 70);
    QVERIFY(edge != QColor(Qt::white) && edge != QColor(Qt::red));
    QVERIFY(first->holdsPicture() && second->holdsPicture());
    QCOMPARE(BoxShadow::sharedPictures(), 1);

    view->rootObject()->setProperty("glow", false);
    frame = view->grabWindow();
    QVERIFY(!first->holdsPicture());
    QCOMPARE(centre(frame, 70), QColor(Qt::white));
    QCOMPARE(frame.pixelColor(28, 70), QColor(Qt::white));
    QCOMPARE(centre(frame, 220), QColor(Qt::red));
    QCOMPARE(BoxShadow::sharedPictures(), 1);

    view->rootObject()->setProperty("glow", true);
    frame = view->grabWindow();
    QVERIFY(first->holdsPicture());
    QCOMPARE(centre(frame, 70), QColor(Qt::red));
    QCOMPARE(frame.pixelColor(28, 70), edge);
    QCOMPARE(BoxShadow::sharedPictures(), 1);

    // Another colour is another picture; the one of the first colour stays with the second shadow.
    first->setColor(QColor(Qt::blue));
    frame = view->grabWindow();
    QCOMPARE(centre(frame, 70), QColor(Qt::blue));
    QCOMPARE(BoxShadow::sharedPictures(), 2);
}

QTEST_MAIN(TestBoxShadow)
#include "tst_box_shadow.moc"
