/*
 * Works out the language a name stands for and counts languages over lists of items. languageOf()
 * does the parsing, from explicit language words down to the language of the country named.
 * languageCodeOf() and languagesIn() reach it through two memories, one keyed by category name and
 * one held by the item, and ask the category first; languagesInOnWorker() calls it directly. The
 * category cache has no lock, so whatever uses it must stay on one thread, while the tables are
 * constant once built.
 */
#include "services/library/languages.h"

#include "platform/text.h"
#include "services/library/catalog_pass.h"
#include "services/library/name_patterns.h"
#include "services/library/search_index.h"

#include <QChar>
#include <QHash>
#include <algorithm>

namespace velmora {

using namespace name_patterns;

namespace {

struct LanguageRow {
    const char* code;
    const char* name;
    std::initializer_list<const char*> aliases;  // UTF-8
};

QList<Language> buildLanguages()
{
    // Norwegian has no alias "no" and Indonesian none "id", so these codes work only through the
    // country: "NO: Sport" names Norway, whose language is Norwegian.
    const LanguageRow rows[] = {
        {"en", "English", {"en", "eng", "english", "inglés", "ingles", "anglais"}},
        {"es", "Spanish",
         {"es", "spa", "esp", "spanish", "español", "espanol", "castellano", "latino", "latina", "espanhol"}},
        {"fr", "French", {"fr", "fre", "fra", "french", "français", "francais", "vostfr", "truefrench", "vff"}},
        {"de", "German", {"de", "ger", "deu", "german", "deutsch", "alemán"}},
        {"it", "Italian", {"it", "ita", "italian", "italiano"}},
        {"pt", "Portuguese", {"pt", "por", "portuguese", "português", "portugues", "dublado", "legendado"}},
        {"nl", "Dutch", {"nl", "dut", "nld", "dutch", "nederlands"}},
        {"pl", "Polish", {"pl", "pol", "polish", "polski"}},
        {"ru", "Russian", {"ru", "rus", "russian", "русский"}},
        {"uk", "Ukrainian", {"ukrainian", "українська"}},
        {"tr", "Turkish", {"tr", "tur", "turkish", "türkçe", "turkce"}},
        {"ar", "Arabic", {"ar", "ara", "arabic", "عربي"}},
        {"he", "Hebrew", {"he", "heb", "hebrew", "עברית"}},
        {"fa", "Persian", {"fa", "persian", "farsi"}},
        {"hi", "Hindi", {"hi", "hin", "hindi"}},
        {"ur", "Urdu", {"ur", "urd", "urdu"}},
        {"bn", "Bengali", {"bn", "ben", "bengali", "bangla"}},
        {"ta", "Tamil", {"ta", "tam", "tamil"}},
        {"te", "Telugu", {"te", "tel", "telugu"}},
        {"zh", "Chinese", {"zh", "chi", "zho", "chinese", "mandarin", "cantonese"}},
        {"ja", "Japanese", {"ja", "jpn", "jap", "japanese"}},
        {"ko", "Korean", {"ko", "kor", "korean"}},
        {"th", "Thai", {"th", "tha", "thai"}},
        {"vi", "Vietnamese", {"vi", "vie", "vietnamese"}},
        {"id", "Indonesian", {"indonesian", "bahasa"}},
        {"tl", "Filipino", {"tl", "fil", "tagalog", "filipino"}},
        {"el", "Greek", {"el", "gre", "ell", "greek"}},
        {"ro", "Romanian", {"ro", "rom", "ron", "romanian"}},
        {"hu", "Hungarian", {"hu", "hun", "hungarian"}},
        {"cs", "Czech", {"cs", "cze", "ces", "czech"}},
        {"sv", "Swedish", {"sv", "swe", "swedish", "svenska"}},
        {"no", "Norwegian", {"nor", "norwegian", "norsk"}},
        {"da", "Danish", {"da", "dan", "danish", "dansk"}},
        {"fi", "Finnish", {"fi", "fin", "finnish", "suomi"}},
    };
    QList<Language> out;
    out.reserve(std::size(rows));
    for (const LanguageRow& r : rows) {
        Language l{QString::fromLatin1(r.code), QString::fromLatin1(r.name), {}};
        // Read as UTF-8, unlike the code and the name, since aliases such as "español" and
        // "русский" are not ASCII.
        for (const char* a : r.aliases)
            l.aliases.append(QString::fromUtf8(a));
        out.append(std::move(l));
    }
    return out;
}

struct LanguageLookup {
    QHash<QStringView, const Language*> byAlias;
    QHash<QStringView, const Language*> byCode;
    QHash<QStringView, const Language*> byCountry;

