/*
 * Loads MediaTile and NetImage scenes into real windows and checks which picture or icon is shown,
 * when a poster lookup is asked for, which addresses are fetched and how the image caches behave.
 * One set of states, one ShellData and one loopback server last for the whole run, while init()
 * gives every test a fresh lookup and an emptied image store. A window test builds its scene with
 * view(), sets properties on the root item from C++ and polls with the QTRY macros, because
 * lookups and images finish through the event loop. memoryCacheLimits needs no window and works on
 * ImageLru directly.
 */
#include "shell_fixture.h"
#include "support/memory_secret_store.h"
#include "support/memory_prefs.h"
#include "platform/app_paths.h"

#include "state/app_state.h"
#include "state/settings_state.h"
#include "support/png_bytes.h"
#include "support/loopback_server.h"
#include "ui/frame/net_image.h"
#include "ui/frame/qml_module.h"
#include "ui/frame/qml_singletons.h"
#include "ui/frame/theme.h"
#include "ui/kit/media_refs.h"
#include "ui/shell/shell_data.h"

#include <QBuffer>
#include <QCoroTimer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QDirIterator>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Tiles side by side, with what tests change from C++.
const char* const kTilesQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 760
    height: 300
    color: Theme.palette.bg
    property var itemA
    property var itemB
    property var itemC
    property var itemD
    property bool offline: false
    property bool favorite: false

    Row {
        x: 16; y: 16
        spacing: 16
        MediaTile { objectName: "tileA"; width: 240; height: 150; item: itemA }
        MediaTile { objectName: "tileB"; width: 120; height: 180; item: itemB }
        MediaTile { objectName: "tileC"; width: 120; height: 180; item: itemC }
        MediaTile {
            objectName: "tileD"; width: 180; height: 270; item: itemD
            offline: parent.parent.offline
            favorite: parent.parent.favorite
        }
    }
}
)QML";

// A single NetImage bound to the root's url and decode. Set decode before url, so that the address
// is asked for once, at its final width.
const char* const kNetImageQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 400
    height: 300
    color: "black"
    property string url
    property int decode: 0
    NetImage {
        objectName: "image"
        width: 200; height: 300
        url: parent.url
        cacheWidth: parent.decode
        fallback: Component { Rectangle { objectName: "fallback"; color: "red" } }
    }
}
)QML";


// Wraps the item in the value type the tiles read, so that setProperty can put it into a QML var.
QVariant ref(const MediaItem& item) { return QVariant::fromValue(MediaItemRef(item)); }

// A lookup that counts its calls and answers when told to.
struct CountingLookup {
    // Raised as soon as a lookup starts, before it waits, so a lookup that is still held already
    // counts.
    int calls = 0;
    QStringList keys;
    // Read only after the release, so a test may set it while a lookup is waiting. An empty string
    // in it is still an answer, unlike nullopt.
    std::optional<QString> answer;
    // Stays set once a test sets it: lookups started later return without waiting.
    bool release = false;

    // The returned function works on this very object through the captured pointer, so the struct
    // must stay at its address for as long as ShellData holds the function.
    ShellData::PosterLookup function()
    {
        return [this](MediaItem item) -> QCoro::Task<std::optional<QString>> {
            ++calls;
            keys << item.key();
            // Sleeping in short steps gives control back to the event loop, so the window keeps
            // drawing the state in which a lookup is pending. A blocking wait here would freeze
            // the test itself.
            while (!release)
                co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            co_return answer;
        };
    }
};

}  // namespace

class TestMediaTile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void fallbackIconsAndLookups();
    void oneLookupPerKey();
    void lookupEndingEmptyKeepsTheIcon();
    void offlineVeilAndHeart();
    void refusesOtherSchemes_data();
    void refusesOtherSchemes();
    void servesFromLoopback();
    void memoryCacheLimits();

private:
    std::unique_ptr<QQuickView> view(const char* qml);
    QQuickItem* kindIcon(QQuickItem* tile) const;

    // The order of these members matters: the states are built on the prefs and secrets, and
    // ShellData on both states. Members are destroyed in reverse, so the prefs and secrets outlive
    // what was built on them.
    std::unique_ptr<test::ScopedAppRoot> m_root;
    std::unique_ptr<MemoryPrefs> m_prefs;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<SettingsState> m_settings;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<ShellData> m_data;
    // Reset by assignment and never replaced, which keeps the pointer captured by function() valid
    // from one test to the next.
    CountingLookup m_lookup;
    std::unique_ptr<LoopbackServer> m_server;
};

