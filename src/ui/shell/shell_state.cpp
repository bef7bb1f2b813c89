#include "ui/shell/shell_state.h"

#include "platform/json.h"
#include "services/diagnostics/crash_guard.h"
#include "services/update/self_update.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/frame/crash_notice.h"
#include "ui/frame/message_host.h"
#include "ui/frame/tv_scope.h"
#include "ui/kit/directional_focus.h"
#include "ui/routing/item_router.h"
#include "ui/shell/shell_data.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <functional>
#include <algorithm>
#include <memory>

namespace velmora {

StartTab chooseStartTab(qint64 startTab, qint64 lastTab, bool animeVisible, bool lumbraVisible)
{
    StartTab out;
    qint64 tab = startTab;
    if (tab < 0) {
        tab = lastTab;
        out.whereLeftOff = true;
    }
    tab = std::clamp<qint64>(tab, 0, ShellTab::count - 1);
    if ((tab == ShellTab::anime && !animeVisible) || (tab == ShellTab::lumbra && !lumbraVisible))
        tab = ShellTab::home;
    out.tab = int(tab);
    return out;
}

ShellState::ShellState(QObject* parent) : QObject(parent) {}

ShellState::~ShellState()
{
    // A resume still waiting for the catalogue stops listening with the shell.
    QObject::disconnect(m_resumeWait);
}

void ShellState::componentComplete()
{
    m_data = ShellData::active();
    if (!m_data)
        return;
    connect(m_data, &ShellData::changed, this, &ShellState::refresh);
    connect(TvScope::instance(), &TvScope::tvChanged, this, &ShellState::refresh);
    m_layout = m_data->settings().layout();
    m_tv = TvScope::instance()->tv();
    m_anime = m_data->animeVisible();
    m_lumbra = m_data->lumbraVisible();

    const SettingsState& settings = m_data->settings();
    const StartTab start = chooseStartTab(settings.startTab(), settings.lastTab(), m_anime, m_lumbra);
    m_whereLeftOff = start.whereLeftOff;
    m_i = start.tab;
    m_visited = 1 << start.tab;
    Q_EMIT indexChanged();
    Q_EMIT visitedChanged();
    Q_EMIT chromeChanged();
}

void ShellState::refresh()
{
    if (!m_data)
        return;
    const UiLayout layout = m_data->settings().layout();
    const bool tv = TvScope::instance()->tv();
    const bool anime = m_data->animeVisible();
    const bool lumbra = m_data->lumbraVisible();
    if (layout == m_layout && tv == m_tv && anime == m_anime && lumbra == m_lumbra)
        return;
    if (layout != m_layout)
        drawBeforeTeardown();
    m_layout = layout;
    m_tv = tv;
    m_anime = anime;
    m_lumbra = lumbra;
    Q_EMIT chromeChanged();
}

void ShellState::drawBeforeTeardown()
{
    // A layout switch replaces thousands of items. Qt deletes the old ones on the next turn of the event loop,
    // before the frame it schedules: asked first, the frame that shows the new layout is synced before that
    // teardown, which then runs while the frame renders.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isExposed())
            QCoreApplication::postEvent(quick, new QEvent(QEvent::UpdateRequest), Qt::HighEventPriority);
}

bool ShellState::isVisited(int tab) const { return tab >= 0 && tab < ShellTab::count && (m_visited >> tab) & 1; }

void ShellState::setWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, m_width + 1))
        return;
    const bool wasWide = wide();
    m_width = width;
    if (wide() != wasWide)
        Q_EMIT chromeChanged();
}

void ShellState::select(int tab)
{
    if (m_data)
        m_data->settings().set(QStringLiteral("lastTab"), Json(tab), false);
    const bool visits = tab >= 0 && tab < ShellTab::count && !isVisited(tab);
    const bool moves = tab != m_i;
    m_i = tab;
    if (visits) {
        m_visited |= 1 << tab;
        Q_EMIT visitedChanged();
    }
    if (moves) {
        Q_EMIT indexChanged();
        Q_EMIT chromeChanged();  // the hub and back bars hide on Home
    }
}

bool ShellState::back()
{
    if (!backGuardOn() || m_i == ShellTab::home)
        return false;
    select(ShellTab::home);
    return true;
}

namespace {

// The tab of a bar that shows the current page: a focusable item marked selected (or chosen, on the rail).
QQuickItem* selectedTabIn(QQuickItem* root)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->activeFocusOnTab() && (root->property("selected").toBool() || root->property("chosen").toBool()))
        return root;
    const auto children = root->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = selectedTabIn(child))
            return found;
    return nullptr;
}

}  // namespace

