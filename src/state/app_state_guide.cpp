// The programme guide joined to the catalogue, catch-up addresses, and the user's programme reminders with
// the in-app banner that the 20-second watch raises.
#include "state/app_state.h"

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "services/curation/tonight.h"
#include "services/guide/time_format.h"
#include "services/provider/http_client.h"
#include "services/provider/net_config.h"
#include "services/provider/parse_away.h"
#include "services/provider/xtream_client.h"
#include "state/settings_state.h"

#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace velmora {

namespace {

using std::chrono::milliseconds;

const QString kRemindersKey = QStringLiteral("reminders");

// A channel's programmes: by its guide id, else by its provider name through the guide's display names (the
// shown catalogue carries the user's names; the guide knows the provider's).
QList<Programme> programmesIn(const XmltvData& guide, const ChannelEdits& edits, const MediaItem& item)
{
    if (const auto& id = item.epg()) {
        const auto it = guide.programmes.constFind(id->toLower());
        if (it != guide.programmes.constEnd())
            return *it;
    }
    const ChannelEdit* edit = edits.edit(item.key());
    const QString& name = edit ? edit->providerName() : item.name();
    if (const std::optional<QString> channel = guide.channelIdForName(name)) {
        const auto it = guide.programmes.constFind(*channel);
        if (it != guide.programmes.constEnd())
            return *it;
    }
    return {};
}

// A guide is kept from kGuideBackMs before now to kGuideAheadMs after it, and at least to the end of
// tomorrow's evening plan: Tonight's "Tomorrow" plans until 04:00 the day after tomorrow and Matchday until
// 04:00 tomorrow, so a guide cut at eight hours ahead left both empty by the afternoon.
qint64 guideWindowEnd(qint64 nowMs)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
    return std::max(nowMs + AppState::kGuideAheadMs, tonightEnd(now).addSecs(86400).toMSecsSinceEpoch());
}

// One guide, read as it downloads (gzip included) on worker threads, so that neither the download nor the
// reader ever holds the whole file. The limit covers the whole request, body included (a body that arrives
// fast earns more, see HttpClient::get): a server that trickles a guide forever must not keep the guide
// loading (and every later load waiting) for ever, and one that sends without end is cut off at the size
// cap as the bytes arrive.
QCoro::Task<XmltvData> fetchGuide(QUrl url, milliseconds limit, qint64 from, qint64 to)
{
    constexpr qint64 kPieceBytes = qint64(1) << 20;
    auto reader = std::make_shared<XmltvStream>(from, to);
    auto streaming = appHttp().stream(
        url, NetConfig::headers(), limit, HttpClient::kMaxBodyBytes, limit, kPieceBytes,
        [reader](int status, QByteArray piece) -> QCoro::Task<> {
            if (status != 200)
                co_return;  // an error page: its status is the failure
            // Every piece is read on a worker thread, whatever its size.
            auto reading = parseAway(kParseAwayBytes, [reader, piece = std::move(piece)] {
                reader->push(piece);
                return true;
            });
            co_await reading;
        });
    const HttpHead head = co_await streaming;
    if (head.status != 200)
        throw Error(QStringLiteral("Guide returned ") + QString::number(head.status));
    auto finishing = parseAway(kParseAwayBytes, [reader] { return reader->finish(); });
    co_return co_await finishing;
}

QVariantMap reminderMap(const Reminder& r)
{
    return {{QStringLiteral("ch"), r.ch},
            {QStringLiteral("name"), r.name},
            {QStringLiteral("title"), r.title},
            {QStringLiteral("at"), r.at}};
}

}  // namespace

// ------------------------------------------------------------------ guide

void AppState::forgetGuide()
{
    m_guide = emptyXmltv();
    ++m_guideRevision;
    m_guideLoaded = false;
}

void AppState::guideForNewCatalogue()
{
    if (m_guideWanted)
        loadGuide();
}

std::optional<QString> AppState::guideUriOf(const LoadResult& loaded)
{
    if (loaded.client)
        return loaded.client->xmltvUri();
    if (const auto& epg = loaded.catalog->epgUrl; epg && QUrl(*epg, QUrl::StrictMode).isValid())
        return *epg;
    return std::nullopt;
}

QStringList AppState::guideUris() const
{
    QStringList uris;
    if (const std::optional<QString> own = guideUriOf(LoadResult{m_catalog, m_client, std::nullopt}))
        uris.append(*own);
    uris.append(m_extraGuideUris);
    return uris;
}

