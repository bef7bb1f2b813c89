#pragma once

#include <QString>
#include <optional>

namespace velmora {

// One episode of an Xtream series.
struct Episode {
    QString id;               // the provider's episode id, used in the play address
    int season = 0;           // 0 when the season key is not a whole number
    int number = 0;           // within the season; 0 when unknown
    QString title;            // the provider's title, or "Episode " and the number
    QString url;              // play address
    std::optional<int> minutes;
    std::optional<QString> plot;
    std::optional<QString> image;
    std::optional<QString> airDate;  // as the provider writes it

    friend bool operator==(const Episode&, const Episode&) = default;
};

}  // namespace velmora
