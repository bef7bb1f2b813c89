#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QDateTime>
#include <QUrl>
#include <functional>

namespace velmora {

class AppState;
class SettingsState;
struct Catalog;

// A reminder's start as the reminders page shows it: "Today 18:30", else "17/12 18:30" (day/month).
QString reminderWhen(const QDateTime& start, const QDateTime& now, bool use24h);

// The User-Agent choice of the network page: "" (default), "VLC", "Chrome" or "custom".
QString userAgentChoice(const QString& userAgent);
// The User-Agent a preset sends; empty for any other key.
QString userAgentPreset(const QString& key);

// The diagnostics text of the about page: version, platform, library counts, layout, guide, timings and
// the settings. It names no source, address, login or key.
QString diagnosticsText(const AppState& app, const SettingsState& settings);

// The reminders page (QML type RemindersPageModel): the coming reminders and their removal.
class RemindersPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* app READ appObject WRITE setAppObject NOTIFY changed)
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    // Maps with "title" and "line" (channel name and start).
    Q_PROPERTY(QVariantList reminders READ reminders NOTIFY changed)
    Q_PROPERTY(bool systemNotifications READ systemNotifications NOTIFY changed)

public:
    explicit RemindersPageModel(QObject* parent = nullptr);
    QObject* appObject() const;
    void setAppObject(QObject* app);
    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);
    QVariantList reminders() const;
    bool systemNotifications() const;

    Q_INVOKABLE void remove(int index);
    // Writes "reminderLead" and moves the reminders already set to the new lead time.
    Q_INVOKABLE void setLead(int minutes);

Q_SIGNALS:
    void changed();

private:
    QPointer<AppState> m_app;
    QPointer<SettingsState> m_settings;
};

// The network page (QML type NetworkPageModel): User-Agent, connection test and the two services' keys.
// The keys are never handed to the view: it learns only whether one is set.
class NetworkPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* app READ appObject WRITE setAppObject NOTIFY changed)
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    Q_PROPERTY(QString userAgent READ userAgent NOTIFY changed)
    Q_PROPERTY(QString uaChoice READ uaChoice NOTIFY changed)
    Q_PROPERTY(bool hasTmdbKey READ hasTmdbKey NOTIFY changed)
    Q_PROPERTY(bool hasOsKey READ hasOsKey NOTIFY changed)
    Q_PROPERTY(QString osUser READ osUser NOTIFY changed)
    Q_PROPERTY(bool testing READ testing NOTIFY testChanged)
    Q_PROPERTY(QString report READ report NOTIFY testChanged)

public:
    explicit NetworkPageModel(QObject* parent = nullptr);
    QObject* appObject() const;
    void setAppObject(QObject* app);
    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);

    QString userAgent() const;
    QString uaChoice() const;
    bool hasTmdbKey() const;
    bool hasOsKey() const;
    QString osUser() const;
    bool testing() const { return m_testing; }
    QString report() const { return m_report; }

    // "" (default), "VLC" or "Chrome".
    Q_INVOKABLE void choosePreset(const QString& key);
    // A custom User-Agent, trimmed; an empty one returns to the default.
    Q_INVOKABLE void setCustomUserAgent(const QString& text);
    // The custom dialog starts with the current User-Agent unless it is empty or a preset.
    Q_INVOKABLE QString customStart() const;
    // An empty (after trimming) key keeps the stored one when `keepWhenEmpty`, else removes it.
    Q_INVOKABLE void setTmdbKey(const QString& key, bool keepWhenEmpty);
    Q_INVOKABLE void removeTmdbKey();
    // Key and user trimmed, the password as typed; an empty key or password field keeps the stored one.
    Q_INVOKABLE void setOpenSubtitles(const QString& key, const QString& user, const QString& password);
    Q_INVOKABLE void removeOpenSubtitles();
    // Starts the connection test; false ("Add a source first") without a usable address.
    Q_INVOKABLE bool startTest();
    Q_INVOKABLE void openTmdbKeyPage() const;

Q_SIGNALS:
    void changed();
    void testChanged();

private:
    friend class NetworkTestRun;
    QPointer<AppState> m_app;
    QPointer<SettingsState> m_settings;
    bool m_testing = false;
    QString m_report;
    int m_testRun = 0;
};

// The about page (QML type AboutPageModel): version, diagnostics, the playback log and the clipboard.
class AboutPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* app READ appObject WRITE setAppObject NOTIFY changed)
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)

public:
    explicit AboutPageModel(QObject* parent = nullptr);
    QObject* appObject() const;
    void setAppObject(QObject* app);
    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);

    // The version, " (build ", the build number, ")".
    static QString versionText();

    // The playback log with every address in it redacted; empty when there is none.
    Q_INVOKABLE QString playbackLog() const;
    Q_INVOKABLE QString diagnostics() const;
    Q_INVOKABLE void copy(const QString& text) const;
    // "home" or "downloads" of the project's web site.
    Q_INVOKABLE void openSite(const QString& which) const;
    // The licences of the libraries in the program, as the build took them from their packages: maps of
    // "names" (the libraries that share the text), "packages" and "text", in the build's order.
    Q_INVOKABLE static QVariantList licences();

Q_SIGNALS:
    void changed();

private:
    QPointer<AppState> m_app;
    QPointer<SettingsState> m_settings;
};

}  // namespace velmora
