#include "l10n/l10n.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "state/settings_state.h"
#include "support/qml_view.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/frame/qml_module.h"
#include "ui/frame/qml_singletons.h"
#include "ui/frame/startup_error.h"
#include "ui/frame/theme.h"
#include "ui/frame/tv_scope.h"
#include "ui/frame/views.h"
#include "ui/kit/directional_focus.h"
#include "ui/kit/view_kit.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace velmora;

namespace {

// Two surfaces of the kit side by side on the page background; the canvas keeps scale 1 so that pixels can
// be found from item geometry.
const char* const kSurfacesQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 560
    height: 260
    color: Theme.palette.bg

    TvCanvas {
        anchors.fill: parent
        tv: TvScope.tv
        logicalWidth: 560

        FocusSurface {
            objectName: "surface"
            x: 40; y: 60; width: 200; height: 120
            radius: 14
            label: "Surface"
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: Theme.palette.surfaceHi
                Column {
                    anchors.centerIn: parent
                    spacing: 6
                    Eyebrow { text: "Featured" }
                    Text { text: "Focus surface"; color: Theme.palette.text; font.pixelSize: 18 }
                }
            }
        }

        FocusCard {
            objectName: "card"
            x: 320; y: 60; width: 180; height: 120
            radius: 10
            Rectangle {
                anchors.fill: parent
                radius: 10
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.palette.accent2 }
                    GradientStop { position: 1; color: Theme.palette.surface }
                }
                Text {
                    anchors.left: parent.left; anchors.bottom: parent.bottom; anchors.margins: 10
                    text: "Focus card"; color: Theme.palette.text; font.pixelSize: 16; font.weight: Font.Bold
                }
            }
        }
    }
}
)QML";

// A first row of two surfaces and one surface under the first; counters for taps and long presses.
const char* const kKeysQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 600
    height: 400
    color: Theme.palette.bg

    TvCanvas {
        anchors.fill: parent
        tv: TvScope.tv
        logicalWidth: 600

        FocusSurface {
            id: a
            objectName: "a"
            property int taps: 0
            property int longPresses: 0
            x: 40; y: 40; width: 160; height: 90
            autofocus: true
            onTapped: taps++
            longPress: function() { longPresses++ }
            Rectangle { anchors.fill: parent; color: Theme.palette.surface }
        }
        FocusSurface {
            objectName: "b"
            property int taps: 0
            x: 320; y: 40; width: 160; height: 90
            onTapped: taps++
            Rectangle { anchors.fill: parent; color: Theme.palette.surface }
        }
        FocusSurface {
            objectName: "c"
            x: 40; y: 220; width: 160; height: 90
            Rectangle { anchors.fill: parent; color: Theme.palette.surface }
        }
    }
}
)QML";

const char* const kSmallPartsQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 720
    height: 300
    color: Theme.palette.bg
    property int lastTab: -1

    TvCanvas {
        anchors.fill: parent
        tv: TvScope.tv
        logicalWidth: 720

        Column {
            width: parent.width
            y: 20
            spacing: 16
            Eyebrow { objectName: "eyebrow"; x: 16; text: "Featured" }
            ChipRow {
                objectName: "chips"
                width: parent.width
                labels: ["All", "News", "Sports", "Kids", "Movies"]
                selected: 1
                onSelect: (index) => selected = index
            }
            SoftKeys {
                objectName: "softKeys"
                width: parent.width
                onSelect: (tab) => lastTab = tab
            }
        }
    }
}
)QML";

const char* const kCanvasQml = R"QML(
import QtQuick
import Velmora

Item {
    width: 960
    height: 540

    TvCanvas {
        anchors.fill: parent
        tv: true
        logicalWidth: 640
        TvSafe {
            objectName: "safe"
            anchors.fill: parent
            Rectangle { objectName: "inner"; anchors.fill: parent; color: "teal" }
        }
    }
}
)QML";

// What views read from the C++ side, through the module's singletons.
const char* const kExposureQml = R"QML(
import QtQuick
import Velmora

