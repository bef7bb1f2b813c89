/*
 * Turns the application state's collections, favorites and channel edits into rows, chips and
 * sheet entries, and hands the user's actions back to it. The view models hold little beyond a
 * choice, a channel or a title list; other values are read from the state when asked for. When the
 * state notifies, AppStateView first calls refresh(), which refills the title lists, and then
 * emits changed so the view reads the new values. Sheets stands apart: one shared object that
 * turns menu requests into signals for whoever shows the sheets.
 */
#include "ui/lists/lists_models.h"

#include "l10n/l10n.h"
#include "services/library/search_index.h"
#include "ui/frame/message_host.h"
#include "ui/routing/item_router.h"

#include <QVariantMap>
#include <algorithm>

namespace velmora {

namespace {

// The English key; it goes through velmora::tr each time it is sent.
const QString takenText = QStringLiteral("That name is taken.");

std::optional<MediaItem> itemOf(const QVariant& value) { return MediaItemRef::from(value); }

QVariantMap entry(const QString& id, const QString& text, const QString& icon)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("text"), text}, {QStringLiteral("icon"), icon}};
}

}  // namespace

// ------------------------------------------------------------------ AppStateView

void AppStateView::setApp(AppState* app)
{
    if (m_app == app)
        return;
    // Without this the previous state would go on refreshing this view. On the first call the
    // connection is empty and the disconnect does nothing.
    QObject::disconnect(m_watch);
    m_app = app;
    if (m_app)
        m_watch = connect(m_app, &AppState::changed, this, [this] {
            // The refresh comes first because bindings read the getters as soon as changed is
            // emitted.
            refresh();
            Q_EMIT changed();
        });
    // This also runs when the state was set to null, so an override of refresh() has to cope with
    // a null m_app.
    refresh();
    Q_EMIT appChanged();
    Q_EMIT changed();
}

bool inAnyCollection(const AppState& app, const QString& key)
{
    const auto& collections = app.collections();
    return std::any_of(collections.keys().cbegin(), collections.keys().cend(), [&](const QString& name) {
        const QStringList* keys = collections.find(name);
        return keys && keys->contains(key);
    });
}

QString collectionButtonLabel(const AppState& app, const QString& key)
{
    return inAnyCollection(app, key) ? velmora::tr(QStringLiteral("In a collection")) : velmora::tr(QStringLiteral("Collection"));
}

// ------------------------------------------------------------------ CollectionsModel

QVariantList CollectionsModel::rows() const
{
    QVariantList out;
    if (!m_app)
        return out;
    for (const QString& name : m_app->collectionNames()) {
        const QStringList* keys = m_app->collections().find(name);
        const qsizetype saved = keys ? keys->size() : 0;
        // "Saved" counts the stored keys, "here" the titles collectionItems returns for them: five
        // keys of which three are returned read "3 here · 5 saved".
        const qsizetype found = m_app->collectionItems(name).size();
        out.append(QVariantMap{{QStringLiteral("name"), name},
                               {QStringLiteral("subtitle"), QStringLiteral("%1 here · %2 saved").arg(found).arg(saved)}});
    }
    return out;
}

int CollectionsModel::count() const { return m_app ? int(m_app->collectionNames().size()) : 0; }

bool CollectionsModel::create(const QString& name)
{
    // A blank name or a missing state returns false silently; the message is sent only when the
    // state refuses the name.
    if (!m_app || name.trimmed().isEmpty())
        return false;
    if (m_app->createCollection(name))
        return true;
    Q_EMIT message(velmora::tr(takenText));
    return false;
}

bool CollectionsModel::rename(const QString& oldName, const QString& newName)
{
    if (!m_app || newName.trimmed().isEmpty())
        return false;
    if (m_app->renameCollection(oldName, newName))
        return true;
    Q_EMIT message(velmora::tr(takenText));
    return false;
}

void CollectionsModel::remove(const QString& name)
{
    if (m_app)
        m_app->deleteCollection(name);
}

QString CollectionsModel::heading(const QVariant& item) const
{
    const std::optional<MediaItem> it = itemOf(item);
    return trf(QStringLiteral("Add \"{name}\" to"), {{QStringLiteral("name"), it ? it->name() : QString()}});
}

