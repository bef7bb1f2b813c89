/*
 * Turns an icon name into the path data of its bundled SVG, reading each resource at most once per
 * name and answering later calls from the cache.
 */
#include "ui/icons.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace velmora {

Icons* Icons::instance()
{
    static Icons* icons = new Icons;
    return icons;
}

QString Icons::pathData(const QByteArray& svg)
{
    QStringList parts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("path"))
            parts.append(xml.attributes().value(QLatin1String("d")).toString());
    }
    // Several paths become one string: "M0 0h4" and "M8 0h4" give "M0 0h4 M8 0h4". Malformed XML
    // discards even the parts already read.
    return xml.hasError() ? QString() : parts.join(QLatin1Char(' '));
}

QString Icons::path(const QString& name)
{
    auto it = m_cache.constFind(name);
    if (it != m_cache.constEnd())
        return *it;
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9_]+$"));
    QString data;
    if (valid.match(name).hasMatch()) {
        QFile file(QStringLiteral(":/Velmora/qml/icons/") + name + QStringLiteral(".svg"));
        if (file.open(QIODevice::ReadOnly))
            data = pathData(file.readAll());
    }
    // Failures are cached too, so a rejected or missing name keeps returning an empty string
    // without another file access.
    m_cache.insert(name, data);
    return data;
}

}  // namespace velmora
