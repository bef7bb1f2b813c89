#include "bench.h"

#include <QCoreApplication>
#include <cstdio>

using namespace velmora::bench;

namespace {

struct Entry {
    const char* name;
    const char* usage;
    Command run;
};

// Every subcommand, one line each.
const Entry kCommands[] = {
    {"search", "search (FILE | --synthetic N) [QUERY...]", searchCommand},
    {"view", "view (FILE | --synthetic N)", viewCommand},
};

int usage()
{
    std::fprintf(stderr, "usage: velmora-bench COMMAND ARGS...\n");
    for (const Entry& e : kCommands)
        std::fprintf(stderr, "  velmora-bench %s\n", e.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString name = args.takeFirst();
    for (const Entry& e : kCommands)
        if (name == QLatin1String(e.name))
            return e.run(args);
    return usage();
}
