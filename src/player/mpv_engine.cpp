#include "player/mpv_engine.h"

#include "platform/app_paths.h"
#include "platform/errors.h"
#include "player/mpv_node.h"
#include "player/variant_tracks.h"
#include "services/provider/provider_url.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QTimer>
#include <QScopeGuard>
#include <QUuid>
#include <coroutine>
#include <vector>

Q_LOGGING_CATEGORY(lcEngine, "velmora.engine")

namespace velmora {

namespace {

struct ObservedProperty {
    const char* name;
    mpv_format format;
};

// What the players read. The chapter list comes as text: its JSON form is what the chapter parser reads.
constexpr ObservedProperty kObserved[] = {
    {"pause", MPV_FORMAT_NODE},
    {"time-pos", MPV_FORMAT_NODE},
    {"duration", MPV_FORMAT_NODE},
    {"playlist-playing-pos", MPV_FORMAT_NODE},
    {"volume", MPV_FORMAT_NODE},
    {"speed", MPV_FORMAT_NODE},
    {"core-idle", MPV_FORMAT_NODE},
    {"paused-for-cache", MPV_FORMAT_NODE},
    {"demuxer-cache-time", MPV_FORMAT_NODE},
    {"cache-buffering-state", MPV_FORMAT_NODE},
    {"audio-params", MPV_FORMAT_NODE},
    {"audio-bitrate", MPV_FORMAT_NODE},
    {"audio-device", MPV_FORMAT_NODE},
    {"audio-device-list", MPV_FORMAT_NODE},
    {"video-params", MPV_FORMAT_NODE},
    {"track-list", MPV_FORMAT_NODE},
    {"eof-reached", MPV_FORMAT_NODE},
    {"idle-active", MPV_FORMAT_NODE},
    {"sub-text", MPV_FORMAT_NODE},
    {"secondary-sub-text", MPV_FORMAT_NODE},
    {"chapter-list", MPV_FORMAT_STRING},
};

// How long an open waits for the first frame of an attached video output.
constexpr std::chrono::milliseconds kRenderGrace{1500};

std::chrono::milliseconds secondsToMs(const QVariant& v)
{
    bool ok = false;
    const double seconds = v.toDouble(&ok);
    if (!ok || !std::isfinite(seconds))
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

// The lines that describe why a stream failed: ffmpeg's, the stream layer's and the demuxers'. Audio
// output and cache lines say nothing about the stream.
bool isStreamErrorLine(const QString& prefix, const QString& text)
{
    if (prefix.startsWith(u"ao") || prefix.contains(u"cache", Qt::CaseInsensitive)
        || text.contains(u"cache", Qt::CaseInsensitive))
        return false;
    return prefix == u"ffmpeg" || prefix.startsWith(u"ffmpeg/") || prefix.startsWith(u"stream")
        || prefix.startsWith(u"demux") || prefix == u"lavf";
}

// A folder only this user can read, for the engine's disk cache; none when it cannot be made.
std::optional<QString> diskCacheDir()
{
    const QString dir = AppPaths::supportDir() + QStringLiteral("/engine_cache");
    if (!QDir().mkpath(dir))
        return std::nullopt;
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

// ffmpeg's own log lines reach only one libmpv core per process: the first one alive when ffmpeg is
// set up, and nobody but the standard error stream while no core holds that place (the lines would leave
// unredacted). This hub is a core that never plays and holds the place for the whole run; it hands each
// ffmpeg line to the engines that are loading or playing a file, which is where a line can belong.
class LogHub {
public:
    static LogHub* instance()
    {
        static LogHub* hub = create();
        return hub;
    }

    void add(MpvEngine* engine) { m_engines.append(engine); }
    void remove(MpvEngine* engine) { m_engines.removeAll(engine); }

    // Hands every waiting line to the engines; called before an engine reports an error, so that the
    // lines written before the failure are there.
    void drain()
    {
        m_queued = false;
        for (int i = 0; i < 500; ++i) {
            const mpv_event* event = mpvApi().wait_event(m_handle, 0);
            if (event->event_id == MPV_EVENT_NONE)
                return;
            if (event->event_id != MPV_EVENT_LOG_MESSAGE)
                continue;
            const auto& message = *static_cast<const mpv_event_log_message*>(event->data);
            const QString prefix = QString::fromUtf8(message.prefix);
            if (prefix != u"ffmpeg" && !prefix.startsWith(u"ffmpeg/"))
                continue;
            const auto engines = m_engines;  // a listener may dispose an engine meanwhile
            for (const QPointer<MpvEngine>& engine : engines)
                if (engine)
                    engine->takeForeignLog(message);
        }
        schedule();
    }

private:
    static LogHub* create()
    {
        const MpvApi& api = mpvApi();
        mpv_handle* handle = api.create();
        if (!handle)
            return nullptr;
        for (const char* option : {"config", "load-scripts", "ytdl", "input-default-bindings", "vid", "aid"})
            api.set_option_string(handle, option, "no");
        api.set_option_string(handle, "idle", "yes");
        if (api.initialize(handle) < 0) {
            api.terminate_destroy(handle);
            return nullptr;
        }
        api.request_log_messages(handle, "warn");
        static LogHub* hub = nullptr;
        hub = new LogHub(handle);  // lives for the rest of the process
        api.set_wakeup_callback(handle, &LogHub::onWakeup, hub);
        // No more wakeups once the application object is gone.
        qAddPostRoutine([] { mpvApi().set_wakeup_callback(hub->m_handle, nullptr, nullptr); });
        return hub;
    }

    explicit LogHub(mpv_handle* handle) : m_handle(handle) {}

    static void onWakeup(void* self) { static_cast<LogHub*>(self)->schedule(); }

    void schedule()
    {
        if (m_queued.exchange(true))
            return;
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [this] { drain(); }, Qt::QueuedConnection);
        else
            m_queued = false;
    }

    mpv_handle* m_handle;
    std::atomic<bool> m_queued{false};
    QList<QPointer<MpvEngine>> m_engines;
};

}  // namespace

// ---------------------------------------------------------------- replies

// A request whose answer arrives as an event.
struct MpvEngine::Reply {
    QString what;  // "the command \"loadfile\"", for the error sentence
    bool done = false;
    bool closed = false;
    int error = 0;
    QVariant value;
    std::coroutine_handle<> waiter;
    std::weak_ptr<void> life;  // expires when the engine is disposed

