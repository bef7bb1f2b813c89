#include "services/library/countries.h"
#include "services/library/languages.h"

#include <QtTest>

using namespace velmora;

namespace {

MediaItem item(const QString& id, const QString& name, const QString& cat = {}, MediaKind kind = MediaKind::live)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.cat = cat;
    return MediaItem(std::move(f));
}

QString codeOf(const Country* c)
{
    return c ? c->code : QStringLiteral("-");
}

QString codeOf(const Language* l)
{
    return l ? l->code : QStringLiteral("-");
}

}  // namespace

class TestCountries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tables();
    void everyAliasIsRecognised();
    void countryOf_data();
    void countryOf();
    void categoryLabel_data();
    void categoryLabel();
    void groupByCountry();
    void languageOf_data();
    void languageOf();
    void languageCodeOfPrefersTheCategory();
    void categoryCacheStartsAgainWhenFull();
    void languagesIn_data();
    void languagesIn();
    void languageName();
};

void TestCountries::tables()
{
    const QList<Country>& countries = countryTable();
    QCOMPARE(countries.size(), 53);
    // Rows are found by their code: the table's order is free.
    const auto byCode = [&](const char* code) -> const Country* {
        for (const Country& c : countries)
            if (c.code == QLatin1String(code))
                return &c;
        return nullptr;
    };
    QVERIFY(byCode("US") && byCode("GB") && byCode("PT") && byCode("NZ"));
    QCOMPARE(byCode("US")->name, QStringLiteral("United States"));
    QCOMPARE(byCode("GB")->name, QStringLiteral("United Kingdom"));
    QCOMPARE(byCode("PT")->latitude, 39.5);
    QCOMPARE(byCode("NZ")->longitude, 172.0);
    QSet<QString> codes, aliases;
    for (const Country& c : countries) {
        QVERIFY(c.code.size() == 2 && c.code == c.code.toUpper());
        codes.insert(c.code);
        for (const QString& a : c.aliases) {
            QCOMPARE(a, a.toLower());
            QVERIFY2(!aliases.contains(a), qPrintable(a));
            aliases.insert(a);
        }
    }
    QCOMPARE(codes.size(), 53);

    const QList<Language>& languages = languageTable();
    QCOMPARE(languages.size(), 34);
    QCOMPARE(languages.first().name, QStringLiteral("English"));
    QCOMPARE(languages.last().code, QStringLiteral("fi"));
    QSet<QString> languageAliases;
    for (const Language& l : languages) {
        QCOMPARE(languageByCode(l.code), &l);
        for (const QString& a : l.aliases) {
            QVERIFY2(!languageAliases.contains(a), qPrintable(a));
            languageAliases.insert(a);
        }
    }
    // These codes would read as countries (United Kingdom, Indonesia, Norway): they are no language aliases.
    for (const char* code : {"uk", "id", "no"})
        QVERIFY(!languageAliases.contains(QLatin1String(code)));

    // The language of each country: 50 countries have one; Persian, Tamil and Telugu belong to none.
    int withLanguage = 0;
    QSet<QString> spoken;
    for (const Country& c : countries) {
        if (const Language* l = languageForCountry(c.code)) {
            ++withLanguage;
            spoken.insert(l->code);
        }
    }
    QCOMPARE(withLanguage, 50);
    for (const char* none : {"BE", "CH", "MY"})
        QVERIFY(!languageForCountry(QString::fromLatin1(none)));
    QCOMPARE(spoken.size(), 31);
    for (const char* lonely : {"fa", "ta", "te"})
        QVERIFY(!spoken.contains(QLatin1String(lonely)));
    QCOMPARE(codeOf(languageForCountry(u"PH")), QStringLiteral("tl"));
    QCOMPARE(codeOf(languageForCountry(u"UA")), QStringLiteral("uk"));
}

void TestCountries::everyAliasIsRecognised()
{
    for (const Country& c : countryTable()) {
        for (const QString& a : c.aliases) {
            // Short codes count before a separator or in brackets, long names as the whole first part or as
            // leading words.
            if (a.size() <= 3) {
                QCOMPARE(velmora::countryOf(QString(a.toUpper() + QStringLiteral(": News"))), &c);
                QCOMPARE(velmora::countryOf(QString(QStringLiteral("[") + a + QStringLiteral("] News"))), &c);
                QCOMPARE(velmora::countryOf(QString(a + QStringLiteral(" News"))), nullptr);
            } else {
                QCOMPARE(velmora::countryOf(QString(a.toUpper() + QStringLiteral(" | Kids"))), &c);
                QCOMPARE(velmora::countryOf(QString(a + QStringLiteral(" News"))), &c);
            }
        }
    }
    for (const Language& l : languageTable()) {
        for (const QString& a : l.aliases) {
            const QString text = a.size() <= 3 ? a.toUpper() + QStringLiteral(": Films") : QStringLiteral("Films ") + a;
            QCOMPARE(codeOf(velmora::languageOf(text)), l.code);
        }
    }
}

