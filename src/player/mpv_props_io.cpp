/*
 * Writes playback choices to the engine as named properties and reads its chapter list back. Two
 * ways of failing run side by side: the preferences and fast start go through setQuietly, so a
 * refusal costs one property, while the other writers let the first refusal end the call.
 * applyShaders puts its files on disk before it touches the engine. These are coroutines that take
 * the engine by reference, so it must outlive the awaited task.
 */
#include "player/mpv_props_io.h"

#include "platform/app_paths.h"
#include "platform/errors.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace velmora {

namespace {

// Sets one property and swallows a refusal: the callers want the remaining properties set regardless.
QCoro::Task<> setQuietly(Engine& engine, QString name, QString value)
{
    try {
        // The await belongs inside the try: a failure that surfaces only when the task finishes is
        // caught here as well.
        co_await engine.setPropertyValue(std::move(name), std::move(value));
    } catch (const std::exception&) {
    }
}

}  // namespace

QCoro::Task<> applyPlaybackPrefs(Engine& engine, QString audioLang, QString subLang, bool subsOn, QString userAgent)
{
    if (!audioLang.isEmpty())
        co_await setQuietly(engine, QStringLiteral("alang"), audioLang);
    if (!subLang.isEmpty())
        co_await setQuietly(engine, QStringLiteral("slang"), subLang);
    // With subtitles on nothing is written, so a "no" set by an earlier call stays in force.
    if (!subsOn)
        co_await setQuietly(engine, QStringLiteral("sid"), QStringLiteral("no"));
    if (!userAgent.isEmpty())
        co_await setQuietly(engine, QStringLiteral("user-agent"), userAgent);
}

QCoro::Task<> applyFastStart(Engine& engine, bool on)
{
    // Both states write all three properties, so turning fast start off replaces the values that
    // turning it on had set.
    co_await setQuietly(engine, QStringLiteral("demuxer-lavf-probesize"),
                        on ? QStringLiteral("500000") : QStringLiteral("5000000"));
    co_await setQuietly(engine, QStringLiteral("demuxer-lavf-analyzeduration"),
                        on ? QStringLiteral("1") : QStringLiteral("0"));
    co_await setQuietly(engine, QStringLiteral("cache-pause-initial"), on ? QStringLiteral("no") : QStringLiteral("yes"));
}

QCoro::Task<> allowRewind(Engine& engine, int megabytes)
{
    // Widened before the multiplication: 2048 megabytes make 2147483648 bytes, one more than a
    // 32-bit int holds.
    co_await engine.setPropertyValue(QStringLiteral("demuxer-max-back-bytes"), QString::number(qint64(megabytes) * 1048576));
}

QCoro::Task<> applyBuffer(Engine& engine, int seconds)
{
    co_await engine.setPropertyValue(QStringLiteral("cache"), QStringLiteral("yes"));
    co_await engine.setPropertyValue(QStringLiteral("cache-secs"), QString::number(seconds));
}

QCoro::Task<> applyPreview(Engine& engine)
{
    // A refusal here leaves both cache properties untouched; a later refusal leaves the earlier
    // writes in place.
    co_await engine.setPropertyValue(QStringLiteral("hls-bitrate"), QStringLiteral("min"));
    co_await engine.setPropertyValue(QStringLiteral("cache"), QStringLiteral("yes"));
    co_await engine.setPropertyValue(QStringLiteral("cache-secs"), QStringLiteral("6"));
}

QString shaderFileName(const QString& id)
{
    // Dots and slashes are replaced too, so an id cannot lead out of the shader folder: "../x"
    // becomes "___x.glsl".
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_-]"));
    QString name = id;
    name.replace(other, QStringLiteral("_"));
    return name + QStringLiteral(".glsl");
}

QCoro::Task<> applyShaders(Engine& engine, QList<ShaderEntry> shaders)
{
    QStringList paths;
    // An empty list skips the disk but still reaches the write at the end, which is what clears
    // the shaders.
    if (!shaders.isEmpty()) {
        const QString folder = AppPaths::tempDir() + QStringLiteral("/velmora_shaders");
        if (!QDir().mkpath(folder))
            throw Error(QStringLiteral("The shader folder %1 could not be created.").arg(QDir::toNativeSeparators(folder)));
        AppPaths::makePrivate(folder);
        for (const ShaderEntry& shader : shaders) {
            const QString path = folder + u'/' + shaderFileName(shader.id);
            // QSaveFile replaces the target only at commit, so a failed write leaves an earlier
            // file of that name whole.
            QSaveFile file(path);
            // Converted first because write() counts bytes, not characters: "é" is one character
            // but two bytes.
            const QByteArray bytes = shader.source.toUtf8();
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                throw Error(QStringLiteral("The shader file %1 could not be written (%2).")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
            // Reached only after a commit. If a later shader fails, the files before it remain on
            // disk, but the engine keeps its former list.
            paths.append(path);
        }
    }
    // A list rather than one joined text: the engine's path-list separator differs between systems, and a
    // list needs none.
    co_await engine.setPropertyValue(QStringLiteral("glsl-shaders"), paths);
}

QCoro::Task<QList<Chapter>> readChapters(Engine& engine)
{
    try {
        const std::optional<QString> text = co_await engine.propertyText(QStringLiteral("chapter-list"));
        // A missing property is parsed as empty text, and an exception from the parser ends in the
        // same empty list as one from the engine.
        co_return parseChapters(text.value_or(QString()));
    } catch (const std::exception&) {
        co_return QList<Chapter>{};
    }
}

}  // namespace velmora
