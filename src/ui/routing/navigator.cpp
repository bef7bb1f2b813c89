#include "ui/routing/navigator.h"

#include "ui/frame/views.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNavigator, "velmora.navigator")

namespace velmora {

Navigator::~Navigator()
{
    for (const Page& page : std::as_const(m_pages))
        if (page.model)
            page.model->pageClosed();
}

Navigator* Navigator::instance()
{
    static Navigator* navigator = new Navigator;
    return navigator;
}

void Navigator::adopt(Page& page)
{
    if (page.model)
        page.model->setParent(this);
}

// The model closes before its view goes, so that a page replacing it starts after it ended; it is deleted
// only after the view was told to go, so that the view never outlives it.
void Navigator::release(const Page& page)
{
    if (page.model)
        page.model->pageClosed();
}

void Navigator::dispose(const Page& page)
{
    if (page.model)
        page.model->deleteLater();
}

bool Navigator::refused(const Page& page)
{
    if (!viewUrl(page.screen).isEmpty())
        return false;
    // The page stack could build nothing for it: the stack stays as it is, in step with the view.
    qCWarning(lcNavigator) << "no view named" << page.screen << "- the page is not opened";
    if (page.model) {
        page.model->pageClosed();
        page.model->deleteLater();
    }
    return true;
}

bool Navigator::push(Page page)
{
    if (refused(page))
        return false;
    adopt(page);
    m_pages.append(page);
    Q_EMIT pushed(page.screen, page.properties);
    Q_EMIT depthChanged();
    return true;
}

bool Navigator::open(const QString& screen, const QVariantMap& properties)
{
    return push(Page{screen, QVariant(), properties, nullptr});
}

bool Navigator::replace(Page page)
{
    if (m_pages.isEmpty())
        return push(std::move(page));
    if (refused(page))
        return false;
    adopt(page);
    const Page old = m_pages.takeLast();
    release(old);
    m_pages.append(page);
    Q_EMIT replaced(page.screen, page.properties);
    dispose(old);
    return true;
}

void Navigator::pop()
{
    if (m_pages.isEmpty())
        return;
    const Page old = m_pages.takeLast();
    release(old);
    Q_EMIT popped();
    Q_EMIT depthChanged();
    dispose(old);
}

void Navigator::clear()
{
    while (!m_pages.isEmpty())
        pop();
}

}  // namespace velmora
