/*
 * Routes open, menu and play requests to pages. An opened item is first announced by signal; then,
 * if a route context is set, the free functions of the same name do the page work. The entry
 * points for views unwrap their QVariant and drop a value that holds no media item.
 */
#include "ui/routing/item_router.h"

#include "services/routing/nav_guard.h"

namespace velmora {

ItemRouter* ItemRouter::instance()
{
    static ItemRouter* router = new ItemRouter;
    return router;
}

QList<MediaItem> ItemRouter::zapList(const std::optional<QList<MediaItem>>& queue)
{
    if (!queue)
        return {};
    QList<MediaItem> live;
    bool allLive = true;
    for (const MediaItem& item : *queue)
        if (item.kind() != MediaKind::live) {
            allLive = false;
            break;
        }
    if (allLive) {
        live = *queue;  // shares the list: a whole catalogue's channels cost nothing to hand over
    } else {
        for (const MediaItem& item : *queue)
            if (item.kind() == MediaKind::live)
                live << item;
    }
    // One channel among five items gives an empty list; two give both, in queue order.
    if (live.size() < 2)
        return {};
    return live;
}

void ItemRouter::openItem(const MediaItem& item, const std::optional<QList<MediaItem>>& queue)
{
    if (!NavGuard::allow())
        return;
    const QList<MediaItem> zapping = item.kind() == MediaKind::live ? zapList(queue) : QList<MediaItem>();
    Q_EMIT opened(MediaItemRef(item), MediaQueue(zapping));
    // The guard has agreed above, so this takes the variant that does not ask it again. The signal
    // has already gone out, even for an item this call then declines.
    if (m_context)
        openAllowedItem(*m_context, item, queue);
}

void ItemRouter::itemMenu(const MediaItem& item) { Q_EMIT menuRequested(MediaItemRef(item)); }

void ItemRouter::playMedia(const MediaItem& item, std::optional<std::chrono::milliseconds> at)
{
    if (m_context)
        velmora::playMedia(*m_context, item, at);
}

bool ItemRouter::playFullScreen(const MediaItem& item, std::optional<std::chrono::milliseconds> at)
{
    return m_context && velmora::playFullScreen(*m_context, item, at);
}

void ItemRouter::openCatchUp(const MediaItem& channel, const Programme& programme)
{
    if (m_context)
        velmora::openCatchUp(*m_context, channel, programme);
}

void ItemRouter::open(const QVariant& item, QObject* queue)
{
    const std::optional<MediaItem> it = MediaItemRef::from(item);
    if (!it)
        return;
    std::optional<QList<MediaItem>> list;
    // Null or an object of another type leaves the list unset, and the item opens without a queue.
    if (auto* model = qobject_cast<MediaListModel*>(queue))
        list = model->items();
    openItem(*it, list);
}

void ItemRouter::menu(const QVariant& item)
{
    if (const std::optional<MediaItem> it = MediaItemRef::from(item))
        itemMenu(*it);
}

}  // namespace velmora
