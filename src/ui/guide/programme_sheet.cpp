/*
 * Backs the sheet that opens for one guide programme: it unwraps the values views pass in, works
 * out the programme's state at that moment, and derives the texts and tiles from it. show()
 * unpacks the variants and hands them to setUp(), which stores the records and fixes the flags
 * that the getters and actions read. The application state must be set before show(), because
 * setApp() does not work out the replay flags again. Only the reminder state is asked of the
 * application state on each read.
 */
#include "ui/guide/programme_sheet.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "services/guide/time_format.h"
#include "ui/routing/item_router.h"
#include "ui/kit/media_refs.h"

#include <algorithm>

namespace velmora {

namespace {

QString days(int n) { return QString::number(n) + (n == 1 ? QStringLiteral(" day") : QStringLiteral(" days")); }

}  // namespace

// Empty both for a variant of another type and for a default-made ProgrammeRef, whose m_valid is
// still false, so callers need one check only.
std::optional<Programme> ProgrammeRef::from(const QVariant& value)
{
    if (!value.canConvert<ProgrammeRef>())
        return std::nullopt;
    const ProgrammeRef ref = value.value<ProgrammeRef>();
    if (!ref.m_valid)
        return std::nullopt;
    return ref.m_programme;
}

QString programmeDay(const QDateTime& start, const QDateTime& now)
{
    // Both times are turned to local dates before comparing, so 23:30 today and 00:15 are "Today"
    // and "Tomorrow" although they are under an hour apart.
    const QDate day = start.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today)
        return tr(QStringLiteral("Today"));
    if (day == today.addDays(1))
        return tr(QStringLiteral("Tomorrow"));
    if (day == today.addDays(-1))
        return tr(QStringLiteral("Yesterday"));
    static const std::array<QString, 7> weekdays = {
        QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
        QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
    // Qt counts weekdays from Monday = 1 to Sunday = 7, hence the minus one: Wednesday 5 March
    // gives index 2 and "Wed 5/3".
    return tr(weekdays[size_t(day.dayOfWeek() - 1)]) + u' ' + QString::number(day.day()) + u'/'
           + QString::number(day.month());
}

ProgrammeSheetModel::ProgrammeSheetModel(QObject* parent) : QObject(parent) {}

void ProgrammeSheetModel::setApp(AppState* app)
{
    if (m_app == app)
        return;
    disconnect(m_watch);
    m_app = app;
    // Forwarding the application's signal as the sheet's own makes bindings read the reminder tile
    // again when a reminder is added or removed elsewhere.
    if (m_app)
        m_watch = connect(m_app, &AppState::changed, this, &ProgrammeSheetModel::changed);
    Q_EMIT appChanged();
    Q_EMIT changed();
}

void ProgrammeSheetModel::setUp(const MediaItem& channel, const Programme& programme, const QList<MediaItem>& channels,
                                bool use24h)
{
    m_channel = channel;
    m_programme = programme;
    m_channels = channels;
    m_use24h = use24h;
    m_now = Clock::current().now();
    // The stop time is exclusive: a 20:00 to 21:00 programme is on at 20:00, and at 21:00 it has
    // ended. The two flags are thus never both true, and both are false for a programme still to
    // come.
    m_onNow = programme.start <= m_now && programme.stop > m_now;
    m_ended = programme.stop <= m_now;
    // Without an application state both catch-up flags stay false, which leaves the live tile as
    // the way to watch.
    m_canReplay = m_app && m_app->catchUpFor(channel, programme, m_now);
    m_canCatchUp = m_app && m_app->canCatchUp(channel);
    Q_EMIT changed();
}

bool ProgrammeSheetModel::show(const QVariant& channel, const QVariant& programme, QObject* channels, bool use24h)
{
    const std::optional<MediaItem> item = MediaItemRef::from(channel);
    const std::optional<Programme> prog = ProgrammeRef::from(programme);
    // Returns before anything is stored, so a failed call leaves the previous content in place.
    if (!item || !prog)
        return false;
    QList<MediaItem> list;
    // A null or different object leaves the list empty; the sheet still opens.
    if (auto* model = qobject_cast<MediaListModel*>(channels))
        list = model->items();
    setUp(*item, *prog, list, use24h);
    return true;
}

QString ProgrammeSheetModel::time(const QDateTime& at) const { return fmtTime(at.toLocalTime(), m_use24h); }

QString ProgrammeSheetModel::infoLine() const
{
    QString line = m_channel.name() + QStringLiteral("  ·  ") + programmeDay(m_programme.start, m_now)
                   + QStringLiteral("  ") + time(m_programme.start) + QStringLiteral(" to ") + time(m_programme.stop);
    // Whole minutes, rounded down: 45 min 30 s is 2730 s and shows as 45. Under a minute, or with
    // a stop before the start, the length is left out.
    const qint64 minutes = m_programme.start.secsTo(m_programme.stop) / 60;
    if (minutes >= 1)
        line += QStringLiteral("  ·  ") + QString::number(minutes) + QStringLiteral(" min");
    if (m_onNow)
        line += QStringLiteral("  ·  on now");
    return line;
}

bool ProgrammeSheetModel::reminderSet() const { return m_app && m_app->hasReminder(m_channel, m_programme); }

QString ProgrammeSheetModel::reminderTitle() const
{
    return velmora::tr(reminderSet() ? QStringLiteral("Remove the reminder") : QStringLiteral("Remind me"));
}

QString ProgrammeSheetModel::reminderSubtitle() const
{
    const QString lead = QString::number(m_app ? m_app->reminderLead() : 5);
    if (reminderSet())
        return QStringLiteral("You will be told ") + lead + QStringLiteral(" min before it starts");
    return QStringLiteral("A notification ") + lead + QStringLiteral(" min before ") + time(m_programme.start);
}

QString ProgrammeSheetModel::archiveTitle() const
{
    return velmora::tr(m_onNow ? QStringLiteral("Watch from the start") : QStringLiteral("Watch from the archive"));
}

QString ProgrammeSheetModel::archiveSubtitle() const
{
    return QStringLiteral("The provider keeps ") + days(m_channel.arch()) + QStringLiteral(" of ") + m_channel.name();
}

QString ProgrammeSheetModel::liveTitle() const
{
    // The order matters: an ended programme without replay is tested first, as only the channel
    // itself can then be watched.
    if (m_ended && !m_canReplay)
        return trf(QStringLiteral("Watch {name} now"), {{QStringLiteral("name"), m_channel.name()}});
    if (m_onNow)
        return velmora::tr(QStringLiteral("Watch live"));
    return QStringLiteral("Watch ") + m_channel.name() + QStringLiteral(" now");
}

QString ProgrammeSheetModel::liveSubtitle() const
{
    // Only an ended programme that cannot be replayed needs an explanation: either it is outside
    // the channel's archive, or the channel has none.
    if (!m_ended || m_canReplay)
        return {};
    if (m_canCatchUp)
        return QStringLiteral("This programme is older than the ") + QString::number(m_channel.arch())
               + QStringLiteral(" days the provider keeps");
    return velmora::tr(QStringLiteral("This channel has no catch-up"));
}

QString ProgrammeSheetModel::initialTile() const
{
    // Follows the order of the tiles and names only one that is shown: reaching "live" means there
    // is no replay, and then liveTile() is true.
    if (reminderTile())
        return QStringLiteral("reminder");
    if (archiveTile())
        return QStringLiteral("archive");
    return QStringLiteral("live");
}

void ProgrammeSheetModel::watchArchive() { ItemRouter::instance()->openCatchUp(m_channel, m_programme); }

void ProgrammeSheetModel::watchLive() { ItemRouter::instance()->openItem(m_channel, m_channels); }

void ProgrammeSheetModel::toggleReminder()
{
    if (!m_app)
        return;
    if (!reminderSet()) {
        addReminder();
        return;
    }
    const QString key = m_channel.key();
    const qint64 at = m_programme.start.toMSecsSinceEpoch();
    const QList<Reminder>& list = m_app->reminders();
    // A reminder is identified by channel key and start time in milliseconds, so the stored entry
    // is looked up rather than built anew.
    const auto it = std::find_if(list.cbegin(), list.cend(), [&](const Reminder& r) { return r.ch == key && r.at == at; });
    if (it == list.cend())
        return;
    m_app->removeReminder(*it);
    Q_EMIT message(velmora::tr(QStringLiteral("Reminder removed")));
}

QCoro::Task<> ProgrammeSheetModel::addReminder()
{
    // The sheet may be destroyed while the request is pending; the guarded pointer is checked
    // after the wait, before any member is used.
    QPointer<ProgrammeSheetModel> self = this;
    // Formatted before the wait, since setUp() may put another programme in the members meanwhile.
    // The caller has already checked m_app.
    const QString start = time(m_programme.start);
    auto adding = m_app->addReminder(m_channel, m_programme);
    const AppState::ReminderAdded added = co_await adding;
    if (!self)
        co_return;
    if (!added.added)
        Q_EMIT message(velmora::tr(QStringLiteral("That programme has already started")));
    else if (added.system)
        Q_EMIT message(QStringLiteral("Reminder set for ") + start);
    else
        Q_EMIT message(velmora::tr(QStringLiteral(
            "Reminder set. It shows in the app while it is open (allow notifications to get it when it is closed)")));
}

}  // namespace velmora
