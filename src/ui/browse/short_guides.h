#pragma once

#include "models/media_item.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <functional>
#include <optional>

namespace velmora {

// The time left in a programme at `now`, in English: "ending" under a minute, "12 min left" under an hour,
// "1h 0m left" from there.
QString timeLeftText(const EpgEntry& entry, const QDateTime& now);
// The part of a programme that has passed at `now`, 0 to 1; 0 for a programme shorter than one second.
double elapsedFraction(const EpgEntry& entry, const QDateTime& now);
// The first entry on the air at `now`, in list order.
std::optional<EpgEntry> nowEntry(const QList<EpgEntry>& entries, const QDateTime& now);
// The first `count` entries, in list order, that start after `now`.
QList<EpgEntry> upcomingEntries(const QList<EpgEntry>& entries, const QDateTime& now, int count = 3);

// What a view shows of a channel's guide: the provider's short guide as answered, or where that is empty, the
// channel's programmes in the loaded XMLTV guide (of the active shell; none without one).
QList<EpgEntry> withLoadedGuide(QList<EpgEntry> shortGuide, const MediaItem& channel);

// The short guides of the channels one browse view shows (QML type ShortGuides): the provider's short guide
// of a channel is asked for the first time a row or the preview reads it, at most once per item id for the
// life of the view; a failed request counts as an empty guide and is not retried. An empty answer reads as the
// channel's programmes in the loaded guide (withLoadedGuide). Nothing expires; what is on now is worked out
// from the kept list at every read. `revision` rises when an answer arrives and when the loaded guide changes.
class ShortGuides : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    using Fetch = std::function<QCoro::Task<QList<EpgEntry>>(MediaItem)>;

    explicit ShortGuides(QObject* parent = nullptr);
    ~ShortGuides() override;

    // How every cache asks for a short guide (tests); an empty function restores AppState.epg.
    static void setFetch(Fetch fetch);

    int revision() const { return m_revision; }
    // How many requests this cache has made.
    int requests() const { return m_requests; }

    // The channel's guide so far; starts its request when none was made for the id. None while pending.
    std::optional<QList<EpgEntry>> guide(const MediaItem& item);

    // For views, from an item value: {pending, title, progress, left, range} of what is on now (title empty
    // when nothing is), and the upcoming entries as {time, title}.
    Q_INVOKABLE QVariantMap now(const QVariant& item);
    Q_INVOKABLE QVariantList upcoming(const QVariant& item);

Q_SIGNALS:
    void revisionChanged();

private:
    QCoro::Task<> fetch(MediaItem item);
    void bump();

    struct Entry {
        bool done = false;
        QList<EpgEntry> entries;
    };
    QHash<QString, Entry> m_cache;  // by item id
    quint64 m_guideRevision = 0;    // of the loaded guide last read through
    int m_revision = 0;
    int m_requests = 0;
    bool m_bumpPending = false;
    std::shared_ptr<bool> m_alive;
};

}  // namespace velmora
