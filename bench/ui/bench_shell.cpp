// Opens the shell over a synthetic catalogue of 100,000 live channels (plus films and series) in a real
// window, switches through every tab, scrolls the home shelves, switches the home layout, opens the
// channel-first browse view, scrolls its channel list and types searches. Frame times are measured between
// QQuickWindow::frameSwapped signals; latencies run from the change to the first frame that shows it (and,
// for a layout switch, to the first frame after every model build it started was swapped in). Progress goes
// to stderr, the figures to stdout as one JSON line with the load average of the machine at the end.
// Run under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" bench/velmora-ui-bench [channels]
//   velmora-ui-bench guide [channels]: the programme guide over 20,000 channels with 24 hours of programmes
//       each: opening it, scrolling its rows and its time.
//   velmora-ui-bench start [entries]: the program started as a user starts it with a 150,000-entry playlist
//       source and its saved copy: from the start to the first frame of home with the copy's shelves.
//   --busy (before the mode): the same with one busy process per core beside it (stress-ng --cpu N, N the
//       cores), as on a user's machine that is doing other work; the JSON line says "busy": true.
// Each scroll steps once a frame for a given number of steps and waits for those frames, however long a busy
// machine takes to draw them.

#include "models/media_item.h"
#include "services/guide/xmltv.h"
#include "models/source.h"
#include "platform/app_paths.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "platform/json.h"
#include "services/diagnostics/perf_log.h"
#include "services/provider/catalog_cache.h"
#include "platform/model_builder.h"
#include "ui/frame/root_controller.h"
#include "bench_playlist.h"
#include "bench_start.h"
#include "support/startup_stores.h"
#include "ui/frame/startup.h"
#include "ui/browse/search_model.h"
#include "ui/shell/shell_state.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <csignal>
#include <sys/prctl.h>

namespace velmora {

// The benchmark's way to put a catalogue in place as a finished activation does.
class AppStateTestAccess {
public:
    static void show(AppState& app, CatalogPtr catalog)
    {
        Source source;
        source.name = QStringLiteral("Bench");
        source.url = QStringLiteral("http://127.0.0.1:9/list.m3u");
        app.m_current = source;
        app.m_catalog = std::move(catalog);
        app.m_loading = false;
        app.m_error.reset();
        Q_EMIT app.changed();
    }
    static void setGuide(AppState& app, XmltvData guide)
    {
        app.m_guide = std::move(guide);
        app.m_guideLoaded = true;
        Q_EMIT app.changed();
    }
};

}  // namespace velmora

using namespace velmora;

