#pragma once

#include "models/media_item.h"
#include "platform/errors.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <utility>

namespace velmora {

// One subtitle the service offers for a title.
struct SubtitleHit {
    QString fileId;        // the first file's id, as text
    QString fileName;      // the file's name, else the release name, else empty
    QString language;      // as the service writes it, else empty
    qint64 downloadCount = 0;
    bool hearingImpaired = false;

    friend bool operator==(const SubtitleHit&, const SubtitleHit&) = default;
};

// A failure of the subtitle service meant for the user: one English sentence.
class SubtitleSearchError : public Error {
public:
    using Error::Error;
};

// Query parameters in the order they are sent.
using SubtitleQuery = QList<std::pair<QString, QString>>;

// Season and episode numbers in a name ("S01E02", "s1 e2", "1x02"); none when the name carries neither form.
std::optional<std::pair<int, int>> parseSeasonEpisode(const QString& name);

// The client of the OpenSubtitles REST API with the user's own key and account. It keeps nothing between
// calls: each request has a connection of its own, closed when it ends, and must be over within 20 s.
// Only https is spoken (plain http only to a loopback service, as tests run one), redirects are not
// followed (the key must not travel to another host), and answers are capped in size.
class SubtitleSearch {
public:
    static constexpr int kTimeoutMs = 20'000;
    static constexpr qint64 kMaxAnswerBytes = qint64(5) << 20;

    // The service's address; tests point the whole program at a loopback one.
    static QUrl defaultBase();
    static QUrl serviceBase();
    static void setServiceBase(const QUrl& base);  // an empty address restores the default

    SubtitleSearch(QString apiKey, QString username, QString password, QUrl base = serviceBase());

    const QString& apiKey() const { return m_apiKey; }
    const QUrl& base() const { return m_base; }

    // The search parameters for an item: its cleaned title, "episode" with season and episode when both are
    // given (the title then ends before the marker), else "movie" with the name's year when it has one; the
    // languages in lower case when given; ordered by download count.
    static SubtitleQuery queryFor(const MediaItem& item, std::optional<int> season, std::optional<int> episode,
                                  const QString& languages);
    // The hits of a search answer, in its order; entries without files or without a file id are skipped.
    // Throws Error on text that is not JSON or an entry of the wrong shape.
    static QList<SubtitleHit> parseHits(const QByteArray& body);

    // Throws SubtitleSearchError on an empty key or a refusal; network failures throw their own error.
    QCoro::Task<QList<SubtitleHit>> search(SubtitleQuery query) const;
    // Signs in when the account is given, asks for the hit's download link and fetches the file as text
    // (malformed UTF-8 replaced, never refused).
    QCoro::Task<QString> download(SubtitleHit hit) const;

private:
    static QCoro::Task<QList<SubtitleHit>> doSearch(SubtitleSearch self, SubtitleQuery query);
    static QCoro::Task<QString> doDownload(SubtitleSearch self, SubtitleHit hit);

    QString m_apiKey;
    QString m_username;
    QString m_password;
    QUrl m_base;
};

}  // namespace velmora
