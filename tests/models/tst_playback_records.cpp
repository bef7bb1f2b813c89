#include "models/intro_window.h"
#include "models/shader_def.h"
#include "platform/errors.h"

#include <QtTest>

using namespace velmora;

class TestPlaybackRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shaderFromJson_data();
    void shaderFromJson();
    void shaderToJson();
    void reconcileOrder_data();
    void reconcileOrder();
    void introFromJson_data();
    void introFromJson();
    void introRoundTrip();
};

void TestPlaybackRecords::shaderFromJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("desc");  // null: the read fails
    QTest::newRow("all fields") << R"({"id":"a","name":"A","desc":"d","src":"s"})" << "d";
    QTest::newRow("desc missing") << R"({"id":"a","name":"A","src":"s"})" << "";
    QTest::newRow("desc null") << R"({"id":"a","name":"A","desc":null,"src":"s"})" << "";
    QTest::newRow("extra field") << R"({"id":"a","name":"A","src":"s","builtIn":true})" << "";
    QTest::newRow("id missing") << R"({"name":"A","src":"s"})" << QString();
    QTest::newRow("name missing") << R"({"id":"a","src":"s"})" << QString();
    QTest::newRow("src missing") << R"({"id":"a","name":"A"})" << QString();
    QTest::newRow("src null") << R"({"id":"a","name":"A","src":null})" << QString();
    QTest::newRow("id a number") << R"({"id":1,"name":"A","src":"s"})" << QString();
    QTest::newRow("desc a number") << R"({"id":"a","name":"A","src":"s","desc":2})" << QString();
    QTest::newRow("not an object") << R"(["a","A","s"])" << QString();
}

void TestPlaybackRecords::shaderFromJson()
{
    QFETCH(QString, json);
    QFETCH(QString, desc);
    const Json j = *parseJson(json);
    if (desc.isNull()) {
        QVERIFY_THROWS_EXCEPTION(Error, ShaderDef::fromJson(j));
        return;
    }
    const ShaderDef s = ShaderDef::fromJson(j);
    QCOMPARE(s, (ShaderDef{"a", "A", desc, "s", false}));
}

void TestPlaybackRecords::shaderToJson()
{
    const ShaderDef s{"warm", "Night warm", "", "//!HOOK OUTPUT\n", true};
    QCOMPARE(toJsonText(s.toJson()), QString("{\"id\":\"warm\",\"name\":\"Night warm\",\"desc\":\"\",\"src\":\"//!HOOK OUTPUT\\n\"}"));
    QCOMPARE(ShaderDef::fromJson(s.toJson()), (ShaderDef{"warm", "Night warm", "", "//!HOOK OUTPUT\n", false}));
}

void TestPlaybackRecords::reconcileOrder_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("shaders");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no stored order") << QStringList{} << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
    QTest::newRow("stored first") << QStringList{"c", "a"} << QStringList{"a", "b", "c"} << QStringList{"c", "a", "b"};
    QTest::newRow("unknown stored ids dropped") << QStringList{"x", "b"} << QStringList{"a", "b"} << QStringList{"b", "a"};
    QTest::newRow("repeated stored id once") << QStringList{"b", "a", "b"} << QStringList{"a", "b"} << QStringList{"b", "a"};
    QTest::newRow("repeated shader id once") << QStringList{} << QStringList{"a", "b", "a"} << QStringList{"a", "b"};
    QTest::newRow("no shaders") << QStringList{"a"} << QStringList{} << QStringList{};
}

void TestPlaybackRecords::reconcileOrder()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, shaders);
    QFETCH(QStringList, expected);
    QList<ShaderDef> list;
    for (const QString& id : shaders)
        list << ShaderDef{id, id, "", "src", false};
    QCOMPARE(velmora::reconcileOrder(stored, list), expected);
}

void TestPlaybackRecords::introFromJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<bool>("ok");
    QTest::newRow("whole") << R"({"f":12000,"t":85000})" << qint64(12000) << qint64(85000) << true;
    QTest::newRow("fractions truncated") << R"({"f":1500.9,"t":-0.5})" << qint64(1500) << qint64(0) << true;
    QTest::newRow("extra member") << R"({"f":0,"t":1,"x":"y"})" << qint64(0) << qint64(1) << true;
    QTest::newRow("f missing") << R"({"t":1})" << qint64(0) << qint64(0) << false;
    QTest::newRow("t text") << R"({"f":0,"t":"90000"})" << qint64(0) << qint64(0) << false;
    QTest::newRow("t null") << R"({"f":0,"t":null})" << qint64(0) << qint64(0) << false;
    QTest::newRow("out of range") << R"({"f":1e300,"t":1})" << qint64(0) << qint64(0) << false;
    QTest::newRow("not an object") << "[0,1]" << qint64(0) << qint64(0) << false;
}

void TestPlaybackRecords::introFromJson()
{
    QFETCH(QString, json);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(bool, ok);
    const Json j = *parseJson(json);
    if (!ok) {
        QVERIFY_THROWS_EXCEPTION(Error, IntroWindow::fromJson(j));
        return;
    }
    const IntroWindow w = IntroWindow::fromJson(j);
    QCOMPARE(qint64(w.start.count()), from);
    QCOMPARE(qint64(w.end.count()), to);
}

void TestPlaybackRecords::introRoundTrip()
{
    using std::chrono::milliseconds;
    const IntroWindow w{milliseconds(61'250), milliseconds(142'000)};
    QCOMPARE(toJsonText(w.toJson()), QString(R"({"f":61250,"t":142000})"));
    QCOMPARE(IntroWindow::fromJson(w.toJson()), w);
    QVERIFY(!(w == (IntroWindow{milliseconds(61'250), milliseconds(142'001)})));
}

QTEST_GUILESS_MAIN(TestPlaybackRecords)
#include "tst_playback_records.moc"
