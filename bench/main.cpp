// velmora-bench: whole-file parse timings, one subcommand per parser. Never part of the test suite's verdict.

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int benchXtream(const QStringList& args);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == u"xtream")
        return benchXtream(args);
    std::fprintf(stderr, "usage: velmora-bench xtream DIR BASE USER PASS\n");
    return 2;
}
