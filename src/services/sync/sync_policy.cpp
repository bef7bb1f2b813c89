#include "services/sync/sync_policy.h"

#include "platform/text.h"

#include <QRegularExpression>

namespace velmora::SyncPolicy {

namespace {

// Password parameters are whole parameter names ("?" or "&" before them): "bypass=1" is no password.
#define PASSWORD_PARAM R"([?&](?:password|passwd|pass|pwd)=)"

constexpr auto ci = QRegularExpression::CaseInsensitiveOption;

QString percentEncode(const QString& value, const QByteArray& keep, bool spaceToPlus)
{
    QByteArray out;
    for (const char c : value.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || keep.contains(c))
            out += c;
        else if (c == ' ' && spaceToPlus)
            out += '+';
        else
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
    }
    return QString::fromLatin1(out);
}

QString encodeQueryComponent(const QString& v) { return percentEncode(v, "-._~", true); }
QString encodeComponent(const QString& v) { return percentEncode(v, "-_.!~*'()", false); }

}  // namespace

QString stripUrlPassword(const QString& link)
{
    static const QRegularExpression param(QStringLiteral("(" PASSWORD_PARAM ")[^&" VELMORA_ES_SPACE "]*"), ci);
    static const QRegularExpression userInfo(
        QStringLiteral("^([a-z][a-z0-9+.-]*://[^/@:" VELMORA_ES_SPACE "]*):[^/@" VELMORA_ES_SPACE "]*@"), ci);
    QString out = link;
    out.replace(param, QStringLiteral("\\1"));
    const auto m = userInfo.match(out);
    if (m.hasMatch())
        out.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + u'@');
    return out;
}

QString fillUrlPassword(const QString& link, const QString& password)
{
    static const QRegularExpression blankParam(QStringLiteral("(" PASSWORD_PARAM ")(?=&|\\z)"), ci);
    static const QRegularExpression userInfo(QStringLiteral("^([a-z][a-z0-9+.-]*://[^/@:" VELMORA_ES_SPACE "]*):?@"), ci);
    if (const auto m = blankParam.match(link); m.hasMatch()) {
        QString out = link;
        out.insert(m.capturedEnd(1), encodeQueryComponent(password));
        return out;
    }
    if (const auto m = userInfo.match(link); m.hasMatch()) {
        QString out = link;
        out.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + u':' + encodeComponent(password) + u'@');
        return out;
    }
    return link;
}

bool urlPasswordBlank(const QString& link)
{
    static const QRegularExpression blankParam(QStringLiteral(PASSWORD_PARAM "(?:&|\\z)"), ci);
    static const QRegularExpression userNoPass(QStringLiteral("^[a-z][a-z0-9+.-]*://[^/@:" VELMORA_ES_SPACE "]*:?@"), ci);
    return blankParam.match(link).hasMatch() || userNoPass.match(link).hasMatch();
}

}  // namespace velmora::SyncPolicy
