/*
 * Turns the shell's current catalogue into what the live home pages bind to: a channel strip to
 * surf, a four-tile mosaic and the plain live list with its header texts. Each object takes the
 * active shell data in componentComplete, rebuilds on its changed signal and announces the result
 * with rebuilt. SurfModel splits a rebuild in two: a work step on captured copies, then apply,
 * which writes the result into the members; the other two rebuild in place. Guide answers come
 * separately, through revisionChanged, and renew the strip's programme texts or raise the mosaic's
 * revision.
 */
#include "ui/layouts/live_home_models.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "services/guide/time_format.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/layouts/live_homes.h"
#include "ui/browse/browse_model.h"
#include "ui/shell/shell_data.h"

#include <QSet>

namespace velmora {

namespace {

// With no shell data, or once the QPointer has gone null, the models fall back to emptyCatalog(),
// which is why the rebuilds read shown->live without a check.
CatalogPtr shownOf(const ShellData* data) { return data ? data->shown() : emptyCatalog(); }

bool use24hOf(const ShellData* data) { return data ? data->settings().use24h() : true; }

}  // namespace

// ------------------------------------------------------------------ surf

SurfModel::SurfModel(QObject* parent) : QObject(parent), m_channels(new MediaListModel(this))
{
    connect(&m_guides, &ShortGuides::revisionChanged, this, &SurfModel::refreshGuide);
}

void SurfModel::componentComplete()
{
    m_complete = true;
    m_data = ShellData::active();
    if (m_data)
        connect(m_data, &ShellData::changed, this, &SurfModel::rebuild);
    rebuild();
}

void SurfModel::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    // Before componentComplete the flag is only stored, and the rebuild at completion reads it.
    // Nothing is emitted here, since apply sends rebuilt once the new list is in.
    m_filtered = on;
    if (m_complete)
        rebuild();
}

void SurfModel::rebuild()
{
    const CatalogPtr shown = shownOf(m_data);
    // The shared filter reads the state's personal lists and guide, so it runs here; unset, it hands the
    // list back as it is at no cost. It keeps or drops each channel alone, so narrowing afterwards is the same.
    QList<MediaItem> kept = m_filtered && m_data ? m_data->app().filterChannels(shown->live) : shown->live;
    // The recents matter only until m_index is set, so later rebuilds do not ask for them.
    const QList<MediaItem> recents = !m_index && m_data ? m_data->recents() : QList<MediaItem>();
    const int liveCount = int(shown->live.size());
    // The work can run on a worker, so it captures copies and touches no member; `current` is the
    // list on show when the build was requested.
    m_builder.build(
        shown->live.size(),
        [shown, kept = std::move(kept), category = m_category, recents, current = m_channels->items()] {
            Build out;
            // Only categories that hold a channel become chips: an empty one would only lead to an empty strip.
            QSet<QString> used;
            for (const MediaItem& m : shown->live)
                used.insert(m.cat());
            for (const Category& c : shown->liveCategories)
                if (used.contains(c.id))
                    out.categories.append(c);
            // A chosen id that no kept channel carries gives an empty list; the choice itself
            // stays in m_category.
            if (!category) {
                out.list = kept;
            } else {
                for (const MediaItem& m : kept)
                    if (m.cat() == *category)
                        out.list.append(m);
            }
            // Compared within the work step, so that apply can leave the model alone without
            // walking the list itself.
            out.sameItems = sameRecords(current, out.list);
            if (!out.list.isEmpty())
                out.recentPosition = recentPosition(out.list, recents);
            return out;
        },
        [this, liveCount](Build build) { apply(std::move(build), liveCount); });
}

void SurfModel::apply(Build build, int liveCount)
{
    m_categories = std::move(build.categories);
    m_liveCount = liveCount;
    if (!build.sameItems)
        m_channels->setItems(build.list);
    // The first build that finds channels starts at the most recently watched one.
    if (!m_index && !build.list.isEmpty())
        m_index = build.recentPosition;
    // Set before refreshGuide, which formats the programme times with it. The clock text is
    // renewed only here, when a build is applied.
    m_use24h = use24hOf(m_data);
    m_clock = fmtTime(Clock::current().now(), m_use24h);
    Q_EMIT rebuilt();
    refreshGuide();
}

// m_index is not rewritten when the list shrinks, only clamped on reading: 10 kept with 4 channels
// gives 3, and 10 again once the list is long enough. An empty list also gives 0, so hasCurrent
// has to be checked before indexing.
int SurfModel::position() const { return clampedPosition(m_index, count()); }