QVariantList CollectionsModel::sheetRows(const QVariant& item) const
{
    QVariantList out;
    const std::optional<MediaItem> it = itemOf(item);
    if (!m_app || !it)
        return out;
    // The tick and the count both come from the stored keys, so the count matches "saved" in
    // rows(), not "here".
    for (const QString& name : m_app->collectionNames()) {
        const QStringList* keys = m_app->collections().find(name);
        const qsizetype n = keys ? keys->size() : 0;
        out.append(QVariantMap{{QStringLiteral("name"), name},
                               {QStringLiteral("ticked"), keys && keys->contains(it->key())},
                               {QStringLiteral("subtitle"), QVariant(QString::number(n) + (n == 1 ? QStringLiteral(" item")
                                                                                                  : QStringLiteral(" items")))}});
    }
    return out;
}

void CollectionsModel::toggle(const QString& name, const QVariant& item)
{
    if (const std::optional<MediaItem> it = itemOf(item); it && m_app)
        m_app->toggleInCollection(name, *it);
}

bool CollectionsModel::createWith(const QString& name, const QVariant& item)
{
    if (!create(name))
        return false;
    // Toggling adds the item because the new collection does not hold it yet. The trimmed name has
    // to match the one createCollection stored. A value that is no media item leaves the
    // collection empty, and the result is still true.
    toggle(name.trimmed(), item);
    return true;
}

// ------------------------------------------------------------------ CollectionPageModel

CollectionPageModel::CollectionPageModel(QObject* parent) : AppStateView(parent), m_titles(new MediaListModel(this)) {}

void CollectionPageModel::setList(const QString& list)
{
    if (m_list == list)
        return;
    m_list = list;
    refresh();
    Q_EMIT changed();
}

// Without a state the list is emptied, so no titles of the previous state stay on the page.
void CollectionPageModel::refresh() { m_titles->setItems(m_app ? m_app->collectionItems(m_list) : QList<MediaItem>()); }

void CollectionPageModel::removeAt(int row)
{
    // A collection that has gone since the page opened is left alone, and no removal is reported.
    if (!m_app || row < 0 || row >= m_titles->count() || !m_app->collections().contains(m_list))
        return;
    // A copy, because the toggle can lead to a refresh that refills m_titles; the row could then
    // mean another title, and the message below still needs this one's name.
    const MediaItem item = m_titles->items().at(row);
    m_app->toggleInCollection(m_list, item);
    Q_EMIT message(trf(QStringLiteral("Removed \"{item}\" from {list}"),
                       {{QStringLiteral("item"), item.name()}, {QStringLiteral("list"), m_list}}));
}

// ------------------------------------------------------------------ MyListsModel

MyListsModel::MyListsModel(QObject* parent) : AppStateView(parent), m_titles(new MediaListModel(this)) {}

void MyListsModel::setChosen(const QString& name)
{
    if (m_chosen == name)
        return;
    // The name is stored even if no such collection exists; current() decides whether it counts.
    m_chosen = name;
    refresh();
    Q_EMIT changed();
}

void MyListsModel::setAlphabetical(bool on)
{
    if (m_alphabetical == on)
        return;
    m_alphabetical = on;
    refresh();
    Q_EMIT changed();
}

// The choice itself is not cleared when its collection disappears, so the page shows My list
// meanwhile and goes back if a collection of that name reappears.
QString MyListsModel::current() const
{
    return m_app && !m_chosen.isEmpty() && m_app->collections().contains(m_chosen) ? m_chosen : QString();
}

QString MyListsModel::title() const
{
    const QString c = current();
    return c.isEmpty() ? velmora::tr(QStringLiteral("My lists")) : c;
}

QStringList MyListsModel::chips() const
{
    if (!m_app)
        return {};
    // Chip 0 is My list and chip n the collection at position n - 1; chipIndex() and choose() rely
    // on the same order.
    QStringList out{QStringLiteral("My list  ") + QString::number(m_app->favoriteItems().size())};
    for (const QString& name : m_app->collectionNames())
        out << name + QStringLiteral("  ") + QString::number(m_app->collectionItems(name).size());
    return out;
}

int MyListsModel::chipIndex() const
{
    const QString c = current();
    // A name that is not found gives -1 + 1 = 0, which is again My list.
    return c.isEmpty() || !m_app ? 0 : int(m_app->collectionNames().indexOf(c)) + 1;
}

