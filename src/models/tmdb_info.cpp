/*
 * Turns the reported channel count and picture size into short labels, or nullopt when the facts
 * are missing.
 */
#include "models/tmdb_info.h"

namespace velmora {

std::optional<QString> TechInfo::channels() const
{
    if (!audioChannels)
        return std::nullopt;
    switch (*audioChannels) {
    case 1: return QStringLiteral("Mono");
    case 2: return QStringLiteral("Stereo");
    case 6: return QStringLiteral("5.1");
    case 8: return QStringLiteral("7.1");
    default: return QString::number(*audioChannels) + QStringLiteral(" ch");
    }
}

std::optional<QString> TechInfo::resolution() const
{
    if (!width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    const int w = *width, h = *height;
    // One side is enough, so a wide picture with a low height keeps its class: 1920x800 is
    // "1080p". Larger classes must be tested first.
    if (w >= 3200 || h >= 2000)
        return QStringLiteral("4K");
    if (w >= 1800 || h >= 1000)
        return QStringLiteral("1080p");
    if (w >= 1200 || h >= 700)
        return QStringLiteral("720p");
    return QString::number(h) + u'p';
}

}  // namespace velmora
