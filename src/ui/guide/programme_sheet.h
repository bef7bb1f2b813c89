#pragma once

#include "models/media_item.h"
#include "services/guide/xmltv.h"
#include "state/app_state.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

namespace velmora {

// A programme of the guide as views hold it: a value that carries the record, passed back to C++ unchanged.
class ProgrammeRef {
    Q_GADGET
    QML_VALUE_TYPE(programmeRef)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QDateTime start READ start CONSTANT)
    Q_PROPERTY(QDateTime stop READ stop CONSTANT)
public:
    ProgrammeRef() = default;
    explicit ProgrammeRef(Programme programme) : m_programme(std::move(programme)), m_valid(true) {}
    const Programme& programme() const { return m_programme; }
    QString title() const { return m_programme.title; }
    QDateTime start() const { return m_programme.start; }
    QDateTime stop() const { return m_programme.stop; }
    static std::optional<Programme> from(const QVariant& value);
    bool operator==(const ProgrammeRef& o) const { return m_valid == o.m_valid && m_programme == o.m_programme; }

private:
    Programme m_programme;
    bool m_valid = false;
};

// The day of a programme's start as the sheet names it, in local time: "Today", "Tomorrow", "Yesterday"
// (calendar days, so right across a change of summer time), else the weekday's short name and day/month.
QString programmeDay(const QDateTime& start, const QDateTime& now);

// The programme sheet's content and actions (ProgrammeSheet.qml lays it out). What the programme is (on now,
// ended, replayable) is fixed when the sheet opens; the reminder tile follows the application state.
class ProgrammeSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::AppState* app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString infoLine READ infoLine NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool reminderTile READ reminderTile NOTIFY changed)
    Q_PROPERTY(bool reminderSet READ reminderSet NOTIFY changed)
    Q_PROPERTY(QString reminderTitle READ reminderTitle NOTIFY changed)
    Q_PROPERTY(QString reminderSubtitle READ reminderSubtitle NOTIFY changed)
    Q_PROPERTY(bool archiveTile READ archiveTile NOTIFY changed)
    Q_PROPERTY(QString archiveTitle READ archiveTitle NOTIFY changed)
    Q_PROPERTY(QString archiveSubtitle READ archiveSubtitle NOTIFY changed)
    Q_PROPERTY(bool liveTile READ liveTile NOTIFY changed)
    Q_PROPERTY(QString liveTitle READ liveTitle NOTIFY changed)
    Q_PROPERTY(QString liveSubtitle READ liveSubtitle NOTIFY changed)
    // The tile that takes the focus when the sheet opens: "reminder", "archive" or "live".
    Q_PROPERTY(QString initialTile READ initialTile NOTIFY changed)

public:
    explicit ProgrammeSheetModel(QObject* parent = nullptr);

    AppState* app() const { return m_app; }
    void setApp(AppState* app);

    // What the sheet shows: a live channel, one of its programmes, and the channels the player may zap
    // through. Fixes the programme's flags at this moment.
    void setUp(const MediaItem& channel, const Programme& programme, const QList<MediaItem>& channels, bool use24h);
    // From views: a media item value, a programme value and a list model (or nothing) of channels.
    Q_INVOKABLE bool show(const QVariant& channel, const QVariant& programme, QObject* channels, bool use24h);

    QString title() const { return m_programme.title; }
    QString infoLine() const;
    QString description() const { return m_programme.desc.value_or(QString()); }
    bool reminderTile() const { return !m_onNow && !m_ended; }
    bool reminderSet() const;
    QString reminderTitle() const;
    QString reminderSubtitle() const;
    bool archiveTile() const { return m_canReplay; }
    QString archiveTitle() const;
    QString archiveSubtitle() const;
    // An ended programme that can be replayed offers only the archive.
    bool liveTile() const { return !m_ended || !m_canReplay; }
    QString liveTitle() const;
    QString liveSubtitle() const;
    QString initialTile() const;

    // The tiles' actions, once the sheet has closed; brief messages come through `message`.
    Q_INVOKABLE void watchArchive();
    Q_INVOKABLE void watchLive();
    Q_INVOKABLE void toggleReminder();

Q_SIGNALS:
    void appChanged();
    void changed();
    void message(const QString& text);

private:
    QCoro::Task<> addReminder();
    QString time(const QDateTime& at) const;

    QPointer<AppState> m_app;
    QMetaObject::Connection m_watch;
    MediaItem m_channel;
    Programme m_programme;
    QList<MediaItem> m_channels;
    QDateTime m_now;
    bool m_onNow = false;
    bool m_ended = false;
    bool m_canReplay = false;
    bool m_canCatchUp = false;
    bool m_use24h = false;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::ProgrammeRef)
