/*
 * Turns text into a matrix of dark and light modules when the text changes, and paints from that
 * stored matrix, so a repaint or a new margin never encodes again.
 */
#include "ui/pairing/qr_code.h"

#include <QPainter>
#include <qrencode.h>

namespace velmora {

QrMatrix encodeQr(const QString& text)
{
    QrMatrix m;
    const QByteArray bytes = text.toUtf8();
    QRcode* code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_L);
    if (!code)
        return m;
    m.size = code->width;
    m.dark.resize(size_t(m.size) * size_t(m.size));
    // The library keeps other facts about a module in the higher bits; the lowest one alone says
    // dark.
    for (size_t i = 0; i < m.dark.size(); ++i)
        m.dark[i] = code->data[i] & 1;
    QRcode_free(code);
    return m;
}

QrCode::QrCode(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
    setFillColor(Qt::white);
}

void QrCode::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    m_matrix = encodeQr(text);
    Q_EMIT textChanged();
    update();
}

void QrCode::setMargin(int margin)
{
    if (m_margin == margin)
        return;
    m_margin = margin;
    Q_EMIT marginChanged();
    update();
}

void QrCode::paint(QPainter* painter)
{
    if (m_matrix.size == 0)
        return;
    const int side = int(std::min(width(), height())) - 2 * m_margin;
    // Rounded down to whole pixels: a 200 pixel square with margin 10 and 25 modules gives 180 /
    // 25 = 7, so 175 are drawn, starting at 12. The minimum of 1 keeps a tiny item from getting
    // zero-sized modules.
    const int module = std::max(1, side / m_matrix.size);
    const int drawn = module * m_matrix.size;
    const int left = int(width() - drawn) / 2;
    const int top = int(height() - drawn) / 2;
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < m_matrix.size; ++y)
        for (int x = 0; x < m_matrix.size; ++x)
            if (m_matrix.at(x, y))
                painter->fillRect(left + x * module, top + y * module, module, module, Qt::black);
}

}  // namespace velmora