QString MyListsModel::emptyText() const
{
    return current().isEmpty()
               ? velmora::tr(QStringLiteral("Nothing here yet. Press and hold a title, or choose My list on its page, to save it here."))
               : velmora::tr(QStringLiteral("Nothing here yet. Open a movie or series and choose Add to collection."));
}

void MyListsModel::choose(int chip)
{
    if (!m_app)
        return;
    const QStringList names = m_app->collectionNames();
    // With three collections chip 3 picks the last one, while 0, 4 or a negative number picks My
    // list.
    setChosen(chip >= 1 && chip <= names.size() ? names.at(chip - 1) : QString());
}

void MyListsModel::refresh()
{
    if (!m_app) {
        m_titles->setItems({});
        return;
    }
    const QString c = current();
    QList<MediaItem> items = c.isEmpty() ? m_app->favoriteItems() : m_app->collectionItems(c);
    // The search form of each name is computed once per title instead of in every comparison. The
    // sort is stable, so titles whose forms are equal keep their saved order.
    if (m_alphabetical) {
        QList<std::pair<QString, MediaItem>> keyed;
        keyed.reserve(items.size());
        for (const MediaItem& item : items)
            keyed.append({normalizeSearch(item.name()), item});
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        items.clear();
        for (const auto& [_, item] : keyed)
            items.append(item);
    }
    m_titles->setItems(std::move(items));
}

QVariantList MyListsModel::entries(int row) const
{
    QVariantList out;
    const int n = m_titles->count();
    if (row < 0 || row >= n)
        return out;
    // Moving changes the saved order, which the alphabetical view does not show, so only removal
    // is offered there. In saved order with three rows, the first gets "down", the middle one
    // "top", "up" and "down", and the last "top" and "up", each followed by "remove".
    if (!m_alphabetical) {
        if (row > 0) {
            out << entry(QStringLiteral("top"), velmora::tr(QStringLiteral("Move to the top")), QStringLiteral("vertical_align_top"));
            out << entry(QStringLiteral("up"), velmora::tr(QStringLiteral("Move earlier")), QStringLiteral("arrow_upward"));
        }
        if (row < n - 1)
            out << entry(QStringLiteral("down"), velmora::tr(QStringLiteral("Move later")), QStringLiteral("arrow_downward"));
    }
    const QString c = current();
    out << entry(QStringLiteral("remove"),
                 c.isEmpty() ? velmora::tr(QStringLiteral("Remove from My list")) : QStringLiteral("Remove from ") + c,
                 QStringLiteral("delete_outline"));
    return out;
}

void MyListsModel::act(const QString& id, int row)
{
    if (!m_app || row < 0 || row >= m_titles->count())
        return;
    // Copied before the state is changed, since a refresh may refill m_titles while the call is
    // still running.
    const MediaItem item = m_titles->items().at(row);
    const QString c = current();
    // The row comes from the list being shown, so toggling takes the title out. Which list that is
    // depends on current(), as in refresh().
    if (id == QLatin1String("remove")) {
        if (c.isEmpty())
            m_app->toggleFavorite(item);
        else
            m_app->toggleInCollection(c, item);
        return;
    }
    const bool top = id == QLatin1String("top");
    // "up" gives -1 and "down" 1; "top" leaves the step at 0 and sets the flag instead.
    const int by = id == QLatin1String("up") ? -1 : id == QLatin1String("down") ? 1 : 0;
    if (c.isEmpty())
        m_app->moveFavorite(item.key(), by, top);
    else
        m_app->moveInCollection(c, item.key(), by, top);
}

void MyListsModel::open(int row)
{
    if (row < 0 || row >= m_titles->count())
        return;
    const MediaItem item = m_titles->items().at(row);
    if (item.kind() == MediaKind::live) {
        // The router gets the list's channels in the order shown, without the films and series. In
        // a list of film, channel A, series, channel B, opening B passes A and B.
        QList<MediaItem> channels;
        for (const MediaItem& it : m_titles->items())
            if (it.kind() == MediaKind::live)
                channels << it;
        ItemRouter::instance()->openItem(item, channels);
    } else {
        ItemRouter::instance()->openItem(item);
    }
}

