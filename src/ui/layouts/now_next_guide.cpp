/*
 * Holds the guide entries of one live channel and picks the current and the following programme
 * from them whenever they are read. A new channel, other shared guides or the end of construction
 * leads to request(), which drops the old entries and then reads the shared guides or starts
 * ask(), a coroutine with a request of its own. Both ways end in m_entries, and a missing list
 * means the answer is still pending. Several requests can be under way at once, so a generation
 * number tells the latest from the outdated.
 */
#include "ui/layouts/now_next_guide.h"

#include "platform/clock.h"
#include "services/guide/now_next.h"
#include "services/guide/time_format.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/browse/short_guides.h"
#include "ui/kit/media_refs.h"

#include <QVariantMap>
#include <exception>

namespace velmora {

NowNextGuide::NowNextGuide(QObject* parent)
    : QObject(parent), m_data(ShellData::active()), m_alive(std::make_shared<bool>(true))
{
    if (m_data)
        connect(m_data, &ShellData::changed, this, &NowNextGuide::changed);
}

// The flag is shared with the coroutines still waiting for an answer; they find it false and leave
// the destroyed object alone.
NowNextGuide::~NowNextGuide() { *m_alive = false; }

QVariant NowNextGuide::channel() const
{
    return m_channel ? QVariant::fromValue(MediaItemRef(*m_channel)) : QVariant::fromValue(MediaItemRef());
}

void NowNextGuide::setChannel(const QVariant& value)
{
    std::optional<MediaItem> item = MediaItemRef::from(value);
    // A film or series counts as no channel, so nothing is asked for it.
    if (item && item->kind() != MediaKind::live)
        item.reset();
    const bool sameKey = item && m_channel ? item->key() == m_channel->key() : !item && !m_channel;
    if (sameKey) {
        m_channel = std::move(item);  // a refreshed record of the same channel keeps its guide
        return;
    }
    // The request comes before the signals, so a reader they wake finds the old channel's entries
    // already gone.
    m_channel = std::move(item);
    request();
    Q_EMIT channelChanged();
    Q_EMIT changed();
}

void NowNextGuide::setGuides(ShortGuides* guides)
{
    if (guides == m_guides)
        return;
    // Without this, the previous guides would go on triggering readShared() and `changed` here.
    if (m_guides)
        disconnect(m_guides, nullptr, this, nullptr);
    m_guides = guides;
    if (m_guides)
        connect(m_guides, &ShortGuides::revisionChanged, this, [this] {
            readShared();
            Q_EMIT changed();
        });
    request();
    Q_EMIT guidesChanged();
    Q_EMIT changed();
}

void NowNextGuide::componentComplete()
{
    m_ready = true;
    request();
    Q_EMIT changed();
}

// The generation rises before the early return, so taking the channel away also outdates an answer
// under way. Reading from shared guides does not count in m_requests.
void NowNextGuide::request()
{
    m_entries.reset();
    ++m_generation;
    if (!m_channel || !m_ready)
        return;
    if (m_guides) {
        readShared();
        return;
    }
    ++m_requests;
    ask(*m_channel, m_generation);
}

void NowNextGuide::readShared()
{
    if (m_guides && m_channel)
        m_entries = m_guides->guide(*m_channel);
}

QCoro::Task<> NowNextGuide::ask(MediaItem channel, int generation)
{
    // Copied before the first wait, because `this` may be gone when the coroutine resumes.
    const std::shared_ptr<bool> alive = m_alive;
    QList<EpgEntry> entries;
    if (m_data) {
        try {
            auto asking = m_data->app().epg(std::move(channel));
            entries = co_await asking;
        } catch (const std::exception&) {
            entries.clear();  // a failure reads as a channel without guide data
        }
    }
    // The flag has to be tested first, as m_generation is itself a member. If channel A was asked
    // as generation 1 and B as 2, A's late answer fails 1 == 2 and is dropped.
    if (!*alive || generation != m_generation)
        co_return;
    m_entries = std::move(entries);
    Q_EMIT changed();
}

// No entry gives a null value; without application data the time is written in 24-hour form.
QVariant NowNextGuide::entryValue(const std::optional<EpgEntry>& entry) const
{
    if (!entry)
        return {};
    const bool use24h = m_data ? m_data->settings().use24h() : true;
    return QVariantMap{{QStringLiteral("title"), entry->title},
                       {QStringLiteral("start"), entry->start},
                       {QStringLiteral("end"), entry->end},
                       {QStringLiteral("time"), fmtTime(entry->start, use24h)}};
}

// A pending list and a list without a current programme both read as null; pending() tells them
// apart.
QVariant NowNextGuide::now() const
{
    if (!m_entries)
        return {};
    return entryValue(nowThenNext(m_channel ? withLoadedGuide(*m_entries, *m_channel) : *m_entries,
                                  Clock::current().now())
                          .now);
}

QVariant NowNextGuide::next() const
{
    if (!m_entries)
        return {};
    return entryValue(nowThenNext(m_channel ? withLoadedGuide(*m_entries, *m_channel) : *m_entries,
                                  Clock::current().now())
                          .next);
}

}  // namespace velmora
