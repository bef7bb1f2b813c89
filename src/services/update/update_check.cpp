/*
 * Downloads the release feed and turns the answer into the one release to offer. checkForUpdate
 * makes the request and passes body, content type and running version to chooseRelease, which
 * decodes the bytes, parses the JSON, drops unsuitable entries and takes the highest version left.
 * Tags and the running version are both read by AppVersion::parse, so they compare by the same
 * rules. The one piece of shared state is the feed override, written by setForTests and read by
 * ReleaseFeed::current.
 */
#include "services/update/update_check.h"

#include "services/provider/http_client.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace velmora {

namespace {

// The release feed is a short list; anything far larger is not it.
constexpr qint64 kMaxFeedBytes = qint64(4) << 20;

std::optional<ReleaseFeed>& feedForTests()
{
    static std::optional<ReleaseFeed> feed;
    return feed;
}

QString withoutV(QString text)
{
    if (text.startsWith(u'v') || text.startsWith(u'V'))
        text.remove(0, 1);
    return text;
}

// The callers pass runs of digits, so the conversion fails only on overflow: 9223372036854775807
// is read, 9223372036854775808 throws.
qint64 readNumber(const QString& digits)
{
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    if (!ok)
        throw VersionFormatError(QStringLiteral("Invalid version number: ") + digits);
    return n;
}

int sign(qint64 difference) { return difference < 0 ? -1 : difference > 0 ? 1 : 0; }

// An explicit charset wins over the media type. Without one, JSON types are read as UTF-8 and
// anything else as Latin-1.
QString decodeFeed(const QByteArray& body, const QByteArray& contentType)
{
    const QString type = QString::fromLatin1(contentType);
    const qsizetype at = type.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive);
    if (at < 0) {
        const QString media = type.section(u';', 0, 0).trimmed().toLower();
        if (media == u"application/json" || media.endsWith(u"+json"))
            return QString::fromUtf8(body);
        return QString::fromLatin1(body);
    }
    // The 8 skips "charset=" itself; application/json; charset="utf-8" yields utf-8, without the
    // quotes.
    const QByteArray name = type.mid(at + 8).section(u';', 0, 0).trimmed().remove(u'"').toLatin1();
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return QString::fromLatin1(body);
    return decoder(body);
}

// Thrown by readRelease and caught inside the loop of chooseRelease, so it ends one entry and not
// the whole choice.
class ReleaseSkipped {};

// The release's fields of the types the feed promises; a wrong type skips the entry.
struct Release {
    QString tag;
    bool draft = false;
    bool prerelease = false;
    Json object;
};

// Anything but a JSON true counts as false, so a flag of the wrong type does not skip the entry,
// unlike the fields readRelease checks.
bool flag(const Json& object, const char* name)
{
    const Json& v = jsonMember(object, name);
    return v.is_boolean() && v.get<bool>();
}

Release readRelease(const Json& object)
{
    Release r;
    r.object = object;
    for (const char* field : {"tag_name", "body"}) {
        const Json& v = jsonMember(object, field);
        if (!v.is_null() && !v.is_string())
            throw ReleaseSkipped();
    }
    const Json& assets = jsonMember(object, "assets");
    if (!assets.is_null() && !assets.is_array())
        throw ReleaseSkipped();
    if (assets.is_array()) {
        for (const Json& asset : assets) {
            const Json& size = jsonMember(asset, "size");
            if (!size.is_null() && !size.is_number())
                throw ReleaseSkipped();
        }
    }
    r.tag = tagOf(object);
    r.draft = flag(object, "draft");
    r.prerelease = flag(object, "prerelease");
    // The parsed value is dropped; only the throw matters. Every tag that passes here can be
    // parsed again by isPrerelease and compareVersions without an exception.
    try {
        AppVersion::parse(r.tag);
    } catch (const VersionFormatError&) {
        throw ReleaseSkipped();
    }
    return r;
}

}  // namespace

