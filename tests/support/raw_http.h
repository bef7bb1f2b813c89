#pragma once

// One raw HTTP exchange with a server on 127.0.0.1, for tests that need to send exactly the bytes they mean
// (broken requests, wrong hosts, oversized bodies) and see whether an answer came at all.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

namespace velmora::test {

struct RawReply {
    bool answered = false;  // the server wrote anything at all
    bool closed = false;    // and closed the connection within the time
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// Sends `request` and reads until the server closes the connection (or `timeoutMs` passed), with the event
// loop running, so that a server in the same thread can answer. `host` is 127.0.0.1 or another address of
// this machine.
inline RawReply rawExchange(quint16 port, const QByteArray& request, int timeoutMs = 5000,
                            const QHostAddress& host = QHostAddress(QHostAddress::LocalHost))
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, timeoutMs))
        return {};
    socket.write(request);
    QByteArray all;
    RawReply r;
    r.closed = QTest::qWaitFor([&] {
        all += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }, timeoutMs);
    all += socket.readAll();
    r.answered = !all.isEmpty();
    const qsizetype end = all.indexOf("\r\n\r\n");
    if (end < 0)
        return r;
    r.head = all.left(end);
    r.body = all.mid(end + 4);
    r.status = r.head.split(' ').value(1).toInt();
    return r;
}

}  // namespace velmora::test
