#pragma once

#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSGGeometry>
#include <vector>

namespace velmora {

// How a gradient box looks: a box of `size` with corners of `radius`, filled with a linear gradient from
// `from` at the top-left corner (the top-right one with `fromTopRight`) to `to` at the opposite corner, and
// an optional border of `borderWidth` in `borderColor` along its outline.
struct GradientBoxLook {
    QSizeF size;
    qreal radius = 0;
    QColor from;
    QColor to;
    bool fromTopRight = false;
    QColor borderColor = Qt::transparent;
    qreal borderWidth = 0;
};

// The box as triangles with a colour at every corner (premultiplied, as the scene graph blends). A linear
// gradient interpolates exactly across a triangle, and a one-pixel fringe that fades to nothing around the
// outline smooths the edge: no multisampled layer, no shader of its own.
struct GradientBoxMesh {
    std::vector<QSGGeometry::ColoredPoint2D> vertices;
    std::vector<quint16> indices;
};
GradientBoxMesh gradientBoxMesh(const GradientBoxLook& look);
// The same painted into a picture at `dpr` device pixels a unit, for the software renderer.
QImage gradientBoxImage(const GradientBoxLook& look, qreal dpr);

// A rounded box filled with a diagonal gradient, with an optional border (QML type GradientBox): the
// backgrounds of the glass panels and of several layouts' pictures. What lies beyond the corners shows
// through.
class GradientBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor from READ from WRITE setFrom NOTIFY lookChanged)
    Q_PROPERTY(QColor to READ to WRITE setTo NOTIFY lookChanged)
    Q_PROPERTY(bool fromTopRight READ fromTopRight WRITE setFromTopRight NOTIFY lookChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY lookChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY lookChanged)

public:
    explicit GradientBox(QQuickItem* parent = nullptr);

    QColor from() const { return m_look.from; }
    void setFrom(const QColor& c) { set(m_look.from, c); }
    QColor to() const { return m_look.to; }
    void setTo(const QColor& c) { set(m_look.to, c); }
    bool fromTopRight() const { return m_look.fromTopRight; }
    void setFromTopRight(bool on) { set(m_look.fromTopRight, on); }
    qreal radius() const { return m_look.radius; }
    void setRadius(qreal r) { set(m_look.radius, r); }
    QColor borderColor() const { return m_look.borderColor; }
    void setBorderColor(const QColor& c) { set(m_look.borderColor, c); }
    qreal borderWidth() const { return m_look.borderWidth; }
    void setBorderWidth(qreal w) { set(m_look.borderWidth, w); }

Q_SIGNALS:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    template <typename T>
    void set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT lookChanged();
        update();
    }

    GradientBoxLook m_look;
};

}  // namespace velmora
