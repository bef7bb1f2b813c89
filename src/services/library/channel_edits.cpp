/*
 * Holds one profile's edits and pins, turns them into JSON and back, and applies them to a channel
 * list. Edits are kept in a hash by item key for look-up and in a key list for order; setEdit,
 * removeEdit and clear change both, so the two stay in step, and reading from JSON goes through
 * setEdit too. applyChannelEdits asks the hash about each channel and places pinned channels ahead
 * of the rest.
 */
#include "services/library/channel_edits.h"

#include "platform/errors.h"

namespace velmora {

ChannelEdit::ChannelEdit(QString providerName, std::optional<QString> name, bool hidden)
    : m_name(std::move(name)), m_providerName(std::move(providerName)), m_hidden(hidden)
{
}

ChannelEdit ChannelEdit::copyWith(const Change& change) const
{
    ChannelEdit copy = *this;
    // The outer optional says whether to touch the name and the inner one is the new value, so an
    // engaged outer with an empty inner clears the name.
    if (change.name)
        copy.m_name = *change.name;
    if (change.hidden)
        copy.m_hidden = *change.hidden;
    return copy;
}

Json ChannelEdit::toJson() const
{
    Json j = Json::object();
    j["o"] = velmora::toJson(m_providerName);
    if (m_name)
        j["n"] = velmora::toJson(*m_name);
    if (m_hidden)
        j["h"] = 1;
    return j;
}

ChannelEdit ChannelEdit::fromJson(const Json& json)
{
    if (!json.is_object())
        throw Error(QStringLiteral("Invalid channel edit: not an object"));
    std::optional<QString> name;
    if (auto it = json.find("n"); it != json.end() && !it->is_null()) {
        if (!it->is_string())
            throw Error(QStringLiteral("Invalid channel edit: bad \"n\""));
        name = jsonString(*it);
    }
    QString provider;
    if (auto it = json.find("o"); it != json.end() && !it->is_null())
        provider = jsonTextForm(*it);
    bool hidden = false;
    if (auto it = json.find("h"); it != json.end()) {
        // Only the number 1 or true hide; the text "1" does not.
        hidden = (it->is_boolean() && it->get<bool>()) || (it->is_number() && it->get<double>() == 1.0);
    }
    return ChannelEdit(std::move(provider), std::move(name), hidden);
}

void ChannelEdits::clear()
{
    m_order.clear();
    m_edits.clear();
    m_pins.clear();
}

const ChannelEdit* ChannelEdits::edit(const QString& key) const
{
    // The pointer leads into the hash, so it must not be kept across a setEdit, removeEdit or
    // clear.
    auto it = m_edits.constFind(key);
    return it == m_edits.constEnd() ? nullptr : &*it;
}

void ChannelEdits::setEdit(const QString& key, const ChannelEdit& edit)
{
    auto it = m_edits.find(key);
    // A known key returns before the append below, so a key stands in m_order once and keeps its
    // first position.
    if (it != m_edits.end()) {
        *it = edit;
        return;
    }
    m_edits.insert(key, edit);
    m_order.append(key);
}

void ChannelEdits::removeEdit(const QString& key)
{
    // Taking out one occurrence is enough because setEdit lists a key once; an unknown key skips
    // the list search.
    if (m_edits.remove(key))
        m_order.removeOne(key);
}

Json ChannelEdits::toJson() const
{
    Json edits = Json::object();
    // ChannelEdit has no default constructor, so value() is given a fallback; listed keys have an
    // edit in the hash.
    for (const QString& key : m_order)
        edits[key.toStdString()] = m_edits.value(key, ChannelEdit(QString())).toJson();
    Json pins = Json::array();
    for (const QString& key : m_pins)
        pins.push_back(velmora::toJson(key));
    Json j = Json::object();
    j["edits"] = std::move(edits);
    j["pins"] = std::move(pins);
    return j;
}

ChannelEdits ChannelEdits::fromJson(const Json& json)
{
    ChannelEdits out;
    if (!json.is_object())
        return out;
    if (auto it = json.find("edits"); it != json.end() && !it->is_null()) {
        if (!it->is_object())
            return out;
        for (auto e = it->begin(); e != it->end(); ++e) {
            try {
                out.setEdit(QString::fromStdString(e.key()), ChannelEdit::fromJson(e.value()));
            } catch (const Error&) {
                return out;
            }
        }
    }
    if (auto it = json.find("pins"); it != json.end() && it->is_array()) {
        for (const Json& p : *it)
            out.m_pins.append(jsonTextForm(p));
    }
    return out;
}

QList<MediaItem> applyChannelEdits(const QList<MediaItem>& channels, const ChannelEdits& edits)
{
    if (edits.isEmpty())
        return channels;

    // Each pinned key gets the slot of its last position in the pin list; earlier repeats stay empty.
    const QStringList& pins = edits.pins();
    QHash<QString, qsizetype> slotOf;
    slotOf.reserve(pins.size());
    // insert overwrites, so pins a, b, a give a slot 2 and b slot 1; slot 0 stays empty and the
    // result starts b, a.
    for (qsizetype i = 0; i < pins.size(); ++i)
        slotOf.insert(pins[i], i);
    QList<std::optional<MediaItem>> pinned(pins.size());

    QList<MediaItem> rest;
    rest.reserve(channels.size());
    for (const MediaItem& channel : channels) {
        const ChannelEdit* edit = edits.edit(channel.key());
        // Hidden is tested before the pins, so a hidden pinned channel leaves its slot empty.
        if (edit && edit->hidden())
            continue;
        MediaItem shown = channel;
        if (edit && edit->name()) {
            const QString name = *edit->name();
            shown = channel.copyWith([&](MediaItem::Fields& f) { f.name = name; });
        }
        if (auto slot = slotOf.constFind(channel.key()); slot != slotOf.constEnd())
            pinned[*slot] = std::move(shown);
        else
            rest.append(std::move(shown));
    }

    QList<MediaItem> out;
    out.reserve(rest.size() + pinned.size());
    // A slot is also empty when the pinned channel is not in the given list; the pin itself stays
    // in the edits.
    for (const auto& s : pinned)
        if (s)
            out.append(*s);
    out.append(rest);
    return out;
}

}  // namespace velmora
