// velmora-sync-bench: many devices syncing at once against the sync server on loopback.
//
// The server runs in a thread of its own (as its own program would); every simulated device has its own
// connection and does what a sync run does: fetch the account, write a value of its own, and add an entry to a
// value the whole household shares (re-reading on a conflict, as the client's merge does). At the end every
// value is checked: no write lost, none applied twice.
//
//   velmora-sync-bench [--devices 200] [--per-account 4] [--rounds 20]
//
// With --hostile N it instead opens N connections that do what a hostile client does (most stay silent after
// half a head, some declare a 2 GB body and send on regardless, some send a chunked body without end) and
// prints the peak memory of the process (the server and these clients) and the connections the server holds.
//
//   velmora-sync-bench --hostile 1000 [--seconds 20]

#include "sync_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Stats {
    std::vector<double> latenciesMs;
    int conflicts = 0;
    int failures = 0;
};

struct Device {
    int id = 0;
    int account = 0;
    QByteArray token;
    int round = 0;
    qint64 ownRev = 0;
    std::unique_ptr<QNetworkAccessManager> net;
};

class Bench : public QObject {
public:
    Bench(QString base, int devices, int perAccount, int rounds)
        : m_base(std::move(base)), m_perAccount(perAccount), m_rounds(rounds)
    {
        m_devices.resize(size_t(devices));
        for (int i = 0; i < devices; ++i) {
            m_devices[size_t(i)].id = i;
            m_devices[size_t(i)].account = i / perAccount;
            m_devices[size_t(i)].net = std::make_unique<QNetworkAccessManager>();
        }
    }

    // Signs every device in (not measured), then starts them all at once.
    void start(std::function<void()> done)
    {
        m_done = std::move(done);
        m_pending = int(m_devices.size());
        for (Device& d : m_devices) {
            const bool first = d.id % m_perAccount == 0;
            const QJsonObject body{{"email", QStringLiteral("household%1@example.org").arg(d.account)},
                                   {"password", "bench password"},
                                   {"device", QStringLiteral("device %1").arg(d.id)}};
            // The first device of a household creates the account; the others sign in once it exists.
            const auto signIn = [this, &d, body](const QString& path) {
                send(d, "POST", path, body, [this, &d](int status, const QJsonObject& answer) {
                    if (status != 200 && status != 201)
                        qFatal("signing in failed (%d)", status);
                    d.token = answer.value("token").toString().toUtf8();
                    if (--m_pending == 0)
                        runAll();
                }, false);
            };
            if (first) {
                send(d, "POST", "/api/register", body, [this, &d, signIn](int status, const QJsonObject&) {
                    if (status != 201)
                        qFatal("creating an account failed (%d)", status);
                    signIn("/api/login");
                    for (int k = 1; k < m_perAccount && d.id + k < int(m_devices.size()); ++k)
                        m_signInLater[d.id + k]();
                }, false);
            } else {
                m_signInLater[d.id] = [signIn] { signIn("/api/login"); };
            }
        }
    }

    qint64 requests() const { return m_requests; }
    double seconds() const { return m_elapsedMs / 1000.0; }
    const Stats& stats() const { return m_stats; }
    int devices() const { return int(m_devices.size()); }
    int accounts() const { return (devices() + m_perAccount - 1) / m_perAccount; }
    int rounds() const { return m_rounds; }

    // Reads every account back and counts what is missing or doubled.
    void verify(std::function<void(int lost, int doubled)> done)
    {
        m_pending = accounts();
        auto lost = std::make_shared<int>(0);
        auto doubled = std::make_shared<int>(0);
        for (int a = 0; a < accounts(); ++a) {
            Device& d = m_devices[size_t(a * m_perAccount)];
            send(d, "GET", "/api/data", {}, [this, a, lost, doubled, done](int status, const QJsonObject& answer) {
                if (status != 200)
                    qFatal("reading an account back failed (%d)", status);
                const QJsonObject items = answer.value("items").toObject();
                const QStringList shared = items.value("shared").toObject().value("value").toString().split(
                    u' ', Qt::SkipEmptyParts);
                for (int i = a * m_perAccount; i < std::min(devices(), (a + 1) * m_perAccount); ++i) {
                    const QJsonObject own = items.value(QStringLiteral("own:%1").arg(i)).toObject();
                    // Each round wrote the next number with the revision it read: both end at the rounds.
                    if (own.value("rev").toInteger() != m_rounds || own.value("value").toString() != QString::number(m_rounds))
                        ++*lost;
                    for (int r = 0; r < m_rounds; ++r) {
                        const auto n = shared.count(QStringLiteral("d%1r%2").arg(i).arg(r));
                        *lost += n == 0;
                        *doubled += n > 1 ? int(n - 1) : 0;
                    }
                }
                if (--m_pending == 0)
                    done(*lost, *doubled);
            }, false);
        }
    }

private:
    using Answer = std::function<void(int status, const QJsonObject& body)>;

