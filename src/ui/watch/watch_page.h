#pragma once

#include "ui/routing/navigator.h"
#include "ui/routing/route_context.h"

namespace velmora {

// The watch page of an item, its model over the route: what routing pushes when the watch page is chosen.
Navigator::Page watchPage(const RouteContext& context, WatchArgs args);

}  // namespace velmora
