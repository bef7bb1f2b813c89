// Named collections and channel edits (new names, hidden and pinned channels) of the current profile.
#include "state/app_state.h"

#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace velmora {

namespace {

// Keeps the user's collections and channel edits in memory and writes them to storage after a
// change. The public methods look up or copy the current value, change it, and then go through
// saveCollections or saveChannelEdits, which store the whole state as JSON and emit changed.
// Channel edits also raise m_revision, which collections leave alone. Several methods return early
// when there is nothing to change, so no write or signal follows.
const QString kCollections = QStringLiteral("collections");
const QString kChannelEdits = QStringLiteral("channelEdits");

bool sameIgnoringCase(const QString& a, const QString& b)
{
    return lowerText(a) == lowerText(b);
}

}  // namespace

// ------------------------------------------------------------------ collections

void AppState::saveCollections()
{
    // The object is built anew from the map on each save, so a removed or renamed collection
    // leaves no old entry in storage.
    Json j = Json::object();
    for (const QString& name : m_collections.keys())
        j[name.toStdString()] = toJson(*m_collections.find(name));
    storeJson(kCollections, j);
    Q_EMIT changed();
}

bool AppState::createCollection(const QString& name)
{
    const QString t = trimText(name);
    if (t.isEmpty())
        return false;
    // Names must differ by more than letter case: with "Films" present, " films " is trimmed to
    // "films" and refused.
    for (const QString& existing : m_collections.keys()) {
        if (sameIgnoringCase(existing, t))
            return false;
    }
    m_collections.set(t, {});
    saveCollections();
    return true;
}

bool AppState::renameCollection(const QString& oldName, const QString& newName)
{
    const QString t = trimText(newName);
    // An unknown old name gives null here and ends in false, as a blank new name does.
    const QStringList* keys = m_collections.find(oldName);
    if (!keys || t.isEmpty())
        return false;
    // Only a change of letter case may keep a name that another collection has without regard to case.
    if (!sameIgnoringCase(t, oldName)) {
        // With "News" and "Sport" present, "Sport" to "news" is refused here, while "News" to
        // "NEWS" never reaches this loop.
        for (const QString& existing : m_collections.keys()) {
            if (existing != oldName && sameIgnoringCase(existing, t))
                return false;
        }
    }
    // The list is copied before the removal, because keys points at the entry that remove takes
    // out of the map.
    const QStringList list = *keys;
    m_collections.remove(oldName);
    m_collections.setLast(t, list);
    saveCollections();
    return true;
}

void AppState::deleteCollection(const QString& name)
{
    if (m_collections.remove(name))
        saveCollections();
}

void AppState::toggleInCollection(const QString& name, const MediaItem& item)
{
    const QStringList* keys = m_collections.find(name);
    if (!keys)
        return;
    QStringList list = *keys;
    // removeOne returns false when the key is absent, and only then is it appended. Toggling an
    // item off and on again therefore puts it at the end of the list.
    if (!list.removeOne(item.key()))
        list.append(item.key());
    m_collections.set(name, list);
    saveCollections();
}

void AppState::moveInCollection(const QString& name, const QString& key, int by, bool top)
{
    const QStringList* keys = m_collections.find(name);
    if (!keys)
        return;
    const QSet<QString> visible = shownKeysOf(*keys);
    // The move works on the full stored list, with the set of shown keys passed alongside. No
    // result means no new order, so nothing is saved.
    const std::optional<QStringList> order = moved(*keys, key, by, top, &visible);
    if (!order)
        return;
    m_collections.set(name, *order);
    saveCollections();
}

QList<MediaItem> AppState::collectionItems(const QString& name) const
{
    QList<MediaItem> out;
    const QStringList* keys = m_collections.find(name);
    if (!keys)
        return out;
    for (const QString& key : *keys) {
        // A key that byKey cannot resolve is skipped but stays stored, so the result can be
        // shorter than the collection.
        if (std::optional<MediaItem> item = byKey(key))
            out.append(*item);
    }
    return out;
}

