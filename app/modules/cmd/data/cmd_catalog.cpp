/*
 * Holds the eighteen fixed tasks of the CMD course and the names and order of its chapters. One
 * table inside all() feeds the rest: tasksFor() filters it and taskIds() takes the ids from it, so
 * both keep its order. CmdShell::checkTask() later judges a task by the fields that its checkKind
 * selects. The expected texts and paths therefore have to agree with the folders and files that
 * the CmdShell constructor creates. A new chapter has to be added to the enum, to chapters() and
 * to chapterName().
 */
#include "modules/cmd/data/cmd_catalog.h"

// Returns a reference to a function-local static. The table is built on the first call, once even
// if several threads arrive together, and stays valid until static objects are destroyed at
// program end. Callers may hold on to references to single tasks, because the list is const and is
// not resized after it is built.
const QList<CmdTask> &CmdCatalog::all()
{
    static const QList<CmdTask> tasks = {
    CmdTask{QStringLiteral("cmd_nav_01"), CmdChapter::navigation, QStringLiteral("Aktuellen Ordner anzeigen"),
        QStringLiteral("Zeige den aktuellen Pfad an (ohne den Ordner zu wechseln)."),
        QStringLiteral("In der CMD wechselt cd den Ordner – ohne Argument zeigt es den aktuellen Pfad, statt irgendwohin zu gehen.\n\nPfade sind unter Windows typisch C:\\Users\\… – dein Startordner hier siehst du nach dem Befehl."),
        QStringLiteral("Nichts hinter den Befehl schreiben – nur der Befehl selbst."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("C:\\Users\\user")}, std::nullopt,
        QStringLiteral("cd")},
    CmdTask{QStringLiteral("cmd_nav_02"), CmdChapter::navigation, QStringLiteral("Nach Documents"),
        QStringLiteral("Wechsle nach C:\\Users\\user\\Documents"),
        QStringLiteral("cd wechselt das Verzeichnis.\n\nRelativ:\n  cd Mail\nAbsolut:\n  cd C:\\Users\\user\\Mail"),
        QStringLiteral("Mit dem Wechsel-Befehl in den Unterordner: relativ reicht oft."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::cwd, QStringLiteral("C:\\Users\\user\\Documents"), std::nullopt, std::nullopt},
    CmdTask{QStringLiteral("cmd_nav_03"), CmdChapter::navigation, QStringLiteral("Nach Projects"),
        QStringLiteral("Wechsle nach C:\\Users\\user\\Documents\\Projects"),
        QStringLiteral("Mehrere Ebenen auf einmal, Ordner mit \\ verbinden:\n  cd Mail\\Inbox"),
        QStringLiteral("Unter Windows trennt \\ die Ordner in einem Pfad."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::cwd, QStringLiteral("C:\\Users\\user\\Documents\\Projects"), std::nullopt, std::nullopt},
    CmdTask{QStringLiteral("cmd_nav_04"), CmdChapter::navigation, QStringLiteral("Eine Ebene höher"),
        QStringLiteral("Du bist in Projects. Wechsle eine Ebene höher nach Documents."),
        QStringLiteral(".. ist der Elternordner (eine Ebene nach oben).\n\nBeispiel: Stehst du in C:\\Windows\\Temp, bringt\n  cd ..\ndich nach C:\\Windows."),
        QStringLiteral("Zwei Punkte: eine Ebene nach oben."), QStringLiteral("C:\\Users\\user\\Documents\\Projects"), CmdCheckKind::cwd, QStringLiteral("C:\\Users\\user\\Documents"), std::nullopt, std::nullopt},
    CmdTask{QStringLiteral("cmd_nav_05"), CmdChapter::navigation, QStringLiteral("Nach Downloads"),
        QStringLiteral("Wechsle nach C:\\Users\\user\\Downloads"),
        QStringLiteral("cd wechselt den Ordner. Relativ oder absolut.\n\nBeispiel:\n  cd Downloads"),
        QStringLiteral("Du startest im User-Ordner – das Ziel liegt direkt darunter."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::cwd, QStringLiteral("C:\\Users\\user\\Downloads"), std::nullopt, std::nullopt},
    CmdTask{QStringLiteral("cmd_dir_01"), CmdChapter::listing, QStringLiteral("Inhalt anzeigen (dir)"),
        QStringLiteral("Liste den Inhalt von C:\\Users\\user."),
        QStringLiteral("dir zeigt Dateien und Ordner – das CMD-Gegenstück zu ls unter Linux.\n\nOhne Argumente: Inhalt von dort, wo du stehst.\nMit Pfad z. B. dir C:\\Windows"),
        QStringLiteral("Ohne Argumente: der Inhalt des aktuellen Ordners."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("Documents"), QStringLiteral("Downloads")}, std::nullopt,
        QStringLiteral("dir")},
    CmdTask{QStringLiteral("cmd_dir_02"), CmdChapter::listing, QStringLiteral("Documents auflisten"),
        QStringLiteral("Zeige den Inhalt von Documents."),
        QStringLiteral("Du kannst erst wechseln und dann listen – oder dir direkt einen Pfad mitgeben.\n\nBeispiel:\n  dir C:\\Temp\nlistet Temp, ohne dass du dort hingegangen bist."),
        QStringLiteral("Dem List-Befehl kannst du einen Ordnernamen mitgeben."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("notes.txt"), QStringLiteral("todo.txt")}, std::nullopt,
        QStringLiteral("dir")},
    CmdTask{QStringLiteral("cmd_dir_03"), CmdChapter::listing, QStringLiteral("Projects-Inhalt"),
        QStringLiteral("Liste den Inhalt von C:\\Users\\user\\Documents\\Projects."),
        QStringLiteral("Dieselbe Technik: Pfad zum gewünschten Ordner angeben oder erst dorthin wechseln."),
        QStringLiteral("Schreib den Pfad des gewünschten Ordners hinter den List-Befehl."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("readme.txt")}, std::nullopt,
        QStringLiteral("dir")},
    CmdTask{QStringLiteral("cmd_type_01"), CmdChapter::files, QStringLiteral("Datei lesen (type)"),
        QStringLiteral("Lies notes.txt (liegt unter Documents)."),
        QStringLiteral("type gibt den Inhalt einer Textdatei aus – ähnlich wie cat unter Linux.\n\nBeispiel:\n  type C:\\Windows\\System32\\drivers\\etc\\hosts\noder relativ: type memo.txt"),
        QStringLiteral("Zum Lesen einer Datei den Pfad zur .txt angeben."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("Meeting notes")}, std::nullopt,
        QStringLiteral("type")},
    CmdTask{QStringLiteral("cmd_type_02"), CmdChapter::files, QStringLiteral("todo.txt lesen"),
        QStringLiteral("Lies C:\\Users\\user\\Documents\\todo.txt"),
        QStringLiteral("type plus Pfad zur Datei.\n\nBeispiel:\n  type Mail\\memo.txt"),
        QStringLiteral("Derselbe Lesebefehl, andere Datei."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("Learn cd")}, std::nullopt,
        QStringLiteral("type")},
    CmdTask{QStringLiteral("cmd_type_03"), CmdChapter::files, QStringLiteral("Project-Readme"),
        QStringLiteral("Lies Documents\\Projects\\readme.txt"),
        QStringLiteral("Bei tiefer liegenden Dateien den Pfad durch die Ordner führen oder erst dorthin wechseln und nur den Dateinamen nutzen."),
        QStringLiteral("Ein Pfad durch die Ordner bis zur Datei."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("Welcome to Projects")}, std::nullopt,
        QStringLiteral("type")},
    CmdTask{QStringLiteral("cmd_path_01"), CmdChapter::paths, QStringLiteral("Zurück zur User-Wurzel"),
        QStringLiteral("Wechsle nach C:\\Users\\user (du startest in Downloads)."),
        QStringLiteral("Eine Ebene nach oben geht mit .. – oder du nennst den Zielpfad absolut.\n\nBeispiel von C:\\Windows\\Temp:\n  cd ..\nlandet in C:\\Windows. Von Downloads aus reicht oft eine Ebene."),
        QStringLiteral("Zwei Punkte: eine Ebene nach oben."), QStringLiteral("C:\\Users\\user\\Downloads"), CmdCheckKind::cwd, QStringLiteral("C:\\Users\\user"), std::nullopt, std::nullopt},
    CmdTask{QStringLiteral("cmd_path_02"), CmdChapter::paths, QStringLiteral("Nach C:\\Temp"),
        QStringLiteral("Wechsle absolut nach C:\\Temp"),
        QStringLiteral("Absolute Pfade beginnen mit dem Laufwerkbuchstaben und gelten unabhängig davon, wo du gerade stehst.\n\nBeispiel: C:\\Windows ist immer dasselbe Verzeichnis. In der Aufgabe ist ein anderes Ziel gefragt."),
        QStringLiteral("Absolute Pfade beginnen mit dem Laufwerk, z. B. C:\\ …"), QStringLiteral("C:\\Users\\user"), CmdCheckKind::cwd, QStringLiteral("C:\\Temp"), std::nullopt, std::nullopt},
    CmdTask{QStringLiteral("cmd_path_03"), CmdChapter::paths, QStringLiteral("Zwei Ebenen hoch"),
        QStringLiteral("Von Projects aus zwei Ebenen nach oben, nach C:\\Users\\user."),
        QStringLiteral(".. kannst du verketten: jede Stufe ist eine Ebene.\n\nBeispiel: von C:\\Users\\Public\\Documents nach C:\\Users wären zwei Ebenen. Zähle in der Aufgabe nach."),
        QStringLiteral("Du kannst .. zweimal hintereinander verwenden."), QStringLiteral("C:\\Users\\user\\Documents\\Projects"), CmdCheckKind::cwd, QStringLiteral("C:\\Users\\user"), std::nullopt, std::nullopt},
    CmdTask{QStringLiteral("cmd_mk_01"), CmdChapter::createMove, QStringLiteral("Ordner anlegen"),
        QStringLiteral("Erstelle unter C:\\Users\\user den Ordner Homework"),
        QStringLiteral("mkdir (oder md) legt einen Ordner an.\n\nBeispiel:\n  mkdir Photos\n\nDer Name in der Aufgabe ist ein anderer."),
        QStringLiteral("Der Befehl zum Anlegen erwartet den Namen des neuen Ordners."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::fileExists, std::nullopt, std::nullopt, QStringLiteral("C:\\Users\\user\\Homework")},
    CmdTask{QStringLiteral("cmd_mk_02"), CmdChapter::createMove, QStringLiteral("Datei kopieren"),
        QStringLiteral("Kopiere notes.txt nach notes_copy.txt (beide in Documents)."),
        QStringLiteral("copy kopiert Dateien: zuerst Quelle, dann Ziel.\n\nBeispiel:\n  copy letter.txt letter_backup.txt\n\nDie Quelle bleibt erhalten, das Ziel ist eine neue Datei."),
        QStringLiteral("Kopieren: Quelldatei und neuer Zielname."), QStringLiteral("C:\\Users\\user\\Documents"), CmdCheckKind::fileExists, std::nullopt, std::nullopt, QStringLiteral("C:\\Users\\user\\Documents\\notes_copy.txt")},
    CmdTask{QStringLiteral("cmd_mk_03"), CmdChapter::createMove, QStringLiteral("Datei verschieben"),
        QStringLiteral("Verschiebe archive.txt von Downloads nach Documents."),
        QStringLiteral("move verschiebt Dateien: Quelle, dann Ziel.\n\nBeispiel:\n  move draft.txt Mail\\\nlegt die Datei in den Ordner Mail. Ist das Ziel ein Ordner, bleibt der Dateiname gleich."),
        QStringLiteral("Verschieben: Quellpfad und Zielordner."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::fileExists, std::nullopt, std::nullopt, QStringLiteral("C:\\Users\\user\\Documents\\archive.txt")},
    CmdTask{QStringLiteral("cmd_mk_04"), CmdChapter::createMove, QStringLiteral("Datei löschen"),
        QStringLiteral("Lösche C:\\Users\\user\\Downloads\\archive.txt"),
        QStringLiteral("del löscht Dateien. In der CMD gibt es keinen Papierkorb.\n\nBeispiel:\n  del scrap.txt\n\nNur die in der Aufgabe genannte Datei entfernen."),
        QStringLiteral("Löschen: den Pfad zur Datei angeben."), QStringLiteral("C:\\Users\\user"), CmdCheckKind::fileMissing, std::nullopt, std::nullopt, QStringLiteral("C:\\Users\\user\\Downloads\\archive.txt")},
    };
    return tasks;
}

// Scans the whole table on each call and copies the matches, so the caller owns the result and can
// reorder or trim it without touching the catalogue. A chapter without tasks gives an empty list.
// CmdChapter::listing, for instance, gives cmd_dir_01, cmd_dir_02 and cmd_dir_03.
QList<CmdTask> CmdCatalog::tasksFor(CmdChapter chapter)
{
    QList<CmdTask> result;
    // Tasks are visited by reference and copied on a match only. The copy stays cheap, because a
    // copied QString shares its character data instead of duplicating it.
    for (const CmdTask &task : all())
        if (task.chapter == chapter)
            result << task;
    return result;
}

// Lists each CmdChapter value once, in the order in which the enum declares them and the table
// groups its tasks. CmdCourse::chapterTexts() has its five headings in this same order but without
// naming the chapter, so the two lists have to change together.
const QList<CmdChapter> &CmdCatalog::chapters()
{
    // The compiler does not compare this list with the enum. A value left out here still compiles,
    // and its tasks would be found by tasksFor() but not by code that walks the chapters.
    static const QList<CmdChapter> list = {CmdChapter::navigation, CmdChapter::listing, CmdChapter::files, CmdChapter::paths, CmdChapter::createMove};
    return list;
}

// The names are written out because a C++ enum does not carry them at run time. They match the
// enumerators letter for letter, including the capital in createMove, and serve as lookup keys, so
// a changed spelling compiles but no longer finds its texts.
QString CmdCatalog::chapterName(CmdChapter chapter)
{
    // There is no default case, which lets the compiler warn when CmdChapter gains an enumerator
    // that has no name here.
    switch (chapter) {
    case CmdChapter::navigation: return QStringLiteral("navigation");
    case CmdChapter::listing: return QStringLiteral("listing");
    case CmdChapter::files: return QStringLiteral("files");
    case CmdChapter::paths: return QStringLiteral("paths");
    case CmdChapter::createMove: return QStringLiteral("createMove");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // result is then a null QString.
    return {};
}

// The ids are derived from the table, so a new row is included without a second list to maintain.
// Duplicates are not filtered: two rows with the same id would give it twice, and progress, which
// is recorded by id, could not tell them apart.
QStringList CmdCatalog::taskIds()
{
    QStringList ids;
    // Table order is kept, so the first id is cmd_nav_01 and the last is cmd_mk_04.
    for (const CmdTask &task : all())
        ids << task.id;
    return ids;
}
