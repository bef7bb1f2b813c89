/*
 * Turns synced values into envelope text and back, compares them, and merges a local and a remote
 * value against the one both sides last agreed on. mergeValue picks the path by kind: scalars are
 * taken whole, sets go through mergeSet, and maps and by-id values become JSON objects so that
 * mergeMembers can treat a map member and a record alike, before the result is written back as
 * text. No state is kept between calls. The base is what tells a deletion from an addition, so
 * without one the container merges join the two sides.
 */
#include "services/sync/sync_merge.h"

#include "platform/errors.h"

#include <set>

namespace velmora::SyncMerge {

namespace {

QString dump(const Json& j) { return toJsonText(j); }

// Rebuilds objects through a std::map, at every depth, so that members come out in name order and
// equal maps give equal text. Arrays keep their order, since there it carries meaning.
Json sorted(const Json& value)
{
    if (value.is_object()) {
        std::map<std::string, const Json*> members;
        for (auto it = value.begin(); it != value.end(); ++it)
            members.emplace(it.key(), &it.value());
        Json out = Json::object();
        for (const auto& [name, member] : members)
            out[name] = sorted(*member);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& element : value)
            out.push_back(sorted(element));
        return out;
    }
    return value;
}

// A map value is stored as the text of a JSON object. Null, unreadable text and any other JSON
// count as an empty map instead of an error.
Json asMap(const Json& value)
{
    if (value.is_string()) {
        if (auto parsed = parseJson(jsonString(value)); parsed && parsed->is_object())
            return std::move(*parsed);
    }
    return Json::object();
}

// Record id -> record, in the order of first appearance; a later record with the same id takes the earlier
// one's place. Anything that is not a record with an id is left out.
Json byId(const QString& key, const Json& value)
{
    Json out = Json::object();
    const auto add = [&](const Json& record) {
        if (!record.is_object())
            return;
        if (const auto id = SyncPolicy::idOf(key, record))
            out[id->toStdString()] = record;
    };
    // Two stored shapes are accepted: one text holding the whole array, or an array of texts with
    // one record each. An entry that does not parse is skipped, but idOf may still throw on an id
    // of the wrong type.
    if (value.is_string()) {
        const auto parsed = parseJson(jsonString(value));
        if (parsed && parsed->is_array()) {
            for (const Json& record : *parsed)
                add(record);
        }
    } else if (value.is_array()) {
        for (const Json& element : value) {
            if (!element.is_string())
                continue;
            if (const auto parsed = parseJson(jsonString(element)))
                add(*parsed);
        }
    }
    return out;
}

// Undoes byId: a text shape gives one text with the whole array, any other shape gives an array
// with one text per record. The ids are dropped, as the records carry them.
Json fromById(const Json& shape, const Json& records)
{
    Json list = Json::array();
    for (const auto& record : records)
        list.push_back(record);
    if (shape.is_string())
        return dump(list).toStdString();
    Json texts = Json::array();
    for (const Json& record : list)
        texts.push_back(dump(record).toStdString());
    return texts;
}

// Null is an empty set, but a malformed value throws. Read as empty, it would make mergeSet take
// every base member for deleted on this device.
std::vector<QString> setMembers(const Json& value)
{
    if (value.is_null())
        return {};
    if (!value.is_array())
        throw Error(QStringLiteral("type error: a synced set is not a list"));
    std::vector<QString> out;
    for (const Json& element : value) {
        if (!element.is_string())
            throw Error(QStringLiteral("type error: a synced set holds something that is not a text"));
        out.push_back(jsonString(element));
    }
    return out;
}

Json toList(const std::vector<QString>& members)
{
    Json out = Json::array();
    for (const QString& m : members)
        out.push_back(m.toStdString());
    return out;
}

// Keeps the server's order and appends local additions. With base [a, b], local [b, c] and remote
// [a, b, d], a counts as deleted here, so the result is [b, d, c].
Json mergeSet(const Json& base, bool hasBase, const Json& local, const Json& remote)
{
    const auto l = setMembers(local);
    const auto r = setMembers(remote);
    std::vector<QString> out;
    std::set<QString> in;
    const auto push = [&](const QString& m) {
        if (in.insert(m).second)
            out.push_back(m);
    };
    // Without a base, a member missing on one side may be new on the other, so nothing is treated
    // as deleted: the result is the union, the server's members first.
    if (!hasBase) {
        for (const QString& m : r)
            push(m);
        for (const QString& m : l)
            push(m);
        return toList(out);
    }
    const auto b = setMembers(base);
    const std::set<QString> baseSet(b.begin(), b.end());
    const std::set<QString> localSet(l.begin(), l.end());
    std::set<QString> deleted;
    for (const QString& m : b) {
        if (!localSet.contains(m))
            deleted.insert(m);
    }
    for (const QString& m : r) {
        if (!deleted.contains(m))
            push(m);
    }
    // Base members are skipped here: those the server still has were pushed above, and those it
    // lacks were deleted there and must not come back.
    for (const QString& m : l) {
        if (!baseSet.contains(m))
            push(m);
    }
    return toList(out);
}

// Members of the base that the local side left unchanged follow the server; local changes and deletions win.
Json mergeMembers(const Json& base, bool hasBase, const Json& local, const Json& remote)
{
    // With no agreed state to compare against, all members of both sides stay, and the server's
    // value wins where both have one.
    if (!hasBase) {
        Json out = local;
        for (auto it = remote.begin(); it != remote.end(); ++it)
            out[it.key()] = it.value();
        return out;
    }
    Json out = remote;
    for (auto it = local.begin(); it != local.end(); ++it) {
        const auto was = base.find(it.key());
        // A member changed on both sides takes the local value. With base {a:1, b:2}, local {a:5}
        // and remote {a:3, b:2, c:4}, a becomes 5, b is erased below and c stays, giving {a:5,
        // c:4}.
        if (was == base.end() || dump(*was) != dump(it.value()))
            out[it.key()] = it.value();
    }
    for (auto it = base.begin(); it != base.end(); ++it) {
        if (!local.contains(it.key()))
            out.erase(it.key());
    }
    return out;
}

}  // namespace

