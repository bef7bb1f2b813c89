// Checks the translation table files themselves: the three languages must carry the same keys, every value
// finished, with the key's placeholders and its leading and trailing spaces.
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// What one table file holds, kept raw so that the tests can judge it: duplicates, empty values and
// unfinished entries are all recorded and not dropped while reading.
struct TsFile {
    QString version;
    QString language;
    QStringList contexts;
    // A list and not a hash, because duplicate keys have to survive for fileShape() and the order
    // is compared by sameKeysEverywhere().
    QList<std::pair<QString, QString>> messages;  // key, value in file order
    QStringList unfinished;                       // keys whose translation carries a type
    // Empty after a successful read, else the text of the file or XML error.
    QString error;
};

// Reads the file in one pass, acting only on start elements. TS and context are entered simply by
// reading on, the known leaf elements are consumed as text, and everything else is skipped whole.
TsFile readTs(const QString& path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = file.errorString();
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == u"TS") {
            ts.version = xml.attributes().value(QLatin1String("version")).toString();
            ts.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == u"context") {
            // descend into it
        } else if (name == u"name") {
            ts.contexts << xml.readElementText();
        } else if (name == u"message") {
            // Forgets the previous key, so a message without a source is stored under an empty
            // key, which fileShape() rejects, and not under its neighbour's.
            source.clear();
        } else if (name == u"source") {
            source = xml.readElementText();
        } else if (name == u"translation") {
            // The attribute has to be read before readElementText() below, which moves the reader
            // on to the end tag. Any type counts, whatever its value.
            if (!xml.attributes().value(QLatin1String("type")).isEmpty())
                ts.unfinished << source;
            // readElementText() raises an error when it meets a child element, so a translation
            // with nested forms ends the loop and shows up in the error field.
            ts.messages.append({source, xml.readElementText()});
        } else {
            // Skips the children too, so a nested element with one of the names above can't be
            // mistaken for part of a message.
            xml.skipCurrentElement();
        }
    }
    // An XML error also makes atEnd() true, so malformed or cut-off files leave the loop and are
    // reported here.
    if (xml.hasError())
        ts.error = xml.errorString();
    return ts;
}

// The names between braces, as a set: "Checking… {done} of {total}" gives "done" and "total".
// Order and repeats don't count, so a translation may move its placeholders.
QSet<QString> placeholders(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\{(\\w+)\\}"));
    QSet<QString> names;
    for (const auto& m : re.globalMatch(text))
        names.insert(m.captured(1));
    return names;
}

QString leading(const QString& s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.left(i);
}

// The run of whitespace at the end: two spaces for "Enter the PIN  ". Line breaks count as
// whitespace, and a text of nothing but whitespace is returned whole.
QString trailing(const QString& s)
{
    int i = s.size();
    while (i > 0 && s.at(i - 1).isSpace())
        --i;
    return s.mid(i);
}

QString tsPath(const QString& lang)
{
    // The directory macro must expand to a string literal, since it is joined to the path at
    // compile time.
    return QStringLiteral(VELMORA_SOURCE_DIR "/src/l10n/translations/velmora_%1.ts").arg(lang);
}

// The order matters: tellingRows() pairs these codes by position with the values of its rows.
const QStringList kLanguages{QStringLiteral("es"), QStringLiteral("it"), QStringLiteral("pt")};

}  // namespace

// The files are read once in initTestCase() and the tests then share the parsed result. If a file
// can't be read, that function fails and Qt Test runs none of the others.
class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fileShape_data();
    void fileShape();
    void sameKeysEverywhere();
    void valuesKeepPlaceholdersAndEdges_data();
    void valuesKeepPlaceholdersAndEdges();
    void tellingRows_data();
    void tellingRows();

private:
    QHash<QString, TsFile> m_files;
};

void TestTranslations::initTestCase()
{
    for (const auto& lang : kLanguages) {
        TsFile ts = readTs(tsPath(lang));
        QVERIFY2(ts.error.isEmpty(), qPrintable(lang + u": " + ts.error));
        m_files.insert(lang, ts);
    }
}

void TestTranslations::fileShape_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("untranslated");
    // Values equal to their keys: names of layouts, "1×", "Xtream" and the like; "OK" only in Italian and
    // Portuguese.
    QTest::newRow("es") << QStringLiteral("es") << 40;
    QTest::newRow("it") << QStringLiteral("it") << 57;
    QTest::newRow("pt") << QStringLiteral("pt") << 42;
}

void TestTranslations::fileShape()
{
    QFETCH(QString, lang);
    QFETCH(int, untranslated);
    const TsFile& ts = m_files[lang];
    QCOMPARE(ts.version, QStringLiteral("2.1"));
    QCOMPARE(ts.language, lang);
    QCOMPARE(ts.contexts, QStringList{QStringLiteral("Velmora")});
    // An exact count: adding or removing a key means changing this number along with all three
    // files.
    QCOMPARE(ts.messages.size(), 978);
    QVERIFY2(ts.unfinished.isEmpty(), qPrintable(u"unfinished: " + ts.unfinished.join(u" | ")));

    QSet<QString> seen;
    for (const auto& [key, value] : ts.messages) {
        QVERIFY2(!key.isEmpty(), "empty key");
        QVERIFY2(!seen.contains(key), qPrintable(u"duplicate key: " + key));
        seen.insert(key);
        QVERIFY2(!value.trimmed().isEmpty(), qPrintable(u"empty value for: " + key));
    }
    QStringList same;
    for (const auto& [key, value] : ts.messages)
        if (key == value)
            same << key;
    // An exact count as well, so a value left equal to its key by mistake raises it and fails.
    // When a text is rightly the same in both languages, the row's number has to grow. The message
    // lists the keys concerned.
    QVERIFY2(same.size() == untranslated, qPrintable(QString::number(same.size()) + u": " + same.join(u" | ")));
}

