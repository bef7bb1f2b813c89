/*
 * Checks the functions that decide whether to offer a skip, the choice of the next episode and the
 * countdown before it plays. Each slot ending in _data fills a table, and Qt Test runs the slot of
 * the same name once per row. Titles are sorted into intro and credits words, which the chapter
 * offers build on, while a jump accepted by learnIntro gives the kind of window that
 * introHintFromMemory turns into an offer. Positions and durations are passed in as plain values
 * and the countdown is ticked by hand, so nothing here waits for real time.
 */
#include "services/playback/chapters.h"
#include "services/playback/next_episode.h"
#include "services/playback/skip_memory.h"

#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;

using ms = std::chrono::milliseconds;
using OptHint = std::optional<SkipHint>;
using OptWindow = std::optional<IntroWindow>;
// Table cells are stored by meta type, so these column types are declared here, at global scope
// because the macro specialises a Qt template.
Q_DECLARE_METATYPE(OptHint)
Q_DECLARE_METATYPE(OptWindow)
Q_DECLARE_METATYPE(ms)
Q_DECLARE_METATYPE(IntroWindow)

namespace {

// The id doubles as the name and the kind is movie throughout, so the expected results follow from
// ids and list order alone.
MediaItem episode(const QString& id, std::optional<QString> url = QStringLiteral("http://127.0.0.1:9/e"))
{
    MediaItem::Fields f;
    f.id = id;
    f.name = id;
    f.kind = MediaKind::movie;
    f.url = std::move(url);
    return MediaItem(std::move(f));
}

// The time is where the skip lands, not the position at which the offer appears.
OptHint intro(ms to) { return SkipHint{SkipKind::intro, to}; }
OptHint credits(ms to) { return SkipHint{SkipKind::credits, to}; }

}  // namespace

// The offers to skip intros and credits, the intro windows learned from the user's jumps, and the episode
// that comes next.
class TestSkipOffers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titles_data();
    void titles();
    void chapterOffers_data();
    void chapterOffers();
    void learning_data();
    void learning();
    void memoryOffers_data();
    void memoryOffers();
    void nextEpisode();
    void upNextCountsDownFromTen();
};

// Matching ignores case and takes whole words: "Theme park" counts, "Themes" and "Introduction" do
// not. The two answers are independent, so "Opening credits" is true in both columns; which one
// wins is settled in the chapter offers.
void TestSkipOffers::titles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("intro");
    QTest::addColumn<bool>("credits");
    QTest::newRow("Intro") << "Intro" << true << false;
    QTest::newRow("Recap and opening") << "Recap and opening" << true << false;
    QTest::newRow("Theme park, a whole word") << "Theme park" << true << false;
    QTest::newRow("Themes is not theme") << "Themes" << false << false;
    QTest::newRow("Credit roll") << "Credit roll" << false << true;
    QTest::newRow("END CREDITS") << "END CREDITS" << false << true;
    QTest::newRow("Opening credits names both") << "Opening credits" << true << true;
    QTest::newRow("Cold open") << "Cold open" << true << false;
    QTest::newRow("Introduction is another word") << "Introduction" << false << false;
    QTest::newRow("Episode") << "Episode" << false << false;
}

void TestSkipOffers::titles()
{
    QFETCH(QString, title);
    QTEST(isIntroTitle(title), "intro");
    QTEST(isCreditsTitle(title), "credits");
}