void TestCountries::countryOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("bracketed code") << "[US] City News" << "US";
    QTest::newRow("code before a bar") << "USA | News" << "US";
    QTest::newRow("lower-case code") << "uk: Sport" << "GB";
    QTest::newRow("whole first part") << "United Kingdom: Sports" << "GB";
    QTest::newRow("leading alias and a space") << "England Premier" << "GB";
    QTest::newRow("code without separator") << "US News" << "-";
    QTest::newRow("three letters that are no alias") << "ENG: Sport" << "-";
    QTest::newRow("empty") << "" << "-";
    QTest::newRow("blank") << QString::fromUtf8(" \xC2\xA0 ") << "-";
    QTest::newRow("bars around") << "|UK| Sport" << "GB";
    QTest::newRow("hyphen") << "USA - News" << "US";
    QTest::newRow("parenthesised") << "(fr) Cinema" << "FR";
    QTest::newRow("leading words") << "Deutschland HD" << "DE";
    QTest::newRow("two-word alias") << "South Africa News" << "ZA";
    QTest::newRow("single-word alias before a space") << "Korea Drama" << "KR";
    QTest::newRow("alias inside a longer word") << "Indiana Jones" << "-";
    QTest::newRow("whole text") << "Canada" << "CA";
    QTest::newRow("unknown bracketed code does not try the prefix") << "[XYZ] News" << "-";
    QTest::newRow("four letters before a separator") << "Peru: Noticias" << "PE";
    QTest::newRow("long first part that is no alias") << "Sports | UK" << "-";
    QTest::newRow("code too long") << "ABCD: News" << "-";
}

void TestCountries::countryOf()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QCOMPARE(codeOf(velmora::countryOf(text)), code);
}

void TestCountries::categoryLabel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("code prefix") << "US: News" << "News";
    QTest::newRow("only a bracketed code") << "[FR]" << "General";
    QTest::newRow("country name first part") << "Germany | Sports | HD" << "Sports HD";
    QTest::newRow("unknown code stays") << "XX: News" << "XX: News";
    QTest::newRow("no country") << "News" << "News";
    QTest::newRow("empty") << "" << "General";
    QTest::newRow("code and nothing else") << "  UK |  " << "General";
    QTest::newRow("bracketed code and words") << "[DE]  Kinder Filme " << "Kinder Filme";
    QTest::newRow("country word then parts") << "France - Cinema - HD" << "Cinema HD";
}

void TestCountries::categoryLabel()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QCOMPARE(velmora::categoryLabel(name), label);
}

void TestCountries::groupByCountry()
{
    Catalog c;
    c.liveCategories = {{"1", "FR: News"}, {"2", "FR: Sport"}, {"3", "DE: Kids"}, {"4", "Culture"}, {"5", "IT: Film"}};
    c.live = {item("a", "Journal", "1"), item("k", "Kultur", "4"), item("b", "Sport 1", "2"),
              item("c", "Kinder", "3"), item("d", "[DE] Nachrichten", "4"), item("e", "Rai", "5"),
              item("f", "ES: Noticias", "unknown")};
    const QList<CountryGroup> groups = velmora::groupByCountry(c);
    QStringList summary;
    for (const CountryGroup& g : groups) {
        QStringList ids;
        for (const MediaItem& m : g.channels)
            ids << m.id();
        summary << g.country->code + u'=' + ids.join(u',');
    }
    // Equal sizes keep the order of first occurrence: IT before ES.
    QCOMPARE(summary, QStringList({"FR=a,b", "DE=c,d", "IT=e", "ES=f"}));
}

