/*
 * Collects a four-digit PIN from an on-screen keypad or from keys, checks it and reports the
 * answer through a callback. PinEntry holds the digits and runs its check at the fourth;
 * PinDialogs makes the popup for an entry and ties the entry's lifetime to it. When the popup
 * reports its close through closeDialog(), dialogClosed fires and only then does the callback read
 * result(). A popup destroyed without that signal still answers, and no dialog answers twice.
 * Choosing a new PIN chains two dialogs, the second checking against the first.
 */
#include "ui/kit/pin_dialog.h"

#include "l10n/l10n.h"
#include "ui/frame/views.h"
#include "ui/kit/remote_keys.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalBlocker>

namespace velmora {

namespace {

// The digit is -1 for the two keys that type nothing; press() then goes by kind.
struct PadKey {
    const char* kind;
    int digit;
};

// 1 2 3 / 4 5 6 / 7 8 9 / Cancel 0 Delete
constexpr PadKey kPad[] = {
    {"digit", 1}, {"digit", 2}, {"digit", 3}, {"digit", 4},  {"digit", 5}, {"digit", 6},
    {"digit", 7}, {"digit", 8}, {"digit", 9}, {"cancel", -1}, {"digit", 0}, {"delete", -1},
};
constexpr int kPadSize = int(std::size(kPad));

}  // namespace

// ---------------------------------------------------------------- entry

PinEntry::PinEntry(QString title, std::optional<QString> hint, Check check, QObject* parent)
    : QObject(parent), m_title(std::move(title)), m_hint(std::move(hint)), m_check(std::move(check))
{
}

QString PinEntry::progressLabel() const
{
    return QString::number(count()) + QStringLiteral(" of 4 digits entered");
}

// Each map has the same five entries, with an empty text or icon where none applies, so a delegate
// can read them without testing the kind first.
QVariantList PinEntry::keys() const
{
    QVariantList out;
    for (const PadKey& key : kPad) {
        const QString kind = QString::fromLatin1(key.kind);
        QVariantMap map{{QStringLiteral("kind"), kind}, {QStringLiteral("digit"), key.digit}};
        if (kind == u"digit") {
            map.insert(QStringLiteral("text"), QString::number(key.digit));
            map.insert(QStringLiteral("icon"), QString());
            map.insert(QStringLiteral("label"), QString(QStringLiteral("Digit ") + QString::number(key.digit)));
        } else {
            const bool cancel = kind == u"cancel";
            map.insert(QStringLiteral("text"), QString());
            map.insert(QStringLiteral("icon"), cancel ? QStringLiteral("close") : QStringLiteral("backspace"));
            map.insert(QStringLiteral("label"), velmora::tr(cancel ? QStringLiteral("Cancel") : QStringLiteral("Delete")));
        }
        out.append(map);
    }
    return out;
}

void PinEntry::type(int digit)
{
    // Digits that arrive after an accepted entry, while the dialog closes, change nothing.
    if (m_finished || count() >= length || digit < 0 || digit > 9)
        return;
    m_digits.append(QChar(u'0' + digit));
    // The error of a refused try stays until the next digit is typed.
    m_error.reset();
    if (count() == length) {
        // An entry made without a check accepts any four digits.
        const std::optional<QString> error = m_check ? m_check(m_digits) : std::nullopt;
        if (!error) {
            // Sent before finish(), so the row of dots can show the fourth digit before the dialog
            // learns that it is done.
            Q_EMIT changed();
            finish(m_digits);
            return;
        }
        m_error = error;
        // After a refused 1234 the count is back at 0 with the error line set, and the entry stays
        // open for another try.
        m_digits.clear();
    }
    Q_EMIT changed();
}

void PinEntry::removeLast()
{
    if (m_finished || m_digits.isEmpty())
        return;
    m_digits.chop(1);
    Q_EMIT changed();
}

// Does nothing after an accepted entry, so its result survives. closeDialog() and
// PinDialogs::open() rely on this and call it without asking how the dialog ended.
void PinEntry::cancel()
{
    if (!m_finished)
        finish(std::nullopt);
}

void PinEntry::press(int index)
{
    if (index < 0 || index >= kPadSize)
        return;
    const PadKey& key = kPad[index];
    if (key.digit >= 0)
        type(key.digit);
    else if (qstrcmp(key.kind, "cancel") == 0)
        cancel();
    else
        removeLast();
}

bool PinEntry::handleKey(int qtKey, const QString& text, bool autoRepeat)
{
    // A held key would otherwise fill several places with one digit.
    if (autoRepeat)
        return false;
    // The explicit ASCII range matters: QChar::isDigit() also accepts digits of other scripts, for
    // which the subtraction below would give values beyond 9.
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        type(text[0].unicode() - u'0');
        return true;
    }
    if (qtKey == Qt::Key_Backspace) {
        removeLast();
        return true;
    }
    if (RemoteKeys::logical(qtKey) == RemoteKeys::Back) {
        cancel();
        return true;
    }
    return false;
}

