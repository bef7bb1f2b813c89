// velmora-bench SUBCOMMAND ARGS...: runs one whole-file benchmark and prints its figures as one JSON line.
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <map>

namespace velmora {
int benchXmltv(const QStringList& args);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using Bench = int (*)(const QStringList&);
    const std::map<QString, Bench> benches = {
        {QStringLiteral("xmltv"), &velmora::benchXmltv},
    };
    QStringList args = app.arguments().mid(1);
    const auto it = args.isEmpty() ? benches.end() : benches.find(args.front());
    if (it == benches.end()) {
        QTextStream err(stderr);
        err << "usage: velmora-bench SUBCOMMAND ARGS...\nsubcommands:";
        for (const auto& b : benches)
            err << ' ' << b.first;
        err << '\n';
        return 2;
    }
    args.removeFirst();
    return it->second(args);
}
