/*
 * Feeds the TV guide: the page with its category filter and selection, the preview card, and the
 * two row models, a time grid and a now/next list. The page filters the app's live channels into
 * one MediaListModel; the row models read their rows straight from such a list and are reset
 * whenever it is. Programme data comes from AppState in two ways: the grid and the card read what
 * is already loaded, while the now/next list requests each channel's entries when its row is first
 * read. State is refreshed by signals, and the models compare before they signal where a needless
 * redraw would cost focus or scroll position.
 */
#include "ui/guide/guide_models.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "services/guide/time_format.h"
#include "ui/guide/programme_sheet.h"
#include "ui/lists/lists_models.h"
#include "ui/mini/mini_player.h"

#include <QTimer>

#include <algorithm>

namespace velmora {

namespace {

// Two channel lists show the same rows.
bool sameChannels(const QList<MediaItem>& a, const QList<MediaItem>& b)
{
    // Order counts as well as content. The sizes are compared first because std::equal with three
    // iterators would read past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
}

}  // namespace

// ------------------------------------------------------------------ the page

GuideScreenModel::GuideScreenModel(QObject* parent) : QObject(parent), m_channels(new MediaListModel(this)) {}

void GuideScreenModel::setApp(AppState* app)
{
    if (m_app == app)
        return;
    // Without this the page would go on following the previous app as well.
    disconnect(m_watch);
    m_app = app;
    if (m_app)
        m_watch = connect(m_app, &AppState::changed, this, &GuideScreenModel::follow);
    Q_EMIT appChanged();
    follow();
}

void GuideScreenModel::setEmbedded(bool embedded)
{
    if (m_embedded == embedded)
        return;
    m_embedded = embedded;
    Q_EMIT changed();
}

void GuideScreenModel::follow()
{
    QList<MediaItem> shown;
    m_hasChannels = false;
    if (m_app) {
        const CatalogPtr catalog = m_app->shown();
        // Taken before filtering, so a category or filter that leaves no rows can still be told
        // from a catalog without live channels.
        m_hasChannels = catalog && !catalog->live.isEmpty();
        if (m_hasChannels) {
            shown = m_app->filterChannels(catalog->live);
            if (!m_categoryId.isEmpty())
                shown.removeIf([this](const MediaItem& c) { return c.cat() != m_categoryId; });
        }
    }
    // A new list only when the rows differ: the grid keeps its rows, scroll and focus over unrelated changes.
    if (!sameChannels(shown, m_channels->items()))
        m_channels->setItems(std::move(shown));
    // The ids start with an empty one for "All", while the names hold the real categories only;
    // categoryLabels() puts "All" in front, so a label and its id share the same index.
    QStringList ids{QString()}, names;
    if (m_app)
        if (const CatalogPtr catalog = m_app->shown())
            for (const Category& c : catalog->liveCategories) {
                ids << c.id;
                names << c.name;
            }
    if (ids != m_categoryIds || names != m_categoryNames) {
        m_categoryIds = ids;
        m_categoryNames = names;
        Q_EMIT categoriesChanged();
    }
    // Sent even when the list was kept, since hasChannels is set anew above without a signal of
    // its own.
    Q_EMIT changed();
}

void GuideScreenModel::requestGuide()
{
    // The flag is set only once there is an app, so a call that comes too early does not use up
    // the single automatic request. retry() ignores the flag.
    if (m_requested || !m_app)
        return;
    m_requested = true;
    m_app->loadGuide(false);
}

void GuideScreenModel::retry()
{
    if (m_app)
        m_app->loadGuide(true);
}

void GuideScreenModel::selectCategory(const QString& id)
{
    if (m_categoryId == id)
        return;
    m_categoryId = id;
    follow();
}

void GuideScreenModel::setMode(const QString& mode)
{
    // Every text other than "list" means the grid.
    const bool grid = mode != QStringLiteral("list");
    if (m_grid == grid)
        return;
    m_grid = grid;
    Q_EMIT changed();
}

QStringList GuideScreenModel::categoryLabels() const
{
    return QStringList{velmora::tr(QStringLiteral("All"))} + m_categoryNames;
}

void GuideScreenModel::selectCategoryAt(int index)
{
    if (index >= 0 && index < m_categoryIds.size())
        selectCategory(m_categoryIds.at(index));
}

// The picked channel if it is among the rows shown, else the first row. The pick itself is kept
// while a filter hides it, so it comes back into the preview when its category is shown again.
std::optional<MediaItem> GuideScreenModel::preview() const
{
    const QList<MediaItem>& shown = m_channels->items();
    if (shown.isEmpty())
        return std::nullopt;
    if (m_picked) {
        const QString key = m_picked->key();
        // Matched by key and returned from the list, so the preview carries the listed item and
        // not the copy stored at the time of the pick.
        const auto it = std::find_if(shown.cbegin(), shown.cend(), [&](const MediaItem& c) { return c.key() == key; });
        if (it != shown.cend())
            return *it;
    }
    return shown.first();
}

QVariant GuideScreenModel::previewChannel() const
{
    const std::optional<MediaItem> channel = preview();
    return channel ? QVariant::fromValue(MediaItemRef(*channel)) : QVariant();
}

QVariant GuideScreenModel::previewProgramme() const
{
    const std::optional<MediaItem> channel = preview();
    // When preview() has fallen back to the first row, the picked programme belongs to another
    // channel and must not be shown with it.
    if (!channel || !m_picked || m_picked->key() != channel->key() || !m_pickedProgramme)
        return QVariant();
    return QVariant::fromValue(ProgrammeRef(*m_pickedProgramme));
}

// True means the tap was used up by selecting the channel; false leaves it to the caller to act
// on. An embedded page selects nothing, so there every tap gets false.
bool GuideScreenModel::pick(const MediaItem& channel, const std::optional<Programme>& programme)
{
    if (m_embedded)
        return false;
    if (m_picked && m_picked->key() == channel.key())
        return false;  // a second tap on the selected channel opens it
    m_picked = channel;
    m_pickedProgramme = programme;
    Q_EMIT changed();
    return true;
}

bool GuideScreenModel::pick(const QVariant& channel, const QVariant& programme)
{
    const std::optional<MediaItem> item = MediaItemRef::from(channel);
    return item ? pick(*item, ProgrammeRef::from(programme)) : false;
}

void GuideScreenModel::focused(const MediaItem& channel, const std::optional<Programme>& programme)
{
    // Unlike pick(), this also takes a new programme on the same channel, so moving along one row
    // updates the preview.
    if (!m_picked || m_picked->key() != channel.key() || m_pickedProgramme != programme) {
        m_picked = channel;
        m_pickedProgramme = programme;
        Q_EMIT changed();
    }
}

void GuideScreenModel::focused(const QVariant& channel, const QVariant& programme)
{
    if (const std::optional<MediaItem> item = MediaItemRef::from(channel))
        focused(*item, ProgrammeRef::from(programme));
}

// ------------------------------------------------------------------ the preview card

GuidePreviewModel::GuidePreviewModel(QObject* parent) : QObject(parent) {}

void GuidePreviewModel::setApp(AppState* app)
{
    if (m_app == app)
        return;
    disconnect(m_appWatch);
    m_app = app;
    // Signal to signal: the card's texts are worked out when read, so it is enough to tell the
    // view to read them again.
    if (m_app)
        m_appWatch = connect(m_app, &AppState::changed, this, &GuidePreviewModel::changed);
    Q_EMIT changed();
}

void GuidePreviewModel::setSettings(SettingsState* settings)
{
    if (m_settings == settings)
        return;
    disconnect(m_settingsWatch);
    m_settings = settings;
    if (m_settings)
        m_settingsWatch = connect(m_settings, &SettingsState::changed, this, &GuidePreviewModel::changed);
    Q_EMIT changed();
}

QVariant GuidePreviewModel::channel() const
{
    return m_channel ? QVariant::fromValue(MediaItemRef(*m_channel)) : QVariant();
}

void GuidePreviewModel::setChannel(const QVariant& channel)
{
    m_channel = MediaItemRef::from(channel);
    Q_EMIT changed();
}

QVariant GuidePreviewModel::programme() const
{
    return m_programme ? QVariant::fromValue(ProgrammeRef(*m_programme)) : QVariant();
}

void GuidePreviewModel::setProgramme(const QVariant& programme)
{
    m_programme = ProgrammeRef::from(programme);
    Q_EMIT changed();
}

QString GuidePreviewModel::view() const
{
    // Parsing and naming again turns whatever is stored, or the empty text used without settings,
    // into one of the known names.
    return guideViewName(parseGuideView(m_settings ? m_settings->guideView() : QString()));
}

void GuidePreviewModel::setView(const QString& view)
{
    if (m_settings)
        m_settings->set(QStringLiteral("guideView"), Json(guideViewName(parseGuideView(view)).toStdString()));
}

namespace {

// A free coroutine whose arguments are held by value, so the channel and the list stay valid while
// it waits. The card is held by QPointer because it may be destroyed before the player answers;
// the failure message is then dropped.
QCoro::Task<> startMiniPlayer(QPointer<GuidePreviewModel> card, MediaItem channel, QList<MediaItem> channels)
{
    QCoro::Task<bool> starting = MiniPlayer::instance()->playChannel(std::move(channel), std::move(channels));
    const bool started = co_await std::move(starting);
    if (!started && card)
        Sheets::instance()->message(tr(QStringLiteral("Could not start the mini player.")));
}

}  // namespace

void GuidePreviewModel::playInMiniPlayer(MediaListModel* channels)
{
    if (!m_channel)
        return;
    startMiniPlayer(this, *m_channel, channels ? channels->items() : QList<MediaItem>{});
}

QSizeF GuidePreviewModel::videoSize(const QString& view, double width, double height)
{
    return guideVideoSize(parseGuideView(view), width, height);
}

ProgrammeNowNext GuidePreviewModel::nowNext() const
{
    if (!m_app || !m_channel)
        return {};
    return programmeNowNext(m_app->programmesFor(*m_channel), Clock::current().now());
}

std::optional<Programme> GuidePreviewModel::shown() const
{
    // A programme set on the card wins; without one the card shows what is on now.
    return m_programme ? m_programme : nowNext().now;
}

QString GuidePreviewModel::hm(const QDateTime& time) const
{
    return fmtTime(time.toLocalTime(), m_settings && m_settings->use24h());
}

QString GuidePreviewModel::title() const
{
    const std::optional<Programme> p = shown();
    return p ? p->title : velmora::tr(QStringLiteral("No guide data"));
}

QString GuidePreviewModel::times() const
{
    const std::optional<Programme> p = shown();
    return p ? hm(p->start) + QStringLiteral(" – ") + hm(p->stop) : QString();
}

QString GuidePreviewModel::nextLine() const
{
    const ProgrammeNowNext nn = nowNext();
    const std::optional<Programme> p = shown();
    // The next programme is named only while the card shows the one on now. With a 20:00 programme
    // on the card at 18:30, "Next 19:00" would read as if it followed the 20:00 one.
    if (!p || !nn.now || !nn.next || *p != *nn.now)
        return QString();
    return trf(QStringLiteral("   Next {time} {title}"),
               {{QStringLiteral("time"), hm(nn.next->start)}, {QStringLiteral("title"), nn.next->title}});
}

QString GuidePreviewModel::description() const
{
    const std::optional<Programme> p = shown();
    return p ? p->desc.value_or(QString()) : QString();
}

// ------------------------------------------------------------------ rows of channels

void GuideChannelRows::setApp(AppState* app)
{
    if (m_app == app)
        return;
    m_app = app;
    // Runs before the signal, so listeners find the subclass already moved over to the new app.
    appReplaced();
    Q_EMIT appChanged();
}

void GuideChannelRows::setChannels(MediaListModel* channels)
{
    if (m_channels == channels)
        return;
    disconnect(m_channelWatch);
    m_channels = channels;
    // Only a full reset of the list is followed; the rows here are not a copy but are read from
    // the list on demand.
    if (m_channels)
        m_channelWatch = connect(m_channels, &QAbstractItemModel::modelReset, this, &GuideChannelRows::reset);
    reset();
    Q_EMIT channelsChanged();
}

void GuideChannelRows::setUse24h(bool use24h)
{
    if (m_use24h == use24h)
        return;
    m_use24h = use24h;
    Q_EMIT use24hChanged();
    // With no rows, index(rowCount() - 1) would be an invalid index. The other dataChanged signals
    // for whole models are guarded for the same reason.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), timeRoles());
}

void GuideChannelRows::reset()
{
    // Nothing happens between the two calls because there is no row storage to swap: they only
    // make the views read count and rows again.
    beginResetModel();
    endResetModel();
    Q_EMIT countChanged();
}

int GuideChannelRows::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, and without a channel list there are no rows.
    return parent.isValid() || !m_channels ? 0 : m_channels->count();
}

