/*
 * Turns the shown catalogue and the user's personal lists into titled rows and serves them to QML
 * as a list model. The free functions work out rows from a HomeInputs snapshot or a Catalog.
 * HomeShelves::rebuild() takes that snapshot and passes it to the ModelBuilder with a build
 * function, and apply() then puts the result into the model, in place when the rows are the same
 * ones and by a full reset otherwise. Mode and kind set before componentComplete() are only
 * stored; the first build starts there.
 */
#include "ui/shell/home_model.h"

#include "l10n/l10n.h"
#include "state/app_state.h"
#include "ui/browse/browse_model.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace velmora {

namespace {

// An n beyond the end gives the whole list: 20 asked of 7 items returns 7.
QList<MediaItem> firstOf(const QList<MediaItem>& items, qsizetype n) { return items.mid(0, std::min(n, items.size())); }

}  // namespace

// A collection the user named "Movies" stays as typed, because names are kept out of the
// translation lookup.
QString HomeTitle::shown() const { return translate ? tr(text) : text; }

HomeInputs HomeInputs::from(const ShellData& data)
{
    // Reads everything the rows need in one go, so the build function in rebuild() makes no call
    // on ShellData.
    HomeInputs in;
    in.shown = data.shown();
    in.recents = data.recents();
    in.favorites = data.favoriteItems();
    for (const QString& name : data.collections())
        in.collections.append({name, data.collectionItems(name)});
    in.recommendation = data.recommendation();
    return in;
}

// Series are not considered: a catalogue holding nothing but series has no featured item.
std::optional<MediaItem> featuredItem(const Catalog& shown)
{
    if (!shown.movies.isEmpty())
        return shown.movies.first();
    if (!shown.live.isEmpty())
        return shown.live.first();
    return std::nullopt;
}

QList<ShelfSpec> personalShelves(const HomeInputs& in, bool dense)
{
    // Rows without items are kept, unlike in personalSections(). The row count then does not
    // depend on the items, so a collection that gets its first item is updated in place by apply()
    // instead of resetting the model.
    QList<ShelfSpec> out;
    if (in.recommendation)
        out.append({HomeTitle{in.recommendation->caption, false}, in.recommendation->items, dense});
    for (const auto& [name, items] : in.collections)
        out.append({HomeTitle{name, false}, items, dense});
    return out;
}

QList<ShelfSpec> marqueeShelves(const HomeInputs& in)
{
    // in.shown must point to a catalogue; rebuild() passes emptyCatalog() when there is no shell
    // data.
    const Catalog& c = *in.shown;
    // Five rows are fixed, empty or not. A recommendation and two collections make it 8.
    QList<ShelfSpec> out;
    out.append({HomeTitle{QStringLiteral("Continue watching")}, in.recents, false});
    out.append({HomeTitle{QStringLiteral("My list")}, in.favorites, false});
    out.append(personalShelves(in, false));
    out.append({HomeTitle{QStringLiteral("Live now")}, firstOf(c.live, 20), false});
    out.append({HomeTitle{QStringLiteral("Movies")}, firstOf(c.movies, 30), false});
    out.append({HomeTitle{QStringLiteral("Series")}, firstOf(c.series, 30), false});
    return out;
}

QList<ShelfSpec> controlShelves(const HomeInputs& in)
{
    const Catalog& c = *in.shown;
    // The same rows and limits as the marquee, but with live channels first and each row dense.
    QList<ShelfSpec> out;
    out.append({HomeTitle{QStringLiteral("Live now")}, firstOf(c.live, 20), true});
    out.append({HomeTitle{QStringLiteral("Continue watching")}, in.recents, true});
    out.append({HomeTitle{QStringLiteral("My list")}, in.favorites, true});
    out.append(personalShelves(in, true));
    out.append({HomeTitle{QStringLiteral("Movies")}, firstOf(c.movies, 30), true});
    out.append({HomeTitle{QStringLiteral("Series")}, firstOf(c.series, 30), true});
    return out;
}

