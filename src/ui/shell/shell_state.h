#pragma once

#include "models/ui_layout.h"
#include "ui/frame/qml_singletons.h"
#include "ui/shell/nav_table.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>

class QQuickItem;
class QQuickWindow;

namespace velmora {

class ShellData;

// The tab the shell opens on: "startTab", or "lastTab" when it is negative ("where I left off"), clamped to
// 0..8; a hidden anime or companion tab falls back to Home.
struct StartTab {
    int tab = 0;
    bool whereLeftOff = false;
    bool operator==(const StartTab&) const = default;
};
StartTab chooseStartTab(qint64 startTab, qint64 lastTab, bool animeVisible, bool lumbraVisible);

// The state of one shell (QML type ShellState, also the navigation scope that pages reach through
// ShellNav.maybeOf): the current tab, the tabs built so far, the bar and background that the layout, TV mode
// and the width call for, the back rule, and the two actions after the first frame (reopening the last live
// channel and the crash notice).
class ShellState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(int visitedMask READ visitedMask NOTIFY visitedChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY chromeChanged)
    Q_PROPERTY(int layout READ layoutIndex NOTIFY chromeChanged)
    Q_PROPERTY(bool tv READ tv NOTIFY chromeChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY chromeChanged)
    Q_PROPERTY(QString bar READ barName NOTIFY chromeChanged)
    Q_PROPERTY(bool backGuard READ backGuardOn NOTIFY chromeChanged)
    Q_PROPERTY(bool transparentScaffold READ transparent NOTIFY chromeChanged)
    Q_PROPERTY(QString backdrop READ backdrop NOTIFY chromeChanged)
    Q_PROPERTY(bool spotlight READ spotlight NOTIFY chromeChanged)
    Q_PROPERTY(bool animeVisible READ animeVisible NOTIFY chromeChanged)
    Q_PROPERTY(bool lumbraVisible READ lumbraVisible NOTIFY chromeChanged)
    Q_PROPERTY(bool whereLeftOff READ whereLeftOff CONSTANT)

public:
    explicit ShellState(QObject* parent = nullptr);
    ~ShellState() override;

    void classBegin() override {}
    void componentComplete() override;

    int index() const { return m_i; }
    int visitedMask() const { return m_visited; }
    Q_INVOKABLE bool isVisited(int tab) const;
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    UiLayout layout() const { return m_layout; }
    int layoutIndex() const { return m_layout.index(); }
    bool tv() const { return m_tv; }
    bool wide() const { return isWide(m_tv, m_width); }
    NavBar bar() const { return shellBar(m_layout, wide(), m_i); }
    QString barName() const { return navBarName(bar()); }
    bool backGuardOn() const { return velmora::backGuard(m_layout, m_tv); }
    bool transparent() const { return transparentScaffold(m_layout); }
    QString backdrop() const { return frameBackdrop(m_layout); }
    bool spotlight() const { return m_layout == UiLayout::spotlight; }
    bool animeVisible() const { return m_anime; }
    bool lumbraVisible() const { return m_lumbra; }
    bool whereLeftOff() const { return m_whereLeftOff; }

    // Switches to a tab (any number is accepted) and remembers it in "lastTab" without notifying.
    Q_INVOKABLE void select(int tab);
    // The back action: true when the shell used it (it went Home), false when it passes on.
    Q_INVOKABLE bool back();
    // On arrival and after a tab switch: the focus goes to the first item of the page shown (reading order),
    // as soon as the page has built one. Nothing happens while the
    // shell is hidden under a page opened over it.
    // A page with none gives it to the bar's tab of the page (`bars`: the places of the bars, shown or not).
    Q_INVOKABLE void focusPage(QQuickItem* page, const QVariantList& bars, QQuickItem* shell);
    // Back on a page: the focus goes to the current tab of the bar shown; false when it is already there or no
    // bar shows the tab.
    Q_INVOKABLE bool focusBar(const QVariantList& bars);
    // Runs the start actions after the window's next frame. The context is the shell's view, for the notice.
    Q_INVOKABLE void runAfterFirstFrame(QQuickItem* context);
    // The start actions: reopening the last live channel (when starting "where I left off"), then the crash
    // notice.
    void startActions(QQuickItem* context);

    // The navigation scope above an item: the state of the nearest shell that holds it, or null.
    static ShellState* scopeOf(QQuickItem* item);

Q_SIGNALS:
    void indexChanged();
    void visitedChanged();
    void chromeChanged();
    // The attempts of a focusPage() call have ended, whether they placed the focus or left it to the user.
    void pageFocusSettled();

private:
    void drawBeforeTeardown();
    void refresh();
    void resumeLive(const QString& key);
    bool tryResume(const QString& key);
    void crashNotice(QQuickItem* context);

    ShellData* m_data = nullptr;
    int m_i = 0;
    int m_visited = 0;
    qreal m_width = 0;
    UiLayout m_layout = UiLayout::marquee;
    bool m_tv = false;
    bool m_anime = false;
    bool m_lumbra = false;
    bool m_whereLeftOff = false;
    bool m_started = false;
    QMetaObject::Connection m_resumeWait;
};

// The navigation scope for pages and layouts (QML singleton ShellNav): ShellNav.maybeOf(item) is the
// nearest shell state above the item, or null; pages switch tabs with its select().
class ShellNavFinder : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShellNav)
    QML_SINGLETON
public:
    static ShellNavFinder* instance();
    static ShellNavFinder* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }
    Q_INVOKABLE static QObject* maybeOf(QQuickItem* item);

private:
    ShellNavFinder() = default;  // one instance, made by instance()
};

}  // namespace velmora