// ------------------------------------------------------------------ the grid

GuideGridModel::GuideGridModel(QObject* parent)
    : GuideChannelRows(parent), m_start(guidegrid::windowStart(Clock::current().now()))
{
    m_minuteTick = makeTimer(this, true, [this] { minutePassed(); });
    armMinuteTick();
}

void GuideGridModel::armMinuteTick()
{
    // At 45 s into a minute this leaves 60,000 - 45,000 = 15,000 ms. The wait is measured anew at
    // each tick, so delays do not add up, and it is at least 1 ms.
    const qint64 intoMinute = Clock::current().nowMs() % 60'000;
    m_minuteTick->start(int(60'000 - intoMinute));
}

// Programmes start and stop on whole minutes: at each one the cells are read again, so the highlight leaves a
// programme that has ended. The rows keep their cell items and only rebind them, so the focus stays.
void GuideGridModel::minutePassed()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {CellsRole});
    armMinuteTick();
}

void GuideGridModel::appReplaced()
{
    disconnect(m_appWatch);
    if (app()) {
        // Taken from the new app at once, so that guideMoved() compares its first change with this
        // app's state and not with the previous one's.
        m_guideLoading = app()->guideLoading();
        m_guideLoaded = app()->guideLoaded();
        m_appWatch = connect(app(), &AppState::changed, this, &GuideGridModel::guideMoved);
    }
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {CellsRole, HasProgrammesRole});
}

