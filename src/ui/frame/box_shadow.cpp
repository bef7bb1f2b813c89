#include "ui/frame/box_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace velmora {

namespace {

// One box-blur pass over the rows (or columns) of an 8-bit mask.
void boxPass(std::vector<float>& src, std::vector<float>& dst, int w, int h, int r, bool horizontal)
{
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const float scale = 1.0f / float(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> float& {
            return horizontal ? src[size_t(line * w + i)] : src[size_t(i * w + line)];
        };
        auto out = [&](int i) -> float& {
            return horizontal ? dst[size_t(line * w + i)] : dst[size_t(i * w + line)];
        };
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < len)
                sum += at(i);
        for (int i = 0; i < len; ++i) {
            out(i) = sum * scale;
            const int add = i + r + 1;
            const int drop = i - r;
            if (add < len)
                sum += at(add);
            if (drop >= 0)
                sum -= at(drop);
        }
    }
}

}  // namespace

BoxShadow::BoxShadow(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void BoxShadow::setColor(const QColor& c)
{
    if (c == m_color)
        return;
    m_color = c;
    invalidate();
}

void BoxShadow::setBoxRadius(qreal r)
{
    if (qFuzzyCompare(r, m_radius))
        return;
    m_radius = r;
    invalidate();
}

void BoxShadow::setBlur(qreal b)
{
    if (qFuzzyCompare(b, m_blur))
        return;
    m_blur = b;
    invalidate();
}

void BoxShadow::setSpread(qreal s)
{
    if (qFuzzyCompare(s, m_spread))
        return;
    m_spread = s;
    invalidate();
}

qreal BoxShadow::sigma(qreal blur)
{
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

qreal BoxShadow::extent() const
{
    return std::ceil(m_spread + 3 * sigma(m_blur));
}

void BoxShadow::invalidate()
{
    m_cache = QImage();
    Q_EMIT shapeChanged();
    update();
}

void BoxShadow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_cache = QImage();
        update();
    }
}

void BoxShadow::paint(QPainter* painter)
{
    const int w = int(std::ceil(width()));
    const int h = int(std::ceil(height()));
    if (w <= 0 || h <= 0 || m_color.alpha() == 0)
        return;
    if (m_cache.size() != QSize(w, h)) {
        // The box, grown by the spread, as a mask.
        QImage mask(w, h, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            const qreal inset = extent() - m_spread;
            const QRectF box = QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset);
            const qreal r = m_radius + m_spread;
            p.drawRoundedRect(box, r, r);
        }
        // Three box blurs approximate a Gaussian of the given deviation.
        std::vector<float> a(size_t(w) * size_t(h));
        std::vector<float> b(a.size());
        for (int y = 0; y < h; ++y) {
            const uchar* line = mask.constScanLine(y);
            for (int x = 0; x < w; ++x)
                a[size_t(y * w + x)] = line[x];
        }
        const qreal s = sigma(m_blur);
        const int r = s > 0 ? qMax(1, int(std::lround((std::sqrt(4.0 * s * s + 1.0) - 1.0) / 2.0))) : 0;
        if (r > 0) {
            for (int pass = 0; pass < 3; ++pass) {
                boxPass(a, b, w, h, r, true);
                boxPass(b, a, w, h, r, false);
            }
        }
        m_cache = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        const QRgb c = m_color.rgba();
        for (int y = 0; y < h; ++y) {
            auto* out = reinterpret_cast<QRgb*>(m_cache.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const float m = a[size_t(y * w + x)] / 255.0f;
                const int alpha = qBound(0, int(std::lround(qAlpha(c) * m)), 255);
                out[x] = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), alpha));
            }
        }
    }
    painter->drawImage(QPointF(0, 0), m_cache);
}

}  // namespace velmora
