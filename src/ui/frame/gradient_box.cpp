/*
 * Draws a rounded box with a diagonal gradient and an optional border in one of two ways, chosen
 * by the window's renderer: a triangle mesh with coloured vertices, or a painted image for the
 * software renderer. Both start from the same clamped measures, so a change to the shape belongs
 * in measure(). The item fills in its current size at each update and rebuilds the mesh or the
 * image from scratch.
 */
#include "ui/frame/gradient_box.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Scales the colour by its alpha, so that mix() and over() can treat the four channels alike. Red
// at alpha 0.5 becomes 0.5, 0, 0, 0.5.
Rgba premultiplied(const QColor& c)
{
    const float a = float(c.alphaF());
    return {float(c.redF()) * a, float(c.greenF()) * a, float(c.blueF()) * a, a};
}

Rgba mix(const Rgba& x, const Rgba& y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Source-over blending, valid only for premultiplied colours: the lower one shows through by what
// the upper one's alpha leaves.
Rgba over(const Rgba& top, const Rgba& under)
{
    const float k = 1 - top.a;
    return {top.r + under.r * k, top.g + under.g * k, top.b + under.b * k, top.a + under.a * k};
}

// What both drawings take from a look: the radius and the border within half the shorter side, whether a
// border shows, and the gradient's line from its first corner to the opposite one.
struct Measures {
    qreal w, h, half, r, bw;
    bool border;
    QPointF start, end;
};

// A 100 by 20 box with radius 50 gets radius 10. Both callers unpack the result by position, so
// the order of the fields in Measures must stay in step with their bindings.
Measures measure(const GradientBoxLook& look)
{
    const qreal w = look.size.width();
    const qreal h = look.size.height();
    const qreal half = std::min(w, h) / 2;
    const qreal bw = std::clamp(look.borderWidth, 0.0, half);
    return {w,
            h,
            half,
            std::clamp(look.radius, 0.0, half),
            bw,
            bw > 0 && look.borderColor.alpha() > 0,
            QPointF(look.fromTopRight ? w : 0, 0),
            QPointF(look.fromTopRight ? 0 : w, h)};
}

// One ring of the mesh: the outline moved `inset` inwards (outwards when negative), its colour how the fill
// shows there.
enum class Shade { None, Fill, Border, PartBorder };
struct Ring {
    qreal inset;
    // PartBorder stands for a border thinner than one unit, which is mixed into the fill by its
    // width.
    Shade shade;
};

}  // namespace

