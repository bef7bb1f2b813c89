/*
 * Reduces the shown catalogue to what a browse view lists: the filtered items, the counts per
 * category and the item to preview. BrowseModel gathers the input in rebuild(), browseSlice()
 * counts and narrows in a job that may run on a worker, and apply() swaps the result into m_slice
 * and the two list models. Choosing a category starts a new build, while focusing a row moves only
 * the selection. SectionPicker does similar work for a model of sections and caches its answers in
 * refresh(). Both remember the chosen record, so the selection can follow it when it moves.
 */
#include "ui/browse/browse_model.h"

#include "l10n/l10n.h"
#include "state/app_state.h"
#include "state/settings_state.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace velmora {

namespace {

enum class BrowseView { control, spotlight, marquee };

// By layout index: control, spotlight, prime, hub, daylight, cable, indexList, glass, bento, mosaic, tonight,
// globe, playground, console, deck, lounge, madlib, matchday, easy, wall (after marquee at 0). Channels
// first, then films and series.
struct LayoutViews {
    BrowseView live;
    BrowseView vod;
};
constexpr BrowseView C = BrowseView::control;
constexpr BrowseView S = BrowseView::spotlight;
constexpr BrowseView M = BrowseView::marquee;
// The position in the array is the layout index, so rows may not be reordered, and the size must
// grow with a new row. Index 3 (prime) gives ControlView for channels and MarqueeBrowse for films
// and series. A row left out at the end would be value-initialised to control, the enumerator with
// value 0.
constexpr std::array<LayoutViews, 21> kLayoutViews{{
    {M, M},  // marquee
    {C, C},  // control
    {S, S},  // spotlight
    {C, M},  // prime
    {M, M},  // hub
    {M, M},  // daylight
    {C, M},  // cable
    {C, M},  // indexList
    {M, M},  // glass
    {C, M},  // bento
    {C, M},  // mosaic
    {C, M},  // tonight
    {C, M},  // globe
    {M, M},  // playground
    {C, M},  // console
    {M, M},  // deck
    {C, M},  // lounge
    {M, M},  // madlib
    {C, M},  // matchday
    {M, M},  // easy
    {M, M},  // wall
}};

QString viewName(BrowseView view)
{
    switch (view) {
    case BrowseView::control: return QStringLiteral("ControlView");
    case BrowseView::spotlight: return QStringLiteral("SpotlightView");
    case BrowseView::marquee: break;
    }
    return QStringLiteral("MarqueeBrowse");
}

}  // namespace

QList<MediaItem> pageFiltered(const AppState& app, MediaKind kind, const QList<MediaItem>& items)
{
    if (kind == MediaKind::live)
        return app.filterChannels(items);
    return app.filterVod(vodPageKey(kind), items);
}

QString browseViewFor(int layoutIndex, MediaKind kind)
{
    if (layoutIndex < 0 || layoutIndex >= int(kLayoutViews.size()))
        return viewName(BrowseView::marquee);
    const LayoutViews& views = kLayoutViews[size_t(layoutIndex)];
    return viewName(kind == MediaKind::live ? views.live : views.vod);
}

QString vodPageKey(MediaKind kind)
{
    // Every kind but series gives "movie", live included, so live has to be sorted out before the
    // key is used, as pageFiltered() does.
    return kind == MediaKind::series ? QStringLiteral("series") : QStringLiteral("movie");
}

QString vodNoun(MediaKind kind)
{
    return kind == MediaKind::series ? QStringLiteral("series") : QStringLiteral("movies");
}

const QList<Category>& categoriesOf(const Catalog& catalog, MediaKind kind)
{
    switch (kind) {
    case MediaKind::movie: return catalog.movieCategories;
    case MediaKind::series: return catalog.seriesCategories;
    case MediaKind::live: break;
    }
    return catalog.liveCategories;
}

const QList<MediaItem>& itemsOf(const Catalog& catalog, MediaKind kind)
{
    switch (kind) {
    case MediaKind::movie: return catalog.movies;
    case MediaKind::series: return catalog.series;
    case MediaKind::live: break;
    }
    return catalog.live;
}