    void finish(int status, QVariant result)
    {
        if (done)
            return;
        done = true;
        error = status;
        value = std::move(result);
        // Resumed from the event loop, never from inside the event drain, so that the resumed code may
        // call the engine again or dispose it. An engine disposed meanwhile turns the answer into a
        // failure, so the resumed code never touches a dead engine.
        if (const auto h = std::exchange(waiter, {})) {
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app,
                    [h, self = this] {
                        if (self->life.expired())
                            self->closed = true;
                        h.resume();
                    },
                    Qt::QueuedConnection);
        }
    }

    void throwIfFailed() const
    {
        if (closed)
            throw Error(QStringLiteral("The player was already closed."));
        if (error < 0)
            throw Error(QStringLiteral("The player refused %1 (%2).").arg(what, QString::fromUtf8(mpvApi().error_string(error))));
    }
};

class MpvEngine::ReplyAwaiter {
public:
    explicit ReplyAwaiter(std::shared_ptr<Reply> reply) : m_reply(std::move(reply)) {}
    bool await_ready() const noexcept { return m_reply->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { m_reply->waiter = h; }
    std::shared_ptr<Reply> await_resume() noexcept { return std::move(m_reply); }

private:
    std::shared_ptr<Reply> m_reply;
};

// ---------------------------------------------------------------- creation

std::unique_ptr<MpvEngine> MpvEngine::create(const EngineRecipe& recipe, QObject* parent)
{
    const MpvApi& api = mpvApi();
    if (!api.create)
        throw Error(QStringLiteral("The video library libmpv is not loaded."));
    LogHub::instance();  // before the first engine, so that it holds ffmpeg's log
    mpv_handle* handle = api.create();
    if (!handle)
        throw Error(QStringLiteral("The video library libmpv could not create a player."));
    auto core = MpvCore::create(handle);
    for (const auto& [name, value] : engineOptions(recipe, diskCacheDir())) {
        const int status = api.set_option_string(handle, name.toUtf8().constData(), value.toUtf8().constData());
        if (status == MPV_ERROR_OPTION_NOT_FOUND) {
            qCInfo(lcEngine) << "This libmpv does not know the option" << name << "- skipped";
            continue;
        }
        if (status < 0)
            throw Error(QStringLiteral("The video library refused the option %1 (%2).")
                            .arg(name, QString::fromUtf8(api.error_string(status))));
    }
    if (const int status = api.initialize(handle); status < 0)
        throw Error(QStringLiteral("The video library could not start a player (%1).")
                        .arg(QString::fromUtf8(api.error_string(status))));
    api.request_log_messages(handle, recipe.logLevel.toUtf8().constData());
    return std::unique_ptr<MpvEngine>(new MpvEngine(std::move(core), recipe, parent));
}

MpvEngine::MpvEngine(std::shared_ptr<MpvCore> core, const EngineRecipe& recipe, QObject* parent)
    : Engine(parent), m_api(mpvApi()), m_core(std::move(core)), m_handle(m_core->handle())
{
    m_core->setRenderListener([this](bool present) { renderContextChanged(present); });
    for (const ObservedProperty& p : kObserved) {
        m_observedNames.append(QString::fromLatin1(p.name));
        m_api.observe_property(m_handle, quint64(m_observedNames.size()), p.name, p.format);
    }
    m_api.set_wakeup_callback(m_handle, &MpvEngine::onWakeup, this);
    if (LogHub* hub = LogHub::instance())
        hub->add(this);
    m_logLevel = recipe.logLevel;
    // Events may already be waiting (the wakeup only fires for new ones).
    m_wakeupQueued = true;
    QMetaObject::invokeMethod(this, &MpvEngine::drainEvents, Qt::QueuedConnection);
}

MpvEngine::~MpvEngine() { dispose(); }

void MpvEngine::doDispose()
{
    if (LogHub* hub = LogHub::instance())
        hub->remove(this);
    m_api.set_wakeup_callback(m_handle, nullptr, nullptr);  // no callback runs once this returns
    for (qsizetype i = 0; i < m_observedNames.size(); ++i)
        m_api.unobserve_property(m_handle, quint64(i + 1));
    m_api.request_log_messages(m_handle, "no");
    // Playback and video stop now, even while a video output still holds the core; the core itself hears
    // when its video output is gone, which lets a render context left of it be freed.
    char no[] = "no";
    char* noVideo = no;
    m_api.set_property_async(m_handle, 0, "vid", MPV_FORMAT_STRING, &noVideo);
    const char* stop[] = {"stop", nullptr};
    m_api.command_async(m_handle, 0, stop);

    const auto pending = std::exchange(m_pending, {});
    for (const auto& reply : pending) {
        reply->closed = true;
        reply->finish(MPV_ERROR_UNINITIALIZED, {});
    }
    for (const auto& wait : std::exchange(m_renderWaits, {})) {
        wait->closed = true;
        wait->finish(MPV_ERROR_UNINITIALIZED, {});
    }
    for (const QString& file : std::exchange(m_subtitleFiles, {}))
        QFile::remove(file);
    m_core->orphan();
    m_core.reset();
    m_handle = nullptr;
    m_life.reset();
}

// ---------------------------------------------------------------- events

void MpvEngine::onWakeup(void* self)
{
    auto* engine = static_cast<MpvEngine*>(self);
    if (!engine->m_wakeupQueued.exchange(true))
        QMetaObject::invokeMethod(engine, &MpvEngine::drainEvents, Qt::QueuedConnection);
}

void MpvEngine::drainEvents()
{
    m_wakeupQueued = false;
    // A bounded batch per turn keeps the event loop responsive; the rest follows in the next turn.
    for (int i = 0; i < 500; ++i) {
        if (isDisposed())
            return;
        const mpv_event* event = m_api.wait_event(m_handle, 0);
        if (event->event_id == MPV_EVENT_NONE) {
            // libmpv hands out log lines only after the queued events: an end of file arrives before the
            // lines that explain it, so its error is reported once the lines are in.
            if (m_pendingEndError) {
                if (LogHub* hub = LogHub::instance())
                    hub->drain();
                if (!isDisposed())
                    flushEndError();
            }
            return;
        }
        handleEvent(*event);
    }
    if (!isDisposed() && !m_wakeupQueued.exchange(true))
        QMetaObject::invokeMethod(this, &MpvEngine::drainEvents, Qt::QueuedConnection);
}

void MpvEngine::handleEvent(const mpv_event& event)
{
    if (m_core->takeEvent(event))
        return;
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const quint64 id = event.reply_userdata;
        if (id < 1 || id > quint64(m_observedNames.size()))
            return;
        const auto* p = static_cast<const mpv_event_property*>(event.data);
        QVariant value;
        if (p->format == MPV_FORMAT_NODE)
            value = nodeToVariant(*static_cast<const mpv_node*>(p->data));
        else if (p->format == MPV_FORMAT_STRING)
            value = QString::fromUtf8(*static_cast<char* const*>(p->data));
        handleProperty(m_observedNames.at(qsizetype(id - 1)), value);
        return;
    }
    case MPV_EVENT_LOG_MESSAGE:
        handleLog(*static_cast<const mpv_event_log_message*>(event.data));
        return;
    case MPV_EVENT_START_FILE:
        if (m_pendingEndError)
            flushEndError();
        m_startedEntry = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
        if (m_startedEntry == m_expectedEntry)
            m_expectedEntry = 0;
        m_fileActive = true;
        m_fileLoaded = false;
        m_lastStreamError.clear();
        m_endedInError = false;
        setPlaying(!m_pause);
        updateBuffering();
        return;
    case MPV_EVENT_FILE_LOADED:
        m_fileLoaded = true;
        return;
    case MPV_EVENT_PLAYBACK_RESTART:
        m_restartedEntry = m_startedEntry;
        return;
    case MPV_EVENT_END_FILE: {
        m_fileActive = false;
        m_fileLoaded = false;
        updateBuffering();
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            m_pendingEndError = end->error;
            // A stream that failed plays nothing, whatever the pause setting says: the views show "play".
            m_endedInError = true;
            setPlaying(false);
        }
        return;
    }
    case MPV_EVENT_COMMAND_REPLY: {
        const auto* reply = static_cast<const mpv_event_command*>(event.data);
        complete(event.reply_userdata, event.error, nodeToVariant(reply->result));
        return;
    }
    case MPV_EVENT_SET_PROPERTY_REPLY:
        complete(event.reply_userdata, event.error, {});
        return;
    case MPV_EVENT_GET_PROPERTY_REPLY: {
        const auto* p = static_cast<const mpv_event_property*>(event.data);
        QVariant value;
        if (event.error >= 0 && p->format == MPV_FORMAT_STRING && p->data)
            value = QString::fromUtf8(*static_cast<char* const*>(p->data));
        complete(event.reply_userdata, event.error, value);
        return;
    }
    default:
        return;
    }
}