std::optional<UpdateAsset> UpdateAsset::fromJson(const Json& object)
{
    const Json& name = jsonMember(object, "name");
    const Json& url = jsonMember(object, "browser_download_url");
    if (!name.is_string() || !url.is_string())
        return std::nullopt;
    UpdateAsset asset;
    asset.name = jsonString(name);
    asset.url = jsonString(url);
    const Json& sizeValue = jsonMember(object, "size");
    const double size = sizeValue.is_number() ? sizeValue.get<double>() : 0;
    // The bound lies below the qint64 maximum of about 9.22e18, so the cast cannot overflow.
    // Negative, huge and non-numeric sizes become 0.
    asset.size = size > 0 && size < 9.0e18 ? qint64(size) : 0;
    const QString digest = jsonMemberText(object, "digest");
    // The 7 is the length of the prefix: "sha256:AB12" is kept as "ab12". With another prefix
    // sha256 stays unset, and chooseRelease writes no signed line for the asset.
    if (digest.startsWith(QStringLiteral("sha256:")))
        asset.sha256 = digest.mid(7).toLower();
    return asset;
}

AppVersion AppVersion::parse(const QString& text)
{
    // Anchored at the start only, so trailing text is ignored. "v1.4.0-rc.2+b5" loses the "v" and
    // everything from "+", then gives numbers 1, 4, 0, label "rc" and number 2.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+(?:\\.\\d+)*)(?:-?([A-Za-z]+)\\.?(\\d*))?"));
    QString rest = withoutV(text.trimmed());
    rest = rest.section(u'+', 0, 0);
    const QRegularExpressionMatch m = pattern.match(rest);
    AppVersion v;
    // Text that does not begin with a digit keeps the defaults: version 0 without a pre-release
    // label.
    if (!m.hasMatch())
        return v;
    // Removes the default 0, which would otherwise stand before the parsed numbers.
    v.numbers.clear();
    for (const QString& piece : m.captured(1).split(u'.'))
        v.numbers.append(readNumber(piece));
    if (m.capturedLength(2) == 0)
        return v;
    const QString label = m.captured(2).toLower();
    v.preRank = label == u"a" || label == u"alpha" ? 0 : label == u"rc" ? 2 : 1;
    // A label without a number counts as number 0, so "1.2-beta" sorts before "1.2-beta1".
    v.preNumber = m.capturedLength(3) == 0 ? 0 : readNumber(m.captured(3));
    return v;
}

// Numbers decide first, compared as integers with missing ones taken as 0: 1.10 is above 1.9, and
// 1.2 equals 1.2.0. Labels matter only when all numbers are equal.
int AppVersion::compareTo(const AppVersion& other) const
{
    const qsizetype length = std::max(numbers.size(), other.numbers.size());
    for (qsizetype i = 0; i < length; ++i) {
        const qint64 mine = i < numbers.size() ? numbers[i] : 0;
        const qint64 theirs = i < other.numbers.size() ? other.numbers[i] : 0;
        if (mine != theirs)
            return mine < theirs ? -1 : 1;
    }
    if (!preRank && !other.preRank)
        return 0;
    // With equal numbers the version without a label is the newer one: 1.2.0 comes after
    // 1.2.0-rc.1.
    if (!preRank)
        return 1;
    if (!other.preRank)
        return -1;
    if (*preRank == *other.preRank)
        return preNumber == other.preNumber ? 0 : preNumber < other.preNumber ? -1 : 1;
    return sign(*preRank - *other.preRank);
}

int compareVersions(const QString& a, const QString& b) { return AppVersion::parse(a).compareTo(AppVersion::parse(b)); }

bool isPrerelease(const QString& version) { return AppVersion::parse(version).preRank.has_value(); }

QString tagOf(const Json& release) { return withoutV(jsonMemberText(release, "tag_name")); }

