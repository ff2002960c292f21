/*
 * Supplies the git course's tasks as constant data: what the learner reads, the repository
 * GitShell starts from and the condition that counts as solved. all() owns the list; tasksFor()
 * and taskIds() walk it and return new lists in the same order, while chapters() and chapterName()
 * describe the chapters themselves. A task travels from here through GitCourse into a session,
 * whose GitShell reads the seed fields on construction and the expected values in checkTask().
 * Seed and check therefore have to fit together: the start state must leave the learner something
 * to do, and the shell's wording must contain the expected output.
 */
#include "modules/git/data/git_catalog.h"

// Hands out a reference to one list that lives until the program ends, so callers may keep the
// reference but cannot change the tasks through it. The list is built on the first call, and the
// language guarantees a single initialisation even when several threads arrive together.
const QList<GitTask> &GitCatalog::all()
{
    // Values are positional: after the hint come the check kind, expected output, expected branch,
    // minimum commits and expected file, then the seed files, the initialized flag, staged files,
    // committed files, seed commits, start branch, extra branches and output command. A field
    // inserted into GitTask shifts the values behind it, and neighbours of the same type would
    // still compile. The last field has a default and may be left out; the outputContains tasks
    // fill it. Seeds shape the output: git_b03 commits just readme.txt, so app.js shows up as
    // untracked.
    static const QList<GitTask> tasks = {
    GitTask{QStringLiteral("git_b01"), GitChapter::basics, QStringLiteral("Repository anlegen"),
        QStringLiteral("Initialisiere ein neues Git-Repository."),
        QStringLiteral("git init legt einen neuen lokalen Git-Ordner (.git) an.\n\nDanach kannst du Dateien versionieren."),
        QStringLiteral("Ein kurzer Befehl legt in diesem Ordner ein neues Repo an."), GitCheckKind::repoInitialized, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("Hello Git\n")}}, false, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("main"), std::nullopt},
    GitTask{QStringLiteral("git_b02"), GitChapter::basics, QStringLiteral("Status anzeigen"),
        QStringLiteral("Zeige den Git-Status an."),
        QStringLiteral("git status zeigt Branch, staged/unstaged und untracked Dateien.\n\nDas ist oft der erste Befehl, wenn du den Überblick brauchst."),
        QStringLiteral("Der Befehl heißt wie der Zustand, den du sehen willst."), GitCheckKind::outputContains, QStringList{QStringLiteral("On branch"), QStringLiteral("readme.txt")}, std::nullopt, std::nullopt, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("Hello Git\n")}}, true, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("main"), std::nullopt,
        QStringLiteral("git status")},
    GitTask{QStringLiteral("git_b03"), GitChapter::basics, QStringLiteral("Untracked erkennen"),
        QStringLiteral("Führe git status aus und finde die untracked Datei."),
        QStringLiteral("Neue Dateien sind „untracked“, bis du sie mit add vormerkst."),
        QStringLiteral("Schau in den Status: die Sektion zu untracked Dateien ist entscheidend."), GitCheckKind::outputContains, QStringList{QStringLiteral("Untracked files"), QStringLiteral("app.js")}, std::nullopt, std::nullopt, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("ok\n")}, {QStringLiteral("app.js"), QStringLiteral("console.log(1);\n")}}, true, std::nullopt, QStringList{QStringLiteral("readme.txt")}, QList<GitSeedCommit>{{QStringLiteral("main"), QStringLiteral("initial")}}, QStringLiteral("main"), std::nullopt,
        QStringLiteral("git status")},
    GitTask{QStringLiteral("git_s01"), GitChapter::staging, QStringLiteral("Eine Datei stagen"),
        QStringLiteral("Merke readme.txt für den nächsten Commit vor (staging)."),
        QStringLiteral("git add legt Dateien in die Staging-Area.\n\nBeispiel:\n  git add index.html\n\nErst staged, dann commit."),
        QStringLiteral("Vormerken braucht den Namen der Datei."), GitCheckKind::fileStaged, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("readme.txt"),
        {{QStringLiteral("readme.txt"), QStringLiteral("Hello\n")}}, true, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("main"), std::nullopt},
    GitTask{QStringLiteral("git_s02"), GitChapter::staging, QStringLiteral("Alles stagen"),
        QStringLiteral("Stage alle aktuellen Änderungen auf einmal."),
        QStringLiteral("Statt jede Datei einzeln zu nennen, kannst du einen Pfad angeben, der den ganzen aktuellen Ordner meint.\n\nEinzelne Datei wäre z. B. git add index.html – für „alles hier“ gibt es eine kürzere Schreibweise."),
        QStringLiteral("Es gibt ein Argument, das „alles hier“ meint – nicht jede Datei einzeln."), GitCheckKind::fileStaged, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("app.js"),
        {{QStringLiteral("readme.txt"), QStringLiteral("a\n")}, {QStringLiteral("app.js"), QStringLiteral("b\n")}}, true, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("main"), std::nullopt},
    GitTask{QStringLiteral("git_s03"), GitChapter::staging, QStringLiteral("Status nach add"),
        QStringLiteral("Stage notes.txt und prüfe mit status, dass sie „to be committed“ ist."),
        QStringLiteral("Nach dem Vormerken zeigt status die Datei unter „Changes to be committed“ – nicht mehr unter Untracked."),
        QStringLiteral("Erst vormerken, dann den Status prüfen – suche nach „committed“."), GitCheckKind::outputContains, QStringList{QStringLiteral("Changes to be committed"), QStringLiteral("notes.txt")}, std::nullopt, std::nullopt, std::nullopt,
        {{QStringLiteral("notes.txt"), QStringLiteral("todo\n")}}, true, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("main"), std::nullopt,
        QStringLiteral("git status")},
    GitTask{QStringLiteral("git_c01"), GitChapter::commit, QStringLiteral("Erster Commit"),
        QStringLiteral("Stage readme.txt und erstelle einen Commit mit einer Nachricht."),
        QStringLiteral("commit speichert den Staging-Stand dauerhaft. Mit -m folgt die Nachricht in Anführungszeichen.\n\nBeispiel:\n  git commit -m \"Startseite ergänzt\"\n\nGute Messages beschreiben das Warum kurz."),
        QStringLiteral("Reihenfolge: erst vormerken, dann mit Nachricht in Anführungszeichen speichern."), GitCheckKind::commitCountAtLeast, std::nullopt, std::nullopt, 1, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("v1\n")}}, true, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("main"), std::nullopt},
    GitTask{QStringLiteral("git_c02"), GitChapter::commit, QStringLiteral("Working tree clean"),
        QStringLiteral("Committe die staged Datei so, dass danach nichts mehr offen ist."),
        QStringLiteral("Wenn alles committed ist, meldet status: „nothing to commit, working tree clean“."),
        QStringLiteral("Die Datei ist schon vorgemerkt – es fehlt nur noch der Snapshot mit Nachricht."), GitCheckKind::workingTreeClean, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        {{QStringLiteral("main.py"), QStringLiteral("print(1)\n")}}, true, QStringList{QStringLiteral("main.py")}, std::nullopt, std::nullopt, QStringLiteral("main"), std::nullopt},
    GitTask{QStringLiteral("git_c03"), GitChapter::commit, QStringLiteral("Zweiter Commit"),
        QStringLiteral("Es gibt schon einen Commit. Stage und committe die neue Datei."),
        QStringLiteral("Jeder Commit baut auf dem vorherigen auf. Wieder: add, dann commit -m."),
        QStringLiteral("Reihenfolge: erst vormerken, dann mit Nachricht in Anführungszeichen speichern."), GitCheckKind::commitCountAtLeast, std::nullopt, std::nullopt, 2, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("v1\n")}, {QStringLiteral("extra.txt"), QStringLiteral("more\n")}}, true, std::nullopt, QStringList{QStringLiteral("readme.txt")}, QList<GitSeedCommit>{{QStringLiteral("main"), QStringLiteral("first")}}, QStringLiteral("main"), std::nullopt},
    GitTask{QStringLiteral("git_br01"), GitChapter::branches, QStringLiteral("Branch anlegen"),
        QStringLiteral("Erstelle einen neuen Branch namens feature."),
        QStringLiteral("Branches sind parallele Linien der Historie.\n\nNur anlegen, ohne zu wechseln:\n  git branch hotfix\nAnlegen und sofort wechseln:\n  git switch -c hotfix\n\nDer Branchname in der Aufgabe ist ein anderer."),
        QStringLiteral("Entweder nur anlegen oder anlegen und gleich dorthin wechseln."), GitCheckKind::branchExists, std::nullopt, QStringLiteral("feature"), std::nullopt, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("x\n")}}, true, std::nullopt, std::nullopt, QList<GitSeedCommit>{{QStringLiteral("main"), QStringLiteral("init")}}, QStringLiteral("main"), std::nullopt},
    GitTask{QStringLiteral("git_br02"), GitChapter::branches, QStringLiteral("Branch wechseln"),
        QStringLiteral("Wechsle auf den Branch feature (er existiert schon)."),
        QStringLiteral("Mit switch (oder checkout) wechselst du zu einem bestehenden Branch.\n\nBeispiel:\n  git switch hotfix\n\nDer Name in der Aufgabe steht dort, nicht hier."),
        QStringLiteral("Zum Wechseln brauchst du den Namen des bestehenden Branches."), GitCheckKind::branchIs, std::nullopt, QStringLiteral("feature"), std::nullopt, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("x\n")}}, true, std::nullopt, std::nullopt, QList<GitSeedCommit>{{QStringLiteral("main"), QStringLiteral("init")}}, QStringLiteral("main"), QStringList{QStringLiteral("feature")}},
    GitTask{QStringLiteral("git_br03"), GitChapter::branches, QStringLiteral("Feature-Branch erstellen und nutzen"),
        QStringLiteral("Lege feature an und wechsle dorthin."),
        QStringLiteral("Ein Befehl kann den Branch anlegen und sofort aktivieren (Option -c bei switch).\n\nBeispiel:\n  git switch -c hotfix\n\nDanach bist du auf dem neuen Branch. Der Name in der Aufgabe ist ein anderer."),
        QStringLiteral("Ein Befehl kann den Branch anlegen und sofort aktivieren."), GitCheckKind::branchIs, std::nullopt, QStringLiteral("feature"), std::nullopt, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("x\n")}}, true, std::nullopt, std::nullopt, QList<GitSeedCommit>{{QStringLiteral("main"), QStringLiteral("init")}}, QStringLiteral("main"), std::nullopt},
    GitTask{QStringLiteral("git_h01"), GitChapter::history, QStringLiteral("Log lesen"),
        QStringLiteral("Zeige die Commit-Historie an."),
        QStringLiteral("git log listet Commits (Hash, Author, Message).\n\nMit q beendest du lange Logs in echten Terminals – hier reicht log."),
        QStringLiteral("Der Befehl für die Historie ist kurz und klingt wie ein Tagebuch."), GitCheckKind::outputContains, QStringList{QStringLiteral("commit"), QStringLiteral("initial commit")}, std::nullopt, std::nullopt, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("x\n")}}, true, std::nullopt, std::nullopt, QList<GitSeedCommit>{{QStringLiteral("main"), QStringLiteral("initial commit")}}, QStringLiteral("main"), std::nullopt,
        QStringLiteral("git log")},
    GitTask{QStringLiteral("git_h02"), GitChapter::history, QStringLiteral("Status auf cleanem Repo"),
        QStringLiteral("Prüfe mit status, dass das Working Tree sauber ist."),
        QStringLiteral("Nach erfolgreichem Commit sollte status „working tree clean“ melden."),
        QStringLiteral("Der Befehl heißt wie der Zustand, den du sehen willst."), GitCheckKind::outputContains, QStringList{QStringLiteral("working tree clean")}, std::nullopt, std::nullopt, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("done\n")}}, true, std::nullopt, std::nullopt, QList<GitSeedCommit>{{QStringLiteral("main"), QStringLiteral("done")}}, QStringLiteral("main"), std::nullopt,
        QStringLiteral("git status")},
    GitTask{QStringLiteral("git_h03"), GitChapter::history, QStringLiteral("Branch-Liste"),
        QStringLiteral("Liste alle Branches und erkenne den aktuellen (*)."),
        QStringLiteral("git branch zeigt lokale Branches. Der aktuelle ist mit * markiert."),
        QStringLiteral("Ohne weitere Argumente listet der Befehl alle lokalen Branches."), GitCheckKind::outputContains, QStringList{QStringLiteral("* main"), QStringLiteral("feature")}, std::nullopt, std::nullopt, std::nullopt,
        {{QStringLiteral("readme.txt"), QStringLiteral("x\n")}}, true, std::nullopt, std::nullopt, QList<GitSeedCommit>{{QStringLiteral("main"), QStringLiteral("init")}}, QStringLiteral("main"), QStringList{QStringLiteral("feature")},
        QStringLiteral("git branch")},
    };
    // The seeds keep a task unsolved at the start. git_c03 seeds one commit and asks for at least
    // 2, so one commit by the learner solves it. git_c02 starts with main.py staged, which keeps
    // workingTreeClean false until the commit empties the staging area. git_br02 lists feature
    // among the extra branches because switching needs an existing one, whereas git_br01 leaves it
    // out, or branchExists would hold before the first command.
    return tasks;
}