void MpvEngine::handleProperty(const QString& name, const QVariant& value)
{
    // Reports of the entry an open replaces say nothing about the new one, and neither do those that come
    // before the new file is loaded: the replaced file's last position (its end, say) can still arrive
    // after the new entry started.
    const bool stale = m_expectedEntry != 0 || !m_fileLoaded;
    // Property changes are delivered after every queued event, with the value last read: the old entry's
    // position can still arrive after the new entry started. Positions count once the new entry's playback
    // has started, which the core announces only after it read its properties afresh.
    const bool stalePosition = stale || m_restartedEntry != m_startedEntry;
    if (name == u"time-pos" && stalePosition) {
        setObserved(name, value);
        return;
    }
    if (stale && (name == u"time-pos" || name == u"duration" || name == u"eof-reached" || name == u"demuxer-cache-time")) {
        setObserved(name, value);
        return;
    }
    if (name == u"pause") {
        m_pause = value.toBool();
        setPlaying(!m_pause && !m_endedInError);
        updateBuffering();
    } else if (name == u"time-pos") {
        setPosition(secondsToMs(value));
    } else if (name == u"duration") {
        setDuration(secondsToMs(value));
    } else if (name == u"demuxer-cache-time") {
        setBuffer(secondsToMs(value));
    } else if (name == u"speed") {
        if (value.isValid())
            setRateValue(value.toDouble());
    } else if (name == u"volume") {
        if (value.isValid())
            setVolumeValue(value.toDouble());
    } else if (name == u"core-idle") {
        m_coreIdle = value.toBool();
        updateBuffering();
    } else if (name == u"paused-for-cache") {
        m_pausedForCache = value.toBool();
        updateBuffering();
    } else if (name == u"eof-reached") {
        m_eof = value.toBool();
        setCompleted(m_eof);
        updateBuffering();
    } else if (name == u"idle-active") {
        setIdle(value.toBool());
    } else if (name == u"video-params") {
        const QVariantMap params = value.toMap();
        setVideoSize(params.value(QStringLiteral("w")).toInt(), params.value(QStringLiteral("h")).toInt());
    } else if (name == u"track-list") {
        setTrackList(value.toList());
    } else if (name == u"sub-text") {
        m_primarySub = value.toString();
        setSubTexts(m_primarySub, m_secondarySub);
    } else if (name == u"secondary-sub-text") {
        m_secondarySub = value.toString();
        setSubTexts(m_primarySub, m_secondarySub);
    } else if (name == u"chapter-list") {
        setChapterList(parseChapters(value.toString()));
    }
    setObserved(name, value);
}

