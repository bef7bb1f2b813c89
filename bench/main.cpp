/*
 * Picks one benchmark by the first command-line word and hands it the remaining arguments. The
 * help text and the dispatch read the same table, so a new row shows up in both. The exit code is
 * whatever the chosen function returns, or 2 when the word is absent or matches no row.
 */
#include "bench.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

using namespace velmora::bench;

namespace {

// Every subcommand of velmora-bench, by name.
const Subcommand kSubcommands[] = {
    {"m3u", "m3u [--dump] [--keep-input] FILE    parse a playlist file; prints counts and parseMs (best of three), or every item", runM3u},
    {"xtream", "xtream [--dump] DIR BASE USER PASS    parse the six raw Xtream lists of DIR; prints counts and parseMs, or every item", velmora::benchXtream},
    {"xtream-endless", "xtream-endless [--lists 3|6] [--gzip]    load the six Xtream lists from a loopback server whose answers (of all six or the three large ones) never end; prints the failure and peak memory", velmora::benchXtreamEndless},
    {"playlist-endless", "playlist-endless [--gzip]    download a playlist that never ends, up to the cap; prints the failure and peak memory", velmora::benchPlaylistEndless},
    {"search", "search (FILE | --synthetic N) [QUERY...]    build the search index, time each keystroke", searchCommand},
    {"view", "view (FILE | --synthetic N)    time the shown-library build with every option on", viewCommand},
    {"tonight", "tonight [--channels N]    plan each day view over N live channels (default 20000) with 24 hours of guide", tonightCommand},
    {"matchday", "matchday [--channels N]    find the day's sports events over N live channels (default 20000) with 24 hours of guide", matchdayCommand},
    {"xmltv", "xmltv [--dump] [--stream] FILE [FROM_MS TO_MS]    parse a guide (plain or gzip); prints counts, parseMs and peak memory, or every programme", velmora::benchXmltv},
};

// Returns 2 so that main can end with this call; the text goes to stderr and stays out of the JSON
// on stdout.
int usage()
{
    std::fprintf(stderr, "usage: velmora-bench SUBCOMMAND [ARGS]\n");
    for (const Subcommand& s : kSubcommands)
        std::fprintf(stderr, "  %s\n", s.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must exist before arguments() is read below.
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return usage();
    for (const Subcommand& s : kSubcommands) {
        // The match is exact and case-sensitive. mid(2) drops the program and subcommand names:
        // "velmora-bench search FILE" passes on just FILE.
        if (std::strcmp(argv[1], s.name) == 0)
            return s.run(app.arguments().mid(2));
    }
    return usage();
}
