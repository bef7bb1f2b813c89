#pragma once

#include "ui/frame/qml_singletons.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <memory>

class QWindow;

namespace velmora {

class Timer;

// The two process-wide counters through which the rest of the program talks to the screensaver (QML
// singleton Screensaver). Players add 1 to `busy` while they play, which holds the screensaver off; the
// appearance page adds 1 to `preview` to show it at once.
class Screensaver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int busy READ busy WRITE setBusy NOTIFY busyChanged)
    Q_PROPERTY(int preview READ preview WRITE setPreview NOTIFY previewChanged)

public:
    static Screensaver* instance();
    static Screensaver* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    int busy() const { return m_busy; }
    void setBusy(int value);
    int preview() const { return m_preview; }
    void setPreview(int value);

    Q_INVOKABLE void addBusy(int delta) { setBusy(m_busy + delta); }
    Q_INVOKABLE void addPreview(int delta) { setPreview(m_preview + delta); }

Q_SIGNALS:
    void busyChanged();
    void previewChanged();

private:
    Screensaver() = default;  // one instance, made by instance()
    int m_busy = 0;
    int m_preview = 0;
};

// The idle rules of the screensaver (QML type IdleWatch, used by IdleScreensaver): counts idle time in
// checks of `step` while an idle time is set, and shows the screensaver once it is reached while the program
// is in the foreground and nothing plays. It watches the input of its window: a pointer press, a drag or a
// wheel turn resets the count; a key resets it while the screensaver is hidden, and while it shows every key
// is swallowed and a key-down wakes. The check timer comes from TimerSource, so tests drive it.
class IdleWatch : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Milliseconds without input before the screensaver shows; 0 turns it off.
    Q_PROPERTY(int idleTime READ idleTime WRITE setIdleTime NOTIFY idleTimeChanged)
    // Milliseconds between two idle checks.
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY stepChanged)
    // The window whose input counts (any QWindow; the QML side passes its own).
    Q_PROPERTY(QObject* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)
    Q_PROPERTY(int idle READ idle NOTIFY idleChanged)
    Q_PROPERTY(bool resumed READ resumed NOTIFY resumedChanged)

public:
    explicit IdleWatch(QObject* parent = nullptr);
    ~IdleWatch() override;

    int idleTime() const { return m_idleTime; }
    void setIdleTime(int ms);
    int step() const { return m_step; }
    void setStep(int ms);
    QObject* window() const;
    void setWindow(QObject* window);
    bool showing() const { return m_showing; }
    int idle() const { return m_idle; }
    bool resumed() const { return m_resumed; }
    bool timerActive() const;

    // Resets the idle count.
    Q_INVOKABLE void poke();
    // Resets the idle count and hides the screensaver (a tap or drag start on it).
    Q_INVOKABLE void wake();
    // One idle check.
    void tick();
    // The program came to (true) or left (false) the foreground.
    void setResumed(bool resumed);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void idleTimeChanged();
    void stepChanged();
    void windowChanged();
    void showingChanged();
    void idleChanged();
    void resumedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restart();
    void setShowing(bool showing);
    void setIdle(int ms);
    void onBusy();
    void onPreview();

    int m_idleTime = 0;
    int m_step = 10'000;
    int m_idle = 0;
    bool m_showing = false;
    bool m_resumed = true;
    bool m_complete = false;
    QPointer<QWindow> m_window;
    std::unique_ptr<Timer> m_timer;
};

// The geometry of the screensaver's poster wall for a screen of width w and height h.
struct WallMetrics {
    Q_GADGET
    QML_VALUE_TYPE(wallMetrics)
    Q_PROPERTY(int columns MEMBER columns)
    Q_PROPERTY(qreal columnWidth MEMBER columnWidth)
    Q_PROPERTY(qreal tileWidth MEMBER tileWidth)
    Q_PROPERTY(qreal tileHeight MEMBER tileHeight)
    Q_PROPERTY(qreal step MEMBER step)
    Q_PROPERTY(int perLoop MEMBER perLoop)
    Q_PROPERTY(qreal loopLength MEMBER loopLength)
public:
    static constexpr qreal gap = 14;

    int columns = 3;         // 6 from a width of 900, else 3
    qreal columnWidth = 0;   // w / columns
    qreal tileWidth = 0;     // 84 % of a column
    qreal tileHeight = 0;    // posters are 2:3
    qreal step = 0;          // a tile and its gap
    int perLoop = 2;         // tiles in one loop: enough to cover the height, and two more
    qreal loopLength = 0;    // perLoop steps

    static WallMetrics compute(qreal w, qreal h);
    bool operator==(const WallMetrics&) const = default;
};

// The looks of the screensaver view (QML singleton ScreensaverWall): its wall, its drifting clock and
// which posters it may load.
class ScreensaverWall : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int cycleMs READ cycleMs CONSTANT)

public:
    static ScreensaverWall* instance();
    static ScreensaverWall* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // One run of the animation value from 0 to 1.
    static constexpr int cycleMs() { return 240'000; }

    Q_INVOKABLE static WallMetrics metrics(qreal w, qreal h) { return WallMetrics::compute(w, h); }
    // 1.0, 1.6 and 2.2 in turn.
    Q_INVOKABLE static qreal speed(int column);
    // The vertical shift of a column at animation value t: odd columns move down, even ones up.
    Q_INVOKABLE static qreal shift(int column, qreal t, qreal loopLength);
    // The image a tile shows, or -1 without images.
    Q_INVOKABLE static int imageIndex(int tile, int column, int perLoop, int imageCount);
    // Where the clock block sits at animation value t, -1 to 1 on both axes (0 is the centre).
    Q_INVOKABLE static QPointF clockPosition(qreal t);
    // The address a poster loads from: http and https only, anything else loads nothing.
    Q_INVOKABLE static QUrl posterSource(const QString& address);
    // The current local time as the clock shows it.
    Q_INVOKABLE static QString clockText(bool use24h);

private:
    ScreensaverWall() = default;  // one instance, made by instance()
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::WallMetrics)