    LanguageLookup()
    {
        for (const Language& l : languageTable()) {
            // byCode must be full before the country rows below are read, as they look up their
            // language in it.
            byCode.insert(l.code, &l);
            for (const QString& a : l.aliases)
                byAlias.insert(a, &l);
        }
        // Language code, then the countries whose language it is.
        static const char16_t* const countries[][2] = {
            {u"en", u"US CA GB IE AU NZ ZA NG KE"},
            {u"tl", u"PH"},
            {u"es", u"MX ES AR CL CO PE VE"},
            {u"fr", u"FR"},
            {u"de", u"DE AT"},
            {u"it", u"IT"},
            {u"pt", u"PT BR"},
            {u"nl", u"NL"},
            {u"pl", u"PL"},
            {u"ru", u"RU"},
            {u"uk", u"UA"},
            {u"tr", u"TR"},
            {u"ar", u"SA AE EG MA"},
            {u"he", u"IL"},
            {u"hi", u"IN"},
            {u"ur", u"PK"},
            {u"bn", u"BD"},
            {u"zh", u"CN"},
            {u"ja", u"JP"},
            {u"ko", u"KR"},
            {u"th", u"TH"},
            {u"vi", u"VN"},
            {u"id", u"ID"},
            {u"el", u"GR"},
            {u"ro", u"RO"},
            {u"hu", u"HU"},
            {u"cs", u"CZ"},
            {u"sv", u"SE"},
            {u"no", u"NO"},
            {u"da", u"DK"},
            {u"fi", u"FI"},
        };
        for (const auto& row : countries) {
            const Language* language = byCode.value(QStringView(row[0]));
            // "DE AT" gives two keys for German. The keys are views into the literals, which last
            // for the whole run.
            for (QStringView country : QStringView(row[1]).tokenize(u' '))
                byCountry.insert(country, language);
        }
    }
};

const LanguageLookup& lookup()
{
    // The first use may come from a worker through languagesInOnWorker(). A local static is
    // initialised once even when threads meet here, and after that the maps are only read.
    static const LanguageLookup l;
    return l;
}

// The language whose alias the (already lower-cased) text is; "uk" is skipped where a code could be either.
const Language* aliasOf(QStringView lowered)
{
    return lookup().byAlias.value(lowered, nullptr);
}

const Language* codeAlias(QStringView code)
{
    char16_t lowered[3];
    // matchPrefixCode() gives two or three ASCII letters, which fit the buffer; the bound stops a
    // longer view from running past it.
    const qsizetype n = std::min<qsizetype>(code.size(), 3);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = code[i].unicode();
        lowered[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    }
    const QStringView l(lowered, n);
    // "UK: News" gets no language here; languageOf() goes on to find the United Kingdom and
    // answers English.
    if (l == u"uk")
        return nullptr;
    return aliasOf(l);
}

bool isWordChar(char32_t c)
{
    // An apostrophe stays inside a word, so "hindi's" is compared whole and does not count as
    // "hindi".
    return c == u'\'' || QChar::isLetterOrNumber(c);
}

// Category name -> language (nullptr: none), for the whole run; emptied when it grows past 4000 names.
QHash<QString, const Language*>& categoryCache()
{
    static QHash<QString, const Language*> cache;
    return cache;
}

}  // namespace

const QList<Language>& languageTable()
{
    static const QList<Language> table = buildLanguages();
    return table;
}

const Language* languageByCode(QStringView code)
{
    return lookup().byCode.value(code, nullptr);
}

const Language* languageForCountry(QStringView countryCode)
{
    // The keys are upper-case, as in the country table: "BR" gives Portuguese, "br" gives nullptr.
    return lookup().byCountry.value(countryCode, nullptr);
}

const Language* languageOf(QStringView text)
{
    const QStringView t = trimView(text);
    if (t.isEmpty())
        return nullptr;
    // A code before a separator at the start; the codes are ASCII letters, so an ASCII lower case does.
    if (auto m = matchPrefixCode(t, false)) {
        // A language alias wins over a country code of the same letters: "AR: News" is Arabic,
        // although countryOf() reads it as Argentina. An unknown code such as "HD" leaves the name
        // to the next steps.
        if (const Language* l = codeAlias(m->code))
            return l;
    }
    // A bracketed word anywhere.
    const Language* found = nullptr;
    forEachBracketWord(t, [&](QStringView word) {
        // The scanner yields at most ten letters, just what the buffer below holds and what
        // "portuguese" needs. Raising the limit means enlarging the buffer.
        if (word.size() > 10)
            return false;
        char16_t lowered[10];
        for (qsizetype i = 0; i < word.size(); ++i) {
            const char16_t c = word[i].unicode();
            lowered[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
        }
        const QStringView l(lowered, word.size());
        if (l == u"uk")
            return false;
        found = aliasOf(l);
        // True stops the scan, so the first bracketed language wins: "[HD] (French)" passes over
        // "hd" and ends at French.
        return found != nullptr;
    });
    if (found)
        return found;
    // A word of four or more units that names a language.
    thread_local QString lowered;
    lowered.resize(0);
    appendLowerText(t, lowered);
    // The pointer stays valid because lowered is not changed again below; countryOf() uses a
    // buffer of its own.
    const auto* s = reinterpret_cast<const char16_t*>(lowered.utf16());
    const qsizetype n = lowered.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype start = i;
        while (i < n) {
            char32_t c = s[i];
            int units = 1;
            // A letter beyond U+FFFF takes two units and must be classified as one character. A
            // lone surrogate is taken by itself and ends the word.
            if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
                c = QChar::surrogateToUcs4(s[i], s[i + 1]);
                units = 2;
            }
            if (!isWordChar(c))
                break;
            i += units;
        }
        // Shorter words are skipped, or "Catch It" would read as Italian. Only whole words count:
        // "Sport Deutsch HD" gives German at its second word, while "Germany" does not match
        // "german".
        if (i - start >= 4) {
            if (const Language* l = aliasOf(QStringView(lowered).sliced(start, i - start)))
                return l;
        }
        // After a word, i rests on the character that ended it, and the next round begins there
        // with an empty word. Without this step the loop would never move on.
        if (i == start) {
            // Not a word character: step over it (a whole surrogate pair at once).
            i += (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) ? 2 : 1;
        }
    }
    // "Germany HD" gets this far and gives German; "Belgium HD" gives nullptr, as no language is
    // listed for BE.
    if (const Country* c = countryOf(t))
        return languageForCountry(c->code);
    return nullptr;
}

