/*
 * Assembles the redacted text of the start-up error screen and runs the two recovery actions its
 * creator passed in. retry() and clearAndRetry() start a coroutine and return at once; both
 * coroutines share one busy flag, log a std::exception instead of passing it on, and touch the
 * controller afterwards only if it still exists.
 */
#include "ui/frame/startup_error.h"

#include "platform/prefs.h"
#include "services/provider/provider_url.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>

namespace velmora {

Q_LOGGING_CATEGORY(lcStartupError, "velmora.startup")

StartupErrorController::StartupErrorController(QString details, Action retry, Action clear, QObject* parent)
    : QObject(parent), m_details(std::move(details)), m_retry(std::move(retry)), m_clear(std::move(clear))
{
}

QString StartupErrorController::detailsFor(const QString& error, const QString& trace)
{
    // The trace arrives newest step first, so the cut drops the oldest: of 15 lines, 13 to 15 go
    // and the failed step stays.
    const QStringList lines = redactUrls(trace).split(QLatin1Char('\n'));
    return redactUrls(error) + QStringLiteral("\n\n") + lines.mid(0, traceLines).join(QLatin1Char('\n'));
}

QCoro::Task<> StartupErrorController::clearPreferences(Prefs& prefs)
{
    // A failed clear is only logged and does not throw, so the caller carries on.
    if (!prefs.clear())
        qCWarning(lcStartupError) << "clearing the saved data failed";
    co_return;
}

void StartupErrorController::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QCoro::Task<> StartupErrorController::runRetry()
{
    // A click during a running action is dropped, not queued.
    if (m_busy || !m_retry)
        co_return;
    QPointer<StartupErrorController> self(this);
    // The copy lives in the coroutine frame: the captures survive even if the controller, and
    // m_retry with it, is deleted during the wait.
    Action retry = m_retry;
    setBusy(true);
    try {
        co_await retry();
    } catch (const std::exception& e) {
        qCWarning(lcStartupError) << "retry failed:" << redactUrls(QString::fromUtf8(e.what()));
    }
    // A successful start replaces this screen and usually deletes it.
    if (self)
        setBusy(false);
}

QCoro::Task<> StartupErrorController::runClearAndRetry()
{
    if (m_busy)
        co_return;
    QPointer<StartupErrorController> self(this);
    Action clear = m_clear;
    Action retry = m_retry;
    setBusy(true);
    try {
        if (clear)
            co_await clear();
        if (retry)
            co_await retry();
    } catch (const std::exception& e) {
        qCWarning(lcStartupError) << "clear and retry failed:" << redactUrls(QString::fromUtf8(e.what()));
    }
    if (self)
        setBusy(false);
}

void StartupErrorController::retry()
{
    runRetry();
}

void StartupErrorController::clearAndRetry()
{
    runClearAndRetry();
}

void StartupErrorController::copyDetails()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_details);
}

ErrorText* ErrorText::instance()
{
    static ErrorText* text = new ErrorText;
    return text;
}

QString ErrorText::redacted(const QString& text)
{
    return redactUrls(text);
}

}  // namespace velmora
