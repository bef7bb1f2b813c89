// The settings tab with its section list, the row kit and the source, playback, subtitles and appearance pages,
// the Kids lock, the text size and the free playlists screen, driven through the whole program with keys;
// screenshots go to screenshots/tst_settings_screen/ beside the binary.
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/sqlite_prefs.h"
#include "services/diagnostics/crash_guard.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"
#include "support/loopback_server.h"
#include "support/message_capture.h"
#include "ui/frame/tv_scope.h"
#include "ui/browse/browse_model.h"
#include "ui/frame/views.h"
#include "ui/routing/navigator.h"
#include "ui/settings/free_playlists_model.h"
#include "ui/settings/settings_kit.h"
#include "ui/shell/shell_state.h"
#include "shell_fixture.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSet>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kShots = QStringLiteral("tst_settings_screen");

// One running program; its preferences live in memory or, for restarts, in a SQLite file.
struct Run {
    StartupStores stores;
    QString sqlitePath;
    std::unique_ptr<Startup> startup;

    bool start(CatalogPtr catalog, const std::function<void(Prefs&)>& seed = {})
    {
        StartupOptions options = stores.options();
        if (!sqlitePath.isEmpty()) {
            const QString path = sqlitePath;
            options.openPrefs = [path] { return std::unique_ptr<Prefs>(new SqlitePrefs(path)); };
            SqlitePrefs prefs(path);
            prefs.setBool("onboarded", true);
            if (seed)
                seed(prefs);
        } else {
            stores.prefs.setBool("onboarded", true);
            if (seed)
                seed(stores.prefs);
        }
        startup = std::make_unique<Startup>(options);
        test::await(startup->start());
        if (!startup->app())
            return false;
        if (catalog)
            AppStateTestAccess::show(*startup->app(), std::move(catalog));
        return !catalog || QTest::qWaitFor([this] { return shellState() && shellState()->width() > 0; }, velmora::test::kOutcomeWaitMs);
    }

    QQuickWindow* window() const { return windowOf(*startup); }
    QQuickItem* root() const { return window() ? window()->contentItem() : nullptr; }
    QQuickItem* item(const QString& name) const { return findItem(root(), name, true); }
    ShellState* shellState() const { return qobject_cast<ShellState*>(shellStateIn(root())); }

    QQuickItem* openSettings()
    {
        shellState()->select(6);
        QQuickItem* screen = nullptr;
        (void)QTest::qWaitFor([&] { return (screen = item(QStringLiteral("SettingsScreen"))) != nullptr; }, velmora::test::kOutcomeWaitMs);
        (void)waitForFrame(window());
        return screen;
    }
    // The program with a small catalogue, its settings tab open in a wide window.
    bool startWide()
    {
        if (!start(makeCatalog(3, 4, 2)) || !openSettings())
            return false;
        resize(1600, 900);
        return true;
    }
    void resize(int w, int h)
    {
        window()->resize(w, h);
        (void)QTest::qWaitFor([&] { return window()->width() == w; }, velmora::test::kOutcomeWaitMs);
        (void)waitForFrame(window());
    }
};

void press(QQuickWindow* w, Qt::Key key, int times = 1)
{
    for (int n = 0; n < times; ++n)
        QTest::keyClick(w, key);
}

// Moves the focus with the key until it is on the named row.
bool toRow(QQuickWindow* w, const QString& row, Qt::Key key = Qt::Key_Down)
{
    return pressUntil(w, key, [&] { return focusedName(w, "row-") == row; }, 120);
}

// Opens the focused choice row, checks that its list starts on entry `current`, moves `steps` entries and
// picks that one.
bool choose(QQuickWindow* w, int current, int steps)
{
    press(w, Qt::Key_Return);
    const QString first = QStringLiteral("choice-%1").arg(current);
    if (!QTest::qWaitFor([&] { return focusedName(w, "choice-") == first; }, velmora::test::kOutcomeWaitMs))
        return false;
    press(w, steps < 0 ? Qt::Key_Up : Qt::Key_Down, qAbs(steps));
    const bool moved = focusedName(w, "choice-") == QStringLiteral("choice-%1").arg(current + steps);
    press(w, Qt::Key_Return);
    return moved;
}

// Moves the focus back from a page to the section list.
void toList(QQuickWindow* w)
{
    pressUntil(w, Qt::Key_Left, [&] { return !focusedName(w, "section-").isEmpty(); }, 12);
}

// The focus moves down the section list to the section and then into its page.
void enterSection(Run& run, int section)
{
    QQuickWindow* w = run.window();
    const QString name = QStringLiteral("section-%1").arg(section);
    QVERIFY2(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "section-") == name; }, 12)
                 || pressUntil(w, Qt::Key_Up, [&] { return focusedName(w, "section-") == name; }, 12),
             qPrintable(focusedName(w, "")));
    press(w, Qt::Key_Right);
}

// Every row name of a page (items named "row-…" that are shown).
QSet<QString> rowNames(QQuickItem* page)
{
    QSet<QString> out;
    forEachItem(page, [&](QQuickItem* i) {
        if (i->objectName().startsWith(QStringLiteral("row-")) && i->isVisible())
            out << i->objectName();
    });
    return out;
}

QVariant setting(Run& run, const char* key) { return run.startup->settings()->value(QString::fromLatin1(key)); }

}  // namespace

class TestSettingsScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void choiceIndex_data();
    void choiceIndex();
    void savedCopyTexts();
    void freeSelection();
    void freeTabsAndSearch();

    void sectionList_data();
    void sectionList();
    void everyPage();
    void unknownPageOpensNothing();
    void everyOpenedPageExists();
    void textsNameSettingsPagesThatExist();
    void everyRowByKeys();
    void choiceAndSwitchRows();
    void bedtimeHoursFollowTheClock_data();
    void bedtimeHoursFollowTheClock();
    void rowsReadBackAfterRestart();
    void textSizeScalesTheScreen();
    void companionAddress();
    void kidsLock();
    void sourcePage();
    void freePlaylistsAddOneSource();
    void shaderScreen();

