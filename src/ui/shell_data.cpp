#include "ui/shell_data.h"

#include "services/vod_filter.h"
#include "state/app_state.h"
#include "state/settings_state.h"

#include <QUrl>

namespace velmora {

namespace {

QPointer<ShellData>& activeInstance()
{
    static QPointer<ShellData> instance;
    return instance;
}

QCoro::Task<std::optional<QString>> noPoster(MediaItem)
{
    co_return std::nullopt;
}

// Whether the companion page's address setting names a page the tab may open: an https address, or http
// on this machine; an empty setting stands for the makers' own page.
bool usableCompanionAddress(const QString& setting)
{
    QString text = setting.trimmed();
    if (text.isEmpty())
        return true;
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    return scheme == QLatin1String("https")
           || (scheme == QLatin1String("http") && (host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")));
}

}  // namespace

ShellData::ShellData(AppState& app, SettingsState& settings, QObject* parent)
    : QObject(parent), m_app(app), m_settings(settings), m_posterLookup(noPoster)
{
    const auto notify = [this] {
        ++m_revision;
        Q_EMIT changed();
    };
    connect(&app, &AppState::changed, this, notify);
    connect(&settings, &SettingsState::changed, this, notify);
    activeInstance() = this;
}

ShellData::~ShellData() = default;

ShellData* ShellData::active() { return activeInstance().data(); }

// ---------------------------------------------------------------------------------------------------------
// The reads below stand in for the application state's derived views and personal data until those land
// in AppState; each is the one place to switch to the state's own operation:
//   shown            -> AppState::shown()
//   animeVisible     -> AppState::animeVisible()
//   lumbraVisible    -> AppState::lumbraVisible()
//   recents, favoriteItems, collections, collectionItems, isFavorite, toggleFavorite, recommendation
//                    -> the AppState operations of the same names
//   isOffline        -> AppState's dead-stream mark of the item
//   posterFor        -> AppState::posterFor()
// ---------------------------------------------------------------------------------------------------------

CatalogPtr ShellData::shown() const
{
    return m_app.catalog() ? m_app.catalog() : emptyCatalog();
}

int ShellData::animeCount() const
{
    const CatalogPtr catalog = shown();
    if (catalog.get() != m_animeOf) {
        m_animeCount = 0;
        for (MediaKind kind : {MediaKind::live, MediaKind::movie, MediaKind::series})
            m_animeCount += int(animeOf(*catalog, kind).items.size());
        m_animeOf = catalog.get();
        m_animeCatalog = catalog;  // keeps the address from being reused by another catalogue
    }
    return m_animeCount;
}

bool ShellData::animeVisible() const
{
    const QString page = m_settings.animePage();
    if (page == QLatin1String("on"))
        return true;
    if (page == QLatin1String("off"))
        return false;
    return animeCount() >= 1;
}

bool ShellData::lumbraVisible() const
{
    return m_settings.lumbraTab() && !m_settings.isTv() && usableCompanionAddress(m_settings.lumbraUrl());
}

QList<MediaItem> ShellData::recents() const { return {}; }

QList<MediaItem> ShellData::favoriteItems() const { return {}; }

QStringList ShellData::collections() const { return {}; }

QList<MediaItem> ShellData::collectionItems(const QString&) const { return {}; }

std::optional<HomeRecommendation> ShellData::recommendation() const { return std::nullopt; }

bool ShellData::isFavorite(const MediaItem&) const { return false; }

void ShellData::toggleFavorite(const MediaItem&) {}

bool ShellData::isOffline(const MediaItem&) const { return false; }

QCoro::Task<std::optional<QString>> ShellData::posterFor(MediaItem item)
{
    if (item.poster() && !item.poster()->isEmpty())
        co_return item.poster();
    if (item.kind() == MediaKind::live)
        co_return std::nullopt;
    PosterLookup lookup = m_posterLookup;
    QCoro::Task<std::optional<QString>> task = lookup(std::move(item));
    const std::optional<QString> address = co_await task;
    co_return address;
}

void ShellData::setPosterLookup(PosterLookup lookup)
{
    m_posterLookup = lookup ? std::move(lookup) : PosterLookup(noPoster);
}

// ---------------------------------------------------------------- view helpers

bool ShellData::isFavorite(const QVariant& item) const
{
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
