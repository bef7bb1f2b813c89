#pragma once

#include "models/media_item.h"
#include "platform/clock.h"
#include "services/guide/guide_layout.h"
#include "services/guide/xmltv.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/kit/media_refs.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSizeF>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace velmora {

// The programme guide page's state (GuideScreen.qml lays it out): the channels it shows after the shared
// filter and the chosen category, whether the time grid or the now/next list is used, and which channel and
// programme the preview card shows. A pick on a channel other than the picked one only moves the preview.
class GuideScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::AppState* app READ app WRITE setApp NOTIFY appChanged)
    // Embedded in a home layout: no preview, every pick opens at once.
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY changed)
    Q_PROPERTY(QString categoryId READ categoryId NOTIFY changed)
    // "grid" or "list".
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(bool hasChannels READ hasChannels NOTIFY changed)
    Q_PROPERTY(velmora::MediaListModel* channels READ channels CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
    Q_PROPERTY(bool gridUsed READ gridUsed NOTIFY changed)
    Q_PROPERTY(bool hasGuideSource READ hasGuideSource NOTIFY changed)
    Q_PROPERTY(bool guideLoading READ guideLoading NOTIFY changed)
    Q_PROPERTY(QString guideError READ guideError NOTIFY changed)
    // The chips: "All" first, then the live categories in their order. Notifies only when the chips change,
    // so that the strip keeps its chips (and the focus) otherwise.
    Q_PROPERTY(QStringList categoryLabels READ categoryLabels NOTIFY categoriesChanged)
    // The selected chip.
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY changed)
    Q_PROPERTY(QVariant previewChannel READ previewChannel NOTIFY changed)
    Q_PROPERTY(QVariant previewProgramme READ previewProgramme NOTIFY changed)

public:
    explicit GuideScreenModel(QObject* parent = nullptr);

    AppState* app() const { return m_app; }
    void setApp(AppState* app);
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    const QString& categoryId() const { return m_categoryId; }
    QString mode() const { return m_grid ? QStringLiteral("grid") : QStringLiteral("list"); }
    bool hasChannels() const { return m_hasChannels; }
    MediaListModel* channels() const { return m_channels; }
    int shownCount() const { return m_channels->count(); }
    bool gridUsed() const { return m_grid && hasGuideSource(); }
    bool hasGuideSource() const { return m_app && m_app->hasGuideSource(); }
    bool guideLoading() const { return m_app && m_app->guideLoading(); }
    QString guideError() const { return m_app ? m_app->guideErrorText() : QString(); }
    QStringList categoryLabels() const;
    int categoryIndex() const { return std::max(0, int(m_categoryIds.indexOf(m_categoryId))); }
    std::optional<MediaItem> preview() const;
    QVariant previewChannel() const;
    QVariant previewProgramme() const;

    // Asks the application state for the guide (once per page; a finished or running download is kept).
    Q_INVOKABLE void requestGuide();
    // "Retry": downloads the guide again.
    Q_INVOKABLE void retry();
    void selectCategory(const QString& id);
    Q_INVOKABLE void selectCategoryAt(int index);
    Q_INVOKABLE void setMode(const QString& mode);

    // A tap on a channel (no programme) or on its programme on now: true when it only moved the preview,
    // false when the caller opens the channel.
    bool pick(const MediaItem& channel, const std::optional<Programme>& programme);
    Q_INVOKABLE bool pick(const QVariant& channel, const QVariant& programme);
    // A grid cell took the focus: the preview follows it.
    void focused(const MediaItem& channel, const std::optional<Programme>& programme);
    Q_INVOKABLE void focused(const QVariant& channel, const QVariant& programme);

Q_SIGNALS:
    void appChanged();
    void changed();
    void categoriesChanged();

