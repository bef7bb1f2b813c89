/*
 * Tests how a language setting becomes one of the app's language codes, and how that code changes
 * the texts looked up. The chosen language belongs to the whole process and not to a test object,
 * so a call to L10n::use() in one test is still in force in the next. Each test row therefore
 * starts from English and switches from there. The expected texts come from the real translation
 * tables, so rewording one of these entries means changing the row here too.
 */
#include "l10n/l10n.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

// Qt Test finds the slots by name: a slot ending in _data fills the table for its namesake, which
// then runs once per row. Renaming one of a pair without the other breaks the link.
class TestL10n : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void resolve_data();
    void resolve();
    void useReportsOnlyChanges();
    void switchingChangesLookups_data();
    void switchingChangesLookups();
    void unknownTextStaysInEveryLanguage_data();
    void unknownTextStaysInEveryLanguage();
    void trfFillsPlaceholders_data();
    void trfFillsPlaceholders();
};

// Runs before every row as well as before every test function, so a row that ends in Spanish can't
// change the result of the next one.
void TestL10n::init()
{
    L10n::use(QStringLiteral("en"));
}

void TestL10n::cleanupTestCase()
{
    L10n::use(QStringLiteral("en"));
}

void TestL10n::resolve_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("systemLocale");
    QTest::addColumn<QString>("code");
    QTest::newRow("system, German") << "system" << "de_DE" << "en";
    // The territory is dropped: "pt_BR" gives "pt" and "es_MX" gives "es". German has no table, so
    // the row above ends at "en".
    QTest::newRow("system, Brazilian Portuguese") << "system" << "pt_BR" << "pt";
    QTest::newRow("system, Mexican Spanish") << "system" << "es_MX" << "es";
    QTest::newRow("system, Swiss Italian") << "system" << "it_CH" << "it";
    QTest::newRow("system, British English") << "system" << "en_GB" << "en";
    QTest::newRow("fixed code beats the system") << "es" << "de_DE" << "es";
    QTest::newRow("unsupported code") << "fr" << "pt_BR" << "en";
    QTest::newRow("codes compare exactly") << "ES" << "de_DE" << "en";
    // Only the system locale is cut down to its language. A setting must equal a code as it
    // stands, so "pt-BR" gives "en" and not "pt".
    QTest::newRow("no territory in the setting") << "pt-BR" << "de_DE" << "en";
    QTest::newRow("empty") << "" << "it_IT" << "en";
}

void TestL10n::resolve()
{
    QFETCH(QString, setting);
    QFETCH(QString, systemLocale);
    QFETCH(QString, code);
    QCOMPARE(AppLanguage::resolve(setting, QLocale(systemLocale)), code);
}

void TestL10n::useReportsOnlyChanges()
{
    // The spy is made after init() has already chosen English, so its count starts at zero and
    // covers only the switches below.
    QSignalSpy changed(L10n::instance(), &L10n::languageChanged);
    QCOMPARE(L10n::current(), QStringLiteral("en"));

    QVERIFY(L10n::use(QStringLiteral("es")));
    QVERIFY(!L10n::use(QStringLiteral("es")));
    // "system" on a Spanish machine is the same language: nothing to rebuild.
    QVERIFY(!L10n::use(QStringLiteral("system"), QLocale(QStringLiteral("es_ES"))));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(L10n::current(), QStringLiteral("es"));
    QCOMPARE(L10n::locale().language(), QLocale::Spanish);

    // An unsupported setting falls back to English, which is a change from Spanish.
    QVERIFY(L10n::use(QStringLiteral("fr")));
    QCOMPARE(L10n::current(), QStringLiteral("en"));
    QCOMPARE(L10n::locale().language(), QLocale::English);
    QCOMPARE(changed.count(), 2);
}

void TestL10n::switchingChangesLookups_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("live");
    QTest::addColumn<QString>("theater");
    QTest::addColumn<QString>("ok");
    QTest::newRow("en") << "en" << "Live" << "Theater" << "OK";
    QTest::newRow("es") << "es" << "En directo" << "Modo cine" << "Aceptar";
    QTest::newRow("it") << "it" << "Diretta" << "Modalità cinema" << "OK";
    QTest::newRow("pt") << "pt" << "Ao vivo" << "Modo cinema" << "OK";
}

