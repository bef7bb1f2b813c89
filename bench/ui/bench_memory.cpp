// The running program's memory with a large catalogue: the real start-up wiring and views in a real window,
// a playlist source served by a loopback HTTP server and its saved copy in the library cache. Prints one
// JSON line with the resident memory (VmRSS, VmHWM from /proc/self/status) and the heap in use (mallinfo2)
// at rest (no catalogue), after the saved copy is shown, and after each refresh from the provider.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench/velmora-memory-bench [--entries 150000] [--refreshes 20]
//       [--playlist FILE] [--settle-ms 6000]
//
// Figures are taken after the 1st, 2nd and last refresh: memory that each refresh keeps shows as a last figure
// above the first.
//
// With --walks N, after the first refresh the program is walked through N times as a user would: four layout
// switches, a search typed on the search tab and cleared, and a film's page opened and closed. Figures after
// the 1st, 2nd and last walk.
//
// With --player-cycles N it measures the full-screen player instead: the same program with one channel,
// whose stream (an HLS clip made with ffmpeg) a loopback server serves; the player is opened, plays until
// its position moves, and is closed, N times. One JSON line with the figures after the 1st, 10th and last
// close, each taken after --settle-ms of idle event processing.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench/velmora-memory-bench --player-cycles 100 [--settle-ms 4000]
//
// Without --playlist the playlist is made here with the mix of tools/gen-playlist.py (runs of one group:
// about 40% live channels, 45% films, 15% series episodes). Each figure is taken after --settle-ms of idle
// event processing, so that work the program defers (drawing, saving the copy, returning freed memory) is in.

#include "models/source.h"
#include "platform/app_paths.h"
#include "platform/heap_trim.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/secret_store.h"
#include "services/provider/catalog_cache.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "bench_playlist.h"
#include "bench_start.h"
#include "support/startup_stores.h"
#include "ui/frame/startup.h"
#include "player/mpv_engine.h"
#include "player/render_park.h"
#include "player/video_library.h"
#include "support/media_server.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/item_router.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"
#include "platform/model_builder.h"
#include "ui/browse/search_model.h"
#include "ui/shell/shell_state.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora {

// The refresh the program starts after it has shown a saved copy, run again on demand.
class AppStateTestAccess {
public:
    static QCoro::Task<> refresh(AppState& app, Source source) { return app.refresh(std::move(source)); }
};

}  // namespace velmora

using namespace velmora;
using bench::PlaylistServer;
using bench::syntheticPlaylist;

