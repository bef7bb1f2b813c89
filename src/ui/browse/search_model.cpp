/*
 * Turns the query and the chosen filters into rows of tiles. A setter changes m_query or
 * m_choices, emits its signals and calls update(), which skips a search it has already asked for
 * and otherwise hands one to m_builder; the answer comes back through show(), which applies the
 * languages and has layoutRows() cut the results into rows. The choices are mirrored in an object
 * under the shell's data, so componentComplete() has to read them before its update() writes them
 * back. The search index is shared with AppState, which receives it when a search here had to
 * build one.
 */
#include "ui/browse/search_model.h"

#include "l10n/l10n.h"
#include "services/library/languages.h"
#include "state/app_state.h"
#include "ui/routing/item_router.h"

#include <QVariantMap>
#include <algorithm>

namespace velmora {

namespace {

// The order carries two meanings: it is the order of the groups in the list, and a kind choice n
// from 1 to 3 stands for entry n - 1. Reordering it changes both, and the texts of kindLabels()
// must follow.
constexpr std::array kKinds{MediaKind::live, MediaKind::movie, MediaKind::series};

// The text under which languageChips() asks the state for the languages of one kind.
QString kindScope(MediaKind kind) { return mediaKindName(kind); }

// The fixed group headers stay English in every language.
QString groupWord(MediaKind kind)
{
    // Without a default label a compiler can warn when a new kind is added; live leaves the switch
    // for the return below.
    switch (kind) {
    case MediaKind::movie: return QStringLiteral("Movies");
    case MediaKind::series: return QStringLiteral("Series");
    case MediaKind::live: break;
    }
    return QStringLiteral("Channels");
}

}  // namespace

int SearchChoices::filterCount() const
{
    // Two languages and a rating give 2, since the languages count once together. The kind is not
    // counted, which is why nothingMatched() tests it separately.
    return (languages.isEmpty() ? 0 : 1) + (category > 0 ? 1 : 0) + (rating > 0 ? 1 : 0) + (order > 0 ? 1 : 0);
}

// " a " trims to one character and is not searched, while "ab" is. The size counts UTF-16 units,
// so one character outside the basic plane already passes.
bool validQuery(const QString& query) { return query.trimmed().size() >= 2; }

// The languages are not carried over: they depend on category names read from the state, so show()
// applies them to the finished results.
SearchFilters searchFilters(const SearchChoices& choices, const QStringList& categories)
{
    SearchFilters f;
    // Choice 0 leaves the kinds at their default; choice 2 reads kKinds[1], the movies.
    if (choices.kind >= 1 && choices.kind <= 3)
        f.kinds = {kKinds[size_t(choices.kind - 1)]};
    // The choice counts from 1 because 0 means any category, so choice 3 takes categories[2]. A
    // number beyond the list sets no category.
    if (choices.category >= 1 && choices.category <= categories.size())
        f.category = categories[choices.category - 1];
    if (choices.rating == 1)
        f.minRating = 7.0;
    else if (choices.rating == 2)
        f.minRating = 8.0;
    // Any order other than 1 or 2 falls back to the best match.
    f.sort = choices.order == 1 ? SearchSort::az : choices.order == 2 ? SearchSort::rating : SearchSort::best;
    return f;
}

QString nothingMatched(const QString& query, const SearchChoices& choices)
{
    QString text = QStringLiteral("Nothing matched \"") + query.trimmed() + QStringLiteral("\"");
    if (choices.filterCount() > 0 || choices.kind > 0)
        text += QStringLiteral(" with these filters");
    return text + QStringLiteral(".");
}

namespace {

// The choices of the search page, kept by the shell's data: while another source loads the shell is built
// again, and the new page starts from the choices the user made (the category, a name of the old catalogue,
// starts again at "Any category").
class KeptSearchChoices : public QObject {
public:
    using QObject::QObject;
    SearchChoices choices;

