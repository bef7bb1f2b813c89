#include "l10n/l10n.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "state/settings_state.h"
#include "support/qml_view.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/frame/layout_palette.h"
#include "ui/frame/qml_module.h"
#include "ui/frame/qml_singletons.h"
#include "ui/frame/theme.h"
#include "ui/frame/tv_scope.h"
#include "ui/kit/layout_picker.h"
#include "ui/kit/theme_picker.h"
#include "ui/kit/tv_text_field.h"
#include "ui/kit/layout_list.h"

#include <QDir>
#include <QGuiApplication>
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

const char* const kLayoutPickerQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    color: Theme.palette.bg
    LayoutPicker {
        objectName: "picker"
        width: parent.width
    }
}
)QML";

const char* const kThemePickerQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    color: Theme.palette.bg
    ThemePicker {
        objectName: "picker"
        width: parent.width
    }
}
)QML";

using velmora::test::findItem;
using velmora::test::findItems;

QList<QQuickItem*> visibleCards(QQuickItem* root)
{
    return findItems(root, [](QQuickItem* item) {
        return item->objectName().startsWith(QStringLiteral("card-")) && item->isVisible();
    });
}

// The settings state of one test, with its stores.
struct Settings {
    MemoryPrefs prefs;
    MemorySecretStore secrets;
    SettingsState state{prefs, secrets};

    explicit Settings(std::function<void(MemoryPrefs&)> preset = {})
    {
        if (preset)
            preset(prefs);
        test::await(state.init());
        provideQmlSingleton(QStringLiteral("SettingsState"), &state);
    }
};

}  // namespace

class TestPickers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void cardGrid_data();
    void cardGrid();
    void pickRemembersTheFirstLayout();
    void layoutPickerView_data();
    void layoutPickerView();
    void layoutPickerKeysAndGoBack();
    void layoutPickerTranslated();

    void accentFromHue_data();
    void accentFromHue();
    void themePickerRules();
    void themePickerView();
    void ownBackdropNote();

private:
    std::unique_ptr<QQuickView> show(const QByteArray& qml, const QString& name, QSize size);
    QString save(QQuickWindow* window, const QString& name);

    QTemporaryDir m_sources;
    QString m_shots;
};

void TestPickers::initTestCase()
{
    ThemeController::instance()->setDuration(0);
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots/tst_pickers"));
    QVERIFY(QDir().mkpath(m_shots));
}

void TestPickers::cleanup()
{
    TvScope::instance()->setTv(false);
    L10n::use(QStringLiteral("en"));
}

std::unique_ptr<QQuickView> TestPickers::show(const QByteArray& qml, const QString& name, QSize size)
{
    return test::showQmlSource(QDir(m_sources.path()), qml, name, size);
}

QString TestPickers::save(QQuickWindow* window, const QString& name)
{
    (void)test::waitUntilStill(window);  // focus rings have faded in
    return test::saveScreenshot(m_shots, window->grabWindow(), name);
}

// ---------------------------------------------------------------- layout picker

void TestPickers::cardGrid_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("gap");
    QTest::newRow("900") << 900.0 << 3 << 12.0;
    QTest::newRow("840") << 840.0 << 3 << 12.0;
    QTest::newRow("839") << 839.0 << 2 << 12.0;
    QTest::newRow("700") << 700.0 << 2 << 12.0;
    QTest::newRow("640") << 640.0 << 2 << 12.0;
    QTest::newRow("639") << 639.0 << 1 << 10.0;
}

