#pragma once

#include "platform/clock.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <memory>

namespace velmora {

class SettingsState;

// The clock of the navigation bars (QML type NavClockText): the local time by fmtTime with the "use24h"
// setting, refreshed by a 20-second periodic timer and at once when the setting changes.
class NavClockText : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    static constexpr int tickMs = 20'000;

    explicit NavClockText(QObject* parent = nullptr);
    ~NavClockText() override;

    void classBegin() override {}
    void componentComplete() override;

    QString text() const { return m_text; }
    // Follows these settings instead of the application's (tests).
    void bindSettings(SettingsState* settings);

Q_SIGNALS:
    void textChanged();

private:
    void update();

    QPointer<SettingsState> m_settings;
    std::unique_ptr<Timer> m_timer;
    QString m_text;
};

}  // namespace velmora