namespace {

CatalogPtr syntheticCatalog(int live, int movies, int series)
{
    auto c = std::make_shared<Catalog>();
    static const char* countries[] = {"UK", "US", "FR", "DE", "ES", "IT", "PT", "NL"};
    for (int i = 0; i < 200; ++i)
        c->liveCategories << Category{QString::number(i), QStringLiteral("%1 | Group %2").arg(countries[i % 8]).arg(i)};
    c->movieCategories << Category{QStringLiteral("1"), QStringLiteral("Drama")};
    c->seriesCategories << Category{QStringLiteral("1"), QStringLiteral("Drama")};
    c->live.reserve(live);
    for (int i = 0; i < live; ++i) {
        MediaItem::Fields f;
        f.id = QString::number(i + 1);
        f.name = QStringLiteral("%1: Channel %2 %3").arg(countries[i % 8]).arg(i + 1).arg(i % 3 == 0 ? "HD" : "FHD");
        f.kind = MediaKind::live;
        f.url = QStringLiteral("http://127.0.0.1:9/live/%1.ts").arg(i + 1);
        f.cat = QString::number(i % 200);
        f.epg = QStringLiteral("ch%1").arg(i + 1);
        c->live << MediaItem(f);
    }
    for (int i = 0; i < movies; ++i) {
        MediaItem::Fields f;
        f.id = QString::number(i + 1);
        f.name = QStringLiteral("Film %1 (%2)").arg(i + 1).arg(1960 + i % 64);
        f.kind = MediaKind::movie;
        f.cat = QStringLiteral("1");
        f.rating = QString::number(5 + i % 5);
        c->movies << MediaItem(f);
    }
    for (int i = 0; i < series; ++i) {
        MediaItem::Fields f;
        f.id = QString::number(i + 1);
        f.name = QStringLiteral("Series %1").arg(i + 1);
        f.kind = MediaKind::series;
        f.cat = QStringLiteral("1");
        c->series << MediaItem(f);
    }
    return c;
}

// Frame intervals of one window, in milliseconds, and when the frame after a change reached the screen.
class FrameClock : public QObject {
public:
    explicit FrameClock(QQuickWindow* window) : m_window(window)
    {
        m_clock.start();
        // A frame is on screen when the render thread swaps it, whatever the GUI thread does then: both the
        // sync (the GUI thread waits in it, so whatever it changed before is in the frame) and the swap are
        // timed on the render thread.
        connect(
            window, &QQuickWindow::beforeSynchronizing, this,
            [this] {
                const qint64 n = m_syncs.load(std::memory_order_relaxed) + 1;
                m_swapNs[n % m_swapNs.size()].store(-1, std::memory_order_relaxed);
                m_syncs.store(n, std::memory_order_release);
            },
            Qt::DirectConnection);
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                const qint64 n = m_syncs.load(std::memory_order_relaxed);
                m_swapNs[n % m_swapNs.size()].store(m_clock.nsecsElapsed(), std::memory_order_release);
            },
            Qt::DirectConnection);
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_recording && m_last >= 0)
                m_samples.push_back((now - m_last) / 1e6);
            m_last = now;
            ++m_frames;
            if (m_onFrame)
                m_onFrame();
        });
    }

    void begin()
    {
        m_samples.clear();
        m_recording = true;
        m_last = -1;
    }
    std::vector<double> end()
    {
        m_recording = false;
        return m_samples;
    }
    void onFrame(std::function<void()> fn) { m_onFrame = std::move(fn); }
    // Frames the GUI thread has heard of.
    qint64 frames() const { return m_frames; }
    qint64 nowNs() const { return m_clock.nsecsElapsed(); }
    // Syncs of the scene so far: the next one takes what the GUI thread changed since.
    qint64 syncs() const { return m_syncs.load(std::memory_order_acquire); }
    // When the first frame synced after sync number `n` was swapped, on this clock; -1 while none is.
    qint64 swappedAfter(qint64 n) const
    {
        const qint64 last = syncs();
        for (qint64 k = n + 1; k <= last && last - k < qint64(m_swapNs.size()); ++k)
            if (const qint64 ns = m_swapNs[k % m_swapNs.size()].load(std::memory_order_acquire); ns >= 0)
                return ns;
        return -1;
    }

private:
    QQuickWindow* m_window;
    QElapsedTimer m_clock;
    bool m_recording = false;
    qint64 m_last = -1;
    qint64 m_frames = 0;
    std::atomic<qint64> m_syncs{0};
    std::array<std::atomic<qint64>, 256> m_swapNs{};
    std::vector<double> m_samples;
    std::function<void()> m_onFrame;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, size_t(p / 100.0 * double(v.size() - 1) + 0.5));
    return v[at];
}

double rounded(double ms) { return std::round(ms * 10) / 10; }

// The percentiles of one phase: a line on stderr, and the figures for the JSON line.
Json report(const char* phase, const std::vector<double>& samples)
{
    const auto slow = std::count_if(samples.begin(), samples.end(), [](double ms) { return ms > 50; });
    const double max = samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
    std::fprintf(stderr, "%-22s frames %5zu  p50 %6.2f ms  p90 %6.2f ms  p99 %6.2f ms  max %7.2f ms  >50ms %ld\n",
                 phase, samples.size(), percentile(samples, 50), percentile(samples, 90), percentile(samples, 99),
                 max, long(slow));
    return Json{{"n", samples.size()},
                {"p50", rounded(percentile(samples, 50))},
                {"p90", rounded(percentile(samples, 90))},
                {"p99", rounded(percentile(samples, 99))},
                {"max", rounded(max)}};
}

