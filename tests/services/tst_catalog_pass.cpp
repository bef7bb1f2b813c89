/*
 * Checks the lookup helpers used when going through a catalog: a hash table and set keyed by text,
 * and a per-category store that makes a value on first need and hands it out again afterwards. The
 * table tests go through growth, replacement and forced hash collisions. The store is tested by
 * counting how often its maker function runs.
 */
#include "services/library/catalog_pass.h"

#include <QtTest>

using namespace velmora;

namespace {

MediaItem item(const QString& id, const QString& cat, MediaKind kind = MediaKind::movie)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = id;
    f.kind = kind;
    f.cat = cat;
    return MediaItem(std::move(f));
}

}  // namespace

class TestCatalogPass : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableFindsWhatWasInsertedThroughGrowth();
    void tableSurvivesCollidingHashes();
    void perCategoryMakesOncePerKindAndId();
};

void TestCatalogPass::tableFindsWhatWasInsertedThroughGrowth()
{
    TextTable<int> table;
    QVERIFY(table.isEmpty());
    QVERIFY(!table.find(u"x"));
    for (int i = 0; i < 5000; ++i)
        table.insert(QStringLiteral("live:%1").arg(i), i);
    // Replacing leaves 5000 entries: even numbers now hold their negative, odd ones their first
    // value.
    for (int i = 0; i < 5000; i += 2)
        table.insert(QStringLiteral("live:%1").arg(i), -i);  // replaced, not added
    QCOMPARE(table.size(), 5000);
    for (int i = 0; i < 5000; ++i) {
        const QString key = QStringLiteral("live:%1").arg(i);
        // Insertion hashed the text itself, so passing textHash here must lead to the same entry.
        const int* v = table.find(key, textHash(key));
        QVERIFY(v);
        QCOMPARE(*v, i % 2 ? i : -i);
    }
    QVERIFY(!table.find(u"live:5000"));
    QVERIFY(!table.find(u"live:"));
    QVERIFY(!table.find(u""));
    table.insert(QString(), 7);  // the empty text is a text like any other
    QCOMPARE(*table.find(u""), 7);
}

void TestCatalogPass::tableSurvivesCollidingHashes()
{
    // Every text under one hash value: only the text comparison tells them apart.
    TextTable<int> table;
    // The hash is supplied by the caller, here 42 for each text.
    for (int i = 0; i < 100; ++i)
        table.insert(QString::number(i), 42, i);
    for (int i = 0; i < 100; ++i)
        QCOMPARE(*table.find(QString::number(i), 42), i);
    QVERIFY(!table.find(u"100", 42));
    // "5" is stored, but under 42: a lookup needs the hash the text was inserted with.
    QVERIFY(!table.find(u"5", 43));

    TextSet set(QSet<QString>{QStringLiteral("a"), QStringLiteral("b")});
    QVERIFY(set.contains(u"a"));
    QVERIFY(!set.contains(u"c"));
    QVERIFY(TextSet().isEmpty());
}

void TestCatalogPass::perCategoryMakesOncePerKindAndId()
{
    // Equal ids in separate text objects, the same id object again, and one id under two kinds.
    const QList<MediaItem> items{item("1", QStringLiteral("c1")), item("2", QStringLiteral("c1")),
                                 item("3", QStringLiteral("c2")), item("4", QStringLiteral("c1")),
                                 item("5", QStringLiteral("c1"), MediaKind::series), item("6", QString())};
    // A value is kept per kind and category together, so c1 is made once for movies and once for
    // series.
    PerCategory<QString> names;
    int made = 0;
    QStringList seen;
    for (const MediaItem& m : items) {
        seen << names.get(m, [&]() -> QString {
            ++made;
            return mediaKindName(m.kind()) + u'/' + m.cat();
        });
    }
    // movie/c1, movie/c2, series/c1 and movie with an empty category; the other two items reuse
    // movie/c1.
    QCOMPARE(made, 4);
    QCOMPARE(seen, QStringList({"movie/c1", "movie/c1", "movie/c2", "movie/c1", "series/c1", "movie/"}));
}

QTEST_GUILESS_MAIN(TestCatalogPass)
#include "tst_catalog_pass.moc"
