/*
 * Checks source addresses before they are used. sourceAddressProblem splits or trims the text,
 * then puts each link to isFetchable until one passes.
 */
#include "services/provider/source_address.h"

#include "platform/text.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora {

bool isFetchable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QStringList playlistLinks(const QString& address)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList links;
    for (const QString& piece : address.split(lineBreak)) {
        const QString link = trimText(piece);
        if (!link.isEmpty())
            links.append(link);
    }
    return links;
}

QString unusableAddressText()
{
    return QStringLiteral("That address does not look right. Start with http:// or https://");
}

std::optional<QString> sourceAddressProblem(SourceType type, const QString& address)
{
    // The loader reads the address as it is: no scheme is put in front.
    const QStringList links = type == SourceType::m3u ? playlistLinks(address) : QStringList{trimText(address)};
    // playlistLinks drops blank lines, so a blank M3U address gives an empty list; for the other
    // types the list holds one string, which may be empty. Both cases are asked for here.
    if (links.isEmpty() || links.first().isEmpty())
        return QStringLiteral("Enter a server address first.");
    if (std::none_of(links.cbegin(), links.cend(), [](const QString& link) { return isFetchable(QUrl(link)); }))
        return unusableAddressText();
    return std::nullopt;
}

}  // namespace velmora