void TestTranslations::sameKeysEverywhere()
{
    auto keysOf = [this](const QString& lang) {
        QStringList keys;
        for (const auto& m : m_files[lang].messages)
            keys << m.first;
        return keys;
    };
    const QStringList es = keysOf(QStringLiteral("es"));
    // Compares lists, so the keys must also stand in the same order as in the Spanish file.
    QCOMPARE(keysOf(QStringLiteral("it")), es);
    QCOMPARE(keysOf(QStringLiteral("pt")), es);

    // The placeholder names in use: a misspelt one in a key would never be filled.
    QSet<QString> used;
    for (const auto& key : es)
        used.unite(placeholders(key));
    const QSet<QString> known{
        "done", "end", "error", "host", "item", "layout", "list", "live", "movies", "n", "name", "names",
        "next", "noun", "now", "seen", "series", "start", "t", "time", "title", "total", "version", "when", "age"};
    // Works in both directions: a new placeholder name must be added to the list, and a name that
    // no key uses any more must be taken out.
    QCOMPARE(used, known);

    // A few keys whose exact form is easy to lose: line breaks, quotes, surrounding spaces, symbols.
    for (const QString& key : {
             QStringLiteral("A collection is a list you name, like \"Friday movie night\" or \"Kids\".\n"
                            "Open a movie or a series and choose Add to collection."),
             QStringLiteral("On your phone (same Wi-Fi) scan the code or open\n"),
             QStringLiteral("Enter the PIN  "),
             QStringLiteral("   Next {time} {title}"),
             QStringLiteral("Why it is here. "),
             QStringLiteral("▲▼  Move      OK  Open      ◀  Back"),
             QStringLiteral("themoviedb.org > Settings > API"),
         })
        QVERIFY2(es.contains(key), qPrintable(u"missing key: " + key));
}

void TestTranslations::valuesKeepPlaceholdersAndEdges_data()
{
    // Borrows the rows for their language codes; the count column goes unread here.
    fileShape_data();
}

void TestTranslations::valuesKeepPlaceholdersAndEdges()
{
    QFETCH(QString, lang);
    // Faults are gathered over the whole file and reported together, so one run shows every entry
    // to mend.
    QStringList wrong;
    for (const auto& [key, value] : m_files[lang].messages) {
        if (placeholders(value) != placeholders(key))
            wrong << u"placeholders: " + key + u" => " + value;
        if (leading(value) != leading(key) || trailing(value) != trailing(key))
            wrong << u"edges: [" + key + u"] => [" + value + u"]";
        // Counts breaks anywhere in the text, including those inside it that the edge check
        // doesn't see.
        if (value.count(u'\n') != key.count(u'\n'))
            wrong << u"line breaks: " + key;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// Spot checks with fixed wording, which would catch values attached to the wrong key even where
// placeholders and edges agree.
void TestTranslations::tellingRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("values");  // es, it, pt
    QTest::newRow("in use") << "  ·  in use" << QStringList{"  ·  en uso", "  ·  in uso", "  ·  em uso"};
    QTest::newRow("behind live") << "-{t} behind live"
                                 << QStringList{"-{t} respecto al directo", "-{t} rispetto alla diretta",
                                                "-{t} atrás do ao vivo"};
    QTest::newRow("checking") << "Checking… {done} of {total}"
                              << QStringList{"Comprobando… {done} de {total}", "Controllo… {done} di {total}",
                                             "Verificando… {done} de {total}"};
    QTest::newRow("counts") << "{live} channels · {movies} movies · {series} series"
                            << QStringList{"{live} canales · {movies} películas · {series} series",
                                           "{live} canali · {movies} film · {series} serie",
                                           "{live} canais · {movies} filmes · {series} séries"};
    QTest::newRow("live") << "Live" << QStringList{"En directo", "Diretta", "Ao vivo"};
    QTest::newRow("ok") << "OK" << QStringList{"Aceptar", "OK", "OK"};
    QTest::newRow("theater") << "Theater" << QStringList{"Modo cine", "Modalità cinema", "Modo cinema"};
}

void TestTranslations::tellingRows()
{
    QFETCH(QString, key);
    QFETCH(QStringList, values);
    for (int i = 0; i < kLanguages.size(); ++i) {
        QString found;
        for (const auto& m : m_files[kLanguages[i]].messages) {
            if (m.first == key)
                found = m.second;
        }
        // A key that is not in the file leaves the found text empty, so the comparison fails for
        // it too.
        QCOMPARE(found, values[i]);
    }
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
