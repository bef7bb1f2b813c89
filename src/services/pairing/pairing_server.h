#pragma once

#include "models/source.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QCoroTask>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace velmora {

// The pairing page: for a limited time a small HTTP/1.1 server on the home network serves one form through
// which a phone sends a source to this device, guarded by a four-digit PIN. It listens only on the address
// that the device shows, answers only peers of the home network (private or link-local ranges, the network of
// the address shown, or this machine) whose requests name that address, and hands over one source at most.

// One network interface as the system lists it.
struct LanInterface {
    bool up = true;
    bool loopback = false;
    QList<QHostAddress> addresses;
    // Per address, the prefix length of its network; -1 where the system does not tell it.
    QList<int> prefixLengths;
};

// 192.168.0.0/16, 10.0.0.0/8 or 172.16.0.0/12, judged on the address's text.
bool isPrivateLanAddress(const QString& address);

// The address to share: of the IPv4 addresses of the interfaces that are up (loopback and link-local left
// out), in the system's order, the first private one, else the first one; none when there is none.
std::optional<QString> chooseLanAddress(const QList<LanInterface>& interfaces);

// The interfaces of this machine (never fails: none when they cannot be listed).
QList<LanInterface> systemInterfaces();

// Who may reach a page shown on one address besides the home ranges: the machine itself (every address of its
// interfaces) and that address's own network, when the system tells its size. A page shown on a carrier-grade,
// documentation or public address is then still reachable from the phone beside the TV.
struct PairingPeers {
    QHostAddress shown;
    int prefixLength = -1;
    QList<QHostAddress> own;
};

// The address to share and the peers that go with it, decided together from one list of interfaces.
struct PairingPlace {
    QString address;
    PairingPeers peers;
};
std::optional<PairingPlace> choosePairingPlace(const QList<LanInterface>& interfaces);

// Whether a peer may talk to the page: an address of a private, link-local or loopback range, or one that
// `peers` lets in.
bool peerAllowed(const QHostAddress& peer, const PairingPeers& peers = {});

// Whether a Host header names `address`:`port` (letter case aside).
bool hostHeaderMatches(const QByteArray& host, const QString& address, quint16 port);

// The server's caps. The body cap is part of the page's promise (a form of exactly 16384 bytes is read).
struct PairingLimits {
    qsizetype maxHeadBytes = 8192;
    qsizetype maxBodyBytes = 16384;
    // Connections held at once; a new one pushes out the oldest that has not finished sending its request.
    int maxConnections = 32;
    // A connection that sends nothing for this long is dropped, and so is one whose request is not complete
    // after `requestTime`, however steadily it trickles.
    std::chrono::milliseconds idleTime{10000};
    std::chrono::milliseconds requestTime{30000};
};

// A running pairing: the address to open, the PIN to type, and the source the first accepted form carried.
// Closing it (or its lifetime ending) stops the server and drops every open connection.
class PairingSession : public QObject {
    Q_OBJECT
public:
    // Listens on `address` (an IPv4 address of this machine) on a port the system picks. Throws Error when it
    // cannot.
    static std::unique_ptr<PairingSession> listen(const QString& address, std::chrono::milliseconds lifetime,
                                                  PairingLimits limits = {}, PairingPeers peers = {});
    // Listens on the place chosen among `interfaces`; none (and nothing opened) when they offer no address.
    static std::unique_ptr<PairingSession> listenAmong(const QList<LanInterface>& interfaces,
                                                       std::chrono::milliseconds lifetime);
    ~PairingSession() override;

    QString url() const { return m_url; }
    QString pin() const { return m_pin; }
    QString address() const { return m_address; }
    quint16 port() const { return m_port; }
    bool isClosed() const { return m_closed; }
    // How many wrong PINs were sent (it never goes down; at five every post is refused).
    int wrongPins() const { return m_wrongPins; }
    // Whether a source was accepted: later posts are answered 410.
    bool taken() const { return m_taken; }

    // Stops the server and drops open connections; calling it again does nothing.
    void close();

Q_SIGNALS:
    // The accepted source, delivered after its sender was answered. At most once per session.
    void sourceReceived(const velmora::Source& source);
    // The lifetime ended and the session closed itself.
    void expired();
    // The last wrong PIN allowed was sent: every later post is refused.
    void locked();

private:
    struct Connection;

    PairingSession(const QString& address, std::chrono::milliseconds lifetime, PairingLimits limits);
    void accept();
    void drop(Connection* c);
    void onData(Connection* c);
    void onHead(Connection* c);
    void onBody(Connection* c);
    void answer(Connection* c, int status, const QByteArray& page);
    Connection* find(QTcpSocket* socket) const;

    QTcpServer* m_server = nullptr;
    QTimer* m_expiry = nullptr;
    PairingLimits m_limits;
    PairingPeers m_peers;
    std::vector<std::unique_ptr<Connection>> m_connections;  // oldest first
    int m_wrongPins = 0;
    bool m_closed = false;
    bool m_taken = false;
    QString m_address;
    quint16 m_port = 0;
    QString m_url;
    QString m_pin;
};

// Starts a pairing on this machine's home-network address: none (and nothing opened) when it has none.
// Throws Error when the server cannot listen.
QCoro::Task<std::unique_ptr<PairingSession>> startPairing(std::chrono::milliseconds lifetime = std::chrono::minutes(10));

// Starts a pairing that listens on `address` exactly. The program always goes through startPairing(); tests
// use this to listen on 127.0.0.1.
QCoro::Task<std::unique_ptr<PairingSession>> startPairingOn(const QString& address,
                                                            std::chrono::milliseconds lifetime = std::chrono::minutes(10),
                                                            PairingLimits limits = {});

}  // namespace velmora
