#include "shell_fixture.h"
#include "support/memory_prefs.h"

#include "ui/frame/tv_scope.h"
#include "ui/layouts/deck_model.h"
#include "ui/layouts/globe_model.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/item_router.h"
#include "ui/routing/navigator.h"
#include "support/nav_guard_clock.h"

#include <QSignalSpy>
#include <QTest>
#include <QTransform>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString shots = QStringLiteral("tst_deck_globe_homes");
constexpr qint64 kDayMs = 24LL * 3600 * 1000;

MediaItem title(MediaKind kind, const QString& id, const QString& name, std::optional<QString> rating,
                std::optional<QString> plot = std::nullopt)
{
    return makeItemIn(kind, id, name, QStringLiteral("1"), std::move(rating), std::move(plot));
}

// Films and series of known ratings; "75" reads 7.5 as everywhere else.
CatalogPtr deckCatalog()
{
    auto c = std::make_shared<Catalog>(*makeCatalog(2, 0, 0));
    c->movies = {title(MediaKind::movie, "old", "Film Old", "9.5", "Skipped long ago."),
                 title(MediaKind::movie, "new", "Film New", "9.9"),
                 title(MediaKind::movie, "f8", "Film Eight", "8"),
                 title(MediaKind::movie, "f75", "Film Seventy-Five", "75"),
                 title(MediaKind::movie, "f6", "Film Six", "6")};
    c->series = {title(MediaKind::series, "s9", "Series Nine", "9"),
                 title(MediaKind::series, "s5", "Series Five", "5"),
                 title(MediaKind::series, "sx", "Series Unrated", std::nullopt)};
    return c;
}

void press(QQuickWindow* w, int key)
{
    QTest::keyClick(w, Qt::Key(key));
    (void)waitForFrame(w);  // and the calls it queued
}

QString focusedName(const ShellRun& run) { return run.focused() ? run.focused()->objectName() : QString(); }

QString textOf(const ShellRun& run, const QString& name)
{
    QQuickItem* item = findItem(run.root(), name, true);
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}

DeckModel* deckOf(const ShellRun& run)
{
    QQuickItem* page = run.item(QStringLiteral("DeckHome"));
    return page ? page->findChild<DeckModel*>() : nullptr;
}

GlobeModel* globeOf(const ShellRun& run)
{
    QQuickItem* page = run.item(QStringLiteral("GlobeHome"));
    return page ? page->findChild<GlobeModel*>() : nullptr;
}

QStringList deckKeys(const DeckModel& deck)
{
    QStringList out;
    for (const DeckCard& c : deck.deck())
        out << c.item.key();
    return out;
}

// The deck's skips as stored: one a day old, one 31 days old.
void storeSkips(MemoryPrefs& p)
{
    const qint64 now = Clock::current().nowMs();
    p.setString("layout", "deck");
    p.setString("deckSkips", QStringLiteral(R"({"movie:old":%1,"movie:new":%2})").arg(now - 31 * kDayMs).arg(now - kDayMs));
}

// The globe's fixture: the US with news and sport, the UK, France and Germany.
CatalogPtr globeCatalog(bool oneCountry = false)
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"1", "US: News"}, {"2", "US: Sport"}, {"3", "UK: Sport"}, {"4", "FR: News"}, {"5", "DE: Kids"}};
    const QList<std::pair<QString, int>> perCategory = oneCountry
        ? QList<std::pair<QString, int>>{{"1", 3}, {"2", 2}}
        : QList<std::pair<QString, int>>{{"1", 3}, {"2", 2}, {"3", 3}, {"4", 2}, {"5", 1}};
    int n = 0;
    for (const auto& [cat, count] : perCategory)
        for (int i = 0; i < count; ++i, ++n)
            c->live << makeItemIn(MediaKind::live, QString::number(n + 1), QStringLiteral("Channel %1").arg(n + 1), cat);
    return c;
}