BrowseSlice browseSlice(const QList<Category>& categories, int total, const QList<MediaItem>& filtered,
                        const std::optional<QString>& category)
{
    BrowseSlice slice;
    slice.total = total;
    slice.filtered = int(filtered.size());

    // The counts come from the filtered items before the category narrows them, so choosing one
    // category leaves the other rows' numbers alone. With items in a, a, b and x and categories a,
    // b and c, the rows read 2, 1 and 0; x has no row but is still part of the filtered total of
    // 4.
    QHash<QString, int> counts;
    counts.reserve(categories.size());
    for (const MediaItem& item : filtered)
        ++counts[item.cat()];
    slice.categories.reserve(categories.size());
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const Category& c = categories[i];
        slice.categories.append({c.id, c.name, counts.value(c.id)});
        // Chip 0 is "All", so the category at position i is chip i + 1. The test for 0 lets the
        // first of several equal ids win.
        if (category && slice.selectedChip == 0 && c.id == *category)
            slice.selectedChip = int(i) + 1;
    }

    if (!category) {
        // Copying a QList shares its buffer, so this costs no pass over the items, and
        // sameRecords() can recognise a shared list at once.
        slice.visible = filtered;
    } else {
        for (const MediaItem& item : filtered)
            if (item.cat() == *category)
                slice.visible.append(item);
    }
    return slice;
}

QString browseEmptyText(const BrowseSlice& slice, MediaKind kind, const QString& mode)
{
    if (slice.total == 0)
        return velmora::tr(QStringLiteral("Nothing here yet."));
    if (!slice.visible.isEmpty())
        return {};
    const bool live = kind == MediaKind::live;
    // With 40 films, none filtered out, and a chosen category holding none of them, control mode
    // gets no text; once a filter has removed even one film, the text about filters appears.
    if (mode == u"control" && !live && slice.filtered == slice.total)
        return {};  // an empty category, not the filters: an empty grid
    return live ? velmora::tr(QStringLiteral("No channels match the filters."))
                : velmora::tr(QStringLiteral("No titles match the filters."));
}

bool sameRecords(const QList<MediaItem>& a, const QList<MediaItem>& b)
{
    if (a.isSharedWith(b))
        return true;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!a[i].isSameAs(b[i]))
            return false;
    return true;
}

bool updateItems(MediaListModel& model, QList<MediaItem> items)
{
    if (sameRecords(model.items(), items))
        return false;
    model.setItems(std::move(items));
    return true;
}

// ------------------------------------------------------------------ category column

void CategoryListModel::set(int allCount, const QList<CategoryCount>& categories, int selectedChip)
{
    // Row 0 is "All" and category i sits in row i + 1, the numbering of the chips. velmora::tr is
    // spelled out because a bare tr would find QObject::tr in this class.
    QList<Row> rows;
    rows.reserve(categories.size() + 1);
    rows.append({velmora::tr(QStringLiteral("All")), allCount});
    for (const CategoryCount& c : categories)
        rows.append({c.name, c.count});
    const bool sameShape = rows.size() == m_rows.size();
    if (!sameShape) {
        beginResetModel();
        m_rows = std::move(rows);
        m_selected = selectedChip;
        endResetModel();
        return;
    }
    // Same rows: only changed values are announced, so the focused row stays.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool wasSelected = m_selected == i;
        const bool isSelected = selectedChip == i;
        if (rows[i].label != m_rows[i].label || rows[i].count != m_rows[i].count || wasSelected != isSelected) {
            m_rows[i] = rows[i];
            m_selected = selectedChip;
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
    }
    m_selected = selectedChip;
}

int CategoryListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant CategoryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case LabelRole: return row.label;
    case CountRole: return row.count;
    // True for no row while m_selected is -1, which is how a chosen category that left the
    // catalogue looks.
    case SelectedRole: return index.row() == m_selected;
    default: return {};
    }
}

QHash<int, QByteArray> CategoryListModel::roleNames() const
{
    return {{LabelRole, "title"}, {CountRole, "count"}, {SelectedRole, "selected"}};
}

// ------------------------------------------------------------------ browse model

BrowseModel::BrowseModel(QObject* parent)
    : QObject(parent), m_items(new MediaListModel(this)), m_categories(new CategoryListModel(this))
{
}

void BrowseModel::componentComplete()
{
    // Until here the setters only store their values, so the properties a view sets at creation
    // lead to one build instead of one each.
    m_complete = true;
    m_data = ShellData::active();
    if (m_data)
        connect(m_data, &ShellData::changed, this, &BrowseModel::rebuild);
    rebuild();
}

void BrowseModel::setKind(const QString& kind)
{
    const MediaKind k = mediaKindFromName(kind).value_or(MediaKind::live);
    if (k == m_kind)
        return;
    m_kind = k;
    // A category id and a record belong to one kind, so neither may narrow or select in the next
    // one.
    m_category.reset();
    m_chosen.reset();
    Q_EMIT kindChanged();
    if (m_complete)
        rebuild();
}

void BrowseModel::setMode(const QString& mode)
{
    if (mode == m_mode)
        return;
    // The mode only alters emptyText, whose notify signal is rebuilt, so a rebuild is what makes
    // the views read it again.
    m_mode = mode;
    Q_EMIT modeChanged();
    if (m_complete)
        rebuild();
}

