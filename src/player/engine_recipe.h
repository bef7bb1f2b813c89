#pragma once

#include "services/playback/play_choices.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace velmora {

// The settings the engine recipes and the players' start sequences read. The settings state fills it
// (SettingsState::isTv, decoder, bufferSecs, fastStart, audioLang, subLang, subsOn, userAgent, speed);
// the defaults are those of a new installation.
struct EngineSettings {
    bool isTv = false;
    QString decoder = QStringLiteral("auto");  // "software" turns hardware decoding off
    int bufferSecs = 20;
    bool fastStart = true;
    QString audioLang;
    QString subLang;
    bool subsOn = true;
    QString userAgent;
    double speed = 1.0;

    bool hardwareDecoding() const { return decoder != u"software"; }
};

// The four kinds of player that create an engine.
enum class PlayerKind { fullScreen, watchPage, miniPlayer, livePreview };

// The creation parameters of an engine.
struct EngineRecipe {
    QString videoOutput;  // "null": no window of the engine's own, frames reach the attached video output
    QString logLevel;     // the lowest level of the log lines the engine sends: "warn" or "error"
    qint64 demuxerBytes = 0;
    QStringList protocolWhitelist;
    bool hardwareDecoding = true;  // for the video output attached to the engine

    static EngineRecipe forPlayer(PlayerKind kind, const EngineSettings& settings);

    friend bool operator==(const EngineRecipe&, const EngineRecipe&) = default;
};

// The protocols ffmpeg may open inside a stream (HLS segments, keys), the same for every recipe. Local
// files and inline data are not among them, so a remote playlist cannot make the player read local files.
const QStringList& engineProtocolWhitelist();

// Every option an engine is created with, in the order they are set. A disk cache goes into the given
// private folder; without one the cache stays in memory.
QList<std::pair<QString, QString>> engineOptions(const EngineRecipe& recipe, const std::optional<QString>& diskCacheDir);

// The back buffer the players allow a live stream, in MiB: 24 in TV mode, 48 otherwise.
int rewindMegabytes(const EngineSettings& settings);

// The audio and subtitle preferences of one play: the play choices where given, the settings otherwise.
struct PlaybackPrefs {
    QString audioLang;
    QString subLang;
    bool subsOn = true;
    QString userAgent;

    friend bool operator==(const PlaybackPrefs&, const PlaybackPrefs&) = default;
};
PlaybackPrefs playbackPrefs(const PlayChoices& choices, const EngineSettings& settings);

// The rate to set after opening: the choice or the setting, only for items that are not live and only
// when it differs from 1.
std::optional<double> speedToApply(const PlayChoices& choices, const EngineSettings& settings, bool live);

}  // namespace velmora
