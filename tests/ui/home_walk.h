#pragma once

// Helpers of the home layout tests: the program showing one home page, a stopped wall clock and a walk of
// the focus with arrow keys.

#include "platform/clock.h"
#include "shell_fixture.h"

#include <QDateTime>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

namespace velmora::test {

// The wall clock stopped at one instant; it moves only when told (the navigation guard refuses a second
// open within the same moment).
class StoppedClock final : public Clock {
public:
    explicit StoppedClock(const QDateTime& at) : m_ms(at.toMSecsSinceEpoch()) { Clock::install(this); }
    ~StoppedClock() override { Clock::install(nullptr); }
    qint64 nowMs() const override { return m_ms; }
    void advance(qint64 ms) { m_ms += ms; }

private:
    qint64 m_ms;
};

// Waits for the window's next frame: item positioners and views lay out (polish) before a frame is drawn.
inline void nextFrame(QQuickWindow* w)
{
    QSignalSpy swapped(w, &QQuickWindow::frameSwapped);
    w->update();
    swapped.wait(velmora::test::kOutcomeWaitMs);
}

// Walks the focus to the target with arrow keys, as a user does: down or up while the target lies wholly
// below or above the focused item, else left or right. False when it does not arrive within the limit.
inline bool walkTo(QQuickWindow* w, QQuickItem* target, int limit = 16)
{
    if (!target)
        return false;
    QStringList path;  // printed when the walk fails
    for (int n = 0; n <= limit; ++n) {
        QQuickItem* f = w->activeFocusItem();
        if (!f)
            return false;
        path << (f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : f->objectName());
        if (f == target || target->isAncestorOf(f))
            return true;
        if (n == limit)
            break;
        nextFrame(w);
        const QRectF a = f->mapRectToScene(f->boundingRect());
        const QRectF b = target->mapRectToScene(target->boundingRect());
        const Qt::Key key = b.top() >= a.bottom() - 1 ? Qt::Key_Down
                            : b.bottom() <= a.top() + 1 ? Qt::Key_Up
                            : b.center().x() > a.center().x() ? Qt::Key_Right
                                                              : Qt::Key_Left;
        path.last() += QLatin1String(key == Qt::Key_Down ? " v" : key == Qt::Key_Up ? " ^" : key == Qt::Key_Right ? " >" : " <");
        QTest::keyClick(w, key);
    }
    qWarning().noquote() << "walk to" << target->objectName() << "failed:" << path.join(QStringLiteral(", "));
    return false;
}

// One running program whose Home tab shows the home page of that type name.
struct HomeRun : ShellRun {
    explicit HomeRun(QString name) : homeName(std::move(name)) {}

    QString homeName;
    QQuickItem* home() const { return item(homeName); }
    QQuickItem* inHome(const QString& name) const { return findItem(home(), name); }
    bool shown(const QString& name) const
    {
        QQuickItem* i = inHome(name);
        return i && i->isVisible();
    }
    // Waits until the page is built and holds the focus.
    bool ready() const
    {
        return QTest::qWaitFor(
            [this] { return home() && home()->isVisible() && focused() && home()->isAncestorOf(focused()); },
            kOutcomeWaitMs);
    }
};

}  // namespace velmora::test