int PinEntry::neighbour(int index, int qtKey)
{
    if (index < 0 || index >= kPadSize)
        return -1;
    // From position 8 (the 9 key), Down gives row 3, column 2, so position 11 (Delete); Right
    // gives column 3, so -1.
    int row = index / columns;
    int column = index % columns;
    switch (RemoteKeys::logical(qtKey)) {
    case RemoteKeys::Up: --row; break;
    case RemoteKeys::Down: ++row; break;
    case RemoteKeys::Left: --column; break;
    case RemoteKeys::Right: ++column; break;
    default: return -1;
    }
    // The column tests stop Left and Right from wrapping into the neighbouring row: Right from
    // position 2 would otherwise land on 3.
    if (row < 0 || column < 0 || column >= columns || row * columns + column >= kPadSize)
        return -1;
    return row * columns + column;
}

void PinEntry::closeDialog()
{
    // Settles the entry before the signal, so listeners find a final result().
    cancel();
    Q_EMIT dialogClosed();
}

void PinEntry::finish(std::optional<QString> result)
{
    // Both fields are set before the signal, so its handlers see the final state. Callers test
    // m_finished first, which keeps this to one run per entry.
    m_result = std::move(result);
    m_finished = true;
    Q_EMIT finished();
}

// ---------------------------------------------------------------- dialogs

PinDialogs* PinDialogs::instance()
{
    static PinDialogs* dialogs = new PinDialogs;
    return dialogs;
}

std::optional<QString> PinDialogs::checkLine(PinResult result, int lockedSeconds)
{
    switch (result) {
    case PinResult::ok: return std::nullopt;
    case PinResult::wrong: return velmora::tr(QStringLiteral("Wrong PIN"));
    case PinResult::lockedOut:
        return QStringLiteral("Too many tries. Wait ") + QString::number(lockedSeconds) + QStringLiteral(" seconds.");
    }
    return std::nullopt;
}

PinEntry::Check PinDialogs::householdCheck(ProfilesState& profiles)
{
    // The check lives on inside the entry, so it holds a guarded pointer: once the profiles are
    // gone, each try is refused instead of reaching a dead object.
    QPointer<ProfilesState> state(&profiles);
    return [state](const QString& digits) -> std::optional<QString> {
        if (!state)
            return velmora::tr(QStringLiteral("Wrong PIN"));
        // The seconds are read after the check, so the wait shown is the one in force after this
        // try.
        const PinResult result = state->checkPin(digits);
        return checkLine(result, state->lockedSeconds());
    };
}

// When this returns false, `closed` has not run and the entry still belongs to the caller. When it
// returns true, the popup owns the entry.
bool PinDialogs::open(QQuickItem* context, PinEntry* entry, std::function<void()> closed)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    QQuickWindow* window = context ? context->window() : nullptr;
    if (!engine || !window) {
        entry->cancel();
        return false;
    }
    // The entries made here have no parent yet, so this keeps the JavaScript garbage collector
    // from deleting them.
    QJSEngine::setObjectOwnership(entry, QJSEngine::CppOwnership);
    QString error;
    QObject* popup = createView(*engine, QStringLiteral("PinDialog"),
                                {{QStringLiteral("entry"), QVariant::fromValue(entry)},
                                 {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}},
                                qmlContext(context), &error);
    if (!popup) {
        qWarning().noquote() << "PIN dialog:" << error;
        entry->cancel();
        return false;
    }
    QJSEngine::setObjectOwnership(popup, QJSEngine::CppOwnership);
    // The dialog goes away with the view that asked: its answer is then "no result".
    popup->setParent(context);
    // QObject deletes its children after emitting destroyed(), so the entry can still be read when
    // the popup's end triggers the answer.
    entry->setParent(popup);
    // The answer goes out once: when the dialog has closed, or when it is destroyed with its window.
    auto answered = std::make_shared<bool>(false);
    // Both connections below hold their own copy of this lambda. The flag is shared between the
    // copies; a plain captured bool would let the close and the later destruction each answer.
    auto answer = [entry, answered, closed = std::move(closed)](bool dying) {
        if (std::exchange(*answered, true))
            return;
        {
            // A dialog being destroyed must not hear its entry finish.
            const QSignalBlocker quiet(dying ? entry : nullptr);
            entry->cancel();  // closed from outside (Escape, a tap outside): no result
        }
        if (closed)
            closed();
    };
    // The popup is deleted later, not at once, because this runs inside a signal of the entry,
    // which is the popup's child and would die while emitting.
    QObject::connect(entry, &PinEntry::dialogClosed, popup, [popup, answer] {
        answer(false);
        popup->deleteLater();
    });
    QObject::connect(popup, &QObject::destroyed, popup, [answer] { answer(true); });
    // Opened last, when both connections stand, so even a dialog that closes at once gives its
    // answer.
    QMetaObject::invokeMethod(popup, "open");
    return true;
}