void ShellState::focusPage(QQuickItem* page, const QVariantList& bars, QQuickItem* shell)
{
    QList<QPointer<QQuickItem>> barRefs;
    for (const QVariant& bar : bars)
        if (auto* item = qobject_cast<QQuickItem*>(bar.value<QObject*>()))
            barRefs << item;
    // A page's rows appear over its first frames (item views build their delegates when laid out).
    constexpr int kTries = 20;
    QPointer<QQuickItem> pageRef(page);
    QPointer<QQuickItem> shellRef(shell);
    const int index = m_i;
    // The focus as the last attempt left it: a focus moved in between (Back to the tab bar while the page is
    // still building) was the user's, and the later attempts leave it there.
    auto seen = std::make_shared<QPointer<QQuickItem>>();
    // One attempt: true when it should be tried again on a later frame.
    auto tryOnce = [this, pageRef, shellRef, barRefs, index, seen](int left) {
        if (!pageRef || !shellRef || index != m_i || !shellRef->isVisible())
            return false;
        QQuickWindow* window = shellRef->window();
        QQuickItem* focused = window ? window->activeFocusItem() : nullptr;
        if (left < kTries && focused != seen->data() && focused && focused != shellRef && focused->isVisible()
            && focused->activeFocusOnTab())
            return false;
        *seen = focused;
        // A dialog or notice opened over the shell keeps the focus, and so does a sheet or banner of the frame
        // that lies outside the shell.
        bool insideShell = false;
        for (QQuickItem* p = focused; p; p = p->parentItem()) {
            if (p->inherits("QQuickOverlay"))
                return false;
            insideShell = insideShell || p == shellRef;
        }
        if (focused && focused->isVisible() && focused->activeFocusOnTab() && !insideShell)
            return false;
        // The user already moved the focus somewhere on the page shown.
        if (focused && focused != shellRef && focused->isVisible() && focused->activeFocusOnTab()) {
            for (QQuickItem* p = focused; p; p = p->parentItem())
                if (p == pageRef)
                    return false;
        }
        if (DirectionalFocus::focusFirst(pageRef))
            return false;
        if (left <= 0) {
            for (const QPointer<QQuickItem>& bar : barRefs) {
                if (QQuickItem* tab = selectedTabIn(bar)) {
                    tab->forceActiveFocus(Qt::OtherFocusReason);
                    return false;
                }
            }
            if (!focused || !focused->isVisible())
                shellRef->forceActiveFocus();
            return false;
        }
        return true;
    };
    auto attempt = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> self = attempt;
    *attempt = [this, self, tryOnce](int left) {
        if (!tryOnce(left)) {
            Q_EMIT pageFocusSettled();
            return;
        }
        if (auto again = self.lock())
            QTimer::singleShot(25, this, [again, left] { (*again)(left - 1); });
    };
    (*attempt)(kTries);
}

bool ShellState::focusBar(const QVariantList& bars)
{
    for (const QVariant& bar : bars) {
        auto* item = qobject_cast<QQuickItem*>(bar.value<QObject*>());
        if (QQuickItem* tab = selectedTabIn(item)) {
            if (tab->hasActiveFocus())
                return false;
            tab->forceActiveFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void ShellState::runAfterFirstFrame(QQuickItem* context)
{
    if (m_started || !context)
        return;
    QQuickWindow* window = context->window();
    if (!window)
        return;
    m_started = true;
    auto connection = std::make_shared<QMetaObject::Connection>();
    QPointer<QQuickItem> view(context);
    // frameSwapped comes from the render thread: several may be queued before the first is handled.
    *connection = connect(window, &QQuickWindow::frameSwapped, this, [this, connection, view] {
        if (!*connection)
            return;
        QObject::disconnect(*connection);
        *connection = {};
        // Out of the frame's signal: the actions may open dialogs and pages.
        QMetaObject::invokeMethod(
            this, [this, view] { startActions(view); }, Qt::QueuedConnection);
    });
    window->update();
}

void ShellState::startActions(QQuickItem* context)
{
    if (!m_data)
        return;
    const SettingsState& settings = m_data->settings();
    if (m_whereLeftOff && settings.lastLiveOpen() && !settings.lastLive().isEmpty())
        resumeLive(settings.lastLive());
    crashNotice(context);
    // The install script of an update leaves its result for this start.
    if (const QString notice = updateResultMessage(takeUpdateResult()); !notice.isEmpty())
        MessageHost::instance()->show(notice);
}

void ShellState::resumeLive(const QString& key)
{
    if (tryResume(key))
        return;
    QObject::disconnect(m_resumeWait);
    m_resumeWait = connect(m_data, &ShellData::changed, this, [this, key] { tryResume(key); });
}

bool ShellState::tryResume(const QString& key)
{
    const CatalogPtr shown = m_data->shown();
    if (shown->live.isEmpty())
        return false;
    QObject::disconnect(m_resumeWait);
    m_resumeWait = {};
    for (const MediaItem& item : shown->live)
        if (item.key() == key) {
            ItemRouter::instance()->openItem(item, shown->live);
            break;
        }
    return true;
}

void ShellState::crashNotice(QQuickItem* context)
{
    // Taken (and so cleared) first: a report is shown at most once per run.
    std::optional<CrashReport> report = CrashGuard::takePendingReport();
    if (!report || !context || !context->window())
        return;
    SettingsState& settings = m_data->settings();
    const bool wasSoftware = settings.decoder() == QLatin1String("software");
    std::optional<QString> change;
    if (report->duringStartup() && !wasSoftware) {
        settings.set(QStringLiteral("decoder"), Json("software"));
        change = QStringLiteral("software");
    }
    // Not awaited: the notice closes in its own time.
    showCrashNotice(context, *report, change, wasSoftware);
}

ShellState* ShellState::scopeOf(QQuickItem* item)
{
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        const QVariant nav = at->property("shellNav");
        if (nav.isValid())
            if (auto* state = qobject_cast<ShellState*>(nav.value<QObject*>()))
                return state;
    }
    return nullptr;
}

ShellNavFinder* ShellNavFinder::instance()
{
    static ShellNavFinder* finder = new ShellNavFinder;
    return finder;
}

QObject* ShellNavFinder::maybeOf(QQuickItem* item) { return ShellState::scopeOf(item); }

}  // namespace velmora
