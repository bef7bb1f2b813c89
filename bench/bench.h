#pragma once

#include <QStringList>

namespace velmora::bench {

// One subcommand: gets its own arguments (after the subcommand's name), prints its result, returns the exit code.
using Command = int (*)(const QStringList& args);

struct Subcommand {
    const char* name;
    const char* usage;
    Command run;
};

int runM3u(const QStringList& args);

}  // namespace velmora::bench

namespace velmora {

int benchXmltv(const QStringList& args);
int benchXtream(const QStringList& args);

}  // namespace velmora
