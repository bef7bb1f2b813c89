#include "ui/player/live_preview.h"

#include "player/engine_settings.h"
#include "player/mpv_engine.h"
#include "player/mpv_props_io.h"
#include "services/diagnostics/crash_guard.h"
#include "state/settings_state.h"
#include "ui/frame/qml_singletons.h"
#include "ui/frame/startup.h"
#include "ui/kit/media_refs.h"
#include "ui/routing/navigator.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QUrl>

namespace velmora {

namespace {

EngineFactory& engineFactory()
{
    static EngineFactory factory;
    return factory;
}

bool isStackView(const QQuickItem* item) { return item && item->inherits("QQuickStackView"); }

}  // namespace

void LivePreviewState::setEngineFactory(EngineFactory factory) { engineFactory() = std::move(factory); }

LivePreviewState::LivePreviewState(QQuickItem* parent) : QQuickItem(parent)
{
    static int made = 0;
    m_journalId = QString::number(++made);
    m_openTimer.setSingleShot(true);
    connect(&m_openTimer, &QTimer::timeout, this, [this] {
        Q_EMIT stateChanged();
        open();
    });
    // A page pushed or popped: the stack views follow the navigator's signal, so look once they have.
    connect(Navigator::instance(), &Navigator::depthChanged, this, &LivePreviewState::sync, Qt::QueuedConnection);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &LivePreviewState::sync);
}

LivePreviewState::~LivePreviewState()
{
    // The view goes for good: so does its engine, without telling this half-destroyed view about it.
    for (const QMetaObject::Connection& c : std::as_const(m_subscriptions))
        disconnect(c);
    m_openTimer.stop();
    endJournal();
    if (Engine* engine = m_engine.data()) {
        // Deleted once the video output, which may still draw it, has let go.
        engine->setParent(nullptr);
        engine->dispose();
        engine->deleteLater();
    }
}

QVariant LivePreviewState::item() const
{
    return m_item ? QVariant::fromValue(MediaItemRef(*m_item)) : QVariant();
}

void LivePreviewState::setItem(const QVariant& value)
{
    const std::optional<MediaItem> item = MediaItemRef::from(value);
    const QString oldKey = m_item ? m_item->key() : QString();
    m_item = item;
    Q_EMIT itemChanged();
    if ((item ? item->key() : QString()) != oldKey) {
        // Another channel is another preview: its own chance to open, nothing shown until it plays.
        m_failed = false;
        setPlaying(false);
        sync();
    }
}

void LivePreviewState::setAudible(bool audible)
{
    if (m_audible == audible)
        return;
    m_audible = audible;
    Q_EMIT audibleChanged();
    if (m_engine) {
        QPointer<Engine> engine = m_engine;
        [](QPointer<Engine> e, double volume) -> QCoro::Task<> {
            try {
                if (e)
                    co_await e->setVolume(volume);
            } catch (const std::exception&) {
                // Only the volume: the picture goes on.
            }
        }(engine, audible ? 100.0 : 0.0);
    }
}

void LivePreviewState::setDelay(int ms)
{
    if (m_delay == ms)
        return;
    m_delay = std::max(0, ms);
    Q_EMIT delayChanged();
}

void LivePreviewState::setFit(const QString& fit)
{
    if (m_fit == fit)
        return;
    m_fit = fit;
    Q_EMIT fitChanged();
    if (m_engine) {
        [](QPointer<Engine> e, double panscan) -> QCoro::Task<> {
            try {
                const QString name = QStringLiteral("panscan");
                const QVariant value = panscan;
                if (e)
                    co_await e->setPropertyValue(name, value);
            } catch (const std::exception&) {
            }
        }(m_engine, m_fit == u"cover" ? 1.0 : 0.0);
    }
}

void LivePreviewState::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    watchSettings();
    sync();
}

void LivePreviewState::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Looked at once the change is through: these changes also come while the view tree is being torn down,
    // when nothing may be told about a new engine state.
    if (m_complete
        && (change == ItemVisibleHasChanged || change == ItemSceneChange || change == ItemParentHasChanged))
        QMetaObject::invokeMethod(this, &LivePreviewState::sync, Qt::QueuedConnection);
}

void LivePreviewState::watchSettings()
{
    auto* settings = qobject_cast<SettingsState*>(providedQmlSingleton(QStringLiteral("SettingsState")));
    if (settings == m_settings)
        return;
    disconnect(m_settingsWatch);
    m_settings = settings;
    if (m_settings)
        m_settingsWatch = connect(m_settings, &SettingsState::changed, this, &LivePreviewState::sync);
}

bool LivePreviewState::shownOnTopPage() const
{
    if (!window() || !isVisible())
        return false;
    // Inside a stack of pages, only the current page counts; the pages of the root page stack lie over the
    // screen, so a view outside them counts only while none is open.
    for (const QQuickItem* item = this; item; item = item->parentItem()) {
        const QQuickItem* parent = item->parentItem();
        if (!isStackView(parent))
            continue;
        if (parent->property("currentItem").value<QQuickItem*>() != item)
            return false;
        if (parent->objectName() == u"pageStack")
            return true;
    }
    return Navigator::instance()->depth() == 0;
}

