/*
 * Builds the set of messages that the SQL checks and the guarded connection show to learners.
 * Texts with parameters become callbacks, while fixed ones are chosen once by language, so the
 * finished object can be passed around without asking for the language again. Three sources feed
 * it: the app's localizations, the guard's own refusal texts and the literals below. Spanish and
 * English are matched by exact code, and every other code gets German.
 */
#include "services/sql_ui_messages.h"

#include "l10n/app_localizations.h"
#include "services/sql_guard.h"

SqlUiMessages SqlUiMessages::forLanguage(const QString &languageCode)
{
    // The language used below is the locale name of the localizations found here, not the code
    // passed in.
    return fromL10n(lookupAppLocalizations(languageCode));
}

SqlUiMessages SqlUiMessages::fromL10n(const AppLocalizations &l10n)
{
    // The callbacks keep this pointer and read through it when called, so l10n must outlive the
    // returned messages and every copy of them.
    const AppLocalizations *t = &l10n;
    SqlUiMessages m;
    m.commandBanned = [t](const QString &word) { return t->sqlErrCommandBanned(word); };
    m.checkFailed = [t](const QString &error) { return t->sqlErrCheckFailed(error); };
    m.columnCount = [t](qint64 e, qint64 a) { return t->sqlErrColumnCount(e, a); };
    m.columnsMismatch = [t](const QString &columns) { return t->sqlErrColumnsMismatch(columns); };
    m.rowCount = [t](qint64 e, qint64 a) { return t->sqlErrRowCount(e, a); };
    const QString language = l10n.localeName();
    // Captures the language by value, so unlike the callbacks above it does not depend on l10n
    // staying alive. It has to be a callback because the refused name is known only when the guard
    // refuses it.
    m.refused = [language](const QString &what) { return GuardedSqlite::refusedText(language, what); };
    m.tooMuchMemory = GuardedSqlite::tooMuchMemoryText(language);
    if (language == QLatin1String("es")) {
        m.emptyQuery = QStringLiteral("Introduce una consulta SQL.");
        // Serves two places: the text check that finds an inner semicolon, and the guard when
        // something follows the first statement.
        m.oneStatementOnly = QStringLiteral("Solo una instrucción a la vez.");
        m.modificationNotAllowed = QStringLiteral("En este capítulo no se permiten instrucciones de modificación.");
        m.unknownStatement = QStringLiteral("Instrucción desconocida o no permitida.");
        m.selectExpected = QStringLiteral("Se esperaba una consulta SELECT.");
        m.correct = QStringLiteral("Correcto – el resultado coincide.");
        m.orderWrong = QStringLiteral("Orden o valores incorrectos (revisa ORDER BY).");
        m.rowsMismatch = QStringLiteral("Las filas del resultado no coinciden con la solución.");
        // The two seconds are written into the text in all three languages and match the 2000 ms
        // in SqlRunner::courseOptions. Change them together.
        m.interrupted = QStringLiteral("Consulta cancelada: tardó más de 2 segundos.");
        m.tooManyRows = QStringLiteral("Consulta cancelada: el resultado tiene demasiadas filas.");
    } else if (language == QLatin1String("en")) {
        m.emptyQuery = QStringLiteral("Please enter a SQL query.");
        m.oneStatementOnly = QStringLiteral("Only one statement at a time.");
        m.modificationNotAllowed = QStringLiteral("Modification statements are not allowed in this chapter.");
        m.unknownStatement = QStringLiteral("Unknown or disallowed statement.");
        m.selectExpected = QStringLiteral("A SELECT query was expected.");
        m.correct = QStringLiteral("Correct – result matches.");
        m.orderWrong = QStringLiteral("Order or values are wrong (check ORDER BY).");
        m.rowsMismatch = QStringLiteral("Result rows do not match the solution.");
        m.interrupted = QStringLiteral("Query aborted: it ran longer than 2 seconds.");
        m.tooManyRows = QStringLiteral("Query aborted: the result has too many rows.");
    } else {
        // Also the branch for any unlisted language, so a message added to the branches above
        // needs its German text here or it stays empty.
        m.emptyQuery = QStringLiteral("Bitte eine SQL-Abfrage eingeben.");
        m.oneStatementOnly = QStringLiteral("Nur eine Anweisung auf einmal.");
        m.modificationNotAllowed = QStringLiteral("In diesem Kapitel sind Änderungsbefehle nicht erlaubt.");
        m.unknownStatement = QStringLiteral("Unbekannte oder unerlaubte Anweisung.");
        m.selectExpected = QStringLiteral("Erwartet wurde eine SELECT-Abfrage.");
        m.correct = QStringLiteral("Richtig – Ergebnis stimmt.");
        m.orderWrong = QStringLiteral("Reihenfolge oder Werte falsch (ORDER BY beachten).");
        m.rowsMismatch = QStringLiteral("Ergebniszeilen stimmen nicht mit der Lösung überein.");
        m.interrupted = QStringLiteral("Abfrage abgebrochen: Sie lief länger als 2 Sekunden.");
        m.tooManyRows = QStringLiteral("Abfrage abgebrochen: Das Ergebnis hat zu viele Zeilen.");
    }
    // Set outside the branches but with the same fallback: Spanish, English, otherwise German. A
    // new language has to be added here too.
    m.definitionMismatch = language == QLatin1String("es")
        ? QStringLiteral("Las columnas, los tipos o las restricciones de la tabla no coinciden con la tarea.")
        : language == QLatin1String("en") ? QStringLiteral("The table's columns, types or constraints differ from the task.")
                                          : QStringLiteral("Spalten, Typen oder Zusätze der Tabelle weichen von der Aufgabe ab.");
    return m;
}
