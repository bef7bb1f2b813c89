/*
 * Hands the views one QObject through which they read the application state: nearly every read is
 * forwarded to AppState at call time and nothing is cached here. A change in AppState or
 * SettingsState raises the revision and emits changed(), which makes bindings read again. Poster
 * requests take a separate, asynchronous path through a replaceable lookup function.
 */
#include "ui/shell/shell_data.h"

#include "state/app_state.h"
#include "state/settings_state.h"

namespace velmora {

namespace {

// The QPointer turns null when the instance it points to is destroyed, so active() can return null
// and callers must check it.
QPointer<ShellData>& activeInstance()
{
    static QPointer<ShellData> instance;
    return instance;
}

}  // namespace

ShellData::ShellData(AppState& app, SettingsState& settings, QObject* parent)
    : QObject(parent), m_app(app), m_settings(settings)
{
    // The revision rises before the signal, so a binding that re-reads on changed() already sees
    // the new number.
    const auto notify = [this] {
        ++m_revision;
        Q_EMIT changed();
    };
    // Installs the default lookup, since posterFor() calls m_posterLookup without checking that it
    // is set.
    setPosterLookup({});
    connect(&app, &AppState::changed, this, notify);
    connect(&settings, &SettingsState::changed, this, notify);
    activeInstance() = this;
    PosterArt::setSource(this, this);
}

ShellData::~ShellData() = default;

ShellData* ShellData::active() { return activeInstance().data(); }

// The reads below come from the application state's derived views and personal data.

CatalogPtr ShellData::shown() const
{
    // A null catalogue becomes the empty one, so callers such as filteredLiveCount() can
    // dereference the result unchecked.
    const CatalogPtr catalog = m_app.shown();
    return catalog ? catalog : emptyCatalog();
}

int ShellData::filteredLiveCount() const { return int(m_app.filterChannels(shown()->live).size()); }

bool ShellData::animeVisible() const { return m_app.animeVisible(); }

bool ShellData::lumbraVisible() const { return m_app.lumbraVisible(); }

QList<MediaItem> ShellData::recents() const { return m_app.recents(); }

QList<MediaItem> ShellData::favoriteItems() const { return m_app.favoriteItems(); }

QStringList ShellData::collections() const { return m_app.collectionNames(); }

QList<MediaItem> ShellData::collectionItems(const QString& name) const { return m_app.collectionItems(name); }

std::optional<HomeRecommendation> ShellData::recommendation() const
{
    const std::optional<Recommendation> r = m_app.recommendation();
    if (!r)
        return std::nullopt;
    return HomeRecommendation{r->caption, r->items};
}

bool ShellData::isFavorite(const MediaItem& item) const { return m_app.isFavorite(item); }

void ShellData::toggleFavorite(const MediaItem& item) { m_app.toggleFavorite(item); }

bool ShellData::isOffline(const MediaItem& item) const { return m_app.isDead(item); }

QCoro::Task<std::optional<QString>> ShellData::posterFor(MediaItem item)
{
    // An empty poster string counts as no poster and goes on to the lookup.
    if (item.poster() && !item.poster()->isEmpty())
        co_return item.poster();
    // Live channels without a poster of their own end here, with no lookup.
    if (item.kind() == MediaKind::live)
        co_return std::nullopt;
    // The local copy keeps the function and its captures alive across the co_await, even if
    // setPosterLookup() replaces the member meanwhile.
    PosterLookup lookup = m_posterLookup;
    QCoro::Task<std::optional<QString>> task = lookup(std::move(item));
    const std::optional<QString> address = co_await task;
    co_return address;
}

void ShellData::setPosterLookup(PosterLookup lookup)
{
    // By default the application state's poster cache answers (at most three TMDB lookups at once).
    if (!lookup)
        lookup = [app = &m_app](MediaItem item) { return app->posterFor(std::move(item)); };
    m_posterLookup = std::move(lookup);
}

// ---------------------------------------------------------------- view helpers

bool ShellData::isFavorite(const QVariant& item) const
{
    // A variant that yields no item counts as not a favourite.
    const std::optional<MediaItem> it = MediaItemRef::from(item);
    return it && isFavorite(*it);
}

void ShellData::toggleFavorite(const QVariant& item)
{
    if (const std::optional<MediaItem> it = MediaItemRef::from(item))
        toggleFavorite(*it);
}

bool ShellData::isOffline(const QVariant& item) const
{
    const std::optional<MediaItem> it = MediaItemRef::from(item);
    return it && isOffline(*it);
}

}  // namespace velmora
