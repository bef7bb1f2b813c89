/*
 * Checks how settings and user choices become engine options and property changes, and which
 * addresses and headers the engine agrees to open. Pure functions, such as the recipe, the option
 * list and the track choice, are compared by their results. The asynchronous steps run against a
 * fake engine that records each accepted call as a line of text, so the tests can compare both
 * content and order. Two kinds of step are kept apart: playback preferences, fast start and
 * chapters carry on when the engine refuses, while buffer, rewind, preview and shaders pass the
 * failure to the caller.
 */
#include "platform/errors.h"
#include "player/engine_recipe.h"
#include "support/player/fake_engine.h"
#include "player/mpv_props_io.h"
#include "player/variant_tracks.h"
#include "support/run_task.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;
using velmora::test::failureOf;
using velmora::test::runTask;

// Lets the enum travel in a QVariant, which is how QtTest holds the cells of a data table.
Q_DECLARE_METATYPE(velmora::PlayerKind)

namespace {

// A track-list entry as the engine reports it; "a2*" is a selected audio track with id 2.
QVariantMap trackEntry(const QString& spec, int streamIndex)
{
    const bool selected = spec.endsWith(u'*');
    const QString body = selected ? spec.chopped(1) : spec;
    // For "a2*" the star is cut off first, which leaves "a2": type audio, id 2, selected. Each
    // text that does not start with "v" counts as audio.
    QVariantMap m{{"type", body.startsWith(u'v') ? "video" : "audio"}, {"id", body.mid(1).toInt()}, {"selected", selected}};
    // A negative index leaves the entry without a stream index.
    if (streamIndex >= 0)
        m.insert("ff-index", streamIndex);
    return m;
}

// Tracks in stream order unless a stream index is given after a colon ("a3:0").
QVariantList trackListOf(const QStringList& specs)
{
    QVariantList list;
    for (int i = 0; i < specs.size(); ++i) {
        const QStringList parts = specs[i].split(u':');
        // The star belongs before the colon: "a1*:1" splits into "a1*" and "1", a selected track
        // at stream 1. Without a colon the position in the list is used, so the third text gets
        // stream 2.
        list.append(trackEntry(parts[0], parts.size() > 1 ? parts[1].toInt() : i));
    }
    return list;
}

// Gives the value only if the option occurs exactly once. Otherwise the text tells how often it
// was found, so a comparison fails with a useful message, and a missing option can be expected as
// "<0 times>".
QString optionValue(const QList<std::pair<QString, QString>>& options, const QString& name)
{
    QString found;
    int count = 0;
    for (const auto& [n, v] : options)
        if (n == name) {
            found = v;
            ++count;
        }
    return count == 1 ? found : QStringLiteral("<%1 times>").arg(count);
}

}  // namespace

class TestEngineRecipe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recipes_data();
    void recipes();
    void creationOptions();
    void diskCache();
    void playbackPrefsFromChoices_data();
    void playbackPrefsFromChoices();

    void applyPlaybackPrefs_data();
    void applyPlaybackPrefs();
    void playbackPrefsSkipARefusal();
    void fastStart_data();
    void fastStart();
    void rewindAndBuffer();
    void bufferRefusalReachesCaller();
    void preview();
    void shaderFileNames_data();
    void shaderFileNames();
    void shadersWrittenAndApplied();
    void noShadersWritesNothing();
    void readChaptersNeverFails();

    void openRefusesNonNetworkAddresses_data();
    void openRefusesNonNetworkAddresses();
    void openRefusesBrokenHeaders_data();
    void openRefusesBrokenHeaders();
    void openPassesMediaThrough();
    void variantTracks_data();
    void variantTracks();
    void disposedEngineFailsEveryOperation();
};

