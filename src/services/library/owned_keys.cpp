/*
 * Rewrites the item keys inside stored preferences and backups through a KeyMap and leaves the
 * data around them as it was. mappedPref and mappedBackup pick a walker by entry name; the walker
 * visits the keys of that entry's shape and asks the map what each becomes. A null Json travels
 * upwards as the sign that an element is to be dropped. Preferences keep several entries as texts
 * holding JSON, so their walkers run inside inText or eachText, while a backup holds the same
 * shapes directly. ownedPref and ownedBackup are the same passes with the map that ownedMap builds
 * around owned.
 */
#include "services/library/owned_keys.h"

#include "models/media_item.h"

namespace velmora::OwnedKeys {

namespace {

// A key as the map gives it back; an empty text drops the entry.
Json mappedText(const Json& key, const KeyMap& map)
{
    if (!key.is_string())
        return key;
    const QString mapped = map.key(jsonString(key));
    return mapped.isEmpty() ? Json() : toJson(mapped);
}

// A list of keys; an element that becomes a key already listed (or none) is dropped.
Json mappedList(const Json& list, const KeyMap& map)
{
    if (!list.is_array())
        return list;
    Json out = Json::array();
    QSet<QString> seen;
    for (const Json& element : list) {
        // Only texts are keys. With "News" as the main source, ["live:12", "live:News:12"] maps to
        // the same key twice and ends as one element in the first place.
        Json key = element.is_string() ? mappedText(element, map) : element;
        if (key.is_null())
            continue;
        if (key.is_string()) {
            // The set grows only when the key was new, so comparing sizes finds a duplicate
            // without a second look-up.
            const auto before = seen.size();
            seen.insert(jsonString(key));
            if (seen.size() == before)
                continue;
        }
        out.push_back(std::move(key));
    }
    return out;
}

// An object whose member names are keys; on a clash the member already there (converted or not) wins.
Json mappedMembers(const Json& object, const KeyMap& map)
{
    if (!object.is_object())
        return object;
    Json out = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString name = map.key(QString::fromStdString(it.key()));
        if (!name.isEmpty() && !out.contains(name.toStdString()))
            out[name.toStdString()] = it.value();
    }
    // A key written in today's form after an old one of the same item replaces it: the later value is newer.
    for (auto it = object.begin(); it != object.end(); ++it) {
        // For example {"live:12": 40, "live:News:12": 90} with main source "News": the first loop
        // puts 40 under "live:News:12", and this one overwrites it with 90.
        if (map.key(QString::fromStdString(it.key())) == QString::fromStdString(it.key()))
            out[it.key()] = it.value();
    }
    return out;
}

// The member names here are no item keys and stay; only the list under each name is mapped.
Json mappedCollections(const Json& object, const KeyMap& map)
{
    if (!object.is_object())
        return object;
    Json out = object;
    for (auto it = out.begin(); it != out.end(); ++it)
        it.value() = mappedList(it.value(), map);
    return out;
}

// Two shapes in one object: the member names of "edits" are keys, and "pins" is a list of keys.
// Other members are copied untouched.
Json mappedEdits(const Json& object, const KeyMap& map)
{
    if (!object.is_object())
        return object;
    Json out = object;
    if (const auto edits = out.find("edits"); edits != out.end())
        *edits = mappedMembers(*edits, map);
    if (const auto pins = out.find("pins"); pins != out.end())
        *pins = mappedList(*pins, map);
    return out;
}

Json mappedReminder(const Json& reminder, const KeyMap& map)
{
    // The test for "ch" has to come first: out["ch"] on an object without it would create a null
    // member, and the reminder would then count as dropped.
    if (!reminder.is_object() || !reminder.contains("ch"))
        return reminder;
    Json out = reminder;
    out["ch"] = mappedText(out["ch"], map);
    // A reminder whose channel is dropped goes as a whole; the null tells eachElement to leave it
    // out.
    return out["ch"].is_null() ? Json() : out;
}

// Each element through fn; an element that fn gives back as null is dropped.
template <typename Fn>
Json eachElement(const Json& list, Fn&& fn)
{
    if (!list.is_array())
        return list;
    Json out = Json::array();
    for (const Json& element : list) {
        Json mapped = fn(element);
        if (!mapped.is_null())
            out.push_back(std::move(mapped));
    }
    return out;
}

// Elements that are texts holding JSON, as the preference store keeps reminders and recent items.
template <typename Fn>
Json eachText(const Json& list, Fn&& fn)
{
    return eachElement(list, [&fn](const Json& element) {
        if (!element.is_string())
            return element;
        // An element that does not parse is kept as it was, so an unreadable entry is not lost by
        // the conversion.
        const std::optional<Json> parsed = parseJson(jsonString(element));
        if (!parsed)
            return element;
        const Json mapped = fn(*parsed);
        // Null must stay a real null here: written out as JSON text it would be a string, and
        // eachElement would keep it.
        return mapped.is_null() ? Json() : toJson(toJsonText(mapped));
    });
}

// A text holding a JSON object.
template <typename Fn>
Json inText(const Json& value, Fn&& fn)
{
    if (!value.is_string())
        return value;
    const std::optional<Json> parsed = parseJson(jsonString(value));
    if (!parsed || !parsed->is_object())
        return value;
    return toJson(toJsonText(fn(*parsed)));
}

// The dead channels of each source, kept under the source's own name.
Json mappedDead(const Json& object, const KeyMap& map)
{
    // There is no check for an object here, because inText hands over nothing else.
    Json out = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString source = QString::fromStdString(it.key());
        const QString name = map.source ? map.source(source) : source;
        if (name.isEmpty())
            continue;
        Json value = it.value();
        if (value.is_object() && value.contains("dead")) {
            // A key without a source belongs to the source it is listed under, not to the active
            // one: "live:12" under "Sport" becomes "live:Sport:12" even while "News" is the main
            // source. The map is asked with the old source name, before any renaming.
            const KeyMap own = map.within ? map.within(source) : map;
            value["dead"] = mappedList(value["dead"], own);
        }
        out[name.toStdString()] = std::move(value);
    }
    return out;
}

