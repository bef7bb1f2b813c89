#pragma once

#include "models/media_item.h"
#include "services/metadata/tmdb_service.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <optional>

namespace velmora {

class AppState;

// One of the six TMDB lists of the discover screen.
struct DiscoverRowDef {
    QString path;
    QString title;  // a key, translated when shown
    bool tv = false;
};
const QList<DiscoverRowDef>& discoverRows();

// The discover screen (QML type DiscoverModel): TMDB's trending, popular and top-rated lists, each title
// marked when the shown library has it. Loads once per page (again only by retry), with the user's key.
class DiscoverModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* app READ appObject WRITE setAppObject NOTIFY changed)
    Q_PROPERTY(bool hasKey READ hasKey NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The load finished and no list answered.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool onlyOwned READ onlyOwned WRITE setOnlyOwned NOTIFY changed)
    // Rows with cards: maps with "title" and "cards" (maps with "title", "heading", "poster", "rating",
    // "overview", "owned", "row", "index").
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit DiscoverModel(QObject* parent = nullptr);

    QObject* appObject() const;
    void setAppObject(QObject* app);
    bool hasKey() const;
    bool loading() const { return m_loading; }
    bool failed() const;
    bool onlyOwned() const { return m_onlyOwned; }
    void setOnlyOwned(bool on);
    QVariantList rows() const;

    // Starts a new load (the "Try again" button).
    Q_INVOKABLE void retry();
    // Opens the library item of a card; false when the library does not have it (the view shows the sheet).
    Q_INVOKABLE bool open(int row, int index);

Q_SIGNALS:
    void changed();

private:
    void appChanged();
    void startLoad();
    std::optional<MediaItem> libraryItem(int row, int index) const;

    QPointer<AppState> m_app;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_onlyOwned = false;
    int m_run = 0;
    QList<std::optional<QList<DiscoverTitle>>> m_answers;
};

}  // namespace velmora