QtObject {
    property color wash: Theme.palette.wash(0.2)
    property color onAccent: Theme.palette.onAccent
    property bool light: Theme.palette.light
    property var buttonSize: Theme.current.filledButton.labelSize
    property real focusBorder: Theme.current.filledButton.border(true).width
    property string title: Layouts.title(7)
    property string description: Layouts.description(17)
    property var liveTv: Layouts.layoutsIn(1)
    property color daylightBg: Layouts.palette(5).bg
    property bool menuIsLongPress: RemoteKeys.isLongPress(Qt.Key_Menu)
    property bool menuIsContext: RemoteKeys.logical(Qt.Key_Menu) === RemoteKeys.ContextMenu
    property int digit: RemoteKeys.digit(Qt.Key_4)
    property bool tv: TvScope.tv
    property string softKey: ViewKit.softKeys[0].label
    property string icon: Icons.path("error")
}
)QML";

// A facts table with labels that fill their column, and the channel check's progress half done.
const char* const kFactsAndProgressQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 600
    height: 320
    color: Theme.palette.bg

    FactsTable {
        objectName: "facts"
        x: 20
        y: 20
        width: 560
        rows: [{label: "Total running time", value: "48m"},
               {label: "Original language of the production", value: "English"},
               {label: "Director", value: "Anna Berg"}]
    }
    CheckProgress {
        objectName: "progress"
        x: 20
        y: 280
        width: 400
        value: 0.5
    }
}
)QML";

struct Mode {
    const char* name;
    UiLayout layout;
    bool tv;
};

// Items that take focus by keyboard under an item, left to right.
QList<QQuickItem*> focusables(QQuickItem* root)
{
    QList<QQuickItem*> out;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (child->activeFocusOnTab())
                out.append(child);
            walk(child);
        }
    };
    walk(root);
    std::sort(out.begin(), out.end(), [](QQuickItem* l, QQuickItem* r) {
        return l->mapToScene(QPointF()).x() < r->mapToScene(QPointF()).x();
    });
    return out;
}

int channelDistance(QColor a, QColor b)
{
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

}  // namespace

class TestFocusViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void pickDirection_data();
    void pickDirection();
    void focusRings_data();
    void focusRings();
    void arrowKeysMoveFocus();
    void longPressKeys();
    void smallParts();
    void factsAndCheckProgress();
    void tvCanvasScales();
    void startupErrorDetails();
    void startupErrorScreen();
    void startupErrorActions();
    void errorPanel();
    void qmlReadsTheKit();
    void singletonInstancesFollowARestart();

private:
    std::unique_ptr<QQuickView> show(const QByteArray& qml, const QString& name);
    std::unique_ptr<QQuickView> showUrl(const QUrl& url, const QVariantMap& properties, QSize size);
    QString save(const QImage& image, const QString& name);
    static void setMode(UiLayout layout, bool tv);
    static QColor pixelAt(const QImage& image, QQuickItem* item, QPointF local);

    QTemporaryDir m_sources;
    QString m_shots;
};

void TestFocusViews::initTestCase()
{
    // Colour changes apply at once, so screenshots show the palette they were taken for.
    ThemeController::instance()->setDuration(0);
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots/tst_focus_views"));
    QVERIFY(QDir().mkpath(m_shots));
}

void TestFocusViews::cleanup()
{
    setMode(UiLayout::marquee, false);
    L10n::use(QStringLiteral("en"));
}

void TestFocusViews::setMode(UiLayout layout, bool tv)
{
    ThemeController::instance()->setInputs({.accent = std::nullopt, .background = QStringLiteral("layout"),
                                            .layout = layout, .tv = tv});
    TvScope::instance()->setTv(tv);
}

std::unique_ptr<QQuickView> TestFocusViews::show(const QByteArray& qml, const QString& name)
{
    return test::showQmlSource(QDir(m_sources.path()), qml, name);
}

std::unique_ptr<QQuickView> TestFocusViews::showUrl(const QUrl& url, const QVariantMap& properties, QSize size)
{
    return test::showQmlView(url, size, properties);
}

QString TestFocusViews::save(const QImage& image, const QString& name)
{
    return test::saveScreenshot(m_shots, image, name);
}

QColor TestFocusViews::pixelAt(const QImage& image, QQuickItem* item, QPointF local)
{
    const QPointF p = item->mapToScene(local) * image.devicePixelRatio();
    return image.pixelColor(int(p.x()), int(p.y()));
}

