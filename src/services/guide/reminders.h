#pragma once

#include "models/reminder.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace velmora {

// System notifications of reminders. This build has only the no-op one: reminders reach the user through the
// in-app banner while the program runs.
class ReminderNotifier {
public:
    virtual ~ReminderNotifier() = default;
    // Whether system notifications may be shown.
    virtual QCoro::Task<bool> ensurePermission() = 0;
    virtual QCoro::Task<> schedule(Reminder reminder, QDateTime fireAt) = 0;
    virtual QCoro::Task<> cancel(int id) = 0;
    virtual QCoro::Task<> cancelAll() = 0;
    // Reminders arrive as system notifications even while the program is closed.
    virtual bool systemNotifications() const = 0;
};

class NoopReminderNotifier final : public ReminderNotifier {
public:
    QCoro::Task<bool> ensurePermission() override;
    QCoro::Task<> schedule(Reminder reminder, QDateTime fireAt) override;
    QCoro::Task<> cancel(int id) override;
    QCoro::Task<> cancelAll() override;
    bool systemNotifications() const override { return false; }
};

// Rules of the reminder watch. "Now" is Clock::current().
namespace reminders {

// A reminder stays stored until this long after its start.
inline constexpr qint64 kKeepAfterStartMs = 600'000;
// A banner may still rise until this long after the start.
inline constexpr qint64 kDueAfterStartMs = 300'000;

// Those whose start is at or after now minus 10 minutes, sorted by start (equal starts keep their order).
QList<Reminder> keepCurrent(const QList<Reminder>& list);
// The first reminder, in list order, not yet raised, from `leadMinutes` before its start until 5 minutes after.
std::optional<Reminder> dueReminder(const QList<Reminder>& list, const QSet<int>& raised, int leadMinutes);
// When a system notification fires: the start minus the lead, or 2 seconds from now when that has passed.
QDateTime reminderFireTime(const Reminder& reminder, int leadMinutes);
// The banner's time text: "Starts in 5 min", "Starting now", "Started 3 min ago" (English in every language).
QString startsIn(const Reminder& reminder);

}  // namespace reminders

}  // namespace velmora
