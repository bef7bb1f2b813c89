#pragma once

#include "models/media_item.h"
#include "services/library/languages.h"
#include "services/library/vod_filter.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class QRegularExpression;

namespace velmora {

// The four words of the sentence game: what kind of title, what mood, how well rated, from which decade.
enum class MadKind { movie, series, live, any };
enum class MadMood { any, funny, exciting, scary, moving, mindBending, familyFriendly, true_ };
enum class MadRating { any, good, great };

inline constexpr std::array<MadKind, 4> madKinds{MadKind::movie, MadKind::series, MadKind::live, MadKind::any};
inline constexpr std::array<MadMood, 8> madMoods{MadMood::any,    MadMood::funny,       MadMood::exciting,
                                                 MadMood::scary,  MadMood::moving,      MadMood::mindBending,
                                                 MadMood::familyFriendly, MadMood::true_};
inline constexpr std::array<MadRating, 3> madRatings{MadRating::any, MadRating::good, MadRating::great};
inline constexpr std::array<Era, 5> madEras{Era::any, Era::y2020, Era::y2010, Era::y2000, Era::older};

// The words as the sentence shows them, the same in every language.
QString madKindWord(MadKind kind);
QString madMoodWord(MadMood mood);
QString madRatingWord(MadRating rating);
// "any year" for any, else the decade's label.
QString madEraWord(Era era);

// The lowest rating (0 to 10) a rating word admits.
double madRatingMinimum(MadRating rating);
// Whether titles of the kind can pass the rating word at all: live channels carry no rating, so only "any
// rating" can match them.
inline bool madRatingFits(MadKind kind, MadRating rating) { return kind != MadKind::live || rating == MadRating::any; }
// The mood's pattern, matched anywhere ignoring case against ecmaCaseFold of a text; none for any.
const QRegularExpression* madMoodRegex(MadMood mood);

struct MadSentence {
    MadKind kind = MadKind::movie;
    MadMood mood = MadMood::any;
    MadRating rating = MadRating::any;
    Era era = Era::any;

    MadSentence copyWith(std::optional<MadKind> kind = std::nullopt, std::optional<MadMood> mood = std::nullopt,
                         std::optional<MadRating> rating = std::nullopt, std::optional<Era> era = std::nullopt) const
    {
        return {kind.value_or(this->kind), mood.value_or(this->mood), rating.value_or(this->rating),
                era.value_or(this->era)};
    }

    friend bool operator==(const MadSentence&, const MadSentence&) = default;
};

// The titles of the catalogue that fit the sentence, best rated first (equal ratings keep catalogue order;
// kind any walks films, then series, then live channels). A rating word drops every live channel; an era needs
// a year in the title; a mood must match the category name, else the name, else the plot. `categoryName`
// is asked once per kind and category id.
QList<MediaItem> madlibMatches(const MadSentence& sentence, const Catalog& catalog, const CategoryNameFn& categoryName);

}  // namespace velmora
