#pragma once

#include "services/curation/tonight.h"
#include "ui/layouts/home_feed.h"
#include "ui/layouts/row_list_model.h"
#include "ui/kit/media_refs.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantMap>

namespace velmora {

// The tonight home's model (QML type TonightHomeModel): the planner's lines for the chosen day, kept until the
// minute, the day, the guide or the sizes of the lists it reads change; the date line, the empty-state text
// and the details of the selected line. Only My List is changed from here.
class TonightHomeModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int dayIndex READ dayIndex NOTIFY changed)
    Q_PROPERTY(QStringList dayLabels READ dayLabels CONSTANT)
    // Rows: timeLabel, hasProgramme, live, title, subtitleWide, subtitleNarrow, tag, tagLive, tagSaved, poster,
    // progress (-1 without a bar), spoken.
    Q_PROPERTY(velmora::RowListModel* lines READ lines CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // The stored line clamped to the lines there are; -1 without lines.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // The selected line's panel: title, info, description, reason, reasonRich (escaped styled text), tag, tagLive, poster, primaryLabel,
    // primaryIcon, fromStart, favorite.
    Q_PROPERTY(QVariantMap details READ details NOTIFY changed)
    // The shown live channels: the zapping queue and the programme sheet's list.
    Q_PROPERTY(velmora::MediaListModel* channels READ channels CONSTANT)

public:
    explicit TonightHomeModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    int dayIndex() const { return int(m_day); }
    QStringList dayLabels() const;
    RowListModel* lines() const { return m_lines; }
    int count() const { return int(m_entries.size()); }
    int selectedIndex() const;
    QString dateLine() const { return m_dateLine; }
    QString emptyText() const { return m_emptyText; }
    QVariantMap details() const { return m_details; }
    MediaListModel* channels() const { return m_channels; }
    const QList<TonightEntry>& entries() const { return m_entries; }
    // How often the planner ran (it runs at most once a minute while nothing it reads changes).
    int plannerRuns() const { return m_runs; }

    // A day chip: that day, and the first line selected.
    Q_INVOKABLE void chooseDay(int index);
    // A line gained focus or was tapped.
    Q_INVOKABLE void select(int index);
    // Opens a line: a film or series, or a channel on air, at once; true when the line's programme sheet
    // should open instead (programmes later or from the archive).
    Q_INVOKABLE bool open(int index);
    Q_INVOKABLE QVariant itemAt(int index) const;
    // The line's programme (invalid without one).
    Q_INVOKABLE QVariant programmeAt(int index) const;
    // The panel's buttons: the selected programme from its start, and My List.
    Q_INVOKABLE void fromStart();
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void requestGuide() { m_feed.requestGuide(); }

    // Builds again from the data now (the views do it on every change; tests without a view call it).
    void refresh();

Q_SIGNALS:
    void changed();

private:
    QList<TonightEntry> plan(const QDateTime& now);
    QVariantMap lineRow(const TonightEntry& entry, const QDateTime& now) const;
    void fillDetails(const QDateTime& now);

    HomeFeed m_feed;
    TonightDay m_day = TonightDay::tonight;
    int m_selected = 0;
    QString m_memoKey;
    QList<TonightEntry> m_entries;
    int m_runs = 0;
    QString m_dateLine;
    QString m_emptyText;
    QVariantMap m_details;
    RowListModel* m_lines;
    MediaListModel* m_channels;
};

// The date line's first part: weekday, day of the month and month, the names through the translation table.
QString tonightDateLine(const QDate& date);

}  // namespace velmora
