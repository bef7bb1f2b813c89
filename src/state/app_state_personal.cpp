// Personal data of the current profile: resume positions and durations, watched marks, recently played items,
// My List, recent searches, learned intro windows and deck skips, and the continue-watching row.
#include "state/app_state.h"

#include "platform/clock.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "services/library/owned_keys.h"
#include "services/provider/xtream_client.h"
#include "state/settings_state.h"

#include <QBitArray>
#include <QPointer>
#include <algorithm>

#include <limits>

namespace velmora {

namespace {

// A favourite by its own key or, for a channel, by the key of one of its merged copies.
bool favoriteIn(const QSet<QString>& keys, const QList<MediaItem>& copies, const MediaItem& item)
{
    // The item's own key is tried first, so the copies are searched only when it misses.
    if (keys.contains(item.key()))
        return true;
    // Merged copies are considered for live channels alone: a film or series counts by its own key
    // or not at all. With no favourites there is nothing a copy could match.
    if (item.kind() != MediaKind::live || keys.isEmpty())
        return false;
    return std::any_of(copies.cbegin(), copies.cend(), [&keys](const MediaItem& copy) { return keys.contains(copy.key()); });
}

// The profile with this id stores its entries under their bare names; see personalKey().
const QString kMainProfile = QStringLiteral("main");
// These texts are the names the entries have in the preferences. loadPersonal() and the store
// functions must use the same ones, and a changed name would leave the data already saved under
// the old one unread. They hold no colon, since rewriteStoredKeys() takes all that precedes the
// first colon as the entry name.
const QString kFavorites = QStringLiteral("favorites");
const QString kPositions = QStringLiteral("positions");
const QString kDurations = QStringLiteral("durations");
const QString kWatched = QStringLiteral("watched");
const QString kRecents = QStringLiteral("recents");
const QString kSearches = QStringLiteral("searches");
const QString kCollections = QStringLiteral("collections");
const QString kChannelEdits = QStringLiteral("channelEdits");
const QString kIntroSkips = QStringLiteral("introSkips");
const QString kDeckSkips = QStringLiteral("deckSkips");

// 30 x 24 x 3600 x 1000 ms is more than a 32-bit int can hold, hence the 64-bit type.
constexpr qint64 kDeckRecallMs = 2'592'000'000;  // 30 days
// How long things must stay quiet before the continue-watching row is published; each further
// change starts the wait again.
constexpr int kWatchNextDelayMs = 3000;
// Above this share of its running time an item counts as watched.
constexpr double kWatchedShare = 0.97;
// Shorter items (trailers, clips) keep no position.
constexpr qint64 kMinDurationSeconds = 60;
// A position of this many whole seconds or fewer is no place to resume from.
constexpr qint64 kMinResumeSeconds = 10;

// A stored JSON object, or none when the entry is missing, of another type or not a JSON object.
std::optional<Json> storedObject(const Prefs& prefs, const QString& key)
{
    const std::optional<QString> text = prefs.getString(key);
    if (!text)
        return std::nullopt;
    std::optional<Json> j = parseJson(*text);
    if (!j || !j->is_object())
        return std::nullopt;
    return j;
}

// Fractions are refused even when they are whole in value: 5 passes, 5.0 does not. An unsigned
// number above the largest qint64 is refused as well, since it would not keep its value in the
// conversion.
std::optional<qint64> wholeNumber(const Json& value)
{
    if (!value.is_number_integer())
        return std::nullopt;
    if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return value.get<qint64>();
}

// Every value a whole number, or nothing at all.
std::optional<OrderedMap<qint64>> allWholeNumbers(const Json& object)
{
    OrderedMap<qint64> out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::optional<qint64> v = wholeNumber(it.value());
        if (!v)
            return std::nullopt;
        out.set(QString::fromStdString(it.key()), *v);
    }
    return out;
}

// The counterpart of allWholeNumbers() for writing. The keys come from the map itself, so find()
// has an entry for each of them and its result can be dereferenced.
Json numbersToJson(const OrderedMap<qint64>& map)
{
    Json j = Json::object();
    for (const QString& key : map.keys())
        j[key.toStdString()] = *map.find(key);
    return j;
}

bool sameIgnoringCase(const QString& a, const QString& b)
{
    return lowerText(a) == lowerText(b);
}

}  // namespace

// ------------------------------------------------------------------ keys and writes

QString AppState::personalKey(const QString& name) const
{
    if (m_profileId == kMainProfile)
        return name;
    return name + u':' + m_profileId;
}

// Without preferences nothing is written and the change lives in memory only; storeStringList()
// and dropStored() behave the same way.
void AppState::storeJson(const QString& name, const Json& value)
{
    if (m_prefs)
        m_prefs->setString(personalKey(name), toJsonText(value));
}

void AppState::storeStringList(const QString& name, const QStringList& list)
{
    if (m_prefs)
        m_prefs->setStringList(personalKey(name), list);
}

void AppState::dropStored(const QString& name)
{
    if (m_prefs)
        m_prefs->remove(personalKey(name));
}

