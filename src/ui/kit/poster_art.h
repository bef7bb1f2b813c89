#pragma once

#include "models/media_item.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <optional>

namespace velmora {

// Where tiles ask for the poster of an item without one: the shell's data installs itself while it lives.
class PosterSource {
public:
    virtual ~PosterSource() = default;
    // The poster address to show for an item without one; never fails, none when there is none.
    virtual QCoro::Task<std::optional<QString>> posterFor(MediaItem item) = 0;
};

// The artwork rule of a media tile (QML type PosterArt): the item's own poster when it has one (even an
// empty one, which then fails and shows the kind icon); for a film or series without one, a poster lookup
// started once per item key while the tile lives, showing the kind icon until it ends with an address.
// Live channels never look up.
class PosterArt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY itemChanged)
    // "image" (show `url`) or "fallback" (show the kind icon).
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(QString url READ url NOTIFY changed)
    Q_PROPERTY(bool pending READ pending NOTIFY changed)
    // The width images are decoded at: 300 for a channel logo, 340 for a poster.
    Q_PROPERTY(int decodeWidth READ decodeWidth NOTIFY itemChanged)

public:
    explicit PosterArt(QObject* parent = nullptr);

    // The source tiles ask from now on; forgotten once `owner` is destroyed.
    static void setSource(PosterSource* source, QObject* owner);

    QVariant item() const;
    void setItem(const QVariant& item);
    QString state() const;
    QString url() const;
    bool pending() const { return m_pending; }
    int decodeWidth() const;

Q_SIGNALS:
    void itemChanged();
    void changed();

private:
    void ask();
    static QCoro::Task<> await(QPointer<PosterArt> self, MediaItem item, quint64 generation);

    std::optional<MediaItem> m_item;
    bool m_pending = false;             // a lookup runs
    std::optional<QString> m_found;     // what the finished lookup gave
    bool m_asked = false;               // a lookup was started for this key
    quint64 m_generation = 0;
};

}  // namespace velmora
