#pragma once

#include "models/media_item.h"
#include "ui/browse/short_guides.h"
#include "platform/model_builder.h"
#include "ui/kit/media_refs.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace velmora {

class ShellData;

// The channel surf of the cable and lounge homes (QML type SurfModel): the live channels of the shown
// catalogue narrowed to a chosen category (and, for the lounge, by the shared channel filter), the current
// channel kept as a position in that list, and the short guide of the current channel, asked once per
// channel for the life of the view. Rebuilt whenever the application state or the settings notify; the list
// of a large catalogue is built on a worker and swapped in whole.
class SurfModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The shared channel filter shapes the list too.
    Q_PROPERTY(bool filtered READ filtered WRITE setFiltered NOTIFY rebuilt)
    Q_PROPERTY(velmora::MediaListModel* channels READ channels CONSTANT)
    // Live channels of the shown catalogue before any narrowing.
    Q_PROPERTY(int liveCount READ liveCount NOTIFY rebuilt)
    Q_PROPERTY(int count READ count NOTIFY rebuilt)
    Q_PROPERTY(int position READ position NOTIFY rebuilt)
    Q_PROPERTY(QVariant current READ current NOTIFY rebuilt)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY rebuilt)
    // The live categories' names, in catalogue order, unchanged.
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY rebuilt)
    // The chip labels: "All" and the names as they are, or "ALL" and the names upper-cased.
    Q_PROPERTY(QStringList chipLabels READ chipLabels NOTIFY rebuilt)
    Q_PROPERTY(QStringList upperChipLabels READ upperChipLabels NOTIFY rebuilt)
    // The chosen category's place among them; -1 for all channels or a category the catalogue lacks.
    Q_PROPERTY(int chosenCategory READ chosenCategory NOTIFY rebuilt)
    // The chip of a row that starts with "All".
    Q_PROPERTY(int chip READ chip NOTIFY rebuilt)
    // A category is chosen (even one the catalogue no longer has).
    Q_PROPERTY(bool hasCategory READ hasCategory NOTIFY rebuilt)
    // {position, number, name, item} of the current channel and up to two neighbours on each side.
    Q_PROPERTY(QVariantList neighbours READ neighbours NOTIFY rebuilt)
    Q_PROPERTY(QString clock READ clock NOTIFY rebuilt)
    Q_PROPERTY(bool use24h READ use24h NOTIFY rebuilt)
    // The current channel's programme lines (empty while its guide is pending).
    Q_PROPERTY(QString nowLine READ nowLine NOTIFY guideChanged)
    Q_PROPERTY(QString nextLine READ nextLine NOTIFY guideChanged)
    Q_PROPERTY(QString minutesLeft READ minutesLeft NOTIFY guideChanged)
    Q_PROPERTY(double progress READ progress NOTIFY guideChanged)
    Q_PROPERTY(QString captionLine READ captionLine NOTIFY guideChanged)

public:
    explicit SurfModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    bool filtered() const { return m_filtered; }
    void setFiltered(bool on);
    MediaListModel* channels() const { return m_channels; }
    int liveCount() const { return m_liveCount; }
    int count() const { return m_channels->count(); }
    int position() const;
    QVariant current() const;
    bool hasCurrent() const { return count() > 0; }
    QStringList categoryNames() const;
    QStringList chipLabels() const;
    QStringList upperChipLabels() const;
    int chosenCategory() const;
    int chip() const;
    bool hasCategory() const { return m_category.has_value(); }
    QVariantList neighbours() const;
    QString clock() const { return m_clock; }
    bool use24h() const { return m_use24h; }
    QString nowLine() const { return m_nowLine; }
    QString nextLine() const { return m_nextLine; }
    QString minutesLeft() const { return m_minutesLeft; }
    double progress() const { return m_progress; }
    QString captionLine() const { return m_captionLine; }
    ShortGuides& guides() { return m_guides; }

    // The category line under the current channel's name.
    Q_INVOKABLE QString categoryLine(bool wide) const;
    // Moves the current channel by delta within the list, without wrapping.
    Q_INVOKABLE void step(int delta);
    // -1: all channels; i: the i-th live category. The first channel of the new list becomes current.
    Q_INVOKABLE void pickCategory(int index);
    // A chip of a row that starts with "All".
    Q_INVOKABLE void pickChip(int chip) { pickCategory(chip - 1); }
    Q_INVOKABLE void makeCurrent(int position);

    void rebuild();

