#include "player/engine_prep.h"

#include "platform/errors.h"
#include "player/engine_recipe.h"
#include "player/mpv_props_io.h"

namespace velmora {

QCoro::Task<> prepareEngine(QPointer<Engine> engine, EngineSettings settings, PlayChoices choices, bool live)
{
    const auto use = [&engine]() -> Engine& {
        if (!engine)
            throw Error(QStringLiteral("The player was already closed."));
        return *engine;
    };
    // Each awaited task is held in a named local: temporaries inside co_await expressions are not safe
    // with every compiler this builds with.
    QCoro::Task<> output = use().attachVideoOutput(settings.hardwareDecoding());
    co_await std::move(output);
    QCoro::Task<> buffer = applyBuffer(use(), settings.bufferSecs);
    co_await std::move(buffer);
    if (live) {
        QCoro::Task<> rewind = allowRewind(use(), rewindMegabytes(settings));
        co_await std::move(rewind);
        QCoro::Task<> fast = applyFastStart(use(), settings.fastStart);
        co_await std::move(fast);
    }
    const PlaybackPrefs prefs = playbackPrefs(choices, settings);
    QCoro::Task<> languages = applyPlaybackPrefs(use(), prefs.audioLang, prefs.subLang, prefs.subsOn, prefs.userAgent);
    co_await std::move(languages);
}

}  // namespace velmora