// Most channels in Europe, where countries lie close together on the map, and the largest country elsewhere.
CatalogPtr europeCatalog()
{
    const QList<std::pair<QString, int>> countries{
        {"US", 40}, {"UK", 30}, {"FR", 25}, {"DE", 22}, {"IT", 20}, {"ES", 18}, {"NL", 15}, {"BE", 12}, {"CH", 11},
        {"AT", 10}, {"PT", 9},  {"DK", 8},  {"SE", 7},  {"PL", 6},  {"CZ", 5},  {"IE", 4},  {"NO", 3},  {"HU", 2}};
    auto c = std::make_shared<Catalog>();
    int n = 0;
    for (const auto& [code, count] : countries) {
        const QString cat = QString::number(c->liveCategories.size() + 1);
        c->liveCategories.append({cat, code + QStringLiteral(": General")});
        for (int i = 0; i < count; ++i, ++n)
            c->live << makeItemIn(MediaKind::live, QString::number(n + 1), QStringLiteral("Channel %1").arg(n + 1), cat);
    }
    return c;
}

}  // namespace

class TestDeckGlobeHomes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void deckGeometry_data();
    void deckGeometry();
    void deckFanInsideItsArea_data();
    void deckFanInsideItsArea();
    void deckWithKeys();
    void deckEndPanelAndNewDeck();
    void emptyDeck();
    void narrowDeck();
    void globeWithKeys();
    void globeChipsAndTap();
    void globeFallback();
    void globeLabelsApart_data();
    void globeLabelsApart();

private:
    std::unique_ptr<ScopedAppRoot> m_root;
};

void TestDeckGlobeHomes::init() { m_root = std::make_unique<ScopedAppRoot>(); }

void TestDeckGlobeHomes::cleanup()
{
    Navigator::instance()->clear();
    m_root.reset();
}

void TestDeckGlobeHomes::deckGeometry_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("turns");
    // Height-bound: H = 0.92 × 600 = 552, W = 375.36.
    QTest::newRow("top") << 0 << 1000.0 << 600.0 << QRectF(312.32, 24, 375.36, 552) << 1.0 << 0.0;
    QTest::newRow("second") << 1 << 1000.0 << 600.0 << QRectF(400.5296, 49.32, 349.0848, 513.36) << 1.0 << 0.0167;
    QTest::newRow("third") << 2 << 1000.0 << 600.0 << QRectF(488.7392, 74.64, 322.8096, 474.72) << 1.0 << 0.0334;
    QTest::newRow("fourth fades in") << 3 << 1000.0 << 600.0 << QRectF(576.9488, 99.96, 296.5344, 436.08) << 0.0 << 0.0501;
    QTest::newRow("previous") << -1 << 1000.0 << 600.0 << QRectF(158.4224, 45.6, 337.824, 496.8) << 0.35 << -0.0167;
    // Width-bound: H = 0.7 × 200 = 140, W = 95.2.
    QTest::newRow("narrow top") << 0 << 200.0 << 600.0 << QRectF(52.4, 230, 95.2, 140) << 1.0 << 0.0;
}

void TestDeckGlobeHomes::deckFanInsideItsArea_data()
{
    QTest::addColumn<QSizeF>("area");
    // The stack's area on wide pages of 1920 × 1080 and 1280 × 720, on a narrow page, and a short wide one.
    QTest::newRow("1920x1080") << QSizeF(916, 900);
    QTest::newRow("1280x720") << QSizeF(602, 560);
    QTest::newRow("narrow") << QSizeF(560, 700);
    QTest::newRow("short") << QSizeF(900, 320);
}