void TestCountries::languageOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("code prefix") << "FR: Sport" << "fr";
    QTest::newRow("uk reads as the United Kingdom") << "UK: News" << "en";
    QTest::newRow("bracketed uk too") << "[UK] News" << "en";
    QTest::newRow("Ukraine through its code") << "(UKR) Kino" << "uk";
    QTest::newRow("bracketed word") << "Movies [Latino]" << "es";
    QTest::newRow("word") << "Arabic Films" << "ar";
    QTest::newRow("Norway through its code") << "NO: Nyheter" << "no";
    QTest::newRow("Indonesia through its code") << "ID: Berita" << "id";
    QTest::newRow("nothing") << "Kids" << "-";
    QTest::newRow("empty") << "  " << "-";
    QTest::newRow("release tag word") << "Films VOSTFR" << "fr";
    QTest::newRow("cyrillic word") << QString::fromUtf8("Кино РУССКИЙ") << "ru";
    QTest::newRow("bracketed code anywhere") << "Cine (es)" << "es";
    QTest::newRow("words shorter than four do not count") << "Cine ita" << "-";
    QTest::newRow("prefix code that is no language, then a word")
        << "XYZ: Deutsch Filme" << "de";
    QTest::newRow("country of a long first part") << "Germany | Kids" << "de";
    QTest::newRow("country without a language") << "BE: Nieuws" << "-";
}

void TestCountries::languageOf()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QCOMPARE(codeOf(velmora::languageOf(text)), code);
}

void TestCountries::languageCodeOfPrefersTheCategory()
{
    const MediaItem kultur = item("1", "Kultur (FR)");
    QCOMPARE(languageCodeOf(kultur, QStringLiteral("Europe | Culture")), std::optional<QString>(QStringLiteral("fr")));
    const MediaItem english = item("2", "English Channel");
    QCOMPARE(languageCodeOf(english, QStringLiteral("DE: Filme")), std::optional<QString>(QStringLiteral("de")));
    QCOMPARE(languageCodeOf(english, QStringLiteral("Culture")), std::optional<QString>(QStringLiteral("en")));
    QCOMPARE(languageCodeOf(item("3", "Kino"), QStringLiteral("Culture")), std::nullopt);
}

void TestCountries::categoryCacheStartsAgainWhenFull()
{
    const MediaItem plain = item("1", "Plain");
    for (int i = 0; i < 4100; ++i)
        QCOMPARE(languageCodeOf(plain, QStringLiteral("Category %1").arg(i)), std::nullopt);
    QCOMPARE(languageCodeOf(plain, QStringLiteral("IT: Film")), std::optional<QString>(QStringLiteral("it")));
    QCOMPARE(languageCodeOf(plain, QStringLiteral("Category 5")), std::nullopt);
    QCOMPARE(languageCodeOf(item("2", "Films (PT)"), QStringLiteral("Category 7")),
             std::optional<QString>(QStringLiteral("pt")));
}

void TestCountries::languagesIn_data()
{
    QTest::addColumn<bool>("onWorker");
    QTest::newRow("with the run's caches") << false;
    // The pass for worker threads asks without the caches and must count the same.
    QTest::newRow("without them, for a worker") << true;
}

void TestCountries::languagesIn()
{
    QFETCH(bool, onWorker);
    QList<MediaItem> items;
    items << item("f1", "Un", "fr") << item("e1", "One", "en") << item("d1", "Eins", "de") << item("f2", "Deux", "fr")
          << item("d2", "Zwei", "de") << item("f3", "Trois", "fr") << item("d3", "Drei", "de")
          << item("x", "Nothing", "none") << item("m1", "Film", "fr", MediaKind::movie);
    int asked = 0;
    const CategoryNameFn categoryName = [&](const MediaItem& m) {
        ++asked;
        if (m.kind() == MediaKind::movie)
            return QStringLiteral("Unknown");
        return m.cat() == u"fr" ? QStringLiteral("FR: Chaînes") : m.cat() == u"en" ? QStringLiteral("UK: Channels")
            : m.cat() == u"de" ? QStringLiteral("DE: Sender") : QStringLiteral("Misc");
    };
    const auto counts =
        onWorker ? velmora::languagesInOnWorker(items, categoryName) : velmora::languagesIn(items, categoryName);
    QCOMPARE(asked, 5);  // once per kind and category
    QStringList summary;
    for (const LanguageCount& c : counts)
        summary << c.language->name + u'=' + QString::number(c.count);
    QCOMPARE(summary, QStringList({"French=3", "German=3", "English=1"}));
}

void TestCountries::languageName()
{
    QCOMPARE(velmora::languageName(u"pt"), QStringLiteral("Portuguese"));
    QCOMPARE(velmora::languageName(u"xx"), QStringLiteral("xx"));
}

QTEST_GUILESS_MAIN(TestCountries)
#include "tst_countries.moc"