void TestEngineRecipe::recipes_data()
{
    QTest::addColumn<PlayerKind>("kind");
    QTest::addColumn<bool>("tv");
    QTest::addColumn<QString>("decoder");
    QTest::addColumn<QString>("logLevel");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("hardware");
    // The sizes are 32 MiB, 16 MiB on a TV and 4 MiB for a preview. Hardware decoding is off in
    // the rows with the "software" decoder and on in those with "auto".
    QTest::newRow("full screen") << PlayerKind::fullScreen << false << "auto" << "warn" << qint64(33554432) << true;
    QTest::newRow("full screen, TV, software") << PlayerKind::fullScreen << true << "software" << "warn" << qint64(16777216) << false;
    QTest::newRow("watch page") << PlayerKind::watchPage << false << "software" << "warn" << qint64(33554432) << false;
    QTest::newRow("mini player, TV") << PlayerKind::miniPlayer << true << "auto" << "error" << qint64(16777216) << true;
    QTest::newRow("mini player, software") << PlayerKind::miniPlayer << false << "software" << "error" << qint64(33554432) << false;
    // A preview keeps a small buffer whatever the settings say, and decodes as the "decoder" setting says.
    QTest::newRow("preview, software") << PlayerKind::livePreview << false << "software" << "error" << qint64(4194304) << false;
    QTest::newRow("preview, TV") << PlayerKind::livePreview << true << "auto" << "error" << qint64(4194304) << true;
}

void TestEngineRecipe::recipes()
{
    QFETCH(PlayerKind, kind);
    QFETCH(bool, tv);
    QFETCH(QString, decoder);
    EngineSettings settings;
    settings.isTv = tv;
    settings.decoder = decoder;
    const EngineRecipe recipe = EngineRecipe::forPlayer(kind, settings);
    QCOMPARE(recipe.videoOutput, QStringLiteral("null"));
    QTEST(recipe.logLevel, "logLevel");
    QTEST(recipe.demuxerBytes, "bytes");
    QTEST(recipe.hardwareDecoding, "hardware");
    // The list of protocols is the same in each row: neither the kind of player nor the settings
    // may widen it, and "file" and "data" are not in it.
    QCOMPARE(recipe.protocolWhitelist,
             QStringList({"udp", "rtp", "tcp", "tls", "http", "https", "crypto"}));
}

