/*
 * Works out which audio and video tracks belong to the same variant and answers with track ids;
 * selecting them is left to the caller. Both public functions start from streamsOf, which reduces
 * the track list to a vector in stream order and links each audio to the video before it. Those
 * links are positions in that vector, so it must not be reordered or shortened afterwards.
 */
#include "player/variant_tracks.h"

#include <QVariantMap>
#include <algorithm>
#include <vector>

namespace velmora {

namespace {

// Whatever is not video here is audio, since streamsOf lets no other type in.
struct Entry {
    QString id;
    bool video = false;
    bool selected = false;
    int streamIndex = 0;
    int variant = -1;  // index into the entries of the video it follows; -1 before any video
};

// The embedded video and audio tracks in stream order, each audio with the video it follows.
std::vector<Entry> streamsOf(const QVariantList& trackList)
{
    std::vector<Entry> entries;
    for (const QVariant& v : trackList) {
        const QVariantMap m = v.toMap();
        const QString type = m.value(QStringLiteral("type")).toString();
        // An external track comes from a file of its own, so its stream number says nothing about
        // its place among these.
        if ((type != u"video" && type != u"audio") || m.value(QStringLiteral("external")).toBool())
            continue;
        // A missing index would read as 0 and sort the track to the front, hence the check of the
        // flag.
        bool ok = false;
        const int index = m.value(QStringLiteral("ff-index")).toInt(&ok);
        if (!ok)
            continue;  // not a stream of the file's own demuxer
        entries.push_back(Entry{m.value(QStringLiteral("id")).toString(), type == u"video",
                                m.value(QStringLiteral("selected")).toBool(), index, -1});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.streamIndex < b.streamIndex; });
    // Streams video 0, audio 1, audio 2, video 3, audio 4 give the audios the variants 0, 0 and 3.
    // An audio ahead of the first video keeps -1.
    int lastVideo = -1;
    for (int i = 0; i < int(entries.size()); ++i) {
        if (entries[size_t(i)].video)
            lastVideo = i;
        else
            entries[size_t(i)].variant = lastVideo;
    }
    return entries;
}

// Returns positions in `entries`, ascending, so the n-th result is the variant's n-th audio in
// stream order.
std::vector<int> audioOf(const std::vector<Entry>& entries, int variant)
{
    std::vector<int> result;
    for (int i = 0; i < int(entries.size()); ++i)
        if (!entries[size_t(i)].video && entries[size_t(i)].variant == variant)
            result.push_back(i);
    return result;
}

}  // namespace

std::optional<QString> variantAudioFor(const QVariantList& trackList, const QString& videoId)
{
    const std::vector<Entry> entries = streamsOf(trackList);
    const auto video = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& e) { return e.video && e.id == videoId; });
    const auto audio = std::find_if(entries.begin(), entries.end(),
                                    [](const Entry& e) { return !e.video && e.selected; });
    // An unknown `videoId` also ends here. The check for a missing audio must come before its
    // variant is read.
    if (video == entries.end() || audio == entries.end() || audio->variant < 0)
        return std::nullopt;
    const int target = int(video - entries.begin());
    if (audio->variant == target)
        return std::nullopt;
    const std::vector<int> own = audioOf(entries, audio->variant);
    const std::vector<int> theirs = audioOf(entries, target);
    if (theirs.empty())
        return std::nullopt;
    // The search always succeeds, because `own` was collected from the selected audio's variant.
    // With video 0, audios 1 and 2, video 3, audios 4 and 5, and audio 2 selected, the place is 1,
    // so video 3 gets audio 5. Had video 3 only audio 4, place 1 would be out of range and its
    // first audio is taken.
    const auto place = std::find(own.begin(), own.end(), int(audio - entries.begin())) - own.begin();
    return entries[size_t(theirs[size_t(place) < theirs.size() ? size_t(place) : 0])].id;
}

std::optional<QString> automaticVideoOf(const QVariantList& trackList)
{
    const std::vector<Entry> entries = streamsOf(trackList);
    // A selected external audio is not among the entries, so it leads to the fallback below.
    const auto audio = std::find_if(entries.begin(), entries.end(),
                                    [](const Entry& e) { return !e.video && e.selected; });
    if (audio != entries.end() && audio->variant >= 0)
        return entries[size_t(audio->variant)].id;
    // Tracks without a stream index (or an audio of its own) leave the list's order.
    for (const QVariant& v : trackList) {
        // Reads the unfiltered list, so external videos and those without a stream index count
        // here.
        const QVariantMap m = v.toMap();
        if (m.value(QStringLiteral("type")).toString() == u"video")
            return m.value(QStringLiteral("id")).toString();
    }
    return std::nullopt;
}

}  // namespace velmora
