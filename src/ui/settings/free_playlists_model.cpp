/*
 * Offers groups of free playlists to tick and turns the ticked ones into one m3u source. For the
 * tab shown, tabLists() picks the lists, rebased() points them at the configured directory, the
 * search narrows them and rows() adds the tick marks. The setters and tick actions end in
 * update(), which refreshes the cached rows and notifies QML. The selection stores its own copies
 * of the lists, so ticks outlast a change of tab or search. Country lists arrive later from a
 * coroutine, which ends in update() as well.
 */
#include "ui/settings/free_playlists_model.h"

#include "state/app_state.h"

#include <QCoroTask>

namespace velmora {

// The last member marks a list as large: ticking the second one is enough to make needsConfirm()
// true. Just that one follows directoryBase; the first keeps its fixed address.
QList<FreeList> freeMoreLists(const QString& directoryBase)
{
    return {
        {QStringLiteral("freetv"), QStringLiteral("Free-TV"),
         QStringLiteral("Free-to-air channels curated by the Free-TV project (https://github.com/Free-TV/IPTV), "
                        "grouped by country"),
         QStringLiteral("https://raw.githubusercontent.com/Free-TV/IPTV/master/playlist.m3u8"), false},
        {QStringLiteral("org-all-country"), QStringLiteral("Every iptv-org channel, by country"),
         QStringLiteral("The whole iptv-org directory in one list. Large: slow to load on a weak device"),
         directoryBase + QStringLiteral("/index.country.m3u"), true},
    };
}

// ------------------------------------------------------------------ selection

QList<FreeList> FreeSelection::filter(const QList<FreeList>& lists, const QString& search)
{
    // " Ger " becomes "ger" and finds both "Germany" and "Algeria", as the text may stand anywhere
    // in the name.
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return lists;
    QList<FreeList> out;
    for (const FreeList& l : lists)
        if (l.name.toLower().contains(needle))
            out << l;
    return out;
}

bool FreeSelection::contains(const QString& id) const
{
    return std::any_of(m_lists.begin(), m_lists.end(), [&](const FreeList& l) { return l.id == id; });
}

// Lists are compared by id, not by address, so a list can still be unticked after the directory
// base changed. Unticking and ticking again moves it to the end, which also moves its address in
// source().
void FreeSelection::toggle(const FreeList& list)
{
    const auto it = std::find_if(m_lists.begin(), m_lists.end(), [&](const FreeList& l) { return l.id == list.id; });
    if (it != m_lists.end())
        m_lists.erase(it);
    else
        m_lists << list;
}

bool FreeSelection::allTicked(const QList<FreeList>& shown) const
{
    // all_of is true for an empty range; without this check a search that finds nothing would
    // count as fully ticked.
    if (shown.isEmpty())
        return false;
    return std::all_of(shown.begin(), shown.end(), [&](const FreeList& l) { return contains(l.id); });
}

void FreeSelection::toggleAll(const QList<FreeList>& shown)
{
    if (allTicked(shown)) {
        // Removes by id instead of emptying the selection, because lists ticked on other tabs or
        // hidden by the search must stay.
        m_lists.removeIf([&](const FreeList& l) {
            return std::any_of(shown.begin(), shown.end(), [&](const FreeList& s) { return s.id == l.id; });
        });
        return;
    }
    for (const FreeList& l : shown)
        if (!contains(l.id))
            m_lists << l;
}

bool FreeSelection::needsConfirm() const
{
    // Twelve ordinary lists pass without a question and thirteen ask; a single large one asks by
    // itself.
    return m_lists.size() > 12 || std::any_of(m_lists.begin(), m_lists.end(), [](const FreeList& l) { return l.large; });
}

Source FreeSelection::source() const
{
    // The addresses are those the lists had when they were ticked. An empty selection would give a
    // source without an address, which add() prevents.
    QStringList urls;
    for (const FreeList& l : m_lists)
        urls << l.url;
    Source s;
    s.name = freeSourceName(m_lists);
    s.type = SourceType::m3u;
    s.url = urls.join(u'\n');
    return s;
}

// ------------------------------------------------------------------ model

FreePlaylistsModel::FreePlaylistsModel(QObject* parent)
    : QObject(parent), m_base(freePlaylistBase()), m_countriesIndex(freeCountriesIndexUrl())
{
    // Fills the first tab's rows without a signal, as nothing can be connected during
    // construction.
    m_rows = rows();
}

QObject* FreePlaylistsModel::appObject() const { return m_app; }

// An object of another type is stored as null, and add() then does nothing.
void FreePlaylistsModel::setAppObject(QObject* app)
{
    m_app = qobject_cast<AppState*>(app);
    update();
}

void FreePlaylistsModel::setTab(int tab)
{
    // Choosing the current tab again returns here too, so its search text is kept.
    if (tab < 0 || tab > 3 || tab == m_tab)
        return;
    m_tab = tab;
    // The search field lives on the countries tab only: its text must not filter a tab without the field.
    m_search.clear();
    // Started before update(), so that the signal for the new tab already reports
    // countriesLoading.
    if (m_tab == 1)
        loadCountries();
    update();
}

void FreePlaylistsModel::setSearch(const QString& text)
{
    if (text == m_search)
        return;
    m_search = text;
    update();
}

// Applies to the lists read from now on; lists already ticked keep their stored addresses.
void FreePlaylistsModel::setDirectoryBase(const QString& base)
{
    m_base = base;
    update();
}

// The address is read when the download starts, so it has to be set before the countries tab is
// first opened. Setting it later loads nothing again.
void FreePlaylistsModel::setCountriesIndex(const QString& url)
{
    m_countriesIndex = url;
    update();
}

// Swaps the leading fixed base for m_base: with "A" replaced by "B", "A/x.m3u" becomes "B/x.m3u".
// Addresses that start otherwise are left alone.
QList<FreeList> FreePlaylistsModel::rebased(const QList<FreeList>& lists) const
{
    const QString fixed = freePlaylistBase();
    if (m_base == fixed)
        return lists;
    QList<FreeList> out = lists;
    for (FreeList& l : out)
        if (l.url.startsWith(fixed))
            l.url = m_base + l.url.mid(fixed.size());
    return out;
}

// The default case is tab 3, the one value left that setTab() lets through. Its lists are built
// with m_base directly and need no rebasing.
QList<FreeList> FreePlaylistsModel::tabLists(int tab) const
{
    switch (tab) {
    case 0:
        return rebased(freeCategories());
    case 1:
        return m_countriesLoaded ? rebased(m_countries) : QList<FreeList>{};
    case 2:
        return rebased(freeLanguages());
    default:
        return freeMoreLists(m_base);
    }
}

QList<FreeList> FreePlaylistsModel::shown() const { return FreeSelection::filter(tabLists(m_tab), m_search); }

// The rows must be rebuilt before the signal, because shownRows() returns the cached copy while
// shownCount() and allTicked() compute theirs on each read.
void FreePlaylistsModel::update()
{
    m_rows = rows();
    Q_EMIT changed();
}

QVariantList FreePlaylistsModel::rows() const
{
    QVariantList out;
    for (const FreeList& l : shown())
        out << QVariantMap{{QStringLiteral("id"), l.id},
                           {QStringLiteral("name"), l.name},
                           {QStringLiteral("description"), l.description},
                           {QStringLiteral("ticked"), m_selection.contains(l.id)}};
    return out;
}

QString FreePlaylistsModel::allLabel() const
{
    const QString n = QString::number(shownCount());
    return (allTicked() ? QStringLiteral("Clear all ") : QStringLiteral("Select all ")) + n + QStringLiteral(" shown");
}

QString FreePlaylistsModel::addLabel() const
{
    if (m_selection.size() <= 1)
        return QString();  // the view shows the translated "Add"
    return QStringLiteral("Add ") + QString::number(m_selection.size()) + QStringLiteral(" lists");
}

// Searches the whole current tab, including lists the search text hides. An id from another tab
// changes nothing and sends no signal.
void FreePlaylistsModel::toggle(const QString& id)
{
    for (const FreeList& l : tabLists(m_tab))
        if (l.id == id) {
            m_selection.toggle(l);
            update();
            return;
        }
}

void FreePlaylistsModel::toggleAll()
{
    const QList<FreeList> lists = shown();
    if (lists.isEmpty())
        return;
    m_selection.toggleAll(lists);
    update();
}

void FreePlaylistsModel::clear()
{
    m_selection.clear();
    update();
}

QString FreePlaylistsModel::confirmMessage() const
{
    return QString::number(m_selection.size())
           + QStringLiteral(" lists will be downloaded and combined. On a phone or a TV stick that can take a minute "
                            "or more, and the library will be big.");
}

// The ticks remain after adding; clear() is a separate call.
void FreePlaylistsModel::add()
{
    if (!m_app || m_selection.size() == 0)
        return;
    m_app->addSource(m_selection.source());
}

namespace {

// The arguments are taken by value so that they live in the coroutine across the wait. The
// QPointer turns null if the model is destroyed meanwhile, and the result is then dropped.
QCoro::Task<> fetchCountries(QPointer<FreePlaylistsModel> model, QString index,
                             std::function<void(FreePlaylistsModel*, QList<FreeList>)> done)
{
    QList<FreeList> lists = co_await loadFreeCountries(nullptr, index);
    if (model)
        done(model, std::move(lists));
}

}  // namespace

void FreePlaylistsModel::loadCountries()
{
    // Coming back to the tab during the download or after it must not start another one.
    if (m_countriesLoaded || m_countriesLoading)
        return;
    // Set before the call because a QCoro task starts running at once: if it finished immediately,
    // setting the flag afterwards would leave it on.
    m_countriesLoading = true;
    fetchCountries(this, m_countriesIndex, [](FreePlaylistsModel* m, QList<FreeList> lists) {
        // The lists and the loaded flag have to be in place before update(), since tabLists()
        // returns nothing for this tab until the flag is set.
        m->m_countries = std::move(lists);
        m->m_countriesLoaded = true;
        m->m_countriesLoading = false;
        m->update();
    });
}

}  // namespace velmora
