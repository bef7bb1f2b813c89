#pragma once

#include "ui/frame/qml_singletons.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace velmora {

// The logic object behind a pushed page, owned by the navigator while the page is on the stack.
class PageModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using QObject::QObject;
    // The page leaves the stack (popped or replaced), before its view goes. Later calls do nothing.
    virtual void pageClosed() {}
};

// The stack of pages pushed over the root screen (QML singleton Navigator). Routing pushes pages here; the
// page stack view follows the signals: a page is the view of the module named <screen>, built with the
// page's properties.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    struct Page {
        QString screen;          // "PlayerScreen", "SeriesScreen", ...
        QVariant args;           // the screen's arguments as routing built them
        QVariantMap properties;  // what the view is built with
        PageModel* model = nullptr;  // taken over by the navigator; closed and deleted when the page leaves
    };

    ~Navigator() override;
    static Navigator* instance();
    static Navigator* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    int depth() const { return int(m_pages.size()); }
    const QList<Page>& pages() const { return m_pages; }
    const Page* top() const { return m_pages.isEmpty() ? nullptr : &m_pages.last(); }

    // A page whose screen names no view of the module is refused (logged, its model closed and deleted): the
    // stack and the page stack view stay in step. False when refused.
    bool push(Page page);
    // For views: pushes the view of that type name, built with the properties, without a model.
    Q_INVOKABLE bool open(const QString& screen, const QVariantMap& properties = {});
    // Replaces the top page (pushes when the stack is empty); refused as push() is.
    bool replace(Page page);
    // Closes the top page; nothing when the stack is empty.
    Q_INVOKABLE void pop();
    // Closes every page.
    void clear();

Q_SIGNALS:
    void pushed(const QString& screen, const QVariantMap& properties);
    void replaced(const QString& screen, const QVariantMap& properties);
    void popped();
    void depthChanged();

private:
    Navigator() = default;  // one instance, made by instance()
    static bool refused(const Page& page);
    void adopt(Page& page);
    static void release(const Page& page);
    static void dispose(const Page& page);

    QList<Page> m_pages;
};

}  // namespace velmora