private:
    void follow();

    QPointer<AppState> m_app;
    QMetaObject::Connection m_watch;
    bool m_embedded = false;
    bool m_requested = false;
    bool m_grid = true;
    bool m_hasChannels = false;
    QString m_categoryId;
    QStringList m_categoryIds;  // "" for All
    QStringList m_categoryNames;
    MediaListModel* m_channels;
    std::optional<MediaItem> m_picked;
    std::optional<Programme> m_pickedProgramme;
};

// The preview card's texts of one channel, and its programme (or the one on now).
class GuidePreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::AppState* app READ app WRITE setApp NOTIFY changed)
    Q_PROPERTY(velmora::SettingsState* settings READ settings WRITE setSettings NOTIFY changed)
    Q_PROPERTY(QVariant channel READ channel WRITE setChannel NOTIFY changed)
    Q_PROPERTY(QVariant programme READ programme WRITE setProgramme NOTIFY changed)
    // "compact", "large", "theater" or "off": the "guideView" setting read as a view.
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString channelName READ channelName NOTIFY changed)
    Q_PROPERTY(bool hasProgramme READ hasProgramme NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString times READ times NOTIFY changed)
    Q_PROPERTY(QString nextLine READ nextLine NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString logo READ logo NOTIFY changed)

public:
    explicit GuidePreviewModel(QObject* parent = nullptr);

    AppState* app() const { return m_app; }
    void setApp(AppState* app);
    SettingsState* settings() const { return m_settings; }
    void setSettings(SettingsState* settings);
    QVariant channel() const;
    void setChannel(const QVariant& channel);
    QVariant programme() const;
    void setProgramme(const QVariant& programme);

    QString view() const;
    QString channelName() const { return m_channel ? m_channel->name() : QString(); }
    bool hasProgramme() const { return shown().has_value(); }
    QString title() const;
    QString times() const;
    QString nextLine() const;
    QString description() const;
    QString logo() const { return m_channel ? m_channel->poster().value_or(QString()) : QString(); }

    // Stores a view ("compact", "large", "theater", "off") in the "guideView" setting.
    Q_INVOKABLE void setView(const QString& view);
    // Plays the channel in the mini player with the shown channels to step through; a start that fails
    // says so while the card is still there.
    Q_INVOKABLE void playInMiniPlayer(velmora::MediaListModel* channels);
    // The preview video's size for a view in the space the card offers.
    Q_INVOKABLE static QSizeF videoSize(const QString& view, double width, double height);

Q_SIGNALS:
    void changed();

private:
    std::optional<Programme> shown() const;
    ProgrammeNowNext nowNext() const;
    QString hm(const QDateTime& time) const;

    QPointer<AppState> m_app;
    QPointer<SettingsState> m_settings;
    QMetaObject::Connection m_appWatch;
    QMetaObject::Connection m_settingsWatch;
    std::optional<MediaItem> m_channel;
    std::optional<Programme> m_programme;
};

