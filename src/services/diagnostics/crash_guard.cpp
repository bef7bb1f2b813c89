#include "services/diagnostics/crash_guard.h"

#include "services/provider/provider_url.h"

#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace velmora {

namespace {

const QString kJournalName = QStringLiteral("playback.session");
const QString kLastJournalName = QStringLiteral("last_playback.log");
const QString kPreviewJournalName = QStringLiteral("previews.session");
constexpr qsizetype kTailLines = 14;

// Lines logged outside a playback (start-up failures, the global error hooks, the watch page) are kept
// in memory only, for `lastLog`. Written into "playback.session", a journal that no `begin` started and
// no `end` moves aside, they would be read at the next start as a playback that died, and the crash
// notice would report a playback that never ran (and switch decoding to software for nothing). In
// memory they still reach the About page; the buffer restarts with each playback and has the same cap
// as a journal's log lines.
struct GuardState {
    QMutex mutex;
    QString journal;      // empty while the journal is off
    QString lastJournal;
    std::optional<CrashReport> pending;
    qsizetype written = 0;
    bool playing = false;  // between `begin` and `end`
    QString loose;
    qsizetype looseWritten = 0;
    QString previewJournal;  // empty while the journal is off
    QStringList previews;    // the previews that play
    qsizetype previewWritten = 0;
};

GuardState& state()
{
    static GuardState s;
    return s;
}

QString journalLine(const QString& entry)
{
    const QString time = Clock::current().now().toLocalTime().time().toString(QStringLiteral("HH:mm:ss.zzz"));
    return QLatin1Char('[') + time + QStringLiteral("] ") + entry + QLatin1Char('\n');
}

// One synchronous write, flushed before returning; false when any part of it failed.
bool writeLine(const QString& path, const QString& line, bool replace)
{
    QFile file(path);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | (replace ? QIODevice::Truncate : QIODevice::Append);
    // A journal names streams and hosts: for the user alone from the moment it exists.
    if (!file.open(mode, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    const QByteArray bytes = line.toUtf8();
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

std::optional<QString> readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

// Replaces the file as a whole, so that a failure leaves the previous last journal intact.
bool replaceFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    AppPaths::makePrivate(path);
    return true;
}

void writeEntry(GuardState& s, const QString& entry, bool isLog)
{
    if (s.journal.isEmpty())
        return;
    if (isLog && s.written > CrashGuard::logLimit)
        return;
    const QString line = journalLine(entry);
    if (writeLine(s.journal, line, false))
        s.written += line.size();
}

QString redactForLog(const QString& text)
{
    // The writers redact already; this is the second line of defence for addresses carrying passwords.
    return redactUrls(text);
}

}  // namespace

// ---------------------------------------------------------------- CrashReport

QString CrashReport::lastStep() const
{
    static const QString marker = QStringLiteral("] step ");
    QString last = QStringLiteral("unknown");
    for (QStringView line : QStringView(m_text).split(u'\n')) {
        if (!line.startsWith(u'['))
            continue;
        const qsizetype close = line.indexOf(u']');
        if (close < 0 || line.sliced(close).left(marker.size()) != marker)
            continue;
        const QStringView rest = line.sliced(close + marker.size());
        qsizetype n = 0;
        while (n < rest.size() && !isEcmaSpace(rest[n].unicode()))
            ++n;
        if (n > 0)
            last = rest.left(n).toString();
    }
    return last;
}

bool CrashReport::duringStartup() const
{
    const QString step = lastStep();
    return step == u"begin" || step == u"props" || step == u"open" || step == u"opened";
}

QString CrashReport::tail() const
{
    qsizetype end = m_text.size();
    while (end > 0 && isEcmaSpace(m_text[end - 1].unicode()))
        --end;
    const QStringList lines = m_text.left(end).split(u'\n');
    return lines.mid(std::max<qsizetype>(0, lines.size() - kTailLines)).join(u'\n');
}

// ---------------------------------------------------------------- CrashGuard

QCoro::Task<> CrashGuard::init()
{
    try {
        initIn(AppPaths::supportDir());
    } catch (...) {
        // A soft step: start-up goes on without a journal.
    }
    co_return;
}

void CrashGuard::initIn(const QString& folder)
{
    GuardState& s = state();
    QMutexLocker lock(&s.mutex);
    s.pending.reset();
    s.written = 0;
    s.playing = false;
    s.journal.clear();
    s.lastJournal.clear();
    s.previewJournal.clear();
    s.previews.clear();
    s.previewWritten = 0;
    try {
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        const QString journal = folder + QLatin1Char('/') + kJournalName;
        const QString previewJournal = folder + QLatin1Char('/') + kPreviewJournalName;
        s.lastJournal = folder + QLatin1Char('/') + kLastJournalName;
        // The previous run ended during a playback or while previews played; the playback's report wins.
        // A left-over journal replaces the last one even when blank; the one reported is the one kept.
        bool replaced = false;
        for (const QString& left : {journal, previewJournal}) {
            if (!QFile::exists(left))
                continue;
            const std::optional<QString> text = readText(left);
            if (!text)
                return;
            const bool reported = !s.pending && !trimView(*text).isEmpty();
            if (reported)
                s.pending.emplace(*text);
            if (reported || !replaced) {
                if (!replaceFile(s.lastJournal, *text))
                    return;
                replaced = true;
            }
            if (!QFile::remove(left))
                return;
        }
        s.journal = journal;
        s.previewJournal = previewJournal;
    } catch (...) {
        s.journal.clear();
        s.previewJournal.clear();
    }
}

void CrashGuard::beginPreview(const QString& preview, const QString& what)
{
    GuardState& s = state();
    QMutexLocker lock(&s.mutex);
    const bool first = s.previews.isEmpty();
    if (!s.previews.contains(preview))
        s.previews.append(preview);
    if (s.previewJournal.isEmpty())
        return;
    // Previews that overlap keep the journal open for the whole run: past the cap it starts again.
    const bool restart = first || s.previewWritten > logLimit;
    const QString line = journalLine(QStringLiteral("step begin preview=") + preview + u' ' + redactForLog(what));
    if (writeLine(s.previewJournal, line, restart))
        s.previewWritten = restart ? line.size() : s.previewWritten + line.size();
}

void CrashGuard::markPreview(const QString& preview, const QString& name)
{
    GuardState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.previewJournal.isEmpty() || !s.previews.contains(preview) || s.previewWritten > logLimit)
        return;
    const QString line = journalLine(QStringLiteral("step ") + name + QStringLiteral(" preview=") + preview);
    if (writeLine(s.previewJournal, line, false))
        s.previewWritten += line.size();
}

void CrashGuard::endPreview(const QString& preview)
{
    GuardState& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.previews.removeOne(preview) || !s.previews.isEmpty() || s.previewJournal.isEmpty())
        return;
    QFile::remove(s.previewJournal);
}