void AppState::storeFavorites() { storeStringList(kFavorites, m_favorites.keys()); }
void AppState::storePositions() { storeJson(kPositions, numbersToJson(m_positions)); }
void AppState::storeDurations() { storeJson(kDurations, numbersToJson(m_durations)); }
void AppState::storeWatched() { storeStringList(kWatched, m_watched.keys()); }
void AppState::storeDeckSkips() { storeJson(kDeckSkips, numbersToJson(m_deckSkips)); }

// Each item becomes a JSON text of its own inside a string list, so that loadPersonal() can skip a
// damaged item and keep the rest. Items are written as they stand: markWatched() and
// loadPersonal() have taken the login out before an item enters the list.
void AppState::storeRecents()
{
    QStringList texts;
    texts.reserve(m_recents.size());
    for (const MediaItem& item : m_recents)
        texts.append(toJsonText(item.toJson()));
    storeStringList(kRecents, texts);
}

void AppState::storeIntroWindows()
{
    Json j = Json::object();
    for (const QString& key : m_introWindows.keys())
        j[key.toStdString()] = m_introWindows.find(key)->toJson();
    storeJson(kIntroSkips, j);
}

// The signal goes out from the event loop, after the current call has returned, so a slot never
// runs in the middle of the caller's work. If this object is destroyed first, the queued call is
// dropped.
void AppState::notifySoon()
{
    QMetaObject::invokeMethod(this, [this] { Q_EMIT changed(); }, Qt::QueuedConnection);
}

// ------------------------------------------------------------------ keys stored before items named their source

bool AppState::convertStoredKeys(const QString& main)
{
    if (!m_prefs || main.isEmpty())
        return false;
    Prefs& prefs = *m_prefs;
    const QString marker = QString::fromLatin1(OwnedKeys::markerKey);
    if (prefs.getInt(marker) == OwnedKeys::version)
        return false;
    // The names that count as sources when an old key is read: the main source, the demo, every
    // saved source and, below, those whose record could not be read but whose name is known.
    OwnedKeys::Owners owners{main, {main, Source::demo().name}};
    for (const Source& s : m_sources)
        owners.sources.insert(s.name);
    for (const UnreadableSource& u : m_unreadableSources) {
        if (u.name)
            owners.sources.insert(*u.name);
    }

    rewriteStoredKeys([&owners](const QString& base, const Json& value) {
        return OwnedKeys::ownedPref(base, value, owners);
    });
    // The marker is written after the rewriting, so a run broken off halfway is taken up again at
    // the next call instead of counting as done.
    prefs.setInt(marker, OwnedKeys::version);
    return true;
}

// Passes each stored entry that holds item keys through the given change, for every profile and
// not just the current one. Only entries that come out different are written back, and the result
// tells whether there were any. The lists in memory are not touched: the caller has to load them
// again.
bool AppState::rewriteStoredKeys(const std::function<Json(const QString& base, const Json& value)>& change)
{
    if (!m_prefs)
        return false;
    Prefs& prefs = *m_prefs;
    bool changed = false;
    // Every profile's entries: the names are "<entry>" and "<entry>:<profile id>".
    for (const QString& key : prefs.keys()) {
        const QString base = key.section(u':', 0, 0);
        // The test is on the name without its profile, so "favorites" and "favorites:kids" are
        // treated alike.
        if (!OwnedKeys::holdsItemKeys(base))
            continue;
        const std::optional<PrefValue> value = prefs.value(key);
        // An entry is either one text or a list of texts; a value of another type, such as a
        // number, matches neither branch and stays as it is.
        if (const QString* text = value ? std::get_if<QString>(&*value) : nullptr) {
            const Json converted = change(base, toJson(*text));
            // A result that is not a text is ignored, which leaves the stored text in place.
            if (converted.is_string() && jsonString(converted) != *text) {
                prefs.setString(key, jsonString(converted));
                changed = true;
            }
        } else if (const QStringList* list = value ? std::get_if<QStringList>(&*value) : nullptr) {
            const Json converted = change(base, toJson(*list));
            QStringList texts;
            for (const Json& element : converted)
                texts.append(jsonTextForm(element));
            if (texts != *list) {
                prefs.setStringList(key, texts);
                changed = true;
            }
        }
    }
    // The settings read theirs at start: the last channel is handed over in its new form.
    if (changed && m_settings) {
        if (const std::optional<QString> last = prefs.getString(QStringLiteral("lastLive")))
            m_settings->set(QStringLiteral("lastLive"), toJson(*last), false);
    }
    return changed;
}

namespace {

// Whether a stored text may hold a key of `source` whose id is a position ("live:<source>:12").
bool holdsPositionKey(const QString& text, const QString& source)
{
    for (const QString& head : {QString(u"live:" + source + u':'), QString(u"movie:" + source + u':')}) {
        // The search goes on after a hit without a digit, since a later key in the same text may
        // have one.
        for (qsizetype at = text.indexOf(head); at >= 0; at = text.indexOf(head, at + 1)) {
            const qsizetype next = at + head.size();
            if (next < text.size() && text[next].isDigit())
                return true;
        }
    }
    return false;
}

}  // namespace