void TestMediaTile::initTestCase()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    m_prefs = std::make_unique<MemoryPrefs>();
    m_secrets = std::make_unique<MemorySecretStore>();
    m_settings = std::make_unique<SettingsState>(*m_prefs, *m_secrets);
    // Runs the asynchronous start of the settings to its end before ShellData is built on them.
    test::await(m_settings->init());
    m_app = std::make_unique<AppState>(*m_prefs, *m_secrets);
    m_data = std::make_unique<ShellData>(*m_app, *m_settings);
    // The singletons are handed over as bare pointers and stay owned by this fixture. The views
    // that use them are locals of the tests, so they are gone before cleanupTestCase() resets the
    // objects.
    provideQmlSingleton(QStringLiteral("ShellData"), m_data.get());
    provideQmlSingleton(QStringLiteral("SettingsState"), m_settings.get());
    provideQmlSingleton(QStringLiteral("AppState"), m_app.get());
    m_server = std::make_unique<LoopbackServer>();
    QVERIFY(m_server->isListening());
    // At 600 pixels wide the poster is larger than any decode width used here, so a decode at full
    // size shows up in the image's size.
    m_server->serve("/poster.png", LoopbackResponse::text(pngOf(600, 900, QColor(20, 160, 90)), 200, "image/png"));
    // Status and type are those of a good image, so this one can fail only when it is decoded,
    // while missing.png already fails by its status.
    m_server->serve("/broken.png", LoopbackResponse::text("not an image", 200, "image/png"));
    m_server->serve("/missing.png", LoopbackResponse::text("gone", 404));
}

void TestMediaTile::cleanupTestCase()
{
    // Drops the function that points into m_lookup, then takes the objects down in the reverse
    // order of their making: ShellData was built on both states and goes first.
    m_data->setPosterLookup({});
    m_data.reset();
    m_app.reset();
    m_settings.reset();
}

// QtTest runs this before every test and also before every data row, so refusesOtherSchemes passes
// through here once per row.
void TestMediaTile::init()
{
    m_lookup = CountingLookup{};
    m_data->setPosterLookup(m_lookup.function());
    // Tests share the poster's address. A copy left in the store could answer for the server and
    // upset the request counts in servesFromLoopback.
    NetImageStore::instance()->clear();
}

// Builds the scene from text and returns it in a shown window, or null after logging the errors
// when the QML does not load. Callers check the result before they touch rootObject().
std::unique_ptr<QQuickView> TestMediaTile::view(const char* qml)
{
    auto v = std::make_unique<QQuickView>();
    // Has to come before setData(), which compiles the scene and resolves its import of Velmora.
    prepareQmlEngine(*v->engine());
    QQmlComponent component(v->engine());
    // The address only serves as the base for relative names and in error messages; the text
    // itself comes from the byte array.
    component.setData(QByteArray(qml), QUrl("qrc:/tests/view.qml"));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        qWarning() << component.errorString();
        return nullptr;
    }
    v->setContent(QUrl(), &component, root);
    v->resize(int(root->width()), int(root->height()));
    v->show();
    return v;
}

// Returns the first visible item named kindIcon below the tile, or null. A hidden icon counts as
// absent, so the same call proves both that an icon is shown and that it has given way to a
// poster.
QQuickItem* TestMediaTile::kindIcon(QQuickItem* tile) const
{
    QQuickItem* found = nullptr;
    forEachItem(tile, [&](QQuickItem* item) {
        // The walk goes on after a match, so the check on found is what keeps the first one.
        if (!found && item->objectName() == "kindIcon" && item->isVisible())
            found = item;
    });
    return found;
}

