#pragma once

#include <memory>

struct mpv_render_context;
class QQuickWindow;

namespace velmora {

class MpvCore;

// Where a video output leaves a core's render context when it lets go of it. libmpv allows one render
// context per core, and freeing it while a video output of the core is alive makes the freeing thread wait
// for the core to tear the video down. So a context is never freed by the output that lets go of it:
// - it is parked here, and the core hears (on the application's thread) that its output let go, so its
//   engine turns the video off;
// - a later output of the same window may take it over as it is (a page handing its picture to another
//   keeps playing without a break);
// - once the core reports that no video output exists, the context is freed on the window's render thread
//   after a frame was shown, outside the scene graph's synchronisation, when nothing waits for that thread.
// The park holds the core until then. Nothing here calls into an engine.
namespace render_park {

// Render thread, its OpenGL context current: leaves `context` of `core`, made in the current OpenGL
// context of `window`'s render thread.
void park(std::shared_ptr<MpvCore> core, mpv_render_context* context, QQuickWindow* window);

// Render thread: the parked context of `core` if it was made in the current OpenGL context, else none.
mpv_render_context* take(const MpvCore* core);

// Any thread: whether a context of `core` waits here.
bool holds(const MpvCore* core);

// Any thread: how many contexts wait here.
int count();

// Any thread: lets go of a reference to a core on the application's thread, where a core may be destroyed.
void dropCore(std::shared_ptr<MpvCore> core);

}  // namespace render_park
}  // namespace velmora
