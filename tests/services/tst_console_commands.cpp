/*
 * Follows a console prompt from the typed text to what Enter does. matchCommands and exactCommand
 * interpret a slash word, consoleGroups turns the prompt and the user's lists into titled groups,
 * and consoleEnter picks an action from the prompt and those groups. Results are flattened into
 * short strings, so each table row can state its whole expected outcome as text. All lists come
 * from one small catalogue, in which positions matter.
 */
#include "services/curation/console_commands.h"

#include <QTest>

using namespace velmora;

namespace {

MediaItem item(MediaKind kind, const QString& id, const QString& name)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.cat = QStringLiteral("1");
    return MediaItem(f);
}

// A catalogue where "star" names two channels, a film and a series.
CatalogPtr catalog()
{
    // The tests fetch items by position: the third channel is "Weather", the second film "Quiet
    // Days", and the films from the third on are the ten "Saved" ones.
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"1", "News"}};
    c->movieCategories = {{"1", "Drama"}};
    c->seriesCategories = {{"1", "Drama"}};
    c->live = {item(MediaKind::live, "1", "Star News"), item(MediaKind::live, "2", "Star Sports"),
               item(MediaKind::live, "3", "Weather")};
    c->movies = {item(MediaKind::movie, "10", "Star Voyage"), item(MediaKind::movie, "11", "Quiet Days")};
    c->series = {item(MediaKind::series, "20", "Star Crew")};
    // Ten are enough to show the limit of eight favourites in the short list.
    for (int i = 0; i < 10; ++i)
        c->movies << item(MediaKind::movie, QString::number(100 + i), QStringLiteral("Saved %1").arg(i));
    return c;
}

QStringList words(const QList<ConsoleCommand>& commands)
{
    QStringList out;
    for (const ConsoleCommand& c : commands)
        out << c.word;
    return out;
}

// Groups as "TITLE: name, name".
QStringList describe(const QList<ConsoleGroup>& groups)
{
    QStringList out;
    for (const ConsoleGroup& g : groups) {
        QStringList names;
        for (const MediaItem& i : g.items)
            names << i.name();
        // A group without items still gives its title and a colon, so an empty group can be told
        // from no group at all.
        out << g.title + u':' + names.join(u',');
    }
    return out;
}

}  // namespace

// The console's slash commands, its grouped lists and what Enter does.
class TestConsoleCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commands_data();
    void commands();
    void groups_data();
    void groups();
    void enter_data();
    void enter();
};

void TestConsoleCommands::commands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("matches");
    QTest::addColumn<QString>("exact");  // "" for none
    // Matches come back in this order, whatever was typed.
    const QStringList all{"/live", "/guide", "/movies", "/series", "/anime", "/search", "/settings", "/list", "/recent"};
    QTest::newRow("slash") << "/" << all << "";
    QTest::newRow("/s") << "/s" << QStringList{"/series", "/search", "/settings"} << "";
    QTest::newRow("/se") << "/se" << QStringList{"/series", "/search", "/settings"} << "";
    // The shortest form that fits one command only. That is enough for an exact match; the word
    // need not be complete.
    QTest::newRow("/ser") << "/ser" << QStringList{"/series"} << "/series";
    QTest::newRow("/l") << "/l" << QStringList{"/live", "/list"} << "";
    QTest::newRow("/li") << "/li" << QStringList{"/live", "/list"} << "";
    // One letter more than "/li" rules out "/live".
    QTest::newRow("/lis") << "/lis" << QStringList{"/list"} << "/list";
    QTest::newRow("/mo") << "/mo" << QStringList{"/movies"} << "/movies";
    QTest::newRow("/r") << "/r" << QStringList{"/recent"} << "/recent";
    // Only the first word is compared, after leading blanks. The rest of the prompt does not
    // matter.
    QTest::newRow("more words") << "  /live  news\tnow" << QStringList{"/live"} << "/live";
    QTest::newRow("upper case") << "/LIVE" << QStringList{"/live"} << "/live";
    // The command has to begin with the typed word, not the other way round.
    QTest::newRow("too long") << "/lives" << QStringList{} << "";
    QTest::newRow("no slash") << "live" << QStringList{} << "";
    QTest::newRow("empty") << "" << QStringList{} << "";
}

void TestConsoleCommands::commands()
{
    QFETCH(QString, text);
    QFETCH(QStringList, matches);
    QFETCH(QString, exact);
    QCOMPARE(words(matchCommands(text)), matches);
    const std::optional<ConsoleCommand> c = exactCommand(text);
    // An empty text stands for no command, as in the table.
    QCOMPARE(c ? c->word : QString(), exact);
}

