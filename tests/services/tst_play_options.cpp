/*
 * Drives the play sheet the way a viewer would: builds PlayOptions from a film, an optional resume
 * point, other copies and the speed from Settings, taps chips by index, then reads the main button
 * and the request. A table covers how taps change the request; a second test covers which chip
 * sections appear, their labels and which chip is selected. Chip indexes in the table depend on
 * the order of the sheet's lists, so reordering a list changes what a row means.
 */
#include "services/playback/play_options.h"

#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;
using Chips = QList<PlayOptions::Chip>;

namespace {

MediaItem film(const QString& id, const QString& name)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = MediaKind::movie;
    f.url = "http://127.0.0.1:9/" + id;
    return MediaItem(f);
}

QStringList labels(const Chips& chips)
{
    QStringList out;
    for (const PlayOptions::Chip& c : chips)
        out << c.label;
    return out;
}

// Gives the index of the first selected chip, or -1 when none is, so an expected 0 also proves
// that the list is not empty.
int selected(const Chips& chips)
{
    for (int i = 0; i < chips.size(); ++i)
        if (chips[i].selected)
            return i;
    return -1;
}

}  // namespace

class TestPlayOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void taps_data();
    void taps();
    void sectionsAndLabels();
};

// A sequence of taps ("start:1", "copy:2", "audio:3", "subs:1", "speed:2") on a sheet for the film
// "Heat 1080p" with copies, and the request its main button returns.
void TestPlayOptions::taps_data()
{
    QTest::addColumn<qint64>("resumeMs");  // -1: no resume point
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("item");    // id of the chosen copy
    QTest::addColumn<qint64>("resumeAt");  // -1: none
    QTest::addColumn<QString>("choices");  // "audio|subLang|subsOn|speed", "-" for absent

    QTest::newRow("no resume point: Play from the start") << qint64(-1) << QStringList{} << QStringList{} << "Play"
                                                          << "f" << qint64(-1) << "-|-|-|-";
    QTest::newRow("resume point: Resume") << qint64(83'000) << QStringList{} << QStringList{} << "Resume" << "f"
                                          << qint64(83'000) << "-|-|-|-";
    QTest::newRow("from the beginning") << qint64(83'000) << QStringList{} << QStringList{"start:1"} << "Play" << "f"
                                        << qint64(-1) << "-|-|-|-";
    // Chip 0 is the given film and chip 1 the first entry of the copies, here c1. The resume point
    // of 83 s belongs to the given film, so the request carries none and the button reads Play.
    QTest::newRow("another copy drops the resume point")
        << qint64(83'000) << QStringList{"Heat 720p"} << QStringList{"copy:1"} << "Play" << "c1" << qint64(-1)
        << "-|-|-|-";
    QTest::newRow("back to the given item brings Resume back")
        << qint64(83'000) << QStringList{"Heat 720p"} << QStringList{"copy:1", "copy:0"} << "Resume" << "f"
        << qint64(83'000) << "-|-|-|-";
    // Off sets only subsOn; the subtitle language stays absent. A language chip, as in the next
    // row, sets both.
    QTest::newRow("subtitles off") << qint64(-1) << QStringList{} << QStringList{"subs:1"} << "Play" << "f"
                                   << qint64(-1) << "-|-|false|-";
    QTest::newRow("Spanish subtitles") << qint64(-1) << QStringList{} << QStringList{"subs:3"} << "Play" << "f"
                                       << qint64(-1) << "-|es,spa|true|-";
    QTest::newRow("subtitles back to Settings") << qint64(-1) << QStringList{} << QStringList{"subs:3", "subs:0"}
                                                << "Play" << "f" << qint64(-1) << "-|-|-|-";
    // Chip 3 is French among the audio chips but Spanish among the subtitle chips, so the two
    // lists do not share indexes. Speed chip 3 is 1.25 because chip 0 is the Settings entry.
    QTest::newRow("French audio at 1.25") << qint64(-1) << QStringList{} << QStringList{"audio:3", "speed:3"} << "Play"
                                          << "f" << qint64(-1) << "fr,fre,fra|-|-|1.25";
    QTest::newRow("audio back to Settings, speed 0.75")
        << qint64(-1) << QStringList{} << QStringList{"audio:12", "audio:0", "speed:1"} << "Play" << "f" << qint64(-1)
        << "-|-|-|0.75";
}

void TestPlayOptions::taps()
{
    QFETCH(qint64, resumeMs);
    QFETCH(QStringList, copies);
    QFETCH(QStringList, taps);
    QFETCH(qint64, resumeAt);
    QList<MediaItem> others;
    // Ids count from 1 so that they match the chip index: copy:1 selects c1.
    for (int i = 0; i < copies.size(); ++i)
        others << film("c" + QString::number(i + 1), copies[i]);
    PlayOptions sheet(film("f", "Heat 1080p"), resumeMs < 0 ? std::nullopt : std::optional(std::chrono::milliseconds(resumeMs)),
                      others, 1.0);
    for (const QString& tap : taps) {
        // Splits "copy:2" into "copy" and 2. The last branch below takes every other section name
        // as a speed tap, so a new kind of tap needs its own branch before it.
        const auto [section, index] = std::pair(tap.section(':', 0, 0), tap.section(':', 1).toInt());
        if (section == "start")
            sheet.chooseStart(index);
        else if (section == "copy")
            sheet.chooseCopy(index);
        else if (section == "audio")
            sheet.chooseAudio(index);
        else if (section == "subs")
            sheet.chooseSubtitles(index);
        else
            sheet.chooseSpeed(index);
    }
    QTEST(sheet.mainLabel(), "button");
    const PlayRequest r = sheet.request();
    QTEST(r.item.id(), "item");
    QCOMPARE(r.resumeAt ? r.resumeAt->count() : -1, resumeAt);
    const PlayChoices& c = r.choices;
    // An absent choice prints as "-", which keeps "nothing chosen" apart from an explicit false
    // for subtitles.
    const QString choices = c.audioLang.value_or("-") + u'|' + c.subLang.value_or("-") + u'|'
        + (c.subsOn ? (*c.subsOn ? "true" : "false") : "-") + u'|' + (c.speed ? QString::number(*c.speed) : "-");
    // QTEST looks up the expected value by column name, which is why button, item and choices are
    // not fetched above.
    QTEST(choices, "choices");
}

void TestPlayOptions::sectionsAndLabels()
{
    // Without a resume point or copies those sections are absent.
    PlayOptions plain(film("f", "Heat"), std::nullopt, {}, 1.0);
    QVERIFY(plain.startChips().isEmpty());
    QVERIFY(plain.copyChips().isEmpty());

    // Two copies with the same quality tag are two chips; the selection follows the tapped one, not equality.
    PlayOptions copies(film("f", "Heat 1080p"), 3'725s, {film("a", "Heat 720p"), film("b", "Heat HD"), film("c", "Heat")},
                       1.0);
    // The tag is read from the name: HD counts as 720p, and a copy without a tag becomes "Other
    // copy".
    QCOMPARE(labels(copies.copyChips()), (QStringList{"1080p", "720p", "720p", "Other copy"}));
    // Chip 2 is film b. A selection matched by label would report chip 1, film a, which is also
    // 720p.
    copies.chooseCopy(2);
    QCOMPARE(selected(copies.copyChips()), 2);
    QCOMPARE(copies.request().item.id(), "b");
    QCOMPARE(labels(copies.startChips()), (QStringList{"Resume 1:02:05", "From the beginning"}));
    QCOMPARE(selected(copies.startChips()), 0);  // still selected; only the request drops the point

    PlayOptions untagged(film("f", "Heat"), std::nullopt, {film("a", "Heat")}, 1.0);
    // Without a tag the given film still differs from its copies, as "This one".
    QCOMPARE(labels(untagged.copyChips()), (QStringList{"This one", "Other copy"}));

    QCOMPARE(labels(plain.speedChips()),
             (QStringList{"As in Settings (1.0×)", "0.75×", "1.0×", "1.25×", "1.5×", "2.0×"}));
    // The speed passed to the constructor shows up in the label of the Settings chip.
    QCOMPARE(PlayOptions(film("f", "Heat"), {}, {}, 1.5).speedChips().first().label, "As in Settings (1.5×)");
    const QStringList subs = labels(plain.subtitleChips());
    QCOMPARE(subs.mid(0, 3), (QStringList{"As in Settings", "Off", "English"}));
    QCOMPARE(subs.size(), 14);  // no "Automatic" row
    QCOMPARE(labels(plain.audioChips()).size(), 13);
    // A fresh sheet has the Settings chip selected in each of these three sections, which matches
    // the absent choices in the rows without taps.
    QCOMPARE(selected(plain.audioChips()), 0);
    QCOMPARE(selected(plain.subtitleChips()), 0);
    QCOMPARE(selected(plain.speedChips()), 0);
}

QTEST_GUILESS_MAIN(TestPlayOptions)
#include "tst_play_options.moc"