// Rows are redrawn only when the guide itself changed, so that a reminder or a favourite set elsewhere does
// not rebuild the cells (and drop the focus) of the rows on screen.
void GuideGridModel::guideMoved()
{
    if (!app())
        return;
    // The cells are stale in two cases: a load has just finished, or the loaded flag has flipped
    // either way. The start of a load alone does not count, so the old cells stay on screen
    // meanwhile.
    const bool ended = m_guideLoading && !app()->guideLoading();
    const bool dropped = m_guideLoaded != app()->guideLoaded();
    // Stored before the early return; otherwise the start of a load would be missed and its end
    // not recognised.
    m_guideLoading = app()->guideLoading();
    m_guideLoaded = app()->guideLoaded();
    if (!ended && !dropped)
        return;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {CellsRole, HasProgrammesRole});
}

QStringList GuideGridModel::timeLabels() const
{
    QStringList labels;
    for (int m = 0; m < guidegrid::kWindowMinutes; m += guidegrid::kLabelEveryMinutes)
        labels << fmtTime(m_start.addSecs(qint64(m) * 60), use24h());
    return labels;
}

// The channel's programmes within the time window, in the app's order. Cell numbers are positions
// in this filtered list, so cellsOf(), programme() and tap() must all go through it to mean the
// same programme.
QList<Programme> GuideGridModel::programmesOf(int row) const
{
    if (!app() || row < 0 || row >= rowCount())
        return {};
    QList<Programme> all = app()->programmesFor(channelAt(row));
    all.removeIf([this](const Programme& p) { return !guidegrid::inWindow(m_start, p); });
    return all;
}