QCoro::Task<> AppState::loadGuide(bool force)
{
    // A view that asks once is served for the rest of the run, also when the catalogue is replaced later.
    m_guideWanted = true;
    QStringList uris = guideUris();
    if (uris.isEmpty())
        co_return;
    if (m_guideLoading || (m_guideLoaded && !force))
        co_return;
    QPointer<AppState> guard(this);
    m_guideLoading = true;
    m_guideError.reset();
    Q_EMIT changed();

    for (;;) {
        const qint64 now = Clock::current().nowMs();
        const qint64 from = now - kGuideBackMs, to = guideWindowEnd(now);
        QList<XmltvData> guides;
        std::optional<QString> firstFailure;
        for (const QString& uri : uris) {
            std::exception_ptr failure;
            try {
                auto fetching = fetchGuide(QUrl(uri), kGuideRequestLimit, from, to);
                guides.append(co_await fetching);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!guard)
                co_return;
            if (failure && !firstFailure)
                firstFailure = friendlyError(failure);
        }

        // A guide fetched for other sources than the current ones (the user switched meanwhile) is not theirs:
        // the current sources' guide is fetched instead, as their activation could not start it while this
        // one ran.
        const QStringList current = guideUris();
        if (current != uris) {
            uris = current;
            if (!uris.isEmpty())
                continue;
        } else if (!guides.isEmpty()) {
            m_guide = mergeXmltv(guides);
            ++m_guideRevision;
            m_guideLoaded = true;
        } else {
            m_guideError = firstFailure;
        }
        break;
    }
    m_guideLoading = false;
    Q_EMIT changed();
}

QList<Programme> AppState::programmesFor(const MediaItem& item) const
{
    return programmesIn(m_guide, m_channelEdits, item);
}

std::function<QList<Programme>(const MediaItem&)> AppState::programmesLookup() const
{
    return [guide = m_guide, edits = m_channelEdits](const MediaItem& item) { return programmesIn(guide, edits, item); };
}

QCoro::Task<QList<EpgEntry>> AppState::epg(MediaItem item)
{
    const std::shared_ptr<XtreamClient> client = clientOf(item);
    if (!client)
        co_return QList<EpgEntry>();
    auto entering = m_shortGuideGate.enter();
    const RequestGate::Place place = co_await entering;
    auto asking = client->shortEpg(item.id());
    co_return co_await asking;
}

bool AppState::canCatchUp(const MediaItem& item) const
{
    return item.kind() == MediaKind::live && item.arch() > 0 && clientOf(item) != nullptr;
}

bool AppState::catchUpFor(const MediaItem& item, const Programme& programme, std::optional<QDateTime> now) const
{
    if (!canCatchUp(item))
        return false;
    const qint64 at = now ? now->toMSecsSinceEpoch() : Clock::current().nowMs();
    const qint64 start = programme.start.toMSecsSinceEpoch();
    return start <= at && start > at - qint64(item.arch()) * 86'400'000;
}

std::optional<QString> AppState::catchUpUrl(const MediaItem& item, const Programme& programme) const
{
    if (!canCatchUp(item))
        return std::nullopt;
    const milliseconds length(programme.start.msecsTo(programme.stop));
    return clientOf(item)->timeshiftUrl(item.id(), programme.start, length);
}

// ------------------------------------------------------------------ reminders

QString AppState::remindersKey() const
{
    return personalKey(kRemindersKey);
}

void AppState::loadReminders()
{
    m_reminders.clear();
    if (!m_prefs)
        return;
    for (const QString& text : m_prefs->getStringList(remindersKey()).value_or(QStringList())) {
        const std::optional<Json> j = parseJson(text);
        if (!j)
            continue;
        if (std::optional<Reminder> r = Reminder::fromJson(*j))
            m_reminders.append(*r);
    }
    m_reminders = reminders::keepCurrent(m_reminders);
}

void AppState::saveReminders()
{
    if (!m_prefs)
        return;
    QStringList texts;
    texts.reserve(m_reminders.size());
    for (const Reminder& r : std::as_const(m_reminders))
        texts.append(toJsonText(r.toJson()));
    m_prefs->setStringList(remindersKey(), texts);
}

int AppState::reminderLead() const
{
    return m_settings ? int(m_settings->reminderLead()) : 5;
}

bool AppState::hasReminder(const MediaItem& item, const Programme& programme) const
{
    const qint64 at = programme.start.toMSecsSinceEpoch();
    return std::any_of(m_reminders.cbegin(), m_reminders.cend(),
                       [&](const Reminder& r) { return r.ch == item.key() && r.at == at; });
}