    // Finds the one holder among the children of the data or makes it there, so the data owns it
    // and it outlives the page. The dynamic_cast is needed because the class has no Q_OBJECT,
    // without which qobject_cast cannot tell it apart.
    static KeptSearchChoices* of(QObject* data)
    {
        for (QObject* child : data->children())
            if (auto* kept = dynamic_cast<KeptSearchChoices*>(child))
                return kept;
        return new KeptSearchChoices(data);
    }
};

}  // namespace

SearchModel::SearchModel(QObject* parent) : QAbstractListModel(parent), m_channels(new MediaListModel(this)) {}

// Runs once the QML properties are set. The order matters: the kept choices are read first, the
// signals are connected next, and the closing update() then searches with the restored choices.
void SearchModel::componentComplete()
{
    m_complete = true;
    m_data = ShellData::active();
    if (m_data) {
        m_choices = KeptSearchChoices::of(m_data)->choices;
        // The category is a position in a list of names, and the catalogue behind that list may
        // have changed.
        m_choices.category = 0;
        connect(&m_data->app(), &AppState::searchIndexChanged, this, [this] {
            update();
            // The category choices come from the index.
            Q_EMIT choicesChanged();
        });
        // The signal may come for changes that do not concern the search. update() then returns
        // early on its cache key, and the recent searches are compared so that their signal goes
        // out just when the list differs.
        connect(m_data, &ShellData::changed, this, [this] {
            update();
            const QStringList now = recents();
            if (now != m_recents) {
                m_recents = now;
                Q_EMIT recentsChanged();
            }
        });
    }
    // Bindings read before the data was there: they read again now.
    m_recents = recents();
    Q_EMIT recentsChanged();
    Q_EMIT choicesChanged();
    update();
}

// The names belong to one kind, so kind 0 (all) has none. The positions in this list are what
// m_choices.category counts, from 1.
QStringList SearchModel::categoryNames() const
{
    if (m_choices.kind < 1 || m_choices.kind > 3 || !m_data)
        return {};
    // Before the first index is in, the search screen builds it on a worker: no names until then.
    const AppState& app = m_data->app();
    return (app.searchIndexAtHand() ? app.searchIndex() : m_index).categoryNames(kKinds[size_t(m_choices.kind - 1)]);
}

void SearchModel::update()
{
    // Stored before the early returns below, so a page built later finds the latest choices even
    // when no search was needed.
    if (m_data)
        KeptSearchChoices::of(m_data)->choices = m_choices;
    if (!m_data) {
        // Without a shell an empty answer takes the same path as a real one, so the rows and the
        // channel list are emptied by show().
        m_builder.build(0, [] { return Answer{}; }, [this](Answer answer) { show(std::move(answer)); });
        return;
    }
    AppState& app = m_data->app();
    const CatalogPtr shown = app.shown();
    const QStringList categories = categoryNames();
    // The key holds the category's name and not its position: when a new index moves the names,
    // the same number means another category and must search again.
    const std::optional<QString> category =
        m_choices.category >= 1 && m_choices.category <= categories.size()
            ? std::optional<QString>(categories[m_choices.category - 1]) : std::nullopt;
    // A set has no fixed order; sorted, the choice of fr and en gives "en,fr" whichever was picked
    // first, and so the same key.
    QStringList languages = m_choices.languages.values();
    languages.sort();
    const QString key = QStringList{m_query, QString::number(m_choices.kind), category.value_or(QString()),
                                    QString::number(m_choices.rating), QString::number(m_choices.order),
                                    QString::number(app.favorites().size()), languages.join(u',')}
                            .join(u'|');
    // The state's index answers once there is one (the previous catalogue's until the new one is in); before
    // any, the first search builds it on its own worker and hands it to the state.
    const std::optional<SearchIndex> built =
        app.searchIndexAtHand() ? std::optional<SearchIndex>(app.searchIndex()) : std::nullopt;
    // Three things must be unchanged: the catalogue, the key and the index. With no index in the
    // state the first two decide, so a repeated call does not start a second build while the first
    // one runs.
    if (shown == m_indexFor && key == m_cacheKey && (!built || built->isSharedWith(m_index)))
        return;
    // Noted before the answer is there, so the same question asked meanwhile counts as already
    // asked.
    m_indexFor = shown;
    m_cacheKey = key;
    if (built)
        m_index = *built;
    ++m_computations;

    // Keys of the recently played items, passed to the search next to the favourites.
    QSet<QString> recentKeys;
    for (const MediaItem& item : app.recents())
        recentKeys.insert(item.key());
    // The search runs on a worker for a large catalogue: a keystroke only compares texts, but over every entry.
    const qsizetype entries = shown->itemCount();
    // The size of the job: the whole catalogue when the index must be built first, the index
    // length for a valid query, and 0 for a query too short to search.
    const qsizetype work = !built ? entries : validQuery(m_query) ? built->length() : 0;
    // Everything the search reads is captured by value, and the filters are worked out here, so
    // the worker touches neither this model nor the state.
    m_builder.build(
        work,
        [built, shown, query = m_query, choices = m_choices, favorites = app.favorites().set(),
         filters = searchFilters(m_choices, categories), recentKeys = std::move(recentKeys)] {
            Answer answer;
            // The index travels back in the answer, so show() can keep one that was built here.
            answer.index = built ? *built : SearchIndex::of(*shown);
            answer.indexBuilt = !built;
            answer.shown = shown;
            answer.query = query;
            answer.choices = choices;
            answer.results = answer.index.search(query, favorites, filters, recentKeys);
            return answer;
        },
        [this](Answer answer) { show(std::move(answer)); });
}

// Receives the finished answer and replaces the results, the channel list and the rows together.
// The state is read here and not in the search itself.
void SearchModel::show(Answer answer)
{
    QList<MediaItem> results = std::move(answer.results);
    if (m_data) {
        AppState& app = m_data->app();
        if (answer.indexBuilt) {
            // Set before the state is given the index: the update() that follows from the state's
            // signal then finds the same index and does not search again.
            m_index = answer.index;
            app.keepSearchIndex(answer.shown, answer.index);
        }
        // At most a few hundred results: the language filter reads the state's category names here.
        if (!answer.choices.languages.isEmpty()) {
            // With languages chosen, an item whose language cannot be told is dropped as well as
            // one in another language.
            results.removeIf([&](const MediaItem& item) {
                const QString categoryName =
                    item.kind() == MediaKind::live ? app.liveCategoryName(item) : app.vodCategoryName(item);
                const std::optional<QString> code = languageCodeOf(item, categoryName);
                return !code || !answer.choices.languages.contains(*code);
            });
        }
    }
    // The query and choices of the answer are kept with the results, because m_query may have
    // moved on while the search ran.
    m_results = std::move(results);
    m_answered = answer.query;
    m_answeredChoices = answer.choices;
    QList<MediaItem> live;
    for (const MediaItem& item : m_results)
        if (item.kind() == MediaKind::live)
            live.append(item);
    // Holds the channels in result order; open() passes this list on with a chosen channel.
    m_channels->setItems(std::move(live));
    layoutRows();
    Q_EMIT resultsChanged();
}

// Builds the rows from m_results alone, so a change of the column count needs no new search. Ten
// channels in four columns become a header and rows of 4, 4 and 2 tiles; a kind without results
// gets no header.
void SearchModel::layoutRows()
{
    QList<Row> rows;
    for (const MediaKind kind : kKinds) {
        QList<MediaItem> group;
        for (const MediaItem& item : m_results)
            if (item.kind() == kind)
                group.append(item);
        if (group.isEmpty())
            continue;
        const bool live = kind == MediaKind::live;
        rows.append({groupWord(kind) + QStringLiteral("  ·  ") + QString::number(group.size()), {}, live});
        // At least one column, since a step of 0 would keep the loop below from ending.
        const int columns = std::max(1, live ? m_liveColumns : m_vodColumns);
        for (qsizetype at = 0; at < group.size(); at += columns)
            rows.append({QString(), group.mid(at, columns), live});
    }
    // The rows are swapped between the two reset calls, so a view does not read new rows against
    // its old count.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A repeated value is ignored, which spares the view a reset that would rebuild its rows; values
// under 1 are refused.
void SearchModel::setLiveColumns(int n)
{
    if (n == m_liveColumns || n < 1)
        return;
    m_liveColumns = n;
    layoutRows();
    Q_EMIT columnsChanged();
}

void SearchModel::setVodColumns(int n)
{
    if (n == m_vodColumns || n < 1)
        return;
    m_vodColumns = n;
    layoutRows();
    Q_EMIT columnsChanged();
}

// The list is flat: a valid parent is a row, and rows have no children.
int SearchModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant SearchModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case HeaderRole: return row.header;
    case TilesRole: {
        QVariantList tiles;
        tiles.reserve(row.tiles.size());
        for (const MediaItem& item : row.tiles)
            tiles.append(QVariant::fromValue(MediaItemRef(item)));
        return tiles;
    }
    case LiveRole: return row.live;
    default: return {};
    }
}

