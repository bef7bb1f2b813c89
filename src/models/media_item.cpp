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
    if (!dp.d_ptr())
        return QString(whole.right(length));
    dp.d_ptr()->ref();
    return QString(QString::DataPointer(dp.d_ptr(), dp.data() + dp.size - length, length));
}

}  // namespace

MediaItem::MediaItem(Fields fields)
{
    auto* data = new Data;
    data->key = mediaKey(fields.kind, fields.id, fields.src);
    // The id is the end of the key: one text serves both (catalogues hold hundreds of thousands of items).
    if (!fields.id.isEmpty())
        fields.id = sharedEnd(data->key, fields.id.size());
    data->f = std::move(fields);
    d.reset(data);
}

bool operator==(const MediaItem& a, const MediaItem& b)
{
    if (a.isSameAs(b))
        return true;
    const auto& x = a.fields();
    const auto& y = b.fields();
    return x.id == y.id && x.name == y.name && x.kind == y.kind && x.url == y.url && x.poster == y.poster
        && x.cat == y.cat && x.rating == y.rating && x.plot == y.plot && x.epg == y.epg && x.hdr == y.hdr
        && x.arch == y.arch && x.src == y.src;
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
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        badField(field);
    return jsonString(*it);
}

}  // namespace

Json MediaItem::toJson() const
{
    const Fields& f = d->f;
    Json j = Json::object();
    j["id"] = velmora::toJson(f.id);
    j["name"] = velmora::toJson(f.name);
    j["kind"] = velmora::toJson(mediaKindName(f.kind));
    j["url"] = optionalJson(f.url);
    j["poster"] = optionalJson(f.poster);
    j["cat"] = velmora::toJson(f.cat);
    j["rating"] = optionalJson(f.rating);
    j["plot"] = optionalJson(f.plot);
    j["epg"] = optionalJson(f.epg);
    if (f.hdr && !f.hdr->isEmpty()) {
        Json h = Json::object();
        for (const auto& [k, v] : *f.hdr)
            h[k.toStdString()] = v.toStdString();
        j["hdr"] = std::move(h);
    }
    if (f.arch > 0)
        j["arch"] = f.arch;
    if (f.src)
        j["src"] = velmora::toJson(*f.src);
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
        for (auto e = it->begin(); e != it->end(); ++e)
            h.append({QString::fromStdString(e.key()), jsonTextForm(e.value())});
        f.hdr = std::move(h);
    }
    if (auto it = json.find("arch"); it != json.end() && !it->is_null()) {
        if (!it->is_number())
            badField("arch");
        const double v = it->get<double>();
        f.arch = std::isfinite(v) ? int(std::trunc(std::clamp(v, -2147483648.0, 2147483647.0))) : 0;
    }
    return MediaItem(std::move(f));
}

QList<MediaItem> Catalog::all() const
{
    QList<MediaItem> out;
    out.reserve(live.size() + movies.size() + series.size());
    out << live << movies << series;
    return out;
}

const CatalogPtr& emptyCatalog()
{
    static const CatalogPtr empty = std::make_shared<const Catalog>();
    return empty;
}

bool EpgEntry::isNow() const
{
    return isNowAt(Clock::current().now());
}

}  // namespace velmora
