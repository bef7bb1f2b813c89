#pragma once

#include "services/curation/globe_picks.h"
#include "services/library/countries.h"
#include "ui/frame/layout_palette.h"
#include "ui/kit/media_refs.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickPaintedItem>
#include <QVariantList>

namespace velmora {

class ShellData;

// The globe home's state (QML type GlobeModel): the shown catalogue's channels by country, the chosen
// country and category chip, and the channels the list shows. The chosen country and chip live only as long
// as the view.
class GlobeModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // At least two countries: the map is shown (else the live browse screen).
    Q_PROPERTY(bool hasMap READ hasMap NOTIFY changed)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY changed)
    Q_PROPERTY(QString shownCode READ shownCode NOTIFY changed)
    Q_PROPERTY(QString shownName READ shownName NOTIFY changed)
    // The whole country's count, whatever chip is chosen: "1 channel", "12 channels".
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
    // Each chip: {label, count, translate}; the first is "All".
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(int chipIndex READ chipIndex NOTIFY changed)
    Q_PROPERTY(velmora::MediaListModel* channels READ channels CONSTANT)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    enum MapKey { Ignored, Selected, ToList };
    Q_ENUM(MapKey)

    explicit GlobeModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    bool hasMap() const { return m_groups.size() >= 2; }
    int groupCount() const { return int(m_groups.size()); }
    const QList<CountryGroup>& groups() const { return m_groups; }
    QString shownCode() const { return m_shown; }
    QString shownName() const;
    int shownCount() const;
    QString countText() const;
    QVariantList chips() const;
    int chipIndex() const { return m_chipInUse; }
    MediaListModel* channels() const { return m_channels; }
    int revision() const { return m_revision; }
    // Rises when the group list is recomputed.
    int groupsGeneration() const { return m_groupsGeneration; }

    // Chooses a country; a new one starts on the chip "All".
    Q_INVOKABLE void select(const QString& code);
    Q_INVOKABLE void chooseChip(int index);
    // The map's keys: an arrow steps to the nearest country within 60° of its direction (Ignored when there
    // is none, so that the focus moves on), the OK keys send the focus to the list.
    Q_INVOKABLE int mapKey(int qtKey);
    // A tap on the map box (w × h) at (x, y): chooses the country whose marker is nearest, within reach.
    Q_INVOKABLE bool tap(qreal x, qreal y, qreal w, qreal h);
    // The line under a channel of the list: what is on now, else its category label.
    Q_INVOKABLE QString subtitleAt(int row) const;

    // Recomputes from the application state (also used by tests without a view).
    void rebuild();

Q_SIGNALS:
    void changed();

private:
    QString labelOf(const MediaItem& channel) const;
    int indexOf(const QString& code) const;

    QPointer<ShellData> m_data;
    QList<CountryGroup> m_groups;
    const MediaItem* m_groupsFrom = nullptr;  // the live list the groups were made from (identity only)
    qsizetype m_groupsLength = -1;
    int m_groupsGeneration = 0;
    QHash<QString, QString> m_labels;  // live category id -> label
    QString m_selected;                // chosen by the user; empty at first
    QString m_shown;
    QList<GlobeChip> m_chips;
    int m_chipIndex = 0;
    int m_chipInUse = 0;
    MediaListModel* m_channels;
    int m_revision = 0;
};

// The dotted world map with one marker per country (QML type GlobeMapCanvas): grid, land dots, markers and
// labels, drawn for the model's groups and shown country in the palette's colours.
class GlobeMapCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::GlobeModel* model READ model WRITE setModel NOTIFY inputsChanged)
    Q_PROPERTY(velmora::LayoutPalette palette READ palette WRITE setPalette NOTIFY inputsChanged)
    // Fewer count labels on a narrow page.
    Q_PROPERTY(bool narrow READ narrow WRITE setNarrow NOTIFY inputsChanged)

public:
    explicit GlobeMapCanvas(QQuickItem* parent = nullptr);

    GlobeModel* model() const { return m_model; }
    void setModel(GlobeModel* model);
    LayoutPalette palette() const { return m_palette; }
    void setPalette(const LayoutPalette& palette);
    bool narrow() const { return m_narrow; }
    void setNarrow(bool narrow);

    void paint(QPainter* painter) override;

    // Where the labels stand at the current size: the chosen country's name first, then the counts that
    // found a free place (none covers another).
    QList<QRectF> labelRects() const;

Q_SIGNALS:
    void inputsChanged();

private:
    struct Label {
        QString text;
        QRectF rect;
        QFont font;
        bool selected = false;
    };
    QList<Label> labels() const;

    // Repaints only when what is drawn changed: the shown country, the group list or the palette.
    void modelChanged();

    QPointer<GlobeModel> m_model;
    LayoutPalette m_palette;
    bool m_narrow = false;
    QString m_paintedCode;
    int m_paintedGroups = -1;
};

}  // namespace velmora