void TestPickers::cardGrid()
{
    QFETCH(qreal, width);
    QFETCH(int, columns);
    QFETCH(qreal, gap);
    QCOMPARE(LayoutPickerState::columnsFor(width), columns);
    QCOMPARE(LayoutPickerState::rowGap(width), gap);

    // Every group's layouts, in layout order, each once; short rows filled with empty cells in a grid.
    QList<int> seen;
    for (int group = 0; group < LayoutGroup::count; ++group) {
        const QVariantList rows = LayoutPickerState::rows(group, columns);
        const QList<UiLayout> layouts = LayoutGroup(LayoutGroup::Value(group)).layouts();
        QCOMPARE(rows.size(), (layouts.size() + columns - 1) / columns);
        QList<int> inGroup;
        for (const QVariant& row : rows) {
            const QVariantList cells = row.toList();
            QCOMPARE(cells.size(), columns);
            for (const QVariant& cell : cells)
                if (cell.toInt() >= 0)
                    inGroup.append(cell.toInt());
        }
        QCOMPARE(inGroup.size(), layouts.size());
        for (qsizetype i = 0; i < layouts.size(); ++i)
            QCOMPARE(inGroup[i], layouts[i].index());
        seen += inGroup;
    }
    QCOMPARE(seen.size(), UiLayout::count);
    // The everyday group (seven layouts) at three to a row ends with one card and two empty cells.
    if (columns == 3)
        QCOMPARE(LayoutPickerState::rows(0, 3).last().toList(), (QVariantList{int(UiLayout::wall), -1, -1}));
}

void TestPickers::pickRemembersTheFirstLayout()
{
    Settings settings;
    LayoutPickerState picker;
    picker.setSettings(&settings.state);
    QSignalSpy writes(&settings.state, &SettingsState::changed);

    // The current layout: nothing changes and there is no way back.
    picker.pick(UiLayout::marquee);
    QCOMPARE(writes.size(), 0);
    QVERIFY(!picker.previous());
    QVERIFY(!picker.goBackShown());

    // Glass, then wall, then bento: the way back names marquee throughout.
    for (UiLayout layout : {UiLayout::glass, UiLayout::wall, UiLayout::bento}) {
        picker.pick(layout);
        QCOMPARE(settings.state.layout(), layout);
        QCOMPARE(settings.prefs.getString("layout"), std::optional<QString>(layout.name()));
        QCOMPARE(picker.previousIndex(), int(UiLayout::marquee));
        QVERIFY(picker.goBackShown());
    }
    QCOMPARE(writes.size(), 3);
    picker.goBack();
    QCOMPARE(settings.state.layout(), UiLayout(UiLayout::marquee));
    QVERIFY(!picker.previous());
    QVERIFY(!picker.goBackShown());

    // A new pick remembers marquee again; picking marquee back by hand hides the bar but keeps it.
    picker.pick(UiLayout::daylight);
    QCOMPARE(picker.previousIndex(), int(UiLayout::marquee));
    picker.pick(UiLayout::marquee);
    QVERIFY(!picker.goBackShown());
    QCOMPARE(picker.previousIndex(), int(UiLayout::marquee));
    picker.pick(UiLayout::cable);
    QVERIFY(picker.goBackShown());
    QCOMPARE(picker.previousIndex(), int(UiLayout::marquee));

    // Changed elsewhere (another page, a sync): the picker follows the setting.
    settings.state.set(QStringLiteral("layout"), Json("deck"));
    QCOMPARE(picker.currentIndex(), int(UiLayout::deck));

    QCOMPARE(LayoutPickerState::cardLabel(int(UiLayout::indexList), true), QStringLiteral("Index, selected"));
    QCOMPARE(LayoutPickerState::cardLabel(int(UiLayout::cable), false), QStringLiteral("Cable Box"));
}

void TestPickers::layoutPickerView_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<bool>("tv");
    // The picker insets its content by 16 on each side.
    QTest::addColumn<bool>("whole");
    QTest::newRow("three") << 932 << 3 << false << true;
    QTest::newRow("two") << 732 << 2 << false << false;
    QTest::newRow("one") << 671 << 1 << false << false;
    QTest::newRow("three-tv") << 932 << 3 << true << true;
}

