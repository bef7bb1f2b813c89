#pragma once

#include "services/curation/playground_selection.h"
#include "ui/kit/media_refs.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>

namespace velmora {

class ProfilesState;
class ShellData;

// What the children's home shows (QML type PlaygroundHomeModel): the greeting, the bedtime pill or the
// good-night panel, the tiles that have items, the keep-watching card and the picks. Rebuilt when the
// application, settings or profiles state notifies, and by the view when it is shown again or resized:
// bedtime is read from the clock at each build, with no timer of its own.
class PlaygroundHomeModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The profiles state (ProfilesState), for the name; without one the child is greeted as "there".
    Q_PROPERTY(QObject* profiles READ profiles WRITE setProfiles NOTIFY profilesChanged)
    Q_PROPERTY(QString name READ name NOTIFY rebuilt)
    // The avatar's letter; empty for an empty name.
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY rebuilt)
    // There is time left until bedtime: the pill shows it.
    Q_PROPERTY(bool bedtimeSoon READ bedtimeSoon NOTIFY rebuilt)
    Q_PROPERTY(QString bedtimeText READ bedtimeText NOTIFY rebuilt)      // "Bedtime in 2 h 5 min"
    Q_PROPERTY(QString bedtimeMinutes READ bedtimeMinutes NOTIFY rebuilt)  // "125 min"
    Q_PROPERTY(bool pastBedtime READ isPastBedtime NOTIFY rebuilt)
    // The tiles with items, in grid order: maps of tile (its number), label, icon, colour and darkInk. Only
    // a change of the tiles shown notifies: the grid's tiles (and the focus on one) stay through a rebuild.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    // Without tiles, what is missing: no children's category at all, or children's channels that no tile
    // takes; empty while there are tiles.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rebuilt)
    // The card's item; not valid when there is none.
    Q_PROPERTY(velmora::MediaItemRef keepWatching READ keepWatching NOTIFY rebuilt)
    Q_PROPERTY(velmora::MediaListModel* picks READ picks CONSTANT)

public:
    static constexpr int pickCount = 6;

    explicit PlaygroundHomeModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QObject* profiles() const;
    void setProfiles(QObject* profiles);
    QString name() const { return m_name; }
    QString avatarLetter() const;
    bool bedtimeSoon() const { return m_left.has_value(); }
    QString bedtimeText() const;
    QString bedtimeMinutes() const;
    bool isPastBedtime() const { return m_past; }
    QVariantList tiles() const { return m_tiles; }
    QString emptyText() const;
    MediaItemRef keepWatching() const { return m_keepWatching ? MediaItemRef(*m_keepWatching) : MediaItemRef(); }
    MediaListModel* picks() const { return m_picks; }

    // Reads everything again, bedtime included.
    Q_INVOKABLE void rebuild();

Q_SIGNALS:
    void profilesChanged();
    void rebuilt();
    void tilesChanged();

private:
    void setTiles(QVariantList tiles);

    QPointer<ShellData> m_data;
    QPointer<ProfilesState> m_profiles;
    bool m_complete = false;
    QString m_name;
    std::optional<std::chrono::milliseconds> m_left;
    bool m_past = false;
    bool m_hasKids = false;
    QVariantList m_tiles;
    std::optional<MediaItem> m_keepWatching;
    MediaListModel* m_picks;
};

// The items of one tile, for its page (QML type PlaygroundTileItems); rebuilt when the application state
// notifies, so a favourite toggled on the page shows under "Favorites" at once.
class PlaygroundTileItems : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int tile READ tile WRITE setTile NOTIFY tileChanged)
    Q_PROPERTY(QString label READ label NOTIFY tileChanged)
    Q_PROPERTY(QColor colour READ colour NOTIFY tileChanged)
    // The back arrow and the label are drawn in the dark ink, else in white.
    Q_PROPERTY(bool darkInk READ darkInk NOTIFY tileChanged)
    Q_PROPERTY(velmora::MediaListModel* items READ items CONSTANT)
    // The live channels among them: the zapping queue of a channel opened here.
    Q_PROPERTY(velmora::MediaListModel* liveItems READ liveItems CONSTANT)

public:
    explicit PlaygroundTileItems(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    int tile() const { return static_cast<int>(m_tile); }
    void setTile(int tile);
    QString label() const { return playTileLook(m_tile).label; }
    QColor colour() const { return QColor::fromRgba(playTileLook(m_tile).colour); }
    bool darkInk() const { return playTileLook(m_tile).darkInk; }
    MediaListModel* items() const { return m_items; }
    MediaListModel* liveItems() const { return m_live; }

    void rebuild();

Q_SIGNALS:
    void tileChanged();

private:
    QPointer<ShellData> m_data;
    bool m_complete = false;
    PlayTile m_tile = PlayTile::cartoons;
    MediaListModel* m_items;
    MediaListModel* m_live;
};

}  // namespace velmora