void TestMediaTile::fallbackIconsAndLookups()
{
    auto v = view(kTilesQml);
    QVERIFY(v);
    QQuickItem* root = v->rootObject();
    const MediaItem channel = makeItem(MediaKind::live, "1", "News 24");
    // The poster is given here but empty, whereas the series below has none given. The tile treats
    // these differently: the first is tried as an address and fails, the second leads to a lookup.
    const MediaItem emptyPoster = makeItem(MediaKind::movie, "2", "Silent Film", QString());
    const MediaItem series = makeItem(MediaKind::series, "3", "Long Saga");
    // The answer is ready, but release is still false, so tile C stays in its waiting state until
    // the test lets it go.
    m_lookup.answer = m_server->url("/poster.png").toString();
    root->setProperty("itemA", ref(channel));
    root->setProperty("itemB", ref(emptyPoster));
    root->setProperty("itemC", ref(series));

    // A channel without a logo: the live icon, never a lookup.
    QQuickItem* a = findItem(root, "tileA");
    QTRY_VERIFY(kindIcon(a));
    QCOMPARE(kindIcon(a)->property("iconName").toString(), QString("live_tv"));
    // A film with an empty poster: the empty address fails, the film icon shows, no lookup.
    QQuickItem* b = findItem(root, "tileB");
    QTRY_VERIFY(kindIcon(b));
    QCOMPARE(kindIcon(b)->property("iconName").toString(), QString("movie"));
    QVERIFY(findItem(b, "netImage"));
    QVERIFY(findItem(b, "netImage")->property("failed").toBool());
    // A series without a poster: the series icon while its lookup runs...
    QQuickItem* c = findItem(root, "tileC");
    QTRY_VERIFY(kindIcon(c));
    QCOMPARE(kindIcon(c)->property("iconName").toString(), QString("tv"));
    // All three tiles were filled before this check, so a single call, with the series' key, also
    // proves that the channel and the film asked for nothing.
    QCOMPARE(m_lookup.calls, 1);
    QCOMPARE(m_lookup.keys, QStringList{series.key()});
    screenshot(v.get(), "tst_media_tile", "fallback-icons");

    // ...then the poster it found, served over loopback.
    m_lookup.release = true;
    const auto ready = [](QQuickItem* tile) {
        // A tile may have no netImage item yet, and that counts as not ready, so the predicate can
        // be polled from the start.
        QQuickItem* image = findItem(tile, "netImage");
        return image && image->property("ready").toBool();
    };
    QTRY_VERIFY(ready(c));
    QVERIFY(!kindIcon(c));
    QCOMPARE(m_lookup.calls, 1);
    screenshot(v.get(), "tst_media_tile", "series-poster-found");
    // The poster is decoded at the tile's width (340), not at full size.
    QQuickItem* image = nullptr;
    forEachItem(findItem(c, "netImage"), [&](QQuickItem* item) {
        if (!image && item->metaObject()->className() == QByteArray("QQuickImage"))
            image = item;
    });
    QVERIFY(image);
    // An Image takes its implicit width from the decoded picture. The 600 pixel file would give
    // 600 if decoded whole; 340 shows that the decode was limited, although tile C itself is only
    // 120 wide.
    QCOMPARE(image->implicitWidth(), 340.0);
}

void TestMediaTile::oneLookupPerKey()
{
    // Release stays false for the changes that follow, so the first lookup is still running when
    // the item is replaced.
    auto v = view(kTilesQml);
    QVERIFY(v);
    QQuickItem* root = v->rootObject();
    const MediaItem series = makeItem(MediaKind::series, "7", "Saga");
    root->setProperty("itemC", ref(series));
    QTRY_COMPARE(m_lookup.calls, 1);
    // Rebuilt for another record of the same key: the running lookup stays.
    root->setProperty("itemC", ref(series.copyWith([](MediaItem::Fields& f) { f.name = "Saga (HD)"; })));
    QVERIFY(test::waitForFrame(v.get()));  // a lookup is asked while the tile is made
    QCOMPARE(m_lookup.calls, 1);
    // Another key: a new lookup.
    const MediaItem film = makeItem(MediaKind::movie, "8", "Feature");
    root->setProperty("itemC", ref(film));
    QTRY_COMPARE(m_lookup.calls, 2);
    // The keys are in the order of asking, so this also rules out that the second call was a
    // repeat for the series.
    QCOMPARE(m_lookup.keys, (QStringList{series.key(), film.key()}));
    // An item that has a poster never asks.
    root->setProperty("itemC", ref(makeItem(MediaKind::movie, "9", "Posted", m_server->url("/poster.png").toString())));
    QVERIFY(test::waitForFrame(v.get()));
    QCOMPARE(m_lookup.calls, 2);
    m_lookup.release = true;
}

void TestMediaTile::lookupEndingEmptyKeepsTheIcon()
{
    auto v = view(kTilesQml);
    QVERIFY(v);
    QQuickItem* root = v->rootObject();
    // The lookup does end with an answer, but the answer holds no address. Since release is set as
    // well, it returns without waiting.
    m_lookup.answer = QString();
    m_lookup.release = true;
    root->setProperty("itemC", ref(makeItem(MediaKind::movie, "11", "Unknown")));
    QTRY_COMPARE(m_lookup.calls, 1);
    QQuickItem* c = findItem(root, "tileC");
    QTRY_VERIFY(kindIcon(c));
    QTRY_COMPARE(kindIcon(c)->property("iconName").toString(), QString("movie"));
}