void TestPickers::layoutPickerView()
{
    QFETCH(int, width);
    QFETCH(int, perRow);
    QFETCH(bool, tv);
    QFETCH(bool, whole);
    // A stored name that is not valid selects marquee.
    Settings settings([](MemoryPrefs& p) { p.setString(QStringLiteral("layout"), QStringLiteral("mosaicky")); });
    bindUiToSettings(settings.state);
    TvScope::instance()->setTv(tv);

    auto view = show(kLayoutPickerQml, QStringLiteral("layouts"), QSize(width, 400));
    QVERIFY(view);
    QQuickItem* picker = findItem(view->rootObject(), "picker");
    QVERIFY(picker);
    // The whole picker, or its first screenful.
    const int height = whole ? int(std::ceil(picker->implicitHeight())) : 1100;
    view->resize(width, height);
    QTRY_COMPARE(view->rootObject()->height(), qreal(height));

    // All 21 previews, grouped, the cards of a row side by side with equal widths.
    const QList<QQuickItem*> cards = visibleCards(picker);
    QCOMPARE(cards.size(), UiLayout::count);
    QCOMPARE(findItems(picker, [](QQuickItem* i) { return i->objectName() == u"wireframe" && i->isVisible(); }).size(),
             UiLayout::count);
    const qreal available = width - 32;
    const qreal expectedWidth = (available - 12 * (perRow - 1)) / perRow;
    QSet<int> lefts;
    for (QQuickItem* card : cards) {
        QCOMPARE(card->width(), expectedWidth);
        lefts.insert(qRound(card->mapToScene(QPointF()).x()));
    }
    QCOMPARE(lefts.size(), perRow);
    // Group order: everyday cards come above the live TV ones, which come above the simple ones.
    auto top = [&](UiLayout layout) {
        return findItem(picker, QStringLiteral("card-") + layout.name())->mapToScene(QPointF()).y();
    };
    QVERIFY(top(UiLayout::wall) < top(UiLayout::prime));
    QVERIFY(top(UiLayout::matchday) < top(UiLayout::tonight));
    QVERIFY(top(UiLayout::madlib) < top(UiLayout::hub));
    QVERIFY(findItem(picker, "group-3")->mapToScene(QPointF()).y() > top(UiLayout::madlib));

    // The current layout (marquee, for the name that is not valid) is selected: its label says so and it
    // carries the mark.
    QQuickItem* marquee = findItem(picker, "card-marquee");
    QCOMPARE(marquee->property("label").toString(), QStringLiteral("Marquee, selected"));
    QVERIFY(findItem(marquee, "selectedMark")->isVisible());
    QVERIFY(!findItem(findItem(picker, "card-glass"), "selectedMark")->isVisible());
    QVERIFY(!findItem(picker, "goBack")->isVisible());

    // The cards stand on the picker's own rows; each preview is 16:9.
    QQuickItem* wire = findItem(marquee, "wireframe");
    QVERIFY(qAbs(wire->height() - wire->width() * 9 / 16) < 0.01);
    save(view.get(), QStringLiteral("layouts-%1").arg(QLatin1String(QTest::currentDataTag())));
}