namespace {

struct Sample {
    QString stage;
    double rssMb = -1;
    double hwmMb = -1;
    double heapMb = -1;  // bytes malloc has handed out and not had back
    double heapFreeMb = -1;  // bytes malloc holds free (in its arenas) without returning them
};

double statusMb(const QByteArray& status, const char* field)
{
    const qsizetype at = status.indexOf(field);
    if (at < 0)
        return -1;
    const qsizetype end = status.indexOf('\n', at);
    QByteArray value = status.mid(at + qsizetype(std::strlen(field)), end - at - qsizetype(std::strlen(field)));
    value = value.trimmed();
    value.chop(3);  // " kB"
    return value.trimmed().toDouble() / 1024.0;
}

Sample sample(const QString& stage)
{
    Sample s;
    s.stage = stage;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.readAll();
        s.rssMb = statusMb(text, "VmRSS:");
        s.hwmMb = statusMb(text, "VmHWM:");
    }
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    s.heapMb = double(info.uordblks + info.hblkhd) / 1048576.0;
    s.heapFreeMb = double(info.fordblks) / 1048576.0;
#endif
    std::fprintf(stderr, "%-10s rss %7.1f MB  hwm %7.1f MB  heap in use %7.1f MB  heap free %7.1f MB\n",
                 qPrintable(stage), s.rssMb, s.hwmMb, s.heapMb, s.heapFreeMb);
    return s;
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool waitFor(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The playlist source the start finds: onboarded, the source in the preferences, and its saved copy in the
// library cache, as a previous run left them. The application root must be set.
Source seedSource(test::StartupStores& stores, const PlaylistServer& server, const QByteArray& playlist)
{
    Source source = bench::savedPlaylistSource(server, playlist);
    stores.prefs.setBool(QStringLiteral("onboarded"), true);
    stores.prefs.setStringList(QStringLiteral("sources"), {toJsonText(source.toJson())});
    return source;
}

QByteArray figures(const char* name, const std::vector<Sample>& samples, double Sample::*member)
{
    QByteArray out = "\"" + QByteArray(name) + "\":{";
    for (size_t i = 0; i < samples.size(); ++i)
        out += (i ? "," : "") + ("\"" + samples[i].stage.toUtf8() + "\":")
            + QByteArray::number(samples[i].*member, 'f', 1);
    return out + "}";
}

// Opens the full-screen player on the one channel, waits for its picture to move, closes it, and waits until
// its engine and render context are gone. False when the player did not play.
bool playerCycle(const MediaItem& channel)
{
    const std::optional<RouteContext>& route = ItemRouter::instance()->context();
    if (!route)
        return false;
    PlayerArgs args;
    args.title = channel.name();
    args.url = channel.url().value_or(QString());
    args.item = channel;
    openPlayer(*route, std::move(args));
    const Navigator::Page* top = Navigator::instance()->top();
    QPointer<PlayerScreenModel> player = top ? qobject_cast<PlayerScreenModel*>(top->model) : nullptr;
    if (!player || !waitFor([&] { return player && player->engine() && player->engine()->positionMs() > 0; }, 60'000))
        return false;
    Navigator::instance()->pop();
    return waitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !player && render_park::count() == 0 && MpvCore::alive() == 0;
        },
        60'000);
}

int runPlayerCycles(QGuiApplication& app, int cycles, int settleMs)
{
    Q_UNUSED(app);
    QTemporaryDir media;
    const QString error = test::generateTestMedia(media.path());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    test::MediaServer streams(media.path());
    if (!streams.listen())
        return 1;
    const QString streamUrl = streams.url(QStringLiteral("hls/index.m3u8"));
    const QByteArray playlist = "#EXTM3U\n#EXTINF:-1 tvg-id=\"one\",Bench One\n" + streamUrl.toUtf8() + "\n";
    PlaylistServer server(playlist);

    QTemporaryDir home;
    AppPaths::setRoot(home.path());
    test::StartupStores stores;
    const Source source = seedSource(stores, server, playlist);
    StartupOptions options = stores.options([] { VideoLibrary::ensureInitialized(); });
    // No sound card on a bench machine.
    options.makeEngine = [](const EngineRecipe& recipe) -> std::unique_ptr<Engine> {
        auto engine = MpvEngine::create(recipe);
        QCoro::waitFor(engine->setPropertyValue(QStringLiteral("ao"), QStringLiteral("null")));
        return engine;
    };
    Startup startup(options);
    if (!bench::startWindow(startup))
        return 1;
    AppState& state = *startup.app();
    state.activateFromSaved(source);
    if (!waitFor([&] { return state.liveCount() > 0 && !state.refreshing(); }, 60'000)) {
        std::fprintf(stderr, "the channel was not loaded\n");
        return 1;
    }
    const MediaItem channel = state.catalog()->live.first();
    settle(settleMs);
    std::vector<Sample> samples{sample(QStringLiteral("rest"))};
    for (int n = 1; n <= cycles; ++n) {
        if (!playerCycle(channel)) {
            std::fprintf(stderr, "cycle %d: the player did not play or did not close\n", n);
            return 1;
        }
        if (n == 1 || n == 10 || n == cycles) {
            settle(settleMs);
            samples.push_back(sample(QStringLiteral("cycle%1").arg(n)));
        }
    }
    const double first = samples.size() > 1 ? samples[1].rssMb : -1;
    std::printf("{\"bench\":\"player_memory\",\"cycles\":%d,%s,%s,%s,\"last_above_first_mb\":%.1f}\n", cycles,
                figures("rss_mb", samples, &Sample::rssMb).constData(),
                figures("heap_mb", samples, &Sample::heapMb).constData(),
                figures("heap_free_mb", samples, &Sample::heapFreeMb).constData(), samples.back().rssMb - first);
    return 0;
}


using bench::findVisible;

// Until every model build on a worker is in and a few frames have gone by.
bool quiet(QQuickWindow* window)
{
    if (!waitFor([] { return ModelBuilder::pendingBuilds() == 0; }, 120'000))
        return false;
    window->update();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 150)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ModelBuilder::pendingBuilds() == 0;
}

ShellState* shellState(QQuickWindow* window)
{
    QQuickItem* shell = findVisible(window->contentItem(), QStringLiteral("shell"));
    return shell ? qobject_cast<ShellState*>(shell->property("shellNav").value<QObject*>()) : nullptr;
}

// One walk through the program: four layout switches (the last back to where it began), a search typed a
// key at a time on the search tab and cleared, a film's page opened and closed. Empty when done, else what
// went wrong.
QString walk(Startup& startup, QQuickWindow* window, const MediaItem& film)
{
    for (const char* layout : {"control", "spotlight", "prime", "marquee"}) {
        startup.settings()->set(QStringLiteral("layout"), Json(layout));
        if (!quiet(window))
            return QStringLiteral("the %1 layout was not built").arg(QLatin1String(layout));
    }
    ShellState* shell = shellState(window);
    if (!shell)
        return QStringLiteral("no shell");
    shell->select(5);
    if (!quiet(window))
        return QStringLiteral("the search tab was not built");
    QQuickItem* screen = findVisible(window->contentItem(), QStringLiteral("SearchScreen"));
    auto* search = screen ? screen->findChild<SearchModel*>() : nullptr;
    if (!search)
        return QStringLiteral("no search screen");
    const QString query = QStringLiteral("film 12");
    for (qsizetype n = 1; n <= query.size(); ++n) {
        search->setQuery(query.left(n));
        if (!quiet(window))
            return QStringLiteral("the search did not answer");
    }
    search->setQuery(QString());
    shell->select(0);
    if (!quiet(window))
        return QStringLiteral("home was not shown again");
    const std::optional<RouteContext>& route = ItemRouter::instance()->context();
    if (!route)
        return QStringLiteral("no route");
    const int depth = Navigator::instance()->depth();
    openAllowedItem(*route, film);
    if (Navigator::instance()->depth() != depth + 1 || !quiet(window))
        return QStringLiteral("the film's page did not open");
    Navigator::instance()->pop();
    if (!quiet(window))
        return QStringLiteral("the film's page did not close");
    return QString();
}

}  // namespace

constexpr const char* kUsage =
    "usage: velmora-memory-bench [--entries N] [--refreshes N] [--walks N] [--playlist FILE] [--settle-ms MS]\n"
    "       velmora-memory-bench --player-cycles N [--settle-ms MS]\n"
    "Prints the program's resident memory and heap in use as one JSON line: at rest, with the saved copy of a\n"
    "playlist shown, after the 1st, 2nd and last refresh (default 20), and with --walks after the 1st, 2nd and\n"
    "last walk (layout switches, a search, a film's page opened and closed). Run under xvfb-run.\n"
    "With --exit-holding 1 it ends without freeing anything, so that a heap profiler run over it (heaptrack)\n"
    "reports what the program held at the end as leaked: two runs with different counts, compared, show what\n"
    "each repetition kept and where it was allocated.\n";

int main(int argc, char* argv[])
{
    // The usage needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", kUsage);
            return 0;
        }
    }
    HeapTrim::keepLargeBlocksApart();  // as the program does
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    int entries = 150'000;
    int refreshes = 20;
    int walks = 0;
    int settleMs = 6000;
    QString playlistFile;
    int playerCycles = 0;
    bool exitHolding = false;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); i += 2) {
        const bool valued = i + 1 < args.size();
        bool number = true;
        const int value = valued ? args[i + 1].toInt(&number) : 0;
        if (!valued || (args[i] != u"--playlist" && (!number || value < 0))) {
            std::fprintf(stderr, "%s needs a %s\n%s", qPrintable(args[i]),
                         args[i] == u"--playlist" ? "file" : "count", kUsage);
            return 2;
        }
        if (args[i] == u"--entries")
            entries = value;
        else if (args[i] == u"--refreshes")
            refreshes = std::max(1, value);
        else if (args[i] == u"--walks")
            walks = value;
        else if (args[i] == u"--settle-ms")
            settleMs = value;
        else if (args[i] == u"--playlist")
            playlistFile = args[i + 1];
        else if (args[i] == u"--player-cycles")
            playerCycles = value;
        else if (args[i] == u"--exit-holding")
            exitHolding = value != 0;
        else {
            std::fprintf(stderr, "unknown option %s\n%s", qPrintable(args[i]), kUsage);
            return 2;
        }
    }

