#pragma once

// What the daylight, easy, glass, hub and index homes decide: which title they feature, what they greet
// with at an hour, the facts under a title, the hub's tiles, the index's lines, sizes and preview panel.
// Pure functions over the catalogue and the personal lists; the views only lay the results out.

#include "models/media_item.h"

#include <QColor>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

namespace velmora {

// The first n items of a list (all of a shorter one).
QList<MediaItem> firstItems(const QList<MediaItem>& items, qsizetype n);

// ---- titles and greetings

// The featured title: the newest recently watched item (resumed), else the first film, else the first channel.
struct FeaturePick {
    MediaItem item;
    bool resumed = false;
};
std::optional<FeaturePick> pickFeature(const QList<MediaItem>& recents, const Catalog& shown);

// The greeting key of the easy home for an hour 0..23: "Still up?" before five.
QString easyGreetingKey(int hour);
// The greeting key of the hub home for an hour 0..23: "Good night" before five.
QString hubGreetingKey(int hour);

// "Live", "Series" or "Movie": the English key of the word for an item's kind.
QString kindWordKey(MediaKind kind);
// The kind word, then "★ " and the rating when the rating is neither empty nor "0", joined by "  ·  ".
QString factsLine(const QString& kindWord, const std::optional<QString>& rating);

// ---- easy home

// The channel "Watch TV" opens: the newest watched channel while it is still in the live list (by key),
// else the first channel; none when the list is empty (the button then goes to the Live tab).
std::optional<MediaItem> watchTvChannel(const QList<MediaItem>& recents, const QList<MediaItem>& live);
// The newest watched item that is not a live channel.
std::optional<MediaItem> continueItem(const QList<MediaItem>& recents);

// ---- hub home

// The destination of a tile that opens My lists instead of a tab.
inline constexpr int kMyListsTarget = -1;

struct HubTile {
    QString name;      // "live", "movies", ... (the view places tiles by it)
    QString title;     // English key
    QString subtitle;  // shown as it is (counts with untranslated words); "" for none
    bool subtitleKey = false;  // the subtitle is an English key the view translates
    QString badge;     // "" for none
    QString icon;
    QColor from;
    QColor to;
    int tab = 0;       // a shell tab, or kMyListsTarget
    bool big = false;
    bool compact = false;
};

struct HubCounts {
    int live = 0;
    int movies = 0;
    int series = 0;
    int favorites = 0;
    int anime = 0;
    QString firstChannel;  // the name of the first channel of the live list, "" for none
};

// The launcher's tiles in table order. Anime is only there when its tab is visible.
QList<HubTile> hubTiles(const HubCounts& counts, bool wide, bool animeVisible);
// `count` equal heights stacked in `band` with `gap` between them.
qreal stackedHeight(qreal band, qreal gap, int count);

// The hub's shelf: "Continue watching" with the whole history when there is one, else "Live now" with the
// first 20 channels.
struct TitledList {
    QString title;  // English key
    QList<MediaItem> items;
};
TitledList hubShelf(const QList<MediaItem>& recents, const QList<MediaItem>& live);

// ---- index home

inline constexpr int kNoTab = -1;

struct IndexLine {
    QString label;             // English, shown unchanged in every language
    std::optional<int> count;  // none: no count beside the label
    int tab = kNoTab;          // none for the Continue line
};

struct IndexCounts {
    int live = 0;
    int recents = 0;
    int movies = 0;
    int series = 0;
    int anime = 0;
    bool animeVisible = false;
    bool lumbraVisible = false;
};

QList<IndexLine> indexLines(const IndexCounts& counts);
// The highlighted line: the stored one, or Continue (1) with a history and Live now (0) without, clamped
// to the lines there are.
int indexSelection(std::optional<int> stored, bool hasRecents, int lineCount);
// The type size of a line: 64 when wide, else 15 % of the window width within 40..72.
qreal indexLineSize(bool wide, qreal windowWidth);
// The size of the count beside a line: 20 above a line size of 50, else 15.
int indexCountSize(qreal lineSize);

// What the wide panel shows for a line.
struct IndexPanel {
    QList<MediaItem> items;   // at most three
    QString kicker;           // shown through the translation table
    QString emptyText;        // "" when there are items
    bool emptyTranslated = false;
    QString icon;             // the art box's icon when no poster covers it
};
IndexPanel indexPanel(const QString& label, const QList<MediaItem>& recents, const Catalog& shown);
// The sub-line under an item: "Resume N min" with a saved position, else the kind in English.
QString indexSubLine(const MediaItem& item, std::optional<std::chrono::milliseconds> resume);

}  // namespace velmora