// Every shown card, turned as drawn, lies inside the stack's area: none reaches over the info panel, the
// key legend or the window's edge.
void TestDeckGlobeHomes::deckFanInsideItsArea()
{
    QFETCH(QSizeF, area);
    const QRectF inside(QPointF(0, 0), area);
    for (int n = -1; n <= 2; ++n) {
        const DeckPlace p = deckPlace(n, area.width(), area.height());
        QTransform turn;
        turn.translate(p.rect.center().x(), p.rect.center().y());
        turn.rotate(p.turns * 360);
        turn.translate(-p.rect.center().x(), -p.rect.center().y());
        const QRectF drawn = turn.mapRect(p.rect);
        QVERIFY2(inside.contains(drawn), qPrintable(QStringLiteral("card %1: %2,%3 %4x%5")
                                                        .arg(n)
                                                        .arg(drawn.x())
                                                        .arg(drawn.y())
                                                        .arg(drawn.width())
                                                        .arg(drawn.height())));
    }
}

void TestDeckGlobeHomes::deckGeometry()
{
    QFETCH(int, n);
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(QRectF, rect);
    QFETCH(double, opacity);
    QFETCH(double, turns);
    const DeckPlace p = deckPlace(n, w, h);
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    QVERIFY2(near(p.rect.x(), rect.x()) && near(p.rect.y(), rect.y()) && near(p.rect.width(), rect.width())
                 && near(p.rect.height(), rect.height()),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(p.rect.x()).arg(p.rect.y()).arg(p.rect.width()).arg(p.rect.height())));
    QVERIFY(near(p.opacity, opacity));
    QVERIFY(near(p.turns, turns));
}