// Builds the translation from keys that name an item by its place in the playlist to the keys
// items have now. `films` has one bit per playlist entry, set for a film and clear for a channel.
// `items` delivers the channels and then the films of the source, both in playlist order, because
// an item is found by its index among its own kind. A key that does not fit is returned unchanged.
OwnedKeys::KeyMap AppState::positionKeyMap(const QString& source, const QBitArray& films, PlaylistItems items)
{
    // Worked out once the first old key asks: each position's index among its kind, and the items.
    struct Lazy {
        QList<qint32> ranks;
        std::optional<std::pair<QList<MediaItem>, QList<MediaItem>>> items;
    };
    // Shared, so that copies of the returned function use the same tables and call items() once
    // between them.
    auto lazy = std::make_shared<Lazy>();
    OwnedKeys::KeyMap map;
    map.key = [=](const QString& key) -> QString {
        const qsizetype colon = key.indexOf(u':');
        const auto kind = colon > 0 ? mediaKindFromName(QStringView(key).left(colon)) : std::nullopt;
        // The first character of the id. In "live:Home:12" the colon is at 4 and the source has 4
        // characters, so the id starts at 10 and the colon before it is at 9.
        const qsizetype idAt = colon + 2 + source.size();
        // The order of these tests matters: the length is checked before key[idAt - 1] and
        // key[idAt] are read, which would otherwise reach past the end of a short key. Series have
        // no place in `films`, so their keys are left alone.
        if (!kind || *kind == MediaKind::series || key.size() <= idAt || key[idAt - 1] != u':'
            || QStringView(key).mid(colon + 1, source.size()) != source || !key[idAt].isDigit())
            return key;
        bool ok = false;
        const qsizetype position = key.mid(idAt).toLongLong(&ok);
        // The bit must agree with the kind in the key: "movie:Home:12" is left alone when entry 12
        // is a channel. The range check has to come before testBit().
        if (!ok || position < 0 || position >= films.size() || films.testBit(position) != (*kind == MediaKind::movie))
            return key;
        if (!lazy->items) {
            lazy->items = items();
            lazy->ranks.resize(films.size());
            qint32 lives = 0, filmCount = 0;
            // Counts channels and films apart. With the bits 0, 1, 0, 1 the ranks are 0, 0, 1, 1,
            // so "live:Home:2" becomes the key of the second channel and "movie:Home:3" that of
            // the second film.
            for (qsizetype i = 0; i < films.size(); ++i)
                lazy->ranks[i] = films.testBit(i) ? filmCount++ : lives++;
        }
        const QList<MediaItem>& list = *kind == MediaKind::movie ? lazy->items->second : lazy->items->first;
        const qint32 index = lazy->ranks.at(position);
        // If the item list is shorter than the bits promise, the old key stays rather than
        // pointing outside the list.
        return index < list.size() ? list[index].key() : key;
    };
    return map;
}

// The same translation, worked out from the catalog in use instead of a freshly loaded one. That
// catalog can hold several sources, so the items are filtered by source first: the indexes count
// the items of one source only.
OwnedKeys::KeyMap AppState::shownPositionMap(const QString& source) const
{
    const QBitArray films = m_playlistFilms.value(source);
    // The function keeps its own hold on the catalog, so the map still works on the same items if
    // m_catalog is replaced before the first old key asks.
    return positionKeyMap(source, films, [catalog = m_catalog, source] {
        std::pair<QList<MediaItem>, QList<MediaItem>> out;
        for (const MediaItem& item : catalog->live)
            if (item.src() == source)
                out.first.append(item);
        for (const MediaItem& item : catalog->movies)
            if (item.src() == source)
                out.second.append(item);
        return out;
    });
}

// Converts the stored entries of one source and tells whether any of them changed. Memory is left
// as it was, so a caller that gets true must load the personal data again.
bool AppState::convertPositionKeys(const QString& source, const OwnedKeys::KeyMap& map)
{
    if (!m_prefs)
        return false;
    // Most loads find nothing to convert: a look at the stored texts first.
    bool found = false;
    for (const QString& key : m_prefs->keys()) {
        if (!OwnedKeys::holdsItemKeys(key.section(u':', 0, 0)))
            continue;
        const std::optional<PrefValue> value = m_prefs->value(key);
        if (const QString* text = value ? std::get_if<QString>(&*value) : nullptr)
            found = holdsPositionKey(*text, source);
        else if (const QStringList* list = value ? std::get_if<QStringList>(&*value) : nullptr)
            found = std::any_of(list->cbegin(), list->cend(),
                                [&source](const QString& t) { return holdsPositionKey(t, source); });
        // One hit is enough, and without this break the next entry would overwrite `found`.
        if (found)
            break;
    }
    if (!found)
        return false;
    return rewriteStoredKeys(
        [&map](const QString& base, const Json& value) { return OwnedKeys::mappedPref(base, value, map); });
}

// Called with freshly loaded catalogs. Besides converting, it keeps m_playlistFilms up to date,
// which shownPositionMap() and the two functions that go through all sources rely on.
void AppState::convertPositionKeys(const QList<std::pair<QString, CatalogPtr>>& loaded)
{
    bool changed = false;
    for (const auto& [source, catalog] : loaded) {
        // A catalog without these bits has no positions to translate, so bits remembered from an
        // earlier load of the source are dropped.
        if (catalog->playlistFilms.isEmpty()) {
            m_playlistFilms.remove(source);
            continue;
        }
        m_playlistFilms.insert(source, catalog->playlistFilms);
        const OwnedKeys::KeyMap map = positionKeyMap(source, catalog->playlistFilms, [loadedCatalog = catalog] {
            return std::pair(loadedCatalog->live, loadedCatalog->movies);
        });
        // The call stands left of || on purpose: the other way round, the first source that
        // changed would keep all later ones from being converted.
        changed = convertPositionKeys(source, map) || changed;
    }
    if (changed) {
        // The lists in memory still hold the old keys, and the next store would write them back
        // over the converted entries.
        loadPersonal();
        loadDead();
        ++m_revision;
    }
}

