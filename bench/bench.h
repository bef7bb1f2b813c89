#pragma once

#include "models/media_item.h"
#include "platform/json.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace velmora::bench {

// One subcommand: its arguments after the subcommand name; returns the process exit code. Each lives in its own
// bench_<name>.cpp and has one line in the table of main.cpp.
using Command = int (*)(const QStringList& args);

struct Subcommand {
    const char* name;
    const char* usage;
    Command run;
};

int runM3u(const QStringList& args);
int searchCommand(const QStringList& args);
int viewCommand(const QStringList& args);
int tonightCommand(const QStringList& args);
int matchdayCommand(const QStringList& args);

// ---------------------------------------------------------------- helpers shared by the subcommands

// Milliseconds taken by fn.
double timeMs(const std::function<void()>& fn);

// Summary of a set of samples in milliseconds: {"min", "p50", "p95", "max"}.
Json summary(std::vector<double> samples);

// Prints one compact JSON line on standard output.
void printLine(const Json& line);

// `--dump`: one JSON line per category and item of a catalogue, with every field the reader keeps
// ({"list":"live","item":{…}}, {"list":"liveCategories","category":{…}}, {"epgUrl":…}), in the reader's order,
// so that two readings of one file can be compared field by field.
void dumpCatalog(const Catalog& catalog);
// Removes "--dump" from the arguments; true when it was there.
bool takeDumpFlag(QStringList& args);

// Peak resident memory of the process so far, in MB (Linux); -1 where the kernel does not say.
double peakRssMB();

// Prints a failure on standard error and returns the exit code 1.
int fail(const QString& message);

// A catalogue to measure: `--synthetic N` consumes two arguments and builds N items; anything else is a file
// holding a JSON array of media items (the categories are then the distinct `cat` values of each kind).
// Consumed arguments are removed from `args`. Throws Error when the file cannot be read.
struct LoadedCatalog {
    CatalogPtr catalog;
    QString source;  // "synthetic" or the file path
    double loadMs = 0;
};
LoadedCatalog loadCatalog(QStringList& args);

// A realistic catalogue of n items: live channels with country prefixes, quality tags and several copies of
// one channel, in country, adult and children's categories; films with years and ratings in providers' forms;
// series. The same n always gives the same catalogue.
CatalogPtr syntheticCatalog(int n);

}  // namespace velmora::bench

namespace velmora {

int benchXmltv(const QStringList& args);
int benchXtream(const QStringList& args);
int benchXtreamEndless(const QStringList& args);
int benchPlaylistEndless(const QStringList& args);

}  // namespace velmora
