#include "support/focus_audit.h"
#include "support/qml_view.h"

#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// A page of controls, a clipped list scrolled away from its first row, a control drawn transparent, one
// outside the window, and a dialog that holds the focus inside it while open. `arrange` places the focus as
// each case of the audit needs.
const char* const kPageQml = R"QML(
import QtQuick
import Velmora

Item {
    id: page
    width: 640
    height: 400

    component Control: Rectangle {
        activeFocusOnTab: true
        width: 100; height: 40
        color: activeFocus ? "orange" : "grey"
    }

    Control { id: first; objectName: "first"; x: 20; y: 20 }
    Control { objectName: "second"; x: 140; y: 20 }
    Control { id: offWindow; objectName: "offWindow"; x: 600; y: 20 }
    Item {
        opacity: 0
        Control { id: transparent; objectName: "transparent"; x: 260; y: 20 }
    }
    FocusScope { id: container; objectName: "container"; x: 20; y: 300; width: 100; height: 40 }
    Flickable {
        id: list
        x: 300; y: 250; width: 200; height: 100
        clip: true
        contentHeight: 400
        contentY: 60
        Control { id: scrolledAway; objectName: "scrolledAway"; y: 0 }
    }

    FocusScope {
        id: dialog
        objectName: "dialog"
        anchors.fill: parent
        visible: false
        z: 1000
        Rectangle { anchors.fill: parent; color: "#80000000" }
        Control { id: inDialog; objectName: "inDialog"; x: 260; y: 180 }
        function open() { visible = true; FormKit.holdFocusIn(dialog, true); inDialog.forceActiveFocus() }
        function close() { visible = false; FormKit.holdFocusIn(dialog, false) }
    }

    // A click on the second control leaves the focus where it was; the first takes it.
    MouseArea { x: 140; y: 20; width: 100; height: 40 }
    TapHandler { onTapped: (point) => { if (point.position.x < 120 && point.position.y < 60) first.forceActiveFocus() } }

    function arrange(mode) {
        dialog.close()
        switch (mode) {
        case "sound": first.forceActiveFocus(); break
        case "inDialog": dialog.open(); break
        case "behindDialog": dialog.open(); first.forceActiveFocus(); break
        case "none": first.forceActiveFocus(); first.focus = false; break
        case "offWindow": offWindow.forceActiveFocus(); break
        case "transparent": transparent.forceActiveFocus(); break
        case "container": container.forceActiveFocus(); break
        case "scrolledAway": scrolledAway.forceActiveFocus(); break
        }
    }
}
)QML";

}  // namespace

class TestFocusAudit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void audit_data();
    void audit();
    void layersFollowPaintOrder();
    void clickMustMoveFocus();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QQuickView> m_view;
};

void TestFocusAudit::initTestCase()
{
    m_view = test::showQmlSource(QDir(m_dir.path()), kPageQml, QStringLiteral("Page"));
    QVERIFY(m_view);
}

void TestFocusAudit::audit_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("failure");  // a part of the message; empty when sound

    QTest::newRow("a control of the page") << "sound" << "";
    QTest::newRow("a control of the open dialog") << "inDialog" << "";
    QTest::newRow("behind the open dialog") << "behindDialog" << "outside the top layer";
    QTest::newRow("nothing focused") << "none" << "no item holds the focus";
    QTest::newRow("beyond the window's edge") << "offWindow" << "not inside the 640x400 window";
    QTest::newRow("drawn transparent") << "transparent" << "fully transparent";
    QTest::newRow("a scope, not a control") << "container" << "no control";
    QTest::newRow("scrolled out of its list") << "scrolledAway" << "scrolled out of view";
}

void TestFocusAudit::audit()
{
    QFETCH(QString, mode);
    QFETCH(QString, failure);
    QMetaObject::invokeMethod(m_view->rootObject(), "arrange", Q_ARG(QVariant, mode));
    const QString why = test::auditFocus(m_view.get());
    if (failure.isEmpty()) {
        QVERIFY2(why.isEmpty(), qPrintable(why));
        return;
    }
    QVERIFY2(why.contains(failure), qPrintable(why));
    // The message names the item and the layer.
    if (mode != QLatin1String("none"))
        QVERIFY2(why.contains(u'"' + (mode == QLatin1String("behindDialog") ? QStringLiteral("first") : mode) + u'"'),
                 qPrintable(why));
    QVERIFY2(why.contains(QLatin1String("top layer: ")), qPrintable(why));
}

void TestFocusAudit::layersFollowPaintOrder()
{
    QMetaObject::invokeMethod(m_view->rootObject(), "arrange", Q_ARG(QVariant, QStringLiteral("inDialog")));
    QCOMPARE(test::topLayer(m_view.get())->objectName(), QStringLiteral("dialog"));
    // Closed by a key: the focus has to return somewhere sound, which this page does not do.
    QMetaObject::invokeMethod(m_view->rootObject(), "arrange", Q_ARG(QVariant, QStringLiteral("sound")));
    QCOMPARE(test::topLayer(m_view.get()), m_view->contentItem());
    VERIFY_FOCUS(test::keyAndAudit(m_view.get(), Qt::Key_Tab));
}

void TestFocusAudit::clickMustMoveFocus()
{
    QMetaObject::invokeMethod(m_view->rootObject(), "arrange", Q_ARG(QVariant, QStringLiteral("sound")));
    QQuickItem* first = test::findItem(m_view->rootObject(), QStringLiteral("first"));
    QQuickItem* second = test::findItem(m_view->rootObject(), QStringLiteral("second"));
    QVERIFY(first && second);
    VERIFY_FOCUS(test::clickAndAudit(first));
    const QString why = test::clickAndAudit(second);
    QVERIFY2(why.contains(QLatin1String("left the focus on \"first\"")), qPrintable(why));
    // Without the demand the click is fine: the focus stayed sound.
    VERIFY_FOCUS(test::clickAndAudit(second, false));
}

QTEST_MAIN(TestFocusAudit)
#include "tst_focus_audit.moc"