QList<HomeSection> personalSections(const HomeInputs& in)
{
    QList<HomeSection> out;
    if (in.recommendation && !in.recommendation->items.isEmpty())
        out.append({HomeTitle{in.recommendation->caption, false}, in.recommendation->items});
    for (const auto& [name, items] : in.collections)
        if (!items.isEmpty())
            out.append({HomeTitle{name, false}, items});
    return out;
}

QList<HomeSection> spotlightSections(const HomeInputs& in)
{
    const Catalog& c = *in.shown;
    // Shared by the uniq calls below, so an item is dropped when it came earlier in the same list
    // or in a list before it.
    QSet<QString> seen;
    const auto uniq = [&seen](const QList<MediaItem>& items) {
        QList<MediaItem> out;
        for (const MediaItem& item : items)
            if (!seen.contains(item.key())) {
                seen.insert(item.key());
                out << item;
            }
        return out;
    };
    QList<MediaItem> all;
    // The operands of << are evaluated left to right, so the personal lists claim their items
    // first. The limit is applied before the duplicates go and nothing is topped up: with 5 of the
    // first 40 films already among the recents, 35 films are added.
    all << uniq(in.recents) << uniq(in.favorites) << uniq(firstOf(c.movies, 40)) << uniq(firstOf(c.series, 40))
        << uniq(firstOf(c.live, 20));

    QList<HomeSection> out;
    out.append({HomeTitle{QStringLiteral("All")}, all});
    if (!in.recents.isEmpty())
        out.append({HomeTitle{QStringLiteral("Continue")}, in.recents});
    if (!in.favorites.isEmpty())
        out.append({HomeTitle{QStringLiteral("My list")}, in.favorites});
    out.append(personalSections(in));
    // The sections by kind are not checked against `seen`: a film can stand in "All", "Continue"
    // and "Movies" at once. Films 41 to 60 reach only "Movies" unless a personal list holds them.
    if (!c.movies.isEmpty())
        out.append({HomeTitle{QStringLiteral("Movies")}, firstOf(c.movies, 60)});
    if (!c.series.isEmpty())
        out.append({HomeTitle{QStringLiteral("Series")}, firstOf(c.series, 60)});
    if (!c.live.isEmpty())
        out.append({HomeTitle{QStringLiteral("Live")}, firstOf(c.live, 60)});
    return out;
}

// ---------------------------------------------------------------- model

namespace {

// The reference points into the catalogue, which has to outlive it.
const QList<MediaItem>& kindItems(const Catalog& c, MediaKind kind)
{
    return kind == MediaKind::live ? c.live : kind == MediaKind::movie ? c.movies : c.series;
}

// The kind's items of a browse tab: channels unfiltered (this view has no channel filter bar), films and
// series through the page's filter.
QList<MediaItem> browseItems(const ShellData& data, const Catalog& c, MediaKind kind)
{
    const QList<MediaItem>& all = kindItems(c, kind);
    if (kind == MediaKind::live)
        return all;
    return data.app().filterVod(kind == MediaKind::series ? QStringLiteral("series") : QStringLiteral("movie"), all);
}

}  // namespace

QList<HomeSection> browseSections(const ShellData& data, MediaKind kind)
{
    // Categories and items are taken from this one catalogue, so the category ids on both sides
    // belong together.
    const CatalogPtr shown = data.shown();
    return browseSections(*shown, kind, browseItems(data, *shown, kind));
}