QVariantList GuideGridModel::cellsOf(int row) const
{
    const QList<Programme> programmes = programmesOf(row);
    // Read once, so that all cells of the row are judged against the same moment.
    const QDateTime now = Clock::current().now();
    QVariantList cells;
    cells.reserve(programmes.size());
    for (int i = 0; i < programmes.size(); ++i) {
        const Programme& p = programmes[i];
        const guidegrid::CellBounds b = guidegrid::cellBounds(m_start, p);
        cells.append(QVariantMap{
            {QStringLiteral("index"), i},
            {QStringLiteral("x"), b.x},
            {QStringLiteral("width"), b.width},
            {QStringLiteral("title"), p.title},
            {QStringLiteral("times"), QString(fmtTime(p.start.toLocalTime(), use24h()) + u'–'
                                                  + fmtTime(p.stop.toLocalTime(), use24h()))},
            {QStringLiteral("onNow"), guidegrid::onNow(p, now)},
        });
    }
    return cells;
}

QVariant GuideGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const MediaItem& channel = channelAt(index.row());
    switch (role) {
    case ItemRole: return QVariant::fromValue(MediaItemRef(channel));
    case NameRole: return channel.name();
    case CellsRole: return cellsOf(index.row());
    // Asks about the whole guide, not the window: a row can have programmes and still no cells.
    case HasProgrammesRole: return app() && !app()->programmesFor(channel).isEmpty();
    default: return {};
    }
}