bool MyListsModel::create(const QString& name)
{
    if (!m_app || name.trimmed().isEmpty())
        return false;
    if (!m_app->createCollection(name)) {
        Q_EMIT message(velmora::tr(takenText));
        return false;
    }
    // Chosen only after it exists, since current() would otherwise resolve the name to My list and
    // refresh() would fill in the favorites.
    setChosen(name.trimmed());
    return true;
}

bool MyListsModel::renameCurrent(const QString& name)
{
    const QString c = current();
    const QString t = name.trimmed();
    // An unchanged name also returns false, but without a message, as nothing was refused.
    if (!m_app || c.isEmpty() || t.isEmpty() || t == c)
        return false;
    if (!m_app->renameCollection(c, t)) {
        Q_EMIT message(velmora::tr(takenText));
        return false;
    }
    // After the rename m_chosen still holds the old name, which current() resolves to My list;
    // this moves the page on to the renamed collection.
    setChosen(t);
    return true;
}

void MyListsModel::deleteCurrent()
{
    const QString c = current();
    if (!m_app || c.isEmpty())
        return;
    m_app->deleteCollection(c);
    // Clearing the choice keeps a later collection of the same name from being selected by itself.
    setChosen(QString());
}

QString MyListsModel::deleteTitle() const { return QStringLiteral("Delete \"") + current() + QStringLiteral("\"?"); }

// ------------------------------------------------------------------ ChannelSheetModel

void ChannelSheetModel::setChannel(const QVariant& channel)
{
    // A value that is no media item becomes an empty item. There is nothing to refresh, because
    // the getters look the channel up in the state on each read.
    m_channel = itemOf(channel).value_or(MediaItem());
    Q_EMIT changed();
}

// Null when there is no state or the channel has no edit. The pointer belongs to the state's
// edits, so use it at once and do not store it.
const ChannelEdit* ChannelSheetModel::edit() const
{
    return m_app ? m_app->channelEdits().edit(m_channel.key()) : nullptr;
}

QString ChannelSheetModel::title() const
{
    const ChannelEdit* e = edit();
    // An edit may carry no name, for example when the channel is only hidden, so both the edit and
    // its name are checked.
    return e && e->name() ? *e->name() : m_channel.name();
}

QString ChannelSheetModel::providerLine() const
{
    const ChannelEdit* e = edit();
    if (!e || !e->name())
        return {};
    return trf(QStringLiteral("Provider name: {name}"), {{QStringLiteral("name"), e->providerName()}});
}

bool ChannelSheetModel::favorite() const { return m_app && m_app->isFavorite(m_channel); }
bool ChannelSheetModel::pinned() const { return m_app && m_app->isPinned(m_channel.key()); }
// pinned() comes first because it also covers a null m_app. With pins A, B and C, A can only move
// down, B both ways and C only up.
bool ChannelSheetModel::canMoveUp() const { return pinned() && m_app->pinnedKeys().indexOf(m_channel.key()) > 0; }

bool ChannelSheetModel::canMoveDown() const
{
    if (!pinned())
        return false;
    const QStringList pins = m_app->pinnedKeys();
    return pins.indexOf(m_channel.key()) < pins.size() - 1;
}

// Pins are kept apart from the edits, so a channel that is only pinned has no edit and needs the
// second test.
bool ChannelSheetModel::edited() const { return edit() || pinned(); }

void ChannelSheetModel::toggleFavorite()
{
    if (m_app)
        m_app->toggleFavorite(m_channel);
}

void ChannelSheetModel::pin()
{
    if (m_app)
        m_app->pinChannel(m_channel);
}

void ChannelSheetModel::unpin()
{
    if (m_app)
        m_app->unpinChannel(m_channel.key());
}

// The step is passed on unchecked; canMoveUp() and canMoveDown() tell the sheet which moves to
// offer.
void ChannelSheetModel::movePinned(int by)
{
    if (m_app)
        m_app->movePinned(m_channel.key(), by);
}

void ChannelSheetModel::hide()
{
    if (m_app)
        m_app->hideChannel(m_channel);
}

void ChannelSheetModel::reset()
{
    if (m_app)
        m_app->resetChannel(m_channel.key());
}

