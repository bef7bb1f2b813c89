#pragma once

#include "ui/frame/qml_singletons.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <functional>

namespace velmora {

class Prefs;

// Behind the start-up error screen: the details text and its three actions. The screen is English only.
class StartupErrorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the start-up code")
    Q_PROPERTY(QString details READ details CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using Action = std::function<QCoro::Task<>()>;

    static constexpr int traceLines = 12;

    StartupErrorController(QString details, Action retry, Action clear, QObject* parent = nullptr);

    // The error text, a blank line, then the first twelve lines of the trace; links in both cut to scheme,
    // host and port.
    static QString detailsFor(const QString& error, const QString& trace);
    // Removes every entry of the preference store; the secret store and the catalogue cache stay.
    static QCoro::Task<> clearPreferences(Prefs& prefs);

    QString details() const { return m_details; }
    // While an action runs the buttons wait: a second start must not run beside the first.
    bool busy() const { return m_busy; }

    // "Try again".
    Q_INVOKABLE void retry();
    // "Copy details": the details text onto the clipboard.
    Q_INVOKABLE void copyDetails();
    // "Clear saved data and try again".
    Q_INVOKABLE void clearAndRetry();

    QCoro::Task<> runRetry();
    QCoro::Task<> runClearAndRetry();

Q_SIGNALS:
    void busyChanged();

private:
    void setBusy(bool busy);

    QString m_details;
    Action m_retry;
    Action m_clear;
    bool m_busy = false;
};

// Text helpers for the error panel that replaces a view that failed to build (QML singleton ErrorText).
class ErrorText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ErrorText* instance();
    static ErrorText* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }
    Q_INVOKABLE static QString redacted(const QString& text);

private:
    ErrorText() = default;  // one instance, made by instance()
};

}  // namespace velmora
