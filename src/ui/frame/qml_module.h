#pragma once

class QQmlEngine;

namespace velmora {

class SettingsState;

// Lets an engine find the module "Velmora" compiled into the resources (its C++ types register themselves
// where they are declared), and gives it the network image provider (image://net/).
void prepareQmlEngine(QQmlEngine& engine);

// The theme and the TV scope follow the settings from now on.
void bindUiToSettings(SettingsState& settings);

}  // namespace velmora
