#include "services/sync/sync_engine.h"

#include "platform/prefs.h"
#include "platform/secret_store.h"
#include "services/sync/sync_merge.h"
#include "services/sync/sync_policy.h"

#include <QCryptographicHash>
#include <set>

namespace velmora {

namespace {

const QString kBase = QStringLiteral("syncBase");

// The API keys live in the secret store; the base keeps only a digest of their envelope, which is all the
// merge needs (whether the local value is still the agreed one).
const QStringList& secretKeys()
{
    static const QStringList keys{QStringLiteral("tmdbKey"), QStringLiteral("osKey")};
    return keys;
}

QString digest(const std::optional<QString>& envelope)
{
    if (!envelope)
        return {};
    return QStringLiteral("sha256:")
           + QString::fromLatin1(QCryptographicHash::hash(envelope->toUtf8(), QCryptographicHash::Sha256).toHex());
}

Json prefToJson(const PrefValue& v)
{
    return std::visit(
        [](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, QString>)
                return toJson(x);
            else if constexpr (std::is_same_v<T, QStringList>)
                return toJson(x);
            else
                return Json(x);
        },
        v);
}

OwnedKeys::Owners ownersOf(const Prefs& prefs)
{
    OwnedKeys::Owners owners{prefs.getString(QStringLiteral("active")).value_or(QString()), {}};
    owners.sources.insert(owners.main);
    for (const QString& text : prefs.getStringList(QStringLiteral("sources")).value_or(QStringList())) {
        const std::optional<Json> source = parseJson(text);
        if (source && source->is_object() && source->contains("name") && (*source)["name"].is_string())
            owners.sources.insert(jsonString((*source)["name"]));
    }
    return owners;
}

}  // namespace

SyncEngine::SyncEngine(SyncApi& api, Prefs& prefs, SecretStore& secrets, std::function<void()> applied,
                       SecretApplied secretApplied)
    : m_api(api), m_prefs(prefs), m_secrets(secrets), m_applied(std::move(applied)),
      m_secretApplied(std::move(secretApplied))
{
}

void SyncEngine::forget(Prefs& prefs) { prefs.remove(kBase); }

SyncEngine::Base SyncEngine::loadBase(const Prefs& prefs)
{
    const auto text = prefs.getString(kBase);
    if (!text)
        return {};
    const auto parsed = parseJson(*text);
    if (!parsed || !parsed->is_object())
        return {};
    Base base;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        const Json& entry = it.value();
        if (!entry.is_object())
            return {};
        const auto rev = entry.find("rev");
        const auto value = entry.find("value");
        if (rev == entry.end() || !rev->is_number())
            return {};
        BaseEntry e;
        e.rev = static_cast<qint64>(rev->get<double>());
        if (value != entry.end() && !value->is_null()) {
            if (!value->is_string())
                return {};
            e.value = jsonString(*value);
        }
        base[QString::fromStdString(it.key())] = e;
    }
    return base;
}

void SyncEngine::saveBase(Prefs& prefs, const Base& base)
{
    Json out = Json::object();
    for (const auto& [key, entry] : base) {
        Json e = Json::object();
        e["rev"] = entry.rev;
        e["value"] = entry.value ? Json(entry.value->toStdString()) : Json();
        out[key.toStdString()] = e;
    }
    prefs.setString(kBase, toJsonText(out));
}

Json SyncEngine::localValue(const QString& key) const
{
    if (secretKeys().contains(key)) {
        const auto it = m_secretValues.find(key);
        return it == m_secretValues.end() ? Json() : toJson(it->second);
    }
    const auto v = m_prefs.value(key);
    return v ? prefToJson(*v) : Json();
}

void SyncEngine::write(const QString& key, const Json& value)
{
    if (secretKeys().contains(key)) {
        const QString text = value.is_string() ? jsonString(value) : QString();
        if (text.isEmpty())
            m_secretValues.erase(key);
        else
            m_secretValues[key] = text;
        // The settings state keeps these keys and writes them to the secret store itself.
        if (m_secretApplied) {
            m_secretApplied(key, text);
        } else if (text.isEmpty()) {
            [[maybe_unused]] auto removing = m_secrets.remove(key);
        } else {
            [[maybe_unused]] auto writing = m_secrets.write(key, text);
        }
        return;
    }
    switch (value.type()) {
    case Json::value_t::null: m_prefs.remove(key); break;
    case Json::value_t::string: m_prefs.setString(key, jsonString(value)); break;
    case Json::value_t::boolean: m_prefs.setBool(key, value.get<bool>()); break;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: m_prefs.setInt(key, value.get<qint64>()); break;
    case Json::value_t::number_float: m_prefs.setDouble(key, value.get<double>()); break;
    case Json::value_t::array: {
        QStringList list;
        for (const Json& element : value)
            list << jsonTextForm(element);
        m_prefs.setStringList(key, list);
        break;
    }
    default: break;
    }
}