private:
    std::unique_ptr<test::ScopedAppRoot> m_root;
};

void TestSettingsScreen::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    TvScope::instance()->setTv(false);
}

void TestSettingsScreen::cleanup()
{
    CrashGuard::takePendingReport();
    m_root.reset();
}

// ---------------------------------------------------------------- logic

void TestSettingsScreen::choiceIndex_data()
{
    QTest::addColumn<QVariantList>("options");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("index");
    const QVariantList reals{0.5, 0.75, 1.0, 1.25};
    QTest::newRow("integer equals real") << reals << QVariant(qint64(1)) << 2;
    QTest::newRow("real") << reals << QVariant(0.75) << 1;
    QTest::newRow("none is custom") << reals << QVariant(3.0) << -1;
    const QVariantList texts{QString(), QStringLiteral("en,eng"), QStringLiteral("2")};
    QTest::newRow("empty text is an option") << texts << QVariant(QString()) << 0;
    QTest::newRow("text") << texts << QVariant(QStringLiteral("en,eng")) << 1;
    QTest::newRow("a number never equals a text") << texts << QVariant(2) << -1;
    QTest::newRow("first match wins") << QVariantList{5, 5.0} << QVariant(5) << 0;
    QTest::newRow("invalid") << texts << QVariant() << -1;
}

void TestSettingsScreen::choiceIndex()
{
    QFETCH(QVariantList, options);
    QFETCH(QVariant, value);
    QFETCH(int, index);
    QCOMPARE(velmora::choiceIndex(options, value), index);
}