QList<HomeSection> browseSections(const Catalog& c, MediaKind kind, const QList<MediaItem>& items)
{
    const QList<Category>& categories =
        kind == MediaKind::live ? c.liveCategories : kind == MediaKind::movie ? c.movieCategories : c.seriesCategories;
    // Category id to its index in `sections`. "All" has index 0, so the first category gets 1 and
    // the second 2.
    QHash<QString, qsizetype> at;
    at.reserve(categories.size());
    QList<HomeSection> sections;
    sections.reserve(categories.size() + 1);
    sections.append({HomeTitle{QStringLiteral("All")}, items});
    for (const Category& category : categories) {
        // The size before the append is the index the new section gets. If an id occurs twice, the
        // later section replaces the earlier one here and receives the items.
        at.insert(category.id, sections.size());
        sections.append({HomeTitle{category.name, false}, {}});
    }
    // One pass over the items, keeping their order. An item whose category is not listed appears
    // under "All" only.
    for (const MediaItem& item : items)
        if (const auto it = at.constFind(item.cat()); it != at.cend())
            sections[*it].second.append(item);
    return sections;
}

HomeShelves::HomeShelves(QObject* parent) : QAbstractListModel(parent) {}

void HomeShelves::setKind(const QString& kind)
{
    // An unknown name counts as live.
    const MediaKind k = mediaKindFromName(kind).value_or(MediaKind::live);
    if (k == m_kind)
        return;
    m_kind = k;
    Q_EMIT modeChanged();
    // Properties set while QML creates the object do not build yet; otherwise setting mode and
    // kind would each start a build ahead of the one in componentComplete().
    if (m_complete)
        rebuild();
}

void HomeShelves::componentComplete()
{
    m_complete = true;
    m_data = ShellData::active();
    // The shell data is looked up once, here. If there is none, no change signal arrives later
    // either.
    if (m_data)
        connect(m_data, &ShellData::changed, this, &HomeShelves::rebuild);
    rebuild();
}

void HomeShelves::setMode(const QString& mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
    if (m_complete)
        rebuild();
}

QVariant HomeShelves::featured() const
{
    // An empty MediaItemRef stands for "none", so the variant holds the same type in both cases.
    return m_featured ? QVariant::fromValue(MediaItemRef(*m_featured)) : QVariant::fromValue(MediaItemRef());
}

void HomeShelves::rebuild()
{
    HomeInputs in = m_data ? HomeInputs::from(*m_data) : HomeInputs{emptyCatalog(), {}, {}, {}, std::nullopt};
    // The page's filter reads the state's personal lists: it runs here (and costs nothing while unset).
    const bool browse = m_mode == QLatin1String("browse");
    QList<MediaItem> browsed = browse && m_data ? browseItems(*m_data, *in.shown, m_kind) : QList<MediaItem>();
    // Copied out of m_rows because the comparison may run on a worker, which must not read this
    // model's rows.
    QList<std::pair<HomeTitle, QList<MediaItem>>> shown;  // the rows on screen, to tell what changed
    shown.reserve(m_rows.size());
    for (const Row& row : m_rows)
        shown.append({row.title, row.items->items()});
    // The measure of how much there is to build. The home modes cut their catalogue rows to
    // between 20 and 60 items and pass 0; a browse tab passes its full filtered count.
    const qsizetype work = browse ? browsed.size() : 0;
    // The first function owns all its inputs by value and does not capture `this`, since it may
    // run on a worker. Only the second one changes the model.
    m_builder.build(
        work,
        [in = std::move(in), browsed = std::move(browsed), shown = std::move(shown), mode = m_mode, kind = m_kind,
         browse, hasData = !m_data.isNull()] {
            Build out;
            // Without shell data a browse tab has no rows, not even "All", while the marquee still
            // gets its five fixed rows, all empty.
            if (browse) {
                if (hasData)
                    for (auto& [title, items] : browseSections(*in.shown, kind, browsed))
                        out.shelves.append({title, items, false});
            } else if (mode == QLatin1String("spotlight")) {
                for (auto& [title, items] : spotlightSections(in))
                    out.shelves.append({title, items, false});
            } else if (mode == QLatin1String("control")) {
                out.shelves = controlShelves(in);
            } else if (mode == QLatin1String("personal")) {
                out.shelves = personalShelves(in, false);
            } else {
                // Also reached by a mode name not known here, which gets the marquee's rows but no
                // featured item.
                out.shelves = marqueeShelves(in);
            }
            if (mode == QLatin1String("marquee"))
                out.featured = featuredItem(*in.shown);
            // std::all_of is true for an empty range, hence the test for items first.
            for (const ShelfSpec& shelf : out.shelves)
                out.allLive.append(!shelf.items.isEmpty()
                                   && std::all_of(shelf.items.cbegin(), shelf.items.cend(),
                                                  [](const MediaItem& item) { return item.kind() == MediaKind::live; }));
            // With a different row count the list stays empty, which makes apply() reset the
            // model.
            if (out.shelves.size() == shown.size())
                for (qsizetype i = 0; i < shown.size(); ++i)
                    out.sameItems.append(shown[i].first == out.shelves[i].title
                                         && sameRecords(shown[i].second, out.shelves[i].items));
            return out;
        },
        [this](Build build) { apply(std::move(build)); });
}