// For entries that may have received old keys while the sources are already loaded. Unlike the
// function above it does not reload anything: the result tells the caller whether that is needed.
bool AppState::convertPositionKeysShown()
{
    bool changed = false;
    for (auto it = m_playlistFilms.cbegin(); it != m_playlistFilms.cend(); ++it)
        changed = convertPositionKeys(it.key(), shownPositionMap(it.key())) || changed;
    return changed;
}

// Does for a backup what convertPositionKeysShown() does for the preferences. It works on its own
// copy and passes it through the map of one source after the other; the preferences are neither
// read nor written.
Json AppState::shownPositionKeys(Json backup) const
{
    for (auto it = m_playlistFilms.cbegin(); it != m_playlistFilms.cend(); ++it)
        backup = OwnedKeys::mappedBackup(backup, shownPositionMap(it.key()));
    return backup;
}

// Loads again whenever the pass was made, since the lists in memory may have been read with the
// old keys.
void AppState::convertStoredKeysFor(const QString& main)
{
    if (!convertStoredKeys(main))
        return;
    loadPersonal();
    loadDead();
    ++m_revision;
}

// ------------------------------------------------------------------ loading

void AppState::loadPersonal()
{
    m_favorites.clear();
    m_recents.clear();
    m_positions.clear();
    m_durations.clear();
    m_watched.clear();
    m_searches.clear();
    m_collections.clear();
    m_deckSkips.clear();
    m_channelEdits.clear();
    m_introWindows.clear();
    if (!m_prefs)
        return;
    const Prefs& prefs = *m_prefs;

    // Each entry is read on its own: a damaged one never keeps the others from loading.
    if (const auto edits = storedObject(prefs, personalKey(kChannelEdits)))
        m_channelEdits = ChannelEdits::fromJson(*edits);

    if (const auto intros = storedObject(prefs, personalKey(kIntroSkips))) {
        for (auto it = intros->begin(); it != intros->end(); ++it) {
            try {
                m_introWindows.set(QString::fromStdString(it.key()), IntroWindow::fromJson(it.value()));
            } catch (const std::exception&) {
                break;  // the windows read so far stay
            }
        }
    }

    if (const auto skips = storedObject(prefs, personalKey(kDeckSkips))) {
        for (auto it = skips->begin(); it != skips->end(); ++it) {
            const std::optional<qint64> at = wholeNumber(it.value());
            // As with the intro windows, reading stops at the first bad value and the skips read
            // so far stay. The collections below follow the same rule.
            if (!at)
                break;
            m_deckSkips.set(QString::fromStdString(it.key()), *at);
        }
    }

    if (const auto collections = storedObject(prefs, personalKey(kCollections))) {
        for (auto it = collections->begin(); it != collections->end(); ++it) {
            if (!it.value().is_array())
                break;
            QStringList keys;
            for (const Json& k : it.value())
                keys.append(jsonTextForm(k));
            m_collections.set(QString::fromStdString(it.key()), keys);
        }
    }

    m_searches = prefs.getStringList(personalKey(kSearches)).value_or(QStringList());

    // These two are all or nothing: a single value that is not a whole number leaves the map
    // empty.
    if (const auto positions = storedObject(prefs, personalKey(kPositions)))
        m_positions = allWholeNumbers(*positions).value_or(OrderedMap<qint64>());
    if (const auto durations = storedObject(prefs, personalKey(kDurations)))
        m_durations = allWholeNumbers(*durations).value_or(OrderedMap<qint64>());

    m_watched.assign(prefs.getStringList(personalKey(kWatched)).value_or(QStringList()));
    loadReminders();
    m_favorites.assign(prefs.getStringList(personalKey(kFavorites)).value_or(QStringList()));

    for (const QString& text : prefs.getStringList(personalKey(kRecents)).value_or(QStringList())) {
        const std::optional<Json> j = parseJson(text);
        if (!j)
            continue;
        // fromJson() may throw on a text that is valid JSON but not a valid item; the catch is
        // inside the loop so that only this item is lost.
        try {
            // An entry written by an older build may still carry a login: it is dropped here too.
            m_recents.append(withoutLogin(MediaItem::fromJson(*j)));
        } catch (const std::exception&) {
            // skipped; the others load
        }
    }

    // The row on the platform's side must follow the profile just loaded.
    watchNextSoon();
}

// ------------------------------------------------------------------ provider logins in stored items

