#pragma once

#include "models/media_item.h"
#include "services/playback/chapters.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <optional>

namespace velmora {

// What one open receives: the stream address, where to start, and the item's HTTP headers.
struct Media {
    QString url;
    std::optional<std::chrono::milliseconds> start;
    Headers headers;
};

// One entry of a track list. The lists also hold the pseudo tracks "auto" (the engine's own choice) and
// "no" (none), so a menu can offer them like any other track.
struct Track {
    QString id;  // the engine's track id, or "auto" / "no"
    std::optional<QString> title;
    std::optional<QString> language;
    std::optional<QString> codec;
    bool external = false;

    friend bool operator==(const Track&, const Track&) = default;
};

// The address schemes that may reach the engine: network streams only, so that neither an item nor a
// playlist can make the player read local files.
bool isPlayableAddress(const QString& url);

// Throws Error when the address is not a network stream or a header would break the request (a line
// break or NUL in a name or value, an empty name).
void checkMedia(const Media& media);

// One playback engine with its observed state. Exactly one player view uses it at a time; it can be handed
// from view to view without being reopened. Operations are asynchronous and finish when the engine has
// taken them; a refusal reaches the caller as Error. Every operation on a disposed engine fails with Error.
// Durations are milliseconds.
class Engine : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY completedChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(bool idle READ idle NOTIFY idleChanged)
    Q_PROPERTY(qint64 position READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ durationMs NOTIFY durationChanged)
    Q_PROPERTY(qint64 buffer READ bufferMs NOTIFY bufferChanged)
    Q_PROPERTY(double rate READ rate NOTIFY rateChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY videoSizeChanged)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY videoSizeChanged)
    Q_PROPERTY(QString subText READ subText NOTIFY subTextChanged)
    Q_PROPERTY(QString secondarySubText READ secondarySubText NOTIFY subTextChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool disposed READ isDisposed NOTIFY disposedChanged)

public:
    explicit Engine(QObject* parent = nullptr);
    ~Engine() override;

    // Replaces the playlist with this one entry and starts playback. The start position and the headers
    // apply to this entry only: the next open without them starts at the beginning and sends none.
    QCoro::Task<> open(Media media);
    QCoro::Task<> play();
    QCoro::Task<> pause();
    QCoro::Task<> playOrPause();
    QCoro::Task<> seek(std::chrono::milliseconds position);
    QCoro::Task<> setRate(double rate);
    QCoro::Task<> setVolume(double volume);  // 0 .. 100
    // A track id of the lists below; "auto" and "no" select the pseudo tracks.
    QCoro::Task<> setVideoTrack(QString id);
    QCoro::Task<> setAudioTrack(QString id);
    QCoro::Task<> setSubtitleTrack(QString id);
    // Adds a subtitle given as text (written to a temporary file, deleted on dispose) and selects it.
    QCoro::Task<> addSubtitle(QString text, std::optional<QString> title, std::optional<QString> language);
    // Sets an engine property by name; a string is parsed the way the engine parses option values.
    QCoro::Task<> setPropertyValue(QString name, QVariant value);
    // The property as text, none when the engine has no value for it.
    QCoro::Task<std::optional<QString>> propertyText(QString name);
    // Lets frames reach a video output: the output is the host's (no window of the engine's own), decoded
    // in hardware when asked.
    QCoro::Task<> attachVideoOutput(bool hardwareDecoding);
    // The picture moves to another view of the same window. While `hold` is on, losing the video output
    // keeps the video decoding, so that the stream is not read again when the next view shows it; the
    // hold ends by itself once a view shows the picture, or when called off with false.
    void holdVideo(bool hold);
    // Stops playback and releases the engine. Later calls do nothing; every other operation then fails.
    void dispose();

    bool playing() const { return m_playing; }
    bool completed() const { return m_completed; }
    bool buffering() const { return m_buffering; }
    bool idle() const { return m_idle; }
    std::chrono::milliseconds position() const { return m_position; }
    std::chrono::milliseconds duration() const { return m_duration; }
    // The engine's "demuxer-cache-time": how far the stream is read ahead.
    std::chrono::milliseconds buffer() const { return m_buffer; }
    qint64 positionMs() const { return m_position.count(); }
    qint64 durationMs() const { return m_duration.count(); }
    qint64 bufferMs() const { return m_buffer.count(); }
    double rate() const { return m_rate; }
    double volume() const { return m_volume; }
    int videoWidth() const { return m_videoWidth; }
    int videoHeight() const { return m_videoHeight; }
    const QList<Track>& videoTracks() const { return m_videoTracks; }
    const QList<Track>& audioTracks() const { return m_audioTracks; }
    const QList<Track>& subtitleTracks() const { return m_subtitleTracks; }
    const QString& selectedVideo() const { return m_selectedVideo; }
    // The video track asked for with setVideoTrack: "auto" (the engine's own choice) until a track is chosen,
    // and again with each open.
    const QString& videoChoice() const { return m_videoChoice; }
    const QString& selectedAudio() const { return m_selectedAudio; }
    const QString& selectedSubtitle() const { return m_selectedSubtitle; }
    const QList<Chapter>& chapters() const { return m_chapters; }
    const QString& subText() const { return m_subText; }
    const QString& secondarySubText() const { return m_secondarySubText; }
    // The last error the engine reported, redacted; empty when none since the last open.
    const QString& errorText() const { return m_errorText; }
    bool isDisposed() const { return m_disposed; }
    // The last value of an observed engine property (for example "audio-params"); invalid when unknown.
    QVariant observed(const QString& name) const { return m_observed.value(name); }

