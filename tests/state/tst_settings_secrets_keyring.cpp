#include "platform/keychain_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "state/settings_state.h"
#include "support/test_support.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace velmora;

// The credentials of the settings against a real Secret Service (gnome-keyring in a private D-Bus session,
// started by the test command) and a real preference file.
class TestSettingsSecretsKeyring : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void credentialNeverReachesPreferenceFile();
    void oldPreferenceEntryMovesToKeyring();

private:
    static QByteArray storeFileBytes(const QString& file);
    std::optional<QString> readSecret(const QString& key) { return test::await(m_store.read(key)); }

    KeychainSecretStore m_store{QStringLiteral("VelmoraSettingsTest")};
};

QByteArray TestSettingsSecretsKeyring::storeFileBytes(const QString& file)
{
    QByteArray all;
    for (const QString& path : QStringList{file, file + "-wal", file + "-shm"}) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

void TestSettingsSecretsKeyring::credentialNeverReachesPreferenceFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("preferences.sqlite");
    const QString secret = "tmdb-" + QString::number(QRandomGenerator::global()->generate64(), 16);
    {
        SqlitePrefs prefs(file);
        SettingsState settings(prefs, m_store);
        test::await(settings.init());
        settings.set("osUser", "visible-user-name");
        settings.set("tmdbKey", toJson(secret));
        // The keyring write runs on its own; wait until the keyring holds the value.
        QTRY_COMPARE_WITH_TIMEOUT(readSecret("tmdbKey"), std::optional<QString>(secret), 15000);
        const QByteArray open = storeFileBytes(file);
        QVERIFY(open.contains("visible-user-name"));  // the file is readable as bytes
        QVERIFY(!open.contains(secret.toUtf8()));
    }
    QVERIFY(!storeFileBytes(file).contains(secret.toUtf8()));

    // The next run reads the credential back from the keyring.
    SqlitePrefs prefs(file);
    SettingsState settings(prefs, m_store);
    test::await(settings.init());
    QCOMPARE(settings.tmdbKey(), secret);
    QVERIFY(!prefs.contains("tmdbKey"));

    // An empty value deletes the keyring entry.
    settings.set("tmdbKey", "");
    QTRY_COMPARE_WITH_TIMEOUT(readSecret("tmdbKey"), std::optional<QString>(), 15000);
}

void TestSettingsSecretsKeyring::oldPreferenceEntryMovesToKeyring()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("preferences.sqlite");
    QVERIFY(test::await(m_store.remove("osPass")));
    {
        SqlitePrefs prefs(file);
        prefs.setString("osPass", "old-clear-password");  // as an earlier version left it
        SettingsState settings(prefs, m_store);
        test::await(settings.init());
        QCOMPARE(settings.osPass(), QString("old-clear-password"));
        QVERIFY(!prefs.contains("osPass"));
    }
    QCOMPARE(readSecret("osPass"), std::optional<QString>("old-clear-password"));
    SqlitePrefs prefs(file);
    QVERIFY(!prefs.contains("osPass"));
    SettingsState settings(prefs, m_store);
    test::await(settings.init());
    QCOMPARE(settings.osPass(), QString("old-clear-password"));
    QVERIFY(test::await(m_store.remove("osPass")));
}

QTEST_GUILESS_MAIN(TestSettingsSecretsKeyring)
#include "tst_settings_secrets_keyring.moc"
