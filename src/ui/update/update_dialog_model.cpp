/*
 * Turns an update check into a dialog that downloads and installs the release. UpdateChecker keeps
 * a newer release, showFound() copies it into the dialog model, and show() resets the phase, the
 * progress and the cancel token. go() then starts the coroutine run(), which checks the signature,
 * downloads and installs, and reports through m_phase, m_received and m_total. Both coroutines
 * hold a QPointer to their object and test it after waiting, because the object can be destroyed
 * meanwhile.
 */
#include "ui/update/update_dialog_model.h"

#include "l10n/l10n.h"
#include "services/provider/provider_url.h"
#include "state/settings_state.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora {

namespace {

constexpr qsizetype kMaxNotes = 900;

}  // namespace

QString plainNotes(const QString& notes)
{
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]+)\\]\\([^)]+\\)"));
    // Emphasis and code marks at a word's edge; inside a word ("snake_case") they are part of it.
    static const QRegularExpression marks(
        QStringLiteral("(?<![\\p{L}\\p{N}])[*_`]+|[*_`]+(?![\\p{L}\\p{N}])"));
    // Heading marks at a line's start, and marks standing alone; elsewhere "#" is text ("C#", "#12").
    static const QRegularExpression heading(QStringLiteral("(?m)^([ \\t]*)#+[ \\t]*"));
    static const QRegularExpression loneHashes(QStringLiteral("(?<!\\S)#+(?!\\S)"));
    static const QRegularExpression blankRun(QStringLiteral("\\n{3,}"));
    QString text = notes;
    // Carriage returns go first: in "\r\n\r\n\r\n" the line feeds do not stand side by side, so
    // the blank-line pattern below would not match.
    text.remove(u'\r');
    text.replace(link, QStringLiteral("\\1"));
    text.replace(heading, QStringLiteral("\\1"));
    text.remove(loneHashes);
    text.remove(marks);
    // Runs after the marks are gone, since removing them can empty a line: "a", "***" and "b" with
    // empty lines between leave four line feeds in a row, which become two.
    text.replace(blankRun, QStringLiteral("\n\n"));
    text = text.trimmed();
    // A text of exactly 900 stays whole. A longer one is cut to 900, loses the spaces at the cut
    // and then gains the ellipsis, so the result can be 901 long.
    if (text.size() > kMaxNotes) {
        text.truncate(kMaxNotes);
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        text += QChar(0x2026);
    }
    return text;
}

// 1572864 bytes give "1.5". The number format is the C locale's, so the separator is a point in
// every language.
QString megabytes(qint64 bytes) { return QString::number(double(bytes) / 1048576.0, 'f', 1); }

// ---------------------------------------------------------------------------------------------- checker

UpdateChecker::UpdateChecker(QObject* parent) : QObject(parent) {}

QString UpdateChecker::runningVersion() { return QStringLiteral(VELMORA_VERSION); }

void UpdateChecker::check()
{
    // A second call while a check runs is dropped, so one answer comes per check.
    if (m_busy)
        return;
    m_busy = true;
    Q_EMIT changed();
    // The pointer is a parameter and not a capture: parameters are kept in the coroutine's frame,
    // while captures would die with the temporary lambda at the first wait.
    [](QPointer<UpdateChecker> self) -> QCoro::Task<> {
        const QString running = runningVersion();
        std::optional<UpdateInfo> info;
        QString failure;
        try {
            auto checking = checkForUpdate(running);
            info = co_await checking;
        } catch (const std::exception& e) {
            failure = friendlyError(e);
        }
        if (!self)
            co_return;
        // Cleared before the answer is announced, so a handler of the signals below can start
        // another check.
        self->m_busy = false;
        Q_EMIT self->changed();
        // Empty when the check threw; failure then holds the text to show.
        if (!info) {
            Q_EMIT self->answered(QStringLiteral("Could not check: ") + failure);
        } else if (info->isNewer) {
            // Stored before the signal, because a handler may call showFound() at once, and that
            // reads found().
            self->m_found = std::move(info);
            Q_EMIT self->newerFound();
        } else {
            Q_EMIT self->answered(QStringLiteral("You are up to date (") + running + u')');
        }
    }(this);
}

// ---------------------------------------------------------------------------------------------- dialog

UpdateDialogModel::UpdateDialogModel(QObject* parent) : QObject(parent) {}

UpdateDialogModel::~UpdateDialogModel()
{
    if (m_cancel)
        m_cancel->cancel();
}

QObject* UpdateDialogModel::settingsObject() const { return m_settings; }

void UpdateDialogModel::setSettingsObject(QObject* settings)
{
    m_settings = qobject_cast<SettingsState*>(settings);
    Q_EMIT changed();
}

QString UpdateDialogModel::title() const
{
    return velmora::trf(QStringLiteral("Version {version} is available"), {{QStringLiteral("version"), m_info.version}});
}

QString UpdateDialogModel::readyText() const
{
    return velmora::trf(QStringLiteral("You have {version}. The update is downloaded and installed here, without opening a browser."),
               {{QStringLiteral("version"), m_running}});
}

QString UpdateDialogModel::downloadingText() const
{
    return velmora::trf(QStringLiteral("Downloading {version}"), {{QStringLiteral("version"), m_info.version}});
}

