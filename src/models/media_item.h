#pragma once

#include "platform/bulk_memory.h"
#include "platform/json.h"

#include <QBitArray>
#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QSharedData>
#include <QString>
#include <memory>
#include <new>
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
    // The fields an item is built from (and that copyWith hands out to change).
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
    // For readers that lay out the texts of many items themselves: `key` must be the text mediaKey() gives
    // for the fields (checked in debug builds), and the id becomes its end.
    MediaItem(Fields fields, QString key);

    const QString& id() const { return d->id; }
    const QString& name() const { return d->name; }
    MediaKind kind() const { return MediaKind(d->kind); }
    const std::optional<QString>& url() const { return d->url; }
    const std::optional<QString>& poster() const { return d->poster; }
    const QString& cat() const { return d->cat; }
    const std::optional<QString>& rating() const { return extras().rating; }
    const std::optional<QString>& plot() const { return extras().plot; }
    const std::optional<QString>& epg() const { return d->epg; }
    const std::optional<Headers>& hdr() const { return extras().hdr; }
    int arch() const { return d->arch; }
    const std::optional<QString>& src() const { return d->src; }

    // The identity everywhere: "kind:id", or "kind:src:id" for an item of a combined source.
    const QString& key() const { return d->key; }
    // All fields, copied out of the record.
    Fields fields() const;

    // A copy with some fields changed: item.copyWith([](auto& f) { f.name = ...; }).
    template <typename Fn>
    MediaItem copyWith(Fn&& change) const
    {
        Fields f = fields();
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
        std::unique_ptr<const Memo>& s = d->memos[static_cast<int>(slot)];
        if (!s)
            s = std::make_unique<const MemoOf<T>>(std::forward<Fn>(compute)());
        return static_cast<const MemoOf<T>&>(*s).value;
    }

    Json toJson() const;
    // Throws Error when the map is not a valid item.
    static MediaItem fromJson(const Json& json);

private:
    // The fields few items set, kept apart so that the record of every other item stays small (catalogues
    // hold hundreds of thousands of items). Present only when one of them is set, to whatever value: an empty
    // text stays an empty text, distinct from an absent one. The source is no such field: every item of a
    // catalogue names it.
    struct Extras {
        std::optional<QString> rating;
        std::optional<QString> plot;
        std::optional<Headers> hdr;
    };
    static const Extras& noExtras();
    const Extras& extras() const { return d->extras ? *d->extras : noExtras(); }

    // A memo of any type in one pointer (a record has a slot for each service).
    struct Memo {
        virtual ~Memo() = default;
    };
    template <typename T>
    struct MemoOf final : Memo {
        explicit MemoOf(T v) : value(std::move(v)) {}
        const T value;
    };

    struct Data : QSharedData {
        // Made only by init, in memory from RecordArena, which a reader that makes a whole catalogue
        // provides; freed where it came from.
        static void operator delete(Data* data, std::destroying_delete_t) noexcept
        {
            const bool inArena = data->inArena;
            data->~Data();
            RecordArena::deallocate(data, inArena);
        }

        // The key and the fields passes over lists read share the first cache lines.
        quint8 kind = 0;
        bool inArena = false;
        QString key;
        QString id;
        QString name;
        QString cat;
        std::optional<QString> url;
        std::optional<QString> poster;
        std::optional<QString> epg;
        std::optional<QString> src;
        std::unique_ptr<const Extras> extras;
        mutable std::unique_ptr<const Memo> memos[static_cast<int>(MemoSlot::count)];
        int arch = 0;
    };
    void init(Fields&& fields, QString key);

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
    // For a playlist: per entry, in the playlist's order, whether it is a film. Data stored while an entry's
    // id was its position in the playlist is converted with it.
    QBitArray playlistFilms;

    // Live channels, then films, then series.
    QList<MediaItem> all() const;
    bool isEmpty() const { return live.isEmpty() && movies.isEmpty() && series.isEmpty(); }
    qsizetype itemCount() const { return live.size() + movies.size() + series.size(); }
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

// An item is one pointer: lists of hundreds of thousands of them grow by moving their bytes.
Q_DECLARE_TYPEINFO(velmora::MediaItem, Q_RELOCATABLE_TYPE);
