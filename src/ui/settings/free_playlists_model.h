#pragma once

#include "models/source.h"
#include "services/provider/free_playlists.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace velmora {

class AppState;

// The Free-TV project's combined playlist and the directory's whole index by country (the "More" tab).
QList<FreeList> freeMoreLists(const QString& directoryBase);

// The lists a user ticked, in the order they were first ticked, and the choice of what is shown.
class FreeSelection {
public:
    // The lists whose name holds the trimmed search text, ignoring case; all of them for a blank text.
    static QList<FreeList> filter(const QList<FreeList>& lists, const QString& search);

    bool contains(const QString& id) const;
    // Adds the list, or removes it when ticked.
    void toggle(const FreeList& list);
    // Every shown list ticked: clears them all; else ticks those not ticked yet. Lists not shown stay.
    void toggleAll(const QList<FreeList>& shown);
    bool allTicked(const QList<FreeList>& shown) const;
    void clear() { m_lists.clear(); }
    const QList<FreeList>& lists() const { return m_lists; }
    int size() const { return int(m_lists.size()); }

    // Large lists or more than 12 ask first.
    bool needsConfirm() const;
    // One m3u source with every address, one per line, in ticking order.
    Source source() const;

private:
    QList<FreeList> m_lists;
};

// The free playlists screen's state (QML type FreePlaylistsModel): the tab, the search text, the ticked lists
// and the country lists, loaded once when their tab is first shown.
class FreePlaylistsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* app READ appObject WRITE setAppObject NOTIFY changed)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    Q_PROPERTY(bool countriesLoading READ countriesLoading NOTIFY changed)
    // Maps with "id", "name", "description" and "ticked", for the tab shown.
    Q_PROPERTY(QVariantList shown READ shownRows NOTIFY changed)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
    Q_PROPERTY(bool allTicked READ allTicked NOTIFY changed)
    Q_PROPERTY(QString allLabel READ allLabel NOTIFY changed)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY changed)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY changed)
    // Where the lists and the country index are fetched from; tests point them at a loopback server.
    Q_PROPERTY(QString directoryBase READ directoryBase WRITE setDirectoryBase NOTIFY changed)
    Q_PROPERTY(QString countriesIndex READ countriesIndex WRITE setCountriesIndex NOTIFY changed)

public:
    explicit FreePlaylistsModel(QObject* parent = nullptr);

    QObject* appObject() const;
    void setAppObject(QObject* app);
    int tab() const { return m_tab; }
    void setTab(int tab);
    QString search() const { return m_search; }
    void setSearch(const QString& text);
    bool countriesLoading() const { return m_countriesLoading; }
    QList<FreeList> shown() const;
    QVariantList shownRows() const { return m_rows; }
    int shownCount() const { return int(shown().size()); }
    bool allTicked() const { return m_selection.allTicked(shown()); }
    QString allLabel() const;
    int tickedCount() const { return m_selection.size(); }
    QString addLabel() const;
    QString directoryBase() const { return m_base; }
    void setDirectoryBase(const QString& base);
    QString countriesIndex() const { return m_countriesIndex; }
    void setCountriesIndex(const QString& url);
    const FreeSelection& selection() const { return m_selection; }

    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void clear();
    Q_INVOKABLE bool needsConfirm() const { return m_selection.needsConfirm(); }
    // The question asked before a large addition (English).
    Q_INVOKABLE QString confirmMessage() const;
    // Saves and activates the source of the ticked lists, without waiting.
    Q_INVOKABLE void add();

Q_SIGNALS:
    void changed();

private:
    QList<FreeList> tabLists(int tab) const;
    QList<FreeList> rebased(const QList<FreeList>& lists) const;
    void loadCountries();
    QVariantList rows() const;
    // Rebuilds the rows of the shown lists and notifies.
    void update();

    QPointer<AppState> m_app;
    int m_tab = 0;
    QString m_search;
    FreeSelection m_selection;
    bool m_countriesLoading = false;
    bool m_countriesLoaded = false;
    QList<FreeList> m_countries;
    QString m_base;
    QString m_countriesIndex;
    QVariantList m_rows;
};

}  // namespace velmora