QList<ProviderLogin> AppState::loginsFor(const MediaItem& item, bool savedOnly) const
{
    // Best candidates first: the item's own source, then the active one, then any other.
    QList<ProviderLogin> out;
    const auto addClient = [&out, savedOnly](const std::shared_ptr<XtreamClient>& client) {
        if (client && !savedOnly)
            out.append({client->base(), client->username(), client->password()});
    };
    const auto addSaved = [this, &out](const QString& name) {
        for (const Source& s : m_sources) {
            if (s.name != name)
                continue;
            if (const std::optional<ProviderLogin> login = xtreamLogin(s))
                out.append(*login);
        }
    };
    // An item that names no source is treated as one of the active source.
    if (item.src() && !(m_current && *item.src() == m_current->name)) {
        addClient(m_extraClients.value(*item.src()));
        addSaved(*item.src());
    } else {
        addClient(m_client);
        if (m_current)
            addSaved(m_current->name);
    }
    for (const Source& s : m_sources) {
        if (const std::optional<ProviderLogin> login = xtreamLogin(s))
            out.append(*login);
    }
    for (const auto& client : m_extraClients)
        addClient(client);
    return out;
}

// Takes user name and password out of an address before the item is kept.
// "<base>/movie/user/pass/7.mp4" becomes "<base>/movie///7.mp4": the two empty segments mark the
// place where withLogin() puts them back. An address that fits no known login is returned
// unchanged.
MediaItem AppState::withoutLogin(const MediaItem& item) const
{
    if (!item.url() || item.url()->isEmpty())
        return item;
    const QString& url = *item.url();
    for (const ProviderLogin& login : loginsFor(item, false)) {
        // A login without name and password has nothing to take out.
        if (login.username.isEmpty() && login.password.isEmpty())
            continue;
        // The closing slash makes the base match as a whole: a base ending in port 80 does not fit
        // an address with port 8080.
        const QString prefix = XtreamClient::trimBase(login.base) + u'/';
        if (!url.startsWith(prefix))
            continue;
        // Compared in the same encoded form in which withLogin() writes them, so that a name or
        // password with special characters is recognised too.
        const QString credentials = xtream::pathSegment(login.username) + u'/' + xtream::pathSegment(login.password) + u'/';
        // "<base>/<user>/<pass>/..." or "<base>/<kind>/<user>/<pass>/..."
        qsizetype at = -1;
        if (QStringView(url).mid(prefix.size()).startsWith(credentials)) {
            // An offset into the whole address, not into the part after the base; the cut below
            // counts from the start.
            at = prefix.size();
        } else if (const qsizetype slash = url.indexOf(u'/', prefix.size());
                   slash >= 0 && QStringView(url).mid(slash + 1).startsWith(credentials)) {
            at = slash + 1;
        }
        if (at < 0)
            continue;
        const QString bare = url.left(at) + QStringLiteral("//") + url.mid(at + credentials.size());
        return item.copyWith([&bare](MediaItem::Fields& f) { f.url = bare; });
    }
    return item;
}

// The reverse of withoutLogin(), used when an item is handed out. Three slashes in a row are the
// sign of a removed login, so other addresses return at once. "<base>///7" gets its login right
// after the base, "<base>/movie///7.mp4" after the kind.
MediaItem AppState::withLogin(const MediaItem& item) const
{
    if (!item.url() || !item.url()->contains(QStringLiteral("///")))
        return item;
    const QString& url = *item.url();
    // Only a saved source gives its login back: a removed one leaves the address as it is.
    for (const ProviderLogin& login : loginsFor(item, true)) {
        // An empty login would fit as well as a real one on the same base, and would end the
        // search with the gap still empty.
        if (login.username.isEmpty() && login.password.isEmpty())
            continue;
        const QString prefix = XtreamClient::trimBase(login.base) + u'/';
        if (!url.startsWith(prefix))
            continue;
        qsizetype at = -1;
        if (QStringView(url).mid(prefix.size()).startsWith(u"//")) {
            at = prefix.size();
        } else if (const qsizetype slash = url.indexOf(u'/', prefix.size());
                   slash >= 0 && QStringView(url).mid(slash + 1).startsWith(u"//")) {
            at = slash + 1;
        }
        if (at < 0)
            continue;
        // Skips the two slashes that stood for the empty segments, as the login brings its own.
        const QString full = url.left(at) + xtream::pathSegment(login.username) + u'/'
            + xtream::pathSegment(login.password) + u'/' + url.mid(at + 2);
        return item.copyWith([&full](MediaItem::Fields& f) { f.url = full; });
    }
    return item;
}

// Checks the part after the kind. For the source "Home", "live:Home:12" matches, while
// "live:Home2:12" does not, because the character after the name must be a colon. The strict size
// comparison makes sure that this character exists.
bool AppState::keyOfSource(const QString& key, const QString& source)
{
    const qsizetype colon = key.indexOf(u':');
    if (colon < 0)
        return false;
    const QStringView rest = QStringView(key).mid(colon + 1);
    return rest.size() > source.size() && rest.startsWith(source) && rest[source.size()] == u':';
}

// Without an active source every key counts as current, so nothing is hidden.
bool AppState::ofCurrentSource(const QString& key) const
{
    if (!m_current)
        return true;
    // A key that names no saved source is from before keys named theirs: the active source's.
    if (keyOfSource(key, m_current->name))
        return true;
    return std::none_of(m_sources.cbegin(), m_sources.cend(),
                        [&key](const Source& s) { return keyOfSource(key, s.name); });
}

bool AppState::ofShownSource(const QString& key) const
{
    if (ofCurrentSource(key))
        return true;
    return std::any_of(m_extraSources.cbegin(), m_extraSources.cend(),
                       [&key](const QString& s) { return keyOfSource(key, s); });
}

