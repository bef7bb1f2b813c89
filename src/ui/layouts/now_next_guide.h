#pragma once

#include "models/media_item.h"
#include "ui/browse/short_guides.h"
#include "ui/shell/shell_data.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>
#include <memory>
#include <optional>

namespace velmora {

// The guide behind one now/next line (QML type NowNextGuide, drawn by NowNext.qml): given a live channel it
// asks the provider's short guide once, and again only when given a channel with another key; a failed
// request reads as an empty guide, and an answer for a channel it no longer holds is dropped. `now` and
// `next` are worked out from the kept list at every read, at the current time, and are null while the
// request is pending or when the guide has nothing; each is {title, start, end, time} (time: the start as the
// clock setting writes it). Reads follow the application state and settings, and the answer's arrival.
// Lines of one page may share a ShortGuides (`guides`): then a channel's guide is asked once for the whole
// page, however often its lines are rebuilt.
class NowNextGuide : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(velmora::ShortGuides* guides READ guides WRITE setGuides NOTIFY guidesChanged)
    Q_PROPERTY(QVariant now READ now NOTIFY changed)
    Q_PROPERTY(QVariant next READ next NOTIFY changed)
    Q_PROPERTY(bool pending READ pending NOTIFY changed)
    // How many short guides this line has asked for.
    Q_PROPERTY(int requests READ requests NOTIFY changed)

public:
    explicit NowNextGuide(QObject* parent = nullptr);
    ~NowNextGuide() override;

    // Made by a view, the line asks nothing before all its properties are set (the channel and the shared
    // guides arrive in any order).
    void classBegin() override { m_ready = false; }
    void componentComplete() override;

    QVariant channel() const;
    void setChannel(const QVariant& channel);
    ShortGuides* guides() const { return m_guides; }
    void setGuides(ShortGuides* guides);
    QVariant now() const;
    QVariant next() const;
    bool pending() const { return m_channel.has_value() && !m_entries.has_value(); }
    int requests() const { return m_requests; }

Q_SIGNALS:
    void channelChanged();
    void guidesChanged();
    void changed();

private:
    void request();
    void readShared();
    QCoro::Task<> ask(MediaItem channel, int generation);
    QVariant entryValue(const std::optional<EpgEntry>& entry) const;

    QPointer<ShellData> m_data;
    QPointer<ShortGuides> m_guides;
    std::optional<MediaItem> m_channel;
    std::optional<QList<EpgEntry>> m_entries;
    bool m_ready = true;
    int m_generation = 0;
    int m_requests = 0;
    std::shared_ptr<bool> m_alive;
};

}  // namespace velmora
