/*
 * Builds immutable catalogue records and converts them to and from JSON. The constructors that
 * take fields end in init, which places one record in memory from RecordArena, moves the fields in
 * and lets the id share the key's storage. Reading JSON fills a Fields value and passes it to such
 * a constructor, and fields() gives the same form back for making changed copies. Rarely set
 * fields sit in a separate block, replaced by a shared empty one when absent.
 */
#include "models/media_item.h"

#include "platform/clock.h"
#include "platform/errors.h"

#include <algorithm>
#include <cmath>

namespace velmora {

QString mediaKindName(MediaKind kind)
{
    switch (kind) {
    case MediaKind::live: return QStringLiteral("live");
    case MediaKind::movie: return QStringLiteral("movie");
    case MediaKind::series: return QStringLiteral("series");
    }
    // Reached only if the enum holds a number that matches none of its names.
    return QStringLiteral("live");
}

std::optional<MediaKind> mediaKindFromName(QStringView name)
{
    if (name == u"live")
        return MediaKind::live;
    if (name == u"movie")
        return MediaKind::movie;
    if (name == u"series")
        return MediaKind::series;
    return std::nullopt;
}

QString mediaKey(MediaKind kind, const QString& id, const std::optional<QString>& src)
{
    // Movie 42 gives "movie:42", and with source Home "movie:Home:42". The id comes last in both
    // forms, which sharedEnd needs.
    if (src)
        return mediaKindName(kind) + u':' + *src + u':' + id;
    return mediaKindName(kind) + u':' + id;
}

MediaItem::MediaItem() : MediaItem(Fields{}) {}

namespace {

// The last `length` characters of `whole` as a text sharing its storage (which ends with a zero, as every
// QString does): no copy and no allocation of their own. A change to either text detaches it as usual.
QString sharedEnd(const QString& whole, qsizetype length)
{
    // Only the reference count changes, which QString itself does on every copy of a const text.
    auto& dp = const_cast<QString::DataPointer&>(whole.data_ptr());
    // A text without an allocated block, such as one made from a literal, has no reference count
    // to share.
    if (!dp.d_ptr())
        return QString(whole.right(length));
    // The DataPointer built below takes over a reference without adding one, so it is counted
    // here; otherwise the block could be freed while the other text still uses it. For "movie:42"
    // and length 2 the shared part starts at offset 6.
    dp.d_ptr()->ref();
    return QString(QString::DataPointer(dp.d_ptr(), dp.data() + dp.size - length, length));
}

}  // namespace

MediaItem::MediaItem(Fields fields)
{
    QString key = mediaKey(fields.kind, fields.id, fields.src);
    init(std::move(fields), std::move(key));
}

MediaItem::MediaItem(Fields fields, QString key)
{
    // init cuts the id from the end of this key by length alone, so a key with another ending
    // would give the item a wrong id.
    Q_ASSERT(key == mediaKey(fields.kind, fields.id, fields.src));
    init(std::move(fields), std::move(key));
}

void MediaItem::init(Fields&& fields, QString key)
{
    bool inArena = false;
    void* memory = RecordArena::allocate(sizeof(Data), alignof(Data), inArena);
    auto* data = new (memory) Data;
    // Data's operator delete reads this flag before it runs the destructor, to return the memory
    // to where it came from.
    data->inArena = inArena;
    data->kind = quint8(fields.kind);
    // Must come before the id is set, which points into this text.
    data->key = std::move(key);
    // The id is the end of the key: one text serves both (catalogues hold hundreds of thousands of items).
    data->id = fields.id.isEmpty() ? std::move(fields.id) : sharedEnd(data->key, fields.id.size());
    data->name = std::move(fields.name);
    data->cat = std::move(fields.cat);
    data->url = std::move(fields.url);
    data->poster = std::move(fields.poster);
    data->epg = std::move(fields.epg);
    data->src = std::move(fields.src);
    data->arch = fields.arch;
    if (fields.rating || fields.plot || fields.hdr) {
        data->extras = std::make_unique<const Extras>(
            Extras{std::move(fields.rating), std::move(fields.plot), std::move(fields.hdr)});
    }
    // Takes the first reference; the record is deleted when the last item holding it lets go.
    d.reset(data);
}

const MediaItem::Extras& MediaItem::noExtras()
{
    static const Extras none;
    return none;
}

MediaItem::Fields MediaItem::fields() const
{
    const Extras& x = extras();
    // Filled by position, so this list must follow the member order of Fields: swapping two fields
    // of the same type would still compile.
    return Fields{d->id, d->name, kind(), d->url, d->poster, d->cat, x.rating, x.plot, d->epg, x.hdr, d->arch, d->src};
}

bool operator==(const MediaItem& a, const MediaItem& b)
{
    if (a.isSameAs(b))
        return true;
    // The key is not compared because it follows from kind, id and source.
    return a.id() == b.id() && a.name() == b.name() && a.kind() == b.kind() && a.url() == b.url()
        && a.poster() == b.poster() && a.cat() == b.cat() && a.rating() == b.rating() && a.plot() == b.plot()
        && a.epg() == b.epg() && a.hdr() == b.hdr() && a.arch() == b.arch() && a.src() == b.src();
}

namespace {

Json optionalJson(const std::optional<QString>& v)
{
    return v ? toJson(*v) : Json(nullptr);
}

[[noreturn]] void badField(const char* field)
{
    throw Error(QStringLiteral("Invalid media item: bad \"%1\"").arg(QLatin1String(field)));
}

QString requiredString(const Json& json, const char* field)
{
    auto it = json.find(field);
    if (it == json.end() || !it->is_string())
        badField(field);
    return jsonString(*it);
}

std::optional<QString> optionalString(const Json& json, const char* field)
{
    auto it = json.find(field);
    // Missing and null both count as absent, but a value of another type is an error.
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        badField(field);
    return jsonString(*it);
}

}  // namespace

Json MediaItem::toJson() const
{
    const Extras& x = extras();
    Json j = Json::object();
    // The namespace is spelled out because the member toJson hides the free functions of that
    // name.
    j["id"] = velmora::toJson(d->id);
    j["name"] = velmora::toJson(d->name);
    j["kind"] = velmora::toJson(mediaKindName(kind()));
    j["url"] = optionalJson(d->url);
    j["poster"] = optionalJson(d->poster);
    j["cat"] = velmora::toJson(d->cat);
    j["rating"] = optionalJson(x.rating);
    j["plot"] = optionalJson(x.plot);
    j["epg"] = optionalJson(d->epg);
    // Headers, arch and source are left out when there is nothing to store, while the optional
    // fields above are written as null.
    if (x.hdr && !x.hdr->isEmpty()) {
        Json h = Json::object();
        for (const auto& [k, v] : *x.hdr)
            h[k.toStdString()] = v.toStdString();
        j["hdr"] = std::move(h);
    }
    if (d->arch > 0)
        j["arch"] = d->arch;
    if (d->src)
        j["src"] = velmora::toJson(*d->src);
    return j;
}

MediaItem MediaItem::fromJson(const Json& json)
{
    if (!json.is_object())
        throw Error(QStringLiteral("Invalid media item: not an object"));
    Fields f;
    f.id = requiredString(json, "id");
    f.name = requiredString(json, "name");
    const auto kind = mediaKindFromName(requiredString(json, "kind"));
    if (!kind)
        badField("kind");
    f.kind = *kind;
    f.url = optionalString(json, "url");
    f.poster = optionalString(json, "poster");
    f.cat = optionalString(json, "cat").value_or(QString());
    f.rating = optionalString(json, "rating");
    f.plot = optionalString(json, "plot");
    f.epg = optionalString(json, "epg");
    f.src = optionalString(json, "src");
    if (auto it = json.find("hdr"); it != json.end() && !it->is_null()) {
        if (!it->is_object())
            badField("hdr");
        Headers h;
        // Header values may have other types than string; jsonTextForm turns each into text.
        for (auto e = it->begin(); e != it->end(); ++e)
            h.append({QString::fromStdString(e.key()), jsonTextForm(e.value())});
        f.hdr = std::move(h);
    }
    if (auto it = json.find("arch"); it != json.end() && !it->is_null()) {
        if (!it->is_number())
            badField("arch");
        const double v = it->get<double>();
        // Clamping comes before the cast, since converting a double outside the range of int is
        // undefined: 3e9 becomes 2147483647 and 7.9 becomes 7.
        f.arch = std::isfinite(v) ? int(std::trunc(std::clamp(v, -2147483648.0, 2147483647.0))) : 0;
    }
    return MediaItem(std::move(f));
}

QList<MediaItem> Catalog::all() const
{
    QList<MediaItem> out;
    // Room for all three lists at once, so that appending them does not reallocate.
    out.reserve(itemCount());
    out << live << movies << series;
    return out;
}

const CatalogPtr& emptyCatalog()
{
    // Each call returns the same object, so code that compares catalogue pointers sees no change
    // between two empty results.
    static const CatalogPtr empty = std::make_shared<const Catalog>();
    return empty;
}

bool EpgEntry::isNow() const
{
    return isNowAt(Clock::current().now());
}

}  // namespace velmora