QVariant SurfModel::current() const
{
    return hasCurrent() ? QVariant::fromValue(MediaItemRef(m_channels->items()[position()])) : QVariant();
}

QStringList SurfModel::categoryNames() const
{
    QStringList names;
    for (const Category& c : m_categories)
        names.append(c.name);
    return names;
}

QStringList SurfModel::chipLabels() const
{
    return QStringList{velmora::tr(QStringLiteral("All"))} + categoryNames();
}

QStringList SurfModel::upperChipLabels() const
{
    QStringList labels{velmora::tr(QStringLiteral("ALL"))};
    for (const Category& c : m_categories)
        labels.append(c.name.toUpper());
    return labels;
}

// categoryChip counts the "All" chip as 0, so the second category is chip 2 there and place 1
// here.
int SurfModel::chosenCategory() const { return categoryChip(m_categories, m_category) - 1; }

int SurfModel::chip() const { return categoryChip(m_categories, m_category); }

QVariantList SurfModel::neighbours() const
{
    QVariantList out;
    const QList<MediaItem>& items = m_channels->items();
    // At the start of a ten-channel list this walks positions 0, 1 and 2, numbered 1, 2 and 3.
    for (int p : neighbourPositions(position(), count()))
        out.append(QVariantMap{{QStringLiteral("position"), p},
                               {QStringLiteral("number"), p + 1},
                               {QStringLiteral("name"), items[p].name()},
                               {QStringLiteral("item"), QVariant::fromValue(MediaItemRef(items[p]))}});
    return out;
}

QString SurfModel::categoryLine(bool wide) const
{
    // Stays unset with no channel, or when the channel's category is not in m_categories;
    // cableCategoryLine then uses the translated "Live".
    std::optional<QString> name;
    if (hasCurrent())
        name = categoryName(m_categories, m_channels->items()[position()].cat());
    return cableCategoryLine(name, wide);
}

void SurfModel::step(int delta)
{
    // Stepping on from the first or last channel gives back the index already kept, so nothing is
    // emitted there; nullopt means an empty list.
    const std::optional<int> next = steppedIndex(m_index, delta, count());
    if (!next || next == m_index)
        return;
    m_index = next;
    Q_EMIT rebuilt();
    refreshGuide();
}

void SurfModel::pickCategory(int index)
{
    // The index refers to m_categories as last applied, the list the chips are made from. Keeping
    // the id instead of the index lets the choice survive a rebuild that moves the categories.
    m_category = index >= 0 && index < m_categories.size() ? std::optional(m_categories[index].id) : std::nullopt;
    // Being set, even to 0, it also stops apply from jumping to the most recently watched channel.
    m_index = 0;
    rebuild();
}

void SurfModel::makeCurrent(int position)
{
    // Compared with the clamped position, so picking the channel already shown does nothing even
    // while m_index lies beyond the list.
    if (position < 0 || position >= count() || position == this->position())
        return;
    m_index = position;
    Q_EMIT rebuilt();
    refreshGuide();
}

void SurfModel::refreshGuide()
{
    // Without a value from the short guides the entries stay empty and the no-data text shows,
    // until revisionChanged brings control back here.
    QList<EpgEntry> entries;
    if (hasCurrent())
        entries = m_guides.guide(m_channels->items()[position()]).value_or(QList<EpgEntry>());
    // One reading of the clock serves the banner and the caption, so both judge the same moment.
    const QDateTime now = Clock::current().now();
    const BannerGuide g = bannerGuide(entries, now);
    m_nowLine = g.now ? programmeLine(*g.now, m_use24h) : velmora::tr(QStringLiteral("No guide data for this channel"));
    m_nextLine = g.next ? programmeLine(*g.next, m_use24h) : QString();
    m_minutesLeft = g.now ? QString::number(g.minutesLeft) + QStringLiteral(" min left") : QString();
    m_progress = g.progress;
    m_captionLine = loungeGuideLine(entries, now, m_use24h);
    Q_EMIT guideChanged();
}

// ------------------------------------------------------------------ mosaic

MosaicModel::MosaicModel(QObject* parent) : QObject(parent), m_channels(new MediaListModel(this))
{
    connect(&m_guides, &ShortGuides::revisionChanged, this, &MosaicModel::bump);
}

void MosaicModel::componentComplete()
{
    m_complete = true;
    m_data = ShellData::active();
    if (m_data)
        connect(m_data, &ShellData::changed, this, &MosaicModel::rebuild);
    rebuild();
}

