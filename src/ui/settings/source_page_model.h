#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace velmora {

class AppState;
class SettingsState;

// What the source settings page shows and does (QML type SourcePageModel): the active source and its
// library, the account, the saved copy, the channel check and the saved sources. Every text follows the
// application state as it notifies.
class SourcePageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* app READ appObject WRITE setAppObject NOTIFY changed)
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed)
    Q_PROPERTY(QString currentLines READ currentLines NOTIFY changed)
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
    Q_PROPERTY(QString accountLines READ accountLines NOTIFY changed)
    Q_PROPERTY(bool accountWarning READ accountWarning NOTIFY changed)
    Q_PROPERTY(QString savedLine READ savedLine NOTIFY changed)
    Q_PROPERTY(bool hasGuide READ hasGuide NOTIFY changed)
    Q_PROPERTY(QString checkLabel READ checkLabel NOTIFY changed)
    Q_PROPERTY(QString checkLine READ checkLine NOTIFY changed)
    Q_PROPERTY(bool hasDead READ hasDead NOTIFY changed)
    Q_PROPERTY(QString hideDeadLine READ hideDeadLine NOTIFY changed)
    Q_PROPERTY(bool hideDead READ hideDead NOTIFY changed)
    // Maps with "name", "typeName", "status", "error", "active", "extra", "needsPassword", "showSwitch".
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)

public:
    explicit SourcePageModel(QObject* parent = nullptr);

    QObject* appObject() const;
    void setAppObject(QObject* app);
    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);

    bool hasCurrent() const;
    QString currentTitle() const;
    QString currentLines() const;
    bool hasAccount() const;
    QString accountLines() const;
    bool accountWarning() const;
    QString savedLine() const;
    bool hasGuide() const;
    QString checkLabel() const;
    QString checkLine() const;
    bool hasDead() const;
    QString hideDeadLine() const;
    bool hideDead() const;
    QVariantList sources() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void reloadGuide();
    Q_INVOKABLE void checkLive();
    // Only with check results: without them the switch changes nothing.
    Q_INVOKABLE void setHideDead(bool on);
    // A saved source was chosen: true when it needs its password first (the page asks), else it becomes
    // the main source (nothing for the one that already is).
    Q_INVOKABLE bool choose(const QString& name);
    Q_INVOKABLE void setPassword(const QString& name, const QString& password);
    Q_INVOKABLE void setExtra(const QString& name, bool on);
    Q_INVOKABLE void remove(const QString& name);
    Q_INVOKABLE void signOut();
    // Deletes the saved copies, counts again and says so.
    Q_INVOKABLE void clearSaved();
    // Counts the bytes of the saved copies again.
    Q_INVOKABLE void countSaved();

Q_SIGNALS:
    void changed();
    // A brief message, already in its final language.
    void message(const QString& text);

private:
    struct SavedSource;
    std::optional<int> sourceIndex(const QString& name) const;

    QPointer<AppState> m_app;
    QPointer<SettingsState> m_settings;
    qint64 m_savedBytes = 0;
    int m_countGeneration = 0;
};

}  // namespace velmora