void TestFocusViews::pickDirection_data()
{
    QTest::addColumn<QRectF>("from");
    QTest::addColumn<QList<QRectF>>("candidates");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("expected");

    const QRectF a(0, 0, 100, 50);
    QTest::newRow("right neighbour") << a << QList<QRectF>{{150, 0, 100, 50}} << int(DirectionalFocus::Right) << 0;
    QTest::newRow("nothing to the left") << a << QList<QRectF>{{150, 0, 100, 50}} << int(DirectionalFocus::Left)
                                         << -1;
    QTest::newRow("nearest in the row wins") << a << QList<QRectF>{{400, 0, 100, 50}, {150, 0, 100, 50}}
                                             << int(DirectionalFocus::Right) << 1;
    QTest::newRow("in band beats an item off the band that reaches further")
        << a << QList<QRectF>{{0, 300, 100, 50}, {110, 280, 100, 120}} << int(DirectionalFocus::Down) << 0;
    QTest::newRow("left and right: in band always wins")
        << a << QList<QRectF>{{600, 0, 100, 50}, {110, 60, 100, 50}} << int(DirectionalFocus::Right) << 0;
    // Up from a button at the bottom right: the chips just above, off its band, come before the button at
    // the top of the same column.
    QTest::newRow("off band but wholly nearer wins")
        << QRectF(600, 500, 120, 48) << QList<QRectF>{{600, 0, 120, 40}, {0, 400, 90, 42}, {100, 400, 90, 42}}
        << int(DirectionalFocus::Up) << 2;
    QTest::newRow("off band: nearest") << QRectF(300, 0, 100, 50)
                                       << QList<QRectF>{{0, 100, 100, 50}, {150, 80, 100, 50}}
                                       << int(DirectionalFocus::Down) << 1;
    // Right from a tall picture into the column of chips beside it: its top chip, not the one nearest its
    // middle.
    QTest::newRow("a column beside is entered at its top")
        << QRectF(0, 0, 600, 500) << QList<QRectF>{{610, 8, 200, 40}, {610, 54, 200, 40}}
        << int(DirectionalFocus::Right) << 0;
    // Down from the bottom right tile of a grid: the tray just below, whose chips end left of the tile, comes
    // before the row of keys at the bottom that spans the page.
    QTest::newRow("the row just below, off to one side, before a farther row")
        << QRectF(644, 300, 620, 300)
        << QList<QRectF>{{100, 608, 120, 54}, {226, 608, 120, 54}, {352, 608, 120, 54}, {478, 608, 120, 54},
                         {16, 670, 200, 40}, {222, 670, 200, 40}, {428, 670, 200, 40}, {634, 670, 200, 40},
                         {840, 670, 200, 40}, {1046, 670, 200, 40}}
        << int(DirectionalFocus::Down) << 3;
    // Up from the first row of a list to a field and a chip beside it whose ring reaches 3 px lower: level,
    // so the field above the row's middle, not the chip at its far end.
    QTest::newRow("a few pixels nearer do not decide")
        << QRectF(218, 132, 714, 68) << QList<QRectF>{{226, 75, 565, 42}, {802, 72, 112, 48}}
        << int(DirectionalFocus::Up) << 0;
    QTest::newRow("overlapping item is not below") << a << QList<QRectF>{{0, 20, 100, 50}}
                                                   << int(DirectionalFocus::Down) << -1;
    QTest::newRow("up") << QRectF(0, 200, 100, 50) << QList<QRectF>{{0, 0, 100, 50}, {0, 400, 100, 50}}
                        << int(DirectionalFocus::Up) << 0;
}

void TestFocusViews::pickDirection()
{
    QFETCH(QRectF, from);
    QFETCH(QList<QRectF>, candidates);
    QFETCH(int, direction);
    QFETCH(int, expected);
    QCOMPARE(DirectionalFocus::pick(from, candidates, DirectionalFocus::Direction(direction)), expected);
}

void TestFocusViews::focusRings_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("tv");
    QTest::newRow("dark-desktop") << int(UiLayout::marquee) << false;
    QTest::newRow("dark-tv") << int(UiLayout::marquee) << true;
    QTest::newRow("light-desktop") << int(UiLayout::daylight) << false;
    QTest::newRow("light-tv") << int(UiLayout::daylight) << true;
}