void TestSkipOffers::chapterOffers_data()
{
    QTest::addColumn<QList<Chapter>>("chapters");
    QTest::addColumn<ms>("position");
    QTest::addColumn<ms>("duration");
    QTest::addColumn<OptHint>("offer");
    // A chapter carries only its start, so its end is the start of the next one: this intro runs
    // from 0 to 90 s, and 90 s is the target of the skip.
    const QList<Chapter> introEpisode{{"Intro", 0ms}, {"Episode", 90s}};
    QTest::newRow("no chapters") << QList<Chapter>{} << ms(10s) << ms(100s) << OptHint{};
    QTest::newRow("before the only chapter") << QList<Chapter>{{"Intro", 5s}} << ms(4s) << ms(100s) << OptHint{};
    QTest::newRow("intro at its start") << introEpisode << ms(0s) << ms(1500s) << intro(90s);
    QTest::newRow("intro at 87.9 s") << introEpisode << ms(87900) << ms(1500s) << intro(90s);
    // An offer needs more than 2 s of the chapter left. At 87.9 s there are 2.1 s to go and it
    // stands; at 88 s exactly 2 s remain and it is gone.
    QTest::newRow("intro at 88 s: too close to its end") << introEpisode << ms(88s) << ms(1500s) << OptHint{};
    QTest::newRow("episode chapter offers nothing") << introEpisode << ms(100s) << ms(1500s) << OptHint{};
    const QList<Chapter> endCredits{{"Episode", 0ms}, {"End Credits", 22min}};
    // The last chapter has no successor, so the duration closes it: credits from 22:00 skip to
    // 24:00.
    QTest::newRow("last chapter credits to the duration") << endCredits << ms(22min) << ms(24min) << credits(24min);
    QTest::newRow("credits until 23:58 (not included)") << endCredits << ms(23min + 57999ms) << ms(24min)
                                                       << credits(24min);
    QTest::newRow("credits at 23:58") << endCredits << ms(23min + 58s) << ms(24min) << OptHint{};
    // A duration of 0 means unknown. The last chapter then has no end to jump to, so nothing is
    // offered.
    QTest::newRow("last chapter, duration unknown") << endCredits << ms(22min + 10s) << ms(0) << OptHint{};
    // A title with both kinds of word gives a credits offer, even for the first chapter of the
    // title.
    QTest::newRow("both words: credits")
        << QList<Chapter>{{"Opening credits", 0ms}, {"Episode", 60s}} << ms(1s) << ms(1500s) << credits(60s);
}

void TestSkipOffers::chapterOffers()
{
    QFETCH(QList<Chapter>, chapters);
    QFETCH(ms, position);
    QFETCH(ms, duration);
    QTEST(skipHintAt(chapters, position, duration), "offer");
}

void TestSkipOffers::learning_data()
{
    QTest::addColumn<ms>("from");
    QTest::addColumn<ms>("to");
    QTest::addColumn<ms>("duration");
    QTest::addColumn<bool>("learned");
    // Three limits are met at once and all are inclusive: a start at 480 s, a jump of 45 s and a
    // duration of 900 s. The refused rows below each break one of them or the upper limit of 240
    // s.
    QTest::newRow("at the limits") << ms(480s) << ms(525s) << ms(900s) << true;
    // The target moves along with the start to keep the jump at 45 s, so the late start alone
    // causes the refusal.
    QTest::newRow("starts at 481 s") << ms(481s) << ms(526s) << ms(900s) << false;
    QTest::newRow("a jump of 44 s") << ms(60s) << ms(104s) << ms(2700s) << false;
    QTest::newRow("a jump of 240 s") << ms(60s) << ms(300s) << ms(2700s) << true;
    QTest::newRow("a jump of 241 s") << ms(60s) << ms(301s) << ms(2700s) << false;
    QTest::newRow("a title of 899 s") << ms(60s) << ms(150s) << ms(899s) << false;
    QTest::newRow("90 s at 1:00 in 45 minutes") << ms(60s) << ms(150s) << ms(45min) << true;
    QTest::newRow("a jump backwards") << ms(150s) << ms(60s) << ms(45min) << false;
}

void TestSkipOffers::learning()
{
    QFETCH(ms, from);
    QFETCH(ms, to);
    QFETCH(ms, duration);
    QFETCH(bool, learned);
    // An accepted jump is kept exactly as made, with no rounding or padding of either end.
    QCOMPARE(learnIntro(from, to, duration), learned ? OptWindow(IntroWindow{from, to}) : OptWindow{});
}