Json roundedList(const std::vector<double>& values)
{
    Json out = Json::array();
    for (double v : values)
        out.push_back(rounded(v));
    return out;
}

// The load average (1, 5 and 15 minutes) as the JSON line records it beside the figures.
Json loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    Json out = Json::array();
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& part : file.readAll().split(' ').mid(0, 3))
            out.push_back(part.toDouble());
    return out;
}

bool g_busy = false;  // stress-ng runs beside the bench

void printLine(Json line)
{
    line["load"] = loadAverage();
    line["busy"] = g_busy;
    std::printf("%s\n", toJsonBytes(line).constData());
    std::fflush(stdout);
}

// One turn of the event loop as QCoreApplication::exec() would run it. The bench drives events from main(),
// outside any event loop, where objects given to deleteLater() would never go: the views a layout switch
// replaces would pile up unseen, and their deletion, which a user's program pays, would go uncounted.
void pump(int maxMs)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, maxMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void waitMs(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        pump(5);
}

// Calls `step` once a frame, `count` times, and returns the frame intervals until the frame that shows the
// last step is on screen.
std::vector<double> stepPerFrame(FrameClock& frames, QQuickWindow* window, int count, const std::function<void()>& step)
{
    int seen = 0;
    frames.onFrame([&] {
        if (seen++ < count) {
            step();
            window->update();
        }
    });
    frames.begin();
    window->update();
    while (seen <= count)
        pump(5);
    frames.onFrame({});
    return frames.end();
}

using bench::findVisible;

void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& out)
{
    if (!root)
        return;
    if (root->objectName() == name && root->isVisible())
        out << root;
    for (QQuickItem* child : root->childItems())
        collect(child, name, out);
}

// 24 hours of programmes for each of the first `channels` channels, from 12 hours before now: lengths of
// 30, 60 and 90 minutes, every channel shifted a little from the one before.
XmltvData syntheticGuide(int channels, qint64& count)
{
    static const char* titles[] = {"Morning News", "Weather", "Cooking at Home", "Football Tonight", "Nature Hour",
                                   "Late Film", "Quiz Time", "Travel Diaries", "Documentary", "Music Hits"};
    XmltvData guide;
    const QDateTime base = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() / 1800 * 1800, Qt::UTC);
    count = 0;
    for (int c = 0; c < channels; ++c) {
        QList<Programme> list;
        QDateTime t = base.addSecs(-12 * 3600 + (c % 6) * 300);
        for (int i = 0; t < base.addSecs(12 * 3600); ++i) {
            const QDateTime stop = t.addSecs(60 * (30 + 30 * ((c + i) % 3)));
            list << Programme{QString::fromLatin1(titles[(c + i) % 10]), t, stop,
                              QStringLiteral("Episode %1.").arg(i + 1)};
            t = stop;
        }
        count += list.size();
        guide.programmes.insert(QStringLiteral("ch%1").arg(c + 1), std::move(list));
    }
    return guide;
}

int runGuide(Startup& startup, QQuickWindow* window, FrameClock& frames, int channels);
int runStart(int entries);

constexpr const char* kUsage =
    "usage: velmora-ui-bench [--busy] [CHANNELS]    the shell over CHANNELS channels (100000), 20000 films, 5000 series\n"
    "       velmora-ui-bench [--busy] guide [CHANNELS]  the guide over CHANNELS channels (20000), 24 hours each\n"
    "       velmora-ui-bench [--busy] start [ENTRIES]   a start from the saved copy of an ENTRIES-entry playlist (150000)\n"
    "--busy runs stress-ng --cpu N (N the cores) beside the bench. Run under xvfb-run; one JSON line on stdout.\n";

// One busy process per core for as long as the bench runs: stress-ng, stopped when the bench ends (and told
// to stop by the bench's death should it crash).
struct BusyCores : QProcess {
    ~BusyCores() override
    {
        terminate();
        if (!waitForFinished(5000))
            kill();
    }
};

