/*
 * Builds the rows behind the player's menu sheets and carries out what a chosen row stands for.
 * Each pick method claims the page's single sheet slot through open(), fills m_rows with labels
 * and closures, and signals the content before asking the view to show it. choose() then runs a
 * row's closure, and sheetClosed() frees the slot. Engine work is started detached, while the
 * subtitle search and download are coroutines that recheck the page after waiting. The sleep timer
 * runs apart from the sheets and ends with the page.
 */
#include "ui/player/player_menus.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "player/detached.h"
#include "player/mpv_props_io.h"
#include "player/playback_store.h"
#include "services/playback/live_edge.h"
#include "services/playback/player_overlay.h"
#include "services/playback/shaders.h"
#include "services/provider/provider_url.h"
#include "state/settings_state.h"
#include "ui/player/player_screen_model.h"
#include "ui/kit/media_refs.h"

#include <QLoggingCategory>
#include <QPointer>
#include <cmath>

Q_LOGGING_CATEGORY(lcMenus, "velmora.player.menus")

namespace velmora {

namespace {

// The hit sheet lists at most this many results; the rest of the answer is dropped.
constexpr int kMaxHits = 25;
// Sets the pace of the remaining-time label; the pause itself hangs on a separate single-shot
// timer.
constexpr int kSleepClockMs = 1000;

}  // namespace

QString trackLabel(const Track& track)
{
    // The pseudo tracks are recognised by id before title and language are looked at, so neither
    // can replace the fixed wording.
    if (track.id == QStringLiteral("auto"))
        return velmora::tr(QStringLiteral("Auto"));
    if (track.id == QStringLiteral("no"))
        return velmora::tr(QStringLiteral("Off"));
    QStringList parts;
    if (track.title && !track.title->isEmpty())
        parts << *track.title;
    // A title "Commentary" with language "en" becomes "Commentary · EN"; a track with id 3 and
    // neither becomes "Track 3".
    if (track.language && !track.language->isEmpty())
        parts << track.language->toUpper();
    if (parts.isEmpty())
        return QStringLiteral("Track ") + track.id;
    return parts.join(QStringLiteral(" · "));
}

const QList<double>& playerSpeeds()
{
    // pickSpeed() marks the current row by comparing the engine's rate with these values, so a
    // rate outside the list leaves no row marked.
    static const QList<double> speeds{0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
    return speeds;
}

const QList<int>& sleepMinutes()
{
    static const QList<int> minutes{15, 30, 45, 60, 90};
    return minutes;
}

QString subtitleHitLine(const SubtitleHit& hit)
{
    QStringList parts;
    if (!hit.language.isEmpty())
        parts << hit.language.toUpper();
    if (hit.hearingImpaired)
        parts << QStringLiteral("for the deaf and hard of hearing");
    // A count of zero adds nothing, so a hit without language, mark or downloads gives an empty
    // line.
    if (hit.downloadCount > 0)
        parts << QString::number(hit.downloadCount) + QStringLiteral(" downloads");
    return parts.join(QStringLiteral("  ·  "));
}

QString subtitleHitTitle(const SubtitleHit& hit)
{
    return hit.fileName.isEmpty() ? QStringLiteral("Subtitle ") + hit.fileId : hit.fileName;
}

QString searchLanguage(const QString& subLang)
{
    // Only the length is tested: "en" and "eng" pass, while "en-US" gives an empty string.
    return subLang.size() == 2 || subLang.size() == 3 ? subLang : QString();
}

// The page is the QObject parent and deletes the menus with itself, so a coroutine started here
// can outlive both and has to hold a QPointer to this object.
PlayerMenus::PlayerMenus(PlayerScreenModel* page) : QObject(page), m_page(page)
{
    // The buttons' looks follow the page: the rate, the settings, the chapters, the item.
    connect(page, &PlayerScreenModel::changed, this, &PlayerMenus::changed);
}

// Defined here because the header only forward-declares Timer, and deleting the unique_ptr members
// needs the complete type.
PlayerMenus::~PlayerMenus() = default;

// Asked from the page at each use and not cached; it can be null, which the pick methods test
// before they open a sheet.
Engine* PlayerMenus::engine() const { return m_page->engine(); }

QVariantList PlayerMenus::rows() const
{
    QVariantList out;
    // The closures stay behind: the view receives plain data and names a row by its index when it
    // calls choose() or setShaderOn().
    for (const Row& r : m_rows)
        out.append(QVariantMap{{QStringLiteral("label"), r.label},
                               {QStringLiteral("sub"), r.sub},
                               {QStringLiteral("current"), r.current},
                               {QStringLiteral("on"), r.on},
                               {QStringLiteral("number"), r.number},
                               {QStringLiteral("trailing"), r.trailing},
                               {QStringLiteral("icon"), r.icon},
                               {QStringLiteral("id"), r.id}});
    return out;
}

// Claims the page's sheet slot and resets title, kind and rows. On false nothing has changed: the
// page has closed or refused the slot, for example because another sheet is up. On true the slot
// stays taken until sheetClosed(), so the caller has to go on and request the sheet.
bool PlayerMenus::open(Sheet sheet, const QString& title)
{
    if (m_closed || !m_page->beginSheet())
        return false;
    m_sheet = sheet;
    m_title = title;
    // Sleep, speed, audio and subtitle rows share the plain list; the other three sheets have a
    // kind of their own.
    m_kind = sheet == Sheet::chapter ? QStringLiteral("chapters")
             : sheet == Sheet::shaders ? QStringLiteral("shaders")
             : sheet == Sheet::hits    ? QStringLiteral("hits")
                                       : QStringLiteral("list");
    m_rows.clear();
    return true;
}

void PlayerMenus::choose(int row)
{
    if (row < 0 || row >= m_rows.size() || m_closed || !m_page->active())
        return;
    // The action may open the next sheet, which replaces these rows.
    const std::function<void()> action = m_rows[row].action;
    // Shader rows carry no closure, as their switches go through setShaderOn().
    if (action)
        action();
}

// Stops following the settings and frees the page's slot, which also restarts the timer that hides
// the controls. m_rows has to stay filled, because choose() comes after the view has closed the
// sheet and indexes these same rows.
void PlayerMenus::sheetClosed()
{
    m_sheet = Sheet::none;
    disconnect(m_settingsWatch);
    m_page->sheetClosed();
    Q_EMIT changed();
}

// ---------------------------------------------------------------- sleep timer

void PlayerMenus::pickSleep()
{
    if (!open(Sheet::sleep, velmora::tr(QStringLiteral("Sleep timer"))))
        return;
    // Off is marked while no deadline is set. The duration rows are not marked, since the deadline
    // is stored but not the number of minutes chosen.
    m_rows.append(Row{velmora::tr(QStringLiteral("Off")), {}, !m_sleepDeadline, false, 0, {}, {},
                      [this] { setSleep(std::nullopt); }, {}});
    for (int minutes : sleepMinutes())
        m_rows.append(Row{QString::number(minutes) + QStringLiteral(" minutes"), {}, false, false, 0, {}, {},
                          [this, minutes] { setSleep(minutes); }, {}});
    // The content signal goes first, so title, kind and rows are current by the time the view is
    // asked to open the sheet.
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

// Replaces whatever sleep timer is running. Both timers and the deadline are cleared first, so
// choosing a duration again starts it afresh, and nullopt simply leaves everything cleared.
void PlayerMenus::setSleep(std::optional<int> minutes)
{
    m_sleepTimer.reset();
    m_sleepClock.reset();
    m_sleepDeadline.reset();
    if (minutes) {
        // The product is formed in 64 bits; the longest offer, 90 minutes, is 5 400 000 ms and
        // still fits the int the timer takes.
        const qint64 ms = qint64(*minutes) * 60'000;
        m_sleepDeadline = Clock::current().nowMs() + ms;
        m_sleepTimer = TimerSource::current().create();
        m_sleepTimer->setSingleShot(true);
        connect(m_sleepTimer.get(), &Timer::timeout, this, &PlayerMenus::onSleepTimer);
        m_sleepTimer->start(int(ms));
        m_sleepClock = TimerSource::current().create();
        connect(m_sleepClock.get(), &Timer::timeout, this, &PlayerMenus::onSleepClock);
        m_sleepClock->start(kSleepClockMs);
    }
    Q_EMIT changed();
    Q_EMIT sleepTick();
}

QString PlayerMenus::sleepText() const
{
    if (!m_sleepDeadline)
        return {};
    // Computed from the deadline and not counted down, so a late tick causes no drift. The floor
    // at zero keeps a tick after the deadline from showing negative time.
    const qint64 left = std::max<qint64>(0, *m_sleepDeadline - Clock::current().nowMs());
    return trf(QStringLiteral("Sleep {t}"), {{QStringLiteral("t"), fmtDuration(left)}});
}

void PlayerMenus::onSleepClock()
{
    if (!m_closed)
        Q_EMIT sleepTick();
}

void PlayerMenus::onSleepTimer()
{
    if (m_closed || !m_page->active())
        return;
    m_sleepClock.reset();
    // Whoever fell asleep sees nothing on screen: the picture stops, every sheet closes and the page goes,
    // whether the controls or a sheet were up.
    detach(QPointer<Engine>(engine()), [](Engine& e) { return e.pause(); });
    // The sheets are told to close before the page is asked to leave, as they lie over it.
    Q_EMIT closeSheetsRequested();
    Q_EMIT m_page->leaveRequested();
}

// ---------------------------------------------------------------- speed, tracks, chapters

void PlayerMenus::pickSpeed()
{
    // open() stands last in the test because it takes the sheet slot: a refusal after it would
    // leave the page marked as showing a sheet that never appears.
    if (m_page->live() || !engine() || !open(Sheet::speed, velmora::tr(QStringLiteral("Speed"))))
        return;
    const double rate = engine()->rate();
    // The rate comes from the engine as a floating-point number, hence the tolerance instead of an
    // exact comparison.
    for (double speed : playerSpeeds())
        m_rows.append(Row{rateText(speed) + u'x', {}, std::abs(rate - speed) < 1e-9, false, 0, {}, {}, [this, speed] {
                              detach(QPointer<Engine>(engine()), [speed](Engine& e) { return e.setRate(speed); });
                          }, {}});
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void PlayerMenus::pickAudio()
{
    if (!engine() || !open(Sheet::audio, velmora::tr(QStringLiteral("Audio"))))
        return;
    appendTracks(engine()->audioTracks(), engine()->selectedAudio(), &Engine::setAudioTrack);
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void PlayerMenus::pickSubtitle()
{
    if (!engine() || !open(Sheet::subtitle, velmora::tr(QStringLiteral("Subtitles"))))
        return;
    // Live channels get no search row; for other items it stands above the engine's own tracks.
    if (!m_page->live())
        m_rows.append(Row{velmora::tr(QStringLiteral("Search online")), QStringLiteral("OpenSubtitles"), false, false,
                          0, {}, QStringLiteral("search"), [this] { findSubtitles(); }, {}});
    appendTracks(engine()->subtitleTracks(), engine()->selectedSubtitle(), &Engine::setSubtitleTrack);
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

// Serves audio and subtitles alike: select is a pointer to the Engine method to call. The closure
// keeps its own copy of the track id, since the list passed in may be gone when the row is chosen.
void PlayerMenus::appendTracks(const QList<Track>& tracks, const QString& selected, TrackSetter select)
{
    for (const Track& t : tracks)
        m_rows.append(Row{trackLabel(t), {}, t.id == selected, false, 0, {}, {}, [this, select, id = t.id] {
                              detach(QPointer<Engine>(engine()), [select, id](Engine& e) { return (e.*select)(id); });
                          }, {}});
}

// One chapter alone offers nowhere to jump, so the button needs two; pickChapter() itself refuses
// only an empty list.
bool PlayerMenus::chaptersShown() const { return m_page->chapters().size() > 1; }

void PlayerMenus::pickChapter()
{
    const QList<Chapter> chapters = m_page->chapters();
    if (chapters.isEmpty() || !open(Sheet::chapter, velmora::tr(QStringLiteral("Chapters"))))
        return;
    // The current chapter: the last one that has begun, the first before any has.
    qsizetype current = 0;
    // Later matches overwrite earlier ones. With chapters at 0, 60 000 and 300 000 ms and a
    // position of 75 000, the loop ends on index 1.
    for (qsizetype i = 0; i < chapters.size(); ++i)
        if (chapters[i].start.count() <= m_page->positionMs())
            current = i;
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        const qint64 start = chapters[i].start.count();
        // The start time is captured by value, so the row keeps its target even if the page's
        // chapters are replaced while the sheet is up. The number shown counts from one.
        m_rows.append(Row{chapters[i].title, {}, i == current, false, int(i + 1), fmtDuration(start), {}, [this, start] {
                              detach(QPointer<Engine>(engine()), [start](Engine& e) {
                                  return e.seek(std::chrono::milliseconds(start));
                              });
                          }, {}});
    }
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

// ---------------------------------------------------------------- subtitle search

SubtitleSearch PlayerMenus::makeSearch() const
{
    // The account data is read afresh for each search and download, so a key entered in the
    // settings applies to the next request.
    const SettingsState* s = m_page->settings();
    if (m_searchFactory)
        return m_searchFactory(s->osKey(), s->osUser(), s->osPass());
    return SubtitleSearch(s->osKey(), s->osUser(), s->osPass());
}

void PlayerMenus::findSubtitles()
{
    if (m_closed || !m_page->active())
        return;
    if (m_page->settings()->osKey().isEmpty()) {
        m_page->flash(velmora::tr(QStringLiteral("Add your OpenSubtitles API key under Settings > Network first.")));
        return;
    }
    runSearch();
}

// Looks up hits for the item that is current now and opens the hit sheet once they arrive. Item,
// name and query are fixed before the wait; afterwards everything goes through self, since the
// menus may have been deleted meanwhile. An error or an empty answer ends in a flash.
QCoro::Task<> PlayerMenus::runSearch()
{
    QPointer<PlayerMenus> self = this;
    const MediaItem item = m_page->currentItem();
    const QString name = item.name();
    // A name without season and episode leaves both numbers unset in the query instead of zero.
    const std::optional<std::pair<int, int>> se = parseSeasonEpisode(name);
    const SubtitleSearch search = makeSearch();
    const SubtitleQuery query =
        SubtitleSearch::queryFor(item, se ? std::optional(se->first) : std::nullopt,
                                 se ? std::optional(se->second) : std::nullopt,
                                 searchLanguage(m_page->settings()->subLang()));
    QList<SubtitleHit> hits;
    try {
        QCoro::Task<QList<SubtitleHit>> found = search.search(query);
        hits = co_await found;
    } catch (const std::exception& e) {
        if (self && !self->m_closed)
            self->m_page->flash(redactUrls(velmora::errorText(e)));
        co_return;
    }
    if (!self || self->m_closed || !self->m_page->active())
        co_return;
    if (hits.isEmpty()) {
        self->m_page->flash(QStringLiteral("No subtitles found for ") + name + u'.');
        co_return;
    }
    // Another sheet may have been opened during the search; open() then refuses and the hits are
    // dropped.
    if (!self->open(Sheet::hits, QStringLiteral("Subtitles for ") + name))
        co_return;
    // mid() stops at the end of a shorter list, so ten hits give ten rows.
    self->m_hits = hits.mid(0, kMaxHits);
    // The plain pointer is enough in these closures, because they are stored in m_rows of the very
    // object it points to.
    for (const SubtitleHit& hit : std::as_const(self->m_hits))
        self->m_rows.append(Row{subtitleHitTitle(hit), subtitleHitLine(hit), false, false, 0, {}, {},
                                [s = self.data(), hit] { s->runDownload(hit); }, {}});
    Q_EMIT self->sheetChanged();
    Q_EMIT self->sheetRequested();
}

// Fetches the file and hands its text to the engine. The hit is taken by value, because the
// coroutine runs on after the row that started it may have been replaced.
QCoro::Task<> PlayerMenus::runDownload(SubtitleHit hit)
{
    QPointer<PlayerMenus> self = this;
    const SubtitleSearch search = makeSearch();
    try {
        QCoro::Task<QString> fetched = search.download(hit);
        const QString text = co_await fetched;
        // The engine is checked along with the page, since either can go while the download runs.
        if (!self || self->m_closed || !self->m_page->active() || !self->engine())
            co_return;
        QPointer<Engine> engine = self->engine();
        QCoro::Task<> added = engine->addSubtitle(text, hit.fileName.isEmpty() ? std::nullopt : std::optional(hit.fileName),
                                                  hit.language.isEmpty() ? std::nullopt : std::optional(hit.language));
        co_await added;
        if (self && !self->m_closed)
            self->m_page->flash(velmora::tr(QStringLiteral("Subtitles loaded.")));
    } catch (const std::exception& e) {
        if (self && !self->m_closed)
            self->m_page->flash(redactUrls(velmora::errorText(e)));
    }
}

// ---------------------------------------------------------------- shaders

bool PlayerMenus::shadersOn() const { return !m_page->settings()->enabledShaders().isEmpty(); }

void PlayerMenus::pickShaders()
{
    if (!open(Sheet::shaders, velmora::tr(QStringLiteral("Shaders"))))
        return;
    // The switches follow the settings while the sheet is up.
    m_settingsWatch = connect(m_page->settings(), &SettingsState::changed, this, [this] {
        if (m_sheet == Sheet::shaders)
            rebuildShaders();
    });
    // This emits sheetChanged itself, so only the request to open is left to do here.
    rebuildShaders();
    Q_EMIT sheetRequested();
}

// Rebuilds the list from the settings instead of flipping one row, so the switches show what is
// saved, wherever the change was made. Custom shaders get an empty second line.
void PlayerMenus::rebuildShaders()
{
    const QStringList enabled = m_page->settings()->enabledShaders();
    m_rows.clear();
    for (const ShaderDef& s : m_page->settings()->shaders())
        m_rows.append(Row{s.name, s.builtIn ? s.desc : QString(), false, enabled.contains(s.id), 0, {}, {}, {}, s.id});
    Q_EMIT sheetChanged();
}

void PlayerMenus::setShaderOn(int row, bool on)
{
    if (m_sheet != Sheet::shaders || row < 0 || row >= m_rows.size() || m_closed)
        return;
    // Copied out before the write: saving can signal a settings change, which rebuilds m_rows and
    // would invalidate a reference into it.
    const QString id = m_rows[row].id;
    m_page->settings()->setShaders(std::nullopt, switchedShaders(m_page->settings()->enabledShaders(), id, on),
                                   std::nullopt);
    applyShaders();
}

void PlayerMenus::applyShaders()
{
    QList<ShaderEntry> entries;
    for (const ShaderDef& s : m_page->settings()->activeShaders())
        entries.append({s.id, s.src});
    QPointer<Engine> target = engine();
    if (!target)
        return;
    // The lambda captures nothing on purpose of lifetime: the closure object dies at the end of
    // this statement while the coroutine may still be waiting, so pointer and list come in as
    // parameters, which live in the coroutine's frame.
    [](QPointer<Engine> e, QList<ShaderEntry> list) -> QCoro::Task<> {
        try {
            if (e) {
                QCoro::Task<> applied = velmora::applyShaders(*e, std::move(list));
                co_await applied;
            }
        } catch (const std::exception& error) {
            qCWarning(lcMenus).noquote() << "the shaders could not be applied:" << redactUrls(velmora::errorText(error));
        }
    }(target, std::move(entries));
}

// ---------------------------------------------------------------- shape, favourite, channel menu

QString PlayerMenus::shapeLabel() const
{
    return pictureShapeLabel(pictureShapeFor(m_page->settings()->aspect()));
}

bool PlayerMenus::shapeOn() const { return pictureShapeFor(m_page->settings()->aspect()).id != QStringLiteral("auto"); }

// Uses the same tolerance as the speed sheet; without an engine the button stays unlit.
bool PlayerMenus::speedOn() const { return engine() && std::abs(engine()->rate() - 1.0) > 1e-9; }

void PlayerMenus::cycleShape()
{
    if (m_closed || !m_page->active())
        return;
    const QList<PictureShape>& shapes = pictureShapes();
    const QString current = pictureShapeFor(m_page->settings()->aspect()).id;
    qsizetype at = 0;
    for (qsizetype i = 0; i < shapes.size(); ++i)
        if (shapes[i].id == current)
            at = i;
    // Wraps around: from index 3 of four shapes, (3 + 1) % 4 leads back to 0. An id that matches
    // no shape counts as index 0. The list must not be empty, as its size is the divisor.
    const PictureShape& next = shapes[(at + 1) % shapes.size()];
    // Only the setting is written here; the page watches the settings and sends the shape to the
    // engine in onSettingsChanged().
    m_page->settings()->set(QStringLiteral("aspect"), Json(next.id.toStdString()));
    m_page->flash(QStringLiteral("Picture: ") + pictureShapeLabel(next));
    Q_EMIT changed();
}

bool PlayerMenus::favorite() const
{
    PlaybackStore* store = m_page->store();
    return store && store->isFavorite(m_page->currentItem());
}

void PlayerMenus::toggleFav()
{
    PlaybackStore* store = m_page->store();
    if (m_closed || !m_page->active() || !store)
        return;
    const MediaItem item = m_page->currentItem();
    store->toggleFavorite(item);
    // The store is asked again after the toggle, so the message reports the stored result.
    m_page->flash(store->isFavorite(item) ? velmora::tr(QStringLiteral("Added to My list"))
                                          : velmora::tr(QStringLiteral("Removed from My list")));
    Q_EMIT changed();
}

bool PlayerMenus::channelMenu()
{
    if (!m_page->live() || m_closed || !m_page->beginSheet())
        return false;
    // The view fills the channel sheet from channelRef(), so no menu sheet is recorded. The page's
    // slot is taken all the same and sheetClosed() has to follow.
    m_sheet = Sheet::none;
    Q_EMIT channelMenuRequested();
    return true;
}

QVariant PlayerMenus::channelRef() const { return QVariant::fromValue(MediaItemRef(m_page->currentItem())); }

void PlayerMenus::pageClosed()
{
    // Stays set for good: searches and downloads that finish later test it and stop without
    // touching the page.
    m_closed = true;
    m_sleepTimer.reset();
    m_sleepClock.reset();
    disconnect(m_settingsWatch);
}

}  // namespace velmora
