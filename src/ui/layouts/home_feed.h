#pragma once

#include "platform/clock.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace velmora {

class AppState;
class SettingsState;
class ShellData;

// What a curated home's model reads and when it reads again: the shell's data (application state and
// settings), a refresh every minute for the homes that follow the clock, and one guide request after the
// first frame.
class HomeFeed {
public:
    // Calls `changed` whenever the application state or the settings notify and, with `everyMinute`, on every
    // tick of a 60-second timer owned by `owner`.
    void attach(QObject* owner, std::function<void()> changed, bool everyMinute);

    AppState* app() const;
    SettingsState* settings() const;
    bool use24h() const;
    // Asks the application state to load the guide, once per home (it loads only when there is a guide
    // source and none is loaded or loading); from then on the state loads the guide of every new catalogue
    // by itself (a refresh, a change of sources).
    void requestGuide();

private:
    QPointer<ShellData> m_data;
    std::unique_ptr<Timer> m_timer;
    bool m_requested = false;
};

}  // namespace velmora
