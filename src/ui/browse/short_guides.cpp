/*
 * Answers what is on now and what comes next on a channel, from a cache of short guides filled on
 * demand. now() and upcoming() go through guide(), which starts fetch() on the first read of an id
 * and returns nothing until the answer is stored. fetch() then calls bump(), which raises the
 * revision, so views that depend on it read again. The free functions work on a plain list and a
 * given time, and withLoadedGuide() fills in for an empty answer at read time, so the cache keeps
 * the answer as it came.
 */
#include "ui/browse/short_guides.h"

#include "platform/clock.h"
#include "services/guide/time_format.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/kit/media_refs.h"
#include "ui/shell/shell_data.h"

#include <QTimer>
#include <QVariantMap>
#include <exception>

namespace velmora {

namespace {

// One function shared by all caches. Being a local static it is made on first use, and the
// returned reference lets setFetch() replace it.
ShortGuides::Fetch& fetchOverride()
{
    static ShortGuides::Fetch fetch;
    return fetch;
}

}  // namespace

QString timeLeftText(const EpgEntry& entry, const QDateTime& now)
{
    // Whole minutes, rounded down: 59 seconds give 0 and read "ending", 3599 seconds read "59 min
    // left", and 90 minutes read "1h 30m left". An entry already over gives 0 or less and also
    // reads "ending".
    const qint64 minutes = now.secsTo(entry.end) / 60;
    if (minutes < 1)
        return QStringLiteral("ending");
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min left");
    return QString::number(minutes / 60) + QStringLiteral("h ") + QString::number(minutes % 60) + QStringLiteral("m left");
}

double elapsedFraction(const EpgEntry& entry, const QDateTime& now)
{
    const qint64 length = entry.start.secsTo(entry.end);
    // Guards the division against an empty or reversed entry.
    if (length < 1)
        return 0;
    // A quarter past into an hour gives 900 / 3600 = 0.25. The clamp holds times before the start
    // at 0 and after the end at 1.
    return std::clamp(double(entry.start.secsTo(now)) / double(length), 0.0, 1.0);
}

std::optional<EpgEntry> nowEntry(const QList<EpgEntry>& entries, const QDateTime& now)
{
    for (const EpgEntry& e : entries)
        if (e.isNowAt(now))
            return e;
    return std::nullopt;
}

// Takes entries as they stand, so the soonest come first when the list is sorted by start. One
// that starts exactly at the given time is not upcoming.
QList<EpgEntry> upcomingEntries(const QList<EpgEntry>& entries, const QDateTime& now, int count)
{
    QList<EpgEntry> out;
    for (const EpgEntry& e : entries) {
        if (out.size() >= count)
            break;
        if (e.start > now)
            out.append(e);
    }
    return out;
}

QList<EpgEntry> withLoadedGuide(QList<EpgEntry> shortGuide, const MediaItem& channel)
{
    ShellData* data = ShellData::active();
    // A guide with entries is passed through untouched; other kinds of media and a missing shell
    // leave it empty.
    if (!shortGuide.isEmpty() || !data || channel.kind() != MediaKind::live)
        return shortGuide;
    for (const Programme& p : data->app().programmesFor(channel))
        shortGuide.append(EpgEntry{p.title, p.start, p.stop});
    return shortGuide;
}

ShortGuides::ShortGuides(QObject* parent) : QObject(parent), m_alive(std::make_shared<bool>(true))
{
    // Channels whose short guide came back empty read the loaded guide: a newly loaded one redraws them.
    if (ShellData* data = ShellData::active()) {
        m_guideRevision = data->app().guideRevision();
        connect(data, &ShellData::changed, this, [this, data] {
            // The shell's signal also comes for other changes; comparing revisions keeps those
            // from redrawing the rows.
            if (data->app().guideRevision() == m_guideRevision)
                return;
            m_guideRevision = data->app().guideRevision();
            bump();
        });
    }
}

// Requests still waiting hold their own share of the flag, so they can read it after this object
// is gone.
ShortGuides::~ShortGuides() { *m_alive = false; }

void ShortGuides::setFetch(Fetch fetch) { fetchOverride() = std::move(fetch); }

std::optional<QList<EpgEntry>> ShortGuides::guide(const MediaItem& item)
{
    const auto it = m_cache.constFind(item.id());
    if (it != m_cache.cend())
        return it->done ? std::optional(withLoadedGuide(it->entries, item)) : std::nullopt;
    // The pending entry goes in before the request, so a read that comes while it runs finds it
    // and does not ask twice.
    m_cache.insert(item.id(), Entry{});
    ++m_requests;
    fetch(item);
    // Looked up again because fetch() may have finished at once, and because changes to the hash
    // make an older iterator unusable.
    const auto now = m_cache.constFind(item.id());
    return now->done ? std::optional(withLoadedGuide(now->entries, item)) : std::nullopt;
}

// Starts running when called and goes on after the returned task is dropped. The item is taken by
// value, since the caller's reference may not last through the wait. With neither an override nor
// a shell, the guide is stored as empty.
QCoro::Task<> ShortGuides::fetch(MediaItem item)
{
    // Copied before the first wait, because the members cannot be read afterwards without knowing
    // that the object still exists.
    const std::shared_ptr<bool> alive = m_alive;
    QList<EpgEntry> entries;
    try {
        if (const Fetch& override = fetchOverride()) {
            auto asking = override(item);
            entries = co_await asking;
        } else if (ShellData* data = ShellData::active()) {
            auto asking = data->app().epg(item);
            entries = co_await asking;
        }
    } catch (const std::exception&) {
        entries.clear();  // a failure reads as a channel without guide data
    }
    if (!*alive)
        co_return;
    // The entry is found by id after the wait; a reference taken earlier could have been moved by
    // other channels being added.
    Entry& entry = m_cache[item.id()];
    entry.done = true;
    entry.entries = std::move(entries);
    bump();
}

void ShortGuides::bump()
{
    // Views are told on the next turn of the event loop: an answer that came at once arrived inside the very
    // binding that asked, and answers arriving together redraw the rows once.
    if (!m_bumpPending) {
        m_bumpPending = true;
        // The timer is tied to this object and does not fire once it is destroyed. The flag is
        // cleared before the signal, so a bump() caused by a view's reaction schedules a new turn.
        QTimer::singleShot(0, this, [this] {
            m_bumpPending = false;
            ++m_revision;
            Q_EMIT revisionChanged();
        });
    }
}

// Reading may start the request. Progress, left and range are present just when a programme is on;
// otherwise the map holds pending and an empty title.
QVariantMap ShortGuides::now(const QVariant& value)
{
    const std::optional<MediaItem> item = MediaItemRef::from(value);
    if (!item || item->kind() != MediaKind::live)
        return {{QStringLiteral("pending"), false}, {QStringLiteral("title"), QString()}};
    const std::optional<QList<EpgEntry>> entries = guide(*item);
    if (!entries)
        return {{QStringLiteral("pending"), true}, {QStringLiteral("title"), QString()}};
    // One moment serves the choice of programme, its progress and its time left, so the three
    // agree.
    const QDateTime at = Clock::current().now();
    const std::optional<EpgEntry> on = nowEntry(*entries, at);
    if (!on)
        return {{QStringLiteral("pending"), false}, {QStringLiteral("title"), QString()}};
    const SettingsState* settings = ShellData::active() ? &ShellData::active()->settings() : nullptr;
    // Without a shell there are no settings, and times are shown in 24-hour form.
    const bool use24h = settings ? settings->use24h() : true;
    return {{QStringLiteral("pending"), false},
            {QStringLiteral("title"), on->title},
            {QStringLiteral("progress"), elapsedFraction(*on, at)},
            {QStringLiteral("left"), timeLeftText(*on, at)},
            {QStringLiteral("range"), QString(fmtTime(on->start, use24h) + QStringLiteral(" – ") + fmtTime(on->end, use24h))}};
}

QVariantList ShortGuides::upcoming(const QVariant& value)
{
    const std::optional<MediaItem> item = MediaItemRef::from(value);
    if (!item || item->kind() != MediaKind::live)
        return {};
    const std::optional<QList<EpgEntry>> entries = guide(*item);
    // A pending guide and one without later programmes both give an empty list here; now() tells
    // them apart by its pending value.
    if (!entries)
        return {};
    const SettingsState* settings = ShellData::active() ? &ShellData::active()->settings() : nullptr;
    const bool use24h = settings ? settings->use24h() : true;
    QVariantList out;
    for (const EpgEntry& e : upcomingEntries(*entries, Clock::current().now()))
        out.append(QVariantMap{{QStringLiteral("time"), fmtTime(e.start, use24h)}, {QStringLiteral("title"), e.title}});
    return out;
}

}  // namespace velmora