void TestSettingsScreen::savedCopyTexts()
{
    QCOMPARE(savedSizeText(0), QString());
    QCOMPARE(savedSizeText(50000), QString());  // under 0.05 MB
    QCOMPARE(savedSizeText(100000), QStringLiteral("(0.1 MB) "));
    const qint64 now = 1'700'000'000'000;
    // The failure and the next sentence are two sentences, whether the provider's text ends with a stop.
    QCOMPARE(savedCopyFailure(QStringLiteral("Invalid credentials")),
             QStringLiteral("Could not update the saved copy: Invalid credentials."));
    QCOMPARE(savedCopyFailure(QStringLiteral("The server didn't answer. Check the address.")),
             QStringLiteral("Could not update the saved copy: The server didn't answer. Check the address."));
    QCOMPARE(savedAgo(now - 30'000, now), QStringLiteral("just now"));
    QCOMPARE(savedAgo(now - 59 * 60'000, now), QStringLiteral("59 min ago"));
    QCOMPARE(savedAgo(now - 47 * 3'600'000LL, now), QStringLiteral("47 h ago"));
    QCOMPARE(savedAgo(now - 48 * 3'600'000LL, now), QStringLiteral("2 days ago"));
    QCOMPARE(shaderLine(3).left(2), QStringLiteral("3 "));
    QVERIFY(tvModeLine(false).endsWith(QStringLiteral("Auto turns on for Android TV, Google TV and Fire TV.")));
}

void TestSettingsScreen::freeSelection()
{
    const QList<FreeList>& cats = freeCategories();
    FreeSelection s;
    for (int i = 0; i < 12; ++i)
        s.toggle(cats[i]);
    QVERIFY(!s.needsConfirm());
    s.toggle(cats[12]);
    QVERIFY(s.needsConfirm());  // a 13th list asks first

    FreeSelection large;
    large.toggle(freeMoreLists(freePlaylistBase())[1]);
    QVERIFY(large.needsConfirm());
    QCOMPARE(large.source().name, QStringLiteral("Free: Every iptv-org channel, by country"));

    // Ticking order is kept across tabs; "Select all" keeps lists that are not shown.
    FreeSelection mixed;
    mixed.toggle(freeLanguages()[0]);
    mixed.toggle(cats[3]);
    mixed.toggleAll(cats.mid(2, 3));  // cats 2, 3 (already in) and 4
    QCOMPARE(mixed.size(), 4);
    QCOMPARE(mixed.lists()[0].id, freeLanguages()[0].id);
    QCOMPARE(mixed.lists()[1].id, cats[3].id);
    QCOMPARE(mixed.lists()[2].id, cats[2].id);
    QVERIFY(mixed.allTicked(cats.mid(2, 3)));
    mixed.toggleAll(cats.mid(2, 3));  // all shown ticked: clears those only
    QCOMPARE(mixed.size(), 1);
    const Source one = mixed.source();
    QCOMPARE(one.name, QStringLiteral("Free: ") + freeLanguages()[0].name);
    QCOMPARE(one.type, SourceType::m3u);
    mixed.toggle(cats[0]);
    mixed.toggle(cats[1]);
    const Source three = mixed.source();
    QCOMPARE(three.name, QStringLiteral("Free channels (3 lists)"));
    QCOMPARE(three.url.split(u'\n'),
             (QStringList{freeLanguages()[0].url, cats[0].url, cats[1].url}));
    QVERIFY(three.user.isEmpty() && three.pass.isEmpty());

    // An empty filter result: nothing to select.
    QVERIFY(FreeSelection::filter(cats, QStringLiteral("zzz")).isEmpty());
    QVERIFY(!mixed.allTicked({}));
}

void TestSettingsScreen::freeTabsAndSearch()
{
    FreePlaylistsModel model;
    QCOMPARE(model.shownCount(), 28);
    QCOMPARE(model.allLabel(), QStringLiteral("Select all 28 shown"));
    model.setSearch(QStringLiteral("  NEWS "));
    QCOMPARE(model.shownCount(), 1);
    model.toggleAll();
    QCOMPARE(model.allLabel(), QStringLiteral("Clear all 1 shown"));
    QCOMPARE(model.addLabel(), QString());  // one list: the view shows "Add"
    // The text typed on one tab does not filter the next one.
    model.setTab(2);
    QCOMPARE(model.search(), QString());
    QCOMPARE(model.shownCount(), 35);
    model.toggle(QStringLiteral("lang-eng"));
    model.toggle(QStringLiteral("lang-spa"));
    QCOMPARE(model.tickedCount(), 3);
    QCOMPARE(model.addLabel(), QStringLiteral("Add 3 lists"));
    model.setTab(3);
    QCOMPARE(model.shownCount(), 2);
    model.setSearch(QStringLiteral("nothing like it"));
    QCOMPARE(model.allLabel(), QStringLiteral("Select all 0 shown"));
    QVERIFY(!model.allTicked());
}

// ---------------------------------------------------------------- the screen

void TestSettingsScreen::sectionList_data()
{
    QTest::addColumn<int>("extra");  // width of the settings screen above the wide threshold
    QTest::newRow("859 is narrow") << -1;
    QTest::newRow("860 is wide") << 0;
}

void TestSettingsScreen::sectionList()
{
    QFETCH(int, extra);
    Run run;
    QVERIFY(run.start(makeCatalog(3, 4, 2)));
    QQuickItem* screen = run.openSettings();
    QVERIFY(screen);
    // The window is sized so that the tab's page is exactly as wide as asked.
    const int bar = int(run.window()->width() - screen->width());
    run.resize(860 + extra + bar, 720);
    QCOMPARE(int(screen->width()), 860 + extra);
    const bool wide = extra >= 0;
    QCOMPARE(screen->property("wide").toBool(), wide);
    QQuickWindow* w = run.window();
    QCOMPARE(focusedName(w, "section-"), QStringLiteral("section-0"));
    screenshot(w, kShots, wide ? QStringLiteral("list-wide") : QStringLiteral("list-narrow"));

    if (wide) {
        // The Source page is beside the list at once; moving the focus changes the page without a press.
        QVERIFY(run.item(QStringLiteral("SourcePage")));
        press(w, Qt::Key_Down, 2);
        QTRY_VERIFY(run.item(QStringLiteral("SubtitlesPage")));
        QVERIFY(!run.item(QStringLiteral("SourcePage")));
        QCOMPARE(screen->property("selected").toInt(), 2);
        return;
    }
    // Narrow: select pushes the section's page with its title; Back returns to the list.
    QVERIFY(!run.item(QStringLiteral("SourcePage")));
    press(w, Qt::Key_Down);
    press(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("PlaybackPage")));
    QCOMPARE(run.item(QStringLiteral("sectionTitle"))->property("text").toString(), QStringLiteral("Playback"));
    QVERIFY(focusedName(w, "row-").startsWith(QStringLiteral("row-")));
    screenshot(w, kShots, QStringLiteral("narrow-playback"));
    press(w, Qt::Key_Escape);
    QTRY_VERIFY(!run.item(QStringLiteral("PlaybackPage")));
    QCOMPARE(focusedName(w, "section-"), QStringLiteral("section-1"));
    QCOMPARE(run.shellState()->index(), 6);  // Back closed the page, not the tab
}

void TestSettingsScreen::everyPage()
{
    Run run;
    QVERIFY(run.startWide());
    QQuickWindow* w = run.window();
    const auto& sections = settingsSections();
    for (int i = 0; i < sections.size(); ++i) {
        QTRY_COMPARE(focusedName(w, "section-"), QStringLiteral("section-%1").arg(i));
        const QString page = sections[i].page;
        QTRY_VERIFY2(run.item(page), qPrintable(page));
        screenshot(w, kShots, QStringLiteral("page-%1-%2").arg(i, 2, 10, QChar(u'0')).arg(page));
        press(w, Qt::Key_Down);
    }
}

// A page that a section, a settings row or a route names but the build lacks is a fault of the build: every
// such name is a view of the module. The names are read from the sources, as the views and routes write them.
void TestSettingsScreen::everyOpenedPageExists()
{
    QStringList names;
    for (const SettingsSection& section : settingsSections())
        names << section.page;
    const auto collect = [&names](const QString& dir, const QStringList& filters, const QRegularExpression& opened) {
        int files = 0;
        QDirIterator it(QStringLiteral(VELMORA_SOURCE_DIR) + dir, filters, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = opened.globalMatch(text); m.hasNext();)
                names << m.next().captured(1);
        }
        QVERIFY(files > 5);
    };
    // Views open pages by name through the settings pages and the navigator...
    collect(QStringLiteral("/qml"), {QStringLiteral("*.qml")},
            QRegularExpression(QStringLiteral(R"re(\b(?:openPage|Navigator\.(?:open|push|replace))\(\s*"(\w+)")re")));
    // ...and the routes of the program push screens by name.
    collect(QStringLiteral("/src/ui"), {QStringLiteral("*.cpp")},
            QRegularExpression(QStringLiteral(R"re(QStringLiteral\("([A-Z]\w*(?:Screen|Page))"\))re")));
    names.removeDuplicates();
    QVERIFY(names.contains(QStringLiteral("ShaderScreen")));
    QVERIFY(names.contains(QStringLiteral("PlayerScreen")));
    QStringList missing;
    for (const QString& name : names)
        if (Views::instance()->url(name).isEmpty())
            missing << name;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
}

// A text that sends the user to "Settings > <page>" names a page of the section list, as it is titled. The
// subtitle search's hint names the network part of "Network & metadata", where its key lives.
void TestSettingsScreen::textsNameSettingsPagesThatExist()
{
    QStringList titles;
    for (const SettingsSection& section : settingsSections())
        titles << section.title;
    titles << QStringLiteral("Network");
    QDirIterator it(QStringLiteral(VELMORA_SOURCE_DIR "/src/l10n/translations"), {QStringLiteral("*.ts")}, QDir::Files);
    QVERIFY(it.hasNext());
    QFile file(it.next());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpression named(QStringLiteral(R"re(<source>[^<]*(?<!&gt; )Settings &gt; ([^<]*?)(?: &gt; |\.|\s*</source>| first| brings))re"));
    int found = 0;
    QStringList wrong;
    for (auto m = named.globalMatch(text); m.hasNext();) {
        const QString page = m.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        ++found;
        if (!titles.contains(page))
            wrong << page;
    }
    QVERIFY(found >= 6);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'|')));
}