// The letter records the type, so the number 5 becomes type "i" with value 5. Null gives no
// envelope at all, which decodeValue turns back into null.
std::optional<QString> encodeValue(const Json& value)
{
    const char* letter = nullptr;
    switch (value.type()) {
    case Json::value_t::null: return std::nullopt;
    case Json::value_t::string: letter = "s"; break;
    case Json::value_t::boolean: letter = "b"; break;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: letter = "i"; break;
    case Json::value_t::number_float: letter = "d"; break;
    case Json::value_t::array:
        for (const Json& element : value) {
            if (!element.is_string())
                throw ArgumentError(QStringLiteral("Cannot sync a list holding ") + QString::fromUtf8(element.type_name()));
        }
        letter = "l";
        break;
    default: throw ArgumentError(QStringLiteral("Cannot sync a ") + QString::fromUtf8(value.type_name()));
    }
    Json envelope = Json::object();
    envelope["t"] = letter;
    envelope["v"] = value;
    return dump(envelope);
}

// Reads the type letter first and then checks or converts the value to fit it. Types other than
// "l", "d" and "i", or a missing letter, return the value as it stands.
Json decodeValue(const std::optional<QString>& envelope)
{
    if (!envelope)
        return Json();
    const auto parsed = parseJson(*envelope);
    if (!parsed || !parsed->is_object())
        throw Error(QStringLiteral("format error: a synced value is not an envelope"));
    const auto letter = parsed->find("t");
    const std::string t = letter != parsed->end() && letter->is_string() ? letter->get<std::string>() : std::string();
    const auto member = parsed->find("v");
    const Json v = member != parsed->end() ? *member : Json();
    if (t == "l") {
        if (!v.is_array())
            throw Error(QStringLiteral("type error: a synced list is not a list"));
        Json out = Json::array();
        for (const Json& element : v)
            out.push_back(jsonTextForm(element).toStdString());
        return out;
    }
    if (t == "d") {
        if (!v.is_number())
            throw Error(QStringLiteral("type error: a synced double is not a number"));
        // A whole number under "d" is turned into a double, so encoding it again gives "d" and not
        // "i".
        return v.get<double>();
    }
    if (t == "i") {
        // An integer written with a fraction part is accepted and cut towards zero: 3.0 gives 3.
        if (v.is_number_float())
            return static_cast<qint64>(v.get<double>());
        if (!v.is_number())
            throw Error(QStringLiteral("type error: a synced integer is not a number"));
        return v.get<qint64>();
    }
    return v;
}

// Null equals only null, so a missing value differs from an empty list or map. Maps and by-id
// values are compared after parsing, so spacing in their stored text does not matter.
bool sameValue(SyncKind kind, const QString& key, const Json& a, const Json& b)
{
    if (a.is_null() || b.is_null())
        return a.is_null() && b.is_null();
    switch (kind) {
    case SyncKind::scalar:
    case SyncKind::set: return dump(a) == dump(b);
    case SyncKind::map: return dump(sorted(asMap(a))) == dump(sorted(asMap(b)));
    case SyncKind::byId: return dump(byId(key, a)) == dump(byId(key, b));
    }
    return false;
}

// Maps and by-id values are judged by their parsed content: the text "{}" holds nothing, and
// neither does a list whose entries all lack an id. The flag false and the number 0 do count as
// something.
bool holdsNothing(SyncKind kind, const QString& key, const Json& value)
{
    if (value.is_null())
        return true;
    if (kind == SyncKind::byId)
        return byId(key, value).empty();
    if (kind == SyncKind::map)
        return asMap(value).empty();
    if (value.is_string())
        return value.get_ref<const std::string&>().empty();
    return value.is_array() && value.empty();
}

Json mergeValue(SyncKind kind, const QString& key, const Json& base, bool hasBase, const Json& local,
                const Json& remote)
{
    if (kind == SyncKind::scalar) {
        if (!hasBase)
            return remote.is_null() ? local : remote;
        // A local value that still equals the base follows the server, even to null, which is how
        // a deletion arrives. With base 1 and remote 3, local 1 gives 3, while local 2 stays 2.
        return sameValue(kind, key, local, base) ? remote : local;
    }
    // Null on both sides stays null; going on would create an empty list or map that neither side
    // has.
    if (local.is_null() && remote.is_null())
        return Json();
    switch (kind) {
    case SyncKind::set: return mergeSet(base, hasBase, local, remote);
    case SyncKind::map:
        return dump(mergeMembers(asMap(base), hasBase, asMap(local), asMap(remote))).toStdString();
    case SyncKind::byId: {
        Json records;
        if (hasBase) {
            records = mergeMembers(byId(key, base), true, byId(key, local), byId(key, remote));
        } else {
            // Remote records win; local records the server lacks follow them.
            records = byId(key, remote);
            const Json mine = byId(key, local);
            for (auto it = mine.begin(); it != mine.end(); ++it) {
                if (!records.contains(it.key()))
                    records[it.key()] = it.value();
            }
        }
        // The result takes the server's stored shape, or the local one when the server has no
        // value.
        return fromById(remote.is_null() ? local : remote, records);
    }
    case SyncKind::scalar: break;
    }
    return Json();
}

}  // namespace velmora::SyncMerge
