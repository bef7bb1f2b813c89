#pragma once

#include "ui/browse/short_guides.h"

#include <QIdentityProxyModel>
#include <QPointer>
#include <QQmlEngine>

namespace velmora {

class ShellData;

// The rows of a channel list as a delegate shows them (QML type ChannelRows): over a list of channels, each
// row's name, logo source at the width shown, favourite mark and what is on now, as plain roles worked out
// here when a delegate reads them. A row that scrolls into view then binds values instead of calling into
// the catalogue and building script objects, which keeps the script heap (and its collections) quiet.
// Favourites are read again when the shell's data changes, the guide lines when the guides' revision rises.
class ChannelRows : public QIdentityProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* channels READ channels WRITE setChannels NOTIFY channelsChanged)
    Q_PROPERTY(velmora::ShortGuides* guides READ guides WRITE setGuides NOTIFY guidesChanged)
    // The logo's decode width in device pixels.
    Q_PROPERTY(int logoWidth READ logoWidth WRITE setLogoWidth NOTIFY logoWidthChanged)

public:
    enum Role {
        FavoriteRole = Qt::UserRole + 100,
        LogoRole,         // the image source, empty without a loadable logo
        PendingRole,      // the short guide was asked for and has not answered yet
        HasNowRole,
        NowTitleRole,
        NowProgressRole,  // 0 to 1
        NowLeftRole,
    };

    explicit ChannelRows(QObject* parent = nullptr);

    QAbstractItemModel* channels() const { return sourceModel(); }
    void setChannels(QAbstractItemModel* model);
    ShortGuides* guides() const { return m_guides; }
    void setGuides(ShortGuides* guides);
    int logoWidth() const { return m_logoWidth; }
    void setLogoWidth(int width);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void channelsChanged();
    void guidesChanged();
    void logoWidthChanged();

private:
    void rolesChanged(const QList<int>& roles);

    QPointer<ShortGuides> m_guides;
    QPointer<ShellData> m_data;
    QMetaObject::Connection m_guidesWatch;
    int m_logoWidth = 0;
};

}  // namespace velmora
