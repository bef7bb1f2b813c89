/*
 * Interprets the text of a console prompt, both for the rows it shows and for what Enter does.
 * Text starting with a slash is matched against a fixed command table; other text lists recent and
 * saved titles or runs a search. The rows built for a query are handed back in when Enter is
 * pressed, so the item opened is the first one in those rows. The functions keep no state between
 * calls.
 */
#include "services/curation/console_commands.h"

#include <array>

namespace velmora {

std::span<const ConsoleCommand> consoleCommands()
{
    // Static, so the returned span stays valid after the call.
    static const std::array<ConsoleCommand, 9> table{{
        {QStringLiteral("/live"), QStringLiteral("live channels"), 1},
        {QStringLiteral("/guide"), QStringLiteral("what is on"), 2},
        {QStringLiteral("/movies"), QStringLiteral("movies"), 3},
        {QStringLiteral("/series"), QStringLiteral("series"), 4},
        {QStringLiteral("/anime"), QStringLiteral("anime"), 7},
        {QStringLiteral("/search"), QStringLiteral("the full search screen"), 5},
        {QStringLiteral("/settings"), QStringLiteral("settings, sources and profiles"), 6},
        {QStringLiteral("/list"), QStringLiteral("my list"), std::nullopt},
        {QStringLiteral("/recent"), QStringLiteral("watched lately"), std::nullopt},
    }};
    return table;
}

namespace {

// The first word of the trimmed, lower-cased text, split at runs of white space; empty unless it is a command.
QString firstWord(QStringView text)
{
    const QString t = text.trimmed().toString().toLower();
    // Only the first word counts: " /Live now" gives "/live". A lone "/" gives "/", which is a
    // prefix of every command and so suggests the whole table.
    if (!t.startsWith(u'/'))
        return {};
    qsizetype end = 0;
    while (end < t.size() && !t[end].isSpace())
        ++end;
    return t.left(end);
}

}  // namespace

QList<ConsoleCommand> matchCommands(QStringView text)
{
    const QString word = firstWord(text);
    QList<ConsoleCommand> out;
    if (word.isEmpty())
        return out;
    for (const ConsoleCommand& c : consoleCommands()) {
        if (c.word.startsWith(word))
            out << c;
    }
    return out;
}

std::optional<ConsoleCommand> exactCommand(QStringView text)
{
    const QString word = firstWord(text);
    const QList<ConsoleCommand> matches = matchCommands(text);
    // The exact word is looked for first, so a command would still be reachable if its word also
    // began a longer one. Otherwise a prefix must be unique: "/mo" gives /movies, while "/li" fits
    // both /live and /list and gives nothing.
    for (const ConsoleCommand& c : matches) {
        if (c.word == word)
            return c;
    }
    if (matches.size() == 1)
        return matches.first();
    return std::nullopt;
}

QList<ConsoleGroup> consoleGroups(QStringView query, ConsoleKind kind, const ConsoleLists& lists)
{
    const QString q = query.trimmed().toString();
    QList<ConsoleGroup> groups;
    // Slash text is not searched for. A command that switches tabs, an ambiguous prefix and an
    // unknown word all give no groups.
    if (q.startsWith(u'/')) {
        const std::optional<ConsoleCommand> c = exactCommand(q);
        if (c && c->word == u"/list")
            groups << ConsoleGroup{QStringLiteral("MY LIST"), lists.favoriteItems};
        else if (c && c->word == u"/recent")
            groups << ConsoleGroup{QStringLiteral("WATCHED LATELY"), lists.recents};
        return groups;
    }
    // Below two characters there is no search; up to eight entries of each list are shown instead,
    // and an empty list gets no heading.
    if (q.size() < 2) {
        if (!lists.recents.isEmpty())
            groups << ConsoleGroup{QStringLiteral("CONTINUE WATCHING"), lists.recents.mid(0, 8)};
        if (!lists.favoriteItems.isEmpty())
            groups << ConsoleGroup{QStringLiteral("MY LIST"), lists.favoriteItems.mid(0, 8)};
        return groups;
    }
    QSet<QString> recentKeys;
    for (const MediaItem& item : lists.recents)
        recentKeys.insert(item.key());
    SearchFilters filters;
    switch (kind) {
    // Leaves the kinds of the filter as they are by default.
    case ConsoleKind::all: break;
    case ConsoleKind::live: filters.kinds = {MediaKind::live}; break;
    case ConsoleKind::movie: filters.kinds = {MediaKind::movie}; break;
    case ConsoleKind::series: filters.kinds = {MediaKind::series}; break;
    }
    filters.sort = SearchSort::best;
    const QList<MediaItem> found = lists.index.search(q, lists.favoriteKeys, filters, recentKeys);
    // Fixes the order of the groups whatever the ranking: if a film ranks above a channel, the
    // channels still come first. Within a group the order of the search is kept.
    static const std::pair<MediaKind, const char16_t*> order[] = {
        {MediaKind::live, u"CHANNELS"}, {MediaKind::movie, u"MOVIES"}, {MediaKind::series, u"SERIES"}};
    for (const auto& [k, title] : order) {
        ConsoleGroup group{QString::fromUtf16(title), {}};
        for (const MediaItem& item : found) {
            if (item.kind() == k)
                group.items << item;
        }
        // Empty groups are left out, so no heading stands without rows.
        if (!group.items.isEmpty())
            groups << group;
    }
    return groups;
}

QList<MediaItem> consoleChannelRows(const QList<ConsoleGroup>& groups)
{
    QList<MediaItem> out;
    // Walks all groups, not just the one with the opened channel. A channel listed in two of them
    // appears twice.
    for (const ConsoleGroup& g : groups) {
        for (const MediaItem& item : g.items) {
            if (item.kind() == MediaKind::live)
                out << item;
        }
    }
    return out;
}

ConsoleAction consoleEnter(QStringView prompt, const QList<ConsoleGroup>& groups)
{
    const QString t = prompt.trimmed().toString();
    ConsoleAction action;
    if (t.startsWith(u'/')) {
        const std::optional<ConsoleCommand> c = exactCommand(t);
        if (!c)
            return action;
        // "/gui" resolves to /guide and switches to tab 2. A command without a tab completes the
        // prompt instead: "/rec" becomes "/recent", whose rows consoleGroups then lists.
        if (c->tab) {
            action.type = ConsoleAction::Type::switchTab;
            action.tab = *c->tab;
        } else {
            action.type = ConsoleAction::Type::complete;
            action.text = c->word;
        }
        return action;
    }
    // The first row of the first group that has rows is opened. With no rows at all the action
    // stays none, and Enter does nothing.
    for (const ConsoleGroup& g : groups) {
        if (g.items.isEmpty())
            continue;
        const MediaItem& first = g.items.first();
        action.type = ConsoleAction::Type::open;
        action.text = t;
        action.item = first;
        // The kind of the opened item decides: a film leaves the queue empty even when channels
        // are among the rows.
        if (first.kind() == MediaKind::live)
            action.queue = consoleChannelRows(groups);
        return action;
    }
    return action;
}

}  // namespace velmora