void ChannelSheetModel::rename(const QString& name)
{
    if (m_app)
        m_app->renameChannel(m_channel, name);
}

// ------------------------------------------------------------------ EditedChannelsModel

QStringList editedChannelKeys(const ChannelEdits& edits)
{
    QStringList keys = edits.pins();
    // A channel both pinned and edited is listed once, at its pin: pins B and edits A, B give B,
    // A.
    for (const QString& key : edits.editKeys())
        if (!keys.contains(key))
            keys << key;
    return keys;
}

QString editedChannelStatus(const ChannelEdits& edits, const QString& key)
{
    // The parts are independent, so a hidden, renamed channel at the second pin reads "Pinned (2)
    // ·  Hidden  ·  Was "name"", with the provider's name in the quotes.
    QStringList parts;
    const qsizetype pin = edits.pins().indexOf(key);
    if (pin >= 0)
        parts << QStringLiteral("Pinned (%1)").arg(pin + 1);
    const ChannelEdit* e = edits.edit(key);
    if (e && e->hidden())
        parts << QStringLiteral("Hidden");
    if (e && e->name())
        parts << QStringLiteral("Was \"%1\"").arg(e->providerName());
    return parts.join(QStringLiteral("  ·  "));
}

QVariantList EditedChannelsModel::rows() const
{
    QVariantList out;
    if (!m_app)
        return out;
    const ChannelEdits& edits = m_app->channelEdits();
    const QStringList pins = edits.pins();
    for (const QString& key : editedChannelKeys(edits)) {
        // Another source's edits wait for that source to be shown.
        if (!m_app->ofShownSource(key))
            continue;
        const ChannelEdit* e = edits.edit(key);
        // The position counts all pins, including those of sources skipped above, so it agrees
        // with the number in the status text.
        const qsizetype pin = pins.indexOf(key);
        // The user's own name wins, then the provider's name kept in the edit. A channel that is
        // only pinned has no edit and is looked up in the state. If that yields nothing, the key
        // is shown, so the row still has a title.
        QString name;
        if (e && e->name())
            name = *e->name();
        else if (e)
            name = e->providerName();
        else if (const std::optional<MediaItem> item = m_app->byKey(key))
            name = item->name();
        if (name.isEmpty())
            name = key;
        // One icon stands for several changes: hidden wins over pinned, and the pencil is left for
        // channels that are neither.
        out.append(QVariantMap{
            {QStringLiteral("key"), key},
            {QStringLiteral("icon"), e && e->hidden() ? QStringLiteral("visibility_off")
                                     : pin >= 0       ? QStringLiteral("push_pin")
                                                      : QStringLiteral("edit")},
            {QStringLiteral("title"), name},
            {QStringLiteral("status"), editedChannelStatus(edits, key)},
            {QStringLiteral("up"), pin > 0},
            {QStringLiteral("down"), pin >= 0 && pin < pins.size() - 1},
        });
    }
    return out;
}

// Rows are addressed by key rather than by index, so an action reaches the right channel even if
// the list has changed since it was drawn.
void EditedChannelsModel::move(const QString& key, int by)
{
    if (m_app)
        m_app->movePinned(key, by);
}

void EditedChannelsModel::undo(const QString& key)
{
    if (m_app)
        m_app->resetChannel(key);
}

void EditedChannelsModel::undoAll()
{
    if (m_app)
        m_app->resetAllChannelEdits();
}

// ------------------------------------------------------------------ Sheets

Sheets* Sheets::instance()
{
    // Created on first use and never deleted; the QML engine is handed this same object through
    // create(), so signals from C++ and QML reach the same listeners.
    static Sheets* sheets = new Sheets;
    return sheets;
}

void Sheets::itemMenu(const QVariant& item)
{
    // Converted only to learn the kind; the signals pass on the original value. Anything that is
    // no media item opens nothing.
    const std::optional<MediaItem> it = itemOf(item);
    if (!it)
        return;
    if (it->kind() == MediaKind::live)
        Q_EMIT channelSheetRequested(item, true);
    else
        Q_EMIT peekRequested(item);
}

// Unlike the sheet requests this emits no signal but goes straight to the message host.
void Sheets::message(const QString& text) { MessageHost::instance()->show(text); }

}  // namespace velmora