void PinDialogs::askPin(QQuickItem* context, ProfilesState& profiles, const QString& title,
                        const std::optional<QString>& hint, std::function<void(bool)> done)
{
    // Here `done` runs before this method returns, as it also does when the dialog cannot be
    // shown.
    if (!profiles.hasPin()) {
        done(true);
        return;
    }
    auto* entry = new PinEntry(title, hint, householdCheck(profiles));
    QPointer<PinEntry> guard(entry);
    // The raw pointer holds in the callback, since the popup keeps the entry alive until the
    // answer is out.
    const bool shown = open(context, entry, [entry, done] { done(entry->result().has_value()); });
    if (!shown) {
        delete guard.data();
        done(false);
    }
}

void PinDialogs::askNewPin(QQuickItem* context, const QString& title,
                           std::function<void(std::optional<QString>)> done)
{
    // The second dialog opens only after the first has closed, and the view may be gone by then.
    QPointer<QQuickItem> view(context);
    // This check never objects, so any four digits are taken; the comparison is left to the second
    // dialog.
    auto* first = new PinEntry(title, velmora::tr(QStringLiteral("Four digits. It guards Kids profiles and locked profiles.")),
                               [](const QString&) { return std::optional<QString>(); });
    auto again = [view, first, done] {
        const std::optional<QString> chosen = first->result();
        if (!chosen || !view) {
            done(std::nullopt);
            return;
        }
        // Copied because the first entry is deleted with its popup while the second dialog is
        // still open.
        const QString pin = *chosen;
        auto* second = new PinEntry(velmora::tr(QStringLiteral("Enter it again")), std::nullopt,
                                    [pin](const QString& digits) -> std::optional<QString> {
                                        // If 1234 was chosen, typing 1243 shows the error and
                                        // keeps this dialog open; only 1234 or a cancel ends it.
                                        if (digits == pin)
                                            return std::nullopt;
                                        return velmora::tr(QStringLiteral("The two PINs do not match"));
                                    });
        // A failed open() does not run its callback, so `done` is called here instead and still
        // gets one answer.
        if (!open(view, second, [second, done] { done(second->result()); })) {
            delete second;
            done(std::nullopt);
        }
    };
    if (!open(context, first, again)) {
        delete first;
        done(std::nullopt);
    }
}

void PinDialogs::askPin(QQuickItem* context, ProfilesState* profiles, const QString& title, const QString& hint,
                        const QJSValue& done)
{
    QJSValue callback = done;
    auto answer = [callback](bool ok) mutable {
        // If `done` is no function, the dialog still runs and its answer is dropped.
        if (callback.isCallable())
            callback.call({QJSValue(ok)});
    };
    if (!profiles) {
        answer(false);
        return;
    }
    // The reference and the optional hint select the static overload, so views and C++ callers
    // share one path.
    askPin(context, *profiles, title.isEmpty() ? QStringLiteral("Enter PIN") : title,
           hint.isEmpty() ? std::nullopt : std::optional<QString>(hint), answer);
}

void PinDialogs::askNewPin(QQuickItem* context, const QString& title, const QJSValue& done)
{
    QJSValue callback = done;
    askNewPin(context, title.isEmpty() ? QStringLiteral("Choose a PIN") : title,
              [callback](std::optional<QString> pin) mutable {
                  // No PIN reaches the view as null, not as an empty string.
                  if (callback.isCallable())
                      callback.call({pin ? QJSValue(*pin) : QJSValue(QJSValue::NullValue)});
              });
}

}  // namespace velmora
