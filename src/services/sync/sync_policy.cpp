/*
 * Decides which preference keys are synced and how they merge, how a record is identified, and
 * what may leave or enter this device. outgoing blanks source passwords before a merge, while
 * heldBack and incoming filter the merged value against the local one. The link functions share
 * one convention: stripping leaves an empty parameter value, a user name alone or an empty path
 * segment, and fillUrlPassword and urlPasswordBlank look for those same marks. The only shared
 * state that changes is the settings facts, which useSettings must supply before kindOf can
 * recognise setting keys.
 */
#include "services/sync/sync_policy.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <QRegularExpression>
#include <QUrl>

namespace velmora::SyncPolicy {

namespace {

// Password parameters are whole parameter names ("?" or "&" before them): "bypass=1" is no password.
#define PASSWORD_PARAM R"([?&](?:password|passwd|pass|pwd)=)"

constexpr auto ci = QRegularExpression::CaseInsensitiveOption;

// Works on the UTF-8 bytes, so one character may give several escapes: "é" becomes "%C3%A9". ASCII
// letters, digits and the bytes in keep pass through; padding to two digits makes a line feed
// "%0A".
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

// A query value writes a space as "+", while a path or user-info part needs "%20": "a b&c" gives
// "a+b%26c" here and "a%20b%26c" below.
QString encodeQueryComponent(const QString& v) { return percentEncode(v, "-._~", true); }
QString encodeComponent(const QString& v) { return percentEncode(v, "-_.!~*'()", false); }

// One instance for the whole program, with empty lists until useSettings fills it.
SettingsFacts& facts()
{
    static SettingsFacts known;
    return known;
}

// An Xtream stream path: the kind, the user name, the password and a numeric stream id (the catch-up kind
// has its length and start between): /live/USER/PASS/123.ts, /timeshift/USER/PASS/60/2024-01-01:20-00/123.ts.
const QRegularExpression& xtreamStreamPath()
{
    // Group 2 is the password, with everything before it in group 1 and everything after it in
    // group 3, so joining 1 and 3 leaves an empty segment. Group 2 may itself be empty, so a path
    // already stripped matches and comes out the same.
    static const QRegularExpression re(
        QStringLiteral("^(/(?:live|movie|series|timeshift)/[^/]+/)([^/]*)(/(?:[^/]+/){0,2}\\d+(?:\\.[a-z0-9]{1,5})?/?)$"), ci);
    return re;
}

// The first empty segment between two others ("/live/u//12.ts"): where a password cut out of the path was.
qsizetype emptyInnerSegment(const QStringList& segments)
{
    // The first and last segments are left out because a leading or trailing slash makes them
    // empty as well. "/live/u//12.ts" splits into "", "live", "u", "", "12.ts", which gives 3.
    for (qsizetype i = 1; i + 1 < segments.size(); ++i) {
        if (segments[i].isEmpty())
            return i;
    }
    return -1;
}

// Settings that stay on this device. kindOf looks here only for keys found in the settings table.
const QStringList& deviceLocalKeys()
{
    static const QStringList keys{
        QStringLiteral("tvMode"),     QStringLiteral("tvWidth"),      QStringLiteral("layout"),
        QStringLiteral("videoOutput"), QStringLiteral("onboarded"),   QStringLiteral("appIcon"),
        QStringLiteral("decoder"),    QStringLiteral("fastStart"),    QStringLiteral("bufferSecs"),
        QStringLiteral("startOnBoot"), QStringLiteral("updating"),    QStringLiteral("lastTab"),
        QStringLiteral("lastLive"),   QStringLiteral("lastLiveOpen"), QStringLiteral("uiScale"),
        QStringLiteral("posterSize"), QStringLiteral("screensaver"),  QStringLiteral("watchNextRow"),
        QStringLiteral("osPass")};
    return keys;
}

// A missing member and a null one both give none. Any other type that is not a text throws, so a
// record with a malformed id is not silently dropped.
std::optional<QString> textMember(const Json& record, const char* name)
{
    const auto it = record.find(name);
    if (it == record.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw Error(QStringLiteral("type error: the record's \"%1\" is not a text").arg(QLatin1String(name)));
    return jsonString(*it);
}

// Throws instead of skipping a bad source: one left out of the local list would look to the merge
// like a deletion and could be removed from the account.
Json parseSource(const Json& element)
{
    if (!element.is_string())
        throw Error(QStringLiteral("type error: a saved source is not a text"));
    auto parsed = parseJson(jsonString(element));
    if (!parsed || !parsed->is_object())
        throw Error(QStringLiteral("format error: a saved source is not a JSON object"));
    return std::move(*parsed);
}

}  // namespace

// The order of the tests matters: the "sync" prefix is refused before anything else, then the
// settings table decides for its own keys, and only then come the fixed names. An unknown key
// gives none and so stays on this device.
std::optional<SyncKind> kindOf(const QString& key)
{
    if (key.startsWith(QStringLiteral("sync")))
        return std::nullopt;
    if (facts().settingKeys.contains(key))
        return deviceLocalKeys().contains(key) ? std::nullopt : std::optional(SyncKind::scalar);
    if (key == QStringLiteral("sources") || key == QStringLiteral("profiles"))
        return SyncKind::byId;
    // From here a profile suffix is ignored for reminders, sets and maps, so "favorites:x" merges
    // like "favorites". The keys compared whole, such as "sources" and "active", match only
    // without a suffix.
    const QString base = baseOf(key);
    if (base == QStringLiteral("reminders"))
        return SyncKind::byId;
    static const QStringList sets{QStringLiteral("favorites"), QStringLiteral("watched"), QStringLiteral("searches"),
                                  QStringLiteral("extraSources"), QStringLiteral("shaderEnabled")};
    if (sets.contains(base))
        return SyncKind::set;
    static const QStringList maps{QStringLiteral("positions"),   QStringLiteral("durations"),
                                  QStringLiteral("deckSkips"),   QStringLiteral("collections"),
                                  QStringLiteral("introSkips"),  QStringLiteral("channelEdits"),
                                  QStringLiteral("profileSettings")};
    if (maps.contains(base))
        return SyncKind::map;
    static const QStringList wholeScalars{QStringLiteral("shaderOrder"), QStringLiteral("shaderCustom"),
                                          QStringLiteral("active"), QStringLiteral("pinHash"),
                                          QStringLiteral("pinSalt")};
    if (wholeScalars.contains(key))
        return SyncKind::scalar;
    return std::nullopt;
}

QString baseOf(const QString& key)
{
    const qsizetype colon = key.indexOf(u':');
    return colon < 0 ? key : key.left(colon);
}

std::optional<QString> idOf(const QString& key, const Json& record)
{
    if (key == QStringLiteral("profiles"))
        return textMember(record, "id");
    // The name is the identity, so to the merge a renamed source is one record deleted and another
    // added.
    if (key == QStringLiteral("sources"))
        return textMember(record, "name");
    // A reminder needs no id member: a missing part is written as "null", so a record with neither
    // part gets the id "null|null".
    const auto part = [&](const char* name) {
        const auto it = record.find(name);
        return it == record.end() ? QStringLiteral("null") : jsonTextForm(*it);
    };
    return part("ch") + u'|' + part("at");
}

Json heldBack(const QString& key, const Json& merged, const Json& local)
{
    if (key == QStringLiteral("lumbraUrl")) {
        // A value equal to the local one passes without the check, so an address already in use
        // here stays whatever its scheme. An empty text also passes, which lets a cleared address
        // reach this device.
        if (merged.is_string() && merged != local) {
            const QString url = jsonString(merged).trimmed();
            if (!url.isEmpty() && !url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
                return local;
        }
        return merged;
    }
    if (baseOf(key) == QStringLiteral("shaderEnabled") && merged.is_array()) {
        // A shader's code runs in the player: one enabled on another device is not switched on here.
        const QStringList& builtIn = facts().builtInShaders;
        Json out = Json::array();
        for (const Json& id : merged) {
            // Only filters the merged list and keeps its order. With merged [a, b, c], local [b]
            // and c built in, the result is [b, c].
            const bool here = local.is_array() && std::find(local.begin(), local.end(), id) != local.end();
            if (here || (id.is_string() && builtIn.contains(jsonString(id))))
                out.push_back(id);
        }
        return out;
    }
    return merged;
}

QString stripPathPassword(const QString& link, const QString& pass)
{
    QUrl url(link.trimmed());
    if (!url.isValid() || url.path().isEmpty())
        return link;
    // The encoded form keeps a "%2F" inside a password from being taken for a segment border when
    // the path is split.
    const QString path = url.path(QUrl::FullyEncoded);
    QString stripped = path;
    if (const auto m = xtreamStreamPath().match(path); m.hasMatch())
        stripped = m.captured(1) + m.captured(3);
    if (!pass.isEmpty()) {
        QStringList segments = stripped.split(u'/');
        for (QString& segment : segments) {
            // The password is held in plain form, so each segment is decoded before the
            // comparison: "p w" matches the segment "p%20w".
            if (QUrl::fromPercentEncoding(segment.toUtf8()) == pass)
                segment.clear();
        }
        stripped = segments.join(u'/');
    }
    // Returns the caller's own text when nothing was cut, because going through QUrl could rewrite
    // the link and make it look changed.
    if (stripped == path)
        return link;
    // The path is already percent-encoded; strict mode takes it as it is, so existing escapes are
    // not encoded again.
    url.setPath(stripped, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

// The password is read before it is blanked, since it is needed to find the same text in the path.
// Both "pass" and "url" are set even when the source lacks them, so cleaned records have these
// members in common and can be compared.
Json sanitizeSource(const Json& source)
{
    Json copy = source;
    const auto text = [&](const char* name) {
        const auto it = source.find(name);
        return it != source.end() && it->is_string() ? jsonString(*it) : QString();
    };
    const QString pass = text("pass");
    copy["pass"] = "";
    copy["url"] = stripPathPassword(stripUrlPassword(text("url")), pass).toStdString();
    return copy;
}

// Replaces both lists at once; calls to kindOf and heldBack after this use the new ones.
void useSettings(SettingsFacts given) { facts() = std::move(given); }

// Only the saved sources are rewritten, each parsed, cleaned and written out again; other keys
// pass through untouched.
Json outgoing(const QString& key, const Json& local)
{
    if (key != QStringLiteral("sources") || !local.is_array())
        return local;
    Json out = Json::array();
    for (const Json& element : local)
        out.push_back(toJsonText(sanitizeSource(parseSource(element))).toStdString());
    return out;
}

// Matches sources by name and compares the cleaned local record with the merged one. If they are
// equal, only the password was missing, so the local text is kept; if the server changed anything
// else, such as the link, the merged record is stored.
Json incoming(const QString& key, const Json& merged, const Json& local)
{
    if (key != QStringLiteral("sources") || !merged.is_array() || !local.is_array())
        return merged;
    std::map<QString, std::pair<Json, Json>> byName;  // name -> (element text, parsed)
    for (const Json& element : local) {
        Json parsed = parseSource(element);
        const auto name = textMember(parsed, "name");
        if (!name)
            throw Error(QStringLiteral("type error: a saved source has no name"));
        // The original text is kept beside the parsed record so that it can be put back exactly.
        // If two local sources share a name, the later one is used.
        byName[*name] = {element, std::move(parsed)};
    }
    Json out = Json::array();
    for (const Json& element : merged) {
        const Json parsed = parseSource(element);
        const auto name = textMember(parsed, "name");
        const auto it = name ? byName.find(*name) : byName.end();
        if (it != byName.end() && toJsonText(sanitizeSource(it->second.second)) == toJsonText(parsed))
            out.push_back(it->second.first);
        else
            out.push_back(element);
    }
    return out;
}

QString stripUrlPassword(const QString& link)
{
    // The captured name and "=" are put back and only the value goes:
    // "?username=u&password=p&type=x" becomes "?username=u&password=&type=x", which leaves
    // fillUrlPassword a place to write to. A value ends at "&" or white space.
    static const QRegularExpression param(QStringLiteral("(" PASSWORD_PARAM ")[^&" VELMORA_ES_SPACE "]*"), ci);
    // Anchored at the start and stopped by "/", so only a user part directly after the scheme
    // matches, not an "@" later in the path. "u:p@" becomes "u@", without the colon.
    static const QRegularExpression userInfo(
        QStringLiteral("^([a-z][a-z0-9+.-]*://[^/@:" VELMORA_ES_SPACE "]*):[^/@" VELMORA_ES_SPACE "]*@"), ci);
    QString out = link;
    out.replace(param, QStringLiteral("\\1"));
    const auto m = userInfo.match(out);
    if (m.hasMatch())
        out.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + u'@');
    return out;
}

// Fills one place only, trying the parameter, the user part and the path in that order, and
// returns the link unchanged when it has none of them.
QString fillUrlPassword(const QString& link, const QString& password)
{
    static const QRegularExpression blankParam(QStringLiteral("(" PASSWORD_PARAM ")(?=&|\\z)"), ci);
    static const QRegularExpression userInfo(QStringLiteral("^([a-z][a-z0-9+.-]*://[^/@:" VELMORA_ES_SPACE "]*):?@"), ci);
    if (const auto m = blankParam.match(link); m.hasMatch()) {
        QString out = link;
        // Encoding keeps a password such as "a&b" in one parameter, as "a%26b"; the bare "&" would
        // end the value early.
        out.insert(m.capturedEnd(1), encodeQueryComponent(password));
        return out;
    }
    if (const auto m = userInfo.match(link); m.hasMatch()) {
        QString out = link;
        out.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + u':' + encodeComponent(password) + u'@');
        return out;
    }
    QUrl url(link.trimmed());
    QStringList segments = url.path(QUrl::FullyEncoded).split(u'/');
    if (const qsizetype at = emptyInnerSegment(segments); at > 0) {
        // A "/" in the password becomes "%2F" and so does not add a path segment.
        segments[at] = encodeComponent(password);
        url.setPath(segments.join(u'/'), QUrl::StrictMode);
        return url.toString(QUrl::FullyEncoded);
    }
    return link;
}

// Tests the same three places as fillUrlPassword, so a true result means that function has
// somewhere to put a password. The two must be changed together.
bool urlPasswordBlank(const QString& link)
{
    static const QRegularExpression blankParam(QStringLiteral(PASSWORD_PARAM "(?:&|\\z)"), ci);
    static const QRegularExpression userNoPass(QStringLiteral("^[a-z][a-z0-9+.-]*://[^/@:" VELMORA_ES_SPACE "]*:?@"), ci);
    if (blankParam.match(link).hasMatch() || userNoPass.match(link).hasMatch())
        return true;
    return emptyInnerSegment(QUrl(link.trimmed()).path(QUrl::FullyEncoded).split(u'/')) > 0;
}

}  // namespace velmora::SyncPolicy
