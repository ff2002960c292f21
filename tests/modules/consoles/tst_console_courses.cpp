#include "support/test_main.h"
#include "modules/cmd/data/cmd_catalog.h"
#include "modules/cmd/services/cmd_course.h"
#include "modules/console/services/console_course_i18n.h"
#include "modules/git/data/git_catalog.h"
#include "modules/git/services/git_course.h"
#include "modules/linux/data/linux_catalog.h"
#include "modules/linux/services/linux_course.h"
#include "services/quiz_assets.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QHash>
#include <QTest>

#include <stdexcept>
#include <nlohmann/json.hpp>

namespace {

void load()
{
    QCoro::waitFor(ConsoleCourseI18n::ensureLoaded());
}

// Language files from memory; a missing name cannot be read.
struct Files {
    QHash<QString, QByteArray> content;
    int reads = 0;

    std::function<QByteArray(const QString &)> reader()
    {
        return [this](const QString &name) {
            ++reads;
            if (!content.contains(name))
                throw std::runtime_error("missing");
            return content.value(name);
        };
    }
};

} // namespace

// Course texts in other languages, and what the terminal shows of each course.
class TestConsoleCourses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ConsoleCourseI18n::resetForTests(); }

    void overlaysFallBackToGerman()
    {
        Files files;
        files.content["linux_en.json"] = R"([
            {"id": "nav_01", "title": "Where am I?", "prompt": "", "explanation": "Lesson", "hint": ""},
            {"id": "nav_02", "title": "", "prompt": "Ignored", "explanation": "Ignored"},
            {"title": "no id"},
            {"id": "ls_01", "title": "List", "prompt": "List it", "hint": "Use ls"}
        ])";
        files.content["linux_es.json"] = R"({"id": "nav_01", "title": "no es una lista"})";
        files.content["cmd_es.json"] = R"([{"id": "cmd_nav_01", "title": "Carpeta actual"}])";
        files.content["console_chapters_es.json"] = R"({"cmd": {"createMove": "Crear y mover"}, "git": "not an object"})";
        ConsoleCourseI18n::resetForTests(files.reader());
        load();

        const LinuxTask &nav01 = LinuxCatalog::all()[0];
        const LinuxTask en = ConsoleCourseI18n::localizeLinux(nav01, "en");
        QCOMPARE(en.title, QStringLiteral("Where am I?"));
        QCOMPARE(en.prompt, nav01.prompt);  // empty prompt keeps German
        QCOMPARE(en.explanation, QStringLiteral("Lesson"));
        QCOMPARE(en.hint, nav01.hint);      // empty hint keeps German
        QCOMPARE(en.expectedOutput, nav01.expectedOutput);

        const LinuxTask &nav02 = LinuxCatalog::all()[1];
        QCOMPARE(ConsoleCourseI18n::localizeLinux(nav02, "en").prompt, nav02.prompt);  // empty title: all German
        QCOMPARE(ConsoleCourseI18n::localizeLinux(LinuxCatalog::all()[5], "en").hint, QStringLiteral("Use ls"));
        QCOMPARE(ConsoleCourseI18n::localizeLinux(nav01, "de").title, nav01.title);
        QCOMPARE(ConsoleCourseI18n::localizeLinux(nav01, "fr").title, nav01.title);
        // A Spanish task file that is no list leaves only that course German.
        QCOMPARE(ConsoleCourseI18n::localizeLinux(nav01, "es").title, nav01.title);
        QCOMPARE(ConsoleCourseI18n::localizeCmd(CmdCatalog::all()[0], "es").title, QStringLiteral("Carpeta actual"));

        QCOMPARE(ConsoleCourseI18n::chapterSubtitle("createMove", "cmd", "DE", "es"), QStringLiteral("Crear y mover"));
        QCOMPARE(ConsoleCourseI18n::chapterSubtitle("paths", "cmd", "DE", "es"), QStringLiteral("DE"));
        QCOMPARE(ConsoleCourseI18n::chapterSubtitle("basics", "git", "DE", "es"), QStringLiteral("DE"));
        QCOMPARE(ConsoleCourseI18n::chapterSubtitle("createMove", "cmd", "DE", "en"), QStringLiteral("DE"));  // no file
        QCOMPARE(ConsoleCourseI18n::chapterSubtitle("createMove", "cmd", "DE", "de"), QStringLiteral("DE"));

        // Everything was read once; a second call reads nothing.
        QCOMPARE(files.reads, 8);
        load();
        QCOMPARE(files.reads, 8);
    }

    void textsBeforeLoadingAreGerman()
    {
        ConsoleCourseI18n::resetForTests([](const QString &) -> QByteArray { throw std::runtime_error("unused"); });
        const GitTask &task = GitCatalog::all()[0];
        QCOMPARE(ConsoleCourseI18n::localizeGit(task, "en").title, task.title);
    }

    // The delivered files translate every task of every course, and nothing else.
    void deliveredLanguageFilesCoverTheCatalogues()
    {
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
        ConsoleCourseI18n::resetForTests();
        load();
        const QHash<QString, QStringList> courses{{"cmd", CmdCatalog::taskIds()}, {"linux", LinuxCatalog::taskIds()}, {"git", GitCatalog::taskIds()}};
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("es")}) {
            for (auto it = courses.cbegin(); it != courses.cend(); ++it) {
                for (const QString &id : it.value()) {
                    const auto overlay = ConsoleCourseI18n::overlay(it.key(), language, id);
                    QVERIFY2(overlay && !overlay->prompt.isEmpty() && !overlay->explanation.isEmpty() && overlay->hint && !overlay->hint->isEmpty(),
                             qPrintable(it.key() + u'/' + language + u'/' + id));
                }
            }
            QVERIFY(ConsoleCourseI18n::chapterSubtitle("search", "linux", "DE", language) != u"DE");
            QVERIFY(ConsoleCourseI18n::chapterSubtitle("history", "git", "DE", language) != u"DE");
            QVERIFY(ConsoleCourseI18n::chapterSubtitle("createMove", "cmd", "DE", language) != u"DE");
        }
        QCOMPARE(ConsoleCourseI18n::localizeCmd(CmdCatalog::all()[0], "en").title, QStringLiteral("Show the current folder"));
    }

    void bannersAndHeaders()
    {
        QCOMPARE(CmdCourse().banner(), (QStringList{"Microsoft Windows [Version 10.0.19045.0]", "(c) Microsoft Corporation. All rights reserved.",
                                                   "Veltaro CMD", "", "Type \"help\" for available commands.", ""}));
        QCOMPARE(LinuxCourse().banner(), (QStringList{"Linux Veltaro 6.1.0", "Type \"help\" for available commands.", ""}));
        QCOMPARE(GitCourse().banner(), (QStringList{"git version 2.43.0 (Veltaro)", "Type \"git help\" for available commands.", ""}));
        QCOMPARE(CmdCourse().terminalHeader(), QStringLiteral("Command Prompt"));
        QCOMPARE(GitCourse().symbol(), QStringLiteral("merge"));
    }

    void prompts_data()
    {
        QTest::addColumn<QString>("cwd");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("home") << "/home/user" << "user@Veltaro:~$ ";
        QTest::newRow("below home") << "/home/user/docs" << "user@Veltaro:~/docs$ ";
        QTest::newRow("name starting like home") << "/home/username" << "user@Veltaro:/home/username$ ";
        QTest::newRow("root") << "/" << "user@Veltaro:/$ ";
    }
    void prompts()
    {
        QFETCH(QString, cwd);
        QTEST(LinuxCourse::promptFor(cwd), "prompt");
    }

    void sessionsFollowTheShell()
    {
        auto cmd = CmdCourse().newSession("cmd_nav_04");
        QCOMPARE(cmd->prompt(), QStringLiteral("C:\\Users\\user\\Documents\\Projects>"));
        cmd->exec("cd ..");
        QCOMPARE(cmd->prompt(), QStringLiteral("C:\\Users\\user\\Documents>"));
        QVERIFY(cmd->check(QString()));

        auto git = GitCourse().newSession("git_b01");
        QCOMPARE(git->exec("git init").clearScreen, false);
        QVERIFY(git->check(QString()));
        QCOMPARE(git->prompt(), QStringLiteral("user@Veltaro:~/project$ "));
        QVERIFY(!CmdCourse().newSession("nav_01"));

        auto linux = LinuxCourse().newSession("nav_01");
        QVERIFY(linux->exec("clear").clearScreen);
        QVERIFY(!linux->check(QString()));
        QVERIFY(linux->check(linux->exec("pwd").output));
        // An error message that quotes the folder is no output of the command.
        const QString error = linux->exec("cat /home/user").output;
        QVERIFY2(error.contains(QStringLiteral("/home/user")), qPrintable(error));
        QVERIFY(!linux->check(error));
        QVERIFY(linux->check(linux->exec("pwd").output));
    }

    void displayedOutput_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cmd line ends") << "cmd" << "a\r\nb\r\n" << "a\nb";
        QTest::newRow("cmd lone carriage return") << "cmd" << "a\rb\n\n" << "a\nb\n";
        QTest::newRow("linux one trailing feed") << "linux" << "a\n\n" << "a\n";
        QTest::newRow("linux no trailing feed") << "linux" << "a" << "a";
        QTest::newRow("git") << "git" << "x\n" << "x";
    }
    void displayedOutput()
    {
        QFETCH(QString, course);
        QFETCH(QString, output);
        std::unique_ptr<ConsoleCourse> c;
        if (course == u"cmd")
            c = std::make_unique<CmdCourse>();
        else if (course == u"linux")
            c = std::make_unique<LinuxCourse>();
        else
            c = std::make_unique<GitCourse>();
        QTEST(c->displayText(output), "shown");
    }

    void chapterTables()
    {
        const QList<ConsoleChapterInfo> linux = LinuxCourse().chapters();
        QCOMPARE(linux.size(), 6);
        QCOMPARE(linux[5].title, QStringLiteral("6 · find & grep"));
        QCOMPARE(linux[5].taskIds, (QStringList{"find_01", "grep_01", "grep_02"}));
        QCOMPARE(CmdCourse().chapters()[4].name, QStringLiteral("createMove"));
        QCOMPARE(GitCourse().chapters()[0].germanSubtitle, QStringLiteral("init, status – Repo verstehen"));
        QCOMPARE(GitCourse().tasks(1, "de").size(), 3);
    }
};

VELTARO_TEST_MAIN(TestConsoleCourses)
#include "tst_console_courses.moc"
