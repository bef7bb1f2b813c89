#pragma once

#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace velmora {

// A soft shadow (a glow when it has no offset) of a rounded box: the box fills this item inset by `extent`
// on every side, so the blur has room around it. Place it with negative margins of `extent` around the box.
class BoxShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal boxRadius READ boxRadius WRITE setBoxRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shapeChanged)
    Q_PROPERTY(qreal spread READ spread WRITE setSpread NOTIFY shapeChanged)
    Q_PROPERTY(qreal extent READ extent NOTIFY shapeChanged)

public:
    explicit BoxShadow(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& c);
    qreal boxRadius() const { return m_radius; }
    void setBoxRadius(qreal r);
    qreal blur() const { return m_blur; }
    void setBlur(qreal b);
    qreal spread() const { return m_spread; }
    void setSpread(qreal s);

    // Room the shadow needs outside the box: the spread and three standard deviations of the blur.
    qreal extent() const;
    // The standard deviation of a blur radius, as design tools define it.
    static qreal sigma(qreal blur);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shapeChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void invalidate();

    QColor m_color = QColor(Qt::transparent);
    qreal m_radius = 0;
    qreal m_blur = 0;
    qreal m_spread = 0;
    QImage m_cache;
};

}  // namespace velmora
