// The sentence game's home of the madlib layout in the whole program: the sentence's words and their
// pickers with the count of every choice, the count line and the strip of best matches, walked with keys only.
// Screenshots go to screenshots/tst_sentence_home/ beside the binary.
#include "ui/routing/item_router.h"
#include "support/memory_prefs.h"
#include "ui/routing/navigator.h"
#include "home_walk.h"

#include <QSignalSpy>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kShots = QStringLiteral("tst_sentence_home");

// Three films, a series and 45 channels.
CatalogPtr library()
{
    auto c = std::make_shared<Catalog>();
    c->movieCategories = {{"1", "Comedy"}, {"2", "Drama"}};
    c->seriesCategories = {{"1", "Sitcoms"}};
    c->liveCategories = {{"1", "Music"}};
    c->movies = {makeItemIn(MediaKind::movie, "f1", "Laugh Track 2021", "1", "8.6"),
                 makeItemIn(MediaKind::movie, "f2", "Quiet Town 2015", "2", "75"),
                 makeItemIn(MediaKind::movie, "f3", "Old Film 1988", "2", "6.1")};
    c->series = {makeItemIn(MediaKind::series, "s1", "Office Days 2005", "1", "9.1")};
    for (int i = 1; i <= 45; ++i)
        c->live << makeItemIn(MediaKind::live, QString::number(i), QStringLiteral("Channel %1").arg(i), "1");
    return c;
}

struct Run : HomeRun {
    Run() : HomeRun(QStringLiteral("MadlibHome")) {}

    QString countLine() const { return inHome(QStringLiteral("madlibCount"))->property("text").toString(); }
    int stripCount() const
    {
        QQuickItem* strip = inHome(QStringLiteral("madlibStrip"));
        return strip->isVisible() ? strip->property("count").toInt() : 0;
    }
    QString word(const QString& slot) const { return inHome(slot)->property("word").toString(); }
    bool filled(const QString& slot) const { return inHome(slot)->property("filled").toBool(); }
    QQuickItem* picker() const { return item(QStringLiteral("madlibPicker")); }
    QQuickItem* choice(int i) const { return findItem(picker(), QStringLiteral("madlibChoice%1").arg(i)); }
    // The picker's rows as "word count" with a * for the enabled ones.
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; QQuickItem* row = choice(i); ++i) {
            const QVariantMap c = row->property("choice").toMap();
            out << c.value("word").toString() + u' ' + QString::number(c.value("count").toInt())
                       + (row->isEnabled() ? QStringLiteral("*") : QString());
        }
        return out;
    }
    // Opens a word's picker with keys; true once its current row has the focus.
    bool openPicker(const QString& slot)
    {
        if (!walkTo(window(), inHome(slot)))
            return false;
        QTest::keyClick(window(), Qt::Key_Return);
        return QTest::qWaitFor([this] { return picker()->isVisible() && focusedName(window(), "madlibChoice").size() > 0; },
                               velmora::test::kOutcomeWaitMs);
    }
};

}  // namespace

class TestSentenceHome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Navigator::instance()->clear(); }
    void cleanup() { Navigator::instance()->clear(); }

    void sentenceByKeys();
    void emptyCatalogue();
    void narrowPage();
    void punctuationStaysWithItsWord_data();
    void punctuationStaysWithItsWord();
    void tvModeFocusesTheKindWord();
};

