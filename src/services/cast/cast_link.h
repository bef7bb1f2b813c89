#pragma once

#include "platform/json.h"
#include "services/cast/cast_device.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

class QSslSocket;

namespace velmora {

// The link to one cast device: started by launch, it carries JSON messages on named namespaces to the
// running receiver application and reports what the device sends.
class CastLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Connects and starts the default media receiver; throws Error when that fails or takes too long.
    virtual QCoro::Task<> launch() = 0;
    // Sends one JSON message to the running application on the namespace; nothing while not connected.
    virtual void send(const QString& ns, const QByteArray& json) = 0;
    // Ends the receiver application (the TV stops playing); nothing while not connected.
    virtual void stopApplication() = 0;
    // Ends the connection. `ended` is not reported for a close of our own.
    virtual void close() = 0;
    // The owner is done with a closed link: it goes once its last frames are out.
    virtual void retire() { deleteLater(); }

Q_SIGNALS:
    // A JSON object the device sent (the heartbeat and connection messages are answered here, not passed on).
    void message(const velmora::Json& json);
    // The connection went away on the device's side or failed.
    void ended();
};

// The link over the cast control protocol: TLS to the device, length-prefixed CastMessage frames, the
// connection handshake, answers to the device's keep-alive pings, and the launch of the default media
// receiver. Frames and the amount buffered are capped; a device that breaks the framing is disconnected.
class RealCastLink final : public CastLink {
    Q_OBJECT
public:
    explicit RealCastLink(CastDevice device, QObject* parent = nullptr);
    ~RealCastLink() override;

    // How long launch waits for the running application; how big one frame may be.
    static constexpr std::chrono::milliseconds kLaunchTimeout{12000};
    static constexpr int kMaxFrame = 64 * 1024;
    // Tests shorten the wait.
    void setLaunchTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    QCoro::Task<> launch() override;
    void send(const QString& ns, const QByteArray& json) override;
    void stopApplication() override;
    void close() override;
    void retire() override;

Q_SIGNALS:
    void stateChanged();

private:
    enum class State { idle, connecting, launching, connected, closed };
    void setState(State state);
    void writeFrame(const QString& source, const QString& destination, const QString& ns, const QByteArray& payload);
    void onReadyRead();
    void onFrame(const QByteArray& frame);
    void fail();

    CastDevice m_device;
    QSslSocket* m_socket = nullptr;
    State m_state = State::idle;
    QByteArray m_buffer;
    QString m_transportId;
    QString m_sessionId;
    int m_requestId = 1;
    bool m_closing = false;
    std::chrono::milliseconds m_timeout = kLaunchTimeout;
};

}  // namespace velmora
