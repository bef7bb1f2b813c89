#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace velmora {

// A segmented stream with several variants lists each variant's own video and audio as tracks of one file,
// in the order of the streams the demuxer made (its "ff-index"): a variant's video, then the audio muxed
// with it. A variant is fetched while any of its tracks is selected, so a video of one variant with the
// audio of another fetches both. These read the engine's "track-list" (maps with "id", "type", "ff-index",
// "selected", "external").

// The audio track to select with the video track `videoId` so that one variant is fetched: the audio of
// that video's variant at the same place among its audio tracks as the selected audio holds in its own.
// None when nothing has to change: no audio selected, the selected audio already belongs to that variant or
// belongs to none (an audio rendition of its own), or that variant carries no audio.
std::optional<QString> variantAudioFor(const QVariantList& trackList, const QString& videoId);

// The video track the engine's own choice amounts to while a file plays: the video of the selected audio's
// variant (the engine picked that variant by its bit rate rule), else the first video track. None when the
// file has no video.
std::optional<QString> automaticVideoOf(const QVariantList& trackList);

}  // namespace velmora