void TestEngineRecipe::creationOptions()
{
    const EngineRecipe recipe = EngineRecipe::forPlayer(PlayerKind::fullScreen, EngineSettings{});
    const auto options = engineOptions(recipe, std::nullopt);
    const QList<std::pair<QString, QString>> expected = {
        {"config", "no"}, {"load-scripts", "no"}, {"ytdl", "no"}, {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"}, {"load-unsafe-playlists", "no"}, {"vid", "no"}, {"idle", "yes"},
        {"pause", "yes"}, {"keep-open", "yes"}, {"audio-display", "no"}, {"network-timeout", "5"},
        {"scale", "bilinear"}, {"dscale", "bilinear"}, {"dither", "no"}, {"hr-seek-framedrop", "no"},
        {"correct-downscaling", "no"}, {"linear-downscaling", "no"}, {"sigmoid-upscaling", "no"},
        {"hdr-compute-peak", "no"}, {"cache", "yes"}, {"hr-seek", "yes"}, {"subs-fallback", "yes"},
        {"subs-with-matching-audio", "yes"}, {"osc", "no"}, {"osd-level", "0"}, {"title", "Velmora"},
        {"demuxer-max-bytes", "33554432"}, {"demuxer-max-back-bytes", "33554432"}, {"vo", "null"},
        {"sub-ass", "no"}, {"sub-visibility", "no"}, {"secondary-sub-visibility", "no"},
    };
    // Goes through optionValue(), so an option given twice fails as well, even if both values are
    // right.
    for (const auto& [name, value] : expected)
        QVERIFY2(optionValue(options, name) == value, qPrintable(name + " = " + optionValue(options, name)));
    // Neither local files nor inline data may be opened from inside a stream, and the HLS demuxer keeps
    // its segment-extension check.
    QCOMPARE(optionValue(options, "demuxer-lavf-o"),
             QStringLiteral("seg_max_retry=5,strict=experimental,protocol_whitelist=[udp,rtp,tcp,tls,http,https,crypto]"));
    // The safety options come before anything else, so nothing is read before they apply.
    QCOMPARE(options.first().first, QStringLiteral("config"));
}

void TestEngineRecipe::diskCache()
{
    const EngineRecipe recipe = EngineRecipe::forPlayer(PlayerKind::livePreview, EngineSettings{});
    const auto off = engineOptions(recipe, std::nullopt);
    QCOMPARE(optionValue(off, "cache-on-disk"), QStringLiteral("no"));
    // Without a cache folder the directory option must be left out altogether, not passed with an
    // empty value.
    QCOMPARE(optionValue(off, "cache-dir"), QStringLiteral("<0 times>"));
    const auto on = engineOptions(recipe, QStringLiteral("/private/cache"));
    QCOMPARE(optionValue(on, "cache-on-disk"), QStringLiteral("yes"));
    QCOMPARE(optionValue(on, "cache-dir"), QStringLiteral("/private/cache"));
    // The cache on disk does not change the limit in memory, which stays at the preview's 4 MiB.
    QCOMPARE(optionValue(on, "demuxer-max-bytes"), QStringLiteral("4194304"));
}

void TestEngineRecipe::playbackPrefsFromChoices_data()
{
    QTest::addColumn<bool>("useChoices");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<bool>("subsOn");
    QTest::addColumn<double>("speed");  // 0: none applied
    QTest::newRow("no choices: as in settings") << false << false << "de" << "fr" << true << 1.5;
    // The empty subtitle language is a choice too: it replaces "fr" from the settings and does not
    // fall back to it.
    QTest::newRow("choices win") << true << false << "en,eng" << "" << false << 2.0;
    // The same choices as in the row before, with a speed of 2.0, but a live stream gets no speed
    // at all.
    QTest::newRow("live: no speed") << true << true << "en,eng" << "" << false << 0.0;
}

void TestEngineRecipe::playbackPrefsFromChoices()
{
    QFETCH(bool, useChoices);
    QFETCH(bool, live);
    EngineSettings settings;
    settings.audioLang = "de";
    settings.subLang = "fr";
    settings.subsOn = true;
    settings.userAgent = "Agent/1";
    settings.speed = 1.5;
    PlayChoices choices;
    // Left as constructed, the choices hold nothing, and each value must then come from the
    // settings above.
    if (useChoices)
        choices = PlayChoices{QStringLiteral("en,eng"), QString(), false, 2.0};
    const PlaybackPrefs prefs = playbackPrefs(choices, settings);
    QTEST(prefs.audioLang, "audio");
    QTEST(prefs.subLang, "sub");
    QTEST(prefs.subsOn, "subsOn");
    // The user agent comes from the settings in each row, as the choices carry none.
    QCOMPARE(prefs.userAgent, QStringLiteral("Agent/1"));
    QFETCH(double, speed);
    QCOMPARE(speedToApply(choices, settings, live), speed == 0.0 ? std::nullopt : std::optional<double>(speed));

    // A speed of exactly 1 is never set.
    settings.speed = 1.0;
    QCOMPARE(speedToApply(PlayChoices{}, settings, false), std::nullopt);
}

void TestEngineRecipe::applyPlaybackPrefs_data()
{
    QTest::addColumn<QString>("audio");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<bool>("subsOn");
    QTest::addColumn<QString>("agent");
    QTest::addColumn<QStringList>("calls");
    // The calls are compared as a list, so the order counts: audio language, subtitle language,
    // subtitles off, user agent.
    QTest::newRow("all") << "en,eng" << "de" << false << "Agent/2"
                         << QStringList{"set alang=en,eng", "set slang=de", "set sid=no", "set user-agent=Agent/2"};
    // Nothing is sent for values that are already as the engine has them by default: an empty text
    // sets no property, and subtitles that are on need no "sid".
    QTest::newRow("empty texts and subtitles on set nothing") << "" << "" << true << "" << QStringList{};
    QTest::newRow("subtitles off only") << "" << "" << false << "" << QStringList{"set sid=no"};
}

void TestEngineRecipe::applyPlaybackPrefs()
{
    QFETCH(QString, audio);
    QFETCH(QString, sub);
    QFETCH(bool, subsOn);
    QFETCH(QString, agent);
    FakeEngine engine;
    // The full name is needed because the test function hides the free function of the same name.
    runTask(velmora::applyPlaybackPrefs(engine, audio, sub, subsOn, agent));
    QTEST(engine.calls(), "calls");
}

void TestEngineRecipe::playbackPrefsSkipARefusal()
{
    FakeEngine engine;
    engine.failProperty("alang", "refused");
    engine.failProperty("sid", "refused");
    QCOMPARE(failureOf(velmora::applyPlaybackPrefs(engine, "en", "de", false, "UA")), std::nullopt);
    // A refused setting leaves no line in the record. The two others still arrive, so one refusal
    // neither stops the rest nor reaches the caller.
    QCOMPARE(engine.calls(), QStringList({"set slang=de", "set user-agent=UA"}));

    FakeEngine fast;
    fast.failProperty("demuxer-lavf-probesize", "refused");
    QCOMPARE(failureOf(applyFastStart(fast, true)), std::nullopt);
    // The refused setting is the first of the three, which shows that those after it are still
    // tried.
    QCOMPARE(fast.calls(), QStringList({"set demuxer-lavf-analyzeduration=1", "set cache-pause-initial=no"}));
}

void TestEngineRecipe::fastStart_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("on") << true
                        << QStringList{"set demuxer-lavf-probesize=500000", "set demuxer-lavf-analyzeduration=1",
                                       "set cache-pause-initial=no"};
    // Switching fast start off writes the ordinary values instead of nothing, so it also undoes an
    // earlier fast start on the same engine.
    QTest::newRow("off") << false
                         << QStringList{"set demuxer-lavf-probesize=5000000", "set demuxer-lavf-analyzeduration=0",
                                        "set cache-pause-initial=yes"};
}

