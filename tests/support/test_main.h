#pragma once

// Every test executable is compiled with this header first (tests/CMakeLists.txt): QTEST_MAIN and its kin then
// run the test object through Guarded, so that an exception thrown out of a test function is that function's
// failure and the functions after it still run. (Qt's own runner stops the whole executable at the first one.)
// A test with a main of its own runs a Guarded<TestObject> itself.

#include "outcome_wait.h"

#include <QFile>
#include <QMetaObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <exception>

namespace velmora::test {

template <typename TestObject>
class Guarded : public TestObject {
public:
    // QTest finds and calls the test functions through this meta-object: the test object's own, with each call
    // wrapped.
    const QMetaObject* metaObject() const override { return &guardedMetaObject(); }

private:
    static const QMetaObject& guardedMetaObject()
    {
        static const QMetaObject meta = [] {
            QMetaObject copy = TestObject::staticMetaObject;
            copy.d.static_metacall = &call;
            return copy;
        }();
        return meta;
    }

    static void call(QObject* object, QMetaObject::Call kind, int id, void** arguments)
    {
        try {
            TestObject::staticMetaObject.d.static_metacall(object, kind, id, arguments);
        } catch (const std::exception& e) {
            QTest::qFail(qPrintable(QStringLiteral("Caught unhandled exception: ") + QString::fromUtf8(e.what())),
                         __FILE__, __LINE__);
        } catch (...) {
            QTest::qFail("Caught unhandled exception", __FILE__, __LINE__);
        }
    }
};

// Every test program keeps its data in a folder of its own, gone when it ends: programs that run side by side
// (ctest -j) shared the default support folder, where one program's playback journal was another's crash at
// start (its notice took the focus), and none may touch the developer's own data. A folder the caller chose
// in VELMORA_HOME is kept.
class OwnDataFolder {
public:
    OwnDataFolder()
    {
        if (qEnvironmentVariableIsEmpty("VELMORA_HOME") && m_dir.isValid())
            qputenv("VELMORA_HOME", QFile::encodeName(m_dir.path()));
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace velmora::test

// Qt's QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN all expand to this one.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                           \
    int main(int argc, char* argv[])                                                  \
    {                                                                                 \
        const ::velmora::test::OwnDataFolder ownDataFolder;                           \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();            \
        __VA_ARGS__                                                                   \
        ::velmora::test::Guarded<TestObject> tc;                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                    \
        return QTest::qExec(&tc, argc, argv);                                         \
    }

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, ::velmora::test::kOutcomeWaitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, ::velmora::test::kOutcomeWaitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, ::velmora::test::kOutcomeWaitMs)