void TestSentenceHome::sentenceByKeys()
{
    const CatalogPtr c = library();
    Run run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "madlib"); }, c));
    run.window()->resize(1280, 800);
    QVERIFY(run.ready());
    QQuickWindow* w = run.window();

    // The sentence starts as "movie, anything, any rating, any year"; only the kind is filled.
    QCOMPARE(run.word("madlibKind"), QStringLiteral("movie"));
    QCOMPARE(run.word("madlibMood"), QStringLiteral("anything"));
    QCOMPARE(run.word("madlibRating"), QStringLiteral("any rating"));
    QCOMPARE(run.word("madlibEra"), QStringLiteral("any year"));
    QVERIFY(run.filled("madlibKind"));
    QVERIFY(!run.filled("madlibMood") && !run.filled("madlibRating") && !run.filled("madlibEra"));
    QCOMPARE(run.countLine(), QStringLiteral("3 titles match. Best first:"));
    QCOMPARE(run.stripCount(), 3);
    QVERIFY(!screenshot(w, kShots, QStringLiteral("start")).isEmpty());

    // The kind's picker counts every choice; the current one has the focus.
    QVERIFY(run.openPicker("madlibKind"));
    QCOMPARE(focusedName(w, "madlibChoice"), QStringLiteral("madlibChoice0"));
    QCOMPARE(run.rows(), (QStringList{"movie 3*", "series 1*", "live channel 45*", "anything 49*"}));
    QVERIFY(!screenshot(w, kShots, QStringLiteral("kind-picker")).isEmpty());
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_Down);
    QCOMPARE(focusedName(w, "madlibChoice"), QStringLiteral("madlibChoice2"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!run.picker()->isVisible());
    QCOMPARE(run.word("madlibKind"), QStringLiteral("live channel"));
    QCOMPARE(run.countLine(), QStringLiteral("45 titles match. Best first:"));
    QCOMPARE(run.stripCount(), 30);
    // The focus is back on the word it left.
    QTRY_COMPARE(focusedName(w, "madlib"), QStringLiteral("madlibKind"));

    // Channels have no rating: the rating words that could never match one are not offered.
    QVERIFY(run.openPicker("madlibRating"));
    QCOMPARE(run.rows(), (QStringList{"any rating 45*"}));
    QTest::keyClick(w, Qt::Key_Down);
    QCOMPARE(focusedName(w, "madlibChoice"), QStringLiteral("madlibChoice0"));
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!run.picker()->isVisible());
    QCOMPARE(run.word("madlibRating"), QStringLiteral("any rating"));
    QCOMPARE(run.countLine(), QStringLiteral("45 titles match. Best first:"));

    // A channel of the strip opens with every match, not only the 30 shown, as its zapping list.
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    QVERIFY(walkTo(w, run.inHome(QStringLiteral("madlibTile"))));
    QVERIFY(run.focusInView());
    QVERIFY(!screenshot(w, kShots, QStringLiteral("live")).isEmpty());
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.last().at(0).value<MediaItemRef>().key(), c->live[0].key());
    QCOMPARE(opened.last().at(1).value<MediaQueue>().count(), 45);
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QTRY_VERIFY(run.home()->isVisible() && run.focused());

    // Back to films, then a mood that leaves one title: "title matches", and the mood word is filled.
    QVERIFY(run.openPicker("madlibKind"));
    QVERIFY(walkTo(w, run.choice(0)));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(run.word("madlibKind"), QStringLiteral("movie"));
    QVERIFY(run.openPicker("madlibMood"));
    QCOMPARE(run.rows(), (QStringList{"anything 3*", "funny 1*", "exciting 0", "scary 0", "moving 2*",
                                      "mind-bending 0", "family friendly 0", "true 0"}));
    QVERIFY(walkTo(w, run.choice(1)));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(run.word("madlibMood"), QStringLiteral("funny"));
    QVERIFY(run.filled("madlibMood"));
    QCOMPARE(run.countLine(), QStringLiteral("1 title matches. Best first:"));
    QCOMPARE(run.stripCount(), 1);

    // Choosing the word that is already set changes nothing.
    QVERIFY(run.openPicker("madlibMood"));
    QCOMPARE(focusedName(w, "madlibChoice"), QStringLiteral("madlibChoice1"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!run.picker()->isVisible());
    QCOMPARE(run.word("madlibMood"), QStringLiteral("funny"));
    QCOMPARE(run.countLine(), QStringLiteral("1 title matches. Best first:"));

    // An era: the decade's label is the word.
    QVERIFY(run.openPicker("madlibEra"));
    QCOMPARE(run.rows(), (QStringList{"any year 1*", "2020s 1*", "2010s 0", "2000s 0", "1990s and older 0"}));
    QVERIFY(walkTo(w, run.choice(1)));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(run.word("madlibEra"), QStringLiteral("2020s"));
    QVERIFY(run.filled("madlibEra"));

    // An update of the catalogue shows at once.
    auto more = std::make_shared<Catalog>(*c);
    more->movies << makeItemIn(MediaKind::movie, "f4", "Funny Bones 2024", "2", "9");
    AppStateTestAccess::show(*run.startup->app(), more);
    QTRY_COMPARE(run.countLine(), QStringLiteral("2 titles match. Best first:"));
}

void TestSentenceHome::emptyCatalogue()
{
    Run run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "madlib"); }, std::make_shared<Catalog>()));
    QVERIFY(run.ready());
    QQuickWindow* w = run.window();
    QCOMPARE(run.countLine(), QStringLiteral("Nothing matches. Loosen a word."));
    QVERIFY(!run.inHome(QStringLiteral("madlibStrip"))->isVisible());
    QVERIFY(!screenshot(w, kShots, QStringLiteral("empty")).isEmpty());

    // Every picker shows 0 for each choice, and only the current choice can be chosen.
    const QList<std::pair<QString, QStringList>> pickers{
        {"madlibKind", {"movie 0*", "series 0", "live channel 0", "anything 0"}},
        {"madlibMood", {"anything 0*", "funny 0", "exciting 0", "scary 0", "moving 0", "mind-bending 0",
                        "family friendly 0", "true 0"}},
        {"madlibRating", {"any rating 0*", "well rated 0", "top rated 0"}},
        {"madlibEra", {"any year 0*", "2020s 0", "2010s 0", "2000s 0", "1990s and older 0"}},
    };
    for (const auto& [slot, rows] : pickers) {
        QVERIFY2(run.openPicker(slot), qPrintable(slot));
        QCOMPARE(run.rows(), rows);
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY(!run.picker()->isVisible());
    }
}

