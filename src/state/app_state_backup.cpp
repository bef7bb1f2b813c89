// The application state's half of a backup (sources and the current profile's personal data as one JSON
// object, and merging such an object back) and the operations that empty parts of the personal data.
#include "state/app_state.h"

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "services/library/owned_keys.h"

#include <QPointer>

#include <cmath>
#include <limits>

namespace velmora {

namespace {

const QString kFavorites = QStringLiteral("favorites");
const QString kPositions = QStringLiteral("positions");
const QString kRecents = QStringLiteral("recents");
const QString kCollections = QStringLiteral("collections");
const QString kChannelEdits = QStringLiteral("channelEdits");

// The per-profile preference entries a deleted profile leaves behind.
constexpr const char* kProfileEntries[] = {"favorites", "positions", "recents", "searches", "collections",
                                           "profileSettings", "deckSkips", "channelEdits", "introSkips",
                                           "watched", "durations", "reminders"};

Error badMember(const char* member, const QString& why)
{
    return Error(QStringLiteral("The backup could not be imported: \"%1\" %2").arg(QLatin1String(member), why));
}

// The member, or an empty value of the expected kind when the backup has none.
const Json& memberOf(const Json& data, const char* member, const Json& empty)
{
    const auto it = data.find(member);
    return it == data.end() ? empty : *it;
}

const Json& listMember(const Json& data, const char* member)
{
    static const Json empty = Json::array();
    const Json& value = memberOf(data, member, empty);
    if (!value.is_array())
        throw badMember(member, QStringLiteral("is not a list."));
    return value;
}

const Json& objectMember(const Json& data, const char* member)
{
    static const Json empty = Json::object();
    const Json& value = memberOf(data, member, empty);
    if (!value.is_object())
        throw badMember(member, QStringLiteral("is not an object."));
    return value;
}

QStringList textsOf(const Json& list)
{
    QStringList out;
    out.reserve(qsizetype(list.size()));
    for (const Json& element : list)
        out.append(jsonTextForm(element));
    return out;
}

// A resume position in whole milliseconds; none for a value that is no number or no usable one.
std::optional<qint64> positionOf(const Json& value)
{
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.get<qint64>();
    }
    if (!value.is_number_float())
        return std::nullopt;
    const double d = std::trunc(value.get<double>());
    // Converting a double beyond the range of the integer is undefined; such a value is no position.
    if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18)
        return std::nullopt;
    return qint64(d);
}

// A backup read completely before any of it is applied.
struct Backup {
    QList<Source> sources;
    QStringList favorites;
    OrderedMap<qint64> positions;
    QStringList watched;
    Json reminders = Json::array();
    QList<MediaItem> recents;
    OrderedMap<QStringList> collections;
    bool hasChannelEdits = false;
    QList<std::pair<QString, ChannelEdit>> edits;
    QStringList pins;
};

Backup readBackup(const Json& data)
{
    if (!data.is_object())
        throw Error(QStringLiteral("The backup could not be imported: it is not a JSON object."));
    Backup b;

    const Json& sources = listMember(data, "sources");
    for (const Json& element : sources) {
        if (!element.is_object())
            throw badMember("sources", QStringLiteral("holds an entry that is not an object."));
        try {
            b.sources.append(Source::fromJson(element));
        } catch (const std::exception& e) {
            throw badMember("sources", QStringLiteral("holds an entry that could not be read (%1).").arg(errorText(e)));
        }
    }

    b.favorites = textsOf(listMember(data, "favorites"));

    const Json& positions = objectMember(data, "positions");
    for (auto it = positions.begin(); it != positions.end(); ++it) {
        const std::optional<qint64> ms = positionOf(it.value());
        if (!ms)
            throw badMember("positions", QStringLiteral("holds a value that is not a number."));
        b.positions.set(QString::fromStdString(it.key()), *ms);
    }

    b.watched = textsOf(listMember(data, "watched"));
    // Elements are read (and those that do not read skipped) by the reminders themselves.
    b.reminders = listMember(data, "reminders");

    const Json& recents = listMember(data, "recents");
    for (const Json& element : recents) {
        if (!element.is_object())
            throw badMember("recents", QStringLiteral("holds an entry that is not an object."));
        try {
            b.recents.append(MediaItem::fromJson(element));
        } catch (const std::exception& e) {
            throw badMember("recents", QStringLiteral("holds an entry that could not be read (%1).").arg(errorText(e)));
        }
    }

    const Json& collections = objectMember(data, "collections");
    for (auto it = collections.begin(); it != collections.end(); ++it) {
        if (!it.value().is_array())
            throw badMember("collections", QStringLiteral("holds a collection that is not a list."));
        b.collections.set(QString::fromStdString(it.key()), textsOf(it.value()));
    }

    if (data.contains("channelEdits")) {
        b.hasChannelEdits = true;
        const Json& channelEdits = objectMember(data, "channelEdits");
        const Json& edits = objectMember(channelEdits, "edits");
        for (auto it = edits.begin(); it != edits.end(); ++it) {
            try {
                b.edits.append({QString::fromStdString(it.key()), ChannelEdit::fromJson(it.value())});
            } catch (const std::exception&) {
                throw badMember("channelEdits", QStringLiteral("holds an edit that could not be read."));
            }
        }
        try {
            b.pins = textsOf(listMember(channelEdits, "pins"));
        } catch (const Error&) {
            throw badMember("channelEdits", QStringLiteral("holds pins that are not a list."));
        }
    }
    return b;
}

}  // namespace

