#pragma once

namespace velmora {

// The video library binding. Start-up calls ensureInitialized once, not as a soft step: its error
// sentence becomes the start-up error screen.
class VideoLibrary {
public:
    // Loads libmpv ("mpv", version 2, else 1; the VELMORA_MPV_LIBRARY environment variable names another
    // file), resolves the functions of mpvApi(), checks the client API's major version against the
    // headers and creates, initialises and destroys one player as a check. Once per process: later calls
    // return at once. A failed call loads nothing, so a retry starts over. Thread-safe.
    // Throws Error naming what is missing when the library cannot be found, loaded or initialised.
    static void ensureInitialized();
};

}  // namespace velmora