// The rows of a guide body: one per channel of the page's list, rebuilt when that list changes, with the
// application state and the "use24h" setting the rows' texts follow.
class GuideChannelRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(velmora::AppState* app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(velmora::MediaListModel* channels READ channels WRITE setChannels NOTIFY channelsChanged)
    Q_PROPERTY(bool use24h READ use24h WRITE setUse24h NOTIFY use24hChanged)
    Q_PROPERTY(int count READ rowCountProperty NOTIFY countChanged)

public:
    explicit GuideChannelRows(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    AppState* app() const { return m_app; }
    void setApp(AppState* app);
    MediaListModel* channels() const { return m_channels; }
    void setChannels(MediaListModel* channels);
    bool use24h() const { return m_use24h; }
    void setUse24h(bool use24h);
    int rowCountProperty() const { return rowCount(); }
    int rowCount(const QModelIndex& parent = {}) const override;

Q_SIGNALS:
    void appChanged();
    void channelsChanged();
    void use24hChanged();
    void countChanged();

protected:
    // The channel of a valid row.
    const MediaItem& channelAt(int row) const { return m_channels->items().at(row); }
    // The application state was replaced (watch it here).
    virtual void appReplaced() {}
    // The roles whose texts show times.
    virtual QList<int> timeRoles() const = 0;

private:
    void reset();

    QPointer<AppState> m_app;
    QPointer<MediaListModel> m_channels;
    QMetaObject::Connection m_channelWatch;
    bool m_use24h = false;
};

// The rows of the time grid: one per channel, each with the cells of its programmes inside the grid's
// eight-hour window as plain values (position, width, texts), made only for the rows a view shows. The
// window's start is fixed when the model is made.
class GuideGridModel : public velmora::GuideChannelRows {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime start READ start CONSTANT)
    // The 16 half-hour labels of the time header.
    Q_PROPERTY(QStringList timeLabels READ timeLabels NOTIFY use24hChanged)
    Q_PROPERTY(double trackWidth READ trackWidth CONSTANT)
    Q_PROPERTY(double nameWidth READ nameWidth CONSTANT)
    Q_PROPERTY(double rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(double headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(double cellInset READ cellInset CONSTANT)

public:
    enum Role { ItemRole = Qt::UserRole + 1, NameRole, CellsRole, HasProgrammesRole };

    static double trackWidth() { return guidegrid::kTrackWidth; }
    static double nameWidth() { return guidegrid::kNameWidth; }
    static double rowHeight() { return guidegrid::kRowHeight; }
    static double headerHeight() { return guidegrid::kHeaderHeight; }
    static double cellInset() { return guidegrid::kCellInset; }
    // The shared offset that brings a focused cell into view, or -1 when it is fully visible.
    Q_INVOKABLE static double revealTo(double x, double width, double offset, double viewport, double maxOffset)
    {
        return guidegrid::revealOffset(x, width, offset, viewport, maxOffset).value_or(-1);
    }
    // The shared offset after a horizontal drag on a lane.
    Q_INVOKABLE static double dragTo(double offset, double distance, double maxOffset)
    {
        return guidegrid::dragOffset(offset, distance, maxOffset);
    }

    explicit GuideGridModel(QObject* parent = nullptr);

    const QDateTime& start() const { return m_start; }
    QStringList timeLabels() const;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The programmes of a row inside the window, in order (what the cells' indexes count).
    QList<Programme> programmesOf(int row) const;
    // The channel of a row and the programme behind a cell, as view values.
    Q_INVOKABLE QVariant channel(int row) const;
    Q_INVOKABLE QVariant programme(int row, int cell) const;
    // What a tap on a cell does: "pick" (the programme on now) or "sheet"; a long press always "sheet".
    Q_INVOKABLE QString tap(int row, int cell, bool longPress) const;

protected:
    void appReplaced() override;
    QList<int> timeRoles() const override { return {CellsRole}; }

private:
    void guideMoved();
    void minutePassed();
    void armMinuteTick();
    QVariantList cellsOf(int row) const;

    QMetaObject::Connection m_appWatch;
    QDateTime m_start;
    // Fires at each new minute of the clock, so the on-now highlight moves on while the guide stays open.
    std::unique_ptr<Timer> m_minuteTick;
    // The guide's programmes change only when a download ends or the guide is dropped.
    bool m_guideLoading = false;
    bool m_guideLoaded = false;
};

// The now/next list's rows: one per channel, with what is on now and next from the provider's short guide.
// Each channel's short guide is asked for once while the model lives, when its row is first shown; a failed
// request counts as an empty guide.
class NowNextModel : public velmora::GuideChannelRows {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { ItemRole = Qt::UserRole + 1, NameRole, SubtitleRole, PendingRole };

    explicit NowNextModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QList<int> timeRoles() const override { return {SubtitleRole}; }

private:
    void want(const MediaItem& channel) const;
    void askWanted();
    QCoro::Task<> ask(MediaItem channel);

    // Channel key -> its short guide (none while pending). Mutable: rows ask as the view first reads them.
    mutable QHash<QString, std::optional<QList<EpgEntry>>> m_guides;
    mutable QList<MediaItem> m_wanted;
    mutable bool m_askQueued = false;
};

}  // namespace velmora
