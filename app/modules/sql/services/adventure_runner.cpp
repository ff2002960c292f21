/*
 * Runs a learner's SQL on the world's connection and judges it against the quest's reference. A
 * statement passes the word checks on its text, then the engine's own answer on whether it writes,
 * and only then runs. Refusals travel as SqlRunException, which the checker turns into a failed
 * result. The message set, built from the app's and the course's texts, goes through all these
 * steps and supplies their wording.
 */
#include "services/adventure_runner.h"

#include "l10n/app_localizations.h"
#include "services/adventure_world.h"
#include "services/sql_checker.h"
#include "services/sql_runner.h"
#include "services/sql_schema_locale.h"
#include "services/sql_ui_messages.h"

#include <QRegularExpression>

VizirirUiMessages VizirirUiMessages::forLanguage(const QString &languageCode)
{
    return fromL10n(lookupAppLocalizations(languageCode));
}

VizirirUiMessages VizirirUiMessages::fromL10n(const AppLocalizations &l10n)
{
    // The callbacks keep this pointer, so the AppLocalizations object must outlive the message
    // set.
    const AppLocalizations *t = &l10n;
    VizirirUiMessages m;
    m.commandBanned = [t](const QString &word) { return t->vizirirErrCommandBanned(word); };
    m.questCheckFailed = [t](const QString &error) { return t->vizirirErrQuestCheckFailed(error); };
    m.notEnoughGold = [t](qint64 needed, qint64 have, const QString &reason) {
        return t->vizirirErrNotEnoughGold(needed, have, reason);
    };
    // A statement's own faults and the result's shape read as in the course.
    const SqlUiMessages course = SqlUiMessages::fromL10n(l10n);
    m.emptyQuery = course.emptyQuery;
    m.oneStatementOnly = course.oneStatementOnly;
    m.unknownStatement = course.unknownStatement;
    m.columnCount = course.columnCount;
    m.columnsMismatch = course.columnsMismatch;
    m.rowCount = course.rowCount;
    m.interrupted = course.interrupted;
    m.tooManyRows = course.tooManyRows;
    m.refused = course.refused;
    m.tooMuchMemory = course.tooMuchMemory;
    const QString language = l10n.localeName();
    if (language == QLatin1String("es")) {
        m.readOnlyQuest = QStringLiteral("En esta misión solo se permiten consultas de lectura (SELECT).");
        m.questPassed = QStringLiteral("Las runas brillan – misión superada.");
        m.orderOrValues = QStringLiteral("El orden o los valores aún no coinciden.");
        m.resultMismatch = QStringLiteral("El resultado aún no coincide con la misión.");
        m.fullStrength = QStringLiteral("Ya estás a plena fuerza.");
        m.restCost = QStringLiteral("Descansar cuesta 3 de oro.");
    } else if (language == QLatin1String("en")) {
        m.readOnlyQuest = QStringLiteral("Only read queries (SELECT) are allowed in this quest.");
        m.questPassed = QStringLiteral("The runes glow – quest complete.");
        m.orderOrValues = QStringLiteral("Order or values still do not match.");
        m.resultMismatch = QStringLiteral("The result does not match the quest yet.");
        m.fullStrength = QStringLiteral("You are already at full strength.");
        m.restCost = QStringLiteral("Resting costs 3 gold.");
    } else {
        m.readOnlyQuest = QStringLiteral("In dieser Quest sind nur Lese-Abfragen (SELECT) erlaubt.");
        m.questPassed = QStringLiteral("Die Runen leuchten – Quest bestanden.");
        m.orderOrValues = QStringLiteral("Reihenfolge oder Werte passen noch nicht.");
        m.resultMismatch = QStringLiteral("Das Ergebnis passt noch nicht zur Quest.");
        m.fullStrength = QStringLiteral("Du bist bereits bei voller Kraft.");
        m.restCost = QStringLiteral("Rast kostet 3 Gold.");
    }
    return m;
}

namespace {

SqlGuardTexts guardTexts(const VizirirUiMessages &messages)
{
    // Filled by position, so the order has to follow the fields of SqlGuardTexts.
    return {messages.interrupted, messages.tooManyRows, messages.oneStatementOnly, messages.refused,
            messages.tooMuchMemory};
}

bool containsWord(const QString &upper, const char *word)
{
    // The look-arounds reject a neighbouring letter, digit or underscore, so UPDATED is no hit for
    // UPDATE and DROP_ZONE none for DROP. The match is case-sensitive and needs text already in
    // capitals.
    const QRegularExpression whole(QStringLiteral("(?<![\\p{L}\\p{N}_])") + QLatin1String(word)
                                       + QStringLiteral("(?![\\p{L}\\p{N}_])"),
                                   QRegularExpression::UseUnicodePropertiesOption);
    return upper.contains(whole);
}

} // namespace

