#pragma once

#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QString>
#include <vector>

namespace velmora {

// The modules of a QR code: `size` × `size`, row by row, true for dark.
struct QrMatrix {
    int size = 0;
    std::vector<bool> dark;
    bool at(int x, int y) const { return dark[size_t(y) * size_t(size) + size_t(x)]; }
};

// Encodes `text` as bytes at error correction level L in the smallest version that holds it; an empty matrix
// when it cannot be encoded.
QrMatrix encodeQr(const QString& text);

// A QR code drawn as black square modules on white, with a quiet zone of `margin` pixels on each side. Each
// module is a whole number of pixels, centred in the item, so that cameras read it sharply.
class QrCode : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int margin READ margin WRITE setMargin NOTIFY marginChanged)

public:
    explicit QrCode(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    int margin() const { return m_margin; }
    void setMargin(int margin);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void textChanged();
    void marginChanged();

private:
    QString m_text;
    int m_margin = 10;
    QrMatrix m_matrix;
};

}  // namespace velmora
