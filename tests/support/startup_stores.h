#pragma once

#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "ui/frame/startup.h"

#include <functional>
#include <memory>

namespace velmora::test {

// Preference and secret stores that outlive the start-up objects, so that a test can seed them before the
// program starts and read what the program wrote; the start-up sequence gets thin views onto them.
struct StartupStores {
    MemoryPrefs prefs;
    MemorySecretStore secrets;

    StartupOptions options(std::function<void()> initVideo = [] {})
    {
        StartupOptions o;
        o.openPrefs = [this] { return std::unique_ptr<Prefs>(new PrefsView(prefs)); };
        o.openSecrets = [this] { return std::unique_ptr<SecretStore>(new SecretsView(secrets)); };
        o.initVideo = std::move(initVideo);
        return o;
    }

    struct PrefsView final : Prefs {
        explicit PrefsView(Prefs& p) : inner(p) {}
        std::optional<PrefValue> value(const QString& k) const override { return inner.value(k); }
        bool setValue(const QString& k, const PrefValue& v) override { return inner.setValue(k, v); }
        bool remove(const QString& k) override { return inner.remove(k); }
        bool clear() override { return inner.clear(); }
        QStringList keys() const override { return inner.keys(); }
        void reload() override {}
        Prefs& inner;
    };
    struct SecretsView final : SecretStore {
        explicit SecretsView(SecretStore& s) : inner(s) {}
        QCoro::Task<std::optional<QString>> read(QString k) override { return inner.read(k); }
        QCoro::Task<bool> write(QString k, QString v) override { return inner.write(k, v); }
        QCoro::Task<bool> remove(QString k) override { return inner.remove(k); }
        SecretStore& inner;
    };
};

}  // namespace velmora::test