void TestSettingsScreen::everyRowByKeys()
{
    Run run;
    QVERIFY(run.startWide());
    QQuickWindow* w = run.window();
    for (const int section : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) {
        enterSection(run, section);
        QQuickItem* page = run.item(settingsSections()[section].page);
        QVERIFY(page);
        QSet<QString> want = rowNames(page);
        // Rows without an action (and the info tiles) take no focus; nor do rows with nothing to do yet.
        want.remove(QStringLiteral("row-reloadGuide"));
        for (const QString& name : QSet<QString>(want))
            if (!run.item(name)->isEnabled())
                want.remove(name);
        QSet<QString> seen;
        // Down walks the page top to bottom and stops at its end.
        QCOMPARE(focusedName(w, "row-"), *std::min_element(want.begin(), want.end(), [&](const QString& a,
                                                                                          const QString& b) {
            return run.item(a)->mapToScene({}).y() < run.item(b)->mapToScene({}).y();
        }));
        for (int n = 0; n < 200; ++n) {
            const QString name = focusedName(w, "row-");
            if (!name.isEmpty())
                seen << name;
            QQuickItem* before = w->activeFocusItem();
            press(w, Qt::Key_Down);
            if (w->activeFocusItem() == before)
                break;
            QVERIFY2(focusedName(w, "section-").isEmpty(), "the focus left the page");
        }
        QVERIFY2(seen.contains(want), qPrintable(QStringList((want - seen).values()).join(u',')));
        // Left leaves the page for the section shown.
        toList(w);
        QCOMPARE(focusedName(w, "section-"), QStringLiteral("section-%1").arg(section));
    }
}

void TestSettingsScreen::choiceAndSwitchRows()
{
    Run run;
    QVERIFY(run.startWide());
    QQuickWindow* w = run.window();
    enterSection(run, 1);

    // A switch row: select flips it.
    QVERIFY(toRow(w, "row-autoResume"));
    QCOMPARE(setting(run, "autoResume").toBool(), true);
    press(w, Qt::Key_Return);
    QCOMPARE(setting(run, "autoResume").toBool(), false);

    // A choice row: the dialog starts on the current choice; "Never" stores 0.
    QVERIFY(toRow(w, "row-controlsHideSecs"));
    press(w, Qt::Key_Return);
    QTRY_COMPARE(focusedName(w, "choice-"), QStringLiteral("choice-1"));  // 5 seconds
    screenshot(w, kShots, QStringLiteral("choice-dialog"));
    press(w, Qt::Key_Down, 3);
    QCOMPARE(focusedName(w, "choice-"), QStringLiteral("choice-4"));
    press(w, Qt::Key_Return);
    QCOMPARE(setting(run, "controlsHideSecs").toLongLong(), 0);
    QCOMPARE(focusedName(w, "row-"), QStringLiteral("row-controlsHideSecs"));

    // Back dismisses without a change; the chosen value again changes nothing (no notification).
    press(w, Qt::Key_Return);
    press(w, Qt::Key_Escape);
    QCOMPARE(setting(run, "controlsHideSecs").toLongLong(), 0);
    int notified = 0;
    connect(run.startup->settings(), &SettingsState::changed, this, [&] { ++notified; });
    QVERIFY(choose(w, 4, 0));
    QCOMPARE(notified, 0);

    // French stores its codes; a value that is no option shows "Custom".
    QVERIFY(toRow(w, "row-audioLang"));
    QVERIFY(choose(w, 0, 3));
    QCOMPARE(setting(run, "audioLang").toString(), QStringLiteral("fr,fre,fra"));
    run.startup->settings()->setValue(QStringLiteral("speed"), 1.1);
    QTRY_COMPARE(run.item(QStringLiteral("row-speed"))->property("choiceText").toString(), QStringLiteral("Custom"));

    // A slider row moves one step per arrow and writes at once.
    toList(w);
    enterSection(run, 2);
    QVERIFY(toRow(w, "row-subSize"));
    press(w, Qt::Key_Right);
    QCOMPARE(setting(run, "subSize").toDouble(), 38.0);
    QTRY_COMPARE(run.item(QStringLiteral("subtitleSample"))->property("font").value<QFont>().pixelSize(),
                 qRound(38 * 0.6));
    press(w, Qt::Key_Down);
    QCOMPARE(focusedName(w, "row-"), QStringLiteral("row-subBottom"));
    // The colour swatches are stops of their own along the row.
    QVERIFY(toRow(w, "row-subColor"));
    QVERIFY(pressUntil(w, Qt::Key_Left, [&] { return focusedName(w, "swatch-") == "swatch-0"; }, 6));
    press(w, Qt::Key_Right, 2);
    QCOMPARE(focusedName(w, "swatch-"), QStringLiteral("swatch-2"));
    press(w, Qt::Key_Return);
    QCOMPARE(setting(run, "subColor").toLongLong(), 0xFF00E5FFLL);
    screenshot(w, kShots, QStringLiteral("subtitles-changed"));
}

void TestSettingsScreen::bedtimeHoursFollowTheClock_data()
{
    QTest::addColumn<bool>("use24h");
    QTest::addColumn<QString>("shown");
    QTest::newRow("24-hour clock") << true << "19:00";
    QTest::newRow("12-hour clock") << false << "7 PM";
}

void TestSettingsScreen::bedtimeHoursFollowTheClock()
{
    QFETCH(bool, use24h);
    QFETCH(QString, shown);
    Run run;
    QVERIFY(run.start(makeCatalog(3, 4, 2), [use24h](Prefs& p) {
        p.setBool("use24h", use24h);
        p.setString("bedtime", "19:00");
    }));
    QVERIFY(run.openSettings());
    run.resize(1600, 900);
    enterSection(run, 3);
    QVERIFY(toRow(run.window(), "row-bedtime"));
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = run.item(QStringLiteral("row-bedtime"))) != nullptr);
    QTRY_COMPARE(row->property("choiceText").toString(), shown);
}