// Builds the list for display from the stored items: other sources are left out, names are brought
// up to date and logins put back. m_recents itself keeps its old names and bare addresses, so what
// this returns must not be stored as it is.
QList<MediaItem> AppState::recents() const
{
    QList<MediaItem> out;
    out.reserve(m_recents.size());
    for (const MediaItem& item : m_recents) {
        // Only the sources shown now; under the name the library shows now.
        if (!ofShownSource(item.key()))
            continue;
        // Only the name is taken from the library; address and other fields remain those of the
        // item as it was played.
        if (const std::optional<MediaItem> now = byKey(item.key()); now && now->name() != item.name()) {
            out.append(withLogin(item.copyWith([&now](MediaItem::Fields& f) { f.name = now->name(); })));
            continue;
        }
        MediaItem shown = withLogin(item);
        // Kept as it was played; a channel renamed since shows its new name here too.
        const ChannelEdit* edit = m_channelEdits.edit(item.key());
        if (edit && edit->name() && *edit->name() != shown.name())
            shown = shown.copyWith([edit](MediaItem::Fields& f) { f.name = *edit->name(); });
        out.append(shown);
    }
    return out;
}

// ------------------------------------------------------------------ resume positions and watched marks

void AppState::savePosition(const MediaItem& item, std::chrono::microseconds position,
                            std::chrono::microseconds duration, bool notify)
{
    // A live channel has no place to resume from.
    if (item.kind() == MediaKind::live)
        return;
    if (duration.count() / 1'000'000 < kMinDurationSeconds)
        return;
    // Positions and durations are kept in milliseconds, while the player's values come in
    // microseconds.
    const qint64 pos = position.count() / 1000;
    const qint64 dur = duration.count() / 1000;
    const QString& key = item.key();

    // Of a film of 100 minutes, anything past minute 97 counts as seen: the position goes and the
    // watched mark is set. The mark is written only when append() reports a change, as this can
    // run many times near the end.
    if (double(pos) > kWatchedShare * double(dur)) {
        m_positions.remove(key);
        if (m_watched.append(key))
            storeWatched();
    } else if (pos / 1000 > kMinResumeSeconds) {
        m_positions.set(key, pos);
    }

    // The duration is mostly the same from call to call, so it is written only when new or
    // changed.
    const qint64* known = m_durations.find(key);
    if (!known || *known != dur) {
        m_durations.setLast(key, dur);
        // Entries leave from the front until the limit holds again.
        while (m_durations.size() > maxDurations)
            m_durations.removeFirst();
        storeDurations();
    }
    storePositions();
    watchNextSoon();
    // The signal can be left out by the caller, and is queued otherwise.
    if (notify)
        notifySoon();
}

std::optional<std::chrono::milliseconds> AppState::resumeFor(const MediaItem& item) const
{
    if (const qint64* ms = m_positions.find(item.key()))
        return std::chrono::milliseconds(*ms);
    return std::nullopt;
}

// Needs both values: a position without a known duration gives no share. The clamp covers a
// position beyond a duration that has since become shorter.
std::optional<double> AppState::progressOf(const MediaItem& item) const
{
    const qint64* pos = m_positions.find(item.key());
    const qint64* dur = m_durations.find(item.key());
    if (!pos || !dur || *dur <= 0)
        return std::nullopt;
    return std::clamp(double(*pos) / double(*dur), 0.0, 1.0);
}

// An item played too briefly to have a position still counts through the recent list. That list is
// searched as stored, including items of sources not shown now.
bool AppState::isStarted(const MediaItem& item) const
{
    if (m_positions.contains(item.key()))
        return true;
    return std::any_of(m_recents.cbegin(), m_recents.cend(),
                       [&item](const MediaItem& r) { return r.key() == item.key(); });
}

// Records that an item was played by moving it to the front of the recent list. The watched mark
// is a separate thing, set by setWatched() and savePosition(). Any older entry with the same key
// is removed first, so an item is listed once.
void AppState::markWatched(const MediaItem& item)
{
    const QString& key = item.key();
    m_recents.removeIf([&key](const MediaItem& r) { return r.key() == key; });
    m_recents.prepend(withoutLogin(item));
    if (m_recents.size() > maxRecents)
        m_recents.removeLast();
    storeRecents();
    watchNextSoon();
    Q_EMIT changed();
}

// Marking as watched also drops the position, so the item has no place to resume from; taking the
// mark away does not bring it back. The whole list is stored and announced once, not item by item.
void AppState::setWatched(const QList<MediaItem>& items, bool watched)
{
    for (const MediaItem& item : items) {
        if (watched) {
            m_watched.append(item.key());
            m_positions.remove(item.key());
        } else {
            m_watched.remove(item.key());
        }
    }
    storeWatched();
    storePositions();
    watchNextSoon();
    Q_EMIT changed();
}

bool AppState::isWatched(const MediaItem& item) const
{
    return m_watched.contains(item.key());
}

// An unknown key ends here, with no write and no signal.
void AppState::forgetPosition(const QString& key)
{
    if (!m_positions.remove(key))
        return;
    storePositions();
    watchNextSoon();
    Q_EMIT changed();
}

