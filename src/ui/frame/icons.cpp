/*
 * Reads icons from SVG files in the program's resources and hands out their path data and fill
 * rule. Both lookups go through entry(), which parses a file on the first request and answers from
 * the cache afterwards.
 */
#include "ui/frame/icons.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace velmora {

Icons* Icons::instance()
{
    static Icons* icons = new Icons;
    return icons;
}

// Malformed XML gives an empty string even if some paths were read before the error.
QString Icons::pathData(const QByteArray& svg)
{
    QStringList parts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("path"))
            parts.append(xml.attributes().value(QLatin1String("d")).toString());
    }
    return xml.hasError() ? QString() : parts.join(QLatin1Char(' '));
}

// One element asking for even-odd, of whatever kind, decides it for the whole icon.
bool Icons::evenOddRule(const QByteArray& svg)
{
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement
            && xml.attributes().value(QLatin1String("fill-rule")) == QLatin1String("evenodd"))
            return true;
    }
    return false;
}

// The reference points into the hash and may dangle after the next insertion, so callers copy what
// they need at once.
const Icons::Entry& Icons::entry(const QString& name)
{
    auto it = m_cache.constFind(name);
    if (it != m_cache.constEnd())
        return *it;
    // Names with slashes or dots fail this pattern and never become part of a resource path.
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9_]+$"));
    Entry e;
    if (valid.match(name).hasMatch()) {
        QFile file(QStringLiteral(":/Velmora/qml/frame/icons/") + name + QStringLiteral(".svg"));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray svg = file.readAll();
            e.path = pathData(svg);
            e.evenOdd = evenOddRule(svg);
        }
    }
    // Failures are cached too, as an empty entry, so an unknown name is looked up only once.
    return *m_cache.insert(name, e);
}

QString Icons::path(const QString& name) { return entry(name).path; }

bool Icons::evenOdd(const QString& name) { return entry(name).evenOdd; }

}  // namespace velmora
