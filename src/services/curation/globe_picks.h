#pragma once

#include "models/media_item.h"
#include "services/guide/xmltv.h"
#include "services/library/countries.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace velmora {

// The country the globe shows first: the one most of the recently watched channels (newest first) belong to,
// the most recent one's on equal counts; the largest country when none of them does. Empty without groups.
QString startCountry(const QList<MediaItem>& recents, const QList<CountryGroup>& groups);

// A category chip of a country: a label and how many of its channels carry it.
struct GlobeChip {
    QString label;
    int count = 0;
    friend bool operator==(const GlobeChip&, const GlobeChip&) = default;
};

inline constexpr int kGlobeChips = 5;

// The five labels most of the channels carry, largest first (equal counts in the order first met).
QList<GlobeChip> globeChips(const QList<MediaItem>& channels, const std::function<QString(const MediaItem&)>& labelOf);

// The channels under a chip: all of them for 0, else those carrying the chip's label (1-based), in order. An
// index past the chips counts as the last chip.
int chipInUse(int stored, int chips);
QList<MediaItem> channelsForChip(const QList<MediaItem>& channels, const QList<GlobeChip>& chips, int index,
                                 const std::function<QString(const MediaItem&)>& labelOf);

// "1 channel", "2 channels" (English on purpose: the count line is not translated).
QString channelCountText(qsizetype count);

// The programme on air at `now` (start not after now, now before its end), the first one found.
std::optional<Programme> onAirAt(const QList<Programme>& programmes, const QDateTime& now);

}  // namespace velmora
