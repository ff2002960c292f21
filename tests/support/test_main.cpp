/*
 * Picks one registered test class by the first command line argument and runs it in this process.
 * Static initialisers fill the registry before main() looks a class up; main() then prepares the
 * environment, calls the class's initMain, creates the matching application object and calls its
 * runner. The runner ends in runTestClass(), which hands the arguments to Qt Test, cut down to one
 * share when VELTARO_TEST_SHARD asks for it. A wrong class name or share setting ends with exit
 * code 2 before a test runs.
 */
#include "support/test_main.h"

#include "engine/services/password_hash_cost.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltaro::test {

namespace {

struct TestClass {
    AppKind kind;
    InitMain initMain;
    TestRunner run;
};

// A function-local static, built on first use: classes register from static initialisers of other
// source files, whose order is not fixed.
std::map<std::string, TestClass> &registry()
{
    static std::map<std::string, TestClass> classes;
    return classes;
}

} // namespace

bool registerTestClass(const char *name, AppKind kind, InitMain initMain, TestRunner run)
{
    // emplace() keeps the first entry when a name is registered twice.
    registry().emplace(name, TestClass{kind, initMain, run});
    return true;
}

int runTestClass(QObject *testObject, int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Unset, the variable splits into a single empty part, so the size check below leaves sharding
    // off.
    const QStringList shard = qEnvironmentVariable("VELTARO_TEST_SHARD").split(u'/');
    const bool namesGiven = std::any_of(args.cbegin() + 1, args.cend(), [](const QString &a) { return !a.startsWith(u'-'); });
    if (shard.size() == 2 && !namesGiven) {
        const int k = shard[0].toInt();
        const int n = shard[1].toInt();
        if (n < 1 || k < 1 || k > n) {
            std::fprintf(stderr, "VELTARO_TEST_SHARD must be k/n with 1 <= k <= n\n");
            return 2;
        }
        static const QStringList fixtures{QStringLiteral("initTestCase"), QStringLiteral("cleanupTestCase"),
                                          QStringLiteral("init"), QStringLiteral("cleanup")};
        const QMetaObject *meta = testObject->metaObject();
        int index = 0;
        for (int m = meta->methodOffset(); m < meta->methodCount(); ++m) {
            const QMetaMethod method = meta->method(m);
            const QString name = QString::fromLatin1(method.name());
            if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
                || method.parameterCount() != 0 || fixtures.contains(name) || name.endsWith(QLatin1String("_data")))
                continue;
            // Only test functions advance `index`. With 2/3 the indices 1, 4 and 7 are taken, as
            // index % 3 == 1, so the n shares together cover each of these functions once.
            if (index++ % n == k - 1)
                args << name;
        }
        // A share without a function of its own runs none (Qt Test would run them all).
        if (args.size() == argc) {
            std::fprintf(stderr, "share %d of %d holds no test function\n", k, n);
            return 0;
        }
    }
    return QTest::qExec(testObject, args);
}

} // namespace veltaro::test

int main(int argc, char *argv[])
{
    using namespace veltaro::test;
    const auto &classes = registry();
    auto found = classes.end();
    std::vector<char *> args(argv, argv + argc);
    if (argc > 1)
        found = classes.find(argv[1]);
    if (found != classes.end()) {
        // The class name is taken out, as Qt Test would read it as a test function to run.
        args.erase(args.begin() + 1);
    } else if (classes.size() == 1 && (argc < 2 || argv[1][0] == '-')) {
        found = classes.begin();
    } else {
        std::fprintf(stderr, "usage: %s <test class> [Qt Test options]\ntest classes:\n", argv[0]);
        for (const auto &[name, _] : classes)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The application object keeps references to the count and the argument array and may strip
    // options it handles, so both must outlive `app`; the closing null is not counted.
    int count = int(args.size());
    args.push_back(nullptr);
    // Each test process keeps its data and settings in a folder of its own: the classes of one
    // executable run side by side, and a build of another checkout may write newer files.
    QTemporaryDir home;
    // Set before the application object exists. `home` is declared ahead of `app`, so the folder
    // is removed only after the application is gone.
    if (home.isValid()) {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    }
    // Fixtures sign up many profiles; the test of the sign-in itself restores the real cost.
    veltaro::cloud::setPasswordHashCost(veltaro::cloud::PasswordHashCost::Minimal);
    found->second.initMain();
    std::unique_ptr<QCoreApplication> app;
    if (found->second.kind == AppKind::Gui)
        app = std::make_unique<QGuiApplication>(count, args.data());
    else
        app = std::make_unique<QCoreApplication>(count, args.data());
    app->setAttribute(Qt::AA_Use96Dpi, true);
    return found->second.run(count, args.data());
}