void TestDeckGlobeHomes::deckWithKeys()
{
    ShellRun run;
    QVERIFY(run.start(storeSkips, deckCatalog()));
    QTRY_VERIFY(run.item("deckFocus") && run.item("deckFocus")->hasActiveFocus());
    run.settle();
    DeckModel* deck = deckOf(run);
    QVERIFY(deck);
    AppState& app = *run.startup->app();

    // The skip of 31 days ago is over, the one of yesterday is not; best films and series take turns.
    QCOMPARE(deckKeys(*deck), (QStringList{"movie:old", "series:s9", "movie:f8", "series:s5", "movie:f75",
                                           "series:sx", "movie:f6"}));
    QCOMPARE(textOf(run, "deckTitle"), "Film Old");
    QCOMPARE(textOf(run, "deckMeta"), "Movie · ★ 9.5");
    QCOMPARE(textOf(run, "deckReason"), "Highly rated");
    QCOMPARE(textOf(run, "deckCount"), "1 of 7");
    // The stack: the top card in the middle, the next one to its right.
    QQuickItem* top = run.item("deckCard0");
    QQuickItem* next = run.item("deckCard1");
    QTRY_VERIFY(next->x() > top->x() && next->height() < top->height());
    QVERIFY(!screenshot(run.window(), shots, "deck").isEmpty());

    // Left: not tonight; it stays out of decks from now on.
    press(run.window(), Qt::Key_Left);
    QCOMPARE(deck->position(), 1);
    QVERIFY(app.deckSkippedKeys().contains("movie:old"));
    QCOMPARE(textOf(run, "deckCount"), "2 of 7");
    QCOMPARE(textOf(run, "deckMeta"), "Series · ★ 9");

    // Up: saved to My List, with a toast; saving it again elsewhere would not remove it.
    press(run.window(), Qt::Key_Up);
    QVERIFY(app.isFavoriteKey("series:s9"));
    QCOMPARE(deck->position(), 2);
    QTRY_VERIFY(findItem(run.root(), "deckToast", true));
    QCOMPARE(findItem(run.root(), "deckToast", true)->childItems().first()->property("text").toString(),
             "Series Nine is in My List");
    QCOMPARE(deck->count(), 7);  // saving deals no new deck

    // Down: the film's details; Back returns to the deck.
    test::passNavigationGuard();
    press(run.window(), Qt::Key_Down);
    QCOMPARE(Navigator::instance()->depth(), 1);
    QCOMPARE(Navigator::instance()->top()->screen, "DetailScreen");
    press(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QTRY_VERIFY(focusedName(run) == "deckFocus");

    // OK: the film plays full screen from its saved position.
    app.savePosition(deck->deck()[2].item, std::chrono::seconds(83), std::chrono::seconds(6000));
    test::passNavigationGuard();
    press(run.window(), Qt::Key_Return);
    QCOMPARE(Navigator::instance()->depth(), 1);
    auto* player = qobject_cast<PlayerScreenModel*>(Navigator::instance()->top()->model);
    QVERIFY(player);
    QCOMPARE(player->args().item.key(), "movie:f8");
    QCOMPARE(player->args().at, std::optional(std::chrono::milliseconds(83000)));
    // A second OK within the guard's window opens nothing more.
    press(run.window(), Qt::Key_Return);
    QCOMPARE(Navigator::instance()->depth(), 1);
}

void TestDeckGlobeHomes::deckEndPanelAndNewDeck()
{
    ShellRun run;
    QVERIFY(run.start(storeSkips, deckCatalog()));
    QTRY_VERIFY(run.item("deckFocus") && run.item("deckFocus")->hasActiveFocus());
    run.settle();
    DeckModel* deck = deckOf(run);
    AppState& app = *run.startup->app();
    press(run.window(), Qt::Key_Up);  // saves Film Old
    for (int i = 1; i < 7; ++i)
        press(run.window(), Qt::Key_Left);
    QCOMPARE(textOf(run, "deckEndTitle"), "That was the deck.");
    QVERIFY(!findItem(run.root(), "deckProgress", true));
    QVERIFY(findItem(run.root(), "deckForget", true));
    // The focus goes to "New deck"; Right reaches "Forget my skips".
    QTRY_COMPARE(focusedName(run), "deckNew");
    QVERIFY(!screenshot(run.window(), shots, "deck-end").isEmpty());

    // A new deck leaves out what was saved and skipped.
    press(run.window(), Qt::Key_Return);
    QCOMPARE(deck->position(), 0);
    QCOMPARE(deckKeys(*deck), QStringList{});
    QCOMPARE(textOf(run, "deckEndTitle"), "Nothing to pick from yet.");

    // Forgetting the skips brings back all but the saved film.
    QTRY_COMPARE(focusedName(run), "deckNew");
    press(run.window(), Qt::Key_Right);
    QCOMPARE(focusedName(run), "deckForget");
    press(run.window(), Qt::Key_Return);
    QVERIFY(app.deckSkips().isEmpty());
    QCOMPARE(deck->count(), 7);
    QVERIFY(!deckKeys(*deck).contains("movie:old"));
    QTRY_VERIFY(run.item("deckFocus")->hasActiveFocus());
    QCOMPARE(textOf(run, "deckCount"), "1 of 7");
}

void TestDeckGlobeHomes::emptyDeck()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "deck"); }, makeCatalog(3, 0, 0)));
    QTRY_VERIFY(findItem(run.root(), "deckEnd", true));
    run.settle();
    QCOMPARE(textOf(run, "deckEndTitle"), "Nothing to pick from yet.");
    QVERIFY(!findItem(run.root(), "deckProgress", true));
    QVERIFY(!findItem(run.root(), "deckForget", true));
    QVERIFY(findItem(run.root(), "deckNew", true));
    QTRY_COMPARE(focusedName(run), "deckNew");
    for (int key : {Qt::Key_Left, Qt::Key_Up})
        press(run.window(), key);
    QVERIFY(run.startup->app()->deckSkips().isEmpty());
    QCOMPARE(Navigator::instance()->depth(), 0);
    QCOMPARE(focusedName(run), "deckNew");
}

