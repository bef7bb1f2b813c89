/*
 * Builds one catalogue out of several and stamps items with the name of their source.
 * combineSources starts from copies of the active catalogue's lists and appends the extras in the
 * order given, so the active entries keep their place, ids and names. Category ids and the items'
 * `cat` get the same "tag:" prefix, which keeps an extra item pointing at its own category.
 */
#include "services/provider/combine_sources.h"

#include <QSet>

namespace velmora {

namespace {

QList<Category> combineCategories(const QList<Category>& active,
                                  const QList<std::pair<QString, const QList<Category>*>>& extras)
{
    QList<Category> out = active;
    QSet<QString> taken;
    for (const Category& c : active)
        taken.insert(c.name.toLower());
    for (const auto& [tag, cats] : extras) {
        for (const Category& c : *cats) {
            const QString lower = c.name.toLower();
            // Names are compared in lower case: with "News" in the active list, "news" from source
            // B becomes "news (B)". The set takes the plain name, so a further source that has it
            // gets a suffix too.
            const QString name = taken.contains(lower) ? c.name + u" (" + tag + u')' : c.name;
            taken.insert(lower);
            out.append({tag + u':' + c.id, name});
        }
    }
    return out;
}

QList<MediaItem> combineItems(const QList<MediaItem>& active,
                              const QList<std::pair<QString, const QList<MediaItem>*>>& extras)
{
    QList<MediaItem> out = active;
    for (const auto& extra : extras) {
        const QString& tag = extra.first;
        out.reserve(out.size() + extra.second->size());
        for (const MediaItem& item : *extra.second) {
            out.append(item.copyWith([&tag](MediaItem::Fields& f) {
                // An empty `cat` stays empty rather than becoming a bare "tag:".
                f.cat = f.cat.isEmpty() ? QString() : tag + u':' + f.cat;
                f.src = tag;
            }));
        }
    }
    return out;
}

void tagItems(QList<MediaItem>& items, const QString& source)
{
    for (MediaItem& item : items) {
        if (item.src() != source)
            item = item.copyWith([&source](MediaItem::Fields& f) { f.src = source; });
    }
}

}  // namespace

Catalog ownedBy(Catalog catalog, const QString& source)
{
    tagItems(catalog.live, source);
    tagItems(catalog.movies, source);
    tagItems(catalog.series, source);
    return catalog;
}

CatalogPtr combineSources(const CatalogPtr& active, const QList<std::pair<QString, CatalogPtr>>& extras)
{
    if (extras.isEmpty())
        return active;
    // Collects pointers into the extras' catalogues, not copies. They hold as long as `extras`
    // keeps those catalogues alive, which covers the calls below; each catalogue in `extras` must
    // be non-null.
    auto pick = [&extras](auto member) {
        QList<std::pair<QString, std::remove_reference_t<decltype((*extras.first().second).*member)>*>> out;
        for (const auto& [tag, cat] : extras)
            out.append({tag, &((*cat).*member)});
        return out;
    };
    auto c = std::make_shared<Catalog>();
    c->liveCategories = combineCategories(active->liveCategories, pick(&Catalog::liveCategories));
    c->movieCategories = combineCategories(active->movieCategories, pick(&Catalog::movieCategories));
    c->seriesCategories = combineCategories(active->seriesCategories, pick(&Catalog::seriesCategories));
    c->live = combineItems(active->live, pick(&Catalog::live));
    c->movies = combineItems(active->movies, pick(&Catalog::movies));
    c->series = combineItems(active->series, pick(&Catalog::series));
    // The guide address comes from the active source alone.
    c->epgUrl = active->epgUrl;
    return c;
}

}  // namespace velmora
