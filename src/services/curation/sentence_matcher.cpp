/*
 * Turns a four-word sentence into a list of catalogue titles and supplies the words the sentence
 * is shown with. madlibMatches picks the lists for the kind, drops items by rating, era and mood
 * in that order, then sorts what is left. The mood comes last, so its patterns run only on items
 * that passed the other tests. madMoodRegex hands out the compiled pattern, and a null pointer
 * from it means that the mood is not tested at all.
 */
#include "services/curation/sentence_matcher.h"

#include "services/library/ecma_pattern.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace velmora {

namespace {

// Written in upper case: matched against ecmaCaseFold of the text, as the catalogue's other name patterns.
const char* moodPattern(MadMood mood)
{
    // The \b marks keep short stems from matching the start of longer words: "KIDS?\b" finds "kid"
    // and "kids" but not "kidnap", and "WAR\b" does not find "warm". Stems without it are meant to
    // match inside longer words, as "COMED" does in "comedy".
    switch (mood) {
    case MadMood::any: return nullptr;
    case MadMood::funny: return "(COMED|FUNNY|HUMOU?R|SITCOM|LAUGH)";
    case MadMood::exciting: return "(ACTION|ADVENTURE|THRILLER|CRIME|WAR\\b|WESTERN)";
    case MadMood::scary: return "(HORROR|SCARY|TERROR|HAUNT|SLASHER|GHOST)";
    case MadMood::moving: return "(DRAMA|ROMANC|LOVE|BIOGRAPH)";
    case MadMood::mindBending: return "(SCI-?FI|SCIENCE FICTION|FANTASY|MYSTERY|SPACE)";
    case MadMood::familyFriendly: return "(FAMIL|KIDS?\\b|CHILD|ANIMAT|CARTOON|DISNEY)";
    case MadMood::true_: return "(DOCUMENTAR|DOCU\\b|NATURE|HISTORY|BIOGRAPH|TRUE STORY|REAL LIFE)";
    }
    return nullptr;
}

bool moodMatches(const QRegularExpression& re, const QString& text)
{
    return re.match(ecmaCaseFold(text)).hasMatch();
}

}  // namespace

QString madKindWord(MadKind kind)
{
    // With no default label, a compiler can warn when a new kind has no word; the return after the
    // switch covers values outside the enum.
    switch (kind) {
    case MadKind::movie: return QStringLiteral("movie");
    case MadKind::series: return QStringLiteral("series");
    case MadKind::live: return QStringLiteral("live channel");
    case MadKind::any: return QStringLiteral("anything");
    }
    return {};
}

QString madMoodWord(MadMood mood)
{
    switch (mood) {
    case MadMood::any: return QStringLiteral("anything");
    case MadMood::funny: return QStringLiteral("funny");
    case MadMood::exciting: return QStringLiteral("exciting");
    case MadMood::scary: return QStringLiteral("scary");
    case MadMood::moving: return QStringLiteral("moving");
    case MadMood::mindBending: return QStringLiteral("mind-bending");
    case MadMood::familyFriendly: return QStringLiteral("family friendly");
    case MadMood::true_: return QStringLiteral("true");
    }
    return {};
}

QString madRatingWord(MadRating rating)
{
    switch (rating) {
    case MadRating::any: return QStringLiteral("any rating");
    case MadRating::good: return QStringLiteral("well rated");
    case MadRating::great: return QStringLiteral("top rated");
    }
    return {};
}

QString madEraWord(Era era) { return era == Era::any ? QStringLiteral("any year") : eraLabel(era); }

// The bound is inclusive, as madlibMatches drops only what lies below it: 7.0 counts as well
// rated, 6.9 does not.
double madRatingMinimum(MadRating rating)
{
    switch (rating) {
    case MadRating::any: return 0.0;
    case MadRating::good: return 7.0;
    case MadRating::great: return 8.0;
    }
    return 0.0;
}

const QRegularExpression* madMoodRegex(MadMood mood)
{
    // Filled once, on the first call. Slots are indexed by the mood's enum value, so the values
    // must run from 0 without gaps and madMoods must list each mood.
    static const std::array<QRegularExpression, madMoods.size()> compiled = [] {
        std::array<QRegularExpression, madMoods.size()> all;
        for (MadMood m : madMoods)
            if (const char* p = moodPattern(m))
                all[static_cast<size_t>(m)] = compilePattern(QString::fromLatin1(p));
        return all;
    }();
    // The slot of a mood without a pattern holds a default QRegularExpression, which would match
    // any text, so null is returned instead. The pointer refers to static storage and must not be
    // deleted.
    return moodPattern(mood) ? &compiled[static_cast<size_t>(mood)] : nullptr;
}

QList<MediaItem> madlibMatches(const MadSentence& sentence, const Catalog& catalog, const CategoryNameFn& categoryName)
{
    // Pointers into the catalogue, so the lists are not copied. Their order here decides the order
    // of equal ratings later.
    std::vector<const QList<MediaItem>*> pool;
    switch (sentence.kind) {
    case MadKind::movie: pool = {&catalog.movies}; break;
    case MadKind::series: pool = {&catalog.series}; break;
    case MadKind::live: pool = {&catalog.live}; break;
    case MadKind::any: pool = {&catalog.movies, &catalog.series, &catalog.live}; break;
    }
    const bool rated = sentence.rating != MadRating::any;
    const double minimum = madRatingMinimum(sentence.rating);
    const QRegularExpression* mood = madMoodRegex(sentence.mood);
    // Whether a category's name matches the mood, per kind and category id.
    std::array<QHash<QString, bool>, 3> categoryMatches;

    // The rating is kept beside the item so that sorting does not have to work it out again at
    // each comparison.
    struct Kept {
        MediaItem item;
        double rating;
    };
    std::vector<Kept> kept;
    for (const QList<MediaItem>* items : pool) {
        for (const MediaItem& item : *items) {
            const bool live = item.kind() == MediaKind::live;
            if (rated && live)
                continue;
            const double rating = ratingOf(item);
            if (rated && rating < minimum)
                continue;
            if (sentence.era != Era::any) {
                // A title without a known year fails every era but any.
                const std::optional<int> year = yearOf(item);
                if (!year || !eraContains(sentence.era, *year))
                    continue;
            }
            if (mood) {
                // One table per kind, as the same category id can mean different categories in
                // different kinds. The kind's value is the index, so it must stay below 3.
                QHash<QString, bool>& known = categoryMatches[static_cast<size_t>(item.kind())];
                auto at = known.constFind(item.cat());
                // The category's answer is stored even when it is false, so a large category costs
                // one lookup and one match. Without a categoryName function the name counts as
                // empty, and the item's name and plot decide.
                if (at == known.constEnd())
                    at = known.insert(item.cat(), moodMatches(*mood, categoryName ? categoryName(item) : QString()));
                const bool fits = *at || moodMatches(*mood, item.name())
                                  || (item.plot() && moodMatches(*mood, *item.plot()));
                if (!fits)
                    continue;
            }
            kept.push_back({item, rating});
        }
    }
    // The sort must be stable: ratings 7.1, 8.0, 7.1 come out as 8.0 and then the two 7.1 titles
    // in their old order.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.rating > b.rating; });
    QList<MediaItem> out;
    out.reserve(qsizetype(kept.size()));
    for (Kept& k : kept)
        out.append(std::move(k.item));
    return out;
}

}  // namespace velmora
