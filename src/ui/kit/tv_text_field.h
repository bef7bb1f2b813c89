#pragma once

#include "ui/frame/qml_singletons.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace velmora {

// The rules of the TV text field (QML type TvFieldState, used by TvTextField). Outside TV mode the field is
// an ordinary text field. In TV mode it is first a display the remote passes over; select (or a tap) opens
// editing, Back or Escape and submitting close it and hand the focus back to the display, and focus moving
// out of the editing field closes it without pulling the focus back.
class TvFieldState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool tv READ tv WRITE setTv NOTIFY tvChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    // The display is shown instead of the editable field.
    Q_PROPERTY(bool displayed READ displayed NOTIFY editingChanged)

public:
    using QObject::QObject;

    bool tv() const { return m_tv; }
    void setTv(bool tv);
    bool editing() const { return m_editing; }
    bool displayed() const { return m_tv && !m_editing; }

    // Select, Enter and numpad Enter open editing from the display.
    Q_INVOKABLE static bool isSelectKey(int qtKey);
    // Back and Escape leave editing.
    Q_INVOKABLE static bool isLeaveKey(int qtKey);
    // What the display shows for a text: one "•" per character when obscured.
    Q_INVOKABLE static QString displayText(const QString& text, bool obscure);

    // A key-down on the display: true (handled) when it opened editing; other keys pass on, so the arrow
    // keys move the focus across the display.
    Q_INVOKABLE bool displayKey(int qtKey);
    // A key-down in the editing field: true (handled) when it left editing.
    Q_INVOKABLE bool editingKey(int qtKey);
    // Opens editing (a tap on the display).
    Q_INVOKABLE void start();
    // Leaves editing; the display then takes the focus back (returnFocus).
    Q_INVOKABLE void stop();
    // The editing field was submitted: leaves editing like stop().
    Q_INVOKABLE void submitted() { stop(); }
    // The editing field gained or lost the focus. Losing it while editing leaves editing without moving
    // the focus.
    Q_INVOKABLE void fieldFocusChanged(bool focused);

Q_SIGNALS:
    void tvChanged();
    void editingChanged();
    // The display should take the focus (after editing ended by Back, Escape or submitting).
    void returnFocus();

private:
    void setEditing(bool editing);

    bool m_tv = false;
    bool m_editing = false;
};

// The keys of the TV slider (QML singleton TvSliderKeys): up and down move the focus out of the slider
// instead of being swallowed; left and right stay the slider's.
class TvSliderKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Action {
        Pass,      // the slider (or whoever is next) handles the key
        MoveUp,    // move the focus up, and mark the key handled
        MoveDown,  // move the focus down, and mark the key handled
        Swallow,   // mark the key handled, nothing else (a held up or down key moves the focus once)
    };
    Q_ENUM(Action)

    static TvSliderKeys* instance();
    static TvSliderKeys* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // What a key-down (or its repeat) on the slider does.
    Q_INVOKABLE static Action keyDown(int qtKey, bool autoRepeat);
    // The value a slider of `divisions` steps between min and max keeps for a raw value (no divisions:
    // the raw value, clamped).
    Q_INVOKABLE static double snap(double value, double min, double max, int divisions);
    // The step of one left or right key press: one division, or a twentieth of the range without any.
    Q_INVOKABLE static double keyStep(double min, double max, int divisions);

private:
    TvSliderKeys() = default;  // one instance, made by instance()
};

}  // namespace velmora
