#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace velmora {

// Keeps the display awake while something plays. Reference-counted: each acquire() is given back by
// exactly one release(), and the display may sleep again once the last holder has released. On Linux it
// asks the session's org.freedesktop.ScreenSaver service (Inhibit / UnInhibit) where one runs, and does
// nothing otherwise; on Windows it sets the thread's execution state. Failures are swallowed: playback
// never depends on them. One object for the process (KeepAwake::instance()); calls on the UI thread only.
class KeepAwake : public QObject {
    Q_OBJECT
    Q_PROPERTY(int held READ held NOTIFY heldChanged)

public:
    static KeepAwake& instance();

    void acquire();
    // A release without a matching acquire is ignored.
    void release();

    // How many requests are held.
    int held() const { return m_held; }
    // Whether the platform has granted the request (the screensaver service returned its cookie, or the
    // execution state was set).
    bool inhibited() const { return m_cookie.has_value(); }
    // An inhibit request is on its way: the platform's answer has not come yet.
    bool asking() const { return m_pending; }

Q_SIGNALS:
    void heldChanged();
    // The platform granted or withdrew the request.
    void inhibitedChanged();

private:
    KeepAwake() = default;
    void inhibit();
    void uninhibit();
    void setCookie(std::optional<uint> cookie);

    int m_held = 0;
    bool m_pending = false;  // an inhibit request is on its way
    std::optional<uint> m_cookie;
};

}  // namespace velmora