void CrashGuard::begin(const QString& what)
{
    GuardState& s = state();
    QMutexLocker lock(&s.mutex);
    s.playing = true;
    s.loose.clear();
    s.looseWritten = 0;
    if (s.journal.isEmpty())
        return;
    const QString line = journalLine(QStringLiteral("step begin ") + redactForLog(what));
    if (writeLine(s.journal, line, true))
        s.written = line.size();
}

void CrashGuard::mark(const QString& name)
{
    GuardState& s = state();
    QMutexLocker lock(&s.mutex);
    writeEntry(s, QStringLiteral("step ") + name, false);
}

void CrashGuard::log(const QString& text)
{
    GuardState& s = state();
    QMutexLocker lock(&s.mutex);
    const QString entry = QStringLiteral("log ") + redactForLog(text);
    if (s.playing) {
        writeEntry(s, entry, true);
        return;
    }
    if (s.looseWritten > logLimit)
        return;
    const QString line = journalLine(entry);
    s.loose += line;
    s.looseWritten += line.size();
}

void CrashGuard::end()
{
    GuardState& s = state();
    QMutexLocker lock(&s.mutex);
    s.playing = false;
    if (s.journal.isEmpty() || !QFile::exists(s.journal))
        return;
    // The journal goes even when its text could not be kept: left behind, it would be reported at the
    // next start as a playback that died.
    if (const std::optional<QString> text = readText(s.journal))
        replaceFile(s.lastJournal, *text);
    QFile::remove(s.journal);
}

QString CrashGuard::lastLog()
{
    GuardState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.playing)
        return s.journal.isEmpty() ? QString() : readText(s.journal).value_or(QString());
    QString text;
    if (!s.lastJournal.isEmpty() && QFile::exists(s.lastJournal))
        text = readText(s.lastJournal).value_or(QString());
    return text + s.loose;
}

std::optional<CrashReport> CrashGuard::takePendingReport()
{
    GuardState& s = state();
    QMutexLocker lock(&s.mutex);
    return std::exchange(s.pending, std::nullopt);
}

}  // namespace velmora
