#pragma once

#include "models/media_item.h"
#include "models/tmdb_info.h"
#include "platform/errors.h"
#include "platform/json.h"
#include "services/provider/xtream_episode.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace velmora {

class HttpClient;

// A provider answer that is not what the interface promises: not UTF-8, not JSON, or of the wrong shape.
class FormatError : public Error {
public:
    using Error::Error;
};

// The account facts of an Xtream sign-in ("user_info").
struct AccountInfo {
    QString status;
    std::optional<QDateTime> expires;  // local time
    std::optional<int> maxConnections;
    std::optional<int> activeConnections;
    bool trial = false;

    static AccountInfo fromUserInfo(const Json& userInfo);

    // The lines of the source settings page: status, expiry, connections in use.
    QStringList describe() const;
    // Whole days from now (Clock::current) until expiry, cut toward zero; none without an expiry date.
    std::optional<int> daysLeft() const;

    friend bool operator==(const AccountInfo&, const AccountInfo&) = default;
};

// The client of one Xtream provider: sign-in, the six catalogue lists, play and guide addresses, and the
// per-item requests (short guide, catch-up address, film and series information, episodes).
//
// Copies share the sign-in facts. Requests keep running when the client is dropped; they never touch the
// client after their first wait.
class XtreamClient {
public:
    // Actions of the six lists, in the order of fetchRaw and parseCatalog.
    static constexpr std::array<std::string_view, 6> kListActions = {
        "get_live_categories", "get_live_streams", "get_vod_categories",
        "get_vod_streams",     "get_series_categories", "get_series"};
    // Time without progress after which a request fails, and the whole request's limit (which a fast body
    // stretches, see HttpClient::get).
    static constexpr std::chrono::seconds kTimeLimit{30};

    // `http` defaults to the shared client appHttp().
    XtreamClient(const QString& base, QString username, QString password, HttpClient* http = nullptr);

    // The address trimmed of white space and of every trailing "/": the form a client keeps.
    static QString trimBase(const QString& address);

    const QString& base() const { return m_base; }
    const QString& username() const { return m_username; }
    const QString& password() const { return m_password; }

    // Facts of the last successful sign-in; none before one.
    std::optional<AccountInfo> account() const { return m_session->account; }
    // How far the provider's clock is from UTC, in quarter hours; zero before a sign-in.
    std::chrono::seconds clockOffset() const { return m_session->clockOffset; }
    // Restores the offset of an earlier sign-in, kept with the cached lists, so that catch-up addresses of a
    // library rebuilt from the cache are right before the refresh signs in again.
    void setClockOffset(std::chrono::seconds offset) { m_session->clockOffset = offset; }

    // The bytes the six lists of one load may take together, unpacked, however many arrive at once.
    static constexpr qint64 kListsByteBudget = qint64(1) << 30;
    // Sets that budget for this client's loads (kListsByteBudget unless set).
    void setListsByteBudget(qint64 bytes) { m_listsBudget = bytes; }

    // Signs in; fails with "Invalid credentials" unless the provider confirms the login.
    QCoro::Task<> authenticate();
    // The six raw lists, in the order of kListActions; all or nothing.
    QCoro::Task<QList<QByteArray>> fetchRaw() const;

    // Turns the six raw lists into a catalogue. Pure: may run on any thread. Throws FormatError. With an
    // owner, every item comes out tagged with that source, as ownedBy would tag it, without a second record.
    static Catalog parseCatalog(const QString& base, const QString& username, const QString& password,
                                const QList<QByteArray>& lists, const std::optional<QString>& owner = std::nullopt);
    // The worker job of parseCatalog: only these values go in and only the catalogue comes out.
    static std::function<Catalog()> xtreamParseJob(QString base, QString username, QString password,
                                                   QList<QByteArray> lists, std::optional<QString> owner = std::nullopt);

    // The provider's XMLTV guide.
    QString xmltvUri() const;
    // The offset of the provider's wall clock from UTC, from the sign-in's "server_info".
    static std::chrono::seconds serverClockOffset(const Json& serverInfo);

    // ---- per-item requests
    QCoro::Task<QList<EpgEntry>> shortEpg(QString streamId) const;
    // The catch-up address of a programme; sends nothing.
    QString timeshiftUrl(const QString& streamId, const QDateTime& start, std::chrono::milliseconds duration) const;
    QCoro::Task<std::optional<TmdbInfo>> vodInfo(QString id) const;
    QCoro::Task<std::optional<TmdbInfo>> seriesInfo(QString id) const;
    static std::optional<TmdbInfo> parseInfo(const Json& answer);
    // Episodes sorted by season, then number.
    QCoro::Task<QList<Episode>> episodes(QString seriesId) const;
    static std::optional<int> episodeMinutes(const Json& info);

    // ---- requests
    using Params = QList<std::pair<QString, QString>>;
    // base + "/player_api.php" with username, password, action (when not empty) and `extra`, form-encoded.
    QUrl api(const QString& action, const Params& extra = {}) const;
    // A GET with the program's headers; status 200 gives the body, others fail "Server returned <code>".
    QCoro::Task<QByteArray> getBytes(QUrl url) const;
    // The same, the body counted against `left`, which other requests may share; fails once it is spent.
    QCoro::Task<QByteArray> getBytes(QUrl url, std::shared_ptr<qint64> left, qint64 budget) const;
    // getBytes decoded as strict UTF-8 JSON.
    QCoro::Task<Json> get(QUrl url) const;

private:
    struct Session {
        std::optional<AccountInfo> account;
        std::chrono::seconds clockOffset{0};
    };

    QString m_base;
    QString m_username;
    QString m_password;
    HttpClient* m_http;
    std::shared_ptr<Session> m_session;
    qint64 m_listsBudget = kListsByteBudget;
};

// Reading rules for provider JSON, shared by the list parser and the detail requests.
namespace xtream {

// The text form of a member: a JSON text as it is, numbers and flags written out, absent or null "null".
QString textForm(const Json& object, std::string_view key);
// The member when `object` is an object that has it (null included); otherwise nullptr.
const Json* member(const Json& object, std::string_view key);
// A whole number: optional sign and decimal digits, surrounding white space ignored; none otherwise.
std::optional<qint64> wholeNumber(QStringView text);
// Decodes a provider answer: strict UTF-8 and JSON, nesting bounded. Throws FormatError.
Json decode(const QByteArray& bytes);
// A user name or password as one segment of an address path: "/", "?", "#", "%", blanks and the like are
// escaped, so that any password gives the right address.
QString pathSegment(const QString& text);
// A query key or value as a form value (a blank as "+").
QString formValue(const QString& text);

}  // namespace xtream

}  // namespace velmora
