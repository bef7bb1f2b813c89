#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QQmlEngine>
#include <QVariantMap>

namespace velmora {

// The rows of a curated home's list (a few dozen to a few hundred): each row a map whose keys are the roles.
// Setting the same rows again leaves the model alone, so focus and scroll survive a refresh that changed
// nothing on screen.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home models")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    RowListModel(QByteArrayList roles, QObject* parent = nullptr);

    void set(QList<QVariantMap> rows);
    const QList<QVariantMap>& rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    Q_INVOKABLE QVariantMap at(int row) const { return row >= 0 && row < count() ? m_rows.at(row) : QVariantMap(); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QByteArrayList m_roles;
    QList<QVariantMap> m_rows;
};

}  // namespace velmora