void TestPickers::layoutPickerKeysAndGoBack()
{
    Settings settings;
    bindUiToSettings(settings.state);
    auto view = show(kLayoutPickerQml, QStringLiteral("layouts-keys"), QSize(932, 900));
    QVERIFY(view);
    QQuickItem* picker = findItem(view->rootObject(), "picker");
    auto* state = qobject_cast<LayoutPickerState*>(picker->property("state").value<QObject*>());
    QVERIFY(state);

    // Activating the current layout's card changes nothing and shows no go-back bar.
    QQuickItem* marquee = findItem(picker, "card-marquee");
    marquee->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    QVERIFY(!state->goBackShown());
    QVERIFY(!findItem(picker, "goBack")->isVisible());

    // Daylight by remote: the setting is written, the whole interface turns light, the bar names Marquee.
    findItem(picker, "card-daylight")->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Select);
    QCOMPARE(settings.state.layoutName(), QStringLiteral("daylight"));
    QCOMPARE(ThemeController::instance()->palette(), paletteFor(UiLayout::daylight));
    QVERIFY(findItem(picker, "card-daylight")->hasActiveFocus());
    QQuickItem* goBack = findItem(picker, "goBack");
    QTRY_VERIFY(goBack->isVisible());
    QCOMPARE(findItem(goBack, "goBackText")->property("text").toString(),
             QStringLiteral("Not for you? Go back to Marquee"));
    QCOMPARE(goBack->property("label").toString(), QStringLiteral("Go back to Marquee"));
    QCOMPARE(findItem(picker, "card-daylight")->property("label").toString(), QStringLiteral("Daylight, selected"));
    // Previews keep their own colours: marquee's preview still shows marquee's page colour.
    QCOMPARE(findItem(findItem(picker, "card-marquee"), "wireframe")->property("color").value<QColor>(),
             paletteFor(UiLayout::marquee).bg());
    save(view.get(), QStringLiteral("layouts-daylight-go-back"));

    // A click on another card; the bar still names Marquee. The bar itself returns there and goes away.
    QQuickItem* glass = findItem(picker, "card-glass");
    QTest::mouseClick(view.get(), Qt::LeftButton, {},
                      glass->mapToScene(QPointF(glass->width() / 2, glass->height() / 2)).toPoint());
    QCOMPARE(settings.state.layoutName(), QStringLiteral("glass"));
    QCOMPARE(findItem(goBack, "goBackText")->property("text").toString(),
             QStringLiteral("Not for you? Go back to Marquee"));
    goBack->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(settings.state.layoutName(), QStringLiteral("marquee"));
    QTRY_VERIFY(!goBack->isVisible());
    QVERIFY(findItem(picker, "card-marquee")->hasActiveFocus());
}

void TestPickers::layoutPickerTranslated()
{
    Settings settings;
    bindUiToSettings(settings.state);
    auto view = show(kLayoutPickerQml, QStringLiteral("layouts-es"), QSize(932, 900));
    QVERIFY(view);
    QQuickItem* picker = findItem(view->rootObject(), "picker");
    auto* state = qobject_cast<LayoutPickerState*>(picker->property("state").value<QObject*>());
    state->pick(int(UiLayout::bento));
    QVERIFY(L10n::use(QStringLiteral("es")));
    view->engine()->retranslate();

    QQuickItem* goBack = findItem(picker, "goBack");
    QTRY_VERIFY(goBack->isVisible());
    const QString title = velmora::tr(QStringLiteral("Marquee"));
    QCOMPARE(findItem(goBack, "goBackText")->property("text").toString(),
             velmora::trf(QStringLiteral("Not for you? Go back to {name}"), {{QStringLiteral("name"), title}}));
    QCOMPARE(goBack->property("label").toString(), QStringLiteral("Volver a ") + title);
    const auto everyday = findItems(picker, [](QQuickItem* i) {
        return i->property("text").toString() == velmora::tr(QStringLiteral("Everyday"));
    });
    QCOMPARE(everyday.size(), 1);
    QVERIFY(velmora::tr(QStringLiteral("Everyday")) != QStringLiteral("Everyday"));
    // The accessibility label of a card keeps the English title.
    QCOMPARE(findItem(picker, "card-bento")->property("label").toString(), QStringLiteral("Bento, selected"));
    save(view.get(), QStringLiteral("layouts-es"));
}

// ---------------------------------------------------------------- theme picker

void TestPickers::accentFromHue_data()
{
    QTest::addColumn<double>("hue");
    QTest::addColumn<quint32>("argb");
    QTest::newRow("0") << 0.0 << 0xFFFF3838u;
    QTest::newRow("200") << 200.0 << 0xFF38BDFFu;
    QTest::newRow("330") << 330.0 << 0xFFFF389Cu;
    QTest::newRow("360 is red again") << 360.0 << 0xFFFF3838u;
    QTest::newRow("below 0 clamps") << -20.0 << 0xFFFF3838u;
    QTest::newRow("above 360 clamps") << 400.0 << 0xFFFF3838u;
    QTest::newRow("120") << 120.0 << 0xFF38FF38u;
}

void TestPickers::accentFromHue()
{
    QFETCH(double, hue);
    QFETCH(quint32, argb);
    QCOMPARE(velmora::accentFromHue(hue), argb);
    // The hue comes back from the colour (within rounding).
    if (hue >= 0 && hue < 360)
        QVERIFY2(qAbs(hueOf(argb) - hue) < 0.6, qPrintable(QString::number(hueOf(argb))));
}

