#pragma once

#include "models/media_item.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

namespace velmora {

// A media item as views hold it: a value that carries the record itself, with the fields tiles and heroes
// read. Views pass it back to C++ (routing, favourites, poster lookups) unchanged.
class MediaItemRef {
    Q_GADGET
    QML_VALUE_TYPE(mediaItemRef)
    Q_PROPERTY(bool valid READ valid CONSTANT)
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(bool isLive READ isLive CONSTANT)
    Q_PROPERTY(bool hasPoster READ hasPoster CONSTANT)
    Q_PROPERTY(QString poster READ poster CONSTANT)
    Q_PROPERTY(QString rating READ rating CONSTANT)
    Q_PROPERTY(QString plot READ plot CONSTANT)
public:
    MediaItemRef() = default;
    explicit MediaItemRef(MediaItem item) : m_item(std::move(item)), m_valid(true) {}

    bool valid() const { return m_valid; }
    const MediaItem& item() const { return m_item; }
    QString key() const { return m_valid ? m_item.key() : QString(); }
    QString name() const { return m_item.name(); }
    QString kind() const { return m_valid ? mediaKindName(m_item.kind()) : QString(); }
    bool isLive() const { return m_valid && m_item.kind() == MediaKind::live; }
    // The poster field is present (it may be empty).
    bool hasPoster() const { return m_item.poster().has_value(); }
    QString poster() const { return m_item.poster().value_or(QString()); }
    QString rating() const { return m_item.rating().value_or(QString()); }
    QString plot() const { return m_item.plot().value_or(QString()); }

    // The record inside a view value; none for anything else.
    static std::optional<MediaItem> from(const QVariant& value);

    bool operator==(const MediaItemRef& o) const { return m_valid == o.m_valid && (!m_valid || m_item == o.m_item); }

private:
    MediaItem m_item;
    bool m_valid = false;
};

// A list of items handed between C++ parts through views (the zapping queue of a routing request).
class MediaQueue {
    Q_GADGET
    QML_VALUE_TYPE(mediaQueue)
    Q_PROPERTY(int count READ count CONSTANT)
public:
    MediaQueue() = default;
    explicit MediaQueue(QList<MediaItem> items) : m_items(std::move(items)) {}
    int count() const { return int(m_items.size()); }
    const QList<MediaItem>& items() const { return m_items; }

private:
    QList<MediaItem> m_items;
};

// A catalogue as views hold it, for the pages that take one (the browse pages).
class CatalogRef {
    Q_GADGET
    QML_VALUE_TYPE(catalogRef)
    Q_PROPERTY(int liveCount READ liveCount CONSTANT)
    Q_PROPERTY(int movieCount READ movieCount CONSTANT)
    Q_PROPERTY(int seriesCount READ seriesCount CONSTANT)
public:
    CatalogRef() : m_catalog(emptyCatalog()) {}
    explicit CatalogRef(CatalogPtr catalog) : m_catalog(catalog ? std::move(catalog) : emptyCatalog()) {}
    const CatalogPtr& catalog() const { return m_catalog; }
    int liveCount() const { return int(m_catalog->live.size()); }
    int movieCount() const { return int(m_catalog->movies.size()); }
    int seriesCount() const { return int(m_catalog->series.size()); }
    Q_INVOKABLE int count(const QString& kind) const;
    bool operator==(const CatalogRef& o) const { return m_catalog == o.m_catalog; }

private:
    CatalogPtr m_catalog;
};

// A list of media items for list and grid views; rows are made only for the delegates on screen, so a
// list of 100,000 channels costs no more than its pointer array.
// Item models are Qt Core types the QML module must know as the base of its list models.
struct AbstractItemModelType {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

struct AbstractListModelType {
    Q_GADGET
    QML_FOREIGN(QAbstractListModel)
    QML_ANONYMOUS
};

class MediaListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the C++ lists")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { ItemRole = Qt::UserRole + 1, NameRole, KeyRole, KindRole, IsLiveRole };

    explicit MediaListModel(QObject* parent = nullptr);
    MediaListModel(QList<MediaItem> items, QObject* parent = nullptr);

    const QList<MediaItem>& items() const { return m_items; }
    void setItems(QList<MediaItem> items);
    // Replaces the items only when the records differ, so that the delegates on screen (and the focus in
    // them) stay through a rebuild that changed nothing here; true when they were replaced.
    bool updateItems(QList<MediaItem> items);
    int count() const { return int(m_items.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The item of a row as a view value (invalid outside the list).
    Q_INVOKABLE QVariant at(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<MediaItem> m_items;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::MediaItemRef)
Q_DECLARE_METATYPE(velmora::MediaQueue)
Q_DECLARE_METATYPE(velmora::CatalogRef)