void TestEngineRecipe::fastStart()
{
    QFETCH(bool, on);
    FakeEngine engine;
    runTask(applyFastStart(engine, on));
    QTEST(engine.calls(), "calls");
}

void TestEngineRecipe::rewindAndBuffer()
{
    FakeEngine engine;
    runTask(allowRewind(engine, rewindMegabytes(EngineSettings{})));
    EngineSettings tv;
    tv.isTv = true;
    runTask(allowRewind(engine, rewindMegabytes(tv)));
    runTask(applyBuffer(engine, 20));
    // The rewind limits are 48 MiB by default and 24 MiB on a TV: 48 * 1048576 = 50331648 and 24 *
    // 1048576 = 25165824. The buffer needs two settings, the cache switch first and then its
    // length in seconds.
    QCOMPARE(engine.calls(), QStringList({"set demuxer-max-back-bytes=50331648", "set demuxer-max-back-bytes=25165824",
                                          "set cache=yes", "set cache-secs=20"}));
}

void TestEngineRecipe::bufferRefusalReachesCaller()
{
    FakeEngine engine;
    engine.failProperty("cache", "The player refused the setting \"cache\".");
    // Unlike the playback preferences, the buffer passes the engine's refusal on, with the message
    // unchanged.
    QCOMPARE(failureOf(applyBuffer(engine, 20)), QStringLiteral("The player refused the setting \"cache\"."));
    QVERIFY(engine.calls().isEmpty());  // "cache-secs" is not set after the refusal
    engine.failProperty("cache", {});
    engine.failProperty("hls-bitrate", "no");
    QVERIFY(failureOf(applyPreview(engine)));
    engine.failProperty("demuxer-max-back-bytes", "no");
    // The value 48 is in megabytes; the refusal of the one property it sets must come through to
    // the caller.
    QVERIFY(failureOf(allowRewind(engine, 48)));
}

void TestEngineRecipe::preview()
{
    FakeEngine engine;
    runTask(applyPreview(engine));
    // A preview asks for the lowest HLS bitrate before it sets its short cache of 6 seconds.
    QCOMPARE(engine.calls(), QStringList({"set hls-bitrate=min", "set cache=yes", "set cache-secs=6"}));
}

void TestEngineRecipe::shaderFileNames_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "sharpen" << "sharpen.glsl";
    // Letters, digits, the underscore and the hyphen pass unchanged; the rows below show other
    // characters becoming one underscore each.
    QTest::newRow("underscore and hyphen kept") << "my_shader-2" << "my_shader-2.glsl";
    QTest::newRow("blank, slash, dot") << "a b/c.d" << "a_b_c_d.glsl";
    // The accented letter is a single UTF-16 unit and so becomes a single underscore; letters
    // outside ASCII are not kept.
    QTest::newRow("accented letter") << "caf\u00e9" << "caf_.glsl";
    // Each dot and slash is replaced on its own: the six characters of "../../" give six
    // underscores, and the slash before "x" gives one more. No separator is left, so the name
    // cannot lead out of the shader folder.
    QTest::newRow("climbing out") << "../../etc/x" << "______etc_x.glsl";
}

void TestEngineRecipe::shaderFileNames()
{
    QFETCH(QString, id);
    QTEST(shaderFileName(id), "file");
}

