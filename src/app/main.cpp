#include "platform/heap_trim.h"
#include "platform/quit_signals.h"
#include "services/diagnostics/perf_log.h"
#include "ui/frame/startup.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <clocale>

int main(int argc, char* argv[])
{
    // Before any thread starts, so that every thread leaves the quit signals to the event loop.
    velmora::QuitSignals::block();
    velmora::HeapTrim::keepLargeBlocksApart();
    velmora::PerfLog::start();
    // libmpv renders through OpenGL, so the scene graph must use it too; chosen before the application exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    velmora::GuardedApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velmora"));
    // libmpv parses numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");

    // TERM, INT and HUP end the run as closing the window does, whatever plays.
    velmora::QuitSignals quitSignals;
    velmora::Startup startup;
    startup.start();
    return QGuiApplication::exec();
}
