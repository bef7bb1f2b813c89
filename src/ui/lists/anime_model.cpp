/*
 * Groups the application state's anime into one list per media kind and narrows the current one by
 * category for the title list. The choices are stored as a kind name and a category id, not as
 * positions, and are resolved against m_kinds, which refresh() rebuilds. Both choose methods
 * therefore store the choice, refresh, and only then emit changed.
 */
#include "ui/lists/anime_model.h"

#include "l10n/l10n.h"

namespace velmora {

AnimeModel::AnimeModel(QObject* parent) : AppStateView(parent), m_titles(new MediaListModel(this)) {}

// A chosen kind without anime falls back to the first list but stays in m_chosenKind, so it
// returns once it has anime again. The pointer leads into m_kinds and must not be kept across
// refresh().
const AnimeModel::KindList* AnimeModel::current() const
{
    if (m_kinds.isEmpty())
        return nullptr;
    for (const KindList& k : m_kinds)
        if (mediaKindName(k.kind) == m_chosenKind)
            return &k;
    return &m_kinds.first();
}

void AnimeModel::refresh()
{
    m_kinds.clear();
    if (m_app) {
        // This order sets both the order of the chips and which kind is the fallback.
        for (const MediaKind kind : {MediaKind::series, MediaKind::movie, MediaKind::live}) {
            AnimeList list = m_app->animeFor(kind);
            if (!list.items.isEmpty())
                m_kinds.append({kind, std::move(list)});
        }
    }
    const KindList* k = current();
    // m_kinds is filled only while m_app is set, so past this return m_app is not null.
    if (!k) {
        m_titles->setItems({});
        return;
    }
    // A chosen category the catalogue no longer has is dropped, so the chips and the list agree.
    if (!m_chosenCategory.isEmpty()
        && std::none_of(k->list.categories.cbegin(), k->list.categories.cend(),
                        [&](const Category& c) { return c.id == m_chosenCategory; }))
        m_chosenCategory.clear();
    QList<MediaItem> items;
    if (m_chosenCategory.isEmpty()) {
        items = k->list.items;
    } else {
        for (const MediaItem& item : k->list.items)
            if (item.cat() == m_chosenCategory)
                items.append(item);
    }
    m_titles->setItems(m_app->filterVod(QStringLiteral("anime"), items));
}

QString AnimeModel::kind() const
{
    const KindList* k = current();
    return k ? mediaKindName(k->kind) : QString();
}

QStringList AnimeModel::kindChips() const
{
    QStringList out;
    if (m_kinds.size() < 2)
        return out;
    for (const KindList& k : m_kinds) {
        const QString label = k.kind == MediaKind::series  ? velmora::tr(QStringLiteral("Series"))
                              : k.kind == MediaKind::movie ? velmora::tr(QStringLiteral("Movies"))
                                                           : velmora::tr(QStringLiteral("Channels"));
        // The count is taken before the category and the page filter are applied.
        out << label + QStringLiteral("  ") + QString::number(k.list.items.size());
    }
    return out;
}

int AnimeModel::kindIndex() const
{
    const KindList* k = current();
    return k ? int(k - m_kinds.constData()) : -1;
}

QStringList AnimeModel::categoryChips() const
{
    const KindList* k = current();
    if (!k || k->list.categories.size() < 2)
        return {};
    QStringList out{velmora::tr(QStringLiteral("All"))};
    for (const Category& c : k->list.categories)
        out << c.name;
    return out;
}

int AnimeModel::categoryIndex() const
{
    const KindList* k = current();
    if (!k || m_chosenCategory.isEmpty())
        return 0;
    for (qsizetype i = 0; i < k->list.categories.size(); ++i)
        if (k->list.categories.at(i).id == m_chosenCategory)
            return int(i) + 1;
    return 0;
}

void AnimeModel::chooseKind(int index)
{
    if (index < 0 || index >= m_kinds.size())
        return;
    m_chosenKind = mediaKindName(m_kinds.at(index).kind);
    m_chosenCategory.clear();
    refresh();
    Q_EMIT changed();
}

void AnimeModel::chooseCategory(int index)
{
    const KindList* k = current();
    if (!k)
        return;
    // Index 2 picks the category at position 1; 0 or an index out of range means "All".
    m_chosenCategory = index >= 1 && index <= k->list.categories.size() ? k->list.categories.at(index - 1).id : QString();
    refresh();
    Q_EMIT changed();
}

}  // namespace velmora
