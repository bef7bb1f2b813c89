#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace velmora {

// What a playback journal left behind when the program died during that playback.
class CrashReport {
public:
    explicit CrashReport(QString text) : m_text(std::move(text)) {}

    const QString& text() const { return m_text; }

    // The name of the last "[time] step <name>" line ("begin" for the first line), "unknown" without one.
    QString lastStep() const;
    // True when the program died while the playback was still starting.
    bool duringStartup() const;
    // The last 14 lines, trailing white space removed.
    QString tail() const;

private:
    QString m_text;
};

// The crash journal of playback. The player writes each step of a playback ("step begin ..." from
// `begin`, then "step <name>") and its log lines into "playback.session" in the support folder; `end`
// moves the text to "last_playback.log". A journal still there at the next start means the program
// died during that playback and becomes the pending report. Every write is synchronous and flushed, so
// the journal holds everything up to the moment of death. Never fails towards its callers: a folder that
// cannot be prepared switches the journal off, a failed write loses that one entry. Process-wide; the
// error hooks may log from any thread, so the state is locked.
class CrashGuard {
public:
    // Prepares the journal in the application support folder; every failure is swallowed.
    static QCoro::Task<> init();
    // Prepares the journal in the folder: a left-over journal becomes the last log and, unless blank,
    // the pending report. Any failure switches the journal off for the run.
    static void initIn(const QString& folder);

    // Starts the journal of a new playback with "step begin <what>" (an older journal is overwritten).
    static void begin(const QString& what);
    // Appends "step <name>"; steps are never held back.
    static void mark(const QString& name);
    // Appends "log <text>" while no more than 49,152 characters were written since `begin`.
    static void log(const QString& text);
    // The playback ended cleanly: its journal replaces "last_playback.log" and is deleted.
    static void end();

    // Live previews play beside the player, several at once: their steps go into a journal of their own
    // ("previews.session"), which exists while a preview plays and, left behind, is reported at the next
    // start as a playback's is (a playback's own report comes first). Each line names its preview.
    // Starts the journal with "step begin preview <what>" when no other preview plays, else appends it.
    static void beginPreview(const QString& preview, const QString& what);
    // Appends "step <name> preview=<preview>".
    static void markPreview(const QString& preview, const QString& name);
    // The preview stopped cleanly; once none plays, the journal is deleted.
    static void endPreview(const QString& preview);

    // The running journal during a playback; otherwise the last playback's journal followed by the
    // lines logged outside a playback since then; "" when nothing can be read.
    static QString lastLog();

    // The report of a playback that the previous run did not end; cleared by this call.
    static std::optional<CrashReport> takePendingReport();

    // Log lines are written while at most this many characters were written since `begin`.
    static constexpr qsizetype logLimit = 49'152;
};

}  // namespace velmora
