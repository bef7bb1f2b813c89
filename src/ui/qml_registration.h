#pragma once

#include <QHash>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml>

class QQmlEngine;

namespace velmora {

class SettingsState;

inline constexpr const char* qmlModule = "Velmora";

// Registers the view kit's C++ types and singletons (Theme, TvScope, TvMetrics, RemoteKeys,
// DirectionalFocus, ViewKit, Layouts, Icons, ErrorText, TvSliderKeys, Screensaver, ScreensaverWall,
// PinDialogs, Navigator, NavTable, Router, ShellNav, NetImages; TvFieldState, IdleWatch, LayoutPickerState,
// ThemePickerState, PinEntry) and the player's types (VideoSurface, Engine, PlayerScreenModel) under the
// module "Velmora". Call once before the
// first engine loads; later calls do nothing.
void registerVelmoraQmlTypes();

// Lets an engine find the module "Velmora" compiled into the resources, and gives it the network image
// provider (image://net/).
void prepareQmlEngine(QQmlEngine& engine);

// The theme and the TV scope follow the settings from now on.
void bindUiToSettings(SettingsState& settings);

namespace detail {
// The instance each registered singleton name currently stands for.
QHash<QString, QPointer<QObject>>& singletonInstances();
}

// Registers an object made elsewhere (a state object) as the singleton `name` of the module. Each engine
// created afterwards gets the instance registered last under that name, so a restart can hand new state
// objects to a new engine; the engine never takes ownership.
template <typename T>
void registerVelmoraSingleton(const char* name, T* instance)
{
    const QString key = QString::fromLatin1(name);
    auto& instances = detail::singletonInstances();
    const bool known = instances.contains(key);
    instances.insert(key, instance);
    if (known)
        return;
    qmlRegisterSingletonType<T>(qmlModule, 1, 0, name, [key](QQmlEngine*, QJSEngine*) -> QObject* {
        QObject* object = detail::singletonInstances().value(key);
        if (object)
            QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    });
}

}  // namespace velmora
