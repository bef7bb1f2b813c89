// The focus ring stands out against whatever fill it surrounds: read from the controls the kit draws with an
// accent fill (the current accent swatch, chosen chips of every kind) while they hold the focus.
#include "platform/json.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "state/settings_state.h"
#include "support/focus_audit.h"
#include "support/qml_view.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/frame/layout_palette.h"
#include "ui/frame/qml_module.h"
#include "ui/frame/qml_singletons.h"
#include "ui/frame/theme.h"
#include "ui/frame/tv_scope.h"
#include "ui/kit/theme_picker.h"
#include "ui/kit/view_kit.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// One chosen control of each kind the kit fills with the accent.
const char* const kControlsQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 900
    height: 560
    color: Theme.palette.bg
    Column {
        x: 20; y: 20
        width: 860
        spacing: 16
        FilterChips {
            objectName: "filterChips"
            width: parent.width
            options: [{ label: "HD", selected: true }, { label: "SD", selected: false }]
        }
        OptionChips {
            objectName: "optionChips"
            width: parent.width
            heading: "Order"
            chips: [{ label: "A-Z", selected: true }, { label: "Provider", selected: false }]
        }
        ChoiceChips {
            objectName: "choiceChips"
            width: parent.width
            options: [{ label: "All", chosen: true }, { label: "Films", chosen: false }]
        }
        ChipRow {
            objectName: "chipRow"
            width: parent.width
            height: 56
            labels: ["News", "Sport"]
            selected: 0
        }
        ThemePicker {
            objectName: "themePicker"
            width: parent.width
        }
        Item {
            objectName: "easyBox"
            width: 320; height: 110
            EasyButton {
                objectName: "easyButton"
                width: 320
                wide: false
                title: "Watch TV"
                iconName: "live_tv"
                fill: Theme.palette.accent
                ink: Theme.palette.bg
            }
        }
        BentoTile {
            objectName: "bentoTile"
            width: 240; height: 90
            fill: Theme.palette.accent
        }
        Item {
            objectName: "navBox"
            width: 200; height: 50
            NavTab {
                objectName: "navTab"
                label: "Matchday"
                selected: true
                pill: true
            }
        }
        Row {
            objectName: "buttonBox"
            spacing: 12
            ActionButton {
                objectName: "primaryButton"
                text: "Next"
                primary: true
            }
            // A surface that draws its accent face without saying so.
            FocusSurface {
                objectName: "accentFace"
                radius: height / 2
                Rectangle {
                    implicitWidth: 120
                    implicitHeight: 44
                    radius: 22
                    color: Theme.palette.accent
                }
            }
        }
        LayoutPicker {
            objectName: "layoutPicker"
            width: parent.width
        }
    }
}
)QML";

QColor borderOf(QQuickItem* control, const QString& part)
{
    QQuickItem* ring = test::findItem(control, part);
    return ring ? ring->property("border").value<QObject*>()->property("color").value<QColor>() : QColor();
}

// The band of the control's focus ring, and its thin inner edge.
QColor ringOf(QQuickItem* control) { return borderOf(control, QStringLiteral("focusRing")); }
QColor edgeOf(QQuickItem* control) { return borderOf(control, QStringLiteral("focusRingEdge")); }

}  // namespace

class TestFocusRings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void ringRule_data();
    void ringRule();
    void ringInEveryPalette_data();
    void ringInEveryPalette();
    void ringAroundAccentFills_data();
    void ringAroundAccentFills();
    void pickerRingApartFromTheChoice_data();
    void pickerRingApartFromTheChoice();

private:
    QTemporaryDir m_dir;
    MemoryPrefs m_prefs;
    MemorySecretStore m_secrets;
    std::unique_ptr<SettingsState> m_settings;
    std::unique_ptr<QQuickView> m_view;
};

void TestFocusRings::initTestCase()
{
    ThemeController::instance()->setDuration(0);
    m_settings = std::make_unique<SettingsState>(m_prefs, m_secrets);
    test::await(m_settings->init());
    provideQmlSingleton(QStringLiteral("SettingsState"), m_settings.get());
    bindUiToSettings(*m_settings);
    TvScope::instance()->setTv(false);
    m_view = test::showQmlSource(QDir(m_dir.path()), kControlsQml, QStringLiteral("Controls"));
    QVERIFY(m_view);
}

void TestFocusRings::ringRule_data()
{
    QTest::addColumn<bool>("tv");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("ringIsDefault");

    const LayoutPalette p;
    QTest::newRow("no fill: the accent") << false << QColor(Qt::transparent) << true;
    QTest::newRow("a faint wash: the accent") << false << p.wash(0.08) << true;
    QTest::newRow("accent fill: not the accent") << false << p.accent() << false;
    QTest::newRow("TV ring on a white fill") << true << QColor(Qt::white) << false;
    QTest::newRow("TV ring on an accent fill") << true << p.accent() << true;
}