void TestSettingsScreen::rowsReadBackAfterRestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("preferences.sqlite"));
    {
        Run run;
        run.sqlitePath = file;
        QVERIFY(run.start(makeCatalog(3, 4, 2)));
        QVERIFY(run.openSettings());
        run.resize(1600, 900);
        QQuickWindow* w = run.window();
        enterSection(run, 1);
        QVERIFY(toRow(w, "row-fastStart"));
        press(w, Qt::Key_Return);
        QVERIFY(toRow(w, "row-seekSecs", Qt::Key_Up));
        QVERIFY(choose(w, 1, 1));  // 10 -> 30 seconds
        toList(w);
        enterSection(run, 3);
        QVERIFY(toRow(w, "row-startTab"));
        QVERIFY(choose(w, 1, -1));  // Home -> Where I left off
        QCOMPARE(setting(run, "startTab").toLongLong(), -1);
    }
    Run again;
    again.sqlitePath = file;
    QVERIFY(again.start(makeCatalog(3, 4, 2)));
    QCOMPARE(setting(again, "fastStart").toBool(), false);
    QCOMPARE(setting(again, "seekSecs").toLongLong(), 30);
    QCOMPARE(setting(again, "startTab").toLongLong(), -1);
    QVERIFY(again.openSettings());
    again.resize(1600, 900);
    enterSection(again, 1);
    QCOMPARE(again.item(QStringLiteral("row-seekSecs"))->property("choiceText").toString(),
             QStringLiteral("30 seconds"));
    QCOMPARE(again.item(QStringLiteral("row-fastStart"))->property("value").toBool(), false);
}

void TestSettingsScreen::textSizeScalesTheScreen()
{
    Run run;
    QVERIFY(run.start(makeCatalog(3, 4, 2)));
    QVERIFY(run.openSettings());
    run.resize(1280, 720);
    QQuickWindow* w = run.window();
    QQuickItem* tile = run.item(QStringLiteral("section-0"));
    const qreal normal = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height())).height();
    const QImage before = w->grabWindow();
    screenshot(w, kShots, QStringLiteral("text-normal"));

    // "Extra large" from the appearance page, by keys.
    enterSection(run, 3);
    QVERIFY(toRow(w, "row-uiScale"));
    QVERIFY(choose(w, 1, 2));  // Normal -> Extra large
    QCOMPARE(setting(run, "uiScale").toDouble(), 1.3);
    QTRY_COMPARE(TvMetrics::instance()->scale(), 1.3);
    tile = run.item(QStringLiteral("section-0"));
    const qreal large = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height())).height();
    QVERIFY2(qAbs(large / normal - 1.3) < 0.02, qPrintable(QStringLiteral("%1 -> %2").arg(normal).arg(large)));
    const QImage after = w->grabWindow();
    QVERIFY(after != before);
    // The row just changed stays in view.
    QQuickItem* row = run.item(QStringLiteral("row-uiScale"));
    QTRY_VERIFY(row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).bottom() <= w->height());
    QVERIFY(row->mapToScene({}).y() >= 0);
    screenshot(w, kShots, QStringLiteral("text-extra-large"));
    // The screen still fills the window.
    QCOMPARE(qRound(TvMetrics::instance()->width() * 1.3), w->width());
}

void TestSettingsScreen::companionAddress()
{
    Run run;
    QVERIFY(run.startWide());
    QQuickWindow* w = run.window();
    enterSection(run, 3);
    QVERIFY(toRow(w, "row-lumbraUrl"));
    QQuickItem* row = run.item(QStringLiteral("row-lumbraUrl"));
    QCOMPARE(row->property("sub").toString(), QStringLiteral("The project's own Lumbra"));
    const auto save = [&](const QString& text) {
        press(w, Qt::Key_Return);
        QQuickItem* field = run.item(QStringLiteral("lumbraField"));
        QTRY_VERIFY(field && field->property("focusedLook").toBool());
        field->setProperty("text", text);
        press(w, Qt::Key_Return);  // Enter in the field does not close the dialog
        QVERIFY(run.item(QStringLiteral("lumbraDialog")));
        QMetaObject::invokeMethod(run.item(QStringLiteral("lumbraDialog")), "save");
    };
    save(QStringLiteral("  lumbra.example.org  "));
    QCOMPARE(setting(run, "lumbraUrl").toString(), QStringLiteral("lumbra.example.org"));
    save(QStringLiteral("http://example.org"));
    QCOMPARE(setting(run, "lumbraUrl").toString(), QStringLiteral("lumbra.example.org"));
    QTRY_COMPARE(run.item(QStringLiteral("toast"))->property("text").toString(),
                 QStringLiteral("That is not a usable address. Use https://..."));
    save(QString());
    QCOMPARE(setting(run, "lumbraUrl").toString(), QString());
    // Off hides the address row at once.
    QVERIFY(toRow(w, "row-lumbraTab", Qt::Key_Up));
    press(w, Qt::Key_Return);
    QTRY_VERIFY(!run.item(QStringLiteral("row-lumbraUrl")));
}

