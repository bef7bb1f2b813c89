/*
 * Keeps the process-wide TV flag and works out the screen size that views lay out for. TvScope
 * takes the flag from the settings and signals its flips, which TvMetrics passes on as a change of
 * its safe-area margins. The canvas measurements take a separate path: compute() is a pure
 * calculation, and its result reaches the views only once it is handed to publish(), which stores
 * it and signals when it differs.
 */
#include "ui/frame/tv_scope.h"

#include "state/settings_state.h"

#include <algorithm>
#include <cmath>

namespace velmora {

TvScope* TvScope::instance()
{
    static TvScope* scope = new TvScope(nullptr);
    return scope;
}

void TvScope::setTv(bool tv)
{
    if (tv == m_tv)
        return;
    m_tv = tv;
    Q_EMIT tvChanged();
}

void TvScope::bindSettings(SettingsState& settings)
{
    connect(&settings, &SettingsState::changed, this, [this, &settings] { setTv(settings.isTv()); });
    // The signal reports later changes only, so the current value is read once here.
    setTv(settings.isTv());
}

TvCanvasMetrics TvCanvasMetrics::compute(bool enabled, qreal logicalWidth, qreal maxWidth, qreal maxHeight,
                                         qreal devicePixelRatio, qreal textScale)
{
    TvCanvasMetrics m = compute(enabled, logicalWidth, maxWidth, maxHeight, devicePixelRatio);
    // A stored scale outside a sensible range (another device, a hand-edited store) is held to it.
    const qreal s = std::isfinite(textScale) ? std::clamp(textScale, 0.5, 2.0) : 1.0;
    if (s == 1 || !(m.width > 0) || !(m.height > 0))
        return m;
    // 960 x 540 at scale 2 with s = 1.2 becomes 800 x 450 at scale 2.4: size times scale still
    // covers the same 1920 x 1080 window.
    m.width /= s;
    m.height /= s;
    m.scale *= s;
    m.devicePixelRatio *= s;
    return m;
}

TvCanvasMetrics TvCanvasMetrics::compute(bool enabled, qreal logicalWidth, qreal maxWidth, qreal maxHeight,
                                         qreal devicePixelRatio)
{
    TvCanvasMetrics m;
    m.width = std::isfinite(maxWidth) ? maxWidth : 0;
    m.height = std::isfinite(maxHeight) ? maxHeight : 0;
    m.devicePixelRatio = devicePixelRatio;
    const bool usable = std::isfinite(maxWidth) && std::isfinite(maxHeight) && maxWidth > 0 && maxHeight > 0;
    // Written as !(x > 0) so that a NaN width also counts as unusable.
    if (!enabled || !usable || !(logicalWidth > 0))
        return m;
    m.scaled = true;
    m.width = logicalWidth;
    // A 1920 x 1080 window at logical width 960 gives height 540 and scale 2, one factor for both
    // axes.
    m.height = maxHeight * logicalWidth / maxWidth;
    m.scale = maxWidth / logicalWidth;
    m.devicePixelRatio = devicePixelRatio * m.scale;
    return m;
}

TvMetrics::TvMetrics(TvScope* scope, QObject* parent) : QObject(parent), m_scope(scope)
{
    connect(scope, &TvScope::tvChanged, this, &TvMetrics::safeChanged);
}

TvMetrics* TvMetrics::instance()
{
    static TvMetrics* metrics = new TvMetrics(TvScope::instance());
    return metrics;
}

qreal TvMetrics::safeHorizontal() const
{
    return m_scope->tv() ? tvSafeHorizontal : 0;
}

qreal TvMetrics::safeVertical() const
{
    return m_scope->tv() ? tvSafeVertical : 0;
}

TvCanvasMetrics TvMetrics::compute(bool enabled, qreal logicalWidth, qreal maxWidth, qreal maxHeight,
                                   qreal devicePixelRatio, qreal textScale) const
{
    return TvCanvasMetrics::compute(enabled, logicalWidth, maxWidth, maxHeight, devicePixelRatio, textScale);
}

void TvMetrics::publish(const TvCanvasMetrics& metrics)
{
    if (metrics == m_metrics)
        return;
    m_metrics = metrics;
    Q_EMIT changed();
}

}  // namespace velmora
