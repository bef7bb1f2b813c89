// Opens the shell over a synthetic catalogue of 100,000 live channels (plus films and series) in a real
// window, switches through every tab and scrolls the home shelves, and prints the frame times measured
// between QQuickWindow::frameSwapped signals: p50, p90, p99 and max per phase, and how long the shell took
// from the catalogue's arrival to its first frame. Run under Xvfb: xvfb-run -a bench/velmora-ui-bench
// `velmora-ui-bench guide [channels]` opens the programme guide instead, over 20,000 channels with 24 hours
// of programmes each, and scrolls its time grid down and along.

#include "models/media_item.h"
#include "services/guide/xmltv.h"
#include "models/source.h"
#include "platform/app_paths.h"
#include "platform/prefs.h"
#include "platform/secret_store.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/frame/root_controller.h"
#include "bench_start.h"
#include "support/startup_stores.h"
#include "ui/frame/startup.h"
#include "ui/browse/search_model.h"
#include "ui/shell/shell_state.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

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

// Frame intervals of one window, in milliseconds.
class FrameClock : public QObject {
public:
    explicit FrameClock(QQuickWindow* window) : m_window(window)
    {
        m_clock.start();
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
    qint64 frames() const { return m_frames; }

private:
    QQuickWindow* m_window;
    QElapsedTimer m_clock;
    bool m_recording = false;
    qint64 m_last = -1;
    qint64 m_frames = 0;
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

void report(const char* phase, const std::vector<double>& samples)
{
    const auto slow = std::count_if(samples.begin(), samples.end(), [](double ms) { return ms > 50; });
    std::printf("%-22s frames %5zu  p50 %6.2f ms  p90 %6.2f ms  p99 %6.2f ms  max %7.2f ms  >50ms %ld\n", phase,
                samples.size(), percentile(samples, 50), percentile(samples, 90), percentile(samples, 99),
                samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end()), long(slow));
    std::fflush(stdout);
}

void waitMs(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QQuickItem* find(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = find(child, name))
            return found;
    return nullptr;
}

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

}  // namespace

