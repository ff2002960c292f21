/*
 * Holds the Linux shell tasks as a fixed table and offers views of it. The table in all() is the
 * single source: tasksFor() filters it by chapter and taskIds() collects its ids, both in table
 * order. The chapter order and the chapter names are kept separately, in chapters() and
 * chapterName(), so a new chapter has to be entered in both as well as used in the table. The
 * table and the chapter list are built once and handed out by const reference, while the filtered
 * lists are new on each call.
 */
#include "modules/linux/data/linux_catalog.h"

// Builds the table on the first call and returns the same object afterwards. As a function-local
// static it is initialised once even if several threads arrive together, and it does not depend on
// the order in which globals of other source files are set up. Tasks stand grouped by chapter,
// from simple navigation to searching, and that order is what tasksFor() and taskIds() pass on, so
// moving an entry changes their results.
const QList<LinuxTask> &LinuxCatalog::all()
{
    // Values go by position: id, chapter, title, task, explanation, hint, start folder, check
    // kind, then three optional values. The check kind decides which of these is filled: cwd takes
    // the first, a folder; outputContains the second, a list of texts; fileExists and fileMissing
    // the third, a path. The other two are nullopt. Each outputContains entry also ends with a
    // command name. For example, nav_02 starts in /home/user and names /home/user/Documents as its
    // folder, whereas mk_01 leaves the first two empty and names /home/user/Homework as its path.
    static const QList<LinuxTask> tasks = {
    LinuxTask{QStringLiteral("nav_01"), LinuxChapter::navigation, QStringLiteral("Wo bin ich? (pwd)"),
        QStringLiteral("Führe pwd aus und prüfe deinen aktuellen Ordner."),
        QStringLiteral("pwd bedeutet „print working directory“: Es zeigt den vollständigen Pfad des aktuellen Ordners.\n\nBeispiel, wenn du in Mail wärst:\n  pwd\nAusgabe z. B. /home/user/Mail"),
        QStringLiteral("Der Befehl zeigt, in welchem Ordner du gerade stehst."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("/home/user")}, std::nullopt,
        QStringLiteral("pwd")},
    LinuxTask{QStringLiteral("nav_02"), LinuxChapter::navigation, QStringLiteral("In Documents wechseln"),
        QStringLiteral("Wechsle in den Ordner /home/user/Documents"),
        QStringLiteral("cd steht für „change directory“ und wechselt den Ordner.\n\nRelativ (wenn der Ordner dort liegt, wo du stehst):\n  cd Mail\nAbsolut (immer vom Wurzelverzeichnis /):\n  cd /home/user/Mail"),
        QStringLiteral("Oft reicht der Name des Unterordners – wenn du schon im richtigen Elternordner bist."), QStringLiteral("/home/user"), LinuxCheckKind::cwd, QStringLiteral("/home/user/Documents"), std::nullopt, std::nullopt},
    LinuxTask{QStringLiteral("nav_03"), LinuxChapter::navigation, QStringLiteral("In Projects"),
        QStringLiteral("Wechsle nach /home/user/Documents/Projects"),
        QStringLiteral("Mehrere Ebenen auf einmal: Ordner mit / verbinden.\n\nBeispiel vom Home aus:\n  cd Mail/Inbox\n\nOder Schritt für Schritt: erst cd Mail, dann cd Inbox."),
        QStringLiteral("Ein Pfad kann mehrere Ordner enthalten, getrennt durch /."), QStringLiteral("/home/user"), LinuxCheckKind::cwd, QStringLiteral("/home/user/Documents/Projects"), std::nullopt, std::nullopt},
    LinuxTask{QStringLiteral("nav_04"), LinuxChapter::navigation, QStringLiteral("Eine Ebene höher (..)"),
        QStringLiteral("Du startest in Projects. Wechsle eine Ebene höher nach Documents."),
        QStringLiteral(".. bedeutet „Elternordner“ (eine Ebene nach oben).\n\nBeispiel: Stehst du in /var/log/apache, bringt\n  cd ..\ndich nach /var/log.\n\nEin einzelner Punkt . ist der aktuelle Ordner – der bringt dich nicht nach oben."),
        QStringLiteral("Zwei Punkte: eine Ebene nach oben."), QStringLiteral("/home/user/Documents/Projects"), LinuxCheckKind::cwd, QStringLiteral("/home/user/Documents"), std::nullopt, std::nullopt},
    LinuxTask{QStringLiteral("nav_05"), LinuxChapter::navigation, QStringLiteral("Nach Downloads"),
        QStringLiteral("Wechsle nach /home/user/Downloads"),
        QStringLiteral("cd wechselt den Ordner. Relativ oder absolut – beides ist erlaubt.\n\nBeispiel, wenn Downloads direkt unter Home liegt:\n  cd Downloads\noder der volle Pfad: cd /home/user/Downloads"),
        QStringLiteral("Du startest im Home – der Zielordner liegt direkt darunter."), QStringLiteral("/home/user"), LinuxCheckKind::cwd, QStringLiteral("/home/user/Downloads"), std::nullopt, std::nullopt},
    LinuxTask{QStringLiteral("ls_01"), LinuxChapter::listing, QStringLiteral("Inhalt anzeigen (ls)"),
        QStringLiteral("Liste den Inhalt von /home/user mit ls."),
        QStringLiteral("ls listet Dateien und Ordner im aktuellen Verzeichnis.\n\nOhne Argumente: Inhalt von dort, wo du gerade stehst.\nMit Pfad: Inhalt eines anderen Ordners, z. B. ls /tmp"),
        QStringLiteral("Ohne Argumente listet der Befehl den aktuellen Ordner."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("Documents"), QStringLiteral("Downloads")}, std::nullopt,
        QStringLiteral("ls")},
    LinuxTask{QStringLiteral("ls_02"), LinuxChapter::listing, QStringLiteral("Documents auflisten"),
        QStringLiteral("Zeige den Inhalt von Documents."),
        QStringLiteral("Du kannst erst wechseln und dann listen – oder ls direkt einen Pfad mitgeben.\n\nBeispiel:\n  ls /tmp\nlistet /tmp, ohne dass du dort hingegangen bist."),
        QStringLiteral("Dem List-Befehl kannst du einen Ordnernamen mitgeben."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("notes.txt"), QStringLiteral("todo.txt")}, std::nullopt,
        QStringLiteral("ls")},
    LinuxTask{QStringLiteral("ls_03"), LinuxChapter::listing, QStringLiteral("Lange Liste (ls -l)"),
        QStringLiteral("Zeige eine ausführliche Liste des Inhalts von /home/user."),
        QStringLiteral("Die Option -l steht für „long“: Rechte, Besitzer, Größe, Name.\n\nOrdner beginnen oft mit d (directory), normale Dateien mit -.\nBeispiel-Ausgabezeile: drwxr-xr-x  …  Mail"),
        QStringLiteral("Eine Option macht aus der Kurz- die ausführliche Liste."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("Documents"), QStringLiteral("drwx")}, std::nullopt,
        QStringLiteral("ls")},
    LinuxTask{QStringLiteral("ls_04"), LinuxChapter::listing, QStringLiteral("Auch versteckte Dateien"),
        QStringLiteral("Zeige auch die versteckten Dateien in /home/user."),
        QStringLiteral("Dateien, deren Name mit . beginnt, sind versteckt und fehlen in einer normalen Liste.\n\nDie Option -a (all) blendet sie ein. Typisch sind z. B. .profile oder .gitignore – hier gibt es eine andere versteckte Datei."),
        QStringLiteral("Eine Option blendet auch Einträge ein, die mit Punkt beginnen."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral(".bashrc")}, std::nullopt,
        QStringLiteral("ls")},
    LinuxTask{QStringLiteral("cat_01"), LinuxChapter::files, QStringLiteral("Datei lesen (cat)"),
        QStringLiteral("Lies die Datei /home/user/Documents/notes.txt."),
        QStringLiteral("cat gibt den Inhalt einer Textdatei aus.\n\nBeispiel:\n  cat memo.txt\noder mit Ordner: cat Mail/memo.txt"),
        QStringLiteral("Zum Anzeigen brauchst du den Pfad zur Datei – relativ oder absolut."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("Meeting notes")}, std::nullopt,
        QStringLiteral("cat")},
    LinuxTask{QStringLiteral("cat_02"), LinuxChapter::files, QStringLiteral("todo.txt lesen"),
        QStringLiteral("Lies Documents/todo.txt"),
        QStringLiteral("cat plus Pfad zur Datei. Liegt sie in einem Unterordner, steht der Ordner davor.\n\nBeispiel:\n  cat Mail/memo.txt"),
        QStringLiteral("Pfad: erst der Ordner, dann der Dateiname."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("Learn pwd")}, std::nullopt,
        QStringLiteral("cat")},
    LinuxTask{QStringLiteral("cat_03"), LinuxChapter::files, QStringLiteral("Project-Readme"),
        QStringLiteral("Lies /home/user/Documents/Projects/readme.txt"),
        QStringLiteral("Tiefer liegende Datei: den Pfad durch die Ordner führen.\n\nBeispiel:\n  cat Mail/Inbox/memo.txt"),
        QStringLiteral("Ein Pfad durch mehrere Ordner bis zur Datei."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("Welcome to Projects")}, std::nullopt,
        QStringLiteral("cat")},
    LinuxTask{QStringLiteral("path_01"), LinuxChapter::paths, QStringLiteral("Home mit ~"),
        QStringLiteral("Wechsle mit der Home-Abkürzung zurück nach /home/user."),
        QStringLiteral("~ ist eine Abkürzung für dein Home-Verzeichnis.\n\nEgal ob du in /tmp oder /var/log bist: diese Abkürzung zeigt immer auf dasselbe Home. Kombiniert mit cd kommst du „nach Hause“."),
        QStringLiteral("Die Tilde ~ steht für dein Home-Verzeichnis."), QStringLiteral("/home/user/Downloads"), LinuxCheckKind::cwd, QStringLiteral("/home/user"), std::nullopt, std::nullopt},
    LinuxTask{QStringLiteral("path_02"), LinuxChapter::paths, QStringLiteral("Absolut nach /tmp"),
        QStringLiteral("Wechsle absolut nach /tmp"),
        QStringLiteral("Absolute Pfade beginnen mit / und gelten vom Wurzelverzeichnis aus – unabhängig davon, wo du gerade stehst.\n\nBeispiel: /etc/hosts ist immer dieselbe Datei, ob du in Home oder in /var bist.\n\ncd plus Pfad, der mit / beginnt."),
        QStringLiteral("Absolute Pfade beginnen mit / (der Wurzel)."), QStringLiteral("/home/user"), LinuxCheckKind::cwd, QStringLiteral("/tmp"), std::nullopt, std::nullopt},
    LinuxTask{QStringLiteral("path_03"), LinuxChapter::paths, QStringLiteral("Zurück mit ~"),
        QStringLiteral("Du bist in /tmp. Kehre nach /home/user zurück."),
        QStringLiteral("Von überall aus bringt dich die Home-Abkürzung zurück. Du musst den langen Pfad nicht abtippen."),
        QStringLiteral("Die Tilde ~ steht für dein Home-Verzeichnis."), QStringLiteral("/tmp"), LinuxCheckKind::cwd, QStringLiteral("/home/user"), std::nullopt, std::nullopt},
    LinuxTask{QStringLiteral("path_04"), LinuxChapter::paths, QStringLiteral("Zwei Ebenen hoch"),
        QStringLiteral("Du bist in Projects. Wechsle zwei Ebenen nach oben, ins Home-Verzeichnis."),
        QStringLiteral(".. kannst du verketten: jede Stufe .. ist eine Ebene.\n\nBeispiel von /usr/share/doc nach /usr:\n  cd ../..\n\nZähle die Ebenen in der Aufgabe."),
        QStringLiteral("Eine Ebene nach oben, zweimal – du kannst .. verketten."), QStringLiteral("/home/user/Documents/Projects"), LinuxCheckKind::cwd, QStringLiteral("/home/user"), std::nullopt, std::nullopt},
    LinuxTask{QStringLiteral("mk_01"), LinuxChapter::createMove, QStringLiteral("Ordner anlegen"),
        QStringLiteral("Erstelle unter /home/user den Ordner Homework"),
        QStringLiteral("mkdir erstellt einen neuen Ordner.\n\nBeispiel:\n  mkdir Photos"),
        QStringLiteral("Der Befehl zum Anlegen erwartet den Namen des neuen Ordners."), QStringLiteral("/home/user"), LinuxCheckKind::fileExists, std::nullopt, std::nullopt, QStringLiteral("/home/user/Homework")},
    LinuxTask{QStringLiteral("mk_02"), LinuxChapter::createMove, QStringLiteral("Leere Datei (touch)"),
        QStringLiteral("Erstelle die Datei /home/user/Documents/report.txt"),
        QStringLiteral("touch legt eine leere Datei an (oder aktualisiert den Zeitstempel).\n\nBeispiel:\n  touch memo.txt\n\nDer Ordner, in dem die Datei landen soll, muss schon existieren."),
        QStringLiteral("Eine leere Datei: Befehl plus Dateiname, bei Bedarf mit Pfad zum Ordner."), QStringLiteral("/home/user"), LinuxCheckKind::fileExists, std::nullopt, std::nullopt, QStringLiteral("/home/user/Documents/report.txt")},
    LinuxTask{QStringLiteral("mk_03"), LinuxChapter::createMove, QStringLiteral("Datei kopieren"),
        QStringLiteral("Kopiere notes.txt nach notes_copy.txt (beide in Documents)."),
        QStringLiteral("cp kopiert Dateien: zuerst Quelle, dann Ziel.\n\nBeispiel:\n  cp letter.txt letter_backup.txt\n\nDas Ziel ist eine neue Datei – die Quelle bleibt erhalten."),
        QStringLiteral("Kopieren: erst Quelle, dann Ziel."), QStringLiteral("/home/user/Documents"), LinuxCheckKind::fileExists, std::nullopt, std::nullopt, QStringLiteral("/home/user/Documents/notes_copy.txt")},
    LinuxTask{QStringLiteral("mk_04"), LinuxChapter::createMove, QStringLiteral("Datei verschieben"),
        QStringLiteral("Verschiebe archive.txt von Downloads nach Documents."),
        QStringLiteral("mv verschiebt oder benennt um: Quelle, dann Ziel.\n\nBeispiel:\n  mv draft.txt Mail/\nlegt die Datei in den Ordner Mail. Ist das Ziel ein Ordner, bleibt der Dateiname gleich."),
        QStringLiteral("Verschieben: von wo → wohin (der Zielordner)."), QStringLiteral("/home/user"), LinuxCheckKind::fileExists, std::nullopt, std::nullopt, QStringLiteral("/home/user/Documents/archive.txt")},
    LinuxTask{QStringLiteral("mk_05"), LinuxChapter::createMove, QStringLiteral("Datei löschen"),
        QStringLiteral("Lösche die Datei /home/user/Downloads/archive.txt mit rm."),
        QStringLiteral("rm löscht Dateien (ohne Papierkorb).\n\nBeispiel:\n  rm scrap.txt"),
        QStringLiteral("Löschen: den Pfad zur Datei angeben."), QStringLiteral("/home/user"), LinuxCheckKind::fileMissing, std::nullopt, std::nullopt, QStringLiteral("/home/user/Downloads/archive.txt")},
    LinuxTask{QStringLiteral("find_01"), LinuxChapter::search, QStringLiteral("find notes.txt"),
        QStringLiteral("Finde notes.txt unter /home/user (Name-Suche)."),
        QStringLiteral("find durchsucht einen Dateibaum. Mit -name suchst du nach dem Dateinamen.\n\nBeispiel:\n  find /var -name syslog\n\nZuerst der Startordner, dann die Option, dann der gesuchte Name."),
        QStringLiteral("Suche startet in einem Ordner und filtert nach Dateinamen."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("/home/user/Documents/notes.txt")}, std::nullopt,
        QStringLiteral("find")},
    LinuxTask{QStringLiteral("grep_01"), LinuxChapter::search, QStringLiteral("grep in syslog"),
        QStringLiteral("Suche in /var/log/syslog nach dem Wort error"),
        QStringLiteral("grep filtert Zeilen: zuerst das Suchwort, dann die Datei.\n\nBeispiel:\n  grep warning /var/log/auth.log"),
        QStringLiteral("Suchen: erst das Wort, dann die Datei."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("disk almost full")}, std::nullopt,
        QStringLiteral("grep")},
    LinuxTask{QStringLiteral("grep_02"), LinuxChapter::search, QStringLiteral("grep Meeting"),
        QStringLiteral("Suche in Documents/notes.txt nach Meeting"),
        QStringLiteral("grep funktioniert auf beliebigen Textdateien, nicht nur Logs.\nMuster und Dateipfad nicht vertauschen."),
        QStringLiteral("Dasselbe Muster: Suchwort zuerst, dann der Dateipfad."), QStringLiteral("/home/user"), LinuxCheckKind::outputContains, std::nullopt, QStringList{QStringLiteral("Meeting notes")}, std::nullopt,
        QStringLiteral("grep")},
    };
    // Points to keep when editing the entries: each cwd task starts in a folder other than its
    // target, since it would otherwise be fulfilled before any input; path_03, for instance,
    // starts in /tmp because its target is the home folder. The expected texts should show the
    // skill asked for: ls_03 lists "drwx" beside "Documents", as a plain ls prints names without
    // permissions. cat_01 and grep_02 expect the same "Meeting notes", so the command name at the
    // end is what tells these two apart.
    return tasks;
}

