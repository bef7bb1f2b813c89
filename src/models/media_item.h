#pragma once

#include "platform/json.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QSharedData>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace velmora {

enum class MediaKind { live, movie, series };

QString mediaKindName(MediaKind kind);
std::optional<MediaKind> mediaKindFromName(QStringView name);

// HTTP headers of a stream, in the order the playlist gave them.
using Headers = QList<std::pair<QString, QString>>;

// One entry of a catalogue. Immutable: the fields live in shared data, so copying an item into filtered and
// sorted lists costs a pointer, and a changed item is a new record built from the old one's fields.
class MediaItem {
public:
    struct Fields {
        QString id;
        QString name;
        MediaKind kind = MediaKind::live;
        std::optional<QString> url;
        std::optional<QString> poster;
        QString cat;
        std::optional<QString> rating;
        std::optional<QString> plot;
        std::optional<QString> epg;
        std::optional<Headers> hdr;
        int arch = 0;
        std::optional<QString> src;
    };

    MediaItem();
    explicit MediaItem(Fields fields);

    const QString& id() const { return d->f.id; }
    const QString& name() const { return d->f.name; }
    MediaKind kind() const { return d->f.kind; }
    const std::optional<QString>& url() const { return d->f.url; }
    const std::optional<QString>& poster() const { return d->f.poster; }
    const QString& cat() const { return d->f.cat; }
    const std::optional<QString>& rating() const { return d->f.rating; }
    const std::optional<QString>& plot() const { return d->f.plot; }
    const std::optional<QString>& epg() const { return d->f.epg; }
    const std::optional<Headers>& hdr() const { return d->f.hdr; }
    int arch() const { return d->f.arch; }
    const std::optional<QString>& src() const { return d->f.src; }

    // The identity everywhere: "kind:id", or "kind:src:id" for an item of a combined source.
    const QString& key() const { return d->key; }
    const Fields& fields() const { return d->f; }

    // A copy with some fields changed: item.copyWith([](auto& f) { f.name = ...; }).
    template <typename Fn>
    MediaItem copyWith(Fn&& change) const
    {
        Fields f = d->f;
        std::forward<Fn>(change)(f);
        return MediaItem(std::move(f));
    }

    // Same record object (not just equal fields): the cheap identity the derived views rely on.
    bool isSameAs(const MediaItem& other) const { return d == other.d; }

    // Facts a service derives from this record alone (the language of its name, a title's year and rating),
    // kept with the record: computed on first use, gone with the record, so a new catalogue's items start
    // afresh and no side table keeps items alive. One slot per service, which always stores one type T there.
    // Not thread-safe: only the thread that uses the shown catalogue (the event loop) reads and fills them.
    enum class MemoSlot { language, vodMeta, titleKey, count };
    template <typename T, typename Fn>
    const T& memo(MemoSlot slot, Fn&& compute) const
    {
        std::shared_ptr<const void>& s = d->memos[static_cast<int>(slot)];
        if (!s)
            s = std::make_shared<const T>(std::forward<Fn>(compute)());
        return *static_cast<const T*>(s.get());
    }

    Json toJson() const;
    // Throws Error when the map is not a valid item.
    static MediaItem fromJson(const Json& json);

private:
    struct Data : QSharedData {
        QString key;  // first: the key and the first fields share the cache lines that passes over lists read
        Fields f;
        mutable std::shared_ptr<const void> memos[static_cast<int>(MemoSlot::count)];
    };
    QExplicitlySharedDataPointer<const Data> d;
};

bool operator==(const MediaItem& a, const MediaItem& b);

QString mediaKey(MediaKind kind, const QString& id, const std::optional<QString>& src = std::nullopt);

struct Category {
    QString id;
    QString name;
    friend bool operator==(const Category&, const Category&) = default;
};

// One loaded catalogue. Shared immutably through CatalogPtr: views keyed on its identity rebuild only when a
// new catalogue object arrives.
struct Catalog {
    QList<Category> liveCategories;
    QList<Category> movieCategories;
    QList<Category> seriesCategories;
    QList<MediaItem> live;
    QList<MediaItem> movies;
    QList<MediaItem> series;
    std::optional<QString> epgUrl;

    // Live channels, then films, then series.
    QList<MediaItem> all() const;
    bool isEmpty() const { return live.isEmpty() && movies.isEmpty() && series.isEmpty(); }
};

using CatalogPtr = std::shared_ptr<const Catalog>;

// The shared empty catalogue.
const CatalogPtr& emptyCatalog();

// One programme of a provider's short guide.
struct EpgEntry {
    QString title;
    QDateTime start;
    QDateTime end;

    bool isNow() const;  // start <= now < end
    bool isNowAt(const QDateTime& now) const { return start <= now && now < end; }
};

}  // namespace velmora
