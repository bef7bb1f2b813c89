#pragma once

#include "models/media_item.h"
#include "ui/frame/qml_singletons.h"
#include "ui/kit/media_refs.h"
#include "ui/routing/open_item.h"

#include <QObject>
#include <QQmlEngine>
#include <optional>

namespace velmora {

// Where an item goes when the user opens it. Every layout, list and sheet routes through openItem, which
// asks the navigation guard first; the screen that shows the item listens to `opened` (until the detail
// screens and the player exist the shell shows a page that names the item). QML singleton Router.
class ItemRouter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON
    // Opened items go to real pages on the navigator.
    Q_PROPERTY(bool routed READ routed NOTIFY routedChanged)
public:
    static ItemRouter* instance();
    static ItemRouter* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // The routing of the running program (player pages, detail pages on the navigator). Without one, an
    // opened item is only announced through `opened`.
    void setContext(std::optional<RouteContext> context)
    {
        m_context = std::move(context);
        Q_EMIT routedChanged();
    }
    bool routed() const { return m_context.has_value(); }
    const std::optional<RouteContext>& context() const { return m_context; }

    // Opens the item, with the live items of the queue as its zapping list when there are at least two.
    // Does nothing when the navigation guard refuses.
    void openItem(const MediaItem& item, const std::optional<QList<MediaItem>>& queue = std::nullopt);
    // The channel sheet or quick-look sheet of an item.
    void itemMenu(const MediaItem& item);
    // A film or episode at a position, and a past programme from the archive; nothing without routing.
    void playMedia(const MediaItem& item, std::optional<std::chrono::milliseconds> at);
    void openCatchUp(const MediaItem& channel, const Programme& programme);
    // A film in the full-screen player whatever the watch-page setting (the peek sheet); the navigation guard
    // was asked by the caller. False without routing or a stream address.
    bool playFullScreen(const MediaItem& item, std::optional<std::chrono::milliseconds> at);

    // From views: an item value and, optionally, the list model it came from as the queue.
    Q_INVOKABLE void open(const QVariant& item, QObject* queue = nullptr);
    Q_INVOKABLE void menu(const QVariant& item);

    // The zapping list of a routing request: the live items of the queue when there are at least two.
    static QList<MediaItem> zapList(const std::optional<QList<MediaItem>>& queue);

Q_SIGNALS:
    void opened(const velmora::MediaItemRef& item, const velmora::MediaQueue& zapping);
    void menuRequested(const velmora::MediaItemRef& item);
    void routedChanged();

private:
    ItemRouter() = default;  // one instance, made by instance()
    std::optional<RouteContext> m_context;
};

}  // namespace velmora
