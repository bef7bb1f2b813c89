/*
 * Draws a rounded box into an 8-bit mask on the CPU, blurs and tints it, and shows the result as a
 * textured scene graph node. A changed property or size drops the held picture and asks for an
 * update; the next updatePaintNode then takes a picture from a process-wide shelf, or renders one,
 * and uploads a texture if needed. The shelf holds weak references, so the items' shared pointers
 * decide how long a picture lives. A null `m_picture` means one must be fetched; `m_textureStale`
 * means the node's texture no longer matches it.
 */
#include "ui/frame/box_shadow.h"

#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace velmora {

namespace {

// One box-blur pass over the rows (or columns) of an 8-bit mask.
void boxPass(std::vector<float>& src, std::vector<float>& dst, int w, int h, int r, bool horizontal)
{
    // `len` is the number of samples along the blur, `lines` how many independent runs there are;
    // the two accessors below hide the direction from the loop.
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    // The divisor stays the full window even at the ends, so samples outside the mask count as
    // zero. With r = 1 the row 0 0 9 0 becomes 0 3 3 3.
    const float scale = 1.0f / float(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> float& {
            return horizontal ? src[size_t(line * w + i)] : src[size_t(i * w + line)];
        };
        auto out = [&](int i) -> float& {
            return horizontal ? dst[size_t(line * w + i)] : dst[size_t(i * w + line)];
        };
        float sum = 0;
        // Fills the window around sample 0; the part that lies before the start adds nothing.
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < len)
                sum += at(i);
        // Slides the window by one sample a step, adding the one that enters and taking off the
        // one that leaves, so the cost doesn't grow with r. It reads samples already passed, which
        // is why `src` and `dst` must be different buffers.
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

// The pictures in use, by shape, size and colour. Entries expire with the last shadow holding them. Render
// threads of several windows may ask at once.
using PictureKey = std::tuple<qreal, qreal, QRgb, qreal, qreal, qreal>;

struct PictureShelf {
    // Guards `pictures`; both functions that use the map take it first.
    QMutex lock;
    std::map<PictureKey, std::weak_ptr<const QImage>> pictures;
};

PictureShelf& shelf()
{
    static PictureShelf s;
    return s;
}

template <typename Make>
std::shared_ptr<const QImage> sharedPicture(const PictureKey& key, Make make)
{
    PictureShelf& s = shelf();
    QMutexLocker locker(&s.lock);
    // Expired entries are cleared on each request, so the map doesn't keep a key for every size a
    // shadow once had during a resize.
    std::erase_if(s.pictures, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = s.pictures.find(key); it != s.pictures.end())
        return it->second.lock();
    // Made with the lock still held: a second thread asking for the same key waits and finds this
    // picture instead of rendering its own. Other keys wait too.
    auto picture = std::make_shared<const QImage>(make());
    s.pictures.emplace(key, picture);
    return picture;
}

}  // namespace

BoxShadow::BoxShadow(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

int BoxShadow::sharedPictures()
{
    PictureShelf& s = shelf();
    QMutexLocker locker(&s.lock);
    // Expired entries can stay in the map until the next request, so its size would count too
    // many.
    return int(std::count_if(s.pictures.begin(), s.pictures.end(),
                             [](const auto& entry) { return !entry.second.expired(); }));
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
    // No blur gives exactly 0, which makes render() skip its blur passes. A blur of 10 gives about
    // 6.27.
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

qreal BoxShadow::extent() const
{
    // Rounded up to whole units. Blur 10 and spread 2 give 2 + 18.82, so 21.
    return std::ceil(m_spread + 3 * sigma(m_blur));
}

void BoxShadow::invalidate()
{
    // Only the picture is dropped here; updatePaintNode marks the texture stale once it has
    // fetched the new one.
    m_picture.reset();
    Q_EMIT shapeChanged();
    update();
}

void BoxShadow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the picture, which depends on the size but not on the position.
    if (newGeometry.size() != oldGeometry.size()) {
        m_picture.reset();
        update();
    }
}

void BoxShadow::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Hidden: the picture is let go now, the texture at the next sync (which drops the node). Shown again:
    // the next sync makes them again.
    if (change == ItemVisibleHasChanged) {
        if (!value.boolValue)
            m_picture.reset();
        update();
    }
}

void BoxShadow::releaseResources()
{
    m_picture.reset();
}

QSGNode* BoxShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    const int w = int(std::ceil(width()));
    const int h = int(std::ceil(height()));
    // With nothing to draw, the node goes and its texture with it. The stale flag makes sure a
    // later node gets a texture even if the same picture comes back from the shelf.
    if (!isVisible() || w <= 0 || h <= 0 || m_color.alpha() == 0 || !window()) {
        m_picture.reset();
        delete old;
        m_textureStale = true;
        return nullptr;
    }
    if (!m_picture) {
        // The key takes the exact size, not the rounded one: render() places the box by the
        // fractional size, so 100.2 and 100.7 give different pictures though both are 101 pixels
        // wide.
        const PictureKey key{width(), height(), m_color.rgba(), m_radius, m_blur, m_spread};
        m_picture = sharedPicture(key, [this] { return render(width(), height()); });
        m_textureStale = true;
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = window()->createImageNode();
        // The node frees its texture, so deleting the node above is all the cleanup there is.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_textureStale = true;
    }
    if (m_textureStale) {
        node->setTexture(window()->createTextureFromImage(*m_picture));
        m_textureStale = false;
    }
    // The picture has one pixel per item unit, rounded up, whatever the screen's density; it is
    // stretched to the exact item size here with linear filtering.
    node->setRect(QRectF(0, 0, width(), height()));
    return node;
}