Q_SIGNALS:
    void rebuilt();
    void guideChanged();

private:
    struct Build {
        QList<Category> categories;  // the categories that hold a channel
        QList<MediaItem> list;
        bool sameItems = false;
        int recentPosition = 0;  // of the most recently watched channel in the list
    };
    void apply(Build build, int liveCount);
    void refreshGuide();

    QPointer<ShellData> m_data;
    bool m_complete = false;
    bool m_filtered = false;
    std::optional<QString> m_category;
    std::optional<int> m_index;
    QList<Category> m_categories;
    int m_liveCount = 0;
    QString m_clock;
    bool m_use24h = true;
    MediaListModel* m_channels;
    ShortGuides m_guides;
    QString m_nowLine, m_nextLine, m_minutesLeft, m_captionLine;
    double m_progress = 0;
    ModelBuilder m_builder{this};
};

// The mosaic's four tiles (QML type MosaicModel): each tile holds a position in the shown live list, filled
// once when the first non-empty list is seen and afterwards changed only by putting a channel into the
// selected tile; the selected tile is the one heard. The programme lines come from the short guides, asked
// once per channel.
class MosaicModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(velmora::MediaListModel* channels READ channels CONSTANT)
    Q_PROPERTY(int liveCount READ liveCount NOTIFY rebuilt)
    Q_PROPERTY(int selected READ selected WRITE select NOTIFY rebuilt)
    // The slot positions, -1 for an empty tile; empty until filled.
    Q_PROPERTY(QVariantList tiles READ slotList NOTIFY rebuilt)
    // The position of the selected tile's channel, -1 when it has none.
    Q_PROPERTY(int selectedPosition READ selectedPosition NOTIFY rebuilt)
    // Rises with every rebuild and guide answer: bindings calling the invokables read it.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static constexpr int kTiles = 4;

    explicit MosaicModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    MediaListModel* channels() const { return m_channels; }
    int liveCount() const { return m_channels->count(); }
    int selected() const { return m_selected; }
    Q_INVOKABLE void select(int tile);
    QVariantList slotList() const;
    int selectedPosition() const;
    int revision() const { return m_revision; }
    ShortGuides& guides() { return m_guides; }

    // The tile's channel (invalid for an empty tile), its 1-based place in the live list, its spoken label
    // and its programme line.
    Q_INVOKABLE QVariant channelAt(int tile) const;
    Q_INVOKABLE int numberAt(int tile) const;
    Q_INVOKABLE QString labelAt(int tile) const;
    Q_INVOKABLE QString programmeAt(int tile);
    // Puts the channel at `position` of the live list into the selected tile.
    Q_INVOKABLE void put(int position);

    void rebuild();

Q_SIGNALS:
    void rebuilt();
    void revisionChanged();

private:
    std::optional<MediaItem> channelOf(int tile) const;
    void bump();

    QPointer<ShellData> m_data;
    bool m_complete = false;
    QList<int> m_slots;
    int m_selected = 0;
    int m_revision = 0;
    MediaListModel* m_channels;
    ShortGuides m_guides;
};

// The whole live list of the shown catalogue, and the prime header's texts (QML type LiveChannels).
class LiveChannels : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(velmora::MediaListModel* channels READ channels CONSTANT)
    Q_PROPERTY(bool use24h READ use24h NOTIFY rebuilt)

public:
    explicit LiveChannels(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    MediaListModel* channels() const { return m_channels; }
    bool use24h() const { return m_use24h; }

    // Whether the programme runs now, and its time line, at the current time.
    Q_INVOKABLE static bool onAir(const QDateTime& start, const QDateTime& stop);
    Q_INVOKABLE static QString when(const QDateTime& start, const QDateTime& stop, bool use24h);
    Q_INVOKABLE static int headerHeight(bool focused, bool wide);

    void rebuild();

Q_SIGNALS:
    void rebuilt();

private:
    QPointer<ShellData> m_data;
    bool m_use24h = true;
    MediaListModel* m_channels;
};

}  // namespace velmora
