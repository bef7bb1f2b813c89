#pragma once

#include "player/engine.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>

namespace velmora {

// Runs an engine operation without waiting for it, for controls that never wait for the engine: a refusal
// (or an engine gone meanwhile) leaves the state as the engine reports it.
void detach(QPointer<Engine> engine, std::function<QCoro::Task<>(Engine&)> op);

}  // namespace velmora
