#pragma once

#include "models/media_item.h"
#include "ui/kit/media_refs.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>

namespace velmora {

class ShellData;

// What the daylight, easy, glass, hub and index homes show, read from the application state (QML type
// LayoutHomeData, one per home page). Rebuilt whenever the state notifies; a list that did not change
// keeps its model untouched, so that the focused tile of a shelf stays where it is. The hour is read from
// the clock at each rebuild: a greeting changes with the next change of the state, not on a timer.
class LayoutHomeData : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int hour READ hour NOTIFY rebuilt)
    Q_PROPERTY(QString easyGreeting READ easyGreeting NOTIFY rebuilt)
    Q_PROPERTY(QString hubGreeting READ hubGreeting NOTIFY rebuilt)
    Q_PROPERTY(velmora::MediaItemRef feature READ feature NOTIFY rebuilt)
    Q_PROPERTY(bool featureResumed READ featureResumed NOTIFY rebuilt)
    Q_PROPERTY(int liveCount READ liveCount NOTIFY rebuilt)
    Q_PROPERTY(int movieCount READ movieCount NOTIFY rebuilt)
    Q_PROPERTY(int seriesCount READ seriesCount NOTIFY rebuilt)
    Q_PROPERTY(int recentCount READ recentCount NOTIFY rebuilt)
    Q_PROPERTY(bool animeVisible READ animeVisible NOTIFY rebuilt)
    Q_PROPERTY(bool lumbraVisible READ lumbraVisible NOTIFY rebuilt)
    // The whole shown live list (the zapping queue of the strips), and the cuts the homes show.
    Q_PROPERTY(velmora::MediaListModel* live READ live CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* live20 READ live20 CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* live12 READ live12 CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* recents READ recents CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* recents12 READ recents12 CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* recents3 READ recents3 CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* favorites READ favorites CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* movies30 READ movies30 CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* series30 READ series30 CONSTANT)
    // Easy: the channel "Watch TV" opens (invalid with no channels) and the title to continue.
    Q_PROPERTY(velmora::MediaItemRef watchTv READ watchTv NOTIFY rebuilt)
    Q_PROPERTY(velmora::MediaItemRef continueItem READ continueItem NOTIFY rebuilt)
    // Hub: the launcher tiles by name ({title, subtitle, subtitleKey, badge, icon, from, to, tab, big,
    // compact}; absent when not shown) and the shelf under them.
    Q_PROPERTY(QVariant hubTiles READ hubTilesValue NOTIFY rebuilt)
    Q_PROPERTY(QString hubShelfTitle READ hubShelfTitle NOTIFY rebuilt)
    Q_PROPERTY(velmora::MediaListModel* hubShelf READ hubShelf CONSTANT)
    // Index: the lines ({label, count (-1 for none), tab (-1 for none)}).
    Q_PROPERTY(QVariantList indexLines READ indexLines NOTIFY rebuilt)
    // Whether the page is wide: decides the hub tiles' subtitles.
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY rebuilt)

public:
    explicit LayoutHomeData(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    int hour() const { return m_hour; }
    QString easyGreeting() const;
    QString hubGreeting() const;
    MediaItemRef feature() const { return m_feature; }
    bool featureResumed() const { return m_featureResumed; }
    int liveCount() const { return int(m_shown->live.size()); }
    int movieCount() const { return int(m_shown->movies.size()); }
    int seriesCount() const { return int(m_shown->series.size()); }
    int recentCount() const { return m_recents->count(); }
    bool animeVisible() const { return m_animeVisible; }
    bool lumbraVisible() const { return m_lumbraVisible; }
    MediaListModel* live() const { return m_live; }
    MediaListModel* live20() const { return m_live20; }
    MediaListModel* live12() const { return m_live12; }
    MediaListModel* recents() const { return m_recents; }
    MediaListModel* recents12() const { return m_recents12; }
    MediaListModel* recents3() const { return m_recents3; }
    MediaListModel* favorites() const { return m_favorites; }
    MediaListModel* movies30() const { return m_movies30; }
    MediaListModel* series30() const { return m_series30; }
    MediaItemRef watchTv() const { return m_watchTv; }
    MediaItemRef continueItem() const { return m_continue; }
    QVariantMap hubTiles() const { return m_hubTiles; }
    QVariant hubTilesValue() const { return m_hubTiles; }
    QString hubShelfTitle() const { return m_hubShelfTitle; }
    MediaListModel* hubShelf() const { return m_hubShelf; }
    QVariantList indexLines() const { return m_indexLines; }
    bool wide() const { return m_wide; }
    void setWide(bool wide);

    // The translated kind word and rating of an item ("Movie  ·  ★ 7.4").
    Q_INVOKABLE QString facts(const QVariant& item) const;
    // Index: the highlighted line for a stored one (-1 for none), and the sizes of a line.
    Q_INVOKABLE int indexSelection(int stored) const;
    Q_INVOKABLE static qreal indexLineSize(bool wide, qreal windowWidth);
    Q_INVOKABLE static int indexCountSize(qreal lineSize);
    // Index: the wide panel of a line: {items: [{item, name, sub}], poster (item or invalid), kicker,
    // empty, emptyTranslated, icon}.
    Q_INVOKABLE QVariantMap indexPanel(const QString& label) const;
    // The index's sub-line of an item (its resume point or its kind).
    Q_INVOKABLE QString subLine(const QVariant& item) const;

    // Reads the state again (also used by tests without a view).
    void rebuild();

Q_SIGNALS:
    void rebuilt();

private:
    QPointer<ShellData> m_data;
    bool m_complete = false;
    bool m_wide = true;
    int m_hour = 0;
    CatalogPtr m_shown;
    QList<MediaItem> m_recentList;
    MediaItemRef m_feature;
    bool m_featureResumed = false;
    bool m_animeVisible = false;
    bool m_lumbraVisible = false;
    MediaItemRef m_watchTv;
    MediaItemRef m_continue;
    QVariantMap m_hubTiles;
    QString m_hubShelfTitle;
    QVariantList m_indexLines;
    MediaListModel* m_live;
    MediaListModel* m_live20;
    MediaListModel* m_live12;
    MediaListModel* m_recents;
    MediaListModel* m_recents12;
    MediaListModel* m_recents3;
    MediaListModel* m_favorites;
    MediaListModel* m_movies30;
    MediaListModel* m_series30;
    MediaListModel* m_hubShelf;
};

}  // namespace velmora