QCoro::Task<AppState::ReminderAdded> AppState::addReminder(MediaItem item, Programme programme)
{
    const qint64 at = programme.start.toMSecsSinceEpoch();
    if (at <= Clock::current().nowMs())
        co_return ReminderAdded{false, false};
    if (hasReminder(item, programme))
        co_return ReminderAdded{true, m_notifier->systemNotifications()};

    QPointer<AppState> guard(this);
    const Reminder reminder{item.key(), item.name(), programme.title, at};
    m_reminders.append(reminder);
    std::stable_sort(m_reminders.begin(), m_reminders.end(),
                     [](const Reminder& a, const Reminder& b) { return a.at < b.at; });
    saveReminders();
    Q_EMIT changed();

    auto asking = m_notifier->ensurePermission();
    const bool granted = co_await asking;
    if (granted && guard) {
        auto scheduling = m_notifier->schedule(reminder, reminders::reminderFireTime(reminder, reminderLead()));
        co_await scheduling;
    }
    co_return ReminderAdded{true, granted};
}

QCoro::Task<> AppState::removeReminder(Reminder reminder)
{
    const int id = reminder.id();
    m_reminders.removeIf([id](const Reminder& r) { return r.id() == id; });
    m_firedReminders.remove(id);
    if (m_banner && m_banner->id() == id)
        m_banner.reset();
    saveReminders();
    Q_EMIT changed();
    auto cancelling = m_notifier->cancel(id);
    co_await cancelling;
}

void AppState::startReminderWatch()
{
    m_reminderTimer = TimerSource::current().create();
    connect(m_reminderTimer.get(), &Timer::timeout, this, &AppState::checkReminders);
    m_reminderTimer->start(kReminderWatchMs);
}

void AppState::checkReminders()
{
    if (m_retired) {
        if (m_reminderTimer)
            m_reminderTimer->stop();
        return;
    }
    const QList<Reminder> kept = reminders::keepCurrent(m_reminders);
    if (kept.size() != m_reminders.size()) {
        m_reminders = kept;
        saveReminders();
    }

    // A banner raised in this tick stays up at least until the next one, also when its programme began more
    // than a minute ago (a late start, or a second reminder for the same time): otherwise it would be taken
    // down in the same tick and never seen.
    bool raised = false;
    if (!m_banner) {
        if (const std::optional<Reminder> due =
                reminders::dueReminder(m_reminders, m_firedReminders, reminderLead())) {
            m_firedReminders.insert(due->id());
            m_banner = due;
            raised = true;
            Q_EMIT changed();
        }
    }
    if (m_banner && !raised && m_banner->at + 60'000 < Clock::current().nowMs()) {
        m_banner.reset();
        Q_EMIT changed();
    }
}

void AppState::dismissBanner()
{
    if (!m_banner)
        return;
    m_banner.reset();
    Q_EMIT changed();
}

QCoro::Task<> AppState::rescheduleReminders()
{
    QPointer<AppState> guard(this);
    auto cancelling = m_notifier->cancelAll();
    co_await cancelling;
    if (!guard || m_reminders.isEmpty())
        co_return;
    auto asking = m_notifier->ensurePermission();
    const bool granted = co_await asking;
    if (!guard || !granted)
        co_return;
    const QList<Reminder> list = m_reminders;
    const int lead = reminderLead();
    for (const Reminder& r : list) {
        auto scheduling = m_notifier->schedule(r, reminders::reminderFireTime(r, lead));
        co_await scheduling;
        if (!guard)
            co_return;
    }
}

QString AppState::reminderBody(const Reminder& reminder) const
{
    const bool use24h = m_settings ? m_settings->use24h() : false;
    return reminder.name + QStringLiteral("  ·  starts at ") + fmtTime(reminder.start(), use24h);
}

QVariantMap AppState::bannerMap() const
{
    return m_banner ? reminderMap(*m_banner) : QVariantMap();
}

QString AppState::bannerStartsIn() const
{
    return m_banner ? reminders::startsIn(*m_banner) : QString();
}

// ------------------------------------------------------------------ pending requests of the banner host

void AppState::requestOpenChannel(const QString& key)
{
    m_pendingOpenChannel = key;
    Q_EMIT changed();
}

void AppState::requestResume(const QString& key)
{
    m_pendingResume = key;
    Q_EMIT changed();
}

void AppState::clearPendingOpenChannel()
{
    if (!m_pendingOpenChannel)
        return;
    m_pendingOpenChannel.reset();
    Q_EMIT changed();
}

void AppState::clearPendingResume()
{
    if (!m_pendingResume)
        return;
    m_pendingResume.reset();
    Q_EMIT changed();
}

}  // namespace velmora