// ------------------------------------------------------------------ channel edits

void AppState::saveChannelEdits()
{
    storeJson(kChannelEdits, m_channelEdits.toJson());
    // New names, hidden and pinned channels change the shown catalogue, whose source object stays the same.
    ++m_revision;
    Q_EMIT changed();
}

ChannelEdit AppState::editOf(const MediaItem& item) const
{
    // A stored edit comes first because it holds the provider's name, while item.name() may
    // already be the user's own. The item's name serves as provider name only for a channel
    // without an edit.
    if (const ChannelEdit* edit = m_channelEdits.edit(item.key()))
        return *edit;
    return ChannelEdit(item.name());
}

void AppState::putEdit(const MediaItem& item, const ChannelEdit& edit)
{
    // An edit is kept only while it renames or hides.
    if (!edit.name() && !edit.hidden())
        m_channelEdits.removeEdit(item.key());
    else
        m_channelEdits.setEdit(item.key(), edit);
}

void AppState::hideChannel(const MediaItem& item)
{
    putEdit(item, editOf(item).copyWith({.hidden = true}));
    QStringList pins = m_channelEdits.pins();
    // Hiding also drops the pin, so the pin is gone even if the channel is shown again later.
    pins.removeAll(item.key());
    m_channelEdits.setPins(pins);
    saveChannelEdits();
}

void AppState::renameChannel(const MediaItem& item, const QString& text)
{
    const QString t = trimText(text);
    // For a provider name "Channel 1", the text "One" is stored as a rename, while "Channel 1" or
    // blank text gives no name. putEdit then drops the edit, unless the channel is also hidden.
    const ChannelEdit edit = editOf(item);
    // A rename back to the provider's own name is no rename.
    const std::optional<QString> name = (t.isEmpty() || t == edit.providerName()) ? std::nullopt : std::optional(t);
    putEdit(item, edit.copyWith({.name = name}));
    saveChannelEdits();
}

void AppState::pinChannel(const MediaItem& item)
{
    // The check keeps each key from being pinned twice; a new pin goes last.
    if (m_channelEdits.pins().contains(item.key()))
        return;
    QStringList pins = m_channelEdits.pins();
    pins.append(item.key());
    m_channelEdits.setPins(pins);
    saveChannelEdits();
}

void AppState::unpinChannel(const QString& key)
{
    QStringList pins = m_channelEdits.pins();
    if (pins.removeAll(key) == 0)
        return;
    m_channelEdits.setPins(pins);
    saveChannelEdits();
}

void AppState::movePinned(const QString& key, int by)
{
    const std::optional<QStringList> order = moved(m_channelEdits.pins(), key, by, false);
    if (!order)
        return;
    m_channelEdits.setPins(*order);
    saveChannelEdits();
}

void AppState::resetChannel(const QString& key)
{
    // Both facts are gathered before anything is removed, so a channel with neither edit nor pin
    // causes no save.
    const bool edited = m_channelEdits.edit(key) != nullptr;
    QStringList pins = m_channelEdits.pins();
    const bool pinned = pins.removeAll(key) > 0;
    if (!edited && !pinned)
        return;
    m_channelEdits.removeEdit(key);
    m_channelEdits.setPins(pins);
    saveChannelEdits();
}

void AppState::resetAllChannelEdits()
{
    // Only the edits the edited channels screen lists: those of the sources shown now.
    ChannelEdits kept;
    for (const QString& key : m_channelEdits.editKeys()) {
        if (!ofShownSource(key))
            kept.setEdit(key, *m_channelEdits.edit(key));
    }
    QStringList pins = m_channelEdits.pins();
    pins.removeIf([this](const QString& key) { return ofShownSource(key); });
    kept.setPins(pins);
    // kept was made only by leaving entries out, so equal counts of edits and pins mean that
    // nothing was dropped.
    if (kept.editCount() == m_channelEdits.editCount() && pins.size() == m_channelEdits.pins().size())
        return;
    m_channelEdits = kept;
    saveChannelEdits();
}

}  // namespace velmora
