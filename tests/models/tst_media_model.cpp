#include "models/media_item.h"
#include "models/source.h"
#include "models/tmdb_info.h"
#include "platform/errors.h"

#include <QtTest>

using namespace velmora;

class TestMediaModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys();
    void itemJsonRoundTrip();
    void rareFieldsKeepAbsentAndEmpty();
    void itemFromJson_data();
    void itemFromJson();
    void itemRejects_data();
    void itemRejects();
    void sourceJson();
    void techInfo_data();
    void techInfo();
    void catalogAllAndEmpty();
};

static MediaItem item(const QString& id, MediaKind kind, std::optional<QString> src = {})
{
    MediaItem::Fields f;
    f.id = id;
    f.name = "N";
    f.kind = kind;
    f.src = std::move(src);
    return MediaItem(std::move(f));
}

void TestMediaModel::keys()
{
    QCOMPARE(item("7", MediaKind::series, "B").key(), QString("series:B:7"));
    QCOMPARE(item("7", MediaKind::series).key(), QString("series:7"));
    QCOMPARE(item("88", MediaKind::movie, "Second list").key(), QString("movie:Second list:88"));
    QCOMPARE(item("1234", MediaKind::live).key(), QString("live:1234"));
    // A changed copy gets the key of its new fields.
    QCOMPARE(item("1", MediaKind::live).copyWith([](auto& f) { f.src = "X"; }).key(), QString("live:X:1"));
}

void TestMediaModel::itemJsonRoundTrip()
{
    MediaItem::Fields f;
    f.id = "42";
    f.name = "Canal Ñ";
    f.kind = MediaKind::live;
    f.url = "http://h/s.ts";
    f.cat = "5";
    f.hdr = Headers{{"User-Agent", "X/1, like Y"}, {"Referer", "http://r/"}};
    f.arch = 3;
    f.src = "Extra";
    const MediaItem a(f);
    const Json j = a.toJson();
    const QString expected = QString::fromUtf8(R"({"id":"42","name":"Canal Ñ","kind":"live","url":"http://h/s.ts","poster":null,"cat":"5",)"
                               R"("rating":null,"plot":null,"epg":null,"hdr":{"User-Agent":"X/1, like Y","Referer":"http://r/"},)"
                               R"("arch":3,"src":"Extra"})");
    QCOMPARE(toJsonText(j), expected);
    QCOMPARE(MediaItem::fromJson(j), a);

    // Empty headers, arch 0 and no source leave their keys out; absent url/poster are still written as null.
    f.hdr = Headers{};
    f.arch = 0;
    f.src.reset();
    f.url.reset();
    const Json k = MediaItem(f).toJson();
    QVERIFY(!k.contains("hdr") && !k.contains("arch") && !k.contains("src"));
    QVERIFY(k.at("url").is_null() && k.at("poster").is_null());
}

void TestMediaModel::rareFieldsKeepAbsentAndEmpty()
{
    // Rating, plot, headers and source are kept apart from the rest of the record, and only when one is set:
    // an empty value stays distinct from an absent one through copies, changed copies and the saved form.
    struct Case {
        const char* name;
        std::optional<QString> rating, plot;
        std::optional<Headers> hdr;
        std::optional<QString> src;
    };
    const Case cases[] = {
        {"none set", {}, {}, {}, {}},
        {"only an empty rating", QString(""), {}, {}, {}},
        {"empty texts and headers", QString(""), QString(""), Headers{}, QString("")},
        {"values", QString("7.1"), QString("A plot"), Headers{{"Referer", "http://r/"}}, QString("B")},
    };
    for (const Case& c : cases) {
        MediaItem::Fields f;
        f.id = "9";
        f.name = "N";
        f.kind = MediaKind::movie;
        f.rating = c.rating;
        f.plot = c.plot;
        f.hdr = c.hdr;
        f.src = c.src;
        const MediaItem a(f);
        const auto check = [&](const MediaItem& m, const char* how, bool viaSavedForm) {
            const QByteArray where = QByteArray(c.name) + ", " + how;
            QVERIFY2(m.rating() == c.rating && m.plot() == c.plot && m.src() == c.src, where.constData());
            // The saved form leaves empty headers out, so they read back as none.
            const auto hdr = viaSavedForm && c.hdr && c.hdr->isEmpty() ? std::optional<Headers>() : c.hdr;
            QVERIFY2(m.hdr() == hdr, where.constData());
            QVERIFY2(m.name() == u"N" && m.key() == mediaKey(MediaKind::movie, "9", c.src), where.constData());
        };
        check(a, "built", false);
        const MediaItem copy = a;  // NOLINT: the copy is what is checked
        check(copy, "copied", false);
        check(a.copyWith([](MediaItem::Fields& g) { g.name = "N"; }), "changed copy", false);
        check(MediaItem::fromJson(a.toJson()), "saved and read", true);
        QCOMPARE(a.fields().rating, c.rating);
    }
    // Setting a rare field on a changed copy leaves the original as it was.
    const MediaItem plain = item("1", MediaKind::live);
    const MediaItem rated = plain.copyWith([](MediaItem::Fields& g) { g.rating = QString(""); });
    QVERIFY(!plain.rating() && rated.rating() && rated.rating()->isEmpty());
    QVERIFY(!(plain == rated));
}

