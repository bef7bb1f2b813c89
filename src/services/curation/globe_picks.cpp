/*
 * Derives what a country view shows from channel lists: the starting country, the category chips,
 * the channels under a chip and the current programme. globeChips and channelsForChip work as a
 * pair: the first counts labels, the second filters by the one chosen, so both need the same
 * labelOf and channels. Nothing is kept between calls.
 */
#include "services/curation/globe_picks.h"

#include <QSet>
#include <algorithm>

namespace velmora {

QString startCountry(const QList<MediaItem>& recents, const QList<CountryGroup>& groups)
{
    if (groups.isEmpty())
        return {};
    // A channel key found in several groups counts for the last of them, as insert overwrites.
    QHash<QString, QString> countryOfKey;
    for (const CountryGroup& group : groups)
        for (const MediaItem& channel : group.channels)
            countryOfKey.insert(channel.key(), group.country->code);
    QList<std::pair<QString, int>> counts;  // in the order first counted
    for (const MediaItem& item : recents) {
        if (item.kind() != MediaKind::live)
            continue;
        const auto it = countryOfKey.constFind(item.key());
        if (it == countryOfKey.constEnd())
            continue;
        auto at = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == *it; });
        if (at == counts.end())
            counts.append({*it, 1});
        else
            ++at->second;
    }
    // This is the largest country only if the caller passes the groups largest first.
    if (counts.isEmpty())
        return groups.first().country->code;
    // max_element returns the first of equal maxima: recents from A, B, B, A count 2 each, and A
    // wins.
    const auto top = std::max_element(counts.cbegin(), counts.cend(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    return top->first;
}

QList<GlobeChip> globeChips(const QList<MediaItem>& channels, const std::function<QString(const MediaItem&)>& labelOf)
{
    QList<GlobeChip> chips;
    // Holds positions in `chips`, which stay valid as the list grows but not after the sort below.
    QHash<QString, qsizetype> at;
    for (const MediaItem& channel : channels) {
        const QString label = labelOf(channel);
        auto it = at.constFind(label);
        if (it == at.constEnd()) {
            at.insert(label, chips.size());
            chips.append(GlobeChip{label, 1});
        } else {
            ++chips[*it].count;
        }
    }
    std::stable_sort(chips.begin(), chips.end(), [](const GlobeChip& a, const GlobeChip& b) { return a.count > b.count; });
    if (chips.size() > kGlobeChips)
        chips.resize(kGlobeChips);
    return chips;
}

// With 5 chips, 9 becomes 5 and -1 becomes 0; without chips the result is 0, meaning no filter.
int chipInUse(int stored, int chips) { return std::clamp(stored, 0, std::max(chips, 0)); }

QList<MediaItem> channelsForChip(const QList<MediaItem>& channels, const QList<GlobeChip>& chips, int index,
                                 const std::function<QString(const MediaItem&)>& labelOf)
{
    const int used = chipInUse(index, int(chips.size()));
    if (used == 0)
        return channels;
    const QString& label = chips[used - 1].label;
    QList<MediaItem> out;
    for (const MediaItem& channel : channels)
        if (labelOf(channel) == label)
            out.append(channel);
    return out;
}

QString channelCountText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" channel") : QStringLiteral(" channels"));
}

std::optional<Programme> onAirAt(const QList<Programme>& programmes, const QDateTime& now)
{
    // The stop is exclusive, so at 20:00 a programme ending then gives way to one starting then.
    for (const Programme& p : programmes)
        if (p.start <= now && now < p.stop)
            return p;
    return std::nullopt;
}

}  // namespace velmora
