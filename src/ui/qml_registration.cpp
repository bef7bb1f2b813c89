/*
 * Connects the C++ side of the interface to QML. One function fills the process-wide type registry
 * with value types, elements and singletons; another readies a single engine with its import path
 * and image provider; a third hands the settings to two of the shared objects. Types have to be
 * registered before an engine loads QML that imports them, and the engine has to be prepared
 * before that load as well.
 */
#include "ui/qml_registration.h"

#include "player/engine.h"
#include "player/video_surface.h"
#include "ui/box_shadow.h"
#include "ui/directional_focus.h"
#include "ui/form_kit.h"
#include "ui/home_model.h"
#include "ui/icons.h"
#include "ui/item_router.h"
#include "ui/layout_list.h"
#include "ui/layout_picker.h"
#include "ui/layout_palette.h"
#include "ui/media_refs.h"
#include "ui/nav_clock.h"
#include "ui/nav_table.h"
#include "ui/navigator.h"
#include "ui/net_image.h"
#include "ui/onboarding_controller.h"
#include "ui/pin_dialog.h"
#include "ui/player_screen_model.h"
#include "ui/poster_art.h"
#include "ui/remote_keys.h"
#include "ui/screensaver.h"
#include "ui/setup_controller.h"
#include "ui/shell_state.h"
#include "ui/startup_error.h"
#include "ui/theme.h"
#include "ui/theme_picker.h"
#include "ui/tv_text_field.h"
#include "ui/tv_scope.h"
#include "ui/view_kit.h"

#include <QQmlEngine>

namespace velmora {

namespace detail {
// Built on the first call, so it can be used even while other files' static objects are being
// initialised. It returns a reference, so a change made through it is seen by later callers. The
// map does not own its objects: a QPointer turns null when its object is destroyed, so an entry
// that is present can still hold null.
QHash<QString, QPointer<QObject>>& singletonInstances()
{
    static QHash<QString, QPointer<QObject>> instances;
    return instances;
}
}  // namespace detail

void registerVelmoraQmlTypes()
{
    // Makes repeated calls harmless: the first sets the flag and registers, later ones return at
    // once. The flag is a plain bool without a lock, so calls belong on one thread.
    static bool done = false;
    if (done)
        return;
    done = true;

    // Value types, not elements: registering them lets QVariant, properties and signals carry
    // them, but gives QML no name to create them by.
    qRegisterMetaType<LayoutPalette>();
    qRegisterMetaType<AppTheme>();
    qRegisterMetaType<BorderSide>();
    qRegisterMetaType<ControlTheme>();
    qRegisterMetaType<NavBarTheme>();
    qRegisterMetaType<RailTheme>();
    qRegisterMetaType<FieldTheme>();
    qRegisterMetaType<TvCanvasMetrics>();
    qRegisterMetaType<MediaItemRef>();
    qRegisterMetaType<MediaQueue>();
    qRegisterMetaType<CatalogRef>();

    qmlRegisterType<BoxShadow>(qmlModule, 1, 0, "BoxShadow");
    qmlRegisterType<ShellState>(qmlModule, 1, 0, "ShellState");
    qmlRegisterType<HomeShelves>(qmlModule, 1, 0, "HomeShelves");
    qmlRegisterType<NavClockText>(qmlModule, 1, 0, "NavClockText");
    qmlRegisterType<PosterArt>(qmlModule, 1, 0, "PosterArt");
    // QML can refer to an uncreatable type and its enums, but trying to instantiate one fails with
    // the text given here.
    qmlRegisterUncreatableType<MediaListModel>(qmlModule, 1, 0, "MediaListModel",
                                               QStringLiteral("made by the C++ lists"));
    qmlRegisterUncreatableType<StartupErrorController>(qmlModule, 1, 0, "StartupErrorController",
                                                       QStringLiteral("made by the start-up code"));
    qmlRegisterType<VideoSurface>(qmlModule, 1, 0, "VideoSurface");
    qmlRegisterUncreatableType<Engine>(qmlModule, 1, 0, "Engine", QStringLiteral("made by the players"));
    qmlRegisterUncreatableType<PlayerScreenModel>(qmlModule, 1, 0, "PlayerScreenModel",
                                                  QStringLiteral("made by item routing"));

    registerVelmoraSingleton("Theme", ThemeController::instance());
    registerVelmoraSingleton("TvScope", TvScope::instance());
    registerVelmoraSingleton("TvMetrics", TvMetrics::instance());
    registerVelmoraSingleton("RemoteKeys", RemoteKeys::instance());
    registerVelmoraSingleton("DirectionalFocus", DirectionalFocus::instance());
    registerVelmoraSingleton("ViewKit", ViewKit::instance());
    registerVelmoraSingleton("Icons", Icons::instance());
    registerVelmoraSingleton("ErrorText", ErrorText::instance());
    registerVelmoraSingleton("Navigator", Navigator::instance());
    registerVelmoraSingleton("NavTable", NavTable::instance());
    registerVelmoraSingleton("Router", ItemRouter::instance());
    registerVelmoraSingleton("ShellNav", ShellNavFinder::instance());
    registerVelmoraSingleton("NetImages", NetImages::instance());
    // Registered by address, so it needs static storage; an ordinary local would be gone once this
    // function returns.
    static LayoutList layouts;
    registerVelmoraSingleton("Layouts", &layouts);

    // The onboarding and setup screens' state, and the forms' helpers.
    qmlRegisterType<SetupController>(qmlModule, 1, 0, "SetupController");
    qmlRegisterType<OnboardingController>(qmlModule, 1, 0, "OnboardingController");
    registerVelmoraSingleton("FormKit", FormKit::instance());

    // The remote-control kit's inputs, the PIN dialog, the screensaver and the two pickers.
    qRegisterMetaType<WallMetrics>();
    qmlRegisterType<TvFieldState>(qmlModule, 1, 0, "TvFieldState");
    qmlRegisterType<IdleWatch>(qmlModule, 1, 0, "IdleWatch");
    qmlRegisterType<LayoutPickerState>(qmlModule, 1, 0, "LayoutPickerState");
    qmlRegisterType<ThemePickerState>(qmlModule, 1, 0, "ThemePickerState");
    qmlRegisterUncreatableType<PinEntry>(qmlModule, 1, 0, "PinEntry", QStringLiteral("made by PinDialogs"));
    registerVelmoraSingleton("TvSliderKeys", TvSliderKeys::instance());
    registerVelmoraSingleton("Screensaver", Screensaver::instance());
    registerVelmoraSingleton("ScreensaverWall", ScreensaverWall::instance());
    registerVelmoraSingleton("PinDialogs", PinDialogs::instance());
}

void prepareQmlEngine(QQmlEngine& engine)
{
    // Modules are looked up below the resource root, with the dots of a module's name becoming
    // folders: a.b is sought in qrc:/a/b.
    engine.addImportPath(QStringLiteral("qrc:/"));
    NetImageStore::instance();  // made here, on the event loop, before the loader thread asks for it
    engine.addImageProvider(QStringLiteral("net"), new NetImageProvider);
}

void bindUiToSettings(SettingsState& settings)
{
    // These are the instances that QML knows as Theme and TvScope, so the settings reach the very
    // objects the views use.
    ThemeController::instance()->bindSettings(settings);
    TvScope::instance()->bindSettings(settings);
}

}  // namespace velmora