void TestEngineRecipe::shadersWrittenAndApplied()
{
    // Gives the test its own application root, so the shader files land below a folder that only
    // this test uses.
    test::ScopedAppRoot root;
    FakeEngine engine;
    // Two ids that differ only in replaced characters share one file; the later source wins.
    runTask(applyShaders(engine, {{"warm", "//!DESC warm"}, {"a b", "first"}, {"a/b", "second"}}));
    const QString folder = root.path() + "/tmp/velmora_shaders";
    const QStringList paths = engine.lastSet("glsl-shaders").toStringList();
    // The engine gets one path for each shader, in the order given, even where two of them are the
    // same file.
    QCOMPARE(paths, QStringList({folder + "/warm.glsl", folder + "/a_b.glsl", folder + "/a_b.glsl"}));
    QFile warm(paths[0]);
    QVERIFY(warm.open(QIODevice::ReadOnly));
    QCOMPARE(warm.readAll(), QByteArray("//!DESC warm"));
    QFile shared(paths[1]);
    QVERIFY(shared.open(QIODevice::ReadOnly));
    // Both "a b" and "a/b" become "a_b", and the second write has replaced the first.
    QCOMPARE(shared.readAll(), QByteArray("second"));

    // A folder that cannot be made is the caller's failure.
    QDir(folder).removeRecursively();
    // The real folder was removed just before, so a plain file can take its name and the folder
    // cannot be created again.
    QVERIFY(QFile(folder).open(QIODevice::WriteOnly));  // a file where the folder should be
    QVERIFY(failureOf(applyShaders(engine, {{"warm", "x"}})));
}

void TestEngineRecipe::noShadersWritesNothing()
{
    test::ScopedAppRoot root;
    FakeEngine engine;
    runTask(applyShaders(engine, {}));
    // An empty list is still sent to the engine, because that is what takes away shaders set
    // earlier; only the work on disk is left out.
    QCOMPARE(engine.calls(), QStringList({"set glsl-shaders=[]"}));
    QVERIFY(!QFileInfo::exists(root.path() + "/tmp/velmora_shaders"));
}

void TestEngineRecipe::readChaptersNeverFails()
{
    FakeEngine engine;
    QVERIFY(runTask(readChapters(engine)).isEmpty());  // the engine has no value
    const QString list = QString::fromUtf8(R"([{"time":90,"title":"Episode"},{"time":0,"title":"Intro"}])");
    engine.setPropertyText("chapter-list", list);
    // The list names "Episode" first, but the result is in order of time. Times arrive in seconds
    // and are kept in milliseconds, so 90 becomes 90000.
    QCOMPARE(runTask(readChapters(engine)),
             QList<Chapter>({{"Intro", 0ms}, {"Episode", 90000ms}}));
    engine.setPropertyText("chapter-list", QStringLiteral("not json"));
    // Broken text, a refusal and a closed engine all end the same way, with an empty list, so a
    // caller needs no error handling for chapters.
    QVERIFY(runTask(readChapters(engine)).isEmpty());
    engine.failProperty("chapter-list", "unavailable");
    QVERIFY(runTask(readChapters(engine)).isEmpty());
    engine.dispose();
    QVERIFY(runTask(readChapters(engine)).isEmpty());
}

