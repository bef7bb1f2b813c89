#pragma once

#include <memory>

struct mpv_render_context;
class QQuickWindow;

namespace velmora {

class MpvCore;

// Where a video output leaves an engine's render context when it lets go of an engine that plays on.
// libmpv allows one render context per core, and freeing it while a file plays tears the video down
// (a file without sound then ends with an error). A parked context is taken over as it is by the next
// output of the same window (a page handing its picture to another keeps playing without a break);
// one that nobody takes is freed once the engine has turned its video off.
namespace render_park {

// Render thread, its OpenGL context current: leaves `context` of `core`, made in the current OpenGL
// context of `window`'s render thread, for the next output; the core is kept alive meanwhile.
void park(std::shared_ptr<MpvCore> core, mpv_render_context* context, QQuickWindow* window);

// Render thread: the parked context of `core` if it was made in the current OpenGL context, else none.
mpv_render_context* take(const MpvCore* core);

// Any thread: whether a context of `core` waits here.
bool holds(const MpvCore* core);

// Render thread, OpenGL context current: frees every parked context made in that OpenGL context.
void freeForCurrentContext();

// Engine thread: frees the contexts parked for `window` on its render thread with its next frame.
void scheduleFree(QQuickWindow* window);

// Any thread: lets go of a reference to a core on the application's thread, where a core may be destroyed.
void dropCore(std::shared_ptr<MpvCore> core);

}  // namespace render_park
}  // namespace velmora