void TestDeckGlobeHomes::narrowDeck()
{
    ShellRun run;
    QVERIFY(run.start(storeSkips, deckCatalog()));
    run.window()->resize(640, 900);
    QTRY_VERIFY(findItem(run.root(), "deckRoundPlay", true));
    run.settle();
    QVERIFY(!findItem(run.root(), "deckLegend", true));
    QCOMPARE(textOf(run, "deckNarrowReason"), "Highly rated");
    QVERIFY(!screenshot(run.window(), shots, "deck-narrow").isEmpty());
    // No details button, but Down still opens the details.
    QTRY_VERIFY(run.item("deckFocus")->hasActiveFocus());
    press(run.window(), Qt::Key_Down);
    QCOMPARE(Navigator::instance()->depth(), 1);
    QCOMPARE(Navigator::instance()->top()->screen, "DetailScreen");
}

void TestDeckGlobeHomes::globeWithKeys()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "globe"); }, globeCatalog()));
    QTRY_VERIFY(run.item("globeMap") && run.item("globeMap")->hasActiveFocus());
    run.settle();
    // No channel watched yet: the largest country first.
    QCOMPARE(textOf(run, "globeCountry"), "United States");
    QCOMPARE(textOf(run, "globeCount"), "5 channels");
    QCOMPARE(run.item("globeChip0")->property("label").toString(), "All 5");
    QCOMPARE(run.item("globeChip1")->property("label").toString(), "News 3");
    QCOMPARE(run.item("globeChip2")->property("label").toString(), "Sport 2");
    QCOMPARE(textOf(run, "globeRowSubtitle"), "News");
    // The map's frame shows only in TV mode: here the focused map has none.
    QVERIFY(!TvScope::instance()->tv());
    QObject* frame = run.item("globeMapFrame")->property("border").value<QObject*>();
    QVERIFY(frame);
    QCOMPARE(frame->property("color").value<QColor>().alpha(), 0);
    QVERIFY(!screenshot(run.window(), shots, "globe").isEmpty());

    // East of the US the nearest within 60 degrees is the UK, then Germany (France lies too far south).
    press(run.window(), Qt::Key_Right);
    QCOMPARE(textOf(run, "globeCountry"), "United Kingdom");
    QCOMPARE(textOf(run, "globeCount"), "3 channels");
    press(run.window(), Qt::Key_Right);
    QCOMPARE(textOf(run, "globeCountry"), "Germany");
    QCOMPARE(textOf(run, "globeCount"), "1 channel");
    QCOMPARE(focusedName(run), "globeMap");

    // OK goes to the channel list, Left comes back to the map.
    press(run.window(), Qt::Key_Return);
    QCOMPARE(focusedName(run), "globeRow0");
    press(run.window(), Qt::Key_Left);
    QCOMPARE(focusedName(run), "globeMap");
    QCOMPARE(textOf(run, "globeCountry"), "Germany");

    // West twice: France, then the US; in the list OK plays the channel.
    press(run.window(), Qt::Key_Left);
    QCOMPARE(textOf(run, "globeCountry"), "France");
    press(run.window(), Qt::Key_Return);
    QCOMPARE(focusedName(run), "globeRow0");
    press(run.window(), Qt::Key_Down);
    QCOMPARE(focusedName(run), "globeRow1");
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    test::passNavigationGuard();  // the tests before may have opened a title within the guard's window
    press(run.window(), Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().value<MediaItemRef>().key(), "live:10");
    QCOMPARE(opened.first().last().value<MediaQueue>().count(), 2);  // France's channels to zap through
}