bool LivePreviewState::wanted() const
{
    if (!videoReady() || m_failed || !m_item)
        return false;
    if (m_item->kind() != MediaKind::live || m_item->url().value_or(QString()).isEmpty())
        return false;
    if (m_settings && !m_settings->livePreview())
        return false;
    if (qGuiApp && qGuiApp->applicationState() != Qt::ApplicationActive)
        return false;
    return shownOnTopPage();
}

void LivePreviewState::sync()
{
    if (!m_complete)
        return;
    if (!wanted()) {
        stop();
        return;
    }
    if (m_engine && m_openedKey == m_item->key())
        return;  // a playing preview keeps playing
    m_openTimer.start(m_delay);
    Q_EMIT stateChanged();
}

QCoro::Task<> LivePreviewState::open()
{
    if (!wanted())
        co_return;
    QPointer<LivePreviewState> self = this;
    const quint64 generation = m_generation;
    const MediaItem item = *m_item;
    // Still this preview, still this engine, still wanted: otherwise an awaited step ends the open quietly.
    const auto current = [&] { return self && self->m_generation == generation; };
    try {
        if (!m_engine) {
            const EngineSettings settings = m_settings ? engineSettingsFrom(*m_settings) : EngineSettings{};
            const EngineRecipe recipe = EngineRecipe::forPlayer(PlayerKind::livePreview, settings);
            std::unique_ptr<Engine> made = engineFactory() ? engineFactory()(recipe) : MpvEngine::create(recipe);
            m_engine = made.release();
            m_engine->setParent(this);
            Q_EMIT engineChanged();  // the view binds its video output to it
            QPointer<Engine> engine = m_engine;
            co_await engine->attachVideoOutput(recipe.hardwareDecoding);
            if (!current())
                co_return;
            co_await applyPreview(*engine);
            if (!current())
                co_return;
            if (m_fit == u"cover") {
                const QString panscan = QStringLiteral("panscan");
                const QVariant cover = 1.0;
                co_await engine->setPropertyValue(panscan, cover);
            }
            if (!current())
                co_return;
            m_subscriptions = {
                // Playing means the picture moves: the engine says it plays as soon as it is asked to, before
                // the stream has even opened.
                connect(engine, &Engine::playingChanged, this, [this](bool on) { setPlaying(on && m_playedSinceOpen); }),
                connect(engine, &Engine::positionChanged, this,
                        [this](qint64 ms) {
                            if (ms <= 0 || m_playedSinceOpen || !m_engine)
                                return;
                            m_playedSinceOpen = true;
                            CrashGuard::markPreview(m_journalId, QStringLiteral("playing"));
                            setPlaying(m_engine->playing());
                        }),
                connect(engine, &Engine::errorOccurred, this,
                        [this] {
                            setPlaying(false);
                            // A stream that never played failed to open: it is not asked for again. The
                            // engine goes once it has finished reporting.
                            if (!m_playedSinceOpen) {
                                m_failed = true;
                                QMetaObject::invokeMethod(this, &LivePreviewState::sync, Qt::QueuedConnection);
                            }
                        }),
            };
        }
        QPointer<Engine> engine = m_engine;
        m_openedKey = item.key();
        m_playedSinceOpen = false;
        const double volume = m_audible ? 100 : 0;
        co_await engine->setVolume(volume);
        if (!current())
            co_return;
        // Built before the await: temporaries inside an awaited expression are not safe with this compiler.
        Media media{item.url().value_or(QString()), std::nullopt, item.hdr().value_or(Headers{})};
        beginJournal(item);
        CrashGuard::markPreview(m_journalId, QStringLiteral("open"));
        co_await engine->open(std::move(media));
        if (current())
            CrashGuard::markPreview(m_journalId, QStringLiteral("opened"));
    } catch (const std::exception&) {
        // Silent: the view keeps showing what lies under the video.
        if (current()) {
            m_failed = true;
            stop();
        }
    }
}

void LivePreviewState::stop()
{
    const bool had = m_engine || m_openTimer.isActive();
    m_openTimer.stop();
    for (const QMetaObject::Connection& c : std::as_const(m_subscriptions))
        disconnect(c);
    m_subscriptions.clear();
    m_openedKey.reset();
    setPlaying(false);
    ++m_generation;
    endJournal();
    if (QPointer<Engine> engine = m_engine) {
        m_engine = nullptr;
        Q_EMIT engineChanged();  // the video output lets go first
        if (engine) {
            engine->dispose();
            engine->deleteLater();
        }
    }
    if (had)
        Q_EMIT stateChanged();
}

// A preview's playback is journalled as the player's is: a crash while previews play is reported at the
// next start. A channel opened in the same engine continues its journal.
void LivePreviewState::beginJournal(const MediaItem& item)
{
    if (std::exchange(m_journalled, true))
        return;
    CrashGuard::beginPreview(m_journalId,
                             QStringLiteral("live host=") + QUrl(item.url().value_or(QString())).host()
                                 + QStringLiteral(" decoder=")
                                 + (m_settings ? m_settings->decoder() : QStringLiteral("auto"))
                                 + QStringLiteral(" output=gpu page=preview"));
}

void LivePreviewState::endJournal()
{
    if (std::exchange(m_journalled, false))
        CrashGuard::endPreview(m_journalId);
}

void LivePreviewState::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT stateChanged();
}

}  // namespace velmora