// The ring keeps its colour where it stands out, and changes it only where it would melt into the fill.
void TestFocusRings::ringRule()
{
    QFETCH(bool, tv);
    QFETCH(QColor, fill);
    QFETCH(bool, ringIsDefault);
    const LayoutPalette p;
    const QColor ring = ViewKit::ringAround(p, tv, true, fill);
    QCOMPARE(ring == ViewKit::ringColor(p, tv, true), ringIsDefault);
    // Next to the fill lies the ring's inner edge: the ring itself where one colour will do.
    const QColor edge = ViewKit::ringEdge(p, ring, fill);
    if (fill.alpha() > 0)
        QVERIFY2(ViewKit::contrast(edge, fill, p.bg()) >= 3.0, qPrintable(edge.name() + u" on " + fill.name()));
    QCOMPARE(ViewKit::ringAround(p, tv, false, fill), QColor(Qt::transparent));
}

void TestFocusRings::ringInEveryPalette_data()
{
    QTest::addColumn<LayoutPalette>("palette");
    QTest::addColumn<bool>("tv");
    QTest::addColumn<QColor>("fill");

    // Every layout's own colours, a control filled with its accent: light accents on dark backgrounds
    // (matchday's lime, easy's yellow on black, mosaic's yellow on green) among them.
    for (const UiLayout layout : UiLayout::values()) {
        const LayoutPalette p = Marlo::palette({}, {}, layout);
        for (const bool tv : {false, true})
            QTest::addRow("%s%s, accent fill", qPrintable(layout.name()), tv ? " tv" : "") << p << tv << p.accent();
    }
    // Every background preset with every accent the picker offers, and with accents at both ends: a light
    // one on dark backgrounds, a dark one on the light one. Unfilled too: the ring lies on the background.
    QList<QColor> accents;
    for (const quint32 argb : presetAccents())
        accents << QColor::fromRgba(argb);
    accents << QColor(0xC6FF3A) << QColor(0xFFE14D) << QColor(0x3A1F6B) << QColor(0x14213D);
    for (const BackgroundPreset& preset : backgroundPresets())
        for (const QColor& accent : std::as_const(accents)) {
            const LayoutPalette p = Marlo::palette(accent, preset.key, UiLayout::marquee);
            QTest::addRow("%s, %s fill", qPrintable(preset.key), qPrintable(accent.name())) << p << false << accent;
            QTest::addRow("%s, %s ring, no fill", qPrintable(preset.key), qPrintable(accent.name()))
                << p << false << QColor(Qt::transparent);
        }
}

// The ring as a whole stands out against the fill it surrounds (its inner edge) and against the background
// around it (its band), whatever the palette and the accent.
void TestFocusRings::ringInEveryPalette()
{
    QFETCH(LayoutPalette, palette);
    QFETCH(bool, tv);
    QFETCH(QColor, fill);
    const QColor bg = palette.bg();
    const QColor band = ViewKit::ringAround(palette, tv, true, fill);
    const QColor edge = ViewKit::ringEdge(palette, band, fill);
    // An unfilled face shows the background inside the ring.
    const QColor face = fill.alpha() > 0 ? fill : bg;
    QVERIFY2(ViewKit::contrast(band, bg, bg) >= 3.0, qPrintable(band.name() + u" on background " + bg.name()));
    QVERIFY2(ViewKit::contrast(edge, face, bg) >= 3.0, qPrintable(edge.name() + u" on fill " + face.name()));
}

void TestFocusRings::ringAroundAccentFills_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("control");
    // A mid accent on a dark background, and matchday's light lime on a dark one: no one colour stands out
    // against both that fill and that background.
    for (const char* layout : {"marquee", "matchday"}) {
        const QString l = QString::fromLatin1(layout);
        QTest::addRow("%s, filter chip", layout) << l << "filterChips" << "filterChip";
        QTest::addRow("%s, option chip", layout) << l << "optionChips" << "optionChip";
        QTest::addRow("%s, choice chip", layout) << l << "choiceChips" << "";
        QTest::addRow("%s, chip row", layout) << l << "chipRow" << "";
        QTest::addRow("%s, current accent swatch", layout) << l << "themePicker" << "swatch-own";
        QTest::addRow("%s, easy home's accent button", layout) << l << "easyBox" << "easyButton";
        QTest::addRow("%s, bento's accent tile", layout) << l << "bentoTile" << "bentoTileSurface";
        QTest::addRow("%s, the selected pill tab", layout) << l << "navBox" << "navTab";
        QTest::addRow("%s, primary action button", layout) << l << "buttonBox" << "primaryButton";
        QTest::addRow("%s, a face filled with the accent", layout) << l << "buttonBox" << "accentFace";
    }
}