void TestDeckGlobeHomes::globeChipsAndTap()
{
    ShellRun run;
    // The user watched two French channels and one US channel lately: France first.
    QVERIFY(run.start([](MemoryPrefs& p) {
        p.setString("layout", "globe");
        const QString channel = QStringLiteral(R"({"id":"%1","name":"Channel %1","kind":"live","cat":"%2"})");
        p.setStringList("recents", {channel.arg("10", "4"), channel.arg("1", "1"), channel.arg("9", "4")});
    }, globeCatalog()));
    QTRY_VERIFY(run.item("globeMap") && run.item("globeMap")->hasActiveFocus());
    run.settle();
    QCOMPARE(textOf(run, "globeCountry"), "France");

    // A chip narrows the list; another country starts again with "All".
    press(run.window(), Qt::Key_Left);  // west of France: the US
    QCOMPARE(textOf(run, "globeCountry"), "United States");
    click(run.item("globeChip2"));
    GlobeModel* globe = globeOf(run);
    QVERIFY(globe);
    QTRY_COMPARE(globe->chipIndex(), 2);
    QCOMPARE(globe->channels()->count(), 2);
    QCOMPARE(textOf(run, "globeCount"), "5 channels");  // the whole country's count stays
    QVERIFY(!screenshot(run.window(), shots, "globe-chip").isEmpty());

    // A tap near the UK's marker chooses it and resets the chip.
    QQuickItem* canvas = run.item("globeMapCanvas");
    const double s = std::min(canvas->width() / 200, canvas->height() / 100);
    const QPointF uk((-2.0 + 180) / 360 * 200 * s + (canvas->width() - 200 * s) / 2,
                     (90 - 54.0) / 180 * 100 * s + (canvas->height() - 100 * s) / 2);
    QTest::mouseClick(run.window(), Qt::LeftButton, Qt::NoModifier, canvas->mapToScene(uk + QPointF(3, 3)).toPoint());
    QTRY_COMPARE(textOf(run, "globeCountry"), "United Kingdom");
    QCOMPARE(globe->chipIndex(), 0);
    QCOMPARE(focusedName(run), "globeMap");
}

void TestDeckGlobeHomes::globeFallback()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "globe"); }, globeCatalog(true)));
    QTRY_VERIFY(findItem(run.root(), "globeFallback", true));
    run.settle();
    QVERIFY(!findItem(run.root(), "globeMap", true));
    QVERIFY(findItem(run.root(), "BrowseScreen", true));
    QVERIFY(!screenshot(run.window(), shots, "globe-fallback").isEmpty());
}

void TestDeckGlobeHomes::globeLabelsApart_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("select");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QString();
    QTest::newRow("1280x720") << QSize(1280, 720) << QString();
    QTest::newRow("1920x1080-belgium") << QSize(1920, 1080) << QStringLiteral("BE");
    QTest::newRow("1280x720-belgium") << QSize(1280, 720) << QStringLiteral("BE");
}

// Europe's countries lie a few pixels apart on the map: their count labels and the chosen country's name
// must not print over one another.
void TestDeckGlobeHomes::globeLabelsApart()
{
    QFETCH(QSize, size);
    QFETCH(QString, select);
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "globe"); }, europeCatalog()));
    run.window()->resize(size);
    QTRY_COMPARE(run.shellState()->width(), size.width());
    QTRY_VERIFY(run.item("globeMapCanvas"));
    GlobeModel* globe = globeOf(run);
    QVERIFY(globe);
    if (!select.isEmpty())
        globe->select(select);
    auto* canvas = qobject_cast<GlobeMapCanvas*>(run.item("globeMapCanvas"));
    QVERIFY(canvas);
    QVERIFY(waitForFrame(run.window()));
    QVERIFY(!screenshot(run.window(), shots, QStringLiteral("globe-europe-") + QString::fromLatin1(QTest::currentDataTag()))
                 .isEmpty());
    const QList<QRectF> labels = canvas->labelRects();
    // The chosen country's name and the counts that find a free place (those of Europe's close countries
    // give way to one another).
    QVERIFY2(labels.size() >= 5, qPrintable(QString::number(labels.size())));
    const QRectF box(0, 0, canvas->width(), canvas->height());
    for (int i = 0; i < labels.size(); ++i) {
        QVERIFY2(box.contains(labels[i]), qPrintable(QStringLiteral("label %1 outside the map").arg(i)));
        for (int j = 0; j < i; ++j)
            QVERIFY2(!labels[i].intersects(labels[j]), qPrintable(QStringLiteral("labels %1 and %2 overlap").arg(j).arg(i)));
    }
}

QTEST_MAIN(TestDeckGlobeHomes)
#include "tst_deck_globe_homes.moc"