// Builds rings of points from the outside in, with equally many points in each, so that point k of
// one ring joins point k of the next. The centre is the last vertex.
GradientBoxMesh gradientBoxMesh(const GradientBoxLook& look)
{
    GradientBoxMesh mesh;
    const auto [w, h, half, r, bw, border, start, end] = measure(look);
    if (!(w > 0 && h > 0))
        return mesh;

    // The rings from the outside in: a fringe that fades to nothing half a pixel outside the outline, the
    // border, then the fill, closed by a fan around the centre.
    std::vector<Ring> rings{{-0.5, Shade::None}};
    // Colours blend over one unit around each edge, hence the half-unit offsets. Border 3 gives
    // rings at -0.5, 0.5, 2.5 and 3.5; border 1 needs no second border ring and gives -0.5, 0.5
    // and 1.5.
    if (border) {
        rings.push_back({0.5, bw >= 1 ? Shade::Border : Shade::PartBorder});
        if (bw > 1)
            rings.push_back({bw - 0.5, Shade::Border});
        rings.push_back({bw + 0.5, Shade::Fill});
    } else {
        rings.push_back({0.5, Shade::Fill});
    }
    // No ring may pass the centre line, or its points would cross over to the other side. In small
    // boxes some rings then coincide and the triangles between them have no area.
    for (Ring& ring : rings)
        ring.inset = std::min(ring.inset, half);

    // Chords within a quarter pixel of the largest arc, the fringe's.
    const int steps = std::clamp(int(std::ceil((std::numbers::pi / 2) / std::acos(1 - 0.25 / (r + 0.5)))), 1, 64);
    const int perRing = 4 * (steps + 1);

    const QPointF axis = end - start;
    // Not zero, as both sides are positive by now.
    const qreal axisLength2 = QPointF::dotProduct(axis, axis);
    const Rgba from = premultiplied(look.from);
    const Rgba to = premultiplied(look.to);
    const Rgba borderColor = premultiplied(look.borderColor);
    const auto fillAt = [&](const QPointF& p) {
        // Projects the point onto the gradient's line. In a 100 by 50 box the centre gives 6250 /
        // 12500 = 0.5 and the top right corner 0.8. The clamp is for fringe points that lie
        // outside the box.
        const qreal t = std::clamp(QPointF::dotProduct(p - start, axis) / axisLength2, 0.0, 1.0);
        return mix(from, to, float(t));
    };
    const auto colourAt = [&](const QPointF& p, Shade shade) {
        const Rgba fill = fillAt(p);
        switch (shade) {
        // All four channels are zero, so the fringe fades colour and alpha together, as
        // premultiplied blending needs.
        case Shade::None: return Rgba{};
        case Shade::Fill: return fill;
        case Shade::Border: return over(borderColor, fill);
        // A border of 0.4 takes the colour 40% of the way from the plain fill to the full border.
        case Shade::PartBorder: return mix(fill, over(borderColor, fill), float(bw));
        }
        return fill;
    };
    const auto add = [&](const QPointF& p, const Rgba& c) {
        const auto byte = [](float f) { return uchar(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
        QSGGeometry::ColoredPoint2D v;
        v.set(float(p.x()), float(p.y()), byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        mesh.vertices.push_back(v);
    };

    // The corners clockwise from the top left: the centre of each arc, the way in from it, the arc's start.
    struct Corner {
        QPointF centre;
        QPointF inward;
        qreal angle;
    };
    // The y axis points down, so growing angles run clockwise on screen: the first arc starts at
    // its leftmost point and ends at its top.
    const Corner corners[4] = {
        {{r, r}, {1, 1}, std::numbers::pi},
        {{w - r, r}, {-1, 1}, 1.5 * std::numbers::pi},
        {{w - r, h - r}, {-1, -1}, 0},
        {{r, h - r}, {1, -1}, 0.5 * std::numbers::pi},
    };
    mesh.vertices.reserve(size_t(perRing) * rings.size() + 1);
    for (const Ring& ring : rings) {
        // Moved in beyond the radius, a corner is square.
        const qreal arc = std::max(r - ring.inset, 0.0);
        // With radius 4 and inset 6 the arc is 0 and the shift 2, so all the corner's points fall
        // on (6, 6). They are kept as duplicates because each ring must have `perRing` points.
        const qreal shift = std::max(ring.inset - r, 0.0);
        for (const Corner& corner : corners) {
            for (int k = 0; k <= steps; ++k) {
                const qreal a = corner.angle + (std::numbers::pi / 2) * k / steps;
                const QPointF p = corner.centre + corner.inward * shift + QPointF(std::cos(a), std::sin(a)) * arc;
                add(p, colourAt(p, ring.shade));
            }
        }
    }
    const QPointF centre(w / 2, h / 2);
    // Must be added after all the rings: the fan below finds it as the last vertex.
    add(centre, colourAt(centre, Shade::Fill));

    // 16 bits are enough: at most 4 rings of 260 points and the centre make 1041 vertices. Raising
    // the limit on steps or adding rings has to respect this.
    const auto index = [](qsizetype i) { return quint16(i); };
    // Each gap between two rings takes two triangles per point, the fan one.
    mesh.indices.reserve(size_t(perRing) * (6 * (rings.size() - 1) + 3));
    for (qsizetype ring = 0; ring + 1 < qsizetype(rings.size()); ++ring) {
        const qsizetype outer = ring * perRing;
        const qsizetype inner = outer + perRing;
        for (int k = 0; k < perRing; ++k) {
            // Wraps from the last point to the first to close the ring. The step from one corner's
            // last point to the next corner's first makes the straight side.
            const int next = (k + 1) % perRing;
            mesh.indices.insert(mesh.indices.end(), {index(outer + k), index(outer + next), index(inner + k)});
            mesh.indices.insert(mesh.indices.end(), {index(outer + next), index(inner + next), index(inner + k)});
        }
    }
    const qsizetype innermost = qsizetype(rings.size() - 1) * perRing;
    const qsizetype middle = qsizetype(mesh.vertices.size()) - 1;
    for (int k = 0; k < perRing; ++k)
        mesh.indices.insert(mesh.indices.end(),
                            {index(middle), index(innermost + k), index(innermost + (k + 1) % perRing)});
    return mesh;
}

QImage gradientBoxImage(const GradientBoxLook& look, qreal dpr)
{
    // Rounded to whole device pixels; a box that rounds to nothing gives a null image.
    const QSize pixels = (look.size * dpr).toSize();
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that everything below is drawn in item units and not in
    // pixels.
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    const auto [w, h, half, r, bw, border, start, end] = measure(look);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, look.from);
    gradient.setColorAt(1, look.to);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, w, h), r, r);
    p.fillPath(outline, gradient);
    if (border) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(0, 0, w, h), r, r);
        // The inner edge keeps the band evenly wide around the corner: radius 10 with border 3
        // leaves 7. A border wider than the radius gets a square inner corner.
        const qreal in = std::max(r - bw, 0.0);
        ring.addRoundedRect(QRectF(bw, bw, w - 2 * bw, h - 2 * bw), in, in);
        // Two nested outlines under the odd-even rule fill only the band between them.
        ring.setFillRule(Qt::OddEvenFill);
        p.fillPath(ring, look.borderColor);
    }
    return image;
}

GradientBox::GradientBox(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void GradientBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* GradientBox::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    GradientBoxLook look = m_look;
    // `m_look` holds the properties only; the size comes from the item at each update.
    look.size = size();
    QQuickWindow* window = this->window();
    if (!window || !(look.size.width() > 0 && look.size.height() > 0)) {
        delete old;
        return nullptr;
    }
    // The software renderer draws no custom geometry: there the box is painted into a picture.
    if (window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        // The cast relies on `old` having been made by this same branch, and so on the window
        // keeping its kind of renderer. The other branch makes a node of another type.
        auto* node = static_cast<QSGImageNode*>(old);
        if (!node) {
            node = window->createImageNode();
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
        }
        node->setTexture(window->createTextureFromImage(gradientBoxImage(look, window->effectiveDevicePixelRatio())));
        node->setRect(QRectF(QPointF(0, 0), look.size));
        return node;
    }
    const GradientBoxMesh mesh = gradientBoxMesh(look);
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode;
        node->setMaterial(new QSGVertexColorMaterial);
        // With geometry ownership, setGeometry() below frees the previous geometry. Without these
        // flags each update would leak one.
        node->setFlags(QSGNode::OwnsMaterial | QSGNode::OwnsGeometry);
    }
    // Made anew each time, as the number of vertices changes with the radius and the border.
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), int(mesh.vertices.size()),
                                     int(mesh.indices.size()), QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    std::copy(mesh.vertices.cbegin(), mesh.vertices.cend(), geometry->vertexDataAsColoredPoint2D());
    std::copy(mesh.indices.cbegin(), mesh.indices.cend(), geometry->indexDataAsUShort());
    node->setGeometry(geometry);
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

}  // namespace velmora