void TestL10n::switchingChangesLookups()
{
    QFETCH(QString, code);
    QFETCH(QString, live);
    QFETCH(QString, theater);
    QFETCH(QString, ok);

    // Start from another language so the switch to the row's language really happens.
    L10n::use(code == QLatin1String("es") ? QStringLiteral("it") : QStringLiteral("es"));
    // use() returns true only for a real change, so this check depends on the detour through
    // another language above. For the "en" row the path is en, es, en.
    QVERIFY(L10n::use(code));
    QCOMPARE(velmora::tr(QStringLiteral("Live")), live);
    QCOMPARE(velmora::tr(QStringLiteral("Theater")), theater);
    QCOMPARE(velmora::tr(QStringLiteral("OK")), ok);
    // The lookup QML makes with qsTranslate("Velmora", ...) goes through the same translator.
    QCOMPARE(QCoreApplication::translate("Velmora", "Live"), live);

    // Back to English: the keys again, nothing left over from the table.
    L10n::use(QStringLiteral("en"));
    QCOMPARE(velmora::tr(QStringLiteral("Live")), QStringLiteral("Live"));
    QCOMPARE(QCoreApplication::translate("Velmora", "Live"), QStringLiteral("Live"));
}

void TestL10n::unknownTextStaysInEveryLanguage_data()
{
    QTest::addColumn<QString>("code");
    for (const auto& language : AppLanguage::all())
        QTest::newRow(qPrintable(language.code)) << language.code;
}

void TestL10n::unknownTextStaysInEveryLanguage()
{
    QFETCH(QString, code);
    L10n::use(code);
    QCOMPARE(L10n::current(), code);
    // The lookup is exact: "live" and "Live " differ from the key "Live" only by case or a
    // trailing space, and must come back untouched.
    for (const QString& text : {QStringLiteral("Not a key of the table"), QStringLiteral("live"),
                               QStringLiteral("Live "), QStringLiteral("Catégorie ñ ✓"), QString()})
        QCOMPARE(velmora::tr(text), text);
}

void TestL10n::trfFillsPlaceholders_data()
{
    using Values = QList<std::pair<QString, QVariant>>;
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("expected");

    // The table is searched with the unfilled key and the values go in afterwards. A text already
    // holding "3" and "10" would match no entry.
    QTest::newRow("Spanish value filled") << "es" << "Checking… {done} of {total}"
                                          << Values{{"done", 3}, {"total", 10}} << "Comprobando… 3 de 10";
    QTest::newRow("English is the key") << "en" << "Checking… {done} of {total}"
                                        << Values{{"done", 3}, {"total", 10}} << "Checking… 3 of 10";
    QTest::newRow("number uses its text form") << "en" << "{n} results" << Values{{"n", 5}} << "5 results";
    // The fraction keeps its point in Italian too, "1.5" and not "1,5": values are not formatted
    // for the language.
    QTest::newRow("fraction uses its text form") << "it" << "Step {n} of {total}"
                                                 << Values{{"n", 1.5}, {"total", qint64(12)}}
                                                 << "Passo 1.5 di 12";
    QTest::newRow("placeholder without a value stays")
        << "pt" << "Now: {now}   ·   Next: {next}" << Values{{"now", "News"}} << "Agora: News   ·   A seguir: {next}";
    QTest::newRow("value for no placeholder is ignored")
        << "en" << "Casting to {name}" << Values{{"host", "tv"}, {"name", "Kitchen"}} << "Casting to Kitchen";
    QTest::newRow("every occurrence replaced") << "en" << "{n}/{n}" << Values{{"n", 2}} << "2/2";
    QTest::newRow("text without entry still filled")
        << "es" << "Hello {name}" << Values{{"name", "Ana"}} << "Hello Ana";
    // Each value is applied to the result of the one before: "{a} {b}" becomes "{b} {b}", then "x
    // x". With the two entries swapped the result would be "{b} x".
    QTest::newRow("entries applied in list order")
        << "en" << "{a} {b}" << Values{{"a", "{b}"}, {"b", "x"}} << "x x";
}

void TestL10n::trfFillsPlaceholders()
{
    using Values = QList<std::pair<QString, QVariant>>;
    QFETCH(QString, code);
    QFETCH(QString, text);
    // The alias is needed here: the comma inside the pair type would otherwise split the macro's
    // arguments.
    QFETCH(Values, values);
    QFETCH(QString, expected);
    L10n::use(code);
    QCOMPARE(trf(text, values), expected);
}

// Starts a QCoreApplication without a GUI, which is enough for translators and lookups.
QTEST_GUILESS_MAIN(TestL10n)
#include "tst_l10n.moc"
