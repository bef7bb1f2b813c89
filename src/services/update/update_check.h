#pragma once

#include "platform/errors.h"
#include "platform/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <optional>

namespace velmora {

// One downloadable file of a release.
struct UpdateAsset {
    QString name;
    QString url;
    qint64 size = 0;                // bytes; 0 when the feed gives none
    std::optional<QString> sha256;  // lower-case hexadecimal; none when the feed gives no usable digest

    // None when "name" or "browser_download_url" is not text.
    static std::optional<UpdateAsset> fromJson(const Json& object);
};

// The newest suitable release of the feed.
struct UpdateInfo {
    QString version;  // the tag without one leading "v"
    bool isNewer = false;
    QString notes;
    QList<UpdateAsset> assets;
    // What a release key signs: the tag, then one "<sha256>  <name>" line per asset with a digest, in feed
    // order; and the release's "signature" (Base64), empty when the feed carries none.
    QByteArray signedList;
    QByteArray signature;
};

// A parsed version text: dotted numbers, then an optional pre-release label and number.
struct AppVersion {
    QList<qint64> numbers{0};
    std::optional<int> preRank;  // none: a release; 0 alpha, 1 beta and other labels, 2 release candidate
    qint64 preNumber = 0;

    // Letters, missing parts and trailing text read as far as they go; a number beyond 64 bits throws
    // VersionFormatError.
    static AppVersion parse(const QString& text);
    // Negative, zero or positive: positive when this version is newer.
    int compareTo(const AppVersion& other) const;
};

// A version text with a number beyond 64 bits.
class VersionFormatError : public Error {
public:
    using Error::Error;
};

int compareVersions(const QString& a, const QString& b);
bool isPrerelease(const QString& version);
// "tag_name" without one leading "v" or "V"; empty when absent or not text.
QString tagOf(const Json& release);

// Picks the newest release of a feed answer that suits the running version (pure; throws Error with the
// message for the user). A release entry with a field of the wrong type, or a tag that cannot be read, is
// skipped: one bad entry must not keep every user from the good ones.
UpdateInfo chooseRelease(const QByteArray& body, const QByteArray& contentType, const QString& runningVersion);

// Where the release feed is read. The address is the project's web site; tests point it at a loopback https
// server with a certificate authority of their own.
struct ReleaseFeed {
    QUrl url;
    std::optional<QSslConfiguration> tls;

    static QUrl defaultUrl();
    // The feed of this run: the default, or what setForTests chose.
    static ReleaseFeed current();
    static void setForTests(std::optional<ReleaseFeed> feed);
};

// Fetches the feed (15 seconds for the whole request) and picks the release; fails with a message meant for
// the user.
QCoro::Task<UpdateInfo> checkForUpdate(QString runningVersion, ReleaseFeed feed = ReleaseFeed::current());

}  // namespace velmora