const Language* categoryLanguage(const QString& categoryName)
{
    auto& cache = categoryCache();
    auto it = cache.constFind(categoryName);
    if (it == cache.constEnd()) {
        // Checked only when a new name is about to go in, so the cache can reach 4001 entries.
        // Clearing costs only repeated parsing, and it must come before the insert that sets the
        // iterator anew.
        if (cache.size() > 4000)
            cache.clear();
        // A nullptr answer is stored as well, so a name without a language is not parsed again on
        // each call.
        it = cache.insert(categoryName, languageOf(categoryName));
    }
    return *it;
}

const Language* itemLanguage(const MediaItem& item)
{
    return item.memo<const Language*>(MediaItem::MemoSlot::language, [&] { return languageOf(item.name()); });
}

std::optional<QString> languageCodeOf(const MediaItem& item, const QString& categoryName)
{
    // The category's language wins over the item's own name.
    const Language* l = categoryLanguage(categoryName);
    if (!l)
        l = itemLanguage(item);
    if (l)
        return l->code;
    return std::nullopt;
}

namespace {

// The counting pass of languagesIn; `ofCategory` and `ofItem` tell the language of a category name and of an
// item's own name.
template <typename OfCategory, typename OfItem>
QList<LanguageCount> countLanguages(const QList<MediaItem>& items, const CategoryNameFn& categoryName,
                                    OfCategory&& ofCategory, OfItem&& ofItem)
{
    PerCategory<const Language*> categories;  // per kind and category: the category's language
    // Maps a language to its position in counts; a pointer would not do, because appending can
    // move the entries.
    QHash<const Language*, qsizetype> slot;
    QList<LanguageCount> counts;
    const qsizetype n = items.size();
    for (qsizetype i = 0; i < n; ++i) {
        prefetchAhead(items, i);
        const MediaItem& item = items[i];
        const Language* language = categories.get(item, [&] { return ofCategory(categoryName(item)); });
        // Items of a category without a language are judged one by one, so one category can add to
        // several languages.
        if (!language)
            language = ofItem(item);
        if (!language)
            continue;
        auto s = slot.constFind(language);
        if (s == slot.constEnd()) {
            s = slot.insert(language, counts.size());
            counts.append({language, 0});
        }
        ++counts[*s].count;
    }
    // Counts of 2, 5, 2 become 5, 2, 2 with the equal ones in their old order. The positions in
    // slot are out of date from here on.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const LanguageCount& a, const LanguageCount& b) { return a.count > b.count; });
    return counts;
}

}  // namespace

QList<LanguageCount> languagesIn(const QList<MediaItem>& items, const CategoryNameFn& categoryName)
{
    return countLanguages(items, categoryName, categoryLanguage, itemLanguage);
}

QList<LanguageCount> languagesInOnWorker(const QList<MediaItem>& items, const CategoryNameFn& categoryName)
{
    // languageOf() shares only constant tables with other threads, and its buffer is per thread.
    // The categoryName reader runs on the calling thread too, so it must be able to work there.
    const auto ofCategory = [](const QString& name) { return languageOf(name); };
    const auto ofItem = [](const MediaItem& item) { return languageOf(item.name()); };
    return countLanguages(items, categoryName, ofCategory, ofItem);
}

QString languageName(QStringView code)
{
    if (const Language* l = languageByCode(code))
        return l->name;
    // A known code in the wrong case also ends here: "EN" comes back as "EN", while "en" gives
    // "English".
    return code.toString();
}

}  // namespace velmora