QHash<int, QByteArray> SearchModel::roleNames() const
{
    return {{HeaderRole, "header"}, {TilesRole, "tiles"}, {LiveRole, "live"}};
}

// The highlighted chip stays within the chips shown. While there are no names the range is 0 to 0,
// so 0 is returned whatever was chosen.
int SearchModel::categoryChip() const
{
    const int n = int(std::min<qsizetype>(categoryNames().size(), kMaxCategoryChips));
    return std::clamp(m_choices.category, 0, n);
}

QStringList SearchModel::kindLabels() const
{
    return {velmora::tr(QStringLiteral("All")), velmora::tr(QStringLiteral("Channels")), velmora::tr(QStringLiteral("Movies")), velmora::tr(QStringLiteral("Series"))};
}

QStringList SearchModel::sortLabels() const
{
    return {velmora::tr(QStringLiteral("Best match")), velmora::tr(QStringLiteral("A to Z")), velmora::tr(QStringLiteral("Top rated"))};
}

QStringList SearchModel::ratingLabels() const
{
    return {velmora::tr(QStringLiteral("Any rating")), velmora::tr(QStringLiteral("7 and up")), velmora::tr(QStringLiteral("8 and up"))};
}

QStringList SearchModel::categoryLabels() const
{
    const QStringList names = categoryNames();
    if (names.isEmpty())
        return {};
    // Chip 0 is "Any category", so chip n is the n-th name, as chooseCategory() expects. first()
    // must not be asked for more names than there are, hence the minimum.
    return QStringList{velmora::tr(QStringLiteral("Any category"))} + names.first(std::min<qsizetype>(names.size(), kMaxCategoryChips));
}

