#pragma once

#include "models/media_item.h"
#include "ui/kit/media_refs.h"
#include "ui/shell/shell_data.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QRectF>
#include <chrono>
#include <optional>

namespace velmora {

namespace bento {

// What the bento board's tiles show, worked out from the shown catalogue and the user's lists.
struct Board {
    // The newest recently watched item, else the catalogue's first film.
    std::optional<MediaItem> continueItem;
    bool fromRecents = false;
    // The newest recently watched channel, else the first channel; its 1-based place in the live list by key,
    // 0 when the list does not hold it.
    std::optional<MediaItem> channel;
    int channelNumber = 0;
    int movies = 0;
    int series = 0;
    int live = 0;
    QList<MediaItem> favorites;
    // The first four channels on a wide page, three on a narrow one.
    QList<MediaItem> strip;
};

Board board(const Catalog& shown, const QList<MediaItem>& recents, const QList<MediaItem>& favorites, bool wide);

// The line under the continue item's name: "Resume at N min" (whole minutes, English) with a saved position,
// else the translated kind ("Series", "Live", "Movie").
QString continueLine(const MediaItem& item, std::optional<std::chrono::milliseconds> resume);
// The first two favourites' names joined by ", ", or "Nothing saved yet" (translated) without any.
QString favoriteNames(const QList<MediaItem>& favorites);
// "Next {time}  {title}", translated.
QString nextLine(const QString& time, const QString& title);

// The tiles in board order: Continue, Live now, Search, Library, My list, the guide strip.
enum Tile { continueTile, liveTile, searchTile, libraryTile, myListTile, guideTile, tileCount };

// Where each tile lies (in board order) on a page of the given size, and how tall the whole board is. Wide:
// the page split 7 : 3, the upper part in columns 6 : 4 : 3 (Continue; Live now over Search 3 : 2; Library
// over My list 3 : 2), the guide strip below, 2 px around and between tiles. Narrow: one scrolling column
// (Continue 230, Live now 160, Library and My list side by side 190, the strip 150, Search 72).
struct Geometry {
    QList<QRectF> tiles;
    double height = 0;
};
Geometry geometry(bool wide, double width, double height);

}  // namespace bento

// The bento layout's board (QML type BentoModel): every tile's content, rebuilt whenever the application state
// or the settings notify. `wide` is the page's (TV mode or at least 800 wide) and sets the guide strip's
// length.
class BentoModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged)
    Q_PROPERTY(QVariant continueItem READ continueItem NOTIFY changed)
    Q_PROPERTY(bool fromRecents READ fromRecents NOTIFY changed)
    Q_PROPERTY(QString continueLine READ continueLine NOTIFY changed)
    Q_PROPERTY(QVariant channel READ channel NOTIFY changed)
    Q_PROPERTY(int channelNumber READ channelNumber NOTIFY changed)
    Q_PROPERTY(int movieCount READ movieCount NOTIFY changed)
    Q_PROPERTY(int seriesCount READ seriesCount NOTIFY changed)
    Q_PROPERTY(int liveCount READ liveCount NOTIFY changed)
    Q_PROPERTY(int favoriteCount READ favoriteCount NOTIFY changed)
    Q_PROPERTY(QString favoriteNames READ favoriteNames NOTIFY changed)
    Q_PROPERTY(velmora::MediaListModel* strip READ strip CONSTANT)
    // The catalogue's whole live list: the live tile's zapping queue.
    Q_PROPERTY(velmora::MediaListModel* liveList READ liveList CONSTANT)

public:
    explicit BentoModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    bool wide() const { return m_wide; }
    void setWide(bool wide);
    QVariant continueItem() const;
    bool fromRecents() const { return m_board.fromRecents; }
    QString continueLine() const;
    QVariant channel() const;
    int channelNumber() const { return m_board.channelNumber; }
    int movieCount() const { return m_board.movies; }
    int seriesCount() const { return m_board.series; }
    int liveCount() const { return m_board.live; }
    int favoriteCount() const { return int(m_board.favorites.size()); }
    QString favoriteNames() const { return bento::favoriteNames(m_board.favorites); }
    MediaListModel* strip() const { return m_strip; }
    MediaListModel* liveList() const { return m_live; }

    // "Next {time}  {title}" for views.
    // The tiles' rectangles in board order for views: a list of rects, then the board's height.
    Q_INVOKABLE static QVariantList tileRects(bool wide, double width, double height);
    Q_INVOKABLE static double boardHeight(bool wide, double width, double height)
    {
        return bento::geometry(wide, width, height).height;
    }
    Q_INVOKABLE static QString nextLine(const QString& time, const QString& title) { return bento::nextLine(time, title); }

    void rebuild();

Q_SIGNALS:
    void wideChanged();
    void changed();

private:
    QPointer<ShellData> m_data;
    bool m_complete = false;
    bool m_wide = true;
    bento::Board m_board;
    MediaListModel* m_strip;
    MediaListModel* m_live;
};

}  // namespace velmora
