#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>
#include <clocale>

int main(int argc, char* argv[])
{
    // libmpv renders through OpenGL, so the scene graph must use it too; chosen before the application exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velmora"));
    // libmpv parses numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");

    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Velmora/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