int main(int argc, char* argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    const bool guide = argc > 1 && QByteArray(argv[1]) == "guide";
    const int argAt = guide ? 2 : 1;
    const int channels = argc > argAt ? QString::fromLocal8Bit(argv[argAt]).toInt() : guide ? 20'000 : 100'000;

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
    std::printf("catalogue: %d channels, 20000 films, 5000 series built in %lld ms\n", channels,
                (long long)build.elapsed());

    // Open: from the catalogue's arrival to the first frame that shows the shell.
    QElapsedTimer open;
    open.start();
    const qint64 before = frames.frames();
    AppStateTestAccess::show(*startup.app(), catalog);
    const qint64 shownMs = open.elapsed();
    while (frames.frames() == before || !find(window->contentItem(), QStringLiteral("shell")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("open shell: %lld ms to the first frame (state change handled in %lld ms)\n",
                (long long)open.elapsed(), (long long)shownMs);
    waitMs(500);

    QQuickItem* shell = find(window->contentItem(), QStringLiteral("shell"));
    auto* state = qobject_cast<ShellState*>(shell->property("shellNav").value<QObject*>());

    // Tab switches: every tab twice (first visits build pages, the second round only shows them); each
    // sample is the time from the switch to the first frame that shows it.
    double lastChangeMs = 0;
    const auto latency = [&](const std::function<void()>& change) {
        const qint64 seen = frames.frames();
        QElapsedTimer t;
        t.start();
        change();
        lastChangeMs = t.nsecsElapsed() / 1e6;
        window->update();
        while (frames.frames() == seen)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const double ms = t.nsecsElapsed() / 1e6;
        waitMs(40);
        return ms;
    };
    for (int round = 0; round < 2; ++round) {
        std::vector<double> switches;
        for (int tab : {1, 2, 3, 4, 5, 6, 7, 8, 0})
            switches.push_back(latency([&] { state->select(tab); }));
        report(round == 0 ? "tab switch, 1st visit" : "tab switch, again", switches);
    }

    // Vertical scroll of the home list, a step per frame.
    QQuickItem* list = find(window->contentItem(), QStringLiteral("homeShelves"));
    if (list) {
        int steps = 0;
        frames.onFrame([&] {
            if (steps++ < 240) {
                const qreal max = std::max<qreal>(0, list->property("contentHeight").toReal() - list->height());
                qreal y = list->property("contentY").toReal() + 12;
                if (y > max)
                    y = -list->property("topMargin").toReal();
                list->setProperty("contentY", y);
                window->update();
            }
        });
        frames.begin();
        window->update();
        waitMs(4500);
        frames.onFrame({});
        report("home vertical scroll", frames.end());
    }

    // Horizontal scroll of each shelf on screen, back and forth.
    QList<QQuickItem*> rows;
    collect(window->contentItem(), QStringLiteral("shelfRow"), rows);
    int row = 0, steps = 0;
    frames.onFrame([&] {
        if (rows.isEmpty() || steps >= 600)
            return;
        QQuickItem* r = rows[row % rows.size()];
        const qreal max = std::max<qreal>(0, r->property("contentWidth").toReal() - r->width());
        qreal x = r->property("contentX").toReal() + 24;
        if (x > max) {
            x = 0;
            ++row;
        }
        r->setProperty("contentX", x);
        ++steps;
        window->update();
    });
    frames.begin();
    window->update();
    waitMs(11000);
    frames.onFrame({});
    report("shelf scroll", frames.end());
    std::printf("shelves scrolled: %lld\n", (long long)rows.size());

    // Layout switches: bar and home are rebuilt over the same catalogue (the first use of a view compiles it).
    for (int round = 0; round < 2; ++round) {
        std::vector<double> switches;
        std::printf("layout switch %s:", round == 0 ? "1st" : "again");
        for (const char* layout : {"control", "spotlight", "prime", "cable", "glass", "marquee"}) {
            switches.push_back(latency([&] { startup.settings()->set(QStringLiteral("layout"), Json(layout)); }));
            std::printf(" %s %.1f ms (built in %.1f)", layout, switches.back(), lastChangeMs);
        }
        std::printf("\n");
        report(round == 0 ? "layout switch, 1st" : "layout switch, again", switches);
    }

    // The live tab's channel-first view over every channel: opening it (the first frame of the view, built
    // when the layout asks for it) and scrolling its channel list a step per frame.
    latency([&] { state->select(1); });
    std::vector<double> opens;
    for (int round = 0; round < 3; ++round) {
        latency([&] { startup.settings()->set(QStringLiteral("layout"), Json("marquee")); });
        opens.push_back(latency([&] { startup.settings()->set(QStringLiteral("layout"), Json("control")); }));
    }
    report("browse tab open", opens);
    if (QQuickItem* channels = find(window->contentItem(), QStringLiteral("channelList"))) {
        int steps = 0;
        frames.onFrame([&] {
            if (steps++ < 300) {
                channels->setProperty("contentY", channels->property("contentY").toReal() + 14);
                window->update();
            }
        });
        frames.begin();
        window->update();
        waitMs(6000);
        frames.onFrame({});
        report("channel list scroll", frames.end());
    }

    // The search screen over 200,000 items: each keystroke's results drawn.
    AppStateTestAccess::show(*startup.app(), syntheticCatalog(120'000, 60'000, 20'000));
    waitMs(500);
    latency([&] { state->select(5); });
    waitMs(300);
    auto* search = find(window->contentItem(), QStringLiteral("SearchScreen"))->findChild<SearchModel*>();
    if (search) {
        std::vector<double> keys;
        for (const char* query : {"channel 12", "film 4 (19", "series 77", "uk: chan", "fhd", "drama film", "chanel 9"}) {
            const QString q = QString::fromLatin1(query);
            for (qsizetype n = 1; n <= q.size(); ++n)
                keys.push_back(latency([&] { search->setQuery(q.left(n)); }));
            latency([&] { search->setQuery(QString()); });
        }
        report("search keystroke", keys);
        std::printf("search computations: %d\n", search->computations());
    }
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
    std::printf("guide: %d channels, %lld programmes built in %lld ms\n", channels, (long long)programmes,
                (long long)build.elapsed());
    std::fflush(stdout);
    AppStateTestAccess::show(*startup.app(), catalog);
    AppStateTestAccess::setGuide(*startup.app(), std::move(data));
    while (!find(window->contentItem(), QStringLiteral("shell")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    waitMs(500);
    QQuickItem* shell = find(window->contentItem(), QStringLiteral("shell"));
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
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        rows = find(window->contentItem(), QStringLiteral("guideRows"));
        if (frames.frames() != before && firstFrame < 0)
            firstFrame = open.elapsed();
    }
    const qint64 seenAt = frames.frames();
    while (frames.frames() == seenAt)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::printf("open guide: first frame %lld ms, grid rows on screen %lld ms\n", (long long)firstFrame,
                (long long)open.elapsed());
    std::fflush(stdout);
    waitMs(800);
    QQuickItem* grid = find(window->contentItem(), QStringLiteral("guideGrid"));

    // Vertical scroll of the rows, 48 px a frame (a fast fling at 60 frames a second).
    int steps = 0;
    frames.onFrame([&] {
        if (steps++ < 600) {
            const qreal max = std::max<qreal>(0, rows->property("contentHeight").toReal() - rows->height());
            qreal y = rows->property("contentY").toReal() + 48;
            rows->setProperty("contentY", std::min(y, max));
            window->update();
        }
    });
    frames.begin();
    window->update();
    waitMs(12000);
    frames.onFrame({});
    report("guide vertical scroll", frames.end());

    // Horizontal time scroll of the header and every lane, back and forth, 16 px a frame.
    steps = 0;
    qreal direction = 16;
    frames.onFrame([&] {
        if (steps++ < 600) {
            const qreal max = grid->property("maxOffset").toReal();
            qreal x = grid->property("offset").toReal() + direction;
            if (x > max || x < 0) {
                direction = -direction;
                x = std::clamp<qreal>(x, 0, max);
            }
            grid->setProperty("offset", x);
            window->update();
        }
    });
    frames.begin();
    window->update();
    waitMs(12000);
    frames.onFrame({});
    report("guide time scroll", frames.end());
    return 0;
}

}  // namespace
