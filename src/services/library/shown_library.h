#pragma once

#include "models/media_item.h"
#include "services/library/channel_edits.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace velmora {

// Alternates of merged channels: the kept copy's item key -> the other copies, best first.
using ChannelAlternates = QHash<QString, QList<MediaItem>>;

// The picture-quality rank of a channel read from its name: 4 UHD/4K/8K/2160p, 3 FHD/1080, 2 HD/720,
// 0 SD/576/480, 1 when the name says nothing. The best mark wins: "News 4K SD" ranks 4.
int channelQuality(QStringView name);

struct MergedChannels {
    QList<MediaItem> channels;      // one per group of copies, where the group first occurs
    ChannelAlternates alternates;  // only groups of two or more copies
};

// Merges the copies of one channel (names equal once quality and feed marks such as "HD", "1080p", "backup"
// are dropped): the kept copy is a live one before a dead one, then the best quality, then the earliest. A kept
// copy without a logo or guide id borrows the first one among its alternates (then it is a new item).
MergedChannels mergeDuplicateChannels(const QList<MediaItem>& channels, const QSet<QString>& deadKeys);

// Category names that only a children's profile keeps, and those that hiding adult content removes.
bool isKidsCategory(QStringView name);
bool isAdultCategory(QStringView name);

struct ViewFlags {
    bool hideAdult = false;  // drop adult categories
    bool kids = false;       // keep children's categories only (adult ones are dropped whatever hideAdult says)
    bool merge = false;      // merge duplicate channels
    bool sortAz = false;     // categories and items from A to Z
};

// The catalogue as the screens show it, derived from the combined one: blocked categories and hidden keys
// removed (all kinds), A-Z sort, duplicate channels merged (their alternates added to `alternates`) and the
// user's channel edits applied last, so a renamed channel keeps its place.
//
// Identity: when every flag is off, nothing is to be hidden and the edits are empty, the combined catalogue
// itself comes back (the same CatalogPtr); callers keep their memos on that pointer. Otherwise a new catalogue;
// a list that needed no change shares its data with the combined one (QList::isSharedWith).
CatalogPtr buildView(const CatalogPtr& combined, ChannelAlternates& alternates, const ChannelEdits& edits,
                     const QSet<QString>& deadKeys, const QSet<QString>& hiddenKeys, const ViewFlags& flags);

}  // namespace velmora
