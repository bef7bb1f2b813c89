#include "ui/layouts/home_layouts.h"

#include <algorithm>

namespace velmora {

namespace {

// "1 show", "2 shows": the singular word is given where it differs.
QString count(int n, const char* word, const char* one = nullptr)
{
    return QString::number(n) + QLatin1String(n == 1 && one ? one : word);
}

}  // namespace

QList<MediaItem> firstItems(const QList<MediaItem>& items, qsizetype n) { return items.mid(0, std::min(n, items.size())); }

std::optional<FeaturePick> pickFeature(const QList<MediaItem>& recents, const Catalog& shown)
{
    if (!recents.isEmpty())
        return FeaturePick{recents.first(), true};
    if (!shown.movies.isEmpty())
        return FeaturePick{shown.movies.first(), false};
    if (!shown.live.isEmpty())
        return FeaturePick{shown.live.first(), false};
    return std::nullopt;
}

QString easyGreetingKey(int hour)
{
    if (hour < 5)
        return QStringLiteral("Still up?");
    if (hour < 12)
        return QStringLiteral("Good morning");
    if (hour < 18)
        return QStringLiteral("Good afternoon");
    return QStringLiteral("Good evening");
}

QString hubGreetingKey(int hour)
{
    return hour < 5 ? QStringLiteral("Good night") : easyGreetingKey(hour);
}

QString kindWordKey(MediaKind kind)
{
    switch (kind) {
    case MediaKind::live: return QStringLiteral("Live");
    case MediaKind::series: return QStringLiteral("Series");
    case MediaKind::movie: break;
    }
    return QStringLiteral("Movie");
}

QString factsLine(const QString& kindWord, const std::optional<QString>& rating)
{
    if (!rating || rating->isEmpty() || *rating == u"0")
        return kindWord;
    return kindWord + QStringLiteral("  ·  ") + QStringLiteral("★ ") + *rating;
}

std::optional<MediaItem> watchTvChannel(const QList<MediaItem>& recents, const QList<MediaItem>& live)
{
    if (live.isEmpty())
        return std::nullopt;
    const auto last = std::find_if(recents.cbegin(), recents.cend(),
                                   [](const MediaItem& i) { return i.kind() == MediaKind::live; });
    if (last != recents.cend()) {
        const QString& key = last->key();
        const auto inList = std::find_if(live.cbegin(), live.cend(), [&key](const MediaItem& i) { return i.key() == key; });
        if (inList != live.cend())
            return *inList;
    }
    return live.first();
}

std::optional<MediaItem> continueItem(const QList<MediaItem>& recents)
{
    for (const MediaItem& item : recents)
        if (item.kind() != MediaKind::live)
            return item;
    return std::nullopt;
}

QList<HubTile> hubTiles(const HubCounts& c, bool wide, bool animeVisible)
{
    const auto tile = [](const char* name, const char* title, QString subtitle, const char* icon, QRgb from, QRgb to,
                         int tab) {
        HubTile t;
        t.name = QString::fromLatin1(name);
        t.title = QString::fromLatin1(title);
        t.subtitle = std::move(subtitle);
        t.icon = QString::fromLatin1(icon);
        t.from = QColor::fromRgba(from);
        t.to = QColor::fromRgba(to);
        t.tab = tab;
        return t;
    };
    QList<HubTile> out;
    HubTile live = tile("live", "Live TV", count(c.live, " channels", " channel"), "live_tv_outlined", 0xFF1FC4AF, 0xFF0B5F78, 1);
    live.big = true;
    if (!c.firstChannel.isEmpty())
        live.badge = QStringLiteral("On now: ") + c.firstChannel;
    out << live;
    out << tile("movies", "Movies", count(c.movies, " titles", " title"), "movie_outlined", 0xFFFF5D8F, 0xFFA3214F, 3);
    out << tile("series", "Series", count(c.series, " shows", " show"), "layers", 0xFF8C6BFF, 0xFF43228F, 4);
    HubTile guide = tile("guide", "Guide", QStringLiteral("Now and next"), "list", 0xFF4C8DFF, 0xFF1C3F96, 2);
    guide.subtitleKey = true;
    out << guide;
    out << tile("favorites", "Favorites", count(c.favorites, " saved"), "star_border", 0xFFFFB02E, 0xFFB25A0A,
                kMyListsTarget);
    HubTile search = tile("search", "Search", QString(), "search", 0xFF30334A, 0xFF262836, 5);
    search.compact = true;
    out << search;
    if (animeVisible) {
        HubTile anime = tile("anime", "Anime", wide ? QString() : count(c.anime, " titles", " title"), "auto_awesome_outlined",
                             0xFFFF7A59, 0xFF9C2F4A, 7);
        anime.compact = wide;
        out << anime;
    }
    HubTile settings = tile("settings", "Settings", QString(), "settings_outlined", 0xFF30334A, 0xFF262836, 6);
    settings.compact = true;
    out << settings;
    return out;
}

qreal stackedHeight(qreal band, qreal gap, int count)
{
    if (count <= 0)
        return 0;
    return std::max<qreal>(0, (band - gap * (count - 1)) / count);
}

TitledList hubShelf(const QList<MediaItem>& recents, const QList<MediaItem>& live)
{
    if (!recents.isEmpty())
        return {QStringLiteral("Continue watching"), recents};
    return {QStringLiteral("Live now"), firstItems(live, 20)};
}

QList<IndexLine> indexLines(const IndexCounts& c)
{
    QList<IndexLine> out;
    out << IndexLine{QStringLiteral("Live now"), c.live, 1};
    out << IndexLine{QStringLiteral("Continue"), c.recents, kNoTab};
    out << IndexLine{QStringLiteral("Movies"), c.movies, 3};
    out << IndexLine{QStringLiteral("Series"), c.series, 4};
    if (c.animeVisible)
        out << IndexLine{QStringLiteral("Anime"), c.anime, 7};
    if (c.lumbraVisible)
        out << IndexLine{QStringLiteral("Lumbra"), std::nullopt, 8};
    out << IndexLine{QStringLiteral("Guide"), std::nullopt, 2};
    out << IndexLine{QStringLiteral("Settings"), std::nullopt, 6};
    return out;
}

int indexSelection(std::optional<int> stored, bool hasRecents, int lineCount)
{
    const int chosen = stored.value_or(hasRecents ? 1 : 0);
    return std::clamp(chosen, 0, std::max(0, lineCount - 1));
}

qreal indexLineSize(bool wide, qreal windowWidth)
{
    if (wide)
        return 64;
    return std::clamp<qreal>(windowWidth * 0.15, 40, 72);
}

int indexCountSize(qreal lineSize) { return lineSize > 50 ? 20 : 15; }

IndexPanel indexPanel(const QString& label, const QList<MediaItem>& recents, const Catalog& shown)
{
    IndexPanel p;
    p.icon = QStringLiteral("play_arrow");
    if (label == u"Live now" || label == u"Guide") {
        p.items = firstItems(shown.live, 3);
        p.kicker = label == u"Guide" ? QStringLiteral("The TV guide") : QStringLiteral("On now");
    } else if (label == u"Continue") {
        p.items = firstItems(recents, 3);
        p.kicker = QStringLiteral("Continue · ") + QString::number(recents.size())
                   + (recents.size() == 1 ? QStringLiteral(" title") : QStringLiteral(" titles"));
    } else if (label == u"Movies") {
        p.items = firstItems(shown.movies, 3);
        p.kicker = QStringLiteral("In Movies");
    } else if (label == u"Series") {
        p.items = firstItems(shown.series, 3);
        p.kicker = QStringLiteral("In Series");
    } else if (label == u"Settings") {
        p.kicker = QStringLiteral("Settings");
        p.icon = QStringLiteral("tune");
    } else {
        // The anime and companion lines list nothing here: their own tabs show them.
        p.kicker = label;
    }
    if (p.items.isEmpty()) {
        if (label == u"Settings") {
            p.emptyText = QStringLiteral("Layout, TV size, playback, sources and more.");
            p.emptyTranslated = true;
        } else if (label == u"Continue") {
            p.emptyText = QStringLiteral("Nothing started yet. Titles you watch show up here.");
            p.emptyTranslated = true;
        } else {
            p.emptyText = QStringLiteral("Nothing here yet.");
        }
    }
    return p;
}

QString indexSubLine(const MediaItem& item, std::optional<std::chrono::milliseconds> resume)
{
    if (resume) {
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(*resume).count();
        return QStringLiteral("Resume ") + QString::number(minutes) + QStringLiteral(" min");
    }
    switch (item.kind()) {
    case MediaKind::series: return QStringLiteral("Series");
    case MediaKind::movie: return QStringLiteral("Movie");
    case MediaKind::live: break;
    }
    return QStringLiteral("Live channel");
}

}  // namespace velmora
