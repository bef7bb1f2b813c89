/*
 * Reads the command line, builds one SyncServer from it and runs the Qt event loop, in which
 * requests are then served. The registration mode is checked before the server exists, and the
 * access log callback is attached before listening begins, so the first request is logged too. The
 * process ends with 2 for a bad mode, 1 when the database or the port cannot be opened, and
 * otherwise with the event loop's result.
 */
#include "sync_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-sync-server"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The sync server of Velmora"));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                                    QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on."), QStringLiteral("port"),
                                  QStringLiteral("8088"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The SQLite file."), QStringLiteral("file"),
                                  QStringLiteral("velmora-sync.sqlite"));
    const QCommandLineOption registration(QStringLiteral("registration"),
                                          QStringLiteral("Who may create accounts: first, open or closed."),
                                          QStringLiteral("mode"), QStringLiteral("first"));
    parser.addOptions({listen, port, data, registration});
    // Prints the help or a parse error and ends the process itself, so the code below sees only
    // options that parsed.
    parser.process(app);

    SyncServer::Options options;
    options.databaseFile = parser.value(data);
    const auto mode = SyncServer::registrationFromName(parser.value(registration));
    if (!mode) {
        std::fprintf(stderr, "--registration must be first, open or closed\n");
        return 2;
    }
    options.registration = *mode;
    SyncServer server(options);
    // The access log names method, path and status only: bodies carry passwords and tokens.
    server.onServed = [](const HttpRequest& request, int status) {
        // The path without its query; a request refused before its head was read has neither.
        std::printf("%s %s %d\n", request.method.isEmpty() ? "-" : request.method.left(16).constData(),
                    request.path().isEmpty() ? "-" : request.path().left(200).constData(), status);
        // Stdout is block-buffered when it goes to a pipe or file; without the flush, log lines
        // would appear late.
        std::fflush(stdout);
    };
    const quint16 bound = server.listen(QHostAddress(parser.value(listen)), parser.value(port).toUShort());
    if (bound == 0) {
        std::fprintf(stderr, "could not listen on %s:%s\n", qPrintable(parser.value(listen)), qPrintable(parser.value(port)));
        return 1;
    }
    // Prints the port actually bound, which can differ from the requested one: port 0 lets the
    // system choose.
    std::printf("listening on %s:%u\n", qPrintable(parser.value(listen)), bound);
    std::fflush(stdout);
    return app.exec();
}