void MpvEngine::handleLog(const mpv_event_log_message& message)
{
    const QString prefix = QString::fromUtf8(message.prefix);
    QString text = QString::fromUtf8(message.text);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    // The stream layer's closing "Failed to open <address>." names no cause: it does not hide the line
    // before it that does.
    const bool wrapUp = prefix == u"stream" && text.startsWith(u"Failed to open ");
    if (message.log_level <= MPV_LOG_LEVEL_WARN && isStreamErrorLine(prefix, text)
        && !(wrapUp && !m_lastStreamError.isEmpty()))
        m_lastStreamError = text;
    reportLog(QString::fromUtf8(message.level), prefix, text);
}

void MpvEngine::takeForeignLog(const mpv_event_log_message& message)
{
    if (isDisposed() || (!m_fileActive && !m_pendingEndError))
        return;
    // The engine's own level: an engine that asked for errors only gets no warnings from the hub.
    const int wanted = m_logLevel == u"error" ? MPV_LOG_LEVEL_ERROR : MPV_LOG_LEVEL_WARN;
    if (message.log_level > wanted)
        return;
    handleLog(message);
}

void MpvEngine::flushEndError()
{
    const int error = *std::exchange(m_pendingEndError, std::nullopt);
    const QString text = m_lastStreamError.isEmpty() ? QString::fromUtf8(m_api.error_string(error)) : m_lastStreamError;
    m_lastStreamError.clear();
    reportError(text);
}

