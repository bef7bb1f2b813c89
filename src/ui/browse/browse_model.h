#pragma once

#include "models/media_item.h"
#include "platform/model_builder.h"
#include "ui/kit/media_refs.h"
#include "ui/shell/shell_data.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <optional>

namespace velmora {

// The browse view a layout shows in the live, films and series tabs: "ControlView", "SpotlightView" or
// "MarqueeBrowse" (any layout index outside the list gets the poster grid).
QString browseViewFor(int layoutIndex, MediaKind kind);

// browseViewFor for views (QML singleton BrowseViews).
class BrowseViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString viewFor(int layoutIndex, const QString& kind)
    {
        return browseViewFor(layoutIndex, mediaKindFromName(kind).value_or(MediaKind::live));
    }
};

// The filter page key and the noun of the film and series filter bar of a kind.
QString vodPageKey(MediaKind kind);
QString vodNoun(MediaKind kind);

// The kind's items as the filters of its page leave them (the channel filter, or the page's film and series
// filter).
QList<MediaItem> pageFiltered(const AppState& app, MediaKind kind, const QList<MediaItem>& items);

// The categories and items of one kind of a catalogue.
const QList<Category>& categoriesOf(const Catalog& catalog, MediaKind kind);
const QList<MediaItem>& itemsOf(const Catalog& catalog, MediaKind kind);

// One row of a category column: its id, name and how many filtered items it holds.
struct CategoryCount {
    QString id;
    QString name;
    int count = 0;
};

// What a browse view shows of one kind once the filters ran.
struct BrowseSlice {
    int total = 0;     // items of the kind before any filter
    int filtered = 0;  // after the filters
    QList<MediaItem> visible;        // after the filters and the chosen category
    QList<CategoryCount> categories;  // every category of the kind, in catalogue order
    int selectedChip = 0;             // 0 "All", else 1 + the chosen category's position
};

// The filtered items, narrowed to the category when one is chosen (in filtered order), and the counts of the
// category column. A chosen id that no category carries still narrows (to the items that carry it).
BrowseSlice browseSlice(const QList<Category>& categories, int total, const QList<MediaItem>& filtered,
                        const std::optional<QString>& category);

// The text a browse view shows instead of its list, empty when it shows the list. "control": a film or series
// category left empty without any filter removing an item shows an empty grid; "marquee" always says so.
QString browseEmptyText(const BrowseSlice& slice, MediaKind kind, const QString& mode);

// Whether two lists hold the same records in the same order (so a view need not be rebuilt).
bool sameRecords(const QList<MediaItem>& a, const QList<MediaItem>& b);
// Sets the model's items unless they are the same records already; true when they changed.
bool updateItems(MediaListModel& model, QList<MediaItem> items);

// The category column of the channel-first view: label, count, selected, and the chip index it stands for.
class CategoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by BrowseModel")
public:
    enum Role { LabelRole = Qt::UserRole + 1, CountRole, SelectedRole };
    using QAbstractListModel::QAbstractListModel;

    void set(int allCount, const QList<CategoryCount>& categories, int selectedChip);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        QString label;
        int count = 0;
    };
    QList<Row> m_rows;
    int m_selected = 0;
};

// One kind of the shown catalogue as a browse view shows it (QML type BrowseModel): the filtered items of the
// chosen category, the category column and chips, the counts for the filter bar, the text shown instead of an
// empty list, and the selection the preview or details pane follows. Rebuilt whenever the application state
// or the settings notify, on a worker for a large kind (the previous content stays until the new one is
// swapped in, and nothing claims emptiness before the first one arrived); the models are reset only when their
// content really changes, so focus and scroll positions survive unrelated changes.
class BrowseModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "live", "movie" or "series".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    // "control" (the channel-first view) or "marquee" (the poster grid).
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(velmora::MediaListModel* items READ items CONSTANT)
    Q_PROPERTY(velmora::CategoryListModel* categories READ categories CONSTANT)
    Q_PROPERTY(QStringList chipLabels READ chipLabels NOTIFY rebuilt)
    Q_PROPERTY(int selectedChip READ selectedChip NOTIFY rebuilt)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY rebuilt)
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY rebuilt)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY rebuilt)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rebuilt)
    Q_PROPERTY(QString pageKey READ pageKey NOTIFY kindChanged)
    Q_PROPERTY(QString noun READ noun NOTIFY kindChanged)
    // The row of the effective selection (the chosen item when still listed, else the first), -1 when empty.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectionChanged)
    Q_PROPERTY(QVariant selected READ selected NOTIFY selectionChanged)

