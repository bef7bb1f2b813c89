/*
 * Fills a fixed catalogue from two tables in the code, without any network access. One loop makes
 * the live channels, the other the films, and both put their items in a category with the id
 * "demo". The id can serve twice because live and film categories are kept in separate lists; the
 * series lists stay empty.
 */
#include "services/provider/demo_catalog.h"

namespace velmora {

CatalogPtr demoCatalog()
{
    static const char* const kLive[] = {
        "https://test-streams.mux.dev/x36xhzz/x36xhzz.m3u8",
        "https://devstreaming-cdn.apple.com/videos/streaming/examples/img_bipbop_adv_example_fmp4/master.m3u8",
        "https://cph-p2p-msl.akamaized.net/hls/live/2000341/test/master.m3u8",
    };
    static const char* const kFilms[][2] = {
        {"Big Buck Bunny", "https://commondatastorage.googleapis.com/gtv-videos-bucket/sample/BigBuckBunny.mp4"},
        {"Elephants Dream", "https://commondatastorage.googleapis.com/gtv-videos-bucket/sample/ElephantsDream.mp4"},
        {"Sintel", "https://commondatastorage.googleapis.com/gtv-videos-bucket/sample/Sintel.mp4"},
    };
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{QStringLiteral("demo"), QStringLiteral("Demo Channels")}};
    c->movieCategories = {{QStringLiteral("demo"), QStringLiteral("Open Movies")}};
    // The bound must match the three rows of kLive. Ids count from 0 and names from 1, so l0 is
    // "Demo Channel 1".
    for (int i = 0; i < 3; ++i) {
        MediaItem::Fields f;
        f.id = u'l' + QString::number(i);
        f.name = QStringLiteral("Demo Channel %1").arg(i + 1);
        f.kind = MediaKind::live;
        f.url = QString::fromLatin1(kLive[i]);
        f.cat = QStringLiteral("demo");
        c->live.append(MediaItem(std::move(f)));
    }
    for (int i = 0; i < 3; ++i) {
        MediaItem::Fields f;
        // The letter in front keeps the film ids, m0 to m2, apart from the channel ids.
        f.id = u'm' + QString::number(i);
        f.name = QString::fromLatin1(kFilms[i][0]);
        f.kind = MediaKind::movie;
        f.url = QString::fromLatin1(kFilms[i][1]);
        f.cat = QStringLiteral("demo");
        f.rating = QStringLiteral("7.0");
        f.plot = QStringLiteral("Blender Foundation open movie (demo content).");
        c->movies.append(MediaItem(std::move(f)));
    }
    return c;
}

}  // namespace velmora