void TestPickers::themePickerRules()
{
    Settings settings;
    ThemePickerState picker;
    picker.setSettings(&settings.state);

    // No override: the swatch without colour is selected and the slider starts at 330.
    QVERIFY(!picker.hasAccent());
    QVERIFY(picker.swatchSelected(QVariant()));
    QVERIFY(!picker.swatchSelected(QColor::fromRgba(0xFFFF3D71)));
    QCOMPARE(picker.startHue(), 330.0);

    // A preset stores its ARGB value as an unsigned number; its swatch then carries a black check.
    picker.pickAccent(QColor::fromRgba(0xFFFFB02E));
    QCOMPARE(settings.prefs.getInt("accentColor"), std::optional<qint64>(4294946862));
    QCOMPARE(settings.state.accentColorValue(), 4294946862);
    QVERIFY(picker.swatchSelected(QColor::fromRgba(0xFFFFB02E)));
    QVERIFY(!picker.swatchSelected(QVariant()));
    QCOMPARE(ThemePickerState::checkColor(QColor::fromRgba(0xFFFFB02E)), QColor(Qt::black));
    QCOMPARE(ThemePickerState::checkColor(QColor::fromRgba(0xFF2FBF8F)), QColor(Qt::white));

    // With the first preset the slider opens at its hue, about 344.
    picker.pickAccent(QColor::fromRgba(0xFFFF3D71));
    QVERIFY(qAbs(picker.startHue() - 344) < 0.5);

    // The slider at 200 stores the colour of hue 200; no preset is selected; it reopens near 200.
    picker.pickHue(200);
    QCOMPARE(settings.state.accentColorValue(), qint64(velmora::accentFromHue(200)));
    for (const QVariant& preset : picker.presets())
        QVERIFY(!picker.swatchSelected(preset));
    QVERIFY(!picker.swatchSelected(QVariant()));
    QVERIFY(qAbs(picker.startHue() - 200) < 0.6);

    // The swatch without colour stores 0: the layout's own accent returns.
    picker.pickAccent(QVariant());
    QCOMPARE(settings.state.accentColorValue(), 0);
    QVERIFY(!settings.state.accent());

    // Backgrounds: the chip writes the key; the "Layout" chip shows the layout's own colours meanwhile.
    picker.pickBackground(QStringLiteral("forest"));
    QCOMPARE(settings.state.background(), QStringLiteral("forest"));
    const QVariantList chips = picker.chips();
    QCOMPARE(chips.size(), 1 + backgroundPresets().size());
    QCOMPARE(chips[0].toMap().value("key").toString(), QStringLiteral("layout"));
    QCOMPARE(chips[0].toMap().value("bg").value<QColor>(), paletteFor(UiLayout::marquee).bg());
    QVERIFY(!chips[0].toMap().value("selected").toBool());
    QCOMPARE(chips[4].toMap().value("key").toString(), QStringLiteral("forest"));
    QVERIFY(chips[4].toMap().value("selected").toBool());

    QCOMPARE(ThemePickerState::swatchLabel(QColor::fromRgba(0xFFFF3D71)), QStringLiteral("Accent color ffff3d71"));
    QCOMPARE(picker.presets().size(), 8);
}

