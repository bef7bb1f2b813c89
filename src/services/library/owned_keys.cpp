#include "services/library/owned_keys.h"

#include "models/media_item.h"

namespace velmora::OwnedKeys {

namespace {

Json ownedText(const Json& key, const Owners& owners)
{
    return key.is_string() ? toJson(owned(jsonString(key), owners)) : key;
}

// A list of keys; an element that becomes a key already listed is dropped.
Json ownedList(const Json& list, const Owners& owners)
{
    if (!list.is_array())
        return list;
    Json out = Json::array();
    QSet<QString> seen;
    for (const Json& element : list) {
        Json key = ownedText(element, owners);
        if (key.is_string()) {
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
Json ownedMembers(const Json& object, const Owners& owners)
{
    if (!object.is_object())
        return object;
    Json out = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string name = owned(QString::fromStdString(it.key()), owners).toStdString();
        if (!out.contains(name))
            out[name] = it.value();
    }
    // A key written in today's form after an old one of the same item replaces it: the later value is newer.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (owned(QString::fromStdString(it.key()), owners) == QString::fromStdString(it.key()))
            out[it.key()] = it.value();
    }
    return out;
}

Json ownedCollections(const Json& object, const Owners& owners)
{
    if (!object.is_object())
        return object;
    Json out = object;
    for (auto it = out.begin(); it != out.end(); ++it)
        it.value() = ownedList(it.value(), owners);
    return out;
}

Json ownedEdits(const Json& object, const Owners& owners)
{
    if (!object.is_object())
        return object;
    Json out = object;
    if (const auto edits = out.find("edits"); edits != out.end())
        *edits = ownedMembers(*edits, owners);
    if (const auto pins = out.find("pins"); pins != out.end())
        *pins = ownedList(*pins, owners);
    return out;
}

Json ownedReminder(const Json& reminder, const Owners& owners)
{
    if (!reminder.is_object() || !reminder.contains("ch"))
        return reminder;
    Json out = reminder;
    out["ch"] = ownedText(out["ch"], owners);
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

template <typename Fn>
Json eachElement(const Json& list, Fn&& fn)
{
    if (!list.is_array())
        return list;
    Json out = Json::array();
    for (const Json& element : list)
        out.push_back(fn(element));
    return out;
}

// Elements that are texts holding JSON, as the preference store keeps reminders and recent items.
template <typename Fn>
Json eachText(const Json& list, Fn&& fn)
{
    return eachElement(list, [&fn](const Json& element) {
        if (!element.is_string())
            return element;
        const std::optional<Json> parsed = parseJson(jsonString(element));
        return parsed ? toJson(toJsonText(fn(*parsed))) : element;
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
Json ownedDead(const Json& object, const Owners& owners)
{
    Json out = object;
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (!it.value().is_object() || !it.value().contains("dead"))
            continue;
        const Owners own{QString::fromStdString(it.key()), owners.sources};
        it.value()["dead"] = ownedList(it.value()["dead"], own);
    }
    return out;
}

}  // namespace

QString owned(const QString& key, const Owners& owners)
{
    const qsizetype colon = key.indexOf(u':');
    if (colon < 0 || owners.main.isEmpty() || !mediaKindFromName(QStringView(key).left(colon)))
        return key;
    const qsizetype next = key.indexOf(u':', colon + 1);
    if (next > colon && owners.sources.contains(key.mid(colon + 1, next - colon - 1)))
        return key;
    return mediaKey(*mediaKindFromName(QStringView(key).left(colon)), key.mid(colon + 1), owners.main);
}

bool holdsItemKeys(const QString& base)
{
    static const QSet<QString> bases{
        QStringLiteral("favorites"),  QStringLiteral("watched"),      QStringLiteral("positions"),
        QStringLiteral("durations"),  QStringLiteral("deckSkips"),    QStringLiteral("introSkips"),
        QStringLiteral("collections"), QStringLiteral("channelEdits"), QStringLiteral("reminders"),
        QStringLiteral("recents"),    QStringLiteral("lastLive"),     QStringLiteral("deadStreams")};
    return bases.contains(base);
}

Json ownedPref(const QString& base, const Json& value, const Owners& owners)
{
    if (base == u"favorites" || base == u"watched")
        return ownedList(value, owners);
    if (base == u"positions" || base == u"durations" || base == u"deckSkips" || base == u"introSkips")
        return inText(value, [&owners](const Json& j) { return ownedMembers(j, owners); });
    if (base == u"collections")
        return inText(value, [&owners](const Json& j) { return ownedCollections(j, owners); });
    if (base == u"channelEdits")
        return inText(value, [&owners](const Json& j) { return ownedEdits(j, owners); });
    if (base == u"reminders")
        return eachText(value, [&owners](const Json& j) { return ownedReminder(j, owners); });
    if (base == u"recents")
        return eachText(value, [&owners](const Json& j) { return ownedItem(j, owners); });
    if (base == u"deadStreams")
        return inText(value, [&owners](const Json& j) { return ownedDead(j, owners); });
    if (base == u"lastLive")
        return ownedText(value, owners);
    return value;
}

Json ownedBackup(const Json& backup, const Owners& owners)
{
    if (!backup.is_object())
        return backup;
    Json out = backup;
    const auto change = [&out](const char* name, auto&& fn) {
        if (const auto it = out.find(name); it != out.end())
            *it = fn(*it);
    };
    change("favorites", [&owners](const Json& j) { return ownedList(j, owners); });
    change("watched", [&owners](const Json& j) { return ownedList(j, owners); });
    change("positions", [&owners](const Json& j) { return ownedMembers(j, owners); });
    change("collections", [&owners](const Json& j) { return ownedCollections(j, owners); });
    change("channelEdits", [&owners](const Json& j) { return ownedEdits(j, owners); });
    change("reminders", [&owners](const Json& j) {
        return eachElement(j, [&owners](const Json& r) { return ownedReminder(r, owners); });
    });
    change("recents", [&owners](const Json& j) {
        return eachElement(j, [&owners](const Json& r) { return ownedItem(r, owners); });
    });
    return out;
}

}  // namespace velmora::OwnedKeys
