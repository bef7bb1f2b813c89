/*
 * Runs the control connection to one device as a small state machine: idle, connecting, launching,
 * connected, closed. Launch opens the TLS socket and sleeps until socket handlers move the state;
 * incoming bytes are cut into frames, and a status naming the started application supplies the ids
 * that later sends and stops use. Launch works once per object, and both ways of ending, close and
 * fail, share one flag so that the first of them decides whether the end is reported.
 */
#include "services/cast/cast_link.h"

#include "platform/errors.h"
#include "platform/json.h"
#include "services/cast/cast_channel.pb.h"
#include "services/cast/cast_messages.h"

#include <QDeadlineTimer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QtEndian>
#include <qcorosignal.h>

namespace velmora {

namespace {

const QString kSender = QStringLiteral("sender-0");
const QString kReceiver = QStringLiteral("receiver-0");
constexpr int kMaxId = 128;

// A message of one type and no other member.
QByteArray typed(const char* type) { return toJsonBytes(Json{{"type", type}}); }

}  // namespace

RealCastLink::RealCastLink(CastDevice device, QObject* parent) : CastLink(parent), m_device(std::move(device)) {}

RealCastLink::~RealCastLink()
{
    // Set before the abort, because abort can emit disconnected at once; fail then returns early
    // instead of emitting signals from an object being destroyed.
    m_closing = true;
    if (m_socket)
        m_socket->abort();
}

void RealCastLink::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

QCoro::Task<> RealCastLink::launch()
{
    // A link is used once: after a failure or a close the state is closed, not idle, so another
    // attempt needs a new object.
    if (m_state != State::idle)
        throw Error(QStringLiteral("The cast device was already connected."));
    // One deadline covers connecting, encryption and the application start together; each pass of
    // the loop below waits just for what is left of it.
    const QDeadlineTimer deadline(m_timeout);
    m_socket = new QSslSocket(this);
    // Cast devices present certificates of their own making, which no authority signs: the connection is
    // encrypted, and discovery only hands over addresses of the local network.
    m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    m_socket->setProtocol(QSsl::TlsV1_2OrLater);
    // Room for the largest frame plus its four length bytes, 65540 bytes in all.
    m_socket->setReadBufferSize(kMaxFrame + 4);
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        // The virtual connection to the receiver has to be open before it takes requests, so
        // CONNECT goes ahead of LAUNCH. LAUNCH uses request id 1, the starting value of
        // m_requestId, so the first stop carries 2.
        writeFrame(kSender, kReceiver, QLatin1String(kCastConnectionNs), typed("CONNECT"));
        writeFrame(kSender, kReceiver, QLatin1String(kCastReceiverNs), castLaunchMessage(1));
        setState(State::launching);
    });
    connect(m_socket, &QSslSocket::readyRead, this, &RealCastLink::onReadyRead);
    connect(m_socket, &QSslSocket::disconnected, this, &RealCastLink::fail);
    connect(m_socket, &QSslSocket::errorOccurred, this, &RealCastLink::fail);
    setState(State::connecting);
    m_socket->connectToHostEncrypted(m_device.host, m_device.port);
    // The link may be deleted while this coroutine is suspended. The pointer is tested before any
    // member is read after a wait.
    QPointer<RealCastLink> self = this;
    while (self && m_state != State::connected && m_state != State::closed) {
        const auto left = std::chrono::milliseconds(deadline.remainingTime());
        if (deadline.hasExpired())
            break;
        // Wakes on any state change or when the time is up. Reaching launching is not the end, so
        // the loop looks at the state again.
        co_await qCoro(this, &RealCastLink::stateChanged, left);
    }
    if (!self)
        throw Error(QStringLiteral("The cast link was closed."));
    if (m_state != State::connected) {
        // Read before close(), which sets the state to closed itself and would make a timeout look
        // like a failed connection.
        const bool timedOut = m_state != State::closed;
        close();
        throw Error(timedOut ? QStringLiteral("The cast device did not answer in time.")
                             : QStringLiteral("The cast device could not be reached."));
    }
}

void RealCastLink::send(const QString& ns, const QByteArray& payload)
{
    if (m_state == State::connected)
        writeFrame(kSender, m_transportId, ns, payload);
}

void RealCastLink::stopApplication()
{
    // The receiver, not the application, carries out a stop, so it is addressed to the receiver
    // and names the session.
    if (m_state == State::connected && !m_sessionId.isEmpty())
        writeFrame(kSender, kReceiver, QLatin1String(kCastReceiverNs), castReceiverStop(m_sessionId, ++m_requestId));
}

void RealCastLink::close()
{
    if (m_closing)
        return;
    m_closing = true;
    // Remembered before the state changes, since the CLOSE message below is meant for an
    // application that was really connected.
    const bool wasConnected = m_state == State::connected;
    setState(State::closed);
    if (!m_socket)
        return;
    if (wasConnected)
        writeFrame(kSender, m_transportId, QLatin1String(kCastConnectionNs), typed("CLOSE"));
    // What was written still goes out before the connection ends.
    m_socket->disconnectFromHost();
}