    void send(Device& d, const QByteArray& verb, const QString& path, const QJsonObject& body, Answer answer,
              bool measured = true)
    {
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!d.token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + d.token);
        const QByteArray bytes = verb == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
        QNetworkReply* reply = d.net->sendCustomRequest(request, verb, bytes);
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        QObject::connect(reply, &QNetworkReply::finished, this, [this, reply, clock, answer, measured] {
            if (measured) {
                m_stats.latenciesMs.push_back(double(clock->nsecsElapsed()) / 1e6);
                ++m_requests;
            }
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QJsonObject parsed = QJsonDocument::fromJson(reply->readAll()).object();
            reply->deleteLater();
            answer(status, parsed);
        });
    }

    void runAll()
    {
        m_pending = int(m_devices.size());
        m_clock.start();
        for (Device& d : m_devices)
            runRound(d);
    }

    // One sync run of one device.
    void runRound(Device& d)
    {
        if (d.round == m_rounds) {
            if (--m_pending == 0) {
                m_elapsedMs = m_clock.elapsed();
                m_done();
            }
            return;
        }
        send(d, "GET", "/api/data", {}, [this, &d](int status, const QJsonObject& answer) {
            if (status != 200) {
                ++m_stats.failures;
                return runRound(d);
            }
            const QJsonObject shared = answer.value("items").toObject().value("shared").toObject();
            writeOwn(d, [this, &d, shared] {
                addShared(d, shared.value("value").toString(), shared.value("rev").toInteger());
            });
        });
    }

    void writeOwn(Device& d, std::function<void()> then)
    {
        const QString key = QStringLiteral("/api/data/own:%1").arg(d.id);
        send(d, "PUT", key, {{"value", QString::number(d.round + 1)}, {"base", double(d.ownRev)}},
             [this, &d, then](int status, const QJsonObject& answer) {
                 if (status != 200)
                     qFatal("a device's own write was refused (%d)", status);
                 d.ownRev = answer.value("rev").toInteger();
                 then();
             });
    }

    // Adds this round's entry to the shared value; a conflict brings the current value, which is merged and
    // written again.
    void addShared(Device& d, const QString& current, qint64 rev)
    {
        const QString entry = QStringLiteral("d%1r%2").arg(d.id).arg(d.round);
        const QString value = current.isEmpty() ? entry : current + u' ' + entry;
        send(d, "PUT", "/api/data/shared", {{"value", value}, {"base", double(rev)}},
             [this, &d, current](int status, const QJsonObject& answer) {
                 if (status == 409) {
                     ++m_stats.conflicts;
                     return addShared(d, answer.value("value").toString(), answer.value("rev").toInteger());
                 }
                 if (status != 200)
                     qFatal("a shared write failed (%d)", status);
                 ++d.round;
                 runRound(d);
             });
    }

    QString m_base;
    int m_perAccount;
    int m_rounds;
    std::vector<Device> m_devices;
    std::map<int, std::function<void()>> m_signInLater;
    std::function<void()> m_done;
    int m_pending = 0;
    qint64 m_requests = 0;
    qint64 m_elapsedMs = 0;
    QElapsedTimer m_clock;
    Stats m_stats;
};

