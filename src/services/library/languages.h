#pragma once

#include "models/media_item.h"
#include "services/library/countries.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

namespace velmora {

// Readers the filters and lists take from the application state: the category name of an item (empty when
// unknown), and a yes/no test of an item (favourite, has a guide, started).
using CategoryNameFn = std::function<QString(const MediaItem&)>;
using ItemTest = std::function<bool(const MediaItem&)>;

// A language as providers name it. Constant: the table below is the whole set.
struct Language {
    QString code;  // two lower-case letters
    QString name;  // English
    QStringList aliases;  // lower-case, also in other scripts ("latino", "vostfr", "русский", ...)
};

// The 34 languages, in their fixed order.
const QList<Language>& languageTable();
const Language* languageByCode(QStringView code);

// The language spoken in a country, for names that only name a country; nullptr for BE, CH and MY.
const Language* languageForCountry(QStringView countryCode);

// The language that a name names, or nullptr: a code before a separator at the start, a bracketed word, a
// word of four or more characters that is a language name, else the language of the country the name names.
// A bare "uk" is never the Ukrainian language (it reads as the United Kingdom).
const Language* languageOf(QStringView text);

// The language of an item: its category's language when that has one, else the language of its own name.
// Category answers are kept by name for the whole run (at most about 4000), the item's own answer with the item.
// Event loop only.
std::optional<QString> languageCodeOf(const MediaItem& item, const QString& categoryName);

// The two halves of languageCodeOf, for passes that ask once per category: the language of a category name
// (through the run-wide cache), and the language of an item's own name (kept with the item).
const Language* categoryLanguage(const QString& categoryName);
const Language* itemLanguage(const MediaItem& item);

struct LanguageCount {
    const Language* language = nullptr;
    int count = 0;
};

// The languages of a list of items with their item counts, most frequent first (equal counts in the order the
// languages first occur). The reader is asked once per distinct kind and category id.
QList<LanguageCount> languagesIn(const QList<MediaItem>& items, const CategoryNameFn& categoryName);
// The same counts on any thread: it reads and fills none of the run's caches (nor the items' memos), so it
// asks every item's name anew.
QList<LanguageCount> languagesInOnWorker(const QList<MediaItem>& items, const CategoryNameFn& categoryName);

// The English name of a language code; the code itself when it is not in the table.
QString languageName(QStringView code);

}  // namespace velmora