// ------------------------------------------------------------------ export

Json AppState::exportData() const
{
    Json sources = Json::array();
    for (const Source& source : m_sources)
        sources.push_back(savedForm(source).toJson());

    Json positions = Json::object();
    for (const QString& key : m_positions.keys())
        positions[key.toStdString()] = *m_positions.find(key);

    // As stored: the play addresses carry no provider login.
    Json recents = Json::array();
    for (const MediaItem& item : m_recents)
        recents.push_back(item.toJson());

    Json collections = Json::object();
    for (const QString& name : m_collections.keys())
        collections[name.toStdString()] = toJson(*m_collections.find(name));

    Json out = Json::object();
    out["sources"] = std::move(sources);
    out["favorites"] = toJson(m_favorites.keys());
    out["positions"] = std::move(positions);
    out["watched"] = toJson(m_watched.keys());
    out["reminders"] = exportReminders();
    out["recents"] = std::move(recents);
    out["collections"] = std::move(collections);
    out["channelEdits"] = m_channelEdits.toJson();
    return out;
}

// ------------------------------------------------------------------ import

Json AppState::ownedBackup(const Json& data) const
{
    // A backup from before items named their source: its keys without one are the active source's. Keys in
    // today's form name theirs and stay; with no active source there is no owner to give old ones to.
    if (!m_current)
        return shownPositionKeys(data);
    OwnedKeys::Owners owners{m_current->name, {m_current->name}};
    for (const Source& s : m_sources)
        owners.sources.insert(s.name);
    if (const auto list = data.find("sources"); data.is_object() && list != data.end() && list->is_array()) {
        for (const Json& s : *list) {
            if (s.is_object() && s.contains("name") && s["name"].is_string())
                owners.sources.insert(jsonString(s["name"]));
        }
    }
    return shownPositionKeys(OwnedKeys::ownedBackup(data, owners));
}

void AppState::checkImport(const Json& data)
{
    readBackup(data);
}

Json AppState::underSavedNames(const Json& data) const
{
    // A source of the backup that is saved here under another name (same kind, address and user) is that
    // one: its entries go to the saved name instead of coming in with a second copy of the source.
    const auto list = data.is_object() ? data.find("sources") : data.end();
    if (!data.is_object() || list == data.end() || !list->is_array())
        return data;
    QHash<QString, QString> savedAs;
    for (const Json& entry : *list) {
        try {
            const Source backed = savedForm(Source::fromJson(entry));
            if (std::any_of(m_sources.cbegin(), m_sources.cend(), [&](const Source& s) { return s.name == backed.name; }))
                continue;
            for (const Source& s : m_sources) {
                const Source saved = savedForm(s);
                if (saved.type == backed.type && saved.url == backed.url && saved.user == backed.user) {
                    savedAs.insert(backed.name, s.name);
                    break;
                }
            }
        } catch (const std::exception&) {
            // Read (and refused) with the rest of the backup.
        }
    }
    if (savedAs.isEmpty())
        return data;
    OwnedKeys::KeyMap map;
    map.key = [&savedAs](const QString& key) -> QString {
        for (auto it = savedAs.cbegin(); it != savedAs.cend(); ++it) {
            if (keyOfSource(key, it.key())) {
                const qsizetype colon = key.indexOf(u':');
                return key.left(colon + 1) + it.value() + key.mid(colon + 1 + it.key().size());
            }
        }
        return key;
    };
    Json out = OwnedKeys::mappedBackup(data, map);
    Json sources = Json::array();
    for (const Json& entry : *list) {
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        if (!entry.is_object() || name == entry.end() || !name->is_string() || !savedAs.contains(jsonString(*name)))
            sources.push_back(entry);
    }
    out["sources"] = std::move(sources);
    return out;
}