// A stored item: one without a source was the active source's.
Json ownedItem(const Json& item, const Owners& owners)
{
    if (!item.is_object() || owners.main.isEmpty())
        return item;
    const auto src = item.find("src");
    if (src != item.end() && !src->is_null())
        return item;
    Json out = item;
    out["src"] = toJson(owners.main);
    return out;
}

// The functions hold their own copies of owners, since the map is returned and used after the
// argument may be gone. `within` builds the next map only when it is called, so the recursion
// ends. `source` stays unset, which keeps source names as they are.
KeyMap ownedMap(const Owners& owners)
{
    KeyMap map;
    map.key = [owners](const QString& key) { return owned(key, owners); };
    map.item = [owners](const Json& item) { return ownedItem(item, owners); };
    map.within = [owners](const QString& source) { return ownedMap(Owners{source, owners.sources}); };
    return map;
}

}  // namespace

// Builds the item's key from its kind, id and source, maps it, and splits the result back into
// fields. An item without a readable id or kind has no key and is returned unchanged.
Json mappedItem(const Json& item, const KeyMap& map)
{
    if (!item.is_object())
        return item;
    const auto text = [&item](const char* name) -> std::optional<QString> {
        const auto it = item.find(name);
        return it != item.end() && it->is_string() ? std::optional(jsonString(*it)) : std::nullopt;
    };
    const std::optional<QString> id = text("id"), kindName = text("kind"), src = text("src");
    const auto kind = kindName ? mediaKindFromName(*kindName) : std::nullopt;
    if (!id || !kind)
        return item;
    const QString before = mediaKey(*kind, *id, src);
    const QString after = map.key(before);
    if (after.isEmpty())
        return Json();
    if (after == before)
        return item;
    // The new key keeps the kind; its source is a saved source's name, and the id is the rest.
    const QString head = mediaKindName(*kind) + u':';
    if (!after.startsWith(head))
        return item;
    Json out = item;
    const QString rest = after.mid(head.size());
    if (src) {
        // The first colon ends the source, so an id may hold colons itself: "live:New:a:b" leaves
        // "New:a:b", which gives source "New" and id "a:b".
        const qsizetype colon = rest.indexOf(u':');
        if (colon < 0)
            return item;
        out["src"] = toJson(rest.left(colon));
        out["id"] = toJson(rest.mid(colon + 1));
    } else {
        out["id"] = toJson(rest);
    }
    return out;
}

