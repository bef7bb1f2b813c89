// Derived views: the shown catalogue with its search index, category names, filters, languages and anime
// lists, the visibility of the anime and companion tabs, the recommendation row, and TMDB posters with their
// persistent cache.
#include "state/app_state.h"

#include "platform/heap_trim.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "services/metadata/detail_logic.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"

#include <QCoroFuture>
#include <QPointer>

namespace velmora {

namespace {

const QString kPosterCache = QStringLiteral("posterCache");

int kindIndex(MediaKind kind)
{
    return static_cast<int>(kind);
}

}  // namespace

// ------------------------------------------------------------------ inputs of other slices

QSet<QString> AppState::activeDeadKeys() const
{
    return deadKeys();
}

bool AppState::hasProgrammes(const MediaItem& item) const
{
    return !programmesFor(item).isEmpty();
}

// ------------------------------------------------------------------ the shown catalogue

void AppState::catalogReplaced()
{
    // Memos read from the previous catalogue hold it (views, index, maps of its items) until they are next
    // asked, which may be never: dropped now, each is built again from the new catalogue when it is asked.
    // The shown views of a catalogue built on a worker stay until the new ones replace them, so that the
    // screens keep their content meanwhile instead of going empty.
    // The search index follows the same rule: a large catalogue's stays until the new one replaces it.
    if (m_catalog->itemCount() < ModelBuilder::workerThreshold()) {
        m_views.reset();
        m_searchIndex = SearchIndex();
        m_searchIndexFor.reset();
    }
    m_searchIndexAsked.reset();
    m_liveCatNames.clear();
    m_liveCatNamesFor.reset();
    m_vodCatNames.clear();
    m_vodCatNamesFor.reset();
    m_languages.clear();
    m_languagesFor.reset();
    m_vodFilterMemo.clear();
    m_keyed.clear();
    m_keyedFor.reset();
    m_recommendation.reset();
    m_recommendationKey.reset();
    m_recommendationFor.reset();
    // The allocator keeps the old catalogue's freed pages; they go back to the system once a burst of
    // replacements is over and the views have rebuilt over the new one.
    if (!m_heapTrim)
        m_heapTrim = std::make_unique<HeapTrim>();
    m_heapTrim->request();
}

AppState::ViewInputs AppState::viewInputs() const
{
    return viewInputsFor(m_catalog, activeDeadKeys());
}

AppState::ViewInputs AppState::viewInputsFor(CatalogPtr catalog, const QSet<QString>& dead) const
{
    ViewInputs in;
    in.combined = std::move(catalog);
    in.hideAdult = m_settings && m_settings->hideAdult();
    in.sortAz = m_settings && m_settings->sortAz();
    in.merge = m_settings && m_settings->mergeDuplicates();
    in.kids = m_profiles && m_profiles->current().kids;
    // Without marks the flag changes nothing: switching it must not rebuild the view.
    in.hideDead = m_settings && m_settings->hideDead() && !dead.isEmpty();
    in.revision = m_revision;
    return in;
}

AppState::ShownViews AppState::shapeViews(const ViewInputs& inputs, const ChannelEdits& edits,
                                          const QSet<QString>& dead)
{
    const ViewFlags flags{inputs.hideAdult, inputs.kids, inputs.merge, inputs.sortAz};
    ShownViews out;
    out.inputs = inputs;
    out.view = buildView(inputs.combined, out.alternates, edits, dead, inputs.hideDead ? dead : QSet<QString>(), flags);
    for (const MediaKind k : {MediaKind::live, MediaKind::movie, MediaKind::series})
        out.anime[size_t(kindIndex(k))] = animeOf(*out.view, k);
    return out;
}

QCoro::Task<std::optional<AppState::ShownViews>> AppState::viewsAhead(CatalogPtr next, QString source) const
{
    if (next->itemCount() < ModelBuilder::workerThreshold())
        co_return std::nullopt;
    const DeadMarks* marks = marksOf(source);
    QSet<QString> dead = marks ? marks->dead : QSet<QString>();
    const ViewInputs inputs = viewInputsFor(std::move(next), dead);
    // The job owns its inputs: the catalogue is immutable and shared, the edits and marks are copies.
    QFuture<ShownViews> shaping = ModelBuilder::runAway(
        this, [inputs, edits = m_channelEdits, dead = std::move(dead)] { return shapeViews(inputs, edits, dead); });
    co_return co_await shaping;
}

void AppState::adoptViews(std::optional<ShownViews> views) const
{
    if (!views)
        return;
    // Taken as a view built at once is: the caller tells of the new catalogue itself.
    m_buildingInline = true;
    applyViews(std::move(*views));
    m_buildingInline = false;
}

CatalogPtr AppState::shown() const
{
    const ViewInputs inputs = viewInputs();
    if ((!m_views || m_views->inputs != inputs) && m_viewsAsked != inputs)
        buildViews(inputs);
    return m_views ? m_views->view : emptyCatalog();
}

void AppState::buildViews(const ViewInputs& inputs) const
{
    m_viewsAsked = inputs;
    // The job owns its inputs: the catalogue is immutable and shared, the edits and marks are copies.
    auto job = [inputs, edits = m_channelEdits, dead = activeDeadKeys()] { return shapeViews(inputs, edits, dead); };
    // While nothing is shown yet (the start), the view is built at once: there is nothing to keep on screen
    // meanwhile, and home waits for it. Later views are built where their size says, the last one shown until
    // they are in.
    const bool showsSomething = m_views && m_views->view->itemCount() > 0;
    m_buildingInline = true;
    m_viewBuilder.build(showsSomething ? inputs.combined->itemCount() : 0, std::move(job),
                        [this](ShownViews views) { applyViews(std::move(views)); });
    m_buildingInline = false;
}

void AppState::applyViews(ShownViews views) const
{
    if (m_viewsAsked == views.inputs)
        m_viewsAsked.reset();
    // Inputs that changed while the build ran are asked for again by the next read.
    if (views.inputs != viewInputs())
        return;
    m_views = std::move(views);
    // An index of the previous view holds that view's catalogue: its successor is built now rather than when
    // it is next read, which may be never.
    if (m_searchIndexFor && m_searchIndexFor != m_views->view)
        searchIndex();
    // A view built at once is what the read that asked for it returns; one from a worker is news.
    if (!m_buildingInline)
        Q_EMIT const_cast<AppState*>(this)->changed();
}

// ------------------------------------------------------------------ the search index

SearchIndex AppState::searchIndex() const
{
    const CatalogPtr view = shown();
    if (m_searchIndexFor == view || m_searchIndexAsked == view)
        return m_searchIndex;
    m_searchIndexAsked = view;
    const bool inline_ = !m_searchIndexFor || view->itemCount() < ModelBuilder::workerThreshold();
    m_indexBuilder.build(inline_ ? 0 : view->itemCount(), [view] { return SearchIndex::of(*view); },
                         [this, view, inline_](SearchIndex index) { applySearchIndex(view, index, !inline_); });
    return m_searchIndex;
}

bool AppState::searchIndexAtHand() const
{
    return m_searchIndexFor || shown()->itemCount() < ModelBuilder::workerThreshold();
}

void AppState::keepSearchIndex(const CatalogPtr& view, const SearchIndex& index)
{
    applySearchIndex(view, index, true);
}

void AppState::applySearchIndex(const CatalogPtr& view, const SearchIndex& index, bool notify) const
{
    if (m_searchIndexAsked == view)
        m_searchIndexAsked.reset();
    // An index of a view no longer shown is dropped (the next read asks for the shown one's), and a second
    // index of the same view (the state's own build beside one a screen handed over) changes nothing.
    if (view != (m_views ? m_views->view : emptyCatalog()) || view == m_searchIndexFor)
        return;
    m_searchIndex = index;
    m_searchIndexFor = view;
    if (notify)
        Q_EMIT const_cast<AppState*>(this)->searchIndexChanged();
}

// ------------------------------------------------------------------ category names

const QHash<QString, QString>& AppState::liveCategoryNames(const CatalogPtr& catalog) const
{
    if (m_liveCatNamesFor != catalog) {
        m_liveCatNames.clear();
        for (const Category& c : catalog->liveCategories)
            m_liveCatNames.insert(c.id, c.name);
        m_liveCatNamesFor = catalog;
    }
    return m_liveCatNames;
}

const QHash<QString, QString>& AppState::vodCategoryNames() const
{
    const CatalogPtr view = shown();
    if (m_vodCatNamesFor != view) {
        m_vodCatNames.clear();
        for (const Category& c : view->movieCategories)
            m_vodCatNames.insert(QStringLiteral("movie:") + c.id, c.name);
        for (const Category& c : view->seriesCategories)
            m_vodCatNames.insert(QStringLiteral("series:") + c.id, c.name);
        m_vodCatNamesFor = view;
    }
    return m_vodCatNames;
}

QString AppState::liveCategoryName(const MediaItem& item) const
{
    return liveCategoryNames(shown()).value(item.cat());
}

QString AppState::vodCategoryName(const MediaItem& item) const
{
    const QString prefix = item.kind() == MediaKind::series ? QStringLiteral("series:") : QStringLiteral("movie:");
    return vodCategoryNames().value(prefix + item.cat());
}

// ------------------------------------------------------------------ filters

void AppState::setChannelFilter(const ChannelFilter& filter)
{
    if (filter == m_channelFilter)
        return;
    m_channelFilter = filter;
    Q_EMIT changed();
}

VodFilter AppState::vodFilter(const QString& page) const
{
    return m_vodFilters.value(page, VodFilter());
}

void AppState::setVodFilter(const QString& page, const VodFilter& filter)
{
    if (filter == vodFilter(page))
        return;
    if (filter == VodFilter())
        m_vodFilters.remove(page);
    else
        m_vodFilters.insert(page, filter);
    Q_EMIT changed();
}

QList<MediaItem> AppState::filterChannels(const QList<MediaItem>& channels) const
{
    return applyChannelFilter(
        channels, m_channelFilter, [this](const MediaItem& item) { return liveCategoryName(item); },
        [this](const MediaItem& item) { return hasProgrammes(item); },
        [this](const MediaItem& item) { return isFavorite(item); });
}

QList<MediaItem> AppState::filterVod(const QString& page, const QList<MediaItem>& items) const
{
    const VodFilter filter = vodFilter(page);
    if (!filter.active())
        return items;
    // Favourites and progress change without the list changing: such a filter is never answered from memory.
    const bool personal = filter.favoritesOnly || filter.unwatchedOnly;
    if (!personal) {
        const auto memo = m_vodFilterMemo.constFind(page);
        if (memo != m_vodFilterMemo.cend() && memo->input.isSharedWith(items) && memo->filter == filter)
            return memo->result;
    }
    QList<MediaItem> result = applyVodFilter(
        items, filter, [this](const MediaItem& item) { return vodCategoryName(item); },
        [this](const MediaItem& item) { return isFavorite(item); },
        // A title marked watched is no longer "not watched yet", even with its position gone.
        [this](const MediaItem& item) { return isStarted(item) || isWatched(item); });
    if (!personal)
        m_vodFilterMemo.insert(page, VodFilterMemo{items, filter, result});
    return result;
}

// ------------------------------------------------------------------ languages and anime

QList<LanguageCount> AppState::languagesFor(const QString& scope) const
{
    const CatalogPtr view = shown();
    if (m_languagesFor != view) {
        m_languages.clear();
        m_languagesFor = view;
    }
    if (const auto it = m_languages.constFind(scope); it != m_languages.cend())
        return *it;

    const CategoryNameFn vodName = [this](const MediaItem& item) { return vodCategoryName(item); };
    QList<LanguageCount> list;
    if (scope == u"live") {
        list = languagesIn(view->live, [this](const MediaItem& item) { return liveCategoryName(item); });
    } else if (scope == u"series") {
        list = languagesIn(view->series, vodName);
    } else if (scope == u"anime") {
        QList<MediaItem> anime;
        for (const MediaKind kind : {MediaKind::live, MediaKind::movie, MediaKind::series})
            anime.append(animeFor(kind).items);
        list = languagesIn(anime, vodName);
    } else {
        list = languagesIn(view->movies, vodName);
    }
    m_languages.insert(scope, list);
    return list;
}

AnimeList AppState::animeFor(MediaKind kind) const
{
    shown();
    return m_views ? m_views->anime[size_t(kindIndex(kind))] : AnimeList();
}

int AppState::animeCount() const
{
    int n = 0;
    for (const MediaKind kind : {MediaKind::live, MediaKind::movie, MediaKind::series})
        n += int(animeFor(kind).items.size());
    return n;
}

bool AppState::animeVisible() const
{
    const QString page = m_settings ? m_settings->animePage() : QStringLiteral("auto");
    if (page == u"on")
        return true;
    if (page == u"off")
        return false;
    return animeCount() >= 1;
}

bool AppState::lumbraVisible() const
{
    if (!m_settings)
        return lumbraTabVisible(QString(), true, false);
    return lumbraTabVisible(m_settings->lumbraUrl(), m_settings->lumbraTab(), m_settings->isTv());
}

// ------------------------------------------------------------------ recommendation

QString AppState::recommendationKey() const
{
    QStringList recentKeys;
    recentKeys.reserve(m_recents.size());
    for (const MediaItem& item : m_recents)
        recentKeys.append(item.key());
    // Counts, not lists, of favourites and positions: replacing one favourite by another keeps the row.
    return recentKeys.join(u',') + u'|' + QString::number(m_favorites.size()) + u'|'
        + QString::number(m_positions.size());
}

std::optional<Recommendation> AppState::recommendation() const
{
    const CatalogPtr view = shown();
    const QString key = recommendationKey();
    if (key == m_recommendationKey && m_recommendationFor.lock() == view)
        return m_recommendation;
    // A large catalogue's row is worked out on a worker; until it is in, the row worked out earlier for the
    // same catalogue stands (its titles are all shown), and the state notifies when the new one is in.
    const QStringList favorites = m_favorites.keys();
    const QStringList positions = m_positions.keys();
    const bool seeds = hasRecommendationSeeds(favorites, positions, m_recents);
    if (seeds && view->itemCount() >= ModelBuilder::workerThreshold()) {
        if (key != m_recommendationAsked || m_recommendationAskedFor.lock() != view) {
            m_recommendationAsked = key;
            m_recommendationAskedFor = view;
            m_recommendationBuilder.build(
                view->itemCount(),
                [view, favorites, positions, recents = m_recents] {
                    return recommend(*view, favorites, positions, recents);
                },
                [this, view, key](std::optional<Recommendation> row) {
                    m_recommendationAsked.reset();
                    if (key != recommendationKey() || (m_views ? m_views->view : emptyCatalog()) != view)
                        return;  // asked again by the next read
                    // Readers saw the row below meanwhile: when it is the new one, there is no news.
                    const bool same = (m_recommendationFor.lock() == view ? m_recommendation : std::nullopt) == row;
                    m_recommendationKey = key;
                    m_recommendationFor = view;
                    m_recommendation = std::move(row);
                    if (!same)
                        Q_EMIT const_cast<AppState*>(this)->changed();
                });
        }
        return m_recommendationFor.lock() == view ? m_recommendation : std::nullopt;
    }
    m_recommendationKey = key;
    m_recommendationFor = view;
    m_recommendation = seeds ? recommend(*view, favorites, positions, m_recents) : std::nullopt;
    return m_recommendation;
}

QString AppState::recommendationCaption() const
{
    const std::optional<Recommendation> r = recommendation();
    return r ? r->caption : QString();
}

// ------------------------------------------------------------------ TMDB and posters

TmdbService AppState::tmdb() const
{
    return TmdbService(m_settings ? m_settings->tmdbKey() : QString(), m_tmdbApiHost, m_tmdbImageHost);
}

void AppState::setTmdbHosts(QString apiHost, QString imageHost)
{
    m_tmdbApiHost = std::move(apiHost);
    m_tmdbImageHost = std::move(imageHost);
}

bool AppState::canResolvePosters() const
{
    return m_settings && !m_settings->tmdbKey().isEmpty() && m_settings->realPosters();
}

OrderedMap<QString>& AppState::posterCache()
{
    if (!m_posters) {
        m_posters.emplace();
        const std::optional<QString> text = m_prefs ? m_prefs->getString(kPosterCache) : std::nullopt;
        const std::optional<Json> j = text ? parseJson(*text) : std::nullopt;
        if (j && j->is_object()) {
            for (auto it = j->begin(); it != j->end(); ++it)
                m_posters->set(QString::fromStdString(it.key()), jsonTextForm(it.value()));
        }
    }
    return *m_posters;
}

QCoro::Task<std::optional<QString>> AppState::posterFor(MediaItem item)
{
    if (item.poster() && !item.poster()->isEmpty())
        co_return item.poster();
    if (!canResolvePosters() || item.kind() == MediaKind::live)
        co_return std::nullopt;
    const QString key = item.key();
    if (const QString* cached = posterCache().find(key))
        co_return cached->isEmpty() ? std::nullopt : std::optional(*cached);

    // One lookup per item and run, shared by everyone who asks while it runs and remembered after.
    auto ask = m_posterAsks.constFind(key);
    if (ask == m_posterAsks.cend()) {
        auto result = std::make_shared<QPromise<std::optional<QString>>>();
        result->start();
        ask = m_posterAsks.insert(key, result->future());
        runPosterLookup(item, result);
    }
    const QFuture<std::optional<QString>> answer = *ask;
    co_return co_await answer;
}

QCoro::Task<> AppState::runPosterLookup(MediaItem item, std::shared_ptr<QPromise<std::optional<QString>>> result)
{
    std::optional<QString> found;
    try {
        auto asking = askTmdb(item);
        found = co_await asking;
    } catch (...) {
        found.reset();
    }
    result->addResult(found);
    result->finish();
}

QCoro::Task<std::optional<QString>> AppState::askTmdb(MediaItem item)
{
    QPointer<AppState> guard(this);
    while (m_posterActive >= maxPosterLookups) {
        auto wake = std::make_shared<QPromise<void>>();
        wake->start();
        const QFuture<void> woken = wake->future();
        m_posterWaiters.push_back(std::move(wake));
        co_await woken;
        if (!guard)
            co_return std::nullopt;
    }
    ++m_posterActive;

    std::optional<QString> found;
    try {
        const TmdbService service = tmdb();
        auto looking = service.posterFor(item);
        found = co_await looking;
    } catch (...) {
        if (guard)
            releasePosterSlot();
        throw;
    }
    if (!guard)
        co_return std::nullopt;
    if (!found) {
        // A failed lookup is not remembered across runs; this run does not ask again.
        releasePosterSlot();
        co_return std::nullopt;
    }
    OrderedMap<QString>& cache = posterCache();
    cache.set(item.key(), *found);
    if (cache.size() > maxPosters)
        cache.removeFirst();
    if (m_prefs) {
        Json j = Json::object();
        for (const QString& key : cache.keys())
            j[key.toStdString()] = toJson(*cache.find(key));
        m_prefs->setString(kPosterCache, toJsonText(j));
    }
    releasePosterSlot();
    co_return found->isEmpty() ? std::nullopt : found;
}

void AppState::releasePosterSlot()
{
    --m_posterActive;
    if (m_posterWaiters.empty())
        return;
    const std::shared_ptr<QPromise<void>> next = m_posterWaiters.front();
    m_posterWaiters.pop_front();
    next->finish();
}

}  // namespace velmora