QHash<int, QByteArray> GuideGridModel::roleNames() const
{
    return {{ItemRole, "item"}, {NameRole, "name"}, {CellsRole, "cells"}, {HasProgrammesRole, "hasProgrammes"}};
}

QVariant GuideGridModel::channel(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return QVariant::fromValue(MediaItemRef(channelAt(row)));
}

QVariant GuideGridModel::programme(int row, int cell) const
{
    const QList<Programme> programmes = programmesOf(row);
    if (cell < 0 || cell >= programmes.size())
        return {};
    return QVariant::fromValue(ProgrammeRef(programmes.at(cell)));
}

QString GuideGridModel::tap(int row, int cell, bool longPress) const
{
    const QList<Programme> programmes = programmesOf(row);
    // A cell number may be out of date if the guide changed since the row was drawn; the empty
    // text then stands for no action.
    if (cell < 0 || cell >= programmes.size())
        return QString();
    return guidegrid::cellTap(programmes.at(cell), Clock::current().now(), longPress) == guidegrid::CellTap::pick
               ? QStringLiteral("pick")
               : QStringLiteral("sheet");
}

// ------------------------------------------------------------------ the now/next list

NowNextModel::NowNextModel(QObject* parent) : GuideChannelRows(parent) {}

void NowNextModel::want(const MediaItem& channel) const
{
    // The empty optional marks the channel as asked for. Subtitle and pending state are read
    // separately for the same row, and this entry keeps the second read from queueing another
    // request.
    m_guides.insert(channel.key(), std::nullopt);
    m_wanted.append(channel);
    // One timer serves all rows read in the same pass.
    if (!m_askQueued) {
        m_askQueued = true;
        // Rows are read while the view lays out: the requests start once it is done.
        QTimer::singleShot(0, const_cast<NowNextModel*>(this), &NowNextModel::askWanted);
    }
}

void NowNextModel::askWanted()
{
    m_askQueued = false;
    // The queue is emptied before the loop: a request that finishes at once signals dataChanged,
    // and a view reading rows in response may call want() and append to m_wanted.
    const QList<MediaItem> wanted = std::exchange(m_wanted, {});
    for (const MediaItem& channel : wanted)
        ask(channel);
}

// Fetches one channel's entries and stores them under its key. The channel is taken by value
// because the list it came from may be replaced during the wait.
QCoro::Task<> NowNextModel::ask(MediaItem channel)
{
    QPointer<NowNextModel> self = this;
    QPointer<AppState> app = this->app();
    QList<EpgEntry> entries;
    if (app) {
        try {
            auto asking = app->epg(channel);
            entries = co_await asking;
        } catch (...) {
            entries.clear();  // a failed request shows "No guide data"
        }
    }
    // The model may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    // An empty list is stored as a value too: it ends the pending state, whereas the empty
    // optional means still waiting.
    m_guides.insert(channel.key(), entries);
    // Rows are searched by key because they may have moved or gone during the wait; a channel
    // listed twice has both rows updated.
    for (int row = 0; row < rowCount(); ++row)
        if (channelAt(row).key() == channel.key())
            Q_EMIT dataChanged(index(row), index(row), {SubtitleRole, PendingRole});
}

QVariant NowNextModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const MediaItem& channel = channelAt(index.row());
    switch (role) {
    case ItemRole: return QVariant::fromValue(MediaItemRef(channel));
    case NameRole: return channel.name();
    case SubtitleRole:
    case PendingRole: {
        const auto it = m_guides.constFind(channel.key());
        if (it == m_guides.cend()) {
            // Reading an unknown row is what starts its request. This inserts into m_guides and so
            // invalidates the iterator, which is why the branch returns without using it again.
            want(channel);
            return role == PendingRole ? QVariant(true) : QVariant(nowNextText(std::nullopt, {}, use24h()));
        }
        if (role == PendingRole)
            return !it->has_value();
        // The entries are kept raw and the text is made at each read, so it follows the clock and
        // the 24-hour setting without a new request.
        return nowNextText(*it, Clock::current().now(), use24h());
    }
    default: return {};
    }
}

QHash<int, QByteArray> NowNextModel::roleNames() const
{
    return {{ItemRole, "item"}, {NameRole, "name"}, {SubtitleRole, "subtitle"}, {PendingRole, "pending"}};
}

}  // namespace velmora
