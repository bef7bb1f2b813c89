// Not a test of the program: the test runner's own check (tst_test_main) runs this executable and reads its
// report. Some functions throw; every function after them must still run.
#include <QtTest>
#include <stdexcept>

class ThrowingFunctions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void before() { QVERIFY(true); }
    void throwsStd() { throw std::runtime_error("the provider went away"); }
    void rows_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("throwing") << true;
        QTest::newRow("passing") << false;
    }
    void rows()
    {
        QFETCH(bool, throws);
        if (throws)
            throw std::logic_error("a row gave up");
    }
    void throwsAnything() { throw 42; }
    void after() { QVERIFY(true); }
};

QTEST_GUILESS_MAIN(ThrowingFunctions)
#include "throwing_functions.moc"
