// Placeholder of the activation slice until the provider clients are wired: only the demo catalogue loads.
#include "state/app_state.h"

#include "platform/prefs.h"
#include "services/demo_catalog.h"

namespace velmora {

QCoro::Task<> AppState::init()
{
    m_prefs = &m_store;
    if (m_prefs->getString(QStringLiteral("active")) == QStringLiteral("Demo")) {
        m_current = Source::demo();
        activate(Source::demo());
    }
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> AppState::reloadFromPrefs() { co_return; }
QCoro::Task<> AppState::addSource(Source source) { co_await activate(source); }
QCoro::Task<> AppState::removeSource(Source) { co_return; }
QCoro::Task<> AppState::setSourcePassword(Source, QString) { co_return; }
QCoro::Task<> AppState::setExtraSource(QString, bool) { co_return; }

QCoro::Task<> AppState::activate(Source source, bool quiet)
{
    m_current = source;
    m_error.reset();
    if (source.type == SourceType::demo) {
        m_catalog = demoCatalog();
        if (m_prefs)
            m_prefs->setString(QStringLiteral("active"), source.name);
    } else {
        m_catalog = emptyCatalog();
        m_error = QStringLiteral("This kind of source cannot be loaded yet.");
    }
    m_loading = false;
    Q_EMIT changed();
    co_return;
}

QCoro::Task<bool> AppState::activateFromSaved(Source) { co_return false; }

}  // namespace velmora
