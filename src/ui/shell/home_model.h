#pragma once

#include "models/media_item.h"
#include "platform/model_builder.h"
#include "ui/kit/media_refs.h"
#include "ui/shell/shell_data.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <optional>

namespace velmora {

// What the home host draws from: the shown catalogue and the personal lists.
struct HomeInputs {
    CatalogPtr shown;
    QList<MediaItem> recents;
    QList<MediaItem> favorites;
    QList<std::pair<QString, QList<MediaItem>>> collections;  // name, items found in the shown catalogue
    std::optional<HomeRecommendation> recommendation;

    static HomeInputs from(const ShellData& data);
};

// A row title: an English key the view translates, or a name shown as it is (collections, captions).
struct HomeTitle {
    QString text;
    bool translate = true;
    // The text as shown in the current language.
    QString shown() const;
    bool operator==(const HomeTitle&) const = default;
};

// One shelf row. A shelf without items draws nothing.
struct ShelfSpec {
    HomeTitle title;
    QList<MediaItem> items;
    bool dense = false;
};

using HomeSection = std::pair<HomeTitle, QList<MediaItem>>;

// The featured title of the marquee home: the first film, else the first live channel.
std::optional<MediaItem> featuredItem(const Catalog& shown);
// The recommendation row and one row per collection.
QList<ShelfSpec> personalShelves(const HomeInputs& in, bool dense = false);
QList<ShelfSpec> marqueeShelves(const HomeInputs& in);
QList<ShelfSpec> controlShelves(const HomeInputs& in);
// The recommendation (when it has items) and each collection that has items.
QList<HomeSection> personalSections(const HomeInputs& in);
// The spotlight view's sections: "All" always, then the personal ones and one per kind that has items.
QList<HomeSection> spotlightSections(const HomeInputs& in);

// The spotlight sections of a browse tab: "All" with the kind's items (films and series through the page's
// filter, channels unfiltered), then one section per category of the kind in catalogue order, also when it
// holds nothing.
QList<HomeSection> browseSections(const ShellData& data, MediaKind kind);
// The same over the kind's items as the page's filter left them.
QList<HomeSection> browseSections(const Catalog& shown, MediaKind kind, const QList<MediaItem>& items);

// The rows of the marquee, control or spotlight home, or of a spotlight browse tab (QML type HomeShelves):
// one row per shelf or section, each with its items as a list model. Rebuilt whenever the application state
// notifies; the sections of a large browse tab are built on a worker and swapped in whole.
class HomeShelves : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "marquee", "control", "spotlight", "browse" (the sections of one kind), or "personal" (the
    // recommendation and the collections, for the homes that place them among their own rows).
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    // The kind of "browse": "live", "movie" or "series".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY modeChanged)
    // The number of items of the first row (the filter bar's count in "browse").
    Q_PROPERTY(int firstCount READ firstCount NOTIFY rebuilt)
    Q_PROPERTY(QVariant featured READ featured NOTIFY rebuilt)
    Q_PROPERTY(int count READ count NOTIFY rebuilt)

public:
    // title: the English key or the name; translated: whether the view translates it; allLive: the row has
    // items and every one is a live channel.
    enum Role { TitleRole = Qt::UserRole + 1, TranslatedRole, DenseRole, ItemsRole, CountRole, AllLiveRole };

    explicit HomeShelves(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QString mode() const { return m_mode; }
    void setMode(const QString& mode);
    QString kind() const { return mediaKindName(m_kind); }
    void setKind(const QString& kind);
    int firstCount() const { return m_rows.isEmpty() ? 0 : m_rows.first().items->count(); }
    QVariant featured() const;
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Rebuilds from the data: at once for a small catalogue (tests without a view rely on it), else on a
    // worker.
    void rebuild();

Q_SIGNALS:
    void modeChanged();
    void rebuilt();

private:
    struct Row {
        HomeTitle title;
        bool dense = false;
        MediaListModel* items = nullptr;
        bool allLive = false;
    };
    struct Build {
        QList<ShelfSpec> shelves;
        // Per shelf: whether every item is a live channel (a pass over a row that may hold the whole catalogue).
        QList<bool> allLive;
        std::optional<MediaItem> featured;
        // Per shelf, for the same row titles as now: the items are the records already shown.
        QList<bool> sameItems;
    };
    void apply(Build build);

    QString m_mode = QStringLiteral("marquee");
    MediaKind m_kind = MediaKind::live;
    QPointer<ShellData> m_data;
    bool m_complete = false;
    std::optional<MediaItem> m_featured;
    QList<Row> m_rows;
    ModelBuilder m_builder{this};
};

}  // namespace velmora
