#pragma once

#include "models/source.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <optional>

namespace velmora {

class AppState;
class SyncState;

// What the user typed into the setup form.
struct ConnectForm {
    SourceType type = SourceType::xtream;
    QString name;
    QString address;
    QString user;
    QString password;
};

// The source the form makes, whether the address, user and password fields are to be rewritten with its
// address, user and password (an Xtream link pasted whole was split into its parts), and why it cannot be
// added (an English key; none when it can).
struct ConnectPlan {
    Source source;
    bool splitLink = false;
    std::optional<QString> problem;
};

// Turns the form into the source to add: the address and user trimmed, the password as typed; for an Xtream
// login a full provider link in the address is split (a typed user or password wins over the link's); a
// blank name becomes `fallbackName`. An address that is blank or cannot be fetched is a problem: such a
// source would only be saved to fail. A login the provider refuses fails when the source loads.
ConnectPlan planConnect(const ConnectForm& form, const QString& fallbackName);

// The address the connection test checks: for Xtream the base of a full provider link, for M3U the first
// line only; "http://" in front when no scheme is given. None when there is no host to test.
std::optional<QUrl> connectionTestUrl(SourceType type, const QString& addressField);

// The source being activated or tested takes the user's side of the form: the setup screen's state and its
// actions. Made by the screen, which sets `app` and `sync`; every action starts its work without waiting.
class SetupController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* app READ appObject WRITE setAppObject NOTIFY stateChanged)
    Q_PROPERTY(QObject* sync READ syncObject WRITE setSyncObject NOTIFY stateChanged)
    // "xtream" or "m3u".
    Q_PROPERTY(QString sourceType READ sourceTypeName WRITE setSourceTypeName NOTIFY formChanged)
    Q_PROPERTY(bool xtream READ xtream NOTIFY formChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY formChanged)
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY formChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY formChanged)
    // Shown in English in every language.
    Q_PROPERTY(QString addressLabel READ addressLabel NOTIFY formChanged)
    // The saved sources in their order: { name, typeName, needsPassword }.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY stateChanged)
    // "Use my sync account" is offered only while not signed in to a sync server.
    Q_PROPERTY(bool offerSyncAccount READ offerSyncAccount NOTIFY stateChanged)
    // The connection test: the host in the dialog's title, whether the check runs, and its report.
    Q_PROPERTY(QString testHost READ testHost NOTIFY testChanged)
    Q_PROPERTY(bool testRunning READ testRunning NOTIFY testChanged)
    Q_PROPERTY(QString testReport READ testReport NOTIFY testChanged)

public:
    explicit SetupController(QObject* parent = nullptr);
    ~SetupController() override;

    QObject* appObject() const;
    void setAppObject(QObject* app);
    QObject* syncObject() const;
    void setSyncObject(QObject* sync);
    void setApp(AppState* app);
    void setSync(SyncState* sync);

    SourceType sourceType() const { return m_form.type; }
    QString sourceTypeName() const;
    void setSourceTypeName(const QString& name);
    bool xtream() const { return m_form.type == SourceType::xtream; }
    QString name() const { return m_form.name; }
    void setName(const QString& v);
    QString address() const { return m_form.address; }
    void setAddress(const QString& v);
    QString user() const { return m_form.user; }
    void setUser(const QString& v);
    QString password() const { return m_form.password; }
    void setPassword(const QString& v);
    QString addressLabel() const;

    QVariantList sources() const;
    bool offerSyncAccount() const;

    QString testHost() const { return m_testHost; }
    bool testRunning() const { return m_testRunning; }
    QString testReport() const { return m_testReport; }

    // "Connect": adds the source the form makes (rewriting the fields when a link was split); with an address
    // that cannot load, emits message() with the reason and adds nothing.
    Q_INVOKABLE void connectSource();
    // "Test connection": emits message("Enter a server address first.") without a usable address, else
    // starts the check and emits testStarted().
    Q_INVOKABLE void testConnection();
    // A saved source was chosen: true when it needs its password first (the screen asks for it), else it
    // is activated.
    Q_INVOKABLE bool chooseSaved(const QString& name);
    // Stores a password for a saved source; an empty text changes nothing. True when it was handed over.
    Q_INVOKABLE bool setSourcePassword(const QString& name, const QString& password);
    Q_INVOKABLE void removeSaved(const QString& name);
    // "Try demo mode": activates the built-in demo catalogue without saving it.
    Q_INVOKABLE void tryDemo();
    // A source that arrived from elsewhere (the pairing dialog): { name, type, url, user, pass }.
    Q_INVOKABLE void addReceivedSource(const QVariantMap& source);

Q_SIGNALS:
    void formChanged();
    void stateChanged();
    void testChanged();
    void testStarted();
    // A brief message for the bottom of the screen; an English key.
    void message(const QString& text);

private:
    std::optional<Source> savedSource(const QString& name) const;
    void finishTest(int generation, const QString& report);

    QPointer<AppState> m_app;
    QPointer<SyncState> m_sync;
    ConnectForm m_form;
    QString m_testHost;
    bool m_testRunning = false;
    QString m_testReport;
    int m_testGeneration = 0;
};

}  // namespace velmora
