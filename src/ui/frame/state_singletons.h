#pragma once

#include "state/app_state.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"
#include "state/sync_state.h"
#include "ui/frame/qml_singletons.h"

#include <QQmlEngine>

// The state objects live in the core library, which knows nothing of QML; these declarations make each the
// module's singleton of the same name, with the instance the start-up code provided.
namespace velmora {

struct AppStateSingleton {
    Q_GADGET
    QML_FOREIGN(velmora::AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_SINGLETON
public:
    static AppState* create(QQmlEngine*, QJSEngine*) { return providedSingleton<AppState>("AppState"); }
};

struct SettingsStateSingleton {
    Q_GADGET
    QML_FOREIGN(velmora::SettingsState)
    QML_NAMED_ELEMENT(SettingsState)
    QML_SINGLETON
public:
    static SettingsState* create(QQmlEngine*, QJSEngine*) { return providedSingleton<SettingsState>("SettingsState"); }
};

struct ProfilesStateSingleton {
    Q_GADGET
    QML_FOREIGN(velmora::ProfilesState)
    QML_NAMED_ELEMENT(ProfilesState)
    QML_SINGLETON
public:
    static ProfilesState* create(QQmlEngine*, QJSEngine*) { return providedSingleton<ProfilesState>("ProfilesState"); }
};

struct SyncStateSingleton {
    Q_GADGET
    QML_FOREIGN(velmora::SyncState)
    QML_NAMED_ELEMENT(SyncState)
    QML_SINGLETON
public:
    static SyncState* create(QQmlEngine*, QJSEngine*) { return providedSingleton<SyncState>("SyncState"); }
};

}  // namespace velmora