void HomeShelves::apply(Build build)
{
    QList<ShelfSpec>& shelves = build.shelves;
    const std::optional<MediaItem>& featured = build.featured;
    // The second test runs only when both are set or both are unset, so m_featured holds a value
    // wherever it is dereferenced.
    const bool featuredChanged = featured.has_value() != m_featured.has_value()
                                 || (featured && !featured->isSameAs(*m_featured));
    m_featured = featured;

    // The same rows (a change elsewhere in the state): only the lists that changed are replaced, so the
    // shelves on screen stay as they are.
    bool sameRows = shelves.size() == m_rows.size() && build.sameItems.size() == m_rows.size();
    // A changed title or density needs new rows: a recommendation with a new caption resets the
    // model even if its items are the same.
    for (qsizetype i = 0; sameRows && i < shelves.size(); ++i)
        sameRows = shelves[i].title == m_rows[i].title && shelves[i].dense == m_rows[i].dense;
    if (sameRows) {
        bool changed = featuredChanged;
        for (qsizetype i = 0; i < shelves.size(); ++i) {
            if (!build.sameItems[i]) {
                m_rows[i].items->setItems(std::move(shelves[i].items));
                m_rows[i].allLive = build.allLive[i];
                // ItemsRole is left out of the signal because the row keeps its MediaListModel;
                // only that model's contents changed.
                const QModelIndex at = index(int(i));
                Q_EMIT dataChanged(at, at, {CountRole, AllLiveRole});
                changed = true;
            }
        }
        // A state change that touched no row and no featured item stays silent, so bindings on
        // count, firstCount and featured are not evaluated again.
        if (changed)
            Q_EMIT rebuilt();
        return;
    }

    beginResetModel();
    // Deletion waits for the event loop, because delegates still showing a row hold its list model
    // until the reset has gone through.
    for (Row& row : m_rows)
        row.items->deleteLater();
    m_rows.clear();
    for (qsizetype i = 0; i < shelves.size(); ++i)
        m_rows.append({shelves[i].title, shelves[i].dense, new MediaListModel(std::move(shelves[i].items), this),
                       build.allLive[i]});
    endResetModel();
    Q_EMIT rebuilt();
}

// The list is flat: a valid parent is a row, and rows have no children.
int HomeShelves::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant HomeShelves::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole: return row.title.shown();
    case TitleRole: return row.title.text;
    case TranslatedRole: return row.title.translate;
    case DenseRole: return row.dense;
    // The model stays the owner; the pointer is good until the next reset.
    case ItemsRole: return QVariant::fromValue<QObject*>(row.items);
    case CountRole: return row.items->count();
    case AllLiveRole: return row.allLive;
    default: return {};
    }
}

QHash<int, QByteArray> HomeShelves::roleNames() const
{
    // These names replace the default ones, so DisplayRole can be read by number but not by name.
    return {{TitleRole, "title"}, {TranslatedRole, "translated"}, {DenseRole, "dense"}, {ItemsRole, "items"}, {CountRole, "itemCount"}, {AllLiveRole, "allLive"}};
}

}  // namespace velmora
