// Fuzzes the playlist reader: any bytes must parse without a crash, a sanitizer report or a broken result.
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF
//   cmake --build build-fuzz --target fuzz_m3u
//   build-fuzz/fuzz/fuzz_m3u -dict=fuzz/fuzz_m3u.dict -max_len=4096 CORPUS_DIR
#include "services/provider/m3u_parser.h"

#include <QSet>
#include <cstdint>
#include <cstdlib>

using namespace velmora;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool isFilm(const QString& url)
{
    return url.contains(u"/movie/") || url.contains(u"/series/");
}

// Ids are unique across both lists (they name the entry, not its place); every item's category is listed
// exactly once for its kind; every listed category has an item.
void checkCatalog(const Catalog& c)
{
    check(c.series.isEmpty() && c.seriesCategories.isEmpty());
    const qsizetype total = c.live.size() + c.movies.size();
    QSet<QString> ids;
    auto checkItems = [&](const QList<MediaItem>& items, MediaKind kind, const QList<Category>& cats) {
        QSet<QString> catIds, used;
        for (const Category& cat : cats) {
            check(cat.id == cat.name);
            check(!catIds.contains(cat.id));
            catIds.insert(cat.id);
        }
        for (const MediaItem& item : items) {
            check(!item.id().isEmpty() && !ids.contains(item.id()));
            ids.insert(item.id());
            check(item.kind() == kind);
            check(item.url() && !item.url()->isEmpty() && !item.url()->startsWith(u'#'));
            check(isFilm(*item.url()) == (kind == MediaKind::movie));
            check(!item.cat().isEmpty() && catIds.contains(item.cat()));
            check(item.arch() == 0 && !item.rating() && !item.plot() && !item.src());
            check(!item.hdr() || !item.hdr()->isEmpty());
            used.insert(item.cat());
        }
        check(used.size() == catIds.size());
    };
    checkItems(c.live, MediaKind::live, c.liveCategories);
    checkItems(c.movies, MediaKind::movie, c.movieCategories);
    check(ids.size() == total);
    check(!c.epgUrl || !c.epgUrl->isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Catalog c = parseM3u(bytes);
    checkCatalog(c);

    // Merging a playlist with itself keeps only the first copy of every address.
    const Catalog once = mergeCatalogs({c});
    const Catalog twice = mergeCatalogs({c, c});
    check(twice.live.size() == once.live.size() && twice.movies.size() == once.movies.size());
    check(twice.liveCategories == once.liveCategories && twice.movieCategories == once.movieCategories);
    return 0;
}
