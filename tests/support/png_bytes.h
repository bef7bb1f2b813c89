#pragma once

// A small plain-coloured PNG, for loopback servers that stand in for poster and logo hosts (view tests only:
// it needs Qt GUI).

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace velmora::test {

inline QByteArray pngOf(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace velmora::test