void TestSettingsScreen::kidsLock()
{
    FakeClock clock(QDateTime::currentMSecsSinceEpoch());
    Clock::install(&clock);
    const auto restore = qScopeGuard([] {
        Clock::install(nullptr);
        TimerSource::install(nullptr);
    });
    Run run;
    QVERIFY(run.start(makeCatalog(3, 4, 2)));
    ProfilesState& profiles = *run.startup->profiles();
    // A Kids profile without a PIN sees the settings and arms no timer.
    const Profile kid = profiles.add(QStringLiteral("Kid"), true);
    profiles.select(kid.id);
    // The timers the settings screen makes run on the test's clock (the shell's own, made before, do not).
    TimerSource::install(&clock);
    QQuickItem* screen = run.openSettings();
    QVERIFY(screen);
    QVERIFY(!run.item(QStringLiteral("settingsLock")));
    QObject* watch = screen->findChild<QObject*>(QStringLiteral("lockWatch"));
    QVERIFY(watch);
    QVERIFY(!watch->property("watching").toBool());

    profiles.setPin(QStringLiteral("1234"));
    QTRY_VERIFY(run.item(QStringLiteral("settingsLock")));
    QQuickWindow* w = run.window();
    QTRY_COMPARE(focusedName(w, "enterPin"), QStringLiteral("enterPin"));
    screenshot(w, kShots, QStringLiteral("kids-lock"));

    // Five wrong PINs lock the PIN out for 30 seconds.
    press(w, Qt::Key_Return);
    QTRY_VERIFY(w->activeFocusItem() && focusedName(w, "key-").startsWith(QStringLiteral("key-")));
    for (int n = 0; n < 5; ++n)
        for (const char c : {'9', '9', '9', '9'})
            QTest::keyClick(w, c);
    QCOMPARE(profiles.lockedSeconds(), 30);
    screenshot(w, kShots, QStringLiteral("kids-lock-out"));
    press(w, Qt::Key_Escape);
    QVERIFY(run.item(QStringLiteral("settingsLock")));

    // After the lock-out the right PIN opens the settings; 301 seconds later the lock is back by itself.
    clock.advance(31'000);
    screen->setProperty("relockMs", 20);
    QTRY_COMPARE(focusedName(w, "enterPin"), QStringLiteral("enterPin"));
    press(w, Qt::Key_Return);
    QTRY_VERIFY(focusedName(w, "key-").startsWith(QStringLiteral("key-")));
    for (const char c : {'1', '2', '3', '4'})
        QTest::keyClick(w, c);
    QTRY_VERIFY(!run.item(QStringLiteral("settingsLock")));
    QTRY_VERIFY(run.item(QStringLiteral("SourcePage")) || run.item(QStringLiteral("sectionList")));
    QVERIFY(watch->property("watching").toBool());
    // Re-checks (every 20 ms) run but the window is still open.
    clock.advance(60);
    QVERIFY(watch->property("watching").toBool());
    QVERIFY(!watch->property("locked").toBool());
    QVERIFY(!run.item(QStringLiteral("settingsLock")));
    clock.advance(301'000);
    QTRY_VERIFY(run.item(QStringLiteral("settingsLock")));

    // "Who's watching?" opens the profile picker over the screen; Back comes back to the lock.
    QTRY_COMPARE(focusedName(w, "enterPin"), QStringLiteral("enterPin"));
    press(w, Qt::Key_Right);
    QCOMPARE(focusedName(w, "whoIsWatching"), QStringLiteral("whoIsWatching"));
    press(w, Qt::Key_Return);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    press(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QTRY_COMPARE(focusedName(w, "whoIsWatching"), QStringLiteral("whoIsWatching"));

    // A grown-up profile never sees the lock.
    profiles.select(profiles.profiles().first().id);
    QTRY_VERIFY(!run.item(QStringLiteral("settingsLock")));
}

// A page name that is no view opens nothing: the navigator refuses it and the page stack stays as it is, so the
// two never disagree. A real name opens its view in both.
void TestSettingsScreen::unknownPageOpensNothing()
{
    Run run;
    QVERIFY(run.start(makeCatalog(3, 4, 2)));
    QVERIFY(run.openSettings());
    run.resize(1600, 900);
    QQuickItem* page = nullptr;
    QTRY_VERIFY((page = run.item(QStringLiteral("SourcePage"))) != nullptr);
    QQuickItem* stack = findItem(run.root(), QStringLiteral("pageStack"));
    QVERIFY(stack);
    const auto openPage = [page](const QString& name) {
        QVariant opened;
        const bool called = QMetaObject::invokeMethod(page, "openPage", Q_RETURN_ARG(QVariant, opened),
                                                      Q_ARG(QVariant, name), Q_ARG(QVariant, QVariantMap()));
        return called && opened.toBool();
    };

    const test::MessageCapture refused({QStringLiteral("no view named")});
    QVERIFY(!openPage(QStringLiteral("NoSuchPage")));
    QCOMPARE(Navigator::instance()->depth(), 0);
    QVERIFY(waitForFrame(run.window()));
    QCOMPARE(stack->property("depth").toInt(), 0);
    QCOMPARE(refused.messages().size(), 1);

    QVERIFY(openPage(QStringLiteral("LoadingScreen")));
    QCOMPARE(Navigator::instance()->depth(), 1);
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    Navigator::instance()->pop();
    QTRY_COMPARE(stack->property("depth").toInt(), 0);
}

void TestSettingsScreen::sourcePage()
{
    Run run;
    QVERIFY(run.start(makeCatalog(3, 4, 2), [](Prefs& p) {
        p.setStringList("sources",
                        {toJsonText(Source{"Home", SourceType::m3u, "http://127.0.0.1:9/a.m3u", "", ""}.toJson()),
                         toJsonText(Source{"Box", SourceType::xtream, "http://127.0.0.1:9", "me", ""}.toJson())});
    }));
    QVERIFY(run.openSettings());
    run.resize(1600, 900);
    QQuickWindow* w = run.window();
    QTRY_VERIFY(run.item(QStringLiteral("SourcePage")));
    QCOMPARE(run.item(QStringLiteral("currentSource"))->property("sub").toString(),
             QStringLiteral("M3U\n3 channels · 4 movies · 2 series"));
    screenshot(w, kShots, QStringLiteral("source-page"));
    QQuickItem* box = run.item(QStringLiteral("saved-Box"));
    QVERIFY(box);
    QVERIFY(box->property("sub").toString().contains(QStringLiteral("password needed on this device")));

    // Removing asks first; Cancel (focused first) keeps the source.
    press(w, Qt::Key_Right);
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "saved-") == "saved-Box"; }, 60));
    press(w, Qt::Key_Right);
    QVERIFY(pressUntil(w, Qt::Key_Right, [&] { return focusedName(w, "remove-") == "remove-Box"; }, 3));
    press(w, Qt::Key_Return);
    QTRY_COMPARE(focusedName(w, "confirm"), QStringLiteral("confirmCancel"));
    press(w, Qt::Key_Return);
    QCOMPARE(run.startup->app()->sources().size(), 2);
    press(w, Qt::Key_Return);
    QTRY_COMPARE(focusedName(w, "confirm"), QStringLiteral("confirmCancel"));
    press(w, Qt::Key_Right);
    press(w, Qt::Key_Return);
    QTRY_COMPARE(run.startup->app()->sources().size(), 1);

    // Toggling "Hide offline channels" before any check changes nothing.
    QVERIFY(toRow(w, "row-hideDead"));
    press(w, Qt::Key_Return);
    QCOMPARE(setting(run, "hideDead").toBool(), false);
}

