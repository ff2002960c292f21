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

// Runs the class, or with VELTARO_TEST_SHARD=k/n (and no functions named on the command line)
// only every n-th of its test functions from the k-th on, so a long class can run as n CTest
// tests side by side and a new function always lands in one of them.
int runTestClass(QObject *testObject, int argc, char **argv);

} // namespace veltaro::test

#define VELTARO_TEST_CLASS_IMPL(TestObject, Kind)                                                      \
    namespace {                                                                                        \
    int veltaroRun##TestObject(int argc, char **argv)                                                  \
    {                                                                                                  \
        TestObject tc;                                                                                 \
        QTest::setMainSourcePath(__FILE__);                                                            \
        return ::veltaro::test::runTestClass(&tc, argc, argv);                                         \
    }                                                                                                  \
    [[maybe_unused]] const bool veltaroRegistered##TestObject = ::veltaro::test::registerTestClass(   \
        #TestObject, Kind, &QTest::Internal::callInitMain<TestObject>, &veltaroRun##TestObject);      \
    }

// A test class that needs a GUI application object (windows, fonts, clipboard).
#define VELTARO_TEST_MAIN(TestObject) VELTARO_TEST_CLASS_IMPL(TestObject, ::veltaro::test::AppKind::Gui)
// A test class that runs on a core application object.
#define VELTARO_TEST_GUILESS_MAIN(TestObject) VELTARO_TEST_CLASS_IMPL(TestObject, ::veltaro::test::AppKind::Core)
