/*
 * Serves a list of variant maps to views, with role names fixed at construction and numbered from
 * Qt::UserRole + 1 on. data() subtracts that offset to get back to the map key, so both methods
 * must use the same one. New rows replace the old in one reset.
 */
#include "ui/layouts/row_list_model.h"

namespace velmora {

RowListModel::RowListModel(QByteArrayList roles, QObject* parent) : QAbstractListModel(parent), m_roles(std::move(roles)) {}

void RowListModel::set(QList<QVariantMap> rows)
{
    if (rows == m_rows)
        return;
    // Compared before the move below replaces the old rows, while both sizes are still known.
    const bool counted = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (counted)
        Q_EMIT countChanged();
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    const int r = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= count() || r < 0 || r >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(QString::fromLatin1(m_roles.at(r)));
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roles.at(i));
    return names;
}

}  // namespace velmora