SyncEngine::Upload SyncEngine::mergeKey(const QString& key)
{
    const auto kind = SyncPolicy::kindOf(key);
    if (!kind)
        return std::nullopt;
    const Json raw = localValue(key);
    const Json stored = SyncPolicy::outgoing(key, raw);
    Json local = stored;
    const auto remoteIt = m_remote.find(key);
    const Json served = remoteIt == m_remote.end() ? Json() : SyncMerge::decodeValue(remoteIt->second.value);
    Json remote = served;
    const auto baseIt = m_base.find(key);
    const bool hasBase = baseIt != m_base.end();
    const bool secret = secretKeys().contains(key);
    Json base;
    if (hasBase && secret) {
        // Only the digest is kept: stand in the local value when it is the agreed one, else something else.
        if (digest(SyncMerge::encodeValue(local)) == baseIt->second.value.value_or(QString()))
            base = local;
        else
            base = local.is_null() ? Json("") : Json();
    } else if (hasBase) {
        base = SyncMerge::decodeValue(baseIt->second.value);
    }

    // This device, another one or the last agreement may still hold item keys without a source: they are
    // this device's active source's (as at the conversion of its own store), so the three sides compare in
    // one form and no entry is lost or doubled; a local value in the old form is written back converted.
    const QString entry = SyncPolicy::baseOf(key);
    if (OwnedKeys::holdsItemKeys(entry)) {
        local = OwnedKeys::ownedPref(entry, local, m_owners);
        remote = OwnedKeys::ownedPref(entry, remote, m_owners);
        base = OwnedKeys::ownedPref(entry, base, m_owners);
    }

    // A key the server agreed with this device before and now lacks, or holds at an older revision, was
    // not changed by another device: the account was emptied, reset or restored. Nothing is deleted here;
    // the local value goes back up. (A deletion on another device arrives as a newer revision.)
    const bool forgotten = hasBase && baseIt->second.rev > 0
        && (remoteIt == m_remote.end() || remoteIt->second.rev < baseIt->second.rev);
    if (forgotten && !local.is_null())
        m_keptForgotten = true;
    Json merged = forgotten ? local : SyncMerge::mergeValue(*kind, key, base, hasBase, local, remote);
    // A merge that would empty one of these wholesale is far more often an account that came back empty (a
    // reset, restored or hostile server) than a user's wish: the local list is kept and uploaded back.
    const QString list = SyncPolicy::baseOf(key);
    if ((list == QStringLiteral("favorites") || key == QStringLiteral("sources") || key == QStringLiteral("profiles")
         || key == QStringLiteral("active"))
        && !SyncMerge::holdsNothing(*kind, key, local) && SyncMerge::holdsNothing(*kind, key, merged)) {
        merged = local;
        if (list == QStringLiteral("favorites"))
            m_keptFavorites = true;
        else if (key == QStringLiteral("sources"))
            m_keptSources = true;
        else if (key == QStringLiteral("profiles"))
            m_keptProfiles = true;
    }
    // What this device takes of the merged value; the parts held back stay on the server for the others.
    const Json taken = SyncPolicy::heldBack(key, merged, local);
    if (!SyncMerge::sameValue(*kind, key, taken, stored)) {
        write(key, SyncPolicy::incoming(key, taken, raw));
        ++m_writes;
    }
    const std::optional<QString> agreed = SyncMerge::encodeValue(taken);
    const auto baseValue = [&](const std::optional<QString>& envelope) {
        return secret ? std::optional(digest(envelope)) : envelope;
    };
    // Compared with what the server holds as it is: keys there in the old form go up converted.
    if (SyncMerge::sameValue(*kind, key, merged, served)) {
        m_base[key] = BaseEntry{remoteIt == m_remote.end() ? 0 : remoteIt->second.rev, baseValue(agreed)};
        return std::nullopt;
    }
    m_agreed[key] = baseValue(agreed);
    return Upload(SyncMerge::encodeValue(merged));
}

QCoro::Task<SyncReport> SyncEngine::run()
{
    m_prefs.reload();
    m_remote = co_await m_api.fetch();
    m_base = loadBase(m_prefs);
    m_owners = ownersOf(m_prefs);
    m_writes = 0;
    m_keptFavorites = false;
    m_keptSources = false;
    m_keptProfiles = false;
    m_keptForgotten = false;
    for (const QString& key : secretKeys()) {
        if (const auto v = co_await m_secrets.read(key); v && !v->isEmpty())
            m_secretValues[key] = *v;
    }

    std::vector<QString> keys;
    std::set<QString> seen;
    const auto collect = [&](const QString& key) {
        if (SyncPolicy::kindOf(key) && seen.insert(key).second)
            keys.push_back(key);
    };
    for (const QString& key : m_prefs.keys())
        collect(key);
    for (const auto& [key, value] : m_secretValues)
        collect(key);
    for (const auto& [key, item] : m_remote)
        collect(key);
    for (const auto& [key, entry] : m_base)
        collect(key);

    std::vector<std::pair<QString, std::optional<QString>>> uploads;
    for (const QString& key : keys) {
        if (Upload up = mergeKey(key))
            uploads.emplace_back(key, *up);
    }
    if (m_writes > 0)
        m_applied();

    for (auto& [key, envelope] : uploads) {
        std::optional<QString> pending = envelope;
        for (int attempt = 0; attempt < maxAttempts; ++attempt) {
            const auto it = m_remote.find(key);
            const qint64 baseRev = it == m_remote.end() ? 0 : it->second.rev;
            const auto answer = co_await m_api.put(key, pending, baseRev);
            if (const auto* rev = std::get_if<qint64>(&answer)) {
                m_base[key] = BaseEntry{*rev, m_agreed[key]};
                break;
            }
            m_remote[key] = std::get<Conflict>(answer).item;
            const int before = m_writes;
            const Upload again = mergeKey(key);
            if (m_writes > before)
                m_applied();
            if (!again)
                break;
            pending = *again;
        }
    }
    saveBase(m_prefs, m_base);
    co_return SyncReport{m_keptFavorites, m_keptSources, m_keptProfiles, m_keptForgotten};
}

}  // namespace velmora
