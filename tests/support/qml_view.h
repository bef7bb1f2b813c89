#pragma once

// Helpers of the view tests that open QML in a window of their own (tests that link velmora_ui only).

#include "ui/frame/qml_module.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace velmora::test {

// Opens the QML at `url` (sized to `size` when it is valid) and waits until the window is shown and active;
// none, with the QML errors printed, when it does not load.
inline std::unique_ptr<QQuickView> showQmlView(const QUrl& url, QSize size = {}, const QVariantMap& properties = {})
{
    auto view = std::make_unique<QQuickView>();
    prepareQmlEngine(*view->engine());
    if (size.isValid()) {
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(size);
    }
    view->setInitialProperties(properties);
    view->setSource(url);
    if (view->status() != QQuickView::Ready) {
        for (const QQmlError& e : view->errors())
            qWarning() << e.toString();
        return nullptr;
    }
    view->show();
    view->requestActivate();
    if (!QTest::qWaitForWindowExposed(view.get()) || !QTest::qWaitForWindowActive(view.get()))
        return nullptr;
    return view;
}

// Writes the QML source as <name>.qml into `dir` and shows it.
inline std::unique_ptr<QQuickView> showQmlSource(const QDir& dir, const QByteArray& qml, const QString& name,
                                                 QSize size = {})
{
    const QString file = dir.filePath(name + QStringLiteral(".qml"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return nullptr;
    out.write(qml);
    out.close();
    return showQmlView(QUrl::fromLocalFile(file), size);
}

// The item of that object name below `root` (itself included), depth first; none when there is none.
inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Every item below `root` (itself included) that `match` accepts, depth first.
inline QList<QQuickItem*> findItems(QQuickItem* root, const std::function<bool(QQuickItem*)>& match)
{
    QList<QQuickItem*> out;
    if (!root)
        return out;
    if (match(root))
        out.append(root);
    for (QQuickItem* child : root->childItems())
        out += findItems(child, match);
    return out;
}

// Saves a screenshot as <name>.png in `dir` and prints its path.
inline QString saveScreenshot(const QString& dir, const QImage& image, const QString& name)
{
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    image.save(path);
    qInfo().noquote() << "screenshot:" << path;
    return path;
}

}  // namespace velmora::test
