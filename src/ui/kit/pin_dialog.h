#pragma once

#include "state/profiles_state.h"
#include "ui/frame/qml_singletons.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QQuickItem;

namespace velmora {

// One PIN dialog: the digits typed so far and the error line, over a check that accepts four digits or
// answers with an error line (QML type PinEntry, shown by PinDialog.qml). Accepting closes the dialog with
// the digits; an error clears them and keeps it open.
class PinEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by PinDialogs")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString hint READ hintText CONSTANT)
    Q_PROPERTY(bool hasHint READ hasHint CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    // "<n> of 4 digits entered", for the row of dots.
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY changed)
    Q_PROPERTY(bool done READ isFinished NOTIFY finished)
    // The keypad, row by row: maps with "kind" ("digit", "cancel", "delete"), "digit", "text", "icon" and
    // "label" (its accessibility label).
    Q_PROPERTY(QVariantList keys READ keys CONSTANT)

public:
    static constexpr int length = 4;
    static constexpr int columns = 3;

    // The error line for four digits, or none to accept them.
    using Check = std::function<std::optional<QString>(const QString& digits)>;

    PinEntry(QString title, std::optional<QString> hint, Check check, QObject* parent = nullptr);

    QString title() const { return m_title; }
    std::optional<QString> hint() const { return m_hint; }
    QString hintText() const { return m_hint.value_or(QString()); }
    bool hasHint() const { return m_hint.has_value(); }
    QString digits() const { return m_digits; }
    int count() const { return int(m_digits.size()); }
    std::optional<QString> error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    QString progressLabel() const;
    bool isFinished() const { return m_finished; }
    // The accepted digits; none while open and after a cancel.
    std::optional<QString> result() const { return m_result; }
    QVariantList keys() const;

    // Types a digit (0 to 9). Ignored once four are typed; the fourth runs the check.
    Q_INVOKABLE void type(int digit);
    // Removes the last digit typed; the error line stays.
    Q_INVOKABLE void removeLast();
    // Closes without a result (Cancel, Escape, a tap outside).
    Q_INVOKABLE void cancel();
    // Activates the keypad key at a position of `keys` (row by row).
    Q_INVOKABLE void press(int index);
    // A key-down for the dialog as a whole: an ASCII digit character types it, Backspace deletes, Back and
    // Escape cancel. Repeats and every other key are left alone. True when used.
    Q_INVOKABLE bool handleKey(int qtKey, const QString& text, bool autoRepeat);
    // The dialog showing this entry has closed, for whatever reason.
    Q_INVOKABLE void closeDialog();
    // The keypad position an arrow key moves to from `index`, or -1 when it leaves the keypad or is no arrow.
    Q_INVOKABLE static int neighbour(int index, int qtKey);

Q_SIGNALS:
    void changed();
    void finished();
    void dialogClosed();

private:
    void finish(std::optional<QString> result);

    QString m_title;
    std::optional<QString> m_hint;
    Check m_check;
    QString m_digits;
    std::optional<QString> m_error;
    std::optional<QString> m_result;
    bool m_finished = false;
};

// Opens PIN dialogs over a view (QML singleton PinDialogs). Every answer comes through a callback once the
// dialog is closed; nothing is stored here.
class PinDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static PinDialogs* instance();
    static PinDialogs* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // The error lines of the household PIN's check.
    static std::optional<QString> checkLine(PinResult result, int lockedSeconds);
    // Runs ProfilesState::checkPin and turns its answer into an error line.
    static PinEntry::Check householdCheck(ProfilesState& profiles);

    // Asks for the household PIN: true at once without a PIN; otherwise true when four digits were
    // accepted, false when the dialog was cancelled or could not be shown.
    static void askPin(QQuickItem* context, ProfilesState& profiles, const QString& title,
                       const std::optional<QString>& hint, std::function<void(bool)> done);
    // Lets the user choose a new PIN and type it again: the PIN, or none when either dialog was cancelled
    // or the view went away in between. Storing it is the caller's.
    static void askNewPin(QQuickItem* context, const QString& title,
                          std::function<void(std::optional<QString>)> done);
    // Shows one dialog for an entry over the context's window; `closed` runs once it is gone. False when
    // it could not be shown (the entry is then cancelled).
    static bool open(QQuickItem* context, PinEntry* entry, std::function<void()> closed);

    // For views: `done` gets a bool. An empty title gives the default "Enter PIN"; an empty hint none.
    Q_INVOKABLE void askPin(QQuickItem* context, ProfilesState* profiles, const QString& title,
                            const QString& hint, const QJSValue& done);
    // `done` gets the new PIN, or null. An empty title gives the default "Choose a PIN".
    Q_INVOKABLE void askNewPin(QQuickItem* context, const QString& title, const QJSValue& done);

private:
    PinDialogs() = default;  // one instance, made by instance()
};

}  // namespace velmora
