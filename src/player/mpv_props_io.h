#pragma once

#include "player/engine.h"
#include "services/playback/chapters.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace velmora {

// The engine properties the players set by name while a stream starts. Each function sets its properties
// one after another, awaiting each, so they reach the engine in the order given.

// One shader to apply: its id (the base of its file name) and its source.
struct ShaderEntry {
    QString id;
    QString source;
};

// "alang", "slang" (each only when not empty), "sid" "no" (only when subtitles are off), "user-agent"
// (only when not empty). A property the engine refuses is skipped; the others are still set.
QCoro::Task<> applyPlaybackPrefs(Engine& engine, QString audioLang, QString subLang, bool subsOn, QString userAgent);

// Fast start: a small probe and no initial cache pause. A refused property is skipped.
QCoro::Task<> applyFastStart(Engine& engine, bool on);

// The back buffer of a live stream; a refusal reaches the caller.
QCoro::Task<> allowRewind(Engine& engine, int megabytes);

// "cache" on, then "cache-secs"; a refusal reaches the caller.
QCoro::Task<> applyBuffer(Engine& engine, int seconds);

// A live preview: the lowest HLS variant and a 6-second cache; a refusal reaches the caller.
QCoro::Task<> applyPreview(Engine& engine);

// Writes one file per shader into "velmora_shaders" below the temporary folder and hands the files to the
// engine in this order; an empty list removes every shader. A folder or file that cannot be written, or
// a refusal, reaches the caller.
QCoro::Task<> applyShaders(Engine& engine, QList<ShaderEntry> shaders);

// The file name of a shader: the id with every character other than an ASCII letter, a digit, "_" or
// "-" replaced by "_", then ".glsl".
QString shaderFileName(const QString& id);

// The chapters of the playing stream; never fails (the empty list instead).
QCoro::Task<QList<Chapter>> readChapters(Engine& engine);

}  // namespace velmora