void TestFocusViews::focusRings()
{
    QFETCH(int, layout);
    QFETCH(bool, tv);
    setMode(UiLayout(UiLayout::Value(layout)), tv);
    const LayoutPalette palette = ThemeController::instance()->palette();
    // The accent on a desktop, the ring colour on a TV; where the accent lies too near the background
    // (daylight's green on its pale grey, 2.9:1) the colour the kit puts in its place.
    const QColor ring = ViewKit::ringAround(palette, tv, true, Qt::transparent);
    if (layout == int(UiLayout::marquee))
        QCOMPARE(ring, tv ? palette.ring() : palette.accent());
    const QColor bg = palette.bg();

    auto view = show(kSurfacesQml, QStringLiteral("surfaces"));
    QVERIFY(view);
    auto* surface = view->rootObject()->findChild<QQuickItem*>(QStringLiteral("surface"));
    auto* card = view->rootObject()->findChild<QQuickItem*>(QStringLiteral("card"));
    QVERIFY(surface && card);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());

    // Middle of the left edge, inside the ring; and a few pixels outside it, where only a glow can be.
    auto edge = [](QQuickItem* item) { return QPointF(1.5, item->height() / 2); };
    auto outside = [](QQuickItem* item) { return QPointF(-6, item->height() / 2); };
    auto near = [](QColor a, QColor b) { return channelDistance(a, b) <= 8; };

    // Nothing focused: no ring anywhere, no glow.
    QImage image = view->grabWindow();
    save(image, tag + QStringLiteral("-none"));
    QVERIFY(near(pixelAt(image, surface, edge(surface)), bg));
    QVERIFY(near(pixelAt(image, card, edge(card)), bg));
    QVERIFY(near(pixelAt(image, surface, outside(surface)), bg));

    // The surface focused: its ring (width 3) in the accent, or on a TV in the ring colour with a glow.
    surface->forceActiveFocus();
    QVERIFY(test::waitUntilStill(view.get()));  // the ring has faded in
    image = view->grabWindow();
    save(image, tag + QStringLiteral("-surface"));
    QVERIFY2(near(pixelAt(image, surface, edge(surface)), ring),
             qPrintable(pixelAt(image, surface, edge(surface)).name() + " vs " + ring.name()));
    QVERIFY(near(pixelAt(image, surface, QPointF(2.5, surface->height() / 2)), ring));
    QVERIFY(near(pixelAt(image, card, edge(card)), bg));
    const QColor glow = pixelAt(image, surface, outside(surface));
    if (tv)
        QVERIFY2(channelDistance(glow, palette.accent()) < channelDistance(bg, palette.accent()) - 4,
                 qPrintable(glow.name()));
    else
        QVERIFY2(near(glow, bg), qPrintable(glow.name()));

    // The card focused: it grows, rings itself (width 4 on a TV) and the surface loses its ring.
    card->forceActiveFocus();
    QVERIFY(test::waitUntilStill(view.get()));  // grown, and the rings have faded
    QCOMPARE(card->scale(), tv ? 1.12 : 1.06);
    image = view->grabWindow();
    save(image, tag + QStringLiteral("-card"));
    QVERIFY2(near(pixelAt(image, card, edge(card)), ring), qPrintable(pixelAt(image, card, edge(card)).name()));
    // Inside a ring of 4 but beyond one of 3. The grown card's edges fall between pixels, and an OpenGL
    // renderer blends the pixel an edge crosses: the one looked at lies wholly inside the ring.
    if (tv)
        QVERIFY(near(pixelAt(image, card, QPointF(3, card->height() / 2)), ring));
    QVERIFY(near(pixelAt(image, surface, edge(surface)), bg));
    QCOMPARE(surface->property("focused").toBool(), false);
    QCOMPARE(card->property("focused").toBool(), true);

    // Focus leaves: the card shrinks back to its size.
    surface->forceActiveFocus();
    QTRY_COMPARE(card->scale(), 1.0);
}

void TestFocusViews::arrowKeysMoveFocus()
{
    auto view = show(kKeysQml, QStringLiteral("keys"));
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    auto* a = root->findChild<QQuickItem*>(QStringLiteral("a"));
    auto* b = root->findChild<QQuickItem*>(QStringLiteral("b"));
    auto* c = root->findChild<QQuickItem*>(QStringLiteral("c"));
    QVERIFY(a && b && c);
    QTRY_VERIFY(a->hasActiveFocus());

    QTest::keyClick(view.get(), Qt::Key_Right);
    QVERIFY(b->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Right);  // nothing further right: focus stays
    QVERIFY(b->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Down);   // c is below a, off b's column: still the one below
    QVERIFY(c->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Up);
    QVERIFY(a->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Left);
    QVERIFY(a->hasActiveFocus());

    // Select and Enter activate the focused surface.
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Select);
    QCOMPARE(a->property("taps").toInt(), 2);
    QCOMPARE(b->property("taps").toInt(), 0);
}

