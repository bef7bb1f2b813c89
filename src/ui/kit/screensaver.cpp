/*
 * Decides when the screensaver shows and computes how its poster wall and clock move. The busy and
 * preview counters signal each IdleWatch, which adds up idle time on timer checks and clears it on
 * input from its window through an event filter. The wall functions keep no state: they derive
 * every position from the animation value and the metrics, so equal inputs give equal pictures.
 */
#include "ui/kit/screensaver.h"

#include "platform/clock.h"
#include "services/guide/time_format.h"
#include "services/provider/source_address.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <cmath>
#include <numbers>

namespace velmora {

// ---------------------------------------------------------------- counters

Screensaver* Screensaver::instance()
{
    static Screensaver* counters = new Screensaver;
    return counters;
}

void Screensaver::setBusy(int value)
{
    if (value == m_busy)
        return;
    m_busy = value;
    Q_EMIT busyChanged();
}

void Screensaver::setPreview(int value)
{
    // Writing the same number emits nothing and so shows nothing; each new preview request has to
    // change the counter.
    if (value == m_preview)
        return;
    m_preview = value;
    Q_EMIT previewChanged();
}

// ---------------------------------------------------------------- idle rules

IdleWatch::IdleWatch(QObject* parent) : QObject(parent)
{
    connect(Screensaver::instance(), &Screensaver::busyChanged, this, &IdleWatch::onBusy);
    connect(Screensaver::instance(), &Screensaver::previewChanged, this, &IdleWatch::onPreview);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setResumed(state == Qt::ApplicationActive); });
}

IdleWatch::~IdleWatch()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void IdleWatch::componentComplete()
{
    // Until this point setIdleTime() only stores its value, so the timer starts once, after QML
    // has set the initial properties.
    m_complete = true;
    restart();
}

void IdleWatch::setIdleTime(int ms)
{
    ms = std::max(0, ms);
    if (ms == m_idleTime)
        return;
    m_idleTime = ms;
    Q_EMIT idleTimeChanged();
    if (m_complete)
        restart();
}

void IdleWatch::setStep(int ms)
{
    // A step of 0 would add nothing at each check, and the idle time would never be reached.
    ms = std::max(1, ms);
    if (ms == m_step)
        return;
    m_step = ms;
    Q_EMIT stepChanged();
    // A running timer takes the new interval at once, and the idle time counted so far is kept.
    if (m_timer && m_timer->isActive())
        m_timer->start(m_step);
}

QObject* IdleWatch::window() const { return m_window.data(); }

void IdleWatch::setWindow(QObject* window)
{
    // An object that is not a QWindow becomes null here, which removes the old filter and leaves
    // no input watched.
    auto* w = qobject_cast<QWindow*>(window);
    if (w == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = w;
    if (m_window)
        m_window->installEventFilter(this);
    Q_EMIT windowChanged();
}

bool IdleWatch::timerActive() const { return m_timer && m_timer->isActive(); }

void IdleWatch::restart()
{
    m_timer.reset();
    setIdle(0);
    if (m_idleTime > 0) {
        m_timer = TimerSource::current().create();
        connect(m_timer.get(), &Timer::timeout, this, &IdleWatch::tick);
        m_timer->start(m_step);
    }
    // Only switching the idle time off hides a visible screensaver; a change to another positive
    // time leaves it up.
    if (m_showing && m_idleTime == 0)
        setShowing(false);
}

void IdleWatch::tick()
{
    if (m_showing)
        return;
    if (m_resumed && Screensaver::instance()->busy() < 1) {
        // Time counts in whole steps, so the limit is in effect rounded up: with an idle time of
        // 25000 and a step of 10000 the count goes 10000, 20000, 30000, and the third check shows
        // it.
        setIdle(m_idle + m_step);
        if (m_idle >= m_idleTime)
            setShowing(true);
    } else {
        // Time in the background or during playback is not merely skipped; the full idle time has
        // to pass again afterwards.
        setIdle(0);
    }
}

void IdleWatch::poke() { setIdle(0); }

void IdleWatch::wake()
{
    setIdle(0);
    setShowing(false);
}

void IdleWatch::setResumed(bool resumed)
{
    if (resumed == m_resumed)
        return;
    m_resumed = resumed;
    if (resumed)
        setIdle(0);
    Q_EMIT resumedChanged();
}

void IdleWatch::onBusy()
{
    // Runs on every change of the counter, so the end of playback also starts the count from zero.
    setIdle(0);
    if (m_showing && Screensaver::instance()->busy() > 0)
        setShowing(false);
}

// Skips the checks in tick(): a preview shows whatever the idle time, busy counter or foreground
// state.
void IdleWatch::onPreview() { setShowing(true); }

void IdleWatch::setShowing(bool showing)
{
    if (showing == m_showing)
        return;
    m_showing = showing;
    Q_EMIT showingChanged();
}

void IdleWatch::setIdle(int ms)
{
    if (ms == m_idle)
        return;
    m_idle = ms;
    Q_EMIT idleChanged();
}

bool IdleWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!m_showing) {
            poke();
            return false;
        }
        // While it shows, no key reaches the screens; only a fresh key-down wakes (not a release or repeat).
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            wake();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
        // Pointer input passes on to the window and does not hide the screensaver; that takes a
        // call to wake().
        poke();
        return false;
    case QEvent::MouseMove:
        // Only a drag counts: a mouse resting on the window or passing over it is no input.
        if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
            poke();
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

