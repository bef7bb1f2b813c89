#pragma once

#include "models/media_item.h"
#include "services/guide/xmltv.h"
#include "ui/lists/lists_models.h"
#include "ui/kit/media_refs.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace velmora {

// A time of day in 12-hour form ("9:05 PM"), whatever the 24-hour setting says.
QString clockTime(const QDateTime& at);
// "4K", "Full HD", "HD", "SD" by the quality read from a channel's name; empty when unknown.
QString qualityLabel(const QString& channelName);

// The channel's programmes from three hours ago to a day ahead, in guide order, at most 48.
QList<Programme> channelSchedule(const QList<Programme>& programmes, const QDateTime& now);

// The page of one live channel: what is on, its schedule, its facts, its other copies and the channels of
// its category. Everything is read again whenever the application state changes.
class ChannelDetailsModel : public velmora::AppStateView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant channel READ channel WRITE setChannel NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString logo READ logo NOTIFY changed)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool onNow READ onNow NOTIFY changed)
    Q_PROPERTY(QString nowTitle READ nowTitle NOTIFY changed)
    Q_PROPERTY(QString nowLine READ nowLine NOTIFY changed)
    Q_PROPERTY(QString nowDescription READ nowDescription NOTIFY changed)
    Q_PROPERTY(bool canStartOver READ canStartOver NOTIFY changed)
    Q_PROPERTY(bool favorite READ favorite NOTIFY changed)
    // One {title, time, description, marker, now} per programme; marker: "now", "replay", "reminder",
    // "future" or "".
    Q_PROPERTY(QVariantList schedule READ schedule NOTIFY changed)
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
    Q_PROPERTY(velmora::MediaListModel* copies READ copies CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* similar READ similar CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* channels READ channels CONSTANT)
public:
    explicit ChannelDetailsModel(QObject* parent = nullptr);

    QVariant channel() const { return QVariant::fromValue(MediaItemRef(m_channel)); }
    void setChannel(const QVariant& channel);

    QString name() const { return m_channel.name(); }
    QString logo() const { return m_channel.poster().value_or(QString()); }
    QStringList chips() const;
    bool onNow() const { return m_onNow.has_value(); }
    QString nowTitle() const { return m_onNow ? m_onNow->title : QString(); }
    QString nowLine() const;
    QString nowDescription() const { return m_onNow ? m_onNow->desc.value_or(QString()) : QString(); }
    bool canStartOver() const;
    bool favorite() const;
    QVariantList schedule() const;
    QVariantList facts() const;
    MediaListModel* copies() const { return m_copies; }
    MediaListModel* similar() const { return m_similar; }
    MediaListModel* channels() const { return m_channels; }

    Q_INVOKABLE void watchLive();
    Q_INVOKABLE void startOver();
    Q_INVOKABLE void toggleFavorite();
    // A row of "Today": the channel when on now, the archive when replayable; "sheet" when the programme
    // sheet should open for it (a later programme), else "".
    Q_INVOKABLE QString selectProgramme(int row);
    Q_INVOKABLE QVariant programmeAt(int row) const;
    Q_INVOKABLE static QString qualityOf(const QString& channelName) { return qualityLabel(channelName); }

protected:
    void refresh() override;

private:
    QString categoryName() const;
    QString countryName() const;
    QString languageName() const;

    MediaItem m_channel;
    QDateTime m_builtAt;
    QList<Programme> m_schedule;
    std::optional<Programme> m_onNow;
    std::optional<Programme> m_next;
    MediaListModel* m_copies;
    MediaListModel* m_similar;
    MediaListModel* m_channels;
};

}  // namespace velmora