// Focused, each chosen control's ring stands out against its own fill (its inner edge) and against the
// background around (its band).
void TestFocusRings::ringAroundAccentFills()
{
    QFETCH(QString, layout);
    QFETCH(QString, container);
    QFETCH(QString, control);
    const auto restore = qScopeGuard([this] { m_settings->set(QStringLiteral("layout"), Json("marquee")); });
    m_settings->set(QStringLiteral("layout"), Json(layout.toStdString()));
    QTRY_COMPARE(ThemeController::instance()->palette().accent(),
                 Marlo::palette({}, {}, UiLayout::fromKey(layout)).accent());
    QQuickItem* box = test::findItem(m_view->rootObject(), container);
    QVERIFY(box);
    // The control named, else the first one drawn with a ring.
    const QList<QQuickItem*> controls = test::findItems(box, [&](QQuickItem* i) {
        return control.isEmpty() ? test::findItem(i, QStringLiteral("focusRing")) == i->childItems().value(1)
                                 : i->objectName() == control;
    });
    QVERIFY(!controls.isEmpty());
    QQuickItem* chosen = controls.first();
    // The accent swatch of the layout's own accent is filled with a wash: pick the accent itself.
    if (container == QLatin1String("themePicker")) {
        const QColor accent = ThemeController::instance()->palette().accent();
        const QString name = QStringLiteral("swatch-") + accent.name(QColor::HexArgb).mid(1);
        chosen->forceActiveFocus();
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        if (QQuickItem* same = test::findItem(box, name))
            chosen = same;
    }
    chosen->forceActiveFocus();
    QVERIFY(chosen->hasActiveFocus());
    const QColor fill = chosen->property("fill").value<QColor>();
    QVERIFY2(fill.alpha() > 0, qPrintable(test::describeItem(chosen)));
    const LayoutPalette palette = ThemeController::instance()->palette();
    const QColor bg = palette.bg();
    // The ring fades in: its colours are read once they have arrived.
    const QColor want = ViewKit::ringAround(palette, false, true, fill);
    const QColor edge = ViewKit::ringEdge(palette, want, fill);
    QTRY_COMPARE(ringOf(chosen), want);
    QTRY_COMPARE(edgeOf(chosen), edge);
    QVERIFY2(ViewKit::contrast(edge, fill, bg) >= 3.0,
             qPrintable(QStringLiteral("ring edge %1 on fill %2").arg(edge.name(), fill.name(QColor::HexArgb))));
    QVERIFY2(ViewKit::contrast(want, bg, bg) >= 3.0,
             qPrintable(QStringLiteral("ring %1 on background %2").arg(want.name(), bg.name())));
}

void TestFocusRings::pickerRingApartFromTheChoice_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("chosen");
    // A dark palette with a mid accent, one with a light accent, and a light palette.
    for (const char* layout : {"marquee", "matchday", "tonight"}) {
        QTest::addRow("%s, a card beside the chosen one", layout) << QString::fromLatin1(layout) << false;
        QTest::addRow("%s, the chosen card", layout) << QString::fromLatin1(layout) << true;
    }
}

// The chosen layout's card wears an accent border: the focus ring, on that card or on another, never takes
// that colour (the focus would be taken for the choice) and stands out against the background.
void TestFocusRings::pickerRingApartFromTheChoice()
{
    QFETCH(QString, layout);
    QFETCH(bool, chosen);
    const auto restore = qScopeGuard([this] { m_settings->set(QStringLiteral("layout"), Json("marquee")); });
    m_settings->set(QStringLiteral("layout"), Json(layout.toStdString()));
    QQuickItem* picker = test::findItem(m_view->rootObject(), QStringLiteral("layoutPicker"));
    QVERIFY(picker);
    QQuickItem* card = nullptr;
    QTRY_VERIFY((card = test::findItem(picker, QStringLiteral("card-") + (chosen ? layout : QStringLiteral("control"))))
                != nullptr);
    QCOMPARE(test::findItem(card, QStringLiteral("selectedMark"))->isVisible(), chosen);
    card->forceActiveFocus();
    QVERIFY(card->hasActiveFocus());
    const LayoutPalette palette = ThemeController::instance()->palette();
    QCOMPARE(palette.accent(), Marlo::palette({}, {}, UiLayout::fromKey(layout)).accent());
    QTRY_COMPARE(ringOf(card), ViewKit::ringBeside(palette, false, true, palette.accent()));
    const QColor ring = ringOf(card);
    QVERIFY2(ring.rgb() != palette.accent().rgb(), qPrintable(ring.name()));
    QVERIFY2(ViewKit::contrast(ring, palette.bg(), palette.bg()) >= 3.0,
             qPrintable(QStringLiteral("ring %1 on background %2").arg(ring.name(), palette.bg().name())));
}

QTEST_MAIN(TestFocusRings)
#include "tst_focus_rings.moc"
