#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

namespace velmora {

class SettingsState;

// The companion tab's page (QML type CompanionPage): the companion service's address from the "lumbraUrl"
// setting, reread whenever the settings change, and opening it in the system browser.
class CompanionPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    Q_PROPERTY(bool hasAddress READ hasAddress NOTIFY changed)

public:
    explicit CompanionPage(QObject* parent = nullptr);
    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);
    bool hasAddress() const { return m_address.isValid(); }
    QUrl address() const { return m_address; }

    // Opens the address in the system browser; nothing without one.
    Q_INVOKABLE void open() const;

Q_SIGNALS:
    void changed();

private:
    void reread();

    QPointer<SettingsState> m_settings;
    QUrl m_address;
};

}  // namespace velmora
