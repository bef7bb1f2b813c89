#pragma once

#include "player/engine.h"
#include "player/engine_recipe.h"
#include "player/mpv_api.h"
#include "player/mpv_core.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <memory>

namespace velmora {

// The engine over libmpv (loaded at run time: VideoLibrary::ensureInitialized must have succeeded).
// Events are drained on the engine's thread: libmpv's wakeup callback only queues the drain.
class MpvEngine final : public Engine {
    Q_OBJECT
public:
    // Creates and initialises an engine by the recipe. An option this libmpv does not know is logged and
    // skipped; any other refusal throws Error.
    static std::unique_ptr<MpvEngine> create(const EngineRecipe& recipe, QObject* parent = nullptr);
    ~MpvEngine() override;

    // The core for a video output; none once disposed.
    std::shared_ptr<MpvCore> renderCore() const { return m_core; }
    // An open waits for the attached video output's first frame before it loads anything.
    bool waitingForVideoOutput() const { return !m_renderWaits.isEmpty(); }

Q_SIGNALS:
    // A render context of this engine's core was freed: an output that could not make its own may try again.
    void renderContextFreed();

public:
    // An ffmpeg log line that libmpv delivered to another core (ffmpeg logs to one core per process);
    // taken while this engine loads or plays a file.
    void takeForeignLog(const mpv_event_log_message& message);

protected:
    QCoro::Task<> doOpen(Media media) override;
    QCoro::Task<> doCommand(QStringList args) override;
    QCoro::Task<> doSetProperty(QString name, QVariant value) override;
    QCoro::Task<std::optional<QString>> doPropertyText(QString name) override;
    QCoro::Task<> doAttachVideoOutput(bool hardwareDecoding) override;
    QCoro::Task<> doAddSubtitle(QString text, std::optional<QString> title, std::optional<QString> language) override;
    QCoro::Task<> doSetVideoTrack(QString id) override;
    void doHoldVideo(bool hold) override;
    void doDispose() override;

private:
    struct Reply;
    class ReplyAwaiter;

    MpvEngine(std::shared_ptr<MpvCore> core, const EngineRecipe& recipe, QObject* parent);

    static void onWakeup(void* self);
    void drainEvents();
    void handleEvent(const mpv_event& event);
    void handleProperty(const QString& name, const QVariant& value);
    void handleLog(const mpv_event_log_message& message);
    void flushEndError();
    void updateBuffering();
    void renderContextChanged(bool present);
    std::shared_ptr<Reply> updateVideo();
    // The track that shows the chosen video while a file plays ("auto" resolved to the engine's own pick).
    QString videoTrackToShow() const;

    // Requests whose reply arrives as an event; the returned reply completes then (or at once on a refusal).
    std::shared_ptr<Reply> sendCommand(const QStringList& args);
    std::shared_ptr<Reply> sendSetProperty(const QString& name, const QVariant& value);
    std::shared_ptr<Reply> sendGetPropertyText(const QString& name);
    std::shared_ptr<Reply> track(quint64 id, const QString& what, int status);
    void complete(quint64 id, int error, QVariant value);

    const MpvApi& m_api;
    std::shared_ptr<MpvCore> m_core;
    mpv_handle* m_handle;
    std::atomic<bool> m_wakeupQueued{false};
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    QStringList m_observedNames;  // index + 1 is the observation id
    QHash<quint64, std::shared_ptr<Reply>> m_pending;
    quint64 m_nextReply = 1 << 20;
    QStringList m_subtitleFiles;
    QList<std::shared_ptr<Reply>> m_renderWaits;  // opens waiting for the video output's first frame

    bool m_pause = true;
    bool m_coreIdle = true;
    bool m_endedInError = false;  // the last file ended in an error and no other started
    bool m_pausedForCache = false;
    bool m_eof = false;
    bool m_fileActive = false;
    bool m_fileLoaded = false;
    qint64 m_expectedEntry = 0;  // the entry an open asked for until it starts; -1 while unknown
    qint64 m_startedEntry = 0;
    qint64 m_restartedEntry = 0;  // the entry whose playback last (re)started
    QString m_logLevel;
    QString m_lastStreamError;
    std::optional<int> m_pendingEndError;  // an end of file with this error, reported once its lines are in
    QString m_primarySub;
    QString m_secondarySub;

    bool m_videoWanted = false;   // a video output was attached
    bool m_renderReady = false;   // a render context exists for the core
    bool m_videoOn = false;       // "vid" was set to show video
    bool m_videoHeld = false;     // the video stays on without a render context: the picture changes views
    bool m_audioPaired = false;   // "aid" was set to follow a chosen video's variant
};

}  // namespace velmora