QImage BoxShadow::render(qreal width, qreal height) const
{
    const int w = int(std::ceil(width));
    const int h = int(std::ceil(height));
    QImage picture;
    {
        // The box, grown by the spread, as a mask.
        QImage mask(w, h, QImage::Format_Alpha8);
        mask.fill(0);
        {
            // The painter lives in its own block so that it has finished before the mask's pixels
            // are read.
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            // The item's edge lies `extent` outside the box, so this inset leaves the box grown by
            // the spread. With extent 21 and spread 2 it is 19.
            const qreal inset = extent() - m_spread;
            const QRectF box = QRectF(0, 0, width, height).adjusted(inset, inset, -inset, -inset);
            const qreal r = m_radius + m_spread;
            p.drawRoundedRect(box, r, r);
        }
        // Three box blurs approximate a Gaussian of the given deviation.
        std::vector<float> a(size_t(w) * size_t(h));
        // Each pass goes from `a` to `b` along the rows and back to `a` along the columns, so the
        // result always ends in `a`, also when no pass runs.
        std::vector<float> b(a.size());
        for (int y = 0; y < h; ++y) {
            const uchar* line = mask.constScanLine(y);
            for (int x = 0; x < w; ++x)
                a[size_t(y * w + x)] = line[x];
        }
        const qreal s = sigma(m_blur);
        // Three boxes of radius r have a joint variance of ((2r + 1)² - 1) / 4; this solves it for
        // r and rounds. A deviation of 6.27 gives 5.79, so 6. The minimum of 1 keeps a small blur
        // from vanishing.
        const int r = s > 0 ? qMax(1, int(std::lround((std::sqrt(4.0 * s * s + 1.0) - 1.0) / 2.0))) : 0;
        if (r > 0) {
            for (int pass = 0; pass < 3; ++pass) {
                boxPass(a, b, w, h, r, true);
                boxPass(b, a, w, h, r, false);
            }
        }
        picture = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        const QRgb c = m_color.rgba();
        for (int y = 0; y < h; ++y) {
            auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const float m = a[size_t(y * w + x)] / 255.0f;
                // The mask scales the colour's own alpha: 128 at half coverage gives 64. The bound
                // catches rounding drift from the running sums.
                const int alpha = qBound(0, int(std::lround(qAlpha(c) * m)), 255);
                out[x] = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), alpha));
            }
        }
    }
    return picture;
}

}  // namespace velmora
