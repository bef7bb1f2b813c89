// The focus keeper: a focus whose control goes away (a list rebuilt under a dialog, a row removed, a button
// that disables or hides itself) returns to the same control found again or the nearest one; a dialog opened
// from another's answer keeps the focus and later hands it back to where the first one came from.
#include "support/focus_audit.h"
#include "support/qml_view.h"
#include "ui/kit/focus_keeper.h"

#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// Runs short scripts of focus changes against a small QML page and checks which item holds the
// focus at the end. Each data row lists step names and the expected object name; keeps() passes
// the steps one by one to the page's act() function, lets the window settle, then reads the active
// focus item. A rebuild assigns a copy of the names array, so the Repeater makes new row items
// under the same object names. focusRow() finds rows through page.children[0], so the Column has
// to stay the page's first child.
const char* const kPageQml = R"QML(
import QtQuick
import QtQuick.Window
import Velmora

FocusScope {
    id: page
    width: 640
    height: 480
    focus: true

    property var names: ["A", "B", "C", "D"]

    component Control: Rectangle {
        property string label
        activeFocusOnTab: true
        width: 120; height: 40
        color: activeFocus ? "orange" : "grey"
    }

    Column {
        objectName: "list"
        spacing: 8
        Repeater {
            model: page.names
            delegate: Control {
                required property string modelData
                objectName: "row-" + modelData
                label: modelData
            }
        }
    }
    Control { id: clear; objectName: "clear"; x: 300; label: "Clear" }
    FocusScope { id: keys; objectName: "keys"; x: 300; y: 100; width: 100; height: 100 }

    ModalDialog {
        id: first
        objectName: "first"
        initialFocus: firstOk
        Control { id: firstOk; objectName: "firstOk"; label: "OK" }
    }
    ModalDialog {
        id: second
        objectName: "second"
        initialFocus: secondOk
        Control { id: secondOk; objectName: "secondOk"; label: "Fine" }
    }

    function focusRow(name) {
        const rows = page.children[0].children
        for (let i = 0; i < rows.length; ++i)
            if (rows[i].objectName === "row-" + name)
                rows[i].forceActiveFocus()
    }
    function act(step) {
        switch (step) {
        case "focusB": focusRow("B"); break
        case "focusC": focusRow("C"); break
        case "focusClear": clear.forceActiveFocus(); break
        case "open": first.open(); break
        case "openSecond": second.open(); break
        case "close": first.close(); break
        case "closeSecond": second.close(); break
        case "rebuild": page.names = page.names.slice(); break
        case "removeC": page.names = ["A", "B", "D"]; break
        case "disableClear": clear.enabled = false; break
        case "hideClear": clear.visible = false; break
        case "toKeys": keys.forceActiveFocus(); break
        }
    }
}
)QML";

}  // namespace

class TestFocusKeeper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void keeps_data();
    void keeps();

private:
    QTemporaryDir m_dir;
    // Declared after m_dir so that it is destroyed first, while the directory its source was given
    // still exists.
    std::unique_ptr<QQuickView> m_view;
};

// Qt Test calls this before each data row, so a row that removes names or disables the Clear
// button leaves nothing behind for the next.
void TestFocusKeeper::init()
{
    m_view = test::showQmlSource(QDir(m_dir.path()), kPageQml, QStringLiteral("Page"));
    // A failure here returns before the null view reaches watch(), and Qt Test then skips the test
    // body.
    QVERIFY(m_view);
    // As the program's main window is watched.
    FocusKeeper::instance()->watch(m_view.get());
}

void TestFocusKeeper::keeps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("focused");  // the object name holding the focus at the end
    QTest::addColumn<QString>("label");    // its label, when it matters

    QTest::newRow("back from a dialog to the row rebuilt under it")
        << QStringList{"focusB", "open", "rebuild", "close"} << "row-B" << "B";
    // Rows are 40 high with a spacing of 8, so C sits at y 96 and B at 48. Once C is gone D moves
    // up from 144 to 96, the very place that lost the focus.
    QTest::newRow("the focused row removed: the nearest row")
        << QStringList{"focusC", "removeC"} << "row-D" << "D";
    QTest::newRow("back from a dialog to a removed row: the nearest row")
        << QStringList{"focusC", "open", "removeC", "close"} << "row-D" << "D";
    // Clear is level with row A at y 0, while B starts at 48. The empty scope below Clear is
    // closer but is no tab stop.
    QTest::newRow("a button that disables itself") << QStringList{"focusClear", "disableClear"} << "row-A" << "";
    QTest::newRow("a button that hides itself") << QStringList{"focusClear", "hideClear"} << "row-A" << "";
    QTest::newRow("a dialog opened from another's answer keeps the focus")
        << QStringList{"focusB", "open", "openSecond", "close"} << "secondOk" << "";
    // By the last step the first dialog is closed too, so its OK button can't take the focus; it
    // has to go back one step further, to row B.
    QTest::newRow("... and hands it back to where the first came from")
        << QStringList{"focusB", "open", "openSecond", "close", "closeSecond"} << "row-B" << "B";
    QTest::newRow("a focus moved on purpose to a scope stays there")
        << QStringList{"focusB", "toKeys"} << "keys" << "";
}

void TestFocusKeeper::keeps()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, focused);
    QFETCH(QString, label);
    QQuickItem* page = m_view->rootObject();
    // act() has no default case, so a misspelt step does nothing and shows up only as a wrong
    // final focus.
    for (const QString& step : steps)
        QMetaObject::invokeMethod(page, "act", Q_ARG(QVariant, step));
    test::FocusAuditOptions options;
    // The keys scope has no children, so it holds the active focus itself; in the other rows a
    // focused container stays a failure.
    options.allowContainer = focused == QLatin1String("keys");
    VERIFY_FOCUS(test::settleAndAudit(m_view.get(), options));
    QQuickItem* now = m_view->activeFocusItem();
    QCOMPARE(now->objectName(), focused);
    // An empty label means unchecked, not blank: the rows ending on row-A pass one although that
    // control's label is "A".
    if (!label.isEmpty())
        QCOMPARE(now->property("label").toString(), label);
}

QTEST_MAIN(TestFocusKeeper)
#include "tst_focus_keeper.moc"
