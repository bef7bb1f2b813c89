#pragma once

#include "models/media_item.h"
#include "models/tmdb_info.h"
#include "ui/detail/details_kit.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace velmora {

class SettingsState;

// What the film page and the series page share: the title's merged metadata (looked up once per page), the
// hero, My List, the trailer, the cast and the titles like it. The page redraws whenever the application
// state or the settings notify and when the metadata arrives: every property notifies through `changed`.
class TitlePageModel : public velmora::PageModel {  // qualified: QML finds the base by this name
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by item routing")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString backdrop READ backdrop NOTIFY changed)
    Q_PROPERTY(QString poster READ poster NOTIFY changed)
    Q_PROPERTY(QString tagline READ tagline NOTIFY changed)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool favorite READ favorite NOTIFY changed)
    // The title as a view value (for the collections sheet) and its collection button's label.
    Q_PROPERTY(QVariant itemRef READ itemRef CONSTANT)
    Q_PROPERTY(QString collectionLabel READ collectionLabel NOTIFY changed)
    Q_PROPERTY(bool hasTrailer READ hasTrailer NOTIFY changed)
    Q_PROPERTY(QString overview READ overview NOTIFY changed)
    Q_PROPERTY(QStringList genres READ genres NOTIFY changed)
    // The directors of a film or the creators of a series, joined with ", ".
    Q_PROPERTY(QString makers READ makers NOTIFY changed)
    Q_PROPERTY(QVariantList people READ people NOTIFY changed)
    Q_PROPERTY(QVariantList similar READ similar NOTIFY changed)
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)

public:
    TitlePageModel(MediaItem item, RouteContext route, QObject* parent = nullptr);

    const MediaItem& item() const { return m_item; }
    const std::optional<TmdbInfo>& info() const { return m_info; }
    bool isClosed() const { return m_closed; }

    // The page's first draw: starts the lookups (once).
    Q_INVOKABLE void start();
    Q_INVOKABLE void toggleFavorite();
    // Opens the trailer's watch page in the system browser.
    Q_INVOKABLE void openTrailer();
    // A tile of "More like this" opens its title's page on top of this one.
    Q_INVOKABLE void openSimilar(int index);
    void pageClosed() override { m_closed = true; }

    QString title() const { return m_item.name(); }
    QString backdrop() const;
    QString poster() const;
    QString tagline() const;
    virtual QStringList chips() const = 0;
    virtual bool loading() const = 0;
    bool favorite() const;
    QVariant itemRef() const;
    QString collectionLabel() const;
    bool hasTrailer() const;
    QString overview() const;
    QStringList genres() const;
    QString makers() const;
    QVariantList people() const;
    QVariantList similar() const;
    virtual QVariantList facts() const = 0;

Q_SIGNALS:
    void changed();

protected:
    // Starts the page's own lookups; `loadDetails` is one of them.
    virtual void begin() = 0;
    // Keeps the metadata and redraws, unless the page has gone.
    QCoro::Task<> awaitDetails();

    // Chip texts shared by both pages.
    std::optional<QString> ratingChip() const;
    // The language's name as the chips and facts show it.
    std::optional<QString> languageName() const;
    QString categoryName() const;
    // The titles of the item's kind and category, best rated first (at most 18).
    const QList<MediaItem>& similarItems() const;

    AppState& app() const { return *m_route.app; }
    SettingsState& settings() const { return *m_route.player.settings; }
    const RouteContext& route() const { return m_route; }

    std::optional<TmdbInfo> m_info;
    bool m_infoDone = false;

private:
    MediaItem m_item;
    RouteContext m_route;
    bool m_started = false;
    bool m_closed = false;
    mutable CatalogPtr m_similarFrom;  // the shown catalogue the similar titles were taken from
    mutable QList<MediaItem> m_similar;
};

// "★ " and the metadata's rating with one decimal, else the item's own rating; none for "0" or "0.0".
std::optional<QString> ratingChipOf(const std::optional<TmdbInfo>& info, const MediaItem& item);
// The texts that are there and not empty, in order.
QStringList presentTexts(const QList<std::optional<QString>>& parts);
// Those texts joined with a separator.
QString joinPresent(const QList<std::optional<QString>>& parts, const QString& separator);
// A list joined with a separator; none for an empty list.
std::optional<QString> joinedOrNone(const QStringList& list, const QString& separator);

}  // namespace velmora