void TestMediaTile::offlineVeilAndHeart()
{
    auto v = view(kTilesQml);
    QVERIFY(v);
    QQuickItem* root = v->rootObject();
    root->setProperty("itemD", ref(makeItem(MediaKind::live, "4", "Dead Channel")));
    QQuickItem* d = findItem(root, "tileD");
    QVERIFY(!findItem(d, "offlineVeil", true));
    QVERIFY(!findItem(d, "favoriteHeart", true));
    // The flags are set on the root and reach tile D through parent.parent, that is tile, Row,
    // Rectangle. Wrapping the Row in another item would break that path.
    root->setProperty("offline", true);
    root->setProperty("favorite", true);
    QQuickItem* veil = findItem(d, "offlineVeil", true);
    QQuickItem* heart = findItem(d, "favoriteHeart", true);
    QVERIFY(veil && heart);
    // The veil lies above the caption and the heart above the veil: later siblings draw on top.
    QQuickItem* veilLayer = veil->parentItem();
    QQuickItem* heartLayer = heart->parentItem();
    QCOMPARE(veilLayer->parentItem(), heartLayer->parentItem());
    // Siblings are painted in this order as long as none of them sets a z, so comparing positions
    // in the list compares what covers what.
    const QList<QQuickItem*> layers = veilLayer->parentItem()->childItems();
    QVERIFY(layers.indexOf(veilLayer) < layers.indexOf(heartLayer));
    QVERIFY(layers.indexOf(veilLayer) > 1);  // above the artwork and the caption
    const QImage shot = v->grabWindow();
    screenshot(v.get(), "tst_media_tile", "offline-favourite");
    // The veil darkens the tile; the heart is drawn in the accent colour near the top right corner.
    const QPointF heartCentre = heart->mapToScene(QPointF(heart->width() / 2, heart->height() / 2 + 2));
    const QColor heartPixel = shot.pixelColor(heartCentre.toPoint());
    const QColor accent = ThemeController::instance()->palette().accent();
    // Red and green may each be off by up to 39, which leaves room for blending at the edges of
    // the glyph. Blue is not compared.
    QVERIFY2(qAbs(heartPixel.red() - accent.red()) < 40 && qAbs(heartPixel.green() - accent.green()) < 40,
             qPrintable(heartPixel.name()));
    // OFFLINE in the current language.
    bool found = false;
    forEachItem(veil, [&](QQuickItem* item) { found = found || item->property("text").toString() == "OFFLINE"; });
    QVERIFY(found);
}

void TestMediaTile::refusesOtherSchemes_data()
{
    // Every row must be turned away before a request is made. A plain QML Image would load the
    // file, qrc and data addresses by itself. The row without a host has an accepted scheme, so
    // the scheme alone cannot decide.
    QTest::addColumn<QString>("url");
    QTest::newRow("empty") << "";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("qrc") << "qrc:/Velmora/qml/frame/icons/home.svg";
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=";
    QTest::newRow("ftp") << "ftp://127.0.0.1/poster.png";
    QTest::newRow("no host") << "http:///poster.png";
    QTest::newRow("relative") << "poster.png";
}

// Checks the refusal at three levels: no source or id is made for the address, the view falls
// back, and the provider refuses an id built by hand.
void TestMediaTile::refusesOtherSchemes()
{
    QFETCH(QString, url);
    QCOMPARE(NetImages::source(url, 340), QString());
    QVERIFY(NetImageStore::idFor(url, 340).isEmpty());

    // The view shows its fallback and sends nothing.
    const int before = NetImageStore::instance()->requestCount();
    auto v = view(kNetImageQml);
    QVERIFY(v);
    v->rootObject()->setProperty("url", url);
    QTRY_VERIFY(findItem(v->rootObject(), "fallback", true));
    QCOMPARE(NetImageStore::instance()->requestCount(), before);

    // Asked directly with such an address inside an id, the provider answers with an error.
    NetImageProvider provider;
    // An id is the width, a slash and the address in URL-safe base64 without padding; the plain
    // alphabet contains a slash of its own. For the relative row this gives 340/cG9zdGVyLnBuZw.
    const QString id = QStringLiteral("340/")
                       + QString::fromLatin1(url.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // The caller owns the response, and the unique_ptr deletes it.
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, QSize()));
    // The spy is attached after the request was made, so finished has to arrive through the event
    // loop; a signal sent from within the request call would be missed.
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!response->errorString().isEmpty());
    QCOMPARE(NetImageStore::instance()->requestCount(), before);
}