void BrowseModel::rebuild()
{
    // Holding the pointer keeps the catalogue alive while the reference below points into it.
    // m_data is a QPointer, so a shell that is gone reads as an empty catalogue.
    const CatalogPtr shown = m_data ? m_data->shown() : emptyCatalog();
    const MediaKind kind = m_kind;
    const QList<MediaItem>& all = itemsOf(*shown, kind);
    // The page's filters read the personal lists and the guide of the state, so they run here; without a
    // criterion set they hand the list back as it is, at no cost.
    QList<MediaItem> list = m_data ? pageFiltered(m_data->app(), kind, all) : all;
    // Taken before the call, since the order in which arguments are evaluated is unspecified and
    // the list is moved into the job.
    const qsizetype work = std::max(all.size(), list.size());
    // The job may run on a worker, so it gets copies of everything it reads and does not touch
    // this object; only the second function, which calls apply(), does.
    m_builder.build(
        work,
        [shown, kind, list = std::move(list), category = m_category, shownItems = m_items->items()] {
            Build out;
            out.slice = browseSlice(categoriesOf(*shown, kind), int(itemsOf(*shown, kind).size()), list, category);
            out.sameItems = sameRecords(shownItems, out.slice.visible);
            return out;
        },
        [this](Build build) { apply(std::move(build)); });
}

void BrowseModel::apply(Build build)
{
    // Set before rebuilt is emitted, as emptyText() stays silent without it and the views read it
    // on that signal.
    m_arrived = true;
    m_slice = std::move(build.slice);
    // A chosen category the catalogue no longer has stays chosen (its list is then usually empty): the column
    // highlights no row, where the chips fall back to "All".
    const bool chosenGone = m_category && m_slice.selectedChip == 0;
    m_categories->set(m_slice.filtered, m_slice.categories, chosenGone ? -1 : m_slice.selectedChip);
    if (!build.sameItems)
        m_items->setItems(m_slice.visible);

    // The chosen item stays chosen while the same record is listed; otherwise the first item is.
    m_chosenRow = -1;
    // Rows may have shifted, so the record is searched again. If row 5 was chosen and two items
    // before it vanished, m_chosenRow becomes 3; if the record itself is gone, the choice is
    // cleared and selectedRow() falls back to the first item.
    if (m_chosen) {
        for (qsizetype i = 0; i < m_slice.visible.size(); ++i)
            if (m_slice.visible[i].isSameAs(*m_chosen)) {
                m_chosenRow = int(i);
                break;
            }
        if (m_chosenRow < 0)
            m_chosen.reset();
    }
    Q_EMIT rebuilt();
    Q_EMIT selectionChanged();
}

QStringList BrowseModel::chipLabels() const
{
    QStringList labels{velmora::tr(QStringLiteral("All"))};
    for (const CategoryCount& c : m_slice.categories)
        labels.append(c.name);
    return labels;
}

QString BrowseModel::emptyText() const
{
    // Until the first build arrived nothing is known to be empty.
    return m_arrived ? browseEmptyText(m_slice, m_kind, m_mode) : QString();
}

int BrowseModel::selectedRow() const
{
    if (m_slice.visible.isEmpty())
        return -1;
    return m_chosenRow >= 0 ? m_chosenRow : 0;
}

QVariant BrowseModel::selected() const
{
    const int row = selectedRow();
    return row < 0 ? QVariant::fromValue(MediaItemRef()) : QVariant::fromValue(MediaItemRef(m_slice.visible[row]));
}

void BrowseModel::chooseCategory(int chip)
{
    const auto& cats = m_slice.categories;
    // With 3 categories, chips 1 to 3 map to positions 0 to 2, and any other number means all. The
    // id is stored rather than the position, so the choice holds when the categories change their
    // order.
    m_category = chip >= 1 && chip <= cats.size() ? std::optional<QString>(cats[chip - 1].id) : std::nullopt;
    m_chosen.reset();
    rebuild();
}

void BrowseModel::focusRow(int row)
{
    // Focusing row 0 while it is only the default passes this test, as m_chosenRow is then -1, and
    // pins that record for later builds.
    if (row < 0 || row >= m_slice.visible.size() || row == m_chosenRow)
        return;
    m_chosen = m_slice.visible[row];
    m_chosenRow = row;
    Q_EMIT selectionChanged();
}

// ------------------------------------------------------------------ section picker

SectionPicker::SectionPicker(QObject* parent) : QObject(parent) {}

