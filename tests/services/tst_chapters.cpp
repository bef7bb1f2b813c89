/*
 * Feeds JSON texts to parseChapters and compares the whole resulting list, so order, titles and
 * start times are checked together. Unusable input is expected to give an empty list.
 */
#include "services/playback/chapters.h"

#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;

class TestChapters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
};

void TestChapters::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Chapter>>("chapters");
    QTest::newRow("empty") << "" << QList<Chapter>{};
    QTest::newRow("blank") << " \n\t" << QList<Chapter>{};
    QTest::newRow("null") << "null" << QList<Chapter>{};
    QTest::newRow("object, not a list") << R"({"time":1,"title":"A"})" << QList<Chapter>{};
    QTest::newRow("not JSON") << "[{time:1}" << QList<Chapter>{};
    // A time of the wrong type rejects the whole list, even the good first entry, whereas a
    // missing or null time only skips its own entry.
    QTest::newRow("a time that is a string spoils the list")
        << R"([{"time":1,"title":"A"},{"time":"2","title":"B"}])" << QList<Chapter>{};
    QTest::newRow("sorted by start")
        << R"([{"time":90,"title":"Episode"},{"time":0,"title":"Intro"},{"time":1500.5,"title":"End Credits"}])"
        << QList<Chapter>{{"Intro", 0ms}, {"Episode", 90000ms}, {"End Credits", 1500500ms}};
    // The dropped entry uses up no number, so the one at 5 seconds is "Chapter 1". Blank and null
    // titles count as untitled.
    QTest::newRow("negative dropped, untitled numbered by accepted ones")
        << R"([{"time":-1,"title":"Gone"},{"time":5},{"time":10,"title":"  "},{"time":20,"title":null}])"
        << QList<Chapter>{{"Chapter 1", 5000ms}, {"Chapter 2", 10000ms}, {"Chapter 3", 20000ms}};
    QTest::newRow("missing or null time skipped, non-objects skipped")
        << R"([{"title":"No time"},{"time":null,"title":"Null"},3,"x",{"time":2,"title":" Two "}])"
        << QList<Chapter>{{"Two", 2000ms}};
    QTest::newRow("title that is not text uses its text form")
        << R"([{"time":1,"title":42},{"time":2,"title":true}])" << QList<Chapter>{{"42", 1000ms}, {"true", 2000ms}};
    // 61.9996 s is 61999.6 ms, which rounds to 62000; cutting off the fraction would give 61999.
    QTest::newRow("millisecond rounding") << R"([{"time":61.9996,"title":"A"}])" << QList<Chapter>{{"A", 62000ms}};
}

void TestChapters::parse()
{
    QFETCH(QString, text);
    QTEST(parseChapters(text), "chapters");
}

QTEST_GUILESS_MAIN(TestChapters)
#include "tst_chapters.moc"
