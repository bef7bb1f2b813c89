/*
 * Words the message about a crash and shows it in a QML dialog. showCrashNotice is a coroutine: it
 * creates the dialog, opens it and stays suspended until the relay reports that the dialog has
 * closed or been destroyed. Without an engine or a window, or when the dialog can't be created, it
 * ends at once and shows nothing.
 */
#include "ui/frame/crash_notice.h"

#include "l10n/l10n.h"
#include "services/provider/provider_url.h"
#include "ui/frame/views.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace velmora {

namespace {

// Relays the dialog's closed() (a signal declared in QML) to a signal a coroutine can wait for.
class ClosedRelay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public Q_SLOTS:
    void relay() { Q_EMIT done(); }
Q_SIGNALS:
    void done();
};

}  // namespace

// The checks go from the most specific case down: a later crash ignores `change` and
// `wasSoftware`, and a switch to software wins over `wasSoftware`. An empty `change`, or another
// value, falls through to the last two messages.
QString crashNoticeMessage(const CrashReport& report, const std::optional<QString>& change, bool wasSoftware)
{
    if (!report.duringStartup())
        return u"Velmora closed unexpectedly during playback (step: " + report.lastStep() + u"). Nothing was changed.";
    if (change == QLatin1String("software"))
        return tr(QStringLiteral("Velmora closed while starting playback, so Safe playback is now on: software "
                                 "decoding, which is slower but works on more devices. You can change it in "
                                 "Settings > Playback > Decoder."));
    if (wasSoftware)
        return tr(QStringLiteral("Velmora closed while starting playback, even with software decoding."));
    return tr(QStringLiteral("Velmora closed while starting playback."));
}

// The report and the change are taken by value because the coroutine can outlive the caller's
// variables. `context` is used only before the wait, so the view may go away meanwhile.
QCoro::Task<> showCrashNotice(QQuickItem* context, CrashReport report, std::optional<QString> change,
                              bool wasSoftware)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    QQuickWindow* window = context ? context->window() : nullptr;
    if (!engine || !window)
        co_return;
    QString error;
    QObject* dialog = createView(
        *engine, QStringLiteral("CrashNotice"),
        {{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
         {QStringLiteral("message"), crashNoticeMessage(report, change, wasSoftware)},
         {QStringLiteral("lastStep"), report.lastStep()},
         {QStringLiteral("duringStartup"), report.duringStartup()},
         {QStringLiteral("change"), change.value_or(QString())},
         {QStringLiteral("wasSoftware"), wasSoftware},
         // The journal should hold no logins already; the notice shows and copies it redacted all the same.
         {QStringLiteral("tail"), redactUrls(report.tail())},
         {QStringLiteral("journal"), redactUrls(report.text())}},
        nullptr, &error);
    if (!dialog) {
        qWarning("crash notice: %s", qPrintable(error));
        co_return;
    }
    // Makes the dialog die with the window's content, which the destroyed() connection below turns
    // into an end of the wait.
    dialog->setParent(window->contentItem());
    QPointer<QObject> guard(dialog);
    ClosedRelay relay;
    // closed() has no C++ declaration to point at, so it is connected by name.
    QObject::connect(dialog, SIGNAL(closed()), &relay, SLOT(relay()));
    QObject::connect(dialog, &QObject::destroyed, &relay, &ClosedRelay::relay);
    QMetaObject::invokeMethod(dialog, "open");
    co_await qCoro(&relay, &ClosedRelay::done);
    // The guard is null if destruction ended the wait. Otherwise deletion is deferred, since the
    // dialog may still be in the middle of emitting closed().
    if (guard)
        guard->deleteLater();
}

}  // namespace velmora

#include "crash_notice.moc"
#include "ui/frame/views.h"
