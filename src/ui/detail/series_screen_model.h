#pragma once

#include "services/metadata/watch_logic.h"
#include "ui/detail/title_page_model.h"

#include <chrono>

namespace velmora {

// The playable film item of an episode: id "ep" + the episode's id, named "<series> – <title>", with the
// series' poster. Watched marks and resume positions of episodes live under these items' keys.
MediaItem episodeItem(const MediaItem& series, const Episode& episode);

// The series page's state and actions; qml/detail/SeriesScreen.qml lays it out. The metadata and the
// episodes are asked for once, at the same time; episodes play with the whole series as their list.
class SeriesScreenModel : public velmora::TitlePageModel {  // qualified: QML finds the base by this name
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by item routing")
    Q_PROPERTY(bool hasEpisodes READ hasEpisodes NOTIFY changed)
    // "Continue S2 · E5", "Watch again from the start", or empty (no play button).
    Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)
    Q_PROPERTY(QString mainIcon READ mainIcon NOTIFY changed)
    Q_PROPERTY(QString nextLine READ nextLine NOTIFY changed)
    // The Episodes tab without episodes: "Loading episodes…" or "No episodes listed by your provider.".
    Q_PROPERTY(QString episodesMessage READ episodesMessage NOTIFY changed)
    // One label per season when there is more than one; the displayed season's index among them.
    Q_PROPERTY(QStringList seasonLabels READ seasonLabels NOTIFY changed)
    Q_PROPERTY(int seasonIndex READ seasonIndex NOTIFY changed)
    Q_PROPERTY(QString seasonSummary READ seasonSummary NOTIFY changed)
    Q_PROPERTY(bool seasonWatched READ seasonWatched NOTIFY changed)
    // The displayed season's episodes: {number, title, watched, isNew, detail, progress, label}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    SeriesScreenModel(MediaItem series, RouteContext route, QObject* parent = nullptr);

    QStringList chips() const override;
    bool loading() const override { return !(m_infoDone && m_episodesDone); }
    QVariantList facts() const override;

    bool hasEpisodes() const { return !m_pairs.isEmpty(); }
    QString mainLabel() const;
    QString mainIcon() const;
    QString nextLine() const;
    QString episodesMessage() const;
    QStringList seasonLabels() const;
    int seasonIndex() const;
    QString seasonSummary() const;
    bool seasonWatched() const;
    QVariantList rows() const;

    // The episodes in the series' order with their playable items.
    const QList<WatchEpisode>& pairs() const { return m_pairs; }
    std::optional<int> nextUp() const;
    // The season the Episodes tab shows: the chosen one, else the next-up episode's, else the lowest.
    int displayedSeason() const;

    Q_INVOKABLE void playMain();
    // Rows count within the displayed season.
    Q_INVOKABLE void playRow(int row);
    Q_INVOKABLE void toggleRow(int row);
    Q_INVOKABLE void chooseSeason(int index);
    // Marks the displayed season watched, or not watched when all of it is, and stays on it.
    Q_INVOKABLE void toggleSeason();

protected:
    void begin() override;

private:
    QCoro::Task<> awaitEpisodes();
    void play(int index, std::optional<std::chrono::milliseconds> at = std::nullopt);
    void restart();
    QList<int> seasons() const;
    // Indexes into m_pairs of the displayed season's episodes.
    QList<int> seasonRows() const;
    QList<MediaItem> itemsOf(const QList<int>& indexes) const;

    QList<WatchEpisode> m_pairs;
    bool m_episodesDone = false;
    std::optional<int> m_chosenSeason;
};

}  // namespace velmora
