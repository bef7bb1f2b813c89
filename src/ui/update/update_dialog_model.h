#pragma once

#include "services/update/self_update.h"
#include "services/update/update_check.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <functional>
#include <optional>

namespace velmora {

class SettingsState;

// The release notes as plain text: no carriage returns, links reduced to their text, emphasis and code marks
// removed where they stand at a word's edge ("snake_case" and "C#" stay), heading marks removed at line
// starts, at most one empty line in a row, trimmed, and cut to 900 characters with "…".
QString plainNotes(const QString& notes);
// Bytes as mebibytes with exactly one decimal.
QString megabytes(qint64 bytes);

// Asks the release feed whether a newer version exists, for the About page's "Check for updates". A newer
// release is kept for the update dialog and announced by newerFound(); any other answer is one text to show.
class UpdateChecker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit UpdateChecker(QObject* parent = nullptr);
    bool busy() const { return m_busy; }
    // The version text of this build.
    static QString runningVersion();

    Q_INVOKABLE void check();
    const std::optional<UpdateInfo>& found() const { return m_found; }

Q_SIGNALS:
    void changed();
    void newerFound();
    void answered(const QString& text);

private:
    bool m_busy = false;
    std::optional<UpdateInfo> m_found;
};

// The update dialog's state: phases "ready", "permission", "downloading", "installing", "failed" and
// "unsupported". "Update now" and "Try again" download, verify and install the release; Cancel, Back and
// closing stop a download at once.
class UpdateDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString readyText READ readyText NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(QString downloadingText READ downloadingText NOTIFY changed)
    Q_PROPERTY(qint64 received READ received NOTIFY changed)
    Q_PROPERTY(qint64 total READ total NOTIFY changed)
    // received ÷ total, or -1 when there is no total (the bar moves without a value).
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(QString installingText READ installingText NOTIFY changed)
    Q_PROPERTY(QString failedText READ failedText NOTIFY changed)

public:
    explicit UpdateDialogModel(QObject* parent = nullptr);
    ~UpdateDialogModel() override;

    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);

    QString phase() const { return m_phase; }
    QString title() const;
    QString readyText() const;
    QString notes() const { return m_notes; }
    QString downloadingText() const;
    qint64 received() const { return m_received; }
    qint64 total() const { return m_total; }
    double fraction() const;
    QString progressText() const;
    QString installingText() const;
    QString failedText() const;

    // Takes the release that the checker found and shows it ("ready", or "unsupported" where this
    // program is not updated from inside).
    Q_INVOKABLE void showFound(QObject* checker);
    void show(const UpdateInfo& info, const QString& runningVersion, std::optional<UpdateTarget> target);
    // Update now, Try again.
    Q_INVOKABLE void go();
    // Cancel: stops the download; the dialog closes when it has stopped.
    Q_INVOKABLE void cancel();
    // The dialog went away (Later, Close, Back): a running download stops.
    Q_INVOKABLE void closed();

    // For tests: where downloads come from and what ends the program once the script runs.
    using Installer = std::function<QCoro::Task<>(QString file, QString sha256, UpdateTarget target)>;
    void setDownloadOptions(const DownloadOptions& options) { m_options = options; }
    void setInstaller(Installer installer) { m_installer = std::move(installer); }

Q_SIGNALS:
    void changed();
    // The dialog should close (a cancelled download).
    void closeRequested();

private:
    QCoro::Task<> run();
    void fail(const QString& message);

    QPointer<SettingsState> m_settings;
    UpdateInfo m_info;
    QString m_running;
    QString m_notes;
    std::optional<UpdateTarget> m_target;
    QString m_phase = QStringLiteral("ready");
    QString m_message;
    qint64 m_received = 0;
    qint64 m_total = 0;
    bool m_shown = false;
    QPointer<UpdateCancel> m_cancel;
    DownloadOptions m_options;
    Installer m_installer;
};

}  // namespace velmora