UpdateInfo chooseRelease(const QByteArray& body, const QByteArray& contentType, const QString& runningVersion)
{
    // Parsed before the feed is touched: a running version with a number too large for 64 bits
    // throws VersionFormatError from here.
    const bool runningPre = isPrerelease(runningVersion);
    bool tooDeep = false;
    const std::optional<Json> doc = parseJson(decodeFeed(body, contentType), &tooDeep);
    if (!doc)
        throw VersionFormatError(QStringLiteral("The update server sent a release list that cannot be read (")
                                 + (tooDeep ? QStringLiteral("nested too deeply") : QStringLiteral("not JSON"))
                                 + QStringLiteral(")."));
    // A single release object is treated as a list of one. Any other JSON value leaves the list
    // empty and ends in the "No releases" error below.
    Json entries = Json::array();
    if (doc->is_object())
        entries.push_back(*doc);
    else if (doc->is_array())
        entries = *doc;

    QList<Release> kept;
    for (const Json& entry : entries) {
        if (!entry.is_object())
            continue;
        Release release;
        try {
            release = readRelease(entry);
        } catch (const ReleaseSkipped&) {
            continue;
        }
        if (release.draft)
            continue;
        // Either the feed's flag or the tag's label marks a pre-release. Running 1.2.0 passes over
        // 1.3.0-beta1; running 1.3.0-beta1 considers pre-releases and releases alike.
        if (!runningPre && (release.prerelease || isPrerelease(release.tag)))
            continue;
        kept.append(release);
    }
    if (kept.isEmpty())
        throw Error(QStringLiteral("No releases have been published yet."));
    // The arguments are swapped so that the lambda means "a is older than b", the strict order
    // max_element needs. Among equal versions the first in the feed wins. The list is not empty
    // here, so the result can be dereferenced.
    const auto newest = std::max_element(kept.cbegin(), kept.cend(), [](const Release& a, const Release& b) {
        return compareVersions(b.tag, a.tag) > 0;
    });

    UpdateInfo info;
    info.version = newest->tag;
    // The release is returned even when it is not newer; callers must look at this flag.
    info.isNewer = compareVersions(info.version, runningVersion) > 0;
    info.notes = jsonMemberText(newest->object, "body");
    // These bytes must match what was signed, down to the two spaces and the newline after each
    // line, the last included. A change of format or order here breaks existing signatures.
    info.signedList = info.version.toUtf8() + '\n';
    const Json& assets = jsonMember(newest->object, "assets");
    if (assets.is_array()) {
        for (const Json& asset : assets) {
            // An asset without a usable name or address is left out of both lists. One without a
            // digest is still added to assets but has no line in signedList.
            if (auto parsed = UpdateAsset::fromJson(asset)) {
                if (parsed->sha256)
                    info.signedList += parsed->sha256->toUtf8() + "  " + parsed->name.toUtf8() + '\n';
                info.assets.append(*parsed);
            }
        }
    }
    const Json& signature = jsonMember(newest->object, "signature");
    if (signature.is_string())
        info.signature = jsonString(signature).toLatin1();
    return info;
}

QUrl ReleaseFeed::defaultUrl()
{
#ifdef VELMORA_RELEASE_FEED_FROM_ENVIRONMENT
    // Only a build without a release key: a tester tries an update end to end against a feed of their own.
    if (const QString address = qEnvironmentVariable("VELMORA_RELEASE_FEED"); !address.isEmpty())
        return QUrl(address);
#endif
    // The project's web site; a build may name another feed (the build option VELMORA_RELEASE_FEED).
#ifdef VELMORA_RELEASE_FEED
    return QUrl(QStringLiteral(VELMORA_RELEASE_FEED));
#else
    return QUrl(QStringLiteral("https://velmora.app/releases.json"));
#endif
}

// An override replaces the feed whole, TLS configuration included. Otherwise tls stays empty and
// checkForUpdate leaves the client's own configuration alone.
ReleaseFeed ReleaseFeed::current()
{
    if (feedForTests())
        return *feedForTests();
    return ReleaseFeed{defaultUrl(), std::nullopt};
}

void ReleaseFeed::setForTests(std::optional<ReleaseFeed> feed) { feedForTests() = std::move(feed); }

// The parameters are taken by value because the coroutine outlives the call: its frame keeps them,
// and the client, across the co_await.
QCoro::Task<UpdateInfo> checkForUpdate(QString runningVersion, ReleaseFeed feed)
{
    // The answer decides what code is offered to run: only over https, redirects included.
    const std::unique_ptr<HttpClient> client = makeHttpClient();
    client->setHttpsOnly(true);
    if (feed.tls)
        client->setSslConfiguration(*feed.tls);
    Headers headers{{QStringLiteral("Accept"), QStringLiteral("application/json")}};
    auto fetching = client->get(feed.url, std::move(headers), 15s, kMaxFeedBytes, 15s);
    HttpResponse answer = co_await fetching;
    // Tested before the general status check, so that a feed not there yet reads the same to the
    // user as one without suitable entries.
    if (answer.status == 404)
        throw Error(QStringLiteral("No releases have been published yet."));
    if (answer.status != 200)
        throw Error(QStringLiteral("The update server answered %1.").arg(answer.status));
    co_return chooseRelease(answer.body, answer.contentType, runningVersion);
}

}  // namespace velmora
