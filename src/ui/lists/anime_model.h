#pragma once

#include "ui/lists/lists_models.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace velmora {

// The anime tab: the shown catalogue's anime by kind (series, films, channels, each only with anime) and by
// anime category, through the anime page's own film and series filter.
class AnimeModel : public velmora::AppStateView {
    Q_OBJECT
    QML_ELEMENT
    // "series", "movie" or "live"; empty: none chosen. Kept while the kind has no anime.
    Q_PROPERTY(QString chosenKind READ chosenKind NOTIFY changed)
    Q_PROPERTY(QString chosenCategory READ chosenCategory NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QStringList kindChips READ kindChips NOTIFY changed)
    Q_PROPERTY(int kindIndex READ kindIndex NOTIFY changed)
    Q_PROPERTY(QStringList categoryChips READ categoryChips NOTIFY changed)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY changed)
    Q_PROPERTY(velmora::MediaListModel* titles READ titles CONSTANT)
public:
    explicit AnimeModel(QObject* parent = nullptr);

    QString chosenKind() const { return m_chosenKind; }
    QString chosenCategory() const { return m_chosenCategory; }
    bool empty() const { return m_kinds.isEmpty(); }
    QString kind() const;
    QStringList kindChips() const;
    int kindIndex() const;
    // "All" and the category names; empty when the kind has fewer than two anime categories.
    QStringList categoryChips() const;
    int categoryIndex() const;
    MediaListModel* titles() const { return m_titles; }

    Q_INVOKABLE void chooseKind(int index);
    Q_INVOKABLE void chooseCategory(int index);

protected:
    void refresh() override;

private:
    struct KindList {
        MediaKind kind;
        AnimeList list;
    };
    const KindList* current() const;

    QString m_chosenKind;
    QString m_chosenCategory;
    QList<KindList> m_kinds;
    MediaListModel* m_titles;
};

}  // namespace velmora