void TestSentenceHome::narrowPage()
{
    Run run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "madlib"); }, library()));
    run.window()->resize(560, 900);
    QTRY_VERIFY(!run.shellState()->wide());
    QVERIFY(run.ready());
    QQuickWindow* w = run.window();
    QTRY_COMPARE(run.inHome(QStringLiteral("madlibStrip"))->height(), 190.0);
    // The sentence wraps within the page.
    QQuickItem* sentence = run.inHome(QStringLiteral("madlibSentence"));
    QVERIFY(sentence->height() > run.inHome(QStringLiteral("madlibKind"))->height() * 1.5);
    QVERIFY(!screenshot(w, kShots, QStringLiteral("narrow")).isEmpty());
    // Every word and the strip are reached with the arrow keys and come into view.
    for (const QString& name : {QStringLiteral("madlibEra"), QStringLiteral("madlibTile"), QStringLiteral("madlibKind")}) {
        QVERIFY2(walkTo(w, run.inHome(name)), qPrintable(name));
        QTRY_VERIFY(run.focusInView());
    }
}

void TestSentenceHome::punctuationStaysWithItsWord_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("kind");  // the kind picked
    QTest::addColumn<int>("kindRow");   // its row in the picker
    QTest::newRow("1920x1080") << QSize(1920, 1080) << "movie" << 0;
    QTest::newRow("1280x720") << QSize(1280, 720) << "movie" << 0;
    QTest::newRow("1280x720, live channel") << QSize(1280, 720) << "live channel" << 2;
    QTest::newRow("1024x768") << QSize(1024, 768) << "movie" << 0;
    QTest::newRow("narrow") << QSize(560, 900) << "series" << 1;
}

// However the sentence wraps, a comma or the full stop is drawn after a word on its own line: no line of the
// sentence starts with punctuation.
void TestSentenceHome::punctuationStaysWithItsWord()
{
    QFETCH(QSize, size);
    QFETCH(QString, kind);
    QFETCH(int, kindRow);
    Run run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "madlib"); }, library()));
    run.window()->resize(size);
    QTRY_COMPARE(run.shellState()->width(), size.width());
    QVERIFY(run.ready());
    QQuickWindow* w = run.window();
    if (kindRow > 0) {
        QVERIFY(run.openPicker("madlibKind"));
        const QString row = QStringLiteral("madlibChoice%1").arg(kindRow);
        QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "madlibChoice") == row; }, 5));
        QTest::keyClick(w, Qt::Key_Return);
        QTRY_COMPARE(run.word("madlibKind"), kind);
    }
    QVERIFY(waitUntilStill(w));
    QQuickItem* sentence = run.inHome(QStringLiteral("madlibSentence"));
    // The texts drawn at the sentence's left edge: each starts a line.
    QStringList starts;
    forEachItem(sentence, [&](QQuickItem* item) {
        if (!item->inherits("QQuickText") || !item->isVisible())
            return;
        const QString shown = item->property("text").toString().trimmed();
        if (!shown.isEmpty() && item->mapToItem(sentence, QPointF(0, 0)).x() < 1)
            starts << shown;
    });
    QVERIFY(!starts.isEmpty());
    for (const QString& start : starts)
        QVERIFY2(!QStringLiteral(",.;:").contains(start.front()), qPrintable(u"lines start with: " + starts.join(u" | ")));
    QVERIFY(!screenshot(w, kShots, QStringLiteral("sentence-") + QTest::currentDataTag()).isEmpty());
}

void TestSentenceHome::tvModeFocusesTheKindWord()
{
    Run run;
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setString("layout", "madlib");
            p.setString("tvMode", "on");
        },
        library()));
    QVERIFY(run.ready());
    QTRY_COMPARE(focusedName(run.window(), QStringLiteral("madlib")), QStringLiteral("madlibKind"));
    QCOMPARE(run.inHome(QStringLiteral("madlibStrip"))->height(), 270.0);
    QVERIFY(!screenshot(run.window(), kShots, QStringLiteral("tv")).isEmpty());
}

QTEST_MAIN(TestSentenceHome)
#include "tst_sentence_home.moc"
