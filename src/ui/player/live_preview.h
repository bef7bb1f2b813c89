#pragma once

#include "player/engine.h"
#include "ui/player/player_screen_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <optional>

namespace velmora {

class SettingsState;

// The logic of a live preview (LivePreview.qml draws it): a small engine of its own that opens the channel a
// moment after it is wanted, and is let go whenever the preview stops being wanted. It is wanted while the
// video library is ready, no open of this channel failed, the view is shown on the topmost page, the
// "livePreview" setting is on, the application is in the foreground, and the item is a live channel with a
// stream address.
class LivePreviewState : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool audible READ audible WRITE setAudible NOTIFY audibleChanged)
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    // "cover" fills the view (cropping), "contain" fits the whole picture.
    Q_PROPERTY(QString fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(velmora::Engine* engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY stateChanged)

public:
    static constexpr int kDefaultDelayMs = 600;

    explicit LivePreviewState(QQuickItem* parent = nullptr);
    ~LivePreviewState() override;

    // How every preview makes its engine (tests); an empty function restores libmpv.
    static void setEngineFactory(EngineFactory factory);

    QVariant item() const;
    void setItem(const QVariant& item);
    bool audible() const { return m_audible; }
    void setAudible(bool audible);
    int delay() const { return m_delay; }
    void setDelay(int ms);
    const QString& fit() const { return m_fit; }
    void setFit(const QString& fit);
    Engine* engine() const { return m_engine; }
    bool playing() const { return m_playing; }
    bool failed() const { return m_failed; }
    // The delayed open is pending.
    bool waiting() const { return m_openTimer.isActive(); }

    // Whether the preview may play now, and the parts of that decision the view's surroundings give.
    bool wanted() const;
    bool shownOnTopPage() const;

Q_SIGNALS:
    void itemChanged();
    void audibleChanged();
    void delayChanged();
    void fitChanged();
    void engineChanged();
    void stateChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Brings the engine in line with wanted(); called whenever an input of it may have changed.
    void sync();
    QCoro::Task<> open();
    void stop();
    void setPlaying(bool playing);
    void watchSettings();
    void beginJournal(const MediaItem& item);
    void endJournal();

    std::optional<MediaItem> m_item;
    bool m_audible = false;
    int m_delay = kDefaultDelayMs;
    QString m_fit = QStringLiteral("cover");
    bool m_complete = false;

    QPointer<Engine> m_engine;
    QList<QMetaObject::Connection> m_subscriptions;
    QTimer m_openTimer;
    bool m_playing = false;
    bool m_failed = false;
    bool m_playedSinceOpen = false;
    std::optional<QString> m_openedKey;
    QString m_journalId;  // names this preview's lines in the previews' journal
    bool m_journalled = false;
    quint64 m_generation = 0;  // rises with every stop: an open still running for an older engine gives up

    QPointer<SettingsState> m_settings;
    QMetaObject::Connection m_settingsWatch;
};

}  // namespace velmora