// Filters by the chapter field and not by the id prefix, so a task is found wherever it stands in
// the list. For GitChapter::staging the result is git_s01, git_s02, git_s03; a chapter without
// tasks would give an empty list.
QList<GitTask> GitCatalog::tasksFor(GitChapter chapter)
{
    // A copy the caller owns: changing it leaves the catalogue alone, and QString's implicit
    // sharing keeps copying the long texts cheap.
    QList<GitTask> result;
    for (const GitTask &task : all())
        if (task.chapter == chapter)
            result << task;
    return result;
}

// Kept by hand, since C++ offers no loop over an enum's values: a new GitChapter has to be added
// here, in chapterName() and in GitCourse::chapterTexts(). That last list carries no chapter
// value, just titles numbered 1 to 5, so both lists need the same length and order.
const QList<GitChapter> &GitCatalog::chapters()
{
    static const QList<GitChapter> list = {GitChapter::basics, GitChapter::staging, GitChapter::commit, GitChapter::branches, GitChapter::history};
    return list;
}

// Maps the enum to a fixed key, not to display text; the visible titles come from
// GitCourse::chapterTexts(). Respelling a string here would miss the language entries filed under
// the old one.
QString GitCatalog::chapterName(GitChapter chapter)
{
    // There is no default label, so a compiler that checks enum switches can report a chapter that
    // was added to GitChapter but forgotten here.
    switch (chapter) {
    case GitChapter::basics: return QStringLiteral("basics");
    case GitChapter::staging: return QStringLiteral("staging");
    case GitChapter::commit: return QStringLiteral("commit");
    case GitChapter::branches: return QStringLiteral("branches");
    case GitChapter::history: return QStringLiteral("history");
    }
    // Reached when a number cast to GitChapter matches no enumerator; the null QString counts as
    // empty, so isEmpty() detects it.
    return {};
}

// Collects the identifiers across the chapters, from git_b01 to git_h03. The git module passes
// this function on as a callback. Because completed tasks are recorded by id, a new id has to be
// unique, and an existing one has to keep its spelling or the progress stored under it no longer
// matches.
QStringList GitCatalog::taskIds()
{
    QStringList ids;
    for (const GitTask &task : all())
        ids << task.id;
    return ids;
}
