/*
 * Guards playback operations and holds the state that views read. An asynchronous operation passes
 * ensureLive first, then hands its arguments to a do... hook of the implementation. State flows
 * the other way: the protected setters store what the implementation reports and emit the signals.
 * So play or seek changes no stored state here, and the getters follow only once a setter is
 * called. After dispose the asynchronous operations throw, while the stored state stays readable.
 */
#include "player/engine.h"

#include "platform/errors.h"
#include "services/provider/provider_url.h"

#include <QUrl>

namespace velmora {

namespace {

bool hasBreak(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}

// A control character in an address could end the request line of an HTTP request.
bool hasControl(const QString& s)
{
    // Covers 0x00 to 0x1F and DEL (0x7F); a space (0x20) passes this test.
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// A key missing from a track map gives an invalid QVariant, which turns into an empty string and
// so into none, the same as an empty title or language.
std::optional<QString> optionalText(const QVariant& v)
{
    const QString s = v.toString();
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

}  // namespace

bool isPlayableAddress(const QString& url)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("rtmp"),
                                        QStringLiteral("rtmps"), QStringLiteral("rtsp"),  QStringLiteral("rtp"),
                                        QStringLiteral("udp"),   QStringLiteral("mms")};
    if (hasControl(url))
        return false;
    const qsizetype colon = url.indexOf(QStringLiteral("://"));
    // Refuses both a missing "://" (-1) and an empty scheme (0).
    if (colon <= 0)
        return false;
    if (!schemes.contains(url.left(colon).toLower()))
        return false;
    const QUrl parsed(url);
    return parsed.isValid() && !parsed.host().isEmpty();
}

void checkMedia(const Media& media)
{
    if (!isPlayableAddress(media.url))
        throw Error(QStringLiteral("The player only plays network streams (%1 was refused).").arg(redactUrls(media.url)));
    for (const auto& [name, value] : media.headers) {
        // An empty value is allowed, an empty name is not. The message quotes at most 64
        // characters of the name, with line breaks folded to spaces by simplified(), and leaves
        // the value out.
        if (name.isEmpty() || hasBreak(name) || hasBreak(value))
            throw Error(QStringLiteral("The stream's HTTP header \"%1\" contains a line break and was refused.")
                            .arg(name.left(64).simplified()));
    }
}

Engine::Engine(QObject* parent) : QObject(parent) {}

// The implementation's part is already destroyed when this runs, so doDispose cannot be called
// from here; dispose has to come earlier.
Engine::~Engine() = default;

// When a coroutine below calls this, the exception does not leave the call itself: it is kept in
// the task and rethrown when the caller awaits it.
void Engine::ensureLive() const
{
    if (m_disposed)
        throw Error(QStringLiteral("The player was already closed."));
}

QCoro::Task<> Engine::open(Media media)
{
    ensureLive();
    // Checked before anything is reset, so refused media leaves the previous error text and video
    // choice as they were.
    checkMedia(media);
    clearError();
    m_videoChoice = QStringLiteral("auto");
    co_await doOpen(std::move(media));
}

QCoro::Task<> Engine::play()
{
    ensureLive();
    co_await doSetProperty(QStringLiteral("pause"), false);
}

QCoro::Task<> Engine::pause()
{
    ensureLive();
    co_await doSetProperty(QStringLiteral("pause"), true);
}

// The engine flips its own pause property, so the result does not depend on m_playing, which may
// lag behind it.
QCoro::Task<> Engine::playOrPause()
{
    ensureLive();
    // Arguments built before the co_await: GCC 12 miscompiles braced lists inside it.
    QStringList args{QStringLiteral("cycle"), QStringLiteral("pause")};
    co_await doCommand(std::move(args));
}

QCoro::Task<> Engine::seek(std::chrono::milliseconds position)
{
    ensureLive();
    // The command takes seconds with three decimals, so no millisecond is lost: 90500 ms becomes
    // "90.500".
    QStringList args{QStringLiteral("seek"), QString::number(position.count() / 1000.0, 'f', 3),
                     QStringLiteral("absolute")};
    co_await doCommand(std::move(args));
}

QCoro::Task<> Engine::setRate(double rate)
{
    ensureLive();
    co_await doSetProperty(QStringLiteral("speed"), rate);
}

QCoro::Task<> Engine::setVolume(double volume)
{
    ensureLive();
    // Out-of-range requests are limited, not refused: 130 is sent as 100 and -5 as 0.
    co_await doSetProperty(QStringLiteral("volume"), std::clamp(volume, 0.0, 100.0));
}

QCoro::Task<> Engine::setVideoTrack(QString id)
{
    ensureLive();
    // The choice is part of the selection the views show: they hear of it at once.
    if (std::exchange(m_videoChoice, id) != id)
        Q_EMIT tracksChanged();
    // Reached for an unchanged choice too: choosing the same id again emits nothing but is still
    // sent to the engine.
    co_await doSetVideoTrack(std::move(id));
}

QCoro::Task<> Engine::doSetVideoTrack(QString id)
{
    co_await doSetProperty(QStringLiteral("vid"), std::move(id));
}

QCoro::Task<> Engine::setAudioTrack(QString id)
{
    ensureLive();
    co_await doSetProperty(QStringLiteral("aid"), id);
}

QCoro::Task<> Engine::setSubtitleTrack(QString id)
{
    ensureLive();
    co_await doSetProperty(QStringLiteral("sid"), id);
}

QCoro::Task<> Engine::addSubtitle(QString text, std::optional<QString> title, std::optional<QString> language)
{
    ensureLive();
    co_await doAddSubtitle(std::move(text), std::move(title), std::move(language));
}

QCoro::Task<> Engine::setPropertyValue(QString name, QVariant value)
{
    ensureLive();
    co_await doSetProperty(std::move(name), std::move(value));
}

QCoro::Task<std::optional<QString>> Engine::propertyText(QString name)
{
    ensureLive();
    co_return co_await doPropertyText(std::move(name));
}

QCoro::Task<> Engine::attachVideoOutput(bool hardwareDecoding)
{
    ensureLive();
    co_await doAttachVideoOutput(hardwareDecoding);
}

// Not a coroutine, so unlike the operations above it ignores a disposed engine instead of
// throwing.
void Engine::holdVideo(bool hold)
{
    if (!m_disposed)
        doHoldVideo(hold);
}

void Engine::dispose()
{
    if (m_disposed)
        return;
    // Set before doDispose, so that a nested dispose returns at once and an operation started
    // during the teardown is refused. The signal comes last, when the release has been done.
    m_disposed = true;
    doDispose();
    Q_EMIT disposedChanged();
}

// The pattern of the setters below: std::exchange stores the new value and returns the old one, so
// a slot that reads the getter already sees the new value, and an equal value emits nothing.
void Engine::setPlaying(bool value)
{
    if (std::exchange(m_playing, value) != value)
        Q_EMIT playingChanged(value);
}

void Engine::setCompleted(bool value)
{
    if (std::exchange(m_completed, value) != value)
        Q_EMIT completedChanged(value);
}

void Engine::setBuffering(bool value)
{
    if (std::exchange(m_buffering, value) != value)
        Q_EMIT bufferingChanged(value);
}

void Engine::setIdle(bool value)
{
    if (std::exchange(m_idle, value) != value)
        Q_EMIT idleChanged(value);
}

void Engine::setPosition(std::chrono::milliseconds value)
{
    if (std::exchange(m_position, value) != value)
        Q_EMIT positionChanged(value.count());
}

void Engine::setDuration(std::chrono::milliseconds value)
{
    if (std::exchange(m_duration, value) != value)
        Q_EMIT durationChanged(value.count());
}

void Engine::setBuffer(std::chrono::milliseconds value)
{
    if (std::exchange(m_buffer, value) != value)
        Q_EMIT bufferChanged(value.count());
}

void Engine::setRateValue(double value)
{
    if (std::exchange(m_rate, value) != value)
        Q_EMIT rateChanged(value);
}

void Engine::setVolumeValue(double value)
{
    if (std::exchange(m_volume, value) != value)
        Q_EMIT volumeChanged(value);
}

void Engine::setVideoSize(int width, int height)
{
    // Width and height share one signal, so both are stored before it: a change from 1280x720 to
    // 1920x1080 emits once and never shows a mixed size.
    if (m_videoWidth == width && m_videoHeight == height)
        return;
    m_videoWidth = width;
    m_videoHeight = height;
    Q_EMIT videoSizeChanged();
}

// Rebuilds all three lists from scratch, each starting with "auto" and "no". With a single
// selected audio entry of id 1, audio becomes "auto", "no", "1" with "1" selected, while video and
// subtitles keep the two pseudo tracks with "no" selected. Entries of another type are dropped.
void Engine::setTrackList(const QVariantList& list)
{
    const auto pseudo = [] {
        return QList<Track>{Track{QStringLiteral("auto"), {}, {}, {}, false}, Track{QStringLiteral("no"), {}, {}, {}, false}};
    };
    QList<Track> video = pseudo(), audio = pseudo(), subs = pseudo();
    QString selVideo = QStringLiteral("no"), selAudio = QStringLiteral("no"), selSub = QStringLiteral("no");
    for (const QVariant& entry : list) {
        const QVariantMap m = entry.toMap();
        const QString type = m.value(QStringLiteral("type")).toString();
        Track track{m.value(QStringLiteral("id")).toString(), optionalText(m.value(QStringLiteral("title"))),
                    optionalText(m.value(QStringLiteral("lang"))), optionalText(m.value(QStringLiteral("codec"))),
                    m.value(QStringLiteral("external")).toBool()};
        const bool selected = m.value(QStringLiteral("selected")).toBool();
        if (type == u"video") {
            video.append(track);
            // If several entries of one type are flagged, the last one wins.
            if (selected)
                selVideo = track.id;
        } else if (type == u"audio") {
            audio.append(track);
            if (selected)
                selAudio = track.id;
        } else if (type == u"sub") {
            subs.append(track);
            if (selected)
                selSub = track.id;
        }
    }
    // Compared as a whole, so a repeated report stays silent and a real change emits once. The
    // member lists start empty, so the first report emits even when it holds no tracks.
    if (video == m_videoTracks && audio == m_audioTracks && subs == m_subtitleTracks && selVideo == m_selectedVideo
        && selAudio == m_selectedAudio && selSub == m_selectedSubtitle)
        return;
    m_videoTracks = std::move(video);
    m_audioTracks = std::move(audio);
    m_subtitleTracks = std::move(subs);
    m_selectedVideo = selVideo;
    m_selectedAudio = selAudio;
    m_selectedSubtitle = selSub;
    Q_EMIT tracksChanged();
}

void Engine::setChapterList(QList<Chapter> chapters)
{
    if (chapters == m_chapters)
        return;
    m_chapters = std::move(chapters);
    Q_EMIT chaptersChanged();
}

void Engine::setSubTexts(const QString& primary, const QString& secondary)
{
    if (primary == m_subText && secondary == m_secondarySubText)
        return;
    m_subText = primary;
    m_secondarySubText = secondary;
    Q_EMIT subTextChanged();
}

// Emits even when the text equals the last one, so a repeated error is announced again. The text
// is redacted before it is stored, so the getter and both signals carry the same redacted form.
void Engine::reportError(const QString& text)
{
    m_errorText = redactUrls(text);
    Q_EMIT errorTextChanged();
    Q_EMIT errorOccurred(m_errorText);
}

void Engine::clearError()
{
    if (m_errorText.isEmpty())
        return;
    m_errorText.clear();
    Q_EMIT errorTextChanged();
}

void Engine::reportLog(const QString& level, const QString& prefix, const QString& text)
{
    Q_EMIT logLine(level, prefix, redactUrls(text));
}

// Makes no comparison, unlike the typed setters: each call emits, also for an equal value. The
// value is stored first, so observed() already returns it inside a slot.
void Engine::setObserved(const QString& name, const QVariant& value)
{
    m_observed.insert(name, value);
    Q_EMIT propertyChanged(name, value);
}

}  // namespace velmora