// "Reload library" loads the shown source again behind the shell: the user stays on the settings page with
// the focus on the row, and Live keeps its category, as after a refresh.
void TestSettingsScreen::freePlaylistsAddOneSource()
{
    LoopbackServer server;
    QVERIFY(server.isListening());
    server.serve(QStringLiteral("/countries.json"),
                 LoopbackResponse::json(R"([{"name":"Spain","code":"ES"},{"name":"France","code":"FR"},)"
                                        R"({"name":"Bad","code":"../x"}])"));
    const auto playlist = [](const char* name) {
        return LoopbackResponse::text(QByteArray("#EXTM3U\n#EXTINF:-1 group-title=\"G\",") + name
                                          + "\nhttp://127.0.0.1:9/" + name + ".ts\n",
                                      200, "audio/x-mpegurl");
    };
    server.serve(QStringLiteral("/countries/es.m3u"), playlist("Uno"));
    server.serve(QStringLiteral("/countries/fr.m3u"), playlist("Deux"));
    server.serve(QStringLiteral("/categories/news.m3u"), playlist("Trois"));

    Run run;
    QVERIFY(run.start(nullptr));
    QQuickWindow* w = run.window();
    QTRY_VERIFY(run.item(QStringLiteral("setupFree")));
    // The setup screen's button, by keys.
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "setupFree") == "setupFree"; }, 30));
    press(w, Qt::Key_Return);
    QQuickItem* screen = nullptr;
    QTRY_VERIFY((screen = run.item(QStringLiteral("FreePlaylistsScreen"))) != nullptr);
    auto* model = screen->findChild<FreePlaylistsModel*>(QStringLiteral("freePlaylistsModel"));
    QVERIFY(model);
    model->setDirectoryBase(server.base());
    model->setCountriesIndex(server.base() + QStringLiteral("/countries.json"));
    screenshot(w, kShots, QStringLiteral("free-categories"));

    // "News" on the first tab, then Spain and France on the countries tab.
    model->toggle(QStringLiteral("cat-news"));
    QTRY_VERIFY(focusedName(w, "freeBack") == "freeBack");
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return !focusedName(w, "").isEmpty() && w->activeFocusItem()->property("label").toString() == "Categories"; }, 6));
    press(w, Qt::Key_Right);
    press(w, Qt::Key_Return);
    QCOMPARE(model->tab(), 1);
    QTRY_COMPARE(model->shownCount(), 2);  // the bad code is dropped
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "list-") == "list-country-fr"; }, 8));
    press(w, Qt::Key_Return);
    press(w, Qt::Key_Down);
    QCOMPARE(focusedName(w, "list-"), QStringLiteral("list-country-es"));
    press(w, Qt::Key_Return);
    QCOMPARE(focusedName(w, "list-"), QStringLiteral("list-country-es"));  // ticking keeps the focus
    QCOMPARE(model->tickedCount(), 3);
    QCOMPARE(run.item(QStringLiteral("tickedCount"))->property("text").toString(), QStringLiteral("3 selected"));
    screenshot(w, kShots, QStringLiteral("free-countries"));

    QQuickItem* add = run.item(QStringLiteral("freeAdd"));
    QCOMPARE(add->property("text").toString(), QStringLiteral("Add 3 lists"));
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "freeAdd") == "freeAdd"; }, 6)
            || pressUntil(w, Qt::Key_Right, [&] { return focusedName(w, "freeAdd") == "freeAdd"; }, 4));
    press(w, Qt::Key_Return);

    // One combined source, activated; the page closed at once.
    AppState& app = *run.startup->app();
    QTRY_VERIFY(!run.item(QStringLiteral("FreePlaylistsScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(app.current() && !app.loading(), 10000);
    QCOMPARE(app.current()->name, QStringLiteral("Free channels (3 lists)"));
    QCOMPARE(app.current()->url.split(u'\n'),
             (QStringList{server.base() + "/categories/news.m3u", server.base() + "/countries/fr.m3u",
                          server.base() + "/countries/es.m3u"}));
    QCOMPARE(app.errorText(), QString());
    QCOMPARE(app.liveCount(), 3);
    QCOMPARE(app.sources().size(), 1);
}

void TestSettingsScreen::shaderScreen()
{
    Run run;
    QVERIFY(run.startWide());
    QQuickWindow* w = run.window();
    SettingsState& settings = *run.startup->settings();
    const auto ids = [&settings] {
        QStringList out;
        for (const ShaderDef& s : settings.shaders())
            out << s.id;
        return out;
    };
    const auto focusedPart = [w] { return w->activeFocusItem() ? w->activeFocusItem()->objectName() : QString(); };

    // Playback > Shaders opens the screen.
    enterSection(run, 1);
    QVERIFY(toRow(w, QStringLiteral("row-shaders")));
    press(w, Qt::Key_Return);
    QQuickItem* screen = nullptr;
    QTRY_VERIFY((screen = run.item(QStringLiteral("ShaderScreen"))) != nullptr);
    QTRY_COMPARE(focusedPart(), QStringLiteral("shaderBack"));
    QCOMPARE(ids(), (QStringList{"sharpen", "vibrance", "warm", "grain"}));

    // Down to the rows, right to the first row's switch, down to "Night warm", select: it is on.
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return !focusedName(w, "shaderRow-").isEmpty(); }, 4));
    QVERIFY(pressUntil(w, Qt::Key_Right, [&] { return focusedPart() == "body"; }, 3));
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "shaderRow-") == "shaderRow-warm"; }, 4));
    QCOMPARE(focusedPart(), QStringLiteral("body"));
    press(w, Qt::Key_Return);
    QCOMPARE(settings.enabledShaders(), QStringList{"warm"});
    QVERIFY(run.item(QStringLiteral("shaderRow-warm"))->findChild<QQuickItem*>(QStringLiteral("switch"))->property("on").toBool());
    screenshot(w, kShots, QStringLiteral("shaders"));

    // Its handle lifts the row; up twice moves it to the top; select puts it down.
    press(w, Qt::Key_Left);
    QCOMPARE(focusedPart(), QStringLiteral("handle"));
    press(w, Qt::Key_Return);
    QCOMPARE(screen->property("lifted").toInt(), 2);
    press(w, Qt::Key_Up, 2);
    QCOMPARE(ids(), (QStringList{"warm", "sharpen", "vibrance", "grain"}));
    QCOMPARE(settings.shaderOrder(), ids());
    QCOMPARE(focusedName(w, "shaderRow-"), QStringLiteral("shaderRow-warm"));
    QCOMPARE(focusedPart(), QStringLiteral("handle"));
    press(w, Qt::Key_Return);
    QCOMPARE(screen->property("lifted").toInt(), -1);
    press(w, Qt::Key_Down);
    QCOMPARE(focusedName(w, "shaderRow-"), QStringLiteral("shaderRow-sharpen"));  // moving the focus again

    // "Add custom": an empty name is stored as "Custom shader", off and last.
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedPart() == "addShader"; }, 8)
            || pressUntil(w, Qt::Key_Right, [&] { return focusedPart() == "addShader"; }, 4));
    const auto addShader = [&](const QString& source) {
        press(w, Qt::Key_Return);
        QTRY_VERIFY(run.item(QStringLiteral("addShaderDialog")));
        run.item(QStringLiteral("shaderSource"))->setProperty("text", source);
        QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedPart() == "shaderAdd"; }, 6)
                || pressUntil(w, Qt::Key_Tab, [&] { return focusedPart() == "shaderAdd"; }, 6));
        press(w, Qt::Key_Return);
        QTRY_VERIFY(!run.item(QStringLiteral("addShaderDialog")));
        QTRY_COMPARE(focusedPart(), QStringLiteral("addShader"));
    };
    addShader(QStringLiteral("  //!HOOK LUMA\n//!BIND HOOKED\nvec4 hook() { return HOOKED_tex(HOOKED_pos); }\n  "));
    QCOMPARE(settings.customShaders().size(), 1);
    const ShaderDef custom = settings.customShaders().first();
    QCOMPARE(custom.name, QStringLiteral("Custom shader"));
    QVERIFY(custom.id.startsWith(QStringLiteral("custom_")));
    QVERIFY(custom.src.startsWith(QStringLiteral("//!HOOK")) && custom.src.endsWith(u'}'));
    QCOMPARE(ids().last(), custom.id);
    QCOMPARE(settings.enabledShaders(), QStringList{"warm"});
    QTRY_VERIFY(run.item(QStringLiteral("shaderRow-") + custom.id));
    screenshot(w, kShots, QStringLiteral("shaders-custom"));

    // A source without hook() is refused with the message and adds nothing.
    addShader(QStringLiteral("//!HOOK MAIN\nvoid main() {}"));
    QCOMPARE(settings.customShaders().size(), 1);
    QTRY_COMPARE(run.item(QStringLiteral("shaderToast"))->property("text").toString(),
                 QStringLiteral("That does not look like an mpv hook shader (needs //!HOOK and hook())."));

    // Switched on and then deleted, the custom shader is gone and off; built-in rows have no delete button.
    QQuickItem* customRow = run.item(QStringLiteral("shaderRow-") + custom.id);
    QVERIFY(pressUntil(w, Qt::Key_Up, [&] { return focusedName(w, "shaderRow-") == customRow->objectName(); }, 6));
    QVERIFY(pressUntil(w, Qt::Key_Left, [&] { return focusedPart() == "body"; }, 2)
            || pressUntil(w, Qt::Key_Right, [&] { return focusedPart() == "body"; }, 2));
    press(w, Qt::Key_Return);
    QCOMPARE(settings.enabledShaders(), (QStringList{"warm", custom.id}));
    QVERIFY(!run.item(QStringLiteral("shaderRow-warm"))->findChild<QQuickItem*>(QStringLiteral("delete"))->isVisible());
    press(w, Qt::Key_Right);
    QCOMPARE(focusedPart(), QStringLiteral("delete"));
    press(w, Qt::Key_Return);
    QVERIFY(settings.customShaders().isEmpty());
    QCOMPARE(settings.enabledShaders(), QStringList{"warm"});
    QTRY_VERIFY(!run.item(QStringLiteral("shaderRow-") + custom.id));

    // Back leaves for the playback page, whose row counts the enabled shaders.
    press(w, Qt::Key_Escape);
    QTRY_VERIFY(!run.item(QStringLiteral("ShaderScreen")));
    QTRY_VERIFY(run.item(QStringLiteral("row-shaders")));
    QTRY_COMPARE(run.item(QStringLiteral("row-shaders"))->property("sub").toString().section(u' ', 0, 1),
                 QStringLiteral("1 enabled"));
}

QTEST_MAIN(TestSettingsScreen)
#include "tst_settings_screen.moc"
