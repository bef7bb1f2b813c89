/*
 * Loads TMDB's lists once an app with a key is set, then turns the answers into cards whenever
 * rows() is read. Control runs from appChanged() or retry() through startLoad() to the coroutine
 * loadAll(), which hands all answers back together; changed() then makes the view read again. The
 * answers keep the order of discoverRows(), and a card's row and index point into them, which is
 * how open() finds the title again.
 */
#include "ui/browse/discover_model.h"

#include "services/metadata/detail_logic.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/routing/item_router.h"

#include <QVariantMap>

#include <vector>

namespace velmora {

namespace {

// Turns an exception into an empty answer, so one failed list neither ends the loop in loadAll()
// nor leaves the model loading for good.
QCoro::Task<std::optional<QList<DiscoverTitle>>> noneOnFailure(QCoro::Task<std::optional<QList<DiscoverTitle>>> task)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return std::nullopt;
    }
}

// The model may be destroyed while an answer is awaited, hence the QPointer and the check before
// done; the service is taken by value so that it lives as long as the coroutine.
QCoro::Task<> loadAll(QPointer<DiscoverModel> model, TmdbService tmdb, int run,
                      std::function<void(DiscoverModel*, int, QList<std::optional<QList<DiscoverTitle>>>)> done)
{
    // All six requests are under way before the first answer is awaited.
    std::vector<QCoro::Task<std::optional<QList<DiscoverTitle>>>> tasks;
    for (const DiscoverRowDef& row : discoverRows())
        tasks.push_back(noneOnFailure(tmdb.discoverList(row.path, row.tv)));
    QList<std::optional<QList<DiscoverTitle>>> answers;
    for (auto& task : tasks) {
        auto answer = co_await std::move(task);
        answers.append(std::move(answer));
    }
    if (model)
        done(model, run, std::move(answers));
}

}  // namespace

const QList<DiscoverRowDef>& discoverRows()
{
    static const QList<DiscoverRowDef> rows{
        {QStringLiteral("trending/movie/week"), QStringLiteral("Trending movies"), false},
        {QStringLiteral("trending/tv/week"), QStringLiteral("Trending series"), true},
        {QStringLiteral("movie/popular"), QStringLiteral("Popular movies"), false},
        {QStringLiteral("tv/popular"), QStringLiteral("Popular series"), true},
        {QStringLiteral("movie/top_rated"), QStringLiteral("Top rated movies"), false},
        {QStringLiteral("tv/top_rated"), QStringLiteral("Top rated series"), true},
    };
    return rows;
}

DiscoverModel::DiscoverModel(QObject* parent) : QObject(parent) {}

QObject* DiscoverModel::appObject() const { return m_app; }

void DiscoverModel::setAppObject(QObject* app)
{
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = qobject_cast<AppState*>(app);
    if (m_app)
        connect(m_app, &AppState::changed, this, &DiscoverModel::appChanged);
    appChanged();
}

bool DiscoverModel::hasKey() const { return m_app && !m_app->tmdb().apiKey().isEmpty(); }

bool DiscoverModel::failed() const
{
    // A list that arrived empty still counts as an answer.
    return m_loaded && std::none_of(m_answers.cbegin(), m_answers.cend(), [](const auto& a) { return a.has_value(); });
}

void DiscoverModel::setOnlyOwned(bool on)
{
    if (m_onlyOwned == on)
        return;
    m_onlyOwned = on;
    Q_EMIT changed();
}

void DiscoverModel::appChanged()
{
    // A failed load also sets m_loaded, so later app changes don't repeat it; only retry() does.
    if (hasKey() && !m_loading && !m_loaded)
        startLoad();
    Q_EMIT changed();
}

void DiscoverModel::retry()
{
    if (!hasKey())
        return;
    startLoad();
    Q_EMIT changed();
}

void DiscoverModel::startLoad()
{
    m_loading = true;
    m_loaded = false;
    // The number tells a stale load from the current one: a retry during run 1 raises m_run to 2,
    // and the answers that come back with 1 are dropped.
    const int run = ++m_run;
    loadAll(this, m_app->tmdb(), run, [](DiscoverModel* model, int run, QList<std::optional<QList<DiscoverTitle>>> answers) {
        if (model->m_run != run)
            return;
        model->m_answers = std::move(answers);
        model->m_loading = false;
        model->m_loaded = true;
        Q_EMIT model->changed();
    });
}

QVariantList DiscoverModel::rows() const
{
    QVariantList out;
    if (!m_app || !hasKey() || !m_loaded)
        return out;
    const CatalogPtr shown = m_app->shown();
    // Built once per read for all cards; without a catalogue both lists are empty.
    const LibraryMatcher matcher(shown ? shown->movies : QList<MediaItem>(), shown ? shown->series : QList<MediaItem>());
    const auto& defs = discoverRows();
    for (int r = 0; r < m_answers.size() && r < defs.size(); ++r) {
        if (!m_answers[r])
            continue;
        QVariantList cards;
        const QList<DiscoverTitle>& titles = *m_answers[r];
        for (int i = 0; i < titles.size(); ++i) {
            const DiscoverTitle& t = titles[i];
            const bool owned = matcher.find(t).has_value();
            if (m_onlyOwned && !owned)
                continue;
            // Row and index count in the unfiltered answers: if only the third title of the second
            // list is owned, its card may be the first on screen yet carries row 1, index 2. A
            // vote of 7.84 reads "★ 7.8".
            cards << QVariantMap{
                {QStringLiteral("title"), t.title},
                {QStringLiteral("heading"), t.year ? t.title + QStringLiteral(" (%1)").arg(*t.year) : t.title},
                {QStringLiteral("poster"), t.poster.value_or(QString())},
                {QStringLiteral("rating"), t.voteAverage ? QStringLiteral("★ ") + QString::number(*t.voteAverage, 'f', 1)
                                                         : QString()},
                {QStringLiteral("overview"), t.overview},
                {QStringLiteral("owned"), owned},
                {QStringLiteral("row"), r},
                {QStringLiteral("index"), i},
            };
        }
        if (cards.isEmpty())
            continue;
        out << QVariantMap{{QStringLiteral("title"), defs[r].title}, {QStringLiteral("cards"), cards}};
    }
    return out;
}

std::optional<MediaItem> DiscoverModel::libraryItem(int row, int index) const
{
    if (!m_app || row < 0 || row >= m_answers.size() || !m_answers[row] || index < 0 || index >= m_answers[row]->size())
        return std::nullopt;
    const CatalogPtr shown = m_app->shown();
    if (!shown)
        return std::nullopt;
    // Matched against the catalogue shown now, which may have changed since the card was built.
    return LibraryMatcher(shown->movies, shown->series).find(m_answers[row]->at(index));
}

bool DiscoverModel::open(int row, int index)
{
    const std::optional<MediaItem> item = libraryItem(row, index);
    if (!item)
        return false;
    ItemRouter::instance()->openItem(*item);
    return true;
}

}  // namespace velmora