public:
    explicit BrowseModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QString kind() const { return mediaKindName(m_kind); }
    void setKind(const QString& kind);
    QString mode() const { return m_mode; }
    void setMode(const QString& mode);
    MediaListModel* items() const { return m_items; }
    CategoryListModel* categories() const { return m_categories; }
    QStringList chipLabels() const;
    int selectedChip() const { return m_slice.selectedChip; }
    int totalCount() const { return m_slice.total; }
    int filteredCount() const { return m_slice.filtered; }
    int visibleCount() const { return int(m_slice.visible.size()); }
    QString emptyText() const;
    QString pageKey() const { return vodPageKey(m_kind); }
    QString noun() const { return vodNoun(m_kind); }
    int selectedRow() const;
    QVariant selected() const;
    std::optional<QString> chosenCategory() const { return m_category; }

    // 0: all categories; n: the n-th category of the kind. Clears the chosen item.
    Q_INVOKABLE void chooseCategory(int chip);
    // A row gained focus: the preview follows it.
    Q_INVOKABLE void focusRow(int row);

    // Rebuilds from the data: at once for a small kind (tests without a view rely on it), else on a worker.
    void rebuild();
    // A rebuild is on its way.
    bool building() const { return m_builder.busy(); }

Q_SIGNALS:
    void kindChanged();
    void modeChanged();
    void rebuilt();
    void selectionChanged();

private:
    struct Build {
        BrowseSlice slice;
        bool sameItems = false;  // the visible items are the records the list already shows
    };
    void apply(Build build);

    MediaKind m_kind = MediaKind::live;
    QString m_mode = QStringLiteral("control");
    QPointer<ShellData> m_data;
    bool m_complete = false;
    std::optional<QString> m_category;
    std::optional<MediaItem> m_chosen;
    int m_chosenRow = -1;
    BrowseSlice m_slice;
    bool m_arrived = false;  // a build has been applied
    MediaListModel* m_items;
    CategoryListModel* m_categories;
    ModelBuilder m_builder{this};
};

// What a spotlight view shows of its sections (QML type SectionPicker): the chip labels, the current
// section's items, whether they are all channels, and the selection the details panel follows. Reads any
// model with the roles "title", "translated", "items" and "allLive" (HomeShelves).
class SectionPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* sections READ sections WRITE setSections NOTIFY sectionsChanged)
    // The chosen section; the shown one is this clamped to the sections there are.
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(QStringList labels READ labels NOTIFY changed)
    Q_PROPERTY(QObject* current READ current NOTIFY changed)
    Q_PROPERTY(bool allLive READ allLive NOTIFY changed)
    // No section has an item.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY changed)
    Q_PROPERTY(QVariant selected READ selected NOTIFY changed)
    // The most recently watched item (invalid when there is none): the resume bar's.
    Q_PROPERTY(QVariant latest READ latest NOTIFY changed)

public:
    explicit SectionPicker(QObject* parent = nullptr);

    QAbstractItemModel* sections() const { return m_sections; }
    void setSections(QAbstractItemModel* sections);
    int index() const { return m_index; }
    void setIndex(int index);
    int currentIndex() const;
    QStringList labels() const { return m_labels; }
    QObject* current() const;
    bool allLive() const;
    bool empty() const { return m_empty; }
    int selectedRow() const;
    QVariant selected() const;

    QVariant latest() const;

    // A tile gained focus: the details panel follows it.
    Q_INVOKABLE void focusRow(int row);
    // The whole minutes of the item's saved position, -1 without one.
    Q_INVOKABLE int resumeMinutes(const QVariant& item) const;

Q_SIGNALS:
    void sectionsChanged();
    void changed();

private:
    void refresh();
    MediaListModel* model(int row) const;

    QPointer<QAbstractItemModel> m_sections;
    QList<QMetaObject::Connection> m_watch;
    int m_index = 0;
    QStringList m_labels;
    bool m_empty = true;
    bool m_allLive = false;
    int m_selectedRow = -1;
    std::optional<MediaItem> m_chosen;
};

}  // namespace velmora
