/*
 * Turns a typed query and a kind filter into one flat list of entries for the console home, and
 * carries out what Enter, a tap or a command does. Nearly every input goes through refresh(),
 * which rebuilds the command suggestions and item groups, flattens them into entries and then
 * emits changed(). The counts, hint texts and preview are not stored: their getters work them out
 * from the current groups whenever a view reads them. Rows are addressed by a running index over
 * all groups, so the flattening and the row lookup must count alike. The selection is held as an
 * item key and survives a rebuild.
 */
#include "ui/layouts/console_view.h"

#include "l10n/l10n.h"
#include "services/guide/time_format.h"
#include "state/app_state.h"
#include "state/profiles_state.h"
#include "ui/routing/item_router.h"
#include "ui/kit/media_refs.h"

namespace velmora {

// These role names must match the keys of the blank map in refresh(); a role added in one place
// has to be added in the other.
ConsoleHomeModel::ConsoleHomeModel(QObject* parent)
    : QObject(parent),
      m_entries(new RowListModel(
          {"type", "word", "description", "title", "count", "number", "name", "favorite", "side", "row"}, this))
{
}

// QML calls this after setting the initial properties, so setProfiles() may already have run a
// refresh. The refresh at the end fills the groups from the feed attached here.
void ConsoleHomeModel::componentComplete()
{
    m_feed.attach(this, [this] { refresh(); }, false);
    // The item count and the results follow an index built on a worker when it is in.
    if (AppState* app = m_feed.app())
        connect(app, &AppState::searchIndexChanged, this, &ConsoleHomeModel::refresh);
    refresh();
}

void ConsoleHomeModel::setProfiles(ProfilesState* profiles)
{
    if (m_profiles == profiles)
        return;
    // The old watch is dropped first, so that a replaced ProfilesState no longer triggers
    // refreshes here. With null no new watch is made.
    disconnect(m_profilesWatch);
    m_profiles = profiles;
    if (profiles)
        m_profilesWatch = connect(profiles, &ProfilesState::changed, this, &ConsoleHomeModel::refresh);
    refresh();
}

// Surrounding blanks do not count: " a " is one character and no search, "ab" is one, and "/live"
// is left to the commands.
bool ConsoleHomeModel::searching() const
{
    const QString q = m_query.trimmed();
    return q.size() >= 2 && !q.startsWith(u'/');
}

QList<MediaItem> ConsoleHomeModel::rows() const
{
    QList<MediaItem> out;
    for (const ConsoleGroup& g : m_groups)
        out << g.items;
    return out;
}

// Only exactly one row takes the singular, so an empty search reads "0 results".
QString ConsoleHomeModel::resultCount() const
{
    if (!searching())
        return {};
    const qsizetype n = rows().size();
    return trf(n == 1 ? QStringLiteral("{n} result") : QStringLiteral("{n} results"), {{QStringLiteral("n"), n}});
}

// The label order follows the indexes setKind() accepts. Counts come from the groups already
// built: with three channels and two movies the labels are "all 5", "channels 3", "movies 2" and
// "series 0".
QStringList ConsoleHomeModel::chipLabels() const
{
    static const char* const labels[] = {"all", "channels", "movies", "series"};
    QStringList out;
    const QList<MediaItem> all = rows();
    for (int i = 0; i < 4; ++i) {
        QString label = QString::fromLatin1(labels[i]);
        if (searching()) {
            qsizetype n = all.size();
            if (i > 0) {
                const MediaKind kind = i == 1 ? MediaKind::live : i == 2 ? MediaKind::movie : MediaKind::series;
                n = std::count_if(all.cbegin(), all.cend(), [kind](const MediaItem& m) { return m.kind() == kind; });
            }
            label += u' ' + QString::number(n);
        }
        out << label;
    }
    return out;
}

QString ConsoleHomeModel::emptyText() const
{
    if (!m_suggestions.isEmpty() || !m_groups.isEmpty())
        return {};
    if (searching())
        return QStringLiteral("No match for \"") + m_query.trimmed() + QStringLiteral("\".");
    return velmora::tr(QStringLiteral("Type to find a channel, movie or series.\nStart with / for commands, such as /live or /guide."));
}

// A non-empty emptyText() outside a search means the typing hint is on show, the one state in
// which old searches are offered.
QStringList ConsoleHomeModel::recentSearches() const
{
    if (!emptyText().isEmpty() && !searching() && m_feed.app())
        return m_feed.app()->searches().mid(0, 6);
    return {};
}

QString ConsoleHomeModel::status() const
{
    AppState* app = m_feed.app();
    if (!app)
        return {};
    const int sources = app->sourceCount();
    QString text = QString::number(app->searchIndex().length()) + QStringLiteral(" items · ") + QString::number(sources)
                   + QStringLiteral(" source") + (sources == 1 ? QString() : QStringLiteral("s"));
    if (m_profiles && m_profiles->profiles().size() > 1)
        text += QStringLiteral(" · ") + m_profiles->current().name;
    // The time is read when the getter runs, so a binding shows a later one only after the next
    // changed().
    text += QStringLiteral(" · ") + fmtTime(Clock::current().now(), m_feed.use24h());
    return text;
}

std::optional<Programme> ConsoleHomeModel::onNow(const MediaItem& channel) const
{
    AppState* app = m_feed.app();
    if (!app)
        return std::nullopt;
    const QDateTime now = Clock::current().now();
    for (const Programme& p : app->programmesFor(channel)) {
        // The start is included and the stop is not, so when one programme ends at 21:00 and the
        // next begins then, 21:00 belongs to the second.
        if (p.start <= now && now < p.stop)
            return p;
    }
    return std::nullopt;
}

// Rebuilds in a fixed order: suggestions, groups, entries, then changed(). The signal comes last
// because the getters bound to it read the state set before it.
void ConsoleHomeModel::refresh()
{
    AppState* app = m_feed.app();
    // Suggestions depend on the query alone and so are there even without an application state,
    // when the groups are emptied.
    m_suggestions = matchCommands(m_query);
    if (app) {
        const QList<MediaItem> recents = app->recents();
        const QList<MediaItem> favorites = app->favoriteItems();
        const QSet<QString>& keys = app->favorites().set();
        const SearchIndex index = app->searchIndex();
        m_groups = consoleGroups(m_query, m_kind, ConsoleLists{recents, favorites, keys, index});
    } else {
        m_groups.clear();
    }

    // Every entry carries every role: the view's delegates require them all.
    const QVariantMap blank{{"type", QString()},  {"word", QString()},  {"description", QString()}, {"title", QString()},
                            {"count", 0},         {"number", QString()}, {"name", QString()},       {"favorite", false},
                            {"side", QString()},  {"row", -1}};
    const auto entry = [&blank](std::initializer_list<std::pair<const char*, QVariant>> values) {
        QVariantMap map = blank;
        for (const auto& [key, value] : values)
            map.insert(QString::fromLatin1(key), value);
        return map;
    };
    QList<QVariantMap> entries;
    for (const ConsoleCommand& c : std::as_const(m_suggestions))
        entries << entry({{"type", QStringLiteral("command")}, {"word", c.word}, {"description", c.description}});
    // Counts items only, not commands or headers. With groups of three and two items and no
    // commands, the first item of the second group is row 3 but entry 5. rowItem() relies on this
    // same count.
    int row = 0;
    for (const ConsoleGroup& g : std::as_const(m_groups)) {
        entries << entry({{"type", QStringLiteral("header")}, {"title", velmora::tr(g.title)}, {"count", int(g.items.size())}});
        for (const MediaItem& item : g.items) {
            // A channel shows the programme on air, or its category name when there is none; other
            // kinds show their rating. A rating of "0" is treated as no rating.
            const bool live = item.kind() == MediaKind::live;
            QString side;
            if (live) {
                if (const std::optional<Programme> p = onNow(item))
                    side = p->title;
                else if (app)
                    side = app->liveCategoryName(item);
            } else if (const QString rating = item.rating().value_or(QString()); !rating.isEmpty() && rating != u"0") {
                side = QStringLiteral("★ ") + rating;
            }
            // The visible number is the row plus one, so numbering runs on across groups. Other
            // kinds show a dot but still use up a number.
            entries << entry({{"type", QStringLiteral("row")},
                              {"number", live ? QString::number(row + 1) : QStringLiteral("·")},
                              {"name", item.name()},
                              {"favorite", app && app->isFavorite(item)},
                              {"side", side},
                              {"row", row}});
            ++row;
        }
    }
    m_entries->set(std::move(entries));
    Q_EMIT changed();
}

void ConsoleHomeModel::setQuery(const QString& text)
{
    // The selection goes even when the text is unchanged, and the preview then falls back to the
    // first row. That is why the early return below still emits changed().
    m_selectedKey.reset();
    if (m_query == text) {
        Q_EMIT changed();
        return;
    }
    m_query = text;
    refresh();
}

void ConsoleHomeModel::useSearch(const QString& text)
{
    m_query = text;
    refresh();
}

void ConsoleHomeModel::setKind(int index)
{
    // The range check must come before the cast below, as ConsoleKind is made straight from the
    // index.
    if (index < 0 || index > 3 || int(m_kind) == index)
        return;
    m_kind = ConsoleKind(index);
    refresh();
}

// Works on the groups of the last refresh. An invalid QVariant tells the caller to leave the
// prompt alone, while a valid empty string clears it, so the two must not be swapped.
QVariant ConsoleHomeModel::submit(const QString& prompt)
{
    const ConsoleAction action = consoleEnter(prompt, m_groups);
    switch (action.type) {
    case ConsoleAction::Type::none: return {};
    case ConsoleAction::Type::switchTab:
        // The query is cleared and the list rebuilt before the signal, so whoever handles
        // switchTab finds the console already reset.
        m_query.clear();
        refresh();
        Q_EMIT switchTab(action.tab);
        return QString();
    case ConsoleAction::Type::complete:
        m_query = action.text;
        refresh();
        return action.text;
    case ConsoleAction::Type::open:
        if (AppState* app = m_feed.app())
            app->rememberSearch(action.text);
        // Only a channel is opened with a queue; other kinds pass nullopt.
        ItemRouter::instance()->openItem(*action.item, action.item->kind() == MediaKind::live
                                                           ? std::optional(action.queue)
                                                           : std::nullopt);
        return {};
    }
    return {};
}

QVariant ConsoleHomeModel::chooseCommand(const QString& word)
{
    m_query = word;
    refresh();
    const QVariant changedPrompt = submit(word);
    // When submit() leaves the prompt alone, the chosen word is returned, because the prompt does
    // not hold it yet. A tab switch returns a valid empty string, which is passed on and clears
    // the prompt.
    return changedPrompt.isValid() ? changedPrompt : QVariant(word);
}

// Walks the groups with i as the first row of each. For groups of three and two items, row 4
// passes the first group, i becomes 3, and item 1 of the second is returned. A negative row or one
// past the end gives nullopt.
std::optional<MediaItem> ConsoleHomeModel::rowItem(int row) const
{
    int i = 0;
    for (const ConsoleGroup& g : m_groups) {
        if (row < i + g.items.size())
            return row >= i ? std::optional(g.items.at(row - i)) : std::nullopt;
        i += int(g.items.size());
    }
    return std::nullopt;
}

void ConsoleHomeModel::focusRow(int row)
{
    const std::optional<MediaItem> item = rowItem(row);
    if (!item || (m_selectedKey && *m_selectedKey == item->key()))
        return;
    // The key is kept rather than the row, since a refresh can move the item to another row.
    m_selectedKey = item->key();
    Q_EMIT changed();
}

void ConsoleHomeModel::tapRow(int row)
{
    const std::optional<MediaItem> item = rowItem(row);
    if (!item)
        return;
    // A search is remembered only when a result is opened from it, not while it is being typed.
    // The item is already a copy, independent of the groups.
    if (searching()) {
        if (AppState* app = m_feed.app())
            app->rememberSearch(m_query);
    }
    if (item->kind() == MediaKind::live)
        ItemRouter::instance()->openItem(*item, consoleChannelRows(m_groups));
    else
        ItemRouter::instance()->openItem(*item);
}

void ConsoleHomeModel::menuRow(int row)
{
    if (const std::optional<MediaItem> item = rowItem(row))
        ItemRouter::instance()->itemMenu(*item);
}

// If the selected key is not among the rows, the first row stands in. The key is not cleared, so
// the selection returns when the item does.
std::optional<MediaItem> ConsoleHomeModel::previewItem() const
{
    const QList<MediaItem> all = rows();
    if (m_selectedKey) {
        for (const MediaItem& item : all) {
            if (item.key() == *m_selectedKey)
                return item;
        }
    }
    if (!all.isEmpty())
        return all.first();
    return std::nullopt;
}

QVariant ConsoleHomeModel::preview() const
{
    const std::optional<MediaItem> item = previewItem();
    return item ? QVariant::fromValue(MediaItemRef(*item)) : QVariant();
}

bool ConsoleHomeModel::previewLive() const
{
    const std::optional<MediaItem> item = previewItem();
    return item && item->kind() == MediaKind::live;
}

QString ConsoleHomeModel::previewMeta() const
{
    const std::optional<MediaItem> item = previewItem();
    if (!item)
        return {};
    QString meta = item->kind() == MediaKind::live     ? QStringLiteral("channel")
                   : item->kind() == MediaKind::series ? QStringLiteral("series")
                                                       : QStringLiteral("movie");
    if (const QString rating = item->rating().value_or(QString()); !rating.isEmpty() && rating != u"0")
        meta += QStringLiteral(" · ★ ") + rating;
    return meta;
}

QString ConsoleHomeModel::previewText() const
{
    const std::optional<MediaItem> item = previewItem();
    if (!item)
        return {};
    // A channel is described by its current programme, so the text is empty between programmes or
    // when that programme has no description.
    if (item->kind() == MediaKind::live) {
        const std::optional<Programme> p = onNow(*item);
        return p && p->desc ? *p->desc : QString();
    }
    return item->plot().value_or(QString());
}

}  // namespace velmora
