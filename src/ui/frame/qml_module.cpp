#include "ui/frame/qml_module.h"

#include "ui/frame/net_image.h"
#include "ui/frame/theme.h"
#include "ui/frame/tv_scope.h"

#include <QQmlEngine>

// Generated with the module: registers every type of "Velmora". The module lives in a static library, so a
// reference is needed or the linker would drop the registration.
void qml_register_types_Velmora();

namespace velmora {

void prepareQmlEngine(QQmlEngine& engine)
{
    [[maybe_unused]] volatile auto registration = &qml_register_types_Velmora;
    engine.addImportPath(QStringLiteral("qrc:/"));
    NetImageStore::instance();  // made here, on the event loop, before the loader thread asks for it
    engine.addImageProvider(QStringLiteral("net"), new NetImageProvider);
}

void bindUiToSettings(SettingsState& settings)
{
    ThemeController::instance()->bindSettings(settings);
    TvScope::instance()->bindSettings(settings);
}

}  // namespace velmora
