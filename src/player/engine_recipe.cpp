/*
 * Turns the settings and the choices for one play into plain values for the engine, without
 * touching an engine itself. A recipe is built per player kind, then spelled out as name and value
 * strings, which MpvEngine::create sets in order before it initializes the core. The remaining
 * functions serve later steps, such as prepareEngine, which takes the live back buffer size and
 * the language preferences from here.
 */
#include "player/engine_recipe.h"

namespace velmora {

namespace {
constexpr qint64 kMiB = 1024 * 1024;
}

const QStringList& engineProtocolWhitelist()
{
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid.
    static const QStringList list = {QStringLiteral("udp"),  QStringLiteral("rtp"),   QStringLiteral("tcp"),
                                     QStringLiteral("tls"),  QStringLiteral("http"),  QStringLiteral("https"),
                                     QStringLiteral("crypto")};
    return list;
}

EngineRecipe EngineRecipe::forPlayer(PlayerKind kind, const EngineSettings& settings)
{
    EngineRecipe recipe;
    recipe.videoOutput = QStringLiteral("null");
    recipe.protocolWhitelist = engineProtocolWhitelist();
    // 16 MiB in TV mode, 32 otherwise; the livePreview case below replaces either with 4.
    recipe.demuxerBytes = (settings.isTv ? 16 : 32) * kMiB;
    recipe.hardwareDecoding = settings.hardwareDecoding();
    switch (kind) {
    case PlayerKind::fullScreen:
    case PlayerKind::watchPage:
        recipe.logLevel = QStringLiteral("warn");
        break;
    case PlayerKind::miniPlayer:
        recipe.logLevel = QStringLiteral("error");
        break;
    case PlayerKind::livePreview:
        recipe.logLevel = QStringLiteral("error");
        // Previews follow the decoder setting too: a fixed hardware decoder would keep failing after the
        // program switched decoding to software.
        recipe.demuxerBytes = 4 * kMiB;
        break;
    }
    return recipe;
}

QList<std::pair<QString, QString>> engineOptions(const EngineRecipe& recipe, const std::optional<QString>& diskCacheDir)
{
    const QString yes = QStringLiteral("yes");
    const QString no = QStringLiteral("no");
    // Serves as both the forward and the back limit: a 4 MiB preview recipe gives "4194304" twice,
    // so up to 8 MiB together.
    const QString bytes = QString::number(recipe.demuxerBytes);
    // The core starts idle, paused and without video: MpvEngine turns `vid` on once a render
    // context exists, and doOpen clears `pause` after the load.
    QList<std::pair<QString, QString>> options = {
        // No user configuration, scripts, key bindings or site extractors: the engine does what this
        // program tells it and nothing a file on the machine or a playlist suggests.
        {QStringLiteral("config"), no},
        {QStringLiteral("load-scripts"), no},
        {QStringLiteral("ytdl"), no},
        {QStringLiteral("input-default-bindings"), no},
        {QStringLiteral("input-vo-keyboard"), no},
        {QStringLiteral("load-unsafe-playlists"), no},
        {QStringLiteral("vid"), no},
        {QStringLiteral("idle"), yes},
        {QStringLiteral("pause"), yes},
        {QStringLiteral("keep-open"), yes},
        {QStringLiteral("audio-display"), no},
        {QStringLiteral("network-timeout"), QStringLiteral("5")},
        {QStringLiteral("scale"), QStringLiteral("bilinear")},
        {QStringLiteral("dscale"), QStringLiteral("bilinear")},
        {QStringLiteral("dither"), no},
        {QStringLiteral("hr-seek-framedrop"), no},
        {QStringLiteral("correct-downscaling"), no},
        {QStringLiteral("linear-downscaling"), no},
        {QStringLiteral("sigmoid-upscaling"), no},
        {QStringLiteral("hdr-compute-peak"), no},
        {QStringLiteral("cache"), yes},
    };
    if (diskCacheDir) {
        options.append({QStringLiteral("cache-dir"), *diskCacheDir});
        options.append({QStringLiteral("cache-on-disk"), yes});
    } else {
        options.append({QStringLiteral("cache-on-disk"), no});
    }
    // The square brackets quote the protocol list: without them its commas would end the
    // protocol_whitelist entry early. The engine draws no subtitles itself; MpvEngine observes
    // `sub-text` and passes the text on.
    options.append({
        {QStringLiteral("hr-seek"), yes},
        {QStringLiteral("subs-fallback"), yes},
        {QStringLiteral("subs-with-matching-audio"), yes},
        {QStringLiteral("osc"), no},
        {QStringLiteral("osd-level"), QStringLiteral("0")},
        {QStringLiteral("title"), QStringLiteral("Velmora")},
        {QStringLiteral("demuxer-max-bytes"), bytes},
        {QStringLiteral("demuxer-max-back-bytes"), bytes},
        {QStringLiteral("vo"), recipe.videoOutput},
        // The HLS demuxer keeps its check of segment file extensions.
        {QStringLiteral("demuxer-lavf-o"),
         QStringLiteral("seg_max_retry=5,strict=experimental,protocol_whitelist=[")
             + recipe.protocolWhitelist.join(u',') + u']'},
        {QStringLiteral("sub-ass"), no},
        {QStringLiteral("sub-visibility"), no},
        {QStringLiteral("secondary-sub-visibility"), no},
    });
    return options;
}

int rewindMegabytes(const EngineSettings& settings) { return settings.isTv ? 24 : 48; }

PlaybackPrefs playbackPrefs(const PlayChoices& choices, const EngineSettings& settings)
{
    // A choice that is present wins even when it is false or empty: subsOn false in the choices
    // beats true in the settings. The user agent comes from the settings alone.
    return {choices.audioLang.value_or(settings.audioLang), choices.subLang.value_or(settings.subLang),
            choices.subsOn.value_or(settings.subsOn), settings.userAgent};
}

std::optional<double> speedToApply(const PlayChoices& choices, const EngineSettings& settings, bool live)
{
    const double speed = choices.speed.value_or(settings.speed);
    // The choice is resolved first, so a choice of 1.0 over a setting of 1.5 yields nothing to
    // apply.
    if (live || speed == 1.0)
        return std::nullopt;
    return speed;
}

}  // namespace velmora