void RealCastLink::retire()
{
    // A socket already unconnected will not emit disconnected again, so waiting for that signal
    // would be pointless.
    if (!m_socket || m_socket->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
        return;
    }
    connect(m_socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
    // A device that never lets go of the connection does not keep the link alive.
    QTimer::singleShot(2000, this, &QObject::deleteLater);
}

void RealCastLink::fail()
{
    if (m_closing)
        return;
    // One broken connection can report both an error and a disconnect, and the abort below may
    // re-enter this method. The flag lets ended go out once.
    m_closing = true;
    setState(State::closed);
    if (m_socket)
        m_socket->abort();
    Q_EMIT ended();
}

void RealCastLink::writeFrame(const QString& source, const QString& destination, const QString& ns, const QByteArray& payload)
{
    if (!m_socket)
        return;
    castproto::CastMessage envelope;
    envelope.set_protocol_version(castproto::CastMessage::CASTV2_1_0);
    envelope.set_source_id(source.toStdString());
    envelope.set_destination_id(destination.toStdString());
    envelope.set_namespace_(ns.toStdString());
    envelope.set_payload_type(castproto::CastMessage::STRING);
    envelope.set_payload_utf8(payload.toStdString());
    const std::string body = envelope.SerializeAsString();
    QByteArray frame(4, Qt::Uninitialized);
    // The prefix counts the body without itself, high byte first: a body of 300 bytes is preceded
    // by 00 00 01 2C.
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    frame.append(body.data(), qsizetype(body.size()));
    m_socket->write(frame);
}

void RealCastLink::onReadyRead()
{
    if (!m_socket || m_closing)
        return;
    // The socket's own buffer is capped, so one read is bounded too.
    m_buffer.append(m_socket->readAll());
    QPointer<RealCastLink> self = this;
    // One read may bring several frames or part of one. With 4 + 50 bytes of a frame and 10 of the
    // next, the first is handled and the 10 stay buffered for the next read. A handler may close
    // or delete the link, hence the test of both before each pass.
    while (self && !m_closing && m_buffer.size() >= 4) {
        const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
        // Tested before waiting for the body, so an oversized announced length ends the link
        // instead of letting the buffer grow towards it.
        if (length > quint32(kMaxFrame)) {
            fail();
            return;
        }
        if (m_buffer.size() < qsizetype(4 + length))
            return;
        const QByteArray frame = m_buffer.mid(4, length);
        // Taken out before the frame is handled, because the link may no longer exist when onFrame
        // returns.
        m_buffer.remove(0, 4 + length);
        onFrame(frame);
    }
}

void RealCastLink::onFrame(const QByteArray& frame)
{
    castproto::CastMessage envelope;
    if (!envelope.ParseFromArray(frame.constData(), int(frame.size()))
        || envelope.payload_type() != castproto::CastMessage::STRING)
        return;
    const QString ns = QString::fromStdString(envelope.namespace_());
    const std::string& payload = envelope.payload_utf8();
    // The byte array borrows the payload without copying it, so the envelope has to outlive the
    // parse.
    std::optional<Json> doc = parseJson(QByteArray::fromRawData(payload.data(), qsizetype(payload.size())));
    if (!doc || !doc->is_object())
        return;
    const Json body = std::move(*doc);
    const QString type = jsonMemberText(body, "type");
    if (ns == QLatin1String(kCastHeartbeatNs)) {
        if (type == QLatin1String("PING"))
            writeFrame(kSender, QString::fromStdString(envelope.source_id()).left(kMaxId), ns, typed("PONG"));
        return;
    }
    if (ns == QLatin1String(kCastConnectionNs)) {
        if (type == QLatin1String("CLOSE"))
            fail();
        return;
    }
    // Looked at here just while launching; in a later state the same message is passed on through
    // the signal. A status that does not list the application yet leaves the state alone, and
    // launch goes on waiting.
    if (ns == QLatin1String(kCastReceiverNs) && type == QLatin1String("RECEIVER_STATUS") && m_state == State::launching) {
        const Json& apps = jsonMember(jsonMember(body, "status"), "applications");
        if (!apps.is_array())
            return;
        for (const Json& app : apps) {
            const QString transport = jsonMemberText(app, "transportId");
            // An overlong transport id is skipped rather than cut, since a shortened one would
            // address nothing.
            if (jsonMemberText(app, "appId") != QLatin1String(kDefaultReceiverAppId) || transport.isEmpty()
                || transport.size() > kMaxId)
                continue;
            m_transportId = transport;
            m_sessionId = jsonMemberText(app, "sessionId").left(kMaxId);
            // Written before the state changes: setState emits at once, and a listener that sends
            // right away needs the application's connection open first.
            writeFrame(kSender, m_transportId, QLatin1String(kCastConnectionNs), typed("CONNECT"));
            setState(State::connected);
            return;
        }
        return;
    }
    Q_EMIT message(body);
}

}  // namespace velmora
