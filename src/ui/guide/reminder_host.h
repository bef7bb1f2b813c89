#pragma once

#include "state/app_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <memory>

namespace velmora {

class Timer;

// Opens a live channel by its item key on the root page stack: the shown channel of that key, else one of the
// combined catalogue (hidden or filtered out of view), with the shown channels as the zapping list. False,
// opening nothing, without the page stack or without such a live channel.
bool openReminderChannel(const AppState& app, const QString& key);

// The reminder banner over every screen (ReminderHost.qml lays it out): the due reminder of the application
// state, gone after a minute without news, and the pending requests to open a channel or to resume an item.
class ReminderHostModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::AppState* app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(bool up READ up NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The time text and the channel name, as the banner's second line.
    Q_PROPERTY(QString detail READ detail NOTIFY changed)

public:
    static constexpr int kAutoDismissMs = 60'000;

    explicit ReminderHostModel(QObject* parent = nullptr);
    ~ReminderHostModel() override;

    AppState* app() const { return m_app; }
    void setApp(AppState* app);
    bool up() const;
    QString title() const;
    QString detail() const;

    // "Watch": the banner goes and its channel opens.
    Q_INVOKABLE void watch();
    // The close button.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void appChanged();
    void changed();

private:
    // What a build of the host does: restart the auto-dismiss wait while a banner is up, serve pending requests.
    void rebuild();

    QPointer<AppState> m_app;
    QMetaObject::Connection m_watch;
    std::unique_ptr<Timer> m_dismissTimer;
};

}  // namespace velmora
