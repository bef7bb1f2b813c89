// Saved sources, their passwords in the secret store, and the start of the state.
#include "state/app_state.h"

#include "platform/async.h"
#include "platform/errors.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/secret_store.h"
#include "services/library/owned_keys.h"
#include "services/sync/sync_policy.h"
#include "state/settings_state.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSources, "velmora.sources")

namespace velmora {

namespace {

const QString kSourcesKey = QStringLiteral("sources");
const QString kExtraSourcesKey = QStringLiteral("extraSources");
const QString kActiveKey = QStringLiteral("active");

QString secretKey(const QString& name) { return u"pass:" + name; }

// A playlist link carries a password when removing it changes the link.
bool carriesPassword(const QString& link) { return SyncPolicy::stripUrlPassword(link) != link; }

}  // namespace

// ------------------------------------------------------------------ secret entries

bool AppState::SourceSecret::isFor(const Source& saved) const
{
    return type == saved.type && url == saved.url && user == saved.user;
}

QString AppState::SourceSecret::toText() const
{
    Json j = Json::object();
    j["type"] = toJson(sourceTypeName(type));
    j["url"] = toJson(url);
    j["user"] = toJson(user);
    if (!pass.isEmpty())
        j["pass"] = toJson(pass);
    if (!link.isEmpty())
        j["link"] = toJson(link);
    return toJsonText(j);
}

std::optional<AppState::SourceSecret> AppState::SourceSecret::fromText(const QString& text)
{
    const std::optional<Json> j = parseJson(text);
    if (!j || !j->is_object())
        return std::nullopt;
    auto text_ = [&j](const char* key) -> std::optional<QString> {
        const auto it = j->find(key);
        if (it == j->end())
            return QString();
        if (!it->is_string())
            return std::nullopt;
        return jsonString(*it);
    };
    const auto type = text_("type"), url = text_("url"), user = text_("user"), pass = text_("pass"),
               link = text_("link");
    if (!type || !url || !user || !pass || !link)
        return std::nullopt;
    const auto t = sourceTypeFromName(*type);
    if (!t)
        return std::nullopt;
    return SourceSecret{*t, *url, *user, *pass, *link};
}

Source AppState::savedForm(const Source& source)
{
    Source saved = source;
    saved.pass.clear();
    if (source.type == SourceType::m3u)
        saved.url = SyncPolicy::stripUrlPassword(source.url);
    return saved;
}

Source AppState::withSecret(Source saved, const std::optional<SourceSecret>& secret)
{
    if (saved.type == SourceType::xtream)
        saved.pass.clear();  // an Xtream password comes from its secret entry only
    if (!secret || !secret->isFor(saved))
        return saved;
    switch (saved.type) {
    case SourceType::xtream: saved.pass = secret->pass; break;
    case SourceType::m3u:
        // The link goes back exactly as it was written, so that it (and its cache key) is the same as before.
        if (SyncPolicy::urlPasswordBlank(saved.url) && !secret->link.isEmpty()
            && SyncPolicy::stripUrlPassword(secret->link) == saved.url)
            saved.url = secret->link;
        break;
    case SourceType::demo: break;
    }
    return saved;
}

QCoro::Task<std::optional<AppState::SourceSecret>> AppState::readSecret(QString name)
{
    std::optional<QString> text;
    try {
        // Awaited tasks are kept in locals: GCC 12 destroys the temporaries of a co_await expression twice.
        auto reading = m_secrets.read(secretKey(name));
        text = co_await reading;
    } catch (...) {
        co_return std::nullopt;
    }
    if (!text || text->isEmpty())
        co_return std::nullopt;
    co_return SourceSecret::fromText(*text);
}

QCoro::Task<> AppState::writeSecret(QString name, std::optional<SourceSecret> secret)
{
    try {
        auto writing = secret ? m_secrets.write(secretKey(name), secret->toText()) : m_secrets.remove(secretKey(name));
        co_await writing;
    } catch (...) {
        // A secret store that fails leaves the source asking for its password; nothing else to do.
    }
}

QCoro::Task<> AppState::writePasswordSecret(Source source)
{
    if (source.pass.isEmpty()) {
        auto removing = writeSecret(source.name, std::nullopt);
        co_await removing;
        co_return;
    }
    const Source saved = savedForm(source);
    auto writing = writeSecret(source.name, SourceSecret{saved.type, saved.url, saved.user, source.pass, QString()});
    co_await writing;
}

// ------------------------------------------------------------------ the stored list

AppState::StoredSources AppState::readStoredSources() const
{
    StoredSources out;
    if (!m_prefs)
        return out;
    const QStringList texts = m_prefs->getStringList(kSourcesKey).value_or(QStringList());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const std::optional<Json> j = parseJson(texts[i]);
        try {
            if (!j)
                throw Error(QStringLiteral("not JSON"));
            out.sources.append(Source::fromJson(*j));
        } catch (const std::exception&) {
            // Kept untouched for a later version that can read it; the rest of the list still loads.
            UnreadableSource kept{i, texts[i], std::nullopt};
            if (j && j->is_object()) {
                const auto name = j->find("name");
                if (name != j->end() && name->is_string())
                    kept.name = jsonString(*name);
            }
            qCWarning(lcSources) << "A saved source could not be read and is left as it is, entry" << i;
            out.unreadable.append(kept);
        }
    }
    return out;
}

