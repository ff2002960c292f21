#pragma once

// Several test classes share one executable per test folder; CTest starts it once per class
// with the class name as the first argument, so every class still runs in a fresh process.

#include <QtTest/qtest.h>

namespace veltaro::test {

enum class AppKind { Core, Gui };

using TestRunner = int (*)(int argc, char **argv);
using InitMain = void (*)();

// Records a test class under its name; returns true so it can initialise a static.
bool registerTestClass(const char *name, AppKind kind, InitMain initMain, TestRunner run);

} // namespace veltaro::test

#define VELTARO_TEST_CLASS_IMPL(TestObject, Kind)                                                      \
    namespace {                                                                                        \
    int veltaroRun##TestObject(int argc, char **argv)                                                  \
    {                                                                                                  \
        TestObject tc;                                                                                 \
        QTest::setMainSourcePath(__FILE__);                                                            \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }                                                                                                  \
    [[maybe_unused]] const bool veltaroRegistered##TestObject = ::veltaro::test::registerTestClass(   \
        #TestObject, Kind, &QTest::Internal::callInitMain<TestObject>, &veltaroRun##TestObject);      \
    }

// A test class that needs a GUI application object (windows, fonts, clipboard).
#define VELTARO_TEST_MAIN(TestObject) VELTARO_TEST_CLASS_IMPL(TestObject, ::veltaro::test::AppKind::Gui)
// A test class that runs on a core application object.
#define VELTARO_TEST_GUILESS_MAIN(TestObject) VELTARO_TEST_CLASS_IMPL(TestObject, ::veltaro::test::AppKind::Core)