// ------------------------------------------------------------------ My List

bool AppState::isFavorite(const MediaItem& item) const
{
    if (m_favorites.contains(item.key()))
        return true;
    // Spares the work on the current view that alternatesFor() would start, when a copy cannot
    // matter.
    if (item.kind() != MediaKind::live || m_favorites.isEmpty())
        return false;
    return favoriteIn(m_favorites.set(), alternatesFor(item), item);
}

// For testing many items in a row. The returned function carries its own copies of the favourites
// and the merged channels, so later changes do not reach it: ask for a new one after changed().
std::function<bool(const MediaItem&)> AppState::favoriteTest() const
{
    shown();  // the merged copies are those of the current view
    return [keys = m_favorites.set(), alternates = m_views ? m_views->alternates : ChannelAlternates()](
               const MediaItem& item) { return favoriteIn(keys, alternates.value(item.key()), item); };
}

void AppState::toggleFavorite(const MediaItem& item)
{
    toggleFavoriteKey(item.key());
}

// Lists the favourites in their stored order, leaving out those the library does not have now;
// their keys stay in m_favorites.
QList<MediaItem> AppState::favoriteItems() const
{
    shown();  // the merged copies are those of the current view
    // A favourite copy merged into another channel is listed as the channel shown.
    QHash<QString, QString> keptFor;
    if (m_views) {
        for (auto it = m_views->alternates.cbegin(); it != m_views->alternates.cend(); ++it)
            for (const MediaItem& copy : it.value())
                keptFor.insert(copy.key(), it.key());
    }
    QList<MediaItem> out;
    // Two favourites can lead to the same channel, for instance A and its copy B; the first one
    // sets its place in the list.
    QSet<QString> listed;
    for (const QString& key : m_favorites.keys()) {
        std::optional<MediaItem> item = byKey(key);
        if (!item && keptFor.contains(key))
            item = byKey(keptFor.value(key));
        if (item && !listed.contains(item->key())) {
            listed.insert(item->key());
            out.append(*item);
        }
    }
    return out;
}

// Favourites not in the library now are stepped over, so one step always moves the item past a
// neighbour the viewer can see.
void AppState::moveFavorite(const QString& key, int by, bool top)
{
    const QSet<QString> visible = shownKeysOf(m_favorites.keys());
    const std::optional<QStringList> order = moved(m_favorites.keys(), key, by, top, &visible);
    if (!order)
        return;
    m_favorites.assign(*order);
    storeFavorites();
    Q_EMIT changed();
}

// Empty for an item with no merged copies and also while there is no view.
QList<MediaItem> AppState::alternatesFor(const MediaItem& item) const
{
    shown();  // the alternates are those of the current view
    return m_views ? m_views->alternates.value(item.key()) : QList<MediaItem>();
}

// Looks an item up in the current view through a hash that is built on the first call and again
// whenever shown() gives another catalog. Results are therefore what is visible now: a channel
// merged into another or hidden is not found if the view leaves it out.
std::optional<MediaItem> AppState::byKey(const QString& key) const
{
    const CatalogPtr view = shown();
    if (m_keyedFor != view) {
        m_keyed.clear();
        m_keyed.reserve(view->itemCount());
        for (const QList<MediaItem>* list : {&view->live, &view->movies, &view->series}) {
            for (const MediaItem& item : *list)
                m_keyed.insert(item.key(), item);
        }
        // Holding the catalog here, not just its address, keeps a new one from being taken for the
        // one already indexed.
        m_keyedFor = view;
    }
    const auto it = m_keyed.constFind(key);
    if (it == m_keyed.cend())
        return std::nullopt;
    return *it;
}

QSet<QString> AppState::shownKeysOf(const QStringList& keys) const
{
    QSet<QString> out;
    for (const QString& key : keys) {
        if (byKey(key))
            out.insert(key);
    }
    return out;
}

// Returns the new order, or nothing when the key is unknown or would stay in place, so that
// callers can skip storing. Entries outside `visible` keep their relative order and do not count
// as steps. With [a, b, c, d], b not visible and d moved by -2, the steps lead to c and then a,
// giving [d, a, b, c].
std::optional<QStringList> AppState::moved(const QStringList& list, const QString& key, int by, bool top,
                                           const QSet<QString>* visible)
{
    const qsizetype from = list.indexOf(key);
    if (from < 0)
        return std::nullopt;
    qsizetype target = from;
    if (top) {
        target = 0;
    } else {
        const int step = by > 0 ? 1 : -1;
        for (int i = 0; i < std::abs(by); ++i) {
            qsizetype candidate = target + step;
            while (visible && candidate >= 0 && candidate < list.size() && !visible->contains(list[candidate]))
                candidate += step;
            // At the end of the list the move stops at the last place reached, so a step count
            // that is too large is no error.
            if (candidate < 0 || candidate >= list.size())
                break;
            target = candidate;
        }
    }
    if (target == from)
        return std::nullopt;
    QStringList out = list;
    out.removeAt(from);
    // `target` was found in the list that still had the key, and is right after the removal too:
    // moving a to index 2 in [a, b, c] leaves [b, c], and inserting at 2 gives [b, c, a].
    out.insert(target, key);
    return out;
}

// ------------------------------------------------------------------ recent searches

