/*
 * Filters stored reminders, picks the one due for a banner and words its text, while the
 * notifier's methods do nothing. The rules read the clock on each call and keep no state, so the
 * caller holds the list and the set of raised ids.
 */
#include "services/guide/reminders.h"

#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace velmora {

QCoro::Task<bool> NoopReminderNotifier::ensurePermission()
{
    co_return false;
}

QCoro::Task<> NoopReminderNotifier::schedule(Reminder, QDateTime)
{
    co_return;
}

QCoro::Task<> NoopReminderNotifier::cancel(int)
{
    co_return;
}

QCoro::Task<> NoopReminderNotifier::cancelAll()
{
    co_return;
}

namespace reminders {

QList<Reminder> keepCurrent(const QList<Reminder>& list)
{
    const qint64 from = Clock::current().nowMs() - kKeepAfterStartMs;
    QList<Reminder> kept;
    kept.reserve(list.size());
    for (const Reminder& r : list) {
        if (r.at >= from)
            kept.append(r);
    }
    // Sorting here lets dueReminder, which takes the first match, find the earliest start.
    std::stable_sort(kept.begin(), kept.end(), [](const Reminder& a, const Reminder& b) { return a.at < b.at; });
    return kept;
}

std::optional<Reminder> dueReminder(const QList<Reminder>& list, const QSet<int>& raised, int leadMinutes)
{
    const qint64 now = Clock::current().nowMs();
    const qint64 lead = qint64(leadMinutes) * 60'000;
    for (const Reminder& r : list) {
        // With a lead of 10, a 20:00 reminder is due from 19:50 until just before 20:05. It is
        // returned again until its id is in the raised set.
        if (!raised.contains(r.id()) && now >= r.at - lead && now < r.at + kDueAfterStartMs)
            return r;
    }
    return std::nullopt;
}

QDateTime reminderFireTime(const Reminder& reminder, int leadMinutes)
{
    const qint64 now = Clock::current().nowMs();
    const qint64 fire = reminder.at - qint64(leadMinutes) * 60'000;
    return QDateTime::fromMSecsSinceEpoch(fire > now ? fire : now + 2'000);
}

QString startsIn(const Reminder& reminder)
{
    const double minutes = double(reminder.at - Clock::current().nowMs()) / 60'000.0;
    // From 90 seconds up the minutes are rounded, so the smallest count shown is 2.
    if (minutes >= 1.5)
        return QStringLiteral("Starts in ") + QString::number(qint64(std::round(minutes))) + QStringLiteral(" min");
    if (minutes > -1)
        return QStringLiteral("Starting now");
    // Reached from one full minute after the start, so the count is at least 1.
    return QStringLiteral("Started ") + QString::number(qint64(std::round(-minutes))) + QStringLiteral(" min ago");
}

}  // namespace reminders

}  // namespace velmora
