/*
 * Decides which top-level screen shows, and picks the posters for the screensaver. Changes of the
 * app, settings and profiles states all lead to evaluate, which works out the screen afresh from
 * their current values and signals only a real change. The three states are held by reference, so
 * they must outlive their use here.
 */
#include "ui/frame/root_controller.h"

#include "platform/clock.h"
#include "state/app_state.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"

namespace velmora {

bool needsOnboarding(const SettingsState& settings, const AppState& app)
{
    // A source or a current one skips onboarding even while the flag is unset.
    return !settings.onboarded() && app.sources().isEmpty() && !app.current().has_value();
}

namespace {

void pickPosters(const QList<MediaItem>& items, int n, int dayOfMonth, QStringList& out)
{
    QStringList posters;
    for (const MediaItem& item : items)
        if (item.poster() && !item.poster()->isEmpty())
            posters << *item.poster();
    if (posters.isEmpty())
        return;
    // Spreads the picks over the list and shifts them by day: 100 posters with n = 24 give step 4,
    // and day 15 starts at 15 % 4 = 3, taking 3, 7 and so on to 95. Below 2n posters the step is
    // 1, so the first n come every day.
    const qsizetype step = std::max<qsizetype>(1, posters.size() / n);
    int taken = 0;
    for (qsizetype i = dayOfMonth % step; i < posters.size() && taken < n; i += step, ++taken)
        out << posters[i];
}

}  // namespace

QStringList screensaverImages(const Catalog& shown, const QDate& today)
{
    QStringList out;
    pickPosters(shown.movies, 24, today.day(), out);
    pickPosters(shown.series, 12, today.day(), out);
    pickPosters(shown.live, 8, today.day(), out);
    return out;
}

RootController::RootController(AppState& app, SettingsState& settings, ProfilesState& profiles, QObject* parent)
    : QObject(parent), m_app(app), m_settings(settings), m_profiles(profiles)
{
    connect(&app, &AppState::changed, this, &RootController::evaluate);
    connect(&settings, &SettingsState::changed, this, &RootController::evaluate);
    connect(&profiles, &ProfilesState::changed, this, &RootController::evaluate);
    // Sets the first screen; nobody can be connected to screenChanged yet.
    evaluate();
}

QString RootController::screenName() const
{
    switch (m_screen) {
    case Screen::onboarding: return QStringLiteral("onboarding");
    case Screen::profilePicker: return QStringLiteral("profilePicker");
    case Screen::setup: return QStringLiteral("setup");
    case Screen::loading: return QStringLiteral("loading");
    case Screen::shell: return QStringLiteral("shell");
    }
    return QStringLiteral("setup");
}

QString RootController::version() { return QStringLiteral("0.3.0b58"); }

void RootController::evaluate()
{
    Screen next;
    // The first match wins, so the order matters: an error leads to setup even during a load.
    // m_screen must still hold the old screen here, as the loading case reads it.
    if (needsOnboarding(m_settings, m_app))
        next = Screen::onboarding;
    else if (m_profiles.needsPick())
        next = Screen::profilePicker;
    else if (!m_app.current() || m_app.error())
        next = Screen::setup;
    else if (m_app.loading())
        // A load started from the setup screen shows there, which keeps the form as it was typed for a load
        // that fails; any other load needs no form.
        next = m_screen == Screen::setup ? Screen::setup : Screen::loading;
    else
        next = Screen::shell;
    if (next == m_screen)
        return;
    m_screen = next;
    Q_EMIT screenChanged();
}

void RootController::finishOnboarding()
{
    m_settings.set(QStringLiteral("onboarded"), Json(true));
}

QStringList RootController::screensaverImages() const
{
    // The shown catalogue: hidden, adult and Kids-excluded items never reach the screen.
    return velmora::screensaverImages(*m_app.shown(), Clock::current().now().date());
}

}  // namespace velmora
