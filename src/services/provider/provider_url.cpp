/*
 * Recognises Xtream logins in playlist links and turns failure texts into messages for people.
 * parseProviderLink takes the address apart with QUrl, then reads the login from the still encoded
 * query. The friendlyError overloads for exceptions fetch the text and hand it to the one that
 * takes a string, which tries its known causes in turn and otherwise returns the text with
 * redactUrls and redactSecrets applied, in that order. friendlyPlayerError works the same way for
 * playback and also judges whether another decoder could help.
 */
#include "services/provider/provider_url.h"

#include "platform/errors.h"
#include "platform/text.h"
#include "services/provider/source_address.h"

#include <QRegularExpression>
#include <QUrl>

namespace velmora {

namespace {


// Plus signs become spaces before the percent codes are resolved, so an escaped plus survives:
// "a%2Bb+c" gives "a+b c". The other order would turn both into spaces.
QString formDecode(QStringView part)
{
    QByteArray raw = part.toUtf8();
    raw.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(raw));
}

// Query parameters decoded as form values; a later occurrence of a name wins.
std::optional<QString> queryValue(const QString& query, QStringView name)
{
    std::optional<QString> found;
    // Names are decoded before the comparison, so "user%6Eame=x" counts as "username". A name
    // without "=" is found with an empty value, which parseProviderLink refuses like a missing
    // one.
    for (QStringView pair : QStringView(query).split(u'&')) {
        const qsizetype eq = pair.indexOf(u'=');
        const QStringView k = eq < 0 ? pair : pair.first(eq);
        if (formDecode(k) == name)
            found = eq < 0 ? QString() : formDecode(pair.sliced(eq + 1));
    }
    return found;
}

}  // namespace

std::optional<ProviderLogin> parseProviderLink(const QString& link)
{
    QString text = trimText(link);
    if (text.isEmpty())
        return std::nullopt;
    // A link typed without a scheme is read as http, since QUrl would otherwise find no host in
    // it.
    if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!isFetchable(url))
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // The query stays encoded until queryValue has split it: a password holding "%26" would
    // otherwise be cut at the decoded "&".
    const QString query = url.query(QUrl::FullyEncoded);
    const auto user = queryValue(query, u"username");
    const auto pass = queryValue(query, u"password");
    if (!user || !pass || user->isEmpty() || pass->isEmpty())
        return std::nullopt;

    QString host = url.host(QUrl::FullyEncoded).toLower();
    // QUrl gives an IPv6 host without its brackets; without them its colons would run into the
    // port.
    if (host.contains(u':'))
        host = u'[' + host + u']';
    QString base = scheme + QStringLiteral("://") + host;
    const int port = url.port();
    const int defaultPort = scheme == u"https" ? 443 : 80;
    if (port >= 0 && port != defaultPort)
        base += u':' + QString::number(port);
    return ProviderLogin{base, *user, *pass};
}

QString redactUrls(const QString& text)
{
    static const QRegularExpression link(
        QStringLiteral(R"(\b(https?|rtmps?|rtsp|udp|rtp|mms)://([^/?#"')<>)" VELMORA_ES_SPACE R"(]*)[^"')<>)" VELMORA_ES_SPACE R"(]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    auto it = link.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).sliced(last, m.capturedStart() - last);
        QStringView authority = m.capturedView(2);
        if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0)
            authority = authority.sliced(at + 1);
        out += m.capturedView(1) + QStringLiteral("://") + authority + QStringLiteral("/\u2026");
        last = m.capturedEnd();
    }
    // A match is never empty and so ends past 0; a zero here means that no link was found.
    if (last == 0)
        return text;
    out += QStringView(text).sliced(last);
    return out;
}