void TestFocusViews::longPressKeys()
{
    auto view = show(kKeysQml, QStringLiteral("keys"));
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    auto* a = root->findChild<QQuickItem*>(QStringLiteral("a"));
    auto* b = root->findChild<QQuickItem*>(QStringLiteral("b"));
    QTRY_VERIFY(a->hasActiveFocus());

    auto press = [&](int key, bool repeat) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QGuiApplication::sendEvent(view.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), repeat);
        QGuiApplication::sendEvent(view.get(), &up);
        return down.isAccepted();
    };

    QVERIFY(press(Qt::Key_Menu, false));
    QCOMPARE(a->property("longPresses").toInt(), 1);
    // Holding the key repeats it: still one long press.
    press(Qt::Key_Menu, true);
    press(Qt::Key_Menu, true);
    QCOMPARE(a->property("longPresses").toInt(), 1);
    QVERIFY(press(Qt::Key_Info, false));
    QVERIFY(press(Qt::Key_Yellow, false));
    QCOMPARE(a->property("longPresses").toInt(), 3);
    QCOMPARE(a->property("taps").toInt(), 0);
    // Other colour keys are no long press.
    QVERIFY(!press(Qt::Key_Red, false));
    QCOMPARE(a->property("longPresses").toInt(), 3);

    // A pointer held down is a long press too, and no tap.
    const QPoint centre = a->mapToScene(QPointF(a->width() / 2, a->height() / 2)).toPoint();
    QTest::mousePress(view.get(), Qt::LeftButton, {}, centre);
    QTRY_COMPARE(a->property("longPresses").toInt(), 4);  // held long enough, while still down
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, centre);
    QCOMPARE(a->property("longPresses").toInt(), 4);
    QCOMPARE(a->property("taps").toInt(), 0);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre);
    QCOMPARE(a->property("taps").toInt(), 1);

    // A surface without a long-press action lets the keys pass.
    b->forceActiveFocus();
    QVERIFY(!press(Qt::Key_Menu, false));
    QVERIFY(!press(Qt::Key_Info, false));
    QCOMPARE(b->property("taps").toInt(), 0);
}

void TestFocusViews::smallParts()
{
    for (const Mode& mode : {Mode{"dark", UiLayout::marquee, false}, Mode{"light", UiLayout::daylight, true}}) {
        setMode(mode.layout, mode.tv);
        auto view = show(kSmallPartsQml, QStringLiteral("parts"));
        QVERIFY(view);
        QQuickItem* root = view->rootObject();
        auto* chips = root->findChild<QQuickItem*>(QStringLiteral("chips"));
        auto* softKeys = root->findChild<QQuickItem*>(QStringLiteral("softKeys"));
        auto* eyebrow = root->findChild<QQuickItem*>(QStringLiteral("eyebrow"));
        QVERIFY(chips && softKeys && eyebrow);
        QVERIFY(test::waitUntilStill(view.get()));
        save(view->grabWindow(), QStringLiteral("parts-%1").arg(QLatin1String(mode.name)));

        // The selected chip sits on the accent, the others on the wash.
        const LayoutPalette palette = ThemeController::instance()->palette();
        QImage image = view->grabWindow();
        const QList<QQuickItem*> surfaces = focusables(chips);
        QCOMPARE(surfaces.size(), 5);
        QVERIFY(channelDistance(pixelAt(image, surfaces[1], QPointF(8, surfaces[1]->height() / 2)),
                                palette.accent()) <= 8);
        QVERIFY(channelDistance(pixelAt(image, surfaces[2], QPointF(8, surfaces[2]->height() / 2)),
                                palette.accent()) > 40);

        // Activating a chip reports its index.
        surfaces[3]->forceActiveFocus();
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(chips->property("selected").toInt(), 3);

        // The soft keys start with GUIDE and CHANNELS, selecting tabs 2 and 1.
        const QList<QQuickItem*> keys = focusables(softKeys);
        QCOMPARE(keys.size(), 6);
        QCOMPARE(keys[0]->property("label").toString(), QStringLiteral("GUIDE"));
        QCOMPARE(keys[1]->property("label").toString(), QStringLiteral("CHANNELS"));
        QCOMPARE(keys[0]->x(), 0.0);
        QCOMPARE(keys[5]->x() + keys[5]->width() + 6, softKeys->width() - 32);
        QTest::mouseClick(view.get(), Qt::LeftButton, {},
                          keys[0]->mapToScene(QPointF(keys[0]->width() / 2, keys[0]->height() / 2)).toPoint());
        QCOMPARE(root->property("lastTab").toInt(), 2);
        keys[1]->forceActiveFocus();
        QTest::keyClick(view.get(), Qt::Key_Select);
        QCOMPARE(root->property("lastTab").toInt(), 1);

        // The eyebrow shows its key translated and upper-cased, and follows a change of language.
        auto* label = eyebrow->childItems().value(0);
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), QStringLiteral("FEATURED"));
        QVERIFY(L10n::use(QStringLiteral("es")));
        view->engine()->retranslate();
        QCOMPARE(label->property("text").toString(), QStringLiteral("DESTACADO"));
        QCOMPARE(keys[0]->property("label").toString(), QStringLiteral("GUÍA"));
        QVERIFY(test::waitUntilStill(view.get()));  // the ring has faded in
        save(view->grabWindow(), QStringLiteral("parts-%1-es").arg(QLatin1String(mode.name)));
        L10n::use(QStringLiteral("en"));
    }
}