void TestSkipOffers::memoryOffers_data()
{
    QTest::addColumn<IntroWindow>("window");
    QTest::addColumn<ms>("position");
    QTest::addColumn<ms>("duration");
    QTest::addColumn<OptHint>("offer");
    const IntroWindow early{15s, 75s};
    const IntroWindow later{120s, 200s};
    const IntroWindow learned{60s, 150s};
    // Offers normally open 10 s before the window, which would be 5 s here. A window this close to
    // the beginning is offered from position 0 instead.
    QTest::newRow("early window from position 0") << early << ms(0) << ms(1500s) << intro(75s);
    QTest::newRow("early window at 71.999 s") << early << ms(71999) << ms(1500s) << intro(75s);
    // The offer closes 3 s before the window ends: 75 - 3 = 72 s, and 72 s itself is already too
    // late. The rows at 197 s and 147 s follow the same sum.
    QTest::newRow("early window at 72 s") << early << ms(72s) << ms(1500s) << OptHint{};
    QTest::newRow("later window at 109.999 s") << later << ms(109999) << ms(1500s) << OptHint{};
    QTest::newRow("later window opens at 110 s") << later << ms(110s) << ms(1500s) << intro(200s);
    QTest::newRow("later window at 196.999 s") << later << ms(196999) << ms(1500s) << intro(200s);
    QTest::newRow("later window at 197 s") << later << ms(197s) << ms(1500s) << OptHint{};
    // The window ends at 200 s, which is also the duration, so the skip would land on the end of
    // the title and is withheld.
    QTest::newRow("window reaching the end") << later << ms(150s) << ms(200s) << OptHint{};
    // With the duration unknown (0) that check cannot apply, and the same window at the same
    // position is offered.
    QTest::newRow("duration unknown") << later << ms(150s) << ms(0) << intro(200s);
    QTest::newRow("learned 1:00 to 2:30 at 0:50") << learned << ms(50s) << ms(45min) << intro(150s);
    QTest::newRow("learned 1:00 to 2:30 at 2:26.999") << learned << ms(146999) << ms(45min) << intro(150s);
    QTest::newRow("learned 1:00 to 2:30 at 2:27") << learned << ms(147s) << ms(45min) << OptHint{};
    QTest::newRow("learned 1:00 to 2:30 at 0:49") << learned << ms(49s) << ms(45min) << OptHint{};
}

void TestSkipOffers::memoryOffers()
{
    QFETCH(IntroWindow, window);
    QFETCH(ms, position);
    QFETCH(ms, duration);
    QTEST(introHintFromMemory(window, position, duration), "offer");
}

void TestSkipOffers::nextEpisode()
{
    const QList<MediaItem> list{episode("e1"), episode("e2"), episode("e3")};
    QCOMPARE(nextEpisodeAfter(list, episode("e1")), std::optional(episode("e2")));
    QVERIFY(!nextEpisodeAfter(list, episode("e3")));  // the last one
    QVERIFY(!nextEpisodeAfter(list, episode("x")));   // not in the list
    // A list that is absent and a list that is empty give the same answer, no next episode.
    QVERIFY(!nextEpisodeAfter(std::nullopt, episode("e1")));
    QVERIFY(!nextEpisodeAfter(QList<MediaItem>{}, episode("e1")));
    // Two entries of one key: the first one counts.
    const QList<MediaItem> twice{episode("a"), episode("b"), episode("a"), episode("c")};
    QCOMPARE(nextEpisodeAfter(twice, episode("a")), std::optional(episode("b")));
}

void TestSkipOffers::upNextCountsDownFromTen()
{
    UpNextCountdown countdown;
    // A tick before start is harmless and reports idle.
    QCOMPARE(countdown.tick(), UpNextCountdown::Step::idle);
    countdown.start();
    // The full count is read before the first tick, as start already sets it to 10.
    QStringList seen{QString::number(countdown.left())};
    UpNextCountdown::Step step;
    // Nine ticks report counted and leave 9 down to 1. The tenth ends the loop, and since idle
    // would end it too, the step is compared afterwards.
    while ((step = countdown.tick()) == UpNextCountdown::Step::counted)
        seen << QString::number(countdown.left());
    QCOMPARE(step, UpNextCountdown::Step::play);
    QCOMPARE(seen.join(u' '), QStringLiteral("10 9 8 7 6 5 4 3 2 1"));
    QVERIFY(!countdown.running());
    // A finished countdown can be started again. Cancelling it after one tick drops the remaining
    // 9 to 0 and makes further ticks idle.
    countdown.start();
    countdown.tick();
    countdown.cancel();
    QCOMPARE(countdown.tick(), UpNextCountdown::Step::idle);
    QCOMPARE(countdown.left(), 0);
}

QTEST_GUILESS_MAIN(TestSkipOffers)
#include "tst_skip_offers.moc"
