#pragma once

#include "models/media_item.h"
#include "ui/frame/qml_singletons.h"

#include <QDate>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace velmora {

class AppState;
class ProfilesState;
class SettingsState;

// The first screen is onboarding for a newcomer without any source.
bool needsOnboarding(const SettingsState& settings, const AppState& app);

// Up to 24 film, 12 series and 8 channel posters for the screensaver, spread over each list and shifted by
// the day of the month so that the choice changes once a day.
QStringList screensaverImages(const Catalog& shown, const QDate& today);

// Chooses the screen the root view shows, again whenever one of the three states notifies.
class RootController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Root)
    QML_SINGLETON
    // "onboarding", "profilePicker", "setup", "loading" or "shell".
    Q_PROPERTY(QString screen READ screenName NOTIFY screenChanged)
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    static RootController* create(QQmlEngine*, QJSEngine*) { return providedSingleton<RootController>("Root"); }
    enum class Screen { onboarding, profilePicker, setup, loading, shell };
    Q_ENUM(Screen)

    RootController(AppState& app, SettingsState& settings, ProfilesState& profiles, QObject* parent = nullptr);

    Screen screen() const { return m_screen; }
    QString screenName() const;
    static QString version();

    // The onboarding screen's completion: "onboarded" becomes true.
    Q_INVOKABLE void finishOnboarding();
    // Images for the screensaver from the shown catalogue.
    Q_INVOKABLE QStringList screensaverImages() const;

Q_SIGNALS:
    void screenChanged();

private:
    void evaluate();

    AppState& m_app;
    SettingsState& m_settings;
    ProfilesState& m_profiles;
    // Until the first evaluation: the start's own source loads without the setup screen.
    Screen m_screen = Screen::loading;
};

}  // namespace velmora
