#pragma once

#include "services/curation/console_commands.h"
#include "services/guide/xmltv.h"
#include "state/profiles_state.h"
#include "ui/layouts/home_feed.h"
#include "ui/layouts/row_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace velmora {

// The console home's model (QML type ConsoleHomeModel): the query and kind filter, the command suggestions,
// the grouped rows, the texts around them, the preview of the selected row and what Enter and a tap do.
class ConsoleHomeModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The profiles, when the program has them: their number decides whether the status line names one.
    Q_PROPERTY(velmora::ProfilesState* profiles READ profiles WRITE setProfiles NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(int kindIndex READ kindIndex NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    // "" unless searching: "{n} result(s)".
    Q_PROPERTY(QString resultCount READ resultCount NOTIFY changed)
    // "all", "channels", "movies", "series", each followed by its count while searching.
    Q_PROPERTY(QStringList chipLabels READ chipLabels NOTIFY changed)
    // Entries: type ("command", "header" or "row"), word, description (commands), title, count (headers),
    // number, name, favorite, side, row (rows: the index among all rows).
    Q_PROPERTY(velmora::RowListModel* entries READ entries CONSTANT)
    // Shown when there are neither suggestions nor groups.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // The remembered searches offered under the hint (at most six).
    Q_PROPERTY(QStringList recentSearches READ recentSearches NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // The previewed item (the selected row's, else the first row's) and its texts.
    Q_PROPERTY(QVariant preview READ preview NOTIFY changed)
    Q_PROPERTY(bool previewLive READ previewLive NOTIFY changed)
    Q_PROPERTY(QString previewMeta READ previewMeta NOTIFY changed)
    Q_PROPERTY(QString previewText READ previewText NOTIFY changed)

public:
    explicit ConsoleHomeModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    ProfilesState* profiles() const { return m_profiles; }
    void setProfiles(ProfilesState* profiles);
    QString query() const { return m_query; }
    int kindIndex() const { return int(m_kind); }
    bool searching() const;
    QString resultCount() const;
    QStringList chipLabels() const;
    RowListModel* entries() const { return m_entries; }
    QString emptyText() const;
    QStringList recentSearches() const;
    QString status() const;
    QVariant preview() const;
    bool previewLive() const;
    QString previewMeta() const;
    QString previewText() const;
    const QList<ConsoleGroup>& groups() const { return m_groups; }
    QList<MediaItem> rows() const;

    // Typing: the query follows the prompt and the selection is cleared.
    Q_INVOKABLE void setQuery(const QString& text);
    // A recent-search chip: the query without clearing anything else.
    Q_INVOKABLE void useSearch(const QString& text);
    Q_INVOKABLE void setKind(int index);
    // Enter in the prompt; the prompt's new text, or nothing when it stays.
    Q_INVOKABLE QVariant submit(const QString& prompt);
    // A command suggestion: its word becomes the prompt and the query, then Enter runs.
    Q_INVOKABLE QVariant chooseCommand(const QString& word);
    Q_INVOKABLE void focusRow(int row);
    Q_INVOKABLE void tapRow(int row);
    Q_INVOKABLE void menuRow(int row);

    void refresh();

Q_SIGNALS:
    void changed();
    // A command asked for a shell tab.
    void switchTab(int tab);

private:
    std::optional<MediaItem> rowItem(int row) const;
    std::optional<MediaItem> previewItem() const;
    // The title of the programme on air now on a channel, and its description.
    std::optional<Programme> onNow(const MediaItem& channel) const;

    HomeFeed m_feed;
    QPointer<ProfilesState> m_profiles;
    QMetaObject::Connection m_profilesWatch;
    QString m_query;
    ConsoleKind m_kind = ConsoleKind::all;
    std::optional<QString> m_selectedKey;
    QList<ConsoleGroup> m_groups;
    QList<ConsoleCommand> m_suggestions;
    RowListModel* m_entries;
};

}  // namespace velmora