// A fact's label never runs into its value ("Total running time48m"), and the channel check's bar takes the
// palette's colours, dark or light, instead of the plain bar's dark on white.
void TestFocusViews::factsAndCheckProgress()
{
    for (const Mode& mode : {Mode{"dark", UiLayout::marquee, false}, Mode{"light", UiLayout::daylight, false}}) {
        setMode(mode.layout, mode.tv);
        auto view = show(kFactsAndProgressQml, QStringLiteral("facts"));
        QVERIFY(view);
        QQuickItem* root = view->rootObject();
        QVERIFY(test::waitUntilStill(view.get()));
        const QImage image = view->grabWindow();
        save(image, QStringLiteral("facts-progress-%1").arg(QLatin1String(mode.name)));

        const auto named = [root](const char* name) {
            return test::findItems(root, [name](QQuickItem* i) { return i->objectName() == QLatin1String(name); });
        };
        const QList<QQuickItem*> labels = named("factLabel");
        const QList<QQuickItem*> values = named("factValue");
        QCOMPARE(labels.size(), 3);
        QCOMPARE(values.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const double labelEnd = labels[i]->mapToScene(QPointF(labels[i]->property("contentWidth").toDouble(), 0)).x();
            const double valueStart = values[i]->mapToScene(QPointF(0, 0)).x();
            QVERIFY2(valueStart - labelEnd >= 12,
                     qPrintable(QStringLiteral("row %1: label ends at %2, value starts at %3").arg(i).arg(labelEnd).arg(valueStart)));
        }

        const LayoutPalette palette = ThemeController::instance()->palette();
        QQuickItem* bar = root->findChild<QQuickItem*>(QStringLiteral("progress"));
        QVERIFY(bar);
        const double middle = bar->height() / 2;
        const QColor done = pixelAt(image, bar, QPointF(bar->width() * 0.25, middle));
        const QColor rest = pixelAt(image, bar, QPointF(bar->width() * 0.75, middle));
        QVERIFY2(channelDistance(done, palette.accent()) <= 8, qPrintable(done.name()));
        QVERIFY2(channelDistance(rest, palette.bg()) <= 40, qPrintable(rest.name()));
        QVERIFY2(channelDistance(rest, palette.accent()) > 40, qPrintable(rest.name()));
    }
}

void TestFocusViews::tvCanvasScales()
{
    auto view = show(kCanvasQml, QStringLiteral("canvas"));
    QVERIFY(view);
    QCOMPARE(TvMetrics::instance()->width(), 640.0);
    QCOMPARE(TvMetrics::instance()->height(), 360.0);
    QCOMPARE(TvMetrics::instance()->scale(), 1.5);
    TvScope::instance()->setTv(true);
    auto* inner = view->rootObject()->findChild<QQuickItem*>(QStringLiteral("inner"));
    QVERIFY(inner);
    // 44 and 28 logical units, drawn 1.5 times larger.
    QTRY_COMPARE(inner->mapRectToScene(QRectF(0, 0, inner->width(), inner->height())),
                 QRectF(66, 42, 960 - 132, 540 - 84));
    TvScope::instance()->setTv(false);
    QTRY_COMPARE(inner->mapRectToScene(QRectF(0, 0, inner->width(), inner->height())), QRectF(0, 0, 960, 540));
}