void TestEngineRecipe::openRefusesNonNetworkAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("http") << "http://tv.example.test/live/1.ts" << true;
    // Schemes are compared without regard to case.
    QTest::newRow("https, upper case scheme") << "HTTPS://tv.example.test/a.m3u8" << true;
    QTest::newRow("rtmp") << "rtmp://tv.example.test/live" << true;
    QTest::newRow("rtmps") << "rtmps://tv.example.test/live" << true;
    QTest::newRow("rtsp") << "rtsp://tv.example.test/cam" << true;
    QTest::newRow("udp multicast") << "udp://@239.0.0.1:1234" << true;
    QTest::newRow("rtp") << "rtp://239.0.0.1:5004" << true;
    QTest::newRow("mms") << "mms://tv.example.test/x" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("plain path") << "/etc/passwd" << false;
    // The drive letter with its colon looks like a scheme of one letter, which is not among those
    // accepted.
    QTest::newRow("windows path") << "C:\\Users\\x\\a.mp4" << false;
    QTest::newRow("data") << "data:video/mp4;base64,AAAA" << false;
    QTest::newRow("other protocol") << "ftp://tv.example.test/a.mp4" << false;
    // A prefix the engine itself understands must not smuggle in a file address: what counts is
    // the scheme at the very front.
    QTest::newRow("engine protocol") << "lavf://file:///etc/passwd" << false;
    // With three slashes the part for the host is empty, so the address is refused although its
    // scheme is fine.
    QTest::newRow("no host") << "http:///etc/passwd" << false;
    QTest::newRow("line break in address") << "http://tv.example.test/a\r\nX-Evil: 1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestEngineRecipe::openRefusesNonNetworkAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    QCOMPARE(isPlayableAddress(url), accepted);
    FakeEngine engine;
    const auto failure = failureOf(engine.open(Media{url, {}, {}}));
    // The test for an address and the engine's own open() must agree in each row, so callers can
    // ask first and rely on the answer.
    QCOMPARE(!failure.has_value(), accepted);
    // A refused address must not reach the list of opened media at all, not even as a failed try.
    QCOMPARE(engine.opened().size(), accepted ? 1 : 0);
    if (failure)
        QVERIFY2(failure->startsWith("The player only plays network streams"), qPrintable(*failure));
}

void TestEngineRecipe::openRefusesBrokenHeaders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // A line break inside a value would end the header and turn the rest into a second one, here
    // "X-Evil".
    QTest::newRow("CR LF in value") << "Referer" << "http://a.test/\r\nX-Evil: 1";
    QTest::newRow("LF in value") << "Referer" << "a\nb";
    QTest::newRow("CR in name") << "X-A\r" << "1";
    // The text is put together with QChar(0), because a plain C string would end at the NUL and
    // the row would test just "a".
    QTest::newRow("NUL in value") << "X-A" << QString("a") + QChar(0) + "b";
    QTest::newRow("empty name") << "" << "1";
}

void TestEngineRecipe::openRefusesBrokenHeaders()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    FakeEngine engine;
    // A proper header stands beside the broken one: a single bad entry refuses the whole open
    // instead of being dropped.
    const Headers headers{{"User-Agent", "UA"}, {name, value}};
    const auto failure = failureOf(engine.open(Media{"http://tv.example.test/1.ts", {}, headers}));
    QVERIFY(failure);
    QVERIFY2(failure->contains("header"), qPrintable(*failure));
    QVERIFY(engine.opened().isEmpty());
}

void TestEngineRecipe::openPassesMediaThrough()
{
    FakeEngine engine;
    QVERIFY(!engine.playing());
    // The second value has a comma and a blank, which must arrive as one value and not be split
    // into two.
    const Headers headers{{"Referer", "http://a.test/"}, {"X-List", "a, b"}};
    runTask(engine.open(Media{"http://tv.example.test/1.ts", 1500ms, headers}));
    QCOMPARE(engine.opened().size(), 1);
    QCOMPARE(engine.opened()[0].start, std::optional(1500ms));
    QCOMPARE(engine.opened()[0].headers, headers);
    QVERIFY(engine.playing());  // an open starts playback
    runTask(engine.seek(2500ms));
    runTask(engine.playOrPause());
    runTask(engine.setSubtitleTrack("no"));
    runTask(engine.attachVideoOutput(false));
    // Positions are sent in seconds with three decimals, so 2500 ms becomes "2.500". The start
    // position and the headers do not show in this record, which is why they are compared
    // separately above.
    QCOMPARE(engine.calls(), QStringList({"open http://tv.example.test/1.ts", "command seek 2.500 absolute",
                                          "command cycle pause", "set sid=no", "attach software"}));
    // The open started playback, so the one playOrPause() since then has paused it.
    QVERIFY(!engine.playing());
}

