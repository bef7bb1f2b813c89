#pragma once

#include "platform/clock.h"
#include "support/fake_clock.h"
#include "services/provider/download_time.h"
#include "services/provider/http_client.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace velmora::test {

// A download whose every moment the test decides: the limits read their time from a FakeClock the test moves
// (installed for the download's lifetime), and the body comes from a stepped loopback answer (LoopbackResponse::stepped) as the test sends it.
// Between two steps the test waits until the client has taken what was sent, so that no limit ever depends on
// how fast the machine runs.
class SteppedDownload {
public:
    SteppedDownload(HttpClient& client, FakeClock& clock, const QUrl& url, std::chrono::milliseconds idleLimit,
                    std::chrono::milliseconds wholeLimit = {})
        : m_state(std::make_shared<State>())
    {
        installDownloadTime(&clock, &clock);
        m_task = run(client, url, idleLimit, wholeLimit, m_state);
    }
    ~SteppedDownload() { installDownloadTime(nullptr, nullptr); }
    SteppedDownload(const SteppedDownload&) = delete;
    SteppedDownload& operator=(const SteppedDownload&) = delete;

    qint64 received() const { return m_state->body.size(); }
    const QByteArray& body() const { return m_state->body; }
    bool done() const { return m_state->done; }
    // The failure's kind and text; none when the download completed or is still running.
    const std::optional<NetworkError>& failure() const { return m_state->failure; }

private:
    struct State {
        QByteArray body;
        bool done = false;
        std::optional<NetworkError> failure;
    };

    static QCoro::Task<> run(HttpClient& client, QUrl url, std::chrono::milliseconds idleLimit,
                             std::chrono::milliseconds wholeLimit, std::shared_ptr<State> state)
    {
        try {
            // Pieces of one byte: each arrival reaches the test at once.
            co_await client.stream(url, {}, idleLimit, HttpClient::kMaxBodyBytes, wholeLimit, 1,
                                   [state](int, QByteArray piece) -> QCoro::Task<> {
                                       state->body += piece;
                                       co_return;
                                   });
        } catch (const NetworkError& e) {
            state->failure = e;
        }
        state->done = true;
    }

    std::shared_ptr<State> m_state;
    QCoro::Task<> m_task;
};

}  // namespace velmora::test
