/*
 * Checks how a position in milliseconds becomes clock text, one table row at a time, and that
 * PlayChoices compares by value and starts with its audio, subtitle switch and speed unset.
 */
#include "services/playback/play_choices.h"

#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;

class TestPlayChoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this table with clockText through the _data suffix and runs clockText once per
    // row.
    void clockText_data();
    void clockText();
    void choicesCompareByValue();
};

void TestPlayChoices::clockText_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0:00";
    QTest::newRow("59 s") << qint64(59'000) << "0:59";
    QTest::newRow("83 s") << qint64(83'000) << "1:23";
    QTest::newRow("fraction cut") << qint64(83'999) << "1:23";
    QTest::newRow("10 min") << qint64(600'000) << "10:00";
    QTest::newRow("just under an hour") << qint64(3'599'999) << "59:59";
    QTest::newRow("one hour") << qint64(3'600'000) << "1:00:00";
    QTest::newRow("3725 s") << qint64(3'725'000) << "1:02:05";
    // 10 h plus 61 s gives 10:01:01: minutes and seconds are padded to two digits.
    QTest::newRow("long") << qint64(36'000'000 + 61'000) << "10:01:01";
}

void TestPlayChoices::clockText()
{
    QFETCH(qint64, ms);
    QTEST(clock(std::chrono::milliseconds(ms)), "text");
}

void TestPlayChoices::choicesCompareByValue()
{
    QCOMPARE(PlayChoices{}, PlayChoices{});
    QVERIFY(!PlayChoices{}.audioLang && !PlayChoices{}.subsOn && !PlayChoices{}.speed);
    // Only subsOn differs here, so equality has to look at it.
    QVERIFY((PlayChoices{QStringLiteral("en"), {}, false, {}}) != (PlayChoices{QStringLiteral("en"), {}, true, {}}));
}

QTEST_GUILESS_MAIN(TestPlayChoices)
#include "tst_play_choices.moc"