QString redactSecrets(const QString& text)
{
    // Matches inside longer words too ("xpassword=…"), so nothing that looks like a secret slips through.
    static const QRegularExpression secret(
        QStringLiteral(R"((username|password|passwd|pass|pwd|api_key|token)=[^&)'")" VELMORA_ES_SPACE R"(]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    // The name stays readable and its value goes, up to the next "&", ")", quote or blank:
    // "password=abc&x=1" becomes "password=***&x=1".
    out.replace(secret, QStringLiteral("\\1=***"));
    return out;
}

QString friendlyError(const QString& errorText)
{
    QString text = errorText;
    if (const qsizetype at = text.indexOf(QStringLiteral("Exception: ")); at >= 0)
        text.remove(at, 11);

    static const QRegularExpression lookup(QStringLiteral("host lookup: '([^']+)'"));
    if (const auto m = lookup.match(text); m.hasMatch())
        return QStringLiteral("Couldn't look up '") + m.captured(1)
            + QStringLiteral("'. Check the address and your internet connection.");

    // The word boundary keeps a longer number from matching by its beginning: "errno = 101" fits,
    // "errno = 1010" does not.
    static const QRegularExpression unreachable(QStringLiteral(R"(errno = (?:51|50|65|101|113)\b)"));
    if (unreachable.match(text).hasMatch() || text.contains(QStringLiteral("Network is unreachable"))
        || text.contains(QStringLiteral("No route to host"))) {
        // The address runs to the next comma or closing parenthesis; a text without one still gets
        // its sentence, about "the server".
        static const QRegularExpression address(QStringLiteral("address = ([^,)]+)"));
        const auto a = address.match(text);
        const QString target = a.hasMatch() ? u'\'' + a.captured(1) + u'\'' : QStringLiteral("the server");
        return QStringLiteral("This device can't reach ") + target
            + QStringLiteral(". Check that you are online and that a VPN, firewall or content filter isn't "
                             "blocking Velmora, then try again.");
    }

    if (text.contains(QStringLiteral("Connection refused")) || text.contains(QStringLiteral("Connection timed out"))
        || text.contains(QStringLiteral("TimeoutException")))
        return QStringLiteral("The server didn't answer. Check the address, port and your connection.");

    // A failure text can carry an Xtream address with the password in its path, not only in its query.
    return redactSecrets(redactUrls(text));
}

QString friendlyError(const std::exception& error)
{
    return friendlyError(errorText(error));
}

QString friendlyError(std::exception_ptr failure)
{
    return friendlyError(currentExceptionText(failure));
}

PlayerErrorAdvice friendlyPlayerError(const QString& text)
{
    static const QRegularExpression resolve(QStringLiteral("Failed to resolve hostname ([^:" VELMORA_ES_SPACE "]+)"));
    const auto m = resolve.match(text);
    if (m.hasMatch() || text.contains(QStringLiteral("No address associated with hostname"))
        || text.contains(QStringLiteral("Name or service not known"))
        || text.contains(QStringLiteral("nodename nor servname"))) {
        const QString target = m.hasMatch() ? u'\'' + m.captured(1) + u'\'' : QStringLiteral("the video server");
        return {QStringLiteral("This network can't look up ") + target
                    + QStringLiteral(". The catalog loaded, but the video itself is served from that other address, "
                                     "and the DNS your connection uses (mobile carrier, router, Private DNS or an "
                                     "ad-blocking DNS) is not resolving it. Try Wi-Fi instead of mobile data (or the "
                                     "other way round), turn off any ad-blocking or filtering DNS or VPN, or set "
                                     "Private DNS to dns.google or one.one.one.one."),
                false};
    }
    // Takes the 4xx and 5xx answers, such as "HTTP error 404". Like the connection failures below,
    // they happen before there is any video to decode, so software decoding is not suggested.
    static const QRegularExpression httpError(QStringLiteral(R"(HTTP error [45]\d\d)"));
    if (text.contains(QStringLiteral("Connection refused")) || text.contains(QStringLiteral("Connection timed out"))
        || text.contains(QStringLiteral("Network is unreachable")) || text.contains(QStringLiteral("No route to host"))
        || text.contains(QStringLiteral("Failed to open")) || httpError.match(text).hasMatch())
        return {text, false};
    return {text, true};
}

}  // namespace velmora
