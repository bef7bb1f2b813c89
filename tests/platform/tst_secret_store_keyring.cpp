#include "platform/keychain_secret_store.h"
#include "support/test_support.h"

#include <QtTest>

using namespace velmora;

// Runs against a real Secret Service (gnome-keyring in a private D-Bus session, started by the test command).
class TestSecretStoreKeyring : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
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

QTEST_GUILESS_MAIN(TestSecretStoreKeyring)
#include "tst_secret_store_keyring.moc"