void TestFocusViews::startupErrorDetails()
{
    QStringList trace;
    for (int i = 1; i <= 20; ++i)
        trace.append(QStringLiteral("#%1 load http://user:secret@provider.example:8080/get.php?password=secret").arg(i));
    const QString details = StartupErrorController::detailsFor(
        QStringLiteral("libmpv failed at https://cdn.example/lib/x.so?token=abc"), trace.join(QLatin1Char('\n')));
    const QStringList lines = details.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 1 + 1 + 12);
    QVERIFY(lines[0].startsWith(QStringLiteral("libmpv failed at https://cdn.example")));
    QCOMPARE(lines[1], QString());
    QVERIFY(lines[2].startsWith(QStringLiteral("#1 ")));
    QVERIFY(lines[13].startsWith(QStringLiteral("#12 ")));
    QVERIFY(!details.contains(QStringLiteral("secret")));
    QVERIFY(!details.contains(QStringLiteral("token")));

    // A short trace keeps all its lines.
    QCOMPARE(StartupErrorController::detailsFor(QStringLiteral("boom"), QStringLiteral("a\nb")),
             QStringLiteral("boom\n\na\nb"));
}

void TestFocusViews::startupErrorScreen()
{
    const QString details = StartupErrorController::detailsFor(
        QStringLiteral("Bad state: the video library could not be loaded (libmpv.so.2: cannot open shared object "
                       "file)"),
        QStringLiteral("#0 VideoLibrary::init (src/player/video_library.cpp:88)\n"
                       "#1 boot (src/app/startup.cpp:41)\n#2 start (src/app/startup.cpp:20)"));
    StartupErrorController controller(details, {}, {});
    auto view = showUrl(viewUrl(QStringLiteral("StartupError")),
                        {{QStringLiteral("controller"), QVariant::fromValue(&controller)}}, QSize(800, 640));
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    QVERIFY(test::waitUntilStill(view.get()));
    save(view->grabWindow(), QStringLiteral("startup-error"));

    QStringList texts;
    for (const char* name : {"retry", "copy", "clear"}) {
        auto* button = root->findChild<QQuickItem*>(QLatin1String(name));
        QVERIFY2(button, name);
        QVERIFY(button->isVisible());
        texts.append(button->property("text").toString());
    }
    QCOMPARE(texts, (QStringList{"Try again", "Copy details", "Clear saved data and try again"}));
    auto* box = root->findChild<QQuickItem*>(QStringLiteral("details"));
    QVERIFY(box);
    QCOMPARE(box->property("text").toString(), details);
    QCOMPARE(box->property("readOnly").toBool(), true);
    QCOMPARE(box->property("selectByMouse").toBool(), true);
    QCOMPARE(box->property("font").value<QFont>().pixelSize(), 12);
    // The column is at most 560 wide, centred.
    QCOMPARE(box->width() + 24, 560.0);
    const QRectF column = box->parentItem()->mapRectToScene(QRectF(0, 0, 560, 1));
    QCOMPARE(column.left(), (800 - 560) / 2.0);

    // A narrow window wraps the column to its width.
    view->resize(420, 640);
    QTRY_COMPARE(box->width() + 24, 420.0 - 48);
    save(view->grabWindow(), QStringLiteral("startup-error-narrow"));
}

void TestFocusViews::startupErrorActions()
{
    QStringList calls;
    MemoryPrefs prefs;
    prefs.setString(QStringLiteral("layout"), QStringLiteral("glass"));
    prefs.setBool(QStringLiteral("onboarded"), true);
    auto retry = [&calls]() -> QCoro::Task<> {
        calls.append(QStringLiteral("retry"));
        co_return;
    };
    auto clear = [&calls, &prefs]() -> QCoro::Task<> {
        calls.append(QStringLiteral("clear"));
        co_await StartupErrorController::clearPreferences(prefs);
    };
    StartupErrorController controller(QStringLiteral("details text"), retry, clear);
    auto view = showUrl(viewUrl(QStringLiteral("StartupError")),
                        {{QStringLiteral("controller"), QVariant::fromValue(&controller)}}, QSize(800, 640));
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    auto click = [&](const char* name) {
        auto* button = root->findChild<QQuickItem*>(QLatin1String(name));
        QTest::mouseClick(view.get(), Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    };

    click("copy");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("details text"));
    QVERIFY(calls.isEmpty());

    click("retry");
    QCOMPARE(calls, QStringList{"retry"});

    click("clear");
    QCOMPARE(calls, (QStringList{"retry", "clear", "retry"}));
    QVERIFY(prefs.keys().isEmpty());
    QVERIFY(!controller.busy());
}