void MosaicModel::rebuild()
{
    const CatalogPtr shown = shownOf(m_data);
    // The slots hold positions, not channels: after a new list each tile shows whatever now stands
    // at its position.
    if (!sameRecords(m_channels->items(), shown->live))
        m_channels->setItems(shown->live);
    // Filled once, at the first build that finds channels; kept for the page's life after that.
    if (m_slots.isEmpty() && !shown->live.isEmpty())
        m_slots = mosaicSlots(shown->live, m_data ? m_data->recents() : QList<MediaItem>());
    Q_EMIT rebuilt();
    bump();
}

void MosaicModel::bump()
{
    ++m_revision;
    Q_EMIT revisionChanged();
}

void MosaicModel::select(int tile)
{
    // Keeps m_selected within 0 to 3, which lets put index the filled slots without a range check
    // of its own.
    if (tile < 0 || tile >= kTiles || tile == m_selected)
        return;
    m_selected = tile;
    Q_EMIT rebuilt();
    bump();
}

QVariantList MosaicModel::slotList() const
{
    QVariantList out;
    for (int s : m_slots)
        out.append(s);
    return out;
}

std::optional<MediaItem> MosaicModel::channelOf(int tile) const
{
    if (tile < 0 || tile >= m_slots.size())
        return std::nullopt;
    // A slot can be -1 for an empty tile, or point past the end after the live list has shrunk;
    // both read as no channel.
    const int p = m_slots[tile];
    if (p < 0 || p >= m_channels->count())
        return std::nullopt;
    return m_channels->items()[p];
}

int MosaicModel::selectedPosition() const { return channelOf(m_selected) ? m_slots[m_selected] : -1; }

QVariant MosaicModel::channelAt(int tile) const
{
    const std::optional<MediaItem> c = channelOf(tile);
    return c ? QVariant::fromValue(MediaItemRef(*c)) : QVariant();
}

// An empty tile's -1 becomes 0, the same answer as for a tile out of range; slot 4 gives 5.
int MosaicModel::numberAt(int tile) const { return tile >= 0 && tile < m_slots.size() ? m_slots[tile] + 1 : 0; }

QString MosaicModel::labelAt(int tile) const
{
    const std::optional<MediaItem> c = channelOf(tile);
    return mosaicTileLabel(tile + 1, c ? std::optional(c->name()) : std::nullopt, tile == m_selected);
}

QString MosaicModel::programmeAt(int tile)
{
    const std::optional<MediaItem> c = channelOf(tile);
    if (!c)
        return {};
    // A guide without a value and a guide with nothing running end alike, in the word "Live".
    const QList<EpgEntry> entries = m_guides.guide(*c).value_or(QList<EpgEntry>());
    const std::optional<EpgEntry> on = nowEntry(entries, Clock::current().now());
    return on ? on->title : velmora::tr(QStringLiteral("Live"));
}

void MosaicModel::put(int position)
{
    // Before the slots are filled there is nothing to replace. Only the selected tile's own slot
    // is compared, so one channel may sit in several tiles.
    if (m_slots.isEmpty() || position < 0 || position >= m_channels->count() || m_slots[m_selected] == position)
        return;
    m_slots[m_selected] = position;
    Q_EMIT rebuilt();
    bump();
}

// ------------------------------------------------------------------ the whole live list

LiveChannels::LiveChannels(QObject* parent) : QObject(parent), m_channels(new MediaListModel(this)) {}

void LiveChannels::componentComplete()
{
    m_data = ShellData::active();
    if (m_data)
        connect(m_data, &ShellData::changed, this, &LiveChannels::rebuild);
    rebuild();
}

void LiveChannels::rebuild()
{
    const CatalogPtr shown = shownOf(m_data);
    if (!sameRecords(m_channels->items(), shown->live))
        m_channels->setItems(shown->live);
    m_use24h = use24hOf(m_data);
    Q_EMIT rebuilt();
}

bool LiveChannels::onAir(const QDateTime& start, const QDateTime& stop)
{
    return onAirAt(start, stop, Clock::current().now());
}

// Being static, it cannot read m_use24h, so the hour format comes in as an argument.
QString LiveChannels::when(const QDateTime& start, const QDateTime& stop, bool use24h)
{
    return primeWhen(start, stop, Clock::current().now(), use24h);
}

int LiveChannels::headerHeight(bool focused, bool wide) { return primeHeaderHeight(focused, wide); }

}  // namespace velmora
