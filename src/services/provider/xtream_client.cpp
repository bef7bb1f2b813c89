/*
 * Signs in to an Xtream server, fetches its six lists and builds a catalogue from them. The
 * sign-in answer is read whole as Json; the lists go through simdjson's on-demand parser, which
 * moves front to back and copies out the wanted members as text. Bytes pass from fetchRaw to
 * parseCatalog, which needs no client and can therefore run on another thread through
 * xtreamParseJob. Faults inside a list travel as JsonFault and leave ListReader as a FormatError
 * naming the list. Requests take what they need from the client before they first wait.
 */
#include "services/provider/xtream_client.h"

#include "platform/clock.h"
#include "platform/text.h"
#include "services/provider/http_client.h"
#include "services/provider/m3u_parser.h"
#include "services/provider/net_config.h"

#include <QRegularExpression>
#include <QUtf8StringView>

#include <simdjson.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace velmora {

// ------------------------------------------------------------------ reading rules

namespace xtream {

namespace {
// Provider JSON is read and written out by recursive code: the nesting bound of every outside JSON.
constexpr int kMaxDepth = maxJsonDepth;
}  // namespace

// Gives null for a missing member and also for a value that is no object, so callers need not test
// first. The pointer leads into `object` and is good only while that lives unchanged.
const Json* member(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

// A missing member reads as the text "null", which wholeNumber refuses and which never equals "1";
// callers thus need no separate test for absence.
QString textForm(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    return value ? jsonTextForm(*value) : QStringLiteral("null");
}

// Takes an optional sign and decimal digits, with blanks around them allowed. Empty text, a lone
// sign, "12.5" and numbers beyond 64 bits give none.
std::optional<qint64> wholeNumber(QStringView text)
{
    text = trimView(text);
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    // The negative range reaches one further than the positive one, so the largest allowed
    // magnitude depends on the sign.
    const quint64 limit = quint64(LLONG_MAX) + (negative ? 1 : 0);
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const unsigned digit = c - u'0';
        // Tests before multiplying, as the product itself could overflow. With the positive limit
        // 9223372036854775807 and value 922337203685477580, a next digit 7 still fits, while 8
        // lowers the quotient to 922337203685477579 and is refused.
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    // The negation is done unsigned, because the magnitude of the smallest qint64 has no positive
    // qint64 counterpart.
    return negative ? qint64(0 - value) : qint64(value);
}

Json decode(const QByteArray& bytes)
{
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd(), [](int depth, Json::parse_event_t, Json&) {
            // Thrown while the text is still being read, so a deeply nested answer is given up
            // before it is built in full. FormatError is no Json::exception and passes the catch
            // below.
            if (depth > kMaxDepth)
                throw FormatError(QStringLiteral("The server's answer is nested too deeply"));
            return true;
        });
    } catch (const Json::exception&) {
        // The encoding is examined only after parsing has failed, to choose the message; a good
        // answer does not pay for a second pass.
        if (!QUtf8StringView(bytes).isValidUtf8())
            throw FormatError(QStringLiteral("The server's answer is not valid UTF-8 text"));
        throw FormatError(QStringLiteral("The server's answer is not valid JSON"));
    }
}

QString pathSegment(const QString& text)
{
    // Keeps what a path segment may hold as it is, so ordinary logins give the same addresses as always.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!$&'()*+,;=:@")));
}

// Spaces are written as "+", as forms do. A real plus has already become "%2B" by then, so the two
// stay apart: "a b+c" gives "a+b%2Bc".
QString formValue(const QString& text)
{
    QByteArray encoded = QUrl::toPercentEncoding(text);
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

}  // namespace xtream

using namespace xtream;

// ------------------------------------------------------------------ list parsing (simdjson on-demand)