// Walks the whole table for each call, which is cheap at this size and spares a second index that
// would have to be kept in step. The result is the caller's own list: sorting or shortening it
// leaves the table untouched. LinuxChapter::search, for example, gives find_01, grep_01 and
// grep_02, in that order.
QList<LinuxTask> LinuxCatalog::tasksFor(LinuxChapter chapter)
{
    QList<LinuxTask> result;
    // all() returns a const reference, so the loop reads the table itself; copies are made for the
    // matching tasks alone, and their QString members share the text data instead of duplicating
    // it.
    for (const LinuxTask &task : all())
        if (task.chapter == chapter)
            result << task;
    // A chapter that no entry uses gives an empty list, not an error.
    return result;
}

// Gives the chapters in a fixed order that matches their first appearance in the table. The list
// is written by hand and not derived from the tasks: a chapter left out here can still be queried
// through tasksFor(), but code that walks this list to reach the tasks would pass over it.
const QList<LinuxChapter> &LinuxCatalog::chapters()
{
    // Each chapter stands here once; a repeated entry would make a walk over the list visit the
    // same tasks twice.
    static const QList<LinuxChapter> list = {LinuxChapter::navigation, LinuxChapter::listing, LinuxChapter::files, LinuxChapter::paths, LinuxChapter::createMove, LinuxChapter::search};
    return list;
}