// The peak resident memory of this process in MiB (Linux).
double peakRssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// N hostile connections for `seconds`: of every ten, seven send half a head and stay silent, two declare a
// 2 GB body and send 1 MiB of it every 100 ms, one sends chunks of 64 KiB every 100 ms without a last one.
void runHostile(quint16 port, int count, int seconds, const std::function<int()>& held)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    const QByteArray mib(1024 * 1024, 'x');
    const QByteArray chunk = QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, ' ') + "\r\n";
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        const int kind = i % 10;
        QTcpSocket* raw = socket.get();
        QObject::connect(raw, &QTcpSocket::connected, raw, [raw, kind] {
            if (kind < 7)
                raw->write("PUT /api/data/k HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
            else if (kind < 9)
                raw->write("PUT /api/data/k HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2147483648\r\n\r\n");
            else
                raw->write("PUT /api/data/k HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n");
        });
        QObject::connect(raw, &QTcpSocket::readyRead, raw, [raw] { raw->readAll(); });
        if (kind >= 7) {
            auto* timer = new QTimer(raw);
            QObject::connect(timer, &QTimer::timeout, raw, [raw, kind, mib, chunk] {
                // Keeps at most one piece queued in this client: the server's memory is what is measured.
                if (raw->state() == QAbstractSocket::ConnectedState && raw->bytesToWrite() == 0)
                    raw->write(kind < 9 ? mib : chunk);
            });
            timer->start(100);
        }
        sockets.push_back(std::move(socket));
    }
    QEventLoop wait;
    QTimer::singleShot(seconds * 1000, &wait, &QEventLoop::quit);
    wait.exec();
    const auto open = std::count_if(sockets.begin(), sockets.end(), [](const auto& s) {
        return s->state() == QAbstractSocket::ConnectedState;
    });
    std::printf("hostile connections %d for %d s: %lld still open at the client, %d held by the server; "
                "peak RSS %.1f MiB\n",
                count, seconds, static_cast<long long>(open), held(), peakRssMiB());
}

int option(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int devices = option(args, "--devices", 200);
    const int perAccount = std::max(1, option(args, "--per-account", 4));
    const int rounds = option(args, "--rounds", 20);

    QTemporaryDir dir;
    QThread serverThread;
    serverThread.start();
    QObject inServerThread;
    inServerThread.moveToThread(&serverThread);
    SyncServer* server = nullptr;
    quint16 port = 0;
    // The server lives in its own thread, with its own event loop and database connection.
    QMetaObject::invokeMethod(
        &inServerThread,
        [&] {
            SyncServer::Options options;
            options.databaseFile = dir.filePath("bench.sqlite");
            options.registration = SyncServer::Registration::open;
            options.hashIterations = 1000;  // signing in is not what is measured
            server = new SyncServer(options);
            port = server->listen(QHostAddress::LocalHost, 0);
        },
        Qt::BlockingQueuedConnection);
    if (port == 0)
        qFatal("the server did not start");

    if (const int hostile = option(args, "--hostile", 0); hostile > 0) {
        std::printf("peak RSS at rest %.1f MiB\n", peakRssMiB());
        runHostile(port, hostile, option(args, "--seconds", 20), [&] {
            int held = 0;
            QMetaObject::invokeMethod(&inServerThread, [&] { held = server->connectionCount(); },
                                      Qt::BlockingQueuedConnection);
            return held;
        });
        QMetaObject::invokeMethod(&inServerThread, [&] { delete server; }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();
        return 0;
    }

    Bench bench(QStringLiteral("http://127.0.0.1:%1").arg(port), devices, perAccount, rounds);
    int exitCode = 0;
    bench.start([&] {
        bench.verify([&](int lost, int doubled) {
            std::vector<double> l = bench.stats().latenciesMs;
            std::sort(l.begin(), l.end());
            const auto pct = [&l](double p) { return l.empty() ? 0.0 : l[std::min(l.size() - 1, size_t(p * double(l.size())))]; };
            std::printf("devices %d in %d accounts, %d sync runs each (fetch, own write, shared write)\n",
                        bench.devices(), bench.accounts(), bench.rounds());
            std::printf("requests %lld in %.2f s: %.0f requests/s\n", static_cast<long long>(bench.requests()),
                        bench.seconds(), double(bench.requests()) / bench.seconds());
            std::printf("latency ms: p50 %.1f  p90 %.1f  p99 %.1f  max %.1f\n", pct(0.50), pct(0.90), pct(0.99),
                        l.empty() ? 0.0 : l.back());
            std::printf("conflicts answered 409 and re-merged: %d; failed requests: %d\n", bench.stats().conflicts,
                        bench.stats().failures);
            std::printf("writes lost: %d; writes doubled: %d\n", lost, doubled);
            exitCode = lost == 0 && doubled == 0 && bench.stats().failures == 0 ? 0 : 1;
            app.quit();
        });
    });
    app.exec();
    QMetaObject::invokeMethod(
        &inServerThread, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return exitCode;
}
