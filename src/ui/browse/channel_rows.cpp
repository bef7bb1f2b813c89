/*
 * Lays computed roles over a source list of channels. data() passes the source's own roles through
 * and works the others out from the row's item, the shell data and the short guides at the moment
 * of the read; no row's values are stored here. The setters and the two watched signals therefore
 * only tell the view which roles went stale, through rolesChanged(), and the view comes back to
 * data() for them.
 */
#include "ui/browse/channel_rows.h"

#include "platform/clock.h"
#include "ui/frame/net_image.h"
#include "ui/kit/media_refs.h"
#include "ui/shell/shell_data.h"

namespace velmora {

namespace {

// The roles read from the short guides: read again when the guides change.
const QList<int> kGuideRoles = {ChannelRows::PendingRole, ChannelRows::HasNowRole, ChannelRows::NowTitleRole,
                                ChannelRows::NowProgressRole, ChannelRows::NowLeftRole};

}  // namespace

ChannelRows::ChannelRows(QObject* parent) : QIdentityProxyModel(parent), m_data(ShellData::active())
{
    // The shell data is looked up once, here; without it data() reports no favourites.
    if (m_data)
        connect(m_data, &ShellData::changed, this, [this] { rolesChanged({FavoriteRole}); });
}

void ChannelRows::setChannels(QAbstractItemModel* model)
{
    if (model == sourceModel())
        return;
    setSourceModel(model);
    Q_EMIT channelsChanged();
}

void ChannelRows::setGuides(ShortGuides* guides)
{
    if (guides == m_guides)
        return;
    // Otherwise the replaced guides would go on announcing guide roles for rows that no longer
    // read them.
    disconnect(m_guidesWatch);
    m_guides = guides;
    if (guides)
        m_guidesWatch = connect(guides, &ShortGuides::revisionChanged, this, [this] { rolesChanged(kGuideRoles); });
    rolesChanged(kGuideRoles);
    Q_EMIT guidesChanged();
}

void ChannelRows::setLogoWidth(int width)
{
    if (width == m_logoWidth)
        return;
    m_logoWidth = width;
    rolesChanged({LogoRole});
    Q_EMIT logoWidthChanged();
}

void ChannelRows::rolesChanged(const QList<int>& roles)
{
    // The view re-reads only the rows it holds delegates for.
    const int rows = rowCount();
    // With no rows the last index would be row -1, which is not valid.
    if (rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, 0), roles);
}

QVariant ChannelRows::data(const QModelIndex& index, int role) const
{
    if (role < FavoriteRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const std::optional<MediaItem> item =
        MediaItemRef::from(QIdentityProxyModel::data(index, MediaListModel::ItemRole));
    if (!item)
        return {};
    switch (role) {
    case FavoriteRole: return m_data && m_data->isFavorite(*item);
    // The source is made for the width, so setLogoWidth() has to announce this role.
    case LogoRole:
        return item->poster() && !item->poster()->isEmpty() ? NetImages::source(*item->poster(), m_logoWidth)
                                                            : QString();
    default: break;
    }
    // What is on now, as the guides answer for the channel (a first read asks for its short guide).
    const std::optional<QList<EpgEntry>> entries =
        m_guides && item->kind() == MediaKind::live ? m_guides->guide(*item) : std::nullopt;
    // An answer with no entries ends the pending state too, since only an unset optional counts as
    // waiting.
    if (role == PendingRole)
        return m_guides && item->kind() == MediaKind::live && !entries;
    // One instant serves both the pick of the entry and its progress, so the two can't disagree
    // around a programme's end.
    const QDateTime at = Clock::current().now();
    const std::optional<EpgEntry> on = entries ? nowEntry(*entries, at) : std::nullopt;
    switch (role) {
    case HasNowRole: return on && !on->title.isEmpty();
    case NowTitleRole: return on ? on->title : QString();
    case NowProgressRole: return on ? elapsedFraction(*on, at) : 0.0;
    case NowLeftRole: return on ? timeLeftText(*on, at) : QString();
    default: return {};
    }
}

QHash<int, QByteArray> ChannelRows::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(FavoriteRole, "favorite");
    names.insert(LogoRole, "logo");
    names.insert(PendingRole, "pending");
    names.insert(HasNowRole, "hasNow");
    names.insert(NowTitleRole, "nowTitle");
    names.insert(NowProgressRole, "nowProgress");
    names.insert(NowLeftRole, "nowLeft");
    return names;
}

}  // namespace velmora
