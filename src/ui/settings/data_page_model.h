#pragma once

#include "platform/json.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

class AppState;
class SettingsState;

// A backup text read completely and checked before anything of it is applied.
struct BackupCheck {
    std::optional<QString> error;  // why it cannot be restored; none when it can
    // Why the "settings" half cannot be restored while the "app" half can: that half is merged alone.
    std::optional<QString> settingsError;
    Json app;                      // the "app" half
    Json settings;                 // the "settings" half, custom shaders disabled
    QStringList sourceNames;
    QStringList collectionNames;
    QStringList shaderNames;       // the custom shaders it brings
    bool ok() const { return !error; }
};

// Backups larger than this are refused unread.
constexpr qsizetype maxBackupBytes = 5 * 1024 * 1024;

// Reads a backup text: a JSON object whose "app" and "settings" members are objects, every source readable
// with an http or https address (or none), every list of the right kind and every custom shader readable.
// Custom shaders are taken out of the enabled list so that none runs before the user turns it on. A valid
// "app" half beside a "settings" half that is missing or unreadable is restored alone (settingsError).
BackupCheck checkBackup(const QString& text);

// The text put on the clipboard: {"app": ..., "settings": ...} without indentation.
QString backupText(const AppState& app, const SettingsState& settings);

// What the data page shows and does (QML type DataPageModel): the counts of the history rows, the backup to
// and from the clipboard, clearing the histories and the image cache.
class DataPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* app READ appObject WRITE setAppObject NOTIFY changed)
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    Q_PROPERTY(int recentCount READ recentCount NOTIFY changed)
    Q_PROPERTY(int positionCount READ positionCount NOTIFY changed)
    Q_PROPERTY(int favoriteCount READ favoriteCount NOTIFY changed)
    // What the pending restore brings, for the question before it is applied.
    Q_PROPERTY(QString pendingSummary READ pendingSummary NOTIFY pendingChanged)

public:
    explicit DataPageModel(QObject* parent = nullptr);

    QObject* appObject() const;
    void setAppObject(QObject* app);
    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);

    int recentCount() const;
    int positionCount() const;
    int favoriteCount() const;
    QString pendingSummary() const { return m_summary; }

    // Puts the backup text on the clipboard.
    Q_INVOKABLE void copyBackup();
    // Reads and checks the clipboard's text; true when it can be restored (then pendingSummary tells what it
    // brings and restore() applies it), false after the message "The clipboard does not hold a valid backup".
    Q_INVOKABLE bool inspectClipboard();
    // Applies the backup inspected last; the result comes as a message.
    Q_INVOKABLE void restore();
    Q_INVOKABLE void clearImageCache();
    // Every setting back to its default (sources and personal data stay).
    Q_INVOKABLE void resetSettings();

Q_SIGNALS:
    void changed();
    void pendingChanged();
    void message(const QString& text);

private:
    QPointer<AppState> m_app;
    QPointer<SettingsState> m_settings;
    std::optional<BackupCheck> m_pending;
    QString m_summary;
};

}  // namespace velmora
