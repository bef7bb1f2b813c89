#pragma once

#include "models/media_item.h"
#include "platform/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

// The user's choices for one live channel: a name of their own and whether it is hidden. The provider's name
// at the time of the first edit stays with it (the guide keeps matching on it).
class ChannelEdit {
public:
    // The fields copyWith replaces; a field left out keeps its value. `name` given as an empty optional
    // (`.name = std::optional<QString>()`) removes the new name.
    struct Change {
        std::optional<std::optional<QString>> name = std::nullopt;
        std::optional<bool> hidden = std::nullopt;
    };

    explicit ChannelEdit(QString providerName, std::optional<QString> name = std::nullopt, bool hidden = false);

    const std::optional<QString>& name() const { return m_name; }
    const QString& providerName() const { return m_providerName; }
    bool hidden() const { return m_hidden; }

    ChannelEdit copyWith(const Change& change) const;

    // {"o": provider name, "n": new name (only when set), "h": 1 (only when hidden)}, in that order.
    Json toJson() const;
    // Throws Error when "n" is neither a text nor null, or when the value is not an object.
    static ChannelEdit fromJson(const Json& json);

    friend bool operator==(const ChannelEdit&, const ChannelEdit&) = default;

private:
    std::optional<QString> m_name;
    QString m_providerName;
    bool m_hidden = false;
};

// The channel edits of one profile: the edit of each edited channel by item key, in the order the edits were
// first made, and the pinned channels' keys in the user's order. A plain holder: the rules about when an edit
// is kept or a pin dropped belong to the operations of the application state.
class ChannelEdits {
public:
    ChannelEdits() = default;

    bool isEmpty() const { return m_order.isEmpty() && m_pins.isEmpty(); }
    void clear();

    // Edits by item key, in insertion order.
    const QStringList& editKeys() const { return m_order; }
    const ChannelEdit* edit(const QString& key) const;
    qsizetype editCount() const { return m_order.size(); }
    // Replaces the key's edit in its place, or adds it at the end.
    void setEdit(const QString& key, const ChannelEdit& edit);
    void removeEdit(const QString& key);

    const QStringList& pins() const { return m_pins; }
    void setPins(QStringList pins) { m_pins = std::move(pins); }

    // The stored form: {"edits": {key: edit, ...}, "pins": [key, ...]}.
    Json toJson() const;
    // Reads the stored form leniently: a missing "edits" or "pins" is empty; a pin that is not a text is taken
    // by its text form; an edit that does not read ends the read there, keeping the edits read so far (and no
    // pins, which come after them).
    static ChannelEdits fromJson(const Json& json);

    friend bool operator==(const ChannelEdits& a, const ChannelEdits& b)
    {
        return a.m_order == b.m_order && a.m_edits == b.m_edits && a.m_pins == b.m_pins;
    }

private:
    QStringList m_order;
    QHash<QString, ChannelEdit> m_edits;
    QStringList m_pins;
};

// The live channel list as the user edited it: hidden channels left out, new names applied (only the name
// changes), pinned channels first in pin order, then the rest in list order. With no edits and no pins the
// given list itself comes back (it then shares its data with the argument: QList::isSharedWith).
QList<MediaItem> applyChannelEdits(const QList<MediaItem>& channels, const ChannelEdits& edits);

}  // namespace velmora