void TestFocusViews::errorPanel()
{
    const QByteArray qml = R"QML(
import QtQuick
import Velmora
ErrorPanel {
    width: 480
    height: 120
    error: "Binding loop in Shell: could not load http://user:pw@provider.example:8080/get.php?password=pw"
}
)QML";
    auto view = show(qml, QStringLiteral("panel"));
    QVERIFY(view);
    QImage image = view->grabWindow();
    save(image, QStringLiteral("error-panel"));
    QCOMPARE(image.pixelColor(470, 110), QColor(0x14, 0x16, 0x1D));
    auto* text = view->rootObject()->childItems().value(0);
    QVERIFY(text);
    const QString shown = text->property("text").toString();
    QVERIFY(shown.startsWith(QStringLiteral("Binding loop in Shell: could not load http://provider.example:8080")));
    QVERIFY(!shown.contains(QStringLiteral("pw")));
    QVERIFY(qAbs(text->property("color").value<QColor>().alphaF() - 0.7) < 0.005);
    QCOMPARE(text->property("font").value<QFont>().pixelSize(), 12);
}

void TestFocusViews::qmlReadsTheKit()
{
    setMode(UiLayout::daylight, true);
    QQmlEngine engine;
    prepareQmlEngine(engine);
    QQmlComponent component(&engine);
    component.setData(kExposureQml, QUrl(QStringLiteral("file:///exposure.qml")));
    std::unique_ptr<QObject> o(component.create());
    QVERIFY2(o, qPrintable(component.errorString()));
    const LayoutPalette& daylight = paletteFor(UiLayout::daylight);
    QCOMPARE(o->property("wash").value<QColor>(), daylight.wash(0.2));
    QCOMPARE(o->property("onAccent").value<QColor>(), daylight.onAccent());
    QCOMPARE(o->property("light").toBool(), true);
    QCOMPARE(o->property("buttonSize").toInt(), 18);
    QCOMPARE(o->property("focusBorder").toReal(), 3.0);
    QCOMPARE(o->property("title").toString(), QStringLiteral("Index"));
    QVERIFY(o->property("description").toString().startsWith(QStringLiteral("Home is one sentence you fill in")));
    QCOMPARE(o->property("liveTv").toList().size(), 6);
    QCOMPARE(o->property("daylightBg").value<QColor>().rgba(), 0xFFECEFF3u);
    QVERIFY(o->property("menuIsLongPress").toBool());
    QVERIFY(o->property("menuIsContext").toBool());
    QCOMPARE(o->property("digit").toInt(), 4);
    QCOMPARE(o->property("tv").toBool(), true);
    QCOMPARE(o->property("softKey").toString(), QStringLiteral("GUIDE"));
    QVERIFY(o->property("icon").toString().startsWith(QStringLiteral("M12 2")));

    // Outside TV mode the filled button keeps its own size: the theme gives nothing.
    setMode(UiLayout::marquee, false);
    QVERIFY(!o->property("buttonSize").isValid() || o->property("buttonSize").isNull());
    QCOMPARE(o->property("light").toBool(), false);
    QCOMPARE(o->property("tv").toBool(), false);
}

void TestFocusViews::singletonInstancesFollowARestart()
{
    // A retry after a failed start makes new state objects; a new engine must see the new ones.
    MemoryPrefs firstPrefs;
    MemorySecretStore firstSecrets;
    SettingsState first(firstPrefs, firstSecrets);
    firstPrefs.setString(QStringLiteral("tvMode"), QStringLiteral("on"));
    test::await(first.init());
    provideQmlSingleton(QStringLiteral("SettingsState"), &first);
    const QByteArray qml = "import QtQuick\nimport Velmora\nQtObject { property string mode: SettingsState.tvMode }\n";
    auto read = [&qml] {
        QQmlEngine engine;
        prepareQmlEngine(engine);
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("file:///probe.qml")));
        std::unique_ptr<QObject> o(component.create());
        return o ? o->property("mode") : QVariant(component.errorString());
    };
    QCOMPARE(read(), QVariant(QStringLiteral("on")));
    {
        MemoryPrefs secondPrefs;
        MemorySecretStore secondSecrets;
        SettingsState second(secondPrefs, secondSecrets);
        test::await(second.init());
        provideQmlSingleton(QStringLiteral("SettingsState"), &second);
        QCOMPARE(read(), QVariant(QStringLiteral("auto")));
    }
    // The engines never owned them: the first is still alive and usable.
    QCOMPARE(first.tvMode(), QStringLiteral("on"));
}

QTEST_MAIN(TestFocusViews)
#include "tst_focus_views.moc"
