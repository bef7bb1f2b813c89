/*
 * Wraps media records in values that views can hold and unwraps them on the way back to C++.
 * MediaListModel serves its list by role and builds a MediaItemRef only when data() or at() asks
 * for a row. New contents come through setItems(), which always resets the model, or
 * updateItems(), which resets only on a difference.
 */
#include "ui/kit/media_refs.h"

namespace velmora {

std::optional<MediaItem> MediaItemRef::from(const QVariant& value)
{
    // The exact type is required, since canConvert() alone also accepts values that merely convert
    // to it.
    if (!value.canConvert<MediaItemRef>() || value.metaType() != QMetaType::fromType<MediaItemRef>())
        return std::nullopt;
    const MediaItemRef ref = value.value<MediaItemRef>();
    if (!ref.valid())
        return std::nullopt;
    return ref.item();
}

int CatalogRef::count(const QString& kind) const
{
    // A name that is no known kind counts as live.
    switch (mediaKindFromName(kind).value_or(MediaKind::live)) {
    case MediaKind::live: return liveCount();
    case MediaKind::movie: return movieCount();
    case MediaKind::series: return seriesCount();
    }
    return 0;
}

MediaListModel::MediaListModel(QObject* parent) : QAbstractListModel(parent) {}

MediaListModel::MediaListModel(QList<MediaItem> items, QObject* parent)
    : QAbstractListModel(parent), m_items(std::move(items))
{
}

void MediaListModel::setItems(QList<MediaItem> items)
{
    // Compared before the move replaces the old list. The signal waits until after the reset, so
    // its listeners read the new count.
    const bool countChanges = items.size() != m_items.size();
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

// The list is flat: only the invalid root index has rows.
int MediaListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QVariant MediaListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const MediaItem& item = m_items[index.row()];
    switch (role) {
    case ItemRole: return QVariant::fromValue(MediaItemRef(item));
    case Qt::DisplayRole:
    case NameRole: return item.name();
    case KeyRole: return item.key();
    case KindRole: return mediaKindName(item.kind());
    case IsLiveRole: return item.kind() == MediaKind::live;
    default: return {};
    }
}

QHash<int, QByteArray> MediaListModel::roleNames() const
{
    return {{ItemRole, "item"}, {NameRole, "name"}, {KeyRole, "key"}, {KindRole, "kind"}, {IsLiveRole, "isLive"}};
}

bool MediaListModel::updateItems(QList<MediaItem> items)
{
    bool same = items.size() == m_items.size();
    // Compares position by position and stops at the first difference, so order matters too.
    for (qsizetype i = 0; same && i < items.size(); ++i)
        same = items[i].isSameAs(m_items[i]);
    if (same)
        return false;
    setItems(std::move(items));
    return true;
}

QVariant MediaListModel::at(int row) const
{
    if (row < 0 || row >= m_items.size())
        return QVariant::fromValue(MediaItemRef());
    return QVariant::fromValue(MediaItemRef(m_items[row]));
}

}  // namespace velmora