void AppState::rememberSearch(const QString& text)
{
    const QString t = trimText(text);
    if (t.size() < 2)
        return;
    m_searches.removeIf([&t](const QString& s) { return sameIgnoringCase(s, t); });
    m_searches.prepend(t);
    if (m_searches.size() > maxSearches)
        m_searches.removeLast();
    storeStringList(kSearches, m_searches);
    Q_EMIT changed();
}

void AppState::clearSearches()
{
    m_searches.clear();
    dropStored(kSearches);
    Q_EMIT changed();
}

// ------------------------------------------------------------------ intro windows and deck skips

void AppState::rememberIntro(const QString& seriesKey, const IntroWindow& window)
{
    m_introWindows.set(seriesKey, window);
    storeIntroWindows();
}

// Keeps the time of the skip, which deckSkippedKeys() needs to let it run out. Skipping the same
// item again starts the 30 days anew.
void AppState::skipForDeck(const MediaItem& item)
{
    m_deckSkips.set(item.key(), Clock::current().nowMs());
    storeDeckSkips();
    Q_EMIT changed();
}

void AppState::clearDeckSkips()
{
    m_deckSkips.clear();
    dropStored(kDeckSkips);
    Q_EMIT changed();
}

// A skip counts up to and including 30 days after it was made. Older ones are only left out of the
// result; they stay in the map and in the preferences.
QSet<QString> AppState::deckSkippedKeys() const
{
    const qint64 since = Clock::current().nowMs() - kDeckRecallMs;
    QSet<QString> out;
    for (const QString& key : m_deckSkips.keys()) {
        if (*m_deckSkips.find(key) >= since)
            out.insert(key);
    }
    return out;
}

// ------------------------------------------------------------------ continue-watching row

QList<ContinueEntry> AppState::continueWatching() const
{
    return continueEntries(recents(), m_positions.values(), m_durations.values(), m_watched.set());
}

// A missing sink is replaced by one that does nothing, because watchNextSoon() and
// publishWatchNext() use m_watchNext without a null check.
void AppState::setWatchNextSink(std::shared_ptr<WatchNextSink> sink)
{
    m_watchNext = sink ? std::move(sink) : std::make_shared<NoopWatchNext>();
}

// To be called after any change to recent items, positions, durations or watched marks. Changes at
// 0, 1 and 2 seconds lead to one publication at second 5.
void AppState::watchNextSoon()
{
    if (m_retired || !m_watchNext->available())
        return;
    // A burst of changes publishes once, a while after the last of them.
    if (!m_watchNextTimer) {
        m_watchNextTimer = TimerSource::current().create();
        m_watchNextTimer->setSingleShot(true);
        connect(m_watchNextTimer.get(), &Timer::timeout, this, [this] {
            // Asked again because the state may have been retired while the timer was running.
            if (!m_retired)
                publishWatchNext();
        });
    }
    m_watchNextTimer->stop();
    m_watchNextTimer->start(kWatchNextDelayMs);
}

// Publishes the row as it is when the timer fires, not as it was at the change that started it.
QCoro::Task<> AppState::publishWatchNext()
{
    // A hold of its own: the sink may be replaced by setWatchNextSink() while this coroutine waits
    // for publish(), and must live until that is done.
    const std::shared_ptr<WatchNextSink> sink = m_watchNext;
    if (!sink->available())
        co_return;
    const bool wanted = m_settings ? m_settings->watchNextRow() : true;
    // With the row switched off an empty list is still published, so the sink learns that nothing
    // is to be shown.
    QList<ContinueEntry> entries = wanted ? continueWatching() : QList<ContinueEntry>();
    auto publishing = sink->publish(std::move(entries));
    co_await publishing;
}

// ------------------------------------------------------------------ for views

bool AppState::isFavoriteKey(const QString& key) const
{
    if (m_favorites.contains(key))
        return true;
    if (const std::optional<MediaItem> item = byKey(key))
        return isFavorite(*item);
    return false;
}

void AppState::toggleFavoriteKey(const QString& key)
{
    // A channel that is a favourite through a merged copy stops being one: every copy goes.
    const bool was = isFavoriteKey(key);
    // Removes the key even if the favourite was set through a copy. With B merged into A and only
    // B a favourite, toggling A removes B and adds nothing; toggling once more adds A alone.
    m_favorites.remove(key);
    if (was) {
        if (const std::optional<MediaItem> item = byKey(key))
            for (const MediaItem& copy : alternatesFor(*item))
                m_favorites.remove(copy.key());
    } else {
        m_favorites.append(key);
    }
    storeFavorites();
    Q_EMIT changed();
}

// An invalid QVariant stands for no stored position, which a view can tell apart from a position
// of 0.
QVariant AppState::positionMs(const QString& key) const
{
    if (const qint64* ms = m_positions.find(key))
        return QVariant::fromValue(*ms);
    return {};
}

// The same rule as progressOf(), for views that hold only the key; a change to one belongs in the
// other too.
QVariant AppState::progressOfKey(const QString& key) const
{
    const qint64* pos = m_positions.find(key);
    const qint64* dur = m_durations.find(key);
    if (!pos || !dur || *dur <= 0)
        return {};
    return std::clamp(double(*pos) / double(*dur), 0.0, 1.0);
}

}  // namespace velmora