// Adds up the counts of a language over the kinds searched: 5 channels and 3 films in one language
// make one chip with 8. Chips keep the order in which the languages are first met, channels first
// when all kinds are chosen.
QVariantList SearchModel::languageChips() const
{
    if (!m_data)
        return {};
    QList<MediaKind> kinds;
    if (m_choices.kind == 0)
        kinds = {kKinds.begin(), kKinds.end()};
    else
        kinds = {kKinds[size_t(m_choices.kind - 1)]};
    QList<const Language*> order;
    QHash<const Language*, int> counts;
    for (const MediaKind kind : kinds)
        for (const LanguageCount& l : m_data->app().languagesFor(kindScope(kind))) {
            if (!counts.contains(l.language))
                order.append(l.language);
            counts[l.language] += l.count;
        }
    QVariantList chips;
    for (const Language* l : order.first(std::min<qsizetype>(order.size(), kMaxLanguageChips)))
        chips.append(QVariantMap{{QStringLiteral("label"), QString(l->name + QStringLiteral("  ") + QString::number(counts.value(l)))},
                                 {QStringLiteral("selected"), m_choices.languages.contains(l->code)},
                                 {QStringLiteral("code"), l->code}});
    return chips;
}

QString SearchModel::filterLabel() const
{
    const int n = filterCount();
    return n == 0 ? velmora::tr(QStringLiteral("Filters")) : QStringLiteral("Filters (") + QString::number(n) + QStringLiteral(")");
}

QString SearchModel::emptyText() const
{
    // Said of the query the results answer (a newer one may still be on its way).
    return validQuery(m_answered) && m_results.isEmpty() ? nothingMatched(m_answered, m_answeredChoices) : QString();
}

QStringList SearchModel::recents() const { return m_data ? m_data->app().searches() : QStringList(); }

// Both signals are needed, because the category and the labels that depend on the choices change
// along with the text.
void SearchModel::setQuery(const QString& text)
{
    m_query = text;
    m_choices.category = 0;
    Q_EMIT queryChanged();
    Q_EMIT choicesChanged();
    update();
}

// An index outside 0 to 3 is ignored. The category is cleared because the same position names
// something else in another kind's list.
void SearchModel::chooseKind(int index)
{
    if (index < 0 || index > 3)
        return;
    m_choices.kind = index;
    m_choices.category = 0;
    Q_EMIT choicesChanged();
    update();
}

void SearchModel::chooseCategory(int index)
{
    // The upper end is left open: update() and searchFilters() read a number past the last name as
    // any category.
    m_choices.category = std::max(0, index);
    Q_EMIT choicesChanged();
    update();
}

void SearchModel::chooseRating(int index)
{
    // Unlike the kind, a value out of range is moved to the nearest choice, so 5 becomes 2.
    m_choices.rating = std::clamp(index, 0, 2);
    Q_EMIT choicesChanged();
    update();
}

void SearchModel::chooseOrder(int index)
{
    m_choices.order = std::clamp(index, 0, 2);
    Q_EMIT choicesChanged();
    update();
}

void SearchModel::toggleLanguage(const QString& code)
{
    QSet<QString> set = m_choices.languages;
    // remove() tells whether the code was in the set, so one call either takes it out or leads to
    // adding it.
    if (!set.remove(code))
        set.insert(code);
    m_choices.languages = set;
    Q_EMIT choicesChanged();
    update();
}

void SearchModel::remember(const QString& text)
{
    if (m_data)
        m_data->app().rememberSearch(text);
}

void SearchModel::clearRecents()
{
    if (m_data)
        m_data->app().clearSearches();
}

void SearchModel::open(const QVariant& value)
{
    const std::optional<MediaItem> item = MediaItemRef::from(value);
    if (!item)
        return;
    // Keeps the text as it stands in the field, before the router takes over. A value that holds
    // no item has returned above and is not remembered as a search.
    remember(m_query);
    if (item->kind() == MediaKind::live)
        ItemRouter::instance()->openItem(*item, m_channels->items());
    else
        ItemRouter::instance()->openItem(*item);
}

}  // namespace velmora
