#pragma once

#include "player/engine.h"
#include "player/engine_settings.h"
#include "services/playback/play_choices.h"

#include <QCoroTask>
#include <QPointer>

namespace velmora {

// Readies an engine for its first stream as the settings and the play's choices say, each step awaited
// in turn: the video output, the buffer, for a live stream the back buffer and fast start, then the
// languages, subtitles and user agent. The engine may go while a step waits; the next step then fails
// with "The player was already closed.".
QCoro::Task<> prepareEngine(QPointer<Engine> engine, EngineSettings settings, PlayChoices choices, bool live);

}  // namespace velmora