void TestPickers::themePickerView()
{
    Settings settings;
    bindUiToSettings(settings.state);
    auto view = show(kThemePickerQml, QStringLiteral("theme"), QSize(720, 400));
    QVERIFY(view);
    QQuickItem* picker = findItem(view->rootObject(), "picker");
    view->resize(720, int(std::ceil(picker->implicitHeight())));
    QTRY_COMPARE(view->rootObject()->height(), std::ceil(picker->implicitHeight()));

    QQuickItem* own = findItem(picker, "swatch-own");
    QQuickItem* amber = findItem(picker, "swatch-ffffb02e");
    QQuickItem* hue = findItem(picker, "hue");
    QVERIFY(own && amber && hue);
    QCOMPARE(own->property("selected").toBool(), true);
    QCOMPARE(hue->property("value").toDouble(), 330.0);
    QCOMPARE(amber->property("label").toString(), QStringLiteral("Accent color ffffb02e"));
    QVERIFY(!findItem(picker, "backdropNote")->isVisible());
    save(view.get(), QStringLiteral("theme-default"));

    // A preset by remote: stored, selected, with a black check; the theme's accent follows.
    amber->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(settings.state.accentColorValue(), 4294946862);
    QVERIFY(amber->property("selected").toBool());
    QVERIFY(!own->property("selected").toBool());
    QCOMPARE(findItem(amber, "check")->property("color").value<QColor>(), QColor(Qt::black));
    QCOMPARE(ThemeController::instance()->palette().accent(), QColor::fromRgba(0xFFFFB02E));

    // The hue slider: right moves it one step of 5 degrees and writes the colour of that hue.
    const double start = hue->property("value").toDouble();
    hue->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Right);
    const double moved = TvSliderKeys::snap(start + 5, 0, 360, 72);
    QCOMPARE(settings.state.accentColorValue(), qint64(velmora::accentFromHue(moved)));
    QVERIFY(!amber->property("selected").toBool());
    // Up and down leave the slider for the swatches and the chips.
    QTest::keyClick(view.get(), Qt::Key_Down);
    QVERIFY(!hue->hasActiveFocus());
    QVERIFY(view->activeFocusItem()->objectName().startsWith(QStringLiteral("chip-")));

    // A background chip by a click.
    QQuickItem* midnight = findItem(picker, "chip-midnight");
    QTest::mouseClick(view.get(), Qt::LeftButton, {},
                      midnight->mapToScene(QPointF(midnight->width() / 2, midnight->height() / 2)).toPoint());
    QCOMPARE(settings.state.background(), QStringLiteral("midnight"));
    QCOMPARE(midnight->property("label").toString(), QStringLiteral("Midnight background"));
    QCOMPARE(ThemeController::instance()->palette().bg(), QColor::fromRgba(backgroundPreset(u"midnight")->bg));
    midnight->forceActiveFocus();
    save(view.get(), QStringLiteral("theme-midnight"));
}

void TestPickers::ownBackdropNote()
{
    Settings settings([](MemoryPrefs& p) {
        p.setString(QStringLiteral("layout"), QStringLiteral("glass"));
        p.setString(QStringLiteral("background"), QStringLiteral("plum"));
    });
    bindUiToSettings(settings.state);
    auto view = show(kThemePickerQml, QStringLiteral("theme-glass"), QSize(720, 400));
    QVERIFY(view);
    QQuickItem* picker = findItem(view->rootObject(), "picker");
    view->resize(720, int(std::ceil(picker->implicitHeight())));

    // The chips still write and show the choice; the note names the layout; the backdrop stays glass's.
    QQuickItem* note = findItem(picker, "backdropNote");
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->property("text").toString(),
             QStringLiteral("Glass paints its own backdrop, so only the accent changes there."));
    QVERIFY(findItem(picker, "chip-plum")->property("chip").toMap().value("selected").toBool());
    QCOMPARE(ThemeController::instance()->palette().bg(), paletteFor(UiLayout::glass).bg());
    QQuickItem* black = findItem(picker, "chip-black");
    black->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Space);
    QCOMPARE(settings.state.background(), QStringLiteral("black"));
    QVERIFY(black->hasActiveFocus());  // the chips restyle, they are not rebuilt
    QCOMPARE(ThemeController::instance()->palette().bg(), paletteFor(UiLayout::glass).bg());
    // The "Layout" chip shows glass's own colours.
    QCOMPARE(findItem(picker, "chip-layout")->property("chip").toMap().value("bg").value<QColor>(),
             paletteFor(UiLayout::glass).bg());
    view->resize(720, int(std::ceil(picker->implicitHeight())));
    save(view.get(), QStringLiteral("theme-glass-note"));
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
