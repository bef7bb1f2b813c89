#pragma once

#include "player/engine_recipe.h"

namespace velmora {

class SettingsState;

// The engine settings as the settings state holds them now.
EngineSettings engineSettingsFrom(const SettingsState& settings);

}  // namespace velmora
