#include "platform/errors.h"
#include "player/mpv_api.h"
#include "player/video_library.h"

#include <QtConcurrent>
#include <QtTest>
#include <clocale>

using namespace velmora;

// The checks run in declaration order: the failures first, while nothing is loaded yet, because once the
// library has loaded every later call returns at once.
class TestVideoLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void unusableLibraryThrows_data();
    void unusableLibraryThrows();
    void loadsOnceFromManyThreads();
    void secondCallDoesNothing();
    void cleanup();
};

void TestVideoLibrary::initTestCase()
{
    // As the program does after making its application object: libmpv needs the C numeric locale.
    std::setlocale(LC_NUMERIC, "C");
}

void TestVideoLibrary::cleanup() { qunsetenv("VELMORA_MPV_LIBRARY"); }

void TestVideoLibrary::unusableLibraryThrows_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("missing") << "velmora-no-such-library" << "The video library libmpv could not be found or loaded";
    // A real shared library that is not libmpv.
    QTest::newRow("another library") << "libz.so.1" << "lacks the function mpv_client_api_version.";
}

void TestVideoLibrary::unusableLibraryThrows()
{
    QFETCH(QString, library);
    QFETCH(QString, sentence);
    qputenv("VELMORA_MPV_LIBRARY", library.toLocal8Bit());
    try {
        VideoLibrary::ensureInitialized();
        QFAIL("no error");
    } catch (const Error& e) {
        QVERIFY2(e.message().contains(sentence), qPrintable(e.message()));
        QVERIFY2(e.message().contains(library), qPrintable(e.message()));
    }
    QVERIFY(!mpvApi().create);
}

void TestVideoLibrary::loadsOnceFromManyThreads()
{
    // After the failures above, the real library loads; concurrent first calls all succeed.
    QList<QFuture<QString>> calls;
    for (int i = 0; i < 8; ++i) {
        calls << QtConcurrent::run([] {
            try {
                VideoLibrary::ensureInitialized();
                return QString();
            } catch (const Error& e) {
                return e.message();
            }
        });
    }
    for (auto& call : calls)
        QCOMPARE(call.result(), QString());

    const MpvApi& api = mpvApi();
    QCOMPARE(api.client_api_version() >> 16, MPV_CLIENT_API_VERSION >> 16);
    mpv_handle* handle = api.create();
    QVERIFY(handle);
    QCOMPARE(api.set_option_string(handle, "config", "no"), 0);
    QCOMPARE(api.initialize(handle), 0);
    char* version = api.get_property_string(handle, "mpv-version");
    QVERIFY(version);
    QVERIFY2(QByteArray(version).startsWith("mpv "), version);
    api.free(version);
    QCOMPARE(api.set_property_string(handle, "volume", "50"), 0);
    double volume = 0;
    QCOMPARE(api.get_property(handle, "volume", MPV_FORMAT_DOUBLE, &volume), 0);
    QCOMPARE(volume, 50.0);
    api.terminate_destroy(handle);
}

void TestVideoLibrary::secondCallDoesNothing()
{
    qputenv("VELMORA_MPV_LIBRARY", "velmora-no-such-library");
    VideoLibrary::ensureInitialized();  // loaded already: the name is not looked at again
    QVERIFY(mpvApi().render_context_create);
}

QTEST_GUILESS_MAIN(TestVideoLibrary)
#include "tst_video_library.moc"