void TestEngineRecipe::variantTracks_data()
{
    QTest::addColumn<QStringList>("tracks");
    QTest::addColumn<QString>("video");
    // The audio expected here is empty when the selected track should stay as it is, which is not
    // the same as turning audio off.
    QTest::addColumn<QString>("audio");      // to select with the video; empty: none to change
    QTest::addColumn<QString>("automatic");  // the engine's own pick; empty: none

    // Two variants, each a video with its audio muxed in.
    const QStringList two{"v1", "a1*", "v2", "a2"};
    QTest::newRow("the other variant's audio follows") << two << "2" << "2" << "1";
    QTest::newRow("the same variant changes nothing") << two << "1" << "" << "1";
    // The engine's own pick is read from the selected audio: a2 comes after v2, so the automatic
    // variant is 2. Choosing video 1 then has to bring a1 along.
    QTest::newRow("low variant playing, high chosen") << QStringList{"v1", "a1", "v2", "a2*"} << "1" << "1" << "2";
    // Two languages in each variant: the same place in the other variant.
    QTest::newRow("second language keeps its place")
        << QStringList{"v1", "a1", "a2*", "v2", "a3", "a4"} << "2" << "4" << "1";
    // Nothing follows v2 in stream order, so there is no audio to change to and the one playing is
    // kept.
    QTest::newRow("a variant without audio keeps the audio") << QStringList{"v1", "a1*", "v2"} << "2" << "" << "1";
    // An audio rendition of its own comes before any video: it belongs to no variant.
    QTest::newRow("audio rendition stays") << QStringList{"a1*", "v1", "v2"} << "2" << "" << "1";
    // Without a selected audio track there is no place to carry over, so nothing is changed, and
    // the first video counts as the automatic one.
    QTest::newRow("no audio selected") << QStringList{"v1", "a1", "v2", "a2"} << "2" << "" << "1";
    // Sorted by stream index the tracks are v1, a1, v2, a2, the same as in the first row. Read in
    // list order, a1 would come last and the pairing could not be relied on.
    QTest::newRow("stream order, not list order") << QStringList{"v2:2", "a2:3", "v1:0", "a1*:1"} << "2" << "2" << "1";
    QTest::newRow("unknown video") << two << "7" << "" << "1";
    // With only audio present there is neither a variant to follow nor an automatic pick.
    QTest::newRow("no video at all") << QStringList{"a1*"} << "1" << "" << "";
}

void TestEngineRecipe::variantTracks()
{
    QFETCH(QStringList, tracks);
    QFETCH(QString, video);
    QFETCH(QString, audio);
    QFETCH(QString, automatic);
    const QVariantList list = trackListOf(tracks);
    // A missing result is turned into an empty text to match the table. As an example, in the row
    // with two languages a2 is the second audio after v1, so choosing v2 gives the second one
    // after it, a4.
    QCOMPARE(variantAudioFor(list, video).value_or(QString()), audio);
    QCOMPARE(automaticVideoOf(list).value_or(QString()), automatic);
}

void TestEngineRecipe::disposedEngineFailsEveryOperation()
{
    FakeEngine engine;
    int disposed = 0;
    connect(&engine, &Engine::disposedChanged, this, [&] { ++disposed; });
    engine.dispose();
    engine.dispose();  // a second dispose does nothing
    // The signal is sent once, although dispose() was called twice.
    QCOMPARE(disposed, 1);
    QVERIFY(engine.isDisposed());
    // The operations are stored as functions and not as running tasks, so each starts only inside
    // the loop, after the engine was closed. The last two are recipe steps, which must pass the
    // engine's failure on, even with an empty shader list.
    const QList<std::function<QCoro::Task<>()>> operations = {
        [&] { return engine.open(Media{"http://tv.example.test/1.ts", {}, {}}); },
        [&] { return engine.play(); },
        [&] { return engine.pause(); },
        [&] { return engine.playOrPause(); },
        [&] { return engine.seek(1s); },
        [&] { return engine.setRate(1.5); },
        [&] { return engine.setVolume(50); },
        [&] { return engine.setVideoTrack("auto"); },
        [&] { return engine.setAudioTrack("1"); },
        [&] { return engine.setSubtitleTrack("no"); },
        [&] { return engine.addSubtitle("1\n00:00:01,000 --> 00:00:02,000\nHi\n", {}, {}); },
        [&] { return engine.setPropertyValue("volume", 10); },
        [&] { return engine.attachVideoOutput(true); },
        [&] { return applyBuffer(engine, 20); },
        [&] { return applyShaders(engine, {}); },
    };
    for (const auto& operation : operations)
        QCOMPARE(failureOf(operation()), QStringLiteral("The player was already closed."));
    // The single "dispose" line shows that the second dispose was not recorded and that no
    // operation left a trace after the engine was closed.
    QCOMPARE(engine.calls(), QStringList({"dispose"}));
}

QTEST_GUILESS_MAIN(TestEngineRecipe)
#include "tst_engine_recipe.moc"
