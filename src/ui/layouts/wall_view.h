#pragma once

#include "models/media_item.h"
#include "ui/kit/media_refs.h"
#include "ui/shell/shell_data.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <optional>

namespace velmora {

namespace wall {

// The three zoom levels of the poster wall.
enum Zoom { closeUp = 0, normal = 1, zoomedOut = 2 };

// The zoom button: normal → zoomed out → close up → normal.
int nextZoom(int zoom);
// A long press on a tile: back to normal from zoomed out, else straight to zoomed out.
int heldZoom(int zoom);
// "close up", "normal" or "zoomed out" (English, as the tooltip shows it).
QString zoomName(int zoom);
// The zoom button's icon: what pressing it leads away from.
QString zoomIcon(int zoom);
// The widest a tile may be: the level's base width, half as wide again for channels, times the poster size.
double tileWidth(int zoom, bool live, double posterSize);
// The gap between rows and between columns.
double tileGap(int zoom);

// The details panel's meta line: the year, "★ " with the rating to one decimal when above 0, and "Live" for a
// channel, joined by "  ·  "; empty when none applies.
QString metaLine(const MediaItem& item);

// The text instead of the wall: "Nothing here yet." when the kind has no items at all, "No titles match the
// filters." when the filters hid them all (channels too), empty while something is shown. Translated.
QString emptyText(int total, int shown);

// What a tap or select on a tile does.
enum class TapAction { select, open };
// In TV mode a tile opens at once; with a pointer the first tap on another tile than the selection only
// selects it.
TapAction tapAction(bool tv, const QString& selectedKey, const QString& tileKey);

}  // namespace wall

// The poster wall of the wall layout's home (QML type WallModel): one kind of the shown catalogue after its
// page's filters, the zoom level, and the selection the details panel shows (matched by key, so it survives a
// refresh while that item is still shown; otherwise the first item). Lives as long as its page and keeps
// nothing. Rebuilt whenever the application state or the settings notify.
class WallModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "movie", "series" or "live".
    Q_PROPERTY(QString kind READ kind NOTIFY kindChanged)
    // The kind pills: {kind, label} with the label an English key.
    Q_PROPERTY(QVariantList kinds READ kinds CONSTANT)
    Q_PROPERTY(int zoom READ zoom NOTIFY zoomChanged)
    Q_PROPERTY(QString zoomIcon READ zoomIcon NOTIFY zoomChanged)
    Q_PROPERTY(QString zoomTip READ zoomTip NOTIFY zoomChanged)
    Q_PROPERTY(double tileWidth READ tileWidth NOTIFY rebuilt)
    Q_PROPERTY(double gap READ gap NOTIFY zoomChanged)
    Q_PROPERTY(velmora::MediaListModel* items READ items CONSTANT)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY rebuilt)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY rebuilt)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rebuilt)
    Q_PROPERTY(QString pageKey READ pageKey NOTIFY kindChanged)
    Q_PROPERTY(QString noun READ noun NOTIFY kindChanged)
    Q_PROPERTY(QVariant selected READ selected NOTIFY selectionChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectionChanged)
    Q_PROPERTY(QString metaLine READ metaLine NOTIFY selectionChanged)
    Q_PROPERTY(bool selectedFavorite READ selectedFavorite NOTIFY rebuilt)

public:
    explicit WallModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QString kind() const { return mediaKindName(m_kind); }
    QVariantList kinds() const;
    int zoom() const { return m_zoom; }
    QString zoomIcon() const { return wall::zoomIcon(m_zoom); }
    QString zoomTip() const { return QStringLiteral("Zoom: ") + wall::zoomName(m_zoom); }
    double tileWidth() const;
    double gap() const { return wall::tileGap(m_zoom); }
    MediaListModel* items() const { return m_items; }
    int totalCount() const { return m_total; }
    int shownCount() const { return m_items->count(); }
    QString emptyText() const { return wall::emptyText(m_total, shownCount()); }
    QString pageKey() const;
    QString noun() const;
    int selectedRow() const;
    QVariant selected() const;
    QString metaLine() const;
    bool selectedFavorite() const;

    // A kind pill: sets the kind and clears the selection.
    Q_INVOKABLE void chooseKind(const QString& kind);
    Q_INVOKABLE void cycleZoom();
    // A long press on a tile.
    Q_INVOKABLE void hold();
    // A tile gained focus: in TV mode it becomes the selection.
    Q_INVOKABLE void focusTile(int row, bool tv);
    // A tap or select on a tile: true when the item is to be opened, else it became the selection.
    Q_INVOKABLE bool tapTile(int row, bool tv);
    // The heart of the narrow details strip.
    Q_INVOKABLE void toggleSelectedFavorite();

    void rebuild();

Q_SIGNALS:
    void kindChanged();
    void zoomChanged();
    void rebuilt();
    void selectionChanged();

private:
    void setZoom(int zoom);
    void select(const std::optional<MediaItem>& item);
    std::optional<MediaItem> effective() const;

    QPointer<ShellData> m_data;
    bool m_complete = false;
    MediaKind m_kind = MediaKind::movie;
    int m_zoom = wall::normal;
    int m_total = 0;
    std::optional<QString> m_selectedKey;
    MediaListModel* m_items;
};

}  // namespace velmora