    if (playerCycles > 0)
        return runPlayerCycles(app, playerCycles, settleMs);

    QByteArray body;
    if (!playlistFile.isEmpty()) {
        QFile file(playlistFile);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(playlistFile));
            return 2;
        }
        body = file.readAll();
        entries = int(body.count("#EXTINF"));
    } else {
        body = syntheticPlaylist(entries);
    }
    PlaylistServer server(body);

    QTemporaryDir home;
    AppPaths::setRoot(home.path());
    test::StartupStores stores;  // outlive the start-up objects, which get thin views onto them
    // The saved copy the start shows first, as a previous run left it.
    const Source source = seedSource(stores, server, body);
    const StartupOptions options = stores.options();
    Startup startup(options);
    QQuickWindow* window = bench::startWindow(startup);
    if (!window)
        return 1;
    AppState& state = *startup.app();

    std::vector<Sample> samples;
    settle(settleMs);
    samples.push_back(sample(QStringLiteral("rest")));

    // What a start with this source active does: the saved copy first, then the quiet refresh (held at the
    // server until the copy's figure is taken).
    server.hold();
    state.activateFromSaved(source);
    if (!waitFor([&] { return state.liveCount() > 0; }, 120'000)) {
        std::fprintf(stderr, "the saved copy was not shown\n");
        return 1;
    }
    settle(settleMs);
    samples.push_back(sample(QStringLiteral("cache")));
    server.release();
    if (!waitFor([&] { return server.served() >= 1 && !state.refreshing(); }, 120'000)) {
        std::fprintf(stderr, "the refresh did not finish\n");
        return 1;
    }
    settle(settleMs);
    samples.push_back(sample(QStringLiteral("refresh1")));
    for (int n = 2; n <= refreshes; ++n) {
        QCoro::waitFor(AppStateTestAccess::refresh(state, source));
        if (!state.refreshErrorText().isEmpty()) {
            std::fprintf(stderr, "refresh failed: %s\n", qPrintable(state.refreshErrorText()));
            return 1;
        }
        if (n == 2 || n == refreshes) {
            settle(settleMs);
            samples.push_back(sample(QStringLiteral("refresh%1").arg(n)));
        } else {
            waitFor([] { return ModelBuilder::pendingBuilds() == 0; }, 120'000);
        }
    }
    if (walks > 0) {
        const QList<MediaItem> films = state.catalog()->movies;
        if (films.isEmpty()) {
            std::fprintf(stderr, "no film to open\n");
            return 1;
        }
        for (int n = 1; n <= walks; ++n) {
            if (const QString error = walk(startup, window, films[n % films.size()]); !error.isEmpty()) {
                std::fprintf(stderr, "walk %d: %s\n", n, qPrintable(error));
                return 1;
            }
            if (n == 1 || n == 2 || n == walks) {
                settle(settleMs);
                samples.push_back(sample(QStringLiteral("walk%1").arg(n)));
            }
        }
    }

    const auto field = [&](const char* name, double Sample::*member) { return figures(name, samples, member); };
    // The last figure against the first of its kind: what repeating the same thing kept.
    const auto firstOf = [&](const QString& prefix) {
        for (const Sample& s : samples)
            if (s.stage.startsWith(prefix))
                return s;
        return Sample{};
    };
    const Sample& last = samples.back();
    const Sample first = firstOf(walks > 0 ? QStringLiteral("walk") : QStringLiteral("refresh"));
    std::printf("{\"bench\":\"memory\",\"refreshes\":%d,\"walks\":%d,\"last_above_first\":{\"rss_mb\":%.1f,"
                "\"heap_mb\":%.1f},\"entries\":%d,\"live\":%d,\"movies\":%d,\"series\":%d,\"playlist_mb\":%.1f,"
                "%s,%s,%s,%s,\"above_rest_mb\":%.1f}\n",
                refreshes, walks, last.rssMb - first.rssMb, last.heapMb - first.heapMb, entries, state.liveCount(),
                state.movieCount(), int(state.catalog()->series.size()),
                double(body.size()) / 1048576.0, field("rss_mb", &Sample::rssMb).constData(),
                field("hwm_mb", &Sample::hwmMb).constData(), field("heap_mb", &Sample::heapMb).constData(),
                field("heap_free_mb", &Sample::heapFreeMb).constData(),
                samples.back().rssMb - samples.front().rssMb);
    std::fflush(stdout);
    if (exitHolding)
        std::_Exit(0);
    return 0;
}