void MpvEngine::updateBuffering()
{
    setBuffering(m_fileActive && !m_eof && (m_pausedForCache || (m_coreIdle && !m_pause)));
}

// ---------------------------------------------------------------- video output

void MpvEngine::renderContextChanged(bool present)
{
    if (isDisposed())
        return;
    m_renderReady = present;
    // Turning the video off and on again makes the engine go back in the stream and read it again: while
    // the picture changes views, the video stays on until the next view has the context.
    if (present)
        m_videoHeld = false;
    if (!m_videoHeld)
        updateVideo();
    if (present)
        for (const auto& wait : std::exchange(m_renderWaits, {}))
            wait->finish(0, {});
    else
        Q_EMIT renderContextFreed();
}

void MpvEngine::doHoldVideo(bool hold)
{
    m_videoHeld = hold && m_videoOn;
    if (!hold)
        updateVideo();
}

// Video is decoded only while an output is attached and its render context exists: without one the
// engine would fail to start its video output and drop the picture for the rest of the file.
std::shared_ptr<MpvEngine::Reply> MpvEngine::updateVideo()
{
    const bool want = m_videoWanted && m_renderReady;
    if (want == m_videoOn)
        return nullptr;
    m_videoOn = want;
    QString vid = QStringLiteral("no");
    if (want) {
        vid = QStringLiteral("auto");
        // While a file plays, "auto" would select nothing: name the track.
        if (m_fileLoaded) {
            const QString shown = videoTrackToShow();
            if (!shown.isEmpty())
                vid = shown;
            if (const auto audio = variantAudioFor(observed(QStringLiteral("track-list")).toList(), shown)) {
                m_audioPaired = true;
                sendSetProperty(QStringLiteral("aid"), *audio);
            }
        }
    }
    return sendSetProperty(QStringLiteral("vid"), vid);
}

QString MpvEngine::videoTrackToShow() const
{
    if (videoChoice() != u"auto" && videoChoice() != u"no")
        return videoChoice();
    if (selectedVideo() != u"no" && selectedVideo() != u"auto")
        return selectedVideo();
    // The engine's own pick is the variant whose audio it plays: another would fetch two variants.
    return automaticVideoOf(observed(QStringLiteral("track-list")).toList()).value_or(QString());
}

