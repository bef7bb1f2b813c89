/*
 * Holds one user agent string for the whole process and makes request headers from it, none while
 * empty.
 */
#include "services/provider/net_config.h"

namespace velmora {

namespace {
QString g_userAgent;
}

QString NetConfig::userAgent() { return g_userAgent; }
void NetConfig::setUserAgent(const QString& userAgent) { g_userAgent = userAgent; }

Headers NetConfig::headers()
{
    if (g_userAgent.isEmpty())
        return {};
    return {{QStringLiteral("User-Agent"), g_userAgent}};
}

}  // namespace velmora
