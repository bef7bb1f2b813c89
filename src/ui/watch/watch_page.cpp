/*
 * Builds the navigator page for "WatchScreen"; page.args takes its copy of the arguments before
 * they are moved into the model, so this order must stay.
 */
#include "ui/watch/watch_page.h"

#include "ui/watch/watch_screen_model.h"

namespace velmora {

Navigator::Page watchPage(const RouteContext& context, WatchArgs args)
{
    Navigator::Page page;
    page.screen = QStringLiteral("WatchScreen");
    page.args = QVariant::fromValue(args);
    auto* model = new WatchScreenModel(std::move(args), context);
    page.model = model;
    page.properties = {{QStringLiteral("watch"), QVariant::fromValue(model)}};
    return page;
}

}  // namespace velmora