double UpdateDialogModel::fraction() const
{
    if (m_total < 1)
        return -1;
    // 30 of 120 bytes give 0.25; more bytes received than announced still give 1.
    return std::clamp(double(m_received) / double(m_total), 0.0, 1.0);
}

QString UpdateDialogModel::progressText() const
{
    if (m_total < 1)
        return megabytes(m_received) + QStringLiteral(" MB");
    return megabytes(m_received) + QStringLiteral(" of ") + megabytes(m_total) + QStringLiteral(" MB");
}

QString UpdateDialogModel::installingText() const
{
    return velmora::tr(QStringLiteral("Installing. Velmora closes and opens again by itself."));
}

QString UpdateDialogModel::failedText() const
{
    return velmora::tr(QStringLiteral("The update did not install.")) + u'\n' + m_message;
}

void UpdateDialogModel::showFound(QObject* checker)
{
    auto* c = qobject_cast<UpdateChecker*>(checker);
    if (!c || !c->found())
        return;
    show(*c->found(), UpdateChecker::runningVersion(), currentUpdateTarget());
}

void UpdateDialogModel::show(const UpdateInfo& info, const QString& runningVersion, std::optional<UpdateTarget> target)
{
    if (m_cancel)
        m_cancel->cancel();
    m_info = info;
    m_running = runningVersion;
    m_notes = plainNotes(info.notes);
    m_target = target;
    m_phase = target ? QStringLiteral("ready") : QStringLiteral("unsupported");
    m_message.clear();
    m_received = 0;
    m_total = 0;
    m_shown = true;
    // Every opening gets a token of its own.
    m_cancel = new UpdateCancel(this);
    Q_EMIT changed();
}

void UpdateDialogModel::go()
{
    // "failed" passes this test, which is how "Try again" works; "unsupported" stops here because
    // it has no target.
    if (!m_target || !m_shown || m_phase == u"downloading" || m_phase == u"installing")
        return;
    m_phase = QStringLiteral("downloading");
    m_message.clear();
    m_received = 0;
    m_total = 0;
    Q_EMIT changed();
    run();
}

void UpdateDialogModel::cancel()
{
    if (m_cancel)
        m_cancel->cancel();
}

void UpdateDialogModel::closed()
{
    m_shown = false;
    cancel();
}

void UpdateDialogModel::fail(const QString& message)
{
    m_message = message;
    m_phase = QStringLiteral("failed");
    Q_EMIT changed();
}

QCoro::Task<> UpdateDialogModel::run()
{
    QPointer<UpdateDialogModel> self(this);
    // Target, token, options, installer and settings are copied to locals, so the code after a
    // wait can use them without touching a model that may be gone.
    const UpdateTarget target = *m_target;
    const std::optional<UpdateAsset> asset = pickAsset(m_info.assets, target);
    if (!asset) {
        fail(velmora::tr(QStringLiteral("This release has no download for this device yet.")));
        co_return;
    }
    QPointer<UpdateCancel> token = m_cancel;
    DownloadOptions options = m_options;
    if (!options.tls)
        options.tls = ReleaseFeed::current().tls;
    Installer installer = m_installer;
    QPointer<SettingsState> settings = m_settings;
    QString failure;
    bool cancelled = false;
    QString folder;
    try {
        // The signature is checked before the folder is made and before anything is downloaded, so
        // an exception here leaves nothing on disk.
        verifyReleaseSignature(m_info, releasePublicKey());
        folder = makeUpdateFolder();
        auto downloading = downloadUpdate(*asset, token.data(), folder,
                                          [self](qint64 received, qint64 total) {
                                              // Progress that arrives after the dialog closed is
                                              // ignored.
                                              if (!self || !self->m_shown)
                                                  return;
                                              self->m_received = received;
                                              self->m_total = total;
                                              Q_EMIT self->changed();
                                          },
                                          options);
        const QString file = co_await downloading;
        if (!self || !self->m_shown)
            co_return;
        self->m_phase = QStringLiteral("installing");
        Q_EMIT self->changed();
        // Holds the settings weakly and does not need the model, so preferences are still written
        // when the dialog has been destroyed by then.
        const auto beforeQuit = [settings] {
            if (settings)
                settings->flushPreferences();
        };
        if (installer) {
            auto installing = installer(file, *asset->sha256, target);
            co_await installing;
        } else {
            auto installing = installUpdate(file, *asset->sha256, target, beforeQuit);
            co_await installing;
        }
    } catch (const UpdateCancelled&) {
        cancelled = true;
    } catch (const std::exception& e) {
        // The same plain sentences the About page shows (a stalled download is "the server didn't answer").
        failure = friendlyError(e);
    }
    // The catch blocks only take notes. The cleanup uses locals alone and therefore comes before
    // the test of self: the folder goes even when the model no longer exists.
    if (cancelled || !failure.isEmpty())
        discardUpdateFolder(folder);
    if (!self)
        co_return;
    if (cancelled) {
        // Tells Cancel in an open dialog, which must still be asked to close, from a dialog that
        // closed() has already marked as gone.
        if (self->m_shown) {
            self->m_shown = false;
            Q_EMIT self->closeRequested();
        }
        co_return;
    }
    if (!failure.isEmpty() && self->m_shown)
        self->fail(failure);
}

}  // namespace velmora