void TestMediaModel::itemFromJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("cat");
    QTest::addColumn<int>("arch");
    QTest::addColumn<QString>("header");
    QTest::newRow("no cat, no arch") << R"({"id":"1","name":"a","kind":"movie"})" << "" << 0 << "";
    QTest::newRow("null cat") << R"({"id":"1","name":"a","kind":"movie","cat":null,"arch":null})" << "" << 0 << "";
    QTest::newRow("fraction arch") << R"({"id":"1","name":"a","kind":"live","arch":3.9})" << "" << 3 << "";
    QTest::newRow("number header") << R"({"id":"1","name":"a","kind":"live","hdr":{"X-N":5}})" << "" << 0 << "5";
}

void TestMediaModel::itemFromJson()
{
    QFETCH(QString, json);
    QFETCH(QString, cat);
    QFETCH(int, arch);
    QFETCH(QString, header);
    const MediaItem m = MediaItem::fromJson(*parseJson(json));
    QCOMPARE(m.cat(), cat);
    QCOMPARE(m.arch(), arch);
    if (!header.isEmpty())
        QCOMPARE(m.hdr()->first().second, header);
}

void TestMediaModel::itemRejects_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("unknown kind") << R"({"id":"1","name":"a","kind":"radio"})";
    QTest::newRow("numeric name") << R"({"id":"1","name":5,"kind":"live"})";
    QTest::newRow("missing id") << R"({"name":"a","kind":"live"})";
    QTest::newRow("numeric url") << R"({"id":"1","name":"a","kind":"live","url":3})";
    QTest::newRow("list cat") << R"({"id":"1","name":"a","kind":"live","cat":[]})";
    QTest::newRow("string arch") << R"({"id":"1","name":"a","kind":"live","arch":"2"})";
    QTest::newRow("list headers") << R"({"id":"1","name":"a","kind":"live","hdr":["x"]})";
    QTest::newRow("not an object") << R"(["id"])";
}

void TestMediaModel::itemRejects()
{
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(Error, MediaItem::fromJson(*parseJson(json)));
}

void TestMediaModel::sourceJson()
{
    const Source s = Source::fromJson(*parseJson(QString::fromUtf8(R"({"name":"Home","type":"xtream"})")));
    QCOMPARE(s.type, SourceType::xtream);
    QVERIFY(s.url.isEmpty() && s.user.isEmpty() && s.pass.isEmpty());
    Source full{"Home", SourceType::m3u, "http://x/list.m3u", "u", "p"};
    const QString expected = QString::fromUtf8(R"({"name":"Home","type":"m3u","url":"http://x/list.m3u","user":"u","pass":"p"})");
    QCOMPARE(toJsonText(full.toJson()), expected);
    QCOMPARE(Source::fromJson(full.toJson()), full);
    const Json badType = *parseJson(QString::fromUtf8(R"({"name":"a","type":"ftp"})"));
    const Json badUser = *parseJson(QString::fromUtf8(R"({"name":"a","type":"m3u","user":1})"));
    QVERIFY_THROWS_EXCEPTION(Error, Source::fromJson(badType));
    QVERIFY_THROWS_EXCEPTION(Error, Source::fromJson(badUser));
    QCOMPARE(Source::demo().name, QString("Demo"));
    QCOMPARE(Source::demo().type, SourceType::demo);
}

void TestMediaModel::techInfo_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QString>("resolution");
    QTest::newRow("1080") << 1920 << 1080 << "1080p";
    QTest::newRow("720") << 1280 << 720 << "720p";
    QTest::newRow("576") << 720 << 576 << "576p";
    QTest::newRow("scope 4K") << 3840 << 1600 << "4K";
    QTest::newRow("no width") << 0 << 1080 << "";
}

void TestMediaModel::techInfo()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QString, resolution);
    TechInfo t;
    t.width = w;
    t.height = h;
    QCOMPARE(t.resolution().value_or(QString()), resolution);

    TechInfo c;
    QVERIFY(!c.channels());
    c.audioChannels = 6;
    QCOMPARE(*c.channels(), QString("5.1"));
    c.audioChannels = 3;
    QCOMPARE(*c.channels(), QString("3 ch"));
}

void TestMediaModel::catalogAllAndEmpty()
{
    Catalog c;
    c.live = {item("1", MediaKind::live)};
    c.movies = {item("2", MediaKind::movie)};
    c.series = {item("3", MediaKind::series)};
    const auto all = c.all();
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0].key(), QString("live:1"));
    QCOMPARE(all[2].key(), QString("series:3"));
    QVERIFY(emptyCatalog()->isEmpty());
    QCOMPARE(emptyCatalog().get(), emptyCatalog().get());
}

QTEST_GUILESS_MAIN(TestMediaModel)
#include "tst_media_model.moc"