// Maps a chapter to a plain identifier spelled like its enumerator, such as "createMove". These
// strings are not translated and differ from the German titles in the table, so text meant for
// learners has to come from elsewhere. Code that compares or stores a name depends on this exact
// spelling, including the capital letter inside "createMove".
QString LinuxCatalog::chapterName(LinuxChapter chapter)
{
    // There is no default branch, which lets a compiler with switch warnings enabled point out an
    // enumerator that has no name yet. A default would silence that hint.
    switch (chapter) {
    case LinuxChapter::navigation: return QStringLiteral("navigation");
    case LinuxChapter::listing: return QStringLiteral("listing");
    case LinuxChapter::files: return QStringLiteral("files");
    case LinuxChapter::paths: return QStringLiteral("paths");
    case LinuxChapter::createMove: return QStringLiteral("createMove");
    case LinuxChapter::search: return QStringLiteral("search");
    }
    // Reached for a value outside the cases above, for instance an integer cast to the enum; the
    // caller then gets a null QString, for which isEmpty() is true.
    return {};
}

// Collects the ids in table order, from nav_01 to grep_02. An id is a short prefix and a number,
// and the prefix is not the chapter name: mk_01 belongs to createMove, cat_01 to files, and search
// holds both find_01 and grep_01. The chapter therefore has to be read from the task's own field
// and cannot be worked out from the id.
QStringList LinuxCatalog::taskIds()
{
    QStringList ids;
    // Ids are taken over as they stand, with no check for duplicates, so keeping them distinct is
    // up to the table. A repeated id would appear twice here, and a lookup by id could no longer
    // tell the two tasks apart.
    for (const LinuxTask &task : all())
        ids << task.id;
    return ids;
}
