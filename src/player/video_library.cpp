/*
 * Binds libmpv at run time and publishes its functions as one table. ensureInitialized loads the
 * library, resolves every listed function, compares versions and tries out a player, all on a
 * local table that is copied to the shared one only after the last check. A failure at any step
 * therefore leaves the shared table as it was, and the next call starts again. mpvApi() takes no
 * lock, so its users depend on ensureInitialized having returned first.
 */
#include "player/video_library.h"

#include "platform/errors.h"
#include "player/mpv_api.h"

#include <QLibrary>
#include <QString>
#include <clocale>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace velmora {

namespace {

// Guards g_ready and the one write to g_api, not the reads through mpvApi().
std::mutex g_mutex;
bool g_ready = false;
// The library stays loaded for the rest of the process (QLibrary never unloads on destruction, and the
// object is not destroyed): the resolved pointers point into it.
MpvApi g_api;

QString describe(const QLibrary& library)
{
    return library.fileName().isEmpty() ? QStringLiteral("libmpv") : library.fileName();
}

std::unique_ptr<QLibrary> loadLibrary()
{
    std::vector<std::unique_ptr<QLibrary>> candidates;
    const QString override = qEnvironmentVariable("VELMORA_MPV_LIBRARY");
    // The override stands alone: if it fails to load, the usual names are not tried.
    if (!override.isEmpty()) {
        candidates.push_back(std::make_unique<QLibrary>(override));
    } else {
        candidates.push_back(std::make_unique<QLibrary>(QStringLiteral("mpv"), 2));
        candidates.push_back(std::make_unique<QLibrary>(QStringLiteral("mpv"), 1));
    }
    QString failure;
    for (auto& library : candidates) {
        if (library->load())
            return std::move(library);
        // Overwritten by each failure, so the error sentence carries the reason of the last
        // candidate.
        failure = library->errorString();
    }
    throw Error(QStringLiteral("The video library libmpv could not be found or loaded (%1).").arg(failure));
}

MpvApi resolve(QLibrary& library)
{
    MpvApi api;
    // The cast takes its type from the slot, so each pointer gets the signature declared in
    // MpvApi. The name comes without its prefix: "create" is looked up as "mpv_create".
    const auto need = [&](const char* name, auto& slot) {
        const QByteArray symbol = QByteArray("mpv_") + name;
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(library.resolve(symbol.constData()));
        if (!slot)
            throw Error(QStringLiteral("The video library %1 lacks the function %2.")
                            .arg(describe(library), QString::fromLatin1(symbol)));
    };
// One name serves as both symbol text and member, so a function added to the list is resolved and
// required without further code here.
#define VELMORA_MPV_RESOLVE(name) need(#name, api.name);
    VELMORA_MPV_FUNCTIONS(VELMORA_MPV_RESOLVE)
#undef VELMORA_MPV_RESOLVE
    return api;
}

void checkVersion(const MpvApi& api, const QLibrary& library)
{
    const unsigned long version = api.client_api_version();
    constexpr unsigned long expected = MPV_CLIENT_API_VERSION;
    // The major version sits above the low 16 bits: 0x00020003 is 2.3. Only the major must match;
    // a differing minor version passes.
    if ((version >> 16) != (expected >> 16))
        throw Error(QStringLiteral("The video library %1 has client API version %2.%3, but this program needs version %4.x.")
                        .arg(describe(library))
                        .arg(version >> 16)
                        .arg(version & 0xFFFF)
                        .arg(expected >> 16));
}

// Creates, initialises and destroys one player, the same way the player will.
void checkPlayer(const MpvApi& api)
{
    mpv_handle* handle = api.create();
    if (!handle) {
        // libmpv refuses to create a player when LC_NUMERIC is not "C". Passing a null locale only
        // queries the setting, and the answer picks the more helpful sentence.
        const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
        if (numeric && std::strcmp(numeric, "C") != 0)
            throw Error(QStringLiteral("The video library libmpv could not create a player: the numeric locale is \"%1\", not \"C\".")
                            .arg(QString::fromLocal8Bit(numeric)));
        throw Error(QStringLiteral("The video library libmpv could not create a player."));
    }
    // Set before initialize, which would otherwise read the user's configuration and load scripts
    // for this trial player.
    api.set_option_string(handle, "config", "no");
    api.set_option_string(handle, "load-scripts", "no");
    const int status = api.initialize(handle);
    // Destroyed before the status is looked at, so the throw below leaves no player behind. The
    // error text depends on the status code alone.
    api.terminate_destroy(handle);
    if (status < 0)
        throw Error(QStringLiteral("The video library libmpv could not be initialised (%1).")
                        .arg(QString::fromUtf8(api.error_string(status))));
}

}  // namespace

const MpvApi& mpvApi() { return g_api; }

void VideoLibrary::ensureInitialized()
{
    // Held through the whole load, so a second thread waits and then finds either a finished table
    // or its own turn to try.
    std::lock_guard lock(g_mutex);
    if (g_ready)
        return;
    // A library that fails a check stays loaded: once its code ran, unloading it is not safe in general.
    QLibrary* library = loadLibrary().release();
    const MpvApi api = resolve(*library);
    checkVersion(api, *library);
    checkPlayer(api);
    g_api = api;
    g_ready = true;
}

}  // namespace velmora
