// The dead-stream check: probes every live channel of the current catalogue and remembers, per source, which
// ones did not answer like a stream.
#include "state/app_state.h"

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/prefs.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <memory>

// Runs one check at a time over the live channels and keeps the outcome in m_deadBySource, one
// entry per source name. checkLive copies its input, waits for the probes while their callback
// updates the progress fields, then merges the result into the entry and saves it. cancelCheck
// only raises a flag that the probes poll. loadDead and saveDead move all entries between memory
// and preferences, and the getters read the entry of the current source.
Q_LOGGING_CATEGORY(lcDead, "velmora.dead")

namespace velmora {

namespace {

const QString kDeadKey = QStringLiteral("deadStreams");

// Progress notifications of a running check are at most this frequent.
constexpr qint64 kProgressEveryMs = 400;

}  // namespace

// The pointer leads into m_deadBySource, so it must not be kept across an append or removal there.
AppState::DeadMarks* AppState::marksOf(const QString& source)
{
    for (DeadMarks& m : m_deadBySource) {
        if (m.source == source)
            return &m;
    }
    return nullptr;
}

const AppState::DeadMarks* AppState::marksOf(const QString& source) const
{
    for (const DeadMarks& m : m_deadBySource) {
        if (m.source == source)
            return &m;
    }
    return nullptr;
}

int AppState::checkedCount() const
{
    const DeadMarks* marks = m_current ? marksOf(m_current->name) : nullptr;
    return marks ? marks->checked : 0;
}

const QSet<QString>& AppState::deadKeys() const
{
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const QSet<QString> none;
    const DeadMarks* marks = m_current ? marksOf(m_current->name) : nullptr;
    return marks ? marks->dead : none;
}

void AppState::loadDead()
{
    // Clearing comes first, so absent preferences or unreadable text leave no marks from an
    // earlier load.
    m_deadBySource.clear();
    if (!m_prefs)
        return;
    const std::optional<QString> text = m_prefs->getString(kDeadKey);
    if (!text)
        return;
    const std::optional<Json> j = parseJson(*text);
    if (!j || !j->is_object())
        return;
    // A member that does not read ends the reading; those read before it stay.
    for (auto it = j->begin(); it != j->end(); ++it) {
        const Json& value = it.value();
        if (!value.is_object())
            break;
        const auto dead = value.find("dead");
        const auto n = value.find("n");
        if (dead == value.end() || !dead->is_array())
            break;
        // A missing or null "n" counts as zero, while one of another type ends the reading.
        int checked = 0;
        if (n != value.end() && !n->is_null()) {
            if (!n->is_number())
                break;
            const double count = n->get<double>();
            // The value is clamped before the cast, as converting a double outside the range of
            // int is undefined. So -5 becomes 0 and 3000000000 becomes 2147483647.
            checked = int(std::clamp(count, 0.0, 2147483647.0));
        }
        DeadMarks marks{QString::fromStdString(it.key()), {}, checked};
        for (const Json& key : *dead)
            marks.dead.insert(jsonTextForm(key));
        m_deadBySource.append(std::move(marks));
    }
}

void AppState::saveDead()
{
    if (!m_prefs)
        return;
    Json j = Json::object();
    for (const DeadMarks& marks : std::as_const(m_deadBySource)) {
        QStringList keys(marks.dead.cbegin(), marks.dead.cend());
        // A QSet has no fixed order; sorting makes equal sets give equal stored text.
        keys.sort();
        Json entry = Json::object();
        entry["dead"] = toJson(keys);
        entry["n"] = marks.checked;
        j[marks.source.toStdString()] = std::move(entry);
    }
    m_prefs->setString(kDeadKey, toJsonText(j));
}

QCoro::Task<> AppState::checkLive()
{
    if (!m_current || m_checking || m_catalog->live.isEmpty())
        co_return;
    // The object may be destroyed while the coroutine waits, and the guard then turns null.
    // Members may be touched after the wait only once it has been tested.
    QPointer<AppState> guard(this);
    // The source current now receives the results, also when the user switches meanwhile.
    const QString source = m_current->name;
    // This copy keeps the probed list and the total in step if the catalogue is replaced during
    // the check.
    const QList<MediaItem> channels = m_catalog->live;

    // Set before the first wait, so a second call made meanwhile returns at once. The cancel flag
    // is cleared here too, so an earlier cancel does not stop this run.
    m_checking = true;
    m_checkCancelled = false;
    m_checkDone = 0;
    m_checkDead = 0;
    m_checkTotal = int(channels.size());
    m_checkError.reset();
    Q_EMIT changed();

    // One login among the sources is enough to choose the worker count for the whole run.
    const bool login = m_client || !m_extraClients.isEmpty() || m_current->type == SourceType::xtream;
    const int workers = login ? kCheckWorkersWithLogin : kCheckWorkers;

    auto found = std::make_shared<QSet<QString>>();
    auto lastNotice = std::make_shared<qint64>(Clock::current().nowMs());
    auto onResult = [guard, found, lastNotice](const MediaItem& item, const std::optional<QString>& reason, int done) {
        if (!guard)
            return;
        if (reason)
            found->insert(item.key());
        guard->m_checkDone = done;
        guard->m_checkDead = int(found->size());
        const qint64 now = Clock::current().nowMs();
        // The counters are updated for each result, but the signal is held back: after a notice at
        // 0 ms, a result at 400 ms is silent and one at 401 ms emits.
        if (now - *lastNotice > kProgressEveryMs) {
            *lastNotice = now;
            Q_EMIT guard->changed();
        }
    };
    // A destroyed state also counts as cancelled, so the probes can stop without it.
    auto cancelled = [guard] { return !guard || guard->m_checkCancelled; };

    std::optional<QString> failure;
    try {
        auto checking = checkStreams(channels, cancelled, onResult, workers, m_streamProbe);
        co_await checking;
    } catch (const std::exception& e) {
        failure = velmora::errorText(e);
    } catch (...) {
        failure = QStringLiteral("Unknown error");
    }
    if (!guard)
        co_return;

    if (failure) {
        // No verdicts to keep: the marks stay as they were.
        qCWarning(lcDead) << "The live channel check could not run:" << redactUrls(*failure);
        m_checkError = failure;
        m_checking = false;
        Q_EMIT changed();
        co_return;
    }

    // The entry is looked up only after the wait, since the list may have changed in between.
    DeadMarks* marks = marksOf(source);
    if (!marks) {
        m_deadBySource.append(DeadMarks{source, {}, 0});
        marks = &m_deadBySource.last();
    }
    if (m_checkCancelled) {
        // A cancelled run has not reached every channel, so earlier marks stay: 10 old and 3 new
        // with one in common make 12. A completed run replaces the set instead, which lets
        // recovered channels drop out.
        marks->dead.unite(*found);
        marks->checked = m_checkDone;
    } else {
        marks->dead = *found;
        marks->checked = m_checkTotal;
    }
    saveDead();
    m_checking = false;
    ++m_revision;
    Q_EMIT changed();
}

void AppState::cancelCheck()
{
    // The check is still running after this call; checkLive clears m_checking once the probes
    // return, and saves what was found so far.
    m_checkCancelled = true;
}

void AppState::forgetCheck()
{
    if (!m_current)
        return;
    const QString name = m_current->name;
    m_deadBySource.removeIf([&name](const DeadMarks& m) { return m.source == name; });
    saveDead();
    ++m_revision;
    Q_EMIT changed();
}

}  // namespace velmora