QCoro::Task<> AppState::importData(Json data)
{
    // Everything is read first: a backup that fails anywhere leaves the state and the store as they were.
    const Backup b = readBackup(ownedBackup(underSavedNames(data)));

    for (const Source& imported : b.sources) {
        const QString& name = imported.name;
        const bool taken = std::any_of(m_sources.cbegin(), m_sources.cend(),
                                       [&name](const Source& s) { return s.name == name; })
            || std::any_of(m_unreadableSources.cbegin(), m_unreadableSources.cend(),
                           [&name](const UnreadableSource& u) { return u.name == name; });
        // An imported source arrives without a password; the user enters it when the source is used.
        if (!taken)
            m_sources.append(savedForm(imported));
    }

    for (const QString& key : b.favorites)
        m_favorites.append(key);

    for (const QString& key : b.positions.keys())
        m_positions.set(key, *b.positions.find(key));

    for (const QString& key : b.watched)
        m_watched.append(key);
    storeWatched();

    importReminders(b.reminders);

    for (const MediaItem& item : b.recents) {
        const QString& key = item.key();
        const bool known = std::any_of(m_recents.cbegin(), m_recents.cend(),
                                       [&key](const MediaItem& r) { return r.key() == key; });
        // Not trimmed here: the next markWatched trims as usual.
        if (!known)
            m_recents.append(withoutLogin(item));
    }

    for (const QString& name : b.collections.keys()) {
        QStringList keys = m_collections.find(name) ? *m_collections.find(name) : QStringList();
        for (const QString& key : *b.collections.find(name)) {
            if (!keys.contains(key))
                keys.append(key);
        }
        m_collections.set(name, keys);
    }

    if (b.hasChannelEdits) {
        // A channel edited here keeps the local edit.
        for (const auto& [key, edit] : b.edits) {
            if (!m_channelEdits.edit(key))
                m_channelEdits.setEdit(key, edit);
        }
        QStringList pins = m_channelEdits.pins();
        for (const QString& key : b.pins) {
            if (!pins.contains(key))
                pins.append(key);
        }
        m_channelEdits.setPins(pins);
        storeJson(kChannelEdits, m_channelEdits.toJson());
        ++m_revision;
    }

    Json collections = Json::object();
    for (const QString& name : m_collections.keys())
        collections[name.toStdString()] = toJson(*m_collections.find(name));
    storeJson(kCollections, collections);
    storeFavorites();
    storePositions();
    storeRecents();
    watchNextSoon();

    QPointer<AppState> guard(this);
    auto saving = saveSources();
    co_await saving;
    if (guard)
        Q_EMIT changed();
}

// ------------------------------------------------------------------ reminders
// The reminders join the backup here and nowhere else.

Json AppState::exportReminders() const
{
    Json out = Json::array();
    for (const Reminder& r : m_reminders)
        out.push_back(r.toJson());
    return out;
}

void AppState::importReminders(const Json& reminders)
{
    // Elements that do not read are skipped; a reminder already set (same id) is not added twice.
    for (const Json& element : reminders) {
        const std::optional<Reminder> r = Reminder::fromJson(element);
        if (!r)
            continue;
        const bool known = std::any_of(m_reminders.cbegin(), m_reminders.cend(),
                                       [&r](const Reminder& local) { return local.id() == r->id(); });
        if (!known)
            m_reminders.append(*r);
    }
    m_reminders = reminders::keepCurrent(m_reminders);
    saveReminders();
    rescheduleReminders();
}

// ------------------------------------------------------------------ clearing

// The Data page clears what it counts: the entries of the current source's items.
void AppState::clearFavorites()
{
    QStringList kept = m_favorites.keys();
    kept.removeIf([this](const QString& key) { return ofCurrentSource(key); });
    m_favorites.assign(kept);
    if (kept.isEmpty())
        dropStored(kFavorites);
    else
        storeFavorites();
    Q_EMIT changed();
}

void AppState::clearPositions()
{
    for (const QString& key : QStringList(m_positions.keys())) {
        if (ofCurrentSource(key))
            m_positions.remove(key);
    }
    if (m_positions.keys().isEmpty())
        dropStored(kPositions);
    else
        storePositions();
    watchNextSoon();
    Q_EMIT changed();
}

void AppState::clearRecents()
{
    m_recents.removeIf([this](const MediaItem& item) { return ofCurrentSource(item.key()); });
    if (m_recents.isEmpty())
        dropStored(kRecents);
    else
        storeRecents();
    watchNextSoon();
    Q_EMIT changed();
}

int AppState::currentSourceCount(PersonalList list) const
{
    switch (list) {
    case PersonalList::favorites:
        return int(std::count_if(m_favorites.keys().cbegin(), m_favorites.keys().cend(),
                                 [this](const QString& key) { return ofCurrentSource(key); }));
    case PersonalList::positions:
        return int(std::count_if(m_positions.keys().cbegin(), m_positions.keys().cend(),
                                 [this](const QString& key) { return ofCurrentSource(key); }));
    case PersonalList::recents:
        return int(std::count_if(m_recents.cbegin(), m_recents.cend(),
                                 [this](const MediaItem& item) { return ofCurrentSource(item.key()); }));
    }
    return 0;
}

QCoro::Task<> AppState::forgetProfile(QString profileId)
{
    if (!m_prefs)
        co_return;
    for (const char* name : kProfileEntries)
        m_prefs->remove(QLatin1String(name) + u':' + profileId);
}

}  // namespace velmora