QCoro::Task<> MpvEngine::doSetVideoTrack(QString id)
{
    // Without a video output the choice waits for it; with the output on and a file playing, "auto" is
    // named as a track (the engine would otherwise select none).
    if (id != u"no" && (!m_videoOn || !m_fileLoaded))
        co_return;
    const QString vid = id == u"no" ? id : videoTrackToShow();
    if (vid.isEmpty())
        co_return;
    // The audio follows the video to its variant, so that one variant is fetched.
    const std::optional<QString> audio =
        id == u"no" ? std::nullopt : variantAudioFor(observed(QStringLiteral("track-list")).toList(), vid);
    (co_await ReplyAwaiter(sendSetProperty(QStringLiteral("vid"), vid)))->throwIfFailed();
    if (audio) {
        m_audioPaired = true;
        (co_await ReplyAwaiter(sendSetProperty(QStringLiteral("aid"), *audio)))->throwIfFailed();
    }
}

QCoro::Task<> MpvEngine::doAttachVideoOutput(bool hardwareDecoding)
{
    (co_await ReplyAwaiter(sendSetProperty(QStringLiteral("vo"), QStringLiteral("libmpv"))))->throwIfFailed();
    (co_await ReplyAwaiter(sendSetProperty(QStringLiteral("hwdec"),
                                           hardwareDecoding ? QStringLiteral("auto") : QStringLiteral("no"))))
        ->throwIfFailed();
    m_videoWanted = true;
    updateVideo();
}

// ---------------------------------------------------------------- requests

std::shared_ptr<MpvEngine::Reply> MpvEngine::track(quint64 id, const QString& what, int status)
{
    auto reply = std::make_shared<Reply>();
    reply->what = what;
    reply->life = m_life;
    if (status < 0)
        reply->finish(status, {});
    else
        m_pending.insert(id, reply);
    return reply;
}