void SectionPicker::setSections(QAbstractItemModel* sections)
{
    if (m_sections == sections)
        return;
    // The old model may live on, and its connections would keep calling refresh() here.
    for (const auto& c : m_watch)
        disconnect(c);
    m_watch.clear();
    m_sections = sections;
    if (m_sections) {
        const auto again = [this] { refresh(); };
        m_watch << connect(m_sections, &QAbstractItemModel::modelReset, this, [this] {
            // A new catalogue brings new records: the panel moves to the section's first item.
            m_chosen.reset();
            refresh();
        });
        m_watch << connect(m_sections, &QAbstractItemModel::dataChanged, this, again);
        m_watch << connect(m_sections, &QAbstractItemModel::rowsInserted, this, again);
        m_watch << connect(m_sections, &QAbstractItemModel::rowsRemoved, this, again);
    }
    Q_EMIT sectionsChanged();
    refresh();
}

void SectionPicker::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    m_chosen.reset();
    refresh();
}

int SectionPicker::currentIndex() const
{
    const int n = m_sections ? m_sections->rowCount() : 0;
    // m_index itself is not altered: index 5 with 3 sections shows section 2, and shows 5 again
    // once there are enough. Zero sections are handled first because std::clamp needs a lower
    // bound not above the upper one.
    return n == 0 ? -1 : std::clamp(m_index, 0, n - 1);
}

MediaListModel* SectionPicker::model(int row) const
{
    if (!m_sections || row < 0 || row >= m_sections->rowCount())
        return nullptr;
    // Roles are found by name, so any model with these role names will do. The cast gives null for
    // an object of another type, and callers have to allow for it.
    const int role = m_sections->roleNames().key("items", -1);
    return qobject_cast<MediaListModel*>(m_sections->index(row, 0).data(role).value<QObject*>());
}

void SectionPicker::refresh()
{
    m_labels.clear();
    m_empty = true;
    if (m_sections) {
        const auto roles = m_sections->roleNames();
        const int titleRole = roles.key("title", -1);
        const int translatedRole = roles.key("translated", -1);
        for (int row = 0; row < m_sections->rowCount(); ++row) {
            const QModelIndex at = m_sections->index(row, 0);
            const QString title = at.data(titleRole).toString();
            m_labels.append(at.data(translatedRole).toBool() ? velmora::tr(title) : title);
            if (const MediaListModel* items = model(row); items && items->count() > 0)
                m_empty = false;
        }
    }
    // The sections model tells it: the "All" section may hold every channel, too many to look at here.
    const MediaListModel* items = model(currentIndex());
    const QList<MediaItem> list = items ? items->items() : QList<MediaItem>();
    const int allLiveRole = m_sections ? m_sections->roleNames().key("allLive", -1) : -1;
    m_allLive = m_sections && currentIndex() >= 0
                && m_sections->index(currentIndex(), 0).data(allLiveRole).toBool();
    // Row 0 is the default. The chosen record is sought only in the current section, and the
    // choice is dropped when that section does not list it.
    m_selectedRow = list.isEmpty() ? -1 : 0;
    if (m_chosen) {
        const auto it = std::find_if(list.cbegin(), list.cend(),
                                     [this](const MediaItem& item) { return item.isSameAs(*m_chosen); });
        if (it != list.cend())
            m_selectedRow = int(it - list.cbegin());
        else
            m_chosen.reset();
    }
    Q_EMIT changed();
}

QObject* SectionPicker::current() const { return model(currentIndex()); }

bool SectionPicker::allLive() const { return m_allLive; }

int SectionPicker::selectedRow() const { return m_selectedRow; }

QVariant SectionPicker::selected() const
{
    const int row = selectedRow();
    const MediaListModel* items = model(currentIndex());
    return row < 0 || !items ? QVariant::fromValue(MediaItemRef()) : items->at(row);
}

void SectionPicker::focusRow(int row)
{
    const MediaListModel* items = model(currentIndex());
    if (!items || row < 0 || row >= items->count())
        return;
    // Compares with the chosen record and not with m_selectedRow, so focusing the default row 0
    // still records it.
    if (m_chosen && items->items()[row].isSameAs(*m_chosen))
        return;
    m_chosen = items->items()[row];
    m_selectedRow = row;
    Q_EMIT changed();
}

QVariant SectionPicker::latest() const
{
    const ShellData* data = ShellData::active();
    const QList<MediaItem> recents = data ? data->recents() : QList<MediaItem>();
    return QVariant::fromValue(recents.isEmpty() ? MediaItemRef() : MediaItemRef(recents.first()));
}

int SectionPicker::resumeMinutes(const QVariant& value) const
{
    const std::optional<MediaItem> item = MediaItemRef::from(value);
    const ShellData* data = ShellData::active();
    if (!item || !data)
        return -1;
    const auto at = data->app().resumeFor(*item);
    // The division drops the rest: a count of 150000 gives 2 and one of 59999 gives 0, which
    // differs from -1 for no saved position.
    return at ? int(at->count() / 60000) : -1;
}

}  // namespace velmora