Q_SIGNALS:
    void playingChanged(bool playing);
    void completedChanged(bool completed);
    void bufferingChanged(bool buffering);
    void idleChanged(bool idle);
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    void bufferChanged(qint64 bufferMs);
    void rateChanged(double rate);
    void volumeChanged(double volume);
    void videoSizeChanged();
    void tracksChanged();
    void chaptersChanged();
    void subTextChanged();
    // An error of the current entry, its text redacted.
    void errorOccurred(const QString& text);
    void errorTextChanged();
    // A log line of the engine at the level its recipe asked for, the text redacted.
    void logLine(const QString& level, const QString& prefix, const QString& text);
    // Any observed engine property changed (also the ones without a typed getter).
    void propertyChanged(const QString& name, const QVariant& value);
    void disposedChanged();

protected:
    virtual QCoro::Task<> doOpen(Media media) = 0;
    virtual QCoro::Task<> doCommand(QStringList args) = 0;
    virtual QCoro::Task<> doSetProperty(QString name, QVariant value) = 0;
    virtual QCoro::Task<std::optional<QString>> doPropertyText(QString name) = 0;
    virtual QCoro::Task<> doAttachVideoOutput(bool hardwareDecoding) = 0;
    virtual QCoro::Task<> doAddSubtitle(QString text, std::optional<QString> title, std::optional<QString> language) = 0;
    // Selects a video track ("auto", "no" or a track id); the plain form sets "vid".
    virtual QCoro::Task<> doSetVideoTrack(QString id);
    // An engine without video outputs of its own has nothing to hold.
    virtual void doHoldVideo(bool hold) { Q_UNUSED(hold); }
    virtual void doDispose() = 0;

    // Throws Error once the engine is disposed.
    void ensureLive() const;

    // State updates for the implementations: each emits its signal only on a change.
    void setPlaying(bool value);
    void setCompleted(bool value);
    void setBuffering(bool value);
    void setIdle(bool value);
    void setPosition(std::chrono::milliseconds value);
    void setDuration(std::chrono::milliseconds value);
    void setBuffer(std::chrono::milliseconds value);
    void setRateValue(double value);
    void setVolumeValue(double value);
    void setVideoSize(int width, int height);
    // Track lists as the engine's "track-list" gives them (a list of maps with "id", "type", "title",
    // "lang", "codec", "external", "selected").
    void setTrackList(const QVariantList& list);
    void setChapterList(QList<Chapter> chapters);
    void setSubTexts(const QString& primary, const QString& secondary);
    void reportError(const QString& text);  // redacts, stores and emits
    void clearError();
    void reportLog(const QString& level, const QString& prefix, const QString& text);  // redacts and emits
    void setObserved(const QString& name, const QVariant& value);

private:
    bool m_playing = false;
    bool m_completed = false;
    bool m_buffering = false;
    bool m_idle = true;
    bool m_disposed = false;
    std::chrono::milliseconds m_position{0};
    std::chrono::milliseconds m_duration{0};
    std::chrono::milliseconds m_buffer{0};
    double m_rate = 1.0;
    double m_volume = 100.0;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    QList<Track> m_videoTracks;
    QList<Track> m_audioTracks;
    QList<Track> m_subtitleTracks;
    QString m_selectedVideo = QStringLiteral("no");
    QString m_videoChoice = QStringLiteral("auto");
    QString m_selectedAudio = QStringLiteral("no");
    QString m_selectedSubtitle = QStringLiteral("no");
    QList<Chapter> m_chapters;
    QString m_subText;
    QString m_secondarySubText;
    QString m_errorText;
    QVariantMap m_observed;
};

}  // namespace velmora