namespace VizirirRunner {

// One changeable set for the whole process. VizirirWorld::open passes it on when it opens a file;
// a call answered by the connection already open does not pass it again.
SqlGuardOptions &worldOptions()
{
    static SqlGuardOptions options{2000, 10000, true, true};
    return options;
}

QString guardedText(const QString &statement, const VizirirUiMessages &messages)
{
    SqlUiMessages normalizer;
    normalizer.emptyQuery = messages.emptyQuery;
    normalizer.oneStatementOnly = messages.oneStatementOnly;
    const QString text = SqlRunner::normalizeSingleStatement(statement, normalizer);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // This copy serves the checks alone; the statement returned keeps its own spelling, and with
    // it the case of its literals. Collapsing the blanks lets a line break after WITH pass as the
    // space expected below.
    const QString upper = text.toUpper().replace(blanks, QStringLiteral(" "));
    // Literals are not spared: selecting 'Create' is refused too.
    static const char *const banned[] = {"DROP", "ATTACH", "DETACH", "PRAGMA", "VACUUM", "ALTER", "CREATE", "REPLACE"};
    // A hit anywhere refuses the statement, so a call of the SQL function replace() is turned down
    // as REPLACE.
    for (const char *word : banned) {
        if (containsWord(upper, word))
            throw SqlRunException(messages.commandBanned(QLatin1String(word)));
    }
    const bool query = upper.startsWith(QLatin1String("SELECT")) || upper.startsWith(QLatin1String("WITH "));
    // Tested before the kind of statement, so DELETE FROM held is answered with the read-only
    // message and not as an unknown statement. It also catches a DELETE behind a WITH clause,
    // which starts like a query.
    for (const char *word : {"INSERT", "UPDATE", "DELETE"}) {
        if (containsWord(upper, word))
            throw SqlRunException(messages.readOnlyQuest);
    }
    if (!query)
        throw SqlRunException(messages.unknownStatement);
    return text;
}

// The text guard can be fooled only by what it cannot see; the engine knows for sure whether
// a prepared statement writes. A statement that fails to prepare is left to the run, which
// reports the engine's error.
void refuseWrites(GuardedSqlite &db, const QString &text, const VizirirUiMessages &messages)
{
    if (db.writes(text, guardTexts(messages)))
        throw SqlRunException(messages.readOnlyQuest);
}

SqlTableResult execute(const QString &statement, const QString &languageCode, const VizirirUiMessages &messages)
{
    // Opening the world also brings the hero row up to date before the query can read it. The text
    // guard comes next, so the engine is asked about a statement that has passed the word checks.
    GuardedSqlite &db = VizirirWorld::open(languageCode);
    const QString text = guardedText(statement, messages);
    refuseWrites(db, text, messages);
    return select(db, text, guardTexts(messages));
}

SqlTableResult select(GuardedSqlite &db, const QString &query, const SqlGuardTexts &texts)
{
    return db.run(query, texts).table;
}

} // namespace VizirirRunner

namespace VizirirChecker {

std::optional<QString> compare(const SqlTableResult &expected, const SqlTableResult &actual, bool orderMatters,
                               const VizirirUiMessages &messages)
{
    // The course's comparison, with the adventure's wording.
    SqlUiMessages wording;
    wording.columnCount = messages.columnCount;
    wording.columnsMismatch = messages.columnsMismatch;
    wording.rowCount = messages.rowCount;
    wording.orderWrong = messages.orderOrValues;
    wording.rowsMismatch = messages.resultMismatch;
    // No value means that the results match; check relies on that.
    return SqlChecker::compare(expected, actual, orderMatters, wording);
}

VizirirCheckResult check(const QString &languageCode, const VizirirUiMessages &messages, const AdventureQuest &quest,
                         const QString &statement)
{
    // The reference stays valid through this method: execute opens the same language again and
    // gets the same connection.
    GuardedSqlite &db = VizirirWorld::open(languageCode);
    SqlTableResult expected;
    try {
        // The reference solution runs first and without the statement guards. If it fails, the
        // learner's statement is not the cause, so the answer is questCheckFailed without a result
        // table.
        expected = VizirirRunner::select(db, SqlSchemaLocale::vizirirSql(quest.solutionSql, languageCode),
                                         guardTexts(messages));
    } catch (const std::exception &error) {
        return {false, messages.questCheckFailed(QString::fromUtf8(error.what())), std::nullopt};
    }
    SqlTableResult actual;
    try {
        // Only SqlRunException becomes a failed check here; other exception types leave the
        // method.
        actual = VizirirRunner::execute(statement, languageCode, messages);
    } catch (const SqlRunException &error) {
        return {false, error.message(), std::nullopt};
    }
    // A mismatch carries the learner's table as well, unlike the two failures above. It is moved
    // out only after compare has read it.
    if (auto difference = compare(expected, actual, quest.orderMatters, messages))
        return {false, *difference, std::move(actual)};
    return {true, messages.questPassed, std::move(actual)};
}

} // namespace VizirirChecker