std::unique_ptr<QProcess> busyCores()
{
    auto stress = std::make_unique<BusyCores>();
    stress->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    stress->setStandardOutputFile(QProcess::nullDevice());
    stress->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    stress->start(QStringLiteral("stress-ng"),
                  {QStringLiteral("--cpu"), QString::number(QThread::idealThreadCount()), QStringLiteral("--quiet")});
    if (!stress->waitForStarted()) {
        std::fprintf(stderr, "stress-ng did not start (apt-get install stress-ng)\n");
        return nullptr;
    }
    g_busy = true;
    return stress;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The usage needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", kUsage);
            return 0;
        }
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool busy = args.removeAll(QStringLiteral("--busy")) > 0;
    const bool guide = !args.isEmpty() && args.first() == u"guide";
    const bool start = !args.isEmpty() && args.first() == u"start";
    if (guide || start)
        args.removeFirst();
    bool counted = true;
    const int count = args.isEmpty() ? 0 : args.first().toInt(&counted);
    if (args.size() > 1 || !counted || count < 0) {
        std::fprintf(stderr, "unknown argument %s\n%s", qPrintable(args.last()), kUsage);
        return 2;
    }
    std::unique_ptr<QProcess> stress;
    if (busy && !(stress = busyCores()))
        return 1;
    if (start)
        return runStart(count > 0 ? count : 150'000);
    const int channels = count > 0 ? count : guide ? 20'000 : 100'000;

    QTemporaryDir home;
    AppPaths::setRoot(home.path());
    test::StartupStores stores;  // outlive the start-up objects, which get thin views onto them
    MemoryPrefs& prefs = stores.prefs;
    prefs.setBool("onboarded", true);
    const StartupOptions options = stores.options();
    Startup startup(options);
    QQuickWindow* window = bench::startWindow(startup);
    if (!window)
        return 1;
    FrameClock frames(window);
    waitMs(300);
    if (guide)
        return runGuide(startup, window, frames, channels);

    QElapsedTimer build;
    build.start();
    const CatalogPtr catalog = syntheticCatalog(channels, 20'000, 5'000);
    std::fprintf(stderr, "catalogue: %d channels, 20000 films, 5000 series built in %lld ms\n", channels,
                 (long long)build.elapsed());
    Json out{{"bench", "ui"}, {"mode", "shell"}, {"channels", channels}, {"movies", 20'000}, {"series", 5'000}};

    // Open: from the catalogue's arrival to the first frame that shows the shell.
    QElapsedTimer open;
    open.start();
    const qint64 before = frames.frames();
    AppStateTestAccess::show(*startup.app(), catalog);
    const qint64 shownMs = open.elapsed();
    while (frames.frames() == before || !findVisible(window->contentItem(), QStringLiteral("shell")))
        pump(5);
    std::fprintf(stderr, "open shell: %lld ms to the first frame (state change handled in %lld ms)\n",
                 (long long)open.elapsed(), (long long)shownMs);
    out["open_shell_ms"] = open.elapsed();
    waitMs(500);

    QQuickItem* shell = findVisible(window->contentItem(), QStringLiteral("shell"));
    auto* state = qobject_cast<ShellState*>(shell->property("shellNav").value<QObject*>());

    // Tab switches: every tab twice (first visits build pages, the second round only shows them); each
    // sample is the time from the switch to the first frame that shows it.
    // lastChangeMs: how long the change itself held the GUI thread; lastFilledMs: from the change to the first
    // frame after every model build it started on a worker was swapped in.
    double lastChangeMs = 0;
    double lastFilledMs = 0;
    const auto latency = [&](const std::function<void()>& change) {
        const qint64 synced = frames.syncs();
        const qint64 start = frames.nowNs();
        change();
        lastChangeMs = (frames.nowNs() - start) / 1e6;
        window->update();
        while (frames.swappedAfter(synced) < 0)
            pump(1);
        const double ms = (frames.swappedAfter(synced) - start) / 1e6;
        lastFilledMs = ms;
        if (ModelBuilder::pendingBuilds() > 0) {
            while (ModelBuilder::pendingBuilds() > 0)
                pump(1);
            const qint64 built = frames.syncs();
            window->update();
            while (frames.swappedAfter(built) < 0)
                pump(1);
            lastFilledMs = (frames.swappedAfter(built) - start) / 1e6;
        }
        waitMs(40);
        return ms;
    };
    for (int round = 0; round < 2; ++round) {
        std::vector<double> switches;
        for (int tab : {1, 2, 3, 4, 5, 6, 7, 8, 0})
            switches.push_back(latency([&] { state->select(tab); }));
        out[round == 0 ? "tab_first_visit_ms" : "tab_again_ms"] =
            report(round == 0 ? "tab switch, 1st visit" : "tab switch, again", switches);
    }

    // Vertical scroll of the home list, a step per frame.
    QQuickItem* list = findVisible(window->contentItem(), QStringLiteral("homeShelves"));
    if (list) {
        out["home_scroll_frame_ms"] = report("home vertical scroll", stepPerFrame(frames, window, 240, [&] {
            const qreal max = std::max<qreal>(0, list->property("contentHeight").toReal() - list->height());
            qreal y = list->property("contentY").toReal() + 12;
            if (y > max)
                y = -list->property("topMargin").toReal();
            list->setProperty("contentY", y);
        }));
    }

    // Horizontal scroll of each shelf on screen, back and forth.
    QList<QQuickItem*> rows;
    collect(window->contentItem(), QStringLiteral("shelfRow"), rows);
    int row = 0;
    out["shelf_scroll_frame_ms"] = report("shelf scroll", stepPerFrame(frames, window, rows.isEmpty() ? 0 : 600, [&] {
        QQuickItem* r = rows[row % rows.size()];
        const qreal max = std::max<qreal>(0, r->property("contentWidth").toReal() - r->width());
        qreal x = r->property("contentX").toReal() + 24;
        if (x > max) {
            x = 0;
            ++row;
        }
        r->setProperty("contentX", x);
    }));
    std::fprintf(stderr, "shelves scrolled: %lld\n", (long long)rows.size());

    // Layout switches: bar and home are rebuilt over the same catalogue (the first use of a view compiles it).
    for (int round = 0; round < 2; ++round) {
        std::vector<double> switches;
        Json perLayout;
        std::fprintf(stderr, "layout switch %s:", round == 0 ? "1st" : "again");
        for (const char* layout : {"control", "spotlight", "prime", "cable", "glass", "marquee"}) {
            switches.push_back(latency([&] { startup.settings()->set(QStringLiteral("layout"), Json(layout)); }));
            std::fprintf(stderr, " %s %.1f ms (GUI thread %.1f, filled %.1f)", layout, switches.back(), lastChangeMs,
                         lastFilledMs);
            perLayout[layout] = Json{{"first_frame", rounded(switches.back())},
                                     {"gui_thread", rounded(lastChangeMs)},
                                     {"filled", rounded(lastFilledMs)}};
        }
        std::fprintf(stderr, "\n");
        Json figures = report(round == 0 ? "layout switch, 1st" : "layout switch, again", switches);
        figures["layouts"] = perLayout;
        out[round == 0 ? "layout_switch_first_ms" : "layout_switch_again_ms"] = figures;
    }

    // The live tab's channel-first view over every channel: opening it (the first frame of the view, built
    // when the layout asks for it) and scrolling its channel list a step per frame.
    latency([&] { state->select(1); });
    std::vector<double> opens, openGui, openFilled;
    for (int round = 0; round < 3; ++round) {
        latency([&] { startup.settings()->set(QStringLiteral("layout"), Json("marquee")); });
        opens.push_back(latency([&] { startup.settings()->set(QStringLiteral("layout"), Json("control")); }));
        openGui.push_back(lastChangeMs);
        openFilled.push_back(lastFilledMs);
    }
    report("browse tab open", opens);
    out["browse_open_ms"] = Json{
        {"first_frame", roundedList(opens)}, {"gui_thread", roundedList(openGui)}, {"filled", roundedList(openFilled)}};
    if (QQuickItem* channels = findVisible(window->contentItem(), QStringLiteral("channelList"))) {
        out["channel_scroll_frame_ms"] = report("channel list scroll", stepPerFrame(frames, window, 300, [&] {
            channels->setProperty("contentY", channels->property("contentY").toReal() + 14);
        }));
    }

    // The search screen over 200,000 items: each keystroke's results drawn.
    AppStateTestAccess::show(*startup.app(), syntheticCatalog(120'000, 60'000, 20'000));
    waitMs(500);
    latency([&] { state->select(5); });
    waitMs(300);
    auto* search = findVisible(window->contentItem(), QStringLiteral("SearchScreen"))->findChild<SearchModel*>();
    if (search) {
        std::vector<double> keys;
        for (const char* query : {"channel 12", "film 4 (19", "series 77", "uk: chan", "fhd", "drama film", "chanel 9"}) {
            const QString q = QString::fromLatin1(query);
            for (qsizetype n = 1; n <= q.size(); ++n)
                keys.push_back(latency([&] { search->setQuery(q.left(n)); }));
            latency([&] { search->setQuery(QString()); });
        }
        out["search_keystroke_ms"] = report("search keystroke", keys);
        out["search_computations"] = search->computations();
    }
    printLine(out);
    return 0;
}

namespace {

int runGuide(Startup& startup, QQuickWindow* window, FrameClock& frames, int channels)
{
    QElapsedTimer build;
    build.start();
    auto catalog = std::const_pointer_cast<Catalog>(syntheticCatalog(channels, 0, 0));
    // A guide address makes the grid the page's body; the guide below counts as downloaded from it.
    catalog->epgUrl = QStringLiteral("http://127.0.0.1:9/guide.xml");
    qint64 programmes = 0;
    XmltvData data = syntheticGuide(channels, programmes);
    std::fprintf(stderr, "guide: %d channels, %lld programmes built in %lld ms\n", channels, (long long)programmes,
                 (long long)build.elapsed());
    Json out{{"bench", "ui"}, {"mode", "guide"}, {"channels", channels}, {"programmes", programmes}};
    AppStateTestAccess::show(*startup.app(), catalog);
    AppStateTestAccess::setGuide(*startup.app(), std::move(data));
    while (!findVisible(window->contentItem(), QStringLiteral("shell")))
        pump(5);
    waitMs(500);
    QQuickItem* shell = findVisible(window->contentItem(), QStringLiteral("shell"));
    auto* state = qobject_cast<ShellState*>(shell->property("shellNav").value<QObject*>());

    // Open: from the first switch to the guide tab (the shell's third page) to the first frame that shows
    // the grid's rows.
    const int tab = 2;
    QElapsedTimer open;
    const qint64 before = frames.frames();
    open.start();
    state->select(tab);
    QQuickItem* rows = nullptr;
    qint64 firstFrame = -1;
    while (!rows || frames.frames() == before) {
        pump(1);
        rows = findVisible(window->contentItem(), QStringLiteral("guideRows"));
        if (frames.frames() != before && firstFrame < 0)
            firstFrame = open.elapsed();
    }
    const qint64 seenAt = frames.frames();
    while (frames.frames() == seenAt)
        pump(1);
    std::fprintf(stderr, "open guide: first frame %lld ms, grid rows on screen %lld ms\n", (long long)firstFrame,
                 (long long)open.elapsed());
    out["guide_open_ms"] = Json{{"first_frame", firstFrame}, {"rows", open.elapsed()}};
    waitMs(800);
    QQuickItem* grid = findVisible(window->contentItem(), QStringLiteral("guideGrid"));

    // Vertical scroll of the rows, 48 px a frame (a fast fling at 60 frames a second).
    out["guide_vertical_scroll_frame_ms"] = report("guide vertical scroll", stepPerFrame(frames, window, 600, [&] {
        const qreal max = std::max<qreal>(0, rows->property("contentHeight").toReal() - rows->height());
        const qreal y = rows->property("contentY").toReal() + 48;
        rows->setProperty("contentY", std::min(y, max));
    }));

    // Horizontal time scroll of the header and every lane, back and forth, 16 px a frame.
    qreal direction = 16;
    out["guide_time_scroll_frame_ms"] = report("guide time scroll", stepPerFrame(frames, window, 600, [&] {
        const qreal max = grid->property("maxOffset").toReal();
        qreal x = grid->property("offset").toReal() + direction;
        if (x > max || x < 0) {
            direction = -direction;
            x = std::clamp<qreal>(x, 0, max);
        }
        grid->setProperty("offset", x);
    }));
    printLine(out);
    return 0;
}

}  // namespace

namespace {

int runStart(int entries)
{
    // The source and its saved copy as a previous run left them; the provider holds its answer, so the quiet
    // refresh after the copy is shown does not mix into the start.
    const QByteArray body = bench::syntheticPlaylist(entries);
    bench::PlaylistServer server(body);
    server.hold();
    QTemporaryDir home;
    AppPaths::setRoot(home.path());
    const Source source = bench::savedPlaylistSource(server, body);
    test::StartupStores stores;
    stores.prefs.setBool(QStringLiteral("onboarded"), true);
    stores.prefs.setStringList(QStringLiteral("sources"), {toJsonText(source.toJson())});
    stores.prefs.setString(QStringLiteral("active"), source.name);
    std::fprintf(stderr, "playlist: %d entries, %.1f MB\n", entries, double(body.size()) / 1048576.0);

    QElapsedTimer clock;
    clock.start();
    PerfLog::start();
    Startup startup(stores.options());
    auto starting = startup.start();
    QQuickWindow* window = nullptr;
    std::unique_ptr<FrameClock> frames;
    qint64 startedMs = -1, shownMs = -1, homeMs = -1, seen = -1;
    while (homeMs < 0 && clock.elapsed() < 300'000) {
        pump(1);
        if (!window && startup.engine() && !startup.engine()->rootObjects().isEmpty()) {
            window = qobject_cast<QQuickWindow*>(startup.engine()->rootObjects().first());
            if (!window)
                break;
            window->resize(1280, 720);
            frames = std::make_unique<FrameClock>(window);
        }
        if (startedMs < 0 && starting.isReady())
            startedMs = clock.elapsed();
        if (!window || !startup.app())
            continue;
        if (shownMs < 0 && startup.app()->liveCount() > 0)
            shownMs = clock.elapsed();
        if (seen < 0) {
            // Home shows the copy once its shelves hold rows and no build for it is still on its way. The
            // walk over the items waits for the copy: before it, it would only take the GUI thread's time.
            QQuickItem* shelves = shownMs >= 0 ? findVisible(window->contentItem(), QStringLiteral("homeShelves")) : nullptr;
            if (shelves && shelves->property("count").toInt() > 0 && ModelBuilder::pendingBuilds() == 0) {
                seen = frames->syncs();
                window->update();
            }
        } else if (const qint64 swapped = frames->swappedAfter(seen); swapped >= 0) {
            homeMs = clock.elapsed() - (frames->nowNs() - swapped) / 1'000'000;
        }
    }
    if (homeMs < 0) {
        std::fprintf(stderr, "home never showed the saved copy\n");
        return 1;
    }
    AppState& app = *startup.app();
    std::fprintf(stderr, "start: start-up done %lld ms, copy shown %lld ms, first frame of home %lld ms\n",
                 (long long)startedMs, (long long)shownMs, (long long)homeMs);
    // The program's own timing log of the start: where the time before home went.
    for (const QString& line : PerfLog::report())
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    printLine(Json{{"bench", "ui"},
                   {"mode", "start"},
                   {"entries", entries},
                   {"live", app.liveCount()},
                   {"movies", app.movieCount()},
                   {"series", app.catalog()->series.size()},
                   {"startup_ms", startedMs},
                   {"copy_shown_ms", shownMs},
                   {"home_first_frame_ms", homeMs}});
    return 0;
}

}  // namespace
