#pragma once

#include "platform/model_builder.h"
#include "services/curation/matchday.h"
#include "ui/layouts/home_feed.h"
#include "ui/layouts/row_list_model.h"
#include "ui/kit/media_refs.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <optional>

namespace velmora {

// The matchday home's model (QML type MatchdayHomeModel): the day's sports events read from the guide on
// every change and every minute, the sport tabs, the selected event's channels, and the sports channels
// offered when the guide holds no event. The events of a large catalogue are read on a worker and swapped
// in whole. It changes nothing in the application state.
class MatchdayHomeModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "events", "noEvents" or "noLive"; empty until the first reading of the channels is in.
    Q_PROPERTY(QString page READ page NOTIFY changed)
    // "All sport" then the label of every sport that has an event.
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY changed)
    // Rows: timeLabel, live, title, meta, spoken, channelCount.
    Q_PROPERTY(velmora::RowListModel* events READ events CONSTANT)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY changed)
    Q_PROPERTY(QString paneTitle READ paneTitle NOTIFY changed)
    Q_PROPERTY(QString paneSport READ paneSport NOTIFY changed)
    // The selected event's channels in their order.
    Q_PROPERTY(velmora::MediaListModel* paneChannels READ paneChannels CONSTANT)
    Q_PROPERTY(QString noEventsText READ noEventsText NOTIFY changed)
    // The first 40 sports channels (when there are no events); the whole list is their zapping queue.
    Q_PROPERTY(velmora::MediaListModel* sportsChannels READ sportsChannels CONSTANT)

public:
    static constexpr int kSportsChannelsShown = 40;

    explicit MatchdayHomeModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QString page() const { return m_page; }
    QStringList tabs() const;
    int tabIndex() const;
    RowListModel* events() const { return m_rows; }
    int selectedRow() const;
    QString paneTitle() const;
    QString paneSport() const;
    MediaListModel* paneChannels() const { return m_paneChannels; }
    QString noEventsText() const { return m_noEventsText; }
    MediaListModel* sportsChannels() const { return m_sportsShown; }
    const QList<MatchEvent>& shownEvents() const { return m_shown; }
    const QList<MediaItem>& allSportsChannels() const { return m_sportsAll; }

    // A tab: 0 all sports, n the n-th sport present. The first row is selected.
    Q_INVOKABLE void chooseTab(int index);
    Q_INVOKABLE void select(int row);
    Q_INVOKABLE int channelCount(int row) const;
    // Plays an event on one of its channels (by default its first), its channels as the queue.
    Q_INVOKABLE void play(int row, int channel = 0);
    Q_INVOKABLE QString eventTitle(int row) const { return row >= 0 && row < m_shown.size() ? m_shown.at(row).title : QString(); }
    // The event's channels for its sheet (names only, in order).
    Q_INVOKABLE QStringList channelNames(int row) const;
    Q_INVOKABLE void playSportsChannel(int index);
    Q_INVOKABLE void requestGuide() { m_feed.requestGuide(); }

    void refresh();

Q_SIGNALS:
    void changed();

private:
    // What a pass over the live channels finds.
    struct Build {
        QList<MatchEvent> events;
        QList<MediaItem> sports;  // the sports channels, when there is no event
    };
    void apply(Build build, const QDateTime& now, bool hasLive);
    // The events of the chosen sport, their rows and the selected one's channels.
    void present();

    HomeFeed m_feed;
    std::optional<Sport> m_filter;
    int m_selected = 0;
    QString m_page;
    QList<Sport> m_present;
    QList<MatchEvent> m_events;  // of every sport
    QDateTime m_now;             // when they were read
    QList<MatchEvent> m_shown;
    QList<MediaItem> m_sportsAll;
    QString m_noEventsText;
    RowListModel* m_rows;
    MediaListModel* m_paneChannels;
    MediaListModel* m_sportsShown;
    ModelBuilder m_builder{this};
};

}  // namespace velmora
