#pragma once

#include "player/engine.h"
#include "player/video_surface.h"

#include <QQmlEngine>

// The player library knows nothing of the QML module; these make its view types known to it.
namespace velmora {

struct VideoSurfaceType {
    Q_GADGET
    QML_FOREIGN(velmora::VideoSurface)
    QML_NAMED_ELEMENT(VideoSurface)
};

struct EngineType {
    Q_GADGET
    QML_FOREIGN(velmora::Engine)
    QML_NAMED_ELEMENT(Engine)
    QML_UNCREATABLE("made by the players")
};

}  // namespace velmora
