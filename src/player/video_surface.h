#pragma once

#include "player/engine.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <memory>

namespace velmora {

class MpvCore;

// The video output: a Qt Quick item that shows the frames of its engine. The renderer makes libmpv's
// render context (OpenGL) on its first frame buffer, or takes over the one another output of the window
// left for it, draws each frame into it, and parks it (render_park.h) when it lets go of the engine.
// An engine that is not a libmpv engine (a test fake) or none shows black.
class VideoSurface : public QQuickFramebufferObject {
    Q_OBJECT
    Q_PROPERTY(velmora::Engine* engine READ engine WRITE setEngine NOTIFY engineChanged)

public:
    explicit VideoSurface(QQuickItem* parent = nullptr);
    ~VideoSurface() override;

    Engine* engine() const { return m_engine; }
    void setEngine(Engine* engine);

    Renderer* createRenderer() const override;

    // The core the renderer draws: read by the renderer while this item's thread waits for it.
    std::shared_ptr<MpvCore> renderCore() const;

Q_SIGNALS:
    void engineChanged();

private:
    QPointer<Engine> m_engine;
    QMetaObject::Connection m_disposed;
    QMetaObject::Connection m_freed;
};

}  // namespace velmora
