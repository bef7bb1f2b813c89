#pragma once

#include "models/media_item.h"
#include "services/library/search_index.h"
#include "platform/model_builder.h"
#include "ui/kit/media_refs.h"
#include "ui/shell/shell_data.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QSet>
#include <QStringList>
#include <QVariantList>

namespace velmora {

// The choices of the search screen besides the query.
struct SearchChoices {
    int kind = 0;      // 0 all, 1 channels, 2 films, 3 series
    int category = 0;  // 0 any, n the n-th category name of the chosen kind
    int rating = 0;    // 0 any, 1 from 7.0, 2 from 8.0
    int order = 0;     // 0 best match, 1 A to Z, 2 top rated
    QSet<QString> languages;

    // Languages chosen, a category, a rating and a non-default order count one each.
    int filterCount() const;
};

// A query searches once it has two characters after trimming spaces at both ends.
bool validQuery(const QString& query);
// The filter record of the choices; `categories` is the chosen kind's category list.
SearchFilters searchFilters(const SearchChoices& choices, const QStringList& categories);
// The sentence shown for a valid query without results (English in every language).
QString nothingMatched(const QString& query, const SearchChoices& choices);

// The search screen's logic (QML type SearchModel; SearchScreen.qml lays it out): the query and the choices,
// the results grouped by kind as rows of tiles for one lazily built list, the filter chips, and the recent
// searches. Results are computed once per distinct index, query, choices and number of favourites, on a
// worker for a large catalogue (a newer keystroke supersedes an older one; the rows are replaced in one reset).
class SearchModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(int kindChoice READ kindChoice NOTIFY choicesChanged)
    Q_PROPERTY(int ratingChoice READ ratingChoice NOTIFY choicesChanged)
    Q_PROPERTY(int orderChoice READ orderChoice NOTIFY choicesChanged)
    Q_PROPERTY(int categoryChip READ categoryChip NOTIFY choicesChanged)
    Q_PROPERTY(QStringList kindLabels READ kindLabels NOTIFY choicesChanged)
    Q_PROPERTY(QStringList sortLabels READ sortLabels NOTIFY choicesChanged)
    Q_PROPERTY(QStringList ratingLabels READ ratingLabels NOTIFY choicesChanged)
    // "Any category" and the first 40 names; empty when the chosen kind has no categories (or is "All").
    Q_PROPERTY(QStringList categoryLabels READ categoryLabels NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList languageChips READ languageChips NOTIFY choicesChanged)
    Q_PROPERTY(int filterCount READ filterCount NOTIFY choicesChanged)
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY choicesChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY queryChanged)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY resultsChanged)
    Q_PROPERTY(QStringList recents READ recents NOTIFY recentsChanged)
    // The channel results: the zapping list of a channel opened from them.
    Q_PROPERTY(velmora::MediaListModel* channels READ channels CONSTANT)
    // Tiles per row, set by the view from its width.
    Q_PROPERTY(int liveColumns READ liveColumns WRITE setLiveColumns NOTIFY columnsChanged)
    Q_PROPERTY(int vodColumns READ vodColumns WRITE setVodColumns NOTIFY columnsChanged)

public:
    static constexpr int kMaxCategoryChips = 40;
    static constexpr int kMaxLanguageChips = 24;
    // One row of the list: a group header, or up to a row's worth of tiles of one kind.
    enum Role { HeaderRole = Qt::UserRole + 1, TilesRole, LiveRole };

    explicit SearchModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    const QString& query() const { return m_query; }
    int kindChoice() const { return m_choices.kind; }
    int ratingChoice() const { return m_choices.rating; }
    int orderChoice() const { return m_choices.order; }
    int categoryChip() const;
    QStringList kindLabels() const;
    QStringList sortLabels() const;
    QStringList ratingLabels() const;
    QStringList categoryLabels() const;
    QVariantList languageChips() const;
    int filterCount() const { return m_choices.filterCount(); }
    QString filterLabel() const;
    bool valid() const { return validQuery(m_query); }
    int resultCount() const { return int(m_results.size()); }
    const QList<MediaItem>& results() const { return m_results; }
    QString emptyText() const;
    QStringList recents() const;
    MediaListModel* channels() const { return m_channels; }
    int liveColumns() const { return m_liveColumns; }
    void setLiveColumns(int n);
    int vodColumns() const { return m_vodColumns; }
    void setVodColumns(int n);
    // How many times the results were computed (the rest came from memory).
    int computations() const { return m_computations; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The field's text changed (also a picked recent search, the voice button and Clear): the category returns
    // to "Any category".
    Q_INVOKABLE void setQuery(const QString& text);
    Q_INVOKABLE void chooseKind(int index);
    Q_INVOKABLE void chooseCategory(int index);
    Q_INVOKABLE void chooseRating(int index);
    Q_INVOKABLE void chooseOrder(int index);
    Q_INVOKABLE void toggleLanguage(const QString& code);
    // Keeps a search among the recent ones (texts under two characters are ignored there).
    Q_INVOKABLE void remember(const QString& text);
    Q_INVOKABLE void clearRecents();
    // A result tile: the query is remembered, a channel opens with the channel results as its zapping list.
    Q_INVOKABLE void open(const QVariant& item);

Q_SIGNALS:
    void queryChanged();
    void choicesChanged();
    void resultsChanged();
    void recentsChanged();
    void columnsChanged();

private:
    // What one search found, and for what.
    struct Answer {
        SearchIndex index;
        bool indexBuilt = false;  // built by this search (the state keeps it)
        CatalogPtr shown;
        QString query;
        SearchChoices choices;
        QList<MediaItem> results;
    };
    void update();
    void show(Answer answer);
    QStringList categoryNames() const;
    void layoutRows();

    struct Row {
        QString header;
        QList<MediaItem> tiles;
        bool live = false;
    };

    QPointer<ShellData> m_data;
    bool m_complete = false;
    QString m_query;
    SearchChoices m_choices;
    SearchIndex m_index;    // the index the last search read (or built)
    CatalogPtr m_indexFor;  // the shown catalogue it was read for
    QString m_cacheKey;
    QList<MediaItem> m_results;
    QString m_answered;  // the query the results answer
    SearchChoices m_answeredChoices;
    QList<Row> m_rows;
    MediaListModel* m_channels;
    int m_liveColumns = 4;
    int m_vodColumns = 6;
    int m_computations = 0;
    QStringList m_recents;
    ModelBuilder m_builder{this};
};

}  // namespace velmora