void TestMediaTile::servesFromLoopback()
{
    auto v = view(kNetImageQml);
    QVERIFY(v);
    QQuickItem* root = v->rootObject();
    QQuickItem* image = findItem(root, "image");
    // The server is shared by all tests, and earlier ones have fetched the same poster.
    m_server->clearRequests();
    root->setProperty("decode", 120);
    root->setProperty("url", m_server->url("/poster.png").toString());
    QTRY_VERIFY(image->property("ready").toBool());
    QVERIFY(!findItem(root, "fallback", true));
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(NetImageStore::instance()->memory().count(), 1);
    screenshot(v.get(), "tst_media_tile", "net-image-loopback");
    // The disk cache's folders, and the files it holds, are for the user alone.
    const auto notPrivate = [] {
        const QString dir = AppPaths::supportDir() + QStringLiteral("/image_cache");
        QStringList open;
        int dirs = 0;
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        // The iterator yields only what lies below the folder, so the folder itself is checked
        // here.
        if (QFileInfo(dir).permissions() & others)
            open << dir;
        QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            dirs += info.isDir();
            if (info.permissions() & others)
                open << info.filePath();
        }
        // Without this a cache that was never written would pass, as there would be nothing to
        // object to.
        return dirs == 0 ? QStringLiteral("no cache folders") : open.join(u' ');
    };
    // Polled, because the files may reach the disk after the image is already shown.
    QTRY_COMPARE(notPrivate(), QString());

    // Shown again: from the memory cache, nothing sent.
    root->setProperty("url", QString());
    QTRY_VERIFY(findItem(root, "fallback", true));
    root->setProperty("url", m_server->url("/poster.png").toString());
    QTRY_VERIFY(image->property("ready").toBool());
    QCOMPARE(m_server->requests().size(), 1);

    // A missing image and a broken one show the fallback.
    root->setProperty("url", m_server->url("/missing.png").toString());
    QTRY_VERIFY(findItem(root, "fallback", true));
    root->setProperty("url", m_server->url("/broken.png").toString());
    QTRY_VERIFY(findItem(root, "fallback", true));

    // "Clear image cache" empties memory and disk: the next view fetches again.
    NetImages::clearCache();
    QCOMPARE(NetImageStore::instance()->memory().count(), 0);
    // Taken after the missing and the broken image were asked for, so the later comparison counts
    // the poster alone. One more request means that neither memory nor disk answered.
    const qsizetype sent = m_server->requests().size();
    root->setProperty("url", m_server->url("/poster.png").toString());
    QTRY_VERIFY(image->property("ready").toBool());
    QCOMPARE(m_server->requests().size(), sent + 1);
    QTRY_COMPARE(notPrivate(), QString());
}

void TestMediaTile::memoryCacheLimits()
{
    const QImage small(10, 10, QImage::Format_ARGB32);  // 400 bytes
    // The byte limit is out of reach here, as four images take 1600 bytes, so only the limit of
    // three images can push one out.
    ImageLru byCount(3, 1'000'000);
    for (const char* key : {"a", "b", "c"})
        byCount.put(key, small);
    // A read renews an entry: the order from oldest to newest goes from a, b, c to b, c, a.
    QVERIFY(byCount.get("a"));  // a is now the most recent
    byCount.put("d", small);
    QCOMPARE(byCount.count(), 3);
    QVERIFY(!byCount.get("b"));  // the least recently used went
    QVERIFY(byCount.get("a") && byCount.get("c") && byCount.get("d"));

    // Now the bytes decide: two images take 800 of 1000, a third would make 1200, so the oldest
    // goes and 800 remain.
    ImageLru byBytes(300, 1000);
    byBytes.put("a", small);
    byBytes.put("b", small);
    QCOMPARE(byBytes.bytes(), 800);
    byBytes.put("c", small);
    QCOMPARE(byBytes.count(), 2);
    QVERIFY(!byBytes.get("a"));
    // Replacing an entry does not count it twice.
    byBytes.put("c", small);
    QCOMPARE(byBytes.bytes(), 800);

    // The defaults: 300 images and 48 MiB.
    QCOMPARE(ImageLru::defaultMaxImages, 300);
    // 48 * 1024 * 1024 = 50,331,648.
    QCOMPARE(ImageLru::defaultMaxBytes, qint64(50'331'648));
}

// Q_OBJECT is used in a .cpp, so the generated .moc has to be included below the class; without it
// the meta-object is not linked in.
QTEST_MAIN(TestMediaTile)
#include "tst_media_tile.moc"
