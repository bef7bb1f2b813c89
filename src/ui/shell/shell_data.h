#pragma once

#include "models/media_item.h"
#include "ui/frame/qml_singletons.h"
#include "ui/kit/media_refs.h"
#include "ui/kit/poster_art.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <functional>
#include <optional>

namespace velmora {

class AppState;
class SettingsState;

// A recommendation row: its caption (shown as it is) and its items.
struct HomeRecommendation {
    QString caption;
    QList<MediaItem> items;
};

// What the shell, its bars, the home host and the tiles read from the application state, in one place.
// Every read goes through here so that the views do not depend on how the state computes it: the shown
// catalogue, the visibility of the anime and companion tabs, the personal lists, favourites, offline marks
// and poster lookups. QML singleton ShellData; notifies whenever the application state or the settings do.
class ShellData : public QObject, public PosterSource {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(velmora::CatalogRef shown READ shownRef NOTIFY changed)
    Q_PROPERTY(bool animeVisible READ animeVisible NOTIFY changed)
    Q_PROPERTY(bool lumbraVisible READ lumbraVisible NOTIFY changed)
    // How many of the shown live channels pass the shared channel filter.
    Q_PROPERTY(int filteredLiveCount READ filteredLiveCount NOTIFY changed)
    // Rises with every notification: bindings that call the invokables below read it to follow changes.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    static ShellData* create(QQmlEngine*, QJSEngine*) { return providedSingleton<ShellData>("ShellData"); }
    using PosterLookup = std::function<QCoro::Task<std::optional<QString>>(MediaItem)>;

    ShellData(AppState& app, SettingsState& settings, QObject* parent = nullptr);
    ~ShellData() override;

    // The instance made last that still lives (views made by QML find their data through it).
    static ShellData* active();

    AppState& app() const { return m_app; }
    int revision() const { return m_revision; }
    SettingsState& settings() const { return m_settings; }

    // ---- the catalogue as the screens show it
    CatalogPtr shown() const;
    CatalogRef shownRef() const { return CatalogRef(shown()); }
    int filteredLiveCount() const;

    // ---- tab visibility
    bool animeVisible() const;
    bool lumbraVisible() const;

    // ---- personal lists (newest first / saved order), resolved in the shown catalogue
    QList<MediaItem> recents() const;
    QList<MediaItem> favoriteItems() const;
    QStringList collections() const;
    QList<MediaItem> collectionItems(const QString& name) const;
    std::optional<HomeRecommendation> recommendation() const;

    bool isFavorite(const MediaItem& item) const;
    void toggleFavorite(const MediaItem& item);
    // The item failed the dead-stream check.
    bool isOffline(const MediaItem& item) const;

    Q_INVOKABLE bool isFavorite(const QVariant& item) const;
    Q_INVOKABLE void toggleFavorite(const QVariant& item);
    Q_INVOKABLE bool isOffline(const QVariant& item) const;

    // ---- posters
    // The poster address to show for an item without one; never fails, none when there is none.
    QCoro::Task<std::optional<QString>> posterFor(MediaItem item) override;
    // Replaces the lookup behind posterFor (an empty function restores the default).
    void setPosterLookup(PosterLookup lookup);

Q_SIGNALS:
    void changed();

private:
    AppState& m_app;
    SettingsState& m_settings;
    PosterLookup m_posterLookup;
    int m_revision = 0;
};

}  // namespace velmora