// ---------------------------------------------------------------- wall

WallMetrics WallMetrics::compute(qreal w, qreal h)
{
    // For 1920 by 1080: 6 columns of 320, tiles 268.8 by 403.2, a step of 417.2. The height needs
    // 2.59 steps, rounded up to 3, so a loop has 5 tiles and is 2086 long. Negative or non-finite
    // sizes count as 0.
    WallMetrics m;
    w = std::isfinite(w) ? std::max<qreal>(0, w) : 0;
    h = std::isfinite(h) ? std::max<qreal>(0, h) : 0;
    m.columns = w >= 900 ? 6 : 3;
    m.columnWidth = w / m.columns;
    m.tileWidth = m.columnWidth * 0.84;
    m.tileHeight = m.tileWidth * 1.5;
    m.step = m.tileHeight + gap;
    const int cover = m.step > 0 ? int(std::ceil(h / m.step)) : 0;
    m.perLoop = cover + 2;
    m.loopLength = m.perLoop * m.step;
    return m;
}

ScreensaverWall* ScreensaverWall::instance()
{
    static ScreensaverWall* wall = new ScreensaverWall;
    return wall;
}

qreal ScreensaverWall::speed(int column) { return 1 + 0.6 * (column % 3); }

qreal ScreensaverWall::shift(int column, qreal t, qreal loopLength)
{
    const qreal turns = t * speed(column) * 3;
    // Only the fraction of a turn matters, which keeps the shift between -loopLength and 0. With a
    // loop of 2086 and t at 0.25, column 0 has made 0.75 turns and sits at -1564.5; column 1 has
    // made 1.2 turns and sits at -1668.8.
    const qreal phase = turns - std::floor(turns);
    return column % 2 == 1 ? phase * loopLength - loopLength : -phase * loopLength;
}

int ScreensaverWall::imageIndex(int tile, int column, int perLoop, int imageCount)
{
    if (imageCount <= 0 || perLoop <= 0)
        return -1;
    // Tiles one loop apart get the same image, which hides the jump when a column wraps. The
    // factor 7 offsets neighbouring columns: tile 6 in column 2, with 5 tiles per loop and 20
    // images, gives 1 + 14 = 15.
    return ((tile % perLoop) + 7 * column) % imageCount;
}

QPointF ScreensaverWall::clockPosition(qreal t)
{
    // The vertical swing runs at 0.7 of the horizontal rate, so the path is not a plain ellipse.
    // It stays within 0.55 sideways and 0.45 up and down.
    const qreal a = t * 2 * std::numbers::pi * 6;
    return {std::sin(a) * 0.55, std::cos(0.7 * a) * 0.45};
}

QUrl ScreensaverWall::posterSource(const QString& address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return isFetchable(url) ? url : QUrl();
}

QString ScreensaverWall::clockText(bool use24h) { return fmtTime(Clock::current().now(), use24h); }

}  // namespace velmora