QStringList AppState::readExtraSources() const
{
    QStringList names;
    if (!m_prefs)
        return names;
    for (const QString& name : m_prefs->getStringList(kExtraSourcesKey).value_or(QStringList())) {
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

void AppState::storeExtraSources()
{
    if (m_prefs)
        m_prefs->setStringList(kExtraSourcesKey, m_extraSources);
}

void AppState::dropUnreadable(const QString& name)
{
    m_unreadableSources.removeIf([&name](const UnreadableSource& u) { return u.name == name; });
}

QCoro::Task<> AppState::saveSources()
{
    if (!m_prefs)
        co_return;
    QPointer<AppState> guard(this);
    // Passwords inside playlist links go to the secret store, with the link as it was written.
    const QList<Source> snapshot = m_sources;
    for (const Source& source : snapshot) {
        if (source.type != SourceType::m3u || !carriesPassword(source.url))
            continue;
        const Source saved = savedForm(source);
        auto writing = writeSecret(source.name, SourceSecret{saved.type, saved.url, saved.user, QString(), source.url});
        co_await writing;
        if (!guard)
            co_return;
    }
    if (!m_prefs)
        co_return;
    // The list as it is now: a change made meanwhile is saved by its own call, which follows this one.
    QStringList texts;
    for (const Source& source : m_sources)
        texts.append(toJsonText(savedForm(source).toJson()));
    for (const UnreadableSource& kept : m_unreadableSources)
        texts.insert(std::min(kept.position, texts.size()), kept.text);
    m_prefs->setStringList(kSourcesKey, texts);
}

// ------------------------------------------------------------------ life

QCoro::Task<> AppState::init()
{
    load();
    auto reading = readPasswords();
    co_await reading;
}

void AppState::load()
{
    m_prefs = &m_store;
    StoredSources stored = readStoredSources();
    // Passwords come from the secret store later (readPasswords): nothing here waits for it.
    QList<Source> sources;
    for (const Source& saved : stored.sources)
        sources.append(withSecret(saved, std::nullopt));
    m_sources = sources;
    m_unreadableSources = stored.unreadable;

    // Keys stored before items named their source belong to the source active now; without one (and with
    // sources saved) the first activation gives them its source.
    if (const auto active = m_prefs ? m_prefs->getString(kActiveKey) : std::nullopt; active && !active->isEmpty())
        convertStoredKeys(*active);
    else if (m_sources.isEmpty() && m_unreadableSources.isEmpty() && m_prefs)
        m_prefs->setInt(QString::fromLatin1(OwnedKeys::markerKey), OwnedKeys::version);
    loadPersonal();
    loadDead();
    m_extraSources = readExtraSources();

    m_activeSeen = m_prefs ? m_prefs->getString(kActiveKey) : std::nullopt;
    m_startPending.reset();
    if (const auto active = m_activeSeen) {
        std::optional<Source> found;
        for (const Source& s : m_sources) {
            if (s.name == *active) {
                found = s;
                break;
            }
        }
        if (!found && *active == Source::demo().name)
            found = Source::demo();
        if (found) {
            m_current = *found;
            m_loading = true;
            m_startPending = found->name;
            m_startGeneration = m_generation;
            // The copy is read while the views load and the passwords come; Xtream passwords are no part of
            // its key, a playlist link's password may be (checked when the start takes it).
            if (found->type != SourceType::demo) {
                m_startCopyKey = CatalogCache::keyOf(*found);
                m_startCopy = readSaved(*found);
            }
        }
    }
    Q_EMIT changed();
}

void AppState::takePassword(const Source& loaded, const std::optional<SourceSecret>& secret)
{
    const Source filled = withSecret(loaded, secret);
    if (filled == loaded)
        return;
    for (Source& s : m_sources) {
        if (s.name != loaded.name)
            continue;
        if (s == loaded) {
            s = filled;
            Q_EMIT changed();
        }
        return;
    }
}

QCoro::Task<> AppState::readPasswords()
{
    QPointer<AppState> guard(this);
    // The reads run together; each source takes its password the moment it comes, also after the wait below
    // has given up on it.
    std::vector<QCoro::Task<>> reads;
    for (const Source& loaded : m_sources) {
        if (loaded.type == SourceType::demo)
            continue;
        reads.push_back([](QPointer<AppState> self, Source loaded) -> QCoro::Task<> {
            auto reading = self->readSecret(loaded.name);
            const std::optional<SourceSecret> secret = co_await reading;
            if (self && !self->m_retired)
                self->takePassword(loaded, secret);
        }(guard, loaded));
    }
    auto all = [](std::vector<QCoro::Task<>> reads) -> QCoro::Task<> {
        for (auto& read : reads)
            co_await std::move(read);
    }(std::move(reads));
    // A secret store that never answers (locked, or its service hung) must not hold the library for ever.
    auto waiting = waitAtMost(std::move(all), std::chrono::milliseconds(SettingsState::secretWaitMs));
    co_await waiting;
    if (!guard)
        co_return;
    QFuture<SavedRead> early = std::exchange(m_startCopy, {});
    const QString earlyKey = std::exchange(m_startCopyKey, {});
    if (m_retired || !m_startPending || m_startGeneration != m_generation)
        co_return;
    const QString name = *std::exchange(m_startPending, std::nullopt);
    std::optional<Source> source;
    for (const Source& s : m_sources)
        if (s.name == name)
            source = s;
    if (!source && name == Source::demo().name)
        source = Source::demo();
    if (!source || !m_current || m_current->name != name)
        co_return;
    m_current = *source;
    if (CatalogCache::keyOf(*source) != earlyKey)
        early = {};  // read under another key: the copy is read again under the source's own
    // Not awaited: start-up goes on while the cached copy is read (or the provider answers).
    [](AppState* self, Source source, QFuture<SavedRead> early) -> QCoro::Task<> {
        QPointer<AppState> alive(self);
        auto fromSaved = self->showSaved(source, std::move(early));
        const bool shown = co_await fromSaved;
        if (alive && !shown) {
            auto fromProvider = self->activate(source);
            co_await fromProvider;
        }
    }(this, *source, std::move(early));
}

QCoro::Task<> AppState::reloadFromPrefs()
{
    if (!m_prefs)
        co_return;
    QHash<QString, Source> inMemory;
    for (const Source& s : m_sources)
        inMemory.insert(s.name, s);

    StoredSources stored = readStoredSources();
    QList<Source> sources;
    for (Source saved : stored.sources) {
        saved.pass.clear();
        // A password known here goes only to the same source: a synced entry of that name for another server
        // or user asks for its own.
        const auto it = inMemory.constFind(saved.name);
        if (it != inMemory.constEnd()) {
            const Source known = savedForm(*it);
            const bool same = known.type == saved.type && known.url == saved.url && known.user == saved.user;
            if (same && saved.type == SourceType::xtream)
                saved.pass = it->pass;
            else if (same && saved.type == SourceType::m3u && SyncPolicy::urlPasswordBlank(saved.url))
                saved.url = it->url;
        }
        sources.append(saved);
    }
    m_sources = sources;
    m_unreadableSources = stored.unreadable;
    m_extraSources = readExtraSources();

    // Another device may still send keys of a playlist's positions.
    convertPositionKeysShown();
    loadPersonal();
    ++m_revision;
    Q_EMIT changed();

    fillSecrets();
    rescheduleReminders();

    // A main source chosen on another device is shown here at once (when this device has its password).
    const std::optional<QString> active = m_prefs->getString(kActiveKey);
    const bool activeMoved = active != m_activeSeen;
    m_activeSeen = active;
    if (m_current && activeMoved && active && m_current->name != *active) {
        const auto chosen = std::find_if(m_sources.cbegin(), m_sources.cend(),
                                         [&active](const Source& s) { return s.name == *active; });
        if (chosen != m_sources.cend() && !sourceNeedsPassword(*chosen))
            activate(*chosen);
        co_return;
    }
    if (!m_current && !m_sources.isEmpty()) {
        const Source* pick = &m_sources.first();
        for (const Source& s : m_sources) {
            if (active && s.name == *active) {
                pick = &s;
                break;
            }
        }
        if (!sourceNeedsPassword(*pick))
            activate(*pick);
    }
}

QCoro::Task<> AppState::fillSecrets()
{
    QPointer<AppState> guard(this);
    bool replaced = false;
    const QList<Source> snapshot = m_sources;
    for (qsizetype i = 0; i < snapshot.size(); ++i) {
        const Source& s = snapshot[i];
        const bool wants = (s.type == SourceType::xtream && s.pass.isEmpty())
            || (s.type == SourceType::m3u && SyncPolicy::urlPasswordBlank(s.url));
        if (!wants)
            continue;
        auto reading = readSecret(s.name);
        const std::optional<SourceSecret> secret = co_await reading;
        if (!guard)
            co_return;
        const Source filled = withSecret(s, secret);
        // Only while the list still holds that source at that place.
        if (filled != s && i < m_sources.size() && m_sources[i] == s) {
            m_sources[i] = filled;
            replaced = true;
        }
    }
    if (replaced)
        Q_EMIT changed();
}

// ------------------------------------------------------------------ sources

QString AppState::unusedSourceName(const QString& name) const
{
    const auto taken = [this](const QString& candidate) {
        return std::any_of(m_sources.cbegin(), m_sources.cend(), [&](const Source& s) { return s.name == candidate; })
            || std::any_of(m_unreadableSources.cbegin(), m_unreadableSources.cend(),
                           [&](const UnreadableSource& u) { return u.name == candidate; })
            || candidate == Source::demo().name;
    };
    if (!taken(name))
        return name;
    for (int n = 2;; ++n) {
        const QString candidate = name + u" (" + QString::number(n) + u')';
        if (!taken(candidate))
            return candidate;
    }
}

bool AppState::sourceNameTaken(const Source& source) const
{
    const Source saved = savedForm(source);
    for (const Source& s : m_sources) {
        if (s.name != source.name)
            continue;
        const Source known = savedForm(s);
        return known.type != saved.type || known.url != saved.url || known.user != saved.user;
    }
    return unusedSourceName(source.name) != source.name;
}

void AppState::moveSourceData(const QString& from, const QString& to)
{
    // Keys name their source after the kind: "live:<source>:<id>".
    OwnedKeys::KeyMap map;
    map.key = [&from, &to](const QString& key) -> QString {
        const qsizetype colon = key.indexOf(u':');
        if (colon < 0 || !mediaKindFromName(QStringView(key).left(colon))
            || QStringView(key).mid(colon + 1, from.size()) != from || key.size() <= colon + 1 + from.size()
            || key[colon + 1 + from.size()] != u':')
            return key;
        if (to.isEmpty())
            return QString();
        return key.left(colon + 1) + to + key.mid(colon + 1 + from.size());
    };
    map.source = [&from, &to](const QString& source) { return source == from ? to : source; };
    if (!rewriteStoredKeys(
            [&map](const QString& base, const Json& value) { return OwnedKeys::mappedPref(base, value, map); }))
        return;
    loadPersonal();
    loadDead();
    ++m_revision;
}

QCoro::Task<> AppState::addSource(Source source)
{
    QPointer<AppState> guard(this);
    // Another source never takes the place (or the personal data) of a saved one that has the name: it is
    // saved under a name of its own. The same source given again replaces itself.
    if (sourceNameTaken(source))
        source.name = unusedSourceName(source.name);
    const bool known = std::any_of(m_sources.cbegin(), m_sources.cend(),
                                   [&source](const Source& s) { return s.name == source.name; });
    m_sources.removeIf([&source](const Source& s) { return s.name == source.name; });
    // Entries left under the name by a source removed before (or on another device) are not this one's.
    if (!known)
        moveSourceData(source.name, QString());
    m_sources.append(source);
    auto writing = writePasswordSecret(source);
    co_await writing;
    if (!guard)
        co_return;
    auto saving = saveSources();
    co_await saving;
    if (!guard)
        co_return;
    auto activating = activate(source);
    co_await activating;
}

QCoro::Task<bool> AppState::renameSource(Source source, QString name)
{
    QPointer<AppState> guard(this);
    name = name.trimmed();
    const QString from = source.name;
    const auto at = std::find_if(m_sources.begin(), m_sources.end(), [&from](const Source& s) { return s.name == from; });
    if (name.isEmpty() || at == m_sources.end() || unusedSourceName(name) != name)
        co_return name == from && at != m_sources.end();
    at->name = name;
    const Source renamed = *at;
    if (m_extraSources.contains(from)) {
        m_extraSources.replace(m_extraSources.indexOf(from), name);
        storeExtraSources();
    }
    const bool active = m_prefs && m_prefs->getString(kActiveKey) == from;
    if (active) {
        m_prefs->setString(kActiveKey, name);
        m_activeSeen = name;
    }
    // Everything made on its items goes with it.
    moveSourceData(from, name);
    auto reading = readSecret(from);
    const std::optional<SourceSecret> secret = co_await reading;
    if (!guard)
        co_return false;
    if (secret) {
        auto writing = writeSecret(name, secret);
        co_await writing;
        auto removing = writeSecret(from, std::nullopt);
        co_await removing;
        if (!guard)
            co_return false;
    }
    auto saving = saveSources();
    co_await saving;
    if (!guard)
        co_return false;
    // The items shown carry the source's name in their keys: they are loaded again under the new one.
    if (m_current && (m_current->name == from || m_extraSources.contains(name))) {
        auto activating = activate(m_current->name == from ? renamed : *m_current);
        co_await activating;
    } else {
        Q_EMIT changed();
    }
    co_return true;
}

QCoro::Task<> AppState::removeSource(Source source)
{
    QPointer<AppState> guard(this);
    const QString name = source.name;
    m_sources.removeIf([&name](const Source& s) { return s.name == name; });
    dropUnreadable(name);
    if (m_extraSources.removeAll(name) > 0)
        storeExtraSources();
    // What was made on its items goes with it: a later source of the same name starts with nothing.
    moveSourceData(name, QString());
    auto removing = writeSecret(name, std::nullopt);
    co_await removing;
    if (!guard)
        co_return;
    auto saving = saveSources();
    co_await saving;
    if (!guard)
        co_return;
    if (m_current && m_current->name == name) {
        supersedeActivations();
        m_current.reset();
        m_catalog = emptyCatalog();
        catalogReplaced();
        // Its failure goes with it: the setup screen must not go on showing it.
        m_error.reset();
        if (m_prefs)
            m_prefs->remove(kActiveKey);
        m_activeSeen.reset();
    }
    Q_EMIT changed();
}

QCoro::Task<> AppState::setSourcePassword(Source source, QString password, bool chosen)
{
    QPointer<AppState> guard(this);
    const auto at = std::find_if(m_sources.begin(), m_sources.end(),
                                 [&source](const Source& s) { return s.name == source.name; });
    if (at == m_sources.end())
        co_return;
    Source copy = *at;
    if (copy.type == SourceType::xtream) {
        copy.pass = password;
    } else {
        // A password already in the link is replaced, not kept beside the new one.
        copy.url = SyncPolicy::fillUrlPassword(SyncPolicy::stripPathPassword(SyncPolicy::stripUrlPassword(copy.url)),
                                               password);
        copy.pass.clear();
    }
    *at = copy;
    if (copy.type == SourceType::xtream) {
        auto writing = writePasswordSecret(copy);
        co_await writing;
        if (!guard)
            co_return;
    }
    auto saving = saveSources();
    co_await saving;
    if (!guard)
        co_return;
    // Without a current source, only the main one becomes current: a password entered for another source
    // must not make that one the main source, which every signed-in device shares.
    const bool main = m_current ? m_current->name == copy.name
                                : !m_activeSeen || *m_activeSeen == copy.name
                                      || std::none_of(m_sources.cbegin(), m_sources.cend(),
                                                      [this](const Source& s) { return s.name == *m_activeSeen; });
    if (chosen || main) {
        auto activating = activate(copy);
        co_await activating;
    } else
        Q_EMIT changed();
}

QCoro::Task<> AppState::setExtraSource(QString name, bool on)
{
    const bool has = m_extraSources.contains(name);
    if (on == has)
        co_return;
    if (on)
        m_extraSources.append(name);
    else
        m_extraSources.removeAll(name);
    storeExtraSources();
    if (m_current) {
        auto activating = activate(*m_current);
        co_await activating;
    } else
        Q_EMIT changed();
}

}  // namespace velmora
