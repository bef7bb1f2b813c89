#include "services/diagnostics/perf_log.h"

#include "platform/clock.h"

#include <QMutex>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace velmora {

namespace {

// Marks and facts are few (a dozen), so plain vectors in recording order serve as ordered maps.
// A lock, because marks such as "first frame" may be recorded from the render thread.
struct PerfState {
    QMutex mutex;
    qint64 startedMs = 0;
    bool started = false;
    std::vector<std::pair<QString, int>> marks;
    std::vector<std::pair<QString, QString>> facts;
};

PerfState& state()
{
    static PerfState s;
    return s;
}

void setFact(PerfState& s, const QString& name, const QString& value)
{
    for (auto& [key, text] : s.facts) {
        if (key == name) {
            text = value;
            return;
        }
    }
    s.facts.emplace_back(name, value);
}

}  // namespace

qint64 PerfLog::nowMs() { return Clock::current().nowMs(); }

void PerfLog::start()
{
    PerfState& s = state();
    QMutexLocker lock(&s.mutex);
    s.marks.clear();
    s.facts.clear();
    s.startedMs = nowMs();
    s.started = true;
}

int PerfLog::mark(const QString& name)
{
    PerfState& s = state();
    QMutexLocker lock(&s.mutex);
    for (const auto& [key, ms] : s.marks)
        if (key == name)
            return ms;
    if (!s.started) {
        // Marked before start(): the stopwatch starts here rather than reading an unset origin.
        s.startedMs = nowMs();
        s.started = true;
    }
    const int ms = int(std::clamp<qint64>(nowMs() - s.startedMs, 0, INT_MAX));
    s.marks.emplace_back(name, ms);
    return ms;
}

void PerfLog::fact(const QString& name, const QString& value)
{
    PerfState& s = state();
    QMutexLocker lock(&s.mutex);
    setFact(s, name, value);
}

void PerfLog::recordSince(const QString& name, qint64 startedMs)
{
    fact(name, QString::number(std::max<qint64>(0, nowMs() - startedMs)) + QStringLiteral(" ms"));
}

QStringList PerfLog::report()
{
    PerfState& s = state();
    QMutexLocker lock(&s.mutex);
    auto marks = s.marks;
    std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    QStringList lines;
    for (const auto& [name, ms] : marks)
        lines << name + QStringLiteral(": ") + QString::number(ms) + QStringLiteral(" ms after start");
    for (const auto& [name, value] : s.facts)
        lines << name + QStringLiteral(": ") + value;
    return lines;
}

}  // namespace velmora
