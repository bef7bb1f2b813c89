#pragma once

#include "services/cast/cast_device.h"
#include "services/cast/cast_link.h"
#include "ui/frame/qml_singletons.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

// The one casting controller of the program (QML singleton CastController): the devices the last search
// found, the device being cast to with what it plays, and the last error. The receiver fetches the stream
// itself; this only starts the default media receiver, tells it what to load, and pauses, resumes or stops
// it. Error texts are shown as they are and never carry the stream address.
class CastController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // {name, host} per device, in the order found.
    Q_PROPERTY(QVariantList devices READ deviceRows NOTIFY changed)
    Q_PROPERTY(bool scanning READ scanning NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool casting READ casting NOTIFY changed)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY changed)
    Q_PROPERTY(QString deviceId READ deviceId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)

public:
    using LinkFactory = std::function<std::unique_ptr<CastLink>(const CastDevice&)>;

    ~CastController() override;
    static CastController* instance();
    static CastController* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }
    // A controller of its own (tests).
    CastController(CastDiscover discover, LinkFactory linkFactory, QObject* parent = nullptr);

    void setDiscover(CastDiscover discover) { m_discover = std::move(discover); }
    void setLinkFactory(LinkFactory factory) { m_linkFactory = std::move(factory); }

    // Searches for devices and replaces the list; nothing while a search runs.
    QCoro::Task<> scan();
    Q_INVOKABLE void startScan() { scan(); }
    // Casts to the device: true when the LOAD was sent; false with `error` set.
    QCoro::Task<bool> play(CastDevice device, bool live, std::optional<QString> poster, QString title, QString streamUrl);
    // For the sheet: casts to the device at that row and reports the outcome with `played`.
    Q_INVOKABLE void playAt(int row, bool live, const QString& poster, const QString& title, const QString& streamUrl);
    Q_INVOKABLE void togglePause();
    // Ends casting: the receiver stops playing, then the link closes.
    Q_INVOKABLE void stop(bool notify = true);

    const QList<CastDevice>& devices() const { return m_devices; }
    QVariantList deviceRows() const;
    bool scanning() const { return m_scanning; }
    bool busy() const { return m_busy; }
    bool casting() const { return m_link && m_device; }
    QString deviceName() const { return m_device ? m_device->name : QString(); }
    QString deviceId() const { return m_device ? m_device->id : QString(); }
    QString title() const { return m_title.value_or(QString()); }
    const QString& error() const { return m_error; }
    bool paused() const { return m_paused; }
    std::optional<qint64> mediaSessionId() const { return m_mediaSessionId; }
    int requestId() const { return m_requestId; }
    CastLink* link() const { return m_link.get(); }

Q_SIGNALS:
    void changed();
    // The outcome of playAt.
    void played(bool ok);

private:
    CastController();  // the program's instance, made by instance()
    void onMessage(const Json& json);
    void reset();
    void drop(bool closeLink);

    CastDiscover m_discover;
    LinkFactory m_linkFactory;
    QList<CastDevice> m_devices;
    bool m_scanning = false;
    std::optional<CastDevice> m_device;
    std::optional<QString> m_title;
    QString m_error;
    bool m_busy = false;
    bool m_paused = false;
    std::optional<qint64> m_mediaSessionId;
    int m_requestId = 1;
    std::unique_ptr<CastLink> m_link;
    QList<QMetaObject::Connection> m_subscription;
};

}  // namespace velmora