void TestConsoleCommands::groups_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("history");  // recents and favourites present
    QTest::addColumn<QStringList>("groups");
    // Without a search the recent items come first, then the first eight of the ten favourites.
    QTest::newRow("empty prompt") << "" << int(ConsoleKind::all) << true
                                  << QStringList{"CONTINUE WATCHING:Weather,Quiet Days",
                                                 "MY LIST:Saved 0,Saved 1,Saved 2,Saved 3,Saved 4,Saved 5,Saved 6,Saved 7"};
    // One character is too short to search, so the groups are those of the empty prompt. The film
    // "Quiet Days" shows that the live kind is not applied.
    QTest::newRow("one character, kind ignored") << "s" << int(ConsoleKind::live) << true
                                                 << QStringList{"CONTINUE WATCHING:Weather,Quiet Days",
                                                                "MY LIST:Saved 0,Saved 1,Saved 2,Saved 3,Saved 4,Saved 5,Saved 6,Saved 7"};
    // Here groups with nothing in them are left out.
    QTest::newRow("one character, no history") << "s" << int(ConsoleKind::all) << false << QStringList{};
    // The command lifts the limit of eight and, like the short prompt, ignores the kind: all these
    // favourites are films.
    QTest::newRow("/list: every favourite") << "/list" << int(ConsoleKind::live) << true
                                            << QStringList{"MY LIST:Saved 0,Saved 1,Saved 2,Saved 3,Saved 4,Saved 5,"
                                                           "Saved 6,Saved 7,Saved 8,Saved 9"};
    // A command that asks for a list shows its group even when it is empty, unlike the short
    // prompt above.
    QTest::newRow("/lis completes the list") << "/lis" << int(ConsoleKind::all) << false << QStringList{"MY LIST:"};
    QTest::newRow("/recent without history") << "/recent" << int(ConsoleKind::all) << false
                                             << QStringList{"WATCHED LATELY:"};
    // This command leads to another tab and has no list to show.
    QTest::newRow("/guide") << "/guide" << int(ConsoleKind::all) << true << QStringList{};
    // "/live" and "/list" both fit, so no list is chosen.
    QTest::newRow("/l ambiguous") << "/l" << int(ConsoleKind::all) << true << QStringList{};
    QTest::newRow("search") << "star" << int(ConsoleKind::all) << false
                            << QStringList{"CHANNELS:Star News,Star Sports", "MOVIES:Star Voyage", "SERIES:Star Crew"};
    // A recently watched channel ranks first in its group.
    QTest::newRow("search films only") << "star" << int(ConsoleKind::movie) << false << QStringList{"MOVIES:Star Voyage"};
    // A search that finds nothing does not fall back to the recent items and favourites.
    QTest::newRow("no match") << "zzzz" << int(ConsoleKind::all) << true << QStringList{};
}

void TestConsoleCommands::groups()
{
    QFETCH(QString, query);
    QFETCH(int, kind);
    QFETCH(bool, history);
    QFETCH(QStringList, groups);
    const CatalogPtr c = catalog();
    const SearchIndex index = SearchIndex::of(*c);
    QList<MediaItem> recents, favorites;
    QSet<QString> favoriteKeys;
    if (history) {
        recents = {c->live.at(2), c->movies.at(1)};
        favorites = c->movies.mid(2);
        // The keys repeat the list of favourites as a set and have to agree with it.
        for (const MediaItem& i : favorites)
            favoriteKeys.insert(i.key());
    }
    const ConsoleLists lists{recents, favorites, favoriteKeys, index};
    // The kind is stored as a plain int in the table and turned back into its enum here.
    QCOMPARE(describe(consoleGroups(query, ConsoleKind(kind), lists)), groups);
}

void TestConsoleCommands::enter_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("action");
    const QString none = QStringLiteral("none");
    // Every command fits a lone slash, so Enter has nothing definite to do.
    QTest::newRow("slash alone") << "/" << none;
    QTest::newRow("/s ambiguous") << "/s" << none;
    QTest::newRow("/ser") << "/ser" << "tab 4";
    QTest::newRow("/anime") << "/anime" << "tab 7";
    // A unique match for a list command fills in the full word instead of switching tabs as "/ser"
    // does.
    QTest::newRow("/lis completes") << "/lis" << "complete /list";
    QTest::newRow("/r completes") << " /r " << "complete /recent";
    QTest::newRow("/lives") << "/lives" << none;
    // Enter opens the first item of the first group. For a channel the queue is that group alone,
    // so the film and the series found by "star" stay out of it.
    QTest::newRow("search on a channel") << "star" << "open Star News, queue Star News+Star Sports, remember star";
    // A film is opened without a queue. The match is on the second word of its name.
    QTest::newRow("search on a film") << "voyage" << "open Star Voyage, remember voyage";
    QTest::newRow("no match") << "zzzz" << none;
    // The text to remember is the prompt, which is empty here, so the expected string ends in a
    // blank.
    QTest::newRow("short prompt opens the latest") << "" << "open Weather, queue Weather, remember ";
}

void TestConsoleCommands::enter()
{
    QFETCH(QString, prompt);
    QFETCH(QString, action);
    const CatalogPtr c = catalog();
    const SearchIndex index = SearchIndex::of(*c);
    // One recent channel and no favourites, so with an empty prompt "Weather" is the only item
    // Enter can open.
    const QList<MediaItem> recents{c->live.at(2)};
    const QList<MediaItem> favorites;
    const QSet<QString> keys;
    const ConsoleLists lists{recents, favorites, keys, index};
    // Both calls need the same prompt, because the action is taken from the groups that this
    // prompt produced.
    const ConsoleAction a = consoleEnter(prompt, consoleGroups(prompt, ConsoleKind::all, lists));
    QString got;
    // There is no default branch: a type not listed would leave the text empty and fail the
    // comparison.
    switch (a.type) {
    case ConsoleAction::Type::none: got = "none"; break;
    case ConsoleAction::Type::switchTab: got = QStringLiteral("tab %1").arg(a.tab); break;
    case ConsoleAction::Type::complete: got = "complete " + a.text; break;
    case ConsoleAction::Type::open: {
        // The item is read only for this type; the other branches do not touch it.
        got = "open " + a.item->name();
        QStringList queue;
        for (const MediaItem& i : a.queue)
            queue << i.name();
        // An empty queue is left out of the text, which is how the film row differs from the
        // channel row.
        if (!queue.isEmpty())
            got += ", queue " + queue.join(u'+');
        got += ", remember " + a.text;
        break;
    }
    }
    QCOMPARE(got, action);
}

QTEST_GUILESS_MAIN(TestConsoleCommands)
#include "tst_console_commands.moc"
