#pragma once

#include "models/media_item.h"
#include "services/library/search_index.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <span>

namespace velmora {

// A slash command of the console: its word ("/live"), an English description shown as it is, and the shell
// tab it switches to (none for the two list modes, which show a list in place).
struct ConsoleCommand {
    QString word;
    QString description;
    std::optional<int> tab;

    friend bool operator==(const ConsoleCommand&, const ConsoleCommand&) = default;
};

// The nine commands in the order they are suggested.
std::span<const ConsoleCommand> consoleCommands();

// The commands whose word begins with the first word of the text (trimmed, lower case); none unless the text
// begins with "/".
QList<ConsoleCommand> matchCommands(QStringView text);
// The command the text names: an exact word, else the only command its prefix matches; none when ambiguous.
std::optional<ConsoleCommand> exactCommand(QStringView text);

// The console's kind filter.
enum class ConsoleKind { all, live, movie, series };

// One titled group of the console's rows; the title is the English text (translated where drawn).
struct ConsoleGroup {
    QString title;
    QList<MediaItem> items;
};

// What the console lists for a query: a list mode's group, the recent and saved titles for a short query, or
// the search results split into channels, films and series.
struct ConsoleLists {
    const QList<MediaItem>& recents;        // newest first
    const QList<MediaItem>& favoriteItems;  // favourites found in the shown catalogue, saved order
    const QSet<QString>& favoriteKeys;
    const SearchIndex& index;
};
QList<ConsoleGroup> consoleGroups(QStringView query, ConsoleKind kind, const ConsoleLists& lists);

// What Enter in the prompt does.
struct ConsoleAction {
    enum class Type { none, switchTab, complete, open };
    Type type = Type::none;
    int tab = -1;                     // switchTab
    QString text;                     // complete: the prompt's new text; open: the text to remember
    std::optional<MediaItem> item;    // open
    QList<MediaItem> queue;           // open: the channel rows for a channel, else empty
};
ConsoleAction consoleEnter(QStringView prompt, const QList<ConsoleGroup>& groups);

// The channels among the rows, in row order: the zapping list of an opened channel.
QList<MediaItem> consoleChannelRows(const QList<ConsoleGroup>& groups);

}  // namespace velmora
