#pragma once

// libmpv is loaded at run time (VideoLibrary::ensureInitialized), never linked: a missing or broken
// library then becomes the start-up error screen instead of a loader failure before main. The headers
// give the types; the table below holds the resolved entry points.
#include <mpv/client.h>
#include <mpv/render.h>

namespace velmora {

// Every libmpv function the player uses, by its name without the "mpv_" prefix.
#define VELMORA_MPV_FUNCTIONS(X) \
    X(client_api_version)        \
    X(error_string)              \
    X(free)                      \
    X(create)                    \
    X(initialize)                \
    X(destroy)                   \
    X(terminate_destroy)         \
    X(set_option)                \
    X(set_option_string)         \
    X(command)                   \
    X(command_node)              \
    X(command_async)             \
    X(command_node_async)        \
    X(abort_async_command)       \
    X(set_property)              \
    X(set_property_string)       \
    X(set_property_async)        \
    X(get_property)              \
    X(get_property_string)       \
    X(get_property_async)        \
    X(observe_property)          \
    X(unobserve_property)        \
    X(free_node_contents)        \
    X(event_name)                \
    X(request_event)             \
    X(request_log_messages)      \
    X(wait_event)                \
    X(wakeup)                    \
    X(set_wakeup_callback)       \
    X(render_context_create)     \
    X(render_context_set_parameter) \
    X(render_context_get_info)   \
    X(render_context_set_update_callback) \
    X(render_context_update)     \
    X(render_context_render)     \
    X(render_context_report_swap) \
    X(render_context_free)

struct MpvApi {
#define VELMORA_MPV_FIELD(name) decltype(&::mpv_##name) name = nullptr;
    VELMORA_MPV_FUNCTIONS(VELMORA_MPV_FIELD)
#undef VELMORA_MPV_FIELD
};

// The resolved functions; valid once VideoLibrary::ensureInitialized() has returned.
const MpvApi& mpvApi();

}  // namespace velmora
