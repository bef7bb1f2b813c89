#include "ui/layouts/layout_home_data.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "state/app_state.h"
#include "ui/layouts/home_layouts.h"
#include "ui/shell/shell_data.h"

namespace velmora {

namespace {

// Replaces a model's list only when it holds other items, so that views over an unchanged list keep their
// delegates (and the focus on one of them).
void update(MediaListModel* model, QList<MediaItem> items)
{
    const QList<MediaItem>& now = model->items();
    bool same = now.size() == items.size();
    for (qsizetype i = 0; same && i < now.size(); ++i)
        same = now[i].isSameAs(items[i]);
    if (!same)
        model->setItems(std::move(items));
}

MediaItemRef refOf(const std::optional<MediaItem>& item) { return item ? MediaItemRef(*item) : MediaItemRef(); }

}  // namespace

LayoutHomeData::LayoutHomeData(QObject* parent)
    : QObject(parent),
      m_shown(emptyCatalog()),
      m_live(new MediaListModel(this)),
      m_live20(new MediaListModel(this)),
      m_live12(new MediaListModel(this)),
      m_recents(new MediaListModel(this)),
      m_recents12(new MediaListModel(this)),
      m_recents3(new MediaListModel(this)),
      m_favorites(new MediaListModel(this)),
      m_movies30(new MediaListModel(this)),
      m_series30(new MediaListModel(this)),
      m_hubShelf(new MediaListModel(this))
{
}

void LayoutHomeData::componentComplete()
{
    m_complete = true;
    m_data = ShellData::active();
    if (m_data)
        connect(m_data, &ShellData::changed, this, &LayoutHomeData::rebuild);
    rebuild();
}

void LayoutHomeData::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    if (m_complete)
        rebuild();
}

QString LayoutHomeData::easyGreeting() const { return easyGreetingKey(m_hour); }

QString LayoutHomeData::hubGreeting() const { return hubGreetingKey(m_hour); }

void LayoutHomeData::rebuild()
{
    m_hour = Clock::current().now().time().hour();
    m_shown = m_data ? m_data->shown() : emptyCatalog();
    if (!m_shown)
        m_shown = emptyCatalog();
    const Catalog& c = *m_shown;
    m_recentList = m_data ? m_data->recents() : QList<MediaItem>{};
    const QList<MediaItem> favorites = m_data ? m_data->favoriteItems() : QList<MediaItem>{};
    m_animeVisible = m_data && m_data->animeVisible();
    m_lumbraVisible = m_data && m_data->lumbraVisible();
    const int animeCount = m_data ? m_data->app().animeCount() : 0;

    const std::optional<FeaturePick> pick = pickFeature(m_recentList, c);
    m_feature = pick ? MediaItemRef(pick->item) : MediaItemRef();
    m_featureResumed = pick && pick->resumed;
    m_watchTv = refOf(watchTvChannel(m_recentList, c.live));
    m_continue = refOf(velmora::continueItem(m_recentList));

    update(m_live, c.live);
    update(m_live20, firstItems(c.live, 20));
    update(m_live12, firstItems(c.live, 12));
    update(m_recents, m_recentList);
    update(m_recents12, firstItems(m_recentList, 12));
    update(m_recents3, firstItems(m_recentList, 3));
    update(m_favorites, favorites);
    update(m_movies30, firstItems(c.movies, 30));
    update(m_series30, firstItems(c.series, 30));

    HubCounts counts;
    counts.live = int(c.live.size());
    counts.movies = int(c.movies.size());
    counts.series = int(c.series.size());
    counts.favorites = int(favorites.size());
    counts.anime = animeCount;
    counts.firstChannel = c.live.isEmpty() ? QString() : c.live.first().name();
    m_hubTiles.clear();
    for (const HubTile& t : velmora::hubTiles(counts, m_wide, m_animeVisible))
        m_hubTiles.insert(t.name, QVariantMap{{QStringLiteral("title"), t.title},
                                              {QStringLiteral("subtitle"), t.subtitle},
                                              {QStringLiteral("subtitleKey"), t.subtitleKey},
                                              {QStringLiteral("badge"), t.badge},
                                              {QStringLiteral("icon"), t.icon},
                                              {QStringLiteral("from"), t.from},
                                              {QStringLiteral("to"), t.to},
                                              {QStringLiteral("tab"), t.tab},
                                              {QStringLiteral("big"), t.big},
                                              {QStringLiteral("compact"), t.compact}});
    TitledList shelf = velmora::hubShelf(m_recentList, c.live);
    m_hubShelfTitle = shelf.title;
    update(m_hubShelf, std::move(shelf.items));

    IndexCounts ic;
    ic.live = counts.live;
    ic.recents = int(m_recentList.size());
    ic.movies = counts.movies;
    ic.series = counts.series;
    ic.anime = animeCount;
    ic.animeVisible = m_animeVisible;
    ic.lumbraVisible = m_lumbraVisible;
    m_indexLines.clear();
    for (const IndexLine& line : velmora::indexLines(ic))
        m_indexLines.append(QVariantMap{{QStringLiteral("label"), line.label},
                                        {QStringLiteral("count"), line.count.value_or(-1)},
                                        {QStringLiteral("tab"), line.tab}});
    Q_EMIT rebuilt();
}

QString LayoutHomeData::facts(const QVariant& value) const
{
    const std::optional<MediaItem> item = MediaItemRef::from(value);
    if (!item)
        return {};
    return factsLine(velmora::tr(kindWordKey(item->kind())), item->rating());
}

int LayoutHomeData::indexSelection(int stored) const
{
    return velmora::indexSelection(stored < 0 ? std::nullopt : std::optional<int>(stored), !m_recentList.isEmpty(),
                                   int(m_indexLines.size()));
}

qreal LayoutHomeData::indexLineSize(bool wide, qreal windowWidth) { return velmora::indexLineSize(wide, windowWidth); }

int LayoutHomeData::indexCountSize(qreal lineSize) { return velmora::indexCountSize(lineSize); }

QVariantMap LayoutHomeData::indexPanel(const QString& label) const
{
    const IndexPanel panel = velmora::indexPanel(label, m_recentList, *m_shown);
    QVariantList items;
    for (const MediaItem& item : panel.items)
        items.append(QVariantMap{{QStringLiteral("item"), QVariant::fromValue(MediaItemRef(item))},
                                 {QStringLiteral("name"), item.name()},
                                 {QStringLiteral("sub"), subLine(QVariant::fromValue(MediaItemRef(item)))}});
    // The first listed item covers the art box with its poster unless it is a channel.
    const bool poster = !panel.items.isEmpty() && panel.items.first().kind() != MediaKind::live
                        && !panel.items.first().poster().value_or(QString()).isEmpty();
    return {{QStringLiteral("items"), items},
            {QStringLiteral("poster"), poster ? panel.items.first().poster().value_or(QString()) : QString()},
            {QStringLiteral("kicker"), panel.kicker},
            {QStringLiteral("empty"), panel.emptyText},
            {QStringLiteral("emptyTranslated"), panel.emptyTranslated},
            {QStringLiteral("icon"), panel.icon}};
}

QString LayoutHomeData::subLine(const QVariant& value) const
{
    const std::optional<MediaItem> item = MediaItemRef::from(value);
    if (!item)
        return {};
    return indexSubLine(*item, m_data ? m_data->app().resumeFor(*item) : std::nullopt);
}

}  // namespace velmora
