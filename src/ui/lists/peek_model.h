#pragma once

#include "models/media_item.h"
#include "models/tmdb_info.h"
#include "state/app_state.h"
#include "state/settings_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace velmora {

// The peek sheet of a film or series: poster, key facts and plot from the same lookup as the detail pages,
// and play (always in the full-screen player), the full page, My List and the watched mark.
class PeekModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::AppState* app READ app WRITE setApp NOTIFY changed)
    Q_PROPERTY(velmora::SettingsState* settings READ settings WRITE setSettings NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString poster READ poster NOTIFY changed)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(QString genres READ genres NOTIFY changed)
    Q_PROPERTY(QString plot READ plot NOTIFY changed)
    Q_PROPERTY(bool plotMissing READ plotMissing NOTIFY changed)
    // 0 to 1; below 0 without a progress.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(bool series READ series NOTIFY changed)
    Q_PROPERTY(QString playLabel READ playLabel NOTIFY changed)
    Q_PROPERTY(bool favorite READ favorite NOTIFY changed)
    Q_PROPERTY(bool watched READ watched NOTIFY changed)
public:
    explicit PeekModel(QObject* parent = nullptr) : QObject(parent) {}

    AppState* app() const { return m_app; }
    void setApp(AppState* app);
    SettingsState* settings() const { return m_settings; }
    void setSettings(SettingsState* settings);

    // The item the sheet shows; starts its metadata lookup.
    Q_INVOKABLE void show(const QVariant& item);

    QString name() const { return m_item.name(); }
    QString poster() const;
    QStringList chips() const;
    QString genres() const;
    QString plot() const;
    bool plotMissing() const;
    double progress() const;
    bool series() const { return m_item.kind() == MediaKind::series; }
    QString playLabel() const;
    bool favorite() const { return m_app && m_app->isFavorite(m_item); }
    bool watched() const { return m_app && m_app->isWatched(m_item); }

    // The full-screen player at the resume position (with "autoResume" on); false when the navigation
    // guard refuses or the film cannot play, and the sheet then stays open.
    Q_INVOKABLE bool play();
    Q_INVOKABLE void openFull();
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void toggleWatched();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> lookUp(MediaItem item, int generation);
    std::optional<std::chrono::milliseconds> resume() const;

    QPointer<AppState> m_app;
    QPointer<SettingsState> m_settings;
    QMetaObject::Connection m_appWatch, m_settingsWatch;
    MediaItem m_item;
    std::optional<TmdbInfo> m_info;
    bool m_infoDone = false;
    int m_generation = 0;
};

}  // namespace velmora
