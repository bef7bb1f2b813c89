#pragma once

#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

namespace velmora {

// A soft shadow (a glow when it has no offset) of a rounded box: the box fills this item inset by `extent`
// on every side, so the blur has room around it. Place it with negative margins of `extent` around the box.
// The blurred picture is made when the shadow is first drawn and shared by every shadow of the same shape,
// size and colour; a hidden shadow holds no picture and no texture (cards that only glow while focused would
// otherwise each keep theirs once shown).
class BoxShadow : public QQuickItem {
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

    // Whether this shadow holds a picture now (only while shown).
    bool holdsPicture() const { return bool(m_picture); }
    // How many different pictures the shadows hold together.
    static int sharedPictures();

Q_SIGNALS:
    void shapeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void releaseResources() override;

private:
    void invalidate();
    // The blurred box at this size, drawn in the colour.
    QImage render(qreal width, qreal height) const;

    QColor m_color = QColor(Qt::transparent);
    qreal m_radius = 0;
    qreal m_blur = 0;
    qreal m_spread = 0;
    // Read and written on the render thread while the UI thread waits (the scene graph's sync), or on the UI
    // thread outside it.
    std::shared_ptr<const QImage> m_picture;
    bool m_textureStale = true;
};

}  // namespace velmora