// Texts that do not start with a known kind and a colon are no item keys and stay. Running it
// again leaves its own results alone only if owners.main is itself in owners.sources.
QString owned(const QString& key, const Owners& owners)
{
    const qsizetype colon = key.indexOf(u':');
    if (colon < 0 || owners.main.isEmpty() || !mediaKindFromName(QStringView(key).left(colon)))
        return key;
    // In "live:News:12" the colons are at 4 and 9, so the middle part is "News". If that is no
    // saved source, as in "live:a:b", the whole "a:b" is taken as an id of the main source.
    const qsizetype next = key.indexOf(u':', colon + 1);
    if (next > colon && owners.sources.contains(key.mid(colon + 1, next - colon - 1)))
        return key;
    return mediaKey(*mediaKindFromName(QStringView(key).left(colon)), key.mid(colon + 1), owners.main);
}

bool holdsItemKeys(const QString& base)
{
    // These are the names that mappedPref has a branch for; a new entry with item keys has to be
    // added in both places.
    static const QSet<QString> bases{
        QStringLiteral("favorites"),  QStringLiteral("watched"),      QStringLiteral("positions"),
        QStringLiteral("durations"),  QStringLiteral("deckSkips"),    QStringLiteral("introSkips"),
        QStringLiteral("collections"), QStringLiteral("channelEdits"), QStringLiteral("reminders"),
        QStringLiteral("recents"),    QStringLiteral("lastLive"),     QStringLiteral("deadStreams")};
    return bases.contains(base);
}

Json mappedPref(const QString& base, const Json& value, const KeyMap& map)
{
    // A map with its own item function decides alone; otherwise the item follows its key through
    // mappedItem.
    const auto item = [&map](const Json& j) { return map.item ? map.item(j) : mappedItem(j, map); };
    if (base == u"favorites" || base == u"watched")
        return mappedList(value, map);
    if (base == u"positions" || base == u"durations" || base == u"deckSkips" || base == u"introSkips")
        return inText(value, [&map](const Json& j) { return mappedMembers(j, map); });
    if (base == u"collections")
        return inText(value, [&map](const Json& j) { return mappedCollections(j, map); });
    if (base == u"channelEdits")
        return inText(value, [&map](const Json& j) { return mappedEdits(j, map); });
    if (base == u"reminders")
        return eachText(value, [&map](const Json& j) { return mappedReminder(j, map); });
    if (base == u"recents")
        return eachText(value, item);
    if (base == u"deadStreams")
        return inText(value, [&map](const Json& j) { return mappedDead(j, map); });
    if (base == u"lastLive") {
        const Json mapped = mappedText(value, map);
        // This entry is a single text, so a dropped key leaves an empty text instead of a null.
        return mapped.is_null() ? toJson(QString()) : mapped;
    }
    return value;
}

Json mappedBackup(const Json& backup, const KeyMap& map)
{
    if (!backup.is_object())
        return backup;
    Json out = backup;
    // Only members that are present are changed, so a partial backup does not gain empty entries.
    const auto change = [&out](const char* name, auto&& fn) {
        if (const auto it = out.find(name); it != out.end())
            *it = fn(*it);
    };
    const auto item = [&map](const Json& j) { return map.item ? map.item(j) : mappedItem(j, map); };
    change("favorites", [&map](const Json& j) { return mappedList(j, map); });
    change("watched", [&map](const Json& j) { return mappedList(j, map); });
    change("positions", [&map](const Json& j) { return mappedMembers(j, map); });
    change("collections", [&map](const Json& j) { return mappedCollections(j, map); });
    change("channelEdits", [&map](const Json& j) { return mappedEdits(j, map); });
    change("reminders", [&map](const Json& j) {
        return eachElement(j, [&map](const Json& r) { return mappedReminder(r, map); });
    });
    change("recents", [&item](const Json& j) { return eachElement(j, item); });
    return out;
}

Json ownedPref(const QString& base, const Json& value, const Owners& owners)
{
    return mappedPref(base, value, ownedMap(owners));
}

Json ownedBackup(const Json& backup, const Owners& owners)
{
    return mappedBackup(backup, ownedMap(owners));
}

}  // namespace velmora::OwnedKeys
