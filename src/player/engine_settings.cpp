/*
 * Copies the values the engine needs out of the settings state into a plain EngineSettings, so
 * later changes to the state do not reach a copy already taken.
 */
#include "player/engine_settings.h"

#include "state/settings_state.h"

namespace velmora {

EngineSettings engineSettingsFrom(const SettingsState& settings)
{
    EngineSettings e;
    e.isTv = settings.isTv();
    e.decoder = settings.decoder();
    e.bufferSecs = int(settings.bufferSecs());
    e.fastStart = settings.fastStart();
    e.audioLang = settings.audioLang();
    e.subLang = settings.subLang();
    e.subsOn = settings.subsOn();
    e.userAgent = settings.userAgent();
    e.speed = settings.speed();
    return e;
}

}  // namespace velmora
