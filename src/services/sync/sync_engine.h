#pragma once

#include "platform/json.h"
#include "services/library/owned_keys.h"
#include "services/sync/sync_api.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace velmora {

class Prefs;
class SecretStore;

struct SyncReport {
    // The run kept a non-empty My List that the merge would have emptied.
    bool keptFavorites = false;
    // The same for the saved sources (and the active one with them) and for the profiles.
    bool keptSources = false;
    bool keptProfiles = false;
    // The server lacked what it had agreed with this device (an emptied, reset or restored account): this
    // device's data was kept and sent back.
    bool keptForgotten = false;
};

// One sync run: fetch the account, merge every synced key three ways against the last agreed base, write
// what changed locally, upload what the server lacks (re-merging on a conflict), and save the new base.
class SyncEngine {
public:
    // Stores an API key that a run merged (the settings state keeps them in the secret store); without it the
    // engine writes the secret store directly. An empty value deletes the key.
    using SecretApplied = std::function<void(const QString& key, const QString& value)>;

    SyncEngine(SyncApi& api, Prefs& prefs, SecretStore& secrets, std::function<void()> applied,
               SecretApplied secretApplied = {});

    QCoro::Task<SyncReport> run();
    // Drops the base (at sign-out).
    static void forget(Prefs& prefs);

    static constexpr int maxAttempts = 4;

private:
    struct BaseEntry {
        qint64 rev = 0;
        std::optional<QString> value;  // the envelope; for API keys only its digest
    };
    using Base = std::map<QString, BaseEntry>;
    using Upload = std::optional<std::optional<QString>>;  // none: nothing to upload; else the envelope

    static Base loadBase(const Prefs& prefs);
    static void saveBase(Prefs& prefs, const Base& base);
    void write(const QString& key, const Json& value);
    Json localValue(const QString& key) const;
    Upload mergeKey(const QString& key);

    SyncApi& m_api;
    Prefs& m_prefs;
    SecretStore& m_secrets;
    std::function<void()> m_applied;
    SecretApplied m_secretApplied;

    std::map<QString, RemoteItem> m_remote;
    Base m_base;
    // Per key to upload: the base entry's value once the upload succeeds.
    std::map<QString, std::optional<QString>> m_agreed;
    std::map<QString, QString> m_secretValues;
    int m_writes = 0;
    bool m_keptFavorites = false;
    bool m_keptSources = false;
    bool m_keptProfiles = false;
    bool m_keptForgotten = false;
    // Whom item keys without a source belong to: the active source here, read at the start of a run.
    OwnedKeys::Owners m_owners;
};

}  // namespace velmora