std::shared_ptr<MpvEngine::Reply> MpvEngine::sendCommand(const QStringList& args)
{
    const QString what = QStringLiteral("the command \"%1\"").arg(args.value(0));
    if (!m_handle) {
        auto reply = std::make_shared<Reply>();
        reply->closed = true;
        reply->finish(MPV_ERROR_UNINITIALIZED, {});
        return reply;
    }
    std::vector<QByteArray> bytes;
    bytes.reserve(size_t(args.size()));
    for (const QString& arg : args)
        bytes.push_back(arg.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    argv.push_back(nullptr);
    const quint64 id = m_nextReply++;
    return track(id, what, m_api.command_async(m_handle, id, argv.data()));
}

std::shared_ptr<MpvEngine::Reply> MpvEngine::sendSetProperty(const QString& name, const QVariant& value)
{
    const QString what = QStringLiteral("the setting \"%1\"").arg(name);
    if (!m_handle) {
        auto reply = std::make_shared<Reply>();
        reply->closed = true;
        reply->finish(MPV_ERROR_UNINITIALIZED, {});
        return reply;
    }
    // From here on an output may be made: a parked render context of the core waits for it to go again.
    if (name == u"vid" && value.toString() != u"no")
        m_core->videoRequested();
    MpvNodeBuilder node(value);  // libmpv copies the value before returning
    const quint64 id = m_nextReply++;
    return track(id, what, m_api.set_property_async(m_handle, id, name.toUtf8().constData(), MPV_FORMAT_NODE, node.node()));
}

std::shared_ptr<MpvEngine::Reply> MpvEngine::sendGetPropertyText(const QString& name)
{
    const QString what = QStringLiteral("the reading of \"%1\"").arg(name);
    if (!m_handle) {
        auto reply = std::make_shared<Reply>();
        reply->closed = true;
        reply->finish(MPV_ERROR_UNINITIALIZED, {});
        return reply;
    }
    const quint64 id = m_nextReply++;
    return track(id, what, m_api.get_property_async(m_handle, id, name.toUtf8().constData(), MPV_FORMAT_STRING));
}

void MpvEngine::complete(quint64 id, int error, QVariant value)
{
    if (const auto reply = m_pending.take(id))
        reply->finish(error, std::move(value));
}

// ---------------------------------------------------------------- operations

QCoro::Task<> MpvEngine::doOpen(Media media)
{
    // The headers and the start position are set right before the load and replaced by the next open,
    // so they belong to this entry alone. One list entry per header: a value with a comma stays whole.
    QStringList fields;
    for (const auto& [name, value] : media.headers)
        fields.append(name + QStringLiteral(": ") + value);
    const QString start = media.start ? QString::number(std::max<qint64>(0, media.start->count()) / 1000.0, 'f', 3)
                                      : QStringLiteral("none");
    // From here on the current entry's reports say nothing of the one this open starts (a paused file that
    // resumes meanwhile still reports its own position): they are dropped until the new entry has started.
    // An open refused before the load leaves the current entry as it was.
    m_expectedEntry = -1;
    bool loadSent = false;
    const auto restore = qScopeGuard([this, &loadSent, life = std::weak_ptr<int>(m_life)] {
        if (!loadSent && !life.expired() && m_expectedEntry == -1)
            m_expectedEntry = 0;
    });
    // A file that starts without video and gets it later may stall (a segmented stream cannot always
    // take its video track back), so an open waits briefly for an attached output's first frame.
    if (m_videoWanted && !m_renderReady) {
        auto wait = std::make_shared<Reply>();
        wait->what = QStringLiteral("the video output");
        wait->life = m_life;
        m_renderWaits.append(wait);
        QTimer::singleShot(kRenderGrace, QCoreApplication::instance(), [wait] { wait->finish(0, {}); });
        (co_await ReplyAwaiter(wait))->throwIfFailed();
        m_renderWaits.removeAll(wait);
    }
    // A track named for the last file would pick that number in the next one: the next file starts with
    // the engine's own choice.
    if (m_videoOn && m_fileLoaded)
        (co_await ReplyAwaiter(sendSetProperty(QStringLiteral("vid"), QStringLiteral("auto"))))->throwIfFailed();
    if (std::exchange(m_audioPaired, false))
        (co_await ReplyAwaiter(sendSetProperty(QStringLiteral("aid"), QStringLiteral("auto"))))->throwIfFailed();
    // Each step is awaited before the next, so that a refused header list never lets the load go out
    // with the previous entry's headers.
    (co_await ReplyAwaiter(sendSetProperty(QStringLiteral("http-header-fields"), fields)))->throwIfFailed();
    (co_await ReplyAwaiter(sendSetProperty(QStringLiteral("start"), start)))->throwIfFailed();
    loadSent = true;
    setPosition(std::chrono::milliseconds(0));
    setDuration(std::chrono::milliseconds(0));
    setCompleted(false);
    const QStringList load{QStringLiteral("loadfile"), media.url, QStringLiteral("replace")};
    const auto loaded = co_await ReplyAwaiter(sendCommand(load));
    if (loaded->closed || loaded->life.expired())
        loaded->throwIfFailed();  // the engine is gone: touch nothing
    const qint64 entry = loaded->value.toMap().value(QStringLiteral("playlist_entry_id")).toLongLong();
    m_expectedEntry = loaded->error < 0 || entry <= 0 ? 0 : entry;
    if (m_expectedEntry == m_startedEntry)
        m_expectedEntry = 0;
    loaded->throwIfFailed();
    (co_await ReplyAwaiter(sendSetProperty(QStringLiteral("pause"), false)))->throwIfFailed();
}

QCoro::Task<> MpvEngine::doCommand(QStringList args)
{
    (co_await ReplyAwaiter(sendCommand(args)))->throwIfFailed();
}

QCoro::Task<> MpvEngine::doSetProperty(QString name, QVariant value)
{
    (co_await ReplyAwaiter(sendSetProperty(name, value)))->throwIfFailed();
}

QCoro::Task<std::optional<QString>> MpvEngine::doPropertyText(QString name)
{
    const auto reply = co_await ReplyAwaiter(sendGetPropertyText(name));
    if (reply->error == MPV_ERROR_PROPERTY_UNAVAILABLE)
        co_return std::nullopt;
    reply->throwIfFailed();
    if (!reply->value.isValid())
        co_return std::nullopt;
    co_return reply->value.toString();
}

QCoro::Task<> MpvEngine::doAddSubtitle(QString text, std::optional<QString> title, std::optional<QString> language)
{
    const QString folder = AppPaths::tempDir() + QStringLiteral("/velmora_subtitles");
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("The subtitle could not be saved for the player."));
    AppPaths::makePrivate(folder);
    const QString path = folder + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".srt");
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        QFile::remove(path);
        throw Error(QStringLiteral("The subtitle could not be saved for the player."));
    }
    file.close();
    m_subtitleFiles.append(path);
    const QStringList add{QStringLiteral("sub-add"), path, QStringLiteral("select"),
                          title.value_or(QStringLiteral("external")), language.value_or(QStringLiteral("auto"))};
    (co_await ReplyAwaiter(sendCommand(add)))->throwIfFailed();
}

}  // namespace velmora