namespace {

// Treats empty text like an absent value, so that an item carries no empty picture, rating or
// guide id.
std::optional<QString> nonEmpty(std::optional<QString> text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

// Carries a simdjson error code up through the nested readers to ListReader::forEach, which alone
// knows the list's name for the message.
struct JsonFault {
    simdjson::error_code code;
};

void check(simdjson::error_code code)
{
    if (code != simdjson::SUCCESS)
        throw JsonFault{code};
}

// A JSON string token decoded as a UTF-16 runtime does, keeping lone surrogates ("\ud83d" cut from an emoji)
// that a strict decoder refuses. None for a token that is not a valid string.
std::optional<QString> decodeStringToken(std::string_view raw)
{
    // The raw token simdjson hands out may include the blanks that follow it, which would hide the
    // closing quote.
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\n' || raw.back() == '\r'))
        raw.remove_suffix(1);
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return std::nullopt;
    raw = raw.substr(1, raw.size() - 2);
    QString out;
    size_t run = 0;  // start of the pending run of plain bytes
    // Plain bytes are converted a run at a time, so the bytes of one UTF-8 character stay
    // together. For ab\ncd with an escaped line feed, "ab" is written at the backslash, then the
    // line feed, and "cd" by the last flush.
    const auto flush = [&](size_t end) {
        if (end > run)
            out += QString::fromUtf8(raw.data() + run, qsizetype(end - run));
    };
    for (size_t i = 0; i < raw.size();) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        // JSON allows control characters in a string only in escaped form.
        if (c < 0x20)
            return std::nullopt;
        if (c != '\\') {
            ++i;
            continue;
        }
        flush(i);
        if (i + 1 >= raw.size())
            return std::nullopt;
        const char e = raw[i + 1];
        i += 2;
        switch (e) {
        case '"': out += u'"'; break;
        case '\\': out += u'\\'; break;
        case '/': out += u'/'; break;
        case 'b': out += u'\b'; break;
        case 'f': out += u'\f'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case 'u': {
            if (i + 4 > raw.size())
                return std::nullopt;
            bool ok = false;
            const uint unit = QByteArray(raw.data() + i, 4).toUInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            // Each escape adds one UTF-16 unit without looking for a partner: two halves in a row
            // form their character by themselves, and a single half stays as it is.
            out += QChar(char16_t(unit));
            i += 4;
            break;
        }
        default:
            return std::nullopt;
        }
        // The next plain run starts behind the escape; without this its source bytes would be
        // written out too.
        run = i;
    }
    flush(raw.size());
    return out;
}

// Elements without an id are passed over: a "null" id would be shared by every such item.
bool hasId(const std::optional<QString>& id)
{
    return id && !id->isEmpty();
}

namespace od = simdjson::ondemand;

// A nested list or object of an element, read by our own JSON (whose reader and writer recurse) only up to
// the nesting depth of the sign-in's reader.
std::optional<Json> parseNested(std::string_view raw)
{
    // The two failures leave by different ways: bad syntax gives none, while too deep nesting
    // throws a JsonFault that passes the catch, so that the final message can tell them apart.
    try {
        return Json::parse(raw.begin(), raw.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxDepth)
                throw JsonFault{simdjson::DEPTH_ERROR};
            return true;
        });
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// A text field is cut where the playlist reader's lines end: huge names must not fill the memory.
std::string_view cutField(std::string_view text)
{
    if (text.size() <= size_t(kM3uMaxLineBytes))
        return text;
    // Bytes of the form 10xxxxxx continue a character. If the cut falls on the second byte of a
    // three-byte character, n moves back one to its first byte and the whole character is left
    // out.
    size_t n = size_t(kM3uMaxLineBytes);
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;  // not inside a UTF-8 sequence
    return text.substr(0, n);
}

QString cutField(QString text)
{
    if (text.size() > kM3uMaxLineBytes) {
        qsizetype n = kM3uMaxLineBytes;
        // Here the limit counts UTF-16 units; a first half whose second half would be cut off is
        // dropped as well.
        if (text[n - 1].isHighSurrogate())
            --n;
        text.truncate(n);
    }
    return text;
}

// The text form of a value; none for JSON null. Numbers, flags, lists and objects are written out exactly as
// jsonTextForm writes them for our own JSON.
std::optional<QString> textOf(od::value value)
{
    od::json_type type;
    check(value.type().get(type));
    switch (type) {
    case od::json_type::string: {
        // Taken before get_string, which moves the reader past the value; the lenient decoder
        // below still needs the source text.
        const std::string_view token = value.raw_json_token();
        std::string_view text;
        if (value.get_string().get(text) == simdjson::SUCCESS) {
            text = cutField(text);
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        if (auto decoded = decodeStringToken(token))
            return cutField(std::move(*decoded));
        throw JsonFault{simdjson::STRING_ERROR};
    }
    case od::json_type::number: {
        const std::string_view token = value.raw_json_token();
        od::number n;
        if (value.get_number().get(n) == simdjson::SUCCESS) {
            // Whole numbers keep all their digits by staying integers: 18446744073709551615 fits
            // the unsigned case, while a double would round it. This matters for ids, which become
            // part of addresses.
            switch (n.get_number_type()) {
            case od::number_type::signed_integer: return QString::number(n.get_int64());
            case od::number_type::unsigned_integer: return QString::number(n.get_uint64());
            default: return jsonTextForm(Json(n.get_double()));
            }
        }
        // Whatever simdjson does not take as a number: as our own JSON reads it, or a failure.
        if (auto parsed = parseJson(QByteArray(token.data(), qsizetype(token.size()))); parsed && parsed->is_number())
            return jsonTextForm(*parsed);
        throw JsonFault{simdjson::NUMBER_ERROR};
    }
    case od::json_type::boolean: {
        bool b = false;
        check(value.get_bool().get(b));
        return b ? QStringLiteral("true") : QStringLiteral("false");
    }
    case od::json_type::null: {
        bool isNull = false;
        // The type is told from the first letter alone, so the word still has to be checked:
        // something like "nope" also arrives here and must fail.
        check(value.is_null().get(isNull));
        if (!isNull)
            throw JsonFault{simdjson::N_ATOM_ERROR};
        return std::nullopt;
    }
    case od::json_type::array:
    case od::json_type::object: {
        // raw_json gives the source text of the whole nested value and moves the outer reader past
        // it, so the next member can be read afterwards.
        std::string_view raw;
        if (type == od::json_type::array) {
            od::array a;
            check(value.get_array().get(a));
            check(a.raw_json().get(raw));
        } else {
            od::object o;
            check(value.get_object().get(o));
            check(o.raw_json().get(raw));
        }
        const auto parsed = parseNested(raw);
        if (!parsed)
            throw JsonFault{simdjson::TAPE_ERROR};
        return cutField(jsonTextForm(*parsed));
    }
    }
    throw JsonFault{simdjson::INCORRECT_TYPE};
}

// The members `keys` of one object, absent and null both none; a later duplicate key wins.
template <size_t N>
using Members = std::array<std::optional<QString>, N>;

// Goes through the object once, in the order of its text, since on-demand values cannot be
// revisited cheaply. `out` must come in empty: a key that never turns up leaves its place
// untouched.
template <size_t N>
void readMembers(od::object object, const std::array<std::string_view, N>& keys, Members<N>& out)
{
    for (auto field : object) {
        std::string_view key;
        check(field.unescaped_key().get(key));
        for (size_t i = 0; i < N; ++i) {
            if (key == keys[i]) {
                od::value value;
                check(field.value().get(value));
                // Overwrites whatever an earlier duplicate left, even with none: "name":"A"
                // followed by "name":null ends without a name.
                out[i] = textOf(value);
                break;
            }
        }
    }
}

// The text without the blanks JSON allows around a value.
std::string_view withoutBlanks(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // Text made of blanks alone has no first character to cut from and gives an empty view.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Reads one of the six lists: JSON null is an empty list, anything but an array a failure; elements that
// are not objects are passed over.
class ListReader {
public:
    // Hands each object's wanted members to `onElement`, in list order; the callback may move them
    // out. Elements are delivered before the rest of the list is checked, so a later fault can
    // follow earlier calls, and the caller must then discard what it gathered. `what` serves the
    // error messages only.
    template <size_t N, typename Fn>
    void forEach(const QByteArray& bytes, const QString& what, const std::array<std::string_view, N>& keys, Fn&& onElement)
    {
        // A UTF-8 byte-order mark before the answer is no part of it (panels written in PHP often send one).
        std::string_view text(bytes.constData(), size_t(bytes.size()));
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        // simdjson reads a little past the end of its input, so the text is copied into a buffer
        // with room for that. The buffer must outlive the document and all views taken from it.
        const simdjson::padded_string padded(text);
        try {
            od::document doc;
            check(m_parser.iterate(padded).get(doc));
            od::json_type type;
            check(doc.type().get(type));
            if (type == od::json_type::null) {
                // The text itself says whether it is null: the parser takes "null" with one blank after it for
                // something else.
                if (withoutBlanks(text) != "null")
                    throw JsonFault{simdjson::N_ATOM_ERROR};
                return;
            } else if (type == od::json_type::array) {
                od::array array;
                check(doc.get_array().get(array));
                for (auto element : array) {
                    od::value value;
                    check(element.get(value));
                    od::json_type elementType;
                    check(value.type().get(elementType));
                    // Asked before get_object, which would report an error for a number or string
                    // and so fail the whole list instead of one element.
                    if (elementType != od::json_type::object)
                        continue;
                    od::object object;
                    check(value.get_object().get(object));
                    Members<N> members;
                    readMembers(object, keys, members);
                    onElement(members);
                }
            } else {
                throw FormatError(QStringLiteral("The server's answer for %1 is not a list").arg(what));
            }
            // Anything after the value makes the answer invalid JSON.
            const char* rest = nullptr;
            // Success means that something still stands behind the closed array, as in "[] x"; at
            // the true end simdjson reports an error here, and that is the good case.
            if (doc.current_location().get(rest) == simdjson::SUCCESS)
                throw JsonFault{simdjson::TRAILING_CONTENT};
        } catch (const JsonFault& fault) {
            // Encoding and nesting get their own messages; the remaining codes all count as
            // invalid JSON.
            if (fault.code == simdjson::UTF8_ERROR)
                throw FormatError(QStringLiteral("The server's answer for %1 is not valid UTF-8 text").arg(what));
            if (fault.code == simdjson::DEPTH_ERROR)
                throw FormatError(QStringLiteral("The server's answer for %1 is nested too deeply").arg(what));
            throw FormatError(QStringLiteral("The server's answer for %1 is not valid JSON").arg(what));
        }
    }

private:
    // Kept between lists so that its working memory is used again. It serves one document at a
    // time, so `onElement` must not start another read with the same reader.
    od::parser m_parser;
};

QList<Category> readCategories(ListReader& reader, const QByteArray& bytes, const QString& what)
{
    static constexpr std::array<std::string_view, 2> keys = {"category_id", "category_name"};
    QList<Category> out;
    reader.forEach(bytes, what, keys, [&](Members<2>& m) {
        // A missing id or name becomes the text "null". The item readers do the same with a
        // missing category_id, so such items and such a category still meet.
        out.append(Category{m[0].value_or(QStringLiteral("null")), m[1].value_or(QStringLiteral("null"))});
    });
    return out;
}

QList<MediaItem> readLive(ListReader& reader, const QByteArray& bytes, const QString& prefix,
                          const std::optional<QString>& owner)
{
    // The names are positions in `keys` and in the members read from them; both must be kept in
    // the same order.
    enum { id, name, icon, cat, epg, archive, archiveDays };
    static constexpr std::array<std::string_view, 7> keys = {
        "stream_id", "name", "stream_icon", "category_id", "epg_channel_id", "tv_archive", "tv_archive_duration"};
    QList<MediaItem> out;
    reader.forEach(bytes, QStringLiteral("live channels"), keys, [&](Members<7>& m) {
        if (!hasId(m[id]))
            return;
        MediaItem::Fields f;
        f.kind = MediaKind::live;
        f.url = prefix + *m[id] + QStringLiteral(".m3u8");
        f.id = std::move(*m[id]);
        f.src = owner;
        f.name = m[name].value_or(QStringLiteral("null"));
        f.poster = nonEmpty(std::move(m[icon]));
        f.cat = m[cat].value_or(QStringLiteral("null"));
        f.epg = nonEmpty(std::move(m[epg]));
        // The number 1 and the string "1" both arrive as the text "1". A flagged channel gets at
        // least one day: "7" gives 7, while "0", an unreadable or a missing duration gives 1.
        if (m[archive] == QStringLiteral("1")) {
            const qint64 days = wholeNumber(m[archiveDays].value_or(QStringLiteral("null"))).value_or(0);
            f.arch = int(std::clamp<qint64>(days, 1, INT_MAX));
        }
        out.append(MediaItem(std::move(f)));
    });
    return out;
}

QList<MediaItem> readMovies(ListReader& reader, const QByteArray& bytes, const QString& prefix,
                            const std::optional<QString>& owner)
{
    enum { id, name, icon, cat, rating, extension };
    static constexpr std::array<std::string_view, 6> keys = {"stream_id",   "name",   "stream_icon",
                                                             "category_id", "rating", "container_extension"};
    QList<MediaItem> out;
    reader.forEach(bytes, QStringLiteral("films"), keys, [&](Members<6>& m) {
        if (!hasId(m[id]))
            return;
        MediaItem::Fields f;
        f.kind = MediaKind::movie;
        // An absent or empty extension falls back to mp4, so the address never ends in a bare dot:
        // id "42" then gives "42.mp4".
        const QString ext = nonEmpty(std::move(m[extension])).value_or(QStringLiteral("mp4"));
        f.url = prefix + *m[id] + u'.' + ext;
        f.id = std::move(*m[id]);
        f.src = owner;
        f.name = m[name].value_or(QStringLiteral("null"));
        f.poster = nonEmpty(std::move(m[icon]));
        f.cat = m[cat].value_or(QStringLiteral("null"));
        f.rating = nonEmpty(std::move(m[rating]));
        out.append(MediaItem(std::move(f)));
    });
    return out;
}

// Works like the readers above, but sets no address: a series entry takes just its id and its
// descriptive fields from this list.
QList<MediaItem> readSeries(ListReader& reader, const QByteArray& bytes, const std::optional<QString>& owner)
{
    enum { id, name, cover, rating, plot, cat };
    static constexpr std::array<std::string_view, 6> keys = {"series_id", "name", "cover", "rating", "plot", "category_id"};
    QList<MediaItem> out;
    reader.forEach(bytes, QStringLiteral("series"), keys, [&](Members<6>& m) {
        if (!hasId(m[id]))
            return;
        MediaItem::Fields f;
        f.kind = MediaKind::series;
        f.id = std::move(*m[id]);
        f.src = owner;
        f.name = m[name].value_or(QStringLiteral("null"));
        f.poster = nonEmpty(std::move(m[cover]));
        f.rating = nonEmpty(std::move(m[rating]));
        f.plot = nonEmpty(std::move(m[plot]));
        f.cat = m[cat].value_or(QStringLiteral("null"));
        out.append(MediaItem(std::move(f)));
    });
    return out;
}

// The catalogue of the six lists; `login` is the escaped "user/password/" of play addresses.
Catalog parseLists(const QString& base, const QString& login, const QList<QByteArray>& lists,
                   const std::optional<QString>& owner)
{
    // One reader serves all six lists, one after another. The positions used below must follow the
    // order of kListActions, in which fetchRaw delivers them; a fault in any list throws and no
    // partial catalogue comes out.
    ListReader reader;
    Catalog catalog;
    catalog.liveCategories = readCategories(reader, lists[0], QStringLiteral("live categories"));
    catalog.live = readLive(reader, lists[1], base + QStringLiteral("/live/") + login, owner);
    catalog.movieCategories = readCategories(reader, lists[2], QStringLiteral("film categories"));
    catalog.movies = readMovies(reader, lists[3], base + QStringLiteral("/movie/") + login, owner);
    catalog.seriesCategories = readCategories(reader, lists[4], QStringLiteral("series categories"));
    catalog.series = readSeries(reader, lists[5], owner);
    return catalog;
}

// A number outside the int range gives none instead of being cut to some other number.
std::optional<int> toInt(std::optional<qint64> n)
{
    if (!n || *n < INT_MIN || *n > INT_MAX)
        return std::nullopt;
    return int(*n);
}

}  // namespace

// ------------------------------------------------------------------ AccountInfo

AccountInfo AccountInfo::fromUserInfo(const Json& userInfo)
{
    AccountInfo info;
    const Json* status = member(userInfo, "status");
    // A missing or null status counts as "Active"; an empty text sent by the server is kept.
    info.status = status && !status->is_null() ? jsonTextForm(*status) : QStringLiteral("Active");
    // Missing, unreadable, zero and negative dates all leave `expires` unset, which describe
    // reports as "No expiry date".
    if (const auto secs = wholeNumber(textForm(userInfo, "exp_date")); secs && *secs >= 1) {
        const QDateTime when = QDateTime::fromSecsSinceEpoch(*secs);
        if (when.isValid())
            info.expires = when;
    }
    info.maxConnections = toInt(wholeNumber(textForm(userInfo, "max_connections")));
    info.activeConnections = toInt(wholeNumber(textForm(userInfo, "active_cons")));
    info.trial = textForm(userInfo, "is_trial") == u"1";
    return info;
}

std::optional<int> AccountInfo::daysLeft() const
{
    if (!expires)
        return std::nullopt;
    // Division drops the fraction on both sides of zero: 36 hours ahead gives 1, twelve hours
    // ahead or past gives 0, and 24 hours past gives -1.
    const qint64 ms = expires->toMSecsSinceEpoch() - Clock::current().nowMs();
    return int(ms / 86'400'000);  // toward zero
}

QStringList AccountInfo::describe() const
{
    QStringList lines;
    lines << (trial ? status + QStringLiteral(" (trial)") : status);
    if (!expires) {
        lines << QStringLiteral("No expiry date");
    } else {
        const QDate d = expires->date();
        const QString date = QString::number(d.year()) + u'-' + QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'))
            + u'-' + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
        // Can be read directly, because daysLeft gives none only without an expiry date, and that
        // case was handled above.
        const int days = *daysLeft();
        if (days >= 0) {
            const QString phrase = days == 0 ? QStringLiteral("today")
                : days == 1                  ? QStringLiteral("in 1 day")
                                             : QStringLiteral("in %1 days").arg(days);
            lines << QStringLiteral("Expires ") + date + QStringLiteral(" (") + phrase + u')';
        } else {
            lines << QStringLiteral("Expired on ") + date;
        }
    }
    // Without a known maximum there is no such line. An unknown number in use is shown as 0, as in
    // "0 of 2 connections in use".
    if (maxConnections) {
        lines << QString::number(activeConnections.value_or(0)) + QStringLiteral(" of ") + QString::number(*maxConnections)
                + (*maxConnections == 1 ? QStringLiteral(" connection") : QStringLiteral(" connections"))
                + QStringLiteral(" in use");
    }
    return lines;
}

// ------------------------------------------------------------------ XtreamClient

XtreamClient::XtreamClient(const QString& base, QString username, QString password, HttpClient* http)
    : m_base(trimBase(base)),
      m_username(std::move(username)),
      m_password(std::move(password)),
      m_http(http ? http : &appHttp()),
      m_session(std::make_shared<Session>())
{
}

QString XtreamClient::trimBase(const QString& address)
{
    QString base = trimText(address);
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

// An empty action is left out, which makes the sign-in request. Keys and values are encoded here,
// so callers pass them plain; encoding them earlier would do it twice.
QUrl XtreamClient::api(const QString& action, const Params& extra) const
{
    QString query = QStringLiteral("username=") + formValue(m_username) + QStringLiteral("&password=") + formValue(m_password);
    if (!action.isEmpty())
        query += QStringLiteral("&action=") + formValue(action);
    for (const auto& [key, value] : extra)
        query += u'&' + formValue(key) + u'=' + formValue(value);
    return QUrl(m_base + QStringLiteral("/player_api.php?") + query);
}

// The address comes by value because the coroutine outlives the call expression. No member is read
// after the wait, so the request in flight does not depend on this object.
QCoro::Task<QByteArray> XtreamClient::getBytes(QUrl url) const
{
    HttpClient* http = m_http;
    const HttpResponse response =
        co_await http->get(std::move(url), NetConfig::headers(), kTimeLimit, HttpClient::kMaxBodyBytes, kTimeLimit);
    if (response.status != 200)
        throw Error(QStringLiteral("Server returned ") + QString::number(response.status));
    co_return response.body;
}

// Receives the body in pieces and charges each to `left`, which the requests for the lists share;
// the limit thus holds for their sum and not just for each one.
QCoro::Task<QByteArray> XtreamClient::getBytes(QUrl url, std::shared_ptr<qint64> left, qint64 budget) const
{
    HttpClient* http = m_http;
    // Shared with the callback, which fills it while this coroutine waits.
    auto body = std::make_shared<BodyBuffer>();
    auto streaming = http->stream(std::move(url), NetConfig::headers(), kTimeLimit, HttpClient::kMaxBodyBytes,
                                  kTimeLimit, 0, [body, left, budget](int, QByteArray piece) -> QCoro::Task<> {
                                      *left -= piece.size();
                                      // The piece is charged before it is stored, so one that
                                      // breaks the budget is never added. The count then stays
                                      // below zero and the next piece of any sibling request fails
                                      // too. The message shows the budget in MB: 104857600 >> 20
                                      // is 100.
                                      if (*left < 0)
                                          throw NetworkError(NetworkError::Kind::tooLarge,
                                                             QStringLiteral("The lists are larger than %1 MB together")
                                                                 .arg(budget >> 20));
                                      body->append(piece);
                                      co_return;
                                  });
    const HttpHead head = co_await streaming;
    // The status is looked at after the body has come in, so the body of an error answer uses up
    // budget as well.
    if (head.status != 200)
        throw Error(QStringLiteral("Server returned ") + QString::number(head.status));
    co_return body->take();
}

QCoro::Task<Json> XtreamClient::get(QUrl url) const
{
    const QByteArray bytes = co_await getBytes(std::move(url));
    co_return decode(bytes);
}

QCoro::Task<> XtreamClient::authenticate()
{
    // This copy of the pointer keeps the session alive across the wait, whatever happens to the
    // client meanwhile.
    const std::shared_ptr<Session> session = m_session;
    const Json answer = co_await get(api(QString()));
    const Json* userInfo = member(answer, "user_info");
    // Success is judged by "auth" in the answer and not by the HTTP status alone. A refusal throws
    // before the session is written, so earlier account data stays as it was.
    if (!userInfo || !userInfo->is_object() || textForm(*userInfo, "auth") != u"1")
        throw Error(QStringLiteral("Invalid credentials"));
    const Json* serverInfo = member(answer, "server_info");
    session->account = AccountInfo::fromUserInfo(*userInfo);
    // Without server_info a null value goes in, which gives an offset of zero.
    session->clockOffset = serverClockOffset(serverInfo ? *serverInfo : Json());
}

QCoro::Task<QList<QByteArray>> XtreamClient::fetchRaw() const
{
    // All six at once, from one byte budget; the result keeps their order.
    auto left = std::make_shared<qint64>(m_listsBudget);
    std::vector<QCoro::Task<QByteArray>> requests;
    requests.reserve(kListActions.size());
    // Calling getBytes already starts its request, so the loop launches them all before the first
    // one is awaited.
    for (const std::string_view action : kListActions)
        requests.push_back(
            getBytes(api(QString::fromLatin1(action.data(), qsizetype(action.size()))), left, m_listsBudget));
    QList<QByteArray> lists;
    // Awaited in list order, whichever finishes first; a failure is thrown when its own turn
    // comes.
    for (auto& request : requests)
        lists.append(co_await request);
    co_return lists;
}

Catalog XtreamClient::parseCatalog(const QString& base, const QString& username, const QString& password,
                                   const QList<QByteArray>& lists, const std::optional<QString>& owner)
{
    // parseLists reads positions 0 to 5 without asking, so the number is checked first.
    if (lists.size() != int(kListActions.size()))
        throw FormatError(QStringLiteral("An Xtream catalogue needs six lists, got %1").arg(lists.size()));
    // Play addresses carry the login in their path, so each part is escaped by itself and the
    // slashes are added afterwards: "a/b" and "c" give "a%2Fb/c/".
    const QString login = pathSegment(username) + u'/' + pathSegment(password) + u'/';
    return parseLists(base, login, lists, owner);
}

std::function<Catalog()> XtreamClient::xtreamParseJob(QString base, QString username, QString password,
                                                     QList<QByteArray> lists, std::optional<QString> owner)
{
    // The job owns all its input and refers to no client, so it may run on another thread after
    // the client is gone. It only reads that input and can therefore be run again.
    return [base = std::move(base), username = std::move(username), password = std::move(password),
            lists = std::move(lists), owner = std::move(owner)] {
        return parseCatalog(base, username, password, lists, owner);
    };
}

// Here the login stands in the query and follows the form rules: a space is written "+", where
// play addresses have "%20".
QString XtreamClient::xmltvUri() const
{
    return m_base + QStringLiteral("/xmltv.php?username=") + formValue(m_username) + QStringLiteral("&password=")
        + formValue(m_password);
}

// Finds how far the server's wall clock is from UTC by comparing two readings of the same moment.
// With timestamp_now 1700000000 (22:13:20 UTC) and time_now "2023-11-14 23:13:25" the difference
// is 3605 seconds, which rounds to 3600. Missing or unusable values give zero.
std::chrono::seconds XtreamClient::serverClockOffset(const Json& serverInfo)
{
    using std::chrono::seconds;
    if (!serverInfo.is_object())
        return seconds{0};
    const auto stamp = wholeNumber(textForm(serverInfo, "timestamp_now"));
    // Anchored at the start only, so text after the seconds, such as a fraction, does no harm.
    static const QRegularExpression timeNow(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})[ T](\d{2}):(\d{2}):(\d{2}))"));
    const auto m = timeNow.match(textForm(serverInfo, "time_now"));
    if (!stamp || !m.hasMatch())
        return seconds{0};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The local time is deliberately taken as UTC: its distance from the true timestamp is then
    // the offset itself.
    const QDateTime server(date, time, Qt::UTC);
    // The pattern checks digits alone; a month 13 or an hour 25 is caught here.
    if (!server.isValid())
        return seconds{0};
    // Time zones lie on quarter hours, so rounding to 900 seconds removes the small gap between
    // the two readings.
    const double quarters = std::round(double(server.toSecsSinceEpoch() - *stamp) / 900.0);  // halves away from 0
    const double offset = quarters * 900.0;
    // 50400 seconds are 14 hours. Exactly that much is still accepted in either direction; beyond
    // it the two values do not describe one moment and no offset is applied.
    if (std::abs(offset) > 50'400.0)
        return seconds{0};
    return seconds{qint64(offset)};
}

}  // namespace velmora
