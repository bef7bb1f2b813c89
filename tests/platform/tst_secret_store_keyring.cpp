#include "platform/keychain_secret_store.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

// Runs against a real Secret Service (gnome-keyring in a private D-Bus session, started by the test command).
class TestSecretStoreKeyring : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void dataFoldersKeepTheirOwnSecrets();
};

void TestSecretStoreKeyring::roundTrip()
{
    KeychainSecretStore store(QStringLiteral("VelmoraTest"));
    const QString secret = QString::fromUtf8("p@ss wörd/&?#");
    QVERIFY(test::await(store.write("pass:My source", secret)));
    QCOMPARE(test::await(store.read("pass:My source")), std::optional<QString>(secret));
    QVERIFY(test::await(store.remove("pass:My source")));
    QCOMPARE(test::await(store.read("pass:My source")), std::optional<QString>());
    QVERIFY(test::await(store.remove("pass:never written")));
}

void TestSecretStoreKeyring::dataFoldersKeepTheirOwnSecrets()
{
    QTemporaryDir dir;
    // The program's store, made as start-up makes it, for two data folders with a source of the same name.
    qputenv("VELMORA_HOME", dir.filePath("first").toUtf8());
    KeychainSecretStore first;
    QVERIFY(test::await(first.write("pass:Home", "first password")));
    qputenv("VELMORA_HOME", dir.filePath("second").toUtf8());
    KeychainSecretStore second;
    QVERIFY(test::await(second.write("pass:Home", "second password")));
    QCOMPARE(test::await(second.read("pass:Home")), std::optional<QString>("second password"));
    qputenv("VELMORA_HOME", dir.filePath("first").toUtf8());
    QCOMPARE(test::await(KeychainSecretStore().read("pass:Home")), std::optional<QString>("first password"));
    QVERIFY(test::await(first.remove("pass:Home")));
    QCOMPARE(test::await(second.read("pass:Home")), std::optional<QString>("second password"));
    QVERIFY(test::await(second.remove("pass:Home")));
    qunsetenv("VELMORA_HOME");
}

QTEST_GUILESS_MAIN(TestSecretStoreKeyring)
#include "tst_secret_store_keyring.moc"
